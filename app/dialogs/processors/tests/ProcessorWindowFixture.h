// The processor settings window over a real project, for the window tests:
// the program's locale, the scripted message handler, the test handlers of
// the choice box and the file chooser, and an active project with one
// processor of each family. ProcessorWindowAccess reaches the window's
// private state.
#pragma once

#include "dialogs/processors/ZynProcessorSettings.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "io/project/ZynArchiveProjectStore.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "widgets/tests/WidgetTestSetup.h"

#include <QLocale>
#include <QPair>
#include <QStringList>
#include <QVector>

#include <memory>

// Gives the window tests a way into the private state of one processor settings window, and a
// set-up that replaces the user's part in dialogs with prepared answers. Prepare comes first, once
// per executable; a test then constructs a ProcessorWindowFixture, calls CreateProject and wraps
// its window in a ProcessorWindowAccess. The accessor keeps no state of its own: getters and calls
// go straight to the window it was given. The fixture's handlers read the answer fields when a
// dialog is requested, so a test sets them before the step that opens it. Destroying the fixture
// removes the handlers and closes the projects.
class ProcessorWindowAccess
{
public:
    explicit ProcessorWindowAccess(ZynProcessorSettings& window)
        : w(window)
    { }

    // Returns the window's own pointer by reference, so a test can switch the configuration by
    // assignment. The assignment runs no window code; the controls keep their values until
    // something such as populate() loads them again.
    ZynDeviceConfigurationSettings*& device() { return w.m_device; }
    // A QPointer turns null by itself when its object is destroyed. It is handed out by reference
    // because ProcessorDeviceLink stores its node here after connecting and clears it before
    // deleting the node.
    QPointer<ZynAldrenNode>& aldrenNode() { return w.m_aldrenNode; }
    // The const reference protects the array, not the widgets: a test can click button 18, the
    // last valid index, but cannot put another pointer in its place.
    const std::array<QPushButton*, 19>& outputChannelButtons() const { return w.m_outputChannelButtons; }
    const std::array<ZynDoubleSpinBox*, 10>& parametricFreqBoxes() const { return w.m_parametricFreqBoxes; }
    const std::array<QPushButton*, 14>& allPassEnableButtons() const { return w.m_allPassEnableButtons; }
    const std::array<ZynDoubleSpinBox*, 14>& allPassFreqBoxes() const { return w.m_allPassFreqBoxes; }
    const std::array<ZynDoubleSpinBox*, 14>& allPassQBoxes() const { return w.m_allPassQBoxes; }
    const std::array<QPushButton*, 4>& newAllPassEnableButtons() const { return w.m_newAllPassEnableButtons; }
    // Looking up an unknown title in this const map yields 0, which reads like a real index 0.
    // Check contains() first where the difference matters.
    const QMap<QString, int>& outputTabIndices() const { return w.m_outputTabIndices; }
    QString currentOutputTitle() const { return w.m_currentOutputTitle; }
    int patchListWidth() const { return w.m_patchListWidth; }
    int currentOutput() const { return w.m_currentOutput; }
    int shownOutput() const { return w.m_shownOutput; }
    QWidget* renamePopup() const { return w.m_renamePopup; }
    int channelPlotRedraws() const { return w.m_channelPlotRedraws; }

    // Processor-type switching and populating
    bool populated() const { return w.m_populated; }
    int parametricBandCount() const { return w.m_parametricBandCount; }
    ZynArrayCorrectionTab* arrayCorrectionTab() const { return w.m_arrayCorrectionTab; }
    ZynLowMidBeamTab* lowMidBeamTab() const { return w.m_lowMidBeamTab; }
    // Parametric EQ, shaping and all-pass banks
    bool& lmbcChangeFromCode() { return w.m_lmbcChangeFromCode; }
    int editMarks() const { return w.m_editMarks; }
    const std::array<QPushButton*, 10>& parametricEnableButtons() const
    {
        return w.m_parametricEnableButtons;
    }
    // Runs the loading step directly, for tests that change the model or the device pointer and
    // need the controls to follow.
    void populate() { w.PopulateUIValues(); }
    void showOutput(int output, bool save) { w.ShowOutput(output, save); }
    void loadParametricControls(ZynOutputChannel* output) { w.LoadParametricControls(output); }
    // Calls the handler without a click, so the checked state of the button and the `enabled`
    // argument are independent here; the caller keeps them consistent.
    void toggleParametricBand(
        QPushButton* button, ZynParametricEqSettings* parametric, bool enabled, int band)
    {
        w.OnParametricBandToggled(button, parametric, enabled, band);
    }
    // This and the following per-output arrays are writable: a test can replace an entry as well
    // as use the widget it points to. Valid indices are 0 to 15.
    std::array<ZynPlot*, 16>& overviewPlots() { return w.m_overviewPlots; }
    std::array<ZynBypassButton*, 16>& eqEnableButtons() { return w.m_eqEnableButtons; }
    std::array<QPushButton*, 16>& delayIntegrationButtons() { return w.m_delayIntegrationButtons; }
    std::array<QPushButton*, 16>& editButtons() { return w.m_editButtons; }
    std::array<ZynInvertedButton*, 16>& polarityButtons() { return w.m_polarityButtons; }
    std::array<ZynDoubleSpinBox*, 16>& delaySpinBoxes() { return w.m_delaySpinBoxes; }
    std::array<QLabel*, 16>& delayUnitLabels() { return w.m_delayUnitLabels; }
    std::array<ZynDoubleSpinBox*, 16>& gainSpinBoxes() { return w.m_gainSpinBoxes; }
    std::array<ZynMuteButton*, 16>& muteButtons() { return w.m_muteButtons; }
    std::array<QLineEdit*, 16>& outputNameEdits() { return w.m_outputNameEdits; }
    // Output channel settings
    bool& populated() { return w.m_populated; }
    const std::array<ZynDoubleSpinBox*, 5>& shapeGainBoxes() const { return w.m_shapeGainBoxes; }
    const std::array<ZynDoubleSpinBox*, 4>& shapeFreqBoxes() const { return w.m_shapeFreqBoxes; }
    void loadLmbcControls(ZynOutputChannel* output) { w.LoadLmbcControls(output); }
    // Delay integration and array correction
    ZynDelayIntegrationPopUp* delayIntegrationPopUp() const { return w.m_delayIntegrationPopUp; }
    QPushButton* chooserOpener() const { return w.m_chooserOpener; }
    // Device synchronisation, snapshots and output views
    int contextOutput() const { return w.m_contextOutput; }
    int resetTabIndex() const { return w.m_resetTabIndex; }
    bool resetWholeChannel() const { return w.m_resetWholeChannel; }
    ZynOutputClipboardSource& channelClipboardSource() { return w.m_channelClipboardOutput; }
    // Filter handles and column-loudspeaker beams
    QString handleMode(const ZynPlot* plot) const { return w.m_handleModes.value(plot); }
    // The new all-pass bank has four enable buttons but three frequency and three Q boxes, so
    // index 3 is valid for newAllPassEnableButtons() only. One loop bound does not fit all of
    // them.
    const std::array<ZynDoubleSpinBox*, 3>& newAllPassFreqBoxes() const { return w.m_newAllPassFreqBoxes; }
    const std::array<ZynDoubleSpinBox*, 3>& newAllPassQBoxes() const { return w.m_newAllPassQBoxes; }
    const std::array<QPushButton*, 5>& beamParametricEnableButtons() const
    {
        return w.m_beamParametricEnableButtons;
    }
    const std::array<ZynDoubleSpinBox*, 5>& beamParametricFreqBoxes() const
    {
        return w.m_beamParametricFreqBoxes;
    }
    int beamLineVisibilityCalls() const { return w.m_beamLineVisibilityCalls; }
    bool topSplitSelected() const { return w.m_topSplitSelected; }
    // Output clipboard and reset
    int& contextOutput() { return w.m_contextOutput; }
    QString& contextProcessorType() { return w.m_contextProcessorType; }
    bool& incompatibleFiltersWarned() { return w.m_incompatibleFiltersWarned; }
    // Overload of the const getter above. A non-const accessor picks this one even for a plain
    // read; through a const accessor the same name returns a copy of the value.
    bool& resetWholeChannel() { return w.m_resetWholeChannel; }
    int& resetTabIndex() { return w.m_resetTabIndex; }
    ZynChannelClipboardOptions* channelClipboardDialog() const { return w.m_channelClipboardDialog; }
    ZynPlotClipboardOptions* plotClipboardDialog() const { return w.m_plotClipboardDialog; }
    // Read-only view of the same member that channelClipboardSource() exposes for writing, so a
    // change made there shows up here.
    const ZynOutputClipboardSource& channelClipboard() const { return w.m_channelClipboardOutput; }
    const ZynOutputClipboardSource& eqClipboard() const { return w.m_eqClipboardOutput; }
    QVector<float> defaultParametricFrequencies() const { return w.DefaultParametricFrequencies(); }
    // Low-mid beam control
    void applyDeviceLmbcUpdate(int output, const QString& parameter)
    {
        w.ApplyDeviceLmbcUpdate(output, parameter);
    }

private:
    // Not owned. The window has to outlive the accessor.
    ZynProcessorSettings& w;
};

// Set-up and clean-up for one test. Keep one instance alive at a time: the handlers are global,
// and the destructor clears them whichever instance installed them.
class ProcessorWindowFixture
{
public:
    // Once per test executable.
    static bool Prepare()
    {
        WidgetTestSetup::initialize();
        // Default-constructed locales follow this one from here on, so number texts do not depend
        // on the machine: 2.5 is written with a point even on a system that uses a comma. It has
        // to precede the creation of the widgets under test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ZynMachineKey::setKeyForTesting("test");
        // A store that is already set stays in place, so a second Prepare does not replace it
        // under existing projects. The manager takes ownership of the new one.
        if (!ZynProjectManager::GetInstance()->HasProjectStore())
            ZynProjectManager::GetInstance()->SetProjectStore(std::make_unique<ZynArchiveProjectStore>());
        return ZynUISettings::GetInstance() != nullptr;
    }

    // The handlers capture this object, not copies of its fields. They therefore see later changes
    // to the answers, and must be removed before the object goes.
    ProcessorWindowFixture()
    {
        ZynChoiceBox::SetHandlerForTesting([this](const ZynChoiceBox::Request& request) {
            // The text is noted before the answer is given. Two boxes in a row add two entries,
            // and both get the same choiceAnswer unless the test changes it in between.
            choices << request.text;
            return choiceAnswer;
        });
        // The request is ignored, so opening and saving both receive chosenFile as it stands at
        // that moment.
        ZynFileChooser::SetHandlerForTesting([this](const ZynFileChooser::Request&) { return chosenFile; });
    }
    // The body runs before the members are destroyed, so the handlers are gone while the fields
    // they read still exist. The projects close after that, and a choice box requested then is no
    // longer noted in choices.
    ~ProcessorWindowFixture()
    {
        ZynChoiceBox::SetHandlerForTesting({});
        ZynFileChooser::SetHandlerForTesting({});
        ZynProjectManager::GetInstance()->CloseAllProjects(false);
    }
    // A copy would clear the global handlers when destroyed, while the original still relied on
    // them; the handlers would also keep pointing at the original.
    ProcessorWindowFixture(const ProcessorWindowFixture&) = delete;
    ProcessorWindowFixture& operator=(const ProcessorWindowFixture&) = delete;

    // An active project with one processor of each family.
    ZynProject* CreateProject()
    {
        QVector<QPair<QString, QString>> processors;
        // Names are the type plus " 1", so the ALDREN processor is found as "ALDREN 816 1".
        for (const char* type : { "Marrick 616", "Ostrel 616", "ALDREN 816", "VESK 32" })
            processors.append({ type, QString(type) + " 1" });
        return CreateProject(processors);
    }
    // An active project with the given processors (type, name).
    ZynProject* CreateProject(const QVector<QPair<QString, QString>>& processors)
    {
        ZynProjectManager::GetInstance()->CreateProject(QString());
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        // Null means that there is no active project; nothing has been added then.
        if (!project)
            return nullptr;
        project->CreateDefaultLayer();
        // Processors are added in list order. The result of each addition does not affect the
        // return value, which only tells whether there is a project.
        for (const auto& processor : processors)
            project->AddSignalProcessor(processor.first, processor.second);
        // The caller does not own the project. The pointer serves until the fixture's destructor
        // closes the projects.
        return project;
    }

    // Still in place while the destructor body closes the projects, since members are destroyed
    // after the body.
    ScriptedMessageHandler messages;
    // Texts of the requested choice boxes, in the order they were asked.
    QStringList choices;
    int choiceAnswer = 0;
    QString chosenFile;
};
