// The register controller, its binder and the focus handlers on a small form of their own,
// over a scratch table in a temporary program folder.

#include "DataModuleTest.h"
#include "TestSupport.h"

#include "data/Cadastro.h"
#include "platform/Database.h"
#include "platform/FocusHandlers.h"
#include "platform/RegisterController.h"
#include "platform/ScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using platform::RegisterController;
using State = RegisterController::State;
using Save = RegisterController::SaveResult;

namespace {

// A register of "Ficha" rows: code, name (required), postcode, value, kind, quantity.
class FichaForm : public QWidget {
public:
    // The member initialisers have already created the widgets, without parents; adding them to
    // the layout makes the form their owner.
    FichaForm()
    {
        auto *l = new QVBoxLayout(this);
        // EdCod comes first, and the focus test counts on it being the control entered when the
        // window shows.
        for (QWidget *w :
             std::initializer_list<QWidget *>{EdCod, EdNome, MkCep, EdValor, CbTipo, EdQtd, BuOk, BuExcluir})
            l->addWidget(w);
        EdCod->setObjectName("EdCod");
        EdNome->setObjectName("EdNome");
        // The second argument is what the TIPO column stores: the entry at index 0 is written as
        // 1, the one at index 1 as 2.
        CbTipo->addItem("Revenda", 1);
        CbTipo->addItem("Consumo", 2);
        reg.setTable("ficha", "cod"); // the catalogue's spelling is "Ficha", "COD"
        reg.binder().bindText("NOME", EdNome);
        // The dash belongs to the mask only: the column holds 01310100 while the field shows
        // 01310-100.
        reg.binder().bindMasked("CEP", MkCep, "99999-999;_");
        reg.binder().bindCurrency("VALOR", EdValor);
        reg.binder().bindCombo("TIPO", CbTipo);
        reg.binder().bindInteger("QTD", EdQtd);
        reg.setRequired({"NOME"});
        reg.setButtons(BuOk, BuExcluir);
        reg.setFocusHandlers(&focus);
        // Entering the code field drops the current row and shows the proposed code; leaving it
        // loads whatever code stands there. The counters let the focus test see how often each
        // handler ran.
        focus.onEnter(EdCod, [this] {
            ++enters;
            EdCod->setText(reg.enterCode());
        });
        focus.onExit(EdCod, [this] {
            ++exits;
            reg.loadCode(EdCod->text());
        });
    }

    QLineEdit *EdCod = new QLineEdit;
    QLineEdit *EdNome = new QLineEdit;
    QLineEdit *MkCep = new QLineEdit;
    QLineEdit *EdValor = new QLineEdit;
    QComboBox *CbTipo = new QComboBox;
    QLineEdit *EdQtd = new QLineEdit;
    QPushButton *BuOk = new QPushButton("&Ok");
    QPushButton *BuExcluir = new QPushButton("&Excluir");
    // Declared before reg, which is given its address in the constructor. Members are destroyed in
    // reverse order, so reg goes first and does not outlive the handlers it points to.
    platform::FocusHandlers focus{this};
    RegisterController reg{MensagensCadastro()};
    int enters = 0;
    int exits = 0;
};

// Gives an empty list when the row does not exist, and otherwise the five columns in this order,
// without the code.
QVariantList rowOf(int cod)
{
    QSqlQuery q = platform::exec("SELECT NOME, CEP, VALOR, TIPO, QTD FROM Ficha WHERE COD = ?", {cod});
    if (!q.next())
        return {};
    return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
}

// The table name is joined into the statement, so it must be a literal from the tests.
int count(const QString &table) { return platform::scalar("SELECT COUNT(*) FROM " + table).toInt(); }

} // namespace

// Drives the controller as a form would, with loadCode() on leaving the code field and then save()
// or remove(), and checks the state, the widgets, the stored row and the dialogs. The base class
// supplies the data module and m_dialogs. An answer to a question has to be queued there before
// the call that asks it.
class TestRegisterController : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void proposesNextCode_data();
    void proposesNextCode();
    void leavingTheCodeLoadsOrStartsARow();
    void loadingTheSameCodeTwiceLoadsOnce();
    void newRowNeedsItsRequiredFields();
    void changeAsksForConfirmation_data();
    void changeAsksForConfirmation();
    void untouchedColumnsStayAsStored();
    void deleteAsksForConfirmation_data();
    void deleteAsksForConfirmation();
    void aFailingSecondWriteLeavesNothing();
    void badNamesAndCodesAreRefused();
    void focusRunsTheHandlersOnce();
    void leaveCheckKeepsTheFocus();
    void moveGoesWhereTheLeaveOpened_data();
    void moveGoesWhereTheLeaveOpened();
};

void TestRegisterController::init()
{
    // The data module must be open before the two scratch tables can be created in its database.
    openData();
    // VALOR is an integer that counts ten-thousandths, so 12,35 is stored as 123500.
    platform::exec("CREATE TABLE Ficha (COD INTEGER PRIMARY KEY, NOME TEXT, CEP TEXT, VALOR INTEGER, "
                   "TIPO INTEGER, QTD INTEGER)");
    // NUM may repeat under different COD_CLI values, which is what numbering within a parent
    // needs.
    platform::exec("CREATE TABLE Indica (COD_CLI INTEGER NOT NULL, NUM INTEGER NOT NULL, NOME TEXT, "
                   "PRIMARY KEY (COD_CLI, NUM))");
}

void TestRegisterController::cleanup() { closeData(); }

void TestRegisterController::proposesNextCode_data()
{
    QTest::addColumn<QString>("rows"); // "cli:num" pairs already in Indica
    QTest::addColumn<int>("numbering");
    QTest::addColumn<int>("parent");
    QTest::addColumn<QString>("proposed");
    // The enum values travel through the data table as plain ints and are turned back in the test.
    const int highest = int(RegisterController::Numbering::Highest);
    const int within = int(RegisterController::Numbering::WithinParent);
    const int none = int(RegisterController::Numbering::None);
    QTest::newRow("empty table") << "" << highest << 0 << "1";
    QTest::newRow("highest + 1") << "1:3 2:7" << highest << 0 << "8";
    // Parent 1 has numbers 3 and 4, so 5 is proposed; the 7 belongs to parent 2 and does not
    // count. Numbering over the whole table gives 8 in the row above.
    QTest::newRow("within the parent") << "1:3 2:7 1:4" << within << 1 << "5";
    QTest::newRow("parent with no rows") << "1:3 2:7" << within << 9 << "1";
    QTest::newRow("user types the code") << "1:3" << none << 0 << "";
}

void TestRegisterController::proposesNextCode()
{
    QFETCH(QString, rows);
    QFETCH(int, numbering);
    QFETCH(int, parent);
    QFETCH(QString, proposed);
    // "1:3" becomes COD_CLI 1 and NUM 3. The parts are bound as text, and SQLite turns them into
    // integers because the columns are declared so.
    for (const QString &pair : rows.split(' ', Qt::SkipEmptyParts))
        platform::exec("INSERT INTO Indica (COD_CLI, NUM) VALUES (?, ?)",
                       {pair.section(':', 0, 0), pair.section(':', 1, 1)});
    RegisterController reg(MensagensCadastro());
    reg.setTable("Indica", "NUM");
    reg.setNumbering(RegisterController::Numbering(numbering));
    if (numbering == int(RegisterController::Numbering::WithinParent))
        reg.setParent("COD_CLI", parent);
    QCOMPARE(reg.enterCode(), proposed);
    // Proposing a code does not start a row; that waits for loadCode().
    QCOMPARE(reg.state(), State::Browse);
}

void TestRegisterController::leavingTheCodeLoadsOrStartsARow()
{
    // 123450000 ten-thousandths are 12345, shown as 12.345,00, and kind 2 is shown as Consumo.
    platform::exec("INSERT INTO Ficha VALUES (3, 'ANA', '01310100', 123450000, 2, 4)");
    FichaForm f;
    // The spaces around the code are trimmed, and code() gives back the bare 3.
    QVERIFY(f.reg.loadCode(" 3 "));
    QCOMPARE(f.reg.state(), State::Edit);
    QCOMPARE(f.reg.code(), QString("3"));
    QCOMPARE(f.EdNome->text(), QString("ANA"));
    QCOMPARE(f.MkCep->text(), QString("01310-100"));
    QCOMPARE(f.EdValor->text(), QString("12.345,00"));
    QCOMPARE(f.CbTipo->currentText(), QString("Consumo"));
    QCOMPARE(f.EdQtd->text(), QString("4"));
    QVERIFY(f.BuOk->isEnabled() && f.BuExcluir->isEnabled());
    QVERIFY(!f.EdNome->isReadOnly());

    // No row has code 4, so a new one starts: what ANA's row left in the widgets is cleared,
    // saving is possible and deleting is not.
    QVERIFY(f.reg.loadCode("4"));
    QCOMPARE(f.reg.state(), State::New);
    QVERIFY(f.EdNome->text().isEmpty() && f.EdQtd->text().isEmpty() && f.CbTipo->currentIndex() == -1);
    QVERIFY(f.BuOk->isEnabled() && !f.BuExcluir->isEnabled());

    // A blank code does nothing: the new row stays.
    f.reg.loadCode("  ");
    QCOMPARE(f.reg.state(), State::New);

    // Back to browsing: both buttons go off and the fields are locked until a code is loaded.
    f.reg.enterCode();
    QCOMPARE(f.reg.state(), State::Browse);
    QVERIFY(!f.BuOk->isEnabled() && !f.BuExcluir->isEnabled());
    QVERIFY(f.EdNome->isReadOnly());
    // None of these moves between rows asks or tells the user anything.
    QVERIFY(m_dialogs->calls().isEmpty());
}

void TestRegisterController::loadingTheSameCodeTwiceLoadsOnce()
{
    platform::exec("INSERT INTO Ficha (COD, NOME) VALUES (3, 'ANA')");
    FichaForm f;
    f.reg.loadCode("3");
    f.EdNome->setText("ANA MARIA");
    // The focus-out that follows a programmatic load must not throw away what was typed.
    f.reg.loadCode("3");
    QCOMPARE(f.EdNome->text(), QString("ANA MARIA"));
    // A different code is not held back by the unsaved text; 4 has no row, so a new one starts.
    f.reg.loadCode("4");
    QCOMPARE(f.reg.state(), State::New);
}

void TestRegisterController::newRowNeedsItsRequiredFields()
{
    FichaForm f;
    f.show();
    f.reg.loadCode("5");
    f.EdQtd->setText("2");
    // The quantity alone is not enough, because NOME is required. Nothing is written, the state
    // stays New and the focus goes to the missing field.
    QCOMPARE(f.reg.save(), Save::Incomplete);
    QCOMPARE(m_dialogs->texts(), QStringList{"Falta preencher alguns campos!"});
    QCOMPARE(count("Ficha"), 0);
    QCOMPARE(f.reg.state(), State::New);
    // The form's own focusWidget() is asked, not the application's, so the window need not be the
    // active one.
    QCOMPARE(f.focusWidget(), f.EdNome);

    // Spaces alone do not fill a required field.
    f.EdNome->setText("  ");
    QCOMPARE(f.reg.save(), Save::Incomplete);

    // The apostrophe would break a statement that had the text pasted into it.
    f.EdNome->setText("D'ÁVILA");
    f.MkCep->setText("01310100");
    f.EdValor->setText("10,5");
    f.CbTipo->setCurrentIndex(0);
    QCOMPARE(f.reg.save(), Save::Saved);
    QCOMPARE(f.reg.state(), State::Edit);
    // 10,5 is stored as 105000, the postcode without its dash, and the first combo entry as 1.
    QCOMPARE(rowOf(5), (QVariantList{"D'ÁVILA", "01310100", 105000LL, 1LL, 2LL}));
    // The two dialogs are those of the two incomplete attempts above.
    QCOMPARE(m_dialogs->calls().size(), 2); // no question for a new row

    // Text that is not a value of its field's kind is refused before anything is written.
    f.EdValor->setText("1,2,3");
    // Two commas make no amount. The save stops with Invalid and the column keeps its 105000.
    QCOMPARE(f.reg.save(), Save::Invalid);
    QCOMPARE(rowOf(5).at(2), QVariant(105000LL));
}

void TestRegisterController::changeAsksForConfirmation_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes saves") << true;
    QTest::newRow("no keeps the row") << false;
}

void TestRegisterController::changeAsksForConfirmation()
{
    QFETCH(bool, yes);
    // The postcode and the value start as null, so the test also sees whether a save turns
    // untouched nulls into empty text or zero.
    platform::exec("INSERT INTO Ficha VALUES (3, 'ANA', NULL, NULL, 1, 4)");
    FichaForm f;
    f.reg.loadCode("3");
    f.EdNome->setText("BIA");
    // An emptied number field must be stored as null, not as 0.
    f.EdQtd->clear();
    m_dialogs->answer(yes);
    QCOMPARE(f.reg.save(), yes ? Save::Saved : Save::Declined);
    QCOMPARE(m_dialogs->calls().size(), 1);
    QCOMPARE(m_dialogs->calls().at(0).kind, QString("confirm"));
    QCOMPARE(m_dialogs->calls().at(0).title, QString("Quorvanta"));
    QCOMPARE(m_dialogs->calls().at(0).text, QString("Confirma a alteração?"));
    const QVariantList expected = yes ? QVariantList{"BIA", QVariant(), QVariant(), 1LL, QVariant()}
                                      : QVariantList{"ANA", QVariant(), QVariant(), 1LL, 4LL};
    const QVariantList got = rowOf(3);
    // Nulls are compared by isNull() first, because a null read from the database may carry a
    // column type that a plain QVariant() lacks, and the two would then differ.
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(got.at(i).isNull(), expected.at(i).isNull());
        if (!expected.at(i).isNull())
            QCOMPARE(got.at(i), expected.at(i));
    }
}

// A save writes untouched columns as they were read, whatever the widgets could show of them;
// what it wrote is then the fields' stored value, so a later save of a text typed back to the
// rounded one stores that text.
void TestRegisterController::untouchedColumnsStayAsStored()
{
    // Values the widgets cannot show faithfully: Rua does not fit the postcode mask, 123456 is
    // 12,3456 but is shown as 12,35, and kind 9 is not in the combo. The name is an empty text and
    // not a null.
    platform::exec("INSERT INTO Ficha VALUES (3, '', 'Rua', 123456, 9, 4)");
    FichaForm f;
    f.reg.loadCode("3");
    QCOMPARE(f.EdValor->text(), QString("12,35"));
    f.EdQtd->setText("5");
    m_dialogs->answerYes();
    QCOMPARE(f.reg.save(), Save::Saved);
    // quote() keeps an empty text apart from a null and text apart from a number. The pieces '',
    // 'Rua', 123456, 9 and 5 run together into the expected string; only the quantity has changed.
    QCOMPARE(platform::scalar("SELECT quote(NOME) || quote(CEP) || quote(VALOR) || quote(TIPO) || quote(QTD) "
                              "FROM Ficha WHERE COD = 3")
                 .toString(),
             QString("'''Rua'12345695"));

    // After this save the stored value is 130000. Typing 12,35 again is therefore a real change
    // and gives 123500, not the 123456 that was first read.
    f.EdValor->setText("13");
    m_dialogs->answerYes();
    QCOMPARE(f.reg.save(), Save::Saved);
    QCOMPARE(platform::scalar("SELECT VALOR FROM Ficha WHERE COD = 3").toLongLong(), 130000);
    f.EdValor->setText("12,35");
    m_dialogs->answerYes();
    QCOMPARE(f.reg.save(), Save::Saved);
    QCOMPARE(platform::scalar("SELECT VALOR FROM Ficha WHERE COD = 3").toLongLong(), 123500);
}

void TestRegisterController::deleteAsksForConfirmation_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes deletes") << true;
    QTest::newRow("no keeps") << false;
}

void TestRegisterController::deleteAsksForConfirmation()
{
    QFETCH(bool, yes);
    platform::exec("INSERT INTO Ficha (COD, NOME) VALUES (3, 'ANA'), (4, 'BIA')");
    FichaForm f;
    f.reg.loadCode("3");
    m_dialogs->answer(yes);
    // remove() returns true only when the row is gone; a declined question leaves the row and the
    // Edit state.
    QCOMPARE(f.reg.remove(), yes);
    QCOMPARE(m_dialogs->texts(), QStringList{"Confirma a exclusão do registro?"});
    QCOMPARE(count("Ficha"), yes ? 1 : 2);
    QCOMPARE(f.reg.state(), yes ? State::Browse : State::Edit);
    // The neighbouring row shows that the delete was limited to the loaded code.
    QCOMPARE(rowOf(4).value(0), QVariant("BIA"));

    // Nothing to delete on a new row.
    f.reg.loadCode("9");
    // Code 9 has no stored row, so remove() returns false without asking; the dialog count is
    // still that of the first question.
    QVERIFY(!f.reg.remove());
    QCOMPARE(m_dialogs->calls().size(), 1);
}

void TestRegisterController::aFailingSecondWriteLeavesNothing()
{
    platform::exec("CREATE TABLE Registro (COD INTEGER NOT NULL UNIQUE)");
    // Code 5 is taken in Registro, so the insert made by afterWrite breaks the UNIQUE rule for
    // code 5 and works for code 6.
    platform::exec("INSERT INTO Registro VALUES (5)");
    FichaForm f;
    // The row and a second write that must commit with it; the second fails.
    f.reg.afterWrite = [](const QString &code, bool) { platform::exec("INSERT INTO Registro VALUES (?)", {code}); };
    f.reg.loadCode("5");
    f.EdNome->setText("ANA");
    // The Ficha row was itself valid; it is missing afterwards because it shares a transaction
    // with the write that failed.
    QCOMPARE(f.reg.save(), Save::Failed);
    QCOMPARE(count("Ficha"), 0);
    QCOMPARE(m_dialogs->calls().size(), 1);
    QCOMPARE(m_dialogs->calls().at(0).kind, QString("error"));
    QCOMPARE(f.reg.state(), State::New); // the form keeps what was typed
    QCOMPARE(f.EdNome->text(), QString("ANA"));
    QVERIFY(!platform::Transaction::active());

    f.reg.loadCode("6");
    f.EdNome->setText("BIA");
    QCOMPARE(f.reg.save(), Save::Saved);
    // The 5 from the start and the 6 written along with the saved row.
    QCOMPARE(count("Registro"), 2);

    // A delete whose dependent write fails leaves the row.
    f.reg.beforeDelete = [](const QString &) { platform::exec("INSERT INTO Registro VALUES (5)"); };
    // The user agrees, but beforeDelete inserts a second 5 and fails, so remove() returns false
    // and BIA's row remains.
    m_dialogs->answerYes();
    QVERIFY(!f.reg.remove());
    QCOMPARE(count("Ficha"), 1);
}

void TestRegisterController::badNamesAndCodesAreRefused()
{
    RegisterController reg(MensagensCadastro());
    // setTable() reports nothing itself. The name is checked when it is used, so enterCode() and
    // loadCode() show one error each, and the total is two.
    reg.setTable("Ficha; DROP TABLE Ficha", "COD");
    QCOMPARE(reg.enterCode(), QString());
    QVERIFY(!reg.loadCode("1"));
    QCOMPARE(m_dialogs->calls().size(), 2);
    QCOMPARE(m_dialogs->calls().at(0).kind, QString("error"));
    QVERIFY(m_dialogs->calls().at(0).text.contains("Ficha; DROP TABLE Ficha"));
    QCOMPARE(count("Ficha"), 0); // still there

    m_dialogs->clear();
    // The table is real this time and only the code column is not, so the message has to name the
    // column.
    reg.setTable("Ficha", "CODIGO");
    QVERIFY(!reg.loadCode("1"));
    QVERIFY(m_dialogs->calls().at(0).text.contains("CODIGO"));

    m_dialogs->clear();
    reg.setTable("Ficha", "COD");
    QVERIFY(!reg.loadCode("1a"));
    QCOMPARE(m_dialogs->texts(), QStringList{"O código deve conter somente números."});
    QCOMPARE(reg.state(), State::Browse);

    // Digits beyond the integer range (the digit filter lets them through) get the same message,
    // and no row starts that the save would then fail to write.
    m_dialogs->clear();
    QVERIFY(!reg.loadCode("99999999999999999999"));
    QCOMPARE(m_dialogs->texts(), QStringList{"O código deve conter somente números."});
    QCOMPARE(reg.state(), State::Browse);
    // This is the largest signed 64-bit integer, the widest that an SQLite integer column holds.
    QVERIFY(reg.loadCode("9223372036854775807")); // the largest that fits starts a new row
    QCOMPARE(reg.state(), State::New);
}

void TestRegisterController::focusRunsTheHandlersOnce()
{
    platform::exec("INSERT INTO Ficha (COD, NOME) VALUES (7, 'ANA')");
    FichaForm f;
    // Counts entries into EdQtd, where the EdNome handler passes through on its way to EdCod.
    int nested = 0;
    bool moveAway = false;
    f.focus.onEnter(f.EdQtd, [&] { ++nested; });
    // Stays idle until moveAway is set, so the first part of the test can leave EdNome normally.
    f.focus.onExit(f.EdNome, [&] {
        if (moveAway) {
            f.EdQtd->setFocus();
            f.EdCod->setFocus();
        }
    });
    f.show();
    // Qt delivers focus events only to the active window, so the counts mean nothing before this.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(f.enters, 1); // the first control is entered when the window first shows
    f.EdNome->setFocus();
    // Leaving EdCod has just run its exit handler, so both counters start again from zero here.
    f.enters = f.exits = 0;
    f.EdCod->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.enters, 1);
    // The stored row has code 7, so entering the field proposes 8.
    QCOMPARE(f.EdCod->text(), QString("8"));

    // Losing and regaining the window's activation (a message box, another program) is not a move.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(f.EdCod, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(f.EdCod, &in);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(f.EdCod, &popup);
    QCOMPARE(f.enters, 1);
    QCOMPARE(f.exits, 0);

    // Typed over the proposed 8; leaving the field then loads the stored row.
    f.EdCod->setText("7");
    f.EdNome->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.exits, 1);
    QCOMPARE(f.EdNome->text(), QString("ANA"));

    // A handler that moves the focus itself runs no other handler inside it; where the focus
    // ends up is entered once, afterwards.
    moveAway = true;
    // Leaving EdNome sends the focus to EdQtd and then to EdCod. EdQtd's enter handler must not
    // run, and EdCod counts one entry, from 1 to 2, although the move was aimed at MkCep.
    f.MkCep->setFocus(Qt::TabFocusReason);
    QCOMPARE(nested, 0);
    QCOMPARE(f.enters, 2);
    QCOMPARE(QApplication::focusWidget(), f.EdCod);

    // A programmatic load followed by the real focus-out loads once.
    f.EdCod->setText("7");
    f.focus.run([&] {
        f.reg.loadCode(f.EdCod->text());
        f.EdNome->setText("ANA MARIA");
    });
    moveAway = false;
    // The exit handler does run and loads code 7 again, but the controller already holds that row,
    // so the typed name survives.
    f.EdNome->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.exits, 2);
    QCOMPARE(f.EdNome->text(), QString("ANA MARIA"));

    // Showing the form again enters its focused control again, as a first showing does.
    f.EdCod->setFocus(Qt::TabFocusReason);
    const int before = f.enters;
    f.hide();
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // The second showing and this explicit move to the same control must count as one entry
    // together, not two.
    f.focus.moveFocus(f.EdCod, true);
    QCOMPARE(f.enters, before + 1);
}

void TestRegisterController::leaveCheckKeepsTheFocus()
{
    FichaForm f;
    int nomeEnters = 0;
    f.focus.onEnter(f.EdNome, [&] { ++nomeEnters; });
    // Returning false refuses the leave, so the field cannot be left while it is empty.
    f.focus.onExitCheck(f.EdNome, [&] { return !f.EdNome->text().isEmpty(); });
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.EdNome->setFocus(Qt::TabFocusReason);
    QCOMPARE(nomeEnters, 1);
    f.EdQtd->setFocus(Qt::TabFocusReason);
    // The focus is back on EdNome, and its enter handler has not run again, because the field was
    // not really left.
    QCOMPARE(QApplication::focusWidget(), f.EdNome);
    QCOMPARE(nomeEnters, 1);
    f.EdNome->setText("ANA");
    f.EdQtd->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), f.EdQtd);
}

// A leave handler that opens the next field (a quantity once a product is chosen) gets the Tab
// move there, although Qt chose the move's target before the handler ran; a move aimed elsewhere
// by the program is left alone.
void TestRegisterController::moveGoesWhereTheLeaveOpened_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("Tab") << "EdProduto" << int(Qt::Key_Tab) << "EdQtd";
    QTest::newRow("Shift+Tab") << "EdDepois" << int(Qt::Key_Backtab) << "EdQtd";
    // Key 0 means that no key is pressed and the test sets the focus itself.
    QTest::newRow("focus set by the program") << "EdProduto" << 0 << "BuOk";
}

void TestRegisterController::moveGoesWhereTheLeaveOpened()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    QWidget f;
    auto *l = new QVBoxLayout(&f);
    // The order here is the tab order: EdQtd lies between the two fields that open it, so Tab
    // reaches it from one side and Shift+Tab from the other.
    for (const char *name : {"EdProduto", "EdQtd", "EdDepois", "BuOk"}) {
        QWidget *w = QByteArray(name).startsWith("Bu") ? static_cast<QWidget *>(new QPushButton("Ok"))
                                                       : static_cast<QWidget *>(new QLineEdit);
        w->setObjectName(name);
        l->addWidget(w);
    }
    const auto get = [&f](const QString &name) { return f.findChild<QWidget *>(name); };
    platform::FocusHandlers focus(&f);
    get("EdQtd")->setEnabled(false);
    int qtdEnters = 0;
    focus.onEnter(get("EdQtd"), [&] { ++qtdEnters; });
    // Leaving either neighbour enables EdQtd, as choosing a product would.
    for (const char *name : {"EdProduto", "EdDepois"})
        focus.onExit(get(name), [&] { get("EdQtd")->setEnabled(true); });
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    get(from)->setFocus(Qt::OtherFocusReason);
    // When the start is EdDepois, getting there leaves EdProduto, whose handler enables EdQtd.
    // That is why the field is disabled again before the move under test.
    QCOMPARE(QApplication::focusWidget(), get(from));
    get("EdQtd")->setEnabled(false);
    // With EdQtd disabled, Qt aims Tab at EdDepois and Shift+Tab at EdProduto. The leave handler
    // then opens EdQtd, and the focus has to end there instead.
    if (key)
        QTest::keyClick(get(from), static_cast<Qt::Key>(key));
    else
        get(to)->setFocus(Qt::TabFocusReason); // not a move to the next control: left alone
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    // One entry when the focus was redirected to EdQtd, and none when the program's own move to
    // BuOk was left alone.
    QCOMPARE(qtdEnters, to == QLatin1String("EdQtd") ? 1 : 0);
}

QTEST_MAIN(TestRegisterController)
#include "tst_registercontroller.moc"
