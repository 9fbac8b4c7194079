// The collection slips' database work: the account as the slip window reads it, numbering,
// generation (all instalments or none), the details dialog's save, the walk of the slips still
// due, and the print's selection and page model.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ReportDocument.h"
#include "platform/ScriptedDialogs.h"
#include "sales/DocDados.h"
#include "sales/UnCodigoBarras.h"

#include <QSqlRecord>
#include <QtTest>

#include <memory>

using platform::Currency;
using platform::exec;
using platform::scalar;
using namespace doc;

namespace {

// Reads money as the screens write it, with a decimal comma and dots between thousands, as in
// "100.000.000,00".
Currency reais(const QString &text) { return Currency::parse(text).value(); }

// A slip written straight into the table: id, customer, status, due date (ISO), amount,
// addition, nosso número and its prefix.
void slip(qint64 id, int cli, const char *situacao, const QString &vencimento, const char *valor = "53,00",
          const char *acrescimo = "3,00", QVariant nn = {}, QVariant prefixo = 1)
{
    // The values follow the column list, so the prefix is bound before the nosso número. Without
    // an nn the slip's id serves as its number, which keeps the numbers of such slips distinct.
    // The amount paid is 0 and the issue date 2026-01-05 for every slip written here.
    exec(QStringLiteral(
             "INSERT INTO DOC (ID_DOC, DESC_DOC, COD_CON, COD_CLI, COD_SDC, DTEMISS_DOC, DT_DOC, "
             "VALORCOB_DOC, VALORPAG_DOC, ACRESC_DOC, PREFNOSSONRO_DOC, NOSSONRO_DOC, DVNOSSONRO_DOC, "
             "PARCELA_DOC, PARCELAS_DOC) VALUES (?, '', 1, ?, ?, '2026-01-05', ?, ?, 0, ?, ?, ?, '0', 1, 1)"),
         {id, cli, QString::fromLatin1(situacao), vencimento, reais(QString::fromLatin1(valor)).toVariant(),
          reais(QString::fromLatin1(acrescimo)).toVariant(), prefixo, nn.isValid() ? nn : QVariant(id)});
}

// Every slip row as text, to compare before and after an action that must write nothing.
QString retrato()
{
    // Ordered by id, so two dumps differ only when a row does. NULL and an empty text give the
    // same dump.
    QString s;
    QSqlQuery q = exec(QStringLiteral("SELECT * FROM DOC ORDER BY ID_DOC"));
    while (q.next()) {
        for (int i = 0; i < q.record().count(); ++i)
            s += q.value(i).toString() + QLatin1Char('|');
        s += QLatin1Char('\n');
    }
    return s;
}

// A request that passes the checks as it stands: customer 1 exists after init(), and 53,00 is
// above the addition of 3,00. Tests change single fields of it to reach one rule at a time.
PedidoGeracao pedido(const QString &total = QStringLiteral("53,00"), int parcelas = 1)
{
    PedidoGeracao p;
    p.codCli = QStringLiteral("1");
    p.primeiroVencimento = QDate(2026, 7, 10);
    p.total = reais(total);
    p.acrescimo = reais(QStringLiteral("3,00"));
    p.parcelas = parcelas;
    p.nossoNumeroInicial = 1;
    p.banco = BancoBrasil;
    return p;
}

} // namespace

// The database fixture lives as long as the whole class, while slips, customers, dialogs and clock
// are set afresh around each test and each data row. A test that changes another table leaves that
// change for the ones after it, unless init() sets it back.
class TestDocDados : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void contaCorrente();
    void numeracao();
    void geracao_data();
    void geracao();
    void geracaoComFalhaNaoGravaNada();
    void listaOrdenadaPorVencimento();

    void detalhe_data();
    void detalhe();
    void nossoNumeroDeOutroDOC();
    void aVencer();

    void selecaoDaImpressao_data();
    void selecaoDaImpressao();
    void idsDoTexto();
    void modeloDaPagina();
    void codigoQueFalhaNaoImprime();

private:
    std::unique_ptr<DataModuleFixture> m_fixture;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
};

void TestDocDados::initTestCase() { m_fixture = std::make_unique<DataModuleFixture>(); }

void TestDocDados::init()
{
    // The trigger is dropped here too, because geracaoComFalhaNaoGravaNada stops at its first
    // failed check and would then leave it in the shared database, where it blocks third
    // instalments.
    for (const char *sql : {"DROP TRIGGER IF EXISTS falha", "DELETE FROM DOC", "DELETE FROM Cliente"})
        exec(QString::fromLatin1(sql));
    // Puts back the bank that selecaoDaImpressao changes. The 1234567 must match the number
    // modeloDaPagina passes to MontarCodigoBarras, or the expected bar code differs from the
    // printed one.
    exec(QStringLiteral("UPDATE CONTADOC SET COD_BAN = 1, NROCONVENIO_CCB = 1234567 WHERE COD_CON = 1"));
    // The trailing blanks in Maria's address and city are needed by modeloDaPagina, which expects
    // them cut. Ana has the higher code but the earlier name, so the print order shows which of
    // the two it sorts by.
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome, endereco, cidade) VALUES "
                        "(1, 'Maria', 'Rua A, 10   ', 'Recife  '), (2, 'Ana', 'Rua B', 'Olinda')"));
    m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    // The day decides results: new slips are issued on 2026-06-01, and the year gives the 748
    // prefix 262 that several expectations contain.
    platform::Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
}

void TestDocDados::cleanup()
{
    m_dialogs.reset();
    platform::Clock::reset();
    // Runs after every test and data row, so an action that ends without closing its transaction
    // is caught at once instead of disturbing the next one.
    QVERIFY(!platform::Transaction::active());
}

void TestDocDados::contaCorrente()
{
    // Covers three readings at once: a check digit with blanks is trimmed to "5", a NULL account
    // number becomes 0, and the raw 25000 is 2,50.
    exec(QStringLiteral("UPDATE CONTADOC SET NROAGENCIA_CON = 1234, DVNROAGENCIA_CON = ' 5 ', NROCONTA_CON = NULL, "
                        "DVNROCONTA_CON = 'X', ACRESCIMO_CON = 25000 WHERE COD_CON = 1"));
    ContaCorrente c = LerContaCorrente();
    QVERIFY(c.existe);
    QCOMPARE(c.banco, 1);
    QCOMPARE(c.agencia, 1234);
    QCOMPARE(c.agenciaDV, QStringLiteral("5"));
    QCOMPARE(c.conta, 0); // empty shows 0
    QCOMPARE(c.contaDV, QStringLiteral("X"));
    QCOMPARE(c.acrescimo, reais(QStringLiteral("2,50")));

    // No commit follows, so the DELETE is undone when t goes out of scope. Later tests depend on
    // that, since they UPDATE the row with COD_CON = 1 and never insert one.
    platform::Transaction t; // the row goes only for this check
    exec(QStringLiteral("DELETE FROM CONTADOC"));
    c = LerContaCorrente();
    // Without a row the numbers read 0 and both check digits read "0", not an empty text; existe
    // is what tells this apart from an account full of zeros.
    QVERIFY(!c.existe);
    QCOMPARE(c.agencia, 0);
    QCOMPARE(c.conta, 0);
    QCOMPARE(c.agenciaDV, QStringLiteral("0"));
    QCOMPARE(c.contaDV, QStringLiteral("0"));
}

void TestDocDados::numeracao()
{
    // The prefix is the year's last two digits followed by a 2, kept as a number: 2026 gives 262,
    // while 2005 gives 52 because the leading zero of 05 is lost.
    QCOMPARE(PrefixoSicredi(QDate(2026, 3, 1)), 262);
    QCOMPARE(PrefixoSicredi(QDate(2005, 3, 1)), 52);
    QCOMPARE(PrefixoSicredi(QDate(2012, 3, 1)), 122);
    // An empty table gives 0 rather than an error, so the highest plus one starts at 1.
    QCOMPARE(MaxIdDOC(), 0);
    QCOMPARE(MaxNN(BancoBrasil), 0);
    slip(7, 1, "A", QStringLiteral("2026-07-01"), "53,00", "3,00", 50, 1);
    slip(9, 1, "A", QStringLiteral("2026-07-01"), "53,00", "3,00", 10, 262);
    slip(8, 1, "A", QStringLiteral("2026-07-01"), "53,00", "3,00", 11, 252);
    QCOMPARE(MaxIdDOC(), 9);
    QCOMPARE(MaxNN(BancoBrasil), 50);
    // 50 lies under prefix 1 and 11 under 252, the prefix of 2025; neither counts for 2026, which
    // leaves 10.
    QCOMPARE(MaxNN(BancoSicredi), 10); // this year's prefix only
    // ProximoDOC returns the first free number from its argument upwards: 10 and 11 are taken, so
    // 12. It fills gaps and does not jump past the highest number, 50, and a free argument such as
    // 1 comes back unchanged.
    QCOMPARE(ProximoDOC(10), 12);      // 11 is used under another prefix
    QCOMPARE(ProximoDOC(1), 1);
    QCOMPARE(ProximoDOC(50), 51);
}

// A row with a text in problema expects a refusal, and geracao() then leaves the columns after it
// unread. In the other rows vencimentos and nossosNumeros must have the same length, because both
// are read with one index.
void TestDocDados::geracao_data()
{
    // clang-format off
    QTest::addColumn<QString>("total");
    QTest::addColumn<QDate>("primeiro");
    QTest::addColumn<int>("parcelas");
    QTest::addColumn<qint64>("inicio");
    QTest::addColumn<int>("banco");
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("problema");
    QTest::addColumn<QStringList>("vencimentos");
    QTest::addColumn<QList<qint64>>("nossosNumeros"); // -1: NULL
    QTest::addColumn<qint64>("prefixo");              // -1: NULL
    QTest::addColumn<qint64>("proximo");

    const QDate jul(2026, 7, 10);
    // The total includes the addition of 3,00 and must be greater than it: 3,00 is refused, and
    // 3,01 in the next row passes.
    QTest::newRow("3,00 recusado") << "3,00" << jul << 1 << qint64(1) << 1 << "1"
                                   << "Para gerar DOC o valor deve ser maior que $ 3,00." << QStringList()
                                   << QList<qint64>() << qint64(1) << qint64(1);
    QTest::newRow("3,01 aceito") << "3,01" << jul << 1 << qint64(1) << 1 << "1" << ""
                                 << QStringList{"2026-07-10"} << QList<qint64>{1} << qint64(1) << qint64(2);
    // Each due date is reckoned from the one before it, so a day cut short in February stays
    // short: 31 January, 29 February, then 29 March and not 31 March. In 2013 the same walk gives
    // the 28th twice.
    QTest::newRow("31/01 x 3 em 2012") << "53,00" << QDate(2012, 1, 31) << 3 << qint64(1) << 1 << "1" << ""
                                       << QStringList{"2012-01-31", "2012-02-29", "2012-03-29"}
                                       << QList<qint64>{1, 2, 3} << qint64(1) << qint64(4);
    QTest::newRow("31/01 x 3 em 2013") << "53,00" << QDate(2013, 1, 31) << 3 << qint64(1) << 1 << "1" << ""
                                       << QStringList{"2013-01-31", "2013-02-28", "2013-03-28"}
                                       << QList<qint64>{1, 2, 3} << qint64(1) << qint64(4);
    // Zero instalments is no error: nothing is written, and the next number stays 5 even though 5
    // is already in use.
    QTest::newRow("0 parcelas") << "53,00" << jul << 0 << qint64(5) << 1 << "1" << "" << QStringList()
                                << QList<qint64>() << qint64(1) << qint64(5);
    // 5 belongs to prefix 1 and 6 to prefix 262, yet both are passed over for bank 1. The slips
    // get 7 and 8, and the next is 9.
    QTest::newRow("5 e 6 usados a partir de 5") << "53,00" << jul << 2 << qint64(5) << 1 << "1" << ""
                                                << QStringList{"2026-07-10", "2026-08-10"} << QList<qint64>{7, 8}
                                                << qint64(1) << qint64(9);
    // 10 is in use under prefix 252, another year's, and is still passed over: the new slips take
    // 11 and 12 under 262.
    QTest::newRow("748 ao lado de outro prefixo") << "53,00" << jul << 2 << qint64(10) << 748 << "1" << ""
                                                  << QStringList{"2026-07-10", "2026-08-10"}
                                                  << QList<qint64>{11, 12} << qint64(262) << qint64(13);
    // For bank 237 both the nosso número and the prefix are stored as NULL, but the returned
    // number still moves on from 3 to 4.
    QTest::newRow("outro banco sem nosso número") << "53,00" << jul << 1 << qint64(3) << 237 << "1" << ""
                                                  << QStringList{"2026-07-10"} << QList<qint64>{-1} << qint64(-1)
                                                  << qint64(4);
    QTest::newRow("sem data") << "53,00" << QDate() << 1 << qint64(1) << 1 << "1" << "Informe a data da 1ª parcela."
                              << QStringList() << QList<qint64>() << qint64(1) << qint64(1);
    QTest::newRow("cliente inexistente") << "53,00" << jul << 1 << qint64(1) << 1 << "99" << "Código Não Cadastrado"
                                         << QStringList() << QList<qint64>() << qint64(1) << qint64(1);
    // In cents 100.000.000,00 takes eleven digits; the row below, 99.999.999,99, is the largest
    // amount that fits in ten and is accepted.
    QTest::newRow("valor além do código") << "100.000.000,00" << jul << 1 << qint64(1) << 1 << "1"
                                          << "O valor digitado não é válido." << QStringList() << QList<qint64>()
                                          << qint64(1) << qint64(1);
    QTest::newRow("logo abaixo do limite") << "99.999.999,99" << jul << 1 << qint64(1) << 1 << "1" << ""
                                           << QStringList{"2026-07-10"} << QList<qint64>{1} << qint64(1) << qint64(2);
    // clang-format on
}

void TestDocDados::geracao()
{
    QFETCH(QString, total);
    QFETCH(QDate, primeiro);
    QFETCH(int, parcelas);
    QFETCH(qint64, inicio);
    QFETCH(int, banco);
    QFETCH(QString, cliente);
    QFETCH(QString, problema);
    QFETCH(QStringList, vencimentos);
    QFETCH(QList<qint64>, nossosNumeros);
    QFETCH(qint64, prefixo);
    QFETCH(qint64, proximo);

    // Existing slips: 5 under prefix 1 and 6 under this year's 748 prefix, 11 of another year;
    // their ids run to 40 for the new ones to follow.
    slip(38, 2, "P", QStringLiteral("2026-01-10"), "53,00", "3,00", 5, 1);
    slip(39, 2, "A", QStringLiteral("2026-01-10"), "53,00", "3,00", 6, 262);
    slip(40, 2, "A", QStringLiteral("2026-01-10"), "53,00", "3,00", 10, 252);
    // Taken after the three older slips are in, so a refused request has to leave exactly these.
    const QString antes = retrato();

    PedidoGeracao p = pedido(total, parcelas);
    p.primeiroVencimento = primeiro;
    p.nossoNumeroInicial = inicio;
    p.banco = banco;
    p.codCli = cliente;
    QCOMPARE(ProblemaGeracao(p), problema);
    if (!problema.isEmpty()) {
        // GerarDOC refuses by itself what ProblemaGeracao reports, so a caller that did not ask
        // first still writes nothing.
        QVERIFY_THROWS_EXCEPTION(ErroDOC, GerarDOC(p));
        QCOMPARE(retrato(), antes);
        return;
    }
    const ResultadoGeracao r = GerarDOC(p);
    QCOMPARE(r.proximoNossoNumero, proximo);
    QCOMPARE(r.ids.size(), vencimentos.size());
    // Ids above 40 can belong only to the slips just generated, since the older ones end there.
    // The value(n) calls below count along this column list, so a column put in the middle shifts
    // them.
    QSqlQuery q = exec(
        QStringLiteral("SELECT ID_DOC, DT_DOC, NOSSONRO_DOC, PREFNOSSONRO_DOC, VALORCOB_DOC, ACRESC_DOC, "
                       "COD_SDC, DTEMISS_DOC, VALORPAG_DOC, DTPAG_DOC, DVNOSSONRO_DOC, PARCELA_DOC, "
                       "PARCELAS_DOC, COD_CON, COD_CLI, DESC_DOC FROM DOC WHERE ID_DOC > 40 ORDER BY ID_DOC"));
    for (int i = 0; i < vencimentos.size(); ++i) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 41 + i); // ids from the highest + 1
        QCOMPARE(r.ids.at(i), 41 + i);
        QCOMPARE(q.value(1).toString(), vencimentos.at(i));
        if (nossosNumeros.at(i) < 0)
            QVERIFY(q.value(2).isNull());
        else
            QCOMPARE(q.value(2).toLongLong(), nossosNumeros.at(i));
        if (prefixo < 0)
            QVERIFY(q.value(3).isNull());
        else
            QCOMPARE(q.value(3).toLongLong(), prefixo);
        // The total is charged on every instalment and not divided among them: 53,00 in three
        // instalments makes three slips of 53,00.
        QCOMPARE(Currency::fromVariantOrZero(q.value(4)), reais(total)); // addition included
        QCOMPARE(Currency::fromVariantOrZero(q.value(5)), reais(QStringLiteral("3,00")));
        QCOMPARE(q.value(6).toString(), QStringLiteral("A"));
        QCOMPARE(q.value(7).toString(), QStringLiteral("2026-06-01"));
        QCOMPARE(q.value(8).toLongLong(), 0);
        QVERIFY(q.value(9).isNull());
        if (prefixo >= 0)
            QCOMPARE(q.value(10).toString(), QStringLiteral("0")); // the column is text
        QCOMPARE(q.value(11).toInt(), i + 1);
        QCOMPARE(q.value(12).toInt(), parcelas);
        QCOMPARE(q.value(13).toInt(), 1);
        QCOMPARE(q.value(14).toInt(), 1);
        QCOMPARE(q.value(15).toString(), QString());
    }
    // Catches a slip too many. With 0 instalments the loop does not run, and this check alone
    // shows that nothing was inserted.
    QVERIFY(!q.next());
    QVERIFY(m_dialogs->calls().isEmpty());
}

void TestDocDados::geracaoComFalhaNaoGravaNada()
{
    slip(3, 2, "A", QStringLiteral("2026-01-10"));
    const QString antes = retrato();
    // The trigger lets instalments 1 and 2 through and refuses the third of four, so there are
    // written rows for the rollback to take back.
    exec(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON DOC WHEN NEW.PARCELA_DOC = 3 "
                        "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END"));
    QVERIFY_THROWS_EXCEPTION(platform::DbError, GerarDOC(pedido(QStringLiteral("53,00"), 4)));
    QCOMPARE(retrato(), antes);
    exec(QStringLiteral("DROP TRIGGER falha"));
    // The same request now succeeds with the ids right after 3, so the failed attempt used up
    // none.
    QCOMPARE(GerarDOC(pedido(QStringLiteral("53,00"), 4)).ids, (QList<qint64>{4, 5, 6, 7}));
}

void TestDocDados::listaOrdenadaPorVencimento()
{
    slip(5, 1, "A", QStringLiteral("2026-08-01"));
    slip(3, 1, "A", QStringLiteral("2026-09-01"));
    slip(4, 1, "A", QStringLiteral("2026-08-01"));
    slip(6, 2, "A", QStringLiteral("2026-01-01"));
    QList<qint64> ids;
    for (const LinhaDOC &l : ListaDOC(QStringLiteral(" 1 ")))
        ids.append(l.id);
    // 4 and 5 fall due on the same day and are ordered by id; 3 falls due a month later and comes
    // last. Slip 6 is the earliest but belongs to customer 2.
    QCOMPARE(ids, (QList<qint64>{4, 5, 3}));
    // A code that is not wholly a number matches no customer, instead of being read as 1. Blanks
    // around it, as in the call above, do no harm.
    QVERIFY(ListaDOC(QStringLiteral("1a")).isEmpty());
    const LinhaDOC l = *LerDOC(5);
    QCOMPARE(l.valorCobrado, reais(QStringLiteral("53,00")));
    QCOMPARE(l.acrescimo, reais(QStringLiteral("3,00")));
    QCOMPARE(l.vencimento, QDate(2026, 8, 1));
    QVERIFY(!LerDOC(77));
}

void TestDocDados::detalhe_data()
{
    // clang-format off
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("acrescimo");
    QTest::addColumn<QString>("pago");
    QTest::addColumn<QDate>("pagamento");
    QTest::addColumn<QString>("problema");
    QTest::addColumn<QString>("situacaoGravada");
    QTest::addColumn<QString>("cobradoGravado");

    const QDate dia(2026, 6, 1);
    // The stored 53,00 is shown as 50,00 without its addition of 3,00. Saving adds the new
    // addition to that, 50,00 + 5,00 = 55,00.
    QTest::newRow("acréscimo de 3,00 para 5,00") << "A" << "5,00" << "0,00" << QDate() << "" << "A" << "55,00";
    QTest::newRow("acréscimo mantido") << "A" << "3,00" << "0,00" << QDate() << "" << "A" << "53,00";
    QTest::newRow("pago 0 não pede data") << "A" << "3,00" << "0,00" << QDate() << "" << "A" << "53,00";
    // A payment above zero turns an open A into P. The X rows further down show that X keeps its
    // status when paid, yet still needs the payment date.
    QTest::newRow("pago vira P") << "A" << "3,00" << "53,00" << dia << "" << "P" << "53,00";
    QTest::newRow("pago sem data") << "A" << "3,00" << "53,00" << QDate() << "Informe a Data do Pagamento." << ""
                                   << "";
    QTest::newRow("X com pagamento fica X") << "X" << "3,00" << "10,00" << dia << "" << "X" << "53,00";
    QTest::newRow("X com pagamento sem data") << "X" << "3,00" << "10,00" << QDate()
                                              << "Informe a Data do Pagamento." << "" << "";
    // clang-format on
}

void TestDocDados::detalhe()
{
    QFETCH(QString, situacao);
    QFETCH(QString, acrescimo);
    QFETCH(QString, pago);
    QFETCH(QDate, pagamento);
    QFETCH(QString, problema);
    QFETCH(QString, situacaoGravada);
    QFETCH(QString, cobradoGravado);

    slip(1, 1, "A", QStringLiteral("2026-07-01"), "53,00", "3,00", 20, 1);
    const QString antes = retrato();
    // The dialog shows the amount without the addition.
    LinhaDOC d = *LerDOC(1);
    d.valorCobrado -= d.acrescimo;
    QCOMPARE(d.valorCobrado, reais(QStringLiteral("50,00")));
    d.situacao = situacao;
    d.acrescimo = reais(acrescimo);
    d.valorPago = reais(pago);
    d.pagamento = pagamento;
    // The number as stored goes along with the save, so that SalvarDetalhe can tell a changed
    // nosso número from one left alone.
    const std::optional<qint64> anterior = d.nossoNumero;
    if (!problema.isEmpty()) {
        // Caught by hand because the message matters here: the macro for thrown exceptions checks
        // only the type.
        try {
            SalvarDetalhe(d, anterior);
            QFAIL("saved");
        } catch (const ErroDOC &e) {
            QCOMPARE(e.message(), problema);
        }
        QCOMPARE(retrato(), antes);
        return;
    }
    SalvarDetalhe(d, anterior);
    const LinhaDOC gravado = *LerDOC(1);
    QCOMPARE(gravado.situacao, situacaoGravada);
    QCOMPARE(gravado.valorCobrado, reais(cobradoGravado));
    QCOMPARE(gravado.acrescimo, reais(acrescimo));
    QCOMPARE(gravado.pagamento, pagamento);
    QCOMPARE(gravado.valorPago, reais(pago));
}

void TestDocDados::nossoNumeroDeOutroDOC()
{
    slip(1, 1, "A", QStringLiteral("2026-07-01"), "53,00", "3,00", 20, 1);
    slip(2, 1, "A", QStringLiteral("2026-08-01"), "53,00", "3,00", 21, 262);
    slip(3, 1, "A", QStringLiteral("2026-09-01"), "53,00", "3,00", 20, 1); // already shares 20 with 1
    const QString antes = retrato();
    LinhaDOC d = *LerDOC(1);
    d.valorCobrado -= d.acrescimo;
    // The number is refused although slip 2 carries it under prefix 262 and slip 1 has prefix 1:
    // ownership is judged by the number without its prefix.
    d.nossoNumero = 21; // slip 2's, under another prefix
    try {
        SalvarDetalhe(d, 20);
        QFAIL("saved");
    } catch (const ErroDOC &e) {
        QCOMPARE(e.message(), QStringLiteral("Este Nosso Número já pertence a outro DOC."));
    }
    QCOMPARE(retrato(), antes);
    // Unchanged, a shared number does not stop the settlement.
    d.nossoNumero = 20;
    // Old and new number are both 20 here, so the search for another owner must not stop the save,
    // even though slip 3 has 20 as well. d still holds the amount without its addition, as
    // SalvarDetalhe expects.
    d.valorPago = reais(QStringLiteral("53,00"));
    d.pagamento = QDate(2026, 6, 1);
    SalvarDetalhe(d, 20);
    QCOMPARE(LerDOC(1)->situacao, QStringLiteral("P"));
    // A free number is taken.
    d.nossoNumero = 99;
    SalvarDetalhe(d, 20);
    QCOMPARE(*LerDOC(1)->nossoNumero, 99);
}

void TestDocDados::aVencer()
{
    const QDate hoje(2026, 6, 1);
    slip(1, 1, "A", QStringLiteral("2026-05-31")); // yesterday
    slip(2, 1, "A", QStringLiteral("2026-06-01")); // today
    slip(3, 1, "P", QStringLiteral("2026-07-01"));
    slip(4, 1, "X", QStringLiteral("2026-07-02"));
    slip(5, 1, "A", QStringLiteral("2026-08-01"));
    const QList<LinhaDOC> lista = ListaDOC(QStringLiteral("1"));
    // Slips due today count, those of yesterday do not. 3 and 4 fall due later but are P and X,
    // and only A is still open.
    QCOMPARE(IdsAVencer(lista, 0, hoje), (QList<qint64>{2, 5}));
    QCOMPARE(IdsAVencer(lista, 2, hoje), (QList<qint64>{5}));
    // The same comma and blank form that IdsDoTexto splits back into ids.
    QCOMPARE(JuntarIds(IdsAVencer(lista, 0, hoje)), QStringLiteral("2, 5"));
    QVERIFY(IdsAVencer({}, 0, hoje).isEmpty());
}

void TestDocDados::selecaoDaImpressao_data()
{
    // clang-format off
    QTest::addColumn<QString>("ids");
    QTest::addColumn<int>("banco");
    QTest::addColumn<QList<qint64>>("impressos");

    QTest::newRow("pago") << "2" << 1 << QList<qint64>();
    QTest::newRow("cancelado") << "3" << 1 << QList<qint64>();
    // The very ids that print for bank 1 in the next row give nothing when the account belongs to
    // bank 748.
    QTest::newRow("banco 748") << "1, 4, 5" << 748 << QList<qint64>();
    // Ana's two slips come first, 5 due in August before 4 in September, then Maria's 1. The ids
    // were asked for in another order, which does not count.
    QTest::newRow("três de dois clientes") << "1, 4, 5" << 1 << QList<qint64>{5, 4, 1};
    QTest::newRow("um só") << "4" << 1 << QList<qint64>{4};
    QTest::newRow("texto estranho") << "1; DROP TABLE DOC" << 1 << QList<qint64>();
    // clang-format on
}

void TestDocDados::selecaoDaImpressao()
{
    QFETCH(QString, ids);
    QFETCH(int, banco);
    QFETCH(QList<qint64>, impressos);
    exec(QStringLiteral("UPDATE CONTADOC SET COD_BAN = ? WHERE COD_CON = 1"), {banco});
    slip(1, 1, "A", QStringLiteral("2026-07-01"));
    slip(2, 1, "P", QStringLiteral("2026-07-01"));
    slip(3, 1, "X", QStringLiteral("2026-07-01"));
    slip(4, 2, "A", QStringLiteral("2026-09-01"));
    slip(5, 2, "A", QStringLiteral("2026-08-01"));
    QStringList avisos;
    const platform::ReportData dados = DadosImpressao(IdsDoTexto(ids), &avisos);
    QList<qint64> obtidos;
    // The column is looked up by name, so the test does not depend on where ID_DOC stands in the
    // report data.
    for (int i = 0; i < dados.rowCount(); ++i)
        obtidos.append(dados.value(i, dados.column(QStringLiteral("ID_DOC"))).toLongLong());
    QCOMPARE(obtidos, impressos); // Ana before Maria, each by due date
    QVERIFY(avisos.isEmpty());
    QVERIFY(m_dialogs->calls().isEmpty());
    // All five slips are still there: the words in "texto estranho" were not run as a statement.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM DOC")).toInt(), 5);
}

void TestDocDados::idsDoTexto()
{
    QCOMPARE(IdsDoTexto(QStringLiteral("1, 2, 3")), (QList<qint64>{1, 2, 3}));
    QCOMPARE(IdsDoTexto(QStringLiteral("7")), (QList<qint64>{7}));
    // The text is cut at its commas and each piece must be a number as a whole. "2 OR 1=1" is
    // dropped entirely, not shortened to 2, and its neighbours stay.
    QCOMPARE(IdsDoTexto(QStringLiteral("1, 2 OR 1=1, 3")), (QList<qint64>{1, 3}));
    QVERIFY(IdsDoTexto(QString()).isEmpty());
}

void TestDocDados::modeloDaPagina()
{
    slip(1, 1, "A", QStringLiteral("2026-07-01"), "53,00", "3,00", 20, 1);
    slip(2, 2, "A", QStringLiteral("2026-07-01"), "40,00", "0,00", 21, 1);
    // Emptied so that the first layout has no text box content to show; the row inserted near the
    // end then makes the difference.
    exec(QStringLiteral("DELETE FROM OBSDOC"));
    QStringList avisos;
    const platform::ReportData dados = DadosImpressao({1, 2}, &avisos);
    QCOMPARE(dados.rowCount(), 2);
    const platform::ReportDocument pagina =
        platform::layoutReport(LayoutDOC(TextoDOC(), QStringLiteral("Distribuidora"), QStringLiteral("11-1234567")),
                               dados);
    QCOMPARE(pagina.pageCount(), 2);
    QCOMPARE(pagina.documentName(), QStringLiteral("DOC BB"));
    // Pages count from 0 and follow the print order, one slip to a page: Ana's slip 2 is page 0
    // and Maria's slip 1 is page 1.
    const QString p2 = pagina.dumpPage(1); // Maria's
    // The address and city cut at their trailing blanks, on the receipt and on the slip.
    QCOMPARE(p2.count(QStringLiteral("\"Rua A, 10\"")), 2);
    QCOMPARE(p2.count(QStringLiteral("\"Recife\"")), 2);
    QVERIFY(!p2.contains(QStringLiteral("richtext"))); // no OBSDOC row: the text box is empty
    // Built from the values stored for slip 1 and its account, so the page is compared with what
    // the bar code functions give for the same input. Change the slip above and these arguments
    // must change too.
    const CodigoBarrasDOC cb = MontarCodigoBarras(1, 9, 1234567, QDate(2026, 7, 1), reais(QStringLiteral("53,00")), 20,
                                                  1);
    // The quotes around the text belong to the match: a line that was cut or run together with
    // another would not be found.
    QVERIFY2(p2.contains(QStringLiteral("\"%1\"").arg(MontarLinhaDigitavel(cb.codigo))), qPrintable(p2)); // whole
    QVERIFY(p2.contains(QStringLiteral("barcode")));
    QVERIFY(p2.contains(cb.codigo));
    QVERIFY(p2.contains(QStringLiteral("\"%1\"").arg(cb.nossoNumero)));
    // The amount charged less its addition, 53,00 - 3,00.
    QVERIFY(p2.contains(QStringLiteral("\"50,00\""))); // Mensalidade
    QVERIFY(p2.contains(QStringLiteral("\"53,00\""))); // Valor Cobrado and the receipt's
    QVERIFY(p2.contains(QStringLiteral("\"000001\"")));
    QVERIFY(p2.contains(QStringLiteral("\"Distribuidora\"")));
    QVERIFY(avisos.isEmpty());

    // Every item lies inside the paper, above the 5.96 mm the slip leaves at its foot.
    for (int i = 0; i < pagina.pageCount(); ++i)
        for (const platform::PageItem &it : pagina.page(i).items) {
            // On a sheet of 210 x 297 mm this allows 12 to 195 mm across and down to 291.04 mm;
            // the 0.01 takes up rounding.
            QVERIFY(it.rectMm.left() >= 12.0 - 0.01 && it.rectMm.right() <= 210.0 - 15.0 + 0.01);
            QVERIFY2(it.rectMm.bottom() <= 297.0 - 5.96 + 0.01, qPrintable(it.text));
        }

    exec(QStringLiteral("INSERT INTO OBSDOC (COD_TPC, TEXTO) VALUES (1, '<p><b>Obrigado</b></p>')"));
    // The same report data is laid out again: the message comes in through TextoDOC(), read at
    // this call, so the new row shows without fetching the slips again.
    const QString comTexto = platform::layoutReport(LayoutDOC(TextoDOC(), QString(), QString()), dados).dumpPage(0);
    QVERIFY(comTexto.contains(QStringLiteral("richtext")));
    QVERIFY(comTexto.contains(QStringLiteral("Obrigado")));
}

void TestDocDados::codigoQueFalhaNaoImprime()
{
    // A due date before the bar code's base date leaves a sign in the code: no bank reads it.
    slip(1, 1, "A", QStringLiteral("1997-01-01"), "53,00", "3,00", 20, 1);
    slip(2, 1, "A", QStringLiteral("1997-02-01"), "53,00", "3,00", 21, 1);
    QStringList avisos;
    const platform::ReportData dados = DadosImpressao({1, 2}, &avisos);
    QCOMPARE(dados.rowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // Both slips keep their row, but the bar code and the typed line are left empty instead of
        // holding a code that cannot be read.
        QCOMPARE(dados.value(i, dados.column(QStringLiteral("CodigoBarras"))).toString(), QString());
        QCOMPARE(dados.value(i, dados.column(QStringLiteral("LinhaDigitavel"))).toString(), QString());
    }
    // Both slips fail, yet the warning is added a single time for the whole print.
    QCOMPARE(avisos.count(QStringLiteral("Erro no Código de Barras! - Parar de emitir os DOCs.")), 1); // once
    QVERIFY(m_dialogs->calls().isEmpty()); // gathered, not shown
}

QTEST_MAIN(TestDocDados)
#include "tst_docdados.moc"
