// A real project for the advanced properties panel tests: model-space limits
// of +-100 m, millimetres, a scripted message handler, the panel with a
// properties tab, and geometry objects added as the properties tab adds them.
#pragma once

#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "panels/ZynPropertiesTab.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QString>
#include <QTableWidget>

#include <algorithm>
#include <memory>

// Call it once before the first fixture is built; false means there is no settings object and the
// tests can't run.
inline bool PrepareAdvancedPropertiesServices()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings* settings = ZynUISettings::GetInstance();
    if (!settings)
        return false;
    // The tests compare undo counts before and after an edit, so the history needs room for all
    // steps of a test.
    settings->setHistorySize(100);
    return true;
}

// Owns one project with a default layer, and the panel and properties tab that edit it. Copying is
// disabled because the two widgets hold plain pointers to each other.
class AdvancedPropertiesFixture
{
public:
    AdvancedPropertiesFixture()
    {
        // The project and its layer, the unit and the limits are set up before the widgets are
        // created, so the panel starts from a complete state.
        ZynProjectManager::GetInstance()->CreateProject(QString());
        if (project())
            project()->CreateDefaultLayer();
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
        ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
        panel = std::make_unique<ZynAdvancedProperties>();
        tab = std::make_unique<ZynPropertiesTab>();
        panel->SetPropertiesTab(tab.get());
        tab->SetAdvancedProperties(panel.get());
    }
    ~AdvancedPropertiesFixture()
    {
        // The panel goes first, while the tab it was given still exists, and the project is closed
        // only when neither widget is left to refer to its objects.
        panel.reset();
        tab.reset();
        ZynProjectManager::GetInstance()->CloseAllProjects(false);
    }
    AdvancedPropertiesFixture(const AdvancedPropertiesFixture&) = delete;
    AdvancedPropertiesFixture& operator=(const AdvancedPropertiesFixture&) = delete;

    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    int undoCount() const { return project()->GetActionExecution()->GetHistory().GetUndoCount(); }
    QString lastUndoCaption() const
    {
        // The front entry is taken as the latest step and its first member as the caption; an
        // empty history gives an empty string.
        const auto entries = ZynActionHistory::GetHistoryEntries(
            project()->GetActionExecution()->GetHistory().GetUndoList());
        return entries.empty() ? QString() : entries.front().first;
    }

    // An object of `type` at (x, y, z) with width, height and depth (metres),
    // added while the unit is metres; the test's unit is restored after.
    ZynObject* Add(ZYN_OBJECT_TYPE type, const QString& name, double width = 2, double height = 3,
        double depth = 4, double x = 0, double y = 0, double z = 0)
    {
        const int unit = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE);
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
        ZynPrimitiveProperties dimensions;
        dimensions.SetWidth(float(width));
        dimensions.SetHeight(float(height));
        dimensions.SetDepth(float(depth));
        // One width serves several types: with the default of 2 m a cylinder gets radius 2 and a
        // trapezoid gets rear width 1, so its two widths differ.
        dimensions.SetRadius(float(width));
        dimensions.SetRearWidth(float(width / 2));
        const double rotation[3] = { 0, 0, 0 };
        ZynAddObjectRequest request;
        request.type = type;
        request.x = x;
        request.y = y;
        request.z = z;
        request.name = name;
        request.rotation = rotation;
        // Passed by address, so the local record has to live until AddObject has returned.
        request.dimensions = &dimensions;
        request.applyRotationAndDimensions = true;
        request.doNotStartDrawing = true;
        const ZynAddObjectResult result = project()->AddObject(request);
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit);
        // A refused add gives null here, and the cast below then gives null too, so the caller
        // receives null instead of a crash.
        ZynObject* object = result.success ? project()->GetObject(result.id) : nullptr;
        // A free draw has no use for the dimensions; it is finished as a closed 2 m by 2 m square
        // so that it can be shown like the other types.
        if (auto* drawing = dynamic_cast<ZynFreeDraw*>(object))
            drawing->FinishWithPoints({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 }, { 0, 2, 0 } }, true);
        return object;
    }

    // Reset and load, as the main window shows an object.
    ZynObject* Show(ZynObject* object)
    {
        // The argument is returned unchanged, so that calls can be nested as in Show(Add(...)).
        panel->Reset();
        panel->LoadPrimitive(object);
        return object;
    }
    ZynObject* ShowCuboid() { return Show(Add(ZYN_CUBOID, "Box")); }

    template <class T> T* find(const char* name) const
    {
        return panel->findChild<T*>(QString::fromLatin1(name));
    }
    ZynDoubleSpinBox* spin(const char* name) const { return find<ZynDoubleSpinBox>(name); }
    // Searches the properties tab, not the panel: a dimension has one field in each, and the tests
    // check that both show the same value.
    ZynDoubleSpinBox* tabField(const char* name) const { return tab->findChild<ZynDoubleSpinBox*>(name); }

    // The widget of a face-table cell (column 0 name, 1 prediction, 2 offset, 3 through).
    template <class T> T* cell(int row, int column) const
    {
        // The cell widget is only a frame, so the wanted control is looked up among its children;
        // null if the table, the cell or a child of that type is absent.
        auto* table = find<QTableWidget>("objectFaceTable");
        QWidget* frame = table ? table->cellWidget(row, column) : nullptr;
        return frame ? frame->findChild<T*>() : nullptr;
    }
    QCheckBox* prediction(int row) const { return cell<QCheckBox>(row, 1); }
    ZynDoubleSpinBox* offset(int row) const { return cell<ZynDoubleSpinBox>(row, 2); }
    QCheckBox* through(int row) const { return cell<QCheckBox>(row, 3); }
    QLineEdit* faceName(int row) const { return cell<QLineEdit>(row, 0); }
    QCheckBox* reflective(int row) const
    {
        // These boxes lie outside the face table and are matched by their "Row" property, not by
        // their order. A box without the property would read as row 0.
        QList<QCheckBox*> boxes = find<QWidget>("reflectiveBoxes")->findChildren<QCheckBox*>();
        for (QCheckBox* box : boxes)
            if (box->property("Row").toInt() == row)
                return box;
        return nullptr;
    }

    // Declared first, so the handler is in place before the constructor body runs and is destroyed
    // after the panel and the tab.
    ScriptedMessageHandler messages;
    std::unique_ptr<ZynAdvancedProperties> panel;
    std::unique_ptr<ZynPropertiesTab> tab;
};
