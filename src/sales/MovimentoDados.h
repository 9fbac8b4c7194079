#pragma once

// The income entries' database work without widgets: one entry per account and day, with the
// month and year the income counts for, its value and its points. The income form gathers its
// fields and calls these.

#include "platform/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace financeiro {

struct Conta {
    int codigo = 0;
    QString descricao;
};
// The accounts by description (Brazilian order), then code: two accounts with one description
// stay two items.
QList<Conta> ListaContas();
// The month names by cod_mes.
QStringList ListaMeses();

// The stored month of a position in the month list (position + 1); a month that is no item of
// the list (-1, a typed name) is stored as 0, which no report joins to a month.
int MesDaPosicao(int posicao);
// The list position of a stored month (mes − 1); -1 for a month outside 1..12.
int PosicaoDoMes(int mes);

struct Movimento {
    int codCon = 0;
    QDate data;
    int mes = 0;
    std::optional<int> ano;
    std::optional<platform::Currency> valor;
    std::optional<platform::Currency> pontos;
};
// The account's entry of the day, if there is one.
std::optional<Movimento> LerMovimento(int codCon, const QDate &data);
// Writes the entry in one transaction: a new one is inserted (an entry written meanwhile for
// that account and day makes the key refuse it), a loaded one updated.
void SalvarMovimento(const Movimento &m, bool novo);
void ExcluirMovimento(int codCon, const QDate &data);

} // namespace financeiro
