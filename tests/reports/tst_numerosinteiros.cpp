#include "DataModuleFixture.h"
#include "Pessoas.h"
#include "Relatorios.h"
#include "TestSupport.h"

#include "customers/AcompanhamentoDados.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/ReportDocument.h"
#include "platform/ReportRender.h"
#include "reports/Etiquetas.h"
#include "reports/ListasPessoas.h"
#include "reports/RelatorioComum.h"
#include "reports/RelatoriosFinanceiros.h"
#include "reports/RelatoriosIndicacoes.h"
#include "reports/RelatoriosVendas.h"
#include "sales/DocDados.h"
#include "sales/PedidoDados.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace platform;
using relatorios::textos;

namespace {

// Money as stored: ten-thousandths.
qint64 reais(double v) { return qRound64(v * 10000); }

// Already scaled like stored money: 99.999.999,99 times 10000 is 999999999900, the value reais
// would give. kMaioresPontos is not scaled, because points are kept as plain numbers.
constexpr qint64 kMaiorDinheiro = 999999999900LL; // 99.999.999,99
constexpr double kMaioresPontos = 9999999.99;
const QString kMaiorData = QStringLiteral("2026-09-30"); // "quarta-feira, 30 de setembro de 2026"

// The largest plausible value of a field that names no kind: quantities, counts, days, codes.
const QHash<QString, QVariant> kMaioresSemTipo = {{QStringLiteral("qtd"), 99999},
                                                  {QStringLiteral("pedindo"), 99999},
                                                  {QStringLiteral("estoque"), 99999},
                                                  {QStringLiteral("estoquemin"), 99999},
                                                  {QStringLiteral("ordem"), 999},
                                                  {QStringLiteral("anos"), 99},
                                                  {QStringLiteral("dia"), 31},
                                                  {QStringLiteral("cod_cli"), 999999},
                                                  {QStringLiteral("dias"), 999},
                                                  // Body measures and the height: four decimals under a thousand.
                                                  {QStringLiteral("peso"), 9999999},
                                                  {QStringLiteral("cintura"), 9999999},
                                                  {QStringLiteral("coxa"), 9999999},
                                                  {QStringLiteral("braco"), 9999999},
                                                  {QStringLiteral("quadril"), 9999999},
                                                  {QStringLiteral("busto"), 9999999},
                                                  {QStringLiteral("altura"), 29999},
                                                  {QStringLiteral("meseseliminar"), 999},
                                                  {QStringLiteral("mesesmanter"), 999},
                                                  {QStringLiteral("nn"), 99999999999LL},
                                                  {QStringLiteral("id_doc"), 999999}};

// One row that fills every field of the layout with its largest plausible value: money
// 99.999.999,99, points 9.999.999,99, dates the widest day, texts short.
ReportData maioresValores(const Report &r)
{
    QHash<QString, QVariant> valores;
    QStringList campos;
    // Keeps the first value offered for a field and ignores later ones, so a field printed in
    // several bands becomes one column. The comparison ignores case through the lower-case key,
    // while campos keeps the spelling first met for the column name.
    const auto guardar = [&](const QString &campo, const QVariant &v) {
        const QString chave = campo.toLower();
        if (campo.isEmpty() || valores.contains(chave))
            return;
        campos << campo;
        valores.insert(chave, v);
    };
    for (const ReportBand *b : r.bands())
        for (const ReportElement &e : b->elements) {
            const QString campo = e.field.toLower();
            // The name is looked up before the kind, so a listed field gets its own limit whatever
            // its element declares. For example peso gets 9999999, which is 999,9999 with four
            // decimals, and dia gets 31 instead of the 99999 of a plain integer.
            if (kMaioresSemTipo.contains(campo)) {
                guardar(e.field, kMaioresSemTipo.value(campo));
                continue;
            }
            switch (e.valueKind) {
            case ValueKind::Currency:
                guardar(e.field, kMaiorDinheiro);
                break;
            case ValueKind::Number:
                guardar(e.field, kMaioresPontos);
                break;
            case ValueKind::Integer:
                guardar(e.field, 99999);
                break;
            case ValueKind::Date:
            case ValueKind::DateTime:
                guardar(e.field, kMaiorData);
                break;
            default:
                guardar(e.field, e.kind == ReportElement::Barcode ? QStringLiteral("1234") : QStringLiteral("Texto"));
            }
        }
    // A group may break on a field that no band prints, and that field still needs a column. One
    // already filled from a band keeps its value, since guardar skips names it knows.
    for (const ReportGroup &g : r.groups)
        guardar(g.field, QStringLiteral("Texto"));
    ReportData data(campos);
    QList<QVariant> linha;
    // The row is built in the order of campos, so each value lands under its own column. One row
    // is enough: a sum over it equals the value itself, so totals are tried at the same limit as
    // the lines.
    for (const QString &c : std::as_const(campos))
        linha << valores.value(c.toLower());
    data.addRow(linha);
    return data;
}

// A layout with the name that labels its data row. montar builds a new Report at each call, so a
// text set on one run does not reach the next.
struct Layout {
    const char *nome;
    std::function<Report()> montar;
};

// The position in this list is what the data rows carry, and the slot calls the function again to
// find its layout, so the order must be the same at every call. Layouts that take arguments are
// wrapped in lambdas; the two variants of a layout, such as with and without profit, are separate
// entries.
QList<Layout> todosOsLayouts()
{
    return {
        {"vendas do mês", LayoutVendasMes},
        {"vendas por produto", LayoutVendasMesProduto},
        {"vendas do cliente com lucro", [] { return LayoutVendasCliente(true); }},
        {"vendas do cliente", [] { return LayoutVendasCliente(false); }},
        {"produtos para entregar", LayoutProdutosEntregar},
        {"receita do mês", LayoutReceitaMes},
        {"receita do ano", LayoutReceitaAno},
        {"estoque", LayoutEstoque},
        {"valor do estoque", LayoutEstoqueValor},
        {"despesas", [] { return LayoutDespesas(false); }},
        {"despesas por dia", [] { return LayoutDespesas(true); }},
        {"cheques", LayoutCheques},
        {"boletos", LayoutBoletos},
        {"quorvacash válidos", LayoutQuorvaCashValidos},
        {"indicações", LayoutIndicacoes},
        {"indicações por cidade", LayoutIndicacoesCidades},
        {"clientes", LayoutClientesGeral},
        {"aniversários", LayoutAniversarios},
        {"aniversários de contrato", LayoutAniversariosContrato},
        {"equipe", LayoutEquipe},
        {"ligações", [] { return LayoutLigacoes(QDate(2026, 9, 30)); }},
        {"postais", [] { return LayoutPostais(QDate(2026, 9, 30)); }},
        {"etiquetas", [] { return LayoutEtiquetas(ConfigEtiquetas(), PosicoesPadrao()); }},
        {"acompanhamento", LayoutAcompanhamento},
        {"boleto bancário",
         [] {
             return doc::LayoutDOC(QStringLiteral("Texto"), QStringLiteral("Distribuidora Teste"),
                                   QStringLiteral("123456789"));
         }},
        {"pedido", [] { return pedidos::LayoutPedido(ReportData()); }},
    };
}

// Writes the document to a PDF in a temporary directory, which is removed on return, and gives
// back the lines pdftotext prints; the "-" argument sends its output to standard output. A PDF
// that cannot be written, a program that does not start or one that needs more than 30 seconds
// gives an empty list, and the caller's search for a total then fails.
QStringList textoDoPdf(const ReportDocument &doc)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("relatorio.pdf"));
    if (!writeReportPdf(doc, arquivo))
        return {};
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000))
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\n'));
}

// The code is also stored as text padded to four digits, 10 becoming "0010". venda is in reais and
// is scaled here, while pontos is stored as given and v42 must come already scaled.
void produto(int cod, const QString &descricao, int tipo, double pontos, int estoque, double venda, const QVariant &v42)
{
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, codquorv, DESC_PRO, cod_tpr, Pontos, estoque, Venda, V42) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
         {cod, QStringLiteral("%1").arg(cod, 4, 10, QLatin1Char('0')), descricao, tipo, pontos, estoque, reais(venda),
          v42});
}

// Sale, planned and delivery dates are all 10 March 2026, so the line is found by the March
// reports read by delivery date. custo and venda are given in reais for the whole line.
void linha(int idVen, int codPro, int qtd, double custo, double venda)
{
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Custo, Venda, DtVenda, DtPrevisao, DtEntrega) "
                        "VALUES (?, ?, ?, ?, ?, '2026-03-10', '2026-03-10', '2026-03-10')"),
         {idVen, codPro, qtd, reais(custo), reais(venda)});
}

} // namespace

// Each data row runs with a database of its own, made in init and dropped in cleanup, so the large
// sales of one row never add to the totals of another.
class TestNumerosInteiros : public QObject {
    Q_OBJECT

    std::unique_ptr<DataModuleFixture> m_fixture;

private slots:
    void init()
    {
        m_fixture = std::make_unique<DataModuleFixture>();
        relatorios::distribuidorDeTeste();
    }
    void cleanup() { m_fixture.reset(); }

    // Every layout of the program over its largest plausible values: every number drawn whole at
    // its own size in the room of its line, no overflow counted, and every fixed caption (the
    // column titles) within its box.
    void todoLayoutCabeOsMaioresValores_data()
    {
        QTest::addColumn<int>("indice");
        const QList<Layout> layouts = todosOsLayouts();
        for (int i = 0; i < layouts.size(); ++i)
            QTest::newRow(layouts.at(i).nome) << i;
    }
    void todoLayoutCabeOsMaioresValores()
    {
        QFETCH(int, indice);
        Report r = todosOsLayouts().at(indice).montar();
        // Set before the layout is drawn, so the distributor's name is part of what the checks
        // below measure.
        r.setText(QStringLiteral("Nome do Distribuidor"), NomeDistribuidor());
        const ReportData dados = maioresValores(r);
        const ReportDocument doc = layoutReport(r, dados);
        QVERIFY2(doc.overflows().isEmpty(), qPrintable(doc.overflows().join(QLatin1Char('\n'))));

        // The sizes the layout gives its texts; a number drawn smaller was squeezed.
        QSet<double> tamanhos;
        // Sizes are gathered from the whole layout, so a text on the page counts as squeezed when
        // its size is one that no element uses. In a layout of 8 and 10 points, a number drawn at
        // 7,5 would be reported.
        for (const ReportBand *b : r.bands())
            for (const ReportElement &e : b->elements)
                tamanhos.insert(e.font.pointSize);
        QStringList apertados;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const PageItem &it : doc.page(p).items)
                if (it.kind == PageItem::Text && !tamanhos.contains(it.font.pointSize))
                    apertados << QStringLiteral("\"%1\" em %2 pt").arg(it.text).arg(it.font.pointSize);
        QVERIFY2(apertados.isEmpty(), qPrintable(apertados.join(QLatin1Char('\n')) + QLatin1Char('\n') + doc.dump()));

        QStringList cortados;
        // Only visible labels with a text are measured, and those with "Titulo" in their name are
        // left out. The 0.01 mm of slack absorbs rounding: a caption of 20,005 mm passes in a box
        // of 20 mm, one of 20,02 mm does not.
        for (const ReportBand *b : r.bands())
            for (const ReportElement &e : b->elements)
                if (e.kind == ReportElement::Label && e.visible && !e.text.isEmpty()
                    && !e.name.contains(QStringLiteral("Titulo")) && textWidthMm(e.font, e.text) > e.width + 0.01)
                    cortados << QStringLiteral("\"%1\": %2 mm numa caixa de %3 mm")
                                    .arg(e.text)
                                    .arg(textWidthMm(e.font, e.text), 0, 'f', 1)
                                    .arg(e.width, 0, 'f', 1);
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1Char('\n'))));
    }

    // The sales and stock reports over rows whose totals reach 99.999.999,99 and 9.999.999,99
    // points (and a seven-figure month as the years of data gave): whole on the page and in the PDF.
    void totaisGrandesInteiros_data()
    {
        QTest::addColumn<double>("venda");
        QTest::addColumn<double>("pontos");
        QTest::addColumn<QString>("dinheiro");
        QTest::addColumn<QString>("textoPontos");
        // The expected texts carry no currency sign, because the layouts differ in it: the table
        // of cases adds "$" for the sales reports and "$ " for the stock one.
        QTest::newRow("nove algarismos") << 99999999.99 << 9999999.99 << QStringLiteral("99.999.999,99")
                                         << QStringLiteral("9.999.999,99");
        QTest::newRow("sete algarismos") << 1262819.27 << 307456.33 << QStringLiteral("1.262.819,27")
                                         << QStringLiteral("307.456,33");
    }
    void totaisGrandesInteiros()
    {
        QFETCH(double, venda);
        QFETCH(double, pontos);
        QFETCH(QString, dinheiro);
        QFETCH(QString, textoPontos);
        {
            Transaction t;
            pessoas::cliente(1, QStringLiteral("Ana Souza"));
            // Two lines that add up to the total: a line of a cent and the rest.
            produto(10, QStringLiteral("Shake"), 1, pontos - 0.01, 1, venda - 0.01, reais(0.01));
            // The cent that completes the totals: 99.999.999,98 plus 0,01 gives 99.999.999,99, and
            // the points add up in the same way. Both products have a stock of 1, so the stock
            // report reaches the same total from Venda; their V42 adds up to only two cents.
            produto(11, QStringLiteral("Chá"), 1, 0.01, 1, 0.01, reais(0.01));
            pessoas::venda(1, 1, QStringLiteral("2026-03-10"), 1);
            linha(1, 10, 1, 0, venda - 0.01);
            linha(1, 11, 1, 0, 0.01);
            t.commit();
        }

        // The readers run while this table is being filled, so the rows must be committed before
        // it. The month readers are asked for March by delivery, which matches the dates linha
        // writes.
        const struct {
            const char *nome;
            Report layout;
            ReportData dados;
            QString total; // the money total as its format prints it
        } casos[] = {
            {"mês", LayoutVendasMes(), LerVendasMes(3, 2026, true), QStringLiteral("$") + dinheiro},
            {"produto", LayoutVendasMesProduto(), LerVendasMesProduto(3, 2026, true), QStringLiteral("$") + dinheiro},
            {"cliente com lucro", LayoutVendasCliente(true), LerVendasCliente(QStringLiteral("1")),
             QStringLiteral("$") + dinheiro},
            {"cliente", LayoutVendasCliente(false), LerVendasCliente(QStringLiteral("1")),
             QStringLiteral("$") + dinheiro},
            {"estoque", LayoutEstoqueValor(), LerEstoqueValor(QStringLiteral("V42")), QStringLiteral("$ ") + dinheiro},
        };
        for (const auto &c : casos) {
            const ReportDocument doc = layoutReport(c.layout, c.dados);
            QVERIFY2(doc.overflows().isEmpty(), c.nome);
            QStringList pagina;
            for (int p = 0; p < doc.pageCount(); ++p)
                pagina += textos(doc, p);
            // A whole text item must equal the total, sign included, so a number cut short or
            // split in two is not found.
            QVERIFY2(pagina.contains(c.total), qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(c.nome),
                                                                                       pagina.join(QLatin1Char('|')))));
            const QStringList pdf = textoDoPdf(doc);
            // In the PDF the total is searched for inside the joined text, because pdftotext may
            // put neighbouring texts on one line. A number broken over two lines would get a space
            // in the middle and not match.
            QVERIFY2(pdf.join(QLatin1Char(' ')).contains(c.total),
                     qPrintable(QString::fromLatin1(c.nome) + QLatin1Char(' ') + pdf.join(QLatin1Char('|'))));
            if (QByteArray(c.nome) != "cliente") { // the value-only report has no points
                QVERIFY2(pagina.contains(textoPontos), c.nome);
                QVERIFY2(pdf.join(QLatin1Char(' ')).contains(textoPontos), c.nome);
            }
        }
    }
};

QTEST_MAIN(TestNumerosInteiros)
#include "tst_numerosinteiros.moc"
