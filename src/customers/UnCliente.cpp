/*
 * Builds the customer form and takes one row at a time from code entry through editing to saving.
 * Focus entering EdCod drops the open row and proposes a code; leaving it loads that code,
 * existing or new, through m_reg, whose binder ties columns to widgets. Shortcuts save the row
 * first, run another window with the code in CodigoAtalho, then read the row again. A referral can
 * instead start a new customer, with its credit waiting in m_creditoIndicacao until that customer
 * is saved or abandoned.
 */
#include "customers/UnCliente.h"

#include "customers/ClienteDados.h"
#include "data/Cadastro.h"
#include "data/Mensagem.h"
#include "data/RotData.h"
#include "data/UnPesquisa.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/FieldBindings.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/MaskedEdit.h"
#include "platform/Picture.h"
#include "platform/RegisterController.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// Starts as null. The GlobalWindow base takes this variable as a template argument, so it must
// stay a namespace-scope variable with external linkage.
TFrCliente *FrCliente = nullptr;

using platform::RegisterController;

namespace {

// Changes a copy of the widget's current font, so family and size stay as they were and just the
// weight differs.
void bold(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

} // namespace

// Order matters here: widgets are created first, since the layouts, tab order, bindings and
// handlers further down all store pointers to them. The controller and focus handlers must exist
// before the handlers are registered and before atualizarAtalhos() runs, because that method reads
// m_reg.
TFrCliente::TFrCliente(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrCliente"));
    setWindowTitle(QStringLiteral("Cadastro de Clientes"));

    // Header: code, referred by, presentation, name, birthday.
    EdCod = platform::namedEdit(this, "EdCod", 9);
    bold(EdCod);
    EdCod->setMaximumWidth(90);
    LbCod = platform::buddyLabel(this, QStringLiteral("Código"), EdCod);
    // The search comes as an action and a button. Both are kept, because the button is later wired
    // to trigger the action.
    const platform::CodeSearch busca = platform::addCodeSearch(EdCod, QStringLiteral("Localizar"));
    Localizar1 = busca.item;
    BuLocalizar = busca.button;
    DBEdit2 = platform::namedEdit(this, "DBEdit2");
    DtAp = new platform::DateMaskEdit(this);
    DtAp->setObjectName(QStringLiteral("DtAp"));
    DBEdit1 = platform::namedEdit(this, "DBEdit1");
    bold(DBEdit1);
    DtAniver = new platform::DateMaskEdit(this);
    DtAniver->setObjectName(QStringLiteral("DtAniver"));

    // Labels sit on even grid rows and their fields on the odd row below: 0 and 1 for the code
    // line, 2 and 3 for the name line. The name spans columns 0 and 1, and column 1 takes the
    // spare width.
    auto *header = new QGridLayout;
    header->addWidget(LbCod, 0, 0);
    auto *code = new QHBoxLayout;
    code->addWidget(EdCod);
    code->addWidget(BuLocalizar);
    code->addStretch();
    header->addLayout(code, 1, 0);
    header->addWidget(platform::buddyLabel(this, QStringLiteral("Indicado(a) por"), DBEdit2), 0, 1);
    header->addWidget(DBEdit2, 1, 1);
    header->addWidget(platform::buddyLabel(this, QStringLiteral("Apresentação"), DtAp), 0, 2);
    header->addWidget(DtAp, 1, 2);
    header->addWidget(platform::buddyLabel(this, QStringLiteral("Nome"), DBEdit1), 2, 0, 1, 2);
    header->addWidget(DBEdit1, 3, 0, 1, 2);
    header->addWidget(platform::buddyLabel(this, QStringLiteral("Aniversário"), DtAniver), 2, 2);
    header->addWidget(DtAniver, 3, 2);
    header->setColumnStretch(1, 1);

    // Page "Informações": address, contact and family groups.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages are created without a parent because addTab() hands them to the tab widget, which
    // owns them from then on.
    TsInformacoes = new QWidget;
    TsInformacoes->setObjectName(QStringLiteral("TsInformacoes"));
    TsFotos = new QWidget;
    TsFotos->setObjectName(QStringLiteral("TsFotos"));
    PageControl1->addTab(TsInformacoes, QStringLiteral("Informações"));
    PageControl1->addTab(TsFotos, QStringLiteral("Fotos"));

    auto *endereco = new QGroupBox(QStringLiteral("Endereço"), TsInformacoes);
    endereco->setObjectName(QStringLiteral("GbEndereco"));
    DBEdit6 = platform::namedEdit(endereco, "DBEdit6");
    DBEdit7 = platform::namedEdit(endereco, "DBEdit7");
    DBEdit4 = platform::namedEdit(endereco, "DBEdit4");
    DBEdit15 = platform::namedEdit(endereco, "DBEdit15");
    DBEdit3 = platform::namedEdit(endereco, "DBEdit3");
    DBEdit3->setMaximumWidth(50);
    // Passing the group box to the layout's constructor installs the layout on it, so no
    // setLayout() call is needed. The other groups and both pages do the same.
    auto *fe = new QFormLayout(endereco);
    fe->addRow(platform::buddyLabel(endereco, QStringLiteral("Endereço"), DBEdit6), DBEdit6);
    fe->addRow(platform::buddyLabel(endereco, QStringLiteral("Bairro"), DBEdit7), DBEdit7);
    fe->addRow(platform::buddyLabel(endereco, QStringLiteral("CEP"), DBEdit4), DBEdit4);
    fe->addRow(platform::buddyLabel(endereco, QStringLiteral("Cidade"), DBEdit15), DBEdit15);
    fe->addRow(platform::buddyLabel(endereco, QStringLiteral("Estado"), DBEdit3), DBEdit3);

    auto *contato = new QGroupBox(QStringLiteral("Contato"), TsInformacoes);
    contato->setObjectName(QStringLiteral("GbContato"));
    DBEdit8 = platform::namedEdit(contato, "DBEdit8");
    DBEdit10 = platform::namedEdit(contato, "DBEdit10");
    DBEdit5 = platform::namedEdit(contato, "DBEdit5");
    DBEdit11 = platform::namedEdit(contato, "DBEdit11");
    DBEdit12 = platform::namedEdit(contato, "DBEdit12");
    // The "#" target leads nowhere. It just gives the text its link look, while the click itself
    // is caught in eventFilter() and handled by Label16Click().
    Label16 = new QLabel(QStringLiteral("<a href=\"#\">E-mail</a>"), contato);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label16->setTextFormat(Qt::RichText);
    Label16->setCursor(Qt::PointingHandCursor);
    Label16->setBuddy(DBEdit12);
    auto *fc = new QFormLayout(contato);
    fc->addRow(platform::buddyLabel(contato, QStringLiteral("Profissão"), DBEdit8), DBEdit8);
    fc->addRow(platform::buddyLabel(contato, QStringLiteral("Fone Resi."), DBEdit10), DBEdit10);
    fc->addRow(platform::buddyLabel(contato, QStringLiteral("Fone Com."), DBEdit5), DBEdit5);
    fc->addRow(platform::buddyLabel(contato, QStringLiteral("Celular"), DBEdit11), DBEdit11);
    fc->addRow(Label16, DBEdit12);

    auto *familia = new QGroupBox(QStringLiteral("Família"), TsInformacoes);
    familia->setObjectName(QStringLiteral("GbFamilia"));
    DBEdit13 = platform::namedEdit(familia, "DBEdit13");
    DtCasamento = new platform::DateMaskEdit(familia);
    DtCasamento->setObjectName(QStringLiteral("DtCasamento"));
    DtCasamento->setMaximumWidth(110);
    DBEdit14 = platform::namedEdit(familia, "DBEdit14");
    DBEdit9 = platform::namedEdit(familia, "DBEdit9");
    auto *ff = new QFormLayout(familia);
    ff->addRow(platform::buddyLabel(familia, QStringLiteral("Cônjuge"), DBEdit13), DBEdit13);
    ff->addRow(platform::buddyLabel(familia, QStringLiteral("Casamento"), DtCasamento), DtCasamento);
    ff->addRow(platform::buddyLabel(familia, QStringLiteral("Filhos"), DBEdit14), DBEdit14);
    ff->addRow(platform::buddyLabel(familia, QStringLiteral("Observações"), DBEdit9), DBEdit9);

    auto *info = new QGridLayout(TsInformacoes);
    info->addWidget(endereco, 0, 0);
    info->addWidget(contato, 0, 1);
    info->addWidget(familia, 1, 0, 1, 2);

    // Page "Fotos": the before and after pictures, scaled to fit.
    auto *antes = new QGroupBox(QStringLiteral("Antes"), TsFotos);
    antes->setObjectName(QStringLiteral("GbAntes"));
    DBImage1 = new platform::PictureBox(platform::PictureBox::Mode::FitKeepingProportions, antes);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    (new QVBoxLayout(antes))->addWidget(DBImage1);
    auto *depois = new QGroupBox(QStringLiteral("Depois"), TsFotos);
    depois->setObjectName(QStringLiteral("GbDepois"));
    DBImage2 = new platform::PictureBox(platform::PictureBox::Mode::FitKeepingProportions, depois);
    DBImage2->setObjectName(QStringLiteral("DBImage2"));
    (new QVBoxLayout(depois))->addWidget(DBImage2);
    auto *fotos = new QHBoxLayout(TsFotos);
    fotos->addWidget(antes);
    fotos->addWidget(depois);

    // Buttons and the shortcut menu.
    BuIncluir = platform::namedButton(this, "BuIncluir", QStringLiteral("OK"));
    BuAtalhos = new QToolButton(this);
    BuAtalhos->setObjectName(QStringLiteral("BuAtalhos"));
    BuAtalhos->setText(QStringLiteral("Atalhos"));
    // With InstantPopup a plain click opens the menu, so the button needs no clicked handler of
    // its own.
    BuAtalhos->setPopupMode(QToolButton::InstantPopup);
    PMAtalhos = new QMenu(this);
    PMAtalhos->setObjectName(QStringLiteral("PMAtalhos"));
    // Creates a menu entry and gives it an object name. That name often differs from the field
    // holding the action: Indicacoes1 is named "BuIndicacao" and Cheques1 "BuCheque". Code that
    // looks an action up by name must use the string passed here.
    auto item = [this](const char *name, const QString &text) {
        QAction *a = PMAtalhos->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    Indicacoes1 = item("BuIndicacao", QStringLiteral("Indicações"));
    PMAtalhos->addSeparator();
    Vendas1 = item("BuVendas", QStringLiteral("Vendas"));
    VendasCLP1 = item("BuVendaCLP", QStringLiteral("Vendas CLP"));
    VendasGOLD1 = item("VendasGOLD1", QStringLiteral("Vendas GOLD"));
    PMAtalhos->addSeparator();
    Acompanhamento1 = item("BuAcompanhamento", QStringLiteral("Acompanhamento"));
    PMAtalhos->addSeparator();
    Cheques1 = item("BuCheque", QStringLiteral("Cheques"));
    BoletosBancrios1 = item("BoletosBancrios1", QStringLiteral("Boletos Bancários"));
    PMAtalhos->addSeparator();
    Fotos1 = item("Fotos1", QStringLiteral("Fotos"));
    BuAtalhos->setMenu(PMAtalhos);
    BuExcluir = platform::namedButton(this, "BuExcluir", QStringLiteral("Excluir"));
    Bucancelar = platform::namedButton(this, "Bucancelar", QStringLiteral("Cancelar"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("Fechar"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BuIncluir);
    buttons->addWidget(BuAtalhos);
    buttons->addWidget(BuExcluir);
    buttons->addWidget(Bucancelar);
    buttons->addWidget(BuFechar);
    // The menu button as wide and tall as its neighbours, so that its arrow does not crowd the text.
    BuAtalhos->setMinimumSize(BuFechar->sizeHint());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    // The stretch of 1 gives the tab pages the extra height when the window grows, while header
    // and buttons keep theirs.
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    resize(720, 520);

    // The Tab key follows this array, which is the reading order of the screen and not the order
    // of creation. A new input field has to be added here as well, or it falls outside this chain.
    QWidget *ordem[] = {EdCod,       DBEdit2,  DtAp,    DBEdit1,   DtAniver,  DBEdit6,   DBEdit7,    DBEdit4,
                        DBEdit15,    DBEdit3,  DBEdit8, DBEdit10,  DBEdit5,   DBEdit11,  DBEdit12,   DBEdit13,
                        DtCasamento, DBEdit14, DBEdit9, BuIncluir, BuAtalhos, BuExcluir, Bucancelar, BuFechar};
    // Links neighbours in pairs, so the 24 entries give 23 calls. Testing i + 1 instead of i keeps
    // ordem[i + 1] inside the array on the last round.
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    // The row of Cliente and its fields.
    m_focus = new platform::FocusHandlers(this);
    m_reg = new RegisterController(MensagensCadastro(), this);
    m_reg->setTable(QStringLiteral("Cliente"), QStringLiteral("cod_cli"));
    m_reg->setButtons(BuIncluir, BuExcluir);
    m_reg->setFocusHandlers(m_focus);
    m_reg->setRequired({QStringLiteral("nome")});
    // From here on the column names are the link between row and screen. They are also the keys by
    // which CriarClienteIndicacao() finds a field, so renaming one here breaks the prefilling of
    // that field for a referred customer.
    platform::FieldBinder &b = m_reg->binder();
    b.bindText(QStringLiteral("indicadapor"), DBEdit2);
    b.bind<platform::DateBinding>(QStringLiteral("dataapre"), DtAp);
    b.bindText(QStringLiteral("nome"), DBEdit1);
    b.bind<platform::DateBinding>(QStringLiteral("aniver"), DtAniver);
    b.bindText(QStringLiteral("endereco"), DBEdit6);
    b.bindText(QStringLiteral("bairro"), DBEdit7);
    b.bindText(QStringLiteral("cep"), DBEdit4);
    b.bindText(QStringLiteral("cidade"), DBEdit15);
    b.bindText(QStringLiteral("uf"), DBEdit3);
    b.bindText(QStringLiteral("profissao"), DBEdit8);
    b.bindText(QStringLiteral("telefone"), DBEdit10);
    b.bindText(QStringLiteral("fonepro"), DBEdit5);
    b.bindText(QStringLiteral("celular"), DBEdit11);
    b.bindText(QStringLiteral("email"), DBEdit12);
    b.bindText(QStringLiteral("conjuge"), DBEdit13);
    b.bind<platform::DateBinding>(QStringLiteral("anivercasamento"), DtCasamento);
    b.bindText(QStringLiteral("Filhos"), DBEdit14);
    b.bindText(QStringLiteral("obs"), DBEdit9);
    b.bind<platform::PictureBinding>(QStringLiteral("IMAGEM_ANTES_PRO"), DBImage1);
    b.bind<platform::PictureBinding>(QStringLiteral("IMAGEM_DEPOIS_PRO"), DBImage2);
    // A referrer's credit is written with the new customer, in the same transaction.
    m_reg->afterWrite = [this](const QString &, bool isNew) {
        // Both conditions are needed: a change to an existing customer must not write a credit,
        // and an ordinary new customer has none. The credit is not reset here but by the callers
        // once save() has succeeded, so a failed save can be repeated with the credit still
        // pending.
        if (isNew && m_creditoIndicacao)
            DMQ->GravaQuorvaCash(*m_creditoIndicacao);
    };
    // Connected before the first direct call, which sets the starting state. Later changes arrive
    // through the signal.
    connect(m_reg, &RegisterController::stateChanged, this, [this] { atualizarAtalhos(); });
    atualizarAtalhos();

    m_focus->onEnter(EdCod, [this] { EdCodEnter(); });
    m_focus->onExit(EdCod, [this] { EdCodExit(); });
    m_focus->onExitCheck(DtAp, [this] { return DtApExit(); });
    m_focus->onExitCheck(DtAniver, [this] { return DtAniverExit(); });
    m_focus->onExitCheck(DtCasamento, [this] { return DtCasamentoExit(); });
    // The filter works on keys typed into the code field. It is not applied to text that the
    // program sets.
    platform::KeyFilter::install(EdCod, &SoNumeros);
    platform::KeyboardConvention::install(this);
    // The state abbreviation is kept in upper case, typed or pasted.
    connect(DBEdit3, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = DBEdit3->cursorPosition();
            DBEdit3->setText(t.toUpper());
            DBEdit3->setCursorPosition(pos);
        }
    });
    // A QLabel has no clicked signal, so its mouse events are watched through eventFilter().
    Label16->installEventFilter(this);

    connect(BuIncluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuIncluirClick(); }));
    connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    m_focus->onWayOut(Bucancelar, [this] { BucancelarClick(); });
    m_focus->onWayOut(BuFechar, [this] { BuFecharClick(); });
    // The button triggers the action instead of calling the handler, so both ways of searching
    // pass through the same guarded connection below.
    connect(BuLocalizar, &QToolButton::clicked, Localizar1, &QAction::trigger);
    connect(Localizar1, &QAction::triggered, this, m_focus->guarded([this] { Localizar1Click(); }));
    connect(DBImage1, &platform::PictureBox::doubleClicked, this, m_focus->guarded([this] { DBImage1DblClick(); }));
    connect(DBImage2, &platform::PictureBox::doubleClicked, this, m_focus->guarded([this] { DBImage2DblClick(); }));
    connect(Indicacoes1, &QAction::triggered, this, m_focus->guarded([this] { BuIndicacaoClick(); }));
    connect(Vendas1, &QAction::triggered, this, m_focus->guarded([this] { BuVendasClick(); }));
    connect(VendasCLP1, &QAction::triggered, this, m_focus->guarded([this] { BuVendaCLPClick(); }));
    connect(VendasGOLD1, &QAction::triggered, this, m_focus->guarded([this] { VendasGOLD1Click(); }));
    connect(Acompanhamento1, &QAction::triggered, this, m_focus->guarded([this] { BuAcompanhamentoClick(); }));
    connect(Cheques1, &QAction::triggered, this, m_focus->guarded([this] { BuChequeClick(); }));
    connect(BoletosBancrios1, &QAction::triggered, this, m_focus->guarded([this] { BoletosBancrios1Click(); }));
    connect(Fotos1, &QAction::triggered, this, m_focus->guarded([this] { Fotos1Click(); }));

    // Runs last, when the labels, buttons, tabs and menu entries it may have to translate already
    // exist.
    TraduzirForm(this);
}

// Shortcuts are reachable only with a customer open, and only those whose window exists.
void TFrCliente::atualizarAtalhos()
{
    // Enabling the button depends on an open row, while the entries depend on their window
    // functions. Those functions are still empty during construction, so the entries start
    // disabled and are looked at again on the next stateChanged.
    BuAtalhos->setEnabled(m_reg->hasRow());
    // The list holds pointers to the function members, so the loop tests what they contain now. An
    // empty std::function converts to false and disables its entry.
    const QList<QPair<QAction *, const std::function<void(const QString &)> *>> alvos = {{Indicacoes1, &AbrirIndicacao},
                                                                                         {Vendas1, &AbrirVenda},
                                                                                         {VendasCLP1, &AbrirVendaCLP},
                                                                                         {VendasGOLD1, &AbrirVendaGOLD},
                                                                                         {Acompanhamento1,
                                                                                          &AbrirAcompanhamento},
                                                                                         {Cheques1, &AbrirCheque},
                                                                                         {BoletosBancrios1,
                                                                                          &AbrirBoletos},
                                                                                         {Fotos1, &AbrirFotos}};
    for (const auto &[acao, abrir] : alvos)
        acao->setEnabled(bool(*abrir));
}

// Entering the code: the open customer is dropped (unsaved edits without a question) and the
// next free code proposed, with today as presentation date.
void TFrCliente::EdCodEnter()
{
    // Brings the address page back to the front, so the next customer does not open on the photos
    // page left by the last one.
    PageControl1->setCurrentWidget(TsInformacoes);
    // A credit still pending here belongs to a referred customer that was never saved. Kept, it
    // would be written with the next new customer, who has nothing to do with it.
    m_creditoIndicacao.reset();
    // enterCode() comes first because it drops the row that was open. The date and the proposed
    // code are then written into a form with no customer behind it.
    const QString proposto = m_reg->enterCode();
    DtAp->setDate(platform::Clock::today());
    EdCod->setText(proposto);
    EdCod->selectAll();
}

// Leaving the code: the customer of that code for change, or a new customer with it.
void TFrCliente::EdCodExit()
{
    const QString code = EdCod->text().trimmed();
    // Worked out before loadCode(), which can change both the open row and its code. Passing
    // through the field with the same customer open must not reset the presentation date below.
    const bool jaAberto = m_reg->hasRow() && m_reg->code() == code;
    if (!m_reg->loadCode(EdCod->text()) || jaAberto)
        return;
    // Today's date is proposed for a new row alone. An existing customer keeps the date that was
    // loaded.
    if (m_reg->state() == RegisterController::State::New)
        DtAp->setDate(platform::Clock::today());
}

// A date field: blank is an empty date; anything else must be a valid date.
bool TFrCliente::sairData(platform::DateMaskEdit *edit) { return edit->isBlank() || ValidaData(edit->maskedText()); }

// The result goes back to the check registered with onExitCheck(). A blank field passes without
// ValidaData() being called; other text passes only if ValidaData() accepts it.
bool TFrCliente::DtApExit() { return sairData(DtAp); }
bool TFrCliente::DtAniverExit() { return sairData(DtAniver); }
bool TFrCliente::DtCasamentoExit() { return sairData(DtCasamento); }

// Common ending of saving, deleting, cancelling and showing the form. The focus goes to EdCod,
// whose enter handler prepares the form for the next code.
void TFrCliente::voltarAoCodigo() { m_focus->moveFocus(EdCod, true); }

// Does nothing without an open row. When save() reports that something must be mended, the focus
// does not go back to the code, because entering that field would drop the edits.
void TFrCliente::BuIncluirClick()
{
    if (!m_reg->hasRow())
        return;
    if (RegisterController::leftForMending(m_reg->save()))
        return; // the customer stays open as it was
    m_creditoIndicacao.reset();
    voltarAoCodigo();
}

// Decides whether a shortcut may go on. With no row there is nothing to save and the answer is
// true; a result other than Saved or NoRow gives false, so the other window does not open over
// data that was not stored.
bool TFrCliente::SalvarAntesDoAtalho()
{
    if (!m_reg->hasRow())
        return true;
    switch (m_reg->save(false)) {
    case RegisterController::SaveResult::Saved:
        // The credit was written along with the row, so it is cleared at once. The form stays in
        // use after the shortcut, and the credit must not be written twice.
        m_creditoIndicacao.reset();
        return true;
    case RegisterController::SaveResult::NoRow:
        return true;
    default:
        return false;
    }
}

void TFrCliente::BuExcluirClick()
{
    // Just a stored customer can be deleted. The state is tested first, so a new or absent row
    // returns without the user being asked to confirm.
    if (m_reg->state() != RegisterController::State::Edit || !ConfirmaExclusao())
        return;
    // If the deletion throws, the error is shown and the method returns with the customer still
    // open. The row is closed only after the deletion went through.
    if (!platform::runOrShowError([&] { ExcluirCliente(m_reg->code()); }))
        return;
    m_reg->closeRow();
    voltarAoCodigo();
}

// There is no explicit undo: going back to the code field drops the open customer together with
// its edits.
void TFrCliente::BucancelarClick() { voltarAoCodigo(); }

// reject() ends in done(), which closes the row, so nothing has to be cleaned up here.
void TFrCliente::BuFecharClick() { reject(); }

void TFrCliente::Localizar1Click()
{
    // An empty result means no customer was picked, and the focus returns to the code field with
    // nothing loaded.
    const QString codigo = TFrPesquisa::LocalizarCliente();
    if (codigo.isEmpty()) {
        m_focus->moveFocus(EdCod);
        return;
    }
    EdCod->setText(codigo);
    EdCod->selectAll();
    // Setting the text does not move the focus, so the loading step is called directly. Should the
    // exit handler run again as the focus moves to DtAp, it finds the same code open and leaves
    // the dates alone.
    EdCodExit();
    m_focus->moveFocus(DtAp);
}

void TFrCliente::carregarFigura(platform::PictureBox *box)
{
    // The picture boxes are bound to columns of the open row, so without a row a chosen picture
    // would have nowhere to be stored.
    if (m_reg->hasRow())
        platform::choosePictureInto(box, platform::AppPaths::programFolder());
}

void TFrCliente::DBImage1DblClick() { carregarFigura(DBImage1); }
void TFrCliente::DBImage2DblClick() { carregarFigura(DBImage2); }

// Uses the address as it stands in the field, saved or not. Without a customer or an address the
// click has no effect.
void TFrCliente::Label16Click()
{
    const QString email = DBEdit12->text().trimmed();
    if (!m_reg->hasRow() || email.isEmpty())
        return;
    // Built through QUrl and not by joining strings, so characters that are not allowed in a link
    // get encoded: a space inside the address becomes %20.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(email);
    platform::dialogs().openWithAssociatedProgram(url.toString(QUrl::FullyEncoded));
}

// The leading :: picks the free function. Without it the name would resolve to this member, which
// takes no arguments, and the call would not compile.
QString TFrCliente::DataVendaPadrao() const { return ::DataVendaPadrao(DtAp->maskedText(), platform::Clock::today()); }

// After a shortcut's window the customer is read again: that window may have changed it.
void TFrCliente::recarregar()
{
    // The code is kept aside and written back after closeRow(). With the row closed, EdCodExit()
    // does not take the customer for one already open and goes through the full loading step.
    const QString code = EdCod->text();
    m_reg->closeRow();
    EdCod->setText(code);
    EdCodExit();
}

// Shared path of the shortcuts other than the referral one. The target is tested before saving, so
// a shortcut without a window does not store anything. When saving fails, neither the window nor
// the reload happens and the edits stay on screen.
void TFrCliente::atalho(const std::function<void(const QString &)> &abrir, void (TFrCliente::*publicado)())
{
    if (!abrir || !SalvarAntesDoAtalho())
        return;
    // Must be set before the call below, because the sale methods take the customer from
    // CodigoAtalho and not from a parameter.
    CodigoAtalho = m_reg->code();
    // The sale shortcuts pass a public method that opens the window; the others pass none and have
    // their function called directly.
    if (publicado)
        (this->*publicado)();
    else
        abrir(CodigoAtalho);
    recarregar();
}

// Does not use atalho() because the result decides what follows. With TagIndicacao at 3, referral
// 3 becomes a new customer and the referrer is not reloaded; with 0 the current customer is simply
// read again.
void TFrCliente::BuIndicacaoClick()
{
    if (!AbrirIndicacao || !SalvarAntesDoAtalho())
        return;
    // Cleared before the window opens, or the value of an earlier visit would start a second
    // customer when the user picks nothing this time.
    TagIndicacao = 0;
    CodigoAtalho = m_reg->code();
    AbrirIndicacao(CodigoAtalho);
    if (TagIndicacao != 0)
        CriarClienteIndicacao(TagIndicacao);
    else
        recarregar();
}

void TFrCliente::BuVendasClick() { atalho(AbrirVenda, &TFrCliente::VendaSimples); }
void TFrCliente::BuVendaCLPClick() { atalho(AbrirVendaCLP, &TFrCliente::VendaCLP); }
void TFrCliente::VendasGOLD1Click() { atalho(AbrirVendaGOLD, &TFrCliente::VendaGOLD); }

// Can also be called from outside the shortcut, so it tests its function again. It neither saves
// nor reloads, and opens the sale for whichever code the last shortcut left in CodigoAtalho. The
// other two sale methods work the same way.
void TFrCliente::VendaSimples()
{
    if (AbrirVenda)
        AbrirVenda(CodigoAtalho);
}

void TFrCliente::VendaCLP()
{
    if (AbrirVendaCLP)
        AbrirVendaCLP(CodigoAtalho);
}

void TFrCliente::VendaGOLD()
{
    if (AbrirVendaGOLD)
        AbrirVendaGOLD(CodigoAtalho);
}
void TFrCliente::BuAcompanhamentoClick() { atalho(AbrirAcompanhamento); }
void TFrCliente::BuChequeClick() { atalho(AbrirCheque); }
void TFrCliente::BoletosBancrios1Click() { atalho(AbrirBoletos); }
void TFrCliente::Fotos1Click() { atalho(AbrirFotos); }

void TFrCliente::CriarClienteIndicacao(int ordem)
{
    // The referrer's code and name are read from the fields while that customer is still open,
    // because the form is about to be handed to the new one.
    const QString codIndicador = EdCod->text().trimmed();
    const QString nomeIndicador = DBEdit1->text();
    NovoClienteIndicacao novo;
    // If the preparation throws, the error is shown and the referrer stays open, since nothing on
    // the form has been touched yet.
    if (!platform::runOrShowError([&] { novo = PrepararClienteIndicacao(codIndicador, nomeIndicador, ordem); }))
        return;
    m_reg->closeRow();
    EdCod->setText(novo.codigo);
    if (!m_reg->loadCode(novo.codigo))
        return;
    // Lays the prepared values over the freshly loaded row. A key with no bound field is skipped
    // without a message.
    for (auto it = novo.valores.cbegin(); it != novo.valores.cend(); ++it)
        if (platform::FieldBinding *f = m_reg->binder().binding(it.key()))
            f->setValue(it.value());
    // Stored after the load has succeeded, so a code that cannot be opened leaves no credit
    // behind. afterWrite picks it up when this customer is saved.
    m_creditoIndicacao = novo.credito;
    // Cleared after the values are applied, so the three dates end up empty whatever was prepared.
    // The presentation date is not set to today here, unlike for a new customer opened by typing a
    // code.
    DtAp->setDate(QDate());
    DtAniver->setDate(QDate());
    DtCasamento->setDate(QDate());
    m_focus->moveFocus(DtAp);
}

// The window can be shown again after it was closed, so each showing starts without a row and at
// the code field.
void TFrCliente::FormShow()
{
    m_reg->closeRow();
    voltarAoCodigo();
}

bool TFrCliente::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts to the release, as a button does, and returns true so that the label does not process
    // the event too. Events of other objects go on to QDialog.
    if (watched == Label16 && event->type() == QEvent::MouseButtonRelease) {
        m_focus->run([this] { Label16Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog routes both accept() and reject() through here, so the row is closed and a pending
// credit dropped whichever way the dialog ends.
void TFrCliente::done(int r)
{
    m_reg->closeRow();
    m_creditoIndicacao.reset();
    QDialog::done(r);
}
