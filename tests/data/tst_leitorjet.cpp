#include "data/LeitorJet.h"
#include "Fixtures.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <clocale>

using platform::Currency;

namespace {

QVariantList rowWhere(const TabelaJet &t, const QString &column, const QVariant &value)
{
    const int c = t.coluna(column);
    for (const QVariantList &row : t.linhas)
        if (row.at(c) == value)
            return row;
    return {};
}

} // namespace

class TestLeitorJet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsTypedValuesOfAJet3File();
    void readsAJet4FileWithMemo();
    void sameValuesUnderACommaLocale();
    void unreadableFilesGiveAReason_data();
    void unreadableFilesGiveAReason();

private:
    void checkNwind();
};

void TestLeitorJet::initTestCase()
{
    if (QFile::exists(jetFixture(QStringLiteral("nwind.mdb"))))
        return;
    if (fixturesRequired())
        QFAIL("the Jet fixtures are not beside the project");
    QSKIP("the Jet fixtures are not beside the project");
}

void TestLeitorJet::checkNwind()
{
    LeitorJet jet(jetFixture(QStringLiteral("nwind.mdb")));
    QVERIFY(jet.tabelas().contains(QStringLiteral("Umsätze")));
    QVERIFY(!jet.tabelas().contains(QStringLiteral("MSysObjects")));

    const TabelaJet products = jet.tabela(QStringLiteral("products")); // found without regard to case
    QCOMPARE(products.linhas.size(), 77);
    const QVariantList chai = rowWhere(products, QStringLiteral("ProductName"), QStringLiteral("Chai"));
    QVERIFY(!chai.isEmpty());
    const QVariant price = chai.at(products.coluna(QStringLiteral("unitprice")));
    QVERIFY(price.canConvert<Currency>());
    QCOMPARE(price.value<Currency>(), Currency::fromUnits(18));
    QCOMPARE(chai.at(products.coluna(QStringLiteral("ProductID"))), QVariant(qlonglong(1)));

    const TabelaJet details = jet.tabela(QStringLiteral("Order Details"));
    const int discount = details.coluna(QStringLiteral("Discount"));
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
    int nulls = 0;
    for (const QVariantList &row : customers.linhas)
        nulls += row.at(region).isNull() ? 1 : 0;
    QVERIFY(nulls > 0);

    QVERIFY(!jet.tabela(QStringLiteral("Umsätze")).colunas.isEmpty());
    QVERIFY_THROWS_EXCEPTION(ErroJet, jet.tabela(QStringLiteral("Precos")));
}

void TestLeitorJet::readsTypedValuesOfAJet3File()
{
    checkNwind();
}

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
    const QByteArray before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        QSKIP("no locale with a decimal comma on this machine");
    checkNwind();
    std::setlocale(LC_NUMERIC, before.constData());
}

void TestLeitorJet::unreadableFilesGiveAReason_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("text") << QByteArray("Produtos;Precos\r\n1;2\r\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated") << readFileBytes(jetFixture(QStringLiteral("nwind.mdb"))).left(300000);
}

void TestLeitorJet::unreadableFilesGiveAReason()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Precos.qvd"));
    QVERIFY(writeFileBytes(path, bytes));
    try {
        LeitorJet jet(path);
        jet.tabela(QStringLiteral("Products"));
        QFAIL("the file was read as a Jet database");
    } catch (const ErroJet &e) {
        QVERIFY(!e.motivo().isEmpty());
    }
    QVERIFY_THROWS_EXCEPTION(ErroJet, LeitorJet(dir.filePath(QStringLiteral("missing.mdb"))));
}

QTEST_GUILESS_MAIN(TestLeitorJet)
#include "tst_leitorjet.moc"
