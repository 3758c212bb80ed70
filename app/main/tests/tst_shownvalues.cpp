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
#include "main/ZynFileChooser.h"
#include "measurement/ZynMeasurementTrace.h"
#include "measurement/ZynMeasurementViewerData.h"
#include "measurement/ZynMeasurementViewerSettings.h"
#include "measurement/ui/ZynMeasurementViewer.h"
#include "measurement/ui/ZynTraceModel.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynDeviceSnapshot.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorInsert.h"
#include "widgets/ZynCustomComboBox.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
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

// The trace table's "Export Trace to ASCII" on a trace the plots show no
// curve of (its response from an earlier prediction is still held): nothing
// is written and the user is told; with its curve the file is written.
void TestShownValues::traceExportWithoutCurveWritesNothing()
{
    ZynMeasurementViewer* viewer = m_window->GetMeasurementViewer();
    ZynMeasurementViewerSettings* settings = project()->GetMeasurementViewerData()->GetSettings();
    QVERIFY(viewer && settings);
    auto* trace = new ZynMeasurementTrace;
    trace->SetTraceName("Earlier");
    trace->SetResultFrequencyResponse(ZynComplexResponse(512, ZynComplex(1.0, 0.0)));
    QVERIFY(settings->SetTrace("Earlier", trace));
    viewer->UpdateStoredTraceList();
    ZynTraceModel* model = viewer->GetTraceModel();
    // The first row whose trace is not the live one.
    const QModelIndexList free = model->match(model->index(0, ZynTraceModel::TraceNameColumn),
        Qt::DisplayRole, ZynTraceModel::SelectTraceText, 1, Qt::MatchExactly);
    QVERIFY(!free.isEmpty());
    const QModelIndex name = free.first();
    // As the row's trace chooser does: the cell takes the name, the viewer follows.
    model->setData(name, "Earlier", Qt::EditRole);
    viewer->onTraceSelected(name, "Earlier");
    QCOMPARE(name.data().toString(), QString("Earlier"));

    const QString path = m_appData.filePath("Trace.txt");
    ZynFileChooser::SetHandlerForTesting([path](const ZynFileChooser::Request&) { return path; });
    const auto exportRow = [viewer, name] {
        viewer->onTraceRightClicked(name);
        QMenu* menu = viewer->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        if (!menu)
            return false;
        QAction* action = menu->actions().value(0);
        const bool found = action && action->text() == QLatin1String("Export Trace to ASCII");
        if (found)
            action->trigger();
        delete menu;
        return found;
    };
    m_messages->messages.clear();
    QVERIFY(exportRow());
    QVERIFY(!QFile::exists(path));
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_INFORMATION),
        QStringList { "The trace shows no curve: there is nothing to export." });
    QVERIFY(MessageTexts(*m_messages, ZYN_MESSAGE_SUCCESS).isEmpty());

    QVector<float> frequencies, levels;
    for (int i = 0; i < 512; ++i) {
        frequencies << float(20.0 * std::pow(1000.0, i / 511.0));
        levels << 0.0f;
    }
    trace->ResultAmplitude().SetX(frequencies);
    trace->ResultAmplitude().SetY(levels);
    m_messages->messages.clear();
    QVERIFY(exportRow());
    QVERIFY(QFile::exists(path));
    QCOMPARE(
        MessageTexts(*m_messages, ZYN_MESSAGE_SUCCESS), QStringList { "Live Trace Exported Successfully" });
}

QTEST_MAIN(TestShownValues)
#include "tst_shownvalues.moc"
