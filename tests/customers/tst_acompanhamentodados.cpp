// The weight follow-up's lookups on the upgraded reference rows (ideal range, months, body-mass
// index), exact in Currency, and the printout's rows and layout.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "customers/AcompanhamentoDados.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/ReportDocument.h"

#include <QtTest>

using platform::Currency;
using platform::exec;

namespace {

// Checks the follow-up's calculations and its printout without opening a window. The data tables
// give weights, heights and months as text, which the two helpers here turn into optional values,
// an empty text meaning that the value is missing. The test slots pass these to the functions
// under test and compare the result with the literal in the table. The printout test inserts its
// own customers and measurements, then takes the rows through the layout to a text dump.
std::optional<Currency> valor(const QString &texto)
{
    // Keeps a missing value apart from zero: "sem altura" and "altura 0" in the tables are
    // different inputs, even where both give an empty result.
    if (texto.isEmpty())
        return std::nullopt;
    return Currency::parse(texto);
}

std::optional<qint64> inteiro(const QString &texto)
{
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    // Text that is no number, the empty one included, gives no value, while "0" and "-1" are real
    // ones. An empty expected cell therefore compares equal to a field that is not filled.
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

class TestAcompanhamentoDados : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before each data row as well, so a row starts with a fixture of its own
    // and rows inserted by the printout test reach no other test.
    void init() { m_fx = std::make_unique<DataModuleFixture>(); }
    void cleanup() { m_fx.reset(); }

    void pesoInteiro_data();
    void pesoInteiro();
    void faixaPesoIdeal_data();
    void faixaPesoIdeal();
    void meses_data();
    void meses();
    void imc_data();
    void imc();
    void impressaoEmOrdemDeData();

private:
    std::unique_ptr<DataModuleFixture> m_fx;
};

void TestAcompanhamentoDados::pesoInteiro_data()
{
    // clang-format off
    QTest::addColumn<QString>("peso");
    QTest::addColumn<qint64>("esperado");
    // An exact half goes to the even neighbour: 70,5 becomes 70 and 71,5 becomes 72. Ordinary
    // rounding up would give 71 for the first.
    QTest::newRow("70,5 para o par") << "70,5" << qint64(70);
    QTest::newRow("71,5 para o par") << "71,5" << qint64(72);
    QTest::newRow("70,51 acima da metade") << "70,51" << qint64(71);
    // The largest value below the half that four decimals can hold.
    QTest::newRow("70,4999") << "70,4999" << qint64(70);
    QTest::newRow("0,5") << "0,5" << qint64(0);
    // Halves go to the even number below zero too: -2,5 becomes -2 and -3,5 becomes -4.
    QTest::newRow("-2,5") << "-2,5" << qint64(-2);
    QTest::newRow("-3,5") << "-3,5" << qint64(-4);
    // clang-format on
}

void TestAcompanhamentoDados::pesoInteiro()
{
    QFETCH(QString, peso);
    QFETCH(qint64, esperado);
    // The result of parse is dereferenced unchecked, so this table may hold only valid numbers.
    QCOMPARE(PesoInteiro(*Currency::parse(peso)), esperado);
}

void TestAcompanhamentoDados::faixaPesoIdeal_data()
{
    // clang-format off
    QTest::addColumn<QString>("sexo");
    // For the sex, "M" is a woman and "H" a man; in the next column "M" is the medium frame.
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("altura");
    QTest::addColumn<QString>("faixa");
    QTest::newRow("mulher média 1,70") << "M" << "M" << "1,70" << "56 - 63";
    // The upper limit belongs to the range, so 1,71 gives the same answer as 1,70.
    QTest::newRow("mulher média 1,71 (limite de cima)") << "M" << "M" << "1,71" << "56 - 63";
    // The ranges leave gaps between them, and a height inside a gap gets no answer rather than the
    // nearest range.
    QTest::newRow("mulher entre faixas 1,485") << "M" << "M" << "1,485" << "";
    QTest::newRow("mulher abaixo 1,39") << "M" << "M" << "1,39" << "";
    QTest::newRow("homem grande 1,90") << "H" << "G" << "1,90" << "88 - 91";
    QTest::newRow("homem pequeno 1,50") << "H" << "P" << "1,50" << "51 - 55";
    QTest::newRow("sem sexo") << "" << "M" << "1,70" << "";
    QTest::newRow("sem tipo") << "M" << "" << "1,70" << "";
    QTest::newRow("altura 0") << "M" << "M" << "0" << "";
    QTest::newRow("sem altura") << "M" << "M" << "" << "";
    // clang-format on
}

void TestAcompanhamentoDados::faixaPesoIdeal()
{
    QFETCH(QString, sexo);
    QFETCH(QString, tipo);
    QFETCH(QString, altura);
    QFETCH(QString, faixa);
    QCOMPARE(FaixaPesoIdeal(sexo, tipo, valor(altura)), faixa);
}

void TestAcompanhamentoDados::meses_data()
{
    // clang-format off
    QTest::addColumn<QString>("pesoAtual");
    QTest::addColumn<QString>("pesoDesejado");
    QTest::addColumn<QString>("mesesEliminar");
    QTest::addColumn<QString>("mesesManter");
    QTest::addColumn<QString>("rotuloPerder");
    QTest::addColumn<QString>("rotuloManter");
    QTest::addColumn<QString>("preencheEliminar"); // "" = not filled
    QTest::addColumn<QString>("preencheManter");
    QTest::newRow("10 kg em campos vazios") << "80" << "70" << "" << "" << "3" << "3" << "3" << "3";
    // Zero and negative months count as empty and are filled like missing ones.
    QTest::newRow("10 kg com meses 0 e -1") << "80" << "70" << "0" << "-1" << "3" << "3" << "3" << "3";
    // The 4 already entered is kept, so nothing is filled there, but the label still shows the
    // suggested 3.
    QTest::newRow("campo com 4 fica 4") << "80" << "70" << "4" << "" << "3" << "3" << "" << "3";
    // 125 - 70 = 55 kg fits two reference rows, and the earlier one wins. The 78 kg case below
    // checks the same at another overlap.
    QTest::newRow("55 kg: a linha 9 antes da 10") << "125" << "70" << "" << "" << "9" << "9" << "9" << "9";
    QTest::newRow("78 kg: a linha 11 antes da 12") << "148" << "70" << "" << "" << "11" << "11" << "11" << "11";
    QTest::newRow("70,5 conta 70: 0 kg") << "70,5" << "70" << "" << "" << "" << "" << "" << "";
    // The weight is rounded before the subtraction: 71,5 counts as 72, so 2 kg give 1 month to
    // lose and 2 to keep. In the row above, 70,5 counts as 70 and leaves nothing to lose.
    QTest::newRow("71,5 conta 72: 2 kg") << "71,5" << "70" << "" << "" << "1" << "2" << "1" << "2";
    QTest::newRow("0 kg") << "70" << "70" << "" << "" << "" << "" << "" << "";
    QTest::newRow("-3 kg") << "67" << "70" << "" << "" << "" << "" << "" << "";
    QTest::newRow("91 kg") << "161" << "70" << "" << "" << "" << "" << "" << "";
    QTest::newRow("sem peso atual") << "" << "70" << "" << "" << "" << "" << "" << "";
    QTest::newRow("sem peso desejado") << "80" << "" << "" << "" << "" << "" << "" << "";
    // A desired weight of 0 is treated as not given, not as 80 kg to lose.
    QTest::newRow("peso desejado 0") << "80" << "0" << "" << "" << "" << "" << "" << "";
    // clang-format on
}

void TestAcompanhamentoDados::meses()
{
    QFETCH(QString, pesoAtual);
    QFETCH(QString, pesoDesejado);
    QFETCH(QString, mesesEliminar);
    QFETCH(QString, mesesManter);
    QFETCH(QString, rotuloPerder);
    QFETCH(QString, rotuloManter);
    QFETCH(QString, preencheEliminar);
    QFETCH(QString, preencheManter);
    DadosCorporais d;
    d.pesoAtual = valor(pesoAtual);
    d.pesoDesejado = inteiro(pesoDesejado);
    d.mesesEliminar = inteiro(mesesEliminar);
    d.mesesManter = inteiro(mesesManter);
    const ValoresPadrao v = CalcularValoresPadrao(d);
    QCOMPARE(v.mesesPerder, rotuloPerder);
    QCOMPARE(v.mesesManter, rotuloManter);
    // Compares optionals, so "not filled" and "filled with 0" would be different results.
    QCOMPARE(v.preencherMesesEliminar, inteiro(preencheEliminar));
    QCOMPARE(v.preencherMesesManter, inteiro(preencheManter));
    QCOMPARE(v.pesoIdeal, QString()); // no sex, frame or height given
}

void TestAcompanhamentoDados::imc_data()
{
    // clang-format off
    QTest::addColumn<QString>("peso");
    QTest::addColumn<QString>("altura");
    QTest::addColumn<QString>("texto");
    QTest::newRow("70 / 1,70") << "70" << "1,70" << "24,22 - Nível de Saúde";
    // 81 / 3,24 is exactly 25, a limit shared by two classes, and the first one applies. Whole
    // results are shown without decimals.
    QTest::newRow("81 / 1,80: 25 é o primeiro") << "81" << "1,80" << "25 - Nível de Saúde";
    // 64,5 counts as 64, and 64 / 2,56 = 25. Without that rounding the index would be 25,20.
    QTest::newRow("64,5 conta 64 / 1,60") << "64,5" << "1,60" << "25 - Nível de Saúde";
    QTest::newRow("90 / 1,50") << "90" << "1,50" << "40 - Obesidade II";
    QTest::newRow("50 / 1,75") << "50" << "1,75" << "16,33 - Desnutrição I";
    QTest::newRow("30,5 conta 30 / 2") << "30,5" << "2" << "7,5 - Desnutrição III";
    // 300 / 2,25 = 133,33 lies beyond the last class, so the whole text is empty, number included.
    QTest::newRow("fora das faixas") << "300" << "1,50" << "";
    QTest::newRow("altura 0") << "70" << "0" << "";
    // 0,0049 squared is 0,00002401, which is zero in four decimals. The height itself is not zero,
    // so testing only the height would not prevent the division.
    QTest::newRow("altura pequena demais") << "70" << "0,0049" << "";
    // 0,4 kg rounds to 0 and then counts as no weight.
    QTest::newRow("peso 0,4 conta 0") << "0,4" << "1,70" << "";
    QTest::newRow("sem peso") << "" << "1,70" << "";
    QTest::newRow("sem altura") << "70" << "" << "";
    // clang-format on
}

void TestAcompanhamentoDados::imc()
{
    QFETCH(QString, peso);
    QFETCH(QString, altura);
    QFETCH(QString, texto);
    QCOMPARE(TextoIMC(valor(peso), valor(altura)), texto);
}

void TestAcompanhamentoDados::impressaoEmOrdemDeData()
{
    // Customer 6 exists only to show that another customer's name and measurements stay out of the
    // count and the printout.
    exec(QStringLiteral(
        "INSERT INTO Cliente (cod_cli, nome, endereco, telefone, Altura, MesesEliminar, MesesManter)"
        " VALUES (5, 'Ana Lima', 'Rua A, 10', '1234-5678', 16500, 3, 4), (6, 'Outro', '', '', 0, 0, 0)"));
    exec(QStringLiteral(
        "INSERT INTO Acompanhamento (Data, cod_cli, Peso, Cintura, Coxa, Braco, Quadril, Busto, obs) VALUES"
        " ('2026-03-10', 5, 705000, 801234, 550000, 300000, 990000, 950000, 'b'),"
        " ('2026-01-05', 5, 720000, 820000, 560000, 310000, 1000000, 960000, 'a'),"
        " ('2026-02-01', 6, 900000, 0, 0, 0, 0, 0, '')"));
    QCOMPARE(ContarAcompanhamentos(QStringLiteral("5")), 2);
    // A code that is no number counts nothing instead of failing.
    QCOMPARE(ContarAcompanhamentos(QStringLiteral("x")), 0);
    const platform::ReportData dados = DadosImpressaoAcompanhamento(QStringLiteral("5"));
    QCOMPARE(dados.rowCount(), 2);
    const platform::ReportDocument doc = platform::layoutReport(LayoutAcompanhamento(), dados);
    const QString dump = doc.dump();
    // Stored 801234 is 80,1234 and prints as 80,12. The texts contain accents, hence fromUtf8
    // below. The page line also shows that both rows fit on one page.
    for (const char *texto : {"Acompanhamento", "Cliente:", "Ana Lima", "Altura", "1,65", "Meses p/ Perder",
                              "Meses p/ Manter", "Endereço:", "Rua A, 10", "Telefone:", "1234-5678", "Braco", "Quadril",
                              "05/01/2026", "10/03/2026", "80,12", "70,50", "Página 1 de 1"})
        QVERIFY2(dump.contains(QString::fromUtf8(texto)), texto);
    // The printed heading is spelled "Braco", without the cedilla, and has to stay so.
    QVERIFY(!dump.contains(QStringLiteral("Braço")));
    // Both dates were found above, so neither index is -1 and the comparison really shows
    // ascending order, the reverse of the insertion.
    QVERIFY(dump.indexOf(QStringLiteral("05/01/2026")) < dump.indexOf(QStringLiteral("10/03/2026")));
    QVERIFY(!dump.contains(QStringLiteral("Outro")));
}

QTEST_MAIN(TestAcompanhamentoDados)
#include "tst_acompanhamentodados.moc"
