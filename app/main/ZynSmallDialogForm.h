// Widgets shared by the forms of the small tool dialogs: named labels,
// value boxes without step buttons and the 80-pixel dialog buttons.
#pragma once

#include "widgets/ZynDoubleSpinBox.h"

#include <QLabel>
#include <QPushButton>
#include <QString>

namespace ZynSmallDialogForm {

inline QLabel* NewLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A plain value box (no unit): -1000 to 1000, two decimals, no step buttons.
inline ZynDoubleSpinBox* NewValueBox(QWidget* parent, const char* name)
{
    auto* box = new ZynDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(2);
    box->setRange(-1000.0, 1000.0);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setMinimumWidth(60);
    return box;
}

// 80 pixels wide, never auto-default.
inline QPushButton* NewButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumWidth(80);
    button->setMaximumWidth(80);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace ZynSmallDialogForm
