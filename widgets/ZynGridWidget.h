// A panel whose grid layout is drawn as a table: header cells filled with
// "Header" and grid lines in "GridLine". Only a QGridLayout is drawn.
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include <QPainterPath>
#include <QRect>
#include <QVector>
#include <QWidget>

class ZYNWIDGETS_EXPORT ZynGridWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int headerRows READ headerRows WRITE setHeaderRows)
    Q_PROPERTY(bool vertical READ isVertical WRITE setVertical)
public:
    // What paintEvent draws: the filled header cells and one path of lines
    // (the outline of the layout's contents included). Empty without a grid
    // layout.
    struct Drawing
    {
        QVector<QRect> headerCells;
        QPainterPath lines;
    };

    explicit ZynGridWidget(QWidget* parent = nullptr);

    // Header rows (header columns when vertical); 0 or less is ignored.
    // Neither setter repaints.
    void setHeaderRows(int rows);
    int headerRows() const { return m_headerRows; }
    void setVertical(bool vertical) { m_vertical = vertical; }
    bool isVertical() const { return m_vertical; }

    Drawing drawing() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_headerRows = 1;
    bool m_vertical = false;
};
