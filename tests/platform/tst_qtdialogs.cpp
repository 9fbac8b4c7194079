#include "TestSupport.h"

#include "platform/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using platform::QtDialogs;

namespace {

QStringList buttonTexts(QMessageBox *box)
{
    QStringList out;
    for (QAbstractButton *b : box->buttons())
        out << b->text();
    out.sort();
    return out;
}

} // namespace

class TestQtDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationDisplayName(QStringLiteral("Controle do Negócio Quorvanta")); }
    void confirmationIsYesOrNo_data();
    void confirmationIsYesOrNo();
    void plainBoxCarriesTheApplicationTitle();
    void inputBoxCancelGivesTheInitialText();
};

void TestQtDialogs::confirmationIsYesOrNo_data()
{
    QTest::addColumn<int>("press"); // QMessageBox::StandardButton, or -1 for Esc
    QTest::addColumn<bool>("result");
    QTest::newRow("Sim") << int(QMessageBox::Yes) << true;
    QTest::newRow("Não") << int(QMessageBox::No) << false;
    QTest::newRow("Esc") << -1 << false;
}

void TestQtDialogs::confirmationIsYesOrNo()
{
    QFETCH(int, press);
    QFETCH(bool, result);
    QtDialogs dialogs;
    whenOpen([press](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Quorvanta"));
        QCOMPARE(box->text(), QStringLiteral("Confirma a exclusão do registro?"));
        QCOMPARE(box->icon(), QMessageBox::Question);
        QCOMPARE(buttonTexts(box), QStringList({QStringLiteral("Não"), QStringLiteral("Sim")}));
        if (press < 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(QMessageBox::StandardButton(press))->click();
    });
    QCOMPARE(dialogs.confirm(QStringLiteral("Quorvanta"), QStringLiteral("Confirma a exclusão do registro?")), result);
}

void TestQtDialogs::plainBoxCarriesTheApplicationTitle()
{
    QtDialogs dialogs;
    QString title;
    QStringList buttons;
    whenOpen([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        title = box->windowTitle();
        buttons = buttonTexts(box);
        box->buttons().first()->click();
    });
    dialogs.showMessage(QStringLiteral("Não Encontrou!"));
    QCOMPARE(title, QStringLiteral("Controle do Negócio Quorvanta"));
    QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
}

void TestQtDialogs::inputBoxCancelGivesTheInitialText()
{
    QtDialogs dialogs;
    whenOpen([](QWidget *w) {
        auto *box = qobject_cast<QInputDialog *>(w);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("QuorvaCash"));
        box->setTextValue(QStringLiteral("99,00"));
        box->reject();
    });
    QCOMPARE(dialogs.inputBox(QStringLiteral("QuorvaCash"), QStringLiteral("Valor"), QStringLiteral("10,00")),
             QStringLiteral("10,00"));
    whenOpen([](QWidget *w) {
        auto *box = qobject_cast<QInputDialog *>(w);
        QVERIFY(box);
        box->setTextValue(QStringLiteral("25,00"));
        box->accept();
    });
    QCOMPARE(dialogs.inputBox(QStringLiteral("QuorvaCash"), QStringLiteral("Valor"), QStringLiteral("10,00")),
             QStringLiteral("25,00"));
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
