/*
 * Runs the purchase window as a small state machine driven by focus. Entering the order number
 * resets everything to Estado::Nenhuma, and leaving it looks the number up and turns the state to
 * Carregada or Nova. Confirming writes the date and note through compras:: and then opens the
 * product box, so item lines come after a confirmation. Leaving the product box loads that
 * product's line, which Ok writes and Excluir removes, and AtualizaGrid reads the grid and totals
 * back from the database. CodCompra and m_codPro carry the current purchase and product between
 * the handlers, and database calls go through executarOuAvisar, whose result tells whether to go
 * on.
 */
#include "sales/UnCompra.h"

#include "data/Mensagem.h"
#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "platform/ComboKeys.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/DisplayFormat.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/ListModel.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterWidgets.h"
#include "sales/CompraDados.h"
#include "sales/UnHistoricoCompra.h"
#include "sales/VendaDados.h"
#include "sales/VendaTela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TFrCompra *FrCompra = nullptr;

using platform::Currency;
using vendas::ErroVenda;
using vendas::tela::executarOuAvisar;

namespace {

// The date field's text as the purchase's date: blank is none; an impossible date shows
// ValidaData's message and gives nothing.
std::optional<QDate> dataDoCampo(platform::DateMaskEdit *campo)
{
    // A blank field gives a filled optional holding a null QDate, which is saved as "no date". An
    // empty optional means the text was refused, so callers must test the optional and not the
    // date inside it.
    if (campo->isBlank())
        return QDate();
    if (!ValidaData(campo->maskedText()))
        return std::nullopt;
    return platform::parseDate(campo->maskedText());
}

} // namespace

// Builds the widgets, then the layout, then the handlers. m_focus has to exist before the
// connections, because guarded() is called on it while they are being made.
TFrCompra::TFrCompra(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrCompra"));
    setWindowTitle(QStringLiteral("Compra"));

    EdNpedido = platform::namedEdit(this, "EdNpedido", 9);
    platform::KeyFilter::install(EdNpedido, &SoNumeros);
    MkData = new platform::DateMaskEdit(this);
    MkData->setObjectName(QStringLiteral("MkData"));
    MkData->setMaximumWidth(110);
    EdObs = platform::namedEdit(this, "EdObs", 255);
    BuConfCompra = platform::namedButton(this, "BuConfCompra", QStringLiteral("&Confirma a Compra e Incluir Itens"));
    BuExcluirCompra = platform::namedButton(this, "BuExcluirCompra", QStringLiteral("&Excluir Compra"));
    CbProduto = new QComboBox(this);
    CbProduto->setObjectName(QStringLiteral("CbProduto"));
    CbProduto->setMinimumWidth(260);
    platform::typeWholeNames(CbProduto);
    EdQtd = platform::namedEdit(this, "EdQtd");
    platform::KeyFilter::install(EdQtd, &SoNumeros);
    BuIncluir = platform::namedButton(this, "BuIncluir", QStringLiteral("&Ok"));
    BuExcluir = platform::namedButton(this, "BuExcluir", QStringLiteral("&Excluir"));
    BuCancelar = platform::namedButton(this, "BuCancelar", QStringLiteral("&Cancelar"));
    BitBtn2 = platform::namedButton(this, "BitBtn2", QStringLiteral("&Fechar"));
    EdTPontos = platform::namedEdit(this, "EdTPontos");
    EdTotalCompra = platform::namedEdit(this, "EdTotalCompra");
    EDValorCompra = platform::namedEdit(this, "EDValorCompra");
    // The cost is filled in by CbProdutoExit from the database and is never typed, so the box
    // stays disabled.
    EDValorCompra->setEnabled(false);
    // The totals are results of AtualizaGrid: read-only, and out of reach of both Tab and the
    // mouse so that they don't disturb the focus-driven flow.
    for (QLineEdit *e : {EdTPontos, EdTotalCompra}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    for (QLineEdit *e : {EdQtd, EdTPontos, EdTotalCompra, EDValorCompra})
        e->setAlignment(Qt::AlignRight);
    platform::fitNumberBoxes(this);
    BuHistorico = new QToolButton(this);
    BuHistorico->setObjectName(QStringLiteral("BuHistorico"));
    BuHistorico->setText(QStringLiteral("..."));
    BuHistorico->setToolTip(QStringLiteral("Listar histórico das Compras"));
    BuHistorico->setFocusPolicy(Qt::NoFocus);

    m_grade = new platform::ListModel(this);
    // The column order is a contract with AtualizaGrid, which builds its rows as quantity,
    // description, points, value. Moving a column here means moving it there too, as well as the
    // stretched column index 1 below.
    m_grade->setColumns(
        {{QStringLiteral("Qtd"), 40, {}},
         {QStringLiteral("Produto"), 260, {}},
         {QStringLiteral("Pontos"), 60,
          [](const QVariant &v) { return platform::formatNumber(QStringLiteral("#,0.00"), v.toDouble()); }},
         {QStringLiteral("Valor"), 90, [](const QVariant &v) {
              // A line without a value shows an empty cell; a value of zero still shows as an
              // amount.
              return v.isNull() ? QString()
                                : platform::formatNumber(QStringLiteral("R$ #,#0.00"), Currency::fromVariantOrZero(v));
          }}});
    // DMQ may be null, and the grid then keeps its default row colour.
    if (DMQ)
        m_grade->setEvenRowColour(DMQ->clCorGridPar);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setUpView(DBGrid1);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto *cabecalho = new QGridLayout;
    cabecalho->addWidget(platform::buddyLabel(this, QStringLiteral("Pedido Nº"), EdNpedido), 0, 0);
    auto *pedido = new QHBoxLayout;
    pedido->addWidget(EdNpedido);
    pedido->addWidget(BuHistorico);
    cabecalho->addLayout(pedido, 1, 0);
    cabecalho->addWidget(platform::buddyLabel(this, QStringLiteral("Data"), MkData), 0, 1);
    cabecalho->addWidget(MkData, 1, 1);
    cabecalho->addWidget(platform::buddyLabel(this, QStringLiteral("Observação"), EdObs), 0, 2);
    cabecalho->addWidget(EdObs, 1, 2);
    cabecalho->setColumnStretch(2, 1);
    auto *botoesCompra = new QHBoxLayout;
    botoesCompra->addStretch();
    botoesCompra->addWidget(BuConfCompra);
    botoesCompra->addWidget(BuExcluirCompra);

    auto *linha = new QGridLayout;
    linha->addWidget(platform::buddyLabel(this, QStringLiteral("Produto"), CbProduto), 0, 0);
    linha->addWidget(CbProduto, 1, 0);
    linha->addWidget(platform::buddyLabel(this, QStringLiteral("Qtd"), EdQtd), 0, 1);
    linha->addWidget(EdQtd, 1, 1);
    linha->addWidget(platform::buddyLabel(this, QStringLiteral("Custo"), EDValorCompra), 0, 2);
    linha->addWidget(EDValorCompra, 1, 2);
    linha->setColumnStretch(0, 4);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {BuIncluir, BuExcluir, BuCancelar, BitBtn2})
        botoes->addWidget(b);
    auto *totais = new QHBoxLayout;
    totais->addStretch();
    totais->addWidget(platform::buddyLabel(this, QStringLiteral("Pontos"), EdTPontos));
    totais->addWidget(EdTPontos);
    totais->addWidget(platform::buddyLabel(this, QStringLiteral("Total"), EdTotalCompra));
    totais->addWidget(EdTotalCompra);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cabecalho);
    layout->addLayout(botoesCompra);
    layout->addLayout(linha);
    layout->addLayout(botoes);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(totais);
    resize(760, 520);

    QWidget *ordem[] = {EdNpedido, MkData,    EdObs,     BuConfCompra, BuExcluirCompra, CbProduto,
                        EdQtd,     BuIncluir, BuExcluir, BuCancelar,   BitBtn2,         DBGrid1};
    // Links each widget to the next, so twelve entries make eleven pairs; the bound i + 1 keeps
    // the last pair inside the array.
    for (int i = 0; i + 1 < int(std::size(ordem)); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    platform::KeyboardConvention::install(this);
    m_focus = new platform::FocusHandlers(this);
    m_focus->onEnter(EdNpedido, [this] { EdNpedidoEnter(); });
    m_focus->onExit(EdNpedido, [this] { EdNpedidoExit(); });
    m_focus->onExitCheck(MkData, [this] {
        // The date is checked when the field is left and written when the purchase is confirmed.
        return MkData->isBlank() || ValidaData(MkData->maskedText());
    });
    m_focus->onEnter(CbProduto, [this] { CbProdutoEnter(); });
    m_focus->onExit(CbProduto, [this] { CbProdutoExit(); });
    connect(BuConfCompra, &QPushButton::clicked, this, m_focus->guarded([this] { BuConfCompraClick(); }));
    connect(BuExcluirCompra, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirCompraClick(); }));
    connect(BuIncluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuIncluirClick(); }));
    connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    m_focus->onWayOut(BuCancelar, [this] { BuCancelarClick(); });
    connect(BuHistorico, &QToolButton::clicked, this, m_focus->guarded([this] { BuHistoricoClick(); }));
    m_focus->onWayOut(BitBtn2, [this] { reject(); });
    // Comes last because it is handed the whole form: the captions have to be set by then.
    TraduzirForm(this);
}

// QDialog's accept() and reject() both end here, so the cost is wiped whether the window is left
// by Fechar, Escape or the title bar.
void TFrCompra::done(int r)
{
    EDValorCompra->clear();
    QDialog::done(r);
}

// The product list is read again at each showing, so products registered since the last one
// appear. If that read fails, the history button keeps the visibility it had.
void TFrCompra::FormShow()
{
    CbProduto->clear();
    executarOuAvisar([this] {
        for (const vendas::Produto &p : vendas::ListaProdutos())
            CbProduto->addItem(p.descricao, p.codigo);
        ConfereCompra();
    });
    // Adding the first item to an empty combo box selects it. Without this line the window would
    // open with a product already chosen.
    CbProduto->setCurrentIndex(-1);
    EdNpedido->clear();
    EdNpedido->setFocus();
    // Called directly as well, so the reset does not depend on setFocus() raising a focus event.
    // Running it twice does no harm, as it just clears and disables.
    EdNpedidoEnter();
}

// Shows the history button while there is at least one purchase to list. It is repeated after a
// new purchase and after a deletion, the two actions here that can change the answer.
void TFrCompra::ConfereCompra() { BuHistorico->setVisible(!compras::HistoricoCompras().isEmpty()); }

// The way back to the start: drops the loaded purchase and disables what depends on one. MkData is
// left alone, so the last date shown carries over to the next new order, while a loaded purchase
// replaces it with its own.
void TFrCompra::EdNpedidoEnter()
{
    for (QWidget *w : {static_cast<QWidget *>(BuExcluirCompra), static_cast<QWidget *>(CbProduto),
                       static_cast<QWidget *>(BuCancelar), static_cast<QWidget *>(BuIncluir),
                       static_cast<QWidget *>(BuExcluir), static_cast<QWidget *>(BuConfCompra)})
        w->setEnabled(false);
    for (QLineEdit *e : {EdObs, EDValorCompra, EdQtd, EdTPontos, EdTotalCompra})
        e->clear();
    EdNpedido->selectAll();
    m_grade->clear();
    m_compra = Estado::Nenhuma;
    m_confirmada = false;
    m_codPro = 0;
    CodCompra.clear();
}

// An empty number leaves the state at Nenhuma with the buttons disabled. If the lookup fails after
// the confirm button is enabled, the state is still Nenhuma and BuConfCompraClick returns at once.
void TFrCompra::EdNpedidoExit()
{
    if (EdNpedido->text().trimmed().isEmpty())
        return;
    executarOuAvisar([this] {
        const qint64 numero = compras::NumeroDoPedido(EdNpedido->text());
        BuConfCompra->setEnabled(true);
        if (const std::optional<compras::Compra> c = compras::CompraDoPedido(numero)) {
            CodCompra = QString::number(c->idCom);
            EdObs->setText(c->obs);
            // A purchase without a date blanks the field, which dataDoCampo reads back as no date,
            // so confirming it again does not invent one.
            MkData->setText(c->data.isValid() ? platform::formatDate(c->data) : QString());
            m_compra = Estado::Carregada;
            BuExcluirCompra->setEnabled(true);
            // Has its own error handling, so a grid that can't be read is reported there and the
            // purchase still counts as loaded.
            AtualizaGrid();
        } else {
            // A provisional code: ConfirmarCompraNova returns the one that counts. No line can be
            // stored under this one, because the product box stays disabled until the purchase is
            // confirmed.
            CodCompra = QString::number(compras::NovoCodigoCompra());
            m_compra = Estado::Nova;
        }
    });
}

// Inserts a new purchase or updates a loaded one, then opens the item entry. A failed write
// returns early, with the state and buttons as they were, so the user can try again.
void TFrCompra::BuConfCompraClick()
{
    if (m_compra == Estado::Nenhuma)
        return;
    // The date the field shows is the one written (blank: none); an impossible one saves nothing.
    const std::optional<QDate> data = dataDoCampo(MkData);
    if (!data) {
        MkData->setFocus();
        return;
    }
    if (m_compra == Estado::Nova) {
        if (!executarOuAvisar([&] {
                const int id = compras::ConfirmarCompraNova(compras::NumeroDoPedido(EdNpedido->text()), *data,
                                                            EdObs->text());
                CodCompra = QString::number(id);
                ConfereCompra();
            }))
            return;
        // From here the purchase exists, so it must stop being Nova or another confirmation would
        // insert it a second time.
        m_compra = Estado::Carregada;
        m_confirmada = true;
        BuConfCompra->setEnabled(false);
    } else if (ConfirmaAlteracao()) {
        if (!executarOuAvisar([&] { compras::AlterarCompra(CodCompra.toInt(), *data, EdObs->text()); }))
            return;
        m_confirmada = true;
        BuConfCompra->setEnabled(false);
        // Saved again, the purchase is no longer deletable from here (as the sale).
        BuExcluirCompra->setEnabled(false);
    }
    // Also reached when the user declines the change: nothing is written, but the items of the
    // loaded purchase can still be edited. In that case the confirm and delete buttons stay
    // enabled.
    CbProduto->setEnabled(true);
    BuCancelar->setEnabled(true);
    CbProduto->setFocus();
}

// Acts on a purchase that was loaded and not confirmed since. After a failed deletion the purchase
// stays on screen; after a successful one the form starts again at the order number.
void TFrCompra::BuExcluirCompraClick()
{
    if (m_compra != Estado::Carregada || m_confirmada || !ConfirmaExclusao())
        return;
    if (!executarOuAvisar([this] {
            compras::ExcluirCompra(CodCompra.toInt());
            ConfereCompra();
        }))
        return;
    EdNpedido->setFocus();
    EdNpedidoEnter();
}

// Forgets the line being edited. With m_codPro at 0, Ok and Excluir do nothing until CbProdutoExit
// finds a product again.
void TFrCompra::CbProdutoEnter()
{
    EDValorCompra->clear();
    BuIncluir->setEnabled(false);
    BuExcluir->setEnabled(false);
    EdQtd->clear();
    m_codPro = 0;
}

// Finds the product by the text in the box, not by the selected item, so a typed name works too.
// Text that matches no product leaves m_codPro at 0 and the line buttons disabled.
void TFrCompra::CbProdutoExit()
{
    const std::optional<vendas::Produto> p = vendas::ProdutoPorDescricao(CbProduto->currentText());
    if (!p || CodCompra.isEmpty())
        return;
    executarOuAvisar([&] {
        const Currency custo = compras::CustoUnitario(p->codigo);
        BuIncluir->setEnabled(true);
        EDValorCompra->setText(platform::formatNumber(QStringLiteral("0.00"), custo));
        m_codPro = p->codigo;
        // Decides between editing and adding. If the purchase already has 3 of this product, the
        // box shows 3 and Ok will ask before changing the line; if it has none, the box proposes 1
        // and Ok writes without asking.
        if (const std::optional<int> qtd = compras::QuantidadeDaLinha(CodCompra.toInt(), p->codigo)) {
            m_linhaNova = false;
            EdQtd->setText(QString::number(*qtd));
            QtdAnterior = *qtd;
            BuExcluir->setEnabled(true);
        } else {
            m_linhaNova = true;
            EdQtd->setText(QStringLiteral("1"));
        }
    });
}

void TFrCompra::BuIncluirClick()
{
    if (m_codPro == 0)
        return;
    int qtd = 0;
    // A quantity that is refused returns before the reset below, so the product stays chosen and
    // the text can be corrected.
    if (!executarOuAvisar([&] { qtd = vendas::QuantidadeDaLinha(EdQtd->text()); }))
        return;
    if (m_linhaNova || ConfirmaAlteracao()) {
        // The same call serves new and existing lines and receives the quantity as typed, not the
        // difference from the earlier one.
        if (executarOuAvisar([&] { compras::GravarLinhaCompra(CodCompra.toInt(), m_codPro, qtd); }))
            AtualizaGrid();
    }
    CbProduto->setFocus();
    CbProdutoEnter();
}

void TFrCompra::BuExcluirClick()
{
    // A product not yet in the purchase has no stored line to delete, hence the m_linhaNova test.
    if (m_codPro == 0 || m_linhaNova || !ConfirmaExclusao())
        return;
    if (executarOuAvisar([this] { compras::ExcluirLinhaCompra(CodCompra.toInt(), m_codPro); }))
        AtualizaGrid();
    CbProduto->setFocus();
    CbProdutoEnter();
}

void TFrCompra::BuCancelarClick()
{
    CbProduto->setFocus();
    // Needed besides setFocus(), which raises no focus event when the product box already has the
    // focus.
    CbProdutoEnter();
}

void TFrCompra::BuHistoricoClick()
{
    // exec() returns when the history is closed. The form then starts over, so a purchase that was
    // open has to be read again through its number.
    TFrHistoricoCompra::instance(this)->exec();
    EdNpedido->setFocus();
    EdNpedidoEnter();
}

void TFrCompra::AtualizaGrid()
{
    executarOuAvisar([this] {
        QList<QVariantList> linhas;
        for (const compras::ItemCompra &l : compras::LinhasDaCompra(CodCompra.toInt()))
            linhas << QVariantList{l.qtd, l.descricao, l.pontos, l.valor ? l.valor->toVariant() : QVariant()};
        m_grade->setRows(linhas);
        // The totals are asked of compras:: for the same purchase, not added up from the rows
        // above, so they need refreshing after every line written or removed.
        const compras::TotaisCompra t = compras::TotaisDaCompra(CodCompra.toInt());
        EdTotalCompra->setText(platform::formatNumber(QStringLiteral("#,0.00"), t.custo));
        EdTPontos->setText(platform::formatNumber(QStringLiteral("#,0.00"), t.pontos));
    });
}
