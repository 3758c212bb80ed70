// Small push buttons that paint themselves in the style's colours: the tool
// button of the side bars, the segments of a view-selector row, a header-cell
// button, the collapsible section header and a thin splitter-like handle.
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include <QPainterPath>
#include <QPushButton>

// Painted as the active tool while checked.
class ZYNWIDGETS_EXPORT ZynToolButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool noBackground READ getNoBackground WRITE setNoBackground)
public:
    // Brush and outline of the background; invalid when not painted.
    struct Background
    {
        QColor brush;
        QColor pen;
    };

    explicit ZynToolButton(QWidget* parent = nullptr);

    void setNoBackground(bool noBackground);
    bool getNoBackground() const { return m_noBackground; }

    Background background() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_noBackground = false;
};

// One segment of a row of view buttons; the ends of the row are rounded.
class ZYNWIDGETS_EXPORT ZynViewButton : public QPushButton
{
    Q_OBJECT
public:
    enum End { Left = 0, Right = 1, Middle = 2 };

    explicit ZynViewButton(QWidget* parent = nullptr);
    explicit ZynViewButton(End end, QWidget* parent = nullptr);

    End end() const { return m_end; }
    // Outline of a segment in a button rectangle. Segments other than Left
    // reach 0.5 px to the left so that neighbours share one border line.
    static QPainterPath segmentShape(End end, const QRect& rect);
    // Fill of the present state; invalid when disabled (no background).
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    End m_end = Middle;
};

// A button that looks like a header cell.
class ZYNWIDGETS_EXPORT ZynHeaderButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ZynHeaderButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Header of a collapsible section: a triangle icon (collapsed while
// checked) and the text.
class ZYNWIDGETS_EXPORT ZynCollapsibleHeader : public QPushButton
{
    Q_OBJECT
public:
    explicit ZynCollapsibleHeader(QWidget* parent = nullptr);

    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A thin vertical handle painted like a splitter.
class ZYNWIDGETS_EXPORT ZynSliderButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ZynSliderButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
