// The call-day register driven through its widgets.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "customers/UnCadDias.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

using platform::exec;
using platform::scalar;

class TestCadDias : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void propoeOMaiorDiaMaisUmEGrava();
    void mesmoDiaOutroTipo();
    void alteracaoSemDescricao();
    void ordemDeTab();

private:
    TFrCadastroDias *abrir();
    static void carregar(TFrCadastroDias *f, int tipo, const QString &dia);
};

void TestCadDias::init()
{
    openData();
    exec(QStringLiteral("DELETE FROM DiaLigacao"));
    exec(QStringLiteral(
        "INSERT INTO DiaLigacao (dia, cod_tpr, desc_dia) VALUES (1, 2, 'Um'), (7, 2, 'Sete'), (30, 2, 'Trinta')"));
}

void TestCadDias::cleanup()
{
    delete FrCadastroDias;
    closeData();
}

TFrCadastroDias *TestCadDias::abrir()
{
    TFrCadastroDias *f = TFrCadastroDias::instance();
    f->QuemChamou = QStringLiteral("MENU");
    f->show();
    if (!QTest::qWaitForWindowActive(f))
        qWarning("call-day register not active");
    return f;
}

// Chooses the product type, then types the day number and leaves the field, as the user does.
void TestCadDias::carregar(TFrCadastroDias *f, int tipo, const QString &dia)
{
    f->CbTipoPro->setCurrentIndex(f->CbTipoPro->findData(tipo));
    QTest::keyClick(f->CbTipoPro, Qt::Key_Tab);
    digitar(f->EdCod, dia);
    sair(f->EdCod);
}

void TestCadDias::propoeOMaiorDiaMaisUmEGrava()
{
    TFrCadastroDias *f = abrir();
    QCOMPARE(QApplication::focusWidget(), f->CbTipoPro);
    const int tipo1 = f->CbTipoPro->findData(1);
    QVERIFY(tipo1 >= 0);
    f->CbTipoPro->setCurrentIndex(tipo1);
    QTest::keyClick(f->CbTipoPro, Qt::Key_Tab);
    QCOMPARE(f->tipoEscolhido(), QStringLiteral("1"));
    // The highest day of any type + 1, though type 1 has none.
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    QCOMPARE(f->EdCod->text(), QStringLiteral("31"));
    sair(f->EdCod);
    QVERIFY(f->BuIncluir->isEnabled() && !f->BuExcluir->isEnabled());

    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Falta preencher alguns campos!")});
    QCOMPARE(QApplication::focusWidget(), f->EdNome);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM DiaLigacao WHERE cod_tpr = 1")).toInt(), 0);

    f->EdNome->setText(QStringLiteral("Um mês")); // typed keys are ASCII only in tests
    f->DBEdit1->setText(QStringLiteral("Cartão do mês"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(f->CodRetorno, QStringLiteral("31"));
    QCOMPARE(scalar(QStringLiteral("SELECT NomePostal FROM DiaLigacao WHERE dia = 31 AND cod_tpr = 1")).toString(),
             QStringLiteral("Cartão do mês"));
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    QCOMPARE(f->EdCod->text(), QStringLiteral("32"));
}

void TestCadDias::mesmoDiaOutroTipo()
{
    TFrCadastroDias *f = abrir();
    carregar(f, 2, QStringLiteral("7"));
    QCOMPARE(f->EdNome->text(), QStringLiteral("Sete"));
    QVERIFY(f->BuExcluir->isEnabled());
    digitar(f->EdNome, QStringLiteral("Uma semana"));
    m_dialogs->answerNo();
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(scalar(QStringLiteral("SELECT desc_dia FROM DiaLigacao WHERE dia = 7")).toString(),
             QStringLiteral("Sete"));

    // The same number for type 1 starts a new row.
    f->CbTipoPro->setFocus(Qt::TabFocusReason);
    carregar(f, 1, QStringLiteral("7"));
    QVERIFY(f->EdNome->text().isEmpty());
    QVERIFY(!f->BuExcluir->isEnabled());
}

// A day whose description was cleared is not saved: the message, no question, the row as it was
// (the save refused the blank text with an exception the form did not catch).
void TestCadDias::alteracaoSemDescricao()
{
    TFrCadastroDias *f = abrir();
    carregar(f, 2, QStringLiteral("7"));
    QCOMPARE(f->EdNome->text(), QStringLiteral("Sete"));
    f->EdNome->clear();
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Falta preencher alguns campos!")});
    QCOMPARE(QApplication::focusWidget(), f->EdNome);
    QCOMPARE(scalar(QStringLiteral("SELECT desc_dia FROM DiaLigacao WHERE dia = 7 AND cod_tpr = 2")).toString(),
             QStringLiteral("Sete"));
}

// Type, day, description, postcard, then the buttons; the search button is skipped. Walked from
// the description of a loaded day, so that Excluir is enabled.
void TestCadDias::ordemDeTab()
{
    TFrCadastroDias *f = abrir();
    carregar(f, 2, QStringLiteral("7"));
    QVERIFY(f->BuExcluir->isEnabled());
    QCOMPARE(cadeiaTab(f->EdNome), QStringList({"EdNome", "DBEdit1", "BuIncluir", "BuExcluir", "BuCancelar", "BuFechar",
                                                "CbTipoPro", "EdCod"}));
}

QTEST_MAIN(TestCadDias)
#include "tst_caddias.moc"
