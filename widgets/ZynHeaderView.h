// A horizontal header strip reading "Row" with buttons that add and remove
// rows. They stand over the last section, whose title is left empty for them,
// and move with it: on a view narrower than its columns they cover no title.
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include <QHeaderView>

class QPushButton;

class ZYNWIDGETS_EXPORT ZynHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit ZynHeaderView(QWidget* parent = nullptr);

    QPushButton* addButton() const { return m_addButton; }
    QPushButton* removeButton() const { return m_removeButton; }
    // The width the label and buttons take; the last section needs as much.
    int rowControlsWidth() const;

signals:
    void addPressed();
    void removePressed();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Right-aligned over the last shown section, at the view's edge when the
    // section runs past it, never left of the section's start.
    void placeRowControls();

    QWidget* m_rowControls = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QMetaObject::Connection m_scrolled;
};
