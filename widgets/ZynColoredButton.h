// Push buttons painted in the colours of the application style, with colours
// that can be set per state, and four ready-made variants.
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include <QHash>
#include <QPushButton>

class ZYNWIDGETS_EXPORT ZynColoredButton : public QPushButton
{
    Q_OBJECT
public:
    // The colour slots; a slot without an override uses its colour key.
    enum Color {
        Button = 0, // "Button"
        Text = 1, // "Text"
        CheckedButton = 2, // "CheckedButton"
        CheckedText = 3 // "SelectedText"
    };
    using ColorTable = QHash<Color, QColor>;

    // Fill and text colour of one state.
    struct PaintColors
    {
        QColor fill;
        QColor text;
    };

    explicit ZynColoredButton(QWidget* parent = nullptr);
    explicit ZynColoredButton(const QString& text, QWidget* parent = nullptr);
    ZynColoredButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);
    explicit ZynColoredButton(const ColorTable& colors, QWidget* parent = nullptr);
    ZynColoredButton(const QString& text, const ColorTable& colors, QWidget* parent = nullptr);

    // Shown at the next paint.
    void setColor(Color slot, const QColor& color);
    void unsetColor(Color slot);

    // The colours of the button's present state (enabled, checked, pressed).
    PaintColors paintColors() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor slotColor(Color slot) const;

    ColorTable m_colors;
};

// Yellow with black text while unchecked.
class ZYNWIDGETS_EXPORT ZynBypassButton : public ZynColoredButton
{
    Q_OBJECT
public:
    explicit ZynBypassButton(const QString& text, QWidget* parent = nullptr);
    explicit ZynBypassButton(QWidget* parent = nullptr);
};

// Red while checked.
class ZYNWIDGETS_EXPORT ZynMuteButton : public ZynColoredButton
{
    Q_OBJECT
public:
    explicit ZynMuteButton(const QString& text, QWidget* parent = nullptr);
    explicit ZynMuteButton(QWidget* parent = nullptr);
};

// The normal and checked looks swapped.
class ZYNWIDGETS_EXPORT ZynInvertedButton : public ZynColoredButton
{
    Q_OBJECT
public:
    explicit ZynInvertedButton(const QString& text, QWidget* parent = nullptr);
    explicit ZynInvertedButton(QWidget* parent = nullptr);
};

// A highlight (blue) that is independent of the checked state.
class ZYNWIDGETS_EXPORT ZynHighlightButton : public ZynColoredButton
{
    Q_OBJECT
public:
    // Every constructor of ZynColoredButton, also the one without arguments.
    using ZynColoredButton::ZynColoredButton;

    void setHighlight(bool highlight);
    bool isHighlighted() const { return m_highlighted; }

private:
    bool m_highlighted = false;
};
