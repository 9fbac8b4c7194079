#pragma once

#include <QColor>
#include <QList>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;

namespace platform {

// Colours of one ribbon style: the band (title row and page tabs), the page body with its
// buttons and group captions.
struct RibbonColors {
    QColor band;
    QColor bandText;
    QColor body;
    QColor bodyText;
    QColor caption;   // group captions
    QColor separator; // lines between groups and under the body
    QColor hover;     // button under the mouse
    QColor pressed;   // button held down, open drop-down
    QColor accent;    // line under the selected page tab
    QColor focus;     // the keyboard focus frame of every window (3:1 or more on light controls)
    bool operator==(const RibbonColors &) const = default;
};

// A large ribbon button: icon above, caption below (wrapped on two lines when long). It mirrors
// its action's caption, hint, icon and enabled state, but not its visibility, so a window can
// hide the button of an action that stays in the window's action list.
class RibbonButton : public QToolButton {
    Q_OBJECT
public:
    explicit RibbonButton(QWidget *parent = nullptr);
    void setRibbonAction(QAction *action);
    QAction *ribbonAction() const { return m_action; }
    // Caption shown under the icon; long captions break at the space nearest the middle.
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    static QString wrapCaption(const QString &caption);

private:
    void syncFromAction();
    QAction *m_action = nullptr;
    QString m_caption;
};

// A captioned group of large buttons on a ribbon page; the caption may be empty.
class RibbonGroup : public QWidget {
    Q_OBJECT
public:
    RibbonGroup(const QString &caption, QWidget *parent = nullptr);
    QString caption() const;
    RibbonButton *addAction(QAction *action, const QString &buttonName = {});
    // A drop-down button whose menu opens on click (the colour-style button).
    RibbonButton *addMenuButton(const QString &caption, const QIcon &icon, QMenu *menu, const QString &buttonName = {});
    QList<RibbonButton *> buttons() const { return m_buttons; }

private:
    QHBoxLayout *m_row = nullptr;
    QLabel *m_caption = nullptr;
    QString m_captionText;
    QList<RibbonButton *> m_buttons;
};

// One page of the ribbon: groups laid out left to right.
class RibbonPage : public QWidget {
    Q_OBJECT
public:
    RibbonPage(const QString &title, QWidget *parent = nullptr);
    QString title() const { return m_title; }
    RibbonGroup *addGroup(const QString &caption);
    // The page's groups, built first if the page is built on first use.
    QList<RibbonGroup *> groups();
    // Runs the page's builder (Ribbon::addPage) unless it ran.
    void build();

private:
    friend class Ribbon;
    QString m_title;
    QHBoxLayout *m_row = nullptr;
    QList<RibbonGroup *> m_groups;
    std::function<void(RibbonPage *)> m_builder;
};

// The ribbon of a main window, in the manner of current office programs: a coloured band with
// the round application button, a quick-access button and the title, the page tabs, and under
// them the selected page's groups of large buttons. Colours come from RibbonColors.
class Ribbon : public QWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget *parent = nullptr);

    // A page with a builder gets its groups from it when it is first shown or its groups are
    // asked for: a start shows one page, and builds only that one.
    RibbonPage *addPage(const QString &title, std::function<void(RibbonPage *)> builder = {});
    QList<RibbonPage *> pages() const { return m_pages; }
    int currentPage() const;
    void setCurrentPage(int index);

    void setTitle(const QString &title);
    QString title() const;
    QMenu *applicationMenu() const { return m_appMenu; }
    QToolButton *quickAccessButton() const { return m_quick; }
    QTabBar *tabBar() const { return m_tabs; }

    // Applies the colours (one style sheet); colours already applied change nothing. Until the
    // first call the ribbon is blue, applied when it is first shown.
    void setColors(const RibbonColors &colors);
    RibbonColors colors() const { return m_colors; }

    // The three built-in schemes, after the office suites' blue, black and silver ribbons.
    static RibbonColors blueColors();
    static RibbonColors blackColors();
    static RibbonColors silverColors();

private:
    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_appButton = nullptr;
    QToolButton *m_quick = nullptr;
    QMenu *m_appMenu = nullptr;
    QList<RibbonPage *> m_pages;
    RibbonColors m_colors;
    bool m_applied = false;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace platform
