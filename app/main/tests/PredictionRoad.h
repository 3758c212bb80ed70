// Shared steps of the main-window tests that predict: a watchdog for modal
// windows that hang, a capture of VTK's error and warning texts, the check
// that a view shows a pressure map, and the program's start, floor and
// Predict as the road tests make them.
#pragma once

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "main/ZynApplicationSetup.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynHomePage.h"
#include "main/ZynToolBar.h"
#include "model/results/ZynSplPredictionData.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynVTKOutputWindow.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <vtkSmartPointer.h>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkDataSet.h>
#include <vtkMapper.h>
#include <vtkObjectFactory.h>
#include <vtkOutputWindow.h>
#include <vtkPointData.h>
#include <vtkRenderer.h>

#include <memory>

// Hides a modal window that stays up longer than 60 s, so that a hung step
// fails instead of blocking the run. The limit grows as QtTest's own limit
// per test function does (the build raises it from its five minutes above
// CTest's limits): an instrumented prediction, or one on a busy machine,
// keeps its progress window up for minutes.
class ModalWatchdog : public QObject
{
public:
    ModalWatchdog()
    {
        bool set = false;
        const qint64 function = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &set);
        if (set && function > kQtTestFunctionLimit)
            m_limit = kLimit * function / kQtTestFunctionLimit;
        connect(&m_poll, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != m_modal) {
                m_modal = modal;
                m_since.restart();
            } else if (modal && m_since.elapsed() > m_limit) {
                fired << modal->objectName() + " " + modal->windowTitle();
                modal->hide();
            }
        });
        m_poll.start(250);
    }
    QStringList fired;

private:
    static constexpr qint64 kLimit = 60000;
    static constexpr qint64 kQtTestFunctionLimit = 300000;
    qint64 m_limit = kLimit;
    QTimer m_poll;
    QPointer<QWidget> m_modal;
    QElapsedTimer m_since;
};

// The program's VTK output window that also keeps the error and warning
// texts. Installed before the main window, which then keeps it.
class CapturingVTKOutput : public ZynVTKOutputWindow
{
public:
    static CapturingVTKOutput* New() { VTK_STANDARD_NEW_BODY(CapturingVTKOutput); }
    vtkTypeMacro(CapturingVTKOutput, ZynVTKOutputWindow);

    static CapturingVTKOutput* Install()
    {
        CapturingVTKOutput* window = CapturingVTKOutput::New();
        vtkOutputWindow::SetInstance(window);
        window->Delete();
        return window;
    }

    void DisplayErrorText(const char* text) override
    {
        texts << QString::fromUtf8(text).trimmed();
        ZynVTKOutputWindow::DisplayErrorText(text);
    }
    void DisplayWarningText(const char* text) override
    {
        texts << QString::fromUtf8(text).trimmed();
        ZynVTKOutputWindow::DisplayWarningText(text);
    }
    void DisplayGenericWarningText(const char* text) override
    {
        texts << QString::fromUtf8(text).trimmed();
        ZynVTKOutputWindow::DisplayGenericWarningText(text);
    }

    QStringList texts;

protected:
    CapturingVTKOutput() = default;
};

// A visible actor of the record's pressure maps, with point data, in the
// renderer of view 0.
inline bool ViewShowsPressureMap(const ZynSplPredictionData* record)
{
    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0);
    if (!view || !record)
        return false;
    vtkActorCollection* actors = view->GetRenderer()->GetActors();
    for (int i = 0; i <= 4; ++i) {
        for (const ZynPressureMapViewEntry& entry : record->GetViewActors(i)) {
            vtkActor* actor = entry.actor;
            if (!actor || !actors->IsItemPresent(actor) || !actor->GetVisibility() || !actor->GetMapper())
                continue;
            vtkDataSet* data = actor->GetMapper()->GetInput();
            if (data && data->GetNumberOfPoints() > 0 && data->GetPointData()->GetNumberOfArrays() > 0)
                return true;
        }
    }
    return false;
}

// The program started as main() starts it, with every question answered
// "No" and recorded, VTK's texts captured and the modal watchdog running.
struct PredictionRoadFixture
{
    // Before the window: the machine key, the question handler, the capture
    // (`probed` once it has seen a probe text).
    void Prepare()
    {
        ZynMachineKey::setKeyForTesting("test");
        ZynChoiceBox::SetHandlerForTesting([this](const ZynChoiceBox::Request& request) {
            questions << request.text;
            for (int i = 0; i < request.buttons.size(); ++i)
                if (request.buttons[i].text == QStringLiteral("No"))
                    return i;
            return -1;
        });
        vtk = CapturingVTKOutput::Install();
        // The capture sees what VTK's macros write.
        vtkOutputWindowDisplayErrorText(__FILE__, __LINE__, "capture probe", nullptr);
        probed = vtk->texts.size() == 1 && vtk->texts.first().contains(QStringLiteral("capture probe"));
        vtk->texts.clear();
        watchdog = std::make_unique<ModalWatchdog>();
    }

    // Services, the scripted message handler, the shown main window.
    ZynHomePage* Start()
    {
        const ZynApplicationSetup::CrashReporting noCrashReporting { [](const std::string&) {}, [] {} };
        startup = std::make_unique<ZynStartup>(noCrashReporting);
        startup->InitializeServices();
        messages = std::make_unique<ScriptedMessageHandler>();
        ZynHomePage* window = startup->ShowMainWindow();
        return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

    // The window gone; what the watchdog and VTK reported on the way.
    QStringList Finish()
    {
        ZynChoiceBox::SetHandlerForTesting({});
        QStringList complaints = watchdog ? watchdog->fired : QStringList();
        watchdog.reset();
        startup.reset();
        messages.reset();
        if (vtk)
            complaints += vtk->texts;
        RemoveDirectivityFiles();
        return complaints;
    }

    static QString SpeakerDataFolder()
    {
        return ZynUISettings::GetInstance()->getAppDataLocalDir() + QStringLiteral("/Speaker Data");
    }
    static QStringList DirectivityFiles()
    {
        return QDir(SpeakerDataFolder()).entryList({ QStringLiteral("*.pol3d") }, QDir::Files);
    }
    // 133 MB each: a case keeps only what it predicts.
    static void RemoveDirectivityFiles()
    {
        for (const QString& name : DirectivityFiles())
            QFile::remove(SpeakerDataFolder() + QLatin1Char('/') + name);
    }

    // The side bar's Rectangle, depth x width metres at height z, Insert, and
    // its Predict box in the geometry table; empty on success, else what is
    // missing.
    static QString InsertFloor(ZynHomePage* window, double depth, double width, double z)
    {
        QTest::mouseClick(window->GetSideBarForm()->rectangleBtn, Qt::LeftButton);
        auto* insert = window->findChild<QPushButton*>(QStringLiteral("applyPrimitive"));
        if (!insert || !insert->isVisible())
            return QStringLiteral("applyPrimitive");
        const struct
        {
            const char* name;
            double value;
        } fields[] = { { "depthSpinBox", depth }, { "WidthSpinBox", width }, { "lineEditZPos", z } };
        for (const auto& field : fields) {
            auto* box = insert->window()->findChild<ZynDoubleSpinBox*>(QString::fromLatin1(field.name));
            if (!box || !box->isVisible())
                return QString::fromLatin1(field.name);
            box->setValue(field.value);
        }
        QTableWidget* table = window->GetForm()->GeometryTable;
        const int rows = table->rowCount();
        QTest::mouseClick(insert, Qt::LeftButton);
        if (table->rowCount() != rows + 1)
            return QStringLiteral("geometry row");
        QWidget* cell = table->cellWidget(rows, 1);
        QCheckBox* predict = cell ? cell->findChild<QCheckBox*>() : nullptr;
        if (!predict)
            return QStringLiteral("Predict box");
        QTest::mouseClick(predict, Qt::LeftButton);
        return predict->checkState() == Qt::Checked ? QString() : QStringLiteral("Predict box state");
    }

    // The tool bar's Predict; true once the run is over and its worker and
    // thread are gone.
    static bool Predict(ZynHomePage* window, int timeout)
    {
        window->GetToolBar()->predict->click();
        return QTest::qWaitFor(
            [window] {
                return !window->IsPredictionRunning() && !window->GetPredictionWorker()
                    && !window->GetPredictionThread();
            },
            timeout);
    }

    std::unique_ptr<ZynStartup> startup;
    std::unique_ptr<ScriptedMessageHandler> messages;
    std::unique_ptr<ModalWatchdog> watchdog;
    // Held here too: the program replaces the output window when it ends.
    vtkSmartPointer<CapturingVTKOutput> vtk;
    bool probed = false;
    QStringList questions;
};
