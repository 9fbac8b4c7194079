/*
 * Runs sale entry with planned deliveries for two windows: the long-term sale and, with plano
 * true, the plan sale. Entering the date field clears the form, BuConfVendaClick settles the
 * header and opens the line entry, and planned date plus product then pick the line to save or
 * delete. After each line the focus goes back for the next one and AtualizaGrid rebuilds the grids
 * from stored data. The states in m_cabecalho and m_linha decide whether a handler may act at all.
 */
#include "sales/UnVendaCLP.h"

#include "data/Mensagem.h"
#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/FocusHandlers.h"
#include "platform/ListModel.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterWidgets.h"
#include "sales/VendaTela.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

TFrVendaCLP *FrVendaCLP = nullptr;

using platform::Currency;
using namespace vendas;
using namespace vendas::tela;

namespace {

// A missing date gives an empty cell; a line that is planned but not yet delivered has one.
QString dataOuVazio(const QVariant &v) { return v.toDate().isValid() ? platform::formatDate(v.toDate()) : QString(); }

} // namespace

TFrVendaCLP::TFrVendaCLP(QWidget *parent) : TFrVendaCLP(parent, false) {}

// m_plano is set in the initialiser list because montar reads it to choose which widgets to
// create. It also decides the object name and the title, and the translation here runs only for
// the long-term sale.
TFrVendaCLP::TFrVendaCLP(QWidget *parent, bool plano) : GlobalWindow(parent), m_plano(plano)
{
    m_mostraTipoGravado = true;
    setObjectName(plano ? QStringLiteral("FrVendaGOLD") : QStringLiteral("FrVendaCLP"));
    setWindowTitle(plano ? QStringLiteral("Venda Cliente GOLD") : QStringLiteral("Venda Cliente Longo Prazo"));
    montar();
    if (!plano)
        TraduzirForm(this);
}

// Creates the widgets first, then the layouts, the Tab order and last the handlers, since each
// step uses what the earlier ones made. The plan sale gets no delivery box, so MeEntrega is tested
// before it is added to the layout or the Tab order.
void TFrVendaCLP::montar()
{
    criarCabecalho("DbCbTipoVenda");
    DbCbTipoVenda = m_tipo;

    DtPrevisao = new QDateEdit(this);
    DtPrevisao->setObjectName(QStringLiteral("DtPrevisao"));
    DtPrevisao->setCalendarPopup(true);
    DtPrevisao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DtPrevisao->setDate(platform::Clock::today());
    criarLinha(true);
    if (!m_plano) {
        MeEntrega = new platform::DateMaskEdit(this);
        MeEntrega->setObjectName(QStringLiteral("MeEntrega"));
        MeEntrega->setMaximumWidth(110);
        criarQuorvaCash();
    }
    criarBotoes(!m_plano);

    // Neither grid paints alternate rows.
    m_linhas = new platform::ListModel(this);
    m_linhas->setColumns({{QStringLiteral("Qtd"), 40, {}},
                          {QStringLiteral("Produto"), 260, {}},
                          {QStringLiteral("Entregar em"), 90, dataOuVazio},
                          {QStringLiteral("Entrege em"), 90, dataOuVazio}});
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    m_linhas->setUpView(DBGrid2);
    DBGrid2->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    if (!m_plano)
        excluirComDelete(DBGrid2, [this] { DBGrid2KeyUp(); });
    m_grade = new platform::ListModel(this);
    ColunasItens(m_grade, false);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setUpView(DBGrid1);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    RzPageControl1 = new QTabWidget(this);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    RzPageControl1->addTab(DBGrid2, QStringLiteral("Produtos por Data de Entrega"));
    RzPageControl1->addTab(DBGrid1, QStringLiteral("Total de Produtos da Venda"));

    criarTotais();
    for (QLineEdit *e : {EdTotal, EdTPontos, EdTotalVenda})
        e->setReadOnly(true);
    alinharValores();

    QGridLayout *cabecalho = cabecalhoLayout();

    m_linhaLayout = new QGridLayout;
    QList<QPair<QString, QWidget *>> campos{{m_plano ? QStringLiteral("Entregar em") : QStringLiteral("Entregar Em"),
                                             DtPrevisao},
                                            {QStringLiteral("Produto"), CbProduto},
                                            {QStringLiteral("Quantidade"), EdQtd},
                                            {QStringLiteral("Custo"), EDValorCompra},
                                            {QStringLiteral("Valor"), EDValorVenda},
                                            {QStringLiteral("Lucro"), EdLucro},
                                            {QStringLiteral("Cobrado"), EdValorCobrado}};
    if (MeEntrega)
        campos.append({QStringLiteral("Entregue em"), MeEntrega});
    // Field i takes column i, with its label in row 0 and its box in row 1, so the order of the
    // list is the order on screen.
    for (int i = 0; i < campos.size(); ++i) {
        QLabel *l = platform::buddyLabel(this, campos[i].first, campos[i].second);
        m_linhaLayout->addWidget(l, 0, i);
        m_linhaLayout->addWidget(campos[i].second, 1, i);
        // The line entry opens and closes with its labels; the delivery box has its own rule.
        if (campos[i].second != MeEntrega && campos[i].second != EDValorCompra && campos[i].second != EDValorVenda
            && campos[i].second != EdLucro)
            m_entrada << l << campos[i].second;
    }
    m_linhaLayout->setColumnStretch(1, 4);
    // The size of the list is the first free column: eight fields fill columns 0 to 7, and the
    // cash pair goes into column 8.
    if (LbQuorvaCash) {
        m_linhaLayout->addWidget(LbQuorvaCash, 0, int(campos.size()));
        m_linhaLayout->addWidget(EdQuorvaCash, 1, int(campos.size()));
    }

    montarJanela(cabecalho, m_linhaLayout, RzPageControl1);
    resize(900, 560);

    QList<QWidget *> ordem{MkData,     DbCbTipoVenda, BuConfVenda, BuExcluirVenda,
                           DtPrevisao, CbProduto,     EdQtd,       EdValorCobrado};
    if (MeEntrega)
        ordem << MeEntrega;
    ordem << BuIncluir;
    if (BuExcluir)
        ordem << BuExcluir;
    ordem << BuCancelar << BitBtn2;
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    ligarHandlers();
    m_focus->onEnter(DtPrevisao, [this] { DtPrevisaoEnter(); });
    if (MeEntrega) {
        // Each visit to the box starts with no refused text on record, so BuIncluirClick holds
        // back its message only for a text refused on the latest leave.
        m_focus->onEnter(MeEntrega, [this] { m_entregaAvisada.clear(); });
        m_focus->onExit(MeEntrega, [this] { MeEntregaExit(); });
    }
}

// There are two ways in. Normally the form opens with the focus on the date; with Origem 2 in the
// long-term sale the date and planned date are already set by the opener, and an existing sale
// goes straight to the product.
void TFrVendaCLP::FormShow()
{
    m_novaVenda.reset();
    ListaQuorvacash();
    executarOuAvisar([this] { carregarTipos(); });
    HabitaDesabilitaBotao(false);
    executarOuAvisar([this] { carregarProdutos(); });
    BuHistorico->setVisible(false);
    if (Origem == 2 && !m_plano) {
        // An existing sale and planned date from the deliveries window.
        const QDate previsao = DtPrevisao->date();
        // The enter and leave steps of the date field are run by hand, as the user does not pass
        // through it here. The planned date is put back in between, after the clearing and before
        // the sale is looked up.
        MkDataEnter();
        DtPrevisao->setDate(previsao);
        MkDataExit();
        if (m_cabecalho == Cabecalho::Existente) {
            // Saved as it is: nothing of the header changes, and with the planned date fixed
            // neither the deletion of the sale nor its type is offered.
            m_cabecalhoConfirmado = true;
            BuConfVenda->setEnabled(false);
            BuExcluirVenda->setEnabled(false);
            DbCbTipoVenda->setEnabled(false);
            // Only the product box is opened and not all of m_entrada, so the planned date stays
            // disabled; focarDepoisDaLinha relies on that to return to the product.
            CbProduto->setEnabled(true);
            BuCancelar->setEnabled(true);
            MeEntrega->setEnabled(true);
            m_focus->moveFocus(CbProduto, true);
        }
        return;
    }
    ConfereVendas();
    m_focus->moveFocus(MkData, true);
}

// Switches the labels and boxes gathered in montar. The buttons and the delivery box are not in
// that list, so callers set them on their own.
void TFrVendaCLP::HabitaDesabilitaBotao(bool habilita)
{
    for (QWidget *w : std::as_const(m_entrada))
        w->setEnabled(habilita);
}

// Going back to the date starts over: line, totals and both grids are emptied before the sale is
// released. m_linhasGrade goes together with m_linhas because their rows must keep matching.
void TFrVendaCLP::MkDataEnter()
{
    limparLinha();
    limparTotais();
    m_linhas->clear();
    m_linhasGrade.clear();
    m_grade->clear();
    DbCbTipoVenda->setEnabled(true);
    if (MeEntrega)
        MeEntrega->setEnabled(false);
    HabitaDesabilitaBotao(false);
    soltarVenda();
}

// Settles the header and then opens the line entry. A new sale that is not confirmed stops here.
// For an existing one, a refused or failed change of type still leads on to the lines, but the
// header controls are then not locked.
void TFrVendaCLP::BuConfVendaClick()
{
    if (m_cabecalho == Cabecalho::Nenhum)
        return;
    if (m_cabecalho == Cabecalho::Novo) {
        const std::optional<vendas::Cabecalho> c = confirmarNova(tipoVendaAtual());
        if (!c)
            return;
        // A day's sale another form wrote meanwhile keeps its own type.
        mostrarTipo(c->tipo);
        DbCbTipoVenda->setEnabled(false);
        ConfereVendas();
        AtualizaGrid();
    } else {
        m_novaVenda.reset();
        if (ConfirmaAlteracao()) {
            const int id = CodVenda.toInt();
            const int tipo = tipoVendaAtual();
            if (executarOuAvisar([&] { AlterarTipoVenda(id, tipo); })) {
                m_cabecalhoConfirmado = true;
                BuConfVenda->setEnabled(false);
                BuExcluirVenda->setEnabled(false);
                DbCbTipoVenda->setEnabled(false);
                AtualizaGrid();
            }
        }
    }
    CbProduto->setEnabled(true);
    BuCancelar->setEnabled(true);
    HabitaDesabilitaBotao(true);
    if (MeEntrega)
        MeEntrega->setEnabled(true);
    // The planned date starts at the sale date, in which case CbProdutoExit also proposes that day
    // as the delivery date.
    DtPrevisao->setDate(m_data);
    m_focus->moveFocus(DtPrevisao, true);
}

void TFrVendaCLP::BuHistoricoClick()
{
    // The chosen date goes into this form's own date field (the plan sale's too).
    abrirHistorico(m_plano ? 1 : 2);
}

// A line is identified by planned date and product, so going back to the date lets go of the one
// in hand.
void TFrVendaCLP::DtPrevisaoEnter() { soltarLinha(); }

// Reads the product's line for the planned date shown, and on success keeps that date in
// m_previsaoLinha. Save and delete use the kept date, so a later change in the picker does not
// redirect them to another line.
bool TFrVendaCLP::lerProdutoPrevisto(std::optional<vendas::Linha> &salva)
{
    const QDate previsao = DtPrevisao->date();
    if (!lerProduto(previsao, salva))
        return false;
    m_previsaoLinha = previsao;
    return true;
}

// Shows the line first and then decides the delivery date. A saved line gets its stored date, even
// an empty one. For a new line in a sale of 10/05, a planned date of 10/05 fills in 10/05, while
// 12/05 leaves the box blank.
void TFrVendaCLP::CbProdutoExit()
{
    std::optional<vendas::Linha> salva;
    if (!lerProdutoPrevisto(salva))
        return;
    mostrarLinha(salva);
    // A new line planned for the sale date is delivered with the sale unless the user clears it.
    if (salva)
        MeEntrega->setDate(salva->dtEntrega);
    else
        MeEntrega->setDate(m_previsaoLinha == m_data ? m_previsaoLinha : QDate());
}

// Checks the delivery date only while a line is in hand; a blank box means not delivered. A
// refused text is remembered, but the result is true in every case, so the focus may leave and the
// check that stops a save is in BuIncluirClick.
bool TFrVendaCLP::MeEntregaExit()
{
    if (m_linha == Linha::Nenhuma || MeEntrega->isBlank())
        return true;
    const QString texto = MeEntrega->maskedText();
    if (!ValidaData(texto))
        m_entregaAvisada = texto;
    return true;
}

void TFrVendaCLP::BuIncluirClick()
{
    if (m_linha == Linha::Nenhuma)
        return;
    // The delivery date first: a refused one saves nothing (the leave step may have said so).
    QDate entrega;
    if (!MeEntrega->isBlank()) {
        const QString texto = MeEntrega->maskedText();
        entrega = platform::parseDate(texto);
        if (!entrega.isValid()) {
            // The same text was already reported when the box was left, so only a different one
            // brings a message here; the focus returns to the box either way.
            if (texto != m_entregaAvisada)
                ValidaData(texto);
            m_focus->moveFocus(MeEntrega);
            return;
        }
    }
    int qtd = 0;
    Currency cobrado;
    if (!lerLinha(qtd, cobrado, EdQtd->isEnabled() ? static_cast<QWidget *>(EdQtd) : CbProduto))
        return;
    const int id = CodVenda.toInt();
    // gravarLinha receives one action that saves a new line and one that changes a stored line.
    // Both capture local variables by reference, so they must have run by the time this method
    // returns.
    gravarLinha(
        [&](Currency usado) {
            SalvarLinhaPrevista(Cliente, id, m_data, MkData->maskedText(), m_codPro, m_previsaoLinha, entrega, qtd,
                                m_preco.custo, cobrado, usado);
        },
        [&] { AlterarLinhaPrevista(id, m_codPro, m_previsaoLinha, qtd, m_preco.custo, cobrado, entrega); });
    focarDepoisDaLinha();
}

// The next line starts at the planned date, or at the product when the date is fixed and its box
// disabled.
void TFrVendaCLP::focarDepoisDaLinha()
{
    m_focus->moveFocus(DtPrevisao->isEnabled() ? static_cast<QWidget *>(DtPrevisao) : CbProduto, true);
}

// The planned date goes along because the product alone does not identify a line: it may be
// planned for several days.
void TFrVendaCLP::BuExcluirClick()
{
    if (excluirLinha(m_previsaoLinha))
        focarDepoisDaLinha();
}

// The grid row given to the action is used as an index into m_linhasGrade to find the line. The
// result of the deletion and the planned date are kept outside the action for avisarExcluida; if
// the action does not run, they stay 0 and an invalid date.
void TFrVendaCLP::DBGrid2KeyUp()
{
    int linhasNoDia = 0;
    QDate previsao;
    excluirDaGrade(DBGrid2, int(m_linhasGrade.size()), [&](int row, int id) {
        const LinhaPrevista l = m_linhasGrade.at(row);
        previsao = l.dtPrevisao;
        linhasNoDia = ExcluirLinha(id, l.codPro, l.dtPrevisao);
    });
    avisarExcluida(linhasNoDia, previsao);
}

// Fills the delivery grid from m_linhasGrade in the same order, so a grid row is also an index
// into the list, which DBGrid2KeyUp depends on. Without a sale, or when the read fails, both end
// up empty. The items grid and the totals are refreshed in each case.
void TFrVendaCLP::AtualizaGrid()
{
    m_linhasGrade.clear();
    if (!CodVenda.isEmpty())
        executarOuAvisar([this] { m_linhasGrade = LinhasPrevistas(CodVenda.toInt(), !m_plano); });
    QList<QVariantList> rows;
    for (const LinhaPrevista &l : std::as_const(m_linhasGrade))
        rows.append({l.qtd, l.produto, l.dtPrevisao, l.dtEntrega});
    m_linhas->setRows(rows);
    MostrarItens(CodVenda, m_grade, EdTotal, EdTPontos, EdTotalVenda);
}

// Adds the delivery box to what the base class clears; the test is needed because the plan sale
// has no such box.
void TFrVendaCLP::limparLinha()
{
    TelaVenda::limparLinha();
    if (MeEntrega)
        MeEntrega->setDate(QDate());
}
