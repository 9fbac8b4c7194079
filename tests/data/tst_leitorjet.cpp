/*
 * Runs LeitorJet over two real Jet databases, over damaged copies of them and over bytes that are
 * no database at all. Good files have to give typed values, and bad ones have to end in an ErroJet
 * whose reason can be shown. Damaged input is written to a temporary folder and read back by path,
 * as a user's file would be. The limits set through LeitorJetTesting outlive the reader they were
 * set for, so cleanup() puts them back after every test and every data row.
 */
#include "Fixtures.h"
#include "TestSupport.h"
#include "data/LeitorJet.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>

using platform::Currency;

namespace {

// Gives the first row whose cell equals the value, or an empty list when none does. Callers that
// go on to use at() need a match, since at() on an empty list is out of range.
QVariantList rowWhere(const TabelaJet &t, const QString &column, const QVariant &value)
{
    const int c = t.coluna(column);
    for (const QVariantList &row : t.linhas)
        if (row.at(c) == value)
            return row;
    return {};
}

} // namespace

// QtTest runs the private slots in the order declared and feeds each test from the slot of the
// same name ending in _data. checkNwind() stands outside the slots so that it is run only by the
// tests that call it.
class TestLeitorJet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsTypedValuesOfAJet3File();
    void readsAJet4FileWithMemo();
    void sameValuesUnderACommaLocale();
    void unreadableFilesGiveAReason_data();
    void unreadableFilesGiveAReason();
    void eachLimitStopsTheReader_data();
    void eachLimitStopsTheReader();
    void damagedFilesAreReadOrRefused_data();
    void damagedFilesAreReadOrRefused();
    void aLoopingCatalogueMeetsTheTimeLimit();
    void cleanup();

private:
    void checkNwind();
};

void TestLeitorJet::initTestCase()
{
    // Only nwind.mdb is looked for, and it stands for the whole set of fixtures. Either outcome
    // here, failure or skip, keeps QtTest from running the other tests.
    if (QFile::exists(jetFixture(QStringLiteral("nwind.mdb"))))
        return;
    if (fixturesRequired())
        QFAIL("the Jet fixtures are not beside the project");
    QSKIP("the Jet fixtures are not beside the project");
}

// Shared by the plain test and the comma-locale test, so both demand the same values. A failed
// check returns from this function only; the caller carries on with its next line.
void TestLeitorJet::checkNwind()
{
    LeitorJet jet(jetFixture(QStringLiteral("nwind.mdb")));
    QVERIFY(jet.tabelas().contains(QStringLiteral("Umsätze")));
    QVERIFY(!jet.tabelas().contains(QStringLiteral("MSysObjects")));

    const TabelaJet products = jet.tabela(QStringLiteral("products")); // found without regard to case
    QCOMPARE(products.linhas.size(), 77);
    const QVariantList chai = rowWhere(products, QStringLiteral("ProductName"), QStringLiteral("Chai"));
    // Has to come before the at() calls below, which need a row that was found.
    QVERIFY(!chai.isEmpty());
    const QVariant price = chai.at(products.coluna(QStringLiteral("unitprice")));
    QVERIFY(price.canConvert<Currency>());
    QCOMPARE(price.value<Currency>(), Currency::fromUnits(18));
    QCOMPARE(chai.at(products.coluna(QStringLiteral("ProductID"))), QVariant(qlonglong(1)));

    const TabelaJet details = jet.tabela(QStringLiteral("Order Details"));
    const int discount = details.coluna(QStringLiteral("Discount"));
    // Without this flag the loop would pass silently if no discount between 0.1 and 0.2 were read
    // at all. A float 0.15 widens to about 0.150000006, and times 10000 it rounds to 1500.
    bool found = false;
    for (const QVariantList &row : details.linhas) {
        if (row.at(discount).toDouble() > 0.1 && row.at(discount).toDouble() < 0.2) {
            // A single-precision 0.15 carries noise; four decimals are what prices keep.
            QCOMPARE(qRound64(row.at(discount).toDouble() * 10000), 1500LL);
            found = true;
            break;
        }
    }
    QVERIFY(found);

    const TabelaJet customers = jet.tabela(QStringLiteral("Customers"));
    const int region = customers.coluna(QStringLiteral("Region"));
    // Customers without a region must come back as null, not as empty text, so at least one null
    // has to be seen.
    int nulls = 0;
    for (const QVariantList &row : customers.linhas)
        nulls += row.at(region).isNull() ? 1 : 0;
    QVERIFY(nulls > 0);

    QVERIFY(!jet.tabela(QStringLiteral("Umsätze")).colunas.isEmpty());
    // A table that is not in the file is an error, not an empty TabelaJet.
    QVERIFY_THROWS_EXCEPTION(ErroJet, jet.tabela(QStringLiteral("Precos")));
}

void TestLeitorJet::readsTypedValuesOfAJet3File() { checkNwind(); }

void TestLeitorJet::readsAJet4FileWithMemo()
{
    LeitorJet jet(jetFixture(QStringLiteral("DateTestDatabase.mdb")));
    const TabelaJet t = jet.tabela(QStringLiteral("DateTest"));
    QCOMPARE(t.linhas.size(), 6);
    const QVariantList first = rowWhere(t, QStringLiteral("IDCol"), qlonglong(1));
    QCOMPARE(first.at(t.coluna(QStringLiteral("LongTextCol"))).toString(), QStringLiteral("Hello"));
    QCOMPARE(first.at(t.coluna(QStringLiteral("ShortTextCol"))).toString(), QStringLiteral("Hello"));
}

void TestLeitorJet::sameValuesUnderACommaLocale()
{
    // Copied into a QByteArray because the text setlocale returns may be overwritten by the next
    // setlocale call. A null locale only asks for the current one.
    const QByteArray before = std::setlocale(LC_NUMERIC, nullptr);
    // The second locale is tried only when the first is not installed. A call that fails leaves
    // the locale as it was, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        QSKIP("no locale with a decimal comma on this machine");
    checkNwind();
    // Reached even when a check inside checkNwind() fails, so the tests that follow run under the
    // former locale.
    std::setlocale(LC_NUMERIC, before.constData());
}

void TestLeitorJet::unreadableFilesGiveAReason_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("text") << QByteArray("Produtos;Precos\r\n1;2\r\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a web page") << QByteArray("<!DOCTYPE html><html><body>Manutenção</body></html>");
    // 300000 bytes end inside a 2048-byte page (146 pages and a part), while the next row ends
    // exactly after page 300. The two cuts look different to a reader that goes page by page.
    QTest::newRow("truncated") << readFileBytes(jetFixture(QStringLiteral("nwind.mdb"))).left(300000);
    QTest::newRow("truncated at a page") << readFileBytes(jetFixture(QStringLiteral("nwind.mdb"))).left(300 * 2048);
    // A body cut at a shorter Content-Length than it had (Qt's HTTP stack drops the rest).
    QTest::newRow("cut mid-page") << readFileBytes(jetFixture(QStringLiteral("DateTestDatabase.mdb"))).left(100000);
}

void TestLeitorJet::unreadableFilesGiveAReason()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Precos.qvd"));
    QVERIFY(writeFileBytes(path, bytes));
    // The constructor and the table read share one try, since the refusal may come from either.
    try {
        LeitorJet jet(path);
        jet.tabela(QStringLiteral("Products"));
        QFAIL("the file was read as a Jet database");
    } catch (const ErroJet &e) {
        QVERIFY(!e.motivo().isEmpty());
    }
    // For a missing file the constructor alone has to throw, before any table is asked for.
    QVERIFY_THROWS_EXCEPTION(ErroJet, LeitorJet(dir.filePath(QStringLiteral("missing.mdb"))));
}

// QtTest calls this after a failed or skipped row too, so a shortened limit never reaches the next
// one.
void TestLeitorJet::cleanup() { LeitorJetTesting::reset(); }

void TestLeitorJet::eachLimitStopsTheReader_data()
{
    QTest::addColumn<int>("timeMs");
    QTest::addColumn<qint64>("outputBytes");
    QTest::addColumn<qint64>("memoryBytes");
    QTest::addColumn<QString>("reason");
    // Each row lowers one limit and keeps the defaults for the others, so the reason can be tied
    // to that limit. The texts follow from the values: 1 ms is 0,001 seconds and 4096 bytes are 4
    // kB.
    const LimitesLeitorJet d;
    QTest::newRow("time") << 1 << d.saidaBytes << d.memoriaBytes << "passou de 0,001 segundos";
    QTest::newRow("output") << d.tempoMs << qint64(4096) << d.memoriaBytes << "passou de 4 kB";
#ifdef Q_OS_UNIX
    // Too little address space to load libmdb: the reader dies at once.
    QTest::newRow("memory") << d.tempoMs << d.saidaBytes << qint64(4 * 1024 * 1024) << "falhou";
#endif
}

// Past any limit the file is refused, with the reason, and the reader is gone.
void TestLeitorJet::eachLimitStopsTheReader()
{
    QFETCH(int, timeMs);
    QFETCH(qint64, outputBytes);
    QFETCH(qint64, memoryBytes);
    QFETCH(QString, reason);
    LeitorJetTesting::setLimites({timeMs, outputBytes, memoryBytes});
    // Built outside the try: opening has to succeed under every one of these limits, and only the
    // table read may be refused.
    LeitorJet jet(jetFixture(QStringLiteral("nwind.mdb")));
    try {
        jet.tabela(QStringLiteral("Order Details"));
        QFAIL("the reader ran past its limit");
    } catch (const ErroJet &e) {
        QVERIFY2(e.motivo().contains(reason) && e.motivo().contains(QStringLiteral("danificado")),
                 qPrintable(e.motivo()));
    }
    // The same object, built under the short limit, then reads all the rows. A stopped read must
    // not spoil it, and the limits must not be fixed at construction.
    LeitorJetTesting::reset();
    QCOMPARE(jet.tabela(QStringLiteral("Order Details")).linhas.size(), 2155);
}

void TestLeitorJet::damagedFilesAreReadOrRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("place");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<quint32>("seed");
    // Past the first page (2 KB in Jet 3, 4 KB in Jet 4), which libmdb checks as it opens.
    QTest::newRow("nwind, 2,000 bytes") << "nwind.mdb" << qint64(-1) << 2000 << 1u;
    QTest::newRow("DateTest, 2,000 bytes") << "DateTestDatabase.mdb" << qint64(-1) << 2000 << 2u;
    // The fixed seed gives the same 20 places on every run, so a failing row can be repeated by
    // its name.
    QRandomGenerator places(27);
    for (int i = 0; i < 20; ++i) {
        const bool jet3 = i % 2 == 0;
        const qint64 page = jet3 ? 2048 : 4096;
        const qint64 size = jet3 ? 3002368 : 274432;
        // Leaves room for the 64 bytes written from this place. In nwind the highest place is 2048
        // + 3000255 = 3002303, so the last byte written is 3002366, inside the 3002368. The sizes
        // above must match the fixtures.
        const qint64 place = page + qint64(places.bounded(quint32(size - page - 64)));
        QTest::addRow("%s at %lld", jet3 ? "nwind" : "DateTest", place)
            << (jet3 ? "nwind.mdb" : "DateTestDatabase.mdb") << place << 64 << quint32(100 + i);
    }
}

// A damaged copy either reads (into typed values) or is refused with a reason, within the
// reader's limits; it never stops the test. -1 as the place: the bytes anywhere past page 1.
void TestLeitorJet::damagedFilesAreReadOrRefused()
{
    QFETCH(QString, file);
    QFETCH(qint64, place);
    QFETCH(int, bytes);
    QFETCH(quint32, seed);
    QByteArray data = readFileBytes(jetFixture(file));
    const qint64 page = file.startsWith(QLatin1String("nwind")) ? 2048 : 4096;
    // One generator gives both the places and the new bytes, so the seed alone fixes the damage.
    // Places may repeat, so 2000 rounds change at most 2000 bytes.
    QRandomGenerator random(seed);
    for (int i = 0; i < bytes; ++i) {
        const qint64 at = place >= 0 ? place + i : page + qint64(random.bounded(quint32(data.size() - page)));
        data[at] = char(random.bounded(256));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Precos.qvd"));
    QVERIFY(writeFileBytes(path, data));
    // A runaway read meets the time limit; kept short so that the table runs quickly.
    LeitorJetTesting::setLimites({3000, 64LL * 1024 * 1024, 512LL * 1024 * 1024});
    try {
        LeitorJet jet(path);
        const QStringList names = jet.tabelas();
        const QList<TabelaJet> tables = jet.lerTabelas(names);
        // Whatever names the damaged catalogue yields, each must get its table, and each row must
        // be as wide as its column list. Code that indexes rows by column relies on this.
        QCOMPARE(tables.size(), names.size());
        for (const TabelaJet &t : tables)
            for (const QVariantList &row : t.linhas)
                QCOMPARE(row.size(), t.colunas.size());
    } catch (const ErroJet &e) {
        QVERIFY(e.motivo().contains(QDir::toNativeSeparators(path)));
    }
}

// One byte of nwind.mdb's catalogue changed makes libmdb's catalogue read loop for ever: the
// window's process would freeze; the reader is stopped at its time limit and the file refused.
void TestLeitorJet::aLoopingCatalogueMeetsTheTimeLimit()
{
    QByteArray data = readFileBytes(jetFixture(QStringLiteral("nwind.mdb")));
    // The offset, byte 1676 of the 2048-byte page 732 counted from zero, holds for this very
    // fixture. In another nwind.mdb it would hit something else and the loop might not arise.
    data[1500812] = char(188);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Precos.qvd"));
    QVERIFY(writeFileBytes(path, data));
    LeitorJetTesting::setLimites({2000, 64LL * 1024 * 1024, 512LL * 1024 * 1024});
    // Opening must still work; the loop is met when lerTabelas reads the catalogue. Whether the
    // tables asked for exist makes no difference, as that read never ends.
    LeitorJet jet(path);
    try {
        jet.lerTabelas({QStringLiteral("Produtos"), QStringLiteral("Precos")});
        QFAIL("the looping file was read");
    } catch (const ErroJet &e) {
        QVERIFY2(e.motivo().contains(QStringLiteral("passou de 2 segundos")), qPrintable(e.motivo()));
    }
}

// Runs with a core application and no GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestLeitorJet)
#include "tst_leitorjet.moc"
