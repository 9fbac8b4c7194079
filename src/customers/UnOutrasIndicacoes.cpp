/*
 * Shows the matches that the caller found for a telephone in a three-column grid; it reads no data
 * itself, so Mostrar has to supply the rows before the window is shown.
 */
#include "customers/UnOutrasIndicacoes.h"

#include "data/UnDMQ.h"
#include "platform/ListModel.h"
#include "platform/RegisterWidgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrOutrasIndicacoes *FrOutrasIndicacoes = nullptr;

TFrOutrasIndicacoes::TFrOutrasIndicacoes(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrOutrasIndicacoes"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_lista = new platform::ListModel(this);
    m_lista->setColumns({{QStringLiteral("Cliente"), 200, {}},
                         {QStringLiteral("Indicação"), 200, {}},
                         {QStringLiteral("Observação"), 220, {}}});
    // Without DMQ an invalid colour is passed, so the window can be built before the data module
    // exists.
    m_lista->setEvenRowColour(DMQ ? DMQ->clCorGridPar : QColor());
    m_lista->setUpView(DBGrid1);
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("&Fechar"));
    connect(BuFechar, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BuFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes);
    resize(680, 320);
    TraduzirForm(this);
}

// Each row's values follow the column order set in the constructor: customer, referral, note. A
// change to one needs the same change in the other.
void TFrOutrasIndicacoes::Mostrar(const QList<OutraIndicacao> &achados)
{
    QList<QVariantList> linhas;
    for (const OutraIndicacao &o : achados)
        linhas.append({o.nomeCli, o.nomeIndicacao, o.obs});
    m_lista->setRows(linhas);
}
