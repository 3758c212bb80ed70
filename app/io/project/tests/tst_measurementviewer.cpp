// The stored-trace file and the viewer-state file of the measurement viewer,
// on their own and through the project archive, and the bounds within which
// they are read.
#include "io/project/ZynMeasurementViewerXMLParser.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "io/project/ZynProjectArchive.h"
#include "io/project/ZynProjectPartHandlers.h"
#include "model/measurement/ZynHeadroomTrace.h"
#include "model/measurement/ZynMeasurementTrace.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <cmath>
#include <memory>

#include <unistd.h>

namespace {

// Gives the single parser instance that the tests share. What a project holds between calls is
// kept in the project itself, so tests that build their own ZynProject do not see one another's
// traces.
ZynMeasurementViewerXMLParser* parser()
{
    return ZynMeasurementViewerXMLParser::GetInstance();
}

// The stored-trace file sits in the project's temporary folder, not in the archive. Tests plant or
// inspect it here, and an archive save packs it from here.
QString storedPath(const ZynProject& project)
{
    return QDir(project.GetTemporaryFolder()).filePath(QStringLiteral("MVTraceManagement.xml"));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a missing file surfaces as a failed
    // comparison in the calling test and not as a crash.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return from the function they stand in, which is why this helper returns
// void. A failure here is recorded but leaves only the helper, and the calling test carries on.
// The file is closed when the helper ends, so the bytes are on disk before the parser reads them.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QDomDocument document(const QString& path)
{
    QDomDocument dom;
    // The result of setContent is not looked at: text that does not parse leaves a document
    // without the wanted elements, and lookups in it give null elements with empty text.
    dom.setContent(readAll(path));
    return dom;
}

// Each step of the chain accepts a null element, so a missing root, list or counter gives an empty
// string. That differs from the text "0" of an intact file without traces.
QString counterText(const QString& path)
{
    const QDomDocument dom = document(path);
    return dom.firstChildElement("TraceMangement")
        .firstChildElement("TraceList")
        .firstChildElement("noOfTraces")
        .text();
}

// Lists the index entries in document order as "tag=name", for example "StoredTrace3=C", and skips
// the counter that shares their parent. Comparing these strings checks number, name and order at
// once.
QStringList entryTags(const QString& path)
{
    const QDomDocument dom = document(path);
    const QDomElement list = dom.firstChildElement("TraceMangement").firstChildElement("TraceList");
    QStringList tags;
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.tagName() != QLatin1String("noOfTraces"))
            tags << e.tagName() + QLatin1Char('=') + e.text();
    return tags;
}

// Data element `tag` of the file, with its document kept alive.
struct DataElement
{
    // The order of these two members matters: they are initialised as declared, and the element is
    // looked up in the document, so dom has to come first.
    QDomDocument dom;
    QDomElement element;
    // The search covers direct children of the root only. That picks the data element StoredTrace1
    // and not the index entry of the same tag, which lies one level deeper under TraceList.
    DataElement(const QString& path, const QString& tag)
        : dom(document(path))
        , element(dom.documentElement().firstChildElement(tag))
    { }
};

// A trace with every kind of field filled.
struct TracePair
{
    // Both records carry the same name, since the parser stores them as one entry and the tests
    // later look up both under that name. The values are short decimals, so they survive the trip
    // through text unchanged.
    ZynMeasurementTrace trace;
    ZynHeadroomTrace spectra;

    explicit TracePair(const QString& name)
    {
        trace.SetTraceName(name);
        trace.SetMicName(QStringLiteral("Mic 1"));
        trace.SetProcName(QStringLiteral("ALDREN 816 1"));
        trace.SetChanName(QStringLiteral("Output 3"));
        trace.SetResultValue(2.5);
        trace.SetPeakImpulse(12.25);
        trace.SetResultFrequencyResponse({ { 1.0, -2.0 }, { 0.5, 0.25 } });
        trace.SetProcessorChannelResponse({ { 0.75, 0.0 } });
        // Only this curve is given x values. The other curves have y alone, and when read back
        // they take over these frequencies, which renamesAndLiveTraces checks on the room phase.
        trace.ResultAmplitude().SetX({ 20.0f, 40.0f });
        trace.ResultAmplitude().SetY({ 90.0f, 91.5f });
        trace.ResultPhase().SetY({ 10.0f, -10.0f });
        trace.RoomAmplitude().SetY({ 80.0f, 81.0f });
        trace.RoomPhase().SetY({ 1.0f, 2.0f });
        trace.ProcessorAmplitude().SetY({ -3.0f, -4.0f });
        trace.ProcessorAmplitudeInverted().SetY({ 3.0f, 4.0f });
        trace.ProcessorPhase().SetY({ 5.0f, 6.0f });
        spectra.SetTraceName(name);
        spectra.RMSSpectrum().SetY({ 70.0f, 71.0f });
        spectra.PeakSpectrum().SetY({ 75.0f });
        spectra.RMSSpectrumMax().SetY({ 72.0f });
        spectra.PeakSpectrumMax().SetY({ 77.0f });
        spectra.SetSPL_A(95.5);
        spectra.SetSPL_C(97.0);
        spectra.SetSPL_Z(98.0);
        spectra.SetSPL_Peak(110.0);
        spectra.SetSPL_Peak_max(112.0);
    }
};

// The pair dies when this function returns. Later listings and reads therefore depend on the
// parser having taken its own copy of the data and not the two pointers.
bool addTrace(ZynProject& project, const QString& name)
{
    const TracePair pair(name);
    return parser()->AddTrace(&project, &pair.trace, &pair.spectra);
}

// A data element read back from a one-element document.
QDomElement dataElement(const QString& children)
{
    // The document is static so that the returned element still has its document after the return.
    // The next call replaces the content, so finish with one element before asking for another.
    static QDomDocument dom;
    dom.setContent(QStringLiteral("<StoredTrace1>%1</StoredTrace1>").arg(children));
    return dom.documentElement();
}

} // namespace

// QtTest runs the private slots in the order declared. A slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. Tests that need a project build their
// own, and use further projects where they must show that values came from a file and not from
// memory.
class TestMeasurementViewerParts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storedTraceIndex();
    void renamesAndLiveTraces();
    void impulseWindow();
    void emptySeries();
    void numberForms_data();
    void numberForms();
    void peakIndexAtIntLimits();
    void viewerStateRoundTrip();
    void viewerStateAbsentElements();
    void writeFailures();
    void archiveKeepsTracesAndState();
    void hostileStoredTraceFiles_data();
    void hostileStoredTraceFiles();
    void storedTracesParsedOncePerOpen();
    void damagedTracesAreRepairedInTheSavedFile();
    void storingStopsAtTheMemoryBound();
    void viewerStateOutOfRange();
};

void TestMeasurementViewerParts::initTestCase()
{
    // QtTest calls this once before the other slots, so the fixed key, the settings and the log
    // writer are in place before the first project exists. If the check below fails, the remaining
    // tests are skipped.
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
}

void TestMeasurementViewerParts::storedTraceIndex()
{
    ZynProject project(nullptr);
    const QString path = storedPath(project);
    QVERIFY(addTrace(project, "A"));
    const QByteArray first = readAll(path);
    // The stored-trace file starts without an XML declaration, unlike the viewer-state file, whose
    // declaration is checked in viewerStateRoundTrip.
    QVERIFY(!first.startsWith("<?xml"));
    QCOMPARE(counterText(path), QStringLiteral("1"));
    QCOMPARE(entryTags(path), QStringList { "StoredTrace1=A" });
    // The holder is a named variable because the element taken from it is used for the rest of the
    // test and needs its document for that long.
    const DataElement stored1(path, "StoredTrace1");
    const QDomElement& data = stored1.element;
    QStringList children;
    for (QDomElement c = data.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        children << c.tagName();
    // The number of children and the first and last tag pin the layout of a data element. Adding a
    // field to the format changes this count.
    QCOMPARE(children.size(), 27);
    QCOMPARE(children.first(), QStringLiteral("ResultFrequencyResponse"));
    QCOMPARE(children.last(), QStringLiteral("SPL_Peak_max"));
    QVERIFY(data.firstChildElement("TraceVisible").text().isEmpty());
    // Complex values are written flat as real, imaginary, real, imaginary: (1,-2) and (0.5,0.25)
    // become four numbers in one comma-separated text.
    QCOMPARE(data.firstChildElement("ResultFrequencyResponse").text(), QStringLiteral("1,-2,0.5,0.25"));

    QVERIFY(addTrace(project, "B"));
    QVERIFY(addTrace(project, "C"));
    QVERIFY(parser()->DeleteTraces(&project, { "B" }));
    // Deleting B takes away its entry and its data but leaves the counter at 3. Numbers are not
    // handed out again, so C keeps StoredTrace3 and the next trace, D, gets number 4.
    QCOMPARE(counterText(path), QStringLiteral("3"));
    QCOMPARE(entryTags(path), (QStringList { "StoredTrace1=A", "StoredTrace3=C" }));
    QVERIFY(document(path).documentElement().firstChildElement("StoredTrace2").isNull());
    QVERIFY(addTrace(project, "D"));
    QCOMPARE(parser()->GetStoredTraceList(&project), (QVector<QString> { "A", "C", "D" }));

    // A name equal to the counter text is only a name.
    QVERIFY(addTrace(project, "5"));
    // At this point the counter also reads 5, so a deletion that matched any child of TraceList by
    // its text would take the counter element along with the trace.
    QVERIFY(parser()->DeleteTraces(&project, { "5" }));
    QCOMPARE(counterText(path), QStringLiteral("5"));
    const QByteArray before = readAll(path);
    // Deleting a name that is not stored counts as success and leaves the file byte for byte the
    // same.
    QVERIFY(parser()->DeleteTraces(&project, { "unknown" }));
    QCOMPARE(readAll(path), before);

    // A counter that lags behind the entries skips the taken numbers.
    QByteArray lagging = before;
    lagging.replace("<noOfTraces>5</noOfTraces>", "<noOfTraces>2</noOfTraces>");
    writeAll(path, lagging);
    // The project answers from what it has read, so the altered file has to be read before it has
    // an effect on the next AddTrace.
    QVERIFY(parser()->ReadStoredTraces(&project, path));
    QVERIFY(addTrace(project, "E"));
    // The entries left are 1, 3 and 4, and the counter says 2. The next number, 3, is taken, as is
    // 4, so E gets 5. The counter moves on by one to 3 and does not jump to the number used, so it
    // may stay behind the entries.
    QCOMPARE(entryTags(path).last(), QStringLiteral("StoredTrace5=E"));
    QCOMPARE(counterText(path), QStringLiteral("3"));
}

void TestMeasurementViewerParts::renamesAndLiveTraces()
{
    ZynProject project(nullptr);
    for (const char* name : { "A", "B", "Live Trace", "Live Trace 1" })
        QVERIFY(addTrace(project, name));
    // The two renames swap names and have to be applied together. Done one after the other, A
    // would become B and then both would become A.
    QVERIFY(parser()->RenameTraces(&project, { { "A", "B" }, { "B", "A" } }));
    // The plain name "Live Trace" is stored but not listed, while "Live Trace 1" is. The checks
    // after the reopening show that both still come back as records.
    QCOMPARE(parser()->GetStoredTraceList(&project), (QVector<QString> { "B", "A", "Live Trace 1" }));

    ZynProject opened(nullptr);
    // The path is passed separately from the project, so a second project can read the first one's
    // file. Reading creates records for the live traces at once; the others are merely known by
    // name until GetStoredTrace asks for them.
    QVERIFY(parser()->ReadStoredTraces(&opened, storedPath(project)));
    ZynMeasurementViewerSettings* settings = opened.GetMeasurementViewerData()->GetSettings();
    QVERIFY(settings->HasTrace("Live Trace 1"));
    QVERIFY(settings->HasTrace("Live Trace"));
    QVERIFY(!settings->HasTrace("A"));
    QCOMPARE(settings->GetTrace("Live Trace 1")->GetMicName(), QStringLiteral("Mic 1"));
    QVERIFY(opened.GetMeasurementViewerData()->GetHeadroom()->HasHeadroomTrace("Live Trace 1"));

    // A stored trace loads on demand, both records or none, from what the
    // opening read: the file is not read again.
    QVERIFY(!settings->HasTrace("A"));
    QVERIFY(parser()->GetStoredTrace(&opened, "A"));
    const ZynMeasurementTrace* a = settings->GetTrace("A");
    QVERIFY(a);
    QCOMPARE(a->GetProcName(), QStringLiteral("ALDREN 816 1"));
    QCOMPARE(a->GetResultValue(), 2.5);
    QCOMPARE(a->ResultAmplitude().y, (QVector<float> { 90.0f, 91.5f }));
    // The room phase was stored without x values, so its frequencies 20 and 40 are those of the
    // result amplitude.
    QCOMPARE(a->RoomPhase().x, (QVector<float> { 20.0f, 40.0f }));
    QCOMPARE(a->GetResultFrequencyResponse().size(), 2);
    QCOMPARE(a->GetResultFrequencyResponse().at(0), ZynComplex(1.0, -2.0));
    const ZynHeadroomTrace* spectra = opened.GetMeasurementViewerData()->GetHeadroom()->GetHeadroomTrace("A");
    QVERIFY(spectra);
    QCOMPARE(spectra->GetSPL_Peak_max(), 112.0);
    QCOMPARE(spectra->PeakSpectrum().y, QVector<float> { 75.0f });
    // An unknown name gives false, so callers have to check the result before they use the record.
    QVERIFY(!parser()->GetStoredTrace(&opened, "nothing"));

    // An unreadable file read at opening: nothing listed, and it is
    // replaced by an empty one (so that a save keeps no damage).
    ZynProject damaged(nullptr);
    writeAll(storedPath(damaged), "<TraceMangement>");
    // XML that breaks off makes the read return false and leaves a reason in ReadProblem. It does
    // not throw, unlike content beyond the text bound, which raises ZynPartRefused in
    // hostileStoredTraceFiles.
    QVERIFY(!parser()->ReadStoredTraces(&damaged, storedPath(damaged)));
    QVERIFY(parser()->GetStoredTraceList(&damaged).isEmpty());
    QVERIFY(!damaged.GetMeasurementViewerData()->StoredTraces().ReadProblem().isEmpty());
    QCOMPARE(counterText(storedPath(damaged)), QStringLiteral("0"));
}

// An impulse is stored as a window around its peak, at most 32768 values before it and 32768 from
// it on, together with the peak's index. Reading puts the window back into 131072 values and fills
// the rest with zeros.
void TestMeasurementViewerParts::impulseWindow()
{
    ZynProject project(nullptr);
    TracePair pair("Impulse");
    QVector<float> impulse(131072);
    // The pattern gives multiples of 0.125 up to 0.75, which are exact both as float and in six
    // digits of text, so the comparisons can be exact. It stays below the planted peak of 5.
    for (int i = 0; i < impulse.size(); ++i)
        impulse[i] = float(i % 7) * 0.125f;
    impulse[10] = 5.0f;
    pair.trace.IFFTAmplitude().SetY(impulse);
    QVERIFY(parser()->AddTrace(&project, &pair.trace, &pair.spectra));
    const DataElement stored2(storedPath(project), "StoredTrace1");
    const QDomElement& data = stored2.element;
    QCOMPARE(data.firstChildElement("IFFTPeakIndex").text(), QStringLiteral("10"));
    // With the peak at 10 the window would begin at -32758 and is cut off at 0. It ends before 10
    // + 32768, which leaves 32778 values, indexes 0 to 32777.
    QCOMPARE(data.firstChildElement("IFFTAmplitude").text().split(',').size(), 32778);

    // ReadTraceResponse hands over a new trace that the caller owns, hence the unique_ptr here and
    // at the other calls.
    std::unique_ptr<ZynMeasurementTrace> read(parser()->ReadTraceResponse(data, "Impulse"));
    const QVector<float> back = read->IFFTAmplitude().y;
    QCOMPARE(back.size(), 131072);
    QCOMPARE(back.mid(0, 32778), impulse.mid(0, 32778));
    QCOMPARE(back.mid(32778), QVector<float>(131072 - 32778, 0.0f));

    // A window in the middle is put back at its place.
    impulse[10] = 0.0f;
    // The old peak is cleared first so that index 70000 holds the largest value. The window now
    // runs from 37232 up to but not including 102768, the full 65536 values.
    impulse[70000] = 9.0f;
    pair.trace.IFFTAmplitude().SetY(impulse);
    // Storing a second trace under a name already present adds another entry and does not replace
    // the first, so the data is looked for under StoredTrace2.
    QVERIFY(parser()->AddTrace(&project, &pair.trace, &pair.spectra));
    const DataElement stored3(storedPath(project), "StoredTrace2");
    const QDomElement& middle = stored3.element;
    std::unique_ptr<ZynMeasurementTrace> placed(parser()->ReadTraceResponse(middle, "Impulse"));
    QCOMPARE(placed->IFFTAmplitude().y.mid(70000 - 32768, 65536), impulse.mid(70000 - 32768, 65536));
    // Index 37231 lies just before the window. The source holds 0.625 there (37231 modulo 7 is 5),
    // so reading 0 shows that the window starts exactly at 37232 and that nothing before it was
    // stored.
    QCOMPARE(placed->IFFTAmplitude().y.at(70000 - 32769), 0.0f);
}

void TestMeasurementViewerParts::emptySeries()
{
    ZynProject project(nullptr);
    ZynMeasurementTrace trace;
    ZynHeadroomTrace spectra;
    trace.SetTraceName("Empty");
    // Only x is set, and y stays empty. That separates the two outcomes below: the result phase
    // gets these frequencies even without values, while the room and processor curves without
    // values get none.
    trace.ResultAmplitude().SetX({ 20.0f, 40.0f });
    QVERIFY(parser()->AddTrace(&project, &trace, &spectra));
    const DataElement stored4(storedPath(project), "StoredTrace1");
    const QDomElement& data = stored4.element;
    QVERIFY(data.firstChildElement("IFFTAmplitude").text().isEmpty());
    // The peak index is written as 0 when there is no impulse, so the index alone does not tell an
    // absent impulse from one whose peak is the first value. The empty text does.
    QCOMPARE(data.firstChildElement("IFFTPeakIndex").text(), QStringLiteral("0"));

    // Empty stays empty: no impulse of 2^17 zeros, no single value 0.
    std::unique_ptr<ZynMeasurementTrace> read(parser()->ReadTraceResponse(data, "Empty"));
    QVERIFY(read->IFFTAmplitude().y.isEmpty());
    // Splitting an empty text at commas gives one empty piece, and an unreadable piece counts as
    // 0. Empty text therefore has to be handled before the split, or an absent curve would come
    // back with one point.
    QVERIFY(read->RoomAmplitude().y.isEmpty());
    for (const ZynTraceCurve* curve : { &read->RoomAmplitude(), &read->RoomPhase(),
             &read->ProcessorAmplitude(), &read->ProcessorPhase(), &read->ProcessorAmplitudeInverted() })
        QVERIFY(curve->x.isEmpty());
    QCOMPARE(read->ResultPhase().x, (QVector<float> { 20.0f, 40.0f }));
    QVERIFY(read->GetResultFrequencyResponse().isEmpty());
}

void TestMeasurementViewerParts::numberForms_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    // The rows fix the text form of six significant digits without trailing zeros. An exponent
    // appears from one million upwards and below 0.0001: 2500000 becomes 2.5e+06 and 0.00002
    // becomes 2e-05. The float nearest 0.0001 is slightly smaller, but rounded to six digits it
    // still prints in fixed form.
    QTest::newRow("third") << float(1.0 / 3.0) << "0.333333";
    QTest::newRow("large") << 2500000.0f << "2.5e+06";
    QTest::newRow("small fixed") << 0.0001f << "0.0001";
    QTest::newRow("small exponent") << 0.00002f << "2e-05";
    QTest::newRow("integer") << 1000.0f << "1000";
}

void TestMeasurementViewerParts::numberForms()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    ZynProject project(nullptr);
    TracePair pair("N");
    // Two equal values also show the separator: one comma between them and none at the end.
    pair.trace.ResultAmplitude().SetY({ value, value });
    QVERIFY(parser()->AddTrace(&project, &pair.trace, &pair.spectra));
    const DataElement stored5(storedPath(project), "StoredTrace1");
    const QDomElement& data = stored5.element;
    QCOMPARE(data.firstChildElement("ResultAmplitude").text(), text + QLatin1Char(',') + text);

    // Reading forgives what writing would not produce. The text splits into five pieces, and "abc"
    // and the two empty ones after the last commas become 0, so the later values keep their
    // positions. Of the three numbers in the complex series, 1 and 2 form a pair and the 3 without
    // a partner is dropped.
    std::unique_ptr<ZynMeasurementTrace> odd(parser()->ReadTraceResponse(
        dataElement("<ResultAmplitude>-inf,3,abc,,</ResultAmplitude><ResultFrequencyResponse>1,2,3"
                    "</ResultFrequencyResponse>"),
        "Odd"));
    const QVector<float> values = odd->ResultAmplitude().y;
    QCOMPARE(values.size(), 5);
    QVERIFY(std::isinf(values.at(0)) && values.at(0) < 0);
    QCOMPARE(values.mid(1), (QVector<float> { 3.0f, 0.0f, 0.0f, 0.0f }));
    QCOMPARE(odd->GetResultFrequencyResponse(), (ZynComplexResponse { ZynComplex(1.0, 2.0) }));
}

void TestMeasurementViewerParts::peakIndexAtIntLimits()
{
    // The window bounds come from the file; at the limits of int the window is
    // empty and the impulse reads as zeros.
    for (const qint64 peak :
        { qint64(INT_MAX), qint64(INT_MIN), qint64(LLONG_MAX), qint64(LLONG_MIN), qint64(1) }) {
        // The peaks are held in 64 bits so that the text can also carry numbers that do not fit an
        // int. Computing peak plus or minus 32768 in int would overflow at the limits. The peak of
        // 1 is the ordinary case: its window is cut off at 0, so 1, 2, 3 land on the first three
        // places.
        std::unique_ptr<ZynMeasurementTrace> read(parser()->ReadTraceResponse(
            dataElement(
                QStringLiteral("<IFFTAmplitude>1,2,3</IFFTAmplitude><IFFTPeakIndex>%1</IFFTPeakIndex>")
                    .arg(peak)),
            "Limits"));
        const QVector<float> impulse = read->IFFTAmplitude().y;
        // The text is not empty, so the impulse has its full length even if none of its values
        // falls inside it. Only empty text gives an empty series.
        QCOMPARE(impulse.size(), 131072);
        QCOMPARE(
            impulse.mid(0, 3), peak == 1 ? (QVector<float> { 1.0f, 2.0f, 3.0f }) : QVector<float>(3, 0.0f));
    }
}

void TestMeasurementViewerParts::viewerStateRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("measurementviewer.xml");
    ZynProject project(nullptr);
    ZynMeasurementViewerData* data = project.GetMeasurementViewerData();
    ZynMeasurementViewerSettings* settings = data->GetSettings();
    settings->SetFrequencyResponse2("Room Amplitude");
    settings->SetSmoothing("1/3 Octave Smoothing");
    settings->SetSelectedProcessor("ALDREN 816 1");
    settings->SetWidgetPhaseRoomMinVal(-42);
    settings->SetIsMaxPhasePlot(true);
    settings->SetMicrophoneDelayList({ { "Mic B", 1.5 }, { "Mic A", 0.25 } });
    data->GetHeadroom()->SetSignalLevel(-6.5);
    data->GetHeadroom()->SetShowPeakSpectrum(false);
    data->SetLinkAll(true);
    // ConfiguredTrace returns a reference into the project's table, so these setters change the
    // row in place. A new project already has rows 0 to 4, and row 0 is the live one.
    ZynConfiguredTrace& row = data->ConfiguredTrace(2);
    row.SetTraceName("Front");
    row.SetRoomOffset(3);
    row.SetProcessorOffset(2);
    row.SetResultOffset(5);
    row.SetTraceColor(Qt::red);
    QVERIFY(parser()->WriteXMLData(&project, path));
    const QByteArray written = readAll(path);
    QVERIFY(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(written.endsWith("</MeasurementViewer>"));
    QVERIFY(written.contains("<traceColor>#ff0000</traceColor>"));
    // The test does not set this flag, so the 1 is what a new project starts with. Flags in this
    // element are written as 1, and the reading below turns it back into true.
    QVERIFY(written.contains("<processorInverted>1</processorInverted>"));
    QVERIFY(written.contains("<WidgetPhaseRoomMinVal>-42</WidgetPhaseRoomMinVal>"));
    QVERIFY(!written.contains("micName")); // "Live Trace 1" has no record yet

    ZynProject opened(nullptr);
    // A value the reading has to replace. It would stay if ReadXMLData left the list alone, as it
    // does in viewerStateAbsentElements, where the file has no trace rows.
    opened.SetMicrophonesForPrediction({ "old" });
    parser()->ReadXMLData(&opened, path);
    ZynMeasurementViewerData* back = opened.GetMeasurementViewerData();
    ZynMeasurementViewerSettings* backSettings = back->GetSettings();
    QCOMPARE(backSettings->GetFrequencyResponse2(), QStringLiteral("Room Amplitude"));
    QCOMPARE(backSettings->GetSmoothing(), QStringLiteral("1/3 Octave Smoothing"));
    QCOMPARE(backSettings->GetSelectedProcessor(), QStringLiteral("ALDREN 816 1"));
    QCOMPARE(backSettings->GetWidgetPhaseRoomMinVal(), -42);
    QVERIFY(backSettings->GetIsMaxPhasePlot());
    QVERIFY(backSettings->GetProcessorInverted());
    QCOMPARE(backSettings->GetMicrophoneDelayList(), settings->GetMicrophoneDelayList());
    QCOMPARE(back->GetHeadroom()->GetSignalLevel(), -6.5);
    QVERIFY(!back->GetHeadroom()->GetShowPeakSpectrum());
    QVERIFY(back->GetLinkAll());
    const QMap<int, ZynConfiguredTrace> rows = back->GetConfiguredTraces();
    QCOMPARE(rows.keys(), (QList<int> { 0, 1, 2, 3, 4 }));
    QCOMPARE(rows[0].GetTraceName(), QStringLiteral("Live Trace 1"));
    QVERIFY(rows[0].GetIsLive());
    QCOMPARE(rows[0].GetTraceColor(), QColor(4, 97, 251));
    QCOMPARE(rows[2].GetTraceColor(), QColor(Qt::red));
    QCOMPARE(rows[2].GetRoomOffset(), 3);
    QCOMPARE(rows[2].GetProcessorOffset(), 2);
    QCOMPARE(rows[2].GetResultOffset(), 5);
    // Reading the live row creates its trace record and its headroom record if they are missing.
    // The trace takes its processor name from the selected processor, as the next check shows.
    QVERIFY(backSettings->HasTrace("Live Trace 1"));
    QCOMPARE(backSettings->GetTrace("Live Trace 1")->GetProcName(), QStringLiteral("ALDREN 816 1"));
    QVERIFY(back->GetHeadroom()->HasHeadroomTrace("Live Trace 1"));
    // The live row had no micName in the file, so the list holds one empty name. It is not an
    // empty list.
    QCOMPARE(opened.GetMicrophonesForPrediction(), QStringList { QString() });

    // Now that the live trace exists its microphone and delay are written.
    backSettings->GetTrace("Live Trace 1")->SetMicName("Mic A");
    backSettings->GetTrace("Live Trace 1")->SetResultValue(3.75);
    QVERIFY(parser()->WriteXMLData(&opened, path));
    // A third project is used so that the microphone and the delay can have come only from the
    // file and not from the records changed above.
    ZynProject again(nullptr);
    parser()->ReadXMLData(&again, path);
    QCOMPARE(again.GetMicrophonesForPrediction(), QStringList { "Mic A" });
    QCOMPARE(
        again.GetMeasurementViewerData()->GetSettings()->GetTrace("Live Trace 1")->GetResultValue(), 3.75);
}

void TestMeasurementViewerParts::viewerStateAbsentElements()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("measurementviewer.xml");
    ZynProject project(nullptr);
    ZynMeasurementViewerData* data = project.GetMeasurementViewerData();
    // Starts from true because the file says false: whether the flag changes then tells if the
    // element was obeyed. In application mode 2 it is ignored, and in mode 1, set further down, it
    // is applied.
    data->GetHeadroom()->SetCompensateGain(true);
    data->SetZoom(true);
    project.SetMicrophonesForPrediction({ "kept" });
    project.GetSettings()->applicationMode = 2;

    writeAll(path,
        "<MeasurementViewer><Ifft><smoothing>1/6 Octave Smoothing</smoothing></Ifft>"
        "<Headroom><CompensateGain>false</CompensateGain></Headroom>"
        "<MicrophoneDelayList><MicrophoneDelayList><microphoneName>M</microphoneName><delay>1</delay>"
        "</MicrophoneDelayList><MicrophoneDelayList><microphoneName>M</microphoneName><delay>2</delay>"
        "</MicrophoneDelayList></MicrophoneDelayList></MeasurementViewer>");
    parser()->ReadXMLData(&project, path);
    // Absent elements are treated in two ways. A flag or text missing under Ifft is cleared, while
    // zoom, the trace rows and the prediction microphones keep what the project had.
    QVERIFY(!data->GetSettings()->GetProcessorInverted());
    QCOMPARE(data->GetSettings()->GetSmoothing(), QStringLiteral("1/6 Octave Smoothing"));
    QVERIFY(data->GetHeadroom()->GetCompensateGain()); // public mode ignores it
    QVERIFY(data->GetZoom());
    // Of two delays for the same microphone the later one wins, so M ends with 2 and appears once.
    QCOMPARE(data->GetSettings()->GetMicrophoneDelayList(), (ZynMicrophoneDelays { { "M", 2.0 } }));
    QCOMPARE(data->GetConfiguredTraces().size(), 5);
    QCOMPARE(project.GetMicrophonesForPrediction(), QStringList { "kept" });

    project.GetSettings()->applicationMode = 1;
    parser()->ReadXMLData(&project, path);
    QVERIFY(!data->GetHeadroom()->GetCompensateGain());

    // Another root: every element absent, so the `Ifft` values are cleared.
    data->GetSettings()->SetSmoothing("No Smoothing");
    data->GetSettings()->SetProcessorInverted(true);
    // The inner elements have familiar names but stand under a different root, so neither the
    // smoothing "x" nor the zoom "false" may be taken.
    writeAll(path, "<Other><Ifft><smoothing>x</smoothing></Ifft><zoom>false</zoom></Other>");
    parser()->ReadXMLData(&project, path);
    QVERIFY(data->GetSettings()->GetSmoothing().isEmpty());
    QVERIFY(!data->GetSettings()->GetProcessorInverted());
    QVERIFY(data->GetZoom());

    // An unreadable file changes nothing.
    data->GetSettings()->SetSmoothing("No Smoothing");
    // Broken XML has to be noticed before anything is cleared. Otherwise the missing Ifft values
    // would be wiped just as with the other root above.
    writeAll(path, "<MeasurementViewer><Ifft>");
    parser()->ReadXMLData(&project, path);
    QCOMPARE(data->GetSettings()->GetSmoothing(), QStringLiteral("No Smoothing"));
}

void TestMeasurementViewerParts::writeFailures()
{
    QTemporaryDir dir;
    ZynProject project(nullptr);
    // The parent folder does not exist and is not created by the writer, so the write reports
    // failure.
    QVERIFY(!parser()->WriteXMLData(&project, dir.filePath("missing/measurementviewer.xml")));
    QVERIFY(QDir(dir.path()).mkdir("folder.xml"));
    QVERIFY(!parser()->WriteXMLData(&project, dir.filePath("folder.xml")));
    // This Linux device opens normally but fails when data is written out, with no space left. It
    // covers errors after a successful open, which the two cases above do not reach. Where the
    // device is absent the case is skipped.
    if (QFileInfo::exists("/dev/full"))
        QVERIFY(!parser()->WriteXMLData(&project, "/dev/full"));

    // A folder where the stored traces belong: refused, the folder stays.
    QVERIFY(QDir(project.GetTemporaryFolder()).mkdir("MVTraceManagement.xml"));
    QVERIFY(!addTrace(project, "A"));
    // Even an empty list of names fails here, because the folder in the file's place cannot be
    // read as stored traces. The project below, with nothing at that path, succeeds instead.
    QVERIFY(!parser()->DeleteTraces(&project, {}));
    QVERIFY(!parser()->RenameTraces(&project, { { "A", "B" } }));
    QVERIFY(QFileInfo(storedPath(project)).isDir());
    // Without any file there is nothing to delete.
    ZynProject fresh(nullptr);
    QVERIFY(parser()->DeleteTraces(&fresh, { "A" }));

    // An unwritable folder keeps the file as it was (root may write anyway).
    if (::geteuid() != 0) {
        ZynProject other(nullptr);
        QVERIFY(addTrace(other, "A"));
        const QByteArray before = readAll(storedPath(other));
        // Without write permission on the folder no file can be created, replaced or removed in
        // it, while the existing one stays readable. Both changes have to report failure and leave
        // its bytes alone.
        QVERIFY(QFile::setPermissions(other.GetTemporaryFolder(), QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(!addTrace(other, "B"));
        QVERIFY(!parser()->DeleteTraces(&other, { "A" }));
        // The permission is given back before the project goes out of scope, so that the contents
        // of its temporary folder can be deleted again.
        QFile::setPermissions(
            other.GetTemporaryFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(readAll(storedPath(other)), before);
    }
}

void TestMeasurementViewerParts::archiveKeepsTracesAndState()
{
    QTemporaryDir dir;
    {
        // The saving project lives in its own block and is gone before the archive is opened, so
        // the values checked below come from the saved file.
        ZynProject project(nullptr);
        QVERIFY(addTrace(project, "Front"));
        QVERIFY(addTrace(project, "Live Trace 1"));
        ZynMeasurementViewerData* data = project.GetMeasurementViewerData();
        data->GetSettings()->SetIfftTime("56 ms");
        data->ConfiguredTrace(1).SetTraceName("Front");
        QVERIFY(ZynProjectArchive().SaveTarvekFile(&project, "show.tarvek", dir.path()));
    }
    ZynProject opened(nullptr);
    QVERIFY(ZynProjectArchive().OpenTarvekFile(&opened, "show", dir.filePath("show.tarvek"), {}));
    ZynMeasurementViewerData* data = opened.GetMeasurementViewerData();
    QCOMPARE(data->GetSettings()->GetIfftTime(), QStringLiteral("56 ms"));
    QCOMPARE(data->GetConfiguredTraces()[1].GetTraceName(), QStringLiteral("Front"));
    QCOMPARE(parser()->GetStoredTraceList(&opened), (QVector<QString> { "Front", "Live Trace 1" }));
    // The stored live trace came back with its data and got its table row's details.
    const ZynMeasurementTrace* live = data->GetSettings()->GetTrace("Live Trace 1");
    QVERIFY(live);
    QCOMPARE(live->ResultAmplitude().y, (QVector<float> { 90.0f, 91.5f }));
    // Front is named in table row 1 and is listed as stored, yet opening does not load it. Only
    // live traces get their records at that point.
    QVERIFY(!data->GetSettings()->HasTrace("Front"));
}

namespace {

// A stored-trace document: `entries` under the index, then `data`.
QByteArray traceFile(
    const QByteArray& counter, const QByteArray& entries, const QByteArray& data = QByteArray())
{
    return "<TraceMangement><TraceList><noOfTraces>" + counter + "</noOfTraces>" + entries + "</TraceList>"
        + data + "</TraceMangement>";
}

QByteArray entry(int n, const QByteArray& name)
{
    const QByteArray tag = "StoredTrace" + QByteArray::number(n);
    return "<" + tag + ">" + name + "</" + tag + ">";
}

// The number in the tag links this element to its index entry. It goes directly under the root,
// while the entry goes into TraceList; a test can leave out either one to get an incomplete file.
QByteArray dataOf(int n, const QByteArray& children)
{
    const QByteArray tag = "StoredTrace" + QByteArray::number(n);
    return "<" + tag + ">" + children + "</" + tag + ">";
}

} // namespace

// Small generated files that once took gigabytes or never ended: each is
// refused with its reason or read within the bounds of ZynStoredTraces.
void TestMeasurementViewerParts::hostileStoredTraceFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("problem"); // what the reading left out or repaired
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("counter");

    // QXmlStreamReader gathers a text whole: one of 4 MiB of commas is refused unread.
    const QByteArray commas(4 * 1024 * 1024 + 1, ',');
    QTest::newRow("a trace of commas beyond the text bound") << traceFile(
        "1", entry(1, "Live Trace 1"), dataOf(1, "<IFFTAmplitude>" + commas + "</IFFTAmplitude>"))
                                                             << true << QString() << 0 << 0;
    // The bound holds the text, not the tags around it.
    QTest::newRow("a text of exactly 4 MiB, too many values")
        << traceFile("1", entry(1, "Hall"),
               dataOf(1, "<IFFTAmplitude>" + QByteArray(4 * 1024 * 1024, ',') + "</IFFTAmplitude>"))
        << false << QStringLiteral("the stored trace \"Hall\" was left out: it holds a series of more than")
        << 0 << 1;
    QTest::newRow("a comment beyond the text bound")
        << traceFile("0", QByteArray(), "<!--" + commas + "<<-->") << true << QString() << 0 << 0;
    // Unknown elements are passed over without being kept or reported, whatever their number. The
    // bounds look at the size of a text and of the data held, not at the count of elements.
    QTest::newRow("a million tiny elements")
        << traceFile("0", QByteArray(), QByteArray("<a/>").repeated(1000000)) << false << QString() << 0 << 0;
    QByteArray empties;
    QByteArray emptyData;
    for (int n = 1; n <= 10000; ++n) {
        empties += entry(n, "Live Trace " + QByteArray::number(n));
        emptyData += dataOf(n, QByteArray());
    }
    QTest::newRow("10,000 empty live traces")
        << traceFile("10000", empties, emptyData) << false << QString() << 10000 << 10000;
    // The last number does not fit 64 bits either. In these rows the counter is reported and set
    // to 2, the highest entry number in the file, so later traces continue from there and both
    // entries are kept.
    for (const char* counter : { "100000000", "1000000000", "2147483647", "99999999999999999999" })
        QTest::newRow(counter) << traceFile(counter, entry(1, "A") + entry(2, "Live Trace 1")) << false
                               << QStringLiteral("trace counter") << 2 << 2;
    // Text that is no number reads as counter 0 and is not reported. The entry stays, and AddTrace
    // skips numbers already taken, so nothing is overwritten.
    QTest::newRow("a counter that is no number")
        << traceFile("many", entry(1, "A")) << false << QString() << 1 << 0;
    // 131072 repeats plus the last 0 make 131073 values, one above the bound. Only trace A is left
    // out; B, behind it in the same file, is still read.
    QTest::newRow("a series beyond the series bound")
        << traceFile("2", entry(1, "A") + entry(2, "B"),
               dataOf(1, "<ResultAmplitude>" + QByteArray("0,").repeated(131072) + "0</ResultAmplitude>")
                   + dataOf(2, "<ResultAmplitude>1,2</ResultAmplitude>"))
        << false << QStringLiteral("series of more than 131072 values") << 1 << 2;
    QTest::newRow("entry numbers beyond the bound") << traceFile("3", entry(1, "A") + entry(1000001, "B"))
                                                    << false << QStringLiteral("beyond number") << 1 << 3;
    // A document type declaration stops the whole read, so no entity is expanded. This counts as
    // an unreadable file and not as a refusal: nothing is listed, and an empty file with counter 0
    // takes its place.
    QTest::newRow("entities declared") << "<!DOCTYPE r [<!ENTITY e \"x\">]>" + traceFile("1", entry(1, "&e;"))
                                       << false << QStringLiteral("document type declaration") << 0 << 0;
}

void TestMeasurementViewerParts::hostileStoredTraceFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, refused);
    QFETCH(QString, problem);
    QFETCH(int, entries);
    QFETCH(int, counter);
    ZynProject project(nullptr);
    const QString path = storedPath(project);
    writeAll(path, content);
    // A reference into the project taken before the read, so the checks below see what the read
    // put there.
    const ZynStoredTraces& traces = project.GetMeasurementViewerData()->StoredTraces();
    bool thrown = false;
    try {
        parser()->ReadStoredTraces(&project, path);
    } catch (const ZynPartRefused& refusal) {
        thrown = true;
        QVERIFY2(refusal.reason.contains("MVTraceManagement.xml"), qPrintable(refusal.reason));
    }
    QCOMPARE(thrown, refused);
    if (refused) {
        // Nothing was taken, and the file is left for the refused open to drop.
        QVERIFY(traces.Entries().isEmpty());
        // A refusal must not touch the file, while an unreadable file is replaced by an empty one.
        // The comparison covers the whole content.
        QCOMPARE(readAll(path), content);
        return;
    }
    QCOMPARE(traces.Entries().size(), entries);
    QCOMPARE(traces.Counter(), counter);
    QVERIFY2(problem.isEmpty() ? traces.ReadProblem().isEmpty() : traces.ReadProblem().contains(problem),
        qPrintable(traces.ReadProblem()));
    // Memory follows the data present: an empty trace holds no series.
    QVERIFY(traces.OpeningBytes() <= qint64(entries + 1) * 4096);
    const ZynMeasurementViewerSettings* settings = project.GetMeasurementViewerData()->GetSettings();
    if (const ZynMeasurementTrace* live = settings->GetTrace("Live Trace 1")) {
        QVERIFY(live->IFFTAmplitude().y.isEmpty());
        QVERIFY(live->ResultAmplitude().y.isEmpty());
    }
    // What was repaired is repaired in the file the project saves.
    if (!problem.isEmpty()) {
        // Another project reads the same path, so the repair has to be in the file and not just in
        // memory. A second read must find no problem and the same counter. For the file with a
        // declaration the return value is left open.
        ZynProject reopened(nullptr);
        QVERIFY(parser()->ReadStoredTraces(&reopened, path) || problem.contains("declaration"));
        QVERIFY(reopened.GetMeasurementViewerData()->StoredTraces().ReadProblem().isEmpty());
        QCOMPARE(reopened.GetMeasurementViewerData()->StoredTraces().Counter(), counter);
    }
}

// The stored traces are read once when the project opens: listing them and
// showing one in any number of rows reads nothing from the file again.
void TestMeasurementViewerParts::storedTracesParsedOncePerOpen()
{
    QTemporaryDir dir;
    {
        ZynProject project(nullptr);
        for (int n = 0; n < 20; ++n)
            QVERIFY(addTrace(project, QStringLiteral("Trace %1").arg(n)));
        QVERIFY(ZynProjectArchive().SaveTarvekFile(&project, "twenty.tarvek", dir.path()));
    }
    ZynProject opened(nullptr);
    QVERIFY(ZynProjectArchive().OpenTarvekFile(&opened, "twenty", dir.filePath("twenty.tarvek"), {}));
    // Whatever the file holds now, the project answers from what it read.
    writeAll(storedPath(opened), "not a stored-trace file");
    QCOMPARE(parser()->GetStoredTraceList(&opened).size(), 20);
    // 10,000 trace-table rows naming stored and unknown traces.
    for (int row = 0; row < 10000; ++row)
        parser()->GetStoredTrace(&opened, QStringLiteral("Trace %1").arg(row));
    const ZynMeasurementViewerSettings* settings = opened.GetMeasurementViewerData()->GetSettings();
    QCOMPARE(settings->GetTrace("Trace 19")->ResultAmplitude().y, (QVector<float> { 90.0f, 91.5f }));
    QVERIFY(!settings->HasTrace("Trace 20"));
    // A change rewrites the file from what the project holds.
    QVERIFY(parser()->DeleteTraces(&opened, { "Trace 0" }));
    // 20 entries less the deleted one. The planted text could not have supplied them, so the file
    // was written anew from what the project holds.
    QCOMPARE(entryTags(storedPath(opened)).size(), 19);
}

// A damaged entry is left out at opening, said once, and gone from the
// project saved after: the next opening finds nothing to replace.
void TestMeasurementViewerParts::damagedTracesAreRepairedInTheSavedFile()
{
    QTemporaryDir dir;
    const QString original = dir.filePath("damaged.tarvek");
    {
        ZynProject project(nullptr);
        QVERIFY(addTrace(project, "Good"));
        // The project is saved once before the damage and again after it, under the same name. The
        // second save packs the file as it lies in the temporary folder, so the damage reaches the
        // archive.
        QVERIFY(ZynProjectArchive().SaveTarvekFile(&project, "damaged.tarvek", dir.path()));
        // Planted after the save's own file, as an outside tool would.
        QByteArray content = readAll(storedPath(project));
        // The entry, its data and the counter all use number 7, so the index itself is consistent.
        // The damage is confined to the series of 200001 values, and that alone must be reported.
        content.replace("</TraceList>", entry(7, "Bad") + "</TraceList>");
        content.replace("</TraceMangement>",
            dataOf(7, "<RoomPhase>" + QByteArray("1,").repeated(200000) + "1</RoomPhase>")
                + "</TraceMangement>");
        content.replace("<noOfTraces>1</noOfTraces>", "<noOfTraces>7</noOfTraces>");
        writeAll(storedPath(project), content);
        QVERIFY(ZynProjectArchive().SaveTarvekFile(&project, "damaged.tarvek", dir.path()));
    }
    ZynProject opened(nullptr);
    // The archive object is kept in a variable because the reports of the opening, DamagedParts
    // and LeftOut, are read from it afterwards.
    ZynProjectArchive archive;
    QVERIFY(archive.OpenTarvekFile(&opened, "damaged", original, {}));
    // A part that was read after leaving out one trace does not count as damaged. It is reported
    // under LeftOut, with the name of the part in front.
    QVERIFY(archive.DamagedParts().isEmpty());
    QCOMPARE(archive.LeftOut(),
        QStringList {
            "MVTraceManagement.xml: the stored trace \"Bad\" was left out: it holds a series of more "
            "than 131072 values" });
    QCOMPARE(parser()->GetStoredTraceList(&opened), QVector<QString> { "Good" });
    QVERIFY(ZynProjectArchive().SaveTarvekFile(&opened, "repaired.tarvek", dir.path()));

    ZynProject again(nullptr);
    ZynProjectArchive second;
    QVERIFY(second.OpenTarvekFile(&again, "repaired", dir.filePath("repaired.tarvek"), {}));
    QVERIFY(second.DamagedParts().isEmpty());
    QVERIFY(second.LeftOut().isEmpty());
    QCOMPARE(parser()->GetStoredTraceList(&again), QVector<QString> { "Good" });
}

// What could not be opened again is not stored: a trace that would take the
// stored traces beyond their memory bound is refused before the file is written.
void TestMeasurementViewerParts::storingStopsAtTheMemoryBound()
{
    ZynProject project(nullptr);
    TracePair pair("Live Trace 1");
    pair.trace.IFFTAmplitude().SetY(QVector<float>(131072, 0.5f));
    // Entries sharing one data record: counted each, held once.
    auto data = std::make_shared<const ZynStoredTraceData>(
        ZynStoredTraceData::FromRecords(pair.trace, pair.spectra));
    // The cost of one live trace, taken as its stored data plus the records built from it, since
    // live traces are loaded when a project opens. With the full impulse this is over 512 KiB per
    // entry.
    const qint64 each = data->MemoryBytes() + data->RecordBytes();
    // Rounding down and taking off one more keeps the prepared entries within the bound, which the
    // check on OpeningBytes below confirms before the refusal is tried.
    const int count = int(ZynStoredTraces::MaxMemoryBytes / each) - 1;
    QVector<ZynStoredTraces::Entry> entries;
    // The entries point to the same data, so the test reaches the bound on paper while holding one
    // copy in memory. The bound is counted per entry because traces read from a file would not
    // share theirs.
    for (int n = 1; n <= count; ++n)
        entries.append({ n, QStringLiteral("Live Trace %1").arg(n), data });
    ZynStoredTraces& traces = project.GetMeasurementViewerData()->StoredTraces();
    traces.SetCounter(count);
    traces.SetEntries(entries);
    // Marks the entries as already read. No file exists in this project, so the entries set by
    // hand are what AddTrace has to count.
    traces.SetLoaded(true);
    QVERIFY(traces.OpeningBytes() <= ZynStoredTraces::MaxMemoryBytes);

    pair.trace.SetTraceName(QStringLiteral("Live Trace %1").arg(count + 1));
    QVERIFY(!parser()->AddTrace(&project, &pair.trace, &pair.spectra));
    QCOMPARE(traces.Entries().size(), count);
    // The size is checked before anything is written, so the refusal leaves neither a new entry
    // nor a file.
    QVERIFY(!QFileInfo::exists(storedPath(project)));
}

// Values outside what the viewer offers are clamped or dropped at reading,
// so that none is saved back.
void TestMeasurementViewerParts::viewerStateOutOfRange()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("measurementviewer.xml");
    ZynProject project(nullptr);
    ZynMeasurementViewerData* data = project.GetMeasurementViewerData();
    ZynMeasurementViewerSettings* settings = data->GetSettings();
    // Valid values are set first so that the checks can tell a value that was kept from one that
    // was cleared or replaced.
    settings->SetResultXAxisRange("Full Range");
    settings->SetPhaseYAxisResolution("60");
    // Builds one table row whose trace name is T plus the index, so dropped rows can also be found
    // by name in the written file. The first piece is a QByteArray on purpose: adding two plain
    // char pointers would not compile.
    auto row = [](const char* index, const char* offsets, const char* live = "false") {
        return QByteArray("<ConfiguredTrace><index>") + index + "</index><traceName>T" + index
            + "</traceName><isLive>" + live + "</isLive>" + offsets + "<resultValue>99999</resultValue>"
            + "<micName>M</micName></ConfiguredTrace>";
    };
    writeAll(path,
        "<MeasurementViewer><Ifft><ResultXAxisRange>2147483647 Hz to -2147483647 Hz</ResultXAxisRange>"
        "<PhaseYAxisResolution>7</PhaseYAxisResolution><IfftTime>3 ms</IfftTime>"
        "<frequencyResponse1>Result "
        "Amplitude</frequencyResponse1><frequencyResponse2>Noise</frequencyResponse2>"
        "<WidgetResultMaxVal>2147483647</WidgetResultMaxVal><WidgetResultMinVal>-2147483648</"
        "WidgetResultMinVal>"
        "</Ifft><Headroom><SignalLevel>1e300</SignalLevel><selectedNoise>White</selectedNoise></Headroom>"
        "<MicrophoneDelayList><MicrophoneDelayList><microphoneName>M</microphoneName><delay>-5</delay>"
        "</MicrophoneDelayList></MicrophoneDelayList><ConfiguredTraces>"
            + row("-2147483648", "") + row("2147483647", "") + row("100", "") + row("99999999999", "")
            + row("7",
                "<roomOffset>2147483647</roomOffset><processorOffset>-999</processorOffset>"
                "<resultOffset>-2147483648</resultOffset>",
                "true")
            + "</ConfiguredTraces></MeasurementViewer>");
    parser()->ReadXMLData(&project, path);
    // Unknown choices are not all treated alike: the axis range and the resolution keep their
    // earlier values, while the unknown time of 3 ms becomes empty.
    QCOMPARE(settings->GetResultXAxisRange(), QStringLiteral("Full Range"));
    QCOMPARE(settings->GetPhaseYAxisResolution(), QStringLiteral("60"));
    QCOMPARE(settings->GetIfftTime(), QString()); // as absent: the window's default
    QCOMPARE(settings->GetFrequencyResponse1(), QStringLiteral("Result Amplitude"));
    QVERIFY(settings->GetFrequencyResponse2() != QStringLiteral("Noise"));
    // Numbers are brought to the nearest limit and not dropped: the axis values end at 1000 and
    // -1000, the signal level of 1e300 at 50, and the delay of -5 at 0.
    QCOMPARE(settings->GetWidgetResultResultMaxVal(), 1000);
    QCOMPARE(settings->GetWidgetResultResultMinVal(), -1000);
    QCOMPARE(data->GetHeadroom()->GetSignalLevel(), 50.0);
    QCOMPARE(data->GetHeadroom()->GetSelectedNoise(), QStringLiteral("Pink Noise - dB(V)"));
    QCOMPARE(settings->GetMicrophoneDelayList(), (ZynMicrophoneDelays { { "M", 0.0 } }));
    // Rows 0 to 4 as they were, row 7 read, rows 5 and 6 empty: the table's rows have no gap.
    const QMap<int, ZynConfiguredTrace> rows = data->GetConfiguredTraces();
    // Rows with a negative index, with 100, with the largest int or with a number too big for int
    // are dropped. Row 7 is accepted, and the table is filled up to it, so the keys stay
    // consecutive.
    QCOMPARE(rows.keys(), (QList<int> { 0, 1, 2, 3, 4, 5, 6, 7 }));
    QVERIFY(rows[5].GetTraceName().isEmpty());
    QCOMPARE(rows[7].GetRoomOffset(), 300);
    QCOMPARE(rows[7].GetProcessorOffset(), -150);
    QCOMPARE(rows[7].GetResultOffset(), -450);
    // T7 is marked live, so its result value goes into a trace record, limited from 99999 to 1120.
    QCOMPARE(settings->GetTrace("T7")->GetResultValue(), 1120.0);
    // Written back, nothing out of range is left.
    QVERIFY(parser()->WriteXMLData(&project, path));
    const QByteArray written = readAll(path);
    // The search covers the whole file as text. It would also find a dropped row through its trace
    // name, such as T2147483647, and not just a number left in a value.
    for (const char* garbage : { "2147483647", "2147483648", "99999", "1e+300", ">Noise<", "White" })
        QVERIFY2(!written.contains(garbage), garbage);
}

// The main function creates an application without a GUI, so the tests run without a display. The
// class with Q_OBJECT is declared in this source file and not in a header, so the moc output has
// to be included below it, under the name of this source file.
QTEST_GUILESS_MAIN(TestMeasurementViewerParts)
#include "tst_measurementviewer.moc"
