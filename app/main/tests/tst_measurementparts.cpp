// The measurement viewer's state and stored traces travel with the project
// through Save As, Close Project and Open Project of the real main window.
#include "MainWindowFixture.h"

#include "io/project/ZynMeasurementViewerXMLParser.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynFileChooser.h"
#include "measurement/ZynHeadroomTrace.h"
#include "measurement/ZynMeasurementTrace.h"
#include "measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"

#include "ui_ZynHomePage.h"

#include <QTemporaryDir>
#include <QtTest>

class TestMeasurementParts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartMainWindowTestLog(); }
    void init();
    void cleanup();
    void saveCloseAndOpenKeepViewerData();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
    QTemporaryDir m_folder;
    QStringList m_chosen;
};

void TestMeasurementParts::init()
{
    StartMainWindowTest(m_messages);
    ZynFileChooser::SetHandlerForTesting([this](const ZynFileChooser::Request&) {
        return m_chosen.isEmpty() ? QString() : m_chosen.takeFirst();
    });
    ZynChoiceBox::SetHandlerForTesting([](const ZynChoiceBox::Request&) { return -1; });
}

void TestMeasurementParts::cleanup()
{
    ZynFileChooser::SetHandlerForTesting({});
    ZynChoiceBox::SetHandlerForTesting({});
    EndMainWindowTest(m_messages);
}

void TestMeasurementParts::saveCloseAndOpenKeepViewerData()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    QVERIFY(project);
    ZynMeasurementViewerXMLParser* parser = ZynMeasurementViewerXMLParser::GetInstance();
    ZynMeasurementTrace trace;
    trace.SetTraceName("Front of house");
    trace.SetMicName("Mic 1");
    trace.ResultAmplitude().SetX({ 100.0f, 200.0f });
    trace.ResultAmplitude().SetY({ 94.0f, 95.0f });
    ZynHeadroomTrace spectra;
    spectra.SetSPL_A(93.5);
    QVERIFY(parser->AddTrace(project, &trace, &spectra));
    ZynMeasurementViewerData* data = project->GetMeasurementViewerData();
    data->GetSettings()->SetFrequencyResponse1("Result Phase");
    data->GetSettings()->SetMicrophoneDelayList({ { "Mic 1", 4.5 } });
    data->GetHeadroom()->SetShowRMSSpectrumMax(true);
    data->SetPan(true);
    ZynConfiguredTrace& stored = data->ConfiguredTrace(1);
    stored.SetTraceName("Front of house");
    stored.SetFrequencyVisible(true);
    stored.SetTraceColor(QColor(10, 20, 30));
    stored.SetProcessorOffset(-3);

    const QString path = m_folder.filePath("Viewer.tarvek");
    m_chosen << path;
    window.onActionSaveAsTriggered();
    QVERIFY(QFileInfo(path).isFile());
    QVERIFY(!project->IsModified());
    window.onActionCloseProjectTriggered();
    QVERIFY(ZynProjectManager::GetInstance()->GetProjectCount() <= 1);

    m_chosen << path;
    window.GetForm()->actionOpen_Project->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);
    ZynProject* opened = window.GetActiveProject();
    QVERIFY(opened && opened != project);
    QCOMPARE(opened->GetProjectName(), QStringLiteral("Viewer"));
    QCOMPARE(parser->GetStoredTraceList(opened), QVector<QString> { "Front of house" });
    ZynMeasurementViewerData* back = opened->GetMeasurementViewerData();
    QCOMPARE(back->GetSettings()->GetFrequencyResponse1(), QStringLiteral("Result Phase"));
    QCOMPARE(back->GetSettings()->GetMicrophoneDelayList(), (ZynMicrophoneDelays { { "Mic 1", 4.5 } }));
    QVERIFY(back->GetHeadroom()->GetShowRMSSpectrumMax());
    QVERIFY(back->GetPan());
    const ZynConfiguredTrace row = back->GetConfiguredTraces().value(1);
    QCOMPARE(row.GetTraceName(), QStringLiteral("Front of house"));
    QVERIFY(row.GetFrequencyVisible());
    QCOMPARE(row.GetTraceColor(), QColor(10, 20, 30));
    QCOMPARE(row.GetProcessorOffset(), -3);
    QCOMPARE(back->GetConfiguredTraces().value(0).GetTraceName(), QStringLiteral("Live Trace 1"));
    QVERIFY(parser->GetStoredTrace(opened, "Front of house"));
    QCOMPARE(back->GetSettings()->GetTrace("Front of house")->ResultAmplitude().y,
        (QVector<float> { 94.0f, 95.0f }));
    QCOMPARE(back->GetHeadroom()->GetHeadroomTrace("Front of house")->GetSPL_A(), 93.5);
}

QTEST_MAIN(TestMeasurementParts)
#include "tst_measurementparts.moc"
