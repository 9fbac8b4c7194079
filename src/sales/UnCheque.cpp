/*
 * Enters, changes and deletes customers' cheques, holding at most one cheque in memory (m_cheque)
 * and writing it only on Ok. Leaving the customer box loads the name, the list and the account
 * last used; leaving the number box looks the cheque up by bank, agency, account and number and
 * opens it as new or found. The date boxes write into that cheque when they are left, and Ok
 * checks everything again before saving. fecharCheque() is the way back to having no cheque, and
 * it runs on entering the customer or number box, after a save or a deletion, and on closing.
 */
#include "sales/UnCheque.h"

#include "data/ColumnLengths.h"
#include "data/Mensagem.h"
#include "data/RotData.h"
#include "data/UnCadastroGeral.h"
#include "data/UnDMQ.h"
#include "data/UnPesquisa.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/FieldBinder.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/ListModel.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"
#include "sales/ValoresDigitados.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TFrCheque *FrCheque = nullptr;

using platform::Currency;
using platform::trimBlanks;

namespace {

// For boxes that only the program fills: besides refusing typing they take no focus, so Tab and
// clicks pass them by.
void somenteLeitura(QLineEdit *e)
{
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
}

} // namespace

TFrCheque::TFrCheque(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrCheque"));
    setWindowTitle(QStringLiteral("Lançamento de Cheques"));

    EdCodCli = platform::namedEdit(this, "EdCodCli", 9);
    EdCodCli->setToolTip(QStringLiteral("Tecle F3 para localizar o cliente"));
    EdCodCli->setMaximumWidth(90);
    const platform::CodeSearch busca = platform::addCodeSearch(EdCodCli, QStringLiteral("&Localiza Cliente"));
    Localizar1 = busca.item;
    BuLocalizar = busca.button;
    EdNomeCli = platform::namedEdit(this, "EdNomeCli");
    somenteLeitura(EdNomeCli);

    GbCheque = new QGroupBox(QStringLiteral("Informações do Cheque"), this);
    GbCheque->setObjectName(QStringLiteral("GbCheque"));
    EdBan = platform::namedEdit(GbCheque, "EdBan", columnLength(QStringLiteral("Cheque"), QStringLiteral("Banco")));
    EdBan->setMaximumWidth(60);
    platform::KeyFilter::install(EdBan, &SoNumeros);
    EdDescBan = platform::namedEdit(GbCheque, "EdDescBan");
    somenteLeitura(EdDescBan);
    EdAgencia = platform::namedEdit(GbCheque, "EdAgencia", 4);
    EdConta = platform::namedEdit(GbCheque, "EdConta", columnLength(QStringLiteral("Cheque"), QStringLiteral("Conta")));
    EdnumChq = platform::namedEdit(GbCheque, "EdnumChq",
                                   columnLength(QStringLiteral("Cheque"), QStringLiteral("Cheque")));
    DBEdit4 = platform::namedEdit(GbCheque, "DBEdit4");
    DBEdit4->setAlignment(Qt::AlignRight);
    platform::KeyFilter::install(DBEdit4, &SoValores);
    // Takes the value box, so it has to follow DBEdit4, and it must exist before the
    // fecharCheque() at the end of the constructor, which clears it.
    m_valor = std::make_unique<platform::CurrencyBinding>(QStringLiteral("Valor"), DBEdit4);
    // The holder's column holds 50 characters.
    EdCorrentista = platform::namedEdit(this, "EdCorrentista",
                                        columnLength(QStringLiteral("Cheque"), QStringLiteral("Nome")));
    MeDtEmi = new platform::DateMaskEdit(this);
    MeDtEmi->setObjectName(QStringLiteral("MeDtEmi"));
    MeDtVencto = new platform::DateMaskEdit(this);
    MeDtVencto->setObjectName(QStringLiteral("MeDtVencto"));

    BuOK = platform::namedButton(this, "BuOK", QStringLiteral("&OK"));
    BuCancelar = platform::namedButton(this, "BuCancelar", QStringLiteral("&Cancelar"));
    BuExcluir = platform::namedButton(this, "BuExcluir", QStringLiteral("&Excluir"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("&Fechar"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_lista = new platform::ListModel(this);
    const auto data = [](const QVariant &v) { return platform::formatDate(v.toDate()); };
    // Four columns are shown, but AtualizaGrid() puts seven values in each row. Positions 4 to 6
    // (bank, agency, account) have no column and serve DBGrid1DblClick(), so a column added here
    // would shift what those positions mean.
    m_lista->setColumns({{QStringLiteral("Nº Cheque"), 90, {}},
                         {QStringLiteral("Data Emissão"), 90, data},
                         {QStringLiteral("Data Vencimento"), 100, data},
                         {QStringLiteral("Valor"), 100, [](const QVariant &v) {
                              // A cheque without a value arrives as a null variant and is meant to
                              // show as a blank cell, not as zero.
                              const std::optional<Currency> c = Currency::fromVariant(v);
                              return c ? c->toMoneyString() : QString();
                          }}});
    m_lista->setUpView(DBGrid1);
    LbTotal = new QLabel(QStringLiteral("Total de Lançamentos"), this);
    LbTotal->setObjectName(QStringLiteral("LbTotal"));
    EdTotal = platform::namedEdit(this, "EdTotal");
    EdTotal->setAlignment(Qt::AlignRight);
    somenteLeitura(EdTotal);
    platform::fitNumberBoxes(this);

    auto label = [](QWidget *parent, const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, parent);
        l->setBuddy(buddy);
        return l;
    };
    auto *topo = new QGridLayout;
    topo->addWidget(label(this, QStringLiteral("Cliente"), EdCodCli), 0, 0);
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(EdCodCli);
    cliente->addWidget(BuLocalizar);
    cliente->addWidget(EdNomeCli, 1);
    topo->addLayout(cliente, 0, 1);
    auto *g = new QGridLayout(GbCheque);
    g->addWidget(label(GbCheque, QStringLiteral("Banco"), EdBan), 0, 0);
    auto *banco = new QHBoxLayout;
    banco->addWidget(EdBan);
    banco->addWidget(EdDescBan, 1);
    g->addLayout(banco, 0, 1, 1, 3);
    g->addWidget(label(GbCheque, QStringLiteral("Agência"), EdAgencia), 1, 0);
    g->addWidget(EdAgencia, 1, 1);
    g->addWidget(label(GbCheque, QStringLiteral("Conta"), EdConta), 1, 2);
    g->addWidget(EdConta, 1, 3);
    g->addWidget(label(GbCheque, QStringLiteral("Nº Cheque"), EdnumChq), 2, 0);
    g->addWidget(EdnumChq, 2, 1);
    g->addWidget(label(GbCheque, QStringLiteral("Valor"), DBEdit4), 2, 2);
    g->addWidget(DBEdit4, 2, 3);
    auto *baixo = new QGridLayout;
    baixo->addWidget(label(this, QStringLiteral("Correntista"), EdCorrentista), 0, 0);
    baixo->addWidget(EdCorrentista, 0, 1, 1, 3);
    baixo->addWidget(label(this, QStringLiteral("Emissão"), MeDtEmi), 1, 0);
    baixo->addWidget(MeDtEmi, 1, 1);
    baixo->addWidget(label(this, QStringLiteral("Data de Vencimento"), MeDtVencto), 1, 2);
    baixo->addWidget(MeDtVencto, 1, 3);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {BuOK, BuCancelar, BuExcluir, BuFechar})
        botoes->addWidget(b);
    auto *total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(LbTotal);
    total->addWidget(EdTotal);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(GbCheque);
    layout->addLayout(baixo);
    layout->addLayout(botoes);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(total);
    resize(600, 520);

    // Fourteen widgets give thirteen links. The read-only boxes and the search button are not part
    // of the chain.
    QWidget *ordem[] = {EdCodCli, EdBan,      EdAgencia, EdConta,    EdnumChq,  DBEdit4,  EdCorrentista,
                        MeDtEmi,  MeDtVencto, BuOK,      BuCancelar, BuExcluir, BuFechar, DBGrid1};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    platform::KeyboardConvention::install(this);
    m_focus = new platform::FocusHandlers(this);
    m_focus->onEnter(EdCodCli, [this] { EdCodCliEnter(); });
    // The exit checks return false when they refuse what was typed; the plain onExit handlers,
    // such as the bank's, have no such answer to give.
    m_focus->onExitCheck(EdCodCli, [this] { return EdCodCliExit(); });
    m_focus->onEnter(EdBan, [this] { EdBanEnter(); });
    m_focus->onExit(EdBan, [this] { EdBanExit(); });
    m_focus->onEnter(EdnumChq, [this] { EdnumChqEnter(); });
    m_focus->onExitCheck(EdnumChq, [this] { return EdnumChqExit(); });
    m_focus->onExitCheck(MeDtEmi, [this] { return MeDtEmiExit(); });
    m_focus->onExitCheck(MeDtVencto, [this] { return MeDtVenctoExit(); });
    connect(Localizar1, &QAction::triggered, this, m_focus->guarded([this] { Localizar1Click(); }));
    connect(BuLocalizar, &QToolButton::clicked, this, m_focus->guarded([this] { Localizar1Click(); }));
    connect(BuOK, &QPushButton::clicked, this, m_focus->guarded([this] { BuOKClick(); }));
    m_focus->onWayOut(BuCancelar, [this] { BuCancelarClick(); });
    connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    m_focus->onWayOut(BuFechar, [this] { reject(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, m_focus->guarded([this] { DBGrid1DblClick(); }));

    // Sets the starting state: no cheque, value read-only, Ok and Excluir disabled. It comes last
    // because it uses the value binding and the buttons made above.
    fecharCheque();
    TraduzirForm(this);
}

// Defined here, not in the header, because the header only declares CurrencyBinding and unique_ptr
// needs the complete type to delete it.
TFrCheque::~TFrCheque() = default;

// The state is worked out from m_cheque and not stored, so the two cannot disagree: no cheque is
// Nenhum, id 0 is Novo, and any other id, say 37, is Achado.
TFrCheque::Estado TFrCheque::estado() const
{
    if (!m_cheque)
        return Estado::Nenhum;
    return m_cheque->id == 0 ? Estado::Novo : Estado::Achado;
}

void TFrCheque::FormShow()
{
    // Issue dates start at today. The box is not reset between cheques, so a date typed for one
    // new cheque is offered for the next, until a found cheque brings its own.
    MeDtEmi->setDate(platform::Clock::today());
    MeDtVencto->setDate(QDate());
    m_lista->clear();
    EdTotal->setText(QStringLiteral("0"));
    if (QuemChamou != QLatin1String("Menu")) {
        m_focus->run([this] {
            // EdCodCliExit() reads the box and not Cliente, so the caller's code is copied there
            // first. Running it before the focus reaches the bank also settles m_temCheques, which
            // EdBanEnter() consults.
            EdCodCli->setText(Cliente);
            EdCodCliExit();
            m_focus->moveFocus(EdBan, true);
        });
    } else {
        m_focus->moveFocus(EdCodCli, true);
    }
}

// Drops the cheque in hand without saving and locks what depends on it. Bank, agency, account and
// holder texts stay, so that another cheque of the same account needs only its number.
void TFrCheque::fecharCheque()
{
    m_cheque.reset();
    m_vencimentoDeixado = false;
    m_valor->clear();
    DBEdit4->setReadOnly(true);
    BuOK->setEnabled(false);
    BuExcluir->setEnabled(false);
}

// Entering the customer box starts over: every text tied to the former customer goes, and with it
// the cheque in hand. The list and its total stay until the box is left.
void TFrCheque::EdCodCliEnter()
{
    Cliente.clear();
    for (QLineEdit *e : {EdCodCli, EdNomeCli, EdBan, EdDescBan, EdAgencia, EdConta, EdnumChq, EdCorrentista})
        e->clear();
    fecharCheque();
}

// Returns false only for a code that belongs to no customer. An empty code, SemCliente and a
// failed read all return true; the failed read has already shown its error.
bool TFrCheque::EdCodCliExit()
{
    // Reset before the early returns, so that each of them leaves it false and EdBanEnter() clears
    // the former account.
    m_temCheques = false;
    EdnumChq->clear();
    EdCorrentista->clear();
    const QString codigo = trimBlanks(EdCodCli->text());
    if (codigo.isEmpty())
        return true;
    // Cheques of nobody are listed too, but Cliente stays empty, so new ones get no customer code.
    // The account AtualizaGrid() returns is ignored here, and the bank boxes are not filled in.
    if (codigo == financeiro::SemCliente) {
        EdNomeCli->setText(QStringLiteral("Nome do Cliente Não Informado"));
        Cliente.clear();
        AtualizaGrid();
        return true;
    }
    std::optional<QString> nome;
    if (!platform::runOrShowError([&] { nome = financeiro::NomeClienteCheque(codigo); }))
        return true;
    if (!nome) {
        Mensagem(QStringLiteral("Código Não Cadastrado"));
        return false;
    }
    const std::optional<financeiro::ContaCheque> conta = AtualizaGrid();
    EdNomeCli->setText(*nome);
    // The customer is proposed as the holder. It can be typed over, and a found cheque replaces it
    // with the name stored.
    EdCorrentista->setText(trimBlanks(*nome));
    Cliente = codigo;
    // Only a customer with earlier cheques gets the account filled in; the flag then tells
    // EdBanEnter() to leave it alone.
    if (conta) {
        m_temCheques = true;
        EdBan->setText(conta->banco);
        EdAgencia->setText(conta->agencia);
        EdConta->setText(conta->conta);
    }
    return true;
}

void TFrCheque::Localizar1Click()
{
    const QString cod = TFrPesquisa::LocalizarCliente();
    if (cod.isEmpty())
        return;
    // Only puts the code in the box; the customer is loaded when the box is left. An abandoned
    // search leaves the box as it was.
    EdCodCli->setText(cod);
    EdCodCli->selectAll();
}

std::optional<financeiro::ContaCheque> TFrCheque::AtualizaGrid()
{
    // Read from the box and not from Cliente, which is empty for SemCliente although that list has
    // to be shown.
    const QString codigo = trimBlanks(EdCodCli->text());
    const bool comCliente = !codigo.isEmpty();
    LbTotal->setVisible(comCliente);
    EdTotal->setVisible(comCliente);
    if (!comCliente) {
        m_lista->clear();
        return std::nullopt;
    }
    financeiro::ChequesDoCliente cheques;
    // The outcome is not tested: after a failed read cheques keeps its initial contents, and those
    // are what the list and total show.
    platform::runOrShowError([&] { cheques = financeiro::ListaChequesDoCliente(codigo); });
    QList<QVariantList> linhas;
    // The order matters to other code: positions 0 to 3 match the columns set in the constructor,
    // and DBGrid1DblClick() reads 0, 4, 5 and 6.
    for (const financeiro::ChequeDaLista &c : std::as_const(cheques.cheques))
        linhas.append({c.numero, c.emissao, c.vencimento, c.valor ? c.valor->toVariant() : QVariant(), c.banco,
                       c.agencia, c.conta});
    m_lista->setRows(std::move(linhas));
    // Makes the last row current, for example index 4 of five rows; an empty list has no row to
    // select.
    if (m_lista->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_lista->index(m_lista->rowCount() - 1, 0));
    EdTotal->setText(financeiro::TextoTotal(cheques.total));
    return cheques.ultimaConta;
}

void TFrCheque::EdBanEnter()
{
    EdDescBan->clear();
    // With an account filled in from the customer's cheques, entering the box clears only the
    // bank's description, which EdBanExit() writes again.
    if (m_temCheques)
        return;
    for (QLineEdit *e : {EdBan, EdAgencia, EdConta, EdnumChq})
        e->clear();
    fecharCheque();
}

// Shows the bank's description for the code typed. An unknown code opens the bank register with
// that code, and leaving it without a result keeps the text typed and the description blank.
void TFrCheque::EdBanExit()
{
    const QString texto = trimBlanks(EdBan->text());
    if (texto.isEmpty())
        return;
    std::optional<financeiro::Banco> banco;
    if (!platform::runOrShowError([&] { banco = financeiro::BancoPorCodigo(texto); }))
        return;
    if (!banco) {
        const QString retorno = TFrCadastroGeral::Abrir(QStringLiteral("Bancos"), QStringLiteral("BANCO"),
                                                        QStringLiteral("COD_BAN"), QStringLiteral("DESC_BAN"),
                                                        QStringLiteral("FrCadCheques"), texto);
        if (retorno.isEmpty())
            return;
        // The code the register saved, which the user may have changed there: looked up once.
        EdBan->setText(retorno);
        if (!platform::runOrShowError([&] { banco = financeiro::BancoPorCodigo(retorno); }) || !banco)
            return;
    }
    // Replaces the typed text with the code as the bank's record has it, because the cheque lookup
    // and new cheques take the bank from this box.
    EdBan->setText(banco->codigo);
    EdDescBan->setText(banco->descricao);
}

// Going back to the number drops the cheque in hand with its unsaved changes; leaving the box
// looks it up again.
void TFrCheque::EdnumChqEnter() { fecharCheque(); }

// Opens the cheque that the four boxes identify. Only a number that NumeroChequeAceito() refuses
// returns false; an empty number or a failed lookup returns true without opening a cheque.
bool TFrCheque::EdnumChqExit()
{
    // Blanked before anything else, so that the due date of the previous cheque does not carry
    // over to a new one.
    MeDtVencto->setDate(QDate());
    const QString numero = trimBlanks(EdnumChq->text());
    if (numero.isEmpty())
        return true;
    if (!financeiro::NumeroChequeAceito(numero, DMQ ? DMQ->Lingua : 0)) {
        Mensagem(QStringLiteral("O Número do cheque deve ter 6 Dígitos!"));
        return false;
    }
    std::optional<financeiro::Cheque> achado;
    if (!platform::runOrShowError(
            [&] { achado = financeiro::AcharCheque(EdBan->text(), EdAgencia->text(), EdConta->text(), numero); }))
        return true;
    // Needed although EdnumChqEnter() does the same, since DBGrid1DblClick() comes here directly.
    // It must stand before the next two lines, because it locks the value and disables Ok.
    fecharCheque();
    DBEdit4->setReadOnly(false);
    BuOK->setEnabled(true);
    if (!achado) {
        // A new cheque takes its key from the boxes and leaves id alone, as it has no stored row
        // yet. Excluir stays disabled from fecharCheque().
        financeiro::Cheque c;
        if (!Cliente.isEmpty())
            c.codCli = platform::codeNumber(Cliente);
        c.banco = trimBlanks(EdBan->text());
        c.agencia = trimBlanks(EdAgencia->text());
        c.conta = trimBlanks(EdConta->text());
        c.numero = numero;
        c.emissao = MeDtEmi->date();
        m_cheque = c;
        return true;
    }
    // A found cheque overwrites the holder and both dates on screen. Its value goes through the
    // binding, and only on this path is Excluir enabled.
    m_cheque = *achado;
    EdCorrentista->setText(trimBlanks(achado->nome));
    MeDtEmi->setDate(achado->emissao);
    MeDtVencto->setDate(achado->vencimento);
    m_valor->setValue(achado->valor ? achado->valor->toVariant() : QVariant());
    BuExcluir->setEnabled(true);
    return true;
}

bool TFrCheque::MeDtEmiExit()
{
    if (!m_cheque)
        return true; // nothing in hand to write the date into
    if (!ValidaData(MeDtEmi->maskedText()))
        return false;
    m_cheque->emissao = MeDtEmi->date();
    return true;
}

// The due date shown: a valid date not before the issue date (messages shown), or false.
bool TFrCheque::vencimentoValido(QDate &vencimento)
{
    if (!ValidaData(MeDtVencto->maskedText()))
        return false;
    // Written before the comparison below, so it may hold a refused date; callers may use it only
    // when the result is true.
    vencimento = MeDtVencto->date();
    // The date on screen counts first, then the one in the cheque. If neither is valid there is
    // nothing to compare with and the due date passes. This reads m_cheque, so callers must have a
    // cheque in hand.
    const QDate emissao = MeDtEmi->date().isValid() ? MeDtEmi->date() : m_cheque->emissao;
    if (emissao.isValid() && !financeiro::VencimentoAceito(emissao, vencimento)) {
        Mensagem(QStringLiteral("A Data de Vencimento não pode ser Menor que a Data do Cadastro"));
        return false;
    }
    return true;
}

bool TFrCheque::MeDtVenctoExit()
{
    if (!m_cheque)
        return true;
    // Set before the check, so that even a refused attempt counts as having left the field; from
    // then on Ok demands a valid due date.
    m_vencimentoDeixado = true;
    QDate vencimento;
    if (!vencimentoValido(vencimento))
        return false;
    m_cheque->vencimento = vencimento;
    return true;
}

void TFrCheque::BuOKClick()
{
    // The holder is checked even with no cheque in hand, and a missing name ends here without
    // refreshing the list.
    if (trimBlanks(EdCorrentista->text()).isEmpty()) {
        Mensagem(QStringLiteral("Falta informar o nome do correntista!"));
        m_focus->moveFocus(EdCorrentista);
        return;
    }
    if (m_cheque) {
        // The checks fill a copy. A refused value or date, a declined change or a failed save
        // therefore leaves m_cheque as it was, still open for correction.
        financeiro::Cheque c = *m_cheque;
        try {
            c.valor = financeiro::ValorDigitado(*m_valor);
        } catch (const financeiro::ErroDigitado &e) {
            Mensagem(e.message());
            m_focus->moveFocus(DBEdit4);
            return;
        }
        // The dates shown are written, once they pass the checks their fields make.
        if (!ValidaData(MeDtEmi->maskedText())) {
            m_focus->moveFocus(MeDtEmi);
            return;
        }
        c.emissao = MeDtEmi->date();
        // Starts from no date so that the stored one does not survive by accident. If the box is
        // blank and was never left, the test below is skipped and the cheque is saved without a
        // due date; if it was left, the blank has to pass vencimentoValido().
        c.vencimento = QDate();
        // A blank due date is no date only while its field was never left.
        if ((!MeDtVencto->isBlank() || m_vencimentoDeixado) && !vencimentoValido(c.vencimento)) {
            m_focus->moveFocus(MeDtVencto);
            return;
        }
        c.nome = trimBlanks(EdCorrentista->text());
        // Only a cheque already stored asks for confirmation. Declining moves to Cancelar and
        // keeps the cheque in hand.
        const bool achado = c.id != 0;
        if (achado && !ConfirmaAlteracao()) {
            m_focus->moveFocus(BuCancelar);
        } else if (platform::runOrShowError([&] { financeiro::SalvarCheque(c); })) {
            // The account texts stay and the focus returns to the number, ready for the next
            // cheque of the same account.
            fecharCheque();
            m_focus->moveFocus(EdnumChq, true);
        }
    }
    // Also reached after a declined or failed save, so the list is read again in those cases too.
    AtualizaGrid();
}

void TFrCheque::BuExcluirClick()
{
    // Past this test m_cheque is set and its id is that of a stored cheque, which the deletion
    // below relies on.
    if (estado() != Estado::Achado)
        return;
    if (ConfirmaExclusao()) {
        if (platform::runOrShowError([this] { financeiro::ExcluirCheque(m_cheque->id); })) {
            // Comes after the deletion, because that reads the id from m_cheque and this empties
            // it.
            fecharCheque();
            m_focus->moveFocus(EdnumChq, true);
        }
    } else {
        m_focus->moveFocus(BuCancelar);
    }
    AtualizaGrid();
}

// Clears nothing itself: entering the customer box runs EdCodCliEnter(), which drops the cheque
// and empties the texts.
void TFrCheque::BuCancelarClick() { m_focus->moveFocus(EdCodCli, true); }

void TFrCheque::DBGrid1DblClick()
{
    const int linha = DBGrid1->currentIndex().row();
    // With no current cell the row is -1, so a double click then does nothing.
    if (linha < 0 || linha >= m_lista->rowCount())
        return;
    // Rebuilds the cheque's key from the row's hidden positions and its number, then runs the
    // number's exit handler directly, since setting texts moves no focus. The cheque is thus read
    // again from the database, not taken from the list.
    EdBan->setText(m_lista->value(linha, 4).toString());
    EdAgencia->setText(m_lista->value(linha, 5).toString());
    EdConta->setText(m_lista->value(linha, 6).toString());
    EdnumChq->setText(m_lista->value(linha, 0).toString());
    EdnumChqExit();
}

// Reached by closing in either way; a cheque not saved by Ok is dropped here, so the next showing
// starts with none in hand.
void TFrCheque::done(int r)
{
    fecharCheque();
    QDialog::done(r);
}
