/*
 * Drives the configuration dialog TFrConfig the way a user does, by filling its fields and
 * pressing its buttons, then reads the CONFIG row back with SQL. The questions it asks are
 * answered through m_dialogs: the answers are queued before the click and the recorded texts are
 * compared after it. Tests that change the row with SQL open DMQ->QrConfig again before the form
 * is shown, so that dialog and data module start from the new values. Product 1's sale price tells
 * whether a change of state also applied that state's prices.
 */
#include "ConfigTeste.h"
#include "DataModuleTest.h"
#include "TestSupport.h"

#include "app/Configuracao.h"
#include "app/UnConfig.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {
// Reads one column straight from the table, past the data module's copy. An SQL parameter cannot
// stand for a column name, so the name goes into the statement's text: pass literals. There is no
// WHERE, because CONFIG is expected to hold a single row.
QVariant config(const char *column)
{
    return platform::scalar(QStringLiteral("SELECT %1 FROM CONFIG").arg(QLatin1String(column)));
}
} // namespace

class TestConfig : public DataModuleTest {
    Q_OBJECT
    std::unique_ptr<TFrConfig> m_form;

    // Picks the state by its code, kept as item data, not by its position in the list. A failed
    // QVERIFY2 returns from this helper alone: the test is marked as failed, but its caller runs
    // on with the old selection.
    void escolherEstado(int codEst)
    {
        const int i = m_form->DoUF_EST->findData(codEst);
        QVERIFY2(i >= 0, "state not in the list");
        m_form->DoUF_EST->setCurrentIndex(i);
    }

private slots:
    // The order counts: the data must be open before prepararConfig writes its rows, and those
    // rows must be there before the form is built.
    void init()
    {
        openData();
        prepararConfig();
        m_form = std::make_unique<TFrConfig>();
    }
    // The form goes first, while the data module it works with is still open.
    void cleanup()
    {
        m_form.reset();
        closeData();
    }

    // Showing fills every field from the row and keeps the state's abbreviation.
    void showFillsTheFields()
    {
        // Amounts are stored with four decimals, so 125000 is shown as 12,50. The state is not set
        // here: 21 (RS), expected below, comes from prepararConfig.
        platform::exec(QStringLiteral("UPDATE CONFIG SET id = '123456789', NOME = 'Ana', desconto = 'V42', "
                                      "Usar_QC = 0, Valor_Indi_QC = 125000, DiasValidade_QC = 90"));
        DMQ->QrConfig.open();
        m_form->show();
        QCOMPARE(m_form->DBEdId->text(), QStringLiteral("12-3456789"));
        QCOMPARE(m_form->DBEdit1->text(), QStringLiteral("Ana"));
        QCOMPARE(m_form->DBLookupComboBox2->currentData().toString(), QStringLiteral("V42"));
        QCOMPARE(m_form->DoUF_EST->currentData().toInt(), 21);
        QCOMPARE(m_form->DBEdit2->text(), QStringLiteral("12,50"));
        QCOMPARE(m_form->DBEdit3->text(), QStringLiteral("90"));
        QVERIFY(!m_form->CbQuorvaCash->isChecked());
        QCOMPARE(m_form->siglaAbertura(), QStringLiteral("RS"));
        // Without an active window the application may report no focus widget; the form's own
        // focusWidget still names the child that would get the focus.
        QCOMPARE(QApplication::focusWidget() == m_form->DBEdId || m_form->focusWidget() == m_form->DBEdId, true);
        // The state list leaves out states of a country that does not exist.
        QCOMPARE(m_form->DoUF_EST->findData(40), -1);
        QCOMPARE(m_form->DBLookupComboBox2->findData(QStringLiteral("Venda")), -1);
    }

    // Centred on the desktop of the main window's screen, not over the main window.
    void centredOnTheDesktop()
    {
        // A small window near the corner: centring over it would aim at about 170,130, far from
        // the middle of a usual desktop, so the two behaviours cannot be confused.
        QWidget principal;
        principal.setGeometry(20, 30, 300, 200);
        principal.show();
        TFrConfig f(&principal);
        f.show();
        // The position is read once the window is exposed, since the window system may still move
        // it while showing it.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QRect desk = principal.screen()->availableGeometry();
        // The outer max keeps the top left corner on the desktop when the dialog is larger than
        // it. On a desktop 1366 wide starting at 0, a dialog 800 wide lands at x = 283; one 1400
        // wide would give -17 and is held at 0.
        const QPoint expected(std::max(desk.x(), desk.x() + (desk.width() - f.width()) / 2),
                              std::max(desk.y(), desk.y() + (desk.height() - f.height()) / 2));
        // The tolerance is for both axes together: 2 pixels off in x and 2 in y pass, 3 and 2 do
        // not.
        QVERIFY2(
            (f.pos() - expected).manhattanLength() <= 4,
            qPrintable(
                QStringLiteral("at %1,%2; expected %3,%4").arg(f.x()).arg(f.y()).arg(expected.x()).arg(expected.y())));
        f.close();
    }

    // Product 1 starts at 1000000; applying state 5 (BA) makes it 1222200 and state 21 (RS)
    // 1111100, so the price tells which state was applied. States 30 and 31 have no abbreviation
    // and 99 does not exist.
    void okAndFechar_data()
    {
        QTest::addColumn<int>("before");   // CONFIG.cod_est when the dialog opens
        QTest::addColumn<int>("chosen");   // state picked in the list
        QTest::addColumn<bool>("close");   // "Fechar" instead of "Ok"
        QTest::addColumn<bool>("confirm"); // answer to "Confirma a alteração?"
        QTest::addColumn<bool>("prices");  // answer to "Deseja Atualizar os Preços?"
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("stored");      // CONFIG.cod_est afterwards
        QTest::addColumn<qlonglong>("price"); // product 1's sale price afterwards
        QTest::addColumn<bool>("stillOpen");

        const QString alt = QStringLiteral("Confirma a alteração?");
        const QString prc = QStringLiteral("Deseja Atualizar os Preços?");
        QTest::newRow("ok without changes")
            << 21 << 21 << false << true << false << QStringList{alt} << 21 << qlonglong(1000000) << false;
        // The answer for the prices is queued but not used: a "no" to the first question ends the
        // save, and the dialog stays open.
        QTest::newRow("no to the question")
            << 21 << 5 << false << false << false << QStringList{alt} << 21 << qlonglong(1000000) << true;
        QTest::newRow("other state, prices yes")
            << 21 << 5 << false << true << true << QStringList{alt, prc} << 5 << qlonglong(1222200) << false;
        QTest::newRow("other state, prices no")
            << 21 << 5 << false << true << false << QStringList{alt, prc} << 5 << qlonglong(1000000) << false;
        QTest::newRow("back to RS, prices yes")
            << 5 << 21 << false << true << true << QStringList{alt, prc} << 21 << qlonglong(1111100) << false;
        // Leaving RS for no abbreviation counts as a change, so the prices are offered; even with
        // a "yes" the product keeps its price.
        QTest::newRow("to a state without abbreviation")
            << 21 << 30 << false << true << true << QStringList{alt, prc} << 30 << qlonglong(1000000) << false;
        // The code changes from 30 to 31, but both stand for the same missing abbreviation, so the
        // new code is stored without the second question.
        QTest::newRow("between states without abbreviation")
            << 30 << 31 << false << true << true << QStringList{alt} << 31 << qlonglong(1000000) << false;
        // A deleted state counts as one without abbreviation: 99 to 30 is no change, while 99 to 5
        // in the next row is one.
        QTest::newRow("from a deleted state to one without")
            << 99 << 30 << false << true << true << QStringList{alt} << 30 << qlonglong(1000000) << false;
        QTest::newRow("from a deleted state to one with")
            << 99 << 5 << false << true << true << QStringList{alt, prc} << 5 << qlonglong(1222200) << false;
        QTest::newRow("fechar writes nothing")
            << 21 << 5 << true << true << true << QStringList{} << 21 << qlonglong(1000000) << false;
    }

    // "Ok" asks, writes and offers the prices when the abbreviation changed; "Fechar" drops all.
    void okAndFechar()
    {
        QFETCH(int, before);
        QFETCH(int, chosen);
        QFETCH(bool, close);
        QFETCH(bool, confirm);
        QFETCH(bool, prices);
        QFETCH(QStringList, asked);
        QFETCH(int, stored);
        QFETCH(qlonglong, price);
        QFETCH(bool, stillOpen);

        platform::exec(QStringLiteral("UPDATE CONFIG SET cod_est = ?"), {before});
        DMQ->QrConfig.open();
        m_form->show();
        escolherEstado(chosen);
        m_form->DBEdit1->setText(QStringLiteral("Nome Novo"));
        // Both answers are queued for every row, in the order the questions come; the comparison
        // with asked shows how many were put.
        m_dialogs->answer(confirm);
        m_dialogs->answer(prices);
        QPushButton *button = close ? m_form->BuFechar : m_form->BuSalvar;
        button->click();

        QCOMPARE(m_dialogs->texts(), asked);
        QCOMPARE(config("cod_est").toInt(), stored);
        // The data module's copy must follow the table; a save that wrote the database alone would
        // fail here.
        QCOMPARE(DMQ->QrConfig.codEst(), stored);
        QCOMPARE(precoVendaProduto(), price);
        QCOMPARE(m_form->isVisible(), stillOpen);
        // "Fechar" saves nothing whatever the queued answers say, so confirm counts just for "Ok".
        const bool saved = !close && confirm;
        QCOMPARE(config("NOME").toString() == QLatin1String("Nome Novo"), saved);
        if (stillOpen) // the changes stay in the fields
            QCOMPARE(m_form->DoUF_EST->currentData().toInt(), chosen);

        // Shown again, the fields hold the saved row: nothing typed and left is kept.
        m_form->hide();
        // Where the dialog stayed open, show() on a visible window would do nothing; the hide
        // before it makes the fields load again.
        m_form->show();
        // With nothing selected currentData is invalid and toInt would give 0; 99, the code of the
        // deleted state, stands for that case.
        QCOMPARE(m_form->DoUF_EST->currentData().isValid() ? m_form->DoUF_EST->currentData().toInt() : 99, stored);
        QCOMPARE(m_form->DBEdit1->text() == QLatin1String("Nome Novo"), saved);
    }

    // "Ok" with nothing touched writes the row back byte for byte and asks only for the change,
    // also where a stored value is not one the lists or the rounded credit field can show.
    void unchangedOkKeepsTheRow_data()
    {
        // Each value is a piece of SQL, added to the end of the SET list in the test.
        QTest::addColumn<QString>("set");
        QTest::newRow("state of a country that is gone") << "cod_est = 40";
        QTest::newRow("state that is gone") << "cod_est = 99";
        QTest::newRow("cost column with blanks around it") << "desconto = ' V42 '";
        QTest::newRow("cost column not in the list") << "desconto = 'Venda'";
        // 123456 is 12,3456, more than a field with two decimals can show. Saving the shown text
        // would lose the last digits, so an untouched field must give back the stored value.
        QTest::newRow("credit of four decimals") << "Valor_Indi_QC = 123456";
        QTest::newRow("all of them") << "cod_est = 40, desconto = ' v25', Valor_Indi_QC = 99999";
    }
    void unchangedOkKeepsTheRow()
    {
        QFETCH(QString, set);
        // The list before set ends in a comma, so set must not be empty. Where set names desconto
        // again, SQLite takes the last assignment, and the 'V42' here gives way.
        platform::exec(
            QStringLiteral("UPDATE CONFIG SET id = '123456789', NOME = 'Ana', email = 'a@b.br', endereco = 'Rua 1', "
                           "cidade = 'Porto', telefone = '5555', site = 'x.br', desconto = 'V42', "
                           "DiasValidade_QC = 90, ")
            + set);
        DMQ->QrConfig.open();
        // quote() turns each value into an SQL literal, so NULL, '' and a number differ from one
        // another in the joined text. Without it a single NULL would make the whole result NULL.
        // Atualizacao and cep are compared too, though the test does not set them.
        const QString sql = QStringLiteral(
            "SELECT quote(id) || quote(NOME) || quote(email) || quote(endereco) || quote(cidade) || "
            "quote(cep) || quote(desconto) || quote(telefone) || quote(site) || quote(Atualizacao) || "
            "quote(Usar_QC) || quote(Valor_Indi_QC) || quote(DiasValidade_QC) || quote(cod_est) FROM CONFIG");
        const QString before = platform::scalar(sql).toString();
        const qlonglong price = precoVendaProduto();
        m_form->show();
        m_dialogs->answerYes();
        m_dialogs->answerYes(); // would apply the prices, were it asked
        QVERIFY(m_form->BuSalvarClick());
        // The single text proves that the prices were not offered, even for the states 40 and 99
        // that the list cannot show.
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a alteração?")});
        QCOMPARE(platform::scalar(sql).toString(), before);
        QCOMPARE(precoVendaProduto(), price);
    }

    void id_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: NULL
        QTest::newRow("nine digits") << "123456789"
                                     << "123456789";
        QTest::newRow("with the dash") << "12-3456789"
                                       << "123456789";
        // The mask drops a and b, and the five digits left are stored: an id that does not fill
        // the mask is accepted.
        QTest::newRow("letters refused") << "12ab345"
                                         << "12345";
        QTest::newRow("blank") << ""
                               << "";
    }

    // The id is typed through its mask; only its digits are stored.
    void id()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        m_form->show();
        m_form->DBEdId->clear();
        m_form->DBEdId->setFocus();
        // In a masked field typing starts at the cursor, so it goes to the first position; key
        // events then pass the mask one by one.
        m_form->DBEdId->setCursorPosition(0);
        QTest::keyClicks(m_form->DBEdId, typed);
        m_dialogs->answerYes();
        m_form->BuSalvar->click();
        // NULL and an empty text both read as "", so NULL is checked on its own.
        QCOMPARE(config("id").isNull(), stored.isEmpty());
        QCOMPARE(config("id").toString(), stored);
    }

    // The credit fields: the switch as 1 or 0, the value as money; a value that is not one says
    // so and saves nothing.
    void creditFields()
    {
        m_form->show();
        m_form->CbQuorvaCash->setChecked(false);
        // 7,5 is stored as 75000, with four decimals like the other amounts.
        m_form->DBEdit2->setText(QStringLiteral("7,5"));
        m_form->DBEdit3->setText(QStringLiteral("30"));
        m_dialogs->answerYes();
        m_form->BuSalvar->click();
        QCOMPARE(config("Usar_QC").toInt(), 0);
        QCOMPARE(config("Valor_Indi_QC").toLongLong(), 75000LL);
        QCOMPARE(config("DiasValidade_QC").toInt(), 30);

        m_form->show();
        m_form->DBEdit2->setText(QStringLiteral("dez reais"));
        // Forgets the question of the first save, so that the single call counted below is the
        // message about the value: the confirmation is not reached.
        m_dialogs->clear();
        m_form->BuSalvar->click();
        QCOMPARE(m_dialogs->calls().size(), 1);
        QVERIFY(m_dialogs->calls().at(0).text.contains(QStringLiteral("Valor Quorvacash Indicação")));
        QVERIFY(m_form->isVisible());
        QCOMPARE(config("Valor_Indi_QC").toLongLong(), 75000LL);
    }

    // A row without cost column shows an empty list and keeps it empty.
    void emptyCostColumn()
    {
        platform::exec(QStringLiteral("UPDATE CONFIG SET desconto = NULL"));
        DMQ->QrConfig.open();
        m_form->show();
        // Index -1 means no selection, so a missing cost column is not replaced by the first entry
        // of the list.
        QCOMPARE(m_form->DBLookupComboBox2->currentIndex(), -1);
        m_dialogs->answerYes();
        m_form->BuSalvar->click();
        QVERIFY(config("desconto").isNull());
        QVERIFY(!m_form->isVisible());
    }
};

QTEST_MAIN(TestConfig)
#include "tst_config.moc"
