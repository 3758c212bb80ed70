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
#include "model/project/tests/LoudSpeakerFixture.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTableWidget>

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
