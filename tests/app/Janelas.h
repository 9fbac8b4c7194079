#pragma once

// Every top-level window the program creates, with its caption: the table the window walks of
// the tests share (captions, number boxes).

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

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace janelas {

using Factory = std::function<QWidget *()>;

template <typename W> Factory make()
{
    return [] { return static_cast<QWidget *>(new W); };
}

struct Janela {
    const char *nome;
    Factory criar;
    QString titulo;
};

inline QList<Janela> todas()
{
    return {
        {"TFrMenu2", make<TFrMenu2>(), QStringLiteral("Controle do Negócio Quorvanta")},
        {"TFrSobre", make<TFrSobre>(), QStringLiteral("Sobre")},
        {"TFrOpcoes", make<TFrOpcoes>(), QStringLiteral("Opções")},
        {"TFrConfig", make<TFrConfig>(), QStringLiteral("Configuração")},
        {"TFrCadEstado", make<TFrCadEstado>(), QStringLiteral("Cadastro de Estado")},
        {"TFrBackup", make<TFrBackup>(), QStringLiteral("Backup dos Dados")},
        {"TFrRestaurarBackup", make<TFrRestaurarBackup>(), QStringLiteral("Restaurar Backup dos Dados")},
        {"TFrAuxTraducao", make<TFrAuxTraducao>(), QStringLiteral("Atualização do Dicionário")},
        {"TFrPesquisa", make<TFrPesquisa>(), QStringLiteral("Localizar")},
        {"TFrCliente", make<TFrCliente>(), QStringLiteral("Cadastro de Clientes")},
        {"TFrCadastroDias", make<TFrCadastroDias>(), QStringLiteral("Cadastro de Dias")},
        {"TFrAcompanhamento", make<TFrAcompanhamento>(), QStringLiteral("Acompanhamento")},
        {"TFrFotos", make<TFrFotos>(), QStringLiteral("Fotos")},
        {"TFrCadFotos", make<TFrCadFotos>(), QStringLiteral("Cadastro de Fotos")},
        {"TFrIndicacao", make<TFrIndicacao>(), QStringLiteral("Indicações")},
        {"TFrCadastroProduto", make<TFrCadastroProduto>(), QStringLiteral("Cadastro Produto")},
        {"TFrAuxVenda", make<TFrAuxVenda>(), QStringLiteral("Venda de Produtos")},
        {"TFrHistoricoVenda", make<TFrHistoricoVenda>(), QStringLiteral("Histórico Venda")},
        {"TFrVendaCLP", make<TFrVendaCLP>(), QStringLiteral("Venda Cliente Longo Prazo")},
        {"TFrVendaGOLD", make<TFrVendaGOLD>(), QStringLiteral("Venda Cliente GOLD")},
        {"TFrEntregarProduto", make<TFrEntregarProduto>(), QStringLiteral("Entrega de Produto")},
        {"TFrLigacao", make<TFrLigacao>(), QStringLiteral("Relatório de Ligações")},
        {"TFrRelClientes", make<TFrRelClientes>(), QStringLiteral("Relatório de Clientes")},
        {"TFrAniverContrato", make<TFrAniverContrato>(), QStringLiteral("Aniversário de Contrato")},
        {"TFrRelEquipe", make<TFrRelEquipe>(), QStringLiteral("Relatório da Equipe")},
        {"TFrAtualizaPreco", make<TFrAtualizaPreco>(), QStringLiteral("Atualiza Preço")},
        {"TFrCadastroGeral", make<TFrCadastroGeral>(), QStringLiteral("_")},
        {"TFrEquipe", make<TFrEquipe>(), QStringLiteral("Cadastro de Equipe")},
        {"TFrListaTreeEquipe", make<TFrListaTreeEquipe>(), QStringLiteral("Organização")},
        {"TFrCadKVZ", make<TFrCadKVZ>(), QStringLiteral("Cadastro de KVZ")},
        {"TFrCompra", make<TFrCompra>(), QStringLiteral("Compra")},
        {"TFrHistoricoCompra", make<TFrHistoricoCompra>(), QStringLiteral("Histórico Compra")},
        {"TFrPedidos", make<TFrPedidos>(), QStringLiteral("Pedidos")},
        {"TFrMovimento", make<TFrMovimento>(), QStringLiteral("Lançamentos")},
        {"TFrDespesas", make<TFrDespesas>(), QStringLiteral("Lançamentos de Despesas")},
        {"TFrCadHistorico", make<TFrCadHistorico>(), QStringLiteral("Cadastro de Histórico")},
        {"TFrCheque", make<TFrCheque>(), QStringLiteral("Lançamento de Cheques")},
        {"TFrGerarDOC", make<TFrGerarDOC>(), QStringLiteral("Gerar DOC")},
        {"TFrAtualizarDOC", make<TFrAtualizarDOC>(), QStringLiteral("Detalhes do DOC")},
        {"TFrContaDOC", make<TFrContaDOC>(), QStringLiteral("Conta para Gerar DOC")},
        {"TFrDOC_Obs", make<TFrDOC_Obs>(), QStringLiteral("Observações do DOC")},
        {"TFrMail", make<TFrMail>(), QStringLiteral("Listar E-mail")},
        {"TFREmailExcel", make<TFREmailExcel>(), QStringLiteral("Email para Excel")},
        {"TFrRelIndicacoes", make<TFrRelIndicacoes>(), QStringLiteral("Relatório de Indicacões")},
        {"TFrRelIndicacoesCidades", make<TFrRelIndicacoesCidades>(),
         QStringLiteral("Relatório de Indicacões por Cidade")},
        {"TFrRelVendaMes", make<TFrRelVendaMes>(), QStringLiteral("Venda do Mês")},
        {"TFrRelVendaMesProduto", make<TFrRelVendaMesProduto>(), QStringLiteral("Venda do Mês")},
        {"TFrRelClienteVendas", make<TFrRelClienteVendas>(), QStringLiteral("Vendas para o Cliente")},
        {"TFrRelProEntregar", make<TFrRelProEntregar>(), QStringLiteral("Relatório Produtos para Entregar")},
        {"TFrEstoque", make<TFrEstoque>(), QStringLiteral("Estoque")},
        {"TFrReceitaMes", make<TFrReceitaMes>(), QStringLiteral("Receita Mês")},
        {"TFrReceitaAno", make<TFrReceitaAno>(), QStringLiteral("Receita Ano")},
        {"TFrRelDespesas", make<TFrRelDespesas>(), QStringLiteral("Relatório de Despesas")},
        {"TFrRelCheques", make<TFrRelCheques>(), QStringLiteral("Relatório de Cheques ")},
        {"TFrRelBoletos", make<TFrRelBoletos>(), QStringLiteral("Relatório de Boletos")},
        {"TFrRelQuorvaCash", make<TFrRelQuorvaCash>(), QStringLiteral("QuorvaCash")},
        {"TFrRelPostais", make<TFrRelPostais>(), QStringLiteral("Relatório de Postais")},
        {"TFrEtiquetas", Factory([] { return static_cast<QWidget *>(new TFrEtiquetas(QDate(2026, 6, 15))); }),
         QStringLiteral("Etiquetas")},
    };
}

} // namespace janelas
