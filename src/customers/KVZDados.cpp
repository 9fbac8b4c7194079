/*
 * Builds the list of KVZ rows in a MemTable and writes it to an Excel sheet. DefinirListaKVZ gives
 * the table its fields and totals, LerListaKVZ fills it from the database, and ExportarListaKVZ
 * reads only what the table holds, without a new query. A table without declared fields would
 * export no columns.
 */
#include "customers/KVZDados.h"

#include "platform/Database.h"
#include "platform/MemTable.h"

#include <QSqlQuery>

using platform::FieldType;
using platform::MemTable;

namespace {

// Names are read as Latin-1, titles and formats as UTF-8, so only the latter two may hold accented
// literals. Without a format argument the field gets an empty format.
MemTable::Field campo(const char *name, const char *title, FieldType type, int width, const char *format = "")
{
    MemTable::Field f;
    f.name = QString::fromLatin1(name);
    f.title = QString::fromUtf8(title);
    f.type = type;
    f.width = width;
    f.format = QString::fromUtf8(format);
    return f;
}

// The export also compares a field's format with this text to recognise money, so a money field
// given another format would be exported as a plain number.
const char *const Dinheiro = "R$ #,0.00;R$ -#,0.00";
const char *const Pontos = "0.##";

} // namespace

void DefinirListaKVZ(MemTable &lista)
{
    // Same names and order as the columns of the SELECT in LerListaKVZ; a column added to one
    // belongs in the other too.
    lista.setFields({campo("COD_KVZ", "Cod", FieldType::Integer, 45), campo("LOCAL_KVZ", "Local", FieldType::Text, 180),
                     campo("DATA_KVZ", "Data", FieldType::Date, 75),
                     campo("CONVIDADOS_KVZ", "Convidados", FieldType::Integer, 70),
                     campo("CLIENTES_KVZ", "Clientes", FieldType::Integer, 60),
                     campo("NUTRI_LUCRO_FECHADO", "Lucro Fechados", FieldType::Currency, 95, Dinheiro),
                     campo("NUTRI_PONTOS_FECHADO", "Pontos Fechados", FieldType::Currency, 95, Pontos),
                     campo("NUTRI_LUCRO_ACESSO", "Lucro Acesso", FieldType::Currency, 90, Dinheiro),
                     campo("NUTRI_PONTOS_ACESSO", "Pontos Acessos", FieldType::Currency, 90, Pontos),
                     campo("DATACAD_KVZ", "Cadastrado", FieldType::Date, 75)});
    lista.setTotals({MemTable::countOf(QStringLiteral("TotalKVZ"), QStringLiteral("COD_KVZ")),
                     MemTable::sumOf(QStringLiteral("TotalConvidados"), QStringLiteral("CONVIDADOS_KVZ")),
                     MemTable::sumOf(QStringLiteral("TotalCLientes"), QStringLiteral("CLIENTES_KVZ")),
                     MemTable::sumOf(QStringLiteral("Total_Lucro_Fechado"), QStringLiteral("NUTRI_LUCRO_FECHADO")),
                     MemTable::sumOf(QStringLiteral("Total_Pontos_Fechado"), QStringLiteral("NUTRI_PONTOS_FECHADO")),
                     MemTable::sumOf(QStringLiteral("Total_Lucro_Acesso"), QStringLiteral("NUTRI_LUCRO_ACESSO")),
                     MemTable::sumOf(QStringLiteral("Total_Pontos_Acesso"), QStringLiteral("NUTRI_PONTOS_ACESSO"))});
}

void LerListaKVZ(MemTable &lista)
{
    QSqlQuery q = platform::exec(
        QStringLiteral("SELECT COD_KVZ, LOCAL_KVZ, DATA_KVZ, CONVIDADOS_KVZ, CLIENTES_KVZ, NUTRI_LUCRO_FECHADO, "
                       "NUTRI_PONTOS_FECHADO, NUTRI_LUCRO_ACESSO, NUTRI_PONTOS_ACESSO, DATACAD_KVZ "
                       "FROM KVZ ORDER BY DATA_KVZ DESC, COD_KVZ DESC"));
    lista.load(q);
}

platform::ExcelResult ExportarListaKVZ(const MemTable &lista, const QString &path)
{
    using platform::ExcelKind;
    QList<platform::ExcelColumn> colunas;
    for (const MemTable::Field &f : lista.fields()) {
        ExcelKind kind = ExcelKind::Text;
        switch (f.type) {
        case FieldType::Integer:
            kind = ExcelKind::Integer;
            break;
        case FieldType::Date:
            kind = ExcelKind::Date;
            break;
        case FieldType::Currency:
            // Money and points share FieldType::Currency, so the format decides:
            // NUTRI_LUCRO_ACESSO has Dinheiro and becomes Money, NUTRI_PONTOS_ACESSO has Pontos
            // and becomes Number.
            kind = f.format == QLatin1String(Dinheiro) ? ExcelKind::Money : ExcelKind::Number;
            break;
        case FieldType::Real:
            kind = ExcelKind::Number;
            break;
        case FieldType::Text:
            kind = ExcelKind::Text;
            break;
        }
        colunas.append({f.title, kind});
    }
    QList<QVariantList> linhas;
    linhas.reserve(lista.rowCount());
    for (int r = 0; r < lista.rowCount(); ++r) {
        QVariantList linha;
        // colunas has one entry per field, in field order, so c addresses the same column in both
        // and a value lands under its own title.
        for (int c = 0; c < colunas.size(); ++c)
            linha << lista.value(r, c);
        linhas << std::move(linha);
    }
    return platform::writeExcel(path, colunas, linhas);
}
