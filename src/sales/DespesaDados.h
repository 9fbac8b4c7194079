#pragma once

// The expenses' database work without widgets: the description, origin and group lists, the
// day's expenses and the one expense in hand. The expense form and the description register
// gather their fields and call these.

#include "platform/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace financeiro {

struct Item {
    int codigo = 0;
    QString descricao;
};
// Descriptions (Historico), origins and description groups by their text in Brazilian order.
QList<Item> ListaHistoricos();
QList<Item> ListaOrigens();
QList<Item> ListaGrupos();

struct DespesaDoDia {
    qint64 id = 0;
    std::optional<platform::Currency> valor;
    QDate data;
    QString historico;
    QString origem;
};
// The day's expenses with their description and origin, newest first.
QList<DespesaDoDia> DespesasDoDia(const QDate &dia);

struct Despesa {
    qint64 id = 0; // 0: not yet written
    std::optional<int> codHis;
    std::optional<int> codOri;
    QDate data;
    std::optional<platform::Currency> valor;
};
std::optional<Despesa> LerDespesa(qint64 id);
// Writes the expense in one transaction (a new one is inserted and gets its id) and returns its
// id. A description or origin that no longer exists makes the database refuse it (DbError).
qint64 SalvarDespesa(const Despesa &d);
void ExcluirDespesa(qint64 id);

} // namespace financeiro
