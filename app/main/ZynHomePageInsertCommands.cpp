// The main window's insert commands (loudspeaker system, microphone, free-draw
// geometry, multilevel visual aid) with their layer checks and insert
// positions, and the answers to the visual-aid dialog.
#include "main/ZynHomePage.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "main/ZynStatusBar.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRiggingCalculator.h"
#include "model/scene/ZynObject.h"
#include "panels/ZynGeometryInsert.h"
#include "panels/ZynMicrophoneInsert.h"
#include "panels/ZynMultilevelVisualAidInsert.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "ui_ZynHomePage.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTableWidget>

namespace {

// Compared character by character with the property on the menu action, leading blanks included.
// Changing the text in one place makes the command treat its own menu as some other caller.
const char* const kLoudspeakerMenuText = "   Loudspeaker...";
const char* const kMicrophoneMenuText = "Microphone";

// True when the sender is an action carrying the property with that value.
bool sentByMenuAction(QObject* sender, const char* property, const char* value)
{
    // The sender is null when the slot is called directly instead of through a signal. The cast
    // then gives null and the caller counts as not being the menu.
    auto* action = qobject_cast<QAction*>(sender);
    return action && action->property(property).toString() == QLatin1String(value);
}

} // namespace

// Shows the matching text and returns false when the current layer is closed to inserts. Without a
// project, a layer manager or a layer of the current name nothing is refused.
bool ZynHomePage::CurrentLayerAcceptsInsert(
    const QString& dxfText, const QString& skpText, const QString& lockedText)
{
    ZynProject* project = m_activeProject;
    ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    const ZynLayer* layer
        = layers ? layers->GetLayerByName(project->GetCurrentLayerName().toStdString()) : nullptr;
    if (!layer)
        return true;
    QString text;
    // The order decides the message: a DXF layer that is also locked gets the DXF text.
    if (layer->IsDXFLayer())
        text = dxfText;
    else if (layer->IsSKPLayer())
        text = skpText;
    else if (layer->IsLocked())
        text = lockedText;
    // Empty when no case applied, and also when the caller passed an empty text for the case that
    // did; both count as accepted.
    if (text.isEmpty())
        return true;
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, QString(), -1);
    return false;
}

// Stores a position for later insert commands. The flag picks one of two separate stores, so a
// microphone position does not disturb the loudspeaker one; the arguments are read and not
// changed.
void ZynHomePage::SetLoudSpeakerPosition(double& x, double& y, double& z, bool microphone)
{
    double* position = microphone ? m_secondLoudspeakerPosition : m_loudspeakerPosition;
    position[0] = x;
    position[1] = y;
    position[2] = z;
}

// Returns a copy from the store that SetLoudSpeakerPosition fills under the same flag.
std::array<double, 3> ZynHomePage::GetInsertPosition(bool microphone) const
{
    const double* position = microphone ? m_secondLoudspeakerPosition : m_loudspeakerPosition;
    return { position[0], position[1], position[2] };
}

// Prepares the insert dialog, checks layer and axis limits, then shows it. The pages and the layer
// list are reset before the checks, so a refusal still leaves the dialog reset. Without a project
// the mode and the layer check are skipped and the dialog can still open.
void ZynHomePage::onActionLoudspeakerSystemTriggered()
{
    const bool fromMainMenu = sentByMenuAction(sender(), "LoudSpeakerAction", kLoudspeakerMenuText);
    m_lsInsert->ResetPages();
    m_lsInsert->RefreshLayers();
    OnEscapeKeyPressed();
    if (ZynProject* project = m_activeProject) {
        // The project's mode goes to the insert dialog and to the flown settings window, so that
        // both work in the same one.
        m_lsInsert->ApplyProjectMode(project->GetSettings()->applicationMode);
        if (m_flownSettings)
            m_flownSettings->ApplyProjectMode(project->GetSettings()->applicationMode);
        if (!CurrentLayerAcceptsInsert(QStringLiteral("Loudspeakers cannot be inserted in DXF Layer"),
                QStringLiteral("Loudspeakers cannot be inserted in SKP Layer"),
                QStringLiteral("Loudspeakers cannot be inserted in Locked Layer")))
            return;
    }
    // The main menu keeps the dialog's position; every other caller offers
    // the stored one (metres; the dialog converts to the current unit).
    if (!fromMainMenu)
        m_lsInsert->SetInsertPosition(GetInsertPosition(false));
    // Checked after the position was set, because the limits apply to the position the dialog now
    // holds. On failure that position is reset and the dialog stays closed.
    if (!m_lsInsert->CheckAxisLimits()) {
        m_lsInsert->ResetInsertPosition();
        return;
    }
    m_lsInsert->show();
}

// Works like the loudspeaker command, but warns itself when the position is outside the axis
// limits. The layer list and the default name are renewed even if the layer check then refuses.
void ZynHomePage::onActionMicrophoneTriggered()
{
    const bool fromMenu = sentByMenuAction(sender(), "MicrophoneAction", kMicrophoneMenuText);
    OnEscapeKeyPressed();
    m_microphoneInsert->UpdateLayersList();
    m_microphoneInsert->DefaultMicName();
    if (m_activeProject
        && !CurrentLayerAcceptsInsert(QStringLiteral("Microphones cannot be inserted in DXF Layer"),
            QStringLiteral("Microphones cannot be inserted in SKP Layer"),
            QStringLiteral("Microphones cannot be inserted in Locked Layer")))
        return;
    // The main menu and the inventory's menu keep the window's position;
    // every other caller offers the stored one (metres).
    if (!fromMenu) {
        // True asks for the microphone store, not the one the loudspeaker command reads.
        const std::array<double, 3> position = GetInsertPosition(true);
        m_microphoneInsert->SetReferencePosition(position[0], position[1], position[2]);
    }
    if (!m_microphoneInsert->IsInsideAxisLimits()) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            QStringLiteral("Objects cannot be inserted outside Model View Axis Limits"), QString(), -1);
        // Drops the refused position, so the next call from a menu, which keeps the window's
        // position, does not start from it.
        m_microphoneInsert->ResetReferencePosition();
        return;
    }
    m_microphoneInsert->UpdateUnitLabel();
    // Taken after the position is settled, so the stored values include the position offered by
    // this call.
    m_microphoneInsert->StoreRevertValues();
    m_microphoneInsert->ShowPreview();
    m_microphoneInsert->show();
    m_microphoneInsert->on_refresh_clicked();
}

void ZynHomePage::onActionGeometryTriggered()
{
    if (m_activeProject) {
        OnEscapeKeyPressed();
        if (!CurrentLayerAcceptsInsert(QStringLiteral("Objects cannot be inserted in DXF Layer"),
                QStringLiteral("Objects cannot be inserted in SKP layer"),
                QStringLiteral("Objects cannot be inserted in Locked layer")))
            return;
    }
    // Modality has to be set before the window is shown; Qt does not apply a change to a window
    // that is already visible.
    m_geometryInsert->setWindowModality(Qt::ApplicationModal);
    m_geometryInsert->showNormal();
    // Runs after the window is shown, so the reset acts on the visible window.
    m_geometryInsert->ResetForInsert();
}

void ZynHomePage::onActionMultilevelVisualAidTriggered()
{
    // With a project the escape handling comes first and the layer check second; a refusal returns
    // before the window is touched. Without a project the window opens at once.
    if (m_activeProject) {
        OnEscapeKeyPressed();
        if (!CurrentLayerAcceptsInsert(QStringLiteral("Objects cannot be inserted in DXF Layer"),
                QStringLiteral("Objects cannot be inserted in SKP layer"),
                QStringLiteral("Objects cannot be inserted in Locked layer")))
            return;
    }
    m_visualAidInsert->setWindowModality(Qt::ApplicationModal);
    m_visualAidInsert->showNormal();
    m_visualAidInsert->ResetForInsert();
}

// Runs after the dialog has picked the strips of a new aid. It relies on that pick: grouping works
// on the picked objects, and the name goes to the group that results.
void ZynHomePage::onMultilevelVisualAidTrigerred(const QString& name)
{
    TraceMethod("onMultilevelVisualAidTrigerred");
    // The window picked the aid's strips: group them and give the group,
    // and nothing else, the aid's name.
    ZynProject* project = m_activeProject;
    // A result other than 0 ends the naming; the pick is not looked at again.
    if (!project || project->GroupPickedObjects() != 0)
        return;
    const QList<ZynObject*> picked = project->GetPickedObjects();
    // Exactly one picked object, and that a group, is the proof that grouping worked. In any other
    // case nothing is renamed.
    if (picked.size() != 1 || picked.first()->GetObjectType() != ZYN_GROUP_OBJECT)
        return;
    ZynObject* group = picked.first();
    // A copy taken before the rename, since the listed entry has to be found and updated under its
    // old name.
    const QString oldName = group->GetName();
    // A listed group is renamed through the inventory handler, which takes the new name first. An
    // unlisted one is renamed in the project directly, provided the name is free; otherwise it
    // keeps its old name.
    if (FindGeometryItemByName(oldName))
        OnGeometryNameUpdated(name, oldName);
    else if (project->IsNameUnique(name, ZYN_INVENTORY_GEOMETRY, true))
        project->RenameObject(group, name);
}

void ZynHomePage::onMultilevelVisualAidDeleteTrigerred()
{
    TraceMethod("onMultilevelVisualAidDeleteTrigerred");
    onActionDeleteTriggered();
}

// Inventory category buttons and section headers ------------------------------------

namespace {

// The widgets that belong to one inventory category. The pointers refer to widgets of the form and
// are not owned.
struct Section
{
    QWidget* body;
    // Checked means collapsed, the reverse of the two buttons below.
    QAbstractButton* header;
    QAbstractButton* button;
    QAbstractButton* expressButton;
};

} // namespace

void ZynHomePage::onLoudspeakerBtnClicked()
{
    // The number is the category's place in the tables of ShowInventorySection: 0 loudspeakers, 1
    // microphones, 2 processors, 3 geometries.
    ShowInventorySection(0);
}

void ZynHomePage::onMicBtnClicked()
{
    ShowInventorySection(1);
}

void ZynHomePage::onSignalBtnClicked()
{
    ShowInventorySection(2);
}

void ZynHomePage::onGeometryBtnClicked()
{
    ShowInventorySection(3);
}

// Opens one category and hides the other three. The argument indexes two tables without a check,
// so it must be 0 to 3.
void ZynHomePage::ShowInventorySection(int own)
{
    Ui_ZynHomePage* ui = m_ui;
    const Section sections[4] = {
        { ui->loud_widget, ui->loudspeakerPB, ui->loudspeakerBtn, ui->loudspeakerBtnExpress },
        { ui->mic_widget, ui->microphonePB, ui->micBtn, ui->micBtnExpress },
        { ui->signal_widget, ui->signalPB, ui->signalBtn, ui->signalBtnExpress },
        { ui->geo_widget, ui->geoPB, ui->geometryBtn, ui->geometryBtnExpress },
    };
    // The order in which each button hides the others and opens its own.
    static const int orders[4][4] = { { 0, 1, 2, 3 }, { 3, 0, 1, 2 }, { 0, 1, 2, 3 }, { 0, 1, 2, 3 } };
    // Showing a single category ends the view of all of them, in both sets of buttons.
    ui->viewAllBtn->setChecked(false);
    ui->viewAllBtnExpress->setChecked(false);
    // For microphones (1) the row is 3, 0, 1, 2: geometries and loudspeakers are hidden,
    // microphones open, then processors are hidden.
    for (int step : orders[own]) {
        if (step == own) {
            switch (own) {
            case 0:
                // False means not collapsed. The slot is called directly because the header's own
                // signal is blocked further down.
                onLoudspeakerPBToggled(false);
                break;
            case 1:
                onMicrophonePBToggled(false);
                break;
            case 2:
                onSignalPBToggled(false);
                break;
            default:
                onGeoPBToggled(false);
                break;
            }
        } else {
            sections[step].body->hide();
            // The spacer is brought up to date after each hide, as the free height changes with
            // it.
            SetVerticalSpacerInventory();
        }
    }
    for (int i = 0; i < 4; ++i) {
        // Without the blocker, setting the header would emit its toggled signal and could open or
        // close sections again. It lasts for one pass of the loop.
        const QSignalBlocker blocker(sections[i].header);
        sections[i].header->setChecked(i != own);
        sections[i].button->setChecked(i == own);
        sections[i].expressButton->setChecked(i == own);
    }
}

// Common part of the four header slots. Opening a section also points the express selector at its
// types; collapsing leaves the selector's filter as it was.
void ZynHomePage::ToggleInventorySection(
    QWidget* body, bool collapsed, const QList<ZYN_INVENTORY_TYPE>& types, int spacerHeight)
{
    if (collapsed) {
        body->hide();
    } else {
        // The filter is set before the selector is read, because changing it can leave the
        // selector without a current entry.
        m_switchInventoryModel->SetTypes(types);
        QComboBox* selector = m_ui->comboBoxSwitch;
        // Picks the first entry when there are entries but none is current; an existing choice is
        // kept.
        if (selector->count() > 0 && selector->currentIndex() < 0)
            selector->setCurrentIndex(0);
        if (QSpacerItem* spacer = m_ui->verticalSpacerInventory)
            spacer->changeSize(20, spacerHeight, QSizePolicy::Fixed, QSizePolicy::Fixed);
        body->show();
    }
    // Runs in both cases, after the body was hidden or shown, so that it sees the final state.
    SetVerticalSpacerInventory();
}

void ZynHomePage::onLoudspeakerPBToggled(bool collapsed)
{
    ToggleInventorySection(m_ui->loud_widget, collapsed,
        { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, ZYN_INVENTORY_COLUMN_ARRAY,
            ZYN_INVENTORY_GRADIENT_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY,
            ZYN_INVENTORY_POINT_SOURCE_ARRAY, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY,
            ZYN_INVENTORY_GROUPED_LOUDSPEAKERS },
        40);
}

void ZynHomePage::onMicrophonePBToggled(bool collapsed)
{
    ToggleInventorySection(
        m_ui->mic_widget, collapsed, { ZYN_INVENTORY_MICROPHONE, ZYN_INVENTORY_GROUPED_MICROPHONES }, 40);
}

void ZynHomePage::onSignalPBToggled(bool collapsed)
{
    // Processors use a spacer height of 10, where the other three sections use 40.
    ToggleInventorySection(m_ui->signal_widget, collapsed, { ZYN_INVENTORY_PROCESSOR }, 10);
}

void ZynHomePage::onGeoPBToggled(bool collapsed)
{
    ToggleInventorySection(m_ui->geo_widget, collapsed, {}, 40);
}

// Puts a note in the status bar when a flown or gradient array ends below the floor. The two
// unnamed arguments are not used, and other kinds return at once.
void ZynHomePage::ReportSystemBelowFloor(const QString& name, const QString&, bool, ZYN_INVENTORY_TYPE kind)
{
    if (!m_activeProject || (kind != ZYN_INVENTORY_FLOWN_ARRAY && kind != ZYN_INVENTORY_GRADIENT_ARRAY))
        return;
    // The lookup goes by name within the given kind; an unknown name gives null and no report.
    const ZynSystemLoudSpeakerArray* array = m_activeProject->GetArrayMap(kind).value(name, nullptr);
    if (!array)
        return;
    double height = 0.0, width = 0.0, depth = 0.0, base = 0.0, weight = 0.0;
    ZynRiggingCalculator calculator;
    // Fills all five values by reference, of which the base height alone is used here.
    calculator.GetRiggingTableData(
        *array, kind == ZYN_INVENTORY_FLOWN_ARRAY ? 0 : 5, height, width, depth, base, weight);
    // A base of exactly 0 counts as standing on the floor. A base of -0.25 is reported with the
    // text -0.25, followed by the current distance unit. The three texts are inserted in one pass,
    // so a name that contains a percent mark and a digit is not expanded again.
    if (base < 0.0) {
        ZynStatusBar::GetInstance(this)->SetStatusText(
            QStringLiteral("%1 hangs below the floor: Distance to Base %2 %3")
                .arg(name, QString::number(base, 'f', 2),
                    ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false)),
            true);
    }
}
