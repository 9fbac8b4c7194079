// The search dialog driven through its widgets, over a scratch table.

#include "DataModuleTest.h"
#include "TestSupport.h"

#include "data/UnPesquisa.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <sqlite3.h>

namespace {

void addNames(const QList<QPair<int, QString>> &rows, int tipo = 1)
{
    for (const auto &[cod, nome] : rows)
        platform::exec("INSERT INTO Pessoa (COD_PES, NOME_PES, COD_TPR) VALUES (?, ?, ?)", {cod, nome, tipo});
}

} // namespace

// The base class supplies the database fixture and the scripted dialogs. The tests share no data:
// the table and the form are made anew for each one.
class TestPesquisa : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typingMovesToTheFirstMatch_data();
    void typingMovesToTheFirstMatch();
    void pastedTextFollowsTheSameRule();
    void listIsOrderedByName();
    void integerKeysAreShownAsStored();
    void orderOfAccentedAndEqualNames_data();
    void orderOfAccentedAndEqualNames();
    void changesBetweenOpeningsAreShown_data();
    void changesBetweenOpeningsAreShown();
    void okAndTheWaysToCancel_data();
    void okAndTheWaysToCancel();
    void enterAndEscMoveThroughTheDialog();
    void callDayConditionHoldsForOneOpening();
    void namesAreCheckedAgainstTheDatabase_data();
    void namesAreCheckedAgainstTheDatabase();

private:
    // The defaults differ in case from the names in CREATE TABLE on purpose: the dialog must
    // accept table and column names in any case.
    TFrPesquisa *abrir(const QString &tabela = "pessoa", const QString &chave = "cod_pes",
                       const QString &nome = "NOME_pes");

    std::unique_ptr<TFrPesquisa> m_form;
};

void TestPesquisa::init()
{
    openData();
    platform::exec("CREATE TABLE Pessoa (COD_PES INTEGER PRIMARY KEY, NOME_PES TEXT, COD_TPR INTEGER)");
    m_form = std::make_unique<TFrPesquisa>();
    // The program reaches the dialog through this global pointer. m_form owns the object; the
    // global just refers to it.
    FrPesquisa = m_form.get();
}

void TestPesquisa::cleanup()
{
    // The form goes before the database closes, since it shows rows read from there. Destroying it
    // must also leave the global pointer null.
    m_form.reset();
    QVERIFY(!FrPesquisa);
    closeData();
}

// Opens the dialog the way a caller does: the names are set first because showing it reads the
// table. A test may call this again on the same form to check what one opening leaves behind for
// the next.
TFrPesquisa *TestPesquisa::abrir(const QString &tabela, const QString &chave, const QString &nome)
{
    TFrPesquisa *f = m_form.get();
    f->Tabela = tabela;
    f->Chave = chave;
    f->Nome = nome;
    f->show();
    // Focus checks need an active window. A failure here is only a warning, so look for it first
    // when a focus comparison fails.
    if (!QTest::qWaitForWindowActive(f))
        qWarning("search dialog not active");
    // The widgets carry the names callers and translations know them by.
    const QList<QPair<const char *, QObject *>> names = {{"EdPesqNome", f->EdPesqNome},
                                                         {"GrResultado", f->GrResultado},
                                                         {"BuOk", f->BuOk},
                                                         {"BuAtualizar", f->BuAtualizar},
                                                         {"BuCancelar", f->BuCancelar}};
    requireNames(f, names);
    return f;
}

void TestPesquisa::typingMovesToTheFirstMatch_data()
{
    // clang-format off
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("current"); // COD_PES of the current row
    QTest::newRow("MA finds MARIA before MARTA") << "MA" << "MA" << 1;
    QTest::newRow("X after MA is refused") << "MAX" << "MA" << 1;
    QTest::newRow("lower case shows upper") << "mart" << "MART" << 2;
    QTest::newRow("accented lower case") << "joão" << "JOÃO" << 3;
    // "A" does not match the accented letter, and neither does the "O" that follows, since no name
    // starts with "JOO". Two keys are refused and "JO" stays.
    QTest::newRow("accents count") << "joao" << "JO" << 3;
    // With nothing accepted, the current row stays at the top of the list, which is in name order
    // and not in insertion order.
    QTest::newRow("nothing matches") << "z" << "" << 4; // "ana" comes first
    // clang-format on
}

void TestPesquisa::typingMovesToTheFirstMatch()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, current);
    addNames({{1, "MARIA"}, {2, "Marta"}, {3, "JOÃO DA SILVA"}, {4, "ana"}});
    TFrPesquisa *f = abrir();
    QCOMPARE(QApplication::focusWidget(), f->EdPesqNome);
    typeText(f->EdPesqNome, typed);
    QCOMPARE(f->EdPesqNome->text(), shown);
    QCOMPARE(m_dialogs->beeps(), int(typed.size() - shown.size())); // one per refused key
    // Rows move with the sort order, so the current record is identified by its key in column 0
    // and not by its row number.
    const int row = f->linhaAtual();
    QVERIFY(row >= 0);
    QCOMPARE(f->GrResultado->model()->index(row, 0).data().toString(), QString::number(current));

    // Backspace deletes without searching.
    if (!shown.isEmpty()) {
        // For "MART" this leaves "MAR", which a new search would match to MARIA first. The current
        // row must stay on key 2.
        QTest::keyClick(f->EdPesqNome, Qt::Key_Backspace);
        QCOMPARE(f->EdPesqNome->text(), shown.chopped(1));
        QCOMPARE(f->GrResultado->model()->index(f->linhaAtual(), 0).data().toString(), QString::number(current));
    }
}

void TestPesquisa::pastedTextFollowsTheSameRule()
{
    addNames({{1, "MARIA"}, {2, "MARTA"}});
    TFrPesquisa *f = abrir();
    QApplication::clipboard()->setText("mart");
    f->EdPesqNome->paste();
    QCOMPARE(f->EdPesqNome->text(), QString("MART"));
    QCOMPARE(f->linhaAtual(), 1);
    // The paste would make "MARTXYZ", which matches nothing, so it is refused as a whole. One
    // paste gives one beep, not one per letter.
    QApplication::clipboard()->setText("XYZ");
    f->EdPesqNome->paste();
    QCOMPARE(f->EdPesqNome->text(), QString("MART"));
    QCOMPARE(m_dialogs->beeps(), 1);
}

void TestPesquisa::listIsOrderedByName()
{
    addNames({{1, "bruno"}, {2, "Amanda"}, {3, "Álvaro"}, {4, "ALFREDO"}, {5, "Érica"}, {6, "D'ÁVILA"}});
    TFrPesquisa *f = abrir();
    QStringList names;
    for (int r = 0; r < f->linhas(); ++r)
        names << f->GrResultado->model()->index(r, 1).data().toString();
    // Accents and case do not move a name away from its letter. By character code, "Álvaro" and
    // "Érica" would come last and "bruno" after the capitals.
    QCOMPARE(names, (QStringList{"ALFREDO", "Álvaro", "Amanda", "bruno", "D'ÁVILA", "Érica"}));
    QCOMPARE(f->linhaAtual(), 0);
    QCOMPARE(f->GrResultado->model()->headerData(0, Qt::Horizontal).toString(), QString("Código"));
    QCOMPARE(f->GrResultado->model()->headerData(1, Qt::Horizontal).toString(), QString("Nome"));
    QTest::keyClicks(f->EdPesqNome, "d'");
    QCOMPARE(f->linhaAtual(), 4);
    // Even record numbers (counting from 1) carry the grid colour.
    QCOMPARE(f->GrResultado->model()->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
             QColor(209, 228, 248));
    QVERIFY(!f->GrResultado->model()->index(0, 1).data(Qt::BackgroundRole).isValid());
}

void TestPesquisa::integerKeysAreShownAsStored()
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; passing through one would show a
    // final 2. The names repeat the keys, so the order by name is also known.
    for (const qint64 cod : {qint64(-7), qint64(0), qint64(9007199254740993)})
        platform::exec("INSERT INTO Pessoa (COD_PES, NOME_PES, COD_TPR) VALUES (?, ?, 1)", {cod, QString::number(cod)});
    TFrPesquisa *f = abrir();
    QStringList keys;
    for (int r = 0; r < f->linhas(); ++r)
        keys << f->GrResultado->model()->index(r, 0).data().toString();
    QCOMPARE(keys, (QStringList{"-7", "0", "9007199254740993"}));
}

void TestPesquisa::orderOfAccentedAndEqualNames_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("names"); // COD_PES 1, 2, ... in this order
    QTest::addColumn<QList<int>>("order");  // COD_PES down the list
    // Accents decide only between names that are otherwise equal: "Erica" comes before "Érica",
    // yet both stand between "Eduardo" and "Everton".
    QTest::newRow("accents after the plain letter, before the next")
        << QStringList{"Érica", "Eduardo", "Erica", "Everton"} << QList<int>{2, 3, 1, 4};
    // "Çé" sorts as "CE", so it follows "Cássio" and comes before "Cecília", which continues the
    // same two letters.
    QTest::newRow("ç with the c's") << QStringList{"Cássio", "Çé", "Cecília", "Cabral"} << QList<int>{4, 1, 2, 3};
    QTest::newRow("lower case before upper case") << QStringList{"ANA", "ana", "Ana"} << QList<int>{2, 3, 1};
    QTest::newRow("equal names by key") << QStringList{"JOSÉ", "ANA", "JOSÉ", "JOSÉ"} << QList<int>{2, 1, 3, 4};
    QTest::newRow("shorter name first") << QStringList{"ANA MARIA", "ANA", "ANA M"} << QList<int>{2, 3, 1};
    QTest::newRow("no name first") << QStringList{"BIA", ""} << QList<int>{2, 1};
    QTest::newRow("letters beyond Latin") << QStringList{"Ωmega", "Zé", "Ábaco"} << QList<int>{3, 2, 1};
    // "da" and "dos" part at the 18th character, "Silva" and "Souza" at the 38th, so a comparison
    // that stops at 16 or 32 would tie them. Names 2 and 5 differ in case alone: the mixed one
    // goes first, and both precede the longer names.
    QTest::newRow("names that differ past sixteen and thirty-two letters")
        << QStringList{"Maria Aparecida dos Santos Oliveira Souza", "Maria Aparecida dos Santos Oliveira",
                       "Maria Aparecida dos Santos Oliveira Silva", "Maria Aparecida da Silva",
                       "MARIA APARECIDA DOS SANTOS OLIVEIRA"}
        << QList<int>{4, 2, 5, 3, 1};
    // clang-format on
}

void TestPesquisa::orderOfAccentedAndEqualNames()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, order);
    // Inserted by key in reverse, so that the order read is not the order shown.
    for (int i = int(names.size()); i >= 1; --i)
        addNames({{i, names.at(i - 1)}});
    TFrPesquisa *f = abrir();
    QList<int> shown;
    for (int r = 0; r < f->linhas(); ++r)
        shown << f->GrResultado->model()->index(r, 0).data().toInt();
    QCOMPARE(shown, order);
    // The same order as the database's own COLLATE PTBR, equal names by key.
    QList<int> sql;
    // The list must agree with the database's collation, or a search by prefix could land on a
    // different row than SQL order suggests. Both sides are compared in full, not just with the
    // expected list.
    QSqlQuery q = platform::exec("SELECT COD_PES FROM Pessoa ORDER BY NOME_PES COLLATE PTBR, COD_PES");
    while (q.next())
        sql << q.value(0).toInt();
    QCOMPARE(shown, sql);
}

void TestPesquisa::changesBetweenOpeningsAreShown_data()
{
    // clang-format off
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("otherProgram"); // through a connection of its own, else this program's
    QTest::addColumn<QStringList>("names"); // down the list at the second opening
    const QString insert = "INSERT INTO Pessoa (COD_PES, NOME_PES, COD_TPR) VALUES (4, 'BETO', 1)";
    const QString rename = "UPDATE Pessoa SET NOME_PES = 'ZECA' WHERE COD_PES = 1";
    const QString remove = "DELETE FROM Pessoa WHERE COD_PES = 2";
    // The same three changes run through a separate connection and through the program's own. A
    // dialog that noticed only one of these sources would show old rows for the other.
    for (bool other : {true, false}) {
        const QString who = other ? "another program: " : "this program: ";
        QTest::addRow("%s", qPrintable(who + "inserted")) << insert << other << QStringList{"ANA", "BETO", "BIA", "CAIO"};
        QTest::addRow("%s", qPrintable(who + "renamed")) << rename << other << QStringList{"BIA", "CAIO", "ZECA"};
        QTest::addRow("%s", qPrintable(who + "deleted")) << remove << other << QStringList{"ANA", "CAIO"};
    }
    // An opening with nothing changed must still show the whole list.
    QTest::newRow("another program: nothing") << QString() << true << QStringList{"ANA", "BIA", "CAIO"};
    // clang-format on
}

void TestPesquisa::changesBetweenOpeningsAreShown()
{
    QFETCH(QString, sql);
    QFETCH(bool, otherProgram);
    QFETCH(QStringList, names);
    addNames({{1, "ANA"}, {2, "BIA"}, {3, "CAIO"}});
    TFrPesquisa *f = abrir();
    QCOMPARE(f->linhas(), 3);
    // Closing hides the form and does not destroy it, so the second opening starts with whatever
    // the first one loaded.
    QTest::mouseClick(f->BuCancelar, Qt::LeftButton);
    if (!sql.isEmpty() && otherProgram) {
        sqlite3 *other = nullptr;
        // A raw SQLite connection to the same file, which the program's own connection knows
        // nothing about.
        QCOMPARE(sqlite3_open(m_fixture->folder.databasePath().toUtf8().constData(), &other), SQLITE_OK);
        char *error = nullptr;
        const int rc = sqlite3_exec(other, sql.toUtf8().constData(), nullptr, nullptr, &error);
        sqlite3_free(error);
        sqlite3_close(other);
        // Checked after the close, because a failing QCOMPARE returns and would leave the
        // connection open.
        QCOMPARE(rc, SQLITE_OK);
    } else if (!sql.isEmpty()) {
        platform::exec(sql);
    }
    abrir();
    QStringList shown;
    for (int r = 0; r < f->linhas(); ++r)
        shown << f->GrResultado->model()->index(r, 1).data().toString();
    QCOMPARE(shown, names);
    // Typing finds what is there now.
    QTest::keyClicks(f->EdPesqNome, names.at(1).left(2));
    QCOMPARE(f->linhaAtual(), 1);
    QVERIFY(m_dialogs->calls().isEmpty());
}

void TestPesquisa::okAndTheWaysToCancel_data()
{
    // clang-format off
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("codRetorno");
    QTest::newRow("Ok") << "ok" << "2";
    QTest::newRow("double click") << "double" << "2";
    QTest::newRow("Enter on Ok") << "enter" << "2";
    QTest::newRow("Cancelar") << "cancel" << "";
    QTest::newRow("Esc in the name box") << "esc" << "";
    QTest::newRow("window close") << "close" << "";
    // clang-format on
}

void TestPesquisa::okAndTheWaysToCancel()
{
    QFETCH(QString, how);
    QFETCH(QString, codRetorno);
    addNames({{1, "ANA"}, {2, "BIA"}});
    // A key left from an earlier use. A caller reads an empty CodRetorno as cancelled, so an old
    // value would look like a choice.
    m_form->CodRetorno = "stale";
    TFrPesquisa *f = abrir();
    QVERIFY(f->CodRetorno.isEmpty()); // showing clears it
    f->QuemChamou = "CadastroGeral";
    // Moves to BIA, key 2. The ways to cancel must return nothing although a row is current.
    QTest::keyClicks(f->EdPesqNome, "B");
    if (how == "ok") {
        QTest::mouseClick(f->BuOk, Qt::LeftButton);
    } else if (how == "double") {
        const QRect r = f->GrResultado->visualRect(f->GrResultado->model()->index(1, 1));
        // A real double click begins with a single one, so the first click selects the row before
        // the second event accepts it.
        QTest::mouseClick(f->GrResultado->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(f->GrResultado->viewport(), Qt::LeftButton, {}, r.center());
    } else if (how == "enter") {
        // Enter walks from the name box to the grid and on to Ok, and closes the dialog only at
        // the last stop.
        QTest::keyClick(f->EdPesqNome, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->GrResultado);
        QCOMPARE(f->EdPesqNome->text(), QString("BIA")); // the grid shows its row's name
        QTest::keyClick(f->GrResultado, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->BuOk);
        QTest::keyClick(f->BuOk, Qt::Key_Return);
    } else if (how == "cancel") {
        QTest::mouseClick(f->BuCancelar, Qt::LeftButton);
    } else if (how == "esc") {
        QTest::keyClick(f->EdPesqNome, Qt::Key_Escape);
    } else {
        f->close();
    }
    QVERIFY(!f->isVisible());
    QCOMPARE(f->CodRetorno, codRetorno);
    // The caller's tag is cleared however the dialog closes, so it cannot affect the next caller.
    QVERIFY(f->QuemChamou.isEmpty());
}

void TestPesquisa::enterAndEscMoveThroughTheDialog()
{
    addNames({{1, "ANA"}, {2, "BIA"}});
    TFrPesquisa *f = abrir();
    QTest::keyClicks(f->EdPesqNome, "B");
    QTest::keyClick(f->EdPesqNome, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->GrResultado);
    QTest::keyClick(f->GrResultado, Qt::Key_Up);
    QCOMPARE(f->EdPesqNome->text(), QString("ANA"));
    QTest::keyClick(f->GrResultado, Qt::Key_Return);
    // Esc on Ok or in the grid goes one step back and the dialog stays open. It closes the dialog
    // only from the name box.
    QTest::keyClick(f->BuOk, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), f->GrResultado);
    QTest::keyClick(f->GrResultado, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), f->EdPesqNome);
    QVERIFY(f->EdPesqNome->text().isEmpty()); // emptied on entering
    QVERIFY(f->isVisible());

    // "Atualizar" reads the table again and goes back to the name box.
    addNames({{3, "CAIO"}});
    QTest::mouseClick(f->BuAtualizar, Qt::LeftButton);
    QCOMPARE(f->linhas(), 3);
    QCOMPARE(QApplication::focusWidget(), f->EdPesqNome);
    QTest::keyClicks(f->EdPesqNome, "C");
    QCOMPARE(f->EdPesqNome->text(), QString("C"));
}

void TestPesquisa::callDayConditionHoldsForOneOpening()
{
    addNames({{1, "ANA"}, {2, "BIA"}}, 1);
    addNames({{3, "CAIO"}}, 2);
    // The tag and the condition are set before abrir(), because the rows are read while the dialog
    // is being shown.
    TFrPesquisa *f = m_form.get();
    f->QuemChamou = TFrPesquisa::DiasLigacao;
    f->Condicao = "2";
    abrir();
    // The condition is compared with COD_TPR: type 2 leaves CAIO alone, key 3.
    QCOMPARE(f->linhas(), 1);
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    QCOMPARE(f->CodRetorno, QString("3"));

    // The condition is a value, never SQL.
    f->QuemChamou = TFrPesquisa::DiasLigacao;
    // Spliced into the statement, this text would match all three rows. As a value it equals no
    // type, so the list is empty and Ok returns nothing.
    f->Condicao = "2 OR 1=1";
    abrir();
    QCOMPARE(f->linhas(), 0);
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    QVERIFY(f->CodRetorno.isEmpty());

    // The next caller sets no tag: every row.
    abrir();
    QCOMPARE(f->linhas(), 3);
    QVERIFY(m_dialogs->calls().isEmpty());
}

void TestPesquisa::namesAreCheckedAgainstTheDatabase_data()
{
    // clang-format off
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("named"); // what the error box names
    QTest::newRow("no such table") << "Pessoas" << "COD_PES" << "NOME_PES" << "Pessoas";
    // "COD" is the beginning of two real columns, and "NOME" in the next row of one. A partial
    // match must not pass.
    QTest::newRow("no such key") << "PESSOA" << "COD" << "NOME_PES" << "COD";
    QTest::newRow("no such name") << "PESSOA" << "COD_PES" << "NOME" << "NOME";
    // Table and column names cannot be bound as SQL parameters, so they have to be checked against
    // the database before they go into a statement.
    QTest::newRow("SQL in a name") << "Pessoa; DROP TABLE Pessoa" << "COD_PES" << "NOME_PES" << "DROP TABLE";
    QTest::newRow("SQL in a column") << "Pessoa" << "COD_PES, (SELECT 1)" << "NOME_PES" << "SELECT";
    // clang-format on
}

void TestPesquisa::namesAreCheckedAgainstTheDatabase()
{
    QFETCH(QString, tabela);
    QFETCH(QString, chave);
    QFETCH(QString, nome);
    QFETCH(QString, named);
    addNames({{1, "ANA"}});
    TFrPesquisa *f = abrir(tabela, chave, nome);
    // A wrong name gives one error box instead of an exception, and the dialog stays open with an
    // empty list.
    QCOMPARE(m_dialogs->calls().size(), 1);
    QCOMPARE(m_dialogs->calls().at(0).kind, QString("error"));
    QVERIFY2(m_dialogs->calls().at(0).text.contains(named), qPrintable(m_dialogs->calls().at(0).text));
    QCOMPARE(f->linhas(), 0);
    // With no rows nothing can match, so even the first letter of a stored name is refused.
    QTest::keyClicks(f->EdPesqNome, "A");
    QVERIFY(f->EdPesqNome->text().isEmpty());
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    QVERIFY(f->CodRetorno.isEmpty());
    // The record is still there, so the text after the semicolon was not run.
    QCOMPARE(platform::scalar("SELECT COUNT(*) FROM Pessoa").toInt(), 1);
}

QTEST_MAIN(TestPesquisa)
#include "tst_pesquisa.moc"
