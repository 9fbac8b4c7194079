/*
 * Runs the window where a customer's sale of a day is found or created and its lines are priced,
 * written and deleted. Entering the date clears what is shown and lets go of the sale;
 * BuConfVendaClick settles the header and opens the product list; leaving that list starts or
 * loads a line, and BuIncluirClick writes it. The inherited m_cabecalho and m_linha say how far
 * the user has got, and the handlers return early when a step was skipped. Lines are planned for
 * the sale's own date, so m_data is passed wherever a line is looked up by its planned date.
 */
#include "sales/UnVendaExterno.h"

#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "platform/FocusHandlers.h"
#include "platform/ListModel.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterWidgets.h"
#include "sales/VendaTela.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TFrVendaExterno *FrVendaExterno = nullptr;

using platform::Currency;
using namespace vendas;
using namespace vendas::tela;

TFrVendaExterno::TFrVendaExterno(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrVendaExterno"));
    setWindowTitle(QStringLiteral("Venda"));

    criarCabecalho("DBLookupComboBox2");
    // The same widget under this form's own name, not a second box; criarCabecalho has to run
    // first.
    DBLookupComboBox2 = m_tipo;
    // Quantity and charge open with a product (see linhaEditavel).
    criarLinha(false);
    criarQuorvaCash();
    criarBotoes(true);

    m_grade = new platform::ListModel(this);
    ColunasItens(m_grade, true);
    if (DMQ)
        m_grade->setEvenRowColour(DMQ->clCorGridPar);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setUpView(DBGrid1);
    // Product names are long: the product column takes the width the others leave.
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    excluirComDelete(DBGrid1, [this] { DBGrid1KeyUp(); });

    criarTotais();
    for (QLineEdit *e : {EdTotal, EdTPontos, EdTotalVenda})
        platform::setShowOnly(e);
    // Quantities, points and money line up on the right, as in the other registers.
    alinharValores();

    QGridLayout *cabecalho = cabecalhoLayout();

    auto *linha = new QGridLayout;
    const QList<QPair<QString, QWidget *>> campos{{QStringLiteral("Produto"), CbProduto},
                                                  {QStringLiteral("Qtd"), EdQtd},
                                                  {QStringLiteral("Custo"), EDValorCompra},
                                                  {QStringLiteral("Valor"), EDValorVenda},
                                                  {QStringLiteral("Lucro"), EdLucro},
                                                  {QStringLiteral("Cobrado"), EdValorCobrado}};
    // Labels go in row 0 and fields in row 1 of the same column. The credit box follows in column
    // campos.size(), here 6, so a field added to the list moves it along.
    for (int i = 0; i < campos.size(); ++i) {
        QLabel *l = platform::buddyLabel(this, campos[i].first, campos[i].second);
        linha->addWidget(l, 0, i);
        linha->addWidget(campos[i].second, 1, i);
    }
    // Comes after the loop so that the labels made there are shut together with their fields.
    linhaEditavel(false);
    // No other column is given a stretch, so extra window width goes to the product list.
    linha->setColumnStretch(0, 4);
    linha->addWidget(LbQuorvaCash, 0, campos.size());
    linha->addWidget(EdQuorvaCash, 1, campos.size());
    // The credit box keeps its room when it hides, so the line's fields do not jump sideways.
    for (QWidget *w : {static_cast<QWidget *>(LbQuorvaCash), static_cast<QWidget *>(EdQuorvaCash)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    montarJanela(cabecalho, linha, DBGrid1);
    resize(820, 520);

    setTabOrder(MkData, DBLookupComboBox2);
    setTabOrder(DBLookupComboBox2, BuConfVenda);
    setTabOrder(BuConfVenda, BuExcluirVenda);
    setTabOrder(BuExcluirVenda, CbProduto);
    setTabOrder(CbProduto, EdQtd);
    setTabOrder(EdQtd, EdValorCobrado);
    setTabOrder(EdValorCobrado, BuIncluir);
    setTabOrder(BuIncluir, BuExcluir);
    setTabOrder(BuExcluir, BuCancelar);
    setTabOrder(BuCancelar, BitBtn2);

    ligarHandlers();
    // A product picked with the mouse or the keys opens the quantity at once, so that a click can
    // reach it; leaving the list then prices the line.
    connect(CbProduto, &QComboBox::activated, this, [this] {
        // The signal comes from a user's choice only, so filling or resetting the list from code
        // does not open the fields. Until a stored sale is found they stay shut.
        if (m_cabecalho == Cabecalho::Existente)
            linhaEditavel(true);
    });

    TraduzirForm(this);
}

void TFrVendaExterno::FormShow()
{
    // A sale created while the window was last open no longer counts as new.
    m_novaVenda.reset();
    ListaQuorvacash();
    executarOuAvisar([this] {
        carregarTipos();
        carregarProdutos();
    });
    ConfereVendas();
    m_focus->moveFocus(MkData, true);
}

void TFrVendaExterno::MkDataEnter()
{
    // The date may be about to change, so nothing of the previous sale stays in view, and the
    // product list stays closed until BuConfVendaClick opens it again.
    limparLinha();
    limparTotais();
    m_grade->clear();
    CbProduto->setEnabled(false);
    soltarVenda();
}

void TFrVendaExterno::BuConfVendaClick()
{
    if (m_cabecalho == Cabecalho::Nenhum)
        return;
    if (m_cabecalho == Cabecalho::Novo) {
        if (!confirmarNova(1))
            return;
        // The new sale is looked up again, so the form goes on from the stored row just as it does
        // for a sale that already existed.
        ConfereVendas();
        AtualizaGrid();
    } else {
        // Confirming a sale that is already stored drops the mark of a new one, even if it was
        // created earlier in this window.
        m_novaVenda.reset();
        if (ConfirmaAlteracao()) {
            // The ordinary form changes nothing of the header; once confirmed, the sale is no
            // longer offered for deletion.
            BuConfVenda->setEnabled(false);
            m_cabecalhoConfirmado = true;
            BuExcluirVenda->setEnabled(false);
        }
    }
    // Reached also when ConfirmaAlteracao returns false: the header buttons then stay as they
    // were, but lines can still be entered.
    CbProduto->setEnabled(true);
    BuCancelar->setEnabled(true);
    m_focus->moveFocus(CbProduto, true);
}

void TFrVendaExterno::BuHistoricoClick() { abrirHistorico(1); }

void TFrVendaExterno::CbProdutoExit()
{
    iniciarLinha();
    // Tests the state left by iniciarLinha, so leaving the list without a usable product keeps
    // quantity and charge shut.
    linhaEditavel(m_linha != Linha::Nenhuma);
}

void TFrVendaExterno::iniciarLinha()
{
    // Filled when the product already has a line on this sale for m_data, which makes mostrarLinha
    // show that line instead of a fresh one.
    std::optional<vendas::Linha> salva;
    if (lerProduto(m_data, salva))
        mostrarLinha(salva);
}

void TFrVendaExterno::BuIncluirClick()
{
    if (m_linha == Linha::Nenhuma)
        return;
    int qtd = 0;
    Currency cobrado;
    if (!lerLinha(qtd, cobrado, EdQtd))
        return;
    const int id = CodVenda.toInt();
    // The first function inserts a line and spends `usado` of the customer's credit; the second
    // changes a stored line and takes no credit, so the credit recorded with that line stays. The
    // cost passed is per unit and is multiplied by the quantity when stored, while `cobrado` is
    // already the amount for the whole line.
    gravarLinha(
        [&](Currency usado) {
            SalvarLinhaNova(Cliente, id, m_data, MkData->maskedText(), m_codPro, qtd, m_preco.custo, cobrado, usado);
        },
        [&] { AlterarLinha(id, m_codPro, m_data, qtd, m_preco.custo, cobrado); });
    m_focus->moveFocus(CbProduto, true);
}

void TFrVendaExterno::BuExcluirClick()
{
    if (excluirLinha(m_data))
        m_focus->moveFocus(CbProduto, true);
}

void TFrVendaExterno::DBGrid1KeyUp()
{
    // Column 4 of the grid must hold the product code. Unlike BuExcluirClick, which removes the
    // line of m_data, this removes the product's lines for every planned date in the sale.
    excluirDaGrade(DBGrid1, m_grade->rowCount(),
                   [this](int row, int id) { ExcluirProdutoDaVenda(id, m_grade->value(row, 4).toInt()); });
}

void TFrVendaExterno::AtualizaGrid() { MostrarItens(CodVenda, m_grade, EdTotal, EdTPontos, EdTotalVenda); }

void TFrVendaExterno::limparLinha()
{
    TelaVenda::limparLinha();
    linhaEditavel(false);
}

void TFrVendaExterno::linhaEditavel(bool editavel)
{
    for (QWidget *campo : {static_cast<QWidget *>(EdQtd), static_cast<QWidget *>(EdValorCobrado)})
        platform::setTakesInput(campo, editavel);
}
