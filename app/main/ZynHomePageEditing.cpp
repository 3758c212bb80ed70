// The main window's editing commands: delete, the clipboard, grouping, the
// conversions, mirroring and rebuilding multilevel visual aids, and the
// auto-splay of flown systems. The project does the model work; the window
// checks, maps result codes to messages and brings everything in step.
#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelEdits.h"
#include "dialogs/loudspeakers/tools/ZynAutoSplay.h"
#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "main/ZynPasteToCoordinatesDialog.h"
#include "main/ZynToolBar.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "model/systems/ZynArrayElement.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynPropertiesTab.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>

#include <cmath>
#include <utility>

namespace {

void showMessage(ZynMessageType type, const QString& text, const QString& title = QString())
{
    ZynMessageHandler::instance()->ShowMessage(type, text, title, -1);
}

// Null when there is no canvas manager, so callers have to test the result.
ZynModelSpaceView* firstView()
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    return canvas ? ZynCanvasWindows::ViewOf(canvas, 0) : nullptr;
}

// Every object-settings panel lets go of the object it shows: called after
// objects were deleted, so that no panel keeps a freed one.
void ForgetShownObjects(ZynPanelCalls& calls)
{
    // The panels are listed one by one: a new kind of panel that keeps a pointer to its object has
    // to be added here, or it would go on holding a deleted one.
    for (int panel : { int(ZYN_INVENTORY_FLOWN_ARRAY), int(ZYN_INVENTORY_GROUND_STACKED_ARRAY),
             int(ZYN_INVENTORY_POINT_SOURCE_ARRAY), int(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY),
             int(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER), int(ZYN_INVENTORY_COLUMN_ARRAY),
             int(ZYN_INVENTORY_GRADIENT_ARRAY), int(ZYN_INVENTORY_MICROPHONE),
             int(ZYN_INVENTORY_GROUPED_LOUDSPEAKERS), int(ZynPanelCalls::MultiplePanel),
             int(ZYN_INVENTORY_GROUPED_MICROPHONES) })
        calls.ClearCurrentObject(panel);
}

} // namespace

// Delete -------------------------------------------------------------------------------

void ZynHomePage::ForgetCurrentSystemsAmong(ZynProject* project, const QStringList& ids)
{
    // The panels set the current system; the one about to go is cleared so
    // that nothing keeps a pointer to it.
    const struct
    {
        // The number that SetCurrentSystem takes to tell which current system to clear; it has to
        // match the getter beside it.
        int kind;
        ZynSystemObject* current;
    } currentSystems[] = { { 0, project->GetCurrentFlownSystem() },
        { 1, project->GetCurrentGroundStackedSystem() }, { 5, project->GetCurrentGradientSystem() } };
    for (const auto& entry : currentSystems) {
        if (!entry.current)
            continue;
        // Needs the objects to be alive still, because the current system's identifier is read and
        // the ids are looked up in the project. The callers therefore run this before they delete.
        bool going = ids.contains(entry.current->GetGUID());
        // A group takes its members with it.
        for (const QString& id : ids) {
            const auto* group = dynamic_cast<const ZynObjectAssembly*>(project->GetObject(id));
            going = going || (group && group->ContainsMember(entry.current));
        }
        if (going)
            project->SetCurrentSystem(entry.kind, nullptr);
    }
}

// Deletes in stages: collect what is picked, take it out of the views, clear the current systems,
// delete from the project, make the panels forget, and then run the refreshes that had to wait.
// Moving a refresh forward would let it meet objects that are half gone.
void ZynHomePage::DeletePickedObjects(ZynProject* project)
{
    if (m_advancedProperties)
        m_advancedProperties->LoadPrimitive(nullptr);
    bool loudspeakerPicked = false;
    QStringList surfaces;
    // Asked before the deletion, because the answers decide at the end which pressure maps have to
    // go and the picked objects can no longer be questioned then.
    project->GetPickedPredictionSurfaceIds(loudspeakerPicked, surfaces);
    const QStringList ids = project->GetPickedObjectIds();
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    if (canvas) {
        canvas->CancelFreeDrawPreview();
        // Marks the time in which the views drop the objects. A change of the switch box left
        // pending in that time is handled once below, when the removal is over.
        m_viewRemovalRunning = true;
        {
            // Lowers the flag at the end of the block, also when the removal throws.
            const auto release = qScopeGuard([this] { m_viewRemovalRunning = false; });
            canvas->RemoveObjectsFromViews(ids);
        }
        // Reading and clearing in one step keeps the handler called next from finding the same
        // change still pending.
        if (std::exchange(m_switchChangePending, false)) {
            onComboBoxSwitchCurrentIndexChanged(m_ui->comboBoxSwitch->currentIndex());
            if (std::exchange(m_switchClearedAfterChange, false))
                PanelCalls().ExpressClearSelection();
        }
        // Cleared here as well for the case in which no change was pending and the inner test did
        // not run.
        m_switchClearedAfterChange = false;
    }
    ForgetCurrentSystemsAmong(project, ids);
    {
        // The project's deletion re-enters UpdateObjectSettings through the
        // hub while the panels still hold the freed objects: the refresh
        // waits until every panel has forgotten them.
        m_deleteRunning = true;
        // Lowers the flag when the block ends, also on an exception. That is after
        // ForgetShownObjects, so no waiting refresh can run while a panel still holds a deleted
        // object.
        struct Release
        {
            bool& flag;
            ~Release() { flag = false; }
        } release { m_deleteRunning };
        bool touched = false;
        project->DeleteObjects(ids, touched, 1);
        ForgetShownObjects(PanelCalls());
    }
    // The selection the removed rows left behind, once, without the objects
    // just deleted.
    if (std::exchange(m_loudspeakerSelectionPending, false))
        OnLoudspeakerTableItemActivated(QItemSelection(), QItemSelection());
    if (m_objectSettingsPending) {
        // The argument is copied and both fields are reset before the call, so that a request made
        // during UpdateObjectSettings is kept and not wiped out afterwards.
        const bool clear = m_objectSettingsPendingClear;
        m_objectSettingsPending = false;
        m_objectSettingsPendingClear = false;
        UpdateObjectSettings(clear);
    }
    EnablePredictButton(true);
    // Without a loudspeaker the sound field changes, so the whole pressure map is cleared. When
    // just surfaces were deleted, their own maps go and the others stay.
    if (loudspeakerPicked) {
        if (canvas)
            canvas->ClearPressureMap(true);
        PanelCalls().ViewerClearLiveTrace(-1);
    } else if (!surfaces.isEmpty() && canvas) {
        canvas->RemovePressureMaps(surfaces);
    }
    if (canvas)
        canvas->RenderViews();
    // Counted after the deletion: an object that could not be deleted, such as one in a locked
    // layer, may still be picked, and with exactly one left the panels stay open.
    if (project->GetPickedObjectCount() != 1)
        HideObjectSettingsPanels();
}

void ZynHomePage::onActionDeleteTriggered()
{
    // Declared first, so it is destroyed last and spans the deletion and the refreshes it causes.
    const ZynRenderBatch batch;
    TraceMethod("onActionDeleteTriggered");
    ZynLogDebug(QStringLiteral("Begin -> onActionDeleteTriggered"));
    if (ZynProject* project = m_activeProject)
        DeletePickedObjects(project);
    ZynLogDebug(QStringLiteral("End   <- onActionDeleteTriggered"));
    m_ui->actionConvert_to_Flown_LoudSpeaker_System->setEnabled(false);
    m_ui->actionConvert_to_individual_Loudspeakers->setEnabled(false);
    m_ui->actionUndo->setEnabled(true);
}

bool ZynHomePage::ProcessorRowsAreTheSelection() const
{
    // The processor rows are what the user picked last while their table
    // holds the focus (a click on a row gives it); a row the program
    // selected, or one left behind by a later pick in a view or another
    // table, is not.
    QTableView* table = m_ui->SignalProcessorTable;
    // The focus can sit on a child of the table, such as a cell editor, so descendants count as
    // well as the table itself.
    const QWidget* focus = focusWidget();
    return m_activeProject && table->selectionModel() && table->selectionModel()->hasSelection() && focus
        && (focus == table || table->isAncestorOf(focus));
}

void ZynHomePage::OnDeleteActionTriggered()
{
    // Column 0 carries the names used below. The list stays empty when the processor table is not
    // what the user picked from, and the command then goes to the picked scene objects.
    const QModelIndexList rows = ProcessorRowsAreTheSelection()
        ? m_ui->SignalProcessorTable->selectionModel()->selectedRows(0)
        : QModelIndexList();
    if (rows.isEmpty()) {
        onActionDeleteTriggered();
        return;
    }
    // A processor leaves with its settings and snapshots and cannot be
    // brought back: the user confirms first, as in the processor window.
    QStringList names;
    for (const QModelIndex& row : rows)
        names << row.data(Qt::DisplayRole).toString();
    if (ZynProcessorSettings::ConfirmProcessorDeletion(names))
        DeleteSignalProcessor(names.first());
}

// Takes another path than the menu command: panels are hidden and the tables put back to single
// selection first, then DeleteMicAndLs does the deleting, and OnDeleteObjProcessComplete picks up
// the row that is left.
void ZynHomePage::OnDeleteKeyPress()
{
    const ZynRenderBatch batch;
    TraceMethod("OnDeleteKeyPress");
    ZynLogDebug(QStringLiteral("Begin -> OnDeleteKeyPress"));
    if (m_propertiesTab)
        m_propertiesTab->SetPropertiesPanelVisible(false);
    if (m_advancedProperties) {
        m_advancedProperties->LoadPrimitive(nullptr);
        m_advancedProperties->hide();
    }
    if (ZynProject* project = m_activeProject) {
        // Has to be asked before DeleteMicAndLs, while the loudspeaker is still there to be
        // picked.
        if (m_expressSettingsTab && project->IsLoudspeakerPicked())
            PanelCalls().ExpressClearSelection();
        // Comes before OnDeleteObjProcessComplete, which returns at once unless the geometry table
        // is in single selection mode.
        SetInventorySelectionMode(false);
        m_ui->SignalProcessorTable->setSelectionMode(QAbstractItemView::SingleSelection);
        DeleteMicAndLs();
        EnablePredictButton(true);
        OnDeleteObjProcessComplete();
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->RenderViews();
    }
    ZynLogDebug(QStringLiteral("End   <- OnDeleteKeyPress"));
}

// Makes the scene follow the geometry table after a deletion: the object named in the row that is
// now selected becomes the picked and highlighted one. With no selected row, or a name the project
// does not know, the picks stay as they are.
void ZynHomePage::OnDeleteObjProcessComplete()
{
    TraceMethod("OnDeleteObjProcessComplete");
    QTableWidget* table = m_ui->GeometryTable;
    ZynProject* project = m_activeProject;
    if (!project || table->selectionMode() != QAbstractItemView::SingleSelection)
        return;
    const QList<QTableWidgetItem*> selected = table->selectedItems();
    if (selected.isEmpty())
        return;
    // Whichever cell of the row is selected, the name is read from column 0.
    const QTableWidgetItem* first = table->item(selected.first()->row(), 0);
    ZynObject* object = first ? project->GetGeometryByName(first->text()) : nullptr;
    if (!object)
        return;
    project->SetPickedObjectIds({ object->GetGUID() });
    project->HighlightPickedObjects(true);
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(true, false, false);
}

// Deletes one system by name, without regard to what is picked. An unknown name does nothing.
void ZynHomePage::DeleteNamedSystem(const QString& name)
{
    TraceMethod("DeleteNamedSystem");
    ZynSystemObject* system = FindSystemObject(name);
    if (!system || !m_activeProject)
        return;
    // The views have to drop the system while the pointer is still valid; after DeleteObject it
    // must not be used again.
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->RemovePropFromViews(system);
    ForgetCurrentSystemsAmong(m_activeProject, { system->GetGUID() });
    m_activeProject->DeleteObject(system, true, true);
    ForgetShownObjects(PanelCalls());
}

// Clipboard ----------------------------------------------------------------------------

void ZynHomePage::onActionCopyTriggered()
{
    TraceMethod("onActionCopyTriggered");
    if (m_activeProject)
        m_activeProject->CopyPickedObjects();
    m_ui->action_Paste->setEnabled(true);
}

void ZynHomePage::onActionCutTriggered()
{
    const ZynRenderBatch batch;
    TraceMethod("onActionCutTriggered");
    if (m_activeProject) {
        if (m_advancedProperties)
            m_advancedProperties->RemovePreviewActors(true);
        // Has to come before the cut, which deletes the objects: members of a picked group can be
        // found only while the group exists.
        ForgetCurrentSystemsAmong(m_activeProject, m_activeProject->GetPickedObjectIds());
        m_activeProject->CutPickedObjects();
        // The cut objects are deleted: no panel may keep one.
        ForgetShownObjects(PanelCalls());
    }
    m_ui->action_Paste->setEnabled(true);
}

void ZynHomePage::onActionPasteTriggered()
{
    const ZynRenderBatch batch;
    TraceMethod("onActionPasteTriggered");
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    // Pastes at the last mouse-up position recorded by OnMouseUpPosInMV.
    project->PasteObjects(m_lastMouseUpPosition, true);
    on_clearAllInventorySelection();
    // Pasted systems can change the consumption, so the tool bar gets the value again after the
    // paste.
    GetToolBar()->ECValuesInHomePg(project->GetSettings()->voltageConsumed);
}

void ZynHomePage::onActionPasteToCoordinates()
{
    const ZynRenderBatch batch;
    TraceMethod("onActionPasteToCoordinates");
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    // Window-modal without a nested event loop; the dialog pastes itself.
    auto* dialog = new ZynPasteToCoordinatesDialog(this);
    // Nothing keeps a pointer to the dialog, so it has to delete itself when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Runs after this method has returned, so the project is read again from the member: the local
    // pointer may be out of date by then.
    connect(dialog, &QDialog::accepted, this, [this] {
        if (!m_activeProject)
            return;
        on_clearAllInventorySelection();
        GetToolBar()->ECValuesInHomePg(m_activeProject->GetSettings()->voltageConsumed);
    });
    dialog->open();
}

void ZynHomePage::onActionDuplicateTriggered()
{
    const ZynRenderBatch batch;
    TraceMethod("onActionDuplicateTriggered");
    if (m_activeProject)
        m_activeProject->DuplicatePickedObjects();
}

void ZynHomePage::onActionExplodeTriggered()
{
    const ZynRenderBatch batch;
    TraceMethod("onActionExplodeTriggered");
    if (!m_activeProject)
        return;
    // The views and the inventory are updated after this, since both have to show the former
    // members in place of the group.
    m_activeProject->ExplodePickedObjects();
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(true, false, false);
    SyncInventoryWithGroups();
    OnEscapeKeyPressed();
}

// Group ----------------------------------------------------------------------------------

ZynHomePage::ModifierMessage ZynHomePage::GroupMessageFor(int code)
{
    // Starts as a shown warning, so a case fills in its text and, where needed, another type or a
    // title.
    ModifierMessage message;
    message.shown = true;
    message.type = ZYN_MESSAGE_WARNING;
    switch (code) {
    case 1:
        message.type = ZYN_MESSAGE_ERROR;
        message.text = QStringLiteral("Failed to create grouped object");
        break;
    case 2:
        message.text = QStringLiteral("Non-planar free draw primitive is not fully supported");
        message.title = QStringLiteral("Group error");
        break;
    case 40:
        message.text = QStringLiteral("Grouping can only be performed on objects in the same layer");
        break;
    case 59:
        message.text = QStringLiteral("Cannot create Grouped Object. Selected objects must be of same type.");
        break;
    case 60:
        message.text = QStringLiteral("Nested grouping is not supported");
        break;
    case 61:
        message.text = QStringLiteral("Cannot group VESK loudspeaker system");
        break;
    case 62:
        message.text = QStringLiteral("Select at least two objects for grouping");
        break;
    case 63:
        message.text = QStringLiteral("Cannot group microphones");
        break;
    case 64:
        message.text
            = QStringLiteral("MLVA objects with Width cannot be grouped. Workarounds include creating a "
                             "1D MLVA and extrusion, or Freedraw with snapping.");
        break;
    default:
        // Drops the shown warning prepared above, so that 0 and codes without a text of their own
        // produce no message.
        message = ModifierMessage();
        break;
    }
    return message;
}

// Finishes a grouping by its result code: a code with a message ends there, 0 brings the window in
// step, and other codes do nothing. It uses the active project without a test, so the caller has
// to make sure that there is one.
void ZynHomePage::ApplyGroupResult(int code)
{
    const ModifierMessage message = GroupMessageFor(code);
    if (message.shown) {
        showMessage(ZynMessageType(message.type), message.text, message.title);
        return;
    }
    if (code != 0)
        return;
    SyncInventoryWithGroups();
    ZynProject* project = m_activeProject;
    const QList<ZynObject*> picked = project->GetPickedObjects();
    // After a successful grouping the new group is expected to be the single pick. With another
    // number of picks the steps for the group are passed over, while the views and actions are
    // still updated.
    ZynObject* group = picked.size() == 1 ? picked.first() : nullptr;
    if (group && group->GetProperties() && group->GetProperties()->GetType() == ZYN_GROUP_OBJECT) {
        if (m_advancedProperties) {
            m_advancedProperties->Reset();
            m_advancedProperties->LoadPrimitive(group);
        }
        if (QTableWidgetItem* item = FindGeometryItemByName(group->GetName())) {
            // Keeps the table from announcing the new current row, which would set off selection
            // handling for an object that is already picked.
            const QSignalBlocker blocker(m_ui->GeometryTable);
            m_ui->GeometryTable->setCurrentItem(item);
        }
    }
    // A new group takes over the project's present annotation setting, so its label does not
    // differ from the others.
    if (group && project->GetSettings())
        group->SetLabelVisibility(project->GetSettings()->showAnnotations);
    if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance()) {
        canvas->RenderVisibleViews();
        canvas->RenderViews();
    }
    m_ui->actionExplode->setEnabled(true);
    SelectTools(ZYN_TOOL_SELECT);
}

void ZynHomePage::onActionGroupTriggered()
{
    const ZynRenderBatch batch;
    TraceMethod("onActionGroupTriggered");
    if (!m_activeProject)
        return;
    ApplyGroupResult(m_activeProject->GroupPickedObjects());
}

// Conversions ------------------------------------------------------------------------------

void ZynHomePage::onActionConvertToFlownLoudSpeakerSystemTriggered()
{
    TraceMethod("onActionConvertToFlownLoudSpeakerSystemTriggered");
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    // Copied first, because OnEscapeKeyPressed resets the tools and the loop itself replaces the
    // picks.
    const QStringList picked = project->GetPickedObjectIds();
    OnEscapeKeyPressed();
    for (const QString& id : picked) {
        // Looked up again by identifier in each round: a conversion earlier in the loop may have
        // removed objects, so kept pointers could be stale.
        const ZynObject* object = project->GetObject(id);
        if (!object || object->GetObjectType() != ZYN_SYSTEM_OBJECT)
            continue;
        // CheckConvertToFlownSystem receives no object, just a place for the name, so the one to
        // be tested has to be the single pick.
        project->SetPickedObjectIds({ id });
        QString name;
        // 58 marks a gradient system that can be converted, and name then says which. Other
        // results leave the system as it is.
        if (project->CheckConvertToFlownSystem(name) == 58)
            ConvertGradientToFlown(name);
    }
}

void ZynHomePage::onActionConvertToIndividualLoudspeakersTriggered()
{
    TraceMethod("onActionConvertToIndividualLoudspeakersTriggered");
    ZynProject* project = m_activeProject;
    if (!project || !project->GetLayerManager())
        return;
    // A copy, so that the loop does not depend on the picks while escape and the conversions
    // change the scene.
    const QStringList picked = project->GetPickedObjectIds();
    OnEscapeKeyPressed();
    for (const QString& id : picked) {
        ZynObject* object = project->GetObject(id);
        if (!object || object->GetObjectType() != ZYN_SYSTEM_OBJECT)
            continue;
        // Declared inside the loop so that each system starts with empty lists and gets none of
        // the previous one's loudspeakers.
        QString name;
        QList<QVector3D> positions;
        QStringList names;
        QList<QVector3D> rotations;
        const int code = project->ConvertToIndividualLoudspeakers(object, name, positions, names, rotations);
        // The code tells which kind of array was found and so which converter gets the collected
        // names, positions and rotations. 53 and 55 report a missing array; codes not listed are
        // passed over without a message.
        switch (code) {
        case 52:
            ConvertFlownToIndividual(name, positions, names, rotations);
            break;
        case 54:
            ConvertPointSourceToIndividual(name, positions, names, rotations);
            break;
        case 56:
            ConvertGroundStackedToIndividual(name, positions, names, rotations);
            break;
        case 57:
            ConvertGradientToIndividual(name, positions, names, rotations);
            break;
        case 53:
        case 55:
            showMessage(ZYN_MESSAGE_ERROR, QStringLiteral("Loudspeaker array not found"));
            break;
        default:
            break;
        }
    }
}

// Mirror and multilevel visual aids -----------------------------------------------------------

namespace {

// The single picked object mirrored about axis 0 x, 1 y or 2 z: a
// multilevel visual aid by a mirrored copy, anything else by view 1.
void mirrorPicked(ZynHomePage& window, int axis)
{
    // Mirroring works on exactly one picked object; with none or several the command does nothing.
    ZynProject* project = window.GetActiveProject();
    if (!project || project->GetPickedObjectCount() != 1)
        return;
    const QList<ZynObject*> picked = project->GetPickedObjects();
    // A multilevel visual aid is rebuilt from its points by mirrorSelectedObject, so it does not
    // go through the view.
    if (!picked.isEmpty() && picked.first()->IsMultilevelVisualAid()) {
        window.mirrorSelectedObject(axis);
        return;
    }
    ZynModelSpaceView* view = firstView();
    if (!view)
        return;
    if (axis == 0)
        view->MirrorAlongXAxis();
    else if (axis == 1)
        view->MirrorAlongYAxis();
    else
        view->MirrorAlongZAxis();
}

} // namespace

void ZynHomePage::xMirrorToolSelected()
{
    TraceMethod("xMirrorToolSelected");
    mirrorPicked(*this, 0);
}

void ZynHomePage::yMirrorToolSelected()
{
    TraceMethod("yMirrorToolSelected");
    mirrorPicked(*this, 1);
}

void ZynHomePage::zMirrorToolSelected()
{
    TraceMethod("zMirrorToolSelected");
    mirrorPicked(*this, 2);
}

void ZynHomePage::flipMirrorToolSelected()
{
    TraceMethod("flipMirrorToolSelected");
    // The flip setting is kept by the first view, where mirrorSelectedObject reads it back.
    if (ZynModelSpaceView* view = firstView())
        view->toggleFlipMirroredObject();
}

// Creates a mirrored copy in three steps: try the mirrored values on the object itself, put its
// own values back, and, if the place is within the limits, request a new aid. The checks are
// repeated here because the method can be called directly with an axis.
void ZynHomePage::mirrorSelectedObject(int axis)
{
    TraceMethod("mirrorSelectedObject");
    ZynProject* project = m_activeProject;
    if (!project || project->GetPickedObjectCount() != 1 || axis < 0 || axis > 2)
        return;
    const QList<ZynObject*> picked = project->GetPickedObjects();
    ZynObject* object = picked.isEmpty() ? nullptr : picked.first();
    ZynPrimitiveProperties* properties = object ? object->GetProperties() : nullptr;
    if (!properties)
        return;
    ZynModelSpaceView* view = firstView();
    const bool flip = view && view->getFlipMirroredObject();
    ZynPrimitiveProperties saved;
    // Taken before the first change; without this copy the trial below would leave the original
    // object mirrored.
    saved.CopyValues(*properties);

    // Mirroring negates one coordinate: for axis 0 the signs are -1, 1, 1, and a position of 3, 2,
    // 1 becomes -3, 2, 1.
    double sign[3] = { 1.0, 1.0, 1.0 };
    sign[axis] = -1.0;
    double rotationZ = properties->GetRotationZ();
    double rotationX = properties->GetRotationX();
    // Without flip the copy keeps the rotation of the original. With flip a rotation about z of 30
    // becomes 150 for axis 0 and -30 for axis 1, while axis 2 turns a rotation about x of 30 into
    // 150.
    if (flip) {
        if (axis == 0)
            rotationZ = 180.0 - rotationZ;
        else if (axis == 1)
            rotationZ = -rotationZ;
        else
            rotationX = 180.0 - rotationX;
    }
    // The limit test runs on the mirrored values; the object keeps its own.
    properties->SetX(float(properties->GetX() * sign[0]));
    properties->SetY(float(properties->GetY() * sign[1]));
    properties->SetZ(float(properties->GetZ() * sign[2]));
    properties->SetRotationZ(float(rotationZ));
    properties->SetRotationX(float(rotationX));
    const bool inside = object->IsPositionWithinLimits();
    // Put back before the result is looked at, so the object is restored on both paths.
    properties->CopyValues(saved);
    if (!inside) {
        showMessage(ZYN_MESSAGE_WARNING,
            QStringLiteral(
                "Cannot perform Mirror Operation. Mirror Object is outside of Model View Axis Limits"),
            QStringLiteral("Object out of bounds"));
        return;
    }
    ZynVisualAidRequest request;
    request.definition = object->GetMultilevelVisualAidPoints();
    // Numbered by count: with two such aids in the project the copy is called "Multilevel Visual
    // Aid 3".
    request.name = QStringLiteral("Multilevel Visual Aid %1")
                       .arg(project->GetObjectCount(ZYN_MULTILEVEL_VISUAL_AID) + 1);
    request.layerName
        = object->GetLayer() ? QString::fromStdString(object->GetLayer()->GetName()) : QString();
    request.rotationZ = rotationZ;
    request.rotationX = rotationX;
    // Read after the object got its own values back, so the signs below are applied once to
    // unmirrored coordinates.
    object->GetReferencePosition(request.reference);
    object->GetPosition(request.position);
    for (int i = 0; i < 3; ++i) {
        request.reference[i] *= sign[i];
        request.position[i] *= sign[i];
    }
    request.hasPosition = true;
    request.source = object;
    PanelCalls().CreateVisualAid(request);
    OnEscapeKeyPressed();
}

// Changes the levels by replacing the aid: the old one is deleted and a new one is built with the
// same name, layer and place. Pointers to the old object are invalid after a successful edit.
void ZynHomePage::updateMLVApoints(ZynObject* object, std::vector<double> levels)
{
    TraceMethod("updateMLVApoints");
    ZynProject* project = m_activeProject;
    if (!m_visualAidInsert || !project || !object)
        return;
    const QList<double> old = object->GetMultilevelVisualAidPoints();
    // The sizes are compared first, which also keeps the loop from indexing past the end of
    // levels.
    bool same = old.size() == int(levels.size());
    for (int i = 0; same && i < old.size(); ++i)
        same = old[i] == levels[size_t(i)]; // a NaN never compares equal
    // Unchanged levels stop here, so that an edit without effect does not delete and rebuild the
    // aid.
    if (same)
        return;
    // Filled completely before the deletion, because name, layer, rotation and position come from
    // the object that is about to go.
    ZynVisualAidRequest request;
    request.definition = QList<double>(levels.begin(), levels.end());
    request.name = object->GetName();
    request.layerName
        = object->GetLayer() ? QString::fromStdString(object->GetLayer()->GetName()) : QString();
    request.rotationZ = object->GetProperties() ? object->GetProperties()->GetRotationZ() : 0.0;
    request.rotationX = 0.0;
    object->GetPosition(request.position);
    // The rebuilt aid uses its position as reference point too, unlike a mirrored copy, which
    // carries over the reference of its source.
    for (int i = 0; i < 3; ++i)
        request.reference[i] = request.position[i];
    request.hasPosition = true;

    // Only the edited aid goes (one Delete action); the other picks stay.
    const QString id = object->GetGUID();
    // The delete command works on the picks, so they are saved, narrowed to this aid for the
    // command, and put back afterwards.
    const QStringList picked = project->GetPickedObjectIds();
    QStringList others = picked;
    others.removeAll(id);
    project->SetPickedObjectIds({ id });
    onActionDeleteTriggered();
    // The delete leaves objects of a locked layer: then the aid stays as it
    // was and gets no rebuilt twin.
    const bool kept = project->GetObject(id) != nullptr;
    // If the aid went, its identifier is left out of the restored picks; if it stayed, they come
    // back unchanged. The test above uses the identifier because the pointer may be dead by now.
    project->SetPickedObjectIds(kept ? picked : others);
    if (kept)
        return;

    PanelCalls().CreateVisualAid(request);
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
}

// Auto-splay ------------------------------------------------------------------------------------

void ZynHomePage::onActionAutoSplayTriggered()
{
    TraceMethod("onActionAutoSplayTriggered");
    ZynProject* project = m_activeProject;
    if (!project || !m_autoSplay)
        return;
    // The window is reused, so the name remembered from an earlier run is cleared before new
    // systems are loaded.
    m_autoSplay->SetLastSystemName(QString());
    // The intersections collect the systems themselves: collecting them
    // first would list every system twice.
    QList<ZynObject*> systems;
    SpeakerSysLSIntersectionDataMap intersections;
    const bool flag = project->CalculateAutoSplayIntersections(systems, intersections);
    // Reset before the early return, so that a run without systems does not leave the note of an
    // earlier one standing.
    m_autoSplay->SetRearReferenceNoteFlag(false);
    if (systems.isEmpty())
        return;
    m_autoSplay->SetRearReferenceNoteFlag(flag);
    m_autoSplay->LoadSelection(std::vector<ZynObject*>(systems.begin(), systems.end()), intersections);
    m_autoSplay->show();
}

// Applies the computed angles system by system: splay the system, copy the angles into its array
// record, recalculate the rigging, then refresh what shows the array. The rigging step needs the
// new angles, so it has to come after them.
void ZynHomePage::PerformAutosplay(
    std::vector<ZynObject*> objects, SpeakerSysLSIntersectionDataMap& intersections)
{
    TraceMethod("PerformAutosplay");
    ZynProject* project = m_activeProject;
    for (ZynObject* object : objects) {
        // Objects that are no loudspeaker system, and systems without an array, are skipped and do
        // not stop the rest.
        auto* system = dynamic_cast<ZynSystemObject*>(object);
        ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr;
        if (!array)
            continue;
        std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
        // The model of the first element is passed on for the whole array; an array without
        // elements gives an empty name.
        const QString model = elements.empty() ? QString() : elements.front().GetModel();
        // The map is keyed by system name. A system without an entry keeps its angles but still
        // goes through the steps below.
        if (intersections.contains(system->GetName()))
            system->AutoSplay(intersections.value(system->GetName()), model);
        // The computed angles go from the element list into the array record.
        if (const ZynArrayElementList* list = system->GetArrayElements()) {
            ZynArrayElement placed;
            for (size_t i = 0; i < elements.size(); ++i) {
                // The two records use opposite signs: an angle of 4 in the list is stored as -4.
                // Subtracting from 0.0 keeps a zero angle at plain 0, where a unary minus would
                // give negative zero.
                if (list->GetElement(int(i), placed))
                    elements[i].SetSplayAngle(0.0 - placed.GetAngle());
            }
        }
        system->ApplyElementSplayAngles();
        const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
        if (project && anchor && !elements.empty()) {
            double cog[3] = { 0.0, 0.0, 0.0 };
            project->RunRiggingCalculation(cog, anchor);
            // The calculation gives metres and the system stores millimetres, so 1.25 becomes
            // 1250.
            const double factor
                = ZynUnitManager::GetUnitFactor(ZYN_METERS, ZYN_MILLIMETERS, ZYN_UNIT_DISTANCE);
            system->SetCog(cog[0] * factor, cog[1] * factor, cog[2] * factor);
            // Follows SetCog, so that the markers are rebuilt with the new centre of gravity in
            // place.
            RebuildSpeakerMarkers(system, array);
        }
        HighlightObject(system->GetGUID(), true, false, false, true, false);
        const QString anchorName = anchor ? anchor->GetName() : system->GetName();
        // The switch box may show another object, so both the kind and the name have to match
        // before the express panel is refreshed with this array.
        if (m_ui->comboBoxSwitch->currentData(Qt::UserRole).toInt() == ZYN_INVENTORY_FLOWN_ARRAY
            && m_ui->comboBoxSwitch->currentText() == anchorName)
            PanelCalls().ExpressRefreshArray(array);
        // The panel writes its table back into the array it shows: only that one.
        if (m_flownSettings && m_flownSettings->GetCurrentArray() == array)
            m_flownSettings->ApplyAutoSplayAngles(array);
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance()) {
            // The map was computed for the old angles and no longer fits the array.
            canvas->ClearPressureMap(true);
            canvas->RefreshDisplay();
        }
    }
    // Set once after the loop, whether or not one of the objects was actually a system.
    if (project)
        project->SetModified(true);
}

// Moves one system to the place entered in the auto-splay window and then loads that window again
// with fresh intersections. x, y and z arrive in display units.
void ZynHomePage::UpdateSpeakerFromAutosplay(const QString& name, double x, double y, double z, double angle)
{
    TraceMethod("UpdateSpeakerFromAutosplay");
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    // Turns display units into metres for the limit test and the move. The panel fields below get
    // x, y and z as they came, because they show display units.
    const double factor = ZynUnitManager::DisplayToMetres();
    // Outside the model-space limits the system stays; reloading the window
    // below shows its position again.
    if (ZynModelViewAxisLimits::GetInstance()->IsPointInsideLimits(x * factor, y * factor, z * factor))
        project->MoveFlownSystem(name, x * factor, y * factor, z * factor, angle);
    else
        ZynSettingsPanelEdits::WarnOutsideLimits(QString());
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->RefreshDisplay();
    // The intersections collect the systems themselves: collecting them
    // first would list every system twice.
    QList<ZynObject*> systems;
    SpeakerSysLSIntersectionDataMap intersections;
    // Calculated after the move, so the intersections belong to the position the system has now,
    // whether it was moved or refused.
    const bool flag = project->CalculateAutoSplayIntersections(systems, intersections);
    // Written as a display refresh: the move is already made and recorded.
    if (m_ui->comboBoxSwitch->currentText() == name && m_expressSettingsTab) {
        m_expressSettingsTab->SetXYRotation(angle);
        m_expressSettingsTab->SetXPosition(x);
        m_expressSettingsTab->SetYPosition(y);
        m_expressSettingsTab->SetZPosition(z);
    }
    if (!m_autoSplay)
        return;
    // Cleared first, so that the note does not outlast a calculation that found no systems; with
    // systems it takes the new result.
    m_autoSplay->SetRearReferenceNoteFlag(false);
    if (!systems.isEmpty()) {
        m_autoSplay->SetRearReferenceNoteFlag(flag);
        m_autoSplay->LoadSelection(std::vector<ZynObject*>(systems.begin(), systems.end()), intersections);
    }
}
