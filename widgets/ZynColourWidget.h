// The small colour button of tables and settings panels and its pop-up grid
// of standard colours with a "More..." entry for the full colour chooser.
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include <QColor>
#include <QFrame>
#include <QPushButton>
#include <QVector>

#include <functional>

enum ZynColourDisplayType { ColourSwatch = 0, TextColour = 1 };

class ZYNWIDGETS_EXPORT ZynColorPallete : public QFrame
{
    Q_OBJECT
public:
    // Asks the user for a colour; an invalid colour means cancelled.
    using ColorChooser = std::function<QColor(QWidget* parent, const QColor& initial)>;

    explicit ZynColorPallete(QWidget* parent = nullptr);

    // Shows the palette at a global position, kept 5 pixels inside the
    // available screen area.
    void popup(const QPoint& position);

    QColor chosenColor() const { return m_chosen; }
    const QVector<QColor>& standardColors() const { return m_standardColors; }
    // Square of standard colour i; the "More..." button below the last row.
    static QRectF swatchRect(int index);
    QRectF moreButtonRect() const;
    // Replaces the modal colour dialog behind "More...".
    void setColorChooser(ColorChooser chooser);

signals:
    void selected(const QColor& color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Swatch
    {
        QColor color;
        QRectF rect;
    };

    void layoutSwatches();
    void paintButton(QPainter& painter, const QRectF& rect, const QString& text, bool hovered);
    void choose(const QColor& color);

    QColor m_chosen;
    QStringList m_colorNames;
    QVector<QColor> m_standardColors;
    QVector<Swatch> m_swatches;
    QRectF m_moreButton;
    ColorChooser m_chooser;
};

class ZYNWIDGETS_EXPORT ZynColourWidget : public QPushButton
{
    Q_OBJECT
public:
    explicit ZynColourWidget(QWidget* parent = nullptr, const ZynColourDisplayType& type = ColourSwatch);

    QColor color() const { return m_color; }
    // The colour before the last change; invalid before any change.
    QColor previousColor() const { return m_previousColor; }
    // Takes a colour without emitting colorSelected.
    void setColor(const QColor& color);
    void setDisplayType(const ZynColourDisplayType& type) { m_displayType = type; }
    ZynColourDisplayType displayType() const { return m_displayType; }
    // Drawing offset inside the button and its fixed size.
    void setDims(int x, int y, int width, int height);

public slots:
    void onPopupSelected(const QColor& color);

signals:
    void colorSelected(const QColor& color);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ZynColorPallete* m_palette = nullptr;
    QColor m_color = Qt::black;
    QColor m_previousColor;
    ZynColourDisplayType m_displayType = ColourSwatch;
    int m_offsetX = 0;
    int m_offsetY = 0;
};
