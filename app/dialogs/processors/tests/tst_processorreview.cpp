// Sequences that cross the window's sections: a recall after a rename
// followed by a device report, and similar seams.
#include "ProcessorWindowFixture.h"

#include "processors/model/ZynDeviceSnapshot.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynParametricEqSettings.h"

#include "ui_ZynProcessorSettings.h"

#include <QTableWidget>
#include <QtTest>

namespace {

// "P", an ALDREN 816 shown in the window with "Factory Defaults" and
// "Snapshot 1".
struct ReviewScene
{
    ReviewScene()
    {
        project = fixture.CreateProject({ { "ALDREN 816", "P" } });
        window.AddProcessor("P", true);
        device = access.device();
        window.on_createNew_clicked();
        window.on_createNew_clicked();
        table = window.ui->snapShotTable;
    }

    ProcessorWindowFixture fixture;
    ZynProject* project = nullptr;
    ZynProcessorSettings window;
    ProcessorWindowAccess access { window };
    ZynDeviceConfigurationSettings* device = nullptr;
    QTableWidget* table = nullptr;
};

} // namespace

class TestProcessorReview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(ProcessorWindowFixture::Prepare()); }
    void recallAfterRenameStaysCurrentOnDeviceReports();
    void repeatedBandReportsKeepSelectAll();
};

// The recall keeps the live name; the device's next report must not find
// the recalled snapshot different only by that name.
void TestProcessorReview::recallAfterRenameStaysCurrentOnDeviceReports()
{
    ReviewScene scene;
    QVERIFY(scene.device);
    QVERIFY(scene.project->RenameSignalProcessor("Q", "P"));
    scene.window.RenameProcessor("Q", "P");

    scene.table->setCurrentCell(1, 0);
    scene.table->selectRow(1);
    scene.fixture.messages.answers = { ZYN_RESPONSE_YES };
    scene.window.on_recallBtn_clicked();
    QCOMPARE(scene.device->GetDeviceName(), QString("Q"));
    const QString current = QString(18, ' ') + "2 Current";
    QCOMPARE(scene.table->item(1, 0)->text(), current);
    QVERIFY(!scene.device->IsModified());

    scene.window.subscribeDataUpdate(3, "gain", "gain", "Q", "gain", SUBS_GAIN);
    QCOMPARE(scene.table->item(1, 0)->text(), current);
    QVERIFY(!scene.device->IsModified());
}

// A device reports a band's state also when it did not change (its echo of
// our own push): the band count behind "Select All" must not drift.
void TestProcessorReview::repeatedBandReportsKeepSelectAll()
{
    ReviewScene scene;
    QVERIFY(scene.device);
    ZynParametricEqSettings* parametric = scene.device->GetOutputMap()->FindChannel(0)->GetParametric();
    parametric->SetBandEnabled(QVector<bool>(10, true));
    scene.window.on_deviceNameComboBox_currentIndexChanged(
        scene.window.ui->deviceNameComboBox->currentIndex());

    parametric->SetBandEnabled(0, false);
    scene.window.subscribeDataUpdate(0, "band_bypass", "1", "P", "eq", SUBS_EQ);
    QVERIFY(!scene.window.ui->parametricSelectAllButton->isChecked());
    for (int repeat = 0; repeat < 3; ++repeat)
        scene.window.subscribeDataUpdate(0, "band_bypass", "2", "P", "eq", SUBS_EQ);
    QVERIFY(!scene.window.ui->parametricSelectAllButton->isChecked());
    QVERIFY(!parametric->GetSelectAllEnabled());

    // The last band coming back completes the set.
    parametric->SetBandEnabled(0, true);
    scene.window.subscribeDataUpdate(0, "band_bypass", "1", "P", "eq", SUBS_EQ);
    QVERIFY(scene.window.ui->parametricSelectAllButton->isChecked());
    QVERIFY(parametric->GetSelectAllEnabled());
}

QTEST_MAIN(TestProcessorReview)
#include "tst_processorreview.moc"
