// The sales' database work: price columns, line amounts, the shared header, lines with stock and
// credit, deletes, the closing credit, and every write of every action undone by a failure.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"
#include "sales/VendaDados.h"

#include <QSqlRecord>
#include <QtTest>

#include <functional>
#include <memory>

using platform::Currency;
using platform::exec;
using platform::scalar;
using namespace vendas;

// Runs the sale functions against a real SQL database and checks their results by reading the
// tables back. Before each test function and each data row, init empties and refills the tables
// and fixes the clock, so every case starts from the same customers, products, stock and day. Most
// cases confirm a sale header first, add lines under the returned number, then compare stock,
// credit and stored rows. Refusals are expected as ErroVenda and database faults as DbError. For
// both, a text snapshot of the tables shows whether anything was left half written.
Q_DECLARE_METATYPE(platform::Currency)

namespace {

// Amounts are written as text with a decimal comma and may have four decimals, as in "12,3449", so
// no binary floating point value enters the expected figures.
Currency reais(const char *text) { return Currency::parse(QString::fromLatin1(text)).value(); }

int estoque(int codPro)
{
    return scalar(QStringLiteral("SELECT estoque FROM Produtos WHERE Cod_pro = ?"), {codPro}).toInt();
}

int contar(const char *sql) { return scalar(QString::fromLatin1(sql)).toInt(); }

// Reads how much of one credit row has been spent, which shows how a payment was split over
// several credits.
Currency usado(qint64 id)
{
    return Currency::fromVariantOrZero(
        scalar(QStringLiteral("SELECT valorUsado_qc FROM QuorvaCash WHERE Id = ?"), {id}));
}

// Inserts a wholly unspent credit dated by the caller in ISO form. The date decides whether it
// still counts: init sets 75 days of validity, so with the clock on 2026-06-01 a credit of
// 2026-04-01 (61 days old) counts and one of 2026-01-01 (151 days old) does not. The returned Id
// lets a test follow that row.
qint64 credito(int codCli, const char *data, Currency valor)
{
    return exec(QStringLiteral("INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc)"
                               " VALUES (?, 0, ?, ?, 0)"),
                {codCli, valor.toVariant(), QString::fromLatin1(data)})
        .lastInsertId()
        .toLongLong();
}

// Every row of the tables the sale actions write, as one text, to compare before and after.
QString retrato()
{
    // Every query has an ORDER BY so that two snapshots of the same data are the same text. Of
    // Produtos only the stock is taken, so a changed price would go unnoticed, and NULL looks the
    // same as an empty text.
    QString s;
    for (const char *sql :
         {"SELECT * FROM Venda ORDER BY id_ven", "SELECT * FROM DVENDA ORDER BY ID_VEN, COD_PRO, DtPrevisao",
          "SELECT Cod_pro, estoque FROM Produtos ORDER BY Cod_pro", "SELECT * FROM QuorvaCash ORDER BY Id"}) {
        QSqlQuery q = exec(QString::fromLatin1(sql));
        while (q.next()) {
            // The columns are walked by position, so a column added to one of the SELECT * tables
            // joins the comparison without a change here.
            for (int i = 0; i < q.record().count(); ++i)
                s += q.value(i).toString() + QLatin1Char('|');
            s += QLatin1Char('\n');
        }
        // The mark closes each table, even an empty one, so rows cannot seem to move from one
        // table to the next.
        s += QStringLiteral("--\n");
    }
    return s;
}

// The sale day used by most cases, and the same day as the forms would show it. The two must stay
// in step: the text ends up in the credit's note and in the closing question, while the date goes
// into the stored lines.
const QDate kDia(2026, 6, 1);
const QString kTextoDia = QStringLiteral("01/06/2026");

} // namespace

// Qt Test finds the private slots by name: a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The slots init and cleanup wrap each of those runs,
// not just each function, so no row sees what an earlier one wrote.
class TestVendaDados : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void colunaPreco_data();
    void colunaPreco();
    void precoDoProduto();
    void precoRecusado_data();
    void precoRecusado();
    void entradasRecusadas();
    void valoresDaLinha_data();
    void valoresDaLinha();
    void ofertaDeCredito_data();
    void ofertaDeCredito();

    void cabecalhoCompartilhado();
    void clienteExcluidoNaoGanhaVenda();
    void linhaNovaGastaCreditoDeVariosEBaixaEstoque();
    void linhaNovaRecusada();
    void alterarQuantidadeMoveADiferenca_data();
    void alterarQuantidadeMoveADiferenca();
    void linhaDoPrazoLongoNaoEPegaPelaVendaComum();
    void linhaPrevistaComHoraEPegaPeloDia();
    void exclusoesDevolvemSoOEntregue();
    void gradeETotais();
    void historico();

    void creditoNoFechamento_data();
    void creditoNoFechamento();

    void falhaDesfazAAcao_data();
    void falhaDesfazAAcao();

    void tipoDoCabecalho();
    void linhaPrevistaNovaSoBaixaQuandoEntregue();
    void alterarLinhaPrevista_data();
    void alterarLinhaPrevista();
    void linhaMarcadaNoMeioNaoBaixaDuasVezes();
    void exclusoesDoPrazoLongo();
    void gradesDoPrazoLongoEDoPlano();
    void precoDoPlano_data();
    void precoDoPlano();
    void datasDoPlano_data();
    void datasDoPlano();
    void planoGravaTodosOsMeses();
    void planoComMesRepetidoNaoGravaNada();
    void creditoNoFechamentoDoPlano();
    void falhaNoMeioDoPlanoDesfazTudo_data();
    void falhaNoMeioDoPlanoDesfazTudo();

private:
    // Built once and kept for the whole run, so the database outlives each case and init has to
    // clear it.
    std::unique_ptr<DataModuleFixture> m_fixture;
    // Replaced before every run, so neither queued answers nor recorded calls pass from one case
    // to the next.
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
};

void TestVendaDados::initTestCase() { m_fixture = std::make_unique<DataModuleFixture>(); }

void TestVendaDados::init()
{
    // The order goes from rows that hold the codes of others to the rows they name, lines before
    // sales and sales before customers, which also holds if foreign keys are enforced.
    for (const char *sql : {"DELETE FROM QuorvaCash", "DELETE FROM DVENDA", "DELETE FROM Venda", "DELETE FROM Produtos",
                            "DELETE FROM Cliente", "DROP TRIGGER IF EXISTS falha"})
        exec(QString::fromLatin1(sql));
    // Two customers are enough: the first does the buying, and the second shows that a header
    // belongs to one customer and takes part where the first already has a sale that day.
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (1, 'Maria'), (2, 'João')"));
    // Product 10: type 2, price 30.00 in Venda, cost 20.00 in v25; 11: type 1; 12: 12.346 in V42.
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO, Pontos, Venda, v25, V42, estoque, cod_tpr) VALUES"
                        " (10, 'Shake', 1.5, 300000, 200000, 150000, 100, 2),"
                        " (11, 'Chá', 2, 100000, 80000, 60000, 100, 1),"
                        " (12, 'Barra', 0, 50000, 40000, 123460, 100, 2)"));
    // The sale types and the configuration are not deleted above, and some cases put bad values in
    // them, so the values the tests rely on are written again each time. Type 3 gets blanks and
    // lower case on purpose, to show that a loosely typed column name still prices a line.
    exec(QStringLiteral("UPDATE TipoVenda SET campo_tpv = 'Venda' WHERE cod_tip = 1"));
    exec(QStringLiteral("UPDATE TipoVenda SET campo_tpv = '  v42 ' WHERE cod_tip = 3"));
    // The discount setting names the column the cost is read from: with v25, product 10 costs
    // 20.00. The credit settings turn credits on and give them 75 days.
    DMQ->QrConfig.save({{QStringLiteral("Usar_QC"), 1},
                        {QStringLiteral("DiasValidade_QC"), 75},
                        {QStringLiteral("desconto"), QStringLiteral("v25")}});
    m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    // SaldoCredito is given no date, so the age of a credit depends on this clock. With the real
    // time the credits dated here would expire one after another and the balances would change.
    platform::Clock::setFixed(QDateTime(kDia, QTime(10, 0)));
}

void TestVendaDados::cleanup()
{
    // The scripted dialogs and the fixed time are process-wide aids for one case, so both are
    // undone even when the case failed.
    m_dialogs.reset();
    platform::Clock::reset();
    // A transaction left open would take in the writes of the next case and could hide a missing
    // commit, so it is reported against the case that left it.
    QVERIFY(!platform::Transaction::active());
}

// Each row pairs a stored name with the spelling expected back. The result has to be the exact
// column name, V42 but v25, whatever the case or blanks of the input.
void TestVendaDados::colunaPreco_data()
{
    // clang-format off
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("coluna"); // empty: refused
    QTest::newRow("exato") << "Venda" << "Venda";
    QTest::newRow("brancos e caixa") << "  VENDA  " << "Venda";
    QTest::newRow("minúscula de V42") << "v42" << "V42";
    QTest::newRow("maiúscula de v25") << "V25 " << "v25";
    QTest::newRow("v50") << " v50" << "v50";
    QTest::newRow("V41") << "v41" << "V41";
    QTest::newRow("outra coluna") << "estoque" << "";
    QTest::newRow("vazio") << "" << "";
    // A column name cannot be bound as a query parameter, so a text that merely starts with a
    // valid name must be refused as a whole.
    QTest::newRow("sql") << "Venda FROM Cliente --" << "";
    QTest::newRow("sem o número") << "V" << "";
    // clang-format on
}

void TestVendaDados::colunaPreco()
{
    QFETCH(QString, guardado);
    QFETCH(QString, coluna);
    if (coluna.isEmpty()) {
        // The exception is caught by hand because its message is checked too. QFAIL marks the
        // failure and leaves the function when no exception comes.
        try {
            ColunaPreco(guardado);
            QFAIL("accepted");
        } catch (const ErroVenda &e) {
            QVERIFY(e.message().contains(QStringLiteral("não é uma coluna de preço")));
        }
    } else {
        QCOMPARE(ColunaPreco(guardado), coluna);
    }
}

void TestVendaDados::precoDoProduto()
{
    const PrecoLinha p = PrecoDoProduto(10, 1);
    // The cost comes from the column named in the configuration (v25, 200000) and the price from
    // the column of sale type 1 (Venda, 300000), so the profit is 30.00 less 20.00.
    QCOMPARE(p.custo, reais("20"));
    QCOMPARE(p.preco, reais("30"));
    QCOMPARE(p.lucro(), reais("10"));
    // The stored name with blanks and another case still prices the line.
    const PrecoLinha b = PrecoDoProduto(12, 3);
    // Sale type 3 holds "  v42 ", which leads to V42 and its 123460. The price keeps all its
    // decimals as 12.346, and only valor() rounds it to 12.35.
    QCOMPARE(b.preco, reais("12,346"));
    QCOMPARE(b.valor(), reais("12,35"));

    // Two products with one description: the first of the list is the one sold.
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO, Venda) VALUES (5, 'Shake', 990000)"));
    // Sorted by description the list is Barra, Chá, Shake, Shake. Which Shake comes first is not
    // fixed here; what matters is that the search by description picks the same one as the list.
    const QList<Produto> lista = ListaProdutos();
    QCOMPARE(lista.size(), 4);
    QCOMPARE(lista.at(2).descricao, QStringLiteral("Shake"));
    QCOMPARE(lista.at(3).descricao, QStringLiteral("Shake"));
    QCOMPARE(ProdutoPorDescricao(QStringLiteral("Shake"))->codigo, lista.at(2).codigo);
    // An unknown description gives an empty result and no exception, so callers must test it
    // before use.
    QVERIFY(!ProdutoPorDescricao(QStringLiteral("Bolo")));
}

// Each row breaks one thing by SQL and names the message expected. "SELECT 1" changes nothing and
// serves the rows where the type or product code itself is the bad input.
void TestVendaDados::precoRecusado_data()
{
    // clang-format off
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("produto");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("campo_tpv desconhecido") << "UPDATE TipoVenda SET campo_tpv = 'preco' WHERE cod_tip = 1" << 1 << 10
                                            << "\"preco\" não é uma coluna de preço dos produtos.";
    QTest::newRow("desconto desconhecido") << "UPDATE CONFIG SET desconto = 'Custo'" << 1 << 10
                                           << "\"Custo\" não é uma coluna de preço dos produtos.";
    // A NULL price is refused and not taken as zero, as otherwise the product would be sold for
    // nothing.
    QTest::newRow("sem preço na coluna") << "UPDATE Produtos SET Venda = NULL WHERE Cod_pro = 10" << 1 << 10
                                         << "O produto não tem preço na coluna Venda.";
    QTest::newRow("tipo inexistente") << "SELECT 1" << 99 << 10 << "Tipo de venda não encontrado.";
    QTest::newRow("produto inexistente") << "SELECT 1" << 1 << 999 << "Produto não encontrado.";
    // clang-format on
}

void TestVendaDados::precoRecusado()
{
    QFETCH(QString, sql);
    QFETCH(int, tipo);
    QFETCH(int, produto);
    QFETCH(QString, mensagem);
    exec(sql);
    // The row's SQL may have changed CONFIG, so the data set is opened again to pick up the new
    // value before pricing.
    DMQ->QrConfig.open();
    try {
        PrecoDoProduto(produto, tipo);
        QFAIL("priced");
    } catch (const ErroVenda &e) {
        // Only the start of the message is compared, so a message may go on after the expected
        // part. The full text is printed when the check fails.
        QVERIFY2(e.message().startsWith(mensagem), qPrintable(e.message()));
    }
}

void TestVendaDados::entradasRecusadas()
{
    // Zero, negative, fractional, blank and non-numeric texts are all refused, so no line can be
    // stored with a quantity that would leave the stock alone or raise it.
    for (const char *q : {"0", "-1", "", "2,5", " ", "abc"})
        QVERIFY_THROWS_EXCEPTION(ErroVenda, QuantidadeDaLinha(QString::fromLatin1(q)));
    QCOMPARE(QuantidadeDaLinha(QStringLiteral(" 7")), 7);
    QVERIFY_THROWS_EXCEPTION(ErroVenda, DataDaVenda(QStringLiteral("31/02/2026")));
    // This is a date field with only its separators in it, which must count as no date at all.
    QVERIFY_THROWS_EXCEPTION(ErroVenda, DataDaVenda(QStringLiteral("  /  /    ")));
    // 2028 is a leap year, so this shows that the refusal of 31/02 above comes from the calendar
    // and not from a fixed limit on February.
    QCOMPARE(DataDaVenda(QStringLiteral("29/02/2028")), QDate(2028, 2, 29));
}

// The unit price is rounded to cents before it is multiplied. For 12.346 x 2 that gives 12.35 x 2
// = 24.70, where rounding at the end would give 24.69. In the same way 12.3449 x 3 is 37.02 and
// not 37.03.
void TestVendaDados::valoresDaLinha_data()
{
    // clang-format off
    QTest::addColumn<Currency>("preco");
    QTest::addColumn<int>("qtd");
    QTest::addColumn<Currency>("jaUsado");
    QTest::addColumn<Currency>("valor");
    QTest::addColumn<Currency>("cobrado");
    QTest::newRow("30,00 x 3") << reais("30") << 3 << Currency() << reais("30") << reais("90");
    QTest::newRow("12,346 arredonda a 12,35") << reais("12,346") << 2 << Currency() << reais("12,35") << reais("24,70");
    QTest::newRow("12,345 arredonda para cima") << reais("12,345") << 1 << Currency() << reais("12,35") << reais("12,35");
    QTest::newRow("12,3449 arredonda para baixo") << reais("12,3449") << 3 << Currency() << reais("12,34") << reais("37,02");
    QTest::newRow("crédito já gasto sai do cobrado") << reais("10") << 5 << reais("30") << reais("10") << reais("20");
    // The charge stops at zero: 20.00 less 30.00 of credit is not a negative sale.
    QTest::newRow("crédito maior que a linha") << reais("10") << 2 << reais("30") << reais("10") << Currency();
    // clang-format on
}

void TestVendaDados::valoresDaLinha()
{
    QFETCH(Currency, preco);
    QFETCH(int, qtd);
    QFETCH(Currency, jaUsado);
    QFETCH(Currency, valor);
    QFETCH(Currency, cobrado);
    // The cost plays no part in these figures. It is filled in only because PrecoLinha holds both
    // amounts.
    const PrecoLinha p{reais("20"), preco};
    QCOMPARE(p.valor(), valor);
    QCOMPARE(CobradoDaLinha(qtd, p.valor(), jaUsado), cobrado);
}

// In each row the charged and the used amounts add up to the line, and the used amount never
// passes the balance. With 20.00 of credit on a line of 30.00, 20.00 is used and 10.00 stays to be
// paid.
void TestVendaDados::ofertaDeCredito_data()
{
    // clang-format off
    QTest::addColumn<Currency>("saldo");
    QTest::addColumn<Currency>("linha");
    QTest::addColumn<Currency>("cobrado");
    QTest::addColumn<Currency>("usado");
    QTest::newRow("saldo cobre a linha") << reais("50") << reais("30") << Currency() << reais("30");
    QTest::newRow("saldo menor") << reais("20") << reais("30") << reais("10") << reais("20");
    QTest::newRow("saldo igual") << reais("30") << reais("30") << Currency() << reais("30");
    QTest::newRow("sem saldo") << Currency() << reais("30") << reais("30") << Currency();
    // clang-format on
}

void TestVendaDados::ofertaDeCredito()
{
    QFETCH(Currency, saldo);
    QFETCH(Currency, linha);
    QFETCH(Currency, cobrado);
    QFETCH(Currency, usado);
    const UsoCredito u = UsarCredito(saldo, linha);
    QCOMPARE(u.cobrado, cobrado);
    QCOMPARE(u.usado, usado);
}

void TestVendaDados::cabecalhoCompartilhado()
{
    // With no sale stored for that customer and day the result is empty, which is the state in
    // which ConfirmarVenda creates a header.
    QVERIFY(!VendaDoDia(1, kDia));
    exec(QStringLiteral("INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES (41, 2, 3, '2026-05-01')"));
    // The next number follows the highest one in the table, whoever owns it: 41 belongs to
    // customer 2, and customer 1 then gets 42.
    QCOMPARE(NovoCodigoVenda(), 42);
    const Cabecalho a = ConfirmarVenda(1, kDia, 1);
    QCOMPARE(a.idVen, 42);
    QVERIFY(a.criada);
    QCOMPARE(scalar(QStringLiteral("SELECT tipo FROM Venda WHERE id_ven = 42")).toInt(), 1);
    // The day is stored as ISO text without a time. The later look-up by customer and day depends
    // on that form.
    QCOMPARE(scalar(QStringLiteral("SELECT data FROM Venda WHERE id_ven = 42")).toString(),
             QStringLiteral("2026-06-01"));
    SalvarLinhaNova(QStringLiteral("1"), a.idVen, kDia, kTextoDia, 10, 1, reais("20"), reais("30"), {});

    // A second sale of the same customer and day (another form confirming after this one found
    // no sale) uses the same header and adds its line to it.
    const Cabecalho b = ConfirmarVenda(1, kDia, 1);
    QCOMPARE(b.idVen, 42);
    // The flag criada tells a caller whether this confirmation made the header. It is false here
    // although the call succeeded.
    QVERIFY(!b.criada);
    SalvarLinhaNova(QStringLiteral("1"), b.idVen, kDia, kTextoDia, 11, 2, reais("8"), reais("20"), {});
    QCOMPARE(contar("SELECT count(*) FROM Venda WHERE cod_cli = 1"), 1);
    QCOMPARE(contar("SELECT count(*) FROM DVENDA WHERE ID_VEN = 42"), 2);
    // After two confirmations and two lines the look-up by day still leads to the one header.
    QCOMPARE(*VendaDoDia(1, kDia), 42);

    // Another day or another customer: a new header.
    QCOMPARE(ConfirmarVenda(1, kDia.addDays(1), 1).idVen, 43);
    QCOMPARE(ConfirmarVenda(2, kDia, 1).idVen, 44);
}

void TestVendaDados::clienteExcluidoNaoGanhaVenda()
{
    exec(QStringLiteral("DELETE FROM Cliente WHERE cod_cli = 2"));
    // The customer must still exist when the sale is confirmed, since a form may hold a code that
    // was deleted after it was loaded. The count below shows that no header without an owner is
    // left behind.
    QVERIFY_THROWS_EXCEPTION(ErroVenda, ConfirmarVenda(2, kDia, 1));
    QCOMPARE(contar("SELECT count(*) FROM Venda"), 0);
}

void TestVendaDados::linhaNovaGastaCreditoDeVariosEBaixaEstoque()
{
    const qint64 antigo = credito(1, "2026-04-01", reais("10"));
    const qint64 novo = credito(1, "2026-05-20", reais("25"));
    credito(1, "2026-01-01", reais("100")); // expired
    // The balance is 10.00 + 25.00. The 100.00 of January is past its validity and stays out,
    // though it has never been spent.
    QCOMPARE(SaldoCredito(QStringLiteral("1")), reais("35"));

    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    // The same steps as a form would take: the line is worth 30.00, the balance of 35.00 covers
    // it, so nothing is charged and all 30.00 comes from credit.
    const UsoCredito u = UsarCredito(SaldoCredito(QStringLiteral("1")), CobradoDaLinha(1, reais("30")));
    QCOMPARE(u.usado, reais("30"));
    SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 10, 1, reais("20"), u.cobrado, u.usado);

    // The older credit is used up first (10.00) and the rest (20.00) comes from the newer one,
    // which leaves 5.00. Spending the oldest first loses less to expiry.
    QCOMPARE(usado(antigo), reais("10"));
    QCOMPARE(usado(novo), reais("20"));
    QCOMPARE(SaldoCredito(QStringLiteral("1")), reais("5"));
    QCOMPARE(scalar(QStringLiteral("SELECT ObsDestino FROM QuorvaCash WHERE Id = ?"), {novo}).toString(),
             QStringLiteral("Dia :01/06/2026"));
    // The line keeps the charged amount and the credit apart: venda is zero and qcVen holds the
    // 30.00. An ordinary line also counts as delivered at once.
    const Linha l = *LinhaDaVenda(id, 10, kDia);
    QCOMPARE(l.qtd, 1);
    QCOMPARE(l.custo, reais("20"));
    QCOMPARE(l.venda, Currency());
    QCOMPARE(l.qcVen, reais("30"));
    QVERIFY(l.entregue);
    // An ordinary line has its sale, planned and delivery dates all on the same day, which is what
    // sets it apart from a long-term line.
    QCOMPARE(contar("SELECT count(*) FROM DVENDA WHERE DtVenda = '2026-06-01' AND DtPrevisao = '2026-06-01'"
                    " AND DtEntrega = '2026-06-01'"),
             1);
    QCOMPARE(estoque(10), 99);

    // Without credit QC_VEN stays empty.
    SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 11, 3, reais("8"), reais("30"), {});
    // The empty credit argument is stored as NULL, not as zero.
    QVERIFY(scalar(QStringLiteral("SELECT QC_VEN FROM DVENDA WHERE COD_PRO = 11")).isNull());
    QCOMPARE(estoque(11), 97);
    // The cost is passed in per unit but stored for the whole line: 3 x 8.00 = 24.00. The sale
    // amount, by contrast, is passed in already multiplied.
    QCOMPARE(LinhaDaVenda(id, 11, kDia)->custo, reais("24"));
}

void TestVendaDados::linhaNovaRecusada()
{
    credito(1, "2026-05-20", reais("10"));
    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    // Taken after the header is confirmed, so the comparison covers only what the refused lines
    // might have written.
    const QString antes = retrato();
    // More credit than the balance still valid (spent by another window meanwhile).
    QVERIFY_THROWS_EXCEPTION(ErroVenda, SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 10, 1, reais("20"),
                                                        Currency(), reais("30")));
    // The quantity is checked again on saving, even though QuantidadeDaLinha already refuses zero
    // when the text is read.
    QVERIFY_THROWS_EXCEPTION(ErroVenda, SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 10, 0, reais("20"),
                                                        reais("30"), {}));
    // The sale was deleted in between (the customer deleted).
    QVERIFY_THROWS_EXCEPTION(ErroVenda, SalvarLinhaNova(QStringLiteral("1"), id + 1, kDia, kTextoDia, 10, 1,
                                                        reais("20"), reais("30"), {}));
    // One comparison is enough for the three refusals above, because any write by one of them
    // would still show here.
    QCOMPARE(retrato(), antes);
    SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 10, 1, reais("20"), reais("30"), {});
    const QString depois = retrato();
    // The first line is in place now, so the same product on the same day is refused even with
    // another quantity. It is neither added to the first line nor allowed to replace it.
    QVERIFY_THROWS_EXCEPTION(ErroVenda, SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 10, 2, reais("20"),
                                                        reais("60"), {}));
    QCOMPARE(retrato(), depois);
}

// The stock starts at 100 and is at 97 after the first save, so only the difference may move: 3 to
// 5 takes 2 more (95), and 3 to 1 gives 2 back (99).
void TestVendaDados::alterarQuantidadeMoveADiferenca_data()
{
    // clang-format off
    QTest::addColumn<int>("nova");
    QTest::addColumn<int>("estoqueFinal");
    QTest::newRow("3 para 5 baixa 2") << 5 << 95;
    QTest::newRow("3 para 1 devolve 2") << 1 << 99;
    QTest::newRow("igual não mexe") << 3 << 97;
    // clang-format on
}

void TestVendaDados::alterarQuantidadeMoveADiferenca()
{
    QFETCH(int, nova);
    QFETCH(int, estoqueFinal);
    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 10, 3, reais("20"), reais("90"), {});
    QCOMPARE(estoque(10), 97);
    AlterarLinha(id, 10, kDia, nova, reais("20"), CobradoDaLinha(nova, reais("30")));
    QCOMPARE(estoque(10), estoqueFinal);
    const Linha l = *LinhaDaVenda(id, 10, kDia);
    QCOMPARE(l.qtd, nova);
    // An update works out the stored cost afresh from the unit cost and the new quantity, so cost
    // and quantity cannot drift apart.
    QCOMPARE(l.custo, reais("20") * nova);
    QCOMPARE(l.venda, reais("30") * nova);
}

void TestVendaDados::linhaDoPrazoLongoNaoEPegaPelaVendaComum()
{
    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    // A long-term line of the same product, planned for a later date and not delivered.
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Custo, Venda, DtVenda, DtPrevisao) VALUES"
                        " (?, 10, 4, 800000, 1200000, '2026-06-01', '2026-07-01')"),
         {id});
    // A line is found by sale, product and planned day together. Without the day, the ordinary
    // form would pick up the July line and change or delete the wrong one.
    QVERIFY(!LinhaDaVenda(id, 10, kDia));
    SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 10, 2, reais("20"), reais("60"), {});
    QCOMPARE(LinhaDaVenda(id, 10, kDia)->qtd, 2);
    QCOMPARE(LinhaDaVenda(id, 10, QDate(2026, 7, 1))->qtd, 4);
    // Only the 2 ordinary units leave the stock. The 4 planned for July are not delivered and move
    // nothing.
    QCOMPARE(estoque(10), 98);
}

void TestVendaDados::linhaPrevistaComHoraEPegaPeloDia()
{
    const int id = ConfirmarVenda(1, QDate(2026, 5, 1), 1).idVen;
    // Converted data: a planned date with a time of day, and two stored lines of product 11 on one
    // day (the key tells the texts apart).
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Custo, Venda, DtVenda, DtPrevisao, DtEntrega) VALUES"
                        " (?, 10, 3, 600000, 900000, '2026-05-01', '2026-06-01 00:00:00', NULL),"
                        " (?, 11, 2, 160000, 200000, '2026-05-01', '2026-06-01 00:00:00', '2026-06-01'),"
                        " (?, 11, 5, 400000, 500000, '2026-05-01', '2026-06-01 08:00:00', NULL)"),
         {id, id, id});

    const Linha l = *LinhaDaVenda(id, 10, kDia);
    QCOMPARE(l.qtd, 3);
    QCOMPARE(l.dtPrevisao, QStringLiteral("2026-06-01 00:00:00"));
    // The count covers the lines of the product on that day, with or without a time in the stored
    // text. With one line there is nothing to warn about, so the warning is empty.
    QCOMPARE(l.linhasNoDia, 1);
    QCOMPARE(AvisoLinhasNoDia(l.linhasNoDia, kDia, false), QString());
    // A new line of the product on that day is refused: it is already there.
    QVERIFY_THROWS_EXCEPTION(ErroVenda, SalvarLinhaPrevista(QStringLiteral("1"), id, QDate(2026, 5, 1),
                                                            QStringLiteral("01/05/2026"), 10, kDia, {}, 1, reais("20"),
                                                            reais("30"), {}));
    // Changed and delivered: the stored text stays, one row, the stock lowered once.
    AlterarLinhaPrevista(id, 10, kDia, 4, reais("20"), reais("120"), kDia);
    // The row is matched by its full stored text, time included. Writing the day back in plain
    // form would change the key of the row.
    QCOMPARE(contar("SELECT count(*) FROM DVENDA WHERE COD_PRO = 10 AND DtPrevisao = '2026-06-01 00:00:00'"
                    " AND QTD = 4 AND Venda = 1200000 AND DtEntrega = '2026-06-01'"),
             1);
    QCOMPARE(contar("SELECT count(*) FROM DVENDA WHERE COD_PRO = 10"), 1);
    // The line was undelivered with 3 and becomes delivered with 4, so the whole new quantity
    // leaves the stock (100 to 96) and not just the difference of 1.
    QCOMPARE(estoque(10), 96);

    // Two lines on one day: the first by stored text is found, changed and deleted, and counted.
    const Linha dupla = *LinhaDaVenda(id, 11, kDia);
    QCOMPARE(dupla.qtd, 2);
    QCOMPARE(dupla.linhasNoDia, 2);
    QCOMPARE(AvisoLinhasNoDia(dupla.linhasNoDia, kDia, false),
             QStringLiteral(
                 "Este produto tem 2 linhas nesta venda para entregar em 01/06/2026; só a primeira é usada aqui."));
    QCOMPARE(AvisoLinhasNoDia(dupla.linhasNoDia, kDia, true),
             QStringLiteral(
                 "Este produto tem 2 linhas nesta venda para entregar em 01/06/2026; só a primeira foi excluída."));
    AlterarLinhaPrevista(id, 11, kDia, 1, reais("8"), reais("10"), kDia);
    QCOMPARE(contar("SELECT QTD FROM DVENDA WHERE COD_PRO = 11 AND DtPrevisao = '2026-06-01 00:00:00'"), 1);
    QCOMPARE(contar("SELECT QTD FROM DVENDA WHERE COD_PRO = 11 AND DtPrevisao = '2026-06-01 08:00:00'"), 5);
    // The first line was already stored as delivered with 2, so going down to 1 gives one unit
    // back: 100 becomes 101.
    QCOMPARE(estoque(11), 101);
    // The returned number counts the lines found on that day before the delete, though only one is
    // removed. That is why repeated calls give 2, then 1, then 0.
    QCOMPARE(ExcluirLinha(id, 11, kDia), 2);
    QCOMPARE(estoque(11), 102);
    QCOMPARE(scalar(QStringLiteral("SELECT group_concat(DtPrevisao) FROM DVENDA WHERE COD_PRO = 11")).toString(),
             QStringLiteral("2026-06-01 08:00:00"));
    QCOMPARE(ExcluirLinha(id, 11, kDia), 1);
    QCOMPARE(ExcluirLinha(id, 11, kDia), 0);
    // Deleting the second line gives nothing back, as it had no delivery date, and the call that
    // finds no line moves nothing either.
    QCOMPARE(estoque(11), 102);
}

void TestVendaDados::exclusoesDevolvemSoOEntregue()
{
    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 10, 2, reais("20"), reais("60"), {});
    SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 11, 4, reais("8"), reais("40"), {});
    SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 12, 1, reais("4"), reais("5"), {});
    // An undelivered long-term line of product 10 and a delivered one of product 11.
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, DtVenda, DtPrevisao) VALUES (?, 10, 5, "
                        "'2026-06-01', '2026-07-01')"),
         {id});
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, DtVenda, DtPrevisao, DtEntrega) VALUES"
                        " (?, 11, 1, '2026-06-01', '2026-06-15', '2026-06-15')"),
         {id});
    // The ordinary lines above have already lowered the stock. Setting it back to 100 lets each
    // check below read as 100 plus what was returned.
    exec(QStringLiteral("UPDATE Produtos SET estoque = 100"));

    // "Excluir" on the line: its stored quantity back, whatever is typed.
    ExcluirLinha(id, 12, kDia);
    QCOMPARE(estoque(12), 101);
    // The grid's Delete key on product 10: only the delivered line's 2 come back, both lines go.
    ExcluirProdutoDaVenda(id, 10);
    QCOMPARE(estoque(10), 102);
    QCOMPARE(contar("SELECT count(*) FROM DVENDA WHERE COD_PRO = 10"), 0);
    // "Excluir Venda": 4 + 1 back, no line and no header left.
    ExcluirVenda(id);
    // Product 11 gets 4 from its ordinary line and 1 from the delivered long-term line. Both count
    // because both carry a delivery date.
    QCOMPARE(estoque(11), 105);
    QCOMPARE(contar("SELECT count(*) FROM DVENDA"), 0);
    QCOMPARE(contar("SELECT count(*) FROM Venda"), 0);
}

void TestVendaDados::gradeETotais()
{
    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 10, 3, reais("20"), reais("90"), {});
    SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 11, 2, reais("8"), reais("20"), {});
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Custo, Venda, DtPrevisao) VALUES (?, 10, 1, 200000, "
                        "300000, '2026-07-01')"),
         {id});
    // The grid sums the lines of a product over all planned dates, so the undelivered July line
    // joins the ordinary one: 3 + 1 units and 90.00 + 30.00 make 4 units and 120.00.
    const QList<ItemGrade> itens = ItensDaVenda(id);
    QCOMPARE(itens.size(), 2);
    QCOMPARE(itens[0].produto, QStringLiteral("Chá"));
    QCOMPARE(itens[1].produto, QStringLiteral("Shake"));
    QCOMPARE(itens[1].qtd, 4);
    QCOMPARE(itens[1].totVenda, reais("120"));
    // Points are per unit, so 4 x 1.5 = 6. The total of 10 further down adds the 2 x 2 of product
    // 11.
    QCOMPARE(itens[1].pontos, 6.0);
    const Totais t = TotaisDaVenda(itens);
    QCOMPARE(t.valor, reais("140"));
    // The costs are 4 x 20.00 for product 10 and 2 x 8.00 for product 11, which leaves a profit of
    // 44.00.
    QCOMPARE(t.lucro, reais("140") - reais("80") - reais("16"));
    QCOMPARE(t.pontos, 10.0);
}

void TestVendaDados::historico()
{
    // The answer has three states: false for an empty history, true when there is something to
    // show, and no value when the only day in it is the one asked about. Callers must not treat
    // the last two alike.
    QCOMPARE(MostrarHistorico(HistoricoVendas(1), QDate()), std::optional<bool>(false));
    const int a = ConfirmarVenda(1, QDate(2026, 5, 1), 1).idVen;
    ConfirmarVenda(1, QDate(2026, 5, 2), 1); // no lines: not listed
    SalvarLinhaNova(QStringLiteral("1"), a, QDate(2026, 5, 1), QStringLiteral("01/05/2026"), 10, 2, {}, {}, {});
    SalvarLinhaNova(QStringLiteral("1"), a, QDate(2026, 5, 1), QStringLiteral("01/05/2026"), 11, 3, {}, {}, {});
    QList<DiaVendido> h = HistoricoVendas(1);
    QCOMPARE(h.size(), 1);
    // The two lines of the day are added into one entry, 2 + 3, so the list has one row per day
    // and not one per product.
    QCOMPARE(h[0].qtd, 5);
    QCOMPARE(MostrarHistorico(h, QDate()), std::optional<bool>(true));
    QCOMPARE(MostrarHistorico(h, QDate(2026, 5, 3)), std::optional<bool>(true));
    // The history holds just the day being looked at, so there is nothing else to show.
    QCOMPARE(MostrarHistorico(h, QDate(2026, 5, 1)), std::nullopt);
    const int b = ConfirmarVenda(1, kDia, 1).idVen;
    SalvarLinhaNova(QStringLiteral("1"), b, kDia, kTextoDia, 10, 1, {}, {}, {});
    h = HistoricoVendas(1);
    QCOMPARE(h.size(), 2);
    // The latest day comes first. With a second day in the list the current one no longer stands
    // alone, so the answer is true again.
    QCOMPARE(h[0].data, kDia);
    QCOMPARE(MostrarHistorico(h, kDia), std::optional<bool>(true));
}

// The proposal grows in steps with the total of the products that earn credit: none at 99.99, then
// 10, 25 and 40 for 150.00, 200.00 and 300.00. It also needs a sale created in this session and of
// type 1, as the last two rows show.
void TestVendaDados::creditoNoFechamento_data()
{
    // clang-format off
    QTest::addColumn<Currency>("totalExterno");
    QTest::addColumn<bool>("nova");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("proposto"); // empty: no box
    QTest::newRow("99,99") << reais("99,99") << true << 1 << "";
    QTest::newRow("150,00") << reais("150") << true << 1 << "10";
    QTest::newRow("200,00") << reais("200") << true << 1 << "25";
    QTest::newRow("300,00") << reais("300") << true << 1 << "40";
    QTest::newRow("venda já existente") << reais("150") << false << 1 << "";
    QTest::newRow("tipo 2") << reais("150") << true << 2 << "";
    // clang-format on
}

void TestVendaDados::creditoNoFechamento()
{
    QFETCH(Currency, totalExterno);
    QFETCH(bool, nova);
    QFETCH(int, tipo);
    QFETCH(QString, proposto);
    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    // No WHERE is needed, because init emptied the table and this sale is the only one in it.
    exec(QStringLiteral("UPDATE Venda SET tipo = ?"), {tipo});
    SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 10, 1, reais("20"), totalExterno, {});
    // The 500.00 here would lift every row to the highest step if it counted, so the expected
    // proposals also prove that this product type is left out.
    SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 11, 1, reais("8"), reais("500"),
                    {}); // type 1: earns nothing
    // The mark holds the number of the sale that was newly made. An empty mark stands for a sale
    // that existed before, which must not earn credit again.
    const std::optional<int> marca = nova ? std::optional<int>(id) : std::nullopt;
    // The answer differs from every proposed amount, so the stored 12.50 shows that the typed
    // value is used and not the proposal.
    m_dialogs->answer(QStringLiteral("12,5"));
    CriarCreditoFechamento(PropostaCreditoFechamento(id, marca, QStringLiteral("650,00"), kTextoDia));
    if (proposto.isEmpty()) {
        QVERIFY(m_dialogs->calls().isEmpty());
        QCOMPARE(contar("SELECT count(*) FROM QuorvaCash"), 0);
        return;
    }
    QCOMPARE(m_dialogs->calls().size(), 1);
    QCOMPARE(m_dialogs->calls()[0].text, QStringLiteral("Valor: Venda: 01/06/2026?"));
    // The proposal appears as the text already filled into the box, and the question repeats the
    // day exactly as it was passed in.
    QCOMPARE(m_dialogs->calls()[0].extra, proposto);
    QCOMPARE(Currency::fromVariantOrZero(scalar(QStringLiteral("SELECT valor_qc FROM QuorvaCash WHERE cod_cli = 1"))),
             reais("12,5"));
    // An empty total (nothing shown) asks nothing.
    m_dialogs->clear();
    QVERIFY(!PropostaCreditoFechamento(id, marca, QStringLiteral(" "), kTextoDia));
}

// The table lists, for each action, the writes it is expected to make, and gives one row per
// write. When an action gains a write to another table, a trigger for it belongs here, or the
// undoing of that write stays unchecked.
void TestVendaDados::falhaDesfazAAcao_data()
{
    // clang-format off
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("gatilho");
    const QList<QPair<const char *, QStringList>> casos{
        {"confirmar", {"BEFORE INSERT ON Venda"}},
        {"linha nova", {"BEFORE UPDATE ON QuorvaCash", "BEFORE INSERT ON DVENDA", "BEFORE UPDATE ON Produtos"}},
        {"alterar", {"BEFORE UPDATE ON DVENDA", "BEFORE UPDATE ON Produtos"}},
        {"excluir linha", {"BEFORE UPDATE ON Produtos", "BEFORE DELETE ON DVENDA"}},
        {"excluir produto", {"BEFORE UPDATE ON Produtos", "BEFORE DELETE ON DVENDA"}},
        {"excluir venda", {"BEFORE UPDATE ON Produtos", "BEFORE DELETE ON DVENDA", "BEFORE DELETE ON Venda"}},
        {"crédito do fechamento", {"BEFORE INSERT ON QuorvaCash"}},
    };
    for (const auto &[acao, gatilhos] : casos)
        for (const QString &g : gatilhos)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(acao), g)))
                << QString::fromUtf8(acao) << g;
    // clang-format on
}

void TestVendaDados::falhaDesfazAAcao()
{
    QFETCH(QString, acao);
    QFETCH(QString, gatilho);
    // The credit is there for the new line action, which spends 10.00 of it. Without it that
    // action would be refused before it reached the faulty write.
    credito(1, "2026-05-20", reais("50"));
    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 10, 3, reais("20"), reais("150"), {});
    SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 11, 2, reais("8"), reais("20"), {});

    // Each action is kept as a function so that it can run twice with the same arguments, first
    // with the fault and then without it. Confirming uses customer 2, since customer 1 already has
    // a header for the day and would cause no insert.
    const QMap<QString, std::function<void()>> acoes{
        {QStringLiteral("confirmar"), [] { ConfirmarVenda(2, kDia, 1); }},
        {QStringLiteral("linha nova"),
         [id] {
             SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 12, 2, reais("4"), Currency(), reais("10"));
         }},
        {QStringLiteral("alterar"), [id] { AlterarLinha(id, 10, kDia, 5, reais("20"), reais("150")); }},
        {QStringLiteral("excluir linha"), [id] { ExcluirLinha(id, 10, kDia); }},
        {QStringLiteral("excluir produto"), [id] { ExcluirProdutoDaVenda(id, 10); }},
        {QStringLiteral("excluir venda"), [id] { ExcluirVenda(id); }},
        {QStringLiteral("crédito do fechamento"),
         [this, id] {
             // The answer is queued inside the action because each of its two runs opens the box
             // and uses one up. Product 10 has 150.00 in the sale, enough for a proposal.
             m_dialogs->answer(QStringLiteral("10"));
             CriarCreditoFechamento(PropostaCreditoFechamento(id, id, QStringLiteral("170,00"), kTextoDia));
         }},
    };
    const QString antes = retrato();
    // RAISE(ABORT) undoes only the statement that hit the trigger and leaves the transaction open.
    // The earlier writes of the action vanish only if the action itself rolls back, which is what
    // the snapshot checks.
    exec(QStringLiteral("CREATE TRIGGER falha %1 BEGIN SELECT RAISE(ABORT, 'falha simulada'); END").arg(gatilho));
    // DbError is expected here and not ErroVenda. A refusal by a sale rule would mean that the
    // action stopped before the write under test.
    QVERIFY_THROWS_EXCEPTION(platform::DbError, acoes.value(acao)());
    QVERIFY(!platform::Transaction::active());
    QCOMPARE(retrato(), antes);
    // Without the fault the same action changes the database.
    exec(QStringLiteral("DROP TRIGGER falha"));
    // This second run guards against an empty proof: an action that writes nothing would pass the
    // comparison above as well.
    acoes.value(acao)();
    QVERIFY(retrato() != antes);
}

void TestVendaDados::tipoDoCabecalho()
{
    // A long-term form confirms the day with type 3; the ordinary form finds it and keeps it.
    const Cabecalho a = ConfirmarVenda(1, kDia, 3);
    QVERIFY(a.criada);
    QCOMPARE(a.tipo, 3);
    const Cabecalho b = ConfirmarVenda(1, kDia, 1);
    QCOMPARE(b.idVen, a.idVen);
    QVERIFY(!b.criada);
    // The type passed in counts only when a header is created. For an existing one the stored type
    // is returned, so a form must read tipo from the result and not assume its own.
    QCOMPARE(b.tipo, 3);
    QCOMPARE(*TipoDaVenda(a.idVen), 3);
    AlterarTipoVenda(a.idVen, 2);
    QCOMPARE(*TipoDaVenda(a.idVen), 2);
    QVERIFY(!TipoDaVenda(a.idVen + 1));
    // Both the new type and the sale have to exist. The checks below confirm that the refused
    // calls left the type at 2 and added no header.
    QVERIFY_THROWS_EXCEPTION(ErroVenda, AlterarTipoVenda(a.idVen, 99));
    QVERIFY_THROWS_EXCEPTION(ErroVenda, AlterarTipoVenda(a.idVen + 1, 1));
    QVERIFY_THROWS_EXCEPTION(ErroVenda, ConfirmarVenda(2, kDia, 99));
    QCOMPARE(*TipoDaVenda(a.idVen), 2);
    QCOMPARE(contar("SELECT count(*) FROM Venda"), 1);
}

void TestVendaDados::linhaPrevistaNovaSoBaixaQuandoEntregue()
{
    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    const QDate julho(2026, 7, 1);
    // Planned on the sale date and delivered then: the stock drops.
    SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 10, kDia, kDia, 2, reais("20"), reais("60"), {});
    QCOMPARE(estoque(10), 98);
    // The same product planned a month later, undelivered: a second line, no stock move.
    SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 10, julho, QDate(), 3, reais("20"), reais("90"), {});
    // Only a delivery moves the stock, so the 3 units for July leave it at 98.
    QCOMPARE(estoque(10), 98);
    const Linha l = *LinhaDaVenda(id, 10, julho);
    QVERIFY(!l.entregue);
    QCOMPARE(l.custo, reais("60"));
    QCOMPARE(contar("SELECT count(*) FROM DVENDA WHERE DtVenda = '2026-06-01' AND DtPrevisao = '2026-07-01'"
                    " AND DtEntrega IS NULL"),
             1);
    // One summed row in the per-product grid.
    const QList<ItemGrade> itens = ItensDaVenda(id);
    QCOMPARE(itens.size(), 1);
    QCOMPARE(itens[0].qtd, 5);
    QCOMPARE(itens[0].totVenda, reais("150"));
    // The same product and planned date again: refused, nothing written.
    const QString antes = retrato();
    // The planned day is part of what identifies a line, so the same product may appear once per
    // day. The second save for July is refused although its quantity differs.
    QVERIFY_THROWS_EXCEPTION(ErroVenda, SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 10, julho,
                                                            QDate(), 1, reais("20"), reais("30"), {}));
    QCOMPARE(retrato(), antes);
    // The credit works as for the ordinary line.
    credito(1, "2026-05-20", reais("50"));
    SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 11, julho, QDate(), 1, reais("8"), Currency(),
                        reais("10"));
    QCOMPARE(LinhaDaVenda(id, 11, julho)->qcVen, reais("10"));
    // The 10.00 is spent when the line is saved, even though the goods go out later and the stock
    // has not moved.
    QCOMPARE(SaldoCredito(QStringLiteral("1")), reais("40"));
    QCOMPARE(estoque(11), 100);
}

// The movement is the stock after the change less the stock before it. A line that stays delivered
// moves the difference, gaining or losing the delivery date moves the whole quantity, and an
// undelivered line moves nothing however its quantity changes.
void TestVendaDados::alterarLinhaPrevista_data()
{
    // clang-format off
    QTest::addColumn<int>("qtdAntes");
    QTest::addColumn<bool>("entregueAntes");
    QTest::addColumn<int>("qtdDepois");
    QTest::addColumn<bool>("entregueDepois");
    QTest::addColumn<int>("movimento");
    QTest::newRow("entregue 3 para 5, data mantida") << 3 << true << 5 << true << -2;
    QTest::newRow("entregue 3, data apagada") << 3 << true << 3 << false << 3;
    QTest::newRow("não entregue 4 recebe data") << 4 << false << 4 << true << -4;
    QTest::newRow("não entregue 4 para 6 sem data") << 4 << false << 6 << false << 0;
    // clang-format on
}

void TestVendaDados::alterarLinhaPrevista()
{
    QFETCH(int, qtdAntes);
    QFETCH(bool, entregueAntes);
    QFETCH(int, qtdDepois);
    QFETCH(bool, entregueDepois);
    QFETCH(int, movimento);
    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    const QDate julho(2026, 7, 1);
    SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 10, julho, entregueAntes ? julho : QDate(), qtdAntes,
                        reais("20"), reais("30") * qtdAntes, {});
    // Read after the first save, so the units that save may have taken are not counted in the
    // movement.
    const int antes = estoque(10);
    // The new delivery day, 2 July, differs from the planned one and from the earlier delivery, so
    // the stored date proves that it was written anew.
    AlterarLinhaPrevista(id, 10, julho, qtdDepois, reais("20"), reais("30") * qtdDepois,
                         entregueDepois ? QDate(2026, 7, 2) : QDate());
    QCOMPARE(estoque(10) - antes, movimento);
    const Linha l = *LinhaDaVenda(id, 10, julho);
    QCOMPARE(l.qtd, qtdDepois);
    QCOMPARE(l.entregue, entregueDepois);
    QCOMPARE(l.venda, reais("30") * qtdDepois);
    QCOMPARE(scalar(QStringLiteral("SELECT DtEntrega FROM DVENDA")).toString(),
             entregueDepois ? QStringLiteral("2026-07-02") : QString());
}

void TestVendaDados::linhaMarcadaNoMeioNaoBaixaDuasVezes()
{
    // The form loaded the line undelivered; the deliveries window marked it meanwhile. Giving it a
    // date again on "Ok" must not lower the stock a second time.
    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    const QDate julho(2026, 7, 1);
    SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 10, julho, QDate(), 4, reais("20"), reais("120"), {});
    // Marking returns the number of lines it changed and lowers the stock by their quantities,
    // here 4.
    QCOMPARE(MarcarEntregues(id, julho, julho), 1);
    QCOMPARE(estoque(10), 96);
    // The old state of the line has to come from the database and not from the form. Stored as
    // delivered with 4 and saved as delivered with 4, the difference is zero.
    AlterarLinhaPrevista(id, 10, julho, 4, reais("20"), reais("120"), julho);
    QCOMPARE(estoque(10), 96);
    // A line deleted meanwhile is refused.
    ExcluirLinha(id, 10, julho);
    // The call must not bring the deleted line back or pass silently, or the user would believe
    // the change was kept.
    QVERIFY_THROWS_EXCEPTION(ErroVenda, AlterarLinhaPrevista(id, 10, julho, 4, reais("20"), reais("120"), julho));
}

void TestVendaDados::exclusoesDoPrazoLongo()
{
    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    const QDate julho(2026, 7, 1);
    // An ordinary and a long-term line of one day share one header.
    SalvarLinhaNova(QStringLiteral("1"), id, kDia, kTextoDia, 11, 1, reais("8"), reais("10"), {});
    // The long-term form asks with type 3 and still gets the header made with type 1, since
    // customer and day alone decide which one is shared.
    QCOMPARE(ConfirmarVenda(1, kDia, 3).idVen, id);
    SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 10, kDia, kDia, 2, reais("20"), reais("60"), {});
    SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 10, julho, QDate(), 4, reais("20"), reais("120"), {});
    QCOMPARE(contar("SELECT count(*) FROM Venda"), 1);
    exec(QStringLiteral("UPDATE Produtos SET estoque = 100"));
    // The Delete key on an undelivered row: nothing back; on the delivered 2: 2 back.
    ExcluirLinha(id, 10, julho);
    QCOMPARE(estoque(10), 100);
    // The line is put back so that the next delete has two July and June lines to choose from, and
    // must take only the one of the given day.
    SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 10, julho, QDate(), 4, reais("20"), reais("120"), {});
    ExcluirLinha(id, 10, kDia);
    QCOMPARE(estoque(10), 102);
    // "Excluir Venda" on a delivered 2 and an undelivered 4: 2 back.
    SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 10, kDia, kDia, 2, reais("20"), reais("60"), {});
    exec(QStringLiteral("UPDATE Produtos SET estoque = 100"));
    ExcluirVenda(id);
    // Back come the 2 delivered units only. Returning the 4 undelivered ones as well would put
    // goods into stock that never left it.
    QCOMPARE(estoque(10), 102);
    QCOMPARE(contar("SELECT count(*) FROM DVENDA"), 0);
    QCOMPARE(contar("SELECT count(*) FROM Venda"), 0);
}

void TestVendaDados::gradesDoPrazoLongoEDoPlano()
{
    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 10, QDate(2026, 8, 1), QDate(), 1, reais("20"),
                        reais("30"), {});
    SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 11, kDia, kDia, 2, reais("8"), reais("20"), {});
    SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 10, kDia, kDia, 3, reais("20"), reais("90"), {});
    // The flag turns the order of the planned dates round: true puts the latest first and false
    // the earliest. Within one day the products stay in alphabetical order either way, Chá before
    // Shake.
    const QList<LinhaPrevista> novas = LinhasPrevistas(id, true);
    QCOMPARE(novas.size(), 3);
    QCOMPARE(novas[0].dtPrevisao, QDate(2026, 8, 1));
    QVERIFY(!novas[0].dtEntrega.isValid());
    QCOMPARE(novas[1].produto, QStringLiteral("Chá"));
    QCOMPARE(novas[1].dtEntrega, kDia);
    QCOMPARE(novas[2].produto, QStringLiteral("Shake"));
    const QList<LinhaPrevista> antigas = LinhasPrevistas(id, false);
    QCOMPARE(antigas[0].produto, QStringLiteral("Chá"));
    QCOMPARE(antigas[2].dtPrevisao, QDate(2026, 8, 1));
    // Lines are grouped by planned day. For 1 June the cost is 2 x 8.00 + 3 x 20.00 = 76.00
    // against 110.00 sold, which leaves 34.00.
    const QList<TotalMes> meses = TotaisPorMes(id);
    QCOMPARE(meses.size(), 2);
    QCOMPARE(meses[0].dtPrevisao, kDia);
    QCOMPARE(meses[0].qtd, 5);
    QCOMPARE(meses[0].custo, reais("76"));
    QCOMPARE(meses[0].venda, reais("110"));
    QCOMPARE(meses[0].lucro(), reais("34"));
    QCOMPARE(meses[1].venda, reais("30"));
}

// Up to 12 months the price stays as it is. Beyond that, the price of 12 months is spread over all
// of them: 100.00 x 12 / 13 = 92.3077. The result keeps four decimals, and rounding to cents is a
// separate step.
void TestVendaDados::precoDoPlano_data()
{
    // clang-format off
    QTest::addColumn<Currency>("preco");
    QTest::addColumn<int>("meses");
    QTest::addColumn<Currency>("plano");
    QTest::addColumn<QString>("valor");
    QTest::newRow("130 em 13") << reais("130") << 13 << reais("120") << "120,00";
    QTest::newRow("150 em 15") << reais("150") << 15 << reais("120") << "120,00";
    QTest::newRow("100 em 12") << reais("100") << 12 << reais("100") << "100,00";
    QTest::newRow("100 em 13") << reais("100") << 13 << reais("92,3077") << "92,31";
    QTest::newRow("100 em 15") << reais("100") << 15 << reais("80") << "80,00";
    QTest::newRow("0,0001 em 13 arredonda para 0,0001") << reais("0,0001") << 13 << reais("0,0001") << "0,00";
    QTest::newRow("1 mês") << reais("12,346") << 1 << reais("12,346") << "12,35";
    // Zero months is treated like one month, so there is no division by zero.
    QTest::newRow("0 meses") << reais("12,346") << 0 << reais("12,346") << "12,35";
    // clang-format on
}

void TestVendaDados::precoDoPlano()
{
    QFETCH(Currency, preco);
    QFETCH(int, meses);
    QFETCH(Currency, plano);
    QFETCH(QString, valor);
    QCOMPARE(PrecoDoPlano(preco, meses), plano);
    QCOMPARE(PrecoDoPlano(preco, meses).roundedToCents().toString(2), valor);
}

// Each date is one month after the one before it, not a number of months after the first. A 31
// January start therefore falls to 29 February and stays on the 29th from then on, where counting
// from the first date would return to 31 March.
void TestVendaDados::datasDoPlano_data()
{
    // clang-format off
    QTest::addColumn<QDate>("primeira");
    QTest::addColumn<int>("meses");
    QTest::addColumn<QList<QDate>>("datas"); // the first three, and the last
    QTest::newRow("31/01/2012, 3 meses, bissexto")
        << QDate(2012, 1, 31) << 3 << QList<QDate>{QDate(2012, 1, 31), QDate(2012, 2, 29), QDate(2012, 3, 29)};
    QTest::newRow("31/01/2012, 13 meses")
        << QDate(2012, 1, 31) << 13
        << QList<QDate>{QDate(2012, 1, 31), QDate(2012, 2, 29), QDate(2012, 3, 29), QDate(2013, 1, 29)};
    QTest::newRow("31/01/2011, 3 meses")
        << QDate(2011, 1, 31) << 3 << QList<QDate>{QDate(2011, 1, 31), QDate(2011, 2, 28), QDate(2011, 3, 28)};
    QTest::newRow("30/11/2026, 3 meses, vira o ano")
        << QDate(2026, 11, 30) << 3 << QList<QDate>{QDate(2026, 11, 30), QDate(2026, 12, 30), QDate(2027, 1, 30)};
    QTest::newRow("1 mês") << QDate(2026, 6, 1) << 1 << QList<QDate>{QDate(2026, 6, 1)};
    QTest::newRow("0 meses") << QDate(2026, 6, 1) << 0 << QList<QDate>{QDate(2026, 6, 1)};
    // clang-format on
}

void TestVendaDados::datasDoPlano()
{
    QFETCH(QDate, primeira);
    QFETCH(int, meses);
    QFETCH(QList<QDate>, datas);
    const QList<QDate> plano = DatasDoPlano(primeira, meses);
    // A plan has at least one date, even for zero months.
    QCOMPARE(plano.size(), std::max(meses, 1));
    // At most three dates are compared one by one, since a longer plan lists only its first three
    // and its last.
    for (int i = 0; i < std::min<qsizetype>(3, plano.size()); ++i)
        QCOMPARE(plano[i], datas[i]);
    QCOMPARE(plano.last(), datas.last());
}

void TestVendaDados::planoGravaTodosOsMeses()
{
    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    const Currency p = PrecoDoPlano(reais("130"), 13);
    // The price per month is 130.00 x 12 / 13 = 120.00, so each of the 13 lines carries 240.00 for
    // 2 units.
    SalvarPlano(id, kDia, 10, kDia, 13, true, 2, reais("20"), CobradoDaLinha(2, p.roundedToCents()));
    QCOMPARE(contar("SELECT count(*) FROM DVENDA"), 13);
    // The flag delivers the first month only, so 2 units leave the stock and not 26. The other 12
    // lines wait with no delivery date.
    QCOMPARE(estoque(10), 98);
    const Linha primeira = *LinhaDaVenda(id, 10, kDia);
    QVERIFY(primeira.entregue);
    QCOMPARE(scalar(QStringLiteral("SELECT DtEntrega FROM DVENDA WHERE DtPrevisao = '2026-06-01'")).toString(),
             QStringLiteral("2026-06-01"));
    QCOMPARE(contar("SELECT count(*) FROM DVENDA WHERE DtEntrega IS NULL AND QC_VEN IS NULL AND QTD = 2"
                    " AND Custo = 400000 AND Venda = 2400000 AND DtVenda = '2026-06-01'"),
             12);
    QCOMPARE(LinhaDaVenda(id, 10, QDate(2027, 6, 1))->qtd, 2);
    QCOMPARE(TotaisPorMes(id).size(), 13);
    // The 13 months of 240.00 add up to 3120.00, undelivered ones included.
    QCOMPARE(TotaisDaVenda(ItensDaVenda(id)).valor, reais("3120"));
    // Undelivered, a plan of 1 month writes one line and moves no stock.
    SalvarPlano(id, kDia, 11, kDia, 1, false, 1, reais("8"), reais("10"));
    QCOMPARE(contar("SELECT count(*) FROM DVENDA WHERE COD_PRO = 11"), 1);
    QCOMPARE(estoque(11), 100);
    QVERIFY_THROWS_EXCEPTION(ErroVenda, SalvarPlano(id, kDia, 12, kDia, 3, false, 0, reais("4"), reais("5")));
    // A missing sale is refused as for a single line, so no plan can be stored under a header that
    // does not exist.
    QVERIFY_THROWS_EXCEPTION(ErroVenda, SalvarPlano(id + 1, kDia, 12, kDia, 3, false, 1, reais("4"), reais("5")));
}

void TestVendaDados::planoComMesRepetidoNaoGravaNada()
{
    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    // The third month of the plan already has a line of the product.
    SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 10, QDate(2026, 8, 1), QDate(), 1, reais("20"),
                        reais("30"), {});
    const QString antes = retrato();
    try {
        // The plan runs from June to November, so the clash with 1 August comes after two months
        // that are free. Those two must not be left in the table either.
        SalvarPlano(id, kDia, 10, kDia, 6, true, 1, reais("20"), reais("30"));
        QFAIL("a plan over an existing month was written");
    } catch (const ErroVenda &e) {
        // The message is compared in full because it names the day in the way and promises that
        // nothing was saved, which the snapshot then confirms.
        QCOMPARE(e.message(),
                 QStringLiteral("Já existe uma linha deste produto para 01/08/2026. Nenhum mês foi gravado."));
    }
    QCOMPARE(retrato(), antes);
}

void TestVendaDados::creditoNoFechamentoDoPlano()
{
    const Cabecalho c = ConfirmarVenda(1, kDia, 1);
    // Product 10 is of type 2: 12 months of 10.00 make 120.00, which earns the 10.00 band.
    SalvarPlano(c.idVen, kDia, 10, kDia, 12, false, 1, reais("5"), reais("10"));
    m_dialogs->answer(QStringLiteral("10"));
    // All 12 lines are undelivered and still count, so the credit depends on what was sold and not
    // on what was handed over.
    CriarCreditoFechamento(PropostaCreditoFechamento(c.idVen, c.idVen, QStringLiteral("120,00"), kTextoDia));
    QCOMPARE(m_dialogs->calls().size(), 1);
    QCOMPARE(m_dialogs->calls()[0].extra, QStringLiteral("10"));
    QCOMPARE(contar("SELECT count(*) FROM QuorvaCash"), 1);
}

void TestVendaDados::falhaNoMeioDoPlanoDesfazTudo_data()
{
    // clang-format off
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("gatilho");
    // The fault strikes the fifth line of the plan, its stock move, the sale-type change, and the
    // second line of a marking or its stock move.
    QTest::newRow("plano: quinto mês") << "plano" << "BEFORE INSERT ON DVENDA WHEN NEW.DtPrevisao = '2026-10-01'";
    QTest::newRow("plano: estoque") << "plano" << "BEFORE UPDATE ON Produtos";
    QTest::newRow("linha prevista: estoque") << "linha prevista" << "BEFORE UPDATE ON Produtos";
    QTest::newRow("alterar prevista: data") << "alterar prevista" << "BEFORE UPDATE OF DtEntrega ON DVENDA";
    QTest::newRow("alterar prevista: estoque") << "alterar prevista" << "BEFORE UPDATE ON Produtos";
    QTest::newRow("tipo") << "tipo" << "BEFORE UPDATE ON Venda";
    // The condition lets the line of product 10 through and stops the one of product 11, so a
    // marking that saved line by line would be caught.
    QTest::newRow("marcar: segunda linha") << "marcar" << "BEFORE UPDATE ON DVENDA WHEN NEW.COD_PRO = 11";
    QTest::newRow("marcar: estoque da segunda") << "marcar" << "BEFORE UPDATE ON Produtos WHEN NEW.Cod_pro = 11";
    // clang-format on
}

void TestVendaDados::falhaNoMeioDoPlanoDesfazTudo()
{
    QFETCH(QString, acao);
    QFETCH(QString, gatilho);
    const int id = ConfirmarVenda(1, kDia, 1).idVen;
    const QDate julho(2026, 7, 1);
    // Two undelivered lines for the same day give the marking two rows to change, and the first is
    // also the line that the change action delivers.
    SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 10, julho, QDate(), 1, reais("20"), reais("30"), {});
    SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 11, julho, QDate(), 2, reais("8"), reais("20"), {});
    const QMap<QString, std::function<void()>> acoes{
        {QStringLiteral("plano"), [id] { SalvarPlano(id, kDia, 12, kDia, 6, true, 1, reais("4"), reais("5")); }},
        {QStringLiteral("linha prevista"),
         [id] {
             SalvarLinhaPrevista(QStringLiteral("1"), id, kDia, kTextoDia, 12, kDia, kDia, 1, reais("4"), reais("5"),
                                 {});
         }},
        {QStringLiteral("alterar prevista"),
         [id, julho] { AlterarLinhaPrevista(id, 10, julho, 3, reais("20"), reais("90"), julho); }},
        {QStringLiteral("tipo"), [id] { AlterarTipoVenda(id, 3); }},
        {QStringLiteral("marcar"), [id, julho] { QCOMPARE(MarcarEntregues(id, julho, julho), 2); }},
    };
    const QString antes = retrato();
    exec(QStringLiteral("CREATE TRIGGER falha %1 BEGIN SELECT RAISE(ABORT, 'falha simulada'); END").arg(gatilho));
    QVERIFY_THROWS_EXCEPTION(platform::DbError, acoes.value(acao)());
    // A failure must end the transaction as well as undo the writes. The trigger is dropped only
    // after this check, so the drop does not run inside a transaction left over from the action.
    QVERIFY(!platform::Transaction::active());
    QCOMPARE(retrato(), antes);
    exec(QStringLiteral("DROP TRIGGER falha"));
    acoes.value(acao)();
    QVERIFY(retrato() != antes);
}

// The class with Q_OBJECT is defined in this source and not in a header, so the generated moc code
// has to be included after it.
QTEST_MAIN(TestVendaDados)
#include "tst_vendadados.moc"
