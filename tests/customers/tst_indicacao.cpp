// The referral window through its widgets: numbering per customer, the new referral's situation
// and city, the required name, " Cliente" only for a saved referral, the telephone check, a
// cancelled city register and a city deleted meanwhile.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "customers/UnOutrasIndicacoes.h"
#include "customers/Unindicacao.h"
#include "data/UnCadastroGeral.h"
#include "platform/Database.h"
#include "platform/FieldBinder.h"
#include "platform/ListModel.h"
#include "platform/RegisterController.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using platform::exec;
using platform::scalar;
using State = platform::RegisterController::State;

// The tests drive TFrIndicacao as a user would, typing, leaving fields and clicking, and then read
// INDICACAO to see what was stored. init() opens and fills the data before it builds the form, and
// cleanup() takes them down in reverse. abrir() shows the form for one customer, and
// novaIndicacao() then leaves the proposed number to start a new referral. Customer 5 begins with
// two referrals and customer 6 with none. Message boxes are answered through m_dialogs and windows
// through whenOpen(), both set up before the action that opens them.
class TestIndicacao : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void numeracaoPorCliente();
    void novaIndicacaoSituacaoECidade();
    void situacaoUmSemCadastro();
    void nomeObrigatorio();
    void clienteSoDepoisDeSalva();
    void confereTelefone();
    void cidadeCanceladaMantemACidade();
    void cidadeExcluidaNaoGrava();
    void ordemDoTab();

private:
    TFrIndicacao *abrir(const QString &codCli);
    void novaIndicacao(TFrIndicacao *f);
    // Counts in the table and not in the form's list, so it shows what was really saved.
    int indicacoes(int codCli)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM INDICACAO WHERE COD_CLI = ?"), {codCli}).toInt();
    }

    // Owns the form; the global FrIndicacao only points to it.
    std::unique_ptr<TFrIndicacao> m_form;
};

void TestIndicacao::init()
{
    openData();
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome, telefone, celular) VALUES (5, 'Ana', '1111', '2222'),"
                        " (6, 'Bia', NULL, NULL)"));
    exec(QStringLiteral("INSERT INTO Situacao (COD_SIT, DESC_SIT) VALUES (1, 'Nova'), (2, 'Ligar')"));
    exec(QStringLiteral("INSERT INTO Cidade (cod_cid, Nome_cid) VALUES (2, 'Santos'), (3, 'Bauru')"));
    // The blanks in the first referral are deliberate: the form must trim them, while the window
    // of other referrals shows them as stored. The second has city 0, which is not in Cidade.
    exec(QStringLiteral("INSERT INTO INDICACAO (COD_CLI, ORDEM, NOME, TELEFONE, OBS, COD_SIT, cod_cid) VALUES"
                        " (5, 1, '  Rui  ', '3333 ', ' ligar ', 2, 3), (5, 2, 'Sol', '4444', '', 1, 0)"));
    m_form = std::make_unique<TFrIndicacao>();
    FrIndicacao = m_form.get();
}

void TestIndicacao::cleanup()
{
    // The form goes before the data it works on. Its global pointer, and that of the window it can
    // open, must be empty afterwards, or the next test would start with a stale form.
    m_form.reset();
    QVERIFY(!FrIndicacao && !FrOutrasIndicacoes);
    closeData();
}

// Sets the customer before showing the form, because the number is proposed for that customer when
// the form opens. Tag is cleared so that a later 1 can only come from " Cliente".
TFrIndicacao *TestIndicacao::abrir(const QString &codCli)
{
    TFrIndicacao *f = m_form.get();
    f->CodigoCli = codCli;
    f->Tag = 0;
    f->show();
    // Only a warning: tests that depend on the focus will then fail at their own checks.
    if (!QTest::qWaitForWindowActive(f))
        qWarning("referral form not active");
    return f;
}

// Leaves the proposed number: a new referral.
void TestIndicacao::novaIndicacao(TFrIndicacao *f)
{
    // The field must hold the focus first, since it is leaving it that starts the referral.
    f->EdOrdem->setFocus(Qt::TabFocusReason);
    sair(f->EdOrdem);
}

void TestIndicacao::numeracaoPorCliente()
{
    TFrIndicacao *f = abrir(QStringLiteral("5"));
    QCOMPARE(QApplication::focusWidget(), f->EdOrdem);
    // Referrals 1 and 2 exist for customer 5, so 3 is proposed.
    QCOMPARE(f->EdOrdem->text(), QStringLiteral("3"));
    QCOMPARE(f->lista().rowCount(), 2);
    QCOMPARE(f->Codigo, QStringLiteral("COD_CLI"));
    QCOMPARE(f->Tabela, QStringLiteral("INDICACAO"));
    // A saved referral opens trimmed, with its situation and city.
    digitar(f->EdOrdem, QStringLiteral("1"));
    sair(f->EdOrdem);
    // A number that exists opens the saved referral for editing; a free one leads to State::New.
    QCOMPARE(f->registro().state(), State::Edit);
    QCOMPARE(f->EdNome->text(), QStringLiteral("Rui"));
    QCOMPARE(f->DBEdit2->text(), QStringLiteral("3333"));
    QCOMPARE(f->DBEdit1->text(), QStringLiteral("ligar"));
    QCOMPARE(f->DBLookupComboBoxSituacao->currentText(), QStringLiteral("Ligar"));
    QCOMPARE(f->DBLookupComboBoxCidades->currentText(), QStringLiteral("Bauru"));
    // Another customer's referrals do not count for the proposal.
    f->CodigoCli = QStringLiteral("6");
    // Called directly, so the number is proposed again for the changed customer without closing
    // the form or moving the focus.
    f->EdOrdemEnter();
    QCOMPARE(f->EdOrdem->text(), QStringLiteral("1"));
}

void TestIndicacao::novaIndicacaoSituacaoECidade()
{
    TFrIndicacao *f = abrir(QStringLiteral("6"));
    QCOMPARE(f->ultimaCidade(), 0);
    novaIndicacao(f);
    QCOMPARE(f->registro().state(), State::New);
    QCOMPARE(f->DBLookupComboBoxSituacao->currentText(), QStringLiteral("Nova"));
    // 0 stands for no city, matching ultimaCidade() before any has been chosen.
    QCOMPARE(f->DBLookupComboBoxCidades->currentData().toInt(), 0);
    digitar(f->EdNome, QStringLiteral("Caio"));
    f->DBLookupComboBoxCidades->setFocus(Qt::TabFocusReason);
    f->DBLookupComboBoxCidades->setCurrentIndex(f->DBLookupComboBoxCidades->findText(QStringLiteral("Santos")));
    // The field is left with a real Tab key, and the chosen city is remembered by the time the
    // next line runs, before anything is saved.
    QTest::keyClick(f->DBLookupComboBoxCidades, Qt::Key_Tab);
    QCOMPARE(f->ultimaCidade(), 2);
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QSqlQuery q = exec(QStringLiteral("SELECT NOME, COD_SIT, cod_cid FROM INDICACAO WHERE COD_CLI = 6 AND ORDEM = 1"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Caio"));
    // The situation was not touched, so this is the 1 that the new referral started with.
    QCOMPARE(q.value(1).toInt(), 1);
    QCOMPARE(q.value(2).toInt(), 2);
    QCOMPARE(f->lista().rowCount(), 1);
    // The next one starts with the city chosen last.
    QCOMPARE(QApplication::focusWidget(), f->EdOrdem);
    // After a save the form is back on the number with the next one proposed, ready for another
    // entry.
    QCOMPARE(f->EdOrdem->text(), QStringLiteral("2"));
    sair(f->EdOrdem);
    QCOMPARE(f->DBLookupComboBoxCidades->currentText(), QStringLiteral("Santos"));
}

void TestIndicacao::situacaoUmSemCadastro()
{
    // Done before the form is shown, so that its list of situations comes up empty.
    exec(QStringLiteral("DELETE FROM Situacao"));
    TFrIndicacao *f = abrir(QStringLiteral("6"));
    novaIndicacao(f);
    // With nothing to select the box stays blank, yet the save below still stores 1: the default
    // does not depend on a matching row in Situacao.
    QCOMPARE(f->DBLookupComboBoxSituacao->currentIndex(), -1);
    digitar(f->EdNome, QStringLiteral("Caio"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(scalar(QStringLiteral("SELECT COD_SIT FROM INDICACAO WHERE COD_CLI = 6 AND ORDEM = 1")).toInt(), 1);
}

void TestIndicacao::nomeObrigatorio()
{
    TFrIndicacao *f = abrir(QStringLiteral("6"));
    novaIndicacao(f);
    // Blanks alone count as an empty name.
    digitar(f->EdNome, QStringLiteral("   "));
    digitar(f->DBEdit1, QStringLiteral("obs"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QVERIFY(m_dialogs->saw(QStringLiteral("Falta preencher alguns campos!")));
    // The focus goes to the field that is missing, and the other text typed stays, so the user can
    // complete the entry and save again.
    QCOMPARE(QApplication::focusWidget(), f->EdNome);
    QCOMPARE(indicacoes(6), 0);
    QCOMPARE(f->DBEdit1->text(), QStringLiteral("obs"));
}

void TestIndicacao::clienteSoDepoisDeSalva()
{
    TFrIndicacao *f = abrir(QStringLiteral("6"));
    QVERIFY(!f->BuCliente->isEnabled());
    novaIndicacao(f);
    // Still off while the new referral is unsaved.
    QVERIFY(!f->BuCliente->isEnabled());
    digitar(f->EdNome, QStringLiteral("Caio"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QVERIFY(!f->BuCliente->isEnabled()); // back on the number
    // Opening the number just saved puts the form on a stored referral, the only state here in
    // which the button is on.
    digitar(f->EdOrdem, QStringLiteral("1"));
    sair(f->EdOrdem);
    QVERIFY(f->BuCliente->isEnabled() && f->BuExcluir->isEnabled());
    QTest::mouseClick(f->BuCliente, Qt::LeftButton);
    // The click only sets Tag to 1 and closes the form; nothing else tells the caller that the
    // customer was asked for.
    QCOMPARE(f->Tag, 1);
    QVERIFY(!f->isVisible());
}

void TestIndicacao::confereTelefone()
{
    TFrIndicacao *f = abrir(QStringLiteral("6"));
    novaIndicacao(f);
    // Only a customer's mobile: no question.
    digitar(f->DBEdit2, QStringLiteral("2222"));
    sair(f->DBEdit2);
    QVERIFY(!m_dialogs->saw(QStringLiteral("Telefone já cadastrado, ver indicações?")));
    // A customer's telephone and another customer's referral: asked, declined.
    m_dialogs->answerNo();
    digitar(f->DBEdit2, QStringLiteral("1111"));
    sair(f->DBEdit2);
    QVERIFY(m_dialogs->saw(QStringLiteral("Telefone já cadastrado, ver indicações?")));
    QVERIFY(!FrOutrasIndicacoes);
    // Accepted: the entries in their window.
    m_dialogs->answerYes();
    QString titulo;
    QStringList linhas;
    // The callback reads the window while it is open and copies what it needs, since the checks
    // come after it has closed. A QVERIFY inside leaves only the callback, not the test.
    whenOpen([&](QWidget *w) {
        auto *o = qobject_cast<TFrOutrasIndicacoes *>(w);
        QVERIFY(o);
        titulo = o->windowTitle();
        for (int r = 0; r < o->lista().rowCount(); ++r)
            linhas << o->lista().text(r, 0) + QLatin1Char('/') + o->lista().text(r, 1) + QLatin1Char('/')
                          + o->lista().text(r, 2);
    });
    // The number typed as " 3333 " still finds the one stored as "3333 ": blanks on either side do
    // not matter, and the title shows it trimmed.
    digitar(f->DBEdit2, QStringLiteral(" 3333 "));
    sair(f->DBEdit2);
    QCOMPARE(titulo, QStringLiteral("Indicações do Telefone: 3333"));
    // Customer, referral name and note, with their blanks exactly as init() stored them.
    QCOMPARE(linhas, QStringList{QStringLiteral("Ana/  Rui  / ligar ")});
    // Nothing blocks the save.
    digitar(f->EdNome, QStringLiteral("Caio"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(indicacoes(6), 1);
}

void TestIndicacao::cidadeCanceladaMantemACidade()
{
    TFrIndicacao *f = abrir(QStringLiteral("6"));
    novaIndicacao(f);
    f->DBLookupComboBoxCidades->setCurrentIndex(f->DBLookupComboBoxCidades->findText(QStringLiteral("Bauru")));
    // Registered before the click, because the city register opens during it.
    whenOpen([](QWidget *w) { QVERIFY(qobject_cast<TFrCadastroGeral *>(w)); }); // closed without saving
    f->BuNovo->click();
    // Tells the shared register which window opened it.
    QCOMPARE(FrCadastroGeral->QuemChamou, QStringLiteral("CadIndicacoes"));
    QCOMPARE(f->DBLookupComboBoxCidades->currentText(), QStringLiteral("Bauru"));
    digitar(f->EdNome, QStringLiteral("Caio"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    // Bauru is code 3. The cancelled register changed neither the text shown nor the code that is
    // saved.
    QCOMPARE(scalar(QStringLiteral("SELECT cod_cid FROM INDICACAO WHERE COD_CLI = 6")).toInt(), 3);
}

void TestIndicacao::cidadeExcluidaNaoGrava()
{
    TFrIndicacao *f = abrir(QStringLiteral("6"));
    novaIndicacao(f);
    f->DBLookupComboBoxCidades->setCurrentIndex(f->DBLookupComboBoxCidades->findText(QStringLiteral("Santos")));
    digitar(f->EdNome, QStringLiteral("Caio"));
    // Deleted behind the form's back after Santos was chosen, so the form still offers a city that
    // no longer exists.
    exec(QStringLiteral("DELETE FROM Cidade WHERE cod_cid = 2"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    // Exactly one box, so the failure is reported once and no other question came before it.
    QCOMPARE(m_dialogs->calls().size(), 1); // the error box
    QCOMPARE(indicacoes(6), 0);
    // The form stays on the new referral, so another city can be chosen and the save tried again.
    QCOMPARE(f->registro().state(), State::New);
}

void TestIndicacao::ordemDoTab()
{
    TFrIndicacao *f = abrir(QStringLiteral("5"));
    // A new referral: Excluir and " Cliente" are off; the small register buttons are skipped.
    QCOMPARE(cadeiaTab(f->EdOrdem),
             QStringList({"EdOrdem", "EdNome", "DBEdit2", "DBEdit1", "DBEdit3", "DBEdit4", "DBLookupComboBoxCidades",
                          "DBLookupComboBoxSituacao", "BuIncluir", "BuCancelar", "BuFechar"}));
}

QTEST_MAIN(TestIndicacao)
#include "tst_indicacao.moc"
