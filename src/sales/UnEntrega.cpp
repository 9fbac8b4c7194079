/*
 * Shows the customers with deliveries planned for a day and, below, the product lines of the
 * selected one, which can be marked as delivered or opened in the sale form. The form is empty
 * until ListaCliente is given a day; it fills m_clientes and the upper grid in the same order, so
 * the grid's row number finds the record. ListaProdutos reads the lines by sale and planned date,
 * and runs again after a row is chosen, a delivery is marked or the sale form closes. The two
 * action buttons are enabled just while lines are listed.
 */
#include "sales/UnEntrega.h"

#include "data/Mensagem.h"
#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/ListModel.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterWidgets.h"
#include "sales/UnVendaCLP.h"
#include "sales/VendaTela.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrEntregarProduto *FrEntregarProduto = nullptr;

using namespace vendas;

namespace {

// A missing date gives an empty cell, as for a line that has no delivery date.
QString dataOuVazio(const QVariant &v) { return v.toDate().isValid() ? platform::formatDate(v.toDate()) : QString(); }

} // namespace

TFrEntregarProduto::TFrEntregarProduto(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrEntregarProduto"));
    setWindowTitle(QStringLiteral("Entrega de Produto"));

    m_listaClientes = new platform::ListModel(this);
    m_listaClientes->setColumns({{QStringLiteral("Data"), 90, dataOuVazio},
                                 {QStringLiteral("Cliente"), 260, {}},
                                 {QStringLiteral("Cidade"), 150, {}}});
    m_listaProdutos = new platform::ListModel(this);
    m_listaProdutos->setColumns({{QStringLiteral("Qtd"), 40, {}},
                                 {QStringLiteral("Produto"), 260, {}},
                                 {QStringLiteral("Entrege em"), 90, dataOuVazio}});
    if (DMQ) {
        m_listaClientes->setEvenRowColour(DMQ->clCorGridPar);
        m_listaProdutos->setEvenRowColour(DMQ->clCorGridPar);
    }
    DBGridClientes = new QTableView(this);
    DBGridClientes->setObjectName(QStringLiteral("DBGridClientes"));
    m_listaClientes->setUpView(DBGridClientes);
    // Has to follow setUpView: a header without a model has no section 1 to stretch.
    DBGridClientes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Both filters are needed, as a table gets its key events itself and its mouse events through
    // the viewport.
    DBGridClientes->installEventFilter(this);
    DBGridClientes->viewport()->installEventFilter(this);
    DBGridProdutos = new QTableView(this);
    DBGridProdutos->setObjectName(QStringLiteral("DBGridProdutos"));
    m_listaProdutos->setUpView(DBGridProdutos);
    DBGridProdutos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    MkData = new platform::DateMaskEdit(this);
    MkData->setObjectName(QStringLiteral("MkData"));
    MkData->setMaximumWidth(110);
    MkData->setDate(platform::Clock::today());
    BuAtualizar = platform::namedButton(this, "BuAtualizar", QStringLiteral("&Atualizar para Entrege"));
    BuAlterar = platform::namedButton(this, "BuAlterar", QStringLiteral("&Alterar Produtos"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("&Fechar"));
    habilitar(false);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(platform::buddyLabel(this, QStringLiteral("Entrege em"), MkData));
    botoes->addWidget(MkData);
    botoes->addWidget(BuAtualizar);
    botoes->addWidget(BuAlterar);
    botoes->addStretch();
    botoes->addWidget(BuFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGridClientes, 1);
    layout->addWidget(DBGridProdutos, 1);
    layout->addLayout(botoes);
    resize(640, 520);

    connect(BuAtualizar, &QPushButton::clicked, this, [this] { BuAtualizarClick(); });
    connect(BuAlterar, &QPushButton::clicked, this, [this] { BuAlterarClick(); });
    connect(BuFechar, &QPushButton::clicked, this, &QDialog::reject);
    TraduzirForm(this);
}

void TFrEntregarProduto::habilitar(bool sim)
{
    BuAtualizar->setEnabled(sim);
    BuAlterar->setEnabled(sim);
}

// The pointer leads into m_clientes and is valid until ListaCliente fills it again. It is null
// when no row is current, so the callers test it.
const EntregaCliente *TFrEntregarProduto::atual() const
{
    const int row = DBGridClientes->currentIndex().row();
    return row >= 0 && row < m_clientes.size() ? &m_clientes.at(row) : nullptr;
}

// The old records are dropped before the query, so after a failed read the form is empty instead
// of showing another day's customers.
void TFrEntregarProduto::ListaCliente(const QDate &dia)
{
    habilitar(false);
    m_clientes.clear();
    vendas::tela::executarOuAvisar([&] { m_clientes = ClientesParaEntrega(DataSemHora(dia)); });
    QList<QVariantList> rows;
    for (const EntregaCliente &e : std::as_const(m_clientes))
        rows.append({e.dtPrevisao, e.nome, e.cidade});
    m_listaClientes->setRows(rows);
    m_listaProdutos->clear();
    if (m_clientes.isEmpty()) {
        NaoEncontrou();
        return;
    }
    // Selecting a row from code sends no mouse or key event, so eventFilter does not run and the
    // lines must be listed explicitly.
    DBGridClientes->setCurrentIndex(m_listaClientes->index(0, 0));
    ListaProdutos();
}

void TFrEntregarProduto::ListaProdutos()
{
    QList<LinhaPrevista> linhas;
    if (const EntregaCliente *e = atual()) {
        // Copies of the id and date are taken so that the query does not depend on the record
        // staying in m_clientes.
        const int id = e->idVen;
        const QDate previsao = e->dtPrevisao;
        vendas::tela::executarOuAvisar([&] { linhas = LinhasParaEntrega(id, previsao); });
    }
    QList<QVariantList> rows;
    for (const LinhaPrevista &l : std::as_const(linhas))
        rows.append({l.qtd, l.produto, l.dtEntrega});
    m_listaProdutos->setRows(rows);
    // With no customer selected, no lines found or a failed read, linhas is empty: the lower grid
    // is cleared and both buttons go off.
    habilitar(!linhas.isEmpty());
    if (linhas.isEmpty())
        NaoEncontrou();
}

// A blank date gets its own message; one that is filled in goes through ValidaData. Either way the
// focus returns to the date and nothing is written.
void TFrEntregarProduto::BuAtualizarClick()
{
    if (MkData->isBlank()) {
        Mensagem(QStringLiteral("Informe a Data"));
        MkData->setFocus();
        return;
    }
    if (!ValidaData(MkData->maskedText())) {
        MkData->setFocus();
        return;
    }
    AtualizaProdutosEntrege();
}

void TFrEntregarProduto::AtualizaProdutosEntrege()
{
    const EntregaCliente *e = atual();
    const QDate entrega = platform::parseDate(MkData->maskedText());
    // The confirmation stands last in the condition, so the user is asked only when there is a
    // customer and a date that can be used.
    if (!e || !entrega.isValid() || !ConfirmaAlteracao())
        return;
    const int id = e->idVen;
    const QDate previsao = e->dtPrevisao;
    // Takes the sale and its planned date, not a product, so the row selected in the lower grid
    // plays no part.
    vendas::tela::executarOuAvisar([&] { MarcarEntregues(id, previsao, entrega); });
    ListaProdutos();
}

// Hands the selected sale to the sale form, filling its fields before exec(). The pointer is not
// used after that call; ListaProdutos looks up the current row again and shows what was changed
// there.
void TFrEntregarProduto::BuAlterarClick()
{
    const EntregaCliente *e = atual();
    if (!e)
        return;
    TFrVendaCLP *f = TFrVendaCLP::instance();
    f->MkData->setDate(e->data);
    f->Cliente = QString::number(e->codCli);
    f->Origem = 2;
    f->CodVenda = QString::number(e->idVen);
    f->DtPrevisao->setDate(e->dtPrevisao);
    f->setWindowTitle(Traduzir(QStringLiteral("Venda Cliente Longo Prazo")) + QStringLiteral(" - ") + e->nome);
    f->exec();
    ListaProdutos();
}

// The filter runs before the grid handles an event, so it waits for the release: the press has by
// then made the new row current. Reacting to the press would list the lines of the row being left.
bool TFrEntregarProduto::eventFilter(QObject *watched, QEvent *event)
{
    // A click, a double click or a released key in the customer grid shows that row's lines.
    const bool grade = watched == DBGridClientes->viewport()
                       && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick);
    const bool tecla = watched == DBGridClientes && event->type() == QEvent::KeyRelease;
    if (grade || tecla) {
        const bool r = QDialog::eventFilter(watched, event);
        ListaProdutos();
        return r;
    }
    return QDialog::eventFilter(watched, event);
}
