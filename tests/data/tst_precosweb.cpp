/*
 * Feeds supplier price tables to LerTabelasPreco and ImportarPrecos and checks what lands in the
 * local Produtos and Precos tables. The tables come from an in-memory FakeFonte, except in the
 * HTTPS test, which first puts downloaded bytes through the real reader and only then swaps in the
 * fake. Refusals and failures are checked by comparing a text dump of both tables taken before and
 * after. The tests work on global state such as DMQ, the database, the clock and the source
 * factory, so init() sets it up and cleanup() resets it around each test. Stored prices are whole
 * ten-thousandths: 12.35 is 123500.
 */
#include "DataModuleFixture.h"
#include "Fixtures.h"
#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "data/PrecosWeb.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"

#include <QSqlRecord>
#include <QSslConfiguration>
#include <QtTest>

using platform::Currency;

namespace {

// The supplier's tables as the Jet reader gives them, without a Jet file.
class FakeFonte : public FontePrecos {
public:
    // A list and not a map, because refusedFilesWriteNothing() reaches the Precos table by its
    // position.
    QList<QPair<QString, TabelaJet>> tabelas;
    // Names match without regard to case and the first match is returned as a copy. A name that is
    // not in the list throws ErroJet, the type the refusal test catches, so leaving a table out of
    // the list acts as a file without it.
    TabelaJet tabela(const QString &nome) override
    {
        for (const auto &[n, t] : std::as_const(tabelas))
            if (n.compare(nome, Qt::CaseInsensitive) == 0)
                return t;
        throw ErroJet(QStringLiteral("a tabela %1 não existe").arg(nome));
    }
};

// The order is fixed: three key columns first, then eleven price columns. preco() fills its rows
// by position against this list, so a column added or moved here shifts its values too.
const QStringList kPrecoCols = {QStringLiteral("COD_PRO"), QStringLiteral("UF_EST"), QStringLiteral("COD_PAI"),
                                QStringLiteral("Venda"),   QStringLiteral("V25"),    QStringLiteral("V30"),
                                QStringLiteral("V35"),     QStringLiteral("V38"),    QStringLiteral("V40"),
                                QStringLiteral("V41"),     QStringLiteral("V42"),    QStringLiteral("V50"),
                                QStringLiteral("PBASE"),   QStringLiteral("PPONTO")};

// The parse result is dereferenced unchecked, so the text has to be a valid number with a dot for
// its decimals. The variant holds a Currency, unlike the plain doubles and strings that some rows
// pass as prices.
QVariant money(const char *text) { return QVariant::fromValue(*Currency::parse(QString::fromLatin1(text))); }

// Rows must give their values in this order: code, description, points, type, country.
TabelaJet produtos(const QList<QVariantList> &rows)
{
    return {{QStringLiteral("COD_PRO"), QStringLiteral("DESC_PRO"), QStringLiteral("Pontos"), QStringLiteral("cod_tpr"),
             QStringLiteral("COD_PAI")},
            rows};
}

// One price row: every price column `value` unless given.
QVariantList preco(const QVariant &cod, const QString &uf, const QVariant &value, QVariantList overrides = {})
{
    // The country is fixed at 1, so a price row for another country cannot be built with this
    // helper.
    QVariantList r{cod, uf, qlonglong(1)};
    // Overrides count from the first price column: {30, null, 20.15} sets Venda, V25 and V30, and
    // the other eight columns get `value`. The test is on the list's length and not on the entry,
    // so a null override stays a null price.
    for (int i = 3; i < kPrecoCols.size(); ++i)
        r << (i - 3 < overrides.size() ? overrides.at(i - 3) : value);
    return r;
}

// Produtos goes in at index 0 and Precos at index 1; refusedFilesWriteNothing() relies on that
// order.
FakeFonte fonte(const QList<QVariantList> &prods, const QList<QVariantList> &precos)
{
    FakeFonte f;
    f.tabelas = {{QStringLiteral("Produtos"), produtos(prods)}, {QStringLiteral("Precos"), {kPrecoCols, precos}}};
    return f;
}

// Nulls are spelled out as NULL, so that a column that changes between null and an empty text
// shows up as a difference.
QString dump(const QString &sql)
{
    QStringList out;
    QSqlQuery q = platform::exec(sql);
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        out << row.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('\n'));
}

// Both queries are ordered by key, so two dumps are equal when the contents are, whatever order
// the rows were written in. Changes in other tables do not show here.
QString everything()
{
    return dump(QStringLiteral("SELECT * FROM Produtos ORDER BY Cod_pro")) + QLatin1Char('#')
           + dump(QStringLiteral("SELECT * FROM Precos ORDER BY COD_PRO, UF_EST, COD_PAI"));
}

// The abbreviation is looked up in Estado; one that is not there makes the subquery null and
// leaves CONFIG without a state. QrConfig is opened after the update, not before it.
void useState(const QString &uf)
{
    platform::exec(QStringLiteral("UPDATE CONFIG SET cod_est = (SELECT cod_est FROM Estado WHERE uf_est = ?)"), {uf});
    DMQ->QrConfig.open();
}

// Both prices start at 10000, which is 1.00, so a product the import left alone is recognised by
// that number. The code is given by the caller because the numbers of new products are checked
// against it.
void addProduct(int cod, const QString &codquorv, const QString &desc)
{
    platform::exec(QStringLiteral(
                       "INSERT INTO Produtos (Cod_pro, codquorv, DESC_PRO, Venda, v25) VALUES (?, ?, ?, 10000, 10000)"),
                   {cod, codquorv, desc});
}

// A column name cannot be bound as a parameter, so it is pasted into the statement and must be a
// literal from the tests. A product that does not exist gives an invalid variant, which is how a
// test sees that no row was added.
QVariant column(int codPro, const QString &col)
{
    return platform::scalar(QStringLiteral("SELECT %1 FROM Produtos WHERE Cod_pro = ?").arg(col), {codPro});
}

} // namespace

class TestPrecosWeb : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newProductsAndPrices();
    void onlyTheFirstOfTwoLinkedProductsIsPriced();
    void aStateWithoutAbbreviationChangesNoProduct();
    void refusedFilesWriteNothing_data();
    void refusedFilesWriteNothing();
    void aFailingApplyWritesNothing();
    void runOverHttps();

private:
    // Built anew for each test and released in cleanup(), so no product or price carries over.
    std::unique_ptr<DataModuleFixture> m_fx;
};

void TestPrecosWeb::init()
{
    m_fx = std::make_unique<DataModuleFixture>();
    // Needs the fixture made just above, since it writes to the database and uses DMQ. Tests that
    // do not change the state therefore run with SP prices applied.
    useState(QStringLiteral("SP"));
}

void TestPrecosWeb::cleanup()
{
    // Qt Test calls this after a failed test too, so a fake source, shortened reader limits or a
    // fixed clock do not reach the next one.
    PrecosTesting::setFonte(nullptr);
    LeitorJetTesting::reset();
    m_fx.reset();
    platform::Clock::reset();
}

void TestPrecosWeb::newProductsAndPrices()
{
    // The one product present has code 5, so products the import adds are expected to be 6 and 7.
    addProduct(5, QStringLiteral("0101"), QStringLiteral("Velho"));
    const FakeFonte f = fonte(
        {
            {QStringLiteral("0101"), QStringLiteral("Nome novo"), 3.5, qlonglong(1), qlonglong(1)}, // already here
            {QStringLiteral("0202"), QStringLiteral("Shake"), 12.25, qlonglong(1), qlonglong(1)},
            {QStringLiteral("0303"), QStringLiteral("Outro país"), 1.0, qlonglong(1), qlonglong(2)},
            {QStringLiteral(" 0404 "), QStringLiteral("Chá"), QVariant(), QVariant(), qlonglong(1)},
            {QStringLiteral("0404"), QStringLiteral("Chá repetido"), 1.0, qlonglong(2), qlonglong(1)},
        },
        {
            preco(QStringLiteral("0202"), QStringLiteral("SP"), money("12.3456")),
            // A single-precision price as the reader gives it, and a missing one.
            preco(QStringLiteral("0404"), QStringLiteral("SP"), 20.15000001, {money("30"), QVariant(), 20.15000001}),
            preco(QStringLiteral("0202"), QStringLiteral("RJ"), money("99")),
        });
    // tabela() is not const, so the import is given a copy and f stays as it is for the second
    // run.
    FakeFonte copy = f;
    ImportarPrecos(LerTabelasPreco(copy));

    // A supplier code that is already linked keeps its local description.
    QCOMPARE(column(5, QStringLiteral("DESC_PRO")).toString(), QStringLiteral("Velho"));
    // 0202 becomes 6 and 0404 becomes 7. The product of country 2 takes no number, the spaces
    // around 0404 are trimmed, and its repeat is dropped in favour of the first row, so there is
    // no product 8.
    QCOMPARE(column(6, QStringLiteral("codquorv")).toString(), QStringLiteral("0202"));
    QCOMPARE(column(6, QStringLiteral("Pontos")).toDouble(), 12.25);
    QCOMPARE(column(7, QStringLiteral("codquorv")).toString(), QStringLiteral("0404"));
    QCOMPARE(column(7, QStringLiteral("DESC_PRO")).toString(), QStringLiteral("Chá"));
    // A missing row would give a null here as well; the codquorv check on the same product shows
    // that the row exists.
    QVERIFY(column(7, QStringLiteral("cod_tpr")).isNull());
    QVERIFY(!column(8, QStringLiteral("Cod_pro")).isValid());

    // The local copy keeps every price rounded to cents; the apply gives Venda as it is.
    QCOMPARE(platform::scalar(QStringLiteral("SELECT V30 FROM Precos WHERE COD_PRO = '0202' AND UF_EST = 'SP'"))
                 .toLongLong(),
             123500LL);
    // 12.3456 rounds to 12.35 and is stored as 123500. The RJ row for the same product carries 99,
    // which would show as 990000 if the state were ignored.
    QCOMPARE(column(6, QStringLiteral("Venda")).toLongLong(), 123500LL);
    QCOMPARE(column(6, QStringLiteral("v25")).toLongLong(), 123500LL);
    QCOMPARE(column(6, QStringLiteral("v50")).toLongLong(), 123500LL);
    QCOMPARE(column(7, QStringLiteral("Venda")).toLongLong(), 300000LL);
    // A missing price stays null; it becomes neither zero nor the Venda of 30.
    QVERIFY(column(7, QStringLiteral("v25")).isNull());
    // 20.15000001 loses its single-precision tail in the rounding and gives exactly 201500.
    QCOMPARE(column(7, QStringLiteral("V30")).toLongLong(), 201500LL);
    QVERIFY(platform::scalar(QStringLiteral("SELECT V25 FROM Precos WHERE COD_PRO = '0404'")).isNull());
    // The RJ row is counted too: the local copy holds the prices of all states, and only the step
    // to Produtos picks one.
    QCOMPARE(platform::scalar(QStringLiteral("SELECT count(*) FROM Precos")).toInt(), 3);

    // The same file again changes nothing.
    const QString before = everything();
    // On this run all the accepted codes are already linked, so products must not be added again
    // and price rows must be replaced, not doubled.
    copy = f;
    ImportarPrecos(LerTabelasPreco(copy));
    QCOMPARE(everything(), before);
}

void TestPrecosWeb::onlyTheFirstOfTwoLinkedProductsIsPriced()
{
    addProduct(3, QStringLiteral("0101"), QStringLiteral("Primeiro"));
    addProduct(9, QStringLiteral("0101"), QStringLiteral("Segundo"));
    // Both products carry supplier code 0101 and the price is given once; code 3 takes 50 and code
    // 9 keeps its 1.00. The empty product list also shows that prices reach products already
    // linked.
    FakeFonte f = fonte({}, {preco(QStringLiteral("0101"), QStringLiteral("SP"), money("50"))});
    ImportarPrecos(LerTabelasPreco(f));
    QCOMPARE(column(3, QStringLiteral("Venda")).toLongLong(), 500000LL);
    QCOMPARE(column(9, QStringLiteral("Venda")).toLongLong(), 10000LL);
}

void TestPrecosWeb::aStateWithoutAbbreviationChangesNoProduct()
{
    addProduct(3, QStringLiteral("0101"), QStringLiteral("Primeiro"));
    // With no state in CONFIG both price rows are still stored, but neither 50 nor 60 may reach
    // the product.
    platform::exec(QStringLiteral("UPDATE CONFIG SET cod_est = NULL"));
    DMQ->QrConfig.open();
    FakeFonte f = fonte({}, {preco(QStringLiteral("0101"), QStringLiteral("RJ"), money("50")),
                             preco(QStringLiteral("0101"), QStringLiteral("SP"), money("60"))});
    ImportarPrecos(LerTabelasPreco(f));
    QCOMPARE(platform::scalar(QStringLiteral("SELECT count(*) FROM Precos")).toInt(), 2);
    QCOMPARE(column(3, QStringLiteral("Venda")).toLongLong(), 10000LL);
}

// Each row spoils one thing in a file that would otherwise be accepted; "-" leaves the tables or
// columns whole.
void TestPrecosWeb::refusedFilesWriteNothing_data()
{
    // clang-format off
    QTest::addColumn<QString>("table");  // table to leave out, or "-"
    QTest::addColumn<QString>("column"); // Precos column to leave out, or "-"
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<QVariant>("description"); // of the new product
    QTest::addColumn<QString>("state");
    const QVariant cod = QStringLiteral("0202");
    const QVariant novo = QStringLiteral("Novo");
    const QString sp = QStringLiteral("SP");
    QTest::newRow("no Precos table") << "Precos" << "-" << cod << money("1") << novo << sp;
    QTest::newRow("no V41 column") << "-" << "V41" << cod << money("1") << novo << sp;
    // Two spaces are an empty code once trimmed.
    QTest::newRow("empty code") << "-" << "-" << QVariant(QStringLiteral("  ")) << money("1") << novo << sp;
    QTest::newRow("six characters") << "-" << "-" << QVariant(QStringLiteral("123456")) << money("1") << novo << sp;
    QTest::newRow("price no number") << "-" << "-" << cod << QVariant(QStringLiteral("abc")) << novo << sp;
    // A comma is refused outright, not read as 12.5 or 125.
    QTest::newRow("price with a comma") << "-" << "-" << cod << QVariant(QStringLiteral("12,5")) << novo << sp;
    // Texts held to their local columns: DESC_PRO Text(255), UF_EST Text(2).
    QTest::newRow("description of 100,000") << "-" << "-" << cod << money("1")
                                            << QVariant(QString(100000, QLatin1Char('d'))) << sp;
    // One character over the limit of 255, so a check that is off by one is caught here and not by
    // the row above.
    QTest::newRow("description of 256") << "-" << "-" << cod << money("1") << QVariant(QString(256, QLatin1Char('d')))
                                        << sp;
    QTest::newRow("state of 3") << "-" << "-" << cod << money("1") << novo << QStringLiteral("SPX");
    // clang-format on
}

void TestPrecosWeb::refusedFilesWriteNothing()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVariant, code);
    QFETCH(QVariant, price);
    QFETCH(QVariant, description);
    QFETCH(QString, state);
    addProduct(3, QStringLiteral("0101"), QStringLiteral("Primeiro"));
    // The first price row is good in all cases, and product 0909 is good unless its description is
    // the spoiled part. An import that wrote as it read would leave one of them behind.
    FakeFonte f = fonte({{QStringLiteral("0909"), description, 1.0, qlonglong(1), qlonglong(1)}},
                        {preco(QStringLiteral("0101"), QStringLiteral("SP"), money("7")), preco(code, state, price)});
    if (table != QLatin1String("-"))
        f.tabelas.removeIf([&](const auto &t) { return t.first == table; });
    if (column != QLatin1String("-")) {
        // Index 1 is Precos as long as that table was not removed above; no data row leaves out
        // both a table and a column. The heading and the cell of each row go at the same index, or
        // the later columns would be read under the wrong names.
        TabelaJet &t = f.tabelas[1].second;
        const int c = t.coluna(column);
        t.colunas.removeAt(c);
        for (QVariantList &r : t.linhas)
            r.removeAt(c);
    }
    const QString before = everything();
    // Only ErroJet counts as a refusal; a database error, for one, is not caught here.
    try {
        ImportarPrecos(LerTabelasPreco(f));
        QFAIL("the file was accepted");
    } catch (const ErroJet &e) {
        QVERIFY(!e.motivo().isEmpty());
    }
    QCOMPARE(everything(), before);
}

void TestPrecosWeb::aFailingApplyWritesNothing()
{
    addProduct(3, QStringLiteral("0101"), QStringLiteral("Primeiro"));
    // The trigger makes the update of Venda fail while inserts still work. The new product 0909
    // and the Precos row would therefore show in the dump if they were not undone together with
    // the prices.
    platform::exec(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE OF Venda ON Produtos BEGIN "
                                  "SELECT RAISE(ABORT, 'disco cheio'); END"));
    FakeFonte f = fonte({{QStringLiteral("0909"), QStringLiteral("Novo"), 1.0, qlonglong(1), qlonglong(1)}},
                        {preco(QStringLiteral("0101"), QStringLiteral("SP"), money("7"))});
    const QString before = everything();
    QVERIFY_THROWS_EXCEPTION(platform::DbError, ImportarPrecos(LerTabelasPreco(f)));
    QCOMPARE(everything(), before);
    // The exception must not leave a transaction open behind it.
    QVERIFY(!platform::Transaction::active());
}

void TestPrecosWeb::runOverHttps()
{
    LocalHttpServer server(LocalHttpServer::Mode::Https);
    QVERIFY(server.start());
    // The test server's certificate is added to the default configuration so that the HTTPS
    // download can verify it. That default holds for the whole process, hence the saved copy that
    // goes back at the end.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    const QSslConfiguration saved = ssl;
    ssl.addCaCertificate(server.certificate());
    QSslConfiguration::setDefaultConfiguration(ssl);
    platform::Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
    platform::ScriptedDialogs dialogs;
    addProduct(3, QStringLiteral("0101"), QStringLiteral("Primeiro"));
    const QString local = m_fx->folder.file(QStringLiteral("Precos.qvd"));
    DMQ->NomeArquivoBdPreco = local;
    // This is the fallback that readDateTime gives when the key is absent, so runDate() equal to
    // it means that no run was recorded.
    const QDateTime never(QDate(2000, 1, 1), QTime(0, 0));
    const auto runDate = [&] {
        return DMQ->ArqIni.readDateTime(QStringLiteral("Atualizacao"), QStringLiteral("Preco"), never);
    };

    // A failed download keeps the old local file and says so twice.
    QVERIFY(writeFileBytes(local, "arquivo antigo"));
    DMQ->NomeArquivoBdPrecoInternet = server.url(QStringLiteral("/ausente")).toString();
    server.route(QStringLiteral("/ausente"), LocalHttpServer::status(404, "Not Found"));
    BaixarPrecos();
    QCOMPARE(readFileBytes(local), QByteArray("arquivo antigo"));
    QCOMPARE(dialogs.calls().size(), 2);
    QCOMPARE(dialogs.calls().at(0).kind, QStringLiteral("warning"));
    QVERIFY(dialogs.calls().at(0).text.startsWith(QStringLiteral("Não foi possível fazer o download dos preços.\n")));
    // The fixed first line is 46 characters long with its line break, so more than 50 means that a
    // reason follows it.
    QVERIFY(dialogs.calls().at(0).text.size() > 50);
    QCOMPARE(dialogs.calls().at(1).text, QStringLiteral("Não foi possível conectar na Base de Dados da Intenet."));
    QCOMPARE(runDate(), never);

    // Downloads that are no price file: refused by the real reader, nothing written, and the
    // last good local file kept (no ".novo" left beside it).
    const QString before = everything();
    const QString nwindPath = jetFixture(QStringLiteral("nwind.mdb"));
    if (!QFile::exists(nwindPath) && fixturesRequired())
        QFAIL("the Jet fixtures are not beside the project");
    const QByteArray nwind = readFileBytes(nwindPath);
    // A path to serve, the complete HTTP answer to send for it, and a piece of the reason the user
    // must be shown.
    struct Refused {
        const char *path;
        QByteArray answer;
        QString reason;
    };
    const QList<Refused> refused = {
        {"/pagina", LocalHttpServer::ok("<!DOCTYPE html><html><body>Em manutenção</body></html>"),
         QStringLiteral("não é um banco de dados Jet")},
        // A Jet file without the price tables.
        {"/nwind.mdb", LocalHttpServer::ok(nwind), QStringLiteral("a tabela Produtos não existe")},
        // A longer body than its Content-Length: Qt keeps the announced bytes, a cut file.
        {"/mais-longo", "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\nConnection: close\r\n\r\n" + nwind,
         QStringLiteral("está incompleto")},
        // One byte that sends libmdb's catalogue read round for ever: stopped at the time limit.
        {"/laco", LocalHttpServer::ok(QByteArray(nwind).replace(1500812, 1, "\xbc")),
         QStringLiteral("passou de 2 segundos; o arquivo parece danificado")},
    };
    // The 2000 is the time limit that the looping file's message gives as 2 seconds.
    LeitorJetTesting::setLimites({2000, 64LL * 1024 * 1024, 512LL * 1024 * 1024});
    for (const Refused &r : refused) {
        dialogs.clear();
        server.route(QLatin1String(r.path), r.answer, 200);
        DMQ->NomeArquivoBdPrecoInternet = server.url(QLatin1String(r.path)).toString();
        BaixarPrecos();
        // One dialog here against two for the failed download: the transfer itself went through
        // and only the reading was refused.
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.calls().at(0).kind, QStringLiteral("error"));
        const QString text = dialogs.calls().at(0).text;
        QVERIFY2(text.startsWith(QStringLiteral("Não foi possível conectar na Base de Dados da Intenet.\n")),
                 qPrintable(text));
        QVERIFY2(text.contains(r.reason), qPrintable(text));
        QCOMPARE(everything(), before);
        QCOMPARE(runDate(), never);
        QCOMPARE(readFileBytes(local), QByteArray("arquivo antigo"));
        QVERIFY(!QFile::exists(ArquivoPrecosBaixado()));
    }

    // The downloaded file read through the fake source: prices applied, then the date.
    dialogs.clear();
    // The same address was refused a moment ago. The fake source ignores the path it is given, so
    // this part checks what follows a successful read and not the reader itself.
    DMQ->NomeArquivoBdPrecoInternet = server.url(QStringLiteral("/nwind.mdb")).toString();
    // A factory that builds a new source on each call and hands over its ownership.
    PrecosTesting::setFonte([](const QString &) {
        auto f = std::make_unique<FakeFonte>(
            fonte({}, {preco(QStringLiteral("0101"), QStringLiteral("SP"), money("42"))}));
        return std::unique_ptr<FontePrecos>(std::move(f));
    });
    BaixarPrecos();
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Atualização de PREÇOS Concluída.")});
    QCOMPARE(dialogs.calls().at(0).kind, QStringLiteral("information"));
    QCOMPARE(column(3, QStringLiteral("Venda")).toLongLong(), 420000LL);
    // The recorded run date is the fixed clock's time, not the real one.
    QCOMPARE(runDate(), QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
    QCOMPARE(readFileBytes(local), nwind); // read, so now the local file
    QVERIFY(!QFile::exists(ArquivoPrecosBaixado()));
    QSslConfiguration::setDefaultConfiguration(saved);
}

QTEST_MAIN(TestPrecosWeb)
#include "tst_precosweb.moc"
