/*
 * Drives the state register as a user would, by typing a code, leaving the field with Tab and
 * pressing the buttons, and then reads the Estado table and the scripted dialogs to see what
 * happened. Leaving the code field starts a new state or loads an existing one, so the tests do
 * that before they touch the name. Each test gets its own form, shown with a Tag that says whether
 * the configuration opened it. The last test lets the configuration window make the register and
 * checks that its list takes in the new state.
 */
#include "ConfigTeste.h"
#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "app/UnCadEstado.h"
#include "app/UnConfig.h"
#include "data/UnDMQ.h"
#include "data/UnPesquisa.h"
#include "platform/Database.h"
#include "platform/RegisterController.h"
#include "platform/ScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

using State = platform::RegisterController::State;

namespace {
QVariant estado(int cod, const char *column)
{
    // A column name cannot be bound, so it is put into the text, while the code is bound. With no
    // such row the result is an invalid QVariant, so the tests call isValid() on the name to see
    // whether a state exists.
    return platform::scalar(QStringLiteral("SELECT %1 FROM Estado WHERE cod_est = ?").arg(QLatin1String(column)),
                            {cod});
}
} // namespace

class TestCadEstado : public DataModuleTest {
    Q_OBJECT
    std::unique_ptr<TFrCadEstado> m_form;

    TFrCadEstado *abrir(int tag = 0)
    {
        // Tag is set before the form is shown. The wait is there because key clicks and focus
        // checks depend on an active window; a timeout only warns, and the test goes on.
        TFrCadEstado *f = m_form.get();
        f->Tag = tag;
        f->show();
        if (!QTest::qWaitForWindowActive(f))
            qWarning("register not active");
        return f;
    }
    void digitarCodigo(TFrCadEstado *f, const QString &code)
    {
        // The typed digits have to take the place of the proposed code: "21" typed over 41 loads
        // state 21.
        QTest::keyClicks(f->EdCodEst, code);
        QTest::keyClick(f->EdCodEst, Qt::Key_Tab);
    }

private slots:
    void init()
    {
        openData();
        prepararConfig();
        m_form = std::make_unique<TFrCadEstado>();
        FrCadEstado = m_form.get();
    }
    void cleanup()
    {
        m_form.reset();
        // Destroying the form has to clear the global too, otherwise FrCadEstado would point to a
        // dead form.
        QVERIFY(!FrCadEstado);
        closeData();
    }

    void newStateCode_data()
    {
        QTest::addColumn<bool>("emptyTable");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("empty table") << true << "1";
        QTest::newRow("highest 40") << false << "41";
    }

    // A new state takes the highest code + 1 and the first country, has no abbreviation and is
    // saved without a question; the register then proposes the next code.
    void newStateCode()
    {
        QFETCH(bool, emptyTable);
        QFETCH(QString, proposed);
        if (emptyTable)
            platform::exec(QStringLiteral("DELETE FROM Estado"));
        TFrCadEstado *f = abrir();
        // The highest code in the table is 40, so 41 is proposed; with no rows the codes start at
        // 1. Nothing can be saved or deleted until the field is left.
        QCOMPARE(f->EdCodEst->text(), proposed);
        QVERIFY(!f->BuIncluir->isEnabled());
        QVERIFY(!f->BuExcluir->isEnabled());
        QTest::keyClick(f->EdCodEst, Qt::Key_Tab);
        QCOMPARE(f->registro().state(), State::New);
        QCOMPARE(f->DoCod_pai->currentData().toInt(), 1);
        QCOMPARE(f->DoCod_pai->currentText(), QStringLiteral("Brasil"));
        QVERIFY(f->BuIncluir->isEnabled());
        QVERIFY(!f->BuExcluir->isEnabled());
        typeText(f->DeNOME_Est, QStringLiteral("Província Nova"));
        QTest::mouseClick(f->BuIncluir, Qt::LeftButton);

        QVERIFY(m_dialogs->calls().isEmpty());
        const int code = proposed.toInt();
        QCOMPARE(estado(code, "nome_est").toString(), QStringLiteral("Província Nova"));
        QCOMPARE(estado(code, "cod_pai").toInt(), 1);
        QVERIFY(estado(code, "uf_est").isNull());
        QCOMPARE(f->CodRetorno, proposed);
        QVERIFY(f->isVisible());
        QCOMPARE(f->EdCodEst->text(), QString::number(code + 1));
    }

    // The one check of its own, in its own words.
    void nameIsRequired()
    {
        TFrCadEstado *f = abrir();
        QTest::keyClick(f->EdCodEst, Qt::Key_Tab);
        // Three spaces count as no name. After the warning the register stays in New with the name
        // focused, so the user can go on typing.
        typeText(f->DeNOME_Est, QStringLiteral("   "));
        QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
        QCOMPARE(m_dialogs->calls().size(), 1);
        QCOMPARE(m_dialogs->calls().at(0).kind, QStringLiteral("warning"));
        QCOMPARE(m_dialogs->calls().at(0).text, QStringLiteral("Infome o Nome do Estado"));
        QCOMPARE(QApplication::focusWidget(), f->DeNOME_Est);
        QVERIFY(!estado(41, "nome_est").isValid());
        QCOMPARE(f->registro().state(), State::New);
    }

    void changeAsks_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    // An existing state is changed after "Confirma a alteração?"; its abbreviation stays.
    void changeAsks()
    {
        QFETCH(bool, yes);
        TFrCadEstado *f = abrir();
        digitarCodigo(f, QStringLiteral("21"));
        QCOMPARE(f->registro().state(), State::Edit);
        QCOMPARE(f->DeNOME_Est->text(), QStringLiteral("Rio Grande do Sul"));
        QVERIFY(f->BuExcluir->isEnabled());
        f->DeNOME_Est->setText(QStringLiteral("Rio Grande"));
        // The queued answer decides: with yes the row changes and CodRetorno becomes 21, with no
        // the row keeps its name and CodRetorno stays empty.
        m_dialogs->answer(yes);
        QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a alteração?")});
        QCOMPARE(estado(21, "nome_est").toString(),
                 yes ? QStringLiteral("Rio Grande") : QStringLiteral("Rio Grande do Sul"));
        QCOMPARE(estado(21, "uf_est").toString(), QStringLiteral("RS"));
        QCOMPARE(f->CodRetorno, yes ? QStringLiteral("21") : QString());
    }

    void deleteAsks()
    {
        TFrCadEstado *f = abrir();
        digitarCodigo(f, QStringLiteral("5"));
        m_dialogs->answerNo();
        QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
        QVERIFY(estado(5, "nome_est").isValid());
        m_dialogs->answerYes();
        QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
        QCOMPARE(m_dialogs->texts(), QStringList({QStringLiteral("Confirma a exclusão do registro?"),
                                                  QStringLiteral("Confirma a exclusão do registro?")}));
        QVERIFY(!estado(5, "nome_est").isValid());
        // State 40 is still the highest, so the next code is 41; the gap at 5 is not filled.
        QCOMPARE(f->EdCodEst->text(), QStringLiteral("41"));
    }

    // Code, state, country, the country button, then the buttons in the window's order. Walked
    // from the name of a loaded state, so that Excluir is enabled.
    void tabOrder()
    {
        TFrCadEstado *f = abrir();
        digitarCodigo(f, QStringLiteral("5"));
        QVERIFY(f->BuExcluir->isEnabled());
        QCOMPARE(cadeiaTab(f->DeNOME_Est), QStringList({"DeNOME_Est", "DoCod_pai", "BuPais", "BuIncluir", "BuCancelar",
                                                        "BuExcluir", "BuFechar", "EdCodEst"}));
    }

    // Opened from the configuration (Tag 1) saving closes it; closing resets the tag and drops
    // the pending row. "Cancelar" and "Fechar" forget the code saved last.
    void openedFromTheConfiguration()
    {
        TFrCadEstado *f = abrir(1);
        QTest::keyClick(f->EdCodEst, Qt::Key_Tab);
        typeText(f->DeNOME_Est, QStringLiteral("Estado Novo"));
        QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->Tag, 0);
        QCOMPARE(f->CodRetorno, QStringLiteral("41"));
        QCOMPARE(f->registro().state(), State::Browse);

        // The same form again, now with Tag 0. Showing it has to clear the code kept from the last
        // save.
        abrir();
        QVERIFY(f->CodRetorno.isEmpty());
        digitarCodigo(f, QStringLiteral("21"));
        f->DeNOME_Est->setText(QStringLiteral("Não salvo"));
        QTest::mouseClick(f->BuCancelar, Qt::LeftButton);
        QCOMPARE(f->registro().state(), State::Browse);
        // 41 was saved above, so cancelling goes back to the next free code, 42, and drops the
        // changed name without a question.
        QCOMPARE(f->EdCodEst->text(), QStringLiteral("42"));
        QTest::mouseClick(f->BuFechar, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(estado(21, "nome_est").toString(), QStringLiteral("Rio Grande do Sul"));
        QVERIFY(m_dialogs->calls().isEmpty());
    }

    // Codes take digits only.
    void codeTakesDigitsOnly()
    {
        TFrCadEstado *f = abrir();
        f->EdCodEst->clear();
        // The letter and the minus sign are refused as they are typed, and 2 and 1 remain.
        QTest::keyClicks(f->EdCodEst, QStringLiteral("2a1-"));
        QCOMPARE(f->EdCodEst->text(), QStringLiteral("21"));
    }

    // From the configuration: the state saved comes back in the state list, which has the focus.
    void configurationReloadsItsList()
    {
        TFrConfig config;
        config.show();
        QVERIFY(QTest::qWaitForWindowActive(&config));
        // Code 41 is not in the list yet, so finding it at the end shows that the list was read
        // again.
        QCOMPARE(config.DoUF_EST->findData(41), -1);
        // Queued before the click, which returns only after the register has closed. Saving closes
        // it because the configuration sets Tag to 1.
        whenOpen([&](QWidget *w) {
            auto *f = qobject_cast<TFrCadEstado *>(w);
            QVERIFY(f);
            // Once the register has proposed its code.
            QTRY_VERIFY(f->EdCodEst->hasFocus() && !f->EdCodEst->text().isEmpty());
            QCOMPARE(f->Tag, 1);
            QTest::keyClick(f->EdCodEst, Qt::Key_Tab);
            typeText(f->DeNOME_Est, QStringLiteral("Acre Novo"));
            QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
        });
        m_form.reset(); // the configuration makes its own
        QTest::mouseClick(config.BuEstado, Qt::LeftButton);
        QVERIFY(config.DoUF_EST->findData(41) >= 0);
        QCOMPARE(config.DoUF_EST->currentData().toInt(), 21); // the choice is kept
        QCOMPARE(config.focusWidget(), config.DoUF_EST);
        // This register was made by the configuration and not by m_form, so it is freed here;
        // cleanup then finds the global null.
        delete FrCadEstado;
    }
};

QTEST_MAIN(TestCadEstado)
#include "tst_cadestado.moc"
