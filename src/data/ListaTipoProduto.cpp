/*
 * Reads the product types in one query, sorted by the database; an empty table gives an empty
 * list.
 */
#include "data/ListaTipoProduto.h"

#include "platform/Database.h"

#include <QSqlQuery>

QList<TipoProduto> ListaTipoProduto()
{
    QList<TipoProduto> tipos;
    QSqlQuery q = platform::exec(QStringLiteral("SELECT cod_tpr, desc_tpr FROM TipoProduto ORDER BY desc_tpr"));
    while (q.next())
        tipos.append({q.value(0).toInt(), q.value(1).toString()});
    return tipos;
}
