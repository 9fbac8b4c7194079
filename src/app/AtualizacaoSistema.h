#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The program update: fetches the maker's updater and its signature over https into a private
// temporary folder, merges the maker's dictionary, and starts the updater only when the
// signature verifies under the maker's public key (a build setting; without one nothing starts).
// The database connection is closed before the start; a start that is not reported reopens it.
// Failures show "Não foi possível atualizar o Sistema." and the program goes on. Gives true
// when the updater started, and the caller then ends the program.
bool AtualizarSistema();

namespace AtualizacaoTesting {
// Replaces the program start (QProcess::startDetached with no arguments); nullptr: the real one.
void setIniciador(std::function<bool(const QString &programa, const QString &pasta)> iniciar);
// Replaces the build's public key (32 raw bytes); an empty array returns to the build's.
void setChavePublica(const QByteArray &chave);
} // namespace AtualizacaoTesting
