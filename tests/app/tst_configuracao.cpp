/*
 * Tests the functions under the configuration dialog without any window: reading and saving the
 * row, the state's abbreviation, the test for a changed abbreviation and the two lists. Each test
 * gets a new DataModuleFixture that prepararConfig fills with known states and prices. After a
 * save the tests look at the table with SQL and at the data module through lerConfiguracao or
 * DMQ->QrConfig, because both must agree, also when the save fails. The second argument of
 * salvarConfiguracao decides whether the state's prices are applied to the products along with the
 * row.
 */
#include "ConfigTeste.h"
#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "app/Configuracao.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"

#include <QtTest>

#include <memory>

namespace {

// A complete set of values that tests save as it is or change in a few fields. State 5 (BA)
// differs from state 21 (RS), so applying its prices has a visible effect.
DadosConfiguracao exemplo()
{
    DadosConfiguracao d;
    d.id = QStringLiteral("123456789");
    d.nome = QStringLiteral("Distribuidora Três Irmãs");
    d.endereco = QStringLiteral("Rua das Flores, 10");
    d.cidade = QStringLiteral("Porto Alegre");
    d.telefone = QStringLiteral("(51) 3333-4444");
    d.site = QStringLiteral("www.exemplo.com.br");
    d.email = QStringLiteral("contato@exemplo.com.br");
    d.desconto = QStringLiteral("V42");
    d.codEst = 5;
    // 1250 cents are 12,50, which the table holds as 125000 because amounts are stored with four
    // decimals.
    d.valorIndiQC = platform::Currency::fromCents(1250);
    d.diasValidadeQC = 90;
    d.usarQC = false;
    return d;
}

} // namespace

class TestConfiguracao : public QObject {
    Q_OBJECT
    std::unique_ptr<DataModuleFixture> m_fixture;

private slots:
    // The fixture comes first: prepararConfig writes into the database that it opens.
    void init()
    {
        m_fixture = std::make_unique<DataModuleFixture>();
        prepararConfig();
    }
    void cleanup() { m_fixture.reset(); }

    // Every field reaches the row, in the database and in the data module's copy.
    void saveWritesEveryColumn()
    {
        salvarConfiguracao(exemplo(), false);
        QSqlQuery q = platform::exec(QStringLiteral(
            "SELECT id, NOME, endereco, cidade, telefone, site, email, desconto, cod_est, Valor_Indi_QC, "
            "DiasValidade_QC, Usar_QC FROM CONFIG"));
        QVERIFY(q.next());
        // The values stand in the order of the SELECT's columns; a column added to one must be
        // added at the same place in the other.
        const QVariantList expected = {"123456789",
                                       "Distribuidora Três Irmãs",
                                       "Rua das Flores, 10",
                                       "Porto Alegre",
                                       "(51) 3333-4444",
                                       "www.exemplo.com.br",
                                       "contato@exemplo.com.br",
                                       "V42",
                                       5,
                                       125000,
                                       90,
                                       0};
        // Compared as text, so that the integer type the driver returns does not matter: 125000
        // matches whether it comes as int or as qlonglong.
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(q.value(i).toString(), expected.at(i).toString());
        // A second row would mean that the save inserted a row instead of changing the existing
        // one.
        QVERIFY(!q.next());
        const DadosConfiguracao lido = lerConfiguracao();
        QCOMPARE(lido.nome, QStringLiteral("Distribuidora Três Irmãs"));
        QCOMPARE(lido.codEst.toInt(), 5);
        QCOMPARE(lido.valorIndiQC, platform::Currency::fromCents(1250));
        QCOMPARE(lido.usarQC, false);
        // The state was saved as 5, but with false as second argument the product keeps its
        // starting price.
        QCOMPARE(precoVendaProduto(), 1000000LL);
    }

    // Blank fields are stored as NULL, the credit switch as 1 or 0.
    void blankFieldsAndSwitch()
    {
        // Texts are blanked with an empty string, and the state and the days with an invalid
        // QVariant; the columns read below must be NULL for both kinds.
        DadosConfiguracao d = exemplo();
        d.id.clear();
        d.desconto.clear();
        d.diasValidadeQC = QVariant();
        d.codEst = QVariant();
        d.usarQC = true;
        salvarConfiguracao(d, false);
        QVERIFY(platform::scalar(QStringLiteral("SELECT id FROM CONFIG")).isNull());
        QVERIFY(platform::scalar(QStringLiteral("SELECT desconto FROM CONFIG")).isNull());
        QVERIFY(platform::scalar(QStringLiteral("SELECT DiasValidade_QC FROM CONFIG")).isNull());
        QCOMPARE(platform::scalar(QStringLiteral("SELECT Usar_QC FROM CONFIG")).toInt(), 1);
        QCOMPARE(::siglaEstado(lerConfiguracao().codEst), QStringLiteral("NO"));
    }

    // The new state's prices reach the products with the row; a failing apply leaves the row
    // and the products as they were, in the database and in the data module.
    void applyWithTheRow()
    {
        // First a save that works, so that the failing one below has a known state to fall back
        // to: state 5 and price 1222200.
        salvarConfiguracao(exemplo(), true);
        QCOMPARE(precoVendaProduto(), 1222200LL);
        QCOMPARE(DMQ->QrConfig.codEst(), 5);

        // From here on any update of a product's row fails, which stops the save while it applies
        // the prices.
        platform::exec(QStringLiteral("CREATE TRIGGER Recusa BEFORE UPDATE ON Produtos "
                                      "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        DadosConfiguracao d = exemplo();
        d.codEst = 21;
        d.nome = QStringLiteral("Outro Nome");
        QVERIFY_THROWS_EXCEPTION(platform::DbError, salvarConfiguracao(d, true));
        // The trigger's ABORT undoes just its own statement; the configuration row stays at 5
        // because the whole save is rolled back. Had the apply gone through, state 21 would have
        // set the price to 1111100.
        QCOMPARE(platform::scalar(QStringLiteral("SELECT cod_est FROM CONFIG")).toInt(), 5);
        QCOMPARE(DMQ->QrConfig.codEst(), 5);
        // The data module must not keep "Outro Nome" from the save that failed.
        QCOMPARE(lerConfiguracao().nome, QStringLiteral("Distribuidora Três Irmãs"));
        QCOMPARE(precoVendaProduto(), 1222200LL);
    }

    // A file that lost its configuration row: the save says so instead of storing nothing.
    void saveWithoutTheRowFails()
    {
        // An UPDATE that finds no row is no error in SQL, so the save itself has to notice that
        // nothing was written and throw.
        platform::exec(QStringLiteral("DELETE FROM CONFIG"));
        QVERIFY_THROWS_EXCEPTION(platform::DbError, salvarConfiguracao(exemplo(), true));
        QCOMPARE(platform::scalar(QStringLiteral("SELECT count(*) FROM CONFIG")).toInt(), 0);
        // The exception must not leave a transaction open, or later writes would fall into it.
        QVERIFY(!platform::Transaction::active());
    }

    // "NO" is the answer wherever there is no usable abbreviation: NULL, blank, a code without a
    // state, or no code at all. The last row shows that a code held as text finds its state like a
    // number.
    void siglaEstado_data()
    {
        QTest::addColumn<QVariant>("codEst");
        QTest::addColumn<QString>("sigla");
        QTest::newRow("with abbreviation") << QVariant(21) << "RS";
        QTest::newRow("NULL abbreviation") << QVariant(30) << "NO";
        QTest::newRow("blank abbreviation") << QVariant(31) << "NO";
        QTest::newRow("missing state") << QVariant(99) << "NO";
        QTest::newRow("no state") << QVariant() << "NO";
        QTest::newRow("code as text") << QVariant(QStringLiteral("5")) << "BA";
    }

    void siglaEstado()
    {
        QFETCH(QVariant, codEst);
        QFETCH(QString, sigla);
        // The :: is needed: inside the class the plain name means this slot, which hides the free
        // function.
        QCOMPARE(::siglaEstado(codEst), sigla);
    }

    // Abbreviations are compared, not codes. Two different states without abbreviation both give
    // "NO" and so count as no change.
    void estadoMudouSigla_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("same state") << "RS"
                                    << "RS" << false;
        QTest::newRow("another state") << "RS"
                                       << "BA" << true;
        QTest::newRow("to a state without abbreviation") << "RS"
                                                         << "NO" << true;
        QTest::newRow("from a state without abbreviation") << "NO"
                                                           << "BA" << true;
        QTest::newRow("between states without abbreviation") << "NO"
                                                             << "NO" << false;
    }

    void estadoMudouSigla()
    {
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        QFETCH(bool, pergunta);
        QCOMPARE(::estadoMudouSigla(antes, depois), pergunta);
    }

    // The cost list leaves out the final customer's type; the state list leaves out states of
    // countries that do not exist and is ordered by name.
    void lists()
    {
        QStringList custos;
        // Code and text are joined as "v25=Distribuidor (25%)", so that one comparison covers
        // both; the search for "Venda=" aims at the code, since the = follows it.
        for (const ItemLista &i : listaDescontoConfig())
            custos << i.codigo.toString() + QLatin1Char('=') + i.texto;
        QCOMPARE(custos.first(), QStringLiteral("v25=Distribuidor (25%)"));
        QVERIFY(!custos.join(QLatin1Char(';')).contains(QStringLiteral("Venda=")));

        QStringList estados;
        for (const ItemLista &i : listaEstados())
            estados << i.texto;
        QVERIFY(estados.contains(QStringLiteral("Bahia")));
        // A state without abbreviation stays in the list; what leaves a state out is a missing
        // country.
        QVERIFY(estados.contains(QStringLiteral("Sem Sigla")));
        QVERIFY(!estados.contains(QStringLiteral("De País Nenhum")));
        QCOMPARE(estados.first(), QStringLiteral("Acre"));
        // indexOf gives -1 for a missing entry, so the test also fails if Ceará is not in the
        // list.
        QVERIFY(estados.indexOf(QStringLiteral("Bahia")) < estados.indexOf(QStringLiteral("Ceará")));

        // Deleting a country deletes its states.
        platform::exec(QStringLiteral("DELETE FROM Pais WHERE cod_pai = 1"));
        // All the listed states belong to country 1, so the list is empty afterwards, and state 21
        // loses its abbreviation like any code without a state.
        QVERIFY(listaEstados().isEmpty());
        QCOMPARE(::siglaEstado(21), QStringLiteral("NO"));
    }
};

QTEST_MAIN(TestConfiguracao)
#include "tst_configuracao.moc"
