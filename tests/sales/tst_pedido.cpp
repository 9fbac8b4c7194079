// The order planner's table and its order file.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/MemTable.h"
#include "sales/PedidoDados.h"

#include <QDir>
#include <QtTest>

using platform::Currency;
using platform::exec;
using platform::MemTable;
using namespace pedidos;

namespace {

// Fills the order table from products and pending sale lines, then saves it to XML and reads it
// back. The free functions insert rows by SQL and turn the table into text. The test slots call
// NovoPedido to build rows in m_t, and the file slots pass the result through SalvarArquivoPedido
// and AbrirArquivoPedido. Sale lines must be inserted before NovoPedido runs, since it reads them
// at that moment. Today is passed in as a fixed date, so the results do not depend on the system
// clock.
const QDate kHoje(2012, 3, 5);

// A tipo of 0 is stored as NULL, which makes a product without a type. v25 is in ten-thousandths:
// 123456 means 12.3456. Pontos is 2.5 for each product, and the PV totals further down rest on
// that.
void produto(int cod, const char *codquorv, const char *desc, int tipo, int estoque, qint64 v25)
{
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, codquorv, DESC_PRO, cod_tpr, estoque, v25, Pontos) "
                        "VALUES (?, ?, ?, ?, ?, ?, 2.5)"),
         {cod, QString::fromLatin1(codquorv), QString::fromUtf8(desc), tipo ? QVariant(tipo) : QVariant(), estoque,
          v25});
}

// An undelivered (or delivered) line of product 1 planned `dias` days from today.
void linha(int id, int dias, int qtd, bool entregue = false)
{
    // The sale and its line share the id, and customer 1 is the one that init inserts.
    exec(QStringLiteral("INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES (?, 1, 1, '2012-01-01')"), {id});
    // Delivered means DtEntrega holds a date, pending means it is NULL. The sale date stays fixed
    // in January, so a test moves the planned date alone: dias 10 gives 2012-03-15.
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, DtVenda, DtPrevisao, DtEntrega) VALUES (?, 1, ?, "
                        "'2012-01-01', ?, ?)"),
         {id, qtd, platform::isoDate(kHoje.addDays(dias)),
          entregue ? QVariant(QStringLiteral("2012-01-02")) : QVariant()});
}

// Finds a row by product code, because the rows are ordered by type description and an index says
// nothing about the product. Gives -1 when the product is not listed; the callers pass the result
// straight on, so they must ask for products 1 or 2.
int rowOf(const MemTable &t, int codPro)
{
    for (int r = 0; r < t.rowCount(); ++r)
        if (t.value(r, QStringLiteral("cod_pro")).toInt() == codPro)
            return r;
    return -1;
}

// Makes one line of text per row so that two tables can be compared in a single QCOMPARE, and a
// failure shows the contents.
QString dump(const MemTable &t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList row;
        // The nine fields that the order file carries. The calculated totals are left out and have
        // to be compared separately.
        for (const char *f :
             {"cod_qvd", "desc_pro", "Estoque", "Pedidos", "Pedindo", "cod_pro", "cod_tip", "PV", "Custo"}) {
            const QVariant v = t.value(r, QLatin1String(f));
            // NULL is written as a word, so an untouched quantity differs from 0 and from empty
            // text. Currency is written raw, which keeps all four decimals in the comparison.
            row << (v.isNull()                                        ? QStringLiteral("NULL")
                    : v.metaType() == QMetaType::fromType<Currency>() ? QString::number(v.value<Currency>().raw())
                                                                      : v.toString());
        }
        out << row.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace

// Qt Test runs init and cleanup around each data row as well as each plain test, so no row sees
// the database of the one before.
class TestPedido : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pendingWindow_data();
    void pendingWindow();
    void tableRowsAndTotals();
    void namesAndFolder();
    void roundTrip_data();
    void roundTrip();
    void refusedFiles_data();
    void refusedFiles();
    void windows1252WithoutDeclaration();

private:
    std::unique_ptr<DataModuleFixture> m_fx;
    // Outlives the fixture, since one test object serves the whole run; init therefore prepares it
    // again each time.
    MemTable m_t;
};

// The fixture comes first because the inserts need its database. The three products are chosen for
// their edges: one with negative stock, one ordinary, and one without a type. The table is
// prepared here but gets its rows from NovoPedido.
void TestPedido::init()
{
    m_fx = std::make_unique<DataModuleFixture>();
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (1, 'Ana')"));
    produto(1, "0101", "Shake", 1, -3, 123456);
    produto(2, "0202", "Barra", 2, 7, 50000);
    produto(3, "0303", "Sem tipo", 0, 1, 10000);
    PrepararTabela(m_t);
}

void TestPedido::cleanup() { m_fx.reset(); }

void TestPedido::pendingWindow_data()
{
    // clang-format off
    QTest::addColumn<int>("dias");    // planned this many days from today
    QTest::addColumn<bool>("entregue");
    QTest::addColumn<QString>("periodo");
    QTest::addColumn<int>("pedidos");
    // Both ends of the window count. With 10 days from 2012-03-05, lines planned from the 5th to
    // the 15th are pending, while the 4th and the 16th fall outside.
    QTest::newRow("yesterday") << -1 << false << "10" << 0;
    QTest::newRow("today") << 0 << false << "10" << 4;
    QTest::newRow("today + N") << 10 << false << "10" << 4;
    QTest::newRow("today + N + 1") << 11 << false << "10" << 0;
    QTest::newRow("delivered") << 3 << true << "10" << 0;
    // An empty period behaves as 30 days, so the pair of 30 and 31 shows the same edge.
    QTest::newRow("empty period is 30 days") << 30 << false << "" << 4;
    QTest::newRow("31 days with an empty period") << 31 << false << "" << 0;
    // clang-format on
}

void TestPedido::pendingWindow()
{
    QFETCH(int, dias);
    QFETCH(bool, entregue);
    QFETCH(QString, periodo);
    QFETCH(int, pedidos);
    linha(1, dias, 4, entregue);
    NovoPedido(m_t, DiasDoPeriodo(periodo), kHoje);
    // The one line inserted has quantity 4, so the answer is 4 when it counts and 0 when it does
    // not.
    QCOMPARE(m_t.value(rowOf(m_t, 1), QStringLiteral("Pedidos")).toInt(), pedidos);
}

void TestPedido::tableRowsAndTotals()
{
    // Capitals and a trailing space in the setting must still select the v25 price, which the cost
    // check below confirms.
    exec(QStringLiteral("UPDATE CONFIG SET desconto = 'V25 '"));
    DMQ->QrConfig.open();
    NovoPedido(m_t, 30, kHoje);
    // Products without a type are not listed; rows by type description, then product.
    QCOMPARE(m_t.rowCount(), 2);
    QCOMPARE(m_t.value(0, QStringLiteral("cod_tip")).toString(), QStringLiteral("Nutrição Externa"));
    // The stored stock is -3; the planner shows it as 0.
    QCOMPARE(m_t.value(rowOf(m_t, 1), QStringLiteral("Estoque")).toInt(), 0);
    QCOMPARE(m_t.value(rowOf(m_t, 1), QStringLiteral("Custo")).value<Currency>(), Currency::fromRaw(123456));
    // With nothing typed in Pedindo the row totals are null, while the overall product total is 0.
    QVERIFY(m_t.value(0, QStringLiteral("TotalPV")).isNull());
    QVERIFY(m_t.value(0, QStringLiteral("TotalCusto")).isNull());
    QCOMPARE(m_t.total(QStringLiteral("TotalProdutos")).toLongLong(), 0LL);

    QVERIFY(m_t.setValue(rowOf(m_t, 1), QStringLiteral("Pedindo"), qlonglong(3)));
    QVERIFY(m_t.setValue(rowOf(m_t, 2), QStringLiteral("Pedindo"), qlonglong(2)));
    // 3 x 12.3456 = 37.0368, raw 370368, with no rounding to cents.
    QCOMPARE(m_t.value(rowOf(m_t, 1), QStringLiteral("TotalCusto")).value<Currency>(), Currency::fromRaw(370368));
    QCOMPARE(m_t.total(QStringLiteral("TotalProdutos")).toLongLong(), 5LL);
    // (3 + 2) x 2.5 = 12.5, raw 125000. The cost below adds 2 x 5.0000, raw 100000, to the 37.0368
    // of product 1.
    QCOMPARE(m_t.total(QStringLiteral("TotalGeralPV")).value<Currency>(), Currency::fromRaw(125000));
    QCOMPARE(m_t.total(QStringLiteral("TotalGeralCusto")).value<Currency>(), Currency::fromRaw(370368 + 100000));
}

void TestPedido::namesAndFolder()
{
    QCOMPARE(NomePedidoPadrao(kHoje), QStringLiteral("Pedido_05_03_2012.xml"));
    // The folder must be absent first, to show that asking for its path is what creates it.
    QVERIFY(!QDir(m_fx->folder.file(QStringLiteral("Pedidos"))).exists());
    QCOMPARE(PastaPedidos(), m_fx->folder.file(QStringLiteral("Pedidos/")));
    QVERIFY(QDir(m_fx->folder.file(QStringLiteral("Pedidos"))).exists());
    QCOMPARE(ComExtensao(QStringLiteral("/x/semana")), QStringLiteral("/x/semana.xml"));
    // An extension already there is recognised in any case and kept as typed.
    QCOMPARE(ComExtensao(QStringLiteral("/x/semana.XML")), QStringLiteral("/x/semana.XML"));
}

void TestPedido::roundTrip_data()
{
    // clang-format off
    QTest::addColumn<QString>("kind");
    QTest::newRow("typed and empty quantities") << "typed";
    QTest::newRow("accents and 255 characters") << "texts";
    QTest::newRow("negative and four-decimal costs") << "costs";
    QTest::newRow("empty table") << "empty";
    // clang-format on
}

void TestPedido::roundTrip()
{
    QFETCH(QString, kind);
    if (kind != QLatin1String("empty"))
        NovoPedido(m_t, 30, kHoje);
    if (kind == QLatin1String("typed")) {
        // Row 1 keeps its null quantity, so a typed and an empty one go through the same file.
        m_t.setValue(0, QStringLiteral("Pedindo"), qlonglong(12));
    } else if (kind == QLatin1String("texts")) {
        // 255 characters but 256 bytes in UTF-8, so a limit counted in bytes would show here.
        m_t.setValue(0, QStringLiteral("desc_pro"), QString(254, QLatin1Char('x')) + QStringLiteral("ç"));
        // These characters need escaping inside an XML attribute.
        m_t.setValue(1, QStringLiteral("cod_tip"), QStringLiteral("Ação & <Pão> \"aspas\""));
    } else if (kind == QLatin1String("costs")) {
        // -1.2345 and 1.0001 would both change if the file kept fewer than four decimals.
        m_t.setValue(0, QStringLiteral("Custo"), QVariant::fromValue(Currency::fromRaw(-12345)));
        m_t.setValue(1, QStringLiteral("PV"), QVariant::fromValue(Currency::fromRaw(10001)));
    }
    const QString file = m_fx->folder.file(QStringLiteral("p.XML"));
    QString motivo;
    QVERIFY2(SalvarArquivoPedido(m_t, file, &motivo), qPrintable(motivo));
    // The declaration must be the very first bytes, with no byte order mark ahead of it.
    QVERIFY(readFileBytes(file).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));
    MemTable back;
    PrepararTabela(back);
    QVERIFY2(AbrirArquivoPedido(back, file, &motivo), qPrintable(motivo));
    QCOMPARE(dump(back), dump(m_t));
    QCOMPARE(back.total(QStringLiteral("TotalProdutos")), m_t.total(QStringLiteral("TotalProdutos")));
}

void TestPedido::refusedFiles_data()
{
    // clang-format off
    const QByteArray fields =
        "<FIELDS><FIELD attrname=\"cod_qvd\" fieldtype=\"string\" WIDTH=\"6\"/><FIELD attrname=\"desc_pro\" "
        "fieldtype=\"string\" WIDTH=\"100\"/><FIELD attrname=\"Estoque\" fieldtype=\"i4\"/><FIELD attrname=\"Pedidos\" "
        "fieldtype=\"i4\"/><FIELD attrname=\"Pedindo\" fieldtype=\"i4\"/><FIELD attrname=\"cod_pro\" fieldtype=\"i4\"/>"
        "<FIELD attrname=\"cod_tip\" fieldtype=\"string\" WIDTH=\"30\"/><FIELD attrname=\"PV\" fieldtype=\"r8\" "
        "SUBTYPE=\"Money\"/><FIELD attrname=\"Custo\" fieldtype=\"r8\" SUBTYPE=\"Money\"/></FIELDS>";
    // Wraps a field list, rows and parameters in a complete packet, so that a case can differ from
    // the good file in one place.
    const auto packet = [&](const QByteArray &f, const QByteArray &row, const QByteArray &params = "<PARAMS/>") {
        return "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA>" + f + params + "</METADATA><ROWDATA>" + row
               + "</ROWDATA></DATAPACKET>";
    };
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("opens");
    QTest::newRow("a good one, narrower widths, other params")
        << packet(fields, "<ROW cod_pro=\"9\" desc_pro=\"Chá\" Pedindo=\"4\" Custo=\"1.5\"/>", "<PARAMS LCID=\"1046\"/>") << true;
    QTest::newRow("billion laughs")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>")
               + "<DATAPACKET><ROWDATA><ROW desc_pro=\"&b;\"/></ROWDATA></DATAPACKET>"
        << false;
    QTest::newRow("external entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><DATAPACKET>&e;</DATAPACKET>")
        << false;
    QTest::newRow("not well-formed") << packet(fields, "<ROW cod_pro=\"9\">") << false;
    QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?><PEDIDO/>") << false;
    // QByteArray::replace edits in place, hence the copy of fields; the shared list must stay
    // whole for the cases after it.
    QTest::newRow("a field missing") << packet(QByteArray(fields).replace("<FIELD attrname=\"PV\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>", ""), "") << false;
    QTest::newRow("an unknown field") << packet(QByteArray(fields).replace("</FIELDS>", "<FIELD attrname=\"Preco\" fieldtype=\"i4\"/></FIELDS>"), "") << false;
    QTest::newRow("a doubled field") << packet(QByteArray(fields).replace("</FIELDS>", "<FIELD attrname=\"Pedindo\" fieldtype=\"i4\"/></FIELDS>"), "") << false;
    QTest::newRow("another type") << packet(QByteArray(fields).replace("\"Estoque\" fieldtype=\"i4\"", "\"Estoque\" fieldtype=\"r8\""), "") << false;
    QTest::newRow("text longer than its field") << packet(fields, "<ROW cod_qvd=\"1234567\"/>") << false;
    // One more than 2147483647, the largest signed 32-bit value.
    QTest::newRow("integer beyond 32 bits") << packet(fields, "<ROW Pedindo=\"2147483648\"/>") << false;
    QTest::newRow("a negative Pedindo") << packet(fields, "<ROW cod_pro=\"1\" Pedindo=\"-3\"/>") << false;
    // Zero is accepted where -3 is not. The row repeats the description and cost of the good file
    // because both go through the same checks.
    QTest::newRow("Pedindo of 0") << packet(fields, "<ROW cod_pro=\"1\" desc_pro=\"Chá\" Pedindo=\"0\" Custo=\"1.5\"/>") << true;
    QTest::newRow("number that does not parse") << packet(fields, "<ROW Custo=\"1,5\"/>") << false;
    QTest::newRow("a change log") << packet(fields, "", "<PARAMS CHANGE_LOG=\"1 0 4\"/>") << false;
    QTest::newRow("a row state") << packet(fields, "<ROW RowState=\"4\" cod_pro=\"1\"/>") << false;
    // clang-format on
}

void TestPedido::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opens);
    NovoPedido(m_t, 30, kHoje);
    // The 7 marks the table, so a refused file that had replaced or changed part of it would show
    // in the comparison with before.
    m_t.setValue(0, QStringLiteral("Pedindo"), qlonglong(7));
    const QString before = dump(m_t);
    const QString file = m_fx->folder.file(QStringLiteral("x.xml"));
    QVERIFY(writeFileBytes(file, bytes));
    QString motivo;
    QCOMPARE(AbrirArquivoPedido(m_t, file, &motivo), opens);
    if (opens) {
        // The two rows built by NovoPedido are gone: opening replaces the contents and does not
        // append.
        QCOMPARE(m_t.rowCount(), 1);
        QCOMPARE(m_t.value(0, QStringLiteral("desc_pro")).toString(), QStringLiteral("Chá"));
        QCOMPARE(m_t.value(0, QStringLiteral("Custo")).value<Currency>(), Currency::fromRaw(15000));
    } else {
        // A refusal must give a reason and leave the table as it was.
        QVERIFY(!motivo.isEmpty());
        QCOMPARE(dump(m_t), before);
    }
}

void TestPedido::windows1252WithoutDeclaration()
{
    NovoPedido(m_t, 30, kHoje);
    const QString file = m_fx->folder.file(QStringLiteral("p.xml"));
    QString motivo;
    QVERIFY(SalvarArquivoPedido(m_t, file, &motivo));
    QByteArray bytes = readFileBytes(file);
    bytes.replace(" encoding=\"UTF-8\"", "");
    // The bytes E7 and E3 are ç and ã in Windows-1252, but this sequence is not valid UTF-8.
    // Without a declared encoding the reader has to notice that and decode the text the other way.
    bytes.replace("Nutrição", "Nutri\xe7\xe3o");
    QVERIFY(writeFileBytes(file, bytes));
    MemTable back;
    PrepararTabela(back);
    QVERIFY2(AbrirArquivoPedido(back, file, &motivo), qPrintable(motivo));
    QCOMPARE(back.value(0, QStringLiteral("cod_tip")).toString(), QStringLiteral("Nutrição Externa"));
}

// No widgets are used, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestPedido)
#include "tst_pedido.moc"
