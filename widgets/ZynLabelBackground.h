// A plain grey box behind labels.
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include <QWidget>

class ZYNWIDGETS_EXPORT ZynLabelBackground : public QWidget
{
    Q_OBJECT
public:
    explicit ZynLabelBackground(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
