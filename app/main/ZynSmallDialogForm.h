// Widgets shared by the forms of the small tool dialogs: named labels,
// value boxes without step buttons and the 80-pixel dialog buttons.
#pragma once

#include "widgets/ZynDoubleSpinBox.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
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

// Appends a right-aligned row of the buttons "cancelBtn", "applyBtn" and
// "okBtn" to `layout`; Apply is the dialog's default button.
inline void AddApplyButtonRow(
    QWidget* dialog, QBoxLayout* layout, QPushButton*& cancel, QPushButton*& apply, QPushButton*& ok)
{
    auto* row = new QHBoxLayout();
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    cancel = NewButton(dialog, "cancelBtn");
    apply = NewButton(dialog, "applyBtn");
    ok = NewButton(dialog, "okBtn");
    for (QPushButton* button : { cancel, apply, ok })
        row->addWidget(button);
    apply->setDefault(true);
    layout->addLayout(row);
}

} // namespace ZynSmallDialogForm
