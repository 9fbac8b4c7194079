/*
 * Builds one SELECT of two columns from names checked against the catalogue and returns its rows
 * in key order, the optional product type being the one bound value.
 */
#include "data/PesquisaDados.h"

#include "platform/Database.h"
#include "platform/Schema.h"

QList<QVariantList> LinhasPesquisa(const QString &tabela, const QString &chave, const QString &nome,
                                   const std::optional<QString> &tipoProduto)
{
    const QString t = platform::checkedTable(tabela);
    const QString c = platform::checkedColumn(t, chave);
    const QString n = platform::checkedColumn(t, nome);
    QString sql =
        QStringLiteral("SELECT %1, %2 FROM %3").arg(platform::quoted(c), platform::quoted(n), platform::quoted(t));
    QVariantList params;
    if (tipoProduto) {
        // Checked only when a type is given, so a table without COD_TPR can still be listed whole.
        const QString tipoColuna = platform::checkedColumn(t, QStringLiteral("COD_TPR"));
        sql += QStringLiteral(" WHERE %1 = ?").arg(platform::quoted(tipoColuna));
        params << *tipoProduto;
    }
    sql += QStringLiteral(" ORDER BY %1").arg(platform::quoted(c));
    return platform::rowsOf(sql, params);
}
