// The processor list of the processor settings window as the real main window
// keeps it: inserting, picking in the inventory, renaming and deleting there,
// the measurement viewer's channel choice and closing the project.
#include "main/tests/MainWindowFixture.h"

#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/tests/ProcessorWindowFixture.h"
#include "measurement/ui/ZynMeasurementViewer.h"
#include "model/project/ZynProject.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorSettings.h"

#include <QSignalSpy>
#include <QtTest>

class TestProcessorEntriesMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartMainWindowTestLog(); }
    void init() { StartMainWindowTest(m_messages); }
    void cleanup() { EndMainWindowTest(m_messages); }
    void listFollowsTheProject();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestProcessorEntriesMainWindow::listFollowsTheProject()
{
    ZynHomePage window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ZynProcessorSettings* settings = window.GetProcessorSettings();
    ProcessorWindowAccess access(*settings);
    QComboBox* list = settings->ui->deviceNameComboBox;
    window.CreateNewProject();
    ZynProject* project = window.GetActiveProject();
    QVERIFY(project);

    window.onInsertSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("A"));
    settings->ui->deviceConfigTabWidget->setCurrentIndex(3);
    window.onInsertSignalProcessor(QStringLiteral("Marrick 408"), QStringLiteral("B"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->itemText(0), QString("A"));
    QCOMPARE(list->currentText(), QString("B"));
    QCOMPARE(access.device(), project->GetSignalProcessor("B"));
    QCOMPARE(settings->ui->deviceConfigTabWidget->currentIndex(), 0);
    QVERIFY(!settings->centralWidget()->isHidden());

    // A click on A's row of the inventory's processor table.
    QTableView* table = window.GetForm()->SignalProcessorTable;
    const QModelIndex rowA = window.GetProcessorInventoryModel()->FindByName("A");
    QVERIFY(rowA.isValid());
    const QModelIndex cellA = table->model()->index(rowA.row(), 0);
    table->scrollTo(cellA);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cellA).center());
    QCOMPARE(list->currentText(), QString("A"));
    QCOMPARE(access.device(), project->GetSignalProcessor("A"));

    // An inventory rename of B renames its entry and leaves no old name listed.
    const QString idB = project->GetSignalProcessor("B")->GetIdentifier();
    QVERIFY(window.GetInventoryModel()->RenameItemById(idB, "B2"));
    QVERIFY(project->GetSignalProcessor("B2"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->findText("B"), -1);
    QVERIFY(list->findText("B2") >= 0);

    // Deleting B2 from the inventory removes its entry.
    const QModelIndex rowB = window.GetProcessorInventoryModel()->FindByName("B2");
    QVERIFY(rowB.isValid());
    table->selectRow(rowB.row());
    window.DeleteSelectedSignalProcessors();
    QVERIFY(!project->GetSignalProcessor("B2"));
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->currentText(), QString("A"));

    // The viewer's channel 2 clicks the second output channel button.
    QPushButton* second = access.outputChannelButtons()[1];
    QCOMPARE(second->objectName(), QString("outputProcessingChannel2"));
    QSignalSpy clicked(second, &QPushButton::clicked);
    emit window.GetMeasurementViewer()->ChannelInView(2);
    QCOMPARE(clicked.count(), 1);

    QCOMPARE(window.CloseProject(false), int(ZynProjectManager::Closed));
    QCOMPARE(list->count(), 0);
    QVERIFY(settings->centralWidget()->isHidden());
    QCOMPARE(access.device(), nullptr);
}

QTEST_MAIN(TestProcessorEntriesMainWindow)
#include "tst_processorentries_mainwindow.moc"
