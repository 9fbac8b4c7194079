/*
 * Edits one formatted text per document kind, loaded from the database as a stored string and
 * saved back as HTML. The focus drives the work: entering the kind list closes the text, choosing
 * a kind shows it, and leaving the list loads it for editing and hands the focus to the editor.
 * m_estado records which of these steps the text is in, and saving writes in Editando and
 * Inserindo alone. Save and cancel end by moving the focus back to the list, whose enter handler
 * does the clearing. The toolbar works in both directions: its handlers change the text through
 * aplicar or the cursor, and AtualizarBotoes sets the buttons from the caret.
 */
#include "sales/UnDOC_Obs.h"

#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyboardConvention.h"
#include "platform/RegisterWidgets.h"
#include "platform/RichText.h"
#include "platform/ShowError.h"
#include "sales/DocDados.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFrDOC_Obs *FrDOC_Obs = nullptr;

namespace {

// Builds a toolbar button that takes no keyboard focus, so pressing it leaves the focus in the
// editor and sets off none of the enter and exit handlers. Pass marcavel as false for a button
// that acts once and has no pressed state, such as undo.
QToolButton *botao(QWidget *parent, const char *nome, const QString &texto, const QString &dica, bool marcavel = true)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setCheckable(marcavel);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TFrDOC_Obs::TFrDOC_Obs(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrDOC_Obs"));
    setWindowTitle(QStringLiteral("Observações do DOC"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAttribute(Qt::WA_DeleteOnClose);
    FrDOC_Obs = this;

    CbTipoDoc = new QComboBox(this);
    CbTipoDoc->setObjectName(QStringLiteral("CbTipoDoc"));
    CbTipoDoc->setMinimumContentsLength(12);
    SpeedButton1 = botao(this, "SpeedButton1", QStringLiteral("..."), QString(), false);

    ToolButton1 = botao(this, "ToolButton1", QStringLiteral("↶"), QStringLiteral("Voltar"), false);
    BulletsButton = botao(this, "BulletsButton", QStringLiteral("•"), QStringLiteral("Marcador"));
    BoldButton = botao(this, "BoldButton", QStringLiteral("N"), QStringLiteral("Negrito"));
    ItalicButton = botao(this, "ItalicButton", QStringLiteral("I"), QStringLiteral("Itálico"));
    UnderlineButton = botao(this, "UnderlineButton", QStringLiteral("S"), QStringLiteral("Sublinhado"));
    LeftAlign = botao(this, "LeftAlign", QStringLiteral("⇤"), QStringLiteral("Alinhar Esquerda"));
    CenterAlign = botao(this, "CenterAlign", QStringLiteral("↔"), QStringLiteral("Alinhar Centro"));
    RightAlign = botao(this, "RightAlign", QStringLiteral("⇥"), QStringLiteral("Alinhar Direita"));
    // AlignButtonClick reads this number to choose the alignment. It does not follow the order on
    // the toolbar, where the buttons stand as 0, 2, 1.
    LeftAlign->setProperty("Tag", 0);
    RightAlign->setProperty("Tag", 1);
    CenterAlign->setProperty("Tag", 2);
    QFont f = BoldButton->font();
    f.setBold(true);
    BoldButton->setFont(f);
    f = ItalicButton->font();
    f.setItalic(true);
    ItalicButton->setFont(f);
    f = UnderlineButton->font();
    f.setUnderline(true);
    UnderlineButton->setFont(f);
    FontName = new QComboBox(this);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setToolTip(QStringLiteral("Fonte"));
    FontName->setMaxVisibleItems(20);
    FontName->setFocusPolicy(Qt::NoFocus);
    FontSize = new QSpinBox(this);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setToolTip(QStringLiteral("Tamanho"));
    // A text size above 200 is shown as 200; the text itself keeps its size, because
    // AtualizarBotoes blocks the box's signals while setting it.
    FontSize->setRange(1, 200);
    FontSize->setFocusPolicy(Qt::NoFocus);

    RETexto = new QTextEdit(this);
    RETexto->setObjectName(QStringLiteral("RETexto"));
    RETexto->setLineWrapMode(QTextEdit::NoWrap); // so a line is a paragraph for "Linha"
    RETexto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RETexto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RETexto->setAcceptRichText(true);
    RETexto->setMinimumSize(520, 260);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);

    PnBotoes = new QWidget(this);
    PnBotoes->setObjectName(QStringLiteral("PnBotoes"));
    BuOk = platform::namedButton(PnBotoes, "BuOk", QStringLiteral("&Salvar"));
    BuCancelar = platform::namedButton(PnBotoes, "BuCancelar", QStringLiteral("&Cancelar"));
    BitBtn6 = platform::namedButton(PnBotoes, "BitBtn6", QStringLiteral("&Fechar"));
    auto *botoes = new QHBoxLayout(PnBotoes);
    botoes->addStretch();
    botoes->addWidget(BuOk);
    botoes->addWidget(BuCancelar);
    botoes->addWidget(BitBtn6);
    PnBotoes->installEventFilter(this); // a click on the panel acts as "&Cancelar"

    auto *tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo DOC:"), this));
    tipo->addWidget(CbTipoDoc);
    tipo->addWidget(SpeedButton1);
    tipo->addStretch();
    auto *barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    for (QToolButton *b : {ToolButton1, BulletsButton, BoldButton, ItalicButton, UnderlineButton})
        barra->addWidget(b);
    barra->addSeparator();
    for (QToolButton *b : {LeftAlign, CenterAlign, RightAlign})
        barra->addWidget(b);
    barra->addSeparator();
    barra->addWidget(FontName);
    barra->addWidget(FontSize);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tipo);
    layout->addWidget(barra);
    layout->addWidget(RETexto, 1);
    layout->addWidget(StatusBar);
    layout->addWidget(PnBotoes);
    setTabOrder(CbTipoDoc, RETexto);
    setTabOrder(RETexto, BuOk);
    setTabOrder(BuOk, BuCancelar);
    setTabOrder(BuCancelar, BitBtn6);

    platform::KeyboardConvention::install(this);
    platform::KeyboardConvention::exempt(RETexto);
    m_focus = new platform::FocusHandlers(this);
    // These two handlers carry the whole cycle of the text: entry resets the list and closes the
    // text, exit loads it for editing. Code that moves the focus to or from the list therefore
    // also changes m_estado.
    m_focus->onEnter(CbTipoDoc, [this] { CbTipoDocEnter(); });
    m_focus->onExit(CbTipoDoc, [this] { CbTipoDocExit(); });
    // activated comes from a choice by the user and not from setCurrentIndex, so the refill in
    // ListarTipos loads no text.
    connect(CbTipoDoc, &QComboBox::activated, this, [this] { CbTipoDocChange(); });
    connect(SpeedButton1, &QToolButton::clicked, this, m_focus->guarded([this] { ListarTipos(); }));
    connect(BuOk, &QPushButton::clicked, this, m_focus->guarded([this] { BuOkClick(); }));
    connect(BuCancelar, &QPushButton::clicked, this, m_focus->guarded([this] { BuCancelarClick(); }));
    connect(BitBtn6, &QPushButton::clicked, this, m_focus->guarded([this] { BitBtn6Click(); }));
    connect(ToolButton1, &QToolButton::clicked, RETexto, &QTextEdit::undo);
    // toggled also fires when code calls setChecked, which is why AtualizarBotoes has to block the
    // signals of these buttons. Without that, moving the caret into bold text would apply bold
    // again.
    connect(BoldButton, &QToolButton::toggled, this, [this] { BoldButtonClick(); });
    connect(ItalicButton, &QToolButton::toggled, this, [this] { ItalicButtonClick(); });
    connect(UnderlineButton, &QToolButton::toggled, this, [this] { UnderlineButtonClick(); });
    connect(BulletsButton, &QToolButton::toggled, this, [this] { BulletsButtonClick(); });
    // clicked is used here because a second click on a pressed button unchecks it without asking
    // for another alignment; the handler applies the same alignment again and AtualizarBotoes
    // presses the button back.
    for (QToolButton *b : {LeftAlign, CenterAlign, RightAlign})
        connect(b, &QToolButton::clicked, this, [this, b] { AlignButtonClick(b); });
    connect(FontName, &QComboBox::activated, this, [this] { FontNameChange(); });
    connect(FontSize, &QSpinBox::valueChanged, this, [this] { FontSizeChange(); });
    // Three signals are needed: the caret can move, the selection can change, and the format can
    // change with the caret standing still.
    connect(RETexto, &QTextEdit::cursorPositionChanged, this, [this] { AtualizarBotoes(); });
    connect(RETexto, &QTextEdit::selectionChanged, this, [this] { AtualizarBotoes(); });
    connect(RETexto, &QTextEdit::currentCharFormatChanged, this, [this] { AtualizarBotoes(); });

    ListarTipos();
    QStringList fontes = QFontDatabase::families();
    fontes.sort(Qt::CaseInsensitive);
    FontName->addItems(fontes);
    // ListarTipos has already set the toolbar once, but with the font box still empty. Filling an
    // empty combo box selects its first entry, so the box is now set to the font really in use.
    AtualizarBotoes();
}

// Gives 0 when no kind is chosen, which abrirTexto takes as nothing to open.
int TFrDOC_Obs::tipoSelecionado() const
{
    return CbTipoDoc->currentIndex() >= 0 ? CbTipoDoc->currentData().toInt() : 0;
}

// Empties the editor and marks the text closed, without saving. With the editor's signals blocked
// the toolbar does not follow by itself, hence the explicit call at the end.
void TFrDOC_Obs::fecharTexto()
{
    m_estado = Estado::Fechado;
    const QSignalBlocker bloqueio(RETexto);
    RETexto->clear();
    // clear() removes the text but not the document's default font, which aplicar may have
    // changed; without this the next text would start with the last one's font.
    RETexto->document()->setDefaultFont(font());
    AtualizarBotoes();
}

// Closes the text and rebuilds the list with its single kind, already selected, so that leaving
// the list straight away finds a kind to open.
void TFrDOC_Obs::ListarTipos()
{
    fecharTexto();
    RETexto->setReadOnly(false);
    CbTipoDoc->clear();
    CbTipoDoc->addItem(QStringLiteral("DOC"), doc::TipoTextoDOC);
    CbTipoDoc->setCurrentIndex(0);
}

// Opens the kind's row: for display, or, leaving the list, to edit it (a missing row is created
// by the first save).
void TFrDOC_Obs::abrirTexto(bool paraEditar)
{
    const int tipo = tipoSelecionado();
    if (tipo == 0)
        return;
    // Left without a value when the kind has no row, which is different from a row whose text is
    // empty; the choice of state below depends on it.
    std::optional<QString> texto;
    // The read comes before any change to the editor, so a failed read leaves the text and
    // m_estado as they were.
    if (!platform::runOrShowError([&] { texto = doc::LerObsDOC(tipo); }))
        return;
    {
        const QSignalBlocker bloqueio(RETexto);
        RETexto->clear();
        RETexto->document()->setDefaultFont(font());
        platform::setStoredText(*RETexto->document(), texto.value_or(QString()));
        // Undo starts from the loaded text; otherwise the undo button could step back into the
        // loading itself.
        RETexto->document()->clearUndoRedoStacks();
    }
    // For display the state is Exibindo whether or not the row exists. For editing, a row found
    // gives Editando, even with an empty string in it, and no row gives Inserindo.
    m_estado = !paraEditar ? Estado::Exibindo : texto ? Estado::Editando : Estado::Inserindo;
    AtualizarBotoes();
}

void TFrDOC_Obs::CbTipoDocEnter() { ListarTipos(); }

// Shows the text in Exibindo, a state BuOkClick does not write.
void TFrDOC_Obs::CbTipoDocChange() { abrirTexto(false); }

// Reads the row again even if it is already on display, so editing starts from what the database
// holds now. The focus goes to the editor also after a failed read, but m_estado is then unchanged
// and does not become an editing state.
void TFrDOC_Obs::CbTipoDocExit()
{
    if (CbTipoDoc->currentIndex() < 0)
        return;
    abrirTexto(true);
    m_focus->moveFocus(RETexto);
}

// Writes the text if it is open for editing, then returns to the list. In Fechado or Exibindo
// nothing is written and just the focus moves.
void TFrDOC_Obs::BuOkClick()
{
    if (m_estado == Estado::Editando || m_estado == Estado::Inserindo) {
        try {
            // Both editing states make the same call: SalvarObsDOC gets the kind and the HTML, and
            // is not told whether the row exists.
            doc::SalvarObsDOC(tipoSelecionado(), RETexto->toHtml());
        } catch (const platform::DbError &) {
            platform::dialogs().beep();
            platform::dialogs().showMessage(QStringLiteral("Erro! Não foi possível salvar este registro!"));
        }
    }
    // Entering the list closes the text: what was not saved is dropped.
    m_focus->moveFocus(CbTipoDoc, true);
}

// Does not empty the editor itself: the focus move runs CbTipoDocEnter, and that clears the text
// through ListarTipos and fecharTexto.
void TFrDOC_Obs::BuCancelarClick()
{
    m_estado = Estado::Fechado;
    m_focus->moveFocus(CbTipoDoc, true);
}

void TFrDOC_Obs::BitBtn6Click()
{
    m_estado = Estado::Fechado;
    close();
}

// Runs for a close from the window frame as well as from the button, so the text is dropped
// without saving in both cases.
void TFrDOC_Obs::closeEvent(QCloseEvent *event)
{
    fecharTexto();
    QDialog::closeEvent(event);
}

// Clicks on the buttons go to the buttons themselves; what arrives here is a click on the bare
// panel around them. The type is tested before the cast, since only a mouse event may be read as
// QMouseEvent. Returning true ends the handling of the release.
bool TFrDOC_Obs::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PnBotoes && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        m_focus->run([this] { BuCancelarClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrDOC_Obs::AtualizarBotoes()
{
    // FUpdating: the toolbar follows the caret without running its own handlers.
    const QSignalBlocker b1(BoldButton), b2(ItalicButton), b3(UnderlineButton), b4(BulletsButton), b5(FontName),
        b6(FontSize), b7(LeftAlign), b8(CenterAlign), b9(RightAlign);
    // The caret's format holds just the attributes set on the text itself; resolve fills the rest
    // from the default font. With a bold default font, text that has no weight of its own
    // therefore shows the bold button pressed.
    const QFont f = RETexto->currentCharFormat().font().resolve(RETexto->document()->defaultFont());
    BoldButton->setChecked(f.bold());
    ItalicButton->setChecked(f.italic());
    UnderlineButton->setChecked(f.underline());
    // The name is compared whole and without regard to case. A family that is not in the list
    // gives -1, which leaves the box empty.
    FontName->setCurrentIndex(FontName->findText(f.family(), Qt::MatchFixedString));
    // A font sized in pixels reports -1 points and is shown as 9. Others are rounded to whole
    // points with 1 as the least: 10.5 shows as 11, and 0.3 rounds to 0 and shows as 1.
    FontSize->setValue(std::max(1, static_cast<int>(std::lround(f.pointSizeF() > 0 ? f.pointSizeF() : 9))));
    const QTextCursor c = RETexto->textCursor();
    BulletsButton->setChecked(c.currentList() != nullptr);
    const Qt::Alignment a = RETexto->alignment() & Qt::AlignHorizontal_Mask;
    // Centre is tested first, then right, and left takes whatever remains, so exactly one button
    // is pressed; justified text counts as left.
    CenterAlign->setChecked(a & Qt::AlignHCenter);
    RightAlign->setChecked(!(a & Qt::AlignHCenter) && (a & (Qt::AlignRight | Qt::AlignTrailing)));
    LeftAlign->setChecked(!CenterAlign->isChecked() && !RightAlign->isChecked());
    StatusBar->showMessage(QString::asprintf("Linha: %3d   Coluna: %3d", c.blockNumber() + 1, c.positionInBlock() + 1));
}

// A character attribute for the selection, or, with nothing selected, for the document's default
// font (the editor's default attributes).
void TFrDOC_Obs::aplicar(const std::function<void(QTextCharFormat &, QFont &)> &mudar)
{
    // Starts empty, so that merging it changes just what mudar sets; a selection of mixed sizes
    // made bold keeps its sizes.
    QTextCharFormat formato;
    QFont padrao = RETexto->document()->defaultFont();
    // mudar fills in both targets, and the selection then decides which one is used. Changing the
    // default font affects all text that has no such attribute of its own.
    mudar(formato, padrao);
    if (RETexto->textCursor().hasSelection())
        RETexto->mergeCurrentCharFormat(formato);
    else
        RETexto->document()->setDefaultFont(padrao);
    AtualizarBotoes();
}

// The button has already changed when toggled arrives, so isChecked gives the wanted state.
void TFrDOC_Obs::BoldButtonClick()
{
    const bool on = BoldButton->isChecked();
    aplicar([on](QTextCharFormat &c, QFont &f) {
        // Switching off sets the normal weight explicitly instead of leaving it out; otherwise a
        // selection would still take bold from a bold default font.
        c.setFontWeight(on ? QFont::Bold : QFont::Normal);
        f.setBold(on);
    });
}

void TFrDOC_Obs::ItalicButtonClick()
{
    const bool on = ItalicButton->isChecked();
    aplicar([on](QTextCharFormat &c, QFont &f) {
        c.setFontItalic(on);
        f.setItalic(on);
    });
}

void TFrDOC_Obs::UnderlineButtonClick()
{
    const bool on = UnderlineButton->isChecked();
    aplicar([on](QTextCharFormat &c, QFont &f) {
        c.setFontUnderline(on);
        f.setUnderline(on);
    });
}

void TFrDOC_Obs::FontNameChange()
{
    const QString nome = FontName->currentText();
    if (nome.isEmpty())
        return;
    // Capturing nome by reference is sound because aplicar calls the function before it returns
    // and does not keep it.
    aplicar([&nome](QTextCharFormat &c, QFont &f) {
        c.setFontFamilies({nome});
        f.setFamilies({nome});
    });
}

// Writes whole points. Text of 10.5 points shown as 11 keeps its 10.5 until the user changes the
// box.
void TFrDOC_Obs::FontSizeChange()
{
    const int pontos = FontSize->value();
    aplicar([pontos](QTextCharFormat &c, QFont &f) {
        c.setFontPointSize(pontos);
        f.setPointSize(pontos);
    });
}

void TFrDOC_Obs::BulletsButtonClick()
{
    QTextCursor c = RETexto->textCursor();
    // The edit block makes taking the paragraph out of the list and resetting its indent one step
    // for undo.
    c.beginEditBlock();
    if (BulletsButton->isChecked()) {
        if (!c.currentList())
            c.createList(QTextListFormat::ListDisc);
    } else if (QTextList *lista = c.currentList()) {
        lista->remove(c.block());
        // QTextList::remove passes the list's indent on to the paragraph, which would stay shifted
        // without the reset to 0. The format is read after the removal so that it is the one the
        // paragraph has outside the list.
        QTextBlockFormat bloco = c.blockFormat();
        bloco.setIndent(0);
        c.setBlockFormat(bloco);
    }
    c.endEditBlock();
    AtualizarBotoes();
}

// Acts on the Tag set in the constructor: 1 is right, 2 is centre, and 0 or a button without a Tag
// gives left. AlignAbsolute keeps left and right from being swapped in right-to-left paragraphs.
void TFrDOC_Obs::AlignButtonClick(QToolButton *button)
{
    switch (button->property("Tag").toInt()) {
    case 1:
        RETexto->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        break;
    case 2:
        RETexto->setAlignment(Qt::AlignHCenter);
        break;
    default:
        RETexto->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        break;
    }
    AtualizarBotoes(); // exactly one alignment button stays pressed
}
