/*
 * Enters, changes and deletes the expenses of one day, with the day's list below the fields. The
 * expense in hand is held in the two combo boxes, the value binding, m_despesa and m_id, and abrir
 * switches between none, new and loaded, enabling the fields and buttons to match. A double click
 * in the list loads an expense by its id; Ok collects the fields into a record, checks them and
 * saves. After a save or a deletion depoisDeGravar closes the expense and reads the list again.
 * The date field serves both as the filter of the list and as the date written with an expense.
 */
#include "sales/UnDespesas.h"

#include "data/Mensagem.h"
#include "data/UnCadastroGeral.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/FieldBinder.h"
#include "platform/FieldBindings.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyboardConvention.h"
#include "platform/ListModel.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "sales/DespesaDados.h"
#include "sales/UnCadastroHistorico.h"
#include "sales/ValoresDigitados.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TFrDespesas *FrDespesas = nullptr;

using platform::Currency;

namespace {

// Puts the code first in each pair and the description second. The code must end up as the item's
// data, where codigoEscolhido and escolher look for it.
QList<QPair<QVariant, QString>> itens(const QList<financeiro::Item> &lista)
{
    QList<QPair<QVariant, QString>> r;
    for (const financeiro::Item &i : lista)
        r.append({i.codigo, i.descricao});
    return r;
}

// No choice gives an empty optional and not 0, so a real code 0 could not be mistaken for a blank
// field.
std::optional<int> codigoEscolhido(const QComboBox *c)
{
    if (c->currentIndex() < 0)
        return std::nullopt;
    return c->currentData().toInt();
}

// No code and a code that is not in the list both leave the box blank, because findData gives -1
// for an unknown one. BuOkClick then asks for the field to be filled.
void escolher(QComboBox *c, const std::optional<int> &codigo)
{
    c->setCurrentIndex(codigo ? c->findData(*codigo) : -1);
}

} // namespace

TFrDespesas::TFrDespesas(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrDespesas"));
    setWindowTitle(QStringLiteral("Lançamentos de Despesas"));

    DtMov = new QDateEdit(this);
    DtMov->setObjectName(QStringLiteral("DtMov"));
    DtMov->setCalendarPopup(true);
    DtMov->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    BuNovaConta = new QToolButton(this);
    BuNovaConta->setObjectName(QStringLiteral("BuNovaConta"));
    BuNovaConta->setText(QStringLiteral("+"));
    BuNovaConta->setToolTip(QStringLiteral("Cria uma Nova Conta"));
    BuNovaConta->setFocusPolicy(Qt::NoFocus);
    DBEdit1 = platform::namedEdit(this, "DBEdit1");
    DBEdit1->setAlignment(Qt::AlignRight);
    m_valor = std::make_unique<platform::CurrencyBinding>(QStringLiteral("Valor"), DBEdit1);
    platform::fitNumberBoxes(this);
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    BuNovaOrigem = new QToolButton(this);
    BuNovaOrigem->setObjectName(QStringLiteral("BuNovaOrigem"));
    BuNovaOrigem->setText(QStringLiteral("+"));
    BuNovaOrigem->setToolTip(QStringLiteral("Cria uma Nova Origem"));
    BuNovaOrigem->setFocusPolicy(Qt::NoFocus);
    BuOk = platform::namedButton(this, "BuOk", QStringLiteral("&Ok"));
    BuNovaDespesa = platform::namedButton(this, "BuNovaDespesa", QStringLiteral("&Nova"));
    BuExcluir = platform::namedButton(this, "BuExcluir", QStringLiteral("&Excluir"));
    BuCancelar = platform::namedButton(this, "BuCancelar", QStringLiteral("&Cancelar"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("&Fechar"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_lista = new platform::ListModel(this);
    // Four columns are shown, but the rows from ListaDespesas carry a fifth value, the id, which
    // no column displays. Adding or moving a column means checking index 4 in DBGrid1DblClick.
    m_lista->setColumns(
        {{QStringLiteral("Data"), 80, [](const QVariant &v) { return platform::formatDate(v.toDate()); }},
         {QStringLiteral("Valor"), 90,
          [](const QVariant &v) {
              const std::optional<Currency> c = Currency::fromVariant(v);
              // An expense stored without a value shows an empty cell, not a zero.
              return c ? c->toGroupedString(2) : QString();
          }},
         {QStringLiteral("Histórico"), 200, {}},
         {QStringLiteral("Origem"), 120, {}}});
    m_lista->setEvenRowColour(DMQ ? DMQ->clCorGridPar : QColor());
    m_lista->setUpView(DBGrid1);

    auto label = [this](const QString &text, QWidget *buddy) { return platform::buddyLabel(this, text, buddy); };
    auto *grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("Data"), DtMov), 0, 0);
    grid->addWidget(DtMov, 0, 1);
    grid->addWidget(label(QStringLiteral("Conta"), DBLookupComboBox1), 1, 0);
    auto *conta = new QHBoxLayout;
    conta->addWidget(DBLookupComboBox1, 1);
    conta->addWidget(BuNovaConta);
    grid->addLayout(conta, 1, 1);
    grid->addWidget(label(QStringLiteral("Valor"), DBEdit1), 2, 0);
    grid->addWidget(DBEdit1, 2, 1);
    grid->addWidget(label(QStringLiteral("Origem"), DBLookupComboBox2), 3, 0);
    auto *origem = new QHBoxLayout;
    origem->addWidget(DBLookupComboBox2, 1);
    origem->addWidget(BuNovaOrigem);
    grid->addLayout(origem, 3, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {BuOk, BuNovaDespesa, BuExcluir, BuCancelar, BuFechar})
        botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(botoes);
    layout->addWidget(label(QStringLiteral("Despesas do Dia"), DBGrid1));
    layout->addWidget(DBGrid1, 1);
    resize(560, 460);

    QWidget *ordem[] = {DtMov,         DBLookupComboBox1, DBEdit1,    DBLookupComboBox2, BuOk,
                        BuNovaDespesa, BuExcluir,         BuCancelar, BuFechar,          DBGrid1};
    // Links neighbours: ten widgets give nine pairs. The two "+" buttons are absent because they
    // take no focus.
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    platform::KeyboardConvention::install(this);
    m_focus = new platform::FocusHandlers(this);
    m_focus->onExit(DtMov, [this] { DtMovExit(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, m_focus->guarded([this] { DBGrid1DblClick(); }));
    connect(BuOk, &QPushButton::clicked, this, m_focus->guarded([this] { BuOkClick(); }));
    connect(BuNovaDespesa, &QPushButton::clicked, this, m_focus->guarded([this] { BuNovaDespesaClick(); }));
    connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    connect(BuCancelar, &QPushButton::clicked, this, m_focus->guarded([this] { BuCancelarClick(); }));
    connect(BuFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BuNovaConta, &QToolButton::clicked, this, m_focus->guarded([this] { BuNovaContaClick(); }));
    connect(BuNovaOrigem, &QToolButton::clicked, this, m_focus->guarded([this] { BuNovaOrigemClick(); }));

    // Has to come after all the widgets and m_valor exist, since abrir uses them.
    abrir(Despesa::Nenhuma);
    TraduzirForm(this);
}

// Defined here and not in the header, where CurrencyBinding is just declared: unique_ptr needs the
// complete type to delete it.
TFrDespesas::~TFrDespesas() = default;

// The date is set first because ListaDespesas reads it. abrir follows the filling of the two
// boxes, so they end with nothing selected whatever the filling left chosen.
void TFrDespesas::FormShow()
{
    DtMov->setDate(platform::Clock::today());
    ListaContas();
    ListaOrigem();
    ListaDespesas();
    abrir(Despesa::Nenhuma);
    m_focus->moveFocus(BuNovaDespesa, true);
}

// A failed read throws before the box is touched, so the old entries stay. The same holds for
// ListaOrigem.
void TFrDespesas::ListaContas()
{
    platform::runOrShowError(
        [&] { platform::setLookupItems(DBLookupComboBox1, itens(financeiro::ListaHistoricos())); });
}

void TFrDespesas::ListaOrigem()
{
    platform::runOrShowError([&] { platform::setLookupItems(DBLookupComboBox2, itens(financeiro::ListaOrigens())); });
}

// If the read fails the grid is emptied, so the rows of another day do not remain under the new
// date.
void TFrDespesas::ListaDespesas()
{
    QList<QVariantList> linhas;
    platform::runOrShowError([&] {
        for (const financeiro::DespesaDoDia &d : financeiro::DespesasDoDia(DtMov->date()))
            linhas.append({d.data, d.valor ? d.valor->toVariant() : QVariant(), d.historico, d.origem, d.id});
    });
    m_lista->setRows(std::move(linhas));
}

// Changes the list alone; an expense in hand stays open with its fields.
void TFrDespesas::DtMovExit() { ListaDespesas(); }

// The expense in hand: none shows empty fields that take no input.
void TFrDespesas::abrir(Despesa d)
{
    m_despesa = d;
    // m_id is kept for a loaded expense alone, so the caller has to set it before calling with
    // Carregada. For the other two states it becomes 0 and the fields are emptied; for Carregada
    // the caller fills the fields afterwards.
    if (d != Despesa::Carregada)
        m_id = 0;
    if (d != Despesa::Carregada) {
        DBLookupComboBox1->setCurrentIndex(-1);
        DBLookupComboBox2->setCurrentIndex(-1);
        m_valor->clear();
    }
    const bool aberta = d != Despesa::Nenhuma;
    DBLookupComboBox1->setEnabled(aberta);
    DBLookupComboBox2->setEnabled(aberta);
    // Read-only instead of disabled, unlike the combo boxes: the value can still be focused and
    // copied when no expense is open.
    DBEdit1->setReadOnly(!aberta);
    BuOk->setEnabled(aberta);
    BuExcluir->setEnabled(d == Despesa::Carregada);
}

// Replaces whatever expense is in hand with an empty one, without asking.
void TFrDespesas::BuNovaDespesaClick()
{
    abrir(Despesa::Nova);
    m_focus->moveFocus(DBLookupComboBox1);
}

// Reads the expense from the database instead of taking it from the grid row, which holds
// descriptions and not their codes.
void TFrDespesas::DBGrid1DblClick()
{
    const int linha = DBGrid1->currentIndex().row();
    if (linha < 0 || linha >= m_lista->rowCount())
        return;
    const qint64 id = m_lista->value(linha, 4).toLongLong();
    std::optional<financeiro::Despesa> d;
    if (!platform::runOrShowError([&] { d = financeiro::LerDespesa(id); }))
        return;
    // The row may have been deleted since the list was read; the expense in hand then stays as it
    // is.
    if (!d)
        return;
    // This order matters: the id goes in before abrir, which leaves it alone for Carregada, and
    // the fields after it, when they are enabled.
    m_id = id;
    abrir(Despesa::Carregada);
    escolher(DBLookupComboBox1, d->codHis);
    escolher(DBLookupComboBox2, d->codOri);
    m_valor->setValue(d->valor ? d->valor->toVariant() : QVariant());
    m_focus->moveFocus(DBLookupComboBox1);
}

// Shared ending of save and deletion. Closing the expense clears m_id, so a second Ok or Excluir
// cannot act on the same record.
void TFrDespesas::depoisDeGravar()
{
    abrir(Despesa::Nenhuma);
    ListaDespesas();
    m_focus->moveFocus(BuNovaDespesa);
}

// Checks run from cheap to final: both codes, the value, the confirmation, then the save. Every
// early return leaves the expense open with what was typed.
void TFrDespesas::BuOkClick()
{
    if (m_despesa == Despesa::Nenhuma)
        return;
    // The qualified name is the stored record; plain Despesa inside this class is the enum of
    // states.
    financeiro::Despesa d;
    // 0 for a new expense, the stored id for a loaded one; the record carries no other sign of
    // which it is.
    d.id = m_id;
    d.codHis = codigoEscolhido(DBLookupComboBox1);
    d.codOri = codigoEscolhido(DBLookupComboBox2);
    // An expense without description or origin would be listed nowhere, so never be found again.
    if (!d.codHis || !d.codOri) {
        Mensagem(QStringLiteral("Falta preencher alguns campos!"));
        // The focus goes to the first blank field: with both missing it is the description, with
        // the description chosen it is the origin.
        m_focus->moveFocus(d.codHis ? DBLookupComboBox2 : DBLookupComboBox1);
        return;
    }
    try {
        d.valor = financeiro::ValorDigitado(*m_valor);
    } catch (const financeiro::ErroDigitado &e) {
        Mensagem(e.message());
        m_focus->moveFocus(DBEdit1);
        return;
    }
    // The date comes from the field, not from the loaded record, so changing the date while an
    // expense is open and then pressing Ok moves it to that day.
    d.data = DtMov->date();
    if (m_despesa == Despesa::Carregada && !ConfirmaAlteracao())
        return;
    if (!platform::runOrShowError([&] { financeiro::SalvarDespesa(d); })) {
        // A description or origin deleted meanwhile: show the lists as the database holds them.
        ListaContas();
        ListaOrigem();
        ListaDespesas();
        return;
    }
    depoisDeGravar();
}

void TFrDespesas::BuExcluirClick()
{
    // The question is asked only for a loaded expense, since the first test ends the condition for
    // the others.
    if (m_despesa != Despesa::Carregada || !ConfirmaExclusao())
        return;
    if (!platform::runOrShowError([&] { financeiro::ExcluirDespesa(m_id); }))
        return;
    depoisDeGravar();
}

// The expense stays open: only "Nova", "Ok" or "Excluir" end it.
void TFrDespesas::BuCancelarClick() { m_focus->moveFocus(BuNovaDespesa); }

// Opens the register of descriptions and selects the returned code for a new expense. The register
// object is read after exec(), so it must outlive its own closing.
void TFrDespesas::BuNovaContaClick()
{
    TFrCadHistorico *h = TFrCadHistorico::instance();
    h->QuemChamou = QStringLiteral("FrDespesas");
    h->exec();
    // The list is refilled before the choice below; a description just created would otherwise not
    // be found and the box would go blank.
    ListaContas();
    // Closed without saving, the register leaves the description already chosen.
    if (m_despesa == Despesa::Nova && !h->CodRetorno.isEmpty())
        escolher(DBLookupComboBox1, h->CodRetorno.toInt());
}

// Takes no code back, unlike BuNovaContaClick: the box is refilled and a new origin has to be
// picked by hand.
void TFrDespesas::BuNovaOrigemClick()
{
    TFrCadastroGeral::Abrir(Traduzir(QStringLiteral("Cadastro de Origem")), QStringLiteral("ORIGEM"),
                            QStringLiteral("COD_ORI"), QStringLiteral("DESC_ORI"), QStringLiteral("CadastroDespesas"));
    ListaOrigem();
}

// The close button arrives here through reject(). Closing the expense first means that the form
// keeps nothing unsaved for its next showing.
void TFrDespesas::done(int r)
{
    abrir(Despesa::Nenhuma);
    QDialog::done(r);
}
