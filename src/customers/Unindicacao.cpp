/*
 * Edits a customer's referrals one at a time, above a grid that lists them. EdOrdem drives the
 * cycle: entering it sets the customer as parent and fills in a number, and leaving it loads that
 * number as an existing or a new row. m_reg holds the open row and its state, and its binder ties
 * the fields to the columns of INDICACAO. Saving and deleting go through m_reg, refresh the grid
 * and return to EdOrdem for the next referral. CodigoCli must be set before the window is shown;
 * BuClienteClick closes it with the referral's number in Tag.
 */
#include "customers/Unindicacao.h"

#include "customers/IndicacaoDados.h"
#include "customers/UnOutrasIndicacoes.h"

#include "data/Cadastro.h"
#include "data/Mensagem.h"
#include "data/UnCadastroGeral.h"
#include "data/UnDMQ.h"
#include "platform/FieldBindings.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/ListModel.h"
#include "platform/RegisterController.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TFrIndicacao *FrIndicacao = nullptr;

using platform::RegisterController;

namespace {

QToolButton *botaoPequeno(QWidget *parent, const char *name, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("..."));
    b->setToolTip(hint);
    // A click still takes the focus, so the field being edited is left first.
    b->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    return b;
}

} // namespace

TFrIndicacao::TFrIndicacao(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrIndicacao"));
    setWindowTitle(QStringLiteral("Indicações"));

    EdOrdem = platform::namedEdit(this, "EdOrdem", 9);
    EdOrdem->setMaximumWidth(80);
    EdNome = platform::namedEdit(this, "EdNome", 50);
    DBEdit2 = platform::namedEdit(this, "DBEdit2", 20);
    DBEdit1 = platform::namedEdit(this, "DBEdit1", 50);
    DBEdit3 = platform::namedEdit(this, "DBEdit3", 20);
    DBEdit4 = platform::namedEdit(this, "DBEdit4", 100);
    DBLookupComboBoxCidades = new QComboBox(this);
    DBLookupComboBoxCidades->setObjectName(QStringLiteral("DBLookupComboBoxCidades"));
    DBLookupComboBoxSituacao = new QComboBox(this);
    DBLookupComboBoxSituacao->setObjectName(QStringLiteral("DBLookupComboBoxSituacao"));
    BuNovo = botaoPequeno(this, "BuNovo", QStringLiteral("Cadastro de Cidades"));
    BuCadSituacoes = botaoPequeno(this, "BuCadSituacoes", QStringLiteral("Cadastro Situações"));

    auto *grid = new QGridLayout;
    // Puts the label at col and its widget at col + 1. For "Nome", col 2 and span 2 place the
    // label in column 2 and the edit across columns 3 and 4, and column 3 takes the spare width.
    const auto campo = [&](int row, int col, const QString &texto, QWidget *w, int span = 1) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(w);
        grid->addWidget(l, row, col);
        grid->addWidget(w, row, col + 1, 1, span);
    };
    campo(0, 0, QStringLiteral("Ordem"), EdOrdem);
    campo(0, 2, QStringLiteral("Nome"), EdNome, 2);
    campo(1, 0, QStringLiteral("Fone"), DBEdit2);
    campo(1, 2, QStringLiteral("Obs"), DBEdit1, 2);
    campo(2, 0, QStringLiteral("Celular"), DBEdit3);
    campo(2, 2, QStringLiteral("End."), DBEdit4, 2);
    campo(3, 0, QStringLiteral("Cidade"), DBLookupComboBoxCidades);
    grid->addWidget(BuNovo, 3, 2, Qt::AlignLeft);
    campo(4, 0, QStringLiteral("Situação"), DBLookupComboBoxSituacao);
    grid->addWidget(BuCadSituacoes, 4, 2, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_lista = new platform::ListModel(this);
    m_lista->setColumns({{QStringLiteral("Ordem"), 60, {}},
                         {QStringLiteral("Nome"), 200, {}},
                         {QStringLiteral("Telefone"), 110, {}},
                         {QStringLiteral("Observação"), 220, {}}});
    m_lista->setEvenRowColour(DMQ ? DMQ->clCorGridPar : QColor());
    m_lista->setUpView(DBGrid1);
    // Keeps the grid out of the Tab path while a click can still pick a row.
    DBGrid1->setFocusPolicy(Qt::ClickFocus);

    BuIncluir = platform::namedButton(this, "BuIncluir", QStringLiteral("&Ok"));
    BuExcluir = platform::namedButton(this, "BuExcluir", QStringLiteral("&Excluir"));
    BuCliente = platform::namedButton(this, "BuCliente", QStringLiteral(" Cliente"));
    BuCancelar = platform::namedButton(this, "BuCancelar", QStringLiteral("&Cancelar"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("&Fechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {BuIncluir, BuExcluir, BuCliente, BuCancelar, BuFechar})
        botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(botoes);
    layout->addWidget(DBGrid1, 1);
    resize(680, 460);

    QWidget *ordem[] = {EdOrdem,
                        EdNome,
                        DBEdit2,
                        DBEdit1,
                        DBEdit3,
                        DBEdit4,
                        DBLookupComboBoxCidades,
                        DBLookupComboBoxSituacao,
                        BuIncluir,
                        BuExcluir,
                        BuCliente,
                        BuCancelar,
                        BuFechar};
    // Links each widget to the next: 13 widgets make 12 links, and testing i + 1 keeps ordem[i +
    // 1] inside the array. A new field has to be put into the array at its place.
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    m_focus = new platform::FocusHandlers(this);
    m_reg = new RegisterController(MensagensCadastro(), this);
    m_reg->setTable(QStringLiteral("INDICACAO"), QStringLiteral("ORDEM"));
    // Numbers count within one customer, so m_reg needs the parent that EdOrdemEnter sets before a
    // number has a meaning.
    m_reg->setNumbering(RegisterController::Numbering::WithinParent);
    m_reg->setButtons(BuIncluir, BuExcluir);
    m_reg->setFocusHandlers(m_focus);
    m_reg->setRequired({QStringLiteral("NOME")});
    platform::FieldBinder &b = m_reg->binder();
    b.bindText(QStringLiteral("NOME"), EdNome, true);
    b.bindText(QStringLiteral("TELEFONE"), DBEdit2, true);
    b.bindText(QStringLiteral("OBS"), DBEdit1, true);
    b.bindText(QStringLiteral("Celular"), DBEdit3);
    b.bindText(QStringLiteral("Endereco"), DBEdit4);
    // A stored code with no item (situation 1 before any situation is registered) shows no
    // choice and stays as it was while nothing is chosen.
    b.bindCombo(QStringLiteral("cod_cid"), DBLookupComboBoxCidades);
    b.bindCombo(QStringLiteral("COD_SIT"), DBLookupComboBoxSituacao);
    // The button hands the referral's number to the caller, so it is enabled only while an
    // existing row is open, not for a new one.
    connect(m_reg, &RegisterController::stateChanged, this,
            [this](RegisterController::State s) { BuCliente->setEnabled(s == RegisterController::State::Edit); });
    // The signal reports changes only, so the starting state is set by hand.
    BuCliente->setEnabled(false);

    m_focus->onEnter(EdOrdem, [this] { EdOrdemEnter(); });
    m_focus->onExit(EdOrdem, [this] { EdOrdemExit(); });
    m_focus->onExit(DBLookupComboBoxCidades, [this] { DBLookupComboBoxCidadesExit(); });
    m_focus->onExit(DBEdit2, [this] { DBEdit2Exit(); });
    platform::KeyFilter::install(EdOrdem, &SoNumeros);
    platform::KeyboardConvention::install(this);

    connect(BuIncluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuIncluirClick(); }));
    connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    connect(BuCliente, &QPushButton::clicked, this, m_focus->guarded([this] { BuClienteClick(); }));
    connect(BuCancelar, &QPushButton::clicked, this, m_focus->guarded([this] { BuCancelarClick(); }));
    // Wired without m_focus->guarded, unlike the other buttons, so closing goes straight to
    // reject() and from there to done().
    connect(BuFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BuNovo, &QToolButton::clicked, this, m_focus->guarded([this] { BuNovoClick(); }));
    connect(BuCadSituacoes, &QToolButton::clicked, this, m_focus->guarded([this] { BuCadSituacoesClick(); }));
    connect(DBGrid1, &QTableView::doubleClicked, this, m_focus->guarded([this] { DBGrid1DblClick(); }));

    TraduzirForm(this);
}

void TFrIndicacao::FormShow()
{
    Codigo = QStringLiteral("COD_CLI");
    Descricao = QStringLiteral("nome");
    Tabela = QStringLiteral("INDICACAO");
    // Closes a row left from an earlier showing, which may belong to another customer.
    m_reg->closeRow();
    ListaSituacao();
    ListaIndicacoes();
    ListaCidades();
    // Comes last because entering EdOrdem runs EdOrdemEnter and so starts the first cycle with the
    // lists already filled.
    voltarAoNumero();
}

void TFrIndicacao::ListaIndicacoes()
{
    // Cleared before the read, so a failure leaves an empty grid rather than the rows of a
    // previous customer.
    m_lista->clear();
    // The :: is needed: inside the class the plain name would find this method instead of the free
    // function that reads the rows.
    platform::runOrShowError([&] { m_lista->setRows(::ListaIndicacoes(CodigoCli)); });
}

void TFrIndicacao::ListaSituacao()
{
    platform::runOrShowError([&] { platform::setLookupItems(DBLookupComboBoxSituacao, ListaSituacoes()); });
}

void TFrIndicacao::ListaCidades()
{
    platform::runOrShowError([&] { platform::setLookupItems(DBLookupComboBoxCidades, ::ListaCidades()); });
}

void TFrIndicacao::EdOrdemEnter()
{
    // From here the number can be changed, so it may no longer stand for the loaded row that
    // BuClienteClick would report.
    BuCliente->setEnabled(false);
    const auto cod = platform::codeNumber(CodigoCli);
    // A CodigoCli that is not a number gives a null parent. The parent has to be set before
    // enterCode, as numbering depends on it.
    m_reg->setParent(QStringLiteral("COD_CLI"), cod ? QVariant(*cod) : QVariant());
    EdOrdem->setText(m_reg->enterCode());
    // With the number selected, typing replaces it at once.
    EdOrdem->selectAll();
}

void TFrIndicacao::EdOrdemExit()
{
    if (platform::trimBlanks(EdOrdem->text()).isEmpty())
        return;
    // Must be worked out before loadCode, which may open the typed number. Passing through the
    // field again with the same number, say 5 while new row 5 is open, then stops before the
    // defaults and keeps the city and situation already chosen.
    const bool jaAberta = m_reg->hasRow() && m_reg->code() == platform::trimBlanks(EdOrdem->text());
    if (!m_reg->loadCode(EdOrdem->text()) || jaAberta)
        return;
    if (m_reg->state() == RegisterController::State::New) {
        // Only a new row gets defaults; an existing one keeps its stored codes.
        m_reg->binder().binding(QStringLiteral("COD_SIT"))->setValue(SituacaoInicialIndicacao);
        m_reg->binder().binding(QStringLiteral("cod_cid"))->setValue(m_ultimaCidade);
    }
}

void TFrIndicacao::DBLookupComboBoxCidadesExit()
{
    if (!m_reg->hasRow())
        return;
    // Remembers the city for the next new referral: leaving the list on city 12 makes 12 the next
    // default, even if this row is not saved. No choice is remembered as 0.
    const QVariant cidade = m_reg->binder().binding(QStringLiteral("cod_cid"))->value();
    m_ultimaCidade = cidade.isNull() ? 0 : cidade.toInt();
}

void TFrIndicacao::DBEdit2Exit()
{
    const QString telefone = platform::trimBlanks(DBEdit2->text());
    if (!m_reg->hasRow() || telefone.isEmpty())
        return;
    QList<OutraIndicacao> achados;
    // The check only informs. After an error, no matches or a refusal the method just returns, and
    // the telephone stays as typed.
    if (!platform::runOrShowError([&] { achados = ConfereTelefone(telefone, CodigoCli, EdOrdem->text()); }))
        return;
    if (achados.isEmpty() || !ConfirmaVerIndicacoes())
        return;
    // instance() comes first because the next lines rely on FrOutrasIndicacoes. The title is set
    // on each call, since it carries the telephone.
    TFrOutrasIndicacoes::instance(this)->setWindowTitle(Traduzir(QStringLiteral("Indicações do Telefone"))
                                                        + QStringLiteral(": ") + telefone);
    FrOutrasIndicacoes->Mostrar(achados);
    FrOutrasIndicacoes->exec();
}

// Entering EdOrdem runs EdOrdemEnter, so this also starts the next cycle.
void TFrIndicacao::voltarAoNumero() { m_focus->moveFocus(EdOrdem, true); }

void TFrIndicacao::BuIncluirClick()
{
    if (!m_reg->hasRow())
        return;
    // Only Saved refreshes the grid. The three failures return without moving the focus, so the
    // row can be corrected; any other result goes back to the number with the grid as it was.
    switch (m_reg->save()) {
    case RegisterController::SaveResult::Saved:
        ListaIndicacoes();
        break;
    case RegisterController::SaveResult::Incomplete:
    case RegisterController::SaveResult::Invalid:
    case RegisterController::SaveResult::Failed:
        return; // what was typed stays
    default:
        break;
    }
    voltarAoNumero();
}

void TFrIndicacao::BuExcluirClick()
{
    if (m_reg->state() != RegisterController::State::Edit)
        return;
    // The grid is read again only after a real deletion, but the focus returns to the number
    // either way.
    if (m_reg->remove())
        ListaIndicacoes();
    voltarAoNumero();
}

void TFrIndicacao::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    // Column 0 holds the number. Setting the text does not count as leaving the field, so
    // EdOrdemExit is called directly to load the row before the focus goes to the name.
    EdOrdem->setText(m_lista->text(i.row(), 0));
    EdOrdemExit();
    m_focus->moveFocus(EdNome);
}

void TFrIndicacao::BuClienteClick()
{
    if (m_reg->state() != RegisterController::State::Edit)
        return;
    // Tag is filled before accept(), because done() closes the row and the caller reads the number
    // afterwards.
    Tag = platform::trimBlanks(EdOrdem->text()).toInt();
    accept();
}

void TFrIndicacao::BuNovoClick()
{
    const QString retorno = TFrCadastroGeral::Abrir(Traduzir(QStringLiteral("Cadastro de Cidades")),
                                                    QStringLiteral("CIDADE"), QStringLiteral("COD_CID"),
                                                    QStringLiteral("NOME_CID"), QStringLiteral("CadIndicacoes"));
    // Read again before the value is set, so that a city just registered already has its item in
    // the list.
    ListaCidades();
    // Only a city that was saved is taken; a cancelled register keeps the referral's city.
    if (m_reg->state() == RegisterController::State::New && !retorno.isEmpty()) {
        // Reached only for a new row, so an existing referral keeps its city. A returned text that
        // is not a number changes nothing either.
        if (const auto cod = platform::codeNumber(retorno)) {
            m_reg->binder().binding(QStringLiteral("cod_cid"))->setValue(*cod);
        }
    }
    m_focus->moveFocus(DBLookupComboBoxSituacao);
}

void TFrIndicacao::BuCadSituacoesClick()
{
    TFrCadastroGeral::Abrir(Traduzir(QStringLiteral("Situação - Indicações")), QStringLiteral("SITUACAO"),
                            QStringLiteral("COD_SIT"), QStringLiteral("DESC_SIT"), QStringLiteral("Indicacoes"));
    // Only the list is refreshed; the code returned by the register is ignored, so the user still
    // has to choose the situation.
    ListaSituacao();
}

// Has no discard step of its own: the return to EdOrdem runs EdOrdemEnter, where enterCode
// supplies the number to go on with.
void TFrIndicacao::BuCancelarClick() { voltarAoNumero(); }

// accept(), reject(), Esc and the window's close box all end here, so the row and the grid are
// cleared in one place whichever way the window closes.
void TFrIndicacao::done(int r)
{
    m_reg->closeRow();
    m_lista->clear();
    QDialog::done(r);
}
