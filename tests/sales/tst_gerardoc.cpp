// The slip windows driven through their widgets: the account register, generation from the
// window, the details dialog on a copy of the row, the walk of the slips still due, the delete
// with nothing current, the receipt's text editor, and the print's entry point.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "data/UnPesquisa.h"
#include "platform/Clock.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterController.h"
#include "platform/ScriptedDialogs.h"
#include "sales/UnAtualizarDOC.h"
#include "sales/UnContaDOC.h"
#include "sales/UnDOC_Obs.h"
#include "sales/UnGerarDOC.h"
#include "sales/UnImprimeDoc.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QtTest>

using platform::Currency;
using platform::exec;
using platform::scalar;

namespace {

// The amount charged, as stored for the slip. It includes the addition, so the tests compare it
// with the window's total.
Currency cobrado(int id)
{
    return Currency::fromVariantOrZero(scalar(QStringLiteral("SELECT VALORCOB_DOC FROM DOC WHERE ID_DOC = ?"), {id}));
}

// Inserts one slip of client 1 in account 1, going past the window. Amounts are in
// ten-thousandths: by default 53,00 in all, 3,00 of it addition, which leaves the 50,00 shown in
// the details. The number is 100 + id, so slip 1 has 101.
void slip(int id, const char *situacao, const QString &vencimento, qint64 valor = 530000, qint64 acrescimo = 30000)
{
    exec(QStringLiteral(
             "INSERT INTO DOC (ID_DOC, DESC_DOC, COD_CON, COD_CLI, COD_SDC, DTEMISS_DOC, DT_DOC, "
             "VALORCOB_DOC, VALORPAG_DOC, ACRESC_DOC, PREFNOSSONRO_DOC, NOSSONRO_DOC, DVNOSSONRO_DOC, "
             "PARCELA_DOC, PARCELAS_DOC) VALUES (?, '', 1, 1, ?, '2026-05-01', ?, ?, 0, ?, 1, ?, '0', 1, 1)"),
         {id, QString::fromLatin1(situacao), vencimento, valor, acrescimo, 100 + id});
}

QString contaTitular()
{
    return scalar(QStringLiteral("SELECT TITULAR_CON FROM CONTADOC WHERE COD_CON = 1")).toString();
}

} // namespace

// Each test starts from a fresh database with the date fixed at 1 June 2026 and one client, Maria.
class TestGerarDOC : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void contaCriadaQuandoFalta();
    void contaAlteradaComNao();
    void agenciaComLetraRecusada();

    void gerarPelaJanela();
    void valorMinimoNaJanela();
    void detalhesNaCopiaDaLinha();
    void dataDePagamentoConferidaAoSair_data();
    void dataDePagamentoConferidaAoSair();
    void todosAVencerDesdeOPrimeiro();
    void excluirSemDOCNaoPergunta();
    void visualizarSemDOCQualificado();

    void editorFormataESalva();
    void editorSalvarFalha();

private:
    TFrGerarDOC *abrirGerar(const QString &cod);

    std::unique_ptr<TFrPesquisa> m_pesquisa;
    std::unique_ptr<QWidget> m_pai; // owns the windows made on first use
};

void TestGerarDOC::init()
{
    openData();
    m_pesquisa = std::make_unique<TFrPesquisa>();
    FrPesquisa = m_pesquisa.get();
    m_pai = std::make_unique<QWidget>();
    // Slips are due or overdue against this day, and it is the first due date the generation
    // window proposes.
    platform::Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    exec(
        QStringLiteral("INSERT INTO Cliente (cod_cli, nome, endereco, cidade) VALUES (1, 'Maria', 'Rua A', 'Recife')"));
    exec(QStringLiteral("UPDATE CONTADOC SET NROCONVENIO_CCB = 1234567 WHERE COD_CON = 1"));
}

void TestGerarDOC::cleanup()
{
    // Deleting the parent deletes the windows made under it, and the comparisons check that they
    // cleared their globals; otherwise the next test's instance() could hand out a deleted window.
    // This comes before the search window goes and the database is closed.
    m_pai.reset();
    QCOMPARE(FrGerarDOC, nullptr);
    QCOMPARE(FrContaDOC, nullptr);
    m_pesquisa.reset();
    closeData();
    platform::Clock::reset();
}

TFrGerarDOC *TestGerarDOC::abrirGerar(const QString &cod)
{
    TFrGerarDOC *f = TFrGerarDOC::instance(m_pai.get());
    // The code is set before the window is shown, but the client's name and slips are loaded when
    // the code field is left, which is what sair() does at the end. A list already filled is what
    // the callers count on.
    f->EdCod->setText(cod); // as the customer register does
    f->show();
    if (!QTest::qWaitForWindowActive(f))
        qWarning("slip window not active");
    sair(f->EdCod);
    return f;
}

void TestGerarDOC::contaCriadaQuandoFalta()
{
    // The database comes with an account row, so it has to be removed to reach the path that
    // creates one.
    exec(QStringLiteral("DELETE FROM CONTADOC"));
    TFrContaDOC *f = TFrContaDOC::instance(m_pai.get());
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QCOMPARE(f->windowTitle(), QStringLiteral("Conta para Gerar DOC"));
    QCOMPARE(f->EdCod->text(), QStringLiteral("1"));
    QVERIFY(f->EdCod->isReadOnly());
    // The code is fixed at 1 and read-only, yet leaving it still runs the lookup. Finding no row
    // puts the register in the New state.
    sair(f->EdCod);
    QCOMPARE(f->registro().state(), platform::RegisterController::State::New);
    QVERIFY(f->BuOk->isEnabled());
    QVERIFY(!f->BuExcluir->isEnabled());
    // No holder: the required-field message, nothing stored.
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    QVERIFY(m_dialogs->saw(QStringLiteral("Falta preencher alguns campos!")));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM CONTADOC")).toInt(), 0);
    digitar(f->EdNome, QStringLiteral("Distribuidora Exemplo"));
    digitar(f->DBEdit7, QStringLiteral("1"));
    // Longer than the instruction column takes: 300 characters typed, at most 250 stored.
    f->DBMemo1->setPlainText(QString(300, QLatin1Char('x')));
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    QCOMPARE(contaTitular(), QStringLiteral("Distribuidora Exemplo"));
    QCOMPARE(scalar(QStringLiteral("SELECT COD_BAN FROM CONTADOC WHERE COD_CON = 1")).toInt(), 1);
    // A field left blank is stored as NULL, not as zero or an empty text.
    QVERIFY(scalar(QStringLiteral("SELECT CARTCED_CCB FROM CONTADOC WHERE COD_CON = 1")).isNull());
    QVERIFY(scalar(QStringLiteral("SELECT LENGTH(INSTRUCAO_CON) FROM CONTADOC WHERE COD_CON = 1")).toInt() <= 250);
    // A new account is saved without the question asked for changes. The delete button stays
    // disabled even now that the row exists.
    QVERIFY(!m_dialogs->saw(QStringLiteral("Confirma a alteração?")));
    QVERIFY(!f->BuExcluir->isEnabled());
    f->BuFechar->click();
}

void TestGerarDOC::contaAlteradaComNao()
{
    // The spaces around the name make a write visible: the window shows "Fulano", so saving even
    // that untouched text would lose them. After the "No" they have to be in the table still.
    exec(QStringLiteral("UPDATE CONTADOC SET TITULAR_CON = '  Fulano  ' WHERE COD_CON = 1"));
    TFrContaDOC *f = TFrContaDOC::instance(m_pai.get());
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f));
    sair(f->EdCod);
    QCOMPARE(f->EdNome->text(), QStringLiteral("Fulano")); // trimmed on load
    QVERIFY(!f->BuExcluir->isEnabled());                   // the account is never deleted here
    QCOMPARE(f->EdNome->maxLength(), 80);
    digitar(f->EdNome, QStringLiteral("Outro Nome"));
    m_dialogs->answerNo();
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    QVERIFY(m_dialogs->saw(QStringLiteral("Confirma a alteração?")));
    QCOMPARE(contaTitular(), QStringLiteral("  Fulano  "));
    // Back at the code: the change is dropped.
    QCOMPARE(f->registro().state(), platform::RegisterController::State::Browse);
    f->BuFechar->click();
}

void TestGerarDOC::agenciaComLetraRecusada()
{
    TFrContaDOC *f = TFrContaDOC::instance(m_pai.get());
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f));
    sair(f->EdCod);
    digitar(f->DBEdit1, QStringLiteral("12a"));
    // Answers the confirmation with "Yes" in case it is asked, so that a change not stored is due
    // to the letter and not to the answer.
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    QVERIFY(!m_dialogs->calls().isEmpty());
    // toInt() gives 0 for NULL as well as for 0, so this holds for an account without a branch; a
    // stored "12" would fail it.
    QCOMPARE(scalar(QStringLiteral("SELECT NROAGENCIA_CON FROM CONTADOC WHERE COD_CON = 1")).toInt(), 0);
    f->BuFechar->click();
}

void TestGerarDOC::gerarPelaJanela()
{
    // An overdue slip, which is listed all the same. Its number is 101, so the window proposes
    // 102.
    slip(1, "A", QStringLiteral("2026-01-10"));
    TFrGerarDOC *f = abrirGerar(QStringLiteral("1"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Gerar DOC"));
    QCOMPARE(f->EdNomeCli->text(), QStringLiteral("Maria"));
    QVERIFY(f->listaAberta());
    QCOMPARE(f->GridParcelas->model()->rowCount(), 1);
    QCOMPARE(f->EdNN->text(), QStringLiteral("102")); // highest nosso número + 1
    QCOMPARE(f->Dt1Parcela->date(), QDate(2026, 6, 1));
    digitar(f->EdMensalidade, QStringLiteral("50,00"));
    sair(f->EdMensalidade);
    // 50,00 typed plus the 3,00 the account adds to a slip.
    QCOMPARE(f->EdTotalDOC->text(), QStringLiteral("R$ 53,00")); // the account's addition
    digitar(f->EdNumeroParcelas, QStringLiteral("3"));
    // The 31st is chosen for February's sake. Each date is counted from the one before: 31
    // January, then 28 February, then 28 March, not a return to the 31st.
    f->Dt1Parcela->setDate(QDate(2026, 1, 31));
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuGerarDOC, Qt::LeftButton);
    QVERIFY(m_dialogs->saw(QStringLiteral("Gerar DOC(s)?")));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM DOC")).toInt(), 4);
    // The inner SELECT puts the dates in order before they are joined, and ID_DOC > 1 leaves out
    // the slip inserted above.
    QCOMPARE(scalar(QStringLiteral("SELECT group_concat(DT_DOC, ' ') FROM (SELECT DT_DOC FROM DOC WHERE ID_DOC > 1 "
                                   "ORDER BY ID_DOC)"))
                 .toString(),
             QStringLiteral("2026-01-31 2026-02-28 2026-03-28"));
    QCOMPARE(cobrado(2), Currency::fromUnits(53));
    // Numbers 102 to 104 were used, so the next one is 105.
    QCOMPARE(f->EdNN->text(), QStringLiteral("105"));
    QCOMPARE(f->GridParcelas->model()->rowCount(), 4);
    // The fields keep their values.
    QCOMPARE(f->EdNumeroParcelas->text(), QStringLiteral("3"));
    f->BuFechar->click();
    QVERIFY(!f->listaAberta());
}

void TestGerarDOC::valorMinimoNaJanela()
{
    TFrGerarDOC *f = abrirGerar(QStringLiteral("1"));
    // Nothing plus the addition of 3,00 is exactly the limit, and the total has to be above it.
    // The message comes instead of the "Gerar DOC(s)?" question, as the list of one text shows.
    digitar(f->EdMensalidade, QStringLiteral("0,00"));
    sair(f->EdMensalidade);
    QCOMPARE(f->EdTotalDOC->text(), QStringLiteral("R$ 3,00"));
    QTest::mouseClick(f->BuGerarDOC, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Para gerar DOC o valor deve ser maior que $ 3,00.")});
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM DOC")).toInt(), 0);
    m_dialogs->clear();
    digitar(f->EdMensalidade, QStringLiteral("10,00"));
    sair(f->EdMensalidade);
    // An invalid QDate blanks the field. The amount is now good, so the date is what stops the
    // generation.
    f->Dt1Parcela->setDate(QDate());
    QTest::mouseClick(f->BuGerarDOC, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Informe a data da 1ª parcela.")});
    f->BuFechar->click();
}

void TestGerarDOC::detalhesNaCopiaDaLinha()
{
    slip(1, "A", QStringLiteral("2026-07-01"));
    TFrGerarDOC *f = abrirGerar(QStringLiteral("1"));
    f->GridParcelas->setFocus();
    // E in the grid opens the dialog to edit; closing it without "OK" stores nothing.
    whenOpen([](QWidget *w) {
        auto *d = qobject_cast<TFrAtualizarDOC *>(w);
        QVERIFY(d);
        QCOMPARE(d->EdValorCobrado->text(), QStringLiteral("R$ 50,00"));
        QCOMPARE(d->EdTotalDOC->text(), QStringLiteral("R$ 53,00"));
        QCOMPARE(d->CbSituacao->currentText(), QStringLiteral("Aberto (A)"));
        QCOMPARE(d->RzDBEdit1->maxLength(), 150); // DESC_DOC's length
        QCOMPARE(d->windowTitle(), QStringLiteral("Detalhes do DOC"));
        d->BuFechar->click();
    });
    QTest::keyClick(f->GridParcelas, Qt::Key_E);
    QCOMPARE(cobrado(1), Currency::fromUnits(53));
    // Tag tells the caller how the dialog ended: 1 after a save, 0 here after closing. It can be
    // read because the dialog object outlives its closing.
    QCOMPARE(FrAtualizarDOC->Tag, 0);
    // The addition from 3,00 to 5,00 stores 55,00.
    whenOpen([this](QWidget *w) {
        auto *d = qobject_cast<TFrAtualizarDOC *>(w);
        digitar(d->EdAcrescimo, QStringLiteral("5,00"));
        sair(d->EdAcrescimo);
        QCOMPARE(d->EdTotalDOC->text(), QStringLiteral("R$ 55,00"));
        m_dialogs->answerYes();
        d->BuOk->click();
    });
    QTest::keyClick(f->GridParcelas, Qt::Key_E);
    QCOMPARE(cobrado(1), Currency::fromUnits(55));
    QCOMPARE(FrAtualizarDOC->Tag, 1);
    // P pays: the status turns "P" once the date is there.
    whenOpen([this](QWidget *w) {
        auto *d = qobject_cast<TFrAtualizarDOC *>(w);
        digitar(d->EdValorPago, QStringLiteral("55,00"));
        d->DtPagamento->setDate(QDate());
        m_dialogs->answerYes();
        d->BuOk->click();
        QCOMPARE(d->CbSituacao->currentText(), QStringLiteral("Pago (P)"));
        QVERIFY(d->isVisible()); // waits for the date
        d->DtPagamento->setDate(QDate(2026, 6, 1));
        m_dialogs->answerYes();
        d->BuOk->click();
    });
    QTest::keyClick(f->GridParcelas, Qt::Key_P);
    QVERIFY(m_dialogs->saw(QStringLiteral("Informe a Data do Pagamento.")));
    QCOMPARE(scalar(QStringLiteral("SELECT COD_SDC FROM DOC WHERE ID_DOC = 1")).toString(), QStringLiteral("P"));
    // Paying leaves the amount charged alone; what was paid has a column of its own.
    QCOMPARE(cobrado(1), Currency::fromUnits(55));
    f->BuFechar->click();
}

// "32/13/2027" is refused when the payment date is left, before any question; "OK" does not get
// past it, and "Cancelar", "Fechar" or the window's close get out with nothing stored.
void TestGerarDOC::dataDePagamentoConferidaAoSair_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("saida");
    // Three texts by three ways out make nine rows: a day and month that do not exist, a year one
    // digit short, and letters. The names in saida are object names looked up with findChild(),
    // except "janela", which stands for closing the window itself.
    for (const char *texto : {"32132027", "3112202", "ab"})
        for (const char *saida : {"BuCancelar", "BuFechar", "janela"})
            QTest::addRow("%s, %s", texto, saida) << texto << saida;
}

void TestGerarDOC::dataDePagamentoConferidaAoSair()
{
    QFETCH(QString, texto);
    QFETCH(QString, saida);
    slip(1, "A", QStringLiteral("2026-07-01"));
    TFrGerarDOC *f = abrirGerar(QStringLiteral("1"));
    f->GridParcelas->setFocus();
    const bool vazio = texto == QLatin1String("ab"); // letters: the mask takes none, the field stays blank
    whenOpen([&](QWidget *w) {
        auto *d = qobject_cast<TFrAtualizarDOC *>(w);
        // Waits for the dialog to be the active window, since the checks run on a change of focus
        // and would not be set off without it.
        QTRY_COMPARE(QApplication::activeWindow(), d);
        digitar(d->DtPagamento, texto);
        sair(d->DtPagamento);
        // A blank date may be left without a message, and the focus moves on to the amount. An
        // amount that must not reach the table is then typed, and the focus goes back to the date
        // so that both branches leave from the same field.
        if (vazio) {
            QVERIFY(m_dialogs->calls().isEmpty());
            QCOMPARE(QApplication::focusWidget(), d->EdValorPago);
            digitar(d->EdValorPago, QStringLiteral("-5,00"));
            d->DtPagamento->setFocus(Qt::TabFocusReason);
        } else {
            QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("A data não é válida!")});
            QCOMPARE(QApplication::focusWidget(), d->DtPagamento);
            m_dialogs->clear();
            // The click could set off both the field's check and that of "OK"; the list of one
            // text shows that the message appears once and not twice.
            QTest::mouseClick(d->BuOk, Qt::LeftButton);
            QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("A data não é válida!")});
            QCOMPARE(QApplication::focusWidget(), d->DtPagamento);
        }
        m_dialogs->clear();
        if (saida == QLatin1String("janela"))
            d->close();
        else
            QTest::mouseClick(d->findChild<QPushButton *>(saida), Qt::LeftButton);
        // Leaving brings neither the date message nor a question, even with the focus in a field
        // whose content was refused.
        QVERIFY(m_dialogs->calls().isEmpty());
        QVERIFY(!d->isVisible());
    });
    QTest::keyClick(f->GridParcelas, Qt::Key_P);
    QVERIFY(FrAtualizarDOC->Tag != 1); // not saved
    // ifnull() is needed because joining a NULL would make the whole text NULL. "A - 0" means
    // still open, without a payment date and with nothing paid.
    QCOMPARE(scalar(QStringLiteral("SELECT COD_SDC || ' ' || ifnull(DTPAG_DOC, '-') || ' ' || ifnull(VALORPAG_DOC, 0) "
                                   "FROM DOC WHERE ID_DOC = 1"))
                 .toString(),
             QStringLiteral("A - 0"));
    f->BuFechar->click();
}

void TestGerarDOC::todosAVencerDesdeOPrimeiro()
{
    slip(1, "A", QStringLiteral("2026-06-01")); // today: counts
    slip(2, "A", QStringLiteral("2026-05-31")); // yesterday: does not
    slip(3, "A", QStringLiteral("2026-07-01"));
    TFrGerarDOC *f = abrirGerar(QStringLiteral("1"));
    f->GridParcelas->selectRow(2); // the last row current: the walk still starts at the first
    // Remembers the current slip: printing walks the list, and the row chosen by the user has to
    // be current again afterwards.
    const qint64 atual = f->idAtual();
    QTest::mouseClick(f->BuImprimir, Qt::LeftButton);
    QCOMPARE(m_dialogs->previews.size(), 1);
    // Two pages for three slips, because slip 2 is overdue. The dumps look for the slips' ids
    // padded to six digits, so 1 is "000001" and 3 is "000003".
    QCOMPARE(m_dialogs->previews.first().pageCount(), 2);
    QVERIFY(m_dialogs->previews.first().dumpPage(0).contains(QStringLiteral("\"000001\"")));
    QVERIFY(m_dialogs->previews.first().dumpPage(1).contains(QStringLiteral("\"000003\"")));
    QCOMPARE(f->idAtual(), atual);
    f->BuFechar->click();
}

void TestGerarDOC::excluirSemDOCNaoPergunta()
{
    TFrGerarDOC *f = abrirGerar(QStringLiteral("1"));
    // 0 stands for no current slip, and the delete button then asks nothing.
    QCOMPARE(f->idAtual(), 0);
    QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
    QVERIFY(m_dialogs->calls().isEmpty());
    slip(1, "A", QStringLiteral("2026-07-01"));
    // The slip was inserted behind the window's back, so the list has to be loaded again before
    // there is something to delete.
    f->ListaDOC(QStringLiteral("1"));
    m_dialogs->answerNo();
    QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
    QVERIFY(m_dialogs->saw(QStringLiteral("Confirma a exclusão do registro?")));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM DOC")).toInt(), 1);
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM DOC")).toInt(), 0);
    QCOMPARE(f->GridParcelas->model()->rowCount(), 0);
    f->BuFechar->click();
}

void TestGerarDOC::visualizarSemDOCQualificado()
{
    // Status "P" is what rules this slip out; its due date is still ahead. The result is a message
    // and no preview.
    slip(1, "P", QStringLiteral("2026-07-01"));
    TFrImprimeDoc::instance(m_pai.get())->VisualizarDOC(QStringLiteral("1"));
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não Encontrou DOC")});
    QVERIFY(m_dialogs->previews.isEmpty());
    // A code that fails its checks: the message once, before the preview, which prints no bars.
    m_dialogs->clear();
    // Both slips fail the bar code's checks through their due dates. There are two of them to show
    // that the message comes once per print and not once per slip.
    slip(2, "A", QStringLiteral("1997-01-01"));
    slip(3, "A", QStringLiteral("1997-01-02"));
    TFrImprimeDoc::instance()->VisualizarDOC(QStringLiteral("2, 3"));
    QCOMPARE(m_dialogs->texts().count(QStringLiteral("Erro no Código de Barras! - Parar de emitir os DOCs.")), 1);
    // The preview being the last call recorded proves that the message came before it.
    QCOMPARE(m_dialogs->calls().last().kind, QStringLiteral("preview"));
    QVERIFY(!m_dialogs->previews.first().dumpPage(0).contains(QStringLiteral("barcode")));
    // The window was made under m_pai. Deleting it also takes it off its parent's list, so
    // cleanup() does not delete it again.
    delete FrImprimeDoc;
}

void TestGerarDOC::editorFormataESalva()
{
    // Without a stored text the editor starts a new one (Inserindo). The second opening below
    // finds the row saved here and gives Editando.
    exec(QStringLiteral("DELETE FROM OBSDOC"));
    // The window deletes itself on closing, so a plain pointer would be left dangling. The
    // QPointer turns null, and QTRY_VERIFY waits for that, as the deletion may come through the
    // event loop.
    QPointer<TFrDOC_Obs> e = new TFrDOC_Obs(m_pai.get());
    QCOMPARE(FrDOC_Obs, e.data());
    e->show();
    QVERIFY(QTest::qWaitForWindowActive(e));
    QCOMPARE(e->windowTitle(), QStringLiteral("Observações do DOC"));
    QCOMPARE(e->CbTipoDoc->currentText(), QStringLiteral("DOC"));
    e->CbTipoDoc->setFocus();
    QTest::keyClick(e->CbTipoDoc, Qt::Key_Tab); // leaving the list opens the text; no row: a new one
    QCOMPARE(e->estado(), TFrDOC_Obs::Estado::Inserindo);
    QTRY_VERIFY(e->RETexto->hasFocus());
    QTest::keyClicks(e->RETexto, QStringLiteral("Obrigado pela preferencia"));
    // The text has 25 characters and the cursor stands after the last one. Columns count from 1,
    // hence 26; the 12 characters of the second paragraph give 13 in the same way.
    QCOMPARE(e->StatusBar->currentMessage(), QStringLiteral("Linha:   1   Coluna:  26"));
    // Bold on a selection only.
    QTextCursor c = e->RETexto->textCursor();
    c.setPosition(0);
    // Characters 0 to 8 are the word "Obrigado". c is a copy of the editor's cursor, so nothing
    // changes in the editor until setTextCursor() is called.
    c.setPosition(8, QTextCursor::KeepAnchor);
    e->RETexto->setTextCursor(c);
    e->BoldButton->click();
    e->FontSize->setValue(14);
    // Moves the cursor into "pela", outside the formatted word, and then back to position 3 inside
    // it: the buttons have to follow the format under the cursor. Moving without KeepAnchor also
    // drops the selection.
    c.setPosition(12);
    e->RETexto->setTextCursor(c);
    QVERIFY(!e->BoldButton->isChecked());
    c.setPosition(3);
    e->RETexto->setTextCursor(c);
    QVERIFY(e->BoldButton->isChecked());
    QCOMPARE(e->FontSize->value(), 14);
    // A centred paragraph; exactly one alignment button pressed; the tags 0 left, 1 right, 2 centre.
    e->CenterAlign->click();
    QVERIFY(e->CenterAlign->isChecked() && !e->LeftAlign->isChecked() && !e->RightAlign->isChecked());
    QCOMPARE(e->LeftAlign->property("Tag").toInt(), 0);
    QCOMPARE(e->RightAlign->property("Tag").toInt(), 1);
    QCOMPARE(e->CenterAlign->property("Tag").toInt(), 2);
    // A bulleted second paragraph.
    c.movePosition(QTextCursor::End);
    e->RETexto->setTextCursor(c);
    // Return starts a paragraph with the format of the one before, here centred, which is why the
    // left button is pressed further down.
    QTest::keyClick(e->RETexto, Qt::Key_Return);
    QTest::keyClicks(e->RETexto, QStringLiteral("Pague em dia"));
    e->BulletsButton->click();
    QVERIFY(e->RETexto->textCursor().currentList());
    e->LeftAlign->click();
    QCOMPARE(e->StatusBar->currentMessage(), QStringLiteral("Linha:   2   Coluna:  13"));
    e->BuOk->click();
    QCOMPARE(e->estado(), TFrDOC_Obs::Estado::Fechado); // back at the list, the text closed
    e->BitBtn6->click();
    QTRY_VERIFY(e.isNull()); // it deletes itself
    QCOMPARE(FrDOC_Obs, nullptr);

    // Reopened, a fresh window shows the stored text with its formatting.
    e = new TFrDOC_Obs(m_pai.get());
    e->show();
    QVERIFY(QTest::qWaitForWindowActive(e));
    e->CbTipoDoc->setFocus();
    QTest::keyClick(e->CbTipoDoc, Qt::Key_Tab);
    QCOMPARE(e->estado(), TFrDOC_Obs::Estado::Editando);
    QTextDocument *d = e->RETexto->document();
    QCOMPARE(d->blockCount(), 2);
    const QTextBlock primeiro = d->firstBlock();
    QCOMPARE(primeiro.text(), QStringLiteral("Obrigado pela preferencia"));
    QVERIFY(primeiro.blockFormat().alignment() & Qt::AlignHCenter);
    QTextCursor em(primeiro);
    // A cursor's charFormat() is that of the character before it, so 3 falls inside "Obrigado" and
    // 12 inside "pela", the same places tried before saving.
    em.setPosition(primeiro.position() + 3);
    QCOMPARE(em.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(em.charFormat().fontPointSize(), 14.0);
    em.setPosition(primeiro.position() + 12);
    QVERIFY(em.charFormat().fontWeight() != int(QFont::Bold));
    QVERIFY(primeiro.next().textList());
    e->BitBtn6->click();
    QTRY_VERIFY(e.isNull());

    // And it prints.
    slip(1, "A", QStringLiteral("2026-07-01"));
    QTemporaryDir dir;
    m_dialogs->previewPdfPath = dir.filePath(QStringLiteral("doc.pdf"));
    TFrImprimeDoc::instance(m_pai.get())->VisualizarDOC(QStringLiteral("1"));
    QProcess pdftotext;
    // The "-" sends the text to standard output, so it is read from the process without another
    // file.
    pdftotext.start(QStringLiteral("pdftotext"), {m_dialogs->previewPdfPath, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(60000));
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QVERIFY2(texto.contains(QStringLiteral("Obrigado pela preferencia")), qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral("Pague em dia")));
    delete FrImprimeDoc;
}

void TestGerarDOC::editorSalvarFalha()
{
    // Makes the database refuse an UPDATE of OBSDOC, so the save fails at the write itself. The
    // row has to exist beforehand, as a new text would not be saved by an UPDATE; the state
    // Editando confirms that it does.
    exec(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON OBSDOC BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    QPointer<TFrDOC_Obs> e = new TFrDOC_Obs(m_pai.get());
    e->show();
    QVERIFY(QTest::qWaitForWindowActive(e));
    e->CbTipoDoc->setFocus();
    QTest::keyClick(e->CbTipoDoc, Qt::Key_Tab);
    QCOMPARE(e->estado(), TFrDOC_Obs::Estado::Editando);
    e->RETexto->setPlainText(QStringLiteral("Novo"));
    e->BuOk->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Erro! Não foi possível salvar este registro!")});
    QCOMPARE(m_dialogs->beeps(), 1);
    // The single space is what the row held before the editor opened, so the failed save left it
    // as it was.
    QCOMPARE(scalar(QStringLiteral("SELECT TEXTO FROM OBSDOC WHERE COD_TPC = 1")).toString(), QStringLiteral(" "));
    // After the failure the window can still be closed and deletes itself as usual.
    e->BitBtn6->click();
    QTRY_VERIFY(e.isNull());
}

QTEST_MAIN(TestGerarDOC)
#include "tst_gerardoc.moc"
