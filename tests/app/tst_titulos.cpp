// Every top-level window the program creates carries exactly its caption, whole: one table of
// window and caption. The start step leaves Qt's display name empty, so no platform appends the
// application's name to them. Windows whose caption only their opener sets are checked where they
// are opened: the ordinary sale ("Venda para " + name, tst_vendaexterno), the long-term and plan
// sales with the name (tst_vendaclp), the telephone's other referrals (tst_indicacao) and the
// generic register for the banks (tst_financeiroforms). The generic register's own caption is "_";
// the callers' small buttons give it theirs (second table).

#include "DataModuleTest.h"
#include "TestSupport.h"

#include "app/Startup.h"
#include "app/UnAtTraducao.h"
#include "app/UnAtualizaPreco.h"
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
#include "customers/UnCadKVZ.h"
#include "customers/UnCliente.h"
#include "customers/UnEquipe.h"
#include "customers/UnFotos.h"
#include "customers/UnTreeOrganizacao.h"
#include "customers/Unindicacao.h"
#include "data/UnCadastroGeral.h"
#include "data/UnPesquisa.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "reports/UnEmailExcel.h"
#include "reports/UnEstoque.h"
#include "reports/UnEtiquetas.h"
#include "reports/UnLigacoes.h"
#include "reports/UnReceitaAno.h"
#include "reports/UnReceitaMes.h"
#include "reports/UnRelBoletos.h"
#include "reports/UnRelCheques.h"
#include "reports/UnRelClientes.h"
#include "reports/UnRelContrato.h"
#include "reports/UnRelDespesas.h"
#include "reports/UnRelEquipe.h"
#include "reports/UnRelIndicacoes.h"
#include "reports/UnRelIndicacoesCidades.h"
#include "reports/UnRelMail.h"
#include "reports/UnRelPostais.h"
#include "reports/UnRelProEntregar.h"
#include "reports/UnRelQuorvaCash.h"
#include "reports/UnVendasCliente.h"
#include "reports/UnVendasMes.h"
#include "reports/UnVendasMesProduto.h"
#include "sales/UnAtualizarDOC.h"
#include "sales/UnAuxVenda.h"
#include "sales/UnCadProduto.h"
#include "sales/UnCadastroHistorico.h"
#include "sales/UnCheque.h"
#include "sales/UnCompra.h"
#include "sales/UnContaDOC.h"
#include "sales/UnDOC_Obs.h"
#include "sales/UnDespesas.h"
#include "sales/UnEntrega.h"
#include "sales/UnGerarDOC.h"
#include "sales/UnHistoricoCompra.h"
#include "sales/UnHistoricoVendas.h"
#include "sales/UnMovimento.h"
#include "sales/UnPedido.h"
#include "sales/UnVendaCLP.h"
#include "sales/UnVendaExterno.h"
#include "sales/UnVendaGOLD.h"

#include <QAbstractButton>
#include <QApplication>
#include <QtTest>

#include <functional>
#include <memory>

using Factory = std::function<QWidget *()>;
Q_DECLARE_METATYPE(Factory)

class TestTitulos : public DataModuleTest {
    Q_OBJECT
private slots:
    void initTestCase() { initApplication(*static_cast<QApplication *>(QCoreApplication::instance())); }
    void init()
    {
        openData();
    }
    void cleanup()
    {
        closeData();
    }
    void captions_data();
    void captions();
    void captionsOfTheGenericRegister_data();
    void captionsOfTheGenericRegister();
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
    QTest::newRow("TFrAtualizaPreco") << make<TFrAtualizaPreco>() << "Atualiza Preço";
    QTest::newRow("TFrCadastroGeral") << make<TFrCadastroGeral>() << "_";
    QTest::newRow("TFrEquipe") << make<TFrEquipe>() << "Cadastro de Equipe";
    QTest::newRow("TFrListaTreeEquipe") << make<TFrListaTreeEquipe>() << "Organização";
    QTest::newRow("TFrCadKVZ") << make<TFrCadKVZ>() << "Cadastro de KVZ";
    QTest::newRow("TFrCompra") << make<TFrCompra>() << "Compra";
    QTest::newRow("TFrHistoricoCompra") << make<TFrHistoricoCompra>() << "Histórico Compra";
    QTest::newRow("TFrPedidos") << make<TFrPedidos>() << "Pedidos";
    QTest::newRow("TFrMovimento") << make<TFrMovimento>() << "Lançamentos";
    QTest::newRow("TFrDespesas") << make<TFrDespesas>() << "Lançamentos de Despesas";
    QTest::newRow("TFrCadHistorico") << make<TFrCadHistorico>() << "Cadastro de Histórico";
    QTest::newRow("TFrCheque") << make<TFrCheque>() << "Lançamento de Cheques";
    QTest::newRow("TFrGerarDOC") << make<TFrGerarDOC>() << "Gerar DOC";
    QTest::newRow("TFrAtualizarDOC") << make<TFrAtualizarDOC>() << "Detalhes do DOC";
    QTest::newRow("TFrContaDOC") << make<TFrContaDOC>() << "Conta para Gerar DOC";
    QTest::newRow("TFrDOC_Obs") << make<TFrDOC_Obs>() << "Observações do DOC";
    QTest::newRow("TFrMail") << make<TFrMail>() << "Listar E-mail";
    QTest::newRow("TFREmailExcel") << make<TFREmailExcel>() << "Email para Excel";
    QTest::newRow("TFrRelIndicacoes") << make<TFrRelIndicacoes>() << "Relatório de Indicacões";
    QTest::newRow("TFrRelIndicacoesCidades") << make<TFrRelIndicacoesCidades>() << "Relatório de Indicacões por Cidade";
    QTest::newRow("TFrRelVendaMes") << make<TFrRelVendaMes>() << "Venda do Mês";
    QTest::newRow("TFrRelVendaMesProduto") << make<TFrRelVendaMesProduto>() << "Venda do Mês";
    QTest::newRow("TFrRelClienteVendas") << make<TFrRelClienteVendas>() << "Vendas para o Cliente";
    QTest::newRow("TFrRelProEntregar") << make<TFrRelProEntregar>() << "Relatório Produtos para Entregar";
    QTest::newRow("TFrEstoque") << make<TFrEstoque>() << "Estoque";
    QTest::newRow("TFrReceitaMes") << make<TFrReceitaMes>() << "Receita Mês";
    QTest::newRow("TFrReceitaAno") << make<TFrReceitaAno>() << "Receita Ano";
    QTest::newRow("TFrRelDespesas") << make<TFrRelDespesas>() << "Relatório de Despesas";
    QTest::newRow("TFrRelCheques") << make<TFrRelCheques>() << "Relatório de Cheques ";
    QTest::newRow("TFrRelBoletos") << make<TFrRelBoletos>() << "Relatório de Boletos";
    QTest::newRow("TFrRelQuorvaCash") << make<TFrRelQuorvaCash>() << "QuorvaCash";
    QTest::newRow("TFrRelPostais") << make<TFrRelPostais>() << "Relatório de Postais";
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

// The generic register carries the caption each caller's small button gives it.
void TestTitulos::captionsOfTheGenericRegister_data()
{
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
}

void TestTitulos::captionsOfTheGenericRegister()
{
    QFETCH(Factory, create);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    std::unique_ptr<QWidget> w(create());
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    auto *b = w->findChild<QAbstractButton *>(button);
    QVERIFY(b && b->isEnabled());
    QString shown;
    whenOpen([&shown](QWidget *register_) { shown = register_->windowTitle(); });
    b->click();
    QCOMPARE(shown, caption);
    w->close();
    delete FrCadastroGeral;
}

QTEST_MAIN(TestTitulos)
#include "tst_titulos.moc"
