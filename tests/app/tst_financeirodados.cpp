// Income entries, expenses and cheques through their data units, on a real database: the month
// mapping, one entry per account and day, the day's expenses and their cascades, the cheque's
// proposal, identity and total.

#include "DataModuleTest.h"
#include "TestSupport.h"

#include "app/Lembretes.h"
#include "data/Cadastro.h"
#include "platform/Database.h"
#include "platform/RegisterController.h"
#include "platform/ScriptedDialogs.h"
#include "sales/ChequeDados.h"
#include "sales/DespesaDados.h"
#include "sales/MovimentoDados.h"
#include "sales/ValoresDigitados.h"

#include <QtTest>

using namespace financeiro;
using platform::Currency;
using platform::exec;
using platform::scalar;

namespace {

// The parse result is dereferenced unchecked, so this is only for literals known to parse. The raw
// value counts ten-thousandths: "12,50" gives 125000.
Currency reais(const char *texto) { return *Currency::parse(QString::fromUtf8(texto)); }

// A placeholder cannot stand for a table name, so the name is joined into the SQL; pass only fixed
// names.
int contar(const QString &tabela) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }

// Inserts the row directly, without SalvarCheque, so the reading tests can set up rows on their
// own. A codCli of 0 is stored as NULL, a cheque of nobody; valorRaw is in ten-thousandths, so
// 10000 is 1,00.
void cheque(int codCli, const QString &banco, const QString &agencia, const QString &conta, const QString &numero,
            const QString &vencimento, qint64 valorRaw)
{
    exec(QStringLiteral("INSERT INTO Cheque (cod_cli, Banco, Agencia, Conta, Cheque, Vencimento, Valor, Nome) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, 'Titular')"),
         {codCli == 0 ? QVariant() : QVariant(codCli), banco, agencia, conta, numero, vencimento, valorRaw});
}

} // namespace

// The slots go through the data units and then often read the tables with plain SQL, so that a
// unit's reading and writing cannot hide the same mistake from each other. The inherited m_dialogs
// answers the questions asked by the register controllers.
class TestFinanceiroDados : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void mesDaPosicao_data();
    void mesDaPosicao();
    void valoresDigitados_data();
    void valoresDigitados();
    void umLancamentoPorContaEDia();
    void contasComMesmaDescricao();

    void despesasDoDiaMaisNovasPrimeiro();
    void cascatas();
    void proximoCodigoHistorico();
    void despesaComHistoricoExcluido();

    void propostaDoCheque_data();
    void propostaDoCheque();
    void identidadeDoCheque();
    void totalExato();
    void regrasDoNumeroEDoVencimento();
    void chequeSemVencimentoELembrete();
};

// Runs before each slot and each data row. Several tests compare the count of a whole table, so
// they rely on starting without the rows of the test before.
void TestFinanceiroDados::init() { openData(); }

void TestFinanceiroDados::cleanup() { closeData(); }

void TestFinanceiroDados::mesDaPosicao_data()
{
    // clang-format off
    QTest::addColumn<int>("posicao");
    QTest::addColumn<int>("mes");
    QTest::newRow("janeiro") << 0 << 1;
    QTest::newRow("dezembro") << 11 << 12;
    // Position -1 means no item of the list is chosen, and month 0 is its counterpart.
    QTest::newRow("digitado") << -1 << 0;
    // clang-format on
}

void TestFinanceiroDados::mesDaPosicao()
{
    QFETCH(int, posicao);
    QFETCH(int, mes);
    QCOMPARE(MesDaPosicao(posicao), mes);
    // The two functions must undo each other: 11 gives 12 and back, -1 gives 0 and back.
    QCOMPARE(PosicaoDoMes(mes), posicao);
    const QStringList meses = ListaMeses();
    QCOMPARE(meses.size(), 12);
    // Without a chosen item there is no list entry to read. For the others, the name in the list
    // must equal the one stored in Meses under that month's number.
    if (posicao >= 0)
        QCOMPARE(scalar(QStringLiteral("SELECT nome_mes FROM Meses WHERE cod_mes = ?"), {mes}).toString(),
                 meses.at(posicao));
}

void TestFinanceiroDados::valoresDigitados_data()
{
    // clang-format off
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aceito");
    // Expected value in ten-thousandths; -1 marks an accepted text that yields no value.
    QTest::addColumn<qint64>("raw");
    QTest::newRow("vírgula") << "12,50" << true << qint64(125000);
    // The dot groups thousands and the comma starts the decimals: 1234.5 times 10000 is 12345000.
    QTest::newRow("milhar") << "1.234,5" << true << qint64(12345000);
    // Blank input is accepted as "no value", which is different from zero.
    QTest::newRow("vazio") << "  " << true << qint64(-1);
    // For refused texts the raw column is only a filler, since the exception comes before it is
    // compared.
    QTest::newRow("duas vírgulas") << "1,2,3" << false << qint64(0);
    QTest::newRow("letras") << "doze" << false << qint64(0);
    // clang-format on
}

void TestFinanceiroDados::valoresDigitados()
{
    QFETCH(QString, texto);
    QFETCH(bool, aceito);
    QFETCH(qint64, raw);
    try {
        const std::optional<Currency> v = ValorDigitado(texto);
        // Reached only when nothing was thrown, so a bad text that gets through fails here; the
        // catch makes the opposite check for a good text that was refused.
        QVERIFY(aceito);
        QCOMPARE(v ? v->raw() : -1, raw);
    } catch (const ErroDigitado &e) {
        QVERIFY(!aceito);
        QCOMPARE(e.message(), QStringLiteral("O valor digitado não é válido."));
    }
    // The year: four digits only.
    QCOMPARE(AnoDigitado(QStringLiteral(" 2025 ")), 2025);
    // Two digits, a capital letter O in place of the zero, nothing at all, and five digits.
    for (const char *ruim : {"25", "2O25", "", "20255"})
        QVERIFY_THROWS_EXCEPTION(ErroDigitado, AnoDigitado(QString::fromLatin1(ruim)));
}

void TestFinanceiroDados::umLancamentoPorContaEDia()
{
    exec(QStringLiteral("INSERT INTO Conta (cod_con, desc_con) VALUES (1, 'Bônus'), (2, 'Royalties')"));
    const QDate d1(2026, 3, 10), d2(2026, 3, 11);
    QVERIFY(!LerMovimento(1, d1));
    // The month is kept apart from the day: MesDaPosicao(1) is 2, so an entry dated in March
    // belongs to February. The last argument is true for a new entry and false to change an
    // existing one.
    SalvarMovimento({1, d1, MesDaPosicao(1), 2026, reais("12,50"), reais("3,25")}, true);
    SalvarMovimento({1, d2, MesDaPosicao(2), 2026, reais("100"), std::nullopt}, true);
    QCOMPARE(contar(QStringLiteral("Movimento")), 2);
    // The key refuses a second entry of the account and day.
    QVERIFY_THROWS_EXCEPTION(platform::DbError, SalvarMovimento({1, d1, 1, 2026, {}, {}}, true));

    std::optional<Movimento> m = LerMovimento(1, d1);
    // Checked before the dereferences below, as LerMovimento returns an empty optional when the
    // account has no entry on that day.
    QVERIFY(m);
    QCOMPARE(PosicaoDoMes(m->mes), 1);
    QCOMPARE(m->ano, std::optional<int>(2026));
    QCOMPARE(m->valor->toString(), QStringLiteral("12,50"));
    QCOMPARE(m->pontos->toString(), QStringLiteral("3,25"));
    m = LerMovimento(1, d2);
    QCOMPARE(m->mes, 3);
    // Points left out come back as absent, not as zero.
    QVERIFY(!m->pontos);
    // Account 2 exists but has no entry, and the entry of account 1 on the same day must not be
    // returned for it.
    QVERIFY(!LerMovimento(2, d1));

    m->valor = reais("99,99");
    // The update finds its row by account and day, so those two fields must still hold what was
    // loaded. Only the amount changes: 99,99 is stored as 999900.
    SalvarMovimento(*m, false);
    QCOMPARE(LerMovimento(1, d2)->valor->raw(), 999900);
    // Looks the row up by its new amount to show that the day is still there, as ISO text.
    QCOMPARE(scalar(QStringLiteral("SELECT data FROM Movimento WHERE cod_con = 1 AND Valor = 999900")).toString(),
             QStringLiteral("2026-03-11"));
    ExcluirMovimento(1, d2);
    QVERIFY(!LerMovimento(1, d2));
    // The deletion takes account and day together, so the account's other day remains.
    QVERIFY(LerMovimento(1, d1));
}

void TestFinanceiroDados::contasComMesmaDescricao()
{
    exec(QStringLiteral(
        "INSERT INTO Conta (cod_con, desc_con) VALUES (5, 'Venda'), (3, 'Venda'), (4, 'Ágio'), (6, 'agio')"));
    const QList<Conta> contas = ListaContas();
    QStringList vistas;
    for (const Conta &c : contas)
        vistas << QStringLiteral("%1 %2").arg(c.codigo).arg(c.descricao);
    // Expected by description, then by code: the two Venda rows come as 3 and 5 though inserted as
    // 5 and 3. Case and accent do not separate agio from Ágio in the alphabet, but the plain
    // spelling goes first, even with the higher code. Byte order would have put both Venda rows
    // before them.
    QCOMPARE(vistas, (QStringList{"6 agio", "4 Ágio", "3 Venda", "5 Venda"}));
}

void TestFinanceiroDados::despesasDoDiaMaisNovasPrimeiro()
{
    const QDate dia(2026, 5, 4), outro(2026, 5, 5);
    // The fields are id, description code, origin code, day and amount. An id of 0 asks for a new
    // row, and the id given to it is returned.
    const qint64 a = SalvarDespesa({0, 1, 1, dia, reais("10")});
    const qint64 b = SalvarDespesa({0, 2, 2, dia, reais("20,5")});
    SalvarDespesa({0, 1, 2, outro, reais("30")});
    QList<DespesaDoDia> lista = DespesasDoDia(dia);
    QCOMPARE(lista.size(), 2);
    QCOMPARE(lista[0].id, b);
    QCOMPARE(lista[1].id, a);
    QCOMPARE(lista[0].valor->toString(), QStringLiteral("20,50"));
    QCOMPARE(lista[0].origem, QStringLiteral("Particular"));
    QCOMPARE(lista[1].origem, QStringLiteral("Negócio"));
    // The test inserts no descriptions, so codes 1 and 2 must come with the opened database.
    QVERIFY(!lista[0].historico.isEmpty());

    // A loaded expense saved with another day moves to that day.
    Despesa d = *LerDespesa(a);
    QCOMPARE(d.data, dia);
    d.data = outro;
    // A nonzero id updates that row and returns the same id; the count of 3 below shows that no
    // copy was made.
    QCOMPARE(SalvarDespesa(d), a);
    QCOMPARE(DespesasDoDia(dia).size(), 1);
    lista = DespesasDoDia(outro);
    QCOMPARE(lista.size(), 2);
    // The moved expense was saved last but still comes second: the list goes by id, newest first,
    // and its id is lower than that of the expense already on that day.
    QCOMPARE(lista[1].id, a);
    QCOMPARE(contar(QStringLiteral("AdmFinanceira")), 3);

    ExcluirDespesa(a);
    QVERIFY(!LerDespesa(a));
    QCOMPARE(DespesasDoDia(outro).size(), 1);
}

void TestFinanceiroDados::cascatas()
{
    // A small fixture of its own: two groups, one description each, one expense each.
    exec(QStringLiteral("DELETE FROM GrupoHis"));
    // Deleting the groups must have taken their descriptions along, which leaves codes 10 and 20
    // free for the rows below.
    QCOMPARE(contar(QStringLiteral("Historico")), 0);
    exec(QStringLiteral("INSERT INTO GrupoHis (COD_GRU, DESC_GRU) VALUES (1, 'Casa'), (2, 'Carro')"));
    exec(QStringLiteral(
        "INSERT INTO Historico (COD_HIS, COD_GRU, DESC_HIS) VALUES (10, 1, 'Aluguel'), (20, 2, 'Gasolina')"));
    const QDate dia(2026, 1, 2);
    // Three expenses, so that each removal takes exactly one: 1000 hangs on group 1 through
    // description 10, 200 on origin 2, and 50 on neither.
    SalvarDespesa({0, 10, 1, dia, reais("1000")});
    SalvarDespesa({0, 20, 2, dia, reais("200")});
    SalvarDespesa({0, 20, 1, dia, reais("50")});

    platform::RegisterController grupos(MensagensCadastro());
    grupos.setTable(QStringLiteral("GrupoHis"), QStringLiteral("COD_GRU"));
    QVERIFY(grupos.loadCode(QStringLiteral("1")));
    // The answer has to be queued before remove, which asks for confirmation while it runs.
    m_dialogs->answerYes();
    QVERIFY(grupos.remove());
    QCOMPARE(ListaHistoricos().size(), 1);
    // Group 1 took description 10 and its expense of 1000; the 200 and the 50 are left.
    QCOMPARE(DespesasDoDia(dia).size(), 2);

    platform::RegisterController origens(MensagensCadastro());
    origens.setTable(QStringLiteral("Origem"), QStringLiteral("COD_ORI"));
    QVERIFY(origens.loadCode(QStringLiteral("2")));
    m_dialogs->answerYes();
    QVERIFY(origens.remove());
    // One of the two origins is left, and the expense of 200 went with the other.
    QCOMPARE(ListaOrigens().size(), 1);
    const QList<DespesaDoDia> sobra = DespesasDoDia(dia);
    QCOMPARE(sobra.size(), 1);
    QCOMPARE(sobra[0].historico, QStringLiteral("Gasolina"));
    QCOMPARE(sobra[0].origem, QStringLiteral("Negócio"));
}

void TestFinanceiroDados::proximoCodigoHistorico()
{
    platform::RegisterController r(MensagensCadastro());
    // The table is named in capitals here and in mixed case in the SQL below; SQLite does not tell
    // the two apart.
    r.setTable(QStringLiteral("HISTORICO"), QStringLiteral("COD_HIS"));
    const int maior = scalar(QStringLiteral("SELECT MAX(COD_HIS) FROM Historico")).toInt();
    // Guards the next check: with an empty table MAX is NULL, which toInt turns into 0, and the
    // test would then only repeat the empty case at its end.
    QVERIFY(maior > 0);
    QCOMPARE(r.enterCode(), QString::number(maior + 1));
    exec(QStringLiteral("DELETE FROM Historico"));
    // With no rows left the numbering starts again at 1 instead of going on from the old maximum.
    QCOMPARE(r.enterCode(), QStringLiteral("1"));
}

void TestFinanceiroDados::despesaComHistoricoExcluido()
{
    // Each save below has a single broken reference: first the description deleted here, then
    // origin 99 beside description 2, which still exists.
    exec(QStringLiteral("DELETE FROM Historico WHERE COD_HIS = 1"));
    QVERIFY_THROWS_EXCEPTION(platform::DbError, SalvarDespesa({0, 1, 1, QDate(2026, 1, 1), reais("5")}));
    QVERIFY_THROWS_EXCEPTION(platform::DbError, SalvarDespesa({0, 2, 99, QDate(2026, 1, 1), reais("5")}));
    // A refused save must leave no row behind.
    QCOMPARE(contar(QStringLiteral("AdmFinanceira")), 0);
}

void TestFinanceiroDados::propostaDoCheque_data()
{
    // clang-format off
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nome");     // "-": nobody
    QTest::addColumn<QString>("proposta"); // banco/agencia/conta, empty: none
    QTest::addColumn<int>("cheques");
    // Newest means last recorded, not last due: the proposal comes from the second cheque, though
    // the first has the later due date.
    QTest::newRow("cheque mais novo") << "7" << "Ana Souza" << "33/12/55" << 2;
    QTest::newRow("sem cheques") << "8" << "Bruno Lima" << "" << 0;
    // A code of zeros is nobody, and must not match the cheque stored without a customer.
    QTest::newRow("00") << "00" << "-" << "" << 0;
    QTest::newRow("ninguém") << "99" << "-" << "" << 0;
    // clang-format on
}

void TestFinanceiroDados::propostaDoCheque()
{
    QFETCH(QString, codigo);
    QFETCH(QString, nome);
    QFETCH(QString, proposta);
    QFETCH(int, cheques);
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (7, 'Ana Souza'), (8, 'Bruno Lima')"));
    cheque(7, QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("000001"), "2026-02-01",
           10000);
    cheque(7, QStringLiteral("33"), QStringLiteral("12"), QStringLiteral("55"), QStringLiteral("000002"), "2026-01-01",
           10000);
    // Belongs to no customer, so it must not appear in the lists or as the proposed account of any
    // row.
    cheque(0, QStringLiteral("44"), QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("000003"), "2026-01-01",
           10000);

    const std::optional<QString> n = NomeClienteCheque(codigo);
    QCOMPARE(n.value_or(QStringLiteral("-")), nome);
    const ChequesDoCliente lista = ListaChequesDoCliente(codigo);
    const std::optional<ContaCheque> &c = lista.ultimaConta;
    // The three parts are joined so that one comparison covers them all; no proposal becomes an
    // empty text, as in the table.
    QCOMPARE(c ? c->banco + u'/' + c->agencia + u'/' + c->conta : QString(), proposta);
    QCOMPARE(lista.cheques.size(), cheques);
}

void TestFinanceiroDados::identidadeDoCheque()
{
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (7, 'Ana Souza'), (8, 'Bruno Lima')"));
    // The due date is left unset on purpose: an invalid QDate has to reach the table as NULL,
    // which is checked below.
    Cheque novo;
    novo.codCli = 7;
    novo.banco = QStringLiteral("033");
    novo.agencia = QStringLiteral("0012");
    novo.conta = QStringLiteral("55-1");
    novo.numero = QStringLiteral("123456");
    novo.valor = reais("100");
    // The blanks around the name are there to be trimmed by the save.
    novo.nome = QStringLiteral("  Ana Souza ");
    novo.emissao = QDate(2026, 4, 1);
    const qint64 id = SalvarCheque(novo);

    // "33" finds "033"; agency, account and number are exact texts.
    std::optional<Cheque> achado = AcharCheque(QStringLiteral("33"), QStringLiteral("0012"), QStringLiteral("55-1"),
                                               QStringLiteral("123456"));
    QVERIFY(achado);
    QCOMPARE(achado->id, id);
    QCOMPARE(achado->nome, QStringLiteral("Ana Souza"));
    QVERIFY(!achado->vencimento.isValid());
    QCOMPARE(scalar(QStringLiteral("SELECT Vencimento IS NULL FROM Cheque WHERE id = ?"), {id}).toInt(), 1);
    // Only the bank is compared as a number: agency "12" does not find "0012", while bank "33"
    // finds "033".
    QVERIFY(!AcharCheque(QStringLiteral("33"), QStringLiteral("12"), QStringLiteral("55-1"), QStringLiteral("123456")));
    QVERIFY(
        !AcharCheque(QStringLiteral("34"), QStringLiteral("0012"), QStringLiteral("55-1"), QStringLiteral("123456")));

    // Found while another customer is on screen, it keeps its customer when saved.
    achado->valor = reais("150");
    achado->vencimento = QDate(2026, 5, 1);
    achado->codCli = 8;
    SalvarCheque(*achado);
    QCOMPARE(scalar(QStringLiteral("SELECT cod_cli FROM Cheque WHERE id = ?"), {id}).toInt(), 7);
    QCOMPARE(scalar(QStringLiteral("SELECT Valor FROM Cheque WHERE id = ?"), {id}).toLongLong(), 1500000);
    QCOMPARE(scalar(QStringLiteral("SELECT Vencimento FROM Cheque WHERE id = ?"), {id}).toString(),
             QStringLiteral("2026-05-01"));
    // The loaded cheque carries its id, so saving it changed the row instead of adding one.
    QCOMPARE(contar(QStringLiteral("Cheque")), 1);

    // Nobody's cheque: no customer stored.
    Cheque semCliente = novo;
    // An unset customer is stored as NULL. The copy of novo is inserted as a row of its own, with
    // its id handed back by the call.
    semCliente.codCli.reset();
    semCliente.numero = QStringLiteral("123457");
    const qint64 id2 = SalvarCheque(semCliente);
    QVERIFY(scalar(QStringLiteral("SELECT cod_cli FROM Cheque WHERE id = ?"), {id2}).isNull());
    ExcluirCheque(id2);
    QCOMPARE(contar(QStringLiteral("Cheque")), 1);

    // A blank bank: saved as typed (empty or blanks) or stored NULL by converted data, each is
    // found again by a blank bank, never by a numbered one, and saving it changes that one row.
    exec(QStringLiteral(
        "INSERT INTO Cheque (Banco, Agencia, Conta, Cheque, Nome) VALUES (NULL, '1', '2', '000009', 'Nulo')"));
    const struct {
        // The bank as saved, the bank searched for, and the cheque number that tells the cases
        // apart. A null first field stands for the row inserted by SQL above, which has nothing to
        // save first.
        const char *salvo, *procurado, *numero;
    } semBanco[] = {{"", "", "000010"}, {"  ", "", "000011"}, {"", "   ", "000012"}, {nullptr, "", "000009"}};
    for (const auto &caso : semBanco) {
        // Stays 0 for the row inserted by SQL, whose id is not known here and so is not compared.
        qint64 idSemBanco = 0;
        if (caso.salvo) {
            Cheque c = novo;
            c.banco = QString::fromLatin1(caso.salvo);
            c.agencia = QStringLiteral("1");
            c.conta = QStringLiteral("2");
            c.numero = QString::fromLatin1(caso.numero);
            idSemBanco = SalvarCheque(c);
        }
        std::optional<Cheque> deNovo = AcharCheque(QString::fromLatin1(caso.procurado), QStringLiteral("1"),
                                                   QStringLiteral("2"), QString::fromLatin1(caso.numero));
        QVERIFY2(deNovo, caso.numero);
        if (idSemBanco)
            QCOMPARE(deNovo->id, idSemBanco);
        // Bank "0" must not find a blank one, as would happen if blank text were simply converted
        // to a number.
        QVERIFY(!AcharCheque(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                             QString::fromLatin1(caso.numero)));
        // Counted before and after the save, because an update that missed the row or an insert in
        // its place could pass the amount check alone.
        const int antes = contar(QStringLiteral("Cheque"));
        deNovo->valor = reais("150");
        SalvarCheque(*deNovo);
        QCOMPARE(contar(QStringLiteral("Cheque")), antes);
        QCOMPARE(scalar(QStringLiteral("SELECT Valor FROM Cheque WHERE id = ?"), {deNovo->id}).toLongLong(), 1500000);
    }

    QCOMPARE(BancoPorCodigo(QStringLiteral("0")).has_value(), false);
    exec(QStringLiteral("INSERT INTO BANCO (COD_BAN, DESC_BAN) VALUES (33, 'Santander')"));
    const std::optional<Banco> b = BancoPorCodigo(QStringLiteral("033"));
    QVERIFY(b);
    // The code comes back as stored, without the leading zero that was typed.
    QCOMPARE(b->codigo, QStringLiteral("33"));
    QCOMPARE(b->descricao, QStringLiteral("Santander"));
    // An empty code finds no bank, in the same way as the unknown code 0 above.
    QVERIFY(!BancoPorCodigo(QString()));
}

void TestFinanceiroDados::totalExato()
{
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (7, 'Ana Souza')"));
    // Recorded out of order, March, January, February, so the order of insertion cannot pass for
    // the order by due date expected below.
    cheque(7, "1", "1", "1", "000003", "2026-03-01", reais("49,50").raw());
    cheque(7, "1", "1", "1", "000001", "2026-01-01", reais("100").raw());
    cheque(7, "1", "1", "1", "000002", "2026-02-01", reais("250,50").raw());
    const ChequesDoCliente l = ListaChequesDoCliente(QStringLiteral("7"));
    // The sum is made on whole ten-thousandths: 495000 + 1000000 + 2505000 = 4000000, which is
    // 400,00 with no rounding.
    QCOMPARE(l.total, reais("400"));
    QCOMPARE(TextoTotal(l.total), QStringLiteral("$ 400,00"));
    // Two decimals are shown even when one was typed, and a dot groups the thousands.
    QCOMPARE(TextoTotal(reais("1234,5")), QStringLiteral("$ 1.234,50"));
    QStringList numeros;
    for (const ChequeDaLista &c : l.cheques)
        numeros << c.numero;
    QCOMPARE(numeros, (QStringList{"000001", "000002", "000003"}));
}

void TestFinanceiroDados::regrasDoNumeroEDoVencimento()
{
    QVERIFY(NumeroChequeAceito(QStringLiteral("123456"), 0));
    // With 0 as the second argument five digits are refused; with 1 both five and six pass.
    QVERIFY(!NumeroChequeAceito(QStringLiteral("12345"), 0));
    QVERIFY(NumeroChequeAceito(QStringLiteral("12345"), 1));
    QVERIFY(NumeroChequeAceito(QStringLiteral("123456"), 1));
    const QDate e(2026, 4, 10);
    // A cheque may fall due on the day it is issued or later, but not the day before.
    QVERIFY(VencimentoAceito(e, e));
    QVERIFY(!VencimentoAceito(e, e.addDays(-1)));
    QVERIFY(VencimentoAceito(e, e.addDays(1)));
}

void TestFinanceiroDados::chequeSemVencimentoELembrete()
{
    // What the window records is what the reminder counts: the due date as ISO text.
    Cheque c;
    c.banco = QStringLiteral("1");
    c.agencia = c.conta = QStringLiteral("1");
    c.numero = QStringLiteral("000010");
    c.nome = QStringLiteral("X");
    c.emissao = QDate(2026, 4, 1);
    c.vencimento = QDate(2026, 4, 20);
    SalvarCheque(c);
    // The same object is saved again with another number and no due date, which records a second
    // cheque.
    c.numero = QStringLiteral("000011");
    c.vencimento = QDate();
    SalvarCheque(c);
    // Two cheques are stored and one is counted: the one without a due date must not be taken as
    // due.
    QCOMPARE(ContarChequesVencendo(QDate(2026, 4, 20)), 1);
}

QTEST_MAIN(TestFinanceiroDados)
#include "tst_financeirodados.moc"
