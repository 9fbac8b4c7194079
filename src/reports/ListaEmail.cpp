#include "reports/ListaEmail.h"

#include "platform/Database.h"
#include "platform/TrimBlanks.h"

#include <QSqlQuery>

using namespace platform;

std::optional<QString> ListarEmails()
{
    // Addresses that differ only in case are one, as the old database compared them; ones that
    // differ in surrounding blanks stay two, since they are told apart before trimming.
    QSqlQuery q = exec(QStringLiteral("SELECT DISTINCT email COLLATE NOCASE_U AS EMail FROM Cliente "
                                      "ORDER BY 1 COLLATE NOCASE_U"));
    // Tells no customers (nothing returned) from customers without a usable address (an empty
    // text). A NULL address also gives a row, so it counts here and is dropped below.
    bool algum = false;
    QStringList enderecos;
    while (q.next()) {
        algum = true;
        const QString e = trimBlanks(q.value(0).toString());
        if (!e.isEmpty())
            enderecos << e;
    }
    if (!algum)
        return std::nullopt;
    return enderecos.join(QStringLiteral(" ; "));
}

QList<QVariantList> LerListaEmail(bool distribuidores, bool somenteComEmail)
{
    QString sql = distribuidores ? QStringLiteral("SELECT nome, email FROM Equipe")
                                 : QStringLiteral("SELECT nome, email FROM Cliente");
    sql += distribuidores ? QStringLiteral(" ORDER BY nome COLLATE PTBR, id")
                          : QStringLiteral(" ORDER BY nome COLLATE PTBR, cod_cli");
    QSqlQuery q = exec(sql);
    QList<QVariantList> rows;
    while (q.next()) {
        // Blank as the recipients' list trims it: SQLite's TRIM takes spaces only, so an address
        // of one tab would pass it.
        if (somenteComEmail && trimBlanks(q.value(1).toString()).isEmpty())
            continue;
        rows.append({q.value(0), q.value(1)});
    }
    return rows;
}

ExcelResult ExportarListaEmail(const QString &path, const QList<QVariantList> &rows)
{
    // The titles follow the order of the values in a row, nome then email.
    return writeExcel(path, {{QStringLiteral("Nome "), ExcelKind::Text}, {QStringLiteral("E-mail"), ExcelKind::Text}},
                      rows);
}
