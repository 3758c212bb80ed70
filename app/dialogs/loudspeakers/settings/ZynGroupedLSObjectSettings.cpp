/*
 * Edits a group of loudspeaker systems as one object: its placement, name and layer, its members'
 * tilt, section planes and centre lines, and one element table that stands for all members.
 * updateObjectSettings loads a group by name and stores its pointer and id; the editing slots then
 * reach it through GetCurrentGroup and its systems through Members, which give nothing once the
 * group has left the project. An edit is written to the group or to the members, then the members
 * are rebuilt or moved, the preview is redrawn and signals tell the rest of the program. While
 * m_updating is set, during loading, the rebuild and move steps are skipped.
 */
#include "dialogs/loudspeakers/settings/ZynGroupedLSObjectSettings.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "dialogs/loudspeakers/common/ZynMultiProcessorDialog.h"
#include "dialogs/loudspeakers/common/ZynMultiSplayDialog.h"
#include "dialogs/loudspeakers/common/ZynSharedElementTable.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelEdits.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelRows.h"
#include "main/ZynItemDelegates.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynElementTableHelpers.h"
#include "ui_ZynGroupedLSObjectSettings.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableView>

#include <vtkRenderer.h>

#include <limits>

namespace {

namespace Edits = ZynSettingsPanelEdits;
namespace Table = ZynSharedElementTable;
using Table::ElementOf;
using Column = ZynLoudSpeakerModel::Column;
using Flag = ZynSettingsModel::Flag;

// Used both to fetch the view and to ask objects for their actors, so the two have to stay the
// same number or the preview would show actors built for another view.
constexpr int kPreviewView = 4;
// Reserved: neither a typed name nor lsRename may give a group this name.
const QString kGroupTypeName = QStringLiteral("Grouped Loudspeakers");

// Asked afresh on each use and not cached, since the active project can change while the panel
// lives. The result can be null, and the callers test for it.
ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// Factor from stored metres to the shown unit; DisplayToMetres is for the way back. Lengths need
// it, angles do not.
double MetresToDisplay()
{
    return ZynUnitManager::MetresToDisplay();
}

double DisplayToMetres()
{
    return ZynUnitManager::DisplayToMetres();
}

// Without a message handler the warning is dropped silently, so callers must not rely on the user
// having seen it.
void Warn(const QString& text, const QString& title = QString())
{
    if (ZynMessageHandler* messages = ZynMessageHandler::instance())
        messages->ShowMessage(ZYN_MESSAGE_WARNING, text, title, -1);
}

// Kinds whose members may share one element table.
bool SharesTable(int kind)
{
    // Passing this test is not enough for a group: KindsShareTable also wants all members to be of
    // the same kind.
    return kind == ZynSystemObject::Flown || kind == ZynSystemObject::GroundStacked
        || kind == ZynSystemObject::PointSource || kind == ZynSystemObject::Individual;
}

// Null at either step, no system or no array, gives null, so callers need only one check.
ZynSystemLoudSpeakerAnchor* AnchorOf(ZynSystemObject* system)
{
    ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr;
    return array ? array->GetAnchor() : nullptr;
}

// Axis 0 is X, 1 is Y and any other value falls through to Z. Missing properties read as 0
// degrees.
double Rotation(const ZynPrimitiveProperties* properties, int axis)
{
    if (!properties)
        return 0.0;
    return axis == 0 ? properties->GetRotationX()
        : axis == 1  ? properties->GetRotationY()
                     : properties->GetRotationZ();
}

} // namespace

// Builds the widgets, then the element table and its delegates, then the layer box, the event
// filters and the tab order. The on_ slots have no connect call here because setupUi binds them by
// object name, so renaming a widget or a slot breaks the link without a compile error.
ZynGroupedLSObjectSettings::ZynGroupedLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynGroupedLSObjectSettings)
{
    ui->setupUi(this);
    // The five placement blocks in two rows: in one, the panel is wider than the page beside both side bars
    // at 1366 x 768.
    ZynSettingsPanelRows::SplitRow(ui->horizontalLayout_14, 3);
    // Only the three position boxes get the distance unit; the angle boxes below stay as they are
    // because degrees do not follow the length unit.
    for (ZynDoubleSpinBox* box : { ui->xRefPos, ui->yRefPos, ui->zRefPos }) {
        box->setUnitType(ZYN_UNIT_DISTANCE);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    for (QAbstractSpinBox* box : { ui->rollAngle, ui->tiltAngle, ui->toeAngle })
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ui->referencePointComboBox->setEnabled(false);

    ZynLoudSpeakerModel& model = GetElementModel();
    // The delegates belong to the table set-up. The splay and output ones are also kept in
    // members, because each load switches their multi-assign buttons on or off.
    const Table::Editors editors = Table::SetUp(ui->systemElements_tableWidget, model, this);
    connect(&model, &ZynLoudSpeakerModel::gridStatusUpdatedForRow, this,
        &ZynGroupedLSObjectSettings::onGridStatusUpdated);
    connect(editors.model, &ComboDelegate::valueChanged, this, &ZynGroupedLSObjectSettings::modelUpdated);
    m_splayDelegate = editors.splay;
    connect(m_splayDelegate, &ComboDelegate::valueChanged, this, &ZynGroupedLSObjectSettings::splayUpdated);
    connect(m_splayDelegate, &ComboWithButtonDelegate::buttonClicked, this,
        &ZynGroupedLSObjectSettings::onMultiAssignSplay);
    // Goes through a lambda so that the call resolves to this class's populateOutputChannels,
    // which first runs the base version and then writes to the members.
    connect(editors.processor, &ComboDelegate::valueChanged, this,
        [this](const QModelIndex& index, const QVariant& value) { populateOutputChannels(index, value); });
    m_outputDelegate = editors.output;
    connect(m_outputDelegate, &ComboDelegate::valueChanged, this,
        &ZynGroupedLSObjectSettings::updateOutputChannel);
    connect(m_outputDelegate, &ComboWithButtonDelegate::buttonClicked, this,
        &ZynGroupedLSObjectSettings::onMultiAssignProcessor);

    // This signal also fires when code changes the box, not just the user. FillLayers and
    // ShowGroupLayer therefore block signals, or refilling the list would move the group.
    connect(ui->indiLS_layersComboBox, &QComboBox::currentTextChanged, this,
        &ZynGroupedLSObjectSettings::MoveGroupedObjectToDifferentLayer);

    QWidget* central = centralWidget();
    // eventFilter recognises the central widget by this property when the mouse enters it, so the
    // text must match the one compared there.
    central->setProperty("name", QStringLiteral("CentralWidget"));
    central->setMouseTracking(true);
    central->installEventFilter(this);
    setTabOrder(ui->insertObjectName, ui->xRefPos);
    setTabOrder(ui->xRefPos, ui->yRefPos);
    setTabOrder(ui->yRefPos, ui->zRefPos);
    setTabOrder(ui->zRefPos, ui->rollAngle);
    setTabOrder(ui->rollAngle, ui->tiltAngle);
    setTabOrder(ui->tiltAngle, ui->toeAngle);
    // The filter is needed on this box for the Tab handling that leaves the placement fields, and
    // on the layer box to refresh its list before it opens.
    ui->toeAngle->installEventFilter(this);
    ui->indiLS_layersComboBox->installEventFilter(this);
}

// The view is released before anything else, because adding it to the layout made it a child of
// this panel and Qt deletes children together with their parent.
ZynGroupedLSObjectSettings::~ZynGroupedLSObjectSettings()
{
    // The canvas manager owns the borrowed preview view.
    ZynInsertPreviewSupport::ReleaseView(m_previewView, this);
    delete ui;
}

QTableView* ZynGroupedLSObjectSettings::GetElementTable()
{
    return ui->systemElements_tableWidget;
}

// Returns the loaded group only while the active project still holds that same object under the
// stored id. After a deletion, a project switch or ClearCurrentObject the result is null, so
// callers must test it each time and not keep the pointer across events.
ZynObjectAssembly* ZynGroupedLSObjectSettings::GetCurrentGroup() const
{
    ZynProject* project = ActiveProject();
    if (!m_group || !project || m_groupId.isEmpty())
        return nullptr;
    // Compared, never followed: a freed group is no longer in the project.
    return project->GetObject(m_groupId) == m_group ? m_group : nullptr;
}

// Lists the group's systems in group order, leaving out members that are not systems, whose state
// flag is off or that have no loudspeaker array. Callers may therefore use GetLoudSpeakerArray
// without a null test. With no current group the list is empty, and loops over it simply do
// nothing.
QVector<ZynSystemObject*> ZynGroupedLSObjectSettings::Members() const
{
    QVector<ZynSystemObject*> members;
    if (ZynObjectAssembly* group = GetCurrentGroup()) {
        for (ZynObject* member : group->GetMembers()) {
            auto* system = dynamic_cast<ZynSystemObject*>(member);
            if (system && system->GetStateFlag() && system->GetLoudSpeakerArray())
                members.append(system);
        }
    }
    return members;
}

// True only if all members are of one kind and that kind is in SharesTable. Two flown systems
// pass; one flown and one ground-stacked system fail, although each kind alone would be accepted.
// An empty group fails as well, so callers may use the first member after a true result.
bool ZynGroupedLSObjectSettings::KindsShareTable() const
{
    const QVector<ZynSystemObject*> members = Members();
    if (members.isEmpty() || !SharesTable(members.first()->GetSubType()))
        return false;
    for (ZynSystemObject* member : members) {
        if (member->GetSubType() != members.first()->GetSubType())
            return false;
    }
    return true;
}

bool ZynGroupedLSObjectSettings::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        // Shift+Tab arrives as Key_Backtab and is not caught here, so moving backwards keeps Qt's
        // normal behaviour.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
            // Qt sends ShortcutOverride before KeyPress for one key stroke. At toeAngle the first
            // event sets the flag and is swallowed; the second finds it set, moves the focus to
            // widget_10 and clears it. Testing the flag before the widget is what makes the second
            // event act.
            if (m_tabFlag) {
                ui->widget_10->setFocus(Qt::OtherFocusReason);
                m_tabFlag = false;
                return true;
            }
            if (watched == ui->toeAngle) {
                m_tabFlag = true;
                return true;
            }
        }
    } else if (type == QEvent::MouseButtonPress && watched == ui->indiLS_layersComboBox) {
        // The list is rebuilt on the press, before the popup opens, so it shows layers added or
        // renamed since the load. The event is not swallowed, and the box still opens.
        updateLayersList();
    } else if (type == QEvent::Enter && watched
        && watched->property("name").toString() == QLatin1String("CentralWidget")) {
        emit enableToolsForOS(true);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Loading -----------------------------------------------------------------------------

void ZynGroupedLSObjectSettings::FillLayers()
{
    // Clearing and refilling change the current text, which would otherwise call
    // MoveGroupedObjectToDifferentLayer. The selection is lost here, so callers that show a group
    // must call ShowGroupLayer afterwards.
    const QSignalBlocker blocker(ui->indiLS_layersComboBox);
    ui->indiLS_layersComboBox->clear();
    if (ZynProject* project = ActiveProject())
        ui->indiLS_layersComboBox->addItems(project->GetInsertableLayerNames());
}

void ZynGroupedLSObjectSettings::ShowGroupLayer(ZynObjectAssembly* group)
{
    const QSignalBlocker blocker(ui->indiLS_layersComboBox);
    const QString name
        = group && group->GetLayer() ? QString::fromStdString(group->GetLayer()->GetName()) : QString();
    // A group without a layer, or one whose layer is not in the list, gives -1 and leaves the box
    // blank instead of showing some other layer as if it were the group's.
    const int index = name.isEmpty() ? -1 : ui->indiLS_layersComboBox->findText(name);
    ui->indiLS_layersComboBox->setCurrentIndex(index);
    if (index < 0)
        ui->indiLS_layersComboBox->clearEditText();
}

// Copies the stored placement into the six boxes. Positions are kept in metres and scaled for
// display: with a factor of 3.28, 2 m is shown as 6.56. The angles go in unscaled. The caller must
// pass a group that is not null.
void ZynGroupedLSObjectSettings::ShowPlacement(ZynObjectAssembly* group)
{
    const ZynPrimitiveProperties* properties = group->GetProperties();
    if (!properties)
        return;
    const double factor = MetresToDisplay();
    Edits::ShowBlocked(ui->xRefPos, double(properties->GetX()) * factor);
    Edits::ShowBlocked(ui->yRefPos, double(properties->GetY()) * factor);
    Edits::ShowBlocked(ui->zRefPos, double(properties->GetZ()) * factor);
    Edits::ShowBlocked(ui->rollAngle, Rotation(properties, 0));
    Edits::ShowBlocked(ui->tiltAngle, Rotation(properties, 1));
    Edits::ShowBlocked(ui->toeAngle, Rotation(properties, 2));
}

// Loads a group by name into the whole panel. The order matters: the group's pointer and id are
// stored first, because Members and KindsShareTable look the group up through them, and the table
// comes last, since its layout depends on the members' kind.
void ZynGroupedLSObjectSettings::updateObjectSettings(const QString& groupName)
{
    ZynTraceScope("ZynGroupedLSObjectSettings::updateObjectSettings").Guard([this, groupName] {
        {
            // Stays set for the inner block and is restored on any way out of it. RebuildMembers,
            // UpdateLSModel and PlacementAccepted check it, so filling the widgets does not move
            // or rebuild the group. The preview is updated after the block, once the flag is back.
            const QScopedValueRollback<bool> updating(m_updating, true);
            // Fetched on the first load that finds a canvas manager and reused after that. It can
            // stay null, so the preview methods test it.
            if (!m_previewView) {
                if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
                    m_previewView = ZynCanvasWindows::ViewOf(canvas, kPreviewView);
            }
            if (m_previewView) {
                // Done on every load and not just the first, so that the borrowed view ends up in
                // this panel whatever parent it had before.
                ui->verticalLayout_10->addWidget(m_previewView);
                m_previewView->GetRenderer()->RemoveAllViewProps();
                m_previewView->show();
            }
            FillLayers();
            ZynProject* project = ActiveProject();
            auto* group = project ? dynamic_cast<ZynObjectAssembly*>(project->GetLoudspeakerObject(groupName))
                                  : nullptr;
            if (group) {
                m_group = group;
                m_groupId = group->GetGUID();
                m_currentName = group->GetName();
                ui->insertObjectName->setText(m_currentName);
                ShowPlacement(group);
                ShowGroupLayer(group);
                updateSectionPlanesAndCenterLines(group);

                const QVector<ZynSystemObject*> members = Members();
                const ZynPrimitiveProperties* first
                    = members.isEmpty() ? nullptr : members.first()->GetProperties();
                // The common tilt can be edited only if all members have exactly the same one.
                // Tilts of 5, 5 and 5 enable the box and show 5; tilts of 5, 5 and 7 disable it
                // and show 0. With no members first is null and sameTilt starts false, so first is
                // not followed.
                bool sameTilt = first != nullptr;
                for (ZynSystemObject* member : members) {
                    const ZynPrimitiveProperties* properties = member->GetProperties();
                    sameTilt = sameTilt && properties && properties->GetRotationY() == first->GetRotationY();
                }
                ui->tiltAngleMember->setEnabled(sameTilt);
                Edits::ShowBlocked(ui->tiltAngleMember, sameTilt ? double(first->GetRotationY()) : 0.0);

                ui->incompatibleWarning->hide();
                ui->elementsWidget->hide();
                QTableView* table = ui->systemElements_tableWidget;
                ZynLoudSpeakerModel& model = GetElementModel();
                if (KindsShareTable()) {
                    const int kind = members.first()->GetSubType();
                    // Set before the rows are filled, so that the new editors show them.
                    const bool buttons
                        = kind == ZynSystemObject::Flown || kind == ZynSystemObject::GroundStacked;
                    m_splayDelegate->setButtonVisible(buttons);
                    m_outputDelegate->setButtonVisible(buttons);
                    // Even members of one kind can fail to load into a common table; the user then
                    // sees the warning in place of the table.
                    if (LoadGroupElementTable(&model, group))
                        ui->elementsWidget->show();
                    else
                        ui->incompatibleWarning->show();
                    const bool individual = kind == ZynSystemObject::Individual;
                    // Set in both directions on each load, because the columns may still be hidden
                    // or shown from the group before.
                    table->setColumnHidden(Column::Id, individual);
                    table->setColumnHidden(Column::Splay, individual);
                } else {
                    m_splayDelegate->setButtonVisible(false);
                    m_outputDelegate->setButtonVisible(false);
                    // Empties the table, so that rows of the previously shown group cannot be
                    // edited against this one.
                    model.setRowCount(0);
                    ui->incompatibleWarning->show();
                }
                emit loudspeakerUpdatedFromObjSettings(group);
            }
        }
        UpdatePreview();
    });
}

// Refreshes the panel after the group's settings were changed elsewhere. It works on the group
// passed in, while UpdatePreview draws the one that was loaded. Name, element rows and member tilt
// are not read again; a full load does that.
void ZynGroupedLSObjectSettings::onExpressSettingsChanged(ZynObjectAssembly* group, bool flag)
{
    Q_UNUSED(flag)
    ZynTraceScope("ZynGroupedLSObjectSettings::onExpressSettingsChanged").Guard([this, group] {
        if (!group)
            return;
        {
            const QScopedValueRollback<bool> updating(m_updating, true);
            ShowPlacement(group);
            // Open signals: a different layer name asks for a move.
            if (group->GetLayer())
                ui->indiLS_layersComboBox->setCurrentText(
                    QString::fromStdString(group->GetLayer()->GetName()));
        }
        RefreshGroupSplayColumn(&GetElementModel(), group);
        updateSectionPlanesAndCenterLines(group);
        emit GroupedObjectSettingsChanged(true);
        UpdatePreview();
    });
}

// Takes systems by their state flag alone, so a system without a loudspeaker array is still listed
// here although Members would leave it out. A null group counts as one with no systems.
void ZynGroupedLSObjectSettings::updateSectionPlanesAndCenterLines(ZynObjectAssembly* group)
{
    QVector<ZynSystemObject*> systems;
    for (ZynObject* object : group ? group->GetMembers() : QList<ZynObject*>()) {
        auto* system = dynamic_cast<ZynSystemObject*>(object);
        if (system && system->GetStateFlag())
            systems.append(system);
    }
    const bool planes = Table::FillCheckLists(ui->centerLines, ui->sectionPlane, systems);
    // The centre line list is filled but its widget stays hidden; only the section plane part
    // depends on what FillCheckLists returns.
    ui->centerLinesWidget->hide();
    ui->sectionPlaneWidget->setVisible(planes);
}

// Preview -----------------------------------------------------------------------------

void ZynGroupedLSObjectSettings::UpdatePreview()
{
    ZynTraceScope("ZynGroupedLSObjectSettings::UpdatePreview").Guard([this] {
        if (!m_previewView)
            return;
        vtkRenderer* renderer = m_previewView->GetRenderer();
        renderer->RemoveAllViewProps();
        ZynObjectAssembly* group = GetCurrentGroup();
        if (group) {
            for (const auto& actor : group->GetActorList(kPreviewView))
                renderer->AddViewProp(actor);
            ZynProject* project = ActiveProject();
            // Section planes are separate project objects that members refer to by id, so they are
            // not among the group's own actors. A member with no plane, or with an id the project
            // no longer knows, is skipped.
            for (ZynSystemObject* member : Members()) {
                const QString planeId = member->GetSectionPlane();
                ZynObject* plane = planeId.isEmpty() || !project ? nullptr : project->GetObject(planeId);
                if (!plane)
                    continue;
                for (const auto& actor : plane->GetActorList(kPreviewView))
                    renderer->AddViewProp(actor);
                // Face actors are held apart from the plane's actor list and have to be added one
                // by one; a face may have none for this view.
                for (int face : plane->GetFaceActorIds(false)) {
                    if (ZynActor* actor = plane->GetFaceActorOfView(face, false, kPreviewView))
                        renderer->AddViewProp(actor);
                }
            }
        }
        ResetPreviewCamera();
    });
}

void ZynGroupedLSObjectSettings::ResetPreviewCamera()
{
    ZynObjectAssembly* group = GetCurrentGroup();
    if (!group || !m_previewView)
        return;
    const double big = std::numeric_limits<double>::max();
    // Starts inside out, each minimum at the largest double and each maximum at its negative, so
    // the first real bounds replace both. An object from x = -1 to x = 3 leaves -1 and 3 in the
    // first two places.
    double box[6] = { big, -big, big, -big, big, -big };
    group->ExpandBounds(box);
    // Still inside out means nothing added any bounds. Framing such a box would give the camera
    // meaningless numbers, so the view is only redrawn.
    if (box[0] > box[1]) {
        // Nothing to frame.
        m_previewView->Render();
        return;
    }
    m_previewView->ResetPreviewCamera(m_previewView->GetRenderer(), box, false, false);
    m_previewView->Render();
}

void ZynGroupedLSObjectSettings::ClearPreview()
{
    if (!m_previewView)
        return;
    m_previewView->GetRenderer()->RemoveAllViewProps();
    m_previewView->Render();
}

void ZynGroupedLSObjectSettings::RenderPreview()
{
    if (m_previewView)
        m_previewView->Render();
}

// Drops the link to the group, after which GetCurrentGroup returns null and the editing slots
// return early. The widgets and the drawn preview keep their contents; ClearPreview empties the
// view.
void ZynGroupedLSObjectSettings::ClearCurrentObject()
{
    m_group = nullptr;
    m_groupId.clear();
}

// Reloads only the layer box and redraws the actors already in the view; the placement boxes are
// not read again here.
void ZynGroupedLSObjectSettings::RefreshAfterUndo()
{
    if (ZynObjectAssembly* group = GetCurrentGroup())
        ShowGroupLayer(group);
    RenderPreview();
}

void ZynGroupedLSObjectSettings::UpdateUnitLabels()
{
    ui->refPosLabel->setText(QStringLiteral("Reference Point Position (%1)")
                                 .arg(ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false)));
    // The stored metres do not change with the unit, so the boxes only have to be filled again
    // with the new factor. Without this the old numbers would stand under the new label.
    if (ZynObjectAssembly* group = GetCurrentGroup())
        ShowPlacement(group);
}

// ShowGroupLayer has to follow FillLayers, which empties the box and with it the current choice.
void ZynGroupedLSObjectSettings::updateLayersList()
{
    ZynObjectAssembly* group = GetCurrentGroup();
    if (!group)
        return;
    FillLayers();
    ShowGroupLayer(group);
    RenderPreview();
}

// Placement ---------------------------------------------------------------------------

void ZynGroupedLSObjectSettings::UpdateLSModel(bool rebuildMembers, bool unused)
{
    // The second parameter has no effect and is there only for the signature.
    Q_UNUSED(unused)
    ZynTraceScope("ZynGroupedLSObjectSettings::UpdateLSModel").Guard([this, rebuildMembers] {
        ZynObjectAssembly* group = GetCurrentGroup();
        // During a load the widgets are being filled from the group, so nothing may be written
        // back to it.
        if (m_updating || !group)
            return;
        if (rebuildMembers)
            group->AppendMemberOutputs();
        group->MoveToPropertiesPosition(false, false);
        RenderPreview();
    });
}

// Takes the same steps as UpdateLSModel with rebuildMembers set. The table edits use it after
// writing to the elements, since a changed model or splay alters what each member consists of and
// not just where it stands.
void ZynGroupedLSObjectSettings::RebuildMembers()
{
    ZynObjectAssembly* group = GetCurrentGroup();
    if (m_updating || !group)
        return;
    group->AppendMemberOutputs();
    group->MoveToPropertiesPosition(false, false);
    RenderPreview();
}

// Common end of an accepted position or rotation edit. The group must already hold the new
// placement and have passed the limit test; the closing individualPropertiesChanged with false
// pairs with the one sent with true before the change.
void ZynGroupedLSObjectSettings::PlacementAccepted(ZynObjectAssembly* group)
{
    const QString id = group->GetGUID();
    emit loudspeakerUpdatedFromObjSettings(group);
    // While loading, the move and the settings signal are left out, but the element positions are
    // still brought up to date.
    if (!m_updating) {
        group->MoveToPropertiesPosition(false, false);
        RenderPreview();
    }
    // The move places the members, not their acoustic centres.
    group->UpdateMemberElementPositions();
    emit individualPropertiesChanged(id, false);
    if (!m_updating)
        emit GroupedObjectSettingsChanged(true);
    // Comes last, so that the camera frames the group where it now stands.
    ResetPreviewCamera();
}

// Tries a new coordinate on one axis, 0 to 2 for x to z, and takes it back if the group would
// leave the allowed limits. The value arrives in the display unit and is converted to metres
// before use.
void ZynGroupedLSObjectSettings::PositionEdited(int axis, double value)
{
    ZynObjectAssembly* group = GetCurrentGroup();
    if (!group || !group->GetProperties())
        return;
    QDoubleSpinBox* boxes[3] = { ui->xRefPos, ui->yRefPos, ui->zRefPos };
    const double toMetres = DisplayToMetres();
    double position[3];
    group->GetPosition(position);
    double point[3] = { ui->xRefPos->value() * toMetres, ui->yRefPos->value() * toMetres,
        ui->zRefPos->value() * toMetres };
    // The edited axis takes the slot's value instead of the box's, so the point tested is the one
    // the signal asked for.
    point[axis] = value * toMetres;
    if (!Edits::AcceptPoint(point, boxes[axis], position[axis] * MetresToDisplay(), QString()))
        return;
    // Sent before the group is touched, so that listeners can still read the old placement.
    emit individualPropertiesChanged(group->GetGUID(), true);
    // Built from the stored position and not from the boxes, which hold rounded numbers. If y is
    // 1.2345 and its box shows 1.23, editing x leaves y at 1.2345.
    double moved[3] = { position[0], position[1], position[2] };
    moved[axis] = value * toMetres;
    group->SetPosition(moved[0], moved[1], moved[2]);
    // The test takes no position and looks at the group itself, so the new value has to be set
    // first and undone on failure.
    if (group->IsPositionWithinLimits()) {
        PlacementAccepted(group);
        return;
    }
    // Box and group both return to the old coordinate before the warning is raised, so they agree
    // with each other while it is shown.
    Edits::ShowBlocked(boxes[axis], position[axis] * MetresToDisplay());
    group->SetPosition(position[0], position[1], position[2]);
    Edits::WarnOutsideLimits(QString());
}

// Counterpart of PositionEdited for the angles, with 0 for roll, 1 for tilt and 2 for toe. It
// follows the same course of announce, apply, test and undo, but needs no unit conversion.
void ZynGroupedLSObjectSettings::RotationEdited(int axis, double value)
{
    ZynObjectAssembly* group = GetCurrentGroup();
    if (!group || !group->GetProperties())
        return;
    QDoubleSpinBox* boxes[3] = { ui->rollAngle, ui->tiltAngle, ui->toeAngle };
    emit individualPropertiesChanged(group->GetGUID(), true);
    // Has to be read before the new angle is applied, since it is the only copy to go back to. If
    // a tilt is changed from 10 to 60 and refused, the box shows 10 again and 10 is applied to the
    // group.
    const double old = Rotation(group->GetProperties(), axis);
    const auto apply = [group, axis](double angle) {
        if (axis == 0)
            group->ApplyRotationX(angle);
        else if (axis == 1)
            group->ApplyRotationY(angle);
        else
            group->ApplyRotationZ(angle);
    };
    apply(value);
    if (group->IsPositionWithinLimits()) {
        PlacementAccepted(group);
        return;
    }
    Edits::ShowBlocked(boxes[axis], old);
    apply(old);
    Edits::WarnOutsideLimits(QString());
}

void ZynGroupedLSObjectSettings::on_xRefPos_valueChanged(double value)
{
    ZynTraceScope("ZynGroupedLSObjectSettings::on_xRefPos_valueChanged").Guard([this, value] {
        PositionEdited(0, value);
    });
}

void ZynGroupedLSObjectSettings::on_yRefPos_valueChanged(double value)
{
    ZynTraceScope("ZynGroupedLSObjectSettings::on_yRefPos_valueChanged").Guard([this, value] {
        PositionEdited(1, value);
    });
}

void ZynGroupedLSObjectSettings::on_zRefPos_valueChanged(double value)
{
    ZynTraceScope("ZynGroupedLSObjectSettings::on_zRefPos_valueChanged").Guard([this, value] {
        PositionEdited(2, value);
    });
}

void ZynGroupedLSObjectSettings::on_rollAngle_valueChanged(double value)
{
    ZynTraceScope("ZynGroupedLSObjectSettings::on_rollAngle_valueChanged").Guard([this, value] {
        RotationEdited(0, value);
    });
}

void ZynGroupedLSObjectSettings::on_tiltAngle_valueChanged(double value)
{
    ZynTraceScope("ZynGroupedLSObjectSettings::on_tiltAngle_valueChanged").Guard([this, value] {
        RotationEdited(1, value);
    });
}

void ZynGroupedLSObjectSettings::on_toeAngle_valueChanged(double value)
{
    ZynTraceScope("ZynGroupedLSObjectSettings::on_toeAngle_valueChanged").Guard([this, value] {
        RotationEdited(2, value);
    });
}

// Tilts each member on its own, whereas on_tiltAngle_valueChanged turns the group as a whole. The
// box is enabled only if the members had equal tilts at load, so one value can replace them all.
void ZynGroupedLSObjectSettings::on_tiltAngleMember_valueChanged(double value)
{
    ZynTraceScope("ZynGroupedLSObjectSettings::on_tiltAngleMember_valueChanged").Guard([this, value] {
        ZynObjectAssembly* group = GetCurrentGroup();
        if (!group)
            return;
        // The assembly is taken apart before the members are changed and put together again by
        // UpdateAssembly below; keep member edits between the two calls.
        group->BreakAssembly(true);
        for (ZynSystemObject* member : Members()) {
            // The tilt is held in two places, the member's properties and its anchor. Both are set
            // before ApplyAnchorOrientation runs; changing just one would leave them with
            // different angles.
            if (ZynPrimitiveProperties* properties = member->GetProperties())
                properties->SetRotationY(float(value));
            if (ZynSystemLoudSpeakerAnchor* anchor = AnchorOf(member))
                anchor->SetTilt(value);
            member->ApplyAnchorOrientation();
        }
        group->UpdateAssembly();
        // Tilting moves the elements in space, so their positions are worked out again once the
        // assembly is whole.
        group->UpdateMemberElementPositions();
        ResetPreviewCamera();
    });
}

// Name and layer ----------------------------------------------------------------------

void ZynGroupedLSObjectSettings::on_insertObjectName_editingFinished()
{
    ZynTraceScope("ZynGroupedLSObjectSettings::on_insertObjectName_editingFinished").Guard([this] {
        ZynObjectAssembly* group = GetCurrentGroup();
        // Qt also sends editingFinished when the box loses focus, which can happen while the panel
        // is being hidden; such a call must not rename anything.
        if (isHidden() || !group)
            return;
        const QString newName = ui->insertObjectName->text().trimmed();
        m_currentName = group->GetName().trimmed();
        // Both sides are trimmed, so adding blanks around "Left" does not count as a rename.
        if (newName == m_currentName)
            return;
        // An empty name is not accepted: the old one is put back, unless the group had no name
        // either.
        if (newName.isEmpty()) {
            if (!m_currentName.isEmpty())
                ui->insertObjectName->setText(m_currentName);
            return;
        }
        ZynProject* project = ActiveProject();
        if (!project)
            return;
        // A name already in use puts the old text back and ends the edit before the group is
        // touched.
        if (!project->IsNameUnique(newName, ZYN_INVENTORY_GROUPED_LOUDSPEAKERS, true)) {
            ui->insertObjectName->setText(m_currentName);
            return;
        }
        if (newName == kGroupTypeName) {
            ui->insertObjectName->setText(m_currentName);
            Warn(QStringLiteral("Grouped Loudspeakers name cannot be the same as loudspeaker type"));
            return;
        }
        group->SetName(newName);
        m_currentName = newName;
        emit groupedObjectNameChanged(group->GetGUID(), ui->insertObjectName->text().trimmed());
    });
}

// Takes over a rename made elsewhere and sends no signal of its own, so the two sides do not call
// each other in turn. An empty oldName means the caller did not say which group it was, and the
// shown one is renamed.
void ZynGroupedLSObjectSettings::lsRename(const QString& newName, const QString& oldName)
{
    ZynObjectAssembly* group = GetCurrentGroup();
    if (!group || newName == kGroupTypeName)
        return;
    // Another group was renamed: the shown one keeps its name.
    if (!oldName.isEmpty() && oldName != group->GetName())
        return;
    group->SetName(newName.trimmed());
    m_currentName = group->GetName();
    if (ui->insertObjectName->isVisible())
        ui->insertObjectName->setText(m_currentName);
}

// Called for any text change in the layer box that is not blocked. Text that matches no layer, and
// the layer the group is already on, end it quietly, so showing the present layer again neither
// moves the group nor records an action.
void ZynGroupedLSObjectSettings::MoveGroupedObjectToDifferentLayer(const QString& layerName)
{
    ZynTraceScope("ZynGroupedLSObjectSettings::MoveGroupedObjectToDifferentLayer").Guard([this, layerName] {
        ZynProject* project = ActiveProject();
        ZynObjectAssembly* group = GetCurrentGroup();
        ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
        if (!group || !layers)
            return;
        ZynLayer* target = layers->GetLayerByName(layerName.toStdString());
        ZynLayer* current = group->GetLayer();
        if (!target || target == current)
            return;
        // If the user declines a hidden target layer, the box already shows the new name and must
        // be set back to the group's real layer.
        if (Edits::HiddenLayerDeclined(*target)) {
            ShowGroupLayer(group);
            return;
        }
        // Empty if the group had no layer. The id is taken before the move and goes with the
        // target's id into the recorded action, which needs both ends of the change.
        const QString fromId = current ? current->GetGUID() : QString();
        layers->MoveObjectToLayer(group, current, target);
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->UpdateScene(false, false, false);
        emit ObjectLayerChanged(target->GetName());
        if (ZynActionExecution* actions = project->GetActionExecution())
            actions->RecordObjectLayerChange(group, fromId, target->GetGUID());
    });
}

// Centre lines and section planes -----------------------------------------------------

void ZynGroupedLSObjectSettings::on_sectionPlane_checkedOptionsChanged()
{
    ZynTraceScope("ZynGroupedLSObjectSettings::on_sectionPlane_checkedOptionsChanged").Guard([this] {
        ZynProject* project = ActiveProject();
        ZynObjectAssembly* group = GetCurrentGroup();
        if (!project || !group)
            return;
        // The result, and not the ticks, decides what is shown: if two members are ticked but only
        // one name comes back, the other box is unticked again.
        const QStringList with = project->AddSectionPlanes(group, ui->sectionPlane->checkedOptions());
        {
            // Setting the ticks would otherwise call this slot again from inside itself.
            const QSignalBlocker blocker(ui->sectionPlane);
            for (ZynSystemObject* member : Members())
                ui->sectionPlane->setCheckState(
                    member->GetName(), with.contains(member->GetName()) ? Qt::Checked : Qt::Unchecked);
        }
        // A full update is needed, as adding or removing a plane changes which actors belong in
        // the view.
        UpdatePreview();
        emit loudspeakerUpdatedFromObjSettings(group);
    });
}

void ZynGroupedLSObjectSettings::on_centerLines_checkedOptionsChanged()
{
    ZynTraceScope("ZynGroupedLSObjectSettings::on_centerLines_checkedOptionsChanged").Guard([this] {
        const QStringList checked = ui->centerLines->checkedOptions();
        for (ZynSystemObject* member : Members()) {
            ZynSystemLoudSpeakerAnchor* anchor = AnchorOf(member);
            // Members are matched to the list by name. Those without an anchor, or already in the
            // wanted state, are passed over, so one changed tick refreshes one member and not the
            // whole group.
            const bool wanted = checked.contains(member->GetName(), Qt::CaseSensitive);
            if (!anchor || wanted == anchor->IsCenterLine())
                continue;
            anchor->SetCenterLine(wanted);
            member->RefreshCenterLines();
        }
        RenderPreview();
    });
}

// Element table -----------------------------------------------------------------------

void ZynGroupedLSObjectSettings::onGridStatusUpdated(int row, bool locked)
{
    SetElementRowLocked(row, locked);
}

// One table row stands for the same element in each member. The row is turned into an element
// number first, and the new model is then written to that element in all of them.
void ZynGroupedLSObjectSettings::modelUpdated(const QModelIndex& index, const QVariant& value)
{
    ZynTraceScope("ZynGroupedLSObjectSettings::modelUpdated").Guard([this, index, value] {
        ZynObjectAssembly* group = GetCurrentGroup();
        if (!index.isValid() || !group)
            return;
        Table::WriteModel(Members(), Table::ElementOfRow(GetElementModel(), index.row()), value.toString());
        RebuildMembers();
        emit loudspeakerUpdatedFromObjSettings(group);
    });
}

// Sets one splay angle on the same element of each member, and the opposite angle on its mirrored
// partner: 5 on the element means -5 on the partner. Members are handled in turn, so a refusal
// part of the way leaves the earlier ones changed.
void ZynGroupedLSObjectSettings::splayUpdated(const QModelIndex& index, const QVariant& value)
{
    ZynTraceScope("ZynGroupedLSObjectSettings::splayUpdated").Guard([this, index, value] {
        ZynObjectAssembly* group = GetCurrentGroup();
        if (!index.isValid() || !group)
            return;
        ZynLoudSpeakerModel& model = GetElementModel();
        const int element = Table::ElementOfRow(GetElementModel(), index.row());
        const double angle = value.toDouble();
        const QModelIndex cell = model.index(index.row(), Column::Splay);
        const QVector<ZynSystemObject*> members = Members();
        bool changed = false;
        for (int m = 0; m < members.size(); ++m) {
            ZynSystemLoudSpeakerArray* array = members[m]->GetLoudSpeakerArray();
            // An array may be too short to have this element, so null is normal here. Members that
            // already have the angle are skipped as well and do not count as changed.
            ZynLoudSpeakerElement* current = ElementOf(members[m], element);
            if (!current || current->GetSplayAngle() == angle)
                continue;
            // Negative if the element has no partner, and every later use of it checks for that.
            const int partner = Table::MirroredPartner(array, element);
            // Only point source arrays have their total splay checked and their mirrored row
            // written here. Other kinds go straight to setting the angle.
            if (array->GetInventoryType() == ZYN_INVENTORY_POINT_SOURCE_ARRAY) {
                if (!Table::WithinTotalSplay(*array, element, partner, angle)) {
                    Warn(tr("Maximum angle exceeded"));
                    // If the first member refuses, nothing has changed yet and the cell gets its
                    // old angle back. With members A, B and C and a refusal at B, A keeps the new
                    // angle, C is not reached, and the cell turns blank and is marked as varied.
                    if (m == 0) {
                        model.setData(cell, current->GetSplayAngle(), Qt::EditRole);
                    } else {
                        // Earlier members took the angle: the row and its
                        // mirrored partner now differ across the group.
                        model.setData(cell, QVariant(), Qt::EditRole);
                        model.SetFlag(cell, true, Flag::Varied);
                        const int row = partner >= 0 ? Table::RowOfElement(model, partner) : -1;
                        if (row >= 0) {
                            const QModelIndex mirrored = model.index(row, Column::Splay);
                            model.setData(mirrored, QVariant(), Qt::EditRole);
                            model.SetFlag(mirrored, true, Flag::Varied);
                        }
                    }
                    // The members already changed keep the angle and are rebuilt.
                    if (changed) {
                        RebuildMembers();
                        emit loudspeakerUpdatedFromObjSettings(group);
                    }
                    return;
                }
                // The partner's row need not be in the table, in which case only the elements are
                // changed. The varied mark is cleared because the members are being given one
                // common angle; a later refusal sets it again.
                const int row = partner >= 0 ? Table::RowOfElement(GetElementModel(), partner) : -1;
                if (row >= 0) {
                    const QModelIndex mirrored = model.index(row, Column::Splay);
                    model.setData(mirrored, -angle, Qt::EditRole);
                    model.SetFlag(mirrored, false, Flag::Varied);
                }
            }
            // Reached only after the limit test, so a refused angle never gets into the element.
            current->SetSplayAngle(angle);
            if (ZynLoudSpeakerElement* other = partner >= 0 ? ElementOf(members[m], partner) : nullptr)
                other->SetSplayAngle(-angle);
            changed = true;
        }
        RebuildMembers();
        emit loudspeakerUpdatedFromObjSettings(group);
    });
}

// Runs when a processor is chosen in a row. The base class comes first, because it resets the
// row's channel, and that new channel is what gets written to the members together with the
// processor.
void ZynGroupedLSObjectSettings::populateOutputChannels(const QModelIndex& index, const QVariant& value)
{
    ZynTraceScope("ZynGroupedLSObjectSettings::populateOutputChannels").Guard([this, index, value] {
        if (isHidden() || !index.isValid())
            return;
        ZynLSArraySettings::populateOutputChannels(index, value);
        if (!GetCurrentGroup())
            return;
        if (!m_updating)
            emit GroupedObjectSettingsChanged(true);
        ZynLoudSpeakerModel& model = GetElementModel();
        const QModelIndex output = model.index(index.row(), Column::Output);
        // The reset channel is the same in every member now.
        model.SetFlag(output, false, Flag::Varied);
        // Read back from the table, since the value passed in names only the processor. Reading it
        // before the base call would give the old processor's channel.
        const QString channel = model.data(output, Qt::DisplayRole).toString();
        Table::WriteRouting(Members(), Table::ElementOfRow(model, index.row()), value.toString(), channel);
        emit SpeakerProcessorChannelChange();
    });
}

void ZynGroupedLSObjectSettings::updateOutputChannel(const QModelIndex& index, const QVariant& value)
{
    ZynTraceScope("ZynGroupedLSObjectSettings::updateOutputChannel").Guard([this, index, value] {
        if (!GetCurrentGroup())
            return;
        const QString channel = value.toString();
        // An empty text or the select entry is no real channel and is not written to the members.
        if (index.isValid() && !channel.isEmpty() && channel != kSelectChannel) {
            Table::WriteChannel(Members(), Table::ElementOfRow(GetElementModel(), index.row()), channel);
            emit SpeakerProcessorChannelChange();
        }
        if (!m_updating)
            emit GroupedObjectSettingsChanged(true);
    });
}

// Multi-assign ------------------------------------------------------------------------

void ZynGroupedLSObjectSettings::onMultiAssignSplay(const QModelIndex& index)
{
    ZynTraceScope("ZynGroupedLSObjectSettings::onMultiAssignSplay").Guard([this, index] {
        ZynObjectAssembly* group = GetCurrentGroup();
        if (!index.isValid() || !group)
            return;
        ZynLoudSpeakerModel& model = GetElementModel();
        const int element = Table::ElementOfRow(GetElementModel(), index.row());
        const QModelIndex cell = model.index(index.row(), Column::Splay);
        const QVariantList angles = cell.data(ZynSettingsModel::Options).toList();
        // Only neighbouring rows that offer the same angles can take one common angle. If this
        // block is too small for that, the user is told and no dialog opens.
        const QVector<int> block = model.SameOptionsBlockValues(cell);
        if (Table::WarnIfUniqueAngles(block))
            return;
        ZynMultiSplayDialog dialog(nullptr);
        dialog.setAngles(angles);
        // The dialog offers the elements of the block and starts from the one whose button was
        // clicked.
        dialog.setElements(std::vector<int>(block.begin(), block.end()), element);
        if (ZynDialogRunner::run(dialog) != QDialog::Accepted)
            return;
        // Writes the angle to the table and to all members in one go, so the members need
        // rebuilding just once afterwards, not once per element.
        Table::WriteSplayRun(model, Members(), dialog.selectedElements(), dialog.selectedAngle());
        RebuildMembers();
        emit loudspeakerUpdatedFromObjSettings(group);
    });
}

void ZynGroupedLSObjectSettings::onMultiAssignProcessor(const QModelIndex& index)
{
    ZynTraceScope("ZynGroupedLSObjectSettings::onMultiAssignProcessor").Guard([this, index] {
        if (!index.isValid() || !GetCurrentGroup())
            return;
        ZynLoudSpeakerModel& model = GetElementModel();
        // The clicked element is taken from the Id column, as the dialog's list also comes from
        // the first column's values and the two have to match.
        const int current = model.data(model.index(index.row(), Column::Id), Qt::DisplayRole).toInt();
        const QVector<int> visible = model.VisibleFirstColumnValues();
        ZynMultiProcessorDialog dialog(nullptr);
        // Rows hidden in the table are left out of the dialog, so they cannot be assigned by
        // mistake.
        dialog.setElements(std::vector<int>(visible.begin(), visible.end()), current);
        if (ZynDialogRunner::run(dialog) != QDialog::Accepted)
            return;
        Table::WriteAssignments(model, Members(), dialog.assignments());
        // The channel options depend on the processors just written, so they are refreshed after
        // the assignments and before the signals go out. The members are not rebuilt, because
        // routing does not change their geometry.
        UpdateOutputChannelOptions({});
        emit SpeakerProcessorChannelChange();
        emit GroupedObjectSettingsChanged(true);
    });
}
