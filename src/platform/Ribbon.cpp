/*
 * Builds a tabbed ribbon out of pages, groups and large buttons. The tab bar, the stack and the
 * page list share one index, and a tab change first builds the page and then shows it. A button
 * tied to a QAction triggers it on click and copies its caption, icon, hint and enabled state
 * whenever the action changes. Colours are only stored until the first show or the first setColors
 * call, then applied as a single style sheet that finds its widgets by object name and class name,
 * so those names are part of the styling.
 */
#include "platform/Ribbon.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

namespace platform {

namespace {

constexpr int kIconSize = 32;
constexpr int kButtonWidth = 64; // two short words side by side fit; longer captions wrap

// Gives the "#rrggbb" form that the style sheet takes; any transparency is dropped.
QString rgb(const QColor &c) { return c.name(QColor::HexRgb); }

} // namespace

// ---------------------------------------------------------------------------------------------

RibbonButton::RibbonButton(QWidget *parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(kIconSize, kIconSize));
    setAutoRaise(true);
    setMinimumWidth(kButtonWidth);
    // Every button as tall as one with a two-line caption, so that icons and captions line up
    // across groups.
    setFixedHeight(kIconSize + 2 * fontMetrics().lineSpacing() + 14);
    // A click leaves the keyboard focus where it was, so the field being edited gets no focus-out
    // event before the action runs.
    setFocusPolicy(Qt::NoFocus);
}

// Breaks at most once, at the space closest to the middle; on a tie the earlier space wins.
// "Contas a receber" has 16 characters, middle 8 and spaces at 6 and 8, so it becomes "Contas a"
// over "receber". Captions of up to 10 characters stay on one line.
QString RibbonButton::wrapCaption(const QString &caption)
{
    // Having a space here guarantees that the loop finds a break, so best is not -1 below.
    if (caption.size() <= 10 || !caption.contains(QLatin1Char(' ')))
        return caption;
    const int middle = static_cast<int>(caption.size()) / 2;
    int best = -1;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char(' ') && (best < 0 || qAbs(i - middle) < qAbs(best - middle)))
            best = i;
    }
    return caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1);
}

// m_caption keeps the text as given, so caption() returns it without the line break and doubled
// '&' that go into the button's text.
void RibbonButton::setCaption(const QString &caption)
{
    m_caption = caption;
    QString shown = wrapCaption(caption);
    // One-line captions get an empty second line, so that every icon of a group sits at the
    // same height.
    if (!shown.contains(QLatin1Char('\n')))
        shown += QLatin1Char('\n');
    // A lone '&' would become a mnemonic.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    setText(shown);
}

// Call it once per button: the connections to an earlier action are not removed, and a click would
// trigger both.
void RibbonButton::setRibbonAction(QAction *action)
{
    m_action = action;
    // With the action as the context object the connection ends when the action is destroyed, so
    // the captured pointer is not used after that.
    connect(this, &QToolButton::clicked, action, [action] { action->trigger(); });
    connect(action, &QAction::changed, this, &RibbonButton::syncFromAction);
    syncFromAction();
}

void RibbonButton::syncFromAction()
{
    if (!m_action)
        return;
    // The text is taken literally, so an '&' meant as a menu mnemonic shows on the button.
    setCaption(m_action->text());
    setIcon(m_action->icon());
    // Qt derives the hint from the action's text when none was set.
    setToolTip(m_action->toolTip());
    // The checked state is not copied, so a checkable action looks the same on or off.
    setEnabled(m_action->isEnabled());
}

// ---------------------------------------------------------------------------------------------

RibbonGroup::RibbonGroup(const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ribbonGroup"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(0);
    m_row = new QHBoxLayout;
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(2);
    // The stretch gives spare height to the buttons and leaves the caption at the bottom.
    column->addLayout(m_row, 1);
    // An empty caption keeps its line, so that the buttons of every group stand at one height.
    m_captionText = caption;
    // The label may hold a non-breaking space, so caption() answers from m_captionText, which
    // stays empty for an empty caption.
    m_caption = new QLabel(caption.isEmpty() ? QStringLiteral("\u00A0") : caption, this);
    m_caption->setObjectName(QStringLiteral("ribbonGroupCaption"));
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    column->addWidget(m_caption);
    outer->addLayout(column);

    // Each group brings its own line on the right, the last group of a page included.
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("ribbonSeparator"));
    line->setFixedWidth(1);
    outer->addWidget(line);
}

QString RibbonGroup::caption() const { return m_captionText; }

RibbonButton *RibbonGroup::addAction(QAction *action, const QString &buttonName)
{
    auto *b = new RibbonButton(this);
    // The default name is taken once, at this point: an action named "Salvar" gives "BuSalvar".
    // Name the action before adding it, since a later change of name does not reach the button.
    b->setObjectName(buttonName.isEmpty() ? QStringLiteral("Bu") + action->objectName() : buttonName);
    b->setRibbonAction(action);
    m_row->addWidget(b);
    m_buttons << b;
    return b;
}

// These buttons have no action behind them: ribbonAction() stays null, and the caption, icon and
// enabled state change only when set on the button itself.
RibbonButton *RibbonGroup::addMenuButton(const QString &caption, const QIcon &icon, QMenu *menu,
                                         const QString &buttonName)
{
    auto *b = new RibbonButton(this);
    b->setObjectName(buttonName);
    b->setCaption(caption);
    b->setIcon(icon);
    // QToolButton does not take ownership, so the caller keeps the menu alive as long as the
    // button.
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    m_row->addWidget(b);
    m_buttons << b;
    return b;
}

// ---------------------------------------------------------------------------------------------

RibbonPage::RibbonPage(const QString &title, QWidget *parent) : QWidget(parent), m_title(title)
{
    setObjectName(QStringLiteral("ribbonPage"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(4, 3, 4, 1);
    m_row->setSpacing(2);
    // This stretch stays the last item and pushes the groups to the left; addGroup counts on it.
    m_row->addStretch(1);
}

// Asking for the groups of a page not yet shown runs its builder now, so the list is complete even
// for a hidden page.
QList<RibbonGroup *> RibbonPage::groups()
{
    build();
    return m_groups;
}

void RibbonPage::build()
{
    // The builder is taken out of m_builder before it runs. A call to groups() or build() from
    // inside it therefore finds nothing left to run, and what it captured is released afterwards.
    if (m_builder)
        std::exchange(m_builder, {})(this);
}

RibbonGroup *RibbonPage::addGroup(const QString &caption)
{
    auto *g = new RibbonGroup(caption, this);
    // The last item is the stretch, so count() - 1 puts the group just before it: index 0 for the
    // first group, 1 for the second.
    m_row->insertWidget(m_row->count() - 1, g);
    m_groups << g;
    return g;
}

// ---------------------------------------------------------------------------------------------

Ribbon::Ribbon(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ribbon"));
    // Lets a style sheet paint the background, which a QWidget subclass does not do by itself.
    setAttribute(Qt::WA_StyledBackground, true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("ribbonBand"));
    band->setAttribute(Qt::WA_StyledBackground, true);
    auto *bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(6, 4, 6, 0);
    bandLayout->setSpacing(2);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    // Owned by the ribbon, because setMenu does not take it over. It starts empty and is filled
    // through applicationMenu().
    m_appMenu = new QMenu(this);
    m_appButton = new QToolButton(band);
    m_appButton->setObjectName(QStringLiteral("ribbonAppButton"));
    m_appButton->setText(QStringLiteral("Q"));
    m_appButton->setFixedSize(26, 26);
    m_appButton->setMenu(m_appMenu);
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appButton->setFocusPolicy(Qt::NoFocus);
    titleRow->addWidget(m_appButton);
    m_quick = new QToolButton(band);
    m_quick->setObjectName(QStringLiteral("ribbonQuickAccess"));
    m_quick->setText(QStringLiteral("\u25BE"));
    // This width, the 26 of the application button and the row's spacing of 6 are repeated in the
    // spacer after the title; change them together.
    m_quick->setFixedSize(22, 22);
    m_quick->setAutoRaise(true);
    m_quick->setFocusPolicy(Qt::NoFocus);
    titleRow->addWidget(m_quick);
    m_title = new QLabel(band);
    m_title->setObjectName(QStringLiteral("ribbonTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(m_title, 1);
    // Balances the two buttons on the left so that the title stays centred.
    titleRow->addSpacing(26 + 22 + 6);
    bandLayout->addLayout(titleRow);

    m_tabs = new QTabBar(band);
    m_tabs->setObjectName(QStringLiteral("ribbonTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    bandLayout->addWidget(m_tabs, 0, Qt::AlignLeft);
    outer->addWidget(band);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("ribbonBody"));
    m_stack->setAttribute(Qt::WA_StyledBackground, true);
    outer->addWidget(m_stack);

    // Connected before any tab exists, so that adding the first one already reaches this handler.
    // The page is built before the stack turns to it, and index -1, sent when no tab is left,
    // builds nothing.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index < m_pages.size())
            m_pages.at(index)->build();
        m_stack->setCurrentIndex(index);
    });
    // Parsing and applying the style sheet is the dearest part of a window's start: done once,
    // with the colours the window chose before it was shown, or blue.
    m_colors = blueColors();
}

// Runs on every show, but m_applied lets only the first one set the stored colours, and not even
// that if setColors ran before.
void Ribbon::showEvent(QShowEvent *event)
{
    if (!m_applied)
        setColors(m_colors);
    QWidget::showEvent(event);
}

// The order matters: the first addTab emits currentChanged at once, and the handler looks the page
// up in m_pages and builds it. The builder, the stack entry and the list entry must be there by
// then. The first page's builder thus runs before addPage returns, so it should use the page it is
// given, not the returned pointer.
RibbonPage *Ribbon::addPage(const QString &title, std::function<void(RibbonPage *)> builder)
{
    auto *p = new RibbonPage(title, m_stack);
    p->m_builder = std::move(builder);
    m_stack->addWidget(p);
    m_pages << p;
    // The first tab becomes the current one here, which builds its page.
    m_tabs->addTab(title);
    return p;
}

int Ribbon::currentPage() const { return m_tabs->currentIndex(); }
// Goes through the tab bar, whose signal builds the page and turns the stack. QTabBar ignores an
// index out of range.
void Ribbon::setCurrentPage(int index) { m_tabs->setCurrentIndex(index); }
void Ribbon::setTitle(const QString &title) { m_title->setText(title); }
QString Ribbon::title() const { return m_title->text(); }

// The values follow the field order of RibbonColors, here and in the other schemes, so a field
// added in the middle shifts all those after it.
RibbonColors Ribbon::blueColors()
{
    return {QColor(0x2b, 0x57, 0x9a), QColor(0xff, 0xff, 0xff), QColor(0xf5, 0xf7, 0xfb), QColor(0x1e, 0x1e, 0x1e),
            QColor(0x5a, 0x66, 0x78), QColor(0xd0, 0xd8, 0xe4), QColor(0xd5, 0xe4, 0xf7), QColor(0xb3, 0xcd, 0xee),
            QColor(0x2b, 0x57, 0x9a), QColor(0x2b, 0x57, 0x9a)};
}

RibbonColors Ribbon::blackColors()
{
    return {QColor(0x1f, 0x1f, 0x1f), QColor(0xf0, 0xf0, 0xf0), QColor(0x33, 0x33, 0x36), QColor(0xf2, 0xf2, 0xf2),
            QColor(0xb8, 0xb8, 0xb8), QColor(0x4a, 0x4a, 0x4e), QColor(0x4f, 0x4f, 0x54), QColor(0x63, 0x63, 0x69),
            QColor(0x9c, 0xc2, 0xf0),
            // The windows stay light: the accent's hue, dark enough to stand out on them.
            QColor(0x2a, 0x6c, 0xc0)};
}

RibbonColors Ribbon::silverColors()
{
    return {QColor(0xc9, 0xce, 0xd6), QColor(0x20, 0x24, 0x2a), QColor(0xf4, 0xf5, 0xf7), QColor(0x1e, 0x1e, 0x1e),
            QColor(0x5f, 0x63, 0x6a), QColor(0xc8, 0xcc, 0xd2), QColor(0xdf, 0xe3, 0xe9), QColor(0xc6, 0xcc, 0xd5),
            QColor(0x6b, 0x74, 0x80), QColor(0x6b, 0x74, 0x80)};
}

// The first arg() call fills %1 to %9 from the fields in their order; focus is not used in the
// sheet. The second fills %10, the disabled text, with the mean of body and body text, which suits
// dark and light schemes alike: silver's reds 0xf4 and 0x1e give 0x89. In selectors Qt writes "::"
// as "--", so renaming the namespace or RibbonButton would silently drop the button rules.
void Ribbon::setColors(const RibbonColors &c)
{
    // m_colors holds blue from the constructor on, so comparing colours alone would skip the first
    // application of blue.
    if (m_applied && c == m_colors)
        return;
    m_applied = true;
    m_colors = c;
    // One style sheet for the whole ribbon, so that a change of style is a single repaint.
    const QString sheet = QStringLiteral(R"(
#ribbonBand { background: %1; }
#ribbonTitle { color: %2; font-weight: 600; }
#ribbonAppButton { background: %2; color: %1; border: none; border-radius: 13px; font-weight: bold; }
#ribbonAppButton::menu-indicator { image: none; width: 0px; }
#ribbonQuickAccess { color: %2; border: none; }
#ribbonQuickAccess:hover { background: rgba(255,255,255,40); border-radius: 3px; }
#ribbonTabs::tab { background: transparent; color: %2; padding: 5px 16px 6px 16px; margin-right: 2px;
    border: none; border-top-left-radius: 3px; border-top-right-radius: 3px; }
#ribbonTabs::tab:hover:!selected { background: rgba(255,255,255,36); }
#ribbonTabs::tab:selected { background: %3; color: %4; border-bottom: 2px solid %9; }
#ribbonBody { background: %3; border-bottom: 1px solid %6; }
#ribbonPage { background: %3; }
#ribbonGroupCaption { color: %5; padding: 1px 2px 2px 2px; }
#ribbonSeparator { background: %6; margin: 4px 0px 4px 0px; }
platform--RibbonButton { color: %4; border: 1px solid transparent; border-radius: 3px; padding: 3px 4px 2px 4px; }
platform--RibbonButton:hover { background: %7; border-color: %8; }
platform--RibbonButton:pressed, platform--RibbonButton:open { background: %8; }
platform--RibbonButton:disabled { color: %10; }
platform--RibbonButton::menu-indicator { subcontrol-origin: padding; subcontrol-position: bottom center; bottom: 1px; }
)")
                              .arg(rgb(c.band), rgb(c.bandText), rgb(c.body), rgb(c.bodyText), rgb(c.caption),
                                   rgb(c.separator), rgb(c.hover), rgb(c.pressed), rgb(c.accent))
                              .arg(rgb(QColor::fromRgbF((c.bodyText.redF() + c.body.redF()) / 2,
                                                        (c.bodyText.greenF() + c.body.greenF()) / 2,
                                                        (c.bodyText.blueF() + c.body.blueF()) / 2)));
    // Child widgets inherit the sheet, those created later too, so pages built on first use need
    // no styling of their own.
    setStyleSheet(sheet);
}

} // namespace platform
