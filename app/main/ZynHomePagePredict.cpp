// The Predict command: the checks before a run, the prediction thread and its
// worker, the busy progress window, and the clean-up after the run; then the
// tool-bar prediction settings and the level labels.
#include "main/ZynHomePage.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynToolBar.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "prediction/ZynMeshThreadMonitor.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/ZynProjectPredictionSteps.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDetachableTabWidget.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

// Runs a prediction on a worker thread while the window stays in charge of its start, progress and
// end. OnPredictButtonClicked asks PredictionRequestAccepted, which also settles whether the run
// serves the model view or the measurement view, and then StartPredictionThread wires the worker's
// signals back to the window. Started opens a modal busy window, Finished shows the results and
// then releases the worker, and the thread's own end clears the last pointer.
// m_modelViewPrediction, m_measurementPredictionPending and m_predictionRunning carry the state
// between these steps. The tool-bar slots store settings in the project and clear maps that no
// longer match.
void warn(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessageWithId(-1, ZYN_MESSAGE_WARNING, text, QString(), -1);
}

// Compared with the noise box's current text character by character. The two must be changed
// together, or the checksum test in PredictionRequestAccepted is silently skipped.
const QString kMusicNoise = QStringLiteral("Music-Noise - dB");

class PredictionStopped
{
};

} // namespace

// Null when no run is current. The pointer is cleared by ProgressThreadDelete after a normal end
// and by StopPredictionRun after a forced one.
QThread* ZynHomePage::GetPredictionThread() const
{
    return m_predictionThread;
}

// Becomes null earlier than the thread does: WorkerThreadDelete clears it before telling the
// thread to quit, so for a short time there is a thread but no worker.
ZynPredictionWorkerThread* ZynHomePage::GetPredictionWorker() const
{
    return m_predictionWorker;
}

QTimer* ZynHomePage::GetGainPredictionTimer() const
{
    return m_gainPredictionTimer;
}

// A click on the bar is not a measurement request, so a pending one left by a gain or microphone
// change is dropped first. Otherwise the checks would follow the measurement view and skip the
// model view branch.
void ZynHomePage::OnPredictButtonClickedToolBar()
{
    m_measurementPredictionPending = false;
    OnPredictButtonClicked();
}

// False only when an object or processor settings tab has the focus, no measurement prediction is
// pending and the model view is docked. With the object settings in focus and the model view
// floating, for example, the answer is true, since the map can be seen in its own window. Without
// a tab widget nothing restricts the run.
bool ZynHomePage::PredictionRunsInFocusedTab(bool measurementPending) const
{
    if (!m_centralTabs)
        return true;
    const ZYN_CENTRAL_WIDGETS_TABS focus = m_centralTabs->getCentralTabInFocus();
    const bool modelViewFloating = m_modelViewPage && m_centralTabs->isFloating(m_modelViewPage);
    return !((focus == ZYN_OBJECT_SETTINGS_TAB || focus == ZYN_PROCESSOR_SETTINGS_TAB) && !measurementPending
        && !modelViewFloating);
}

// Needs an active project, which OnPredictButtonClicked has checked. Besides answering yes or no
// it sets m_modelViewPrediction, which the start, the finish and the clear commands read later. A
// refusal is explained to the user here, so the caller just returns.
bool ZynHomePage::PredictionRequestAccepted()
{
    ZynProject* project = m_activeProject;
    // Read once and used by both view branches. The messages below show the refusals: 1 for no
    // loudspeaker, 2 for no prediction plane, 4 for a loudspeaker that is unlinked or muted.
    const int status = project->GetPredictionStatus();
    if (m_centralTabs) {
        const ZYN_CENTRAL_WIDGETS_TABS focus = m_centralTabs->getCentralTabInFocus();
        const bool modelViewFloating = m_modelViewPage && m_centralTabs->isFloating(m_modelViewPage);
        const bool viewerFloating = m_measurementViewer && m_centralTabs->isFloating(m_measurementViewer);
        if (!PredictionRunsInFocusedTab(m_measurementPredictionPending)) {
            warn(QStringLiteral("Prediction can not be performed in current tab"));
            return false;
        }
        // Both view branches can run in one call. With the measurement view in focus, the model
        // view floating and nothing pending, this one sets m_modelViewPrediction to false and the
        // next sets it to true, so the model view wins.
        if (focus == ZYN_MEASUREMENT_VIEW_TAB || (viewerFloating && m_measurementPredictionPending)) {
            ZynLogDebug(QStringLiteral("Measurement View Prediction..."));
            if (status == 1) {
                warn(QStringLiteral("Loudspeaker is required to perform prediction"));
                return false;
            }
            if (status == 4) {
                warn(QStringLiteral(
                    "Loudspeaker is either not linked to processor or processor channel is muted"));
                return false;
            }
            ZynToolBar* toolBar = GetToolBar();
            // The noise file matters only for this one noise choice, so the two checksums are
            // computed for no other.
            if (toolBar && toolBar->NoiseComboBox->currentText() == kMusicNoise) {
                const QString copy = ZynUISettings::GetFileChecksum(
                    ZynUISettings::GetInstance()->getAudioDataDir() + QStringLiteral("/qNoise_48.bin"));
                const QString embedded
                    = ZynUISettings::GetFileChecksum(QStringLiteral(":/Audio Data/qNoise_48.bin"));
                // The copy in the audio data folder must match the one embedded in the program's
                // resources. On a mismatch the run is refused and the viewer's live trace cleared,
                // so no older level stays on display beside the error.
                if (copy != embedded) {
                    ZynMessageHandler::instance()->ShowMessageWithId(-1, ZYN_MESSAGE_ERROR,
                        QStringLiteral("Q-Noise file is corrupted. Q-Noise SPL can not be calculated"),
                        QString(), -1);
                    if (m_measurementViewer)
                        m_measurementViewer->ClearLiveTrace(-1);
                    return false;
                }
            }
            m_modelViewPrediction = false;
        }
        // A pending measurement request keeps out of this branch even if the model view has the
        // focus. Status 2, the missing plane, is refused here and not above, because only the map
        // needs a plane.
        if ((focus == ZYN_MODEL_VIEW_TAB || modelViewFloating) && !m_measurementPredictionPending) {
            ZynLogDebug(QStringLiteral("Model View Prediction..."));
            if (status == 1) {
                warn(QStringLiteral("Loudspeaker is required to perform prediction"));
                return false;
            }
            if (status == 2) {
                warn(QStringLiteral("Prediction Plane is required to perform prediction"));
                return false;
            }
            if (status == 4) {
                warn(QStringLiteral(
                    "Loudspeaker is either not linked to processor or processor channel is muted"));
                return false;
            }
            m_modelViewPrediction = true;
        }
        // The flag is raised in StartPredictionThread and lowered in ProgressFinished or
        // StopPredictionRun, so a second request in between is turned away.
        if (m_predictionRunning) {
            warn(QStringLiteral("Please wait... Previous prediction is in progress"));
            return false;
        }
    }
    // Asked last, once the other checks have passed, and never for a pending measurement request,
    // so automatic predictions are not interrupted by a question.
    if (!m_measurementPredictionPending && project->HasUnassignedLoudspeakers()) {
        ZynChoiceBox::Request request;
        request.icon = QMessageBox::Warning;
        request.title = QStringLiteral("WARNING");
        request.text = QStringLiteral(
            "Some loudspeakers visible in the model view are not assigned to a processor output");
        request.buttons = { { QStringLiteral("Predict"), QMessageBox::AcceptRole },
            { QStringLiteral("Cancel"), QMessageBox::RejectRole } };
        // Only the result 0 goes on, with Predict as the first button in the list. Any other
        // result refuses the run.
        if (ZynChoiceBox::Ask(request, this) != 0)
            return false;
    }
    return true;
}

// Builds a fresh thread and worker for each run and returns at once; the outcome arrives through
// signals. The order matters: the worker is configured before the thread starts, the pointers are
// stored before signals can arrive, and the start comes last.
void ZynHomePage::StartPredictionThread()
{
    ZynProject* project = m_activeProject;
    // The mesh worker finishes its current object and ends; the run meshes the rest.
    if (GetMeshThread() && GetMeshWorker())
        GetMeshWorker()->SetAbortMeshing(true);
    // Raised before anything else is set up, so a click that arrives while the thread is being
    // prepared or is running is refused.
    m_predictionRunning = true;
    // Only a run for the model view removes the old map. A measurement run leaves it on show.
    if (m_modelViewPrediction) {
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->ClearPressureMap(false);
    }
    ZynToolBar* toolBar = GetToolBar();
    if (toolBar)
        toolBar->clear->setEnabled(false);

    // Created without a parent, as is the worker: QObject refuses to move an object that has a
    // parent to another thread. Their lifetime is tied to the thread's finished signal further
    // down instead.
    auto* thread = new QThread();
    auto* worker = new ZynPredictionWorkerThread();
    worker->SetModelViewPrediction(m_modelViewPrediction);
    worker->SetProject(project);
    worker->SetSteps(std::make_shared<ZynProjectPredictionSteps>());
    // From here on slots invoked by signals run in the new thread. The direct setter calls that
    // follow still run in the window's thread, which works because the new thread has not been
    // started yet.
    worker->moveToThread(thread);
    worker->SetMeshSize(project->GetSettings()->sizeOfTriangle);
    worker->SetMeshType(project->GetSettings()->meshType);
    // The run takes the mesh queue over; the stopped mesh worker keeps nothing to restart with.
    if (ZynPredictionWorkerThread* meshWorker = GetMeshWorker())
        worker->SetMeshObjectList(meshWorker->TakeMeshObjectList());
    // A cancel from here on, also while the run waits for the mesh thread, ends the run.
    worker->ResetCancel();
    // Stored before the thread starts because ProgressStarted, WorkerThreadDelete and
    // ProgressThreadDelete compare sender() with these pointers to recognise the current run.
    m_predictionThread = thread;
    m_predictionWorker = worker;

    // The window is built once and reused by later runs. The label and style below are set again
    // each time.
    if (!m_progressWindow) {
        m_progressWindow = new QProgressDialog(nullptr, Qt::WindowFlags());
        // Shown only by ProgressStarted, never by its own show timer.
        m_progressWindow->reset();
        // A top-level window of its own: it goes with the main window.
        connect(this, &QObject::destroyed, [window = m_progressWindow] { delete window; });
    }
    m_progressWindow->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* label = new QLabel(QStringLiteral("     Please wait. Prediction in progress... "));
    label->setAccessibleName(QStringLiteral("progressLabel"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The dialog takes ownership of the new label and deletes the one from the run before, so
    // creating a label per run leaks nothing.
    m_progressWindow->setLabel(label);
    m_progressWindow->setStyleSheet(
        QStringLiteral("QProgressBar{height:15px; border: 2px solid grey;border-radius: 3px;text-align: "
                       "center;}QProgressBar::chunk {background-color: #5a85d6;width: 15px;}"));
    m_progressWindow->setStyleSheet(
        QStringLiteral("QDialog{border:1px solid black;}QProgressBar{height:15px; border: 2px solid "
                       "grey;border-radius: 3px;text-align: center;}QProgressBar::chunk {background-color: "
                       "#5a85d6;width: 15px;}"));
    m_progressWindow->setFixedHeight(65);

    using W = ZynPredictionWorkerThread;
    // The worker now belongs to another thread, so its signals are queued and the window's slots
    // run in the window's own thread, where widgets may be touched.
    connect(worker, &W::Progress, this, &ZynHomePage::UpdateProgressDialog);
    connect(m_progressWindow, &QProgressDialog::canceled, this, &ZynHomePage::PredictionCanceled);
    connect(thread, &QThread::started, worker, &W::PredictionThreadStart);
    connect(worker, &W::Started, this, &ZynHomePage::ProgressStarted);
    // WorkerThreadDelete ends the thread once it has taken the worker's mesh queue.
    connect(worker, &W::Finished, this, &ZynHomePage::ProgressFinished);
    // Connected after ProgressFinished on purpose. Slots run in connection order, so the results
    // are shown while m_predictionWorker is still set, and only then is the worker released.
    connect(worker, &W::Finished, this, &ZynHomePage::WorkerThreadDelete);
    ConnectPredictionFinished(worker);
    connect(worker, &W::ErrorMessage, this, &ZynHomePage::DisplayError);
    connect(thread, &QThread::finished, this, &ZynHomePage::ProgressThreadDelete);
    // The same slot hangs on two signals, the start of this thread and the end of the mesh thread,
    // so it can be entered more than once in a run. Deleting the worker removes the connection
    // from the long-lived monitor.
    connect(ZynMeshThreadMonitor::GetInstance(), &ZynMeshThreadMonitor::meshThreadDeletedSuccessfully, worker,
        &W::PredictionThreadStart);
    // Worker and thread go once the thread has ended, never while it runs them.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    // The thread object belongs to the window's thread, so its deferred deletion is carried out
    // there by the normal event loop.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);

    // Levels are not stored with the project: predicting leaves it unmodified.
    thread->start(QThread::InheritPriority);
}

// Common entry for manual and automatic predictions. The gain timer is dropped first, even if
// there is no project or the request is then refused, because this click already answers the
// delayed request.
void ZynHomePage::OnPredictButtonClicked()
{
    const ZynTraceScope trace(
        QStringLiteral("ZynHomePage::OnPredictButtonClicked"), QStringLiteral("On Prediction Activated... "));
    if (m_gainPredictionTimer) {
        // The timer repeats, so removing it is what ends the ticking. Clearing the pointer also
        // lets autoPredictOnGain create a new one.
        delete m_gainPredictionTimer.data();
        m_gainPredictionTimer = nullptr;
    }
    if (m_activeProject) {
        ZynGuardedCall(QStringLiteral("ZynHomePage::OnPredictButtonClicked"), [&] {
            // The return leaves only the lambda. Both the checks and the start run inside the
            // guarded call.
            if (!PredictionRequestAccepted())
                return;
            StartPredictionThread();
        });
    }
}

// Runs for the worker's Started signal. A direct call has no sender and is let through.
void ZynHomePage::ProgressStarted()
{
    // A stopped run's late signal must not open a modal window nothing will close.
    if (sender() && sender() != m_predictionWorker.data())
        return;
    ZynLogDebug(QStringLiteral("Begin -> Prediction ProgressBarThreadStart"));
    // Started before the modal window opens, because exec below does not return until that window
    // is closed. ProgressFinished reads the clock.
    m_predictionElapsed.start();
    if (!m_progressWindow)
        return;
    // Equal minimum and maximum turn the bar into a busy indicator without a percentage, which is
    // why UpdateProgressDialog ignores its value.
    m_progressWindow->setMinimum(0);
    m_progressWindow->setMaximum(0);
    m_progressWindow->setValue(0);
    // Blocks here in a nested event loop until the window is hidden. The queued Progress and
    // Finished signals are delivered inside that loop, so ProgressFinished normally runs while
    // this call is still on the stack, and its hide lets it return.
    m_progressWindow->exec();
}

void ZynHomePage::UpdateProgressDialog(double value, QString text)
{
    Q_UNUSED(value)
    if (m_progressWindow)
        m_progressWindow->setLabelText(text);
}

// Shows whatever the run produced, for a cancelled run as well, and brings the controls back. What
// is displayed depends on the validity flags in the project's result record, not on how the run
// ended.
void ZynHomePage::ProgressFinished()
{
    const ZynRenderBatch batch;
    if (m_progressWindow && m_progressWindow->isVisible())
        m_progressWindow->hide();
    // Stops the window's own show timer, which the busy value started.
    if (m_progressWindow)
        m_progressWindow->reset();
    // An elapsed timer that was never started has no meaningful reading, so zero is used when no
    // start was recorded.
    const qint64 elapsed = m_predictionElapsed.isValid() ? m_predictionElapsed.elapsed() : 0;
    const float t1 = static_cast<float>(elapsed) / 1000.0f;
    ZynLog(ZYN_LOG_GENERAL,
        QStringLiteral("Time Taken for prediction: ") + QString::number(t1, 'g', 6) + QStringLiteral("s"));
    ZynProject* project = m_activeProject;
    // Null without a project or without results. A non-null record therefore implies a project,
    // which the blocks below rely on.
    ZynSplPredictionData* record = project ? project->GetPredictionData() : nullptr;
    // The map is shown only if it is valid and this run was made for the model view. After a
    // measurement run a valid older map is not drawn again.
    if (record && record->IsMapResultsValid() && m_modelViewPrediction) {
        project->SetPressureMapCleared(false);
        if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
            canvas->ShowPressureMap(false);
    }
    // Same clock, read again after drawing without a restart, so the difference is the drawing
    // time. With 4200 ms above and 4500 ms here, the log reports 4.2 s for the prediction and
    // about 0.3 s for rendering.
    const float total = static_cast<float>(m_predictionElapsed.isValid() ? m_predictionElapsed.elapsed() : 0);
    ZynLogDebug(QStringLiteral("Time Taken for rendering - ") + QString::number(total / 1000.0f - t1, 'g', 6)
        + QStringLiteral("s"));
    ZynLogDebug(QStringLiteral("End <- Prediction ProgressBarThreadFinished"));
    if (project)
        project->SetRepresentationOfAllObjects(project->GetSettings()->objectRepresentation, false);
    // PredictionCanceled marks the microphone results invalid, so unless the worker validates them
    // again a cancelled run leaves the viewer's curves alone.
    if (record && record->IsMicrophoneResultsValid() && m_measurementViewer) {
        m_measurementViewer->updateFrequencyResponseResults(project->GetFirstResultFlag());
        m_measurementViewer->UpdateTraceTableLevels();
        m_measurementViewer->UpdateEnvironmentLabels();
        // Lowered only after the viewer has been given the flag, so the first update with valid
        // results sees its old value and later ones see false.
        project->SetFirstResultFlag(false);
    }
    m_predictionRunning = false;
    EnablePredictButton(true);
    if (m_modelViewPrediction)
        updateSPLRangeLabels(true);
    // Restores the clear button and the gap beside it, which OnClearSplValues hides and shrinks to
    // nothing.
    if (ZynToolBar* toolBar = GetToolBar()) {
        toolBar->clearSpacer->changeSize(6, 20, QSizePolicy::Fixed, QSizePolicy::Fixed);
        toolBar->clear->show();
        // A spacer resized after it was added to a layout takes effect only when that layout is
        // invalidated.
        if (toolBar->layout())
            toolBar->layout()->invalidate();
    }
}

// Second slot on the worker's Finished signal. It acts only for the current worker, so a signal
// from a run already stopped, or a direct call without a sender, changes nothing.
void ZynHomePage::WorkerThreadDelete()
{
    ZynPredictionWorkerThread* worker = m_predictionWorker;
    if (!worker || sender() != worker)
        return;
    // Objects queued during the run are not lost: the mesh worker takes them.
    // The queue is read while the worker's thread still runs (the worker goes
    // when that thread ends); the window lets go of the worker, and only then
    // is the thread told to quit.
    const QList<ZynObject*> runQueue = worker->GetMeshObjectList();
    m_predictionWorker = nullptr;
    if (m_predictionThread)
        m_predictionThread->quit();
    QList<ZynObject*> queue = runQueue;
    // With a mesh worker present, the list to continue with is read back from it after the
    // hand-over. Without one the run's own queue is used as it is.
    if (ZynPredictionWorkerThread* meshWorker = GetMeshWorker()) {
        meshWorker->SetMeshObjectList(runQueue);
        queue = meshWorker->GetMeshObjectList();
    }
    // An empty queue starts no meshing. Otherwise the whole list is stored as pending first, and
    // then its first object is passed on.
    if (!queue.isEmpty()) {
        SetPendingMeshList(queue);
        StartMeshThread(queue.first());
    }
}

// Last step of a normal run, reached through the thread's finished signal. After StopPredictionRun
// the pointer is already null, so a late signal falls through.
void ZynHomePage::ProgressThreadDelete()
{
    ZynLogDebug(QStringLiteral("Begin -> ProgressThreadDelete"));
    // Only the end of the current run's thread clears it, not a stopped or earlier one.
    if (m_predictionThread && sender() == m_predictionThread.data()) {
        // The thread deletes itself once it has finished.
        if (m_predictionThread->isRunning())
            m_predictionThread->quit();
        m_predictionThread = nullptr;
    }
    ZynLogDebug(QStringLiteral("End   <- ProgressThreadDelete"));
}

// Only asks the run to end and does not wait. The worker still finishes its current step and
// reports through Finished, so the running flag stays up until ProgressFinished.
void ZynHomePage::PredictionCanceled()
{
    if (m_progressWindow)
        m_progressWindow->hide();
    if (m_predictionThread && m_predictionThread->isRunning() && m_predictionWorker) {
        m_predictionWorker->CancelPrediction();
        if (m_progressWindow)
            m_progressWindow->setLabelText(QStringLiteral("Cancelling prediction..."));
    }
    // Done even if no thread is running, so partly computed microphone levels are not taken for
    // results.
    if (m_activeProject && m_activeProject->GetPredictionData())
        m_activeProject->GetPredictionData()->SetMicrophoneResultsValid(false);
}

// Ends the run before returning, unlike PredictionCanceled. It blocks the calling thread, without
// a time limit, until the worker's current step is over, and does nothing when no run is current.
void ZynHomePage::StopPredictionRun()
{
    QThread* thread = m_predictionThread;
    if (!thread)
        return;
    ZynLogDebug(QStringLiteral("Stopping the running prediction"));
    if (m_predictionWorker)
        m_predictionWorker->CancelPrediction();
    // The worker ends its step and goes with its thread; its late signals find
    // no current run and are ignored.
    thread->quit();
    // quit only asks the event loop to end, and a step in progress has to return first. The thread
    // object may not be deleted before this wait is over.
    thread->wait();
    m_predictionThread = nullptr;
    m_predictionWorker = nullptr;
    // Deleted directly now that the thread has ended. The deferred deletion requested by its
    // finished signal is discarded together with the object, so it is not deleted twice.
    delete thread;
    if (m_progressWindow) {
        m_progressWindow->hide();
        m_progressWindow->reset();
    }
    // Lowered here so that the next request is accepted at once, without waiting for
    // ProgressFinished.
    m_predictionRunning = false;
    // Removals held for the run's end act on the project they were asked on.
    RunDeferredProcessorRemovals();
}

// Connected to the worker's ErrorMessage. The signal is queued, so the message is shown from the
// window's thread.
void ZynHomePage::DisplayError(QString text)
{
    ZynMessageHandler::instance()->ShowMessageWithId(-1, ZYN_MESSAGE_ERROR, text, QString(), -1);
}

// Only puts the object on the mesh list; everything further is up to AddObjectToMeshList.
void ZynHomePage::StartMeshThread(ZynObject* object)
{
    AddObjectToMeshList(object);
}

// Prediction controls ----------------------------------------------------------

void ZynHomePage::OnFrequencyValueChanged(double frequency, int index)
{
    const ZynTraceScope trace(
        QStringLiteral("ZynHomePage::OnFrequencyValueChanged"), QStringLiteral("On frequency Changed... "));
    // Acts only when both the frequency and its list index differ.
    if (m_activeProject && m_activeProject->GetFrequency() != static_cast<float>(frequency)
        && m_activeProject->GetFrequencyIndex() != index) {
        // The new setting is stored before the map is cleared, since the old map shows levels for
        // the previous frequency. No prediction is started from here.
        m_activeProject->SetFrequency(frequency, index);
        m_activeProject->SetModified(true);
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->ClearPressureMap(true);
    }
}

// An unchanged index is ignored, so a box that merely repeats the stored value neither marks the
// project modified nor throws the map away.
void ZynHomePage::OnBandwidthChanged(int index)
{
    const ZynTraceScope trace(
        QStringLiteral("ZynHomePage::OnBandwidthChanged"), QStringLiteral("On Bandwidth Changed... "));
    if (m_activeProject && index != m_activeProject->GetBandwidthRangeIndex()) {
        m_activeProject->SetBandwidth(index);
        m_activeProject->SetModified(true);
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->ClearPressureMap(true);
    }
}

// Same rule as for the bandwidth: store, mark modified and clear the map, but only on a real
// change.
void ZynHomePage::OnOctaveRangeChanged(int index)
{
    const ZynTraceScope trace(
        QStringLiteral("ZynHomePage::OnOctaveRangeChanged"), QStringLiteral("On Octave Range Changed... "));
    if (m_activeProject && index != m_activeProject->GetOctaveRangeIndex()) {
        m_activeProject->SetOctaveRange(index);
        m_activeProject->SetModified(true);
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->ClearPressureMap(true);
    }
}

// Called with true after a model view run and with false when the levels are cleared. It asks the
// project manager for the project instead of using m_activeProject.
void ZynHomePage::updateSPLRangeLabels(bool show)
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    ZynToolBar* toolBar = GetToolBar();
    if (!project || !toolBar)
        return;
    if (!show) {
        for (QLabel* label : { toolBar->minSPLValue, toolBar->maxSPLValue, toolBar->deltaSPLValue })
            label->setText(QStringLiteral("0"));
        return;
    }
    const ZynSplPredictionData* record = project->GetPredictionData();
    if (!record)
        return;
    // Rounded outwards so that the shown range encloses all levels: 71.8 to 93.2 is shown as 71
    // and 94, with a difference of 23. The difference is taken from the rounded values and so
    // agrees with the two labels.
    const double maximum = std::ceil(record->GetMaxSpl());
    const double minimum = std::floor(record->GetMinSpl());
    toolBar->minSPLValue->setText(QString::number(minimum, 'g', 6));
    toolBar->maxSPLValue->setText(QString::number(maximum, 'g', 6));
    toolBar->deltaSPLValue->setText(QString::number(static_cast<long long>(maximum - minimum)));
}

void ZynHomePage::changeGenLevelTextColor(const QColor& colour)
{
    TraceMethod("changeGenLevelTextColor");
    ZynToolBar* toolBar = GetToolBar();
    if (!toolBar)
        return;
    // Only white space between the style rules; it does not change how they are applied.
    const QString blanks(39, QLatin1Char(' '));
    toolBar->genLevelValue->setStyleSheet(
        QStringLiteral("ZynDoubleSpinBox{background-color:#222222;color:#dedede ;border:1px solid ")
        + colour.name() + QStringLiteral(";}") + blanks
        + QStringLiteral("ZynDoubleSpinBox::up-button{width:0px;}") + blanks
        + QStringLiteral("ZynDoubleSpinBox::down-button{width:0px;}"));
    // Black marks the box border only. The captions then take the light grey #dedede, as black
    // text would be hard to read on a dark bar, while any other colour, such as #ff0000, is used
    // for the captions too.
    const QString caption
        = colour.name() == QStringLiteral("#000000") ? QStringLiteral("#dedede") : colour.name();
    toolBar->levelCaption->setStyleSheet(QStringLiteral("color:") + caption + QStringLiteral(";"));
    toolBar->noiseCaption->setStyleSheet(QStringLiteral("color:") + caption + QStringLiteral(";"));
}

void ZynHomePage::UpdatePredictButtonCaption()
{
    UpdatePredictButtonText();
}

void ZynHomePage::UpdateToobarValues()
{
    ZynToolBar* toolBar = GetToolBar();
    if (!toolBar || !m_activeProject)
        return;
    // Only the bar follows the project: its combo slots keep it consistent,
    // but nothing it reports may reach the project (a changed setting clears
    // the prediction results and would store the bar's left-over range).
    const QSignalBlocker barBlocked(toolBar);
    ZynSplPredictionData* record = m_activeProject->GetPredictionData();
    // The frequency the results were computed for takes precedence, and the project's own setting
    // is used only when there is no result record.
    const double frequency = record ? record->GetFrequency() : m_activeProject->GetFrequency();
    const QString text = QString::number(frequency, 'g', 6);
    toolBar->predictionFreq->setCurrentText(text);
    // Blocking the bar does not silence its child boxes, so these two are blocked separately while
    // bandwidth and range are set. The former states are kept so that an outer block is not lifted
    // below.
    const bool rangeBlocked = toolBar->freqRange->blockSignals(true);
    const bool frequencyBlocked = toolBar->predictionFreq->blockSignals(true);
    toolBar->bandwidth->setCurrentIndex(m_activeProject->GetBandwidthRangeIndex());
    toolBar->freqRange->setCurrentIndex(m_activeProject->GetOctaveRangeIndex());
    // An index that matches no entry leaves the box without a selection; the first range is then
    // chosen.
    if (toolBar->freqRange->currentIndex() < 0)
        toolBar->freqRange->setCurrentIndex(0);
    // Set again because changing the bandwidth above may have altered the frequency box through
    // the bar's own slots.
    toolBar->predictionFreq->setCurrentText(text);
    toolBar->freqRange->blockSignals(rangeBlocked);
    toolBar->predictionFreq->blockSignals(frequencyBlocked);
    toolBar->UpdateFrequencyList(frequency);
    // Comes after the list has been updated, so the update cannot overwrite it. A frequency of
    // 1000 is shown as "1000 Hz".
    toolBar->predictionFreq->setCurrentText(text + QStringLiteral(" Hz"));
    // The mains voltage is the project's too (a new choice recomputes the current drawn).
    const int voltage = m_activeProject->GetSettings()->voltageConsumed;
    // Called only on a difference, which spares the recomputation when the bar already shows the
    // project's voltage.
    if (voltage != toolBar->electricalConsumption->currentIndex())
        toolBar->ECValuesInHomePg(voltage);
}

// The map is cleared only if the last accepted request was for the model view, while the viewer's
// live trace is cleared in both cases. The cleared mark is taken back by ProgressFinished when a
// new map is shown.
void ZynHomePage::OnClearButtonClicked()
{
    const ZynRenderBatch batch;
    TraceMethod("OnClearButtonClicked");
    if (m_modelViewPrediction) {
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->ClearPressureMap(true);
        if (m_activeProject)
            m_activeProject->SetPressureMapCleared(true);
    }
    if (m_measurementViewer)
        m_measurementViewer->ClearLiveTrace(-1);
}

// Undoes the tool-bar part of ProgressFinished: the labels go to 0, the clear button disappears
// and its spacer shrinks to nothing so that no gap remains.
void ZynHomePage::OnClearSplValues()
{
    const ZynRenderBatch batch;
    TraceMethod("OnClearSplValues");
    updateSPLRangeLabels(false);
    if (ZynToolBar* toolBar = GetToolBar()) {
        toolBar->clear->hide();
        toolBar->clearSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
        if (toolBar->layout())
            toolBar->layout()->invalidate();
    }
}

// Covers the case OnClearButtonClicked leaves out: it removes the map when the last accepted
// request was for the measurement view.
void ZynHomePage::clearModelViewPreassureMap()
{
    const ZynRenderBatch batch;
    TraceMethod("clearModelViewPreassureMap");
    if (!m_modelViewPrediction) {
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->ClearPressureMap(true);
    }
}

// The button follows the project's own check. Without a project it keeps its present state.
void ZynHomePage::checkPredictButtonStatus()
{
    TraceMethod("checkPredictButtonStatus");
    if (m_activeProject)
        EnablePredictButton(m_activeProject->CheckPredictionStatus(QString(), false));
}

// Gathers a burst of gain changes into one prediction. The first change starts the delay and later
// ones return early without restarting it: changes at 0, 300 and 700 ms lead to one attempt at
// 1000 ms. The timer repeats until OnPredictButtonClicked deletes it.
void ZynHomePage::autoPredictOnGain()
{
    TraceMethod("autoPredictOnGain");
    if (m_gainPredictionTimer)
        return;
    m_measurementPredictionPending = true;
    m_gainPredictionTimer = new QTimer(this);
    connect(m_gainPredictionTimer, &QTimer::timeout, this, [this] { autoPredictMvTraces(false); });
    m_gainPredictionTimer->start(1000);
}

// True if the measurement view has the focus or floats in its own window. It can be active in the
// second way while another tab is in front.
bool ZynHomePage::IsMeasurementViewActive() const
{
    return m_centralTabs
        && (m_centralTabs->getCentralTabInFocus() == ZYN_MEASUREMENT_VIEW_TAB
            || (m_measurementViewer && m_centralTabs->isFloating(m_measurementViewer)));
}

// Chooses between a new prediction, the viewer's default graphs and an empty view. Nothing happens
// while automatic prediction is off, no project is open or the measurement view is not active; a
// pending request then stays pending.
void ZynHomePage::autoPredictMvTraces(bool fromMenu)
{
    const ZynTraceScope trace(QStringLiteral("ZynHomePage::autoPredictMvTraces"),
        QStringLiteral("Auto Predict on changing Drop Downs MV... "));
    if (!m_autoPredictEnabled)
        return;
    // Only a measurement view in focus or floating asks for new responses.
    if (IsMeasurementViewActive() && m_activeProject) {
        const QString channel
            = m_measurementViewer ? m_measurementViewer->GetSelectedChannelName() : QString();
        // Index 0 counts as no channel chosen.
        const bool channelChosen = m_measurementViewer && m_measurementViewer->GetSelectedChannelIndex() != 0;
        const bool channelChanged = m_measurementViewer && m_measurementViewer->IsChannelChanged();
        // The flag passed on: the viewer's change, else the argument, else
        // false, and only for a pending request.
        const bool evaluate = channelChanged || fromMenu || m_measurementPredictionPending;
        // The project is checked only when there is a reason to. With no channel change, no menu
        // call and nothing pending, evaluate is false, the check is skipped and the stored status
        // below decides.
        if (evaluate && m_activeProject->CheckPredictionStatus(channel, channelChanged || fromMenu)) {
            OnPredictButtonClicked();
            // Lowered only after the call, because the checks inside it read the flag to treat the
            // request as one for the measurement view.
            m_measurementPredictionPending = false;
        } else {
            const int status = m_activeProject->GetPredictionStatus();
            // Status 0 still leads to a prediction, even if the check above was skipped or
            // answered no.
            if (status == 0) {
                OnPredictButtonClicked();
                m_measurementPredictionPending = false;
            } else if (m_measurementViewer && !channelChosen) {
                // With no channel chosen there is nothing to draw, so the view is emptied. Status
                // 4 with index 0 ends here, while status 4 with index 2 goes on to the default
                // graphs.
                OnClearButtonClicked();
            } else if ((channelChanged && channelChosen) || (status >= 1 && status <= 4)) {
                if (m_measurementViewer)
                    m_measurementViewer->DisplayDefaultProcessorGraphs();
            } else {
                OnClearButtonClicked();
            }
        }
    }
}

// Raises the pending flag and tries at once, without the delay used for gain. If the measurement
// view is not active the flag stays up, and a later call can act on it or a tool-bar click drops
// it.
void ZynHomePage::predictOnMicPosChange()
{
    TraceMethod("predictOnMicPosChange");
    m_measurementPredictionPending = true;
    autoPredictMvTraces(false);
}

// After a model view request prediction is always offered. After a measurement request the button
// is enabled only while the pressure map counts as cleared.
void ZynHomePage::ToggleToolbarControls()
{
    TraceMethod("ToggleToolbarControls");
    if (m_modelViewPrediction)
        EnablePredictButton(true);
    else if (m_activeProject)
        EnablePredictButton(m_activeProject->IsPressureMapCleared());
}

// Queues the project's own surfaces for a new mesh. It returns before the meshing is done, as each
// object is only handed to the mesh list.
void ZynHomePage::UpdateMeshDensity()
{
    if (!m_activeProject || !m_activeProject->GetLayerManager())
        return;
    ZynLayerManager* layers = m_activeProject->GetLayerManager();
    for (int k = 0; k < layers->GetLayerCount(); ++k) {
        ZynLayer* layer = layers->GetLayerAt(k);
        // DXF and SKP layers are left out, so their objects keep the meshes they have.
        if (layer->IsDXFLayer() || layer->IsSKPLayer())
            continue;
        for (const QString& id : layer->GetObjectIds()) {
            ZynObject* object = layer->GetObject(id);
            // Skips ids without an object, loudspeaker systems and objects that have no face to
            // predict on, since none of these needs a prediction mesh.
            if (!object || object->GetObjectType() == ZYN_SYSTEM_OBJECT || !object->HasPredictionFace())
                continue;
            // The mark is taken away before the object is queued, so it no longer counts as meshed
            // when its turn comes.
            object->SetMeshed(false);
            StartMeshThread(object);
        }
    }
}
