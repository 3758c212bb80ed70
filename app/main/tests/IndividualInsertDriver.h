// The individual page of the loudspeaker insert dialog as the main-window
// tests drive it: its fields reached by their object names inside the
// page's content, the element row through its table cells.
#pragma once

#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/insert/ZynIndividualLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertPages.h"
#include "main/ZynHomePage.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "tests/support/LoudSpeakerFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

inline ZynIndividualLSInsert* IndividualPage(ZynLSInsert* dialog)
{
    return dialog ? qobject_cast<ZynIndividualLSInsert*>(dialog->GetPage(ZynLSInsertPageKind::Individual))
                  : nullptr;
}

// xRefPos, yRefPos, zRefPos, rollAngle, tiltAngle or toeAngle.
inline QDoubleSpinBox* IndividualField(ZynLSInsert* dialog, const char* name)
{
    ZynIndividualLSInsert* page = IndividualPage(dialog);
    return page ? page->GetInsertWidget()->findChild<QDoubleSpinBox*>(QLatin1String(name)) : nullptr;
}

// Column 0 model, 1 processor, 2 output channel.
inline QComboBox* IndividualElementCombo(ZynLSInsert* dialog, int column)
{
    ZynIndividualLSInsert* page = IndividualPage(dialog);
    auto* table
        = page ? page->GetInsertWidget()->findChild<QTableWidget*>("systemElements_tableWidget") : nullptr;
    return GetCellComboBox(table, 0, column);
}

// Picks the model as the user does. The test products live among the
// development data, which the page's list (mesh files of the installed
// data) does not name: a model missing from the list is offered first.
inline bool ChooseIndividualModel(ZynLSInsert* dialog, const QString& model)
{
    QComboBox* models = IndividualElementCombo(dialog, 0);
    if (!models)
        return false;
    if (models->findText(model) < 0)
        models->addItem(model);
    IndividualPage(dialog)->SetModels(models->findText(model));
    return true;
}

// After the window's construction (which reloads the speaker data): the
// "Solo Box" product, wide axis limits and the new project's default processor.
inline void PrepareSoloBoxProject(ZynHomePage& window)
{
    WriteFixtureProducts({ { "Solo Box", 400.0, DistinctPoints(), true, true, QString() } });
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    window.OnProjectPreferencesChanged(true);
}

// Inserts one "Solo Box" at (x, y, z) as the user does: the Loudspeaker
// System menu entry, the individual page, OK. The inserted system, or null.
inline ZynSystemObject* InsertSoloBoxThroughDialog(ZynHomePage& window, double x, double y, double z)
{
    auto* action = window.findChild<QAction*>("actionLoudspeaker_System");
    if (!action)
        return nullptr;
    action->trigger();
    ZynLSInsert* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* insert = qobject_cast<ZynLSInsert*>(widget))
            dialog = insert;
    }
    if (!dialog || !dialog->isVisible())
        return nullptr;
    auto* kinds = dialog->findChild<QComboBox*>("pageSwitch");
    kinds->setCurrentIndex(kinds->findText("Individual Loudspeaker"));
    if (!ChooseIndividualModel(dialog, "Solo Box"))
        return nullptr;
    IndividualField(dialog, "xRefPos")->setValue(x);
    IndividualField(dialog, "yRefPos")->setValue(y);
    IndividualField(dialog, "zRefPos")->setValue(z);
    const QString name = dialog->findChild<QLineEdit*>("insertObjectName")->text();
    QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    ZynSystemLoudSpeakerArray* array
        = window.GetActiveProject()->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).value(name);
    return array ? array->GetSystemObject() : nullptr;
}
