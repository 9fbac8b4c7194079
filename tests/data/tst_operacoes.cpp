// Stock, name and customer-credit operations of the data module, on a real database file.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"

#include <QtTest>

#include <memory>
#include <stdexcept>

using platform::Currency;
using platform::exec;
using platform::scalar;

namespace {

// Takes a decimal comma, as in "12,5". The text is read as Latin-1, so keep the literals to ASCII.
Currency reais(const char *text) { return Currency::parse(QString::fromLatin1(text)).value(); }

// Freezes the program's clock at ten in the morning of the given day. It stays frozen until the
// next call or until cleanup() resets it.
void hoje(int year, int month, int day) { platform::Clock::setFixed(QDateTime(QDate(year, month, day), QTime(10, 0))); }

// Returns the raw QVariant rather than an int, so that a test can tell an empty stock (NULL) from
// a stock of zero.
QVariant estoque(int codPro)
{
    return scalar(QStringLiteral("SELECT estoque FROM Produtos WHERE Cod_pro = ?"), {codPro});
}

int contarCreditos() { return scalar(QStringLiteral("SELECT count(*) FROM QuorvaCash")).toInt(); }

struct Credito {
    Currency valor;
    Currency usado;
    QString destino;
};

// An unknown id gives zeros and an empty note, which looks the same as an unspent credit. Pass ids
// that came from an insert or a query.
Credito credito(qint64 id)
{
    QSqlQuery q = exec(QStringLiteral("SELECT valor_qc, valorUsado_qc, ObsDestino FROM QuorvaCash WHERE Id = ?"), {id});
    if (!q.next())
        return {};
    return {Currency::fromVariantOrZero(q.value(0)), Currency::fromVariantOrZero(q.value(1)), q.value(2).toString()};
}

// Writes the row directly, so no box opens and the rules for creating credits do not apply. That
// lets a test choose the date and start from a partly spent credit. The date is ISO text, such as
// 2026-06-01, and the referral number is 0.
qint64 inserirCredito(int codCli, const QString &data, Currency valor, Currency usado = Currency())
{
    QSqlQuery q = exec(QStringLiteral("INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc,"
                                      " valorUsado_qc, ObsOrigem) VALUES (?, 0, ?, ?, ?, 'teste')"),
                       {codCli, valor.toVariant(), data, usado.toVariant()});
    return q.lastInsertId().toLongLong();
}

} // namespace

class TestOperacoes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void estoque_data();
    void estoque();
    void estoqueDeProdutoInexistente();
    void nomes();

    void creditoDeCompraPorFaixa_data();
    void creditoDeCompraPorFaixa();
    void respostaDaCaixa_data();
    void respostaDaCaixa();
    void creditoDesligado();
    void indicacaoDaUmCreditoSo();
    void validadeEConsumoDosMaisAntigos();
    void consumoEmOrdemEstavel();
    void consumoAlemDoSaldo();
    void totalExterno();

    void caixaNuncaDentroDeTransacao();
    void gravacaoDentroDaTransacaoDoChamador();
    void falhaNaSegundaGravacaoDesfazTudo();
    void falhaNoMeioDoConsumoDesfazOConsumo();

private:
    std::unique_ptr<DataModuleFixture> m_fixture;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
};

void TestOperacoes::initTestCase() { m_fixture = std::make_unique<DataModuleFixture>(); }

void TestOperacoes::cleanupTestCase() { m_fixture.reset(); }

// The database lives as long as the class, so each test starts by emptying the tables it may have
// filled and by writing the settings again, since some tests change them. The trigger left by the
// failure test is dropped last; it fires on UPDATE, so the deletes before it are not affected.
void TestOperacoes::init()
{
    for (const char *sql : {"DELETE FROM QuorvaCash", "DELETE FROM DVENDA", "DELETE FROM Produtos",
                            "DELETE FROM Cliente", "DELETE FROM Cidade", "DROP TRIGGER IF EXISTS falha_qc"})
        exec(QString::fromLatin1(sql));
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (1, 'Maria D''Ávila'), (2, 'João')"));
    // Credits are on, a referral is worth 10, and a credit lasts 75 days. The dates and amounts in
    // the tests below are worked out from these three values.
    DMQ->QrConfig.save({{QStringLiteral("Usar_QC"), 1},
                        {QStringLiteral("Valor_Indi_QC"), Currency::fromUnits(10).toVariant()},
                        {QStringLiteral("DiasValidade_QC"), 75}});
    m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    hoje(2026, 6, 1);
}

// The transaction check comes last because a failing QVERIFY returns at once, and the dialogs and
// the clock must be restored first. It catches a transaction left open, which would spill into the
// next test.
void TestOperacoes::cleanup()
{
    m_dialogs.reset();
    platform::Clock::reset();
    QVERIFY(!platform::Transaction::active());
}

void TestOperacoes::estoque_data()
{
    // clang-format off
    QTest::addColumn<QVariant>("inicial");
    QTest::addColumn<bool>("baixa");
    QTest::addColumn<QString>("qtd");
    QTest::addColumn<QVariant>("esperado");
    const QVariant vazio;
    QTest::newRow("baixa") << QVariant(10) << true << "3" << QVariant(7);
    QTest::newRow("soma") << QVariant(10) << false << "3" << QVariant(13);
    // An empty stock counts as zero: 0 - 2 = -2. Stock may go below zero, so a sale is not held
    // back by a wrong count.
    QTest::newRow("estoque vazio, baixa") << vazio << true << "2" << QVariant(-2);
    QTest::newRow("estoque vazio, soma") << vazio << false << "2" << QVariant(2);
    QTest::newRow("fica negativo") << QVariant(1) << true << "5" << QVariant(-4);
    // Taking out -2 adds 2, giving 12: the sign is kept, not rejected.
    QTest::newRow("quantidade negativa") << QVariant(10) << true << "-2" << QVariant(12);
    QTest::newRow("brancos em volta") << QVariant(10) << true << " 4 " << QVariant(6);
    // Text that is not a whole number moves nothing. The decimal rows show that "2,5" is neither
    // cut to 2 nor read as 25.
    QTest::newRow("letras") << QVariant(10) << true << "abc" << QVariant(10);
    QTest::newRow("decimal com vírgula") << QVariant(10) << true << "2,5" << QVariant(10);
    QTest::newRow("decimal com ponto") << QVariant(10) << false << "2.5" << QVariant(10);
    QTest::newRow("texto vazio") << QVariant(10) << false << "" << QVariant(10);
    // 99999999999 is beyond the 32-bit limit of 2147483647. It counts as no quantity instead of
    // wrapping round to some other number.
    QTest::newRow("além do inteiro") << QVariant(10) << false << "99999999999" << QVariant(10);
    // Even with a quantity that moves nothing, an empty stock is stored as 0.
    QTest::newRow("estoque vazio, letras") << vazio << true << "x" << QVariant(0);
    // clang-format on
}

void TestOperacoes::estoque()
{
    QFETCH(QVariant, inicial);
    QFETCH(bool, baixa);
    QFETCH(QString, qtd);
    QFETCH(QVariant, esperado);
    // Product 6 is a bystander: its stock of 50 must survive, which shows that the update is
    // limited to the product asked for.
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO, estoque, cod_tpr) VALUES (5, 'Shake', ?, 1),"
                        " (6, 'Chá', 50, 1)"),
         {inicial});
    if (baixa)
        DMQ->BaixaEstoque(QStringLiteral("5"), qtd);
    else
        DMQ->SomaEstoque(QStringLiteral("5"), qtd);
    // The leading :: is needed because inside the class the name estoque means the test slot,
    // which hides the helper function.
    QCOMPARE(::estoque(5).toInt(), esperado.toInt());
    // toInt() turns NULL into 0, so the comparison above cannot tell them apart. This line proves
    // that a number was stored.
    QVERIFY(!::estoque(5).isNull());
    QCOMPARE(::estoque(6).toInt(), 50);
}

// A code that is unknown, not a number or empty changes no row, creates no product and opens no
// box, so the caller gets no sign of it.
void TestOperacoes::estoqueDeProdutoInexistente()
{
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, estoque) VALUES (5, 10)"));
    DMQ->BaixaEstoque(QStringLiteral("999"), QStringLiteral("3"));
    DMQ->SomaEstoque(QStringLiteral("abc"), QStringLiteral("3"));
    DMQ->SomaEstoque(QString(), QStringLiteral("3"));
    QCOMPARE(::estoque(5).toInt(), 10);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Produtos")).toInt(), 1);
    QVERIFY(m_dialogs->calls().isEmpty());
}

void TestOperacoes::nomes()
{
    // City 0 exists and its name is one blank. It exposes a lookup that reads blank text as code
    // 0: "0" must give the blank name, while "  " must give an empty string.
    exec(QStringLiteral("INSERT INTO Cidade (cod_cid, Nome_cid) VALUES (0, ' '), (3, 'São José')"));
    // The doubled quote in init() is SQL escaping; the stored name holds a single one.
    QCOMPARE(DMQ->getNomeCliente(QStringLiteral("1")), QStringLiteral("Maria D'Ávila"));
    QCOMPARE(DMQ->getNomeCliente(QStringLiteral("77")), QString());
    QCOMPARE(DMQ->getNomeCliente(QStringLiteral("x")), QString());
    QCOMPARE(DMQ->getNomeCidade(QStringLiteral(" 3 ")), QStringLiteral("São José"));
    QCOMPARE(DMQ->getNomeCidade(QStringLiteral("0")), QStringLiteral(" "));
    QCOMPARE(DMQ->getNomeCidade(QStringLiteral("  ")), QString());
    QCOMPARE(DMQ->getNomeCidade(QStringLiteral("8")), QString());
}

void TestOperacoes::creditoDeCompraPorFaixa_data()
{
    // clang-format off
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("proposto"); // empty: no credit and no box
    // The total picks the band: under 100 nothing, from 100 proposes 10, from 200 proposes 25,
    // from 300 proposes 40. Each lower limit belongs to its own band.
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("99,99") << "99,99" << "";
    QTest::newRow("99,9999") << "99,9999" << "";
    QTest::newRow("100,00") << "100" << "10";
    QTest::newRow("199,99") << "199,99" << "10";
    // Rounded to cents this would be 200,00 and earn 25. The band is chosen from the unrounded
    // amount, so it stays at 10.
    QTest::newRow("199,995") << "199,995" << "10";
    QTest::newRow("199,9999") << "199,9999" << "10";
    QTest::newRow("200,00") << "200" << "25";
    QTest::newRow("299,9999") << "299,9999" << "25";
    QTest::newRow("300,00") << "300" << "40";
    QTest::newRow("1000,00") << "1000" << "40";
    // clang-format on
}

void TestOperacoes::creditoDeCompraPorFaixa()
{
    QFETCH(QString, total);
    QFETCH(QString, proposto);
    // A day other than the one set in init(), so that the stored date must come from the clock at
    // the time of the call.
    hoje(2026, 12, 21);
    // Referral number "0" marks a credit for a purchase, whose value comes from the bands. With
    // another number the amount passed in is itself the proposed value.
    DMQ->CriarQuorvaCash(QStringLiteral("2"), QStringLiteral("0"), Currency::parse(total).value(),
                         QStringLiteral("Venda: 21/12/2026"));
    if (proposto.isEmpty()) {
        QVERIFY(m_dialogs->calls().isEmpty());
        QCOMPARE(contarCreditos(), 0);
        return;
    }
    QCOMPARE(m_dialogs->calls().size(), 1);
    const auto &call = m_dialogs->calls().first();
    QCOMPARE(call.kind, QStringLiteral("input"));
    QCOMPARE(call.title, QStringLiteral("QuorvaCash"));
    QCOMPARE(call.text, QStringLiteral("Valor: Venda: 21/12/2026?"));
    QCOMPARE(call.extra, proposto);

    // Unanswered, the box gives its initial text, as Cancel does.
    QSqlQuery q = exec(QStringLiteral("SELECT cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc, ObsOrigem,"
                                      " ObsDestino FROM QuorvaCash"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    QCOMPARE(q.value(1).toInt(), 0);
    QCOMPARE(Currency::fromVariantOrZero(q.value(2)), Currency::parse(proposto).value());
    QCOMPARE(q.value(3).toString(), QStringLiteral("2026-12-21"));
    QCOMPARE(q.value(4).toLongLong(), 0LL);
    QCOMPARE(q.value(5).toString(), QStringLiteral("Venda: 21/12/2026"));
    // The spending note stays NULL until the credit is first used.
    QVERIFY(q.value(6).isNull());
    QVERIFY(!q.next());
}

void TestOperacoes::respostaDaCaixa_data()
{
    // clang-format off
    QTest::addColumn<QVariant>("resposta"); // invalid: Cancel
    QTest::addColumn<QString>("gravado");   // empty: no credit
    // An invalid QVariant leaves the box unanswered, and the proposal of 25 is recorded all the
    // same. Cancel therefore does not stop a credit from being created; an answer of zero does.
    QTest::newRow("cancelar") << QVariant() << "25";
    QTest::newRow("confirmar") << QVariant(QStringLiteral("25")) << "25";
    QTest::newRow("outro valor") << QVariant(QStringLiteral("30")) << "30";
    QTest::newRow("com centavos") << QVariant(QStringLiteral("12,5")) << "12,5";
    QTest::newRow("quatro decimais") << QVariant(QStringLiteral("0,0001")) << "0,0001";
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << "";
    QTest::newRow("negativo") << QVariant(QStringLiteral("-5")) << "";
    QTest::newRow("letras") << QVariant(QStringLiteral("dez")) << "";
    // An empty QString still makes a valid QVariant, so this row is a real answer with nothing
    // typed. Unlike Cancel, it creates no credit.
    QTest::newRow("vazio") << QVariant(QString()) << "";
    // clang-format on
}

void TestOperacoes::respostaDaCaixa()
{
    QFETCH(QVariant, resposta);
    QFETCH(QString, gravado);
    if (resposta.isValid())
        m_dialogs->answer(resposta);
    // A total of 250 falls in the band that proposes 25, the value the Cancel row expects.
    DMQ->CriarQuorvaCash(QStringLiteral("1"), QStringLiteral("0"), Currency::fromUnits(250),
                         QStringLiteral("Venda: x"));
    QCOMPARE(m_dialogs->calls().size(), 1);
    if (gravado.isEmpty()) {
        QCOMPARE(contarCreditos(), 0);
    } else {
        QCOMPARE(contarCreditos(), 1);
        // The balance equals the whole credit because it was created on the frozen day and nothing
        // has been spent.
        QCOMPARE(DMQ->getTotalQuorvaCash(QStringLiteral("1")), Currency::parse(gravado).value());
    }
}

void TestOperacoes::creditoDesligado()
{
    // Inserted directly, because with the setting off CriarQuorvaCash creates nothing.
    const qint64 id = inserirCredito(1, QStringLiteral("2026-06-01"), Currency::fromUnits(20));
    DMQ->QrConfig.save({{QStringLiteral("Usar_QC"), 0}});
    // 500 would earn 40 with credits on, and the referral below would be worth 10. Both kinds must
    // stop, without a box.
    DMQ->CriarQuorvaCash(QStringLiteral("1"), QStringLiteral("0"), Currency::fromUnits(500),
                         QStringLiteral("Venda: x"));
    DMQ->CriarQuorvaCash(QStringLiteral("1"), QStringLiteral("4"), Currency::fromUnits(10),
                         QStringLiteral("Indicação: Ana"));
    QVERIFY(m_dialogs->calls().isEmpty());
    QCOMPARE(contarCreditos(), 1);

    // Balance and spending still work on the credits there are.
    QCOMPARE(DMQ->getTotalQuorvaCash(QStringLiteral("1")), Currency::fromUnits(20));
    DMQ->setQuorvaCash(QStringLiteral("1"), QStringLiteral("01/06/2026"), Currency::fromUnits(5));
    QCOMPARE(credito(id).usado, Currency::fromUnits(5));
}

void TestOperacoes::indicacaoDaUmCreditoSo()
{
    DMQ->QrConfig.save({{QStringLiteral("Valor_Indi_QC"), reais("12,5").toVariant()}});
    // 12,5 lies below the first purchase band, so a proposal of 12,5 shows that referrals skip the
    // bands.
    const Currency valor = DMQ->QrConfig.valorIndiQC();
    DMQ->CriarQuorvaCash(QStringLiteral("1"), QStringLiteral("4"), valor, QStringLiteral("Indicação: Ana"));
    QCOMPARE(m_dialogs->calls().size(), 1);
    QCOMPARE(m_dialogs->calls().first().text, QStringLiteral("Valor: Indicação: Ana?"));
    QCOMPARE(m_dialogs->calls().first().extra, QStringLiteral("12,5"));
    QCOMPARE(scalar(QStringLiteral("SELECT CodIndicacao_qc FROM QuorvaCash")).toInt(), 4);

    // The same referral again: no box, no second credit.
    m_dialogs->clear();
    DMQ->CriarQuorvaCash(QStringLiteral("1"), QStringLiteral("4"), valor, QStringLiteral("Indicação: Ana"));
    QVERIFY(m_dialogs->calls().isEmpty());
    QCOMPARE(contarCreditos(), 1);

    // Another referral of the same customer, or the same number for another customer, earns one.
    DMQ->CriarQuorvaCash(QStringLiteral("1"), QStringLiteral("5"), valor, QStringLiteral("Indicação: Bia"));
    // The rule is one credit per pair of customer and referral. After (1, 4) both (1, 5) and (2,
    // 4) are new, which makes three credits in all.
    DMQ->CriarQuorvaCash(QStringLiteral("2"), QStringLiteral("4"), valor, QStringLiteral("Indicação: Cris"));
    QCOMPARE(m_dialogs->calls().size(), 2);
    QCOMPARE(contarCreditos(), 3);
}

void TestOperacoes::validadeEConsumoDosMaisAntigos()
{
    hoje(2026, 6, 1);
    DMQ->CriarQuorvaCash(QStringLiteral("1"), QStringLiteral("7"), Currency::fromUnits(10),
                         QStringLiteral("Indicação: Ana"));
    hoje(2026, 6, 10);
    // The purchase of 250 proposes 25 and the referral above proposes 10. Both boxes go
    // unanswered, so customer 1 holds 35 in two credits.
    DMQ->CriarQuorvaCash(QStringLiteral("1"), QStringLiteral("0"), Currency::fromUnits(250),
                         QStringLiteral("Venda: 10/06/2026"));
    const qint64 antigo = scalar(QStringLiteral("SELECT Id FROM QuorvaCash WHERE data_qc = '2026-06-01'")).toLongLong();
    const qint64 novo = scalar(QStringLiteral("SELECT Id FROM QuorvaCash WHERE data_qc = '2026-06-10'")).toLongLong();
    inserirCredito(2, QStringLiteral("2026-08-15"), Currency::fromUnits(99)); // another customer's

    // 1 June plus 75 days is 15 August, and the credit still counts on that last day: 10 + 25 =
    // 35. One day later just the 25 of 10 June is left.
    hoje(2026, 8, 15);
    QCOMPARE(DMQ->getTotalQuorvaCash(QStringLiteral("1")), Currency::fromUnits(35));
    hoje(2026, 8, 16);
    QCOMPARE(DMQ->getTotalQuorvaCash(QStringLiteral("1")), Currency::fromUnits(25));
    QCOMPARE(DMQ->getTotalQuorvaCash(QStringLiteral("3")), Currency());

    hoje(2026, 8, 15);
    // Spending 15 empties the older credit (10) and takes the other 5 from the newer one. Both get
    // the note, and 35 - 15 leaves 20.
    DMQ->setQuorvaCash(QStringLiteral("1"), QStringLiteral("15/08/2026"), Currency::fromUnits(15));
    QCOMPARE(credito(antigo).usado, Currency::fromUnits(10));
    QCOMPARE(credito(antigo).destino, QStringLiteral("Dia :15/08/2026"));
    QCOMPARE(credito(novo).usado, Currency::fromUnits(5));
    QCOMPARE(credito(novo).destino, QStringLiteral("Dia :15/08/2026"));
    QCOMPARE(DMQ->getTotalQuorvaCash(QStringLiteral("1")), Currency::fromUnits(20));

    // The used-up credit is passed over; the newer one gets a second note.
    DMQ->setQuorvaCash(QStringLiteral("1"), QStringLiteral("Venda 2"), reais("2,5"));
    QCOMPARE(credito(antigo).destino, QStringLiteral("Dia :15/08/2026"));
    QCOMPARE(credito(novo).usado, reais("7,5"));
    QCOMPARE(credito(novo).destino, QStringLiteral("Dia :15/08/2026 + Dia :Venda 2"));

    // An expired credit is neither counted nor spent.
    hoje(2026, 8, 24); // the newer one is valid up to 24 August, the older up to 15 August
    // The older credit is made unspent again, so expiry is the one reason left for passing it
    // over. Without this, being used up would explain the result as well.
    exec(QStringLiteral("UPDATE QuorvaCash SET valorUsado_qc = 0, ObsDestino = NULL WHERE Id = ?"), {antigo});
    DMQ->setQuorvaCash(QStringLiteral("1"), QStringLiteral("25/08/2026"), Currency::fromUnits(1));
    QCOMPARE(credito(antigo).usado, Currency());
    QCOMPARE(credito(novo).usado, reais("8,5"));
}

void TestOperacoes::consumoEmOrdemEstavel()
{
    // Same day: the lower number first, whatever order the rows were stored in.
    const qint64 tarde = inserirCredito(1, QStringLiteral("2026-06-01"), Currency::fromUnits(3));
    const qint64 primeiro = inserirCredito(1, QStringLiteral("2026-05-20"), Currency::fromUnits(3));
    const qint64 segundo = inserirCredito(1, QStringLiteral("2026-05-25"), Currency::fromUnits(3));
    const qint64 terceiro = inserirCredito(1, QStringLiteral("2026-05-25"), Currency::fromUnits(3));
    // A note of blanks counts as none.
    exec(QStringLiteral("UPDATE QuorvaCash SET ObsDestino = '  ' WHERE Id = ?"), {segundo});
    // 7 is spent as 3 + 3 + 1 over the credits of 20 May and 25 May. The credit of 1 June is not
    // reached and gets no note.
    DMQ->setQuorvaCash(QStringLiteral("1"), QStringLiteral("d"), Currency::fromUnits(7));
    QCOMPARE(credito(primeiro).usado, Currency::fromUnits(3));
    QCOMPARE(credito(segundo).usado, Currency::fromUnits(3));
    QCOMPARE(credito(segundo).destino, QStringLiteral("Dia :d"));
    QCOMPARE(credito(terceiro).usado, Currency::fromUnits(1));
    QCOMPARE(credito(tarde).usado, Currency());
    QVERIFY(credito(tarde).destino.isEmpty());
}

void TestOperacoes::consumoAlemDoSaldo()
{
    // The first credit has 10 - 4 = 6 left and the second 5, so 11 of the 50 can be covered. The
    // other 39 are dropped without a box or an exception; a caller that must not overspend has to
    // compare with the balance first.
    const qint64 a = inserirCredito(1, QStringLiteral("2026-05-01"), Currency::fromUnits(10), Currency::fromUnits(4));
    const qint64 b = inserirCredito(1, QStringLiteral("2026-05-02"), Currency::fromUnits(5));
    DMQ->setQuorvaCash(QStringLiteral("1"), QStringLiteral("d"), Currency::fromUnits(50));
    QCOMPARE(credito(a).usado, Currency::fromUnits(10));
    QCOMPARE(credito(b).usado, Currency::fromUnits(5));
    QCOMPARE(DMQ->getTotalQuorvaCash(QStringLiteral("1")), Currency());
    QVERIFY(m_dialogs->calls().isEmpty());
}

void TestOperacoes::totalExterno()
{
    // Product 1 has type 1, the other two type 2. Just the type 2 lines enter the total.
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, cod_tpr) VALUES (1, 1), (2, 2), (3, 2)"));
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, Venda, DtPrevisao) VALUES"
                        " (10, 1, 1000000, '2026-06-01'), (10, 2, 1234567, '2026-06-01'),"
                        " (10, 3, 300001, '2026-06-01'), (10, 3, 100000, '2026-07-01'),"
                        " (11, 2, 5000000, '2026-06-01')"));
    // The type 1 line and the line of sale 11 stay out, while the different expected dates do not
    // matter: 1234567 + 300001 + 100000 = 1634568 in raw units.
    QCOMPARE(DMQ->getTotalExterno(QStringLiteral("10")), Currency::fromRaw(1234567 + 300001 + 100000));
    QCOMPARE(DMQ->getTotalExterno(QStringLiteral("12")), Currency());
    QCOMPARE(DMQ->getTotalExterno(QStringLiteral("")), Currency());
}

// Creating a credit has three steps: propose, ask, save. Asking waits for the user, and an open
// transaction would hold the database meanwhile, so the question throws logic_error before a box
// opens. CriarQuorvaCash asks too and is bound by the same rule.
void TestOperacoes::caixaNuncaDentroDeTransacao()
{
    std::optional<PropostaQuorvaCash> p = DMQ->PropoeQuorvaCash(QStringLiteral("1"), QStringLiteral("0"),
                                                                Currency::fromUnits(150), QStringLiteral("Venda"));
    QVERIFY(p);
    QCOMPARE(p->valor, Currency::fromUnits(10));
    {
        // There is no commit, so the transaction is rolled back when t goes out of scope.
        platform::Transaction t;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, DMQ->PerguntaQuorvaCash(*p));
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 DMQ->CriarQuorvaCash(QStringLiteral("1"), QStringLiteral("0"),
                                                      Currency::fromUnits(150), QStringLiteral("Venda")));
    }
    QVERIFY(m_dialogs->calls().isEmpty());
    QCOMPARE(contarCreditos(), 0);
}

void TestOperacoes::gravacaoDentroDaTransacaoDoChamador()
{
    std::optional<PropostaQuorvaCash> p = DMQ->PropoeQuorvaCash(QStringLiteral("1"), QStringLiteral("3"),
                                                                Currency::fromUnits(10),
                                                                QStringLiteral("Indicação: Ana"));
    QVERIFY(p);
    // The answer has to be scripted before the question runs. It replaces the proposed 10 in the
    // proposal itself, and GravaQuorvaCash then saves that value.
    m_dialogs->answer(QStringLiteral("15"));
    QVERIFY(DMQ->PerguntaQuorvaCash(*p));
    QCOMPARE(p->valor, Currency::fromUnits(15));
    {
        platform::Transaction t;
        QVERIFY(DMQ->GravaQuorvaCash(*p));
        // The caller's save fails afterwards: the credit goes with it.
    }
    // GravaQuorvaCash joins the caller's transaction rather than committing by itself, so rolling
    // back t removes the credit as well.
    QCOMPARE(contarCreditos(), 0);
    {
        platform::Transaction t;
        // The same proposal can be saved again, since the rollback left no credit for this
        // referral.
        QVERIFY(DMQ->GravaQuorvaCash(*p));
        // The check is repeated at saving time and sees the row that is not committed yet. The
        // test made when proposing is not enough, because a credit may be saved in between.
        QVERIFY(!DMQ->GravaQuorvaCash(*p)); // one referral, one credit
        t.commit();
    }
    QCOMPARE(contarCreditos(), 1);
    QCOMPARE(DMQ->getTotalQuorvaCash(QStringLiteral("1")), Currency::fromUnits(15));
}

void TestOperacoes::falhaNaSegundaGravacaoDesfazTudo()
{
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, estoque, cod_tpr) VALUES (5, 10, 2)"));
    exec(QStringLiteral(
        "INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Venda, DtPrevisao) VALUES (1, 5, 1, 0, '2026-06-01')"));
    const qint64 id = inserirCredito(1, QStringLiteral("2026-06-01"), Currency::fromUnits(20));
    // The transaction is declared inside the try, so it is destroyed and rolled back before the
    // handler runs. The checks after the block then read the restored data.
    try {
        platform::Transaction t;
        DMQ->BaixaEstoque(QStringLiteral("5"), QStringLiteral("2"));
        DMQ->setQuorvaCash(QStringLiteral("1"), QStringLiteral("01/06/2026"), Currency::fromUnits(5));
        // Shows that the stock did drop to 8 inside the transaction. Without it, the 10 found
        // afterwards could also mean that nothing was ever written.
        QCOMPARE(::estoque(5).toInt(), 8);
        // The same line again breaks the sale-line key.
        exec(QStringLiteral(
            "INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Venda, DtPrevisao) VALUES (1, 5, 2, 0, '2026-06-01')"));
        t.commit();
        QFAIL("the duplicate line was accepted");
    } catch (const platform::DbError &) {
    }
    QCOMPARE(::estoque(5).toInt(), 10);
    QCOMPARE(credito(id).usado, Currency());
    QVERIFY(credito(id).destino.isEmpty());
}

void TestOperacoes::falhaNoMeioDoConsumoDesfazOConsumo()
{
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, estoque) VALUES (5, 10)"));
    const qint64 a = inserirCredito(1, QStringLiteral("2026-05-01"), Currency::fromUnits(3));
    const qint64 b = inserirCredito(1, QStringLiteral("2026-05-02"), Currency::fromUnits(3));
    // Fails the update of credit b alone; a is older and has been written by then (3 from a, then
    // 2 from b). ABORT undoes just the failing statement, so undoing a is left to setQuorvaCash.
    // The id is put in with arg() because SQLite does not allow bound parameters in a trigger.
    exec(QStringLiteral("CREATE TRIGGER falha_qc BEFORE UPDATE ON QuorvaCash WHEN OLD.Id = %1"
                        " BEGIN SELECT RAISE(ABORT, 'falha simulada'); END")
             .arg(b));

    // On its own: the first credit's write is undone with the failing second one.
    QVERIFY_THROWS_EXCEPTION(platform::DbError,
                             DMQ->setQuorvaCash(QStringLiteral("1"), QStringLiteral("d"), Currency::fromUnits(5)));
    // The exception must not leave the inner transaction open, or later writes would join it
    // unnoticed.
    QVERIFY(!platform::Transaction::active());
    QCOMPARE(credito(a).usado, Currency());

    // Inside a caller's transaction: the caller's stock move goes too.
    try {
        // setQuorvaCash now runs inside a transaction that is already open. Its error has to reach
        // the caller, whose rollback also restores the stock to 10.
        platform::Transaction t;
        DMQ->BaixaEstoque(QStringLiteral("5"), QStringLiteral("1"));
        DMQ->setQuorvaCash(QStringLiteral("1"), QStringLiteral("d"), Currency::fromUnits(5));
        t.commit();
        QFAIL("the failing write was not reported");
    } catch (const platform::DbError &) {
    }
    QCOMPARE(::estoque(5).toInt(), 10);
    QCOMPARE(credito(a).usado, Currency());
    QCOMPARE(credito(b).usado, Currency());
}

QTEST_MAIN(TestOperacoes)
#include "tst_operacoes.moc"
