// Renames reaching the inventory tables (in-place edits, the rename pop-up,
// the panels) and the loudspeaker table's context menu that copies splay
// angles and output assignments between systems.
#include "main/ZynHomePage.h"

#include "common/ZynMessageHandler.h"
#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroundStackedLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroupedLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroupedMicObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynIndividualLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynNPointSourceLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynPointSourceLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynVESKLSObjectSettings.h"
#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "main/ZynToolBar.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynInventoryRecorder.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObject.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynMicrophoneObjectSettings.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// Does nothing while no canvas manager exists, so the rename paths can call it without checking
// first.
void renderViews()
{
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->RenderViews();
}

void warn(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, QString(), -1);
}

// The scene object of the inventory item of that name and kind, through its
// id (a column loudspeaker and its processor share a name).
ZynObject* objectOfItem(ZynProject* project, const ZynInventoryModel* model, const QString& name, int kind)
{
    // A linear scan in which the first row matching both name and kind wins. The item must already
    // carry the name asked for, so a caller in the middle of a rename passes the new one.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex item = model->index(row, 0);
        if (item.data().toString() == name && item.data(ZynInventoryModel::InventoryType).toInt() == kind)
            return project->GetObject(item.data(ZynInventoryModel::Id).toString());
    }
    return nullptr;
}

// The loudspeaker system of a loudspeaker-table name.
ZynObject* systemByName(ZynProject* project, const ZynTypedInventoryModel* model, const QString& name)
{
    // An unknown name gives an invalid index and so a null result. The copy and paste methods feed
    // that straight into dynamic_cast, which passes null through.
    const QModelIndex item = model->FindByName(name);
    return item.isValid() ? project->GetObject(item.data(ZynInventoryModel::Id).toString()) : nullptr;
}

} // namespace

// Geometry names ------------------------------------------------------------------

void ZynHomePage::OnGeometryTableDoubleClicked(QTableWidgetItem* item)
{
    // Only column 0 holds names; a double click elsewhere must not overwrite the remembered name.
    if (!m_activeProject || !item || item->column() != 0)
        return;
    // This is the only record of the old name once the editor commits. OnGeometryTableItemChanged
    // uses it to find the object in the project and to put the cell back after a refusal.
    m_geometryNameBeforeEdit = item->text().trimmed();
    // Writing the trimmed text back would otherwise emit itemChanged before the user has typed
    // anything.
    const QSignalBlocker blocker(m_ui->GeometryTable);
    item->setText(m_geometryNameBeforeEdit);
}

// Turns a changed name cell into a project rename. The cell already shows the new text on entry,
// so the checks run first, a refused name is put back in the cell, and the project is touched only
// once they have passed.
void ZynHomePage::OnGeometryTableItemChanged(QTableWidgetItem* item)
{
    if (!item || item->column() != 0)
        return;
    QTableWidget* table = m_ui->GeometryTable;
    // A copy, because the member is cleared or replaced further down while restore still needs the
    // old text.
    const QString oldName = m_geometryNameBeforeEdit;
    auto restore = [&] {
        const QSignalBlocker blocker(table);
        item->setText(oldName);
    };
    QString newName;
    {
        // Without the blocker, setText would emit itemChanged and enter this method again from
        // within itself. The scope ends the blocking right after the trimmed text is in place.
        const QSignalBlocker blocker(table);
        newName = item->text().trimmed();
        item->setText(newName);
    }
    // The comparison uses trimmed text: with "Wall" remembered, typing " Wall " is no rename and
    // the cell goes back to "Wall". A cell left blank or holding only spaces is treated the same
    // way.
    if (newName == oldName || newName.isEmpty()) {
        restore();
        m_geometryNameBeforeEdit.clear();
        renderViews();
        return;
    }
    ZynProject* project = m_activeProject;
    if (!project) {
        renderViews();
        return;
    }
    // First of two name checks. A refusal puts the cell back but keeps the remembered name, so
    // another attempt still starts from it.
    if (!project->IsNameUnique(newName, ZYN_INVENTORY_GEOMETRY, true)) {
        restore();
        renderViews();
        return;
    }
    // The name check above sees only the first item of a name (a loudspeaker
    // system can hide a geometry of the same name).
    if (project->HasGeometryName(newName)) {
        ZynMessageHandler::instance()->showExistingObjectWarning(ZYN_INVENTORY_GEOMETRY, newName);
        restore();
        renderViews();
        return;
    }
    // The project has not heard of the rename yet, so the object can only be found under the old
    // name.
    ZynObject* object = project->GetGeometryByName(oldName);
    if (!object) {
        renderViews();
        return;
    }
    // Item flags stop typing but not setText from code, so a rename arriving through
    // OnGeometryNameUpdated is still checked against the layer lock here.
    if (object->GetLayer() && object->GetLayer()->IsLocked()) {
        restore();
        return;
    }
    // RenameObject moves the geometry map key and sets the object's name.
    if (!project->RenameObject(object, newName)) {
        // Fallback when RenameObject reports failure. The object leaves the project while it still
        // bears its old name, and goes back in after SetName so that it is filed under the new
        // one.
        project->RemoveGeometry(object, false);
        object->SetName(newName);
        project->InsertGeometry(object);
    }
    project->GetInventoryRecorder()->RenameInventory(newName, oldName, ZYN_INVENTORY_GEOMETRY);
    if (m_advancedProperties)
        m_advancedProperties->RenameShownObject(oldName, newName);
    // The accepted name becomes the starting point of the next change, so a further rename of the
    // same item works even without another double click.
    m_geometryNameBeforeEdit = newName;
    project->SetModified(true);
    renderViews();
}

// Brings a rename made outside the table onto the same path as a typed one. The old name has to be
// stored before setText, because setText runs without a signal blocker and its itemChanged leads
// to the handler that reads the stored name.
void ZynHomePage::OnGeometryNameUpdated(const QString& newName, const QString& oldName)
{
    TraceMethod("OnGeometryNameUpdated");
    if (!m_activeProject)
        return;
    if (QTableWidgetItem* item = FindGeometryItemByName(oldName)) {
        m_geometryNameBeforeEdit = oldName;
        item->setText(newName);
    }
}

// Inventory item renames ---------------------------------------------------------------

void ZynHomePage::UpdateNameInInventory(const QString& id, const QString& newName)
{
    TraceMethod("UpdateNameInInventory");
    m_inventoryModel->RenameItemById(id, newName);
}

// The model already holds the new name when this runs; the old one survives only as the argument.
// The kind picks the handler: 1 to 7 are the single loudspeaker systems, the groups have kinds of
// their own, and a kind not listed is ignored.
void ZynHomePage::onInventoryTableItemRenamed(const QModelIndex& index, const QString& oldName)
{
    TraceMethod("onInventoryTableItemRenamed");
    const int kind = index.data(ZynInventoryModel::InventoryType).toInt();
    if (kind == ZYN_INVENTORY_MICROPHONE || kind == ZYN_INVENTORY_GROUPED_MICROPHONES)
        onMicroPhonesTableItemRenamed(index, oldName);
    else if ((kind >= 1 && kind <= 7) || kind == ZYN_INVENTORY_GROUPED_LOUDSPEAKERS)
        onLoudSpeakerTableItemRenamed(index, oldName);
    else if (kind == ZYN_INVENTORY_PROCESSOR)
        onSignalProcessorTableItemRenamed(index, oldName);
}

// Updates the panel of the kind, then hands over to RenameInventoryInExpressSettings for the
// recorder, the scene object and the name keys. Columns differ: their processor has to accept the
// name before anything else is changed.
void ZynHomePage::onLoudSpeakerTableItemRenamed(const QModelIndex& index, const QString& oldName)
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    GetToolBar()->ECValuesInHomePg(project->GetSettings()->voltageConsumed);
    const QString newName = index.data().toString();
    const int kind = index.data(ZynInventoryModel::InventoryType).toInt();
    // The panel of the kind follows a rename of the system it shows.
    if (kind == ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER && m_individualSettings)
        m_individualSettings->lsRename(newName, oldName);
    if (kind == ZYN_INVENTORY_N_POINT_SOURCE_ARRAY && m_nPointSourceSettings)
        m_nPointSourceSettings->lsRename(newName, oldName);
    if (kind == ZYN_INVENTORY_GROUPED_LOUDSPEAKERS && m_groupedSettings)
        m_groupedSettings->lsRename(newName, oldName);
    if (kind >= 1 && kind <= 7) {
        // A bound object-settings panel of the kind shows the new name first.
        if (kind == ZYN_INVENTORY_FLOWN_ARRAY && m_flownSettings)
            m_flownSettings->lsRename(newName, oldName);
        else if (kind == ZYN_INVENTORY_GRADIENT_ARRAY && m_gradientSettings)
            m_gradientSettings->lsRename(newName, oldName);
        else if (kind == ZYN_INVENTORY_GROUND_STACKED_ARRAY && m_groundStackedSettings)
            m_groundStackedSettings->lsRename(newName, oldName);
        // The array record moves with the system object in the common end.
        // A column is driven by the processor bearing its name: when that
        // processor refuses the name, the column keeps its old one too.
        if (kind == ZYN_INVENTORY_COLUMN_ARRAY) {
            // Comes before the common end, so a refusal leaves the recorder and the system object
            // untouched and only the item text has to be put back.
            RequestVESKProcessorRename(oldName, newName);
            // The refusal is read from the project's state. Renaming "A" to "B" was refused if "A"
            // still has a processor and "B" has none. If "A" has no processor at all, the
            // condition is false and the column is renamed on its own.
            if (newName != oldName && project->GetSignalProcessor(oldName)
                && !project->GetSignalProcessor(newName)) {
                // The helper finds the item by id, so it serves a loudspeaker item as well as a
                // processor item.
                RestoreProcessorItemName(index, oldName);
                return;
            }
            RenameInventoryInExpressSettings(newName, oldName, ZYN_INVENTORY_TYPE(kind));
            // The panel renames only the system it shows.
            if (m_columnSettings)
                m_columnSettings->lsRename(newName, oldName);
            // The common end has already run for a column; falling through would run it a second
            // time.
            return;
        }
    }
    RenameInventoryInExpressSettings(newName, oldName, ZYN_INVENTORY_TYPE(kind));
    // The point-source panel follows a rename of the system it shows.
    if (kind == ZYN_INVENTORY_POINT_SOURCE_ARRAY && m_pointSourceSettings)
        m_pointSourceSettings->lsRename(newName, oldName);
}

// A single microphone has a record in a map keyed by name, which is re-keyed here before the
// common end. A group has no such step and only updates its panel.
void ZynHomePage::onMicroPhonesTableItemRenamed(const QModelIndex& index, const QString& oldName)
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    const QString newName = index.data().toString();
    const int kind = index.data(ZynInventoryModel::InventoryType).toInt();
    if (kind == ZYN_INVENTORY_MICROPHONE) {
        ZynMicrophone* record = project->GetMicrophoneMap().value(oldName, nullptr);
        // Only the microphone loaded in the panel is renamed there; asked
        // before the map is re-keyed, while the panel's name still matches.
        const bool loaded = record && m_microphoneSettings && m_microphoneSettings->GetRecord() == record;
        // The record leaves the map under its old key before its name changes, and is inserted
        // again only if exactly one entry was removed. The pointer is used after the removal, so
        // RemoveMicrophoneRecord must not delete the record.
        if (record && project->RemoveMicrophoneRecord(oldName) == 1) {
            record->name = newName;
            project->InsertMicrophone(record);
            if (loaded)
                m_microphoneSettings->MicRename(newName);
        }
        if (m_measurementViewer)
            m_measurementViewer->RenameMicrophone(newName, oldName);
    }
    // The grouped-microphones panel follows a rename of the group it shows.
    if (kind == ZYN_INVENTORY_GROUPED_MICROPHONES && m_groupedMicSettings)
        m_groupedMicSettings->MicRename(newName, oldName);
    RenameInventoryInExpressSettings(newName, oldName, ZYN_INVENTORY_TYPE(kind));
}

// The project decides first. Panels, systems, live traces and the recorder follow only after it
// has accepted the name, so a refusal needs nothing undone but the item text.
void ZynHomePage::onSignalProcessorTableItemRenamed(const QModelIndex& index, const QString& oldName)
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    GetToolBar()->ECValuesInHomePg(project->GetSettings()->voltageConsumed);
    const QString newName = index.data().toString();
    if (!project->RenameSignalProcessor(newName, oldName)) {
        RestoreProcessorItemName(index, oldName);
        return;
    }
    if (m_processorSettings)
        m_processorSettings->RenameProcessor(newName, oldName);
    // The pair maps old name to new, so the object-settings panels can carry over a selected
    // processor instead of losing it.
    UpdateProcessorListInObjSet({ { oldName, newName } });
    if (m_measurementViewer)
        m_measurementViewer->UpdateProcessorList();
    project->RenameProcessorInSystems(newName, oldName);
    // The live traces carry the old name.
    ClearMeasurementLiveTrace(newName);
    // Reached only on success; after a refusal the pop-up stays open.
    if (m_rename)
        m_rename->close();
    project->GetInventoryRecorder()->RenameInventory(newName, oldName, ZYN_INVENTORY_PROCESSOR);
    project->SetModified(true);
    renderViews();
}

// Looks the item up again by its id, because the index passed in may belong to another model whose
// row numbers differ from those of the inventory model.
void ZynHomePage::RestoreProcessorItemName(const QModelIndex& index, const QString& oldName)
{
    // The model validated only the type text of the item; the project refused.
    const QModelIndex item = m_inventoryModel->FindById(index.data(ZynInventoryModel::Id).toString());
    if (!item.isValid())
        return;
    auto& model = *m_inventoryModel;
    {
        // Keeps the restored name from being announced as one more rename, which would come back
        // to the rename handlers.
        const QSignalBlocker blocker(&model);
        model.RestoreItemName(item.row(), oldName);
    }
    // The blocker swallowed the model's own signals, so the views learn of the restored text only
    // through this one. It must come after the blocker's scope has closed.
    emit model.dataChanged(item, item);
}

// The common end of loudspeaker and microphone renames. It expects the inventory item to show the
// new name already and returns early without a project.
void ZynHomePage::RenameInventoryInExpressSettings(
    const QString& newName, const QString& oldName, ZYN_INVENTORY_TYPE kind)
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    project->GetInventoryRecorder()->RenameInventory(newName, oldName, kind);
    const bool loudspeakers = (kind >= 1 && kind <= 7) || kind == ZYN_INVENTORY_GROUPED_LOUDSPEAKERS;
    const bool microphones = kind == ZYN_INVENTORY_MICROPHONE || kind == ZYN_INVENTORY_GROUPED_MICROPHONES;
    if (loudspeakers || microphones) {
        // Searched by the new name, since the item was renamed before this call. The kind keeps a
        // processor of the same name from being picked.
        ZynObject* object = objectOfItem(project, m_inventoryModel, newName, kind);
        if (object) {
            // If the project does not carry out the rename, the object still gets its new name, so
            // that scene and table agree.
            if (!project->RenameObject(object, newName))
                object->SetName(newName);
        }
        // Runs even when no scene object was found, so data kept under the old name is not left
        // behind.
        project->MoveInventoryNameKeys(kind, oldName, newName);
        if (m_rename)
            m_rename->close();
        project->SetModified(true);
    }
    renderViews();
}

// Context menu of the loudspeaker table ---------------------------------------------------------

void ZynHomePage::onLoudSpeakerTableItemRightClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The click may land in any column; the name is always read from column 0 of that row.
    const QString name = index.sibling(index.row(), 0).data().toString();
    auto* menu = new QMenu(this);
    // popup returns at once, so the menu has to live on the heap after this method ends. This
    // attribute frees it when it closes; otherwise each right click would leave one behind until
    // the page is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("speakerPropertiesMenu"));
    QAction* copy = menu->addAction(QStringLiteral("Copy Speaker Properties"));
    // The name is captured by value because the action fires after this method has returned. The
    // system is looked up again at that moment, so one that has gone in the meantime is simply not
    // found.
    connect(copy, &QAction::triggered, this, [this, name] { CopySpeakerProperties(name); });
    // Pasting is offered only once something has been copied.
    if (m_copiedArray) {
        QMenu* paste = menu->addMenu(QStringLiteral("Paste Speaker Properties"));
        // The number selects what PasteSpeakerProperties copies: 1 for splay angles, 2 for output
        // assignments.
        connect(paste->addAction(QStringLiteral("Splay Angles")), &QAction::triggered, this,
            [this, name] { PasteSpeakerProperties(name, 1); });
        connect(paste->addAction(QStringLiteral("Output Channel Assignments")), &QAction::triggered, this,
            [this, name] { PasteSpeakerProperties(name, 2); });
    }
    menu->popup(QCursor::pos());
}

// Keeps a clone rather than a pointer to the live array, so later edits to the source system do
// not alter what gets pasted. A system without a loudspeaker array leaves the previous copy in
// place.
void ZynHomePage::CopySpeakerProperties(const QString& name)
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    auto* system = dynamic_cast<ZynSystemObject*>(systemByName(project, m_loudspeakerInventoryModel, name));
    ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr;
    if (!array)
        return;
    // A system without a layer passes an empty id to the clone.
    const QString layerId = system->GetLayer() ? system->GetLayer()->GetGUID() : QString();
    std::unique_ptr<ZynSystemLoudSpeakerArray> copy = array->Clone(system->GetName(), layerId);
    // The page owns the copy through a raw pointer. The old one is deleted only after the new
    // clone exists, and release hands over ownership so that the clone is not freed on return.
    delete m_copiedArray;
    m_copiedArray = copy.release();
}

// Everything is checked before anything is written, so a refused paste leaves the target array as
// it was.
void ZynHomePage::PasteSpeakerProperties(const QString& name, int what)
{
    ZynProject* project = m_activeProject;
    if (!m_copiedArray || !project)
        return;
    auto* system = dynamic_cast<ZynSystemObject*>(systemByName(project, m_loudspeakerInventoryModel, name));
    ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr;
    if (!array)
        return;
    const std::vector<ZynLoudSpeakerElement>& source = m_copiedArray->GetElements();
    const std::vector<ZynLoudSpeakerElement>& target = array->GetElements();
    // Elements are matched by position, so the counts must agree: 8 elements onto 6 is refused.
    // This also keeps target[i] in range in the loop below.
    if (source.size() != target.size()) {
        warn(QStringLiteral("Arrays must be of the same size to copy settings between"));
        return;
    }
    for (size_t i = 0; i < source.size(); ++i) {
        // The order of models counts, not just the mix. Models A, A, B against A, B, A stop at i =
        // 1 with the warning.
        if (source[i].GetModel() != target[i].GetModel()) {
            warn(QStringLiteral("Arrays must be of the same models to copy settings between"));
            return;
        }
    }
    if (what == 2)
        array->CopyOutputAssignments(*m_copiedArray);
    else if (what == 1)
        array->CopySplayAngles(*m_copiedArray, system->AllowedSplays());
    // The system's model is rebuilt before the scene update, so that the scene is refreshed from
    // the pasted values and not the earlier ones.
    system->BuildArrayModel();
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
    // The tab is handed the live target array, not the copy, since that is the one that changed.
    if (m_expressSettingsTab)
        m_expressSettingsTab->on_loudspeaker_updated_externally(array);
    project->SetModified(true);
}
