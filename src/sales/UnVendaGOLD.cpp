/*
 * Turns the dated sale form into a monthly plan, where one product entry becomes a line for each
 * month and a second tab totals the months. CbProdutoExit reads the product, precificar adjusts
 * its price to the months chosen and remembers that count, and BuIncluirClick writes the plan only
 * while the count still matches. The unadjusted price stays in m_precoBase, so each new count is
 * worked out from it and reductions never pile up.
 */
#include "sales/UnVendaGOLD.h"

#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/FocusHandlers.h"
#include "platform/ListModel.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterWidgets.h"
#include "platform/TrimBlanks.h"
#include "sales/VendaTela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

TFrVendaGOLD *FrVendaGOLD = nullptr;

using platform::Currency;
using namespace vendas;
using namespace vendas::tela;

// The `true` selects the plan variant of the base form, which has already built the line layout,
// the tabs and m_entrada when this body runs.
TFrVendaGOLD::TFrVendaGOLD(QWidget *parent) : GlobalWindow(parent, true)
{
    NeMeses = new QSpinBox(this);
    NeMeses->setObjectName(QStringLiteral("NeMeses"));
    NeMeses->setRange(0, 999);
    NeMeses->setValue(1);
    NeMeses->setAlignment(Qt::AlignRight);
    // A count being typed is taken when the edit ends, so typing 12 does not first count as 1.
    NeMeses->setKeyboardTracking(false);
    CbEntregue = new QCheckBox(QStringLiteral("Produto do primeiro mês entregue"), this);
    CbEntregue->setObjectName(QStringLiteral("CbEntregue"));
    // Read once before anything is added: label and box share this column and the check box takes
    // the next one.
    const int coluna = m_linhaLayout->columnCount();
    QLabel *meses = platform::buddyLabel(this, QStringLiteral("Total de Meses"), NeMeses);
    m_linhaLayout->addWidget(meses, 0, coluna);
    m_linhaLayout->addWidget(NeMeses, 1, coluna);
    m_linhaLayout->addWidget(CbEntregue, 1, coluna + 1);
    // Puts the plan's own controls among those HabitaDesabilitaBotao opens and shuts.
    m_entrada << meses << NeMeses << CbEntregue;

    m_meses = new platform::ListModel(this);
    const auto money = [](const QVariant &v) { return valor(Currency::fromVariantOrZero(v)); };
    // AtualizaGrid builds its rows in this same order; change both together.
    m_meses->setColumns(
        {{QStringLiteral("Data Entrega"), 90, [](const QVariant &v) { return platform::formatDate(v.toDate()); }},
         {QStringLiteral("Quantidade"), 80, {}},
         {QStringLiteral("Custo"), 90, money},
         {QStringLiteral("Venda"), 90, money},
         {QStringLiteral("Lucro"), 90, money}});
    RzDBGrid1 = new QTableView(this);
    RzDBGrid1->setObjectName(QStringLiteral("RzDBGrid1"));
    m_meses->setUpView(RzDBGrid1);
    // Starts at the first money column and only ever widens it. The raw amount counts
    // ten-thousandths, so the sample is 99.999.999,99.
    for (int c = 2; c < m_meses->columnCount(); ++c) // a month's amounts whole
        RzDBGrid1->setColumnWidth(c, std::max(RzDBGrid1->columnWidth(c),
                                              platform::cellWidthFor(RzDBGrid1,
                                                                     valor(Currency::fromRaw(999999999900LL)))));
    RzPageControl1->addTab(RzDBGrid1, QStringLiteral("Valor Mensal"));

    // The months after the product: leaving the box prices the line started for that count.
    setTabOrder(CbProduto, NeMeses);
    setTabOrder(NeMeses, EdQtd);
    setTabOrder(EdQtd, EdValorCobrado);
    setTabOrder(EdValorCobrado, CbEntregue);
    setTabOrder(CbEntregue, BuIncluir);
    m_focus->onExit(NeMeses, [this] { NeMesesExit(); });

    TraduzirForm(this);
}

void TFrVendaGOLD::FormShow()
{
    NeMeses->setValue(1);
    RzPageControl1->setCurrentIndex(0);
    TFrVendaCLP::FormShow();
}

void TFrVendaGOLD::MkDataEnter()
{
    TFrVendaCLP::MkDataEnter();
    m_meses->clear();
}

void TFrVendaGOLD::precificar()
{
    // Price and count are set together, so a differing count later shows that the price is out of
    // date. A base price of 130,00 over 13 months becomes 120,00; over 12 months it stays 130,00.
    m_mesesPrecificados = NeMeses->value();
    m_preco.preco = PrecoDoPlano(m_precoBase, m_mesesPrecificados);
    mostrarPreco();
}

void TFrVendaGOLD::CbProdutoExit()
{
    std::optional<vendas::Linha> salva;
    if (!lerProdutoPrevisto(salva))
        return;
    m_precoBase = m_preco.preco;
    precificar();
    if (salva) {
        // A plan is changed only by deleting the whole sale.
        m_linha = Linha::Existente;
        // The stored line is loaded for reading only: its button is shut below, and BuIncluirClick
        // also refuses any line that is not new.
        EdQtd->setText(QString::number(salva->qtd));
        QtdAnterior = salva->qtd;
        m_cobrado->mostrar(salva->venda);
        BuIncluir->setEnabled(false);
        platform::dialogs().message(platform::MessageKind::Warning, platform::applicationTitle(),
                                    QStringLiteral("Você não pode alterar, \nexclua toda a venda e cadastre de novo."));
        return;
    }
    // A product shown before this one may have left the button disabled.
    BuIncluir->setEnabled(true);
    m_linha = Linha::Nova;
    EdQtd->setText(QStringLiteral("1"));
    m_cobrado->mostrar(m_preco.valor());
}

void TFrVendaGOLD::NeMesesExit()
{
    // Leaving the box with the same count must not overwrite a charge the user has typed.
    if (m_linha != Linha::Nova || NeMeses->value() == m_mesesPrecificados)
        return;
    precificar();
    // A quantity that is blank or not a number reads as 0 here, which makes the proposed charge
    // zero.
    m_cobrado->mostrar(CobradoDaLinha(platform::trimBlanks(EdQtd->text()).toInt(), m_preco.valor()));
}

void TFrVendaGOLD::BuIncluirClick()
{
    if (m_linha != Linha::Nova)
        return;
    if (NeMeses->value() != m_mesesPrecificados) {
        // "Ok" from the months box by its shortcut: the line was priced for another count. Show
        // the new price and let the user look at it before writing.
        NeMesesExit();
        // NeMesesExit has updated the remembered count, so pressing the button again goes through.
        m_focus->moveFocus(EdValorCobrado);
        return;
    }
    int qtd = 0;
    Currency cobrado;
    if (!lerLinha(qtd, cobrado, EdQtd))
        return;
    const int id = CodVenda.toInt();
    const int meses = NeMeses->value();
    const bool entregue = CbEntregue->isChecked();
    // Quantity and charge are per month: 3 months with quantity 2 and 100,00 charged give three
    // lines of 2 at 100,00 each. The first date is the one the line was started with, not whatever
    // the date box shows now.
    executarOuAvisar(
        [&] { SalvarPlano(id, m_data, m_codPro, m_previsaoLinha, meses, entregue, qtd, m_preco.custo, cobrado); });
    AtualizaGrid();
    m_focus->moveFocus(NeMeses, true);
}

void TFrVendaGOLD::AtualizaGrid()
{
    TFrVendaCLP::AtualizaGrid();
    QList<TotalMes> meses;
    // Without a sale the list stays empty, and setRows below then clears the tab.
    if (!CodVenda.isEmpty())
        executarOuAvisar([&] { meses = TotaisPorMes(CodVenda.toInt()); });
    QList<QVariantList> rows;
    for (const TotalMes &m : std::as_const(meses))
        rows.append({m.dtPrevisao, m.qtd, m.custo.toVariant(), m.venda.toVariant(), m.lucro().toVariant()});
    m_meses->setRows(rows);
}
