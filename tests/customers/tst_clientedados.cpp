// The customer register's database work: codes, the default sale date, deleting a customer
// with its cascade, and a customer started from a referral with the referrer's credit.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "customers/ClienteDados.h"
#include "customers/FotosDados.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using platform::exec;
using platform::scalar;

// Each slot runs on its own DataModuleFixture with the clock stopped at 15 June 2026, 10:00; init
// sets both up and cleanup takes both down. The tests put rows in with raw SQL, call the
// register's functions, then read the tables and the photo folder back, so what is checked is the
// stored result and not only what a call returns. The slots ending in _data feed the rows of the
// slot with the same name.
class TestClienteDados : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void proximoCodigo();
    void dataVendaPadrao_data();
    void dataVendaPadrao();
    void excluirClienteComTudoQueLhePertence();
    void excluirClienteQueFalhaNaoMudaNada();
    void clienteDeIndicacao_data();
    void clienteDeIndicacao();
    void indicacaoJaCreditadaNaoPerguntaDeNovo();

private:
    std::unique_ptr<DataModuleFixture> m_fx;
    void tocarArquivo(const QString &nome);
};

void TestClienteDados::init()
{
    // Tests count on starting without rows from the one before: proximoCodigo expects code 1, and
    // several tests insert the same codes again.
    m_fx = std::make_unique<DataModuleFixture>();
    // The expected dates in dataVendaPadrao_data are literals worked out from this day; moving it
    // breaks them.
    platform::Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
}

void TestClienteDados::cleanup()
{
    // The clock is set through static calls and would keep its fixed time after the test. The
    // fixture is dropped here because Qt Test uses one object for all slots, so the member's
    // destructor would run only at the very end.
    platform::Clock::reset();
    m_fx.reset();
}

void TestClienteDados::tocarArquivo(const QString &nome)
{
    // mkpath also succeeds when the folder is already there, so this can be called once per file.
    // The name is appended without a separator, which relies on PastaFotos() ending in one.
    QDir().mkpath(PastaFotos());
    QFile f(PastaFotos() + nome);
    // A failed QVERIFY leaves only this helper; the calling test is marked as failed but runs on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

void TestClienteDados::proximoCodigo()
{
    // With no customers the first code is 1.
    QCOMPARE(ProximoCodigoCliente(), 1);
    // The codes are out of order and leave gaps. The next one is the highest plus one, 7 + 1 = 8,
    // not the first free code and not the number of rows plus one.
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (7, 'A'), (3, 'B')"));
    QCOMPARE(ProximoCodigoCliente(), 8);
}

void TestClienteDados::dataVendaPadrao_data()
{
    // clang-format off
    QTest::addColumn<QString>("apresentacao");
    QTest::addColumn<QString>("esperada");
    // An empty date mask counts as no date, just like the empty string in the next row, and gives
    // today.
    QTest::newRow("em branco") << "  /  /    " << "15/06/2026";
    QTest::newRow("vazia") << "" << "15/06/2026";
    // From 17 May to 15 June is 14 + 15 = 29 days, still recent enough to be kept. One day more,
    // in the next row, and today takes its place.
    QTest::newRow("29 dias antes") << "17/05/2026" << "17/05/2026";
    QTest::newRow("30 dias antes") << "16/05/2026" << "15/06/2026";
    QTest::newRow("um ano antes") << "15/06/2025" << "15/06/2026";
    QTest::newRow("hoje") << "15/06/2026" << "15/06/2026";
    // The age limit only looks back: a date ahead of today is kept however far away it is.
    QTest::newRow("no futuro") << "01/01/2027" << "01/01/2027";
    // 31 February must fall back to today and not roll over into March.
    QTest::newRow("inválida") << "31/02/2026" << "15/06/2026";
    // clang-format on
}

void TestClienteDados::dataVendaPadrao()
{
    QFETCH(QString, apresentacao);
    QFETCH(QString, esperada);
    QCOMPARE(DataVendaPadrao(apresentacao, platform::Clock::today()), esperada);
}

// Customer 1 has an ordinary sale (3 units of product 10, delivered on the sale date) and a
// long-term sale whose line of 2 units is not delivered yet; customer 2 has the same rows.
static void cenarioDeExclusao()
{
    // The statements run in order, customers and products before the rows that name them. Sale 3
    // of customer 2 takes product 11, which customer 1 never bought, so its stock of 5 shows
    // whether the wrong sale was returned.
    for (const char *sql : {
             "INSERT INTO Cliente (cod_cli, nome) VALUES (1, 'Ana'), (2, 'Bia')",
             "INSERT INTO Produtos (Cod_pro, DESC_PRO, estoque) VALUES (10, 'Shake', 10), (11, 'Chá', 5)",
             "INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES (1, 1, 1, '2026-06-01'), (2, 1, 1, '2026-06-02'),"
             " (3, 2, 1, '2026-06-01')",
             "INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, DtVenda, DtPrevisao, DtEntrega) VALUES"
             " (1, 10, 3, '2026-06-01', '2026-06-01', '2026-06-01'),"
             " (2, 10, 2, '2026-06-02', '2026-07-02', NULL),"
             " (3, 11, 4, '2026-06-01', '2026-06-01', '2026-06-01')",
             "INSERT INTO Cheque (cod_cli, Valor) VALUES (1, 1000000), (2, 2000000)",
             "INSERT INTO Acompanhamento (Data, cod_cli, Peso) VALUES ('2026-06-01', 1, 700000), ('2026-06-01', 2, "
             "800000)",
             "INSERT INTO Fotos (COD_CLI, ORDEM, NomeArq) VALUES (1, 1, '1_1.jpg'), (2, 1, '2_1.jpg')",
             "INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc) VALUES"
             " (1, 1, 100000, '2026-06-01', 0), (2, 0, 100000, '2026-06-01', 0)",
             "INSERT INTO DOC (ID_DOC, COD_CLI) VALUES (1, 1), (2, 2)",
             "INSERT INTO INDICACAO (COD_CLI, ORDEM, NOME) VALUES (1, 1, 'Carla'), (2, 1, 'Dora')",
         })
        exec(QString::fromUtf8(sql));
}

static int contar(const QString &tabela, int codCli)
{
    // A table name cannot be a bound parameter, so it goes in through arg, while the code is
    // bound. Column names ignore case in SQL, so cod_cli also finds COD_CLI.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cod_cli = ?").arg(tabela), {codCli}).toInt();
}

void TestClienteDados::excluirClienteComTudoQueLhePertence()
{
    cenarioDeExclusao();
    // Only the first two names belong to customer 1. 1_7.png has no row in Fotos, so files must be
    // found by name and not just through the table; 12_1.jpg and 1x.jpg catch a match on "1"
    // without the underscore.
    for (const char *nome : {"1_1.jpg", "1_7.png", "2_1.jpg", "12_1.jpg", "1x.jpg"})
        tocarArquivo(QString::fromLatin1(nome));

    ExcluirCliente(QStringLiteral("1"));

    // The 3 delivered units come back, 10 + 3 = 13. The 2 units of sale 2 were never delivered and
    // must not be added; returning them as well would give 15.
    QCOMPARE(scalar(QStringLiteral("SELECT estoque FROM Produtos WHERE Cod_pro = 10")).toInt(), 13);
    QCOMPARE(scalar(QStringLiteral("SELECT estoque FROM Produtos WHERE Cod_pro = 11")).toInt(), 5);
    // The sale lines carry no customer code, so they are counted by sale and cannot join the loop
    // below.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM DVENDA WHERE ID_VEN IN (1, 2)")).toInt(), 0);
    for (const QString &t : {QStringLiteral("Cliente"), QStringLiteral("Venda"), QStringLiteral("Cheque"),
                             QStringLiteral("Acompanhamento"), QStringLiteral("Fotos"), QStringLiteral("QuorvaCash"),
                             QStringLiteral("DOC")}) {
        QCOMPARE(contar(t, 1), 0);
        QCOMPARE(contar(t, 2), 1); // the other customer is untouched
    }
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM DVENDA WHERE ID_VEN = 3")).toInt(), 1);
    QCOMPARE(contar(QStringLiteral("INDICACAO"), 1), 1); // referrals stay
    QVERIFY(!QFile::exists(PastaFotos() + QStringLiteral("1_1.jpg")));
    QVERIFY(!QFile::exists(PastaFotos() + QStringLiteral("1_7.png")));
    QVERIFY(QFile::exists(PastaFotos() + QStringLiteral("2_1.jpg")));
    QVERIFY(QFile::exists(PastaFotos() + QStringLiteral("12_1.jpg")));
    QVERIFY(QFile::exists(PastaFotos() + QStringLiteral("1x.jpg")));
    // Customer 2 is now the highest code. The freed code 1 is not handed out again.
    QCOMPARE(ProximoCodigoCliente(), 3);
}

void TestClienteDados::excluirClienteQueFalhaNaoMudaNada()
{
    cenarioDeExclusao();
    tocarArquivo(QStringLiteral("1_1.jpg"));
    // The trigger refuses only the delete on Cliente, so deletes in the other tables could go
    // through. The counts below then hold only if the whole deletion is undone or never started.
    exec(QStringLiteral("CREATE TRIGGER recusa BEFORE DELETE ON Cliente BEGIN SELECT RAISE(ABORT, 'recusado'); END"));

    QVERIFY_THROWS_EXCEPTION(platform::DbError, ExcluirCliente(QStringLiteral("1")));

    // Still 10 and not 13: the stock return belongs to the same unit of work as the deletes.
    QCOMPARE(scalar(QStringLiteral("SELECT estoque FROM Produtos WHERE Cod_pro = 10")).toInt(), 10);
    QCOMPARE(contar(QStringLiteral("Venda"), 1), 2);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM DVENDA WHERE ID_VEN IN (1, 2)")).toInt(), 2);
    QCOMPARE(contar(QStringLiteral("Cheque"), 1), 1);
    QCOMPARE(contar(QStringLiteral("Cliente"), 1), 1);
    // A rollback cannot bring a file back, so no photo may be removed before the database work has
    // succeeded.
    QVERIFY(QFile::exists(PastaFotos() + QStringLiteral("1_1.jpg")));
    // The failure must also close the transaction, or later work would run inside it.
    QVERIFY(!platform::Transaction::active());
}

void TestClienteDados::clienteDeIndicacao_data()
{
    // clang-format off
    QTest::addColumn<int>("usarQC");
    QTest::addColumn<QVariant>("resposta");
    QTest::addColumn<bool>("perguntou");
    QTest::addColumn<QString>("credito"); // empty: none
    // An invalid QVariant means that no answer is queued and the proposed value stands. The
    // setting 100000 is in ten-thousandths: 100000 / 10000 = 10,0000.
    QTest::newRow("valor proposto") << 1 << QVariant() << true << "10,0000";
    QTest::newRow("valor mudado") << 1 << QVariant(QStringLiteral("12,5")) << true << "12,5000";
    // The question is still asked, but an answer of zero yields no credit at all and not a credit
    // of zero.
    QTest::newRow("zero: nenhum") << 1 << QVariant(QStringLiteral("0")) << true << "";
    QTest::newRow("crédito desligado") << 0 << QVariant() << false << "";
    // clang-format on
}

void TestClienteDados::clienteDeIndicacao()
{
    QFETCH(int, usarQC);
    QFETCH(QVariant, resposta);
    QFETCH(bool, perguntou);
    QFETCH(QString, credito);
    exec(QStringLiteral("UPDATE CONFIG SET Usar_QC = ?, Valor_Indi_QC = 100000"), {usarQC});
    // Opened after the UPDATE so that QrConfig reads the values of this data row.
    DMQ->QrConfig.open();
    exec(QStringLiteral("INSERT INTO Cidade (cod_cid, Nome_cid) VALUES (4, 'Campinas')"));
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (5, 'Ana')"));
    // The referral has ORDEM 2 although it is the only one, so the 2 passed below must be matched
    // against ORDEM and not used as a position.
    exec(QStringLiteral("INSERT INTO INDICACAO (COD_CLI, ORDEM, NOME, TELEFONE, Celular, Endereco, cod_cid)"
                        " VALUES (5, 2, 'Carla', '3333', '9999', 'Rua A', 4)"));
    // The scripted dialogs must exist, with the answer queued, before the call that asks.
    platform::ScriptedDialogs dialogs;
    if (resposta.isValid())
        dialogs.answer(resposta);

    const NovoClienteIndicacao novo = PrepararClienteIndicacao(QStringLiteral("5"), QStringLiteral("Ana"), 2);

    // Ana holds the highest code, 5, so the new customer is offered 6.
    QCOMPARE(novo.codigo, QStringLiteral("6"));
    QCOMPARE(novo.valores.value(QStringLiteral("indicadapor")).toString(), QStringLiteral("Ana"));
    QCOMPARE(novo.valores.value(QStringLiteral("nome")).toString(), QStringLiteral("Carla"));
    QCOMPARE(novo.valores.value(QStringLiteral("telefone")).toString(), QStringLiteral("3333"));
    QCOMPARE(novo.valores.value(QStringLiteral("celular")).toString(), QStringLiteral("9999"));
    QCOMPARE(novo.valores.value(QStringLiteral("endereco")).toString(), QStringLiteral("Rua A"));
    // The form gets the city's name, looked up from code 4, and not the code itself.
    QCOMPARE(novo.valores.value(QStringLiteral("cidade")).toString(), QStringLiteral("Campinas"));
    QCOMPARE(!dialogs.calls().isEmpty(), perguntou);
    if (perguntou) {
        QCOMPARE(dialogs.calls().first().title, QStringLiteral("QuorvaCash"));
        QCOMPARE(dialogs.calls().first().text, QStringLiteral("Valor: Indicação: Carla?"));
    }
    // has_value is compared first: on a mismatch the test ends here, and below the credit is read
    // only if there is one.
    QCOMPARE(novo.credito.has_value(), !credito.isEmpty());
    if (novo.credito)
        QCOMPARE(novo.credito->valor.toString(4), credito);
    // Nothing is written until the customer is saved.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM QuorvaCash")).toInt(), 0);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Cliente")).toInt(), 1);
}

void TestClienteDados::indicacaoJaCreditadaNaoPerguntaDeNovo()
{
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (5, 'Ana')"));
    exec(QStringLiteral("INSERT INTO INDICACAO (COD_CLI, ORDEM, NOME, cod_cid) VALUES (5, 2, 'Carla', 0)"));
    // CodIndicacao_qc holds the ORDEM of the referral. Together with the customer's code it marks
    // referral 2 as already credited, which suppresses both the question and a second credit.
    exec(QStringLiteral("INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc)"
                        " VALUES (5, 2, 100000, '2026-06-01', 0)"));
    platform::ScriptedDialogs dialogs;
    const NovoClienteIndicacao novo = PrepararClienteIndicacao(QStringLiteral("5"), QStringLiteral("Ana"), 2);
    QVERIFY(dialogs.calls().isEmpty());
    QVERIFY(!novo.credito);
    QCOMPARE(novo.valores.value(QStringLiteral("nome")).toString(), QStringLiteral("Carla"));
    // City 0 is the "no city" row, named with one blank.
    QCOMPARE(novo.valores.value(QStringLiteral("cidade")).toString(), QStringLiteral(" "));
}

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestClienteDados)
#include "tst_clientedados.moc"
