/*
 * Paints push buttons with a fill and a text colour chosen by their enabled, checked and pressed
 * state. paintEvent() asks paintColors(), which reads the slots through slotColor(); that returns
 * an override from m_colors or else looks up the style colour. The variants differ in the
 * overrides they place there: three fill the table in their constructors, while ZynHighlightButton
 * changes it at run time.
 */
#include "widgets/ZynColoredButton.h"

#include "style/ZynStyle.h"

#include <QPainter>
#include <QStyleOptionButton>

ZynColoredButton::ZynColoredButton(QWidget* parent)
    : QPushButton(parent)
{ }

ZynColoredButton::ZynColoredButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{ }

ZynColoredButton::ZynColoredButton(const QIcon& icon, const QString& text, QWidget* parent)
    : QPushButton(icon, text, parent)
{ }

ZynColoredButton::ZynColoredButton(const ColorTable& colors, QWidget* parent)
    : QPushButton(parent)
    , m_colors(colors)
{ }

ZynColoredButton::ZynColoredButton(const QString& text, const ColorTable& colors, QWidget* parent)
    : QPushButton(text, parent)
    , m_colors(colors)
{ }

void ZynColoredButton::setColor(Color slot, const QColor& color)
{
    m_colors.insert(slot, color);
}

void ZynColoredButton::unsetColor(Color slot)
{
    m_colors.remove(slot);
}

QColor ZynColoredButton::slotColor(Color slot) const
{
    const auto found = m_colors.constFind(slot);
    if (found != m_colors.constEnd())
        return found.value();
    switch (slot) {
    case Button:
        return "Button"_color;
    case Text:
        return "Text"_color;
    case CheckedButton:
        return "CheckedButton"_color;
    case CheckedText:
        return "SelectedText"_color;
    }
    return QColor();
}

// Disabled wins over the other states and ignores overrides. Otherwise checked replaces both
// colours, and pressed then darkens whichever fill was picked: darker(150) divides the brightness
// by 1.5, so a value of 240 becomes 160.
ZynColoredButton::PaintColors ZynColoredButton::paintColors() const
{
    PaintColors colors { "DisabledButton"_color, "DisabledText"_color };
    if (!isEnabled())
        return colors;
    colors.fill = slotColor(Button);
    colors.text = slotColor(Text);
    if (isChecked()) {
        colors.fill = slotColor(CheckedButton);
        colors.text = slotColor(CheckedText);
    }
    if (isDown())
        colors.fill = colors.fill.darker(150);
    return colors;
}

void ZynColoredButton::paintEvent(QPaintEvent* /*event*/)
{
    const PaintColors colors = paintColors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen("ButtonBorder"_color);
    painter.setBrush(colors.fill);
    // The half-pixel inset centres the one-pixel outline on whole pixels: a button 100 wide spans
    // 0.5 to 99.5, so the border is not clipped at the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);

    QStyleOptionButton option;
    initStyleOption(&option);
    // drawItemText() takes the pen from the palette's current colour group, so the colour goes
    // into all three.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        option.palette.setColor(group, QPalette::ButtonText, colors.text);
    style()->drawItemText(&painter, rect(), Qt::AlignCenter | Qt::TextHideMnemonic, option.palette,
        isEnabled(), text(), QPalette::ButtonText);
}

// These colours are looked up once, at construction, and kept as overrides; the checked slots stay
// empty and are looked up at each paint.
ZynBypassButton::ZynBypassButton(const QString& text, QWidget* parent)
    : ZynColoredButton(
        text, ColorTable { { Button, "Bypassed"_color }, { Text, "BypassedText"_color } }, parent)
{ }

ZynBypassButton::ZynBypassButton(QWidget* parent)
    : ZynBypassButton(QString(), parent)
{ }

ZynMuteButton::ZynMuteButton(const QString& text, QWidget* parent)
    : ZynColoredButton(text, ColorTable { { CheckedButton, "WarningButton"_color } }, parent)
{ }

ZynMuteButton::ZynMuteButton(QWidget* parent)
    : ZynMuteButton(QString(), parent)
{ }

ZynInvertedButton::ZynInvertedButton(const QString& text, QWidget* parent)
    : ZynColoredButton(text,
        ColorTable { { Button, "CheckedButton"_color }, { CheckedButton, "Button"_color },
            { Text, "SelectedText"_color }, { CheckedText, "Text"_color } },
        parent)
{ }

ZynInvertedButton::ZynInvertedButton(QWidget* parent)
    : ZynInvertedButton(QString(), parent)
{ }

// Switching off removes the overrides of Button and Text, including any set earlier through
// setColor(). update() is needed because setColor() and unsetColor() only edit the table.
void ZynHighlightButton::setHighlight(bool highlight)
{
    m_highlighted = highlight;
    if (highlight) {
        setColor(Button, "CheckedButton"_color);
        setColor(Text, "Text"_color);
    } else {
        unsetColor(Button);
        unsetColor(Text);
    }
    update();
}
