// The column insert page reached from the real main window in application
// mode 0: Loudspeaker System, "VESK Loudspeaker System", Insert gives one
// inventory row and the system's own column processor.
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/tests/VeskPageFixture.h"
#include "main/ZynHomePage.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynProjectSettings.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QTableView>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <memory>

// Follows one insert through all its layers: menu action, dialog, page, project and the main
// window's inventory models. The page asks for its processor by a signal that the dialog passes
// on, and the main window answers by creating it in the project. The test watches the dialog's
// signal and then looks for the result in the project and the models. A second request is sent by
// hand to test that answer without the page. The static screen width hook and the open projects
// are reset at the end, after the window is gone.
class TestVeskInsertMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void insertFromTheMainWindow();
};

void TestVeskInsertMainWindow::initTestCase()
{
    UseProgramLocale();
    QVERIFY(PrepareVeskServices());
}

void TestVeskInsertMainWindow::insertFromTheMainWindow()
{
    // The expected default name ends in 1 and the table is expected to hold one row, so no earlier
    // project or insert state may remain.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ResetLSInsertStateForTesting();
    FakeMessageHandler messages;
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    {
        ZynHomePage window;
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        QVERIFY(project);
        project->GetSettings()->applicationMode = 0;

        ZynLSInsert* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* insert = qobject_cast<ZynLSInsert*>(widget))
                dialog = insert;
        }
        QVERIFY(dialog);
        // Spies on the dialog and not on the page, so it also proves that the page's request is
        // passed on.
        QSignalSpy processorRequests(dialog, &ZynLSInsert::insertVESKSignalProcessor);
        window.findChild<QAction*>("actionLoudspeaker_System")->trigger();
        QVERIFY(dialog->isVisible());
        auto* kinds = dialog->findChild<QComboBox*>("pageSwitch");
        QVERIFY(kinds->findText("VESK Loudspeaker System") >= 0);
        kinds->setCurrentText("VESK Loudspeaker System");
        QVERIFY(qobject_cast<ZynVESKLSInsert*>(dialog->GetCurrentPage()));
        QCOMPARE(dialog->findChild<QLineEdit*>("insertObjectName")->text(), QString("VESK Loudspeaker 1"));

        QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        // The joined message texts become the failure output, which shows why an insert was
        // refused.
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(project->GetArrayMap(ZYN_INVENTORY_COLUMN_ARRAY).size(), 1);
        QCOMPARE(window.findChild<QTableView*>("LoudSpeakerTable")->model()->rowCount(), 1);
        // The system's processor is asked for through the dialog and the main
        // window creates it, named after the system, in its inventory.
        QCOMPARE(processorRequests.size(), 1);
        QCOMPARE(processorRequests.first(), QVariantList({ "VESK 32", "VESK Loudspeaker 1" }));
        ZynDeviceConfigurationSettings* processor = project->GetSignalProcessor("VESK Loudspeaker 1");
        QVERIFY(processor);
        QCOMPARE(processor->GetDeviceType(), QString("VESK 32"));
        // A processor missing from the model would give an invalid index.
        QVERIFY(window.GetProcessorInventoryModel()->FindById(processor->GetIdentifier()).isValid());
        // The selection is checked only if the window has a measurement viewer.
        if (ZynMeasurementViewer* viewer = window.GetMeasurementViewer())
            QCOMPARE(viewer->GetSelectedProcessorName(), QString("VESK Loudspeaker 1"));

        // A request of its own (as the project sends when it builds a column
        // system) leaves the modified flag as it was.
        project->SetModified(false);
        // Signals are public member functions, so the test can emit this one itself. The processor
        // can be looked up right away because the connected slots run before emit returns.
        emit dialog->insertVESKSignalProcessor("VESK 64", "Column 2");
        ZynDeviceConfigurationSettings* second = project->GetSignalProcessor("Column 2");
        QVERIFY(second);
        QVERIFY(window.GetProcessorInventoryModel()->FindById(second->GetIdentifier()).isValid());
        QVERIFY(!project->IsModified());
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
        // The preview must be gone once OK has closed the dialog, or it would stay in the view
        // beside the real system.
        QVERIFY(!project->GetPreviewObject(ZynProject::VeskPreview));
    }
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

int main(int argc, char** argv)
{
    // Must come before the QApplication, because the VTK widget's OpenGL format and the shared
    // contexts can't be set up for it afterwards.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestVeskInsertMainWindow test;
    // qExec returns the number of failed tests, so the process exits with 0 only if none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_veskinsert_mainwindow.moc"
