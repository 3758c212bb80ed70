// Sequences that cross the window's sections: a recall after a rename
// followed by a device report, and similar seams.
#include "ProcessorWindowFixture.h"

#include "dialogs/processors/ZynPlotClipboardOptions.h"
#include "processors/model/ZynDeviceSnapshot.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"

#include "ui_ZynPlotClipboardOptions.h"
#include "ui_ZynProcessorSettings.h"

#include <QMouseEvent>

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
    void snapshotTextSayingCurrentIsNoMark();
    void plotContextMenuTakesTheShownFamily();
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

// Only the number column carries the "Current" mark: a description with the
// word must not make the device check compare against its snapshot.
void TestProcessorReview::snapshotTextSayingCurrentIsNoMark()
{
    ReviewScene scene;
    QVERIFY(scene.device);
    ZynOutputChannelSettings* output = scene.device->GetOutputMap()->FindChannel(3)->GetSettings();
    output->SetGain(-6.0f);
    scene.window.on_createNew_clicked();
    QCOMPARE(scene.table->rowCount(), 3);
    scene.table->item(1, 2)->setText("Current mix of the band");
    QVERIFY(!scene.device->IsModified());

    // P equals row 2, the marked one, and differs from row 1.
    scene.window.subscribeDataUpdate(3, "gain", "gain", "P", "gain", SUBS_GAIN);
    QCOMPARE(scene.table->item(2, 0)->text(), QString(18, ' ') + "3 Current");
    QVERIFY(!scene.device->IsModified());

    output->SetGain(-3.0f);
    scene.window.subscribeDataUpdate(3, "gain", "gain", "P", "gain", SUBS_GAIN);
    QCOMPARE(scene.table->item(2, 0)->text(), QString(18, ' ') + "3 Current *");
    QVERIFY(scene.device->IsModified());
}

// The EQ plot's context menu is a context menu too: it takes the shown
// processor's family, not the one of an earlier menu on another processor.
void TestProcessorReview::plotContextMenuTakesTheShownFamily()
{
    ProcessorWindowFixture fixture;
    fixture.CreateProject({ { "Marrick 616", "M" }, { "ALDREN 816", "P" } });
    ZynProcessorSettings window;
    ProcessorWindowAccess access { window };
    window.AddProcessor("M", false);
    window.AddProcessor("P", false);
    QVERIFY(window.SelectProcessor("M"));
    window.deviceTableRightClickEvent(window.ui->deviceTable->model()->index(0, 1));
    QCOMPARE(access.contextProcessorType(), QString("Marrick 616"));
    access.incompatibleFiltersWarned() = true;

    QVERIFY(window.SelectProcessor("P"));
    QMouseEvent release(
        QEvent::MouseButtonRelease, QPointF(5, 5), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QVERIFY(window.eventFilter(window.ui->output1_2, &release));
    QCOMPARE(access.contextProcessorType(), QString("ALDREN 816"));
    QVERIFY(!access.incompatibleFiltersWarned());
    window.ShapingEqCopyButtonClicked();
    QCOMPARE(access.plotClipboardDialog()->ui->pasteButton->text(), QString("Paste Output Velform Filter"));
}

QTEST_MAIN(TestProcessorReview)
#include "tst_processorreview.moc"
