// A horizontal header strip reading "Row" with buttons that add and remove
// rows.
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

signals:
    void addPressed();
    void removePressed();

private:
    QPushButton* m_addButton = nullptr;
    QPushButton* m_removeButton = nullptr;
};
