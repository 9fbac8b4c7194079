/*
 * Keeps the whole order in one in-memory table, CdPedido, and shows it through a filter that can
 * hide the rows without a quantity. A new order or an opened file fills the table, typed
 * quantities reach it through the grid's delegate, and its totalsChanged signal refreshes the
 * total boxes. Printing and saving are given the table and not the filtered view, so hidden rows
 * still reach them. m_listado records that an order was built or opened, which printing asks for.
 */
#include "sales/UnPedido.h"

#include "data/Mensagem.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/DisplayFormat.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/MemTable.h"
#include "platform/RegisterWidgets.h"
#include "platform/Report.h"
#include "platform/ReportDocument.h"
#include "sales/PedidoDados.h"
#include "sales/VendaDados.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

TFrPedidos *FrPedidos = nullptr;

using platform::Currency;

namespace {

// "Pedidos" shows only the rows with something typed to order.
class FiltroPedindo : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Off at the start, which matches the first choice in CbListar.
    bool somentePedidos = false;
    // The proxy keeps its accepted rows until told otherwise, so the new mode shows only after
    // invalidateFilter has every row tested again.
    void aplicar(bool s)
    {
        somentePedidos = s;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &) const override
    {
        if (!somentePedidos)
            return true;
        // The cast relies on the source being a MemTable, as the constructor sets it; a different
        // source model would make this call invalid.
        const auto *t = static_cast<const platform::MemTable *>(sourceModel());
        const QVariant v = t->value(row, QStringLiteral("Pedindo"));
        // Null, empty and 0 all count as nothing ordered: a row with 3 stays and a row with 0 is
        // hidden.
        return !v.isNull() && v.toLongLong() > 0;
    }
};

// Every cell light blue but those of Pedindo, in the window colour, selected or not.
class Cores : public QStyledItemDelegate {
public:
    // coluna is the position of Pedindo in the table. The filter drops rows but no columns, so the
    // same number is right for the view's indexes.
    Cores(int coluna, QObject *parent) : QStyledItemDelegate(parent), m_coluna(coluna) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const QColor fundo = index.column() == m_coluna ? o.palette.color(QPalette::Base) : QColor(157, 185, 235);
        p->fillRect(o.rect, fundo);
        o.backgroundBrush = fundo;
        // Without the selected flag the base class draws no highlight over the colour filled in
        // above, so a selected row looks like the others.
        o.state &= ~QStyle::State_Selected;
        o.palette.setColor(QPalette::Text, o.palette.color(QPalette::WindowText));
        QStyledItemDelegate::paint(p, o, index);
    }

    // Pedindo takes digits only, within 32 bits; empty is no quantity.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != m_coluna)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *e = new QLineEdit(parent);
        // Ten digits still let 9999999999 through, which is above the 32-bit limit of 2147483647,
        // so setModelData checks the size again.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), e));
        e->setAlignment(Qt::AlignRight);
        return e;
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (index.column() != m_coluna)
            return QStyledItemDelegate::setModelData(editor, model, index);
        const QString t = static_cast<QLineEdit *>(editor)->text().trimmed();
        // At most ten digits fit well within 64 bits, so the comparison is exact: 2147483647 is
        // accepted and 2147483648 refused. A refusal returns before setData, and the cell keeps
        // its earlier value. An empty text passes and is handed on as empty.
        if (!t.isEmpty() && t.toLongLong() > std::numeric_limits<qint32>::max()) {
            platform::dialogs().showMessage(QStringLiteral("O valor digitado não é válido."));
            return;
        }
        model->setData(index, t, Qt::EditRole);
    }

private:
    int m_coluna;
};

void aviso(const QString &titulo, const QString &texto)
{
    platform::dialogs().message(platform::MessageKind::Warning, titulo, texto);
}

} // namespace

TFrPedidos::TFrPedidos(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrPedidos"));
    setWindowTitle(QStringLiteral("Pedidos"));

    CdPedido = new platform::MemTable(this);
    pedidos::PrepararTabela(*CdPedido);
    auto *vista = new FiltroPedindo(this);
    vista->setSourceModel(CdPedido);
    m_vista = vista;
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    CdPedido->setUpView(DBGrid1);
    // From here the grid shows the filter, so a view row may differ from the table row. Column
    // numbers are the same in both, which lets the calls below take theirs from the table.
    DBGrid1->setModel(m_vista);
    // These columns leave only the screen; the table still holds them for its other users.
    for (const char *oculto : {"cod_pro", "PV", "Custo"})
        DBGrid1->setColumnHidden(CdPedido->fieldIndex(QLatin1String(oculto)), true);
    DBGrid1->setItemDelegate(new Cores(CdPedido->fieldIndex(QStringLiteral("Pedindo")), DBGrid1));
    DBGrid1->horizontalHeader()->setSectionResizeMode(CdPedido->fieldIndex(QStringLiteral("desc_pro")),
                                                      QHeaderView::Stretch);
    // Enter belongs to the grid's editing while it has the focus.
    platform::KeyboardConvention::exempt(DBGrid1);

    EdDias = platform::namedEdit(this, "EdDias", 4);
    EdDias->setText(QStringLiteral("30"));
    EdDias->setMaximumWidth(50);
    platform::KeyFilter::install(EdDias, &SoNumeros);
    DBEdit1 = platform::namedEdit(this, "DBEdit1");
    DBEdit2 = platform::namedEdit(this, "DBEdit2");
    DBEdit3 = platform::namedEdit(this, "DBEdit3");
    for (QLineEdit *e : {DBEdit1, DBEdit2, DBEdit3}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(110);
    }
    platform::fitNumberBoxes(this);
    CbListar = new QComboBox(this);
    CbListar->setObjectName(QStringLiteral("CbListar"));
    CbListar->addItems({QStringLiteral("Todos"), QStringLiteral("Pedidos")});
    BuNovo = platform::namedButton(this, "BuNovo", QStringLiteral("Novo Pedido"));
    BuSalvar = platform::namedButton(this, "BuSalvar", QStringLiteral("Salvar"));
    RzBitBtn3 = platform::namedButton(this, "RzBitBtn3", QStringLiteral("Abrir Pedido Salvo"));
    RzBitBtn1 = platform::namedButton(this, "RzBitBtn1", QStringLiteral("Visualizar"));
    RzBitBtn2 = platform::namedButton(this, "RzBitBtn2", QStringLiteral("Fechar"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("* Pedidos dos Clientes para os Próximos"), this));
    topo->addWidget(EdDias);
    topo->addWidget(new QLabel(QStringLiteral("dias"), this));
    topo->addStretch();
    topo->addWidget(new QLabel(QStringLiteral("Listar"), this));
    topo->addWidget(CbListar);
    auto *totais = new QHBoxLayout;
    totais->addStretch();
    totais->addWidget(new QLabel(QStringLiteral("Totais"), this));
    totais->addWidget(DBEdit1);
    totais->addWidget(DBEdit2);
    totais->addWidget(DBEdit3);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {BuNovo, BuSalvar, RzBitBtn3, RzBitBtn1, RzBitBtn2})
        botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(totais);
    layout->addLayout(botoes);
    resize(900, 560);

    platform::KeyboardConvention::install(this);
    connect(BuNovo, &QPushButton::clicked, this, &TFrPedidos::BuNovoClick);
    connect(BuSalvar, &QPushButton::clicked, this, &TFrPedidos::BuSalvarClick);
    connect(RzBitBtn3, &QPushButton::clicked, this, &TFrPedidos::RzBitBtn3Click);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TFrPedidos::RzBitBtn1Click);
    connect(RzBitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(CbListar, &QComboBox::currentIndexChanged, this, &TFrPedidos::CbListarChange);
    connect(CdPedido, &platform::MemTable::totalsChanged, this, &TFrPedidos::mostrarTotais);
    // No change has been signalled yet at this point, so the boxes are filled once directly.
    mostrarTotais();
}

// The title may carry a file name, so it goes back to the plain one on closing. The table and
// m_listado are not touched here: the order stays in memory with the window.
void TFrPedidos::done(int r)
{
    setWindowTitle(QStringLiteral("Pedidos"));
    QDialog::done(r);
}

// Takes the totals by name from the table, which keeps them, so nothing is added up here. The
// first is a whole number, the other two are money with two decimals.
void TFrPedidos::mostrarTotais()
{
    DBEdit1->setText(QString::number(CdPedido->total(QStringLiteral("TotalProdutos")).toLongLong()));
    DBEdit2->setText(platform::formatNumber(QStringLiteral("#,#0.00"),
                                            CdPedido->total(QStringLiteral("TotalGeralPV")).value<Currency>()));
    DBEdit3->setText(platform::formatNumber(QStringLiteral("#,#0.00"),
                                            CdPedido->total(QStringLiteral("TotalGeralCusto")).value<Currency>()));
}

// Rebuilds the order from the number of days typed in EdDias, counted with today's date. Either
// kind of error shows its message and returns with m_listado as it was.
void TFrPedidos::BuNovoClick()
{
    setWindowTitle(QStringLiteral("Novo Pedido"));
    try {
        // Qt stacks override cursors, so each one set needs one restore. Success and both catch
        // blocks do it, the latter before their message, so that the box does not appear under a
        // wait cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        pedidos::NovoPedido(*CdPedido, pedidos::DiasDoPeriodo(EdDias->text()), platform::Clock::today());
        QApplication::restoreOverrideCursor();
    } catch (const vendas::ErroVenda &e) {
        QApplication::restoreOverrideCursor();
        platform::dialogs().showMessage(e.message());
        return;
    } catch (const platform::DbError &e) {
        QApplication::restoreOverrideCursor();
        platform::showErrorBox(e.message());
        return;
    }
    m_listado = true;
    // The row count is that of the view: with "Pedidos" chosen the filter may hide every row of a
    // full table, and there is then nothing to select.
    if (m_vista->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_vista->index(0, 0));
}

void TFrPedidos::CbListarChange() { static_cast<FiltroPedindo *>(m_vista)->aplicar(CbListar->currentIndex() == 1); }

// Two checks come before the preview: an order must have been built or opened and have rows, and
// DadosImpressao must return at least one row from it. The layout is made from the same data that
// is printed.
void TFrPedidos::RzBitBtn1Click()
{
    if (!m_listado || CdPedido->rowCount() == 0) {
        aviso(QStringLiteral("Controle"), QStringLiteral("Nenhum pedido listado"));
        return;
    }
    const platform::ReportData dados = pedidos::DadosImpressao(*CdPedido);
    if (dados.rowCount() == 0) {
        aviso(QStringLiteral("Contole"), QStringLiteral("Não encontrou Produtos"));
        return;
    }
    platform::previewReport(pedidos::LayoutPedido(dados), dados);
    // Applies the list choice again after the preview, so the grid agrees with the quantities now
    // in the table.
    CbListarChange();
}

void TFrPedidos::BuSalvarClick()
{
    // The folder and the proposed name are joined with nothing between them, so PastaPedidos has
    // to end with a separator.
    const QString pasta = pedidos::PastaPedidos();
    QString arquivo = platform::dialogs().saveFileName(QStringLiteral("Pedidos"),
                                                       pasta + pedidos::NomePedidoPadrao(platform::Clock::today()),
                                                       QStringLiteral("Pedidos (*.xml)"));
    if (arquivo.isEmpty())
        return;
    // The extension is settled before the save, so the error message and the window title show the
    // name really used.
    arquivo = pedidos::ComExtensao(arquivo);
    QString motivo;
    if (!pedidos::SalvarArquivoPedido(*CdPedido, arquivo, &motivo)) {
        platform::dialogs().showMessage(QStringLiteral("Não foi possível salvar o pedido \"%1\": %2.")
                                            .arg(QDir::toNativeSeparators(arquivo), motivo));
        return;
    }
    // The title changes only once the save has worked, and takes the name without its folder.
    setWindowTitle(QStringLiteral("Pedido: ") + QFileInfo(arquivo).fileName());
}

// Replaces the order in the table with one read from a file. A cancelled dialog gives an empty
// name and ends the method; after a failed read the title and m_listado stay as they were.
void TFrPedidos::RzBitBtn3Click()
{
    const QString arquivo = platform::dialogs().openFileName(QStringLiteral("Pedidos"), pedidos::PastaPedidos(),
                                                             QStringLiteral("Pedidos (*.xml)"));
    if (arquivo.isEmpty())
        return;
    QString motivo;
    if (!pedidos::AbrirArquivoPedido(*CdPedido, arquivo, &motivo)) {
        platform::dialogs().showMessage(
            QStringLiteral("Não foi possível abrir o pedido \"%1\": %2. O pedido da tela não foi alterado.")
                .arg(QDir::toNativeSeparators(arquivo), motivo));
        return;
    }
    m_listado = true;
    setWindowTitle(QStringLiteral("Pedido: ") + QFileInfo(arquivo).fileName());
}
