#pragma once

#include <QString>

class QUrl;

// Confirmations (Yes/No, question icon, title "Quorvanta"; true only for Yes) and messages
// shared by every window. All go through platform::dialogs(). Enter answers Yes, except for the
// deletion and restore questions, whose default is No.
bool ConfirmaAlteracao();
// "Confirma a alteração?" before a change that replaces the whole database: No by default.
bool ConfirmaRestauracao();
bool ConfirmaExclusao();
bool ConfirmaUsarQuorvaCash();
bool ConfirmaVerIndicacoes();
bool ConfirmaAtualizarPrecos();
bool ConfirmaGerarDOC();
// "Não Encontrou!" in the plain message box.
void NaoEncontrou();
// A message of a window: translated, then the plain message box.
void Mensagem(const QString &text);
// Opens a file an export has just written with its associated program. When that fails (no
// spreadsheet program) the file is still good: the message says it was written and names it.
void AbrirArquivoGravado(const QString &arquivo);

// Key filters: `key` is the typed character; a refused one becomes QChar() after a beep.
void SoNumeros(QChar &key);
void SoValores(QChar &key);

// Fetches `address` into `fileName`; true on success. Never throws, shows nothing.
bool BaixarArquivo(const QString &address, const QString &fileName);
