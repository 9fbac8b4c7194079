#pragma once

#include <QColor>
#include <QProxyStyle>

namespace platform {

// The program's look on Qt's Fusion style, the same on Windows and Linux, with two rules of its
// own for every window:
// - the control that has the keyboard focus carries a 2-pixel frame in the focus colour, however
//   the focus got there (the Enter key moves it, and Fusion marks only focus moved by Tab);
// - a combo box opens a list of at most `kComboRows` rows with a scroll bar (Fusion's menu-like
//   pop-up ignores the row limit and fills the screen's height).
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int kComboRows = 20;
    static constexpr int kFocusFrameWidth = 2;

    ProgramStyle();

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};

// The colour of the focus frame: the colour style's (the main window sets it with the style).
QColor focusFrameColor();
// Sets it and repaints the windows.
void setFocusFrameColor(const QColor &color);

// WCAG contrast ratio of two colours (1 to 21).
double contrastRatio(const QColor &a, const QColor &b);

} // namespace platform
