// What the real main window shows is what the project holds: output
// choosers offer the outputs the processor has, and a file linking a
// loudspeaker to an output its processor lacks opens with that loudspeaker
// unpatched and the link named; a snapshot of another processor type is
// refused at open, the rest of the project opens; a trace without a curve
// is not exported.
#include "IndividualInsertDriver.h"
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "dialogs/loudspeakers/common/ZynMultiProcessorDialog.h"
#include "dialogs/loudspeakers/settings/ZynIndividualLSObjectSettings.h"
#include "dialogs/loudspeakers/tests/MainWindowInsertPage.h"
#include "dialogs/processors/ZynProcessorInsert.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "main/ZynFileChooser.h"
#include "main/tests/ComboChoice.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "measurement/windows/ZynTraceModel.h"
#include "measurement/windows/tests/ViewerPredictions.h"
#include "model/measurement/ZynMeasurementTrace.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/measurement/ZynMeasurementViewerSettings.h"
#include "model/project/ZynProject.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "prediction/ZynPredictionDataManager.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynDeviceSnapshot.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynMeasurementViewer.h"
#include "ui_ZynProcessorInsert.h"
#include "widgets/ZynCustomComboBox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

QStringList items(const QComboBox* combo)
{
    QStringList list;
    for (int i = 0; combo && i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

QStringList outputLabels(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("Output Channel %1").arg(i);
    return list;
}

} // namespace

class TestShownValues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void outputChoosersListTheProcessorsOutputs();
    void snapshotOfAnotherTypeIsRefusedAtOpen();
    void traceExportWithoutCurveWritesNothing();

private:
    ZynProject* project() const { return m_window->GetActiveProject(); }
    // Insert > Signal Processor..., the type chosen, Insert.
    void insertProcessor(const QString& type, const QString& name);
    // File > Open Project on `path`, waited for.
    void open(const QString& path);

    QTemporaryDir m_appData;
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestShownValues::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    StartMainWindowTestLog();
}

void TestShownValues::init()
{
    StartMainWindowTest(m_messages);
    m_window = std::make_unique<ZynHomePage>();
    PrepareSoloBoxProject(*m_window);
    QVERIFY(ShowMainWindow(*m_window));
    m_messages->messages.clear();
}

void TestShownValues::cleanup()
{
    ZynFileChooser::SetHandlerForTesting({});
    m_window.reset();
    EndMainWindowTest(m_messages);
}

void TestShownValues::insertProcessor(const QString& type, const QString& name)
{
    m_window->GetForm()->actionSignal_Processor->trigger();
    ZynProcessorInsert* insert = m_window->GetProcessorInsert();
    QTRY_VERIFY(insert->isVisible());
    insert->ui->typeList->setCurrentText(type);
    insert->ui->processorName->setText(name);
    QTest::mouseClick(insert->ui->insertButton, Qt::LeftButton);
    QVERIFY(project()->GetSignalProcessor(name));
    QCOMPARE(project()->GetSignalProcessor(name)->GetDeviceType(), type);
}

void TestShownValues::open(const QString& path)
{
    ZynFileChooser::SetHandlerForTesting([path](const ZynFileChooser::Request&) { return path; });
    m_window->GetForm()->actionOpen_Project->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 30000);
    QCOMPARE(project()->GetFilePath(), path);
}

// A Marrick 408 has 8 outputs, though its output map holds 16 entries: the
// insert page, Object Settings and Multi-Assign offer those 8; an older file
// linking to output 11 opens with the loudspeaker unpatched.
void TestShownValues::outputChoosersListTheProcessorsOutputs()
{
    insertProcessor("Marrick 408", "Delays");
    const QStringList eight = QStringList { "Select Channel" } + outputLabels(8);

    ZynLSInsert* dialog = OpenInsertPage(*m_window, "Individual Loudspeaker");
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(ChooseIndividualModel(dialog, "Solo Box"));
    QComboBox* processors = IndividualElementCombo(dialog, 1);
    processors->setCurrentText("Delays");
    QCOMPARE(items(IndividualElementCombo(dialog, 2)), eight);
    processors->setCurrentText("ALDREN 816 1");
    QCOMPARE(items(IndividualElementCombo(dialog, 2)), QStringList { "Select Channel" } + outputLabels(16));
    processors->setCurrentText("Delays");
    IndividualElementCombo(dialog, 2)->setCurrentText("Output Channel 8");
    const QString name = dialog->findChild<QLineEdit*>("insertObjectName")->text();
    QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    ZynSystemLoudSpeakerArray* array
        = project()->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).value(name);
    QVERIFY(array);
    QCOMPARE(array->GetElements()[0].GetOutputChannelName(), QString("Output Channel 8"));

    PickInventoryRow(*m_window, *project(), 0);
    m_window->objectSettingsShortcut();
    auto* panel = FindPanel<ZynIndividualLSObjectSettings>();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->GetProcessorCombo()->currentText(), QString("Delays"));
    QCOMPARE(items(panel->GetChannelCombo()), eight);

    ZynMultiProcessorDialog assign(m_window.get());
    auto* assignProcessors = assign.findChild<QComboBox*>("processorCombo");
    assignProcessors->setCurrentText("Delays");
    emit assignProcessors->activated(assignProcessors->currentIndex());
    QCOMPARE(items(assign.findChild<QComboBox*>("channelCombo")), outputLabels(8));

    // An output the processor lacks, as an older file holds it: never
    // predicted through, and unpatched at open with the link named once.
    const ZynDeviceConfigurationSettings* delays = project()->GetSignalProcessor("Delays");
    QVERIFY(!delays->FindOutputByName("Output Channel 11"));
    QVERIFY(delays->FindOutputByName("Output Channel 8"));
    array->GetElements()[0].SetOutputChannelName("Output Channel 11");
    const QString path = m_appData.filePath("Older.tarvek");
    QVERIFY(ZynProjectManager::GetInstance()->SaveProject(path, false, false));
    m_messages->messages.clear();
    open(path);
    array = project()->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).value(name);
    QVERIFY(array);
    QCOMPARE(array->GetElements()[0].GetProcessorName(), QString("Delays"));
    QCOMPARE(array->GetElements()[0].GetOutputChannelName(), QString("Select Channel"));
    const QStringList warnings = MessageTexts(*m_messages, ZYN_MESSAGE_WARNING);
    QCOMPARE(warnings.filter("Delays: Output Channel 11").size(), 1);
    QVERIFY2(warnings.join('|').count("Output Channel 11") == 1, qPrintable(warnings.join('|')));
}

// The two files hold a snapshot whose type is not its processor's: an
// ALDREN 816 snapshot of "P Marrick 408", and a Marrick 408 snapshot "down"
// of the ALDREN 816 "Amp", whose loudspeakers use its outputs 1 to 12.
void TestShownValues::snapshotOfAnotherTypeIsRefusedAtOpen()
{
    WriteFixtureProducts({ { "Box", 500.0, DistinctPoints(), true, true, QString() },
        { "420-SUBRA", 500.0, DistinctPoints(), true, true, QString() },
        { "HARL-TAMSIN-420 (420 forward)", 500.0, DistinctPoints(), true, true, QString() } });
    struct Case
    {
        const char* file;
        const char* processor;
        const char* type;
        const char* snapshot;
        const char* snapshotType;
        int outputs;
        QStringList snapshotsKept;
        int processors;
    };
    const Case cases[] = {
        { "diff-wrong-type-ALDREN_816.tarvek", "P Marrick 408", "Marrick 408", "s1", "ALDREN 816", 8,
            { "Snapshot 1", "Snapshot 2" }, 8 },
        { "diff-wrong-type-down-Amp-Marrick408.tarvek", "Amp", "ALDREN 816", "down", "Marrick 408", 16, {},
            1 },
    };
    for (const Case& c : cases) {
        const QString fixture = QFINDTESTDATA(QStringLiteral("fixtures/") + c.file);
        QVERIFY2(!fixture.isEmpty(), c.file);
        const QString path = m_appData.filePath(c.file);
        QFile::remove(path);
        QVERIFY(QFile::copy(fixture, path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        m_messages->messages.clear();
        open(path);

        const QString expected
            = QStringLiteral("The snapshot '%1' of processor '%2' is of type '%3', not '%4'; "
                             "it was not loaded.")
                  .arg(c.snapshot, c.processor, c.snapshotType, c.type);
        const QStringList warnings = MessageTexts(*m_messages, ZYN_MESSAGE_WARNING);
        QVERIFY2(warnings.contains(expected), qPrintable(warnings.join('|')));
        QCOMPARE(warnings.filter("of processor").size(), 1);

        const ZynDeviceConfigurationSettings* processor = project()->GetSignalProcessor(c.processor);
        QVERIFY(processor);
        QCOMPARE(processor->GetDeviceType(), QString(c.type));
        QCOMPARE(processor->GetOutputCount(), c.outputs);
        QStringList kept;
        for (const ZynDeviceSnapshot* snapshot : processor->GetSnapshots()) {
            kept << snapshot->GetSnapShotName();
            QCOMPARE(snapshot->GetConfiguration()->GetDeviceType(), QString(c.type));
        }
        QCOMPARE(kept, c.snapshotsKept);
        // The rest of the project opened with it (the column types are
        // development products, refused as before).
        QCOMPARE(project()->GetSignalProcessorNames(false).size(), c.processors);
        QCOMPARE(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).isEmpty(), c.processors > 1);
    }
    // The rear subwoofers of the gradient stack keep output 12 of "Amp".
    const auto gradients = project()->GetArrayMap(ZYN_INVENTORY_GRADIENT_ARRAY);
    QCOMPARE(gradients.size(), 1);
    auto* gradient = dynamic_cast<ZynGradientLoudSpeakerArray*>(gradients.first());
    QVERIFY(gradient);
    QCOMPARE(gradient->GetRearProcessorName(), QString("Amp"));
    QCOMPARE(gradient->GetRearOutputChannel(), QString("Output Channel 12"));
    QVERIFY(project()->GetSignalProcessor("Amp")->FindOutputByName("Output Channel 12"));

    // A rear link to an output "Amp" lacks opens unpatched, named once.
    QVERIFY(!project()->GetSignalProcessor("Amp")->FindOutputByName("Output Channel 17"));
    gradient->SetRearOutputChannel("Output Channel 17");
    const QString path = m_appData.filePath("Rear.tarvek");
    QVERIFY(ZynProjectManager::GetInstance()->SaveProject(path, false, false));
    m_messages->messages.clear();
    open(path);
    const auto reopened = project()->GetArrayMap(ZYN_INVENTORY_GRADIENT_ARRAY);
    QCOMPARE(reopened.size(), 1);
    gradient = dynamic_cast<ZynGradientLoudSpeakerArray*>(reopened.first());
    QVERIFY(gradient);
    QCOMPARE(gradient->GetRearProcessorName(), QString("Amp"));
    QCOMPARE(gradient->GetRearOutputChannel(), QString("Select Channel"));
    const QStringList warnings = MessageTexts(*m_messages, ZYN_MESSAGE_WARNING);
    QVERIFY2(warnings.join('|').count("Amp: Output Channel 17") == 1, qPrintable(warnings.join('|')));
}

// A live trace predicted through "Amp" Output Channel 1 on "Mic 1", exported
// from the trace table's right-click menu: a file that cannot be written is
// named with the system's reason, otherwise the file is written. After
// "Select Channel" in the viewer the plots show no curve: the export says
// there is nothing to export and writes nothing.
void TestShownValues::traceExportWithoutCurveWritesNothing()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    insertProcessor("ALDREN 816", "Amp");
    ZynMeasurementViewer* viewer = m_window->GetMeasurementViewer();
    Ui_ZynMeasurementViewer* form = viewer->GetForm();
    QCOMPARE(viewer->GetSelectedProcessorName(), QString("Amp"));
    QCOMPARE(form->comboBox->currentText(), QString("Output Channel 1"));
    ZynTraceModel* model = viewer->GetTraceModel();
    const QModelIndexList lives = model->match(model->index(0, ZynTraceModel::TraceNameColumn),
        Qt::DisplayRole, ZynTraceModel::LiveTraceText, 1, Qt::MatchExactly);
    QVERIFY(!lives.isEmpty());
    const int row = lives.first().row();
    // The row's microphone, as its chooser sets it.
    viewer->AddMicrophoneOption("Mic 1");
    const QModelIndex microphone = model->index(row, ZynTraceModel::MicrophoneColumn);
    model->setData(microphone, "Mic 1", Qt::EditRole);
    viewer->onMicrophoneComboBoxChange(microphone, "Mic 1");
    QTest::keyClick(m_window.get(), Qt::Key_4, Qt::ControlModifier);
    // As the prediction reports its results at the microphone.
    ZynPredictionDataManager::GetInstance()->SetPredictedResponseForTesting("Mic 1", flatResponse(90.0));
    project()->GetPredictionData()->SetMicrophoneResultsValid(true);
    m_window->ProgressFinished();
    const ZynMeasurementTrace* live
        = project()->GetMeasurementViewerData()->GetSettings()->GetTrace("Live Trace 1");
    QVERIFY(live && !live->ResultAmplitude().GetY().isEmpty());
    const auto drawn = [form] {
        const ZynPlotTrace* curve = form->widgetResult->GetTrace("Result Amplitude0");
        return curve && !curve->yData.isEmpty();
    };
    QVERIFY(drawn());

    // A right click on the row, then "Export Trace to ASCII" in its menu.
    const auto exportTo = [&](const QString& path) {
        ZynFileChooser::SetHandlerForTesting([path](const ZynFileChooser::Request&) { return path; });
        QAbstractItemView* table = form->tableViewStoreTrace;
        const QModelIndex cell = model->index(row, ZynTraceModel::TraceNameColumn);
        table->scrollTo(cell);
        m_messages->messages.clear();
        QTest::mouseClick(table->viewport(), Qt::RightButton, {}, table->visualRect(cell).center());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* action = menu ? menu->actions().value(0) : nullptr;
        if (!action || action->text() != QLatin1String("Export Trace to ASCII")) {
            if (menu)
                menu->close();
            return false;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return true;
    };

    // Files that cannot be written: a name an existing folder holds, and a
    // file in a read-only folder (for a user the folder refuses). Nothing is
    // written and the system's reason is given.
    QStringList unwritable { m_appData.filePath("Folder.txt") };
    QVERIFY(QDir().mkpath(unwritable.first()));
    const QString readOnly = m_appData.filePath("Read-only");
    QVERIFY(QDir().mkpath(readOnly));
    QFile(readOnly).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    if (!QFileInfo(readOnly).isWritable())
        unwritable << readOnly + "/Trace.txt";
    for (const QString& file : qAsConst(unwritable)) {
        QVERIFY(exportTo(file));
        const QStringList errors = MessageTexts(*m_messages, ZYN_MESSAGE_ERROR);
        QCOMPARE(errors.size(), 1);
        const QString prefix = QStringLiteral("The trace could not be written to %1: ").arg(file);
        QVERIFY2(errors.first().startsWith(prefix) && errors.first().size() > prefix.size(),
            qPrintable(errors.first()));
        QVERIFY(MessageTexts(*m_messages, ZYN_MESSAGE_SUCCESS).isEmpty());
        QVERIFY(QFileInfo(file).isDir() || !QFile::exists(file));
    }
    QCOMPARE(QDir(readOnly).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QFile(readOnly).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString path = m_appData.filePath("Trace.txt");
    QVERIFY(exportTo(path));
    QCOMPARE(
        MessageTexts(*m_messages, ZYN_MESSAGE_SUCCESS), QStringList { "Live Trace Exported Successfully" });
    QVERIFY(QFile::remove(path));

    // "Select Channel" chosen in the viewer's open channel list.
    QVERIFY(ChooseInComboList(form->comboBox, "Select Channel"));
    QTRY_VERIFY(!m_window->GetPredictionThread());
    QVERIFY(!drawn());

    QVERIFY(exportTo(path));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_INFORMATION),
        QStringList { "The trace shows no curve: there is nothing to export." });
    QVERIFY(MessageTexts(*m_messages, ZYN_MESSAGE_SUCCESS).isEmpty());
    QVERIFY(MessageTexts(*m_messages, ZYN_MESSAGE_ERROR).isEmpty());
    ZynPredictionDataManager::GetInstance()->ClearPredictedResponses();
}

QTEST_MAIN(TestShownValues)
#include "tst_shownvalues.moc"
