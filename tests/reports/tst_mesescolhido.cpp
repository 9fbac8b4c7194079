// The month of the month reports is typed, or picked with a click on its text, or moved through
// with Up, Down, Home and End.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "platform/Clock.h"
#include "reports/UnReceitaMes.h"
#include "reports/UnVendasMes.h"
#include "reports/UnVendasMesProduto.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

// Drives the month box of three report forms by keyboard and mouse, with the same steps for each,
// and compares the text shown with the box's own items. Each data row names a form; the slot
// creates it, keeps it in m_form and works on its CbMes. init fixes the clock and opens the
// database before a form exists, and cleanup undoes this in reverse. The steps build on each
// other: a key press starts from the month the one before it left.
class TestMesEscolhido : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mesPorTeclasEPorClique_data();
    void mesPorTeclasEPorClique();

private:
    std::unique_ptr<DataModuleFixture> m_db;
    std::unique_ptr<FormMesAno> m_form;
};

void TestMesEscolhido::init()
{
    // June is month 6, so the box must open on index 5; with the real clock that check would
    // depend on the day of the run.
    platform::Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(9, 30)));
    m_db = std::make_unique<DataModuleFixture>();
}

void TestMesEscolhido::cleanup()
{
    m_form.reset();
    m_db.reset();
    platform::Clock::reset();
}

void TestMesEscolhido::mesPorTeclasEPorClique_data()
{
    QTest::addColumn<QString>("form");
    for (const char *form : {"Vendas do mês", "Vendas do mês por produto", "Receita do mês"})
        QTest::newRow(form) << form;
}

void TestMesEscolhido::mesPorTeclasEPorClique()
{
    QFETCH(QString, form);
    if (form == QLatin1String("Vendas do mês"))
        m_form.reset(FrRelVendaMes = new TFrRelVendaMes);
    else if (form == QLatin1String("Vendas do mês por produto"))
        m_form.reset(FrRelVendaMesProduto = new TFrRelVendaMesProduto);
    else
        m_form.reset(FrReceitaMes = new TFrReceitaMes);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QComboBox *mes = m_form->CbMes;
    QVERIFY(mes->isEditable());
    QCOMPARE(mes->count(), 12);
    QCOMPARE(mes->currentIndex(), 5);
    mes->setFocus(Qt::TabFocusReason);
    // Sends the key to the widget that has the focus, so the box must be given it first, and
    // returns the text shown afterwards. The ends do not wrap: Up on index 0 stays on 0, and Down
    // on 11 stays on 11.
    const auto tecla = [&](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        return mes->currentText();
    };
    QCOMPARE(tecla(Qt::Key_Up), mes->itemText(4));
    QCOMPARE(tecla(Qt::Key_Down), mes->itemText(5));
    QCOMPARE(tecla(Qt::Key_Down), mes->itemText(6));
    QCOMPARE(tecla(Qt::Key_Home), mes->itemText(0));
    QCOMPARE(tecla(Qt::Key_Up), mes->itemText(0));
    QCOMPARE(tecla(Qt::Key_End), mes->itemText(11));
    QCOMPARE(tecla(Qt::Key_Down), mes->itemText(11));
    // Typed by hand, it stays as typed; the keys move on from the month typed.
    mes->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Maio"));
    QCOMPARE(mes->currentText(), QStringLiteral("Maio"));
    // Maio is index 4, so Up must land on 3; counted from December, where the keys had left the
    // box, it would land on 10.
    QCOMPARE(tecla(Qt::Key_Up), mes->itemText(3));

    // A click on its text opens the list; a click on a month picks it.
    QTest::mouseClick(mes->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(mes->view()->isVisible());
    const QRect item = mes->view()->visualRect(mes->model()->index(8, 0));
    QTest::mouseClick(mes->view()->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!mes->view()->isVisible());
    QCOMPARE(mes->currentText(), mes->itemText(8));
    QCOMPARE(mes->itemText(8), QStringLiteral("Setembro"));
}

QTEST_MAIN(TestMesEscolhido)
#include "tst_mesescolhido.moc"
