// Every top-level window the program creates carries exactly its caption, whole: one table of
// window and caption. The start step leaves Qt's display name empty, so no platform appends the
// application's name to them. Windows whose caption only their opener sets are checked where they
// are opened: the ordinary sale ("Venda para " + name, tst_vendaexterno), the long-term and plan
// sales with the name (tst_vendaclp), the telephone's other referrals (tst_indicacao) and the
// generic register for the banks (tst_financeiroforms). The generic register's own caption is "_";
// the callers' small buttons give it theirs (second table).

#include "DataModuleTest.h"
#include "TestSupport.h"

#include "Janelas.h"

#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QtTest>

#include <functional>
#include <memory>

using janelas::Factory;
using janelas::make;
Q_DECLARE_METATYPE(Factory)

class TestTitulos : public DataModuleTest {
    Q_OBJECT
private slots:
    void initTestCase() { initApplication(*static_cast<QApplication *>(QCoreApplication::instance())); }
    void init() { openData(); }
    void cleanup() { closeData(); }
    void captions_data();
    void captions();
    void captionsOfTheGenericRegister_data();
    void captionsOfTheGenericRegister();
};

void TestTitulos::captions_data()
{
    // clang-format off
    QTest::addColumn<Factory>("create");
    QTest::addColumn<QString>("caption");
    for (const janelas::Janela &j : janelas::todas())
        QTest::newRow(j.nome) << j.criar << j.titulo;
    // clang-format on
}

void TestTitulos::captions()
{
    QFETCH(Factory, create);
    QFETCH(QString, caption);
    // Checked in every row: were the name set, some platforms would append it to the title on
    // screen, while windowTitle() would still return the bare caption and the next comparison
    // would pass.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QString());
    // The window is built but never shown, so the title must already be set by the constructor.
    // The pointer deletes it at the end of the function, before cleanup() drops the database.
    std::unique_ptr<QWidget> w(create());
    QCOMPARE(w->windowTitle(), caption);
    // A widget embedded in another has a title too but never displays it, so the caption counts
    // only if this is a top-level window.
    QVERIFY(w->isWindow());
}

// The generic register carries the caption each caller's small button gives it.
void TestTitulos::captionsOfTheGenericRegister_data()
{
    // clang-format off
    QTest::addColumn<Factory>("create");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("TFrCadEstado") << make<TFrCadEstado>() << "BuPais" << "Cadastro de País";
    QTest::newRow("TFrIndicacao cities") << make<TFrIndicacao>() << "BuNovo" << "Cadastro de Cidades";
    QTest::newRow("TFrIndicacao situations") << make<TFrIndicacao>() << "BuCadSituacoes" << "Situação - Indicações";
    QTest::newRow("TFrCadastroProduto") << make<TFrCadastroProduto>() << "BuNovo" << "Cadastro de Tipo de Produto";
    QTest::newRow("TFrCadHistorico") << make<TFrCadHistorico>() << "BuNovo" << "Cadastro de Grupo de Histórico";
    QTest::newRow("TFrDespesas") << make<TFrDespesas>() << "BuNovaOrigem" << "Cadastro de Origem";
    QTest::newRow("TFrMovimento") << make<TFrMovimento>() << "BuNovaConta" << "Cadastro de Contas";
    // clang-format on
}

void TestTitulos::captionsOfTheGenericRegister()
{
    QFETCH(Factory, create);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    std::unique_ptr<QWidget> w(create());
    // The opener is really shown and active before the click, as it would be for a user;
    // captions() can do without this because it opens nothing.
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Searched as QAbstractButton, so the name is found whatever kind of button the form uses.
    auto *b = w->findChild<QAbstractButton *>(button);
    // The null test comes first because isEnabled() can't be asked of a missing button. A disabled
    // button ignores click(), which would otherwise show up only as an empty caption further down.
    QVERIFY(b && b->isEnabled());
    QString shown;
    // Must be set up before the click, since the title is compared as soon as click() returns. The
    // callback writes into the local by reference, and if no register opens, the string stays
    // empty and the comparison fails.
    whenOpen([&shown](QWidget *register_) { shown = register_->windowTitle(); });
    b->click();
    QCOMPARE(shown, caption);
    w->close();
    // The test doesn't create the generic register itself: the click leaves it in this global. It
    // is deleted here, while the database still exists, so that the next row starts without it.
    delete FrCadastroGeral;
}

QTEST_MAIN(TestTitulos)
#include "tst_titulos.moc"
