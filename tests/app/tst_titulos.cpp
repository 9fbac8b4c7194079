// Every top-level window the program creates carries exactly its caption, whole: one table of
// window and caption. The start step leaves Qt's display name empty, so no platform appends the
// application's name to them.

#include "TestSupport.h"

#include "app/Startup.h"
#include "app/UnAtTraducao.h"
#include "app/UnBackup.h"
#include "app/UnCadEstado.h"
#include "app/UnConfig.h"
#include "app/UnMenu2.h"
#include "app/UnOpcaoes.h"
#include "app/UnRestaurarBackup.h"
#include "app/UnSobre.h"
#include "customers/UnAcompanhamento.h"
#include "customers/UnCadDias.h"
#include "customers/UnCadFotos.h"
#include "customers/UnCliente.h"
#include "customers/UnFotos.h"
#include "customers/Unindicacao.h"
#include "data/UnPesquisa.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "reports/UnLigacoes.h"
#include "reports/UnRelClientes.h"
#include "reports/UnRelContrato.h"
#include "reports/UnRelEquipe.h"
#include "reports/UnEtiquetas.h"
#include "sales/UnAuxVenda.h"
#include "sales/UnCadProduto.h"
#include "sales/UnHistoricoVendas.h"
#include "sales/UnEntrega.h"
#include "sales/UnVendaCLP.h"
#include "sales/UnVendaExterno.h"
#include "sales/UnVendaGOLD.h"

#include <QApplication>
#include <QtTest>

#include <functional>
#include <memory>

using Factory = std::function<QWidget *()>;
Q_DECLARE_METATYPE(Factory)

class TestTitulos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initApplication(*static_cast<QApplication *>(QCoreApplication::instance())); }
    void init()
    {
        m_db = std::make_unique<DataModuleFixture>();
        m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    }
    void cleanup()
    {
        m_dialogs.reset();
        m_db.reset();
    }
    void captions_data();
    void captions();

private:
    std::unique_ptr<DataModuleFixture> m_db;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
};

template <typename W>
Factory make()
{
    return [] { return static_cast<QWidget *>(new W); };
}

void TestTitulos::captions_data()
{
    QTest::addColumn<Factory>("create");
    QTest::addColumn<QString>("caption");
    QTest::newRow("TFrMenu2") << make<TFrMenu2>() << "Controle do Negócio Quorvanta";
    QTest::newRow("TFrSobre") << make<TFrSobre>() << "Sobre";
    QTest::newRow("TFrOpcoes") << make<TFrOpcoes>() << "Opções";
    QTest::newRow("TFrConfig") << make<TFrConfig>() << "Configuração";
    QTest::newRow("TFrCadEstado") << make<TFrCadEstado>() << "Cadastro de Estado";
    QTest::newRow("TFrBackup") << make<TFrBackup>() << "Backup dos Dados";
    QTest::newRow("TFrRestaurarBackup") << make<TFrRestaurarBackup>() << "Restaurar Backup dos Dados";
    QTest::newRow("TFrAuxTraducao") << make<TFrAuxTraducao>() << "Atualização do Dicionário";
    QTest::newRow("TFrPesquisa") << make<TFrPesquisa>() << "Localizar";
    QTest::newRow("TFrCliente") << make<TFrCliente>() << "Cadastro de Clientes";
    QTest::newRow("TFrCadastroDias") << make<TFrCadastroDias>() << "Cadastro de Dias";
    QTest::newRow("TFrAcompanhamento") << make<TFrAcompanhamento>() << "Acompanhamento";
    QTest::newRow("TFrFotos") << make<TFrFotos>() << "Fotos";
    QTest::newRow("TFrCadFotos") << make<TFrCadFotos>() << "Cadastro de Fotos";
    QTest::newRow("TFrIndicacao") << make<TFrIndicacao>() << "Indicações";
    QTest::newRow("TFrCadastroProduto") << make<TFrCadastroProduto>() << "Cadastro Produto";
    QTest::newRow("TFrAuxVenda") << make<TFrAuxVenda>() << "Venda de Produtos";
    QTest::newRow("TFrHistoricoVenda") << make<TFrHistoricoVenda>() << "Histórico Venda";
    QTest::newRow("TFrVendaCLP") << make<TFrVendaCLP>() << "Venda Cliente Longo Prazo";
    QTest::newRow("TFrVendaGOLD") << make<TFrVendaGOLD>() << "Venda Cliente GOLD";
    QTest::newRow("TFrEntregarProduto") << make<TFrEntregarProduto>() << "Entrega de Produto";
    QTest::newRow("TFrLigacao") << make<TFrLigacao>() << "Relatório de Ligações";
    QTest::newRow("TFrRelClientes") << make<TFrRelClientes>() << "Relatório de Clientes";
    QTest::newRow("TFrAniverContrato") << make<TFrAniverContrato>() << "Aniversário de Contrato";
    QTest::newRow("TFrRelEquipe") << make<TFrRelEquipe>() << "Relatório da Equipe";
    QTest::newRow("TFrEtiquetas") << Factory([] { return static_cast<QWidget *>(new TFrEtiquetas(QDate(2026, 6, 15))); })
                                  << "Etiquetas";
}

void TestTitulos::captions()
{
    QFETCH(Factory, create);
    QFETCH(QString, caption);
    QCOMPARE(QGuiApplication::applicationDisplayName(), QString());
    std::unique_ptr<QWidget> w(create());
    QCOMPARE(w->windowTitle(), caption);
    QVERIFY(w->isWindow());
}

QTEST_MAIN(TestTitulos)
#include "tst_titulos.moc"
