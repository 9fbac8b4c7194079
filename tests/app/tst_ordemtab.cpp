// The Tab chain of the data-entry windows with a set tab order, walked with the Tab key from a
// given field in a given state of the window (a control the state disables is passed by, so each
// row names the state it walks). The registers walked in their own tests (customer, referrals,
// call days, product, state, generic register, follow-up) are not repeated.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "customers/UnCadKVZ.h"
#include "customers/UnEquipe.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "sales/UnCompra.h"
#include "sales/UnMovimento.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using platform::exec;

namespace {

// Brings a shown window into the state walked and gives the field the walk starts from.
using Preparar = std::function<QWidget *(QWidget *)>;

template <typename W> W *como(QWidget *w) { return static_cast<W *>(w); }

} // namespace

Q_DECLARE_METATYPE(Preparar)

using Criar = std::function<QWidget *()>;
Q_DECLARE_METATYPE(Criar)

class TestOrdemTab : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ordem_data();
    void ordem();
};

void TestOrdemTab::init()
{
    openData();
    platform::Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    exec(QStringLiteral("INSERT INTO Equipe (id, nome) VALUES ('12-3456789', 'Ana')"));
    exec(QStringLiteral(
        "INSERT INTO Produtos (Cod_pro, DESC_PRO, v25, v50, estoque) VALUES (10, 'Shake', 300000, 250000, 5)"));
    exec(QStringLiteral("INSERT INTO Compra (id_com, npedido, data) VALUES (1, 4711, '2026-06-01')"));
    exec(QStringLiteral("INSERT INTO DCOMPRA (id_com, cod_pro, QTD) VALUES (1, 10, 2)"));
    exec(QStringLiteral("INSERT INTO Conta (cod_con, desc_con) VALUES (1, 'Loja'), (2, 'Bônus')"));
    exec(QStringLiteral(
        "INSERT INTO Movimento (cod_con, data, mes, Ano, Valor, Pontos) VALUES (2, '2026-06-01', 6, 2026, 125000, 0)"));
    exec(QStringLiteral("INSERT INTO KVZ (COD_KVZ, LOCAL_KVZ, DATA_KVZ, CONVIDADOS_KVZ, DATACAD_KVZ) VALUES"
                        " (1, 'Clube', '2026-05-01', 10, '2026-05-01')"));
}

void TestOrdemTab::cleanup()
{
    QVERIFY(!platform::Transaction::active());
    platform::Clock::reset();
    closeData();
}

template <typename W> Criar criar()
{
    return [] { return static_cast<QWidget *>(new W); };
}

void TestOrdemTab::ordem_data()
{
    QTest::addColumn<Criar>("criar");
    QTest::addColumn<Preparar>("preparar");
    QTest::addColumn<QStringList>("cadeia");

    // ID, "Cadastro", name, birthday, address, CEP, city, profession, the two telephones, mobile,
    // e-mail, spouse, wedding, children, notes, the sponsors' and the supervisor's ID and name,
    // then Ok, Excluir, Fechar; the search button beside the ID is skipped. A loaded member, from
    // the field after the ID (so that Excluir is enabled).
    QTest::newRow("TFrEquipe") << criar<TFrEquipe>() << Preparar([](QWidget *w) -> QWidget * {
        auto *f = como<TFrEquipe>(w);
        digitar(f->EdCod, QStringLiteral("123456789"));
        sair(f->EdCod);
        return f->DtAp;
    }) << QStringList{"DtAp",      "DBEdit1",   "DtAniver", "DBEdit6",  "DBEdit18", "DBEdit7",     "DBEdit8",
                      "DBEdit10",  "DBEdit5",   "DBEdit11", "DBEdit12", "DBEdit13", "DtCasamento", "DBEdit14",
                      "DBEdit9",   "DBEdit2",   "DBEdit3",  "DBEdit15", "DBEdit4",  "DBEdit17",    "DBEdit16",
                      "BuIncluir", "BuExcluir", "BuFechar", "EdCod"};

    // Code, place, date, guests, customers, the two closed-products values, the two access
    // values, notes, then the buttons, and the list of evenings. A loaded evening, from the field
    // after the code.
    QTest::newRow("TFrCadKVZ") << criar<TFrCadKVZ>() << Preparar([](QWidget *w) -> QWidget * {
        auto *f = como<TFrCadKVZ>(w);
        digitar(f->EdCod, QStringLiteral("1"));
        sair(f->EdCod);
        return f->DBEdit1;
    }) << QStringList{"DBEdit1", "DBEdit8",   "DBEdit2",   "DBEdit3", "DBEdit4",    "DBEdit5",  "DBEdit9", "DBEdit10",
                      "DBMemo1", "BuIncluir", "BuExcluir", "BuExcel", "BuCancelar", "BuFechar", "DBGrid1", "EdCod"};

    // Order number, date, notes, the two header buttons, product, quantity, the line buttons,
    // Fechar and the grid; the totals and the history button are skipped. The header of a
    // purchase found by its number, not yet confirmed: product and line buttons are shut (the
    // quantity is not: this window never shuts it).
    QTest::newRow("TFrCompra cabeçalho") << criar<TFrCompra>() << Preparar([](QWidget *w) -> QWidget * {
        auto *f = como<TFrCompra>(w);
        digitar(f->EdNpedido, QStringLiteral("4711"));
        sair(f->EdNpedido);
        return f->MkData;
    }) << QStringList{"MkData", "EdObs", "BuConfCompra", "BuExcluirCompra", "EdQtd", "BitBtn2", "DBGrid1", "EdNpedido"};
    // The line entry of the confirmed purchase, a saved line loaded: from the product on. Passing
    // the order number loads the purchase again, which offers its two buttons once more.
    QTest::newRow("TFrCompra linha") << criar<TFrCompra>() << Preparar([](QWidget *w) -> QWidget * {
        auto *f = como<TFrCompra>(w);
        digitar(f->EdNpedido, QStringLiteral("4711"));
        sair(f->EdNpedido);
        f->BuConfCompra->click();
        f->CbProduto->setCurrentIndex(f->CbProduto->findText(QStringLiteral("Shake")));
        QTest::keyClick(f->CbProduto, Qt::Key_Tab);
        return f->CbProduto;
    }) << QStringList{"CbProduto", "EdQtd",     "BuIncluir", "BuExcluir", "BuCancelar",   "BitBtn2",
                      "DBGrid1",   "EdNpedido", "MkData",    "EdObs",     "BuConfCompra", "BuExcluirCompra"};

    // Day, account, month, year, value, points, then the buttons; the new-account button is
    // skipped. Walked from the account (Tab inside the day moves between its parts), so the round
    // ends on the day: a new entry (nothing to delete), and from the month an entry loaded by
    // leaving the account.
    QTest::newRow("TFrMovimento nova") << criar<TFrMovimento>() << Preparar([](QWidget *w) -> QWidget * {
        auto *f = como<TFrMovimento>(w);
        f->CbConta->setCurrentIndex(f->CbConta->findText(QStringLiteral("Loja")));
        return f->CbConta;
    }) << QStringList{"CbConta", "CbMes", "EdAno", "EdValor", "EdVolume", "BuOk", "BuCancelar", "BuFechar", "DtMov"};
    QTest::newRow("TFrMovimento carregada") << criar<TFrMovimento>() << Preparar([](QWidget *w) -> QWidget * {
        auto *f = como<TFrMovimento>(w);
        f->CbConta->setFocus(Qt::TabFocusReason);
        f->CbConta->setCurrentIndex(f->CbConta->findText(QStringLiteral("Bônus")));
        QTest::keyClick(f->CbConta, Qt::Key_Tab);
        return f->CbMes;
    }) << QStringList{"CbMes", "EdAno", "EdValor", "EdVolume", "BuOk", "BuExcluir", "BuCancelar", "BuFechar", "DtMov"};
}

void TestOrdemTab::ordem()
{
    QFETCH(Criar, criar);
    QFETCH(Preparar, preparar);
    QFETCH(QStringList, cadeia);
    std::unique_ptr<QWidget> w(criar());
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    m_dialogs->answerYes();
    QWidget *primeiro = preparar(w.get());
    const QStringList visitados = cadeiaTab(primeiro);
    QCOMPARE(visitados, cadeia);
    w->close();
}

QTEST_MAIN(TestOrdemTab)
#include "tst_ordemtab.moc"
