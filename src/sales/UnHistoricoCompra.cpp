/*
 * Lists past purchases and hands the chosen order number to the purchase window. FormShow fills
 * the grid and m_pedidos in step, and BuOkClick uses the current row to pick the number, so both
 * must keep the same order.
 */
#include "sales/UnHistoricoCompra.h"

#include "data/UnDMQ.h"
#include "platform/DateText.h"
#include "platform/DisplayFormat.h"
#include "platform/KeyboardConvention.h"
#include "platform/ListModel.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "sales/CompraDados.h"
#include "sales/UnCompra.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

TFrHistoricoCompra *FrHistoricoCompra = nullptr;

TFrHistoricoCompra::TFrHistoricoCompra(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrHistoricoCompra"));
    setWindowTitle(QStringLiteral("Histórico Compra"));
    m_lista = new platform::ListModel(this);
    m_lista->setColumns({{QStringLiteral("Data Compra"), 100, {}},
                         {QStringLiteral("Pedido"), 100, {}},
                         {QStringLiteral("Qtd de Produtos"), 110, {}}});
    // The row colour comes from the shared data module, and the window still works without it.
    if (DMQ)
        m_lista->setEvenRowColour(DMQ->clCorGridPar);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_lista->setUpView(DBGrid1);
    BuOk = platform::namedButton(this, "BuOk", QStringLiteral("&Ok"));
    BitBtn1 = platform::namedButton(this, "BitBtn1", QStringLiteral("&Cancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BuOk);
    botoes->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes);
    resize(380, 360);
    connect(BuOk, &QPushButton::clicked, this, &TFrHistoricoCompra::BuOkClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    platform::KeyboardConvention::install(this);
    TraduzirForm(this);
}

// Reloads at each showing. Both lists start empty, so a failed read leaves an empty grid and no
// old numbers behind it.
void TFrHistoricoCompra::FormShow()
{
    QList<QVariantList> linhas;
    m_pedidos.clear();
    platform::runOrShowError([&] {
        for (const compras::CompraHistorico &c : compras::HistoricoCompras()) {
            linhas << QVariantList{platform::formatDate(c.data), c.npedido, c.somaQtd};
            // Row n of the grid must match entry n here.
            m_pedidos << c.npedido;
        }
    });
    m_lista->setRows(linhas);
    DBGrid1->setFocus();
    // Preselects the first purchase so that Ok has a row to work on at once.
    if (!linhas.isEmpty())
        DBGrid1->selectRow(0);
}

void TFrHistoricoCompra::BuOkClick()
{
    const int row = DBGrid1->currentIndex().row();
    // With no current row, or no purchase window, nothing is handed over and the dialog still
    // closes as accepted.
    if (row >= 0 && row < m_pedidos.size() && FrCompra)
        FrCompra->EdNpedido->setText(QString::number(m_pedidos.at(row)));
    accept();
}
