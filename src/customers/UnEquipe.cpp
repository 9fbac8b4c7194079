/*
 * Builds the team member form, where the key is a masked ID typed by the user and not a number
 * proposed by the program. Entering the ID field drops the open member; leaving it checks the ID
 * and loads or starts that member through m_reg. The exit checks return false to hold the focus on
 * a bad value, so dates, CEP and the related IDs are tested before the user moves on. Saving and
 * deleting end by returning to the ID field, which makes the form ready for the next member.
 */
#include "customers/UnEquipe.h"

#include "customers/EquipeDados.h"
#include "data/Cadastro.h"
#include "data/Mensagem.h"
#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "data/UnPesquisa.h"
#include "platform/Clock.h"
#include "platform/FieldBindings.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyboardConvention.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterController.h"
#include "platform/RegisterWidgets.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

// Starts as null and is defined once here for the rest of the program to share.
TFrEquipe *FrEquipe = nullptr;

using platform::RegisterController;

namespace {

// The member ID's mask, also given to the sponsor and supervisor IDs: a member's ID may have six
// digits after the dash, and a sponsor's field must take every member's ID.
const QString MascaraId = QStringLiteral("00\\-000000#;1;_");

// Gives DtAp, DtAniver and DtCasamento the same construction flag and width, so a change made here
// reaches the three of them.
platform::DateMaskEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *d = new platform::DateMaskEdit(parent, true);
    d->setObjectName(QString::fromLatin1(name));
    d->setMaximumWidth(100);
    return d;
}

} // namespace

TFrEquipe::TFrEquipe(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrEquipe"));
    setWindowTitle(QStringLiteral("Cadastro de Equipe"));

    EdCod = platform::namedEdit(this, "EdCod");
    // The mask is written in edit-mask notation and has to be converted, because QLineEdit gives
    // some of the same characters another meaning.
    EdCod->setInputMask(platform::inputMaskFromEditMask(MascaraId));
    // The bold font is made once from the ID field's own font and used again for the name, so the
    // two match.
    QFont negrito = EdCod->font();
    negrito.setBold(true);
    EdCod->setFont(negrito);
    EdCod->setMaximumWidth(110);
    const platform::CodeSearch busca = platform::addCodeSearch(EdCod, QStringLiteral("Localizar"));
    Localizar1 = busca.item;
    BuLocalizar = busca.button;
    DtAp = dateEdit(this, "DtAp");
    DBEdit1 = platform::namedEdit(this, "DBEdit1");
    DBEdit1->setFont(negrito);
    DtAniver = dateEdit(this, "DtAniver");
    DBEdit6 = platform::namedEdit(this, "DBEdit6");
    DBEdit18 = platform::namedEdit(this, "DBEdit18");
    DBEdit18->setMaximumWidth(100);
    DBEdit7 = platform::namedEdit(this, "DBEdit7");
    DBEdit8 = platform::namedEdit(this, "DBEdit8");
    DBEdit10 = platform::namedEdit(this, "DBEdit10");
    DBEdit5 = platform::namedEdit(this, "DBEdit5");
    DBEdit11 = platform::namedEdit(this, "DBEdit11");
    DBEdit12 = platform::namedEdit(this, "DBEdit12");
    DBEdit13 = platform::namedEdit(this, "DBEdit13");
    DtCasamento = dateEdit(this, "DtCasamento");
    DBEdit14 = platform::namedEdit(this, "DBEdit14");
    DBEdit9 = platform::namedEdit(this, "DBEdit9");
    DBEdit2 = platform::namedEdit(this, "DBEdit2");
    DBEdit3 = platform::namedEdit(this, "DBEdit3");
    DBEdit15 = platform::namedEdit(this, "DBEdit15");
    DBEdit4 = platform::namedEdit(this, "DBEdit4");
    DBEdit17 = platform::namedEdit(this, "DBEdit17");
    DBEdit16 = platform::namedEdit(this, "DBEdit16");
    for (QLineEdit *e : {DBEdit2, DBEdit15, DBEdit17})
        e->setMaximumWidth(110);

    BuIncluir = platform::namedButton(this, "BuIncluir", QStringLiteral("&Ok"));
    BuExcluir = platform::namedButton(this, "BuExcluir", QStringLiteral("&Excluir"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("&Fechar"));

    auto *grid = new QGridLayout;
    // Current grid row, shared by reference with the two helpers below. The calls must therefore
    // stay in screen order, with an increment between rows.
    int linha = 0;
    // Puts a label in column col and its field in the next one. Two pairs fit on a row, starting
    // at columns 0 and 2; a field with span 3, such as Filhos, covers columns 1 to 3. It does not
    // advance the row.
    const auto par = [&](const QString &texto, QWidget *w, int col, int span = 1) {
        grid->addWidget(platform::buddyLabel(this, texto, w), linha, col);
        grid->addWidget(w, linha, col + 1, 1, span);
    };
    auto *id = new QHBoxLayout;
    id->addWidget(EdCod);
    id->addWidget(BuLocalizar);
    id->addStretch();
    grid->addWidget(platform::buddyLabel(this, QStringLiteral("ID"), EdCod), linha, 0);
    grid->addLayout(id, linha, 1);
    par(QStringLiteral("Cadastro"), DtAp, 2);
    ++linha;
    par(QStringLiteral("Nome"), DBEdit1, 0);
    par(QStringLiteral("Aniversário"), DtAniver, 2);
    ++linha;
    par(QStringLiteral("Endereço"), DBEdit6, 0);
    par(QStringLiteral("CEP"), DBEdit18, 2);
    ++linha;
    par(QStringLiteral("Cidade"), DBEdit7, 0);
    par(QStringLiteral("Profissão"), DBEdit8, 2);
    ++linha;
    par(QStringLiteral("Fone Residencial"), DBEdit10, 0);
    par(QStringLiteral("Fone Comercial"), DBEdit5, 2);
    ++linha;
    par(QStringLiteral("Celular"), DBEdit11, 0);
    par(QStringLiteral("E-mail"), DBEdit12, 2);
    ++linha;
    par(QStringLiteral("Cônjuge"), DBEdit13, 0);
    par(QStringLiteral("Casamento"), DtCasamento, 2);
    ++linha;
    par(QStringLiteral("Filhos"), DBEdit14, 0, 3);
    ++linha;
    par(QStringLiteral("Observações"), DBEdit9, 0, 3);
    ++linha;
    // Places an ID and a name side by side in one cell across columns 1 to 3. Unlike par it moves
    // to the next row itself, so its three calls fill rows 9, 10 and 11 without increments between
    // them.
    const auto patrocinio = [&](const QString &texto, QLineEdit *idEdit, QLineEdit *nome) {
        grid->addWidget(platform::buddyLabel(this, texto, idEdit), linha, 0);
        auto *h = new QHBoxLayout;
        h->addWidget(idEdit);
        h->addWidget(nome, 1);
        grid->addLayout(h, linha, 1, 1, 3);
        ++linha;
    };
    patrocinio(QStringLiteral("1º Patrocinador"), DBEdit2, DBEdit3);
    patrocinio(QStringLiteral("2º Patrocinador"), DBEdit15, DBEdit4);
    patrocinio(QStringLiteral("Supervisor"), DBEdit17, DBEdit16);
    // Both field columns share the spare width equally, while the label columns keep their natural
    // size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {BuIncluir, BuExcluir, BuFechar})
        botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(botoes);
    resize(700, minimumSizeHint().height());

    // Tab order by screen position, each sponsor ID followed by its name. A new field must be
    // entered here too.
    QWidget *ordem[] = {EdCod,    DtAp,     DBEdit1,  DtAniver, DBEdit6,     DBEdit18,  DBEdit7, DBEdit8, DBEdit10,
                        DBEdit5,  DBEdit11, DBEdit12, DBEdit13, DtCasamento, DBEdit14,  DBEdit9, DBEdit2, DBEdit3,
                        DBEdit15, DBEdit4,  DBEdit17, DBEdit16, BuIncluir,   BuExcluir, BuFechar};
    // The 25 entries make 24 pairs. The test on i + 1 stops before reading past the end.
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    m_focus = new platform::FocusHandlers(this);
    m_reg = new RegisterController(MensagensCadastro(), this);
    m_reg->setTable(QStringLiteral("Equipe"), QStringLiteral("id"));
    // The ID is typed by the user and contains a dash, so automatic numbering is switched off and
    // the code is handled as text, not as a number.
    m_reg->setNumbering(RegisterController::Numbering::None);
    m_reg->setNumericCode(false);
    m_reg->setButtons(BuIncluir, BuExcluir);
    m_reg->setFocusHandlers(m_focus);
    m_reg->setRequired({QStringLiteral("nome")});
    platform::FieldBinder &b = m_reg->binder();
    // The same mask as the ID field, converted once for the three related IDs, so that an ID
    // accepted as a key also fits in those fields.
    const QString mascaraId = platform::inputMaskFromEditMask(MascaraId);
    b.bind<platform::DateBinding>(QStringLiteral("dataapre"), DtAp);
    b.bindText(QStringLiteral("nome"), DBEdit1);
    b.bind<platform::DateBinding>(QStringLiteral("aniver"), DtAniver);
    b.bindText(QStringLiteral("endereco"), DBEdit6);
    // In edit-mask notation 0 is a required digit and 9 an optional one: five digits, the dash,
    // then up to three more, as in 12345-678.
    b.bindMasked(QStringLiteral("CEP"), DBEdit18, platform::inputMaskFromEditMask(QStringLiteral("00000\\-999;1;_")),
                 true);
    b.bindText(QStringLiteral("cidade"), DBEdit7);
    b.bindText(QStringLiteral("profissao"), DBEdit8);
    b.bindText(QStringLiteral("telefone"), DBEdit10);
    b.bindText(QStringLiteral("fonepro"), DBEdit5);
    b.bindText(QStringLiteral("celular"), DBEdit11);
    b.bindText(QStringLiteral("email"), DBEdit12);
    b.bindText(QStringLiteral("conjuge"), DBEdit13);
    b.bind<platform::DateBinding>(QStringLiteral("anivercasamento"), DtCasamento);
    b.bindText(QStringLiteral("Filhos"), DBEdit14);
    b.bindText(QStringLiteral("obs"), DBEdit9);
    b.bindMasked(QStringLiteral("1PatrocinadorID"), DBEdit2, mascaraId, true);
    b.bindText(QStringLiteral("1PatrocinadorNome"), DBEdit3);
    b.bindMasked(QStringLiteral("2PatrocinadorID"), DBEdit15, mascaraId, true);
    b.bindText(QStringLiteral("2PatrocinadorNome"), DBEdit4);
    b.bindMasked(QStringLiteral("supervisorID"), DBEdit17, mascaraId, true);
    b.bindText(QStringLiteral("supervisorNome"), DBEdit16);

    m_focus->onEnter(EdCod, [this] { EdCodEnter(); });
    // Registered as a check and not as a plain exit handler, since an incomplete ID must be able
    // to keep the focus.
    m_focus->onExitCheck(EdCod, [this] { return EdCodExit(); });
    m_focus->onExitCheck(DtAp, [this] { return DtApExit(); });
    m_focus->onExitCheck(DtAniver, [this] { return DtAniverExit(); });
    m_focus->onExitCheck(DtCasamento, [this] { return DtCasamentoExit(); });
    // The flag chooses the rule: the CEP is measured against its own mask, while the three IDs in
    // the loop below must be complete member IDs.
    m_focus->onExitCheck(DBEdit18, [this] { return sairMascara(DBEdit18, false); });
    for (QLineEdit *e : {DBEdit2, DBEdit15, DBEdit17})
        m_focus->onExitCheck(e, [this, e] { return sairMascara(e, true); });
    platform::KeyboardConvention::install(this);

    connect(BuIncluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuIncluirClick(); }));
    connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    m_focus->onWayOut(BuFechar, [this] { reject(); });
    connect(BuLocalizar, &QToolButton::clicked, Localizar1, &QAction::trigger);
    connect(Localizar1, &QAction::triggered, this, m_focus->guarded([this] { Localizar1Click(); }));

    TraduzirForm(this);
}

// Needs no closeRow() of its own, because entering the ID field already closes the row.
void TFrEquipe::FormShow() { voltarAoId(); }

void TFrEquipe::voltarAoId() { m_focus->moveFocus(EdCod, true); }

// Entering the ID: the open member is dropped (unsaved edits without a question), today is
// proposed as the registration date. No ID is proposed: the one in the field stays (the tree's
// "Detalhes" writes one there).
void TFrEquipe::EdCodEnter()
{
    // The row is closed before the dates are set, so they are written to an empty form and not
    // into the member that was open.
    m_reg->closeRow();
    DtCasamento->setDate(QDate());
    DtAniver->setDate(QDate());
    DtAp->setDate(platform::Clock::today());
    EdCod->selectAll();
}

bool TFrEquipe::EdCodExit()
{
    // With an input mask, text() still returns the dash when nothing was typed. Emptiness is
    // therefore judged by the digits, and a field without any lets the focus go without loading.
    const QString id = EdCod->text().trimmed();
    if (DigitosId(id).isEmpty())
        return true;
    // An ID such as 12-345 stops here: the message is shown and the returned false keeps the user
    // in the field. 12-345678 goes on to be loaded.
    if (!IdEquipeCompleto(id)) {
        Mensagem(QStringLiteral("O ID deve ter dois dígitos, o traço e seis ou sete dígitos."));
        return false;
    }
    // Taken before loadCode() can change the open row. Coming back through the field with the same
    // member open must not replace the registration date. If nothing could be loaded the focus may
    // still leave, with no date proposed.
    const bool jaAberto = m_reg->hasRow() && m_reg->code() == id;
    if (!m_reg->loadCode(id) || jaAberto)
        return true;
    // A new member: the binder cleared the fields; registration is today, saved with the row.
    if (m_reg->state() == RegisterController::State::New)
        DtAp->setDate(platform::Clock::today());
    return true;
}

// A date field: blank is no date; a partly typed or impossible one keeps the focus.
bool TFrEquipe::sairData(platform::DateMaskEdit *edit)
{
    // Without an open member the field holds nothing that could be saved, so its content does not
    // matter and the focus is free to leave.
    if (!m_reg->hasRow() || edit->isBlank())
        return true;
    // A half-filled mask is caught here with its own message, so ValidaData() receives just
    // complete text and decides whether that day exists.
    if (!edit->hasAcceptableInput()) {
        Mensagem(QStringLiteral("A data não é válida!"));
        return false;
    }
    return ValidaData(edit->maskedText());
}

// The returned value is what onExitCheck() uses to let the focus go or hold it.
bool TFrEquipe::DtApExit() { return sairData(DtAp); }
bool TFrEquipe::DtAniverExit() { return sairData(DtAniver); }
bool TFrEquipe::DtCasamentoExit() { return sairData(DtCasamento); }

// The CEP and the sponsor and supervisor IDs: blank, or filled as their mask asks.
bool TFrEquipe::sairMascara(QLineEdit *edit, bool id)
{
    // Untouched, the field keeps what is stored, even a value its mask cannot show whole.
    const platform::FieldBinding *b = m_reg->binder().bindingOf(edit);
    // Passes when there is no member, when no digit was typed or when the binding reports no
    // change. The last case lets the user walk through a field holding an old value that does not
    // fit the mask, without being forced to correct it. A field without a binding counts as
    // changed.
    if (!m_reg->hasRow() || DigitosId(edit->text()).isEmpty() || (b && !b->changed()))
        return true;
    // A plain mask test is not enough for the IDs, so they go through the same IdEquipeCompleto()
    // as the key field.
    if (id ? IdEquipeCompleto(edit->text()) : edit->hasAcceptableInput())
        return true;
    Mensagem(QStringLiteral("O valor digitado não é válido."));
    return false;
}

void TFrEquipe::BuIncluirClick()
{
    // OK without an open member does nothing, not even move the focus.
    if (!m_reg->hasRow())
        return;
    if (RegisterController::leftForMending(m_reg->save()))
        return; // the member stays open as it was
    voltarAoId();
}

// Others that name the deleted member as sponsor or supervisor keep that ID.
void TFrEquipe::BuExcluirClick()
{
    // The form goes back to the ID field only when remove() reports success; otherwise the focus
    // is left where it was.
    if (m_reg->remove())
        voltarAoId();
}

void TFrEquipe::Localizar1Click()
{
    // The search window is a shared instance, so table, key and name columns are set on every
    // call; another form may have left its own there.
    TFrPesquisa *p = TFrPesquisa::instance();
    p->Tabela = QStringLiteral("EQUIPE");
    p->Chave = QStringLiteral("ID");
    p->Nome = QStringLiteral("NOME");
    // Cleared before exec(), or closing the window without a choice would return the code picked
    // in an earlier search.
    p->CodRetorno.clear();
    p->exec();
    if (p->CodRetorno.isEmpty())
        return;
    EdCod->setText(p->CodRetorno);
    EdCod->selectAll();
    // Setting the text does not trigger the exit handler, so it is called here to load the member.
    // If it refuses the ID, the focus does not move on to the registration date.
    if (EdCodExit())
        m_focus->moveFocus(DtAp);
}
