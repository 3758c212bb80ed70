// The main window's loudspeaker insert dialog opened by its Loudspeaker
// System command and switched to one page, for the main-window tests.
#pragma once

#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "main/ZynHomePage.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

// The dialog on the page named `kind`, or null when the window has none.
inline ZynLSInsert* OpenInsertPage(ZynHomePage& window, const QString& kind)
{
    ZynLSInsert* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* insert = qobject_cast<ZynLSInsert*>(widget))
            dialog = insert;
    }
    if (!dialog)
        return nullptr;
    window.findChild<QAction*>("actionLoudspeaker_System")->trigger();
    dialog->findChild<QComboBox*>("pageSwitch")->setCurrentText(kind);
    return dialog;
}
