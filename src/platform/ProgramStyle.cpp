#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <cmath>

namespace platform {

namespace {

QColor g_focusColor(0x2b, 0x57, 0x9a);

void drawFocusFrame(QPainter *painter, const QRect &rect)
{
    if (rect.width() < 2 * ProgramStyle::kFocusFrameWidth || rect.height() < 2 * ProgramStyle::kFocusFrameWidth)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(g_focusColor);
    // Four bars rather than a wide pen, so the frame lies exactly inside the rectangle.
    const int w = ProgramStyle::kFocusFrameWidth;
    painter->drawRect(rect.x(), rect.y(), rect.width(), w);
    painter->drawRect(rect.x(), rect.bottom() - w + 1, rect.width(), w);
    painter->drawRect(rect.x(), rect.y() + w, w, rect.height() - 2 * w);
    painter->drawRect(rect.right() - w + 1, rect.y() + w, w, rect.height() - 2 * w);
    painter->restore();
}

bool hasFocus(const QStyleOption *option)
{
    return option && (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_Enabled);
}

double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ProgramStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        combo->setMaxVisibleItems(kComboRows);
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    // The list pop-up, which honours the row limit.
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        // Buttons, check and radio boxes and a grid's current cell ask for it; Fusion draws it
        // only after a Tab.
        if (option)
            drawFocusFrame(painter, option->rect);
        return;
    case PE_PanelLineEdit:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option))
            if (frame->lineWidth > 0 && hasFocus(option))
                drawFocusFrame(painter, option->rect);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // Fusion marks a focused push button with no focus rectangle of its own.
    if (element == CE_PushButton && hasFocus(option))
        drawFocusFrame(painter, option->rect);
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                      const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // A closed combo and a date edit show no caret: the frame is all that tells where typing goes.
    if ((control == CC_ComboBox || control == CC_SpinBox) && hasFocus(option))
        drawFocusFrame(painter, option->rect);
}

QColor focusFrameColor() { return g_focusColor; }

void setFocusFrameColor(const QColor &color)
{
    if (color == g_focusColor)
        return;
    g_focusColor = color;
    for (QWidget *w : QApplication::topLevelWidgets())
        w->update();
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace platform
