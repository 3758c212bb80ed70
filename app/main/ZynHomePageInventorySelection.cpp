// The main window's inventory and selection: filling the inventory from a
// project, keeping table rows, scene selection and express settings in step,
// the fixed table layouts, and the panels of one microphone or flown system.
#include "main/ZynHomePage.h"

#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroundStackedLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroupedLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroupedMicObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynIndividualLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynMultipleLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynNPointSourceLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynPointSourceLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynVESKLSObjectSettings.h"
#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynMicrophoneObjectSettings.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "ui_ZynExpressSettings.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynCustomComboBox.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Subtype texts that HighlightObject compares with a processor's SubType. On a match, highlighting
// the loudspeaker also opens the processor of the same name.
const QStringList kColumnTypes
    = { QStringLiteral("VESK 32"), QStringLiteral("VESK 64"), QStringLiteral("VESK 96") };

// Selects the row only when it is not selected yet. In MultiSelection mode selectRow toggles, so
// calling it on a selected row would deselect it. An invalid index, such as a failed lookup, is
// ignored.
void selectProxyRow(QTableView* table, const QModelIndex& index)
{
    if (!index.isValid())
        return;
    QItemSelectionModel* selection = table->selectionModel();
    if (!selection || !selection->isRowSelected(index.row(), index.parent()))
        table->selectRow(index.row());
}

// Groups stand for their members in the inventory.
bool isGroupMember(const ZynObject* object)
{
    return object->IsGrouped();
}

} // namespace

// Fills the tables in two passes: first the processors by name, then the layers' objects through
// ForEachListableObject. The second pass runs inside WithInventoryFollowUpsHeld, so many added
// rows cause one round of follow-ups instead of one each.
void ZynHomePage::LoadInventoryFromProject()
{
    if (ZynProject* project = m_activeProject) {
        const QStringList processors = project->GetSignalProcessorNames(true);
        for (int i = 0; i < processors.size(); ++i) {
            const ZynDeviceConfigurationSettings* processor = project->GetSignalProcessor(processors[i]);
            // The windows open on the project's first processor.
            if (processor)
                InsertProcessorToInventory(
                    processor->GetDeviceType(), processors[i], processor->GetIdentifier(), i == 0);
            project->SetProcessorCount(project->GetProcessorCount() + 1);
        }
        // Each listed system and microphone holds its follow-ups (row
        // selection, scene update, ...); they run once, when all are listed.
        WithInventoryFollowUpsHeld([this] {
            ForEachListableObject(
                [this](ZynObject* object, bool visible) { ListInventoryObject(object, visible); });
        });
    }
    // The insert dialog reloads its pages even when no project is active, so it does not keep the
    // pages of the previous one.
    if (m_lsInsert)
        m_lsInsert->ReloadPages();
}

// Runs `work` while follow-ups are collected instead of executed, then runs the collected ones
// once. A non-null m_inventoryFollowUps marks a hold in progress, so a nested call just does its
// work and leaves the follow-ups to the outermost call.
void ZynHomePage::WithInventoryFollowUpsHeld(const std::function<void()>& work)
{
    if (m_inventoryFollowUps) {
        work();
        return;
    }
    m_inventoryFollowUps = std::make_unique<ZynInventoryFollowUps>();
    // Taken before they run (a follow-up that lists again runs its own), and
    // dropped when `work` throws.
    std::unique_ptr<ZynInventoryFollowUps> held;
    {
        // The guard moves the collection out of the member on a normal exit and on an exception
        // alike, so the member is null again and no later call mistakes itself for a nested one.
        // `held` is declared outside the block so that it outlives the guard.
        const auto release = qScopeGuard([this, &held] { held = std::move(m_inventoryFollowUps); });
        work();
    }
    RunInventoryFollowUps(*held);
}

// Walks the layers in index order and each layer's objects in insertion order, passing the object
// and its layer's visibility. Without a project or layer manager the loop ends at once and nothing
// is visited.
void ZynHomePage::ForEachListableObject(const std::function<void(ZynObject*, bool)>& visit) const
{
    ZynLayerManager* layers = m_activeProject ? m_activeProject->GetLayerManager() : nullptr;
    for (int l = 0; layers && l < layers->GetLayerCount(); ++l) {
        ZynLayer* layer = layers->GetLayerAt(l);
        if (layer->IsDXFLayer() || layer->IsSKPLayer())
            continue;
        for (const QString& id : layer->GetInsertionObjectIDList()) {
            ZynObject* object = layer->GetObject(id);
            // An id without an object gets type 0 and so fails the range test below. Types 17 and
            // 24 are left out of the range: 16 and 18 are visited, 17 is not.
            const int type = object ? int(object->GetObjectType()) : 0;
            if (object && type >= 1 && type <= 28 && type != 17 && type != 24)
                visit(object, layer->IsVisible());
        }
    }
}

// Gives one object the row that fits its type: loudspeaker, microphone, group of either, or
// geometry. It does not check for an existing system row; SyncInventoryWithGroups makes that test
// before calling. An active project is required, because the geometry branch dereferences it
// unchecked.
void ZynHomePage::ListInventoryObject(ZynObject* object, bool visible)
{
    const int type = int(object->GetObjectType());
    if (type == ZYN_SYSTEM_OBJECT) {
        if (isGroupMember(object))
            return;
        auto* system = dynamic_cast<ZynSystemObject*>(object);
        if (system && system->IsLoudspeaker()) {
            // A loudspeaker system without its array gets no row, since the inventory type is read
            // from the array.
            if (ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray()) {
                AddLoudSpeakerToInventory(
                    object->GetName(), object->GetGUID(), visible, array->GetInventoryType());
                system->ApplyAnchorOrientation();
            }
        } else if (system) {
            AddMicrophoneToInventory(object->GetName(), object->GetGUID(), visible, ZYN_INVENTORY_MICROPHONE);
        }
    } else if (type == ZYN_SYSTEM_GROUP_OBJECT) {
        const auto* group = dynamic_cast<const ZynObjectAssembly*>(object);
        // One member with the state flag is enough to list the whole group under loudspeakers. A
        // group without such a member, or an object that is no assembly, goes to the microphones.
        if (group && group->AnyMemberStateFlag())
            AddLoudSpeakerToInventory(
                object->GetName(), object->GetGUID(), visible, ZYN_INVENTORY_GROUPED_LOUDSPEAKERS);
        else
            AddMicrophoneToInventory(
                object->GetName(), object->GetGUID(), visible, ZYN_INVENTORY_GROUPED_MICROPHONES);
    } else if (type == ZYN_GROUP_OBJECT || !isGroupMember(object)) {
        // Geometry needs both a name the project knows and a main actor, because OnGeometryAdded
        // receives the actor and works back from it to the owner object.
        if (m_activeProject->HasGeometryName(object->GetName()) && object->GetMainActor(0))
            OnGeometryAdded(object->GetMainActor(0));
    }
}

// Brings the rows in line after grouping or ungrouping without rebuilding the tables. For each
// object it first removes the rows of its members, if it is a group, and then adds the object's
// own row if that is missing.
void ZynHomePage::SyncInventoryWithGroups()
{
    if (!m_activeProject)
        return;
    // A group stands for its members: their rows go. Objects standing alone
    // again get the row a load gives them.
    ForEachListableObject([this](ZynObject* object, bool visible) {
        const auto* group = object->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT
                || object->GetObjectType() == ZYN_GROUP_OBJECT
            ? dynamic_cast<const ZynObjectAssembly*>(object)
            : nullptr;
        for (ZynObject* member : group ? group->GetMembers() : QList<ZynObject*>()) {
            const QString id = member->GetGUID();
            const QModelIndex item = m_inventoryModel->FindById(id);
            if (item.isValid()) {
                // The kind has to be read before RemoveItem, because the index no longer refers to
                // this item afterwards, and the express settings need the kind to drop the entry.
                const auto kind = ZYN_INVENTORY_TYPE(item.data(ZynInventoryModel::InventoryType).toInt());
                m_inventoryModel->RemoveItem(id);
                DeleteInventoryInExpressSettings(member->GetName(), kind);
            }
            if (const int row = rowForGeometryName(id); row >= 0) {
                const QSignalBlocker blocker(m_ui->GeometryTable);
                m_ui->GeometryTable->removeRow(row);
            }
        }
        const QString id = object->GetGUID();
        const bool systemRow = object->GetObjectType() == ZYN_SYSTEM_OBJECT
            || object->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT;
        // Systems and their groups are looked up in the inventory model, everything else in the
        // geometry table, matching where ListInventoryObject puts them.
        const bool listed
            = systemRow ? m_inventoryModel->FindById(id).isValid() : rowForGeometryName(id) >= 0;
        // A grouped system also arrives here as not listed, but ListInventoryObject turns it away,
        // so its row does not come back.
        if (!listed)
            ListInventoryObject(object, visible);
    });
}

// Common path for showing one object as selected: table row, express selector and, if `pick` is
// set, the project's picked set. The kind flags are tested in the order loudspeaker, microphone,
// geometry, and the first one set decides. `add` keeps an object that is already picked from being
// picked again.
void ZynHomePage::HighlightObject(
    const QString& guid, bool loudspeaker, bool microphone, bool add, bool pick, bool geometry)
{
    ZynProject* project = m_activeProject;
    if (!project || m_highlightGuard)
        return;
    // Selecting rows and objects raises selection signals that lead back here.
    m_highlightGuard = true;
    struct Release
    {
        // The destructor lowers the guard on every way out, including the early return for an
        // unknown guid. A guard left raised would silently disable all later highlighting.
        bool& guard;
        ~Release() { guard = false; }
    } release { m_highlightGuard };

    ZynObject* object = project->GetObject(guid);
    if (!object)
        return;
    const QString name = object->GetName();

    auto pickObject = [&] {
        // Without `pick` the scene is left alone, which lets OnObjectsHighlighted mirror existing
        // picks into the tables. With `add`, an object already picked needs neither a new pick nor
        // a scene update.
        if (!pick || (add && project->GetPickedObjectIds().contains(guid)))
            return;
        project->AddPickedObject(guid, !add);
        project->HighlightPickedObjects(true);
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->UpdateScene(false, false, false);
        EnablePredictButton(true);
    };
    // The selector's index equals the row in m_switchInventoryModel. An object the selector does
    // not list leaves the current entry standing.
    auto pointSwitchAt = [this](const QModelIndex& row) {
        if (row.isValid())
            m_ui->comboBoxSwitch->setCurrentIndex(row.row());
    };

    if (loudspeaker) {
        selectProxyRow(m_ui->LoudSpeakerTable, m_loudspeakerInventoryModel->FindById(guid));
        pickObject();
        // The processor of a column loudspeaker is found by the shared name. The pick count is
        // read after pickObject, so the processor panel opens for a single pick but not when a
        // second loudspeaker joins.
        const QModelIndex processor = m_processorInventoryModel->FindByName(name);
        if (processor.isValid()
            && kColumnTypes.contains(processor.data(ZynInventoryModel::SubType).toString())
            && project->GetPickedObjectCount() <= 1) {
            ChangeSelectedProcessor(processor.data(ZynInventoryModel::Id).toString());
            if (m_processorSettings) {
                m_processorSettings->SelectProcessor(name);
                m_processorSettings->show();
            }
        }
        // Counts picked systems with the state flag set; groups are not included. One system gives
        // the single view, while two make `size() < 2` false and hand the whole list to the
        // express tab.
        QList<ZynSystemObject*> systems;
        for (ZynObject* picked : project->GetPickedObjects()) {
            if (picked->GetObjectType() == ZYN_SYSTEM_OBJECT && picked->GetStateFlag())
                if (auto* system = dynamic_cast<ZynSystemObject*>(picked))
                    systems.append(system);
        }
        if (systems.size() < 2) {
            m_ui->comboBoxSwitch->setIsMultiple(false);
            pointSwitchAt(m_switchInventoryModel->FindById(guid));
        } else {
            m_ui->comboBoxSwitch->setCurrentIndex(-1);
            m_ui->comboBoxSwitch->setIsMultiple(true);
            m_expressSettings->LoudspeakerWidget->show();
            if (m_expressSettingsTab)
                m_expressSettingsTab->SetMultipleLoudspeakers(systems);
        }
    } else if (microphone) {
        selectProxyRow(m_ui->microPhonesTableWidget, m_microphoneInventoryModel->FindById(guid));
        pointSwitchAt(m_switchInventoryModel->FindById(guid));
        pickObject();
    } else if (geometry) {
        QTableWidget* table = m_ui->GeometryTable;
        for (int row = 0; row < table->rowCount(); ++row) {
            // The guid sits in the user data of column 0. The row is selected only if it is not
            // selected already, since selectRow would toggle it off in MultiSelection mode.
            QTableWidgetItem* item = table->item(row, 0);
            if (item && item->data(Qt::UserRole).toString() == guid) {
                if (!item->isSelected())
                    table->selectRow(row);
                break;
            }
        }
        pickObject();
    }
}

// Treats the last geometry row as the inserted one and sends it through onGeometryTableClicked, so
// an insertion ends in the same state as a user's click. If other rows remain selected, it stops
// after selecting the row.
void ZynHomePage::HighlightInsertedObject()
{
    QTableWidget* table = m_ui->GeometryTable;
    if (table->rowCount() == 0)
        return;
    table->selectRow(table->rowCount() - 1);
    if (!m_activeProject || table->selectionModel()->selectedRows().size() != 1)
        return;
    const QModelIndex first = table->model()->index(table->rowCount() - 1, 0);
    table->setCurrentIndex(first);
    onGeometryTableClicked(first);
}

// Sets the starting widths. FitGeometryTableColumns and FitMicrophoneTableColumns later replace
// those of their tables, depending on whether a scroll bar is needed.
void ZynHomePage::SetInventoryColumnWidths()
{
    QTableView* loudspeakers = m_ui->LoudSpeakerTable;
    loudspeakers->setColumnWidth(0, 108);
    loudspeakers->setColumnWidth(1, 108);
    QTableView* processors = m_ui->SignalProcessorTable;
    processors->setColumnWidth(0, 106);
    processors->setColumnWidth(1, 106);
    processors->verticalHeader()->hide();
    QTableWidget* geometry = m_ui->GeometryTable;
    for (int column = 0; column < 3; ++column)
        geometry->setColumnWidth(column, 71);
    geometry->verticalHeader()->hide();
    QTableView* microphones = m_ui->microPhonesTableWidget;
    microphones->setColumnWidth(0, 211);
    microphones->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QTableView* table : { loudspeakers, processors, microphones })
        table->horizontalHeader()->setSortIndicatorShown(false);
}

void ZynHomePage::LoadExpressSettingTab()
{
    Ui_ZynExpressSettings* form = m_expressSettings;
    m_ui->blankwidget->hide();
    QVBoxLayout* layout = m_ui->verticalLayoutESSpeakers;
    // The three panels are placed in the tab once and hidden. The stretch added after them keeps
    // whichever panel is shown at the top.
    for (QWidget* panel : { form->processorWidget, form->LoudspeakerWidget, form->microphoneWidget }) {
        layout->addWidget(panel);
        panel->hide();
    }
    layout->addStretch();
    for (QTableView* table :
        { static_cast<QTableView*>(form->splayTable), static_cast<QTableView*>(form->processorTable) }) {
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionMode(QAbstractItemView::NoSelection);
        table->setShowGrid(true);
        table->verticalHeader()->setDefaultSectionSize(35);
    }
    QHeaderView* splay = form->splayTable->horizontalHeader();
    // A resize mode can be set only for a section that exists, so the model's column count is
    // checked first. The same check guards the processor table below.
    if (form->splayTable->model() && form->splayTable->model()->columnCount() >= 2) {
        splay->setSectionResizeMode(0, QHeaderView::Fixed);
        splay->setSectionResizeMode(1, QHeaderView::Stretch);
    }
    form->splayTable->setColumnWidth(0, 71);
    // The number, polarity, gain and mute columns keep their widths (gain and
    // mute at least their headers'); delay takes what is left, so that all
    // five fit also beside a vertical scroll bar.
    const int processorWidths[] = { 27, 33, 58, 58, 35 };
    QHeaderView* processor = form->processorTable->horizontalHeader();
    const QAbstractItemModel* model = form->processorTable->model();
    // Width the header text needs, with the style's margin on both sides, or 0 for a column the
    // model lacks. A 60 pixel text with a margin of 4 gives 68, which wins over the fixed 58 of
    // the gain column.
    const auto headerWidth = [&](int column) {
        return model && column < model->columnCount()
            ? processor->fontMetrics().horizontalAdvance(model->headerData(column, Qt::Horizontal).toString())
                + 2 * processor->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, processor)
            : 0;
    };
    for (int column = 0; column < 5; ++column) {
        if (model && column < model->columnCount())
            processor->setSectionResizeMode(column, column == 2 ? QHeaderView::Stretch : QHeaderView::Fixed);
        const bool titled = column == 3 || column == 4;
        form->processorTable->setColumnWidth(column,
            titled ? std::max(processorWidths[column], headerWidth(column)) : processorWidths[column]);
    }
}

// Runs the report when exactly one loudspeaker row is selected and it is a flown array. Any other
// selection is ignored without a message.
void ZynHomePage::ExportRiggingReport()
{
    QItemSelectionModel* selection = m_ui->LoudSpeakerTable->selectionModel();
    if (!selection || !m_flownSettings)
        return;
    const QModelIndexList rows = selection->selectedRows(0);
    if (rows.size() != 1
        || rows.first().data(ZynInventoryModel::InventoryType).toInt() != ZYN_INVENTORY_FLOWN_ARRAY)
        return;
    m_flownSettings->RiggingReport(false);
}

// Shows the panel for the microphone named in the express selector, choosing between the single
// and the grouped one. All loudspeaker panels are hidden first, because they share the same page.
void ZynHomePage::MicrophoneAdvancedSettings()
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    const QString name = m_ui->comboBoxSwitch->currentText();
    const ZynObject* object = project->GetMicrophoneObject(name);
    // A name without an object, or an object without properties, counts as a single microphone.
    const bool grouped
        = object && object->GetProperties() && object->GetProperties()->GetType() == ZYN_SYSTEM_GROUP_OBJECT;
    const QList<QWidget*> others = { m_flownSettings, m_groundStackedSettings, m_pointSourceSettings,
        m_nPointSourceSettings, m_gradientSettings, m_individualSettings, m_columnSettings, m_groupedSettings,
        m_multipleSettings };
    for (QWidget* panel : others) {
        if (panel)
            panel->hide();
    }
    QWidget* shown
        = grouped ? static_cast<QWidget*>(m_groupedMicSettings) : static_cast<QWidget*>(m_microphoneSettings);
    QWidget* hidden
        = grouped ? static_cast<QWidget*>(m_microphoneSettings) : static_cast<QWidget*>(m_groupedMicSettings);
    if (shown) {
        m_objectSettingsLayout->addWidget(shown);
        shown->show();
    }
    if (hidden)
        hidden->hide();
    // The values are filled in after the panel has been placed and shown, and only for the panel
    // in use.
    if (grouped && m_groupedMicSettings)
        m_groupedMicSettings->updatingValues(name);
    else if (!grouped && m_microphoneSettings)
        m_microphoneSettings->updatingValues(name);
    RaiseCentralPage(m_objectSettingsPage);
}
