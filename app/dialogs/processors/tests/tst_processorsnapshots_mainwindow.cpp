// Snapshots, output views and the device link in the real main window: an
// inserted processor starts its library with "Factory Defaults", an output
// button tells the measurement viewer, the rename button renames the
// processor everywhere, and the processor management's signal binds a node.
#include "main/tests/MainWindowFixture.h"

#include "ProcessorWindowFixture.h"

#include "dialogs/processors/ZynProcessorInsert.h"
#include "main/ZynHomePage.h"
#include "main/ZynRename.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "panels/models/ZynInventoryModel.h"
#include "processors/network/ZynAldrenNode.h"

#include "ui_ZynProcessorSettings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

class TestProcessorSnapshotsMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartMainWindowTestLog(); }
    void init() { StartMainWindowTest(m_messages); }
    void cleanup() { EndMainWindowTest(m_messages); }
    void insertedProcessorInTheMainWindow();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestProcessorSnapshotsMainWindow::insertedProcessorInTheMainWindow()
{
    ZynHomePage window;
    ZynProject* project = ShowMainWindow(window, MainWindowProject::New);
    QVERIFY(project);
    ZynProcessorSettings* settings = window.GetProcessorSettings();
    ProcessorWindowAccess access(*settings);

    emit window.GetProcessorInsert()->insertSignalProcessor(
        QStringLiteral("ALDREN 816"), QStringLiteral("Rack"));
    ZynDeviceConfigurationSettings* device = project->GetSignalProcessor("Rack");
    QVERIFY(device);
    QCOMPARE(access.device(), device);
    QTableWidget* table = settings->ui->snapShotTable;
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 1)->text(), QString("Factory Defaults"));
    QCOMPARE(table->item(0, 0)->text(), QString(18, ' ') + "1 Current");
    QCOMPARE(device->GetSnapshotCount(), 1);

    // An output button tells the measurement viewer.
    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
    QVERIFY(settings->isVisible());
    settings->showOutputProcessing();
    QTest::mouseClick(settings->ui->outputProcessingChannel3, Qt::LeftButton);
    QCOMPARE(window.GetMeasurementViewer()->GetSelectedChannelIndex(), 3);

    // The rename button's pop-up renames the processor everywhere.
    QTest::mouseClick(settings->ui->renameBtn, Qt::LeftButton);
    ZynRename* popup = ZynRename::GetInstance();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->GetOriginalName(), QString("Rack"));
    popup->findChild<QLineEdit*>("renameTextEdit")->setText("Stage Rack");
    QTest::mouseClick(popup->findChild<QPushButton*>("renameBtn"), Qt::LeftButton);
    QCOMPARE(project->GetSignalProcessor("Stage Rack"), device);
    QCOMPARE(device->GetDeviceName(), QString("Stage Rack"));
    QCOMPARE(settings->ui->deviceNameComboBox->currentText(), QString("Stage Rack"));
    const QModelIndex row = window.GetInventoryModel()->FindById(device->GetIdentifier());
    QVERIFY(row.isValid());
    QCOMPARE(row.data().toString(), QString("Stage Rack"));
    if (popup->isVisible())
        popup->close();

    // A node linked in the management window reaches the processor window.
    auto* node = new ZynAldrenNode;
    QVERIFY(project->AddAldrenNode("Stage Rack", node));
    QVERIFY(access.aldrenNode().isNull());
    window.OnUpdateAldrenNodeInProcessorSettings();
    QCOMPARE(access.aldrenNode().data(), node);
}

QTEST_MAIN(TestProcessorSnapshotsMainWindow)
#include "tst_processorsnapshots_mainwindow.moc"
