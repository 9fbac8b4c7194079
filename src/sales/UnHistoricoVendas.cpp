/*
 * Fills a two-column list from rows handed in by mostrar and, on Ok, writes the date of the
 * current row into the field that CampoData points at. The opener sets CampoData and passes the
 * rows before a choice can have any effect. The list keeps dates as values and formats them only
 * for display, so Ok reads back a date and not a text.
 */
#include "sales/UnHistoricoVendas.h"

#include "data/UnDMQ.h"
#include "platform/DateText.h"
#include "platform/KeyboardConvention.h"
#include "platform/ListModel.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterWidgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

TFrHistoricoVenda *FrHistoricoVenda = nullptr;

TFrHistoricoVenda::TFrHistoricoVenda(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrHistoricoVenda"));
    setWindowTitle(QStringLiteral("Histórico Venda"));

    m_lista = new platform::ListModel(this);
    m_lista->setColumns(
        {{QStringLiteral("Data Compra"), 100, [](const QVariant &v) { return platform::formatDate(v.toDate()); }},
         {QStringLiteral("Qtd de Produtos"), 100, {}}});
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
    resize(260, 300);

    platform::KeyboardConvention::install(this);
    connect(BuOk, &QPushButton::clicked, this, [this] { BuOkClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    TraduzirForm(this);
}

void TFrHistoricoVenda::mostrar(const QList<vendas::DiaVendido> &historico)
{
    QList<QVariantList> rows;
    for (const vendas::DiaVendido &d : historico)
        rows.append({d.data, d.qtd});
    m_lista->setRows(rows);
    // Starting on the first row lets Ok take a date without any move in the grid; an empty list
    // has no row to select.
    if (!rows.isEmpty())
        DBGrid1->setCurrentIndex(m_lista->index(0, 0));
}

void TFrHistoricoVenda::FormShow() { DBGrid1->setFocus(); }

void TFrHistoricoVenda::BuOkClick()
{
    // Without a current cell row() is -1, so Ok then closes the window and leaves the date field
    // as it was. CampoData is a QPointer and becomes null when its field is destroyed, which the
    // same test covers.
    const int row = DBGrid1->currentIndex().row();
    if (row >= 0 && row < m_lista->rowCount() && CampoData)
        CampoData->setDate(m_lista->value(row, 0).toDate());
    accept();
}
