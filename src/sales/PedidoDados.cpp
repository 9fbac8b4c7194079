/*
 * Builds the table of products to order, saves it as an XML packet, reads it back and lays it out
 * for printing. PrepararTabela comes first, because it declares the fields that the other
 * functions address by name. Rows then come from NovoPedido or AbrirArquivoPedido, and
 * DadosImpressao picks the ordered ones for LayoutPedido. Writer and reader share kCampos, which
 * keeps names, types and text widths the same in both directions. Row amounts and totals are
 * worked out from the quantity in Pedindo and are not saved.
 */
#include "sales/PedidoDados.h"

#include "data/UnDMQ.h"
#include "platform/AppPaths.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/ErrorText.h"
#include "platform/MemTable.h"
#include "platform/Report.h"
#include "platform/TextCodec.h"
#include "platform/WholeFile.h"
#include "sales/VendaDados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>

using platform::Currency;
using platform::FieldType;
using platform::MemTable;

namespace pedidos {

namespace {

// Compared with the file's size before it is read, so a larger file is refused without being
// loaded into memory.
constexpr qint64 kTamanhoMaximo = 32LL * 1024 * 1024;

// One column of the order file. For text, tamanho is the greatest length, written as WIDTH and
// enforced on reading; for the other types it is 0 and unused.
struct CampoArquivo {
    const char *nome;
    FieldType tipo;
    int tamanho;
};
// The data fields, in the file's order; the computed ones are never stored.
const CampoArquivo kCampos[] = {
    {"cod_qvd", FieldType::Text, 6},    {"desc_pro", FieldType::Text, 255}, {"Estoque", FieldType::Integer, 0},
    {"Pedidos", FieldType::Integer, 0}, {"Pedindo", FieldType::Integer, 0}, {"cod_pro", FieldType::Integer, 0},
    {"cod_tip", FieldType::Text, 50},   {"PV", FieldType::Currency, 0},     {"Custo", FieldType::Currency, 0},
};

// The writer declares these type names and the reader compares against them, so changing one makes
// order files already saved unreadable.
QString tipoNoArquivo(FieldType t)
{
    switch (t) {
    case FieldType::Integer:
        return QStringLiteral("i4");
    case FieldType::Currency:
        return QStringLiteral("r8");
    default:
        return QStringLiteral("string");
    }
}

// Money as the packet keeps it: a point, no grouping, up to four decimals.
QString dinheiroNoArquivo(Currency c)
{
    const qint64 raw = c.raw();
    // Subtracting as unsigned gives the magnitude even of the lowest qint64, whose negation would
    // overflow as a signed number.
    const quint64 abs = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    QString s = QString::number(abs / 10000);
    // The raw value counts ten-thousandths. 125000 splits into 12 and 5000 and gives "12.5"; 10500
    // leaves 500, which must be padded to "0500" before trimming to give "1.05" and not "1.5". A
    // whole amount gets no point.
    if (const quint64 frac = abs % 10000) {
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return raw < 0 ? QLatin1Char('-') + s : s;
}

// The inverse of dinheiroNoArquivo, deliberately narrow: an exponent, a plus sign or a decimal
// comma does not match and gives nullopt, which the reader reports as a bad value.
std::optional<Currency> dinheiroDoArquivo(const QString &s)
{
    // Fourteen whole digits keep the scaled number below 10^18, well inside qint64; a fifteenth
    // digit could overflow the multiplication by 10000.
    static const QRegularExpression re(QStringLiteral("^(-?)(\\d{1,14})(?:\\.(\\d{1,4}))?$"));
    const QRegularExpressionMatch m = re.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    // The fraction is padded on the right to four digits, so "12.5" gives 120000 + 5000 = 125000,
    // and an absent fraction counts as 0000. The sign is applied at the end, so "-0.5" keeps its
    // minus although its whole part is 0.
    const qint64 raw = m.captured(2).toLongLong() * 10000
                       + m.captured(3).leftJustified(4, QLatin1Char('0')).toLongLong();
    return Currency::fromRaw(m.captured(1).isEmpty() ? raw : -raw);
}

// Quantity times unit amount for one row. The result is null, not 0, when the quantity is missing
// or not above 0, or when the unit amount is missing. The calculated columns and the money totals
// both rely on this rule.
QVariant mult(const MemTable &t, int row, const char *qtd, const char *valor)
{
    const QVariant q = t.value(row, QLatin1String(qtd));
    const QVariant v = t.value(row, QLatin1String(valor));
    if (q.isNull() || q.toLongLong() <= 0 || v.isNull())
        return {};
    return QVariant::fromValue(v.value<Currency>() * q.toLongLong());
}

} // namespace

void PrepararTabela(MemTable &t)
{
    const auto campo = [](const char *nome, const char *titulo, FieldType tipo, int tamanho, bool editavel,
                          int largura) {
        MemTable::Field f;
        f.name = QLatin1String(nome);
        f.title = QString::fromUtf8(titulo);
        f.type = tipo;
        f.size = tamanho;
        f.editable = editavel;
        f.width = largura;
        return f;
    };
    MemTable::Field totalPv = campo("TotalPV", "TotalPV", FieldType::Currency, 0, false, 80);
    totalPv.format = QStringLiteral("#,#0.00");
    totalPv.calculated = [](const MemTable &m, int row) { return mult(m, row, "Pedindo", "PV"); };
    // The title "Custo" belongs to the calculated amount, Pedindo times the unit cost; the field
    // actually named Custo, declared further down, holds the unit cost itself.
    MemTable::Field totalCusto = campo("TotalCusto", "Custo", FieldType::Currency, 0, false, 90);
    totalCusto.format = QStringLiteral("#,#0.00");
    totalCusto.calculated = [](const MemTable &m, int row) { return mult(m, row, "Pedindo", "Custo"); };
    // This order differs from kCampos, which does no harm because the file code finds fields by
    // name. A new data field needs an entry in both lists to be saved and read back. PV and Custo
    // have width 0 but must stay, since the calculated columns read them.
    t.setFields({campo("cod_qvd", "Codigo", FieldType::Text, 6, false, 60),
                 campo("cod_tip", "Tipo", FieldType::Text, 50, false, 120),
                 campo("desc_pro", "Produto", FieldType::Text, 255, false, 260),
                 campo("Estoque", "Estoque", FieldType::Integer, 0, false, 60),
                 campo("Pedidos", "Pedidos*", FieldType::Integer, 0, false, 60),
                 campo("Pedindo", "Pedindo", FieldType::Integer, 0, true, 60), totalPv, totalCusto,
                 campo("cod_pro", "cod_pro", FieldType::Integer, 0, false, 0),
                 campo("PV", "PV", FieldType::Currency, 0, false, 0),
                 campo("Custo", "Custo", FieldType::Currency, 0, false, 0)});
    // The money totals call mult again instead of summing the calculated fields, so a row without
    // a quantity is treated alike in its own amount and in the totals.
    t.setTotals(
        {MemTable::sumOf(QStringLiteral("TotalProdutos"), QStringLiteral("Pedindo")),
         MemTable::sumOf(
             QStringLiteral("TotalGeralPV"), [](const MemTable &m, int row) { return mult(m, row, "Pedindo", "PV"); },
             FieldType::Currency),
         MemTable::sumOf(
             QStringLiteral("TotalGeralCusto"),
             [](const MemTable &m, int row) { return mult(m, row, "Pedindo", "Custo"); }, FieldType::Currency)});
}

// Surrounding blanks are ignored. "0" is accepted and covers today alone, while "-5", "1.5" and an
// empty text all give 30.
int DiasDoPeriodo(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok && n >= 0 ? n : 30;
}

void NovoPedido(MemTable &t, int dias, const QDate &hoje)
{
    // A column name cannot be a bound parameter, so it is inserted into the SQL text below.
    // ColunaPreco has to resolve the setting first, and because it runs before the table is
    // touched, an exception from it leaves the old rows in place.
    const QString coluna = vendas::ColunaPreco(DMQ->QrConfig.desconto());
    QHash<qint64, qint64> pendentes;
    {
        // Values are bound by position: the limit belongs to the placeholder inside the
        // EntregaPendenteSql condition, which stands before the DtPrevisao one. Swapping the two
        // values would change the period without any SQL error.
        QSqlQuery q = platform::exec(QStringLiteral(
                                         "SELECT d.COD_PRO, SUM(d.QTD) FROM DVENDA d WHERE %1 AND d.DtPrevisao >= ? "
                                         "GROUP BY d.COD_PRO")
                                         .arg(vendas::EntregaPendenteSql()),
                                     {vendas::LimiteEntregaPendente(hoje.addDays(dias)), platform::isoDate(hoje)});
        while (q.next())
            pendentes.insert(q.value(0).toLongLong(), q.value(1).toLongLong());
    }
    // The inner join is what leaves out products without a type. The column order fixes the
    // indexes 0 to 6 used in the loop: Pontos at 4 becomes PV, and the chosen price column at 5
    // becomes Custo.
    QSqlQuery q = platform::exec(QStringLiteral("SELECT p.codquorv, p.Cod_pro, t.desc_tpr, p.DESC_PRO, p.Pontos, p.%1, "
                                                "p.estoque FROM Produtos p JOIN TipoProduto t ON t.cod_tpr = p.cod_tpr")
                                     .arg(coluna));
    QList<QHash<QString, QVariant>> linhas;
    while (q.next()) {
        const qint64 cod = q.value(1).toLongLong();
        const qint64 estoque = q.value(6).toLongLong();
        // A product with nothing pending is not in the hash, and value() then yields 0.
        const qint64 pedidos = pendentes.value(cod);
        // Pedindo gets no value here, because the quantity to order is for the user to enter. A
        // stock of -3 is stored as 0, and a pending sum below 1 likewise.
        QHash<QString, QVariant> r{
            {QStringLiteral("cod_pro"), cod},
            {QStringLiteral("Estoque"), qlonglong(estoque > 0 ? estoque : 0)},
            {QStringLiteral("Pedidos"), qlonglong(pedidos >= 1 ? pedidos : 0)},
            {QStringLiteral("PV"), QVariant::fromValue(Currency::fromDouble(q.value(4).toDouble()))},
            {QStringLiteral("Custo"), QVariant::fromValue(Currency::fromVariantOrZero(q.value(5)))},
        };
        if (!q.value(0).isNull())
            r.insert(QStringLiteral("cod_qvd"), q.value(0).toString());
        // Despite its name, cod_tip receives the type's description (desc_tpr), which is also what
        // the sort and the printed groups use.
        if (!q.value(2).isNull())
            r.insert(QStringLiteral("cod_tip"), q.value(2).toString());
        if (!q.value(3).isNull())
            r.insert(QStringLiteral("desc_pro"), q.value(3).toString());
        linhas << r;
    }
    // The rows are replaced only after both queries have been read, so an exception on the way
    // leaves the previous order intact.
    t.clear();
    t.appendRows(linhas);
    // Sorting by type first puts the products of a type side by side. DadosImpressao keeps this
    // order, and the printed groups depend on it.
    t.sortBy({{QStringLiteral("cod_tip")}, {QStringLiteral("desc_pro")}});
}

QString PastaPedidos()
{
    QString pasta = platform::AppPaths::programFolder() + QStringLiteral("Pedidos/");
    // mkpath also succeeds when the folder exists, so this can be called each time. The path ends
    // in a slash, ready for a file name to be appended.
    QDir().mkpath(pasta);
    return pasta;
}

QString NomePedidoPadrao(const QDate &hoje)
{
    // The name depends on the day alone, so a second order on the same day is offered the same
    // name.
    return QStringLiteral("Pedido_") + hoje.toString(QStringLiteral("dd_MM_yyyy")) + QStringLiteral(".xml");
}

QString ComExtensao(const QString &arquivo)
{
    // What follows the last dot counts as the extension: "pedido" becomes "pedido.xml", while
    // "pedido.txt" and "pedido.05" stay as they are.
    return QFileInfo(arquivo).suffix().isEmpty() ? arquivo + QStringLiteral(".xml") : arquivo;
}

bool SalvarArquivoPedido(const MemTable &t, const QString &arquivo, QString *motivo)
{
    // The whole text is made in memory first (an order is a few kilobytes), then written whole.
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    // All fields are declared before the first row, because AbrirArquivoPedido refuses a ROW that
    // comes before the full set.
    for (const CampoArquivo &c : kCampos) {
        // An empty element takes no writeEndElement; the attributes written right after it still
        // belong to it.
        w.writeEmptyElement(QStringLiteral("FIELD"));
        w.writeAttribute(QStringLiteral("attrname"), QLatin1String(c.nome));
        w.writeAttribute(QStringLiteral("fieldtype"), tipoNoArquivo(c.tipo));
        if (c.tipo == FieldType::Text)
            w.writeAttribute(QStringLiteral("WIDTH"), QString::number(c.tamanho));
        if (c.tipo == FieldType::Currency)
            w.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Money"));
    }
    w.writeEndElement(); // FIELDS
    w.writeEmptyElement(QStringLiteral("PARAMS"));
    w.writeEndElement(); // METADATA
    w.writeStartElement(QStringLiteral("ROWDATA"));
    for (int row = 0; row < t.rowCount(); ++row) {
        w.writeEmptyElement(QStringLiteral("ROW"));
        for (const CampoArquivo &c : kCampos) {
            const QVariant v = t.value(row, QLatin1String(c.nome));
            // A null is written as no attribute at all, and the reader then leaves the field out
            // of the row. That keeps it apart from an empty text or a 0.
            if (v.isNull())
                continue;
            w.writeAttribute(QLatin1String(c.nome),
                             c.tipo == FieldType::Currency ? dinheiroNoArquivo(v.value<Currency>()) : v.toString());
        }
    }
    w.writeEndElement(); // ROWDATA
    w.writeEndElement(); // DATAPACKET
    w.writeEndDocument();
    platform::WholeFile f(arquivo);
    // Each step runs only if the one before succeeded, and the commit comes last because it is
    // what replaces the target file. The reason is set only on failure, and motivo must point to a
    // string.
    if (!f.open() || !f.write(bytes) || !f.commit()) {
        *motivo = f.reason();
        return false;
    }
    return true;
}

// Reads the document in one pass, with pilha holding the names of the open elements and linhas
// collecting the rows. Each check leaves before t is cleared, which is what keeps the table
// unchanged on failure. The table must already have its fields from PrepararTabela.
bool AbrirArquivoPedido(MemTable &t, const QString &arquivo, QString *motivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        *motivo = platform::inPortuguese(f.errorString());
        return false;
    }
    if (f.size() > kTamanhoMaximo) {
        *motivo = QStringLiteral("o arquivo tem mais de 32 MB");
        return false;
    }
    const QByteArray bytes = f.readAll();
    f.close();

    QXmlStreamReader r;
    // Without a declared encoding, a file that is not UTF-8 is read as Windows-1252.
    static const QRegularExpression declarada(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*="));
    // With a declared encoding the raw bytes go to the XML reader, which decodes them itself;
    // otherwise they are decoded to text first. Latin-1 maps each byte to one character, so
    // looking at the first 200 bytes works before the encoding is known.
    if (declarada.match(QString::fromLatin1(bytes.left(200))).hasMatch())
        r.addData(bytes);
    else
        r.addData(platform::decodeText(bytes));

    // Names are compared in lower case on both sides, so "ESTOQUE" in a file still finds Estoque,
    // at index 2.
    QHash<QString, int> indice; // field name -> kCampos index
    for (int i = 0; i < int(std::size(kCampos)); ++i)
        indice.insert(QString::fromLatin1(kCampos[i].nome).toLower(), i);
    const auto falha = [&](const QString &m) {
        *motivo = m;
        return false;
    };

    QList<QHash<QString, QVariant>> linhas;
    QSet<int> declarados;
    QStringList pilha;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType tok = r.readNext();
        // A DOCTYPE is refused even when it declares no entity, since an order uses neither.
        if (tok == QXmlStreamReader::DTD || tok == QXmlStreamReader::EntityReference)
            return falha(QStringLiteral("o arquivo declara entidades, o que um pedido não faz"));
        // Each start element pushes one name, and the reader reports an empty element as a start
        // and an end, so there is a name to remove here.
        if (tok == QXmlStreamReader::EndElement) {
            pilha.removeLast();
            continue;
        }
        if (tok != QXmlStreamReader::StartElement)
            continue;
        const QString nome = r.name().toString();
        // The parent is taken before the element's own name is pushed. It is empty only for the
        // root, which must be DATAPACKET. FIELD and ROW count only directly under FIELDS and
        // ROWDATA; other elements inside the root are passed over.
        const QString pai = pilha.isEmpty() ? QString() : pilha.last();
        pilha << nome;
        if (pai.isEmpty() && nome != QLatin1String("DATAPACKET"))
            return falha(QStringLiteral("não é um pedido (elemento %1)").arg(nome));
        const QXmlStreamAttributes a = r.attributes();
        // With a change log the ROW elements alone would not give the final data, so the file is
        // refused instead of being read in part.
        if (nome == QLatin1String("PARAMS") && a.hasAttribute(QStringLiteral("CHANGE_LOG")))
            return falha(QStringLiteral("o arquivo tem alterações pendentes, que um pedido não guarda"));
        if (nome == QLatin1String("FIELD") && pai == QLatin1String("FIELDS")) {
            const QString campo = a.value(QStringLiteral("attrname")).toString();
            const int i = indice.value(campo.toLower(), -1);
            if (i < 0)
                return falha(QStringLiteral("o campo %1 não é de um pedido").arg(campo));
            if (declarados.contains(i))
                return falha(QStringLiteral("o campo %1 aparece duas vezes").arg(campo));
            // Only the type is compared. A differing WIDTH or SUBTYPE passes, because text lengths
            // are checked value by value against kCampos.
            if (a.value(QStringLiteral("fieldtype")).toString() != tipoNoArquivo(kCampos[i].tipo))
                return falha(QStringLiteral("o campo %1 não tem o tipo de um pedido").arg(campo));
            declarados.insert(i);
        } else if (nome == QLatin1String("ROW") && pai == QLatin1String("ROWDATA")) {
            // Unknown and repeated names were already refused, so nine distinct indexes can only
            // be the complete set in kCampos.
            if (declarados.size() != int(std::size(kCampos)))
                return falha(QStringLiteral("faltam campos do pedido"));
            QHash<QString, QVariant> linha;
            for (const QXmlStreamAttribute &at : a) {
                const QString campo = at.name().toString();
                // This test has to precede the lookup, or RowState would be reported as an unknown
                // field and hide the real reason.
                if (campo.compare(QLatin1String("RowState"), Qt::CaseInsensitive) == 0)
                    return falha(QStringLiteral("o arquivo tem alterações pendentes, que um pedido não guarda"));
                const int i = indice.value(campo.toLower(), -1);
                if (i < 0)
                    return falha(QStringLiteral("o campo %1 não é de um pedido").arg(campo));
                const CampoArquivo &c = kCampos[i];
                const QString texto = at.value().toString();
                QVariant v;
                if (c.tipo == FieldType::Text) {
                    // An overlong text is refused, not cut: cod_qvd holds 6 characters, so a code
                    // of 7 stops the whole reading.
                    if (texto.size() > c.tamanho)
                        return falha(QStringLiteral("o texto de %1 é mais longo que o campo").arg(campo));
                    v = texto;
                } else if (c.tipo == FieldType::Integer) {
                    bool ok = false;
                    const qint64 n = texto.toLongLong(&ok);
                    // The number is parsed in 64 bits and then held to the 32 bits that "i4"
                    // declares: 2147483648 parses but is refused.
                    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
                        return falha(QStringLiteral("o valor de %1 não é um número inteiro").arg(campo));
                    // The form never lets a quantity to order go below 0; a file that has one
                    // would print and total a negative order.
                    if (n < 0 && qstrcmp(c.nome, "Pedindo") == 0)
                        return falha(QStringLiteral("a quantidade de %1 é negativa").arg(campo));
                    v = qlonglong(n);
                } else {
                    const std::optional<Currency> m = dinheiroDoArquivo(texto);
                    if (!m)
                        return falha(QStringLiteral("o valor de %1 não é um número").arg(campo));
                    v = QVariant::fromValue(*m);
                }
                // The row is keyed by the name in kCampos, not by the file's spelling, so the
                // table recognises it whatever case the file used.
                linha.insert(QLatin1String(c.nome), v);
            }
            linhas << linha;
        }
    }
    // Malformed or truncated XML also ends the loop, through atEnd(), so rows gathered before the
    // error must not be used until this check has passed.
    if (r.hasError())
        return falha(QStringLiteral("o arquivo não é um XML válido (%1)").arg(r.errorString()));
    // Covers a file without any ROW, for which the check inside the loop never ran. An order with
    // all its fields and no rows is accepted.
    if (declarados.size() != int(std::size(kCampos)))
        return falha(QStringLiteral("faltam campos do pedido"));

    // The rows keep the file's order; unlike NovoPedido, nothing is sorted here.
    t.clear();
    t.appendRows(linhas);
    return true;
}

} // namespace pedidos

namespace pedidos {

platform::ReportData DadosImpressao(const MemTable &t)
{
    // LayoutPedido addresses its data by these names, so a column renamed or removed here must
    // change there too.
    const QStringList colunas{QStringLiteral("cod_tip"), QStringLiteral("cod_qvd"), QStringLiteral("desc_pro"),
                              QStringLiteral("Pedindo"), QStringLiteral("TotalPV"), QStringLiteral("TotalCusto")};
    platform::ReportData dados(colunas);
    for (int row = 0; row < t.rowCount(); ++row) {
        const QVariant pedindo = t.value(row, QStringLiteral("Pedindo"));
        if (pedindo.isNull() || pedindo.toLongLong() <= 0)
            continue;
        QList<QVariant> valores;
        for (const QString &c : colunas) {
            const QVariant v = t.value(row, c);
            // The table keeps money as a Currency object inside the variant; toVariant() unwraps
            // it for the report, and other values pass unchanged.
            valores << (v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().toVariant() : v);
        }
        dados.addRow(valores);
    }
    return dados;
}

// The bands repeat the same column positions, so moving a column means changing the header,
// detail, group footer and summary together. The last column ends at 163 + 34 = 197, the width
// also given to the title and the rules.
platform::Report LayoutPedido(const platform::ReportData &dados)
{
    using namespace platform;
    Report r;
    r.documentName = QStringLiteral("Pedido");
    r.title.height = 10;
    ReportElement titulo = label(QStringLiteral("Pedido"), 0, 0, 197, 8, Align::Center);
    titulo.font.pointSize = 14;
    titulo.font.bold = true;
    r.title.add(titulo);

    r.pageHeader.height = 7;
    const struct {
        const char *texto;
        double left, width;
        Align align;
    } cabecalhos[] = {{"Código", 0, 18, Align::Left},
                      {"Descrição", 20, 85, Align::Left},
                      {"Quantidade", 106, 21, Align::Right},
                      {"PV", 128, 34, Align::Right},
                      {"Custo", 163, 34, Align::Right}};
    for (const auto &c : cabecalhos) {
        ReportElement e = label(QString::fromUtf8(c.texto), c.left, 1, c.width, 5, c.align);
        e.font.bold = true;
        r.pageHeader.add(e);
    }
    r.pageHeader.add(rule(0, 6.5, 197));

    // This must stay a reference: a copy would take the header and footer elements and leave the
    // group held by r empty.
    ReportGroup &tipo = r.addGroup(QStringLiteral("cod_tip"));
    tipo.header.height = 7;
    ReportElement nomeTipo = fieldText(QStringLiteral("cod_tip"), 0, 1, 197, 5);
    nomeTipo.font.bold = true;
    tipo.header.add(nomeTipo);
    tipo.footer.height = 7;
    tipo.footer.add(label(QStringLiteral("Total"), 20, 1, 85, 5));
    // The 0 ties the sum to the first and only group, so it covers one product type; the summary
    // passes -1 to cover the whole order.
    tipo.footer.add(sumOf(QStringLiteral("Pedindo"), 0, 106, 1, 21, 5, QStringLiteral("0"), ValueKind::Integer));
    tipo.footer.add(
        sumOf(QStringLiteral("TotalPV"), 0, 128, 1, 34, 5, QStringLiteral("$#,0.00;($#,0.00)"), ValueKind::Currency));
    tipo.footer.add(sumOf(QStringLiteral("TotalCusto"), 0, 163, 1, 34, 5, QStringLiteral("$#,0.00;($#,0.00)"),
                          ValueKind::Currency));

    r.detail.height = 5;
    r.detail.add(fieldText(QStringLiteral("cod_qvd"), 0, 0, 18, 5));
    r.detail.add(fieldText(QStringLiteral("desc_pro"), 20, 0, 85, 5));
    r.detail.add(fieldText(QStringLiteral("Pedindo"), 106, 0, 21, 5, Align::Right));
    r.detail.add(fieldText(QStringLiteral("TotalPV"), 128, 0, 34, 5, Align::Right, QStringLiteral("#,0.00;-#,0.00"),
                           ValueKind::Currency));
    r.detail.add(fieldText(QStringLiteral("TotalCusto"), 163, 0, 34, 5, Align::Right, QStringLiteral("#,0.00;(#,0.00)"),
                           ValueKind::Currency));

    // "Total Geral" only when more than one product type is ordered.
    QSet<QString> tipos;
    // Types are told apart by the text in cod_tip, so two types with the same description count as
    // one, and a missing type counts the same as an empty one.
    const int c = dados.column(QStringLiteral("cod_tip"));
    for (int i = 0; i < dados.rowCount(); ++i)
        tipos.insert(dados.value(i, c).toString());
    r.summary.height = 8;
    // With a single type, its own footer already shows the total of the order. The band is still
    // filled below and merely hidden.
    r.summary.visible = tipos.size() > 1;
    r.summary.add(rule(0, 0.5, 197));
    ReportElement geral = label(QStringLiteral("Total Geral"), 20, 2, 85, 5);
    geral.font.bold = true;
    r.summary.add(geral);
    r.summary.add(sumOf(QStringLiteral("Pedindo"), -1, 106, 2, 21, 5, QStringLiteral("0"), ValueKind::Integer));
    r.summary.add(
        sumOf(QStringLiteral("TotalPV"), -1, 128, 2, 34, 5, QStringLiteral("$#,0.00;($#,0.00)"), ValueKind::Currency));
    r.summary.add(sumOf(QStringLiteral("TotalCusto"), -1, 163, 2, 34, 5, QStringLiteral("$#,0.00;($#,0.00)"),
                        ValueKind::Currency));
    addStandardPageFooter(r);
    return r;
}

} // namespace pedidos
