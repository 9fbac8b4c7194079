/*
 * Lets the user choose one customer, by typing the code or through the search, and prints that
 * customer's sales. The focus handlers drive the form: entering the code box empties both boxes
 * and leaving it looks the name up. A code picked in the search goes through the same exit check
 * as a typed one. Printing works from the text in the code box, with the profit check box shaping
 * the layout before the rows are read.
 */
#include "reports/UnVendasCliente.h"

#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "data/UnPesquisa.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "platform/TrimBlanks.h"
#include "reports/RelatorioComum.h"
#include "reports/RelatoriosVendas.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

TFrRelClienteVendas *FrRelClienteVendas = nullptr;

TFrRelClienteVendas::TFrRelClienteVendas(QWidget *parent) : GlobalWindow(parent)
{
    EdCod = new QLineEdit(this);
    EdCod->setObjectName(QStringLiteral("EdCod"));
    EdCod->setMaximumWidth(90);
    EdCod->setToolTip(QStringLiteral("Pressione F3 para localizar o código do Cliente"));
    platform::KeyFilter::install(EdCod, &SoNumeros);
    const platform::CodeSearch busca = platform::addCodeSearch(EdCod, QStringLiteral("Localizar"));
    Localizar1 = busca.item;
    BuLocalizar = busca.button;
    EdNome = new QLineEdit(this);
    EdNome->setObjectName(QStringLiteral("EdNome"));
    EdNome->setReadOnly(true);
    EdNome->setFocusPolicy(Qt::NoFocus);
    EdNome->setMinimumWidth(280);
    CbLucro = Opcao(this, QStringLiteral("CbLucro"), QStringLiteral("Mostrar Lucro"), true);
    // The list of buttons passed in holds a single entry, so at(0) is the print button; another
    // button placed before it would shift that index.
    BuGeral = MontarFormSelecao(this, QStringLiteral("FrRelClienteVendas"), QStringLiteral("Vendas para o Cliente"),
                                {{QStringLiteral("Código"), {EdCod, BuLocalizar}}, {QStringLiteral("Nome"), {EdNome}}},
                                {CbLucro}, {{QStringLiteral("BuGeral"), QStringLiteral("&Imprimir")}})
                  .at(0);

    platform::KeyboardConvention::install(this);
    m_focus = new platform::FocusHandlers(this);
    m_focus->onEnter(EdCod, [this] { EdCodEnter(); });
    m_focus->onExit(EdCod, [this] { EdCodExit(); });
    platform::onCodeSearch(*m_focus, {Localizar1, BuLocalizar}, [this] { Localizar1Click(); });
    connect(BuGeral, &QPushButton::clicked, this, m_focus->guarded([this] { BuGeralClick(); }));
    TraduzirForm(this);
}

void TFrRelClienteVendas::FormShow() { m_focus->moveFocus(EdCod, true); }

void TFrRelClienteVendas::EdCodEnter()
{
    EdCod->clear();
    EdNome->clear();
}

// A blank code ends quietly, so the user can leave the box without choosing anybody.
void TFrRelClienteVendas::EdCodExit()
{
    const QString codigo = platform::trimBlanks(EdCod->text());
    if (codigo.isEmpty())
        return;
    QString nome;
    // A failed lookup stops here with its own error shown, so it is not also reported as an
    // unknown customer.
    if (!platform::runOrShowError([&] { nome = DMQ->getNomeCliente(codigo); }))
        return;
    if (nome.isEmpty()) {
        NaoEncontrou();
        m_focus->moveFocus(EdCod, true);
        return;
    }
    EdNome->setText(nome);
}

void TFrRelClienteVendas::Localizar1Click()
{
    const QString codigo = TFrPesquisa::LocalizarCliente();
    if (codigo.isEmpty())
        return;
    EdCod->setText(codigo);
    EdCod->selectAll();
    // Setting the text does not leave the box, so the exit check is called directly to fetch the
    // name.
    EdCodExit();
    if (!EdNome->text().isEmpty())
        m_focus->moveFocus(BuGeral);
}

void TFrRelClienteVendas::BuGeralClick()
{
    const QString codigo = platform::trimBlanks(EdCod->text());
    if (codigo.isEmpty()) {
        NaoEncontrou();
        return;
    }
    platform::Report r = LayoutVendasCliente(CbLucro->isChecked());
    r.setText(QString::fromLatin1(kLbTitulo), Traduzir(QStringLiteral("Relatório de Vendas")));
    // The lambda holds codigo by reference, so the rows have to be read before this method
    // returns.
    ExecutarRelatorio(r, [&] { return LerVendasCliente(codigo); });
}
