// The generic code/description register driven through its widgets, over a scratch table.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "data/UnCadastroGeral.h"
#include "data/UnPesquisa.h"
#include "platform/Database.h"
#include "platform/RegisterController.h"
#include "platform/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Operates the register as a user would, with keys and mouse clicks, and compares three things:
// the table itself, the code handed back in CodRetorno and the messages recorded by the scripted
// dialogs. init creates the scratch table and both forms, and abrir sets the form's fields as a
// caller does before showing it. The tag matters to the flow: with "MENU" the register starts on
// the code and stays open after saving, while with the callers' tags used here it goes straight to
// the name and closes.
QVariant descricao(int cod) { return platform::scalar("SELECT DESC_GRU FROM Grupo WHERE COD_GRU = ?", {cod}); }
int linhas() { return platform::scalar("SELECT COUNT(*) FROM Grupo").toInt(); }

} // namespace

class TestCadastroGeral : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newRowTakesTheNextCode_data();
    void newRowTakesTheNextCode();
    void presetCodeOpensOrStartsThatRow();
    void emptyDescriptionIsRefused();
    void changeAsksFirst_data();
    void changeAsksFirst();
    void menuKeepsTheDialogOpen();
    void excluirAsksFirst_data();
    void excluirAsksFirst();
    void cancelarAndFechar();
    void tabOrder();
    void codeTakesDigitsOnly();
    void enterAndEscMoveBetweenFields();
    void localizarOpensTheSearch_data();
    void localizarOpensTheSearch();
    void databaseErrorsKeepTheDialogOpen();

private:
    TFrCadastroGeral *abrir(const QString &tag, const QString &preset = {});

    // These own the two forms; the globals FrPesquisa and FrCadastroGeral merely point at them.
    std::unique_ptr<TFrPesquisa> m_pesquisa;
    std::unique_ptr<TFrCadastroGeral> m_form;
};

void TestCadastroGeral::init()
{
    openData();
    // The limit of 20 characters gives databaseErrorsKeepTheDialogOpen a save that the database
    // refuses.
    platform::exec("CREATE TABLE Grupo (COD_GRU INTEGER PRIMARY KEY, DESC_GRU TEXT CHECK (length(DESC_GRU) <= 20))");
    m_pesquisa = std::make_unique<TFrPesquisa>();
    // The search test reaches the search form through this global, so it has to be set before any
    // test opens the register.
    FrPesquisa = m_pesquisa.get();
    m_form = std::make_unique<TFrCadastroGeral>();
    FrCadastroGeral = m_form.get();
}

void TestCadastroGeral::cleanup()
{
    // Both forms go before the data is closed.
    m_form.reset();
    m_pesquisa.reset();
    // init set both globals, so finding them null proves that the forms' destructors clear them
    // and leave no dangling pointer for the next test.
    QVERIFY(!FrCadastroGeral && !FrPesquisa);
    closeData();
}

// As the callers do: the table and its columns in their own spelling, the tag, the preset code.
TFrCadastroGeral *TestCadastroGeral::abrir(const QString &tag, const QString &preset)
{
    TFrCadastroGeral *f = m_form.get();
    f->setWindowTitle("Cadastro de Grupo de Histórico");
    // Set before show(), which acts on these fields. The spelling differs from the CREATE TABLE on
    // purpose of the test: SQLite ignores case in names.
    f->Tabela = "GRUPO";
    f->Codigo = "cod_gru";
    f->Descricao = "DESC_gru";
    f->QuemChamou = tag;
    // Works in both directions: a code to open on the way in, and on the way out the code saved,
    // or nothing after a cancel.
    f->CodRetorno = preset;
    f->show();
    // A function that returns a value cannot use QVERIFY, so a window that fails to activate is
    // just reported.
    if (!QTest::qWaitForWindowActive(f))
        qWarning("register not active");
    // The widgets carry the names callers and translations know them by.
    const QList<QPair<const char *, QObject *>> names = {{"EdCod", f->EdCod},
                                                         {"EdNome", f->EdNome},
                                                         {"BuOk", f->BuOk},
                                                         {"BuExcluir", f->BuExcluir},
                                                         {"BuCancelar", f->BuCancelar},
                                                         {"BuFechar", f->BuFechar},
                                                         {"BuLocalizar", f->BuLocalizar},
                                                         {"Localizar1", f->Localizar1}};
    requireNames(f, names);
    return f;
}

void TestCadastroGeral::newRowTakesTheNextCode_data()
{
    QTest::addColumn<int>("highest"); // 0: empty table
    QTest::addColumn<QString>("proposed");
    QTest::newRow("empty table") << 0 << "1";
    QTest::newRow("highest 7") << 7 << "8";
}

void TestCadastroGeral::newRowTakesTheNextCode()
{
    QFETCH(int, highest);
    QFETCH(QString, proposed);
    // With codes 2 and 7 the proposal is 8: one above the highest, neither the first gap nor the
    // number of rows plus one.
    if (highest)
        platform::exec("INSERT INTO Grupo VALUES (2, 'A'), (?, 'B')", {highest});
    TFrCadastroGeral *f = abrir("CadastroGrupoHis");
    QCOMPARE(f->EdCod->text(), proposed);
    // The row is already started on the proposed code, so the user can type the description at
    // once.
    QCOMPARE(QApplication::focusWidget(), f->EdNome);
    QVERIFY(f->BuOk->isEnabled());
    QVERIFY(!f->BuExcluir->isEnabled());
    typeText(f->EdNome, "Aluguel");
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    // The caller learns the new code from here.
    QCOMPARE(f->CodRetorno, proposed);
    QCOMPARE(descricao(proposed.toInt()), QVariant("Aluguel"));

    // The caller's next opening, with no preset code, proposes the next one.
    abrir("CadastroGrupoHis");
    // The same form is shown again. abrir has emptied CodRetorno, which still held the code just
    // saved and would otherwise count as a preset.
    QCOMPARE(f->EdCod->text(), QString::number(proposed.toInt() + 1));
    // A new row is stored without a question; it is a change that asks first.
    QVERIFY(m_dialogs->calls().isEmpty());
}

void TestCadastroGeral::presetCodeOpensOrStartsThatRow()
{
    platform::exec("INSERT INTO Grupo VALUES (3, '  Luz  ')");
    TFrCadastroGeral *f = abrir("FrCadCheques", "12");
    // No row has code 12, so a new one is started under it; the preset wins over the next free
    // code, which would be 4.
    QCOMPARE(f->EdCod->text(), QString("12"));
    QCOMPARE(f->registro().state(), platform::RegisterController::State::New);
    QVERIFY(f->EdNome->text().isEmpty());
    QTest::mouseClick(f->BuFechar, Qt::LeftButton);

    abrir("FrCadCheques", "3");
    QCOMPARE(f->registro().state(), platform::RegisterController::State::Edit);
    QCOMPARE(f->EdNome->text(), QString("Luz")); // trimmed on loading
    QVERIFY(f->BuExcluir->isEnabled());
}

void TestCadastroGeral::emptyDescriptionIsRefused()
{
    TFrCadastroGeral *f = abrir("CadastroProduto");
    // Blanks alone count as empty.
    typeText(f->EdNome, "   ");
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{"Falta preencher alguns campos!"});
    QVERIFY(f->isVisible());
    QCOMPARE(QApplication::focusWidget(), f->EdNome);
    QCOMPARE(linhas(), 0);
    // Nothing was saved, so no code may reach the caller.
    QVERIFY(f->CodRetorno.isEmpty());
}

void TestCadastroGeral::changeAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no: nothing saved, still closes") << false;
}

void TestCadastroGeral::changeAsksFirst()
{
    QFETCH(bool, yes);
    platform::exec("INSERT INTO Grupo VALUES (3, 'Luz')");
    TFrCadastroGeral *f = abrir("Indicacoes", "3");
    // The selection makes the typed text replace "Luz".
    f->EdNome->selectAll();
    typeText(f->EdNome, "Luz e água");
    // The answer has to be waiting before the click, because the question comes up while the click
    // is being handled.
    m_dialogs->answer(yes);
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{"Confirma a alteração?"});
    QVERIFY(!f->isVisible());
    QCOMPARE(descricao(3), QVariant(yes ? "Luz e água" : "Luz"));
    // The code goes back to the caller even when the change is declined, since row 3 exists either
    // way.
    QCOMPARE(f->CodRetorno, QString("3"));
}

void TestCadastroGeral::menuKeepsTheDialogOpen()
{
    platform::exec("INSERT INTO Grupo VALUES (4, 'Luz')");
    TFrCadastroGeral *f = abrir("MENU");
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    // One above the only row, 4; the code is proposed but no row is started yet.
    QCOMPARE(f->EdCod->text(), QString("5"));
    QVERIFY(!f->BuOk->isEnabled()); // no row until the code is left
    // Leaving the code is what starts or opens the row, and with it enables BuOk.
    QTest::keyClick(f->EdCod, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->EdNome);
    QVERIFY(f->BuOk->isEnabled());
    typeText(f->EdNome, "Água");
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    QVERIFY(f->isVisible());
    QCOMPARE(f->CodRetorno, QString("5"));
    QCOMPARE(descricao(5), QVariant("Água"));
    // Back on the code field, which dropped the row and shows the code just saved.
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    QVERIFY(!f->BuOk->isEnabled());
    QVERIFY(f->EdNome->text().isEmpty());
    QCOMPARE(f->EdCod->text(), QString("5"));

    // Typing another code opens that row for change.
    QTest::keyClicks(f->EdCod, "4");
    QTest::keyClick(f->EdCod, Qt::Key_Tab);
    // "Luz" is row 4, so the typed 4 replaced the 5 in the field instead of being added to it.
    QCOMPARE(f->EdNome->text(), QString("Luz"));
    QVERIFY(f->BuExcluir->isEnabled());
}

void TestCadastroGeral::excluirAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestCadastroGeral::excluirAsksFirst()
{
    QFETCH(bool, yes);
    platform::exec("INSERT INTO Grupo VALUES (3, 'Luz'), (8, 'Água')");
    TFrCadastroGeral *f = abrir("MENU");
    // Typing replaces the proposed 9, so leaving the field opens row 3.
    QTest::keyClicks(f->EdCod, "3");
    QTest::keyClick(f->EdCod, Qt::Key_Tab);
    m_dialogs->answer(yes);
    QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{"Confirma a exclusão do registro?"});
    // "Yes" removes row 3 and leaves row 8; "no" keeps both.
    QCOMPARE(linhas(), yes ? 1 : 2);
    QVERIFY(f->isVisible());
    if (yes) {
        QCOMPARE(QApplication::focusWidget(), f->EdCod);
        // The highest code is still 8, so 9 is proposed; the freed 3 is not offered again.
        QCOMPARE(f->EdCod->text(), QString("9"));
    }
}

// Code, name, then "&Ok", "&Excluir", "&Cancelar", "&Fechar"; the search button is skipped.
void TestCadastroGeral::tabOrder()
{
    platform::exec("INSERT INTO Grupo VALUES (3, 'Luz')");
    TFrCadastroGeral *f = abrir("FrCadCheques", "3");
    // The chain needs an open row: Tab passes over disabled buttons, and BuExcluir would be
    // missing from the list.
    QVERIFY(f->BuExcluir->isEnabled());
    // Starting from the name puts the code last. Entering the code field drops the row and
    // disables buttons, which would shorten a chain that began there.
    QCOMPARE(cadeiaTab(f->EdNome), QStringList({"EdNome", "BuOk", "BuExcluir", "BuCancelar", "BuFechar", "EdCod"}));
}

void TestCadastroGeral::cancelarAndFechar()
{
    platform::exec("INSERT INTO Grupo VALUES (3, 'Luz')");
    // Even with "MENU" a preset code is shown in place of the next free one; the row opens once
    // the field is left.
    TFrCadastroGeral *f = abrir("MENU", "3");
    QCOMPARE(f->EdCod->text(), QString("3"));
    QTest::keyClick(f->EdCod, Qt::Key_Tab);
    typeText(f->EdNome, " elétrica");
    QTest::mouseClick(f->BuCancelar, Qt::LeftButton);
    // The preset "3" was in this field, so cancelling has to empty it: the caller must not take it
    // for a choice.
    QVERIFY(f->CodRetorno.isEmpty());
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    QCOMPARE(f->EdCod->text(), QString("4")); // the next free code
    QVERIFY(f->EdNome->text().isEmpty());
    QCOMPARE(descricao(3), QVariant("Luz"));

    QTest::keyClick(f->EdCod, Qt::Key_Tab);
    typeText(f->EdNome, "Gás");
    QTest::mouseClick(f->BuFechar, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QVERIFY(f->CodRetorno.isEmpty());
    // "Gás" was on a new row 4 and is gone, leaving row 3 alone.
    QCOMPARE(linhas(), 1);
    // Neither button asks before dropping what was typed.
    QVERIFY(m_dialogs->calls().isEmpty());
}

void TestCadastroGeral::codeTakesDigitsOnly()
{
    TFrCadastroGeral *f = abrir("MENU");
    // The empty table proposes 1, which would otherwise mix with the typed keys.
    f->EdCod->clear();
    QTest::keyClicks(f->EdCod, "1a2-");
    QCOMPARE(f->EdCod->text(), QString("12"));
    // One beep each for the "a" and the "-".
    QCOMPARE(m_dialogs->beeps(), 2);
    // Pasted letters are refused whole.
    QApplication::clipboard()->setText("7x");
    QTest::keyClick(f->EdCod, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f->EdCod->text(), QString("12"));
    // A refused paste beeps once, whatever its length.
    QCOMPARE(m_dialogs->beeps(), 3);
    // Letters that still arrive are refused when the code is left.
    f->EdCod->setText("1a");
    // setText goes past the checks on keys and pasting, so leaving the field is the last place to
    // stop a bad code. No row is opened, hence the disabled BuOk.
    QTest::keyClick(f->EdCod, Qt::Key_Tab);
    QCOMPARE(m_dialogs->texts(), QStringList{"O código deve conter somente números."});
    QVERIFY(!f->BuOk->isEnabled());
}

void TestCadastroGeral::enterAndEscMoveBetweenFields()
{
    platform::exec("INSERT INTO Grupo VALUES (3, 'Luz')");
    TFrCadastroGeral *f = abrir("MENU");
    QTest::keyClicks(f->EdCod, "3");
    // Enter does the same as Tab: it leaves the code and loads the row.
    QTest::keyClick(f->EdCod, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->EdNome);
    QCOMPARE(f->EdNome->text(), QString("Luz"));
    // Esc goes one field back and must not close the register.
    QTest::keyClick(f->EdNome, Qt::Key_Escape);
    QVERIFY(f->isVisible());
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    QVERIFY(!f->BuOk->isEnabled()); // entering the code dropped the row
    // The next free code again, not the 3 that had been opened.
    QCOMPARE(f->EdCod->text(), QString("4"));
}

void TestCadastroGeral::localizarOpensTheSearch_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("a row chosen") << true;
    QTest::newRow("search cancelled") << false;
}

void TestCadastroGeral::localizarOpensTheSearch()
{
    QFETCH(bool, choose);
    platform::exec("INSERT INTO Grupo VALUES (3, 'Luz'), (8, 'Água')");
    TFrCadastroGeral *f = abrir("MENU");
    QString tabela, chave, nome, tag;
    // Set up before F3 is pressed, because the search runs as a nested dialog and the key press
    // does not return until it closes. The values are copied inside, while the search is still
    // open; its tag has been cleared by the time the key press returns.
    whenOpen([&](QWidget *) {
        TFrPesquisa *p = FrPesquisa;
        tabela = p->Tabela;
        chave = p->Chave;
        nome = p->Nome;
        tag = p->QuemChamou;
        // "L" leads the search to "Luz", which is why choosing gives code 3.
        QTest::keyClicks(p->EdPesqNome, "L");
        QTest::mouseClick(choose ? p->BuOk : p->BuCancelar, Qt::LeftButton);
    });
    QTest::keyClick(f->EdCod, Qt::Key_F3);
    // The search receives the names in the caller's spelling, not in that of the table.
    QCOMPARE(tabela, QString("GRUPO"));
    QCOMPARE(chave, QString("cod_gru"));
    QCOMPARE(nome, QString("DESC_gru"));
    QCOMPARE(tag, QString("CadastroGeral"));
    QVERIFY(FrPesquisa->QuemChamou.isEmpty());
    if (choose) {
        QCOMPARE(f->EdCod->text(), QString("3"));
        QCOMPARE(f->EdNome->text(), QString("Luz"));
        // (The headless platform does not give the activation back after a nested dialog.)
        QCOMPARE(f->focusWidget(), f->EdNome);
        QCOMPARE(f->registro().state(), platform::RegisterController::State::Edit);
    } else {
        // After a cancelled search the code is blank and no row is open; the 9 proposed at opening
        // is not put back.
        QVERIFY(f->EdCod->text().isEmpty());
        QCOMPARE(f->registro().state(), platform::RegisterController::State::Browse);
    }
    QVERIFY(m_dialogs->calls().isEmpty());
}

void TestCadastroGeral::databaseErrorsKeepTheDialogOpen()
{
    TFrCadastroGeral *f = abrir("CadastroDespesas");
    // The text has 40 characters, twice what the table's check allows, so the refusal comes from
    // the database when the row is saved.
    typeText(f->EdNome, "Uma descrição longa demais para a coluna");
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    // Compared first, so that at(0) has an entry to read.
    QCOMPARE(m_dialogs->calls().size(), 1);
    QCOMPARE(m_dialogs->calls().at(0).kind, QString("error"));
    QVERIFY(f->isVisible());
    QCOMPARE(linhas(), 0);
    QVERIFY(f->CodRetorno.isEmpty());
    QTest::mouseClick(f->BuFechar, Qt::LeftButton);

    // A table that does not exist: the error box, no row, nothing else.
    m_dialogs->clear();
    // The fields are set by hand because abrir would put GRUPO back as the table.
    f->Tabela = "Grupos";
    f->QuemChamou = "CadastroDespesas";
    f->CodRetorno.clear();
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f));
    // The number is left open, as more than one step may run into the missing table; just the
    // first message is examined.
    QVERIFY(m_dialogs->calls().size() >= 1);
    QCOMPARE(m_dialogs->calls().at(0).kind, QString("error"));
    QVERIFY(m_dialogs->calls().at(0).text.contains("Grupos"));
    // Without a row there is nothing to save, so the button stays disabled.
    QVERIFY(!f->BuOk->isEnabled());
}

QTEST_MAIN(TestCadastroGeral)
#include "tst_cadastrogeral.moc"
