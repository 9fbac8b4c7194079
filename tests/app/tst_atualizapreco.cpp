#include "DataModuleTest.h"
#include "TestSupport.h"
#include "app/AtualizaPrecoDados.h"
#include "app/UnAtualizaPreco.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/MemTable.h"
#include "platform/ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using platform::Currency;

namespace {

QVariant money(const char *text) { return text ? Currency::parse(QString::fromLatin1(text))->toVariant() : QVariant(); }

// A product with its four prices and a V30 that the update must never touch.
void product(int cod, const char *desc, const char *venda, const char *v25, const char *v42, const char *v50)
{
    // V30 and V41 get fixed raw amounts, 77770000 for 7777,00 and 88880000 for 8888,00, so that
    // prices() shows at once if an update reached them.
    platform::exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO, Venda, V25, V42, V50, V30, V41) "
                                  "VALUES (?, ?, ?, ?, ?, ?, 77770000, 88880000)"),
                   {cod, QString::fromUtf8(desc), money(venda), money(v25), money(v42), money(v50)});
}

QString prices(int cod)
{
    QSqlQuery q =
        platform::exec(QStringLiteral("SELECT Venda, V25, V42, V50, V30, V41 FROM Produtos WHERE Cod_pro = ?"), {cod});
    if (!q.next())
        return QStringLiteral("none");
    QStringList out;
    for (int i = 0; i < 6; ++i)
        out << (q.value(i).isNull() ? QStringLiteral("NULL") : Currency::fromRaw(q.value(i).toLongLong()).toString(2));
    return out.join(QLatin1Char(' '));
}

// Takes the new prices in the order final, 25, 42, 50, which has to match the order of the old
// reference prices they are divided by. Each text must parse.
std::array<Currency, kNumPrecosProporcionais> novos(const char *a, const char *b, const char *c, const char *d)
{
    return {*Currency::parse(QString::fromLatin1(a)), *Currency::parse(QString::fromLatin1(b)),
            *Currency::parse(QString::fromLatin1(c)), *Currency::parse(QString::fromLatin1(d))};
}

} // namespace

class TestAtualizaPreco : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void proportionalPrices_data();
    void proportionalPrices();
    void aFailingSaveLeavesEveryPrice();
    void dialogWithoutReference();
    void dialogNeitherCompoundsNorWritesWithoutAnOldPrice();
};

void TestAtualizaPreco::init() { openData(); }

void TestAtualizaPreco::cleanup()
{
    delete FrAtualizaPreco;
    closeData();
}

void TestAtualizaPreco::proportionalPrices_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("reference"); // old then new: final, 25, 42, 50
    QTest::addColumn<QStringList>("product");   // final, 25, 42, 50 (empty: NULL)
    QTest::addColumn<QString>("saved");         // final 25 42 50 V30 V41
    QTest::newRow("five percent: 60,795 to 61, 45,6015 to 45,60")
        << QStringList{"40,00", "30,00", "20,00", "10,00", "42,00", "31,50", "21,00", "10,50"}
        << QStringList{"57,90", "43,43", "20,00", "9,99"} << "61,00 45,60 21,00 10,49 7777,00 8888,00";
    QTest::newRow("factor 1,0313 from 32 to 33")
        << QStringList{"32,00", "32,00", "32,00", "32,00", "33,00", "33,00", "33,00", "33,00"}
        << QStringList{"32,00", "32,00", "100,00", "1,00"} << "33,00 33,00 103,13 1,03 7777,00 8888,00";
    QTest::newRow("half a unit rounds up")
        << QStringList{"40,00", "40,00", "40,00", "40,00", "42,00", "42,00", "42,00", "42,00"}
        << QStringList{"10,00", "10,00", "10,00", "10,00"} << "11,00 10,50 10,50 10,50 7777,00 8888,00";
    // A factor rounded first (0,3333, 0,6667, 1,0333) would save 99,99, 200,01, 309,99.
    QTest::newRow("300 to 310, 100, 200, 310: exact proportions")
        << QStringList{"300,00", "300,00", "300,00", "300,00", "310,00", "100,00", "200,00", "310,00"}
        << QStringList{"600,00", "600,00", "600,00", "600,00"} << "620,00 200,00 400,00 620,00 7777,00 8888,00";
    QTest::newRow("the reference keeps the cents typed; the others round once")
        << QStringList{"300,00", "300,00", "300,00", "300,00", "310,50", "100,00", "200,00", "310,00"}
        << QStringList{"150,00", "99,99", "150,00", "0,03"} << "155,00 33,33 100,00 0,03 7777,00 8888,00";
    QTest::newRow("an empty price stays empty")
        << QStringList{"40,00", "40,00", "40,00", "40,00", "42,00", "42,00", "42,00", "42,00"}
        << QStringList{"10,00", "", "", "10,00"} << "11,00 NULL NULL 10,50 7777,00 8888,00";
    // clang-format on
}

void TestAtualizaPreco::proportionalPrices()
{
    QFETCH(QStringList, reference);
    QFETCH(QStringList, product);
    QFETCH(QString, saved);
    const auto add = [](int cod, const char *desc, const QStringList &p) {
        QList<QByteArray> b;
        for (const QString &s : p)
            b << s.toLatin1();
        const auto at = [&](int i) { return b.at(i).isEmpty() ? nullptr : b.at(i).constData(); };
        ::product(cod, desc, at(0), at(1), at(2), at(3));
    };
    add(2, "Referência", reference.mid(0, 4));
    add(7, "Shake", product);

    const std::optional<ProdutoReferencia> ref = LerProdutoReferencia(2);
    QVERIFY(ref);
    const QList<QByteArray> n{reference[4].toLatin1(), reference[5].toLatin1(), reference[6].toLatin1(),
                              reference[7].toLatin1()};
    const Fatores f = CalcularFatores(*ref,
                                      novos(n[0].constData(), n[1].constData(), n[2].constData(), n[3].constData()));
    QCOMPARE(f.semPrecoAnterior, -1);
    platform::MemTable previa;
    PrepararPrevia(previa);
    ListarProdutos(previa);
    QCOMPARE(previa.rowCount(), 2);
    QCOMPARE(VisualizarAtualizacao(previa, f), QString());
    SalvarPrecosProporcionais(previa);
    QCOMPARE(prices(7), saved);
    // The reference product gets exactly the prices typed for it; its other columns stay.
    QCOMPARE(prices(2), QStringList(reference.mid(4)).join(QLatin1Char(' ')) + QStringLiteral(" 7777,00 8888,00"));
}

void TestAtualizaPreco::aFailingSaveLeavesEveryPrice()
{
    product(2, "Referência", "40,00", "40,00", "40,00", "40,00");
    product(3, "Barra", "10,00", "10,00", "10,00", "10,00");
    product(4, "Chá", "20,00", "20,00", "20,00", "20,00");
    platform::exec(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON Produtos WHEN old.Cod_pro = 4 BEGIN "
                                  "SELECT RAISE(ABORT, 'disco cheio'); END"));
    platform::MemTable previa;
    PrepararPrevia(previa);
    ListarProdutos(previa);
    VisualizarAtualizacao(previa, CalcularFatores(*LerProdutoReferencia(2), novos("44", "44", "44", "44")));
    const QStringList before{prices(2), prices(3), prices(4)};
    QVERIFY_THROWS_EXCEPTION(platform::DbError, SalvarPrecosProporcionais(previa));
    QCOMPARE((QStringList{prices(2), prices(3), prices(4)}), before);
}

void TestAtualizaPreco::dialogWithoutReference()
{
    product(5, "Barra", "10,00", "10,00", "10,00", "10,00");
    m_dialogs->answer(QStringLiteral("0")); // the input box's default
    FrAtualizaPreco = new TFrAtualizaPreco;
    FrAtualizaPreco->show();
    QCOMPARE(m_dialogs->calls().at(0).kind, QStringLiteral("input"));
    QCOMPARE(m_dialogs->calls().at(0).text, QStringLiteral("Informe o código de um produto"));
    QCOMPARE(FrAtualizaPreco->CdPro->rowCount(), 0);
    const QString before = prices(5);
    QVERIFY(!FrAtualizaPreco->BuSalvar->isEnabled());
    m_dialogs->answerYes();
    FrAtualizaPreco->BuSalvar->click();
    QCOMPARE(prices(5), before);

    // A typed code names the reference instead.
    FrAtualizaPreco->hide();
    m_dialogs->clear();
    m_dialogs->answer(QStringLiteral("5"));
    FrAtualizaPreco->show();
    QCOMPARE(FrAtualizaPreco->LbDescProduto->text(), QStringLiteral("Barra"));
    QCOMPARE(FrAtualizaPreco->CeAntFinal->text(), QStringLiteral("10,00"));
    QCOMPARE(FrAtualizaPreco->CdPro->rowCount(), 1);
}

void TestAtualizaPreco::dialogNeitherCompoundsNorWritesWithoutAnOldPrice()
{
    product(2, "Referência", "40,00", "30,00", "20,00", "10,00");
    product(6, "Barra", "57,90", "43,43", "20,00", "10,00");
    FrAtualizaPreco = new TFrAtualizaPreco;
    FrAtualizaPreco->show();
    QVERIFY(m_dialogs->calls().isEmpty());
    // "Salvar" waits for a preview: without one it would only ask and close.
    QVERIFY(!FrAtualizaPreco->BuSalvar->isEnabled());
    FrAtualizaPreco->CeNovoFinal->setText(QStringLiteral("42,00"));
    FrAtualizaPreco->CeNovo25->setText(QStringLiteral("0"));
    FrAtualizaPreco->BuVisualizar->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Informe o Valor a 25%")});
    QVERIFY(!FrAtualizaPreco->BuSalvar->isEnabled());
    FrAtualizaPreco->CeNovo25->setText(QStringLiteral("31,50"));
    FrAtualizaPreco->CeNovo42->setText(QStringLiteral("21,00"));
    FrAtualizaPreco->CeNovo50->setText(QStringLiteral("10,50"));
    m_dialogs->clear();
    FrAtualizaPreco->BuVisualizar->click();
    FrAtualizaPreco->BuVisualizar->click(); // from the stored prices again: no compounding
    QVERIFY(m_dialogs->calls().isEmpty());
    const int row = FrAtualizaPreco->CdPro->value(0, QStringLiteral("cod_pro")).toInt() == 6 ? 0 : 1;
    QCOMPARE(FrAtualizaPreco->CdPro->value(row, QStringLiteral("final")).value<Currency>(), Currency::fromUnits(61));
    QVERIFY(FrAtualizaPreco->BuSalvar->isEnabled());
    m_dialogs->answerYes();
    FrAtualizaPreco->BuSalvar->click();
    QCOMPARE(prices(6), QStringLiteral("61,00 45,60 21,00 10,50 7777,00 8888,00"));

    // An old reference price of 0: the message, nothing computed.
    platform::exec(QStringLiteral("UPDATE Produtos SET V42 = 0 WHERE Cod_pro = 2"));
    FrAtualizaPreco->show();
    m_dialogs->clear();
    FrAtualizaPreco->BuVisualizar->click();
    QCOMPARE(m_dialogs->texts(),
             QStringList{QStringLiteral("O produto de referência não tem preço anterior em $ 42%.")});
    QVERIFY(!FrAtualizaPreco->BuSalvar->isEnabled());
    QCOMPARE(FrAtualizaPreco->CdPro->value(row, QStringLiteral("final")).value<Currency>(), Currency::fromUnits(61));
}

QTEST_MAIN(TestAtualizaPreco)
#include "tst_atualizapreco.moc"
