#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QShowEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

namespace {

class Janela;
Janela *FrJanela = nullptr;

// A form as the program writes them: a global, a show step that counts its runs.
class Janela : public platform::GlobalWindow<Janela, FrJanela, platform::ShowStep<QDialog>> {
public:
    explicit Janela(QWidget *parent = nullptr) : GlobalWindow(parent) {}
    int mostrada = 0;
    bool visivelAoMostrar = false;

protected:
    void FormShow() override
    {
        ++mostrada;
        visivelAoMostrar = isVisible();
    }
};

class Principal;
Principal *FrPrincipal = nullptr;

class Principal : public platform::GlobalWindow<Principal, FrPrincipal, QMainWindow> {
public:
    using GlobalWindow::GlobalWindow;
};

} // namespace

class TestGlobalWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void createdOnceWithTheParentGiven();
    void globalClearedOnlyForItsOwnWindow();
    void showStepOnEachShowNotOnRestore();
};

void TestGlobalWindow::cleanup()
{
    delete FrJanela;
    delete FrPrincipal;
    QVERIFY(!FrJanela);
    QVERIFY(!FrPrincipal);
}

void TestGlobalWindow::createdOnceWithTheParentGiven()
{
    Principal *pai = Principal::instance(nullptr);
    QCOMPARE(FrPrincipal, pai);
    QVERIFY(!pai->parent());
    Janela *j = Janela::instance(pai);
    QCOMPARE(FrJanela, j);
    QCOMPARE(j->parentWidget(), pai);
    // Later calls reuse it, whatever parent they name.
    QCOMPARE(Janela::instance(), j);
    QCOMPARE(Janela::instance(nullptr), j);
    QCOMPARE(j->parentWidget(), pai);
    // The parent going takes the child and its global with it.
    delete pai;
    QVERIFY(!FrPrincipal);
    QVERIFY(!FrJanela);
}

void TestGlobalWindow::globalClearedOnlyForItsOwnWindow()
{
    auto *antiga = new Janela;
    FrJanela = nullptr;
    Janela *nova = Janela::instance(nullptr);
    QVERIFY(nova != antiga);
    delete antiga;
    QCOMPARE(FrJanela, nova);
    delete nova;
    QVERIFY(!FrJanela);
    QVERIFY(Janela::instance(nullptr) != nullptr);
}

void TestGlobalWindow::showStepOnEachShowNotOnRestore()
{
    Janela *j = Janela::instance(nullptr);
    j->show();
    QCOMPARE(j->mostrada, 1);
    QVERIFY(j->visivelAoMostrar);
    // The system showing it again (restored from the task bar) keeps what was typed.
    QShowEvent restaurada;
    QSpontaneKeyEvent::setSpontaneous(&restaurada);
    qApp->notify(j, &restaurada); // sendEvent would clear the flag
    QCOMPARE(j->mostrada, 1);
    j->hide();
    j->show();
    QCOMPARE(j->mostrada, 2);
}

QTEST_MAIN(TestGlobalWindow)
#include "tst_globalwindow.moc"
