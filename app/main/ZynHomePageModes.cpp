// The main window's run modes: the Modes menu, the three switches between
// DEVELOPMENT, IN_HOUSE and PUBLIC, and what a switch changes in the scene.
#include "main/ZynHomePage.h"

#include "common/ZynUISettings.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"

#include <QAction>
#include <QMenu>

namespace {

const QString kDevelopment = QStringLiteral("DEVELOPMENT");
const QString kInHouse = QStringLiteral("IN_HOUSE");
const QString kModeIndent = QStringLiteral("    ");

// Reads the mode of the application, which is separate from the applicationMode number kept in
// each project's settings. The application's mode decides which menu entries exist; the project's
// number decides what the scene shows.
QString applicationMode()
{
    return ZynUISettings::GetInstance()->getApplicationMode();
}

// The null test is needed because m_modeActions has empty slots: all three stay null in public
// mode, and slot 0 stays null in in-house mode.
void setChecked(QAction* action, bool checked)
{
    if (action)
        action->setChecked(checked);
}

bool isChecked(const QAction* action)
{
    // A missing action counts as unchecked, so a mode whose menu entry was not created fails the
    // checked tests in the switches below.
    return action && action->isChecked();
}

} // namespace

const QStringList& ZynHomePage::DevelopmentOnlyProducts()
{
    // ApplyModeToSystems looks up GetModel() here by exact, case-sensitive comparison, so an entry
    // must be spelled just as the model reports it. The list is built on the first call and shared
    // by reference afterwards.
    static const QStringList products { QStringLiteral("HARL-YN/G (GARVEN forward)"),
        QStringLiteral("HARL-YN/G (GARVEN rearward)"), QStringLiteral("VESK 32"), QStringLiteral("VESK 64"),
        QStringLiteral("VESK 96"), QStringLiteral("VRAK-YK"), QStringLiteral("HARL-YN/P") };
    return products;
}

void ZynHomePage::SetupModesMenu()
{
    ZynProject* project = m_activeProject;
    const QString mode = applicationMode();
    // Maps the mode string to the number used by the settings and as the index into m_modeActions:
    // DEVELOPMENT gives 0, IN_HOUSE gives 1, and any other string falls through to 2, the most
    // restricted mode.
    const int projectMode = mode == kDevelopment ? 0 : mode == kInHouse ? 1 : 2;
    if (project && project->GetSettings())
        project->GetSettings()->applicationMode = projectMode;
    // Cleared before the early return, so that a public application leaves null slots that the
    // helpers above can test.
    m_modeActions = { nullptr, nullptr, nullptr };
    if (projectMode == 2)
        return;
    m_modesMenu = m_ui->menuHelp->addMenu(kModeIndent + QStringLiteral("Modes"));
    m_modesMenu->setObjectName(QStringLiteral("menuModes"));
    const std::array<QAction*, 3> form { m_ui->actionDevelopment, m_ui->actionInHouse, m_ui->actionPublic };
    const std::array<QString, 3> texts { QStringLiteral("Development"), QStringLiteral("InHouse"),
        QStringLiteral("Public") };
    // The form's actions are already connected to the three slots.
    for (int i = projectMode == 0 ? 0 : 1; i < 3; ++i) {
        // The loop starts at 1 unless the application runs in development mode. With IN_HOUSE the
        // menu therefore holds InHouse and Public, InHouse is checked, and slot 0 stays null.
        QAction* action = form[size_t(i)];
        action->setText(kModeIndent + texts[size_t(i)]);
        action->setCheckable(true);
        // setChecked emits toggled but not triggered, so marking the current mode here does not
        // start a mode switch.
        action->setChecked(i == projectMode);
        m_modesMenu->addAction(action);
        m_modeActions[size_t(i)] = action;
    }
}

void ZynHomePage::onActionDevelopmentTriggered()
{
    ZynProject* project = m_activeProject;
    if (!project || !project->GetSettings())
        return;
    m_ui->action_Beam_Lines->setVisible(true);
    m_ui->actionPrediction_Plain_Data_Report->setVisible(true);
    project->SetBeamLineVisibility(true);
    // The stored mode is written before the refresh because ApplyModeToSystems reads it back from
    // the settings. When the project is already in mode 0 the refresh is skipped.
    if (isChecked(m_modeActions[0]) && project->GetSettings()->applicationMode != 0) {
        project->GetSettings()->applicationMode = 0;
        RefreshAfterModeChange();
    }
    // The three actions are kept exclusive by hand. Choosing Development while it is already
    // checked toggles it off, and these lines put the mark back.
    if (applicationMode() == kDevelopment) {
        setChecked(m_modeActions[0], true);
        setChecked(m_modeActions[1], false);
        setChecked(m_modeActions[2], false);
    }
    ApplyModeToOpenProjects();
}

void ZynHomePage::onActionInHouseTriggered()
{
    SwitchToRestrictedMode(1);
}

void ZynHomePage::onActionPublicTriggered()
{
    SwitchToRestrictedMode(2);
}

// Shared body of the in-house (1) and public (2) switches. It hides the development-only actions
// and beam lines, changes the project's mode if needed, then restores the check marks.
void ZynHomePage::SwitchToRestrictedMode(int mode)
{
    ZynProject* project = m_activeProject;
    if (!project || !project->GetSettings())
        return;
    m_ui->action_Beam_Lines->setVisible(false);
    m_ui->actionPrediction_Plain_Data_Report->setVisible(false);
    project->SetBeamLineVisibility(false);
    ZynProjectSettings* settings = project->GetSettings();
    // The public switch acts only while its action is checked (triggering
    // toggles it first); the in-house switch acts on any change.
    const bool acts = mode == 1 || isChecked(m_modeActions[2]);
    if (acts && settings->applicationMode != mode) {
        // The pressure map is cleared before the mode and mesh type change. The canvas manager may
        // not exist, in which case the mode still changes.
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->ClearPressureMap(true);
        settings->applicationMode = mode;
        // Entering a restricted mode replaces the project's mesh type with the application
        // default; the switch to development leaves the mesh type alone.
        settings->meshType = ZynUISettings::GetInstance()->getDefaultMeshType();
        RefreshAfterModeChange();
    }
    const QString application = applicationMode();
    if (application == kDevelopment || application == kInHouse) {
        setChecked(m_modeActions[0], false);
        // Example for mode 2: slot 1 is unchecked and slot 2 is checked, even if the click on an
        // already checked Public entry had just toggled it off.
        setChecked(m_modeActions[1], mode == 1);
        setChecked(m_modeActions[2], mode == 2);
    }
    ApplyModeToOpenProjects();
    // Runs on every restricted switch that has a project with settings, even when the project's
    // mode did not change.
    ZynUISettings::GetInstance()->SetEnableDebugLogs(false);
}

// Expects the new mode to be stored in the active project's settings already, since the steps
// below read it from there.
void ZynHomePage::RefreshAfterModeChange()
{
    // The processor settings' all-pass tabs follow the mode; the viewer drops
    // its live traces and shows the mode's controls.
    if (m_processorSettings) {
        m_processorSettings->UpdateTabsForApplicationMode();
        m_processorSettings->RefreshAllPassFilters();
    }
    PanelCalls().ViewerClearLiveTrace(-1);
    PanelCalls().ViewerApplyApplicationMode();
    ApplyModeToSystems();
    RefreshSystemsAfterModeChange();
    OnEscapeKeyPressed();
}

// Applies the project's mode in two passes: first over the loudspeaker arrays, to lock
// development-only products and hide their overlays, then over the layers, to set how non-planar
// geometry shows its faces.
void ZynHomePage::ApplyModeToSystems()
{
    ZynProject* project = m_activeProject;
    if (!project || !project->GetSettings())
        return;
    const int mode = project->GetSettings()->applicationMode;
    static const int kinds[]
        = { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY,
              ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, ZYN_INVENTORY_GRADIENT_ARRAY };
    for (const int kind : kinds) {
        const QMap<QString, ZynSystemLoudSpeakerArray*> arrays = project->GetArrayMap(kind);
        for (ZynSystemLoudSpeakerArray* array : arrays) {
            ZynSystemObject* system = array ? array->GetSystemObject() : nullptr;
            // The first element stands for the whole array in the product test below, so an array
            // without elements is skipped and keeps its current state.
            if (!system || array->GetElements().empty())
                continue;
            // For example, an array whose first element is VESK 32 is pickable in mode 0 but not
            // in modes 1 and 2. A model outside the list is permitted in all modes.
            const bool permitted
                = mode == 0 || !DevelopmentOnlyProducts().contains(array->GetElements().front().GetModel());
            system->SetPickable(permitted);
            // An overlay shows while the project's toggle and this switch
            // are on; the switch also follows the layer's visibility.
            const bool shown = permitted && system->IsLayerVisible();
            system->SetCenterLineLayerVisibility(shown);
            system->SetBaseRPMarkerLayerVisibility(shown);
            system->SetFrontRPMarkerLayerVisibility(shown);
            system->SetRearRPMarkerLayerVisibility(shown);
            system->SetCogMarkerLayerVisibility(shown);
            system->SetCogLineLayerVisibility(shown);
        }
    }
    ZynLayerManager* layers = project->GetLayerManager();
    if (!layers)
        return;
    for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
        for (auto it = (*layer)->ObjectsBegin(); it != (*layer)->ObjectsEnd(); ++it) {
            ZynObject* object = it->second;
            // The pointer comparison keeps only objects that the project's geometry lookup returns
            // for their own name. An object that merely shares a name with a geometry is left
            // alone.
            if (object && project->GetGeometryByName(object->GetName()) == object)
                object->SetFaceActorsDisplayMode(mode != 2 && object->IsNonPlanar());
        }
    }
}

// Brings the check marks in line with the active project's stored mode, and does so only in a
// development application, where all three actions exist.
void ZynHomePage::SyncModeActions()
{
    if (applicationMode() != kDevelopment || !m_modeActions[0] || !m_modeActions[1] || !m_modeActions[2])
        return;
    const int mode = m_activeProject && m_activeProject->GetSettings()
        ? m_activeProject->GetSettings()->applicationMode
        : -1;
    // Without a project or settings the mode is -1, and the marks stay as they are instead of all
    // being cleared. A stored value above 2 is ignored in the same way.
    if (mode < 0 || mode > 2)
        return;
    for (int i = 0; i < 3; ++i)
        m_modeActions[size_t(i)]->setChecked(i == mode);
}
