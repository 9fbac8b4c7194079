// The referrals' telephone check (other referrals and customers' telephones, trailing blanks
// ignored, the open referral itself left out) and the lookup lists.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "customers/IndicacaoDados.h"
#include "platform/Database.h"

#include <QtTest>

using platform::exec;

// Runs the telephone check and the two lookup lists against rows written straight into a database
// that is set up anew for each test function and each data row. The seeded rows cover one case
// each, and a test adds rows of its own where it needs more. Results are flattened into text
// before they are compared, so a missing row, an extra row and a wrong order all fail the same
// way.
class TestIndicacaoDados : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_fx.reset(); }

    void confereTelefone_data();
    void confereTelefone();
    void confereTelefoneEmOrdemDeNome();
    void listas();

private:
    std::unique_ptr<DataModuleFixture> m_fx;
};

void TestIndicacaoDados::init()
{
    // The fixture has to come first, since the inserts below run on the database it brings up.
    m_fx = std::make_unique<DataModuleFixture>();
    // Each number stands in one column only: Ana's 5555 and 6666 are not in telefone, so the rows
    // that look for a mobile or business number can expect no match. Bruno's number is stored with
    // two trailing blanks.
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome, telefone, celular, fonepro, indicadapor) VALUES"
                        " (1, 'Ana', '1111', '5555', '6666', 'Zé'), (2, 'Bruno', '2222  ', NULL, NULL, 'Ana'),"
                        " (3, 'Carla', NULL, '7777', '8888', NULL)"));
    // Customer 40 has no Cliente row, which leaves Gil as a referral without a customer.
    exec(QStringLiteral("INSERT INTO INDICACAO (COD_CLI, ORDEM, NOME, TELEFONE, OBS, COD_SIT, cod_cid) VALUES"
                        " (1, 1, 'Dora', '3333', 'ligar', 1, 0), (1, 2, 'Edu', '4444 ', '', 1, 0),"
                        " (2, 1, 'Fabi', '9999', 'tarde', 1, 0), (40, 1, 'Gil', '1212', 'sem cliente', 1, 0)"));
}

void TestIndicacaoDados::confereTelefone_data()
{
    // clang-format off
    QTest::addColumn<QString>("telefone");
    QTest::addColumn<QString>("codCli");
    QTest::addColumn<QString>("ordem");
    QTest::addColumn<QString>("achados"); // "NomeCli|NomeIndicacao|OBS;..."
    QTest::newRow("outra indicação do mesmo cliente") << "3333" << "1" << "3" << "Ana|Dora|ligar";
    QTest::newRow("indicação de outro cliente") << "9999" << "1" << "3" << "Bruno|Fabi|tarde";
    // Customer 2 has no referral 5, so nothing is left out here. The final bar is followed by
    // Edu's empty OBS.
    QTest::newRow("espaços no fim da indicação") << "4444" << "2" << "5" << "Ana|Edu|";
    // For a customer's own telephone the second field comes from indicadapor and the third is a
    // fixed text instead of a stored note.
    QTest::newRow("telefone de cliente") << "1111" << "1" << "3" << "Ana|Zé|Já é cliente";
    QTest::newRow("telefone de cliente com espaços no fim") << "2222" << "1" << "3" << "Bruno|Ana|Já é cliente";
    QTest::newRow("indicação de cliente excluído") << "1212" << "1" << "3" << "|Gil|sem cliente";
    QTest::newRow("a própria indicação") << "3333" << "1" << "1" << "";
    QTest::newRow("só o celular de um cliente") << "5555" << "1" << "3" << "";
    QTest::newRow("só o fone comercial") << "8888" << "1" << "3" << "";
    QTest::newRow("ninguém") << "0000" << "1" << "3" << "";
    // With no number there is no referral to leave out, so Dora is found although she belongs to
    // the same customer.
    QTest::newRow("número da indicação em branco") << "3333" << "1" << "" << "Ana|Dora|ligar";
    // clang-format on
}

void TestIndicacaoDados::confereTelefone()
{
    QFETCH(QString, telefone);
    QFETCH(QString, codCli);
    QFETCH(QString, ordem);
    QFETCH(QString, achados);
    QStringList textos;
    for (const OutraIndicacao &o : ConfereTelefone(telefone, codCli, ordem))
        textos << o.nomeCli + QLatin1Char('|') + o.nomeIndicacao + QLatin1Char('|') + o.obs;
    QCOMPARE(textos.join(QLatin1Char(';')), achados);
}

void TestIndicacaoDados::confereTelefoneEmOrdemDeNome()
{
    // With Dora and Beto, four entries share 3333. The expected order ignores accents and case
    // (Álvaro before Ana, bia last), and within Ana it goes by the referral's name: Beto before
    // Dora, though he was added later.
    exec(QStringLiteral(
        "INSERT INTO Cliente (cod_cli, nome, telefone) VALUES (4, 'Álvaro', '3333'), (5, 'bia', '3333')"));
    exec(QStringLiteral("INSERT INTO INDICACAO (COD_CLI, ORDEM, NOME, TELEFONE, COD_SIT, cod_cid) VALUES (1, 3, "
                        "'Beto', '3333', 1, 0)"));
    QStringList textos;
    for (const OutraIndicacao &o : ConfereTelefone(QStringLiteral("3333"), QStringLiteral("2"), QStringLiteral("9")))
        textos << o.nomeCli + QLatin1Char('/') + o.nomeIndicacao;
    QCOMPARE(textos, (QStringList{QStringLiteral("Álvaro/"), QStringLiteral("Ana/Beto"), QStringLiteral("Ana/Dora"),
                                  QStringLiteral("bia/")}));
}

void TestIndicacaoDados::listas()
{
    // The codes are out of step with the names, so the expected 1, 3, 2 can come from name order
    // alone. The entry with code 0 and a blank name is not inserted here.
    exec(QStringLiteral("INSERT INTO Cidade (cod_cid, Nome_cid) VALUES (2, 'Santos'), (1, 'Águas'), (3, 'Bauru')"));
    exec(QStringLiteral("INSERT INTO Situacao (COD_SIT, DESC_SIT) VALUES (2, 'Ligar'), (1, 'Nova')"));
    QStringList cidades;
    for (const auto &[cod, nome] : ListaCidades())
        cidades << cod.toString() + QLatin1Char('=') + nome;
    QCOMPARE(cidades, (QStringList{QStringLiteral("0= "), QStringLiteral("1=Águas"), QStringLiteral("3=Bauru"),
                                   QStringLiteral("2=Santos")}));
    const auto situacoes = ListaSituacoes();
    // Checked before at(0), which needs a row to read. Nova has code 1 and sorts after Ligar by
    // name, so its first place shows order by code.
    QCOMPARE(situacoes.size(), 2);
    QCOMPARE(situacoes.at(0).second, QStringLiteral("Nova"));
}

QTEST_MAIN(TestIndicacaoDados)
#include "tst_indicacaodados.moc"
