// A line edit that can show its text in a warning or an error look.
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include <QLineEdit>

class ZYNWIDGETS_EXPORT ZynLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    enum Status { Normal = 0, Warning = 1, Error = 2 };

    ZynLineEdit(const QString& text, QWidget* parent);
    explicit ZynLineEdit(QWidget* parent);
    ZynLineEdit();

    // Warning and Error: bold text in "WarningText" or "ErrorText"; any
    // other value: normal weight in "Text".
    void setStatus(Status status);
};
