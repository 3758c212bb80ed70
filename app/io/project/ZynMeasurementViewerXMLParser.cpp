#include "io/project/ZynMeasurementViewerXMLParser.h"

#include "io/project/ZynMeasurementViewerXmlForms.h"

#include "common/ZynLogWriter.h"
#include "common/ZynXmlDocument.h"
#include "measurement/ZynHeadroomTrace.h"
#include "measurement/ZynMeasurementTrace.h"
#include "measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

ZynMeasurementViewerXMLParser ZynMeasurementViewerXMLParser::s_instance;

namespace {

const QString rootName = QStringLiteral("TraceMangement");
const QString indexName = QStringLiteral("TraceList");
const QString counterName = QStringLiteral("noOfTraces");
const QString entryPrefix = QStringLiteral("StoredTrace");

// The impulse holds 2^17 samples; the file keeps the 2^16 around the peak.
constexpr qint64 impulseLength = 131072;
constexpr qint64 impulseHalfWindow = 32768;

// The 27 data elements in file order.
const QStringList& dataElementNames()
{
    static const QStringList names { QStringLiteral("ResultFrequencyResponse"),
        QStringLiteral("ProcessorChannelResponse"), QStringLiteral("FrequencyResponse"),
        QStringLiteral("ResultAmplitude"), QStringLiteral("ResultPhase"), QStringLiteral("RoomAmplitude"),
        QStringLiteral("RoomPhase"), QStringLiteral("ProcessorAmplitude"),
        QStringLiteral("ProcessorAmplitudeInverted"), QStringLiteral("ProcessorPhase"),
        QStringLiteral("IFFTAmplitude"), QStringLiteral("IFFTPeakIndex"), QStringLiteral("MicName"),
        QStringLiteral("ProcName"), QStringLiteral("ChanName"), QStringLiteral("ResultValue"),
        QStringLiteral("PeakImpulse"), QStringLiteral("TraceVisible"), QStringLiteral("RMSSpectrum"),
        QStringLiteral("PeakSpectrum"), QStringLiteral("RMSSpectrumMax"), QStringLiteral("PeakSpectrumMax"),
        QStringLiteral("SPL_A"), QStringLiteral("SPL_C"), QStringLiteral("SPL_Z"), QStringLiteral("SPL_Peak"),
        QStringLiteral("SPL_Peak_max") };
    return names;
}

void writeLog(ZYN_LOG_LEVELS level, const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(level, text);
}

QString storedTracePath(const ZynProject* project)
{
    if (!project || project->GetTemporaryFolder().isEmpty())
        return QString();
    return QDir(project->GetTemporaryFolder()).filePath(ZynMeasurementViewerXMLParser::StoredTraceFileName());
}

// The opened stored-trace document with its root, index and counter; missing
// elements are null and read as empty text.
struct TraceDocument
{
    QDomDocument document;
    QString error;
    bool parsed = false;

    QDomElement Root() const { return document.firstChildElement(rootName); }
    QDomElement Index() const { return Root().firstChildElement(indexName); }
    QDomElement Counter() const { return Index().firstChildElement(counterName); }
    int Count() const { return Counter().text().toInt(); }
    QDomElement Entry(int n) const { return Index().firstChildElement(entryPrefix + QString::number(n)); }
    QDomElement Data(const QString& tag) const { return Root().firstChildElement(tag); }
};

TraceDocument openDocument(const QString& path)
{
    TraceDocument opened;
    if (!path.isEmpty())
        opened.parsed = ZynXmlDocument::ParseFile(path, opened.document, &opened.error);
    return opened;
}

// Replaces the file whole; the old file stays when anything fails.
bool saveDocument(const QDomDocument& document, const QString& path)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        const QByteArray bytes = document.toByteArray(4);
        written = file.write(bytes) == bytes.size() && file.commit();
    }
    if (!written) {
        writeLog(ZYN_LOG_ERROR, QStringLiteral("Error: Cannot write file ") + file.errorString());
        file.cancelWriting();
    }
    return written;
}

// The first entry n (1 to the counter) whose name is `name`, or 0.
int findEntry(const TraceDocument& opened, const QString& name)
{
    const int count = opened.Count();
    for (int n = 1; n <= count; ++n) {
        const QDomElement entry = opened.Entry(n);
        if (!entry.isNull() && entry.text() == name)
            return n;
    }
    return 0;
}

QVector<float> readCurve(const QDomElement& data, const QString& tag)
{
    return ZynMeasurementXml::ReadNumberList(data.firstChildElement(tag).text());
}

} // namespace

ZynMeasurementViewerXMLParser* ZynMeasurementViewerXMLParser::GetInstance()
{
    return &s_instance;
}

QString ZynMeasurementViewerXMLParser::StoredTraceFileName()
{
    return QStringLiteral("MVTraceManagement.xml");
}

QStringList ZynMeasurementViewerXMLParser::FormatTraceData(
    const ZynMeasurementTrace* trace, const ZynHeadroomTrace* spectra) const
{
    using namespace ZynMeasurementXml;
    QStringList texts;
    if (!trace || !spectra)
        return texts;
    const QVector<float> impulse = trace->IFFTAmplitude().y;
    const qint64 count = impulse.size();
    const qint64 peak
        = impulse.isEmpty() ? 0 : std::max_element(impulse.begin(), impulse.end()) - impulse.begin();
    const qint64 first = std::max<qint64>(peak - impulseHalfWindow, 0);
    const qint64 end = std::min<qint64>(peak + impulseHalfWindow, count);

    texts << trace->GetTraceName() << FormatComplexList(trace->GetResultFrequencyResponse())
          << FormatComplexList(trace->GetProcessorChannelResponse())
          << FormatNumberList(trace->ResultAmplitude().x) << FormatNumberList(trace->ResultAmplitude().y)
          << FormatNumberList(trace->ResultPhase().y) << FormatNumberList(trace->RoomAmplitude().y)
          << FormatNumberList(trace->RoomPhase().y) << FormatNumberList(trace->ProcessorAmplitude().y)
          << FormatNumberList(trace->ProcessorAmplitudeInverted().y)
          << FormatNumberList(trace->ProcessorPhase().y)
          << FormatNumberList(impulse.mid(int(first), int(end - first))) << QString::number(peak)
          << trace->GetMicName() << trace->GetProcName() << trace->GetChanName()
          << FormatNumber(trace->GetResultValue()) << FormatNumber(trace->GetPeakImpulse()) << QString()
          << FormatNumberList(spectra->RMSSpectrum().y) << FormatNumberList(spectra->PeakSpectrum().y)
          << FormatNumberList(spectra->RMSSpectrumMax().y) << FormatNumberList(spectra->PeakSpectrumMax().y)
          << FormatNumber(spectra->GetSPL_A()) << FormatNumber(spectra->GetSPL_C())
          << FormatNumber(spectra->GetSPL_Z()) << FormatNumber(spectra->GetSPL_Peak())
          << FormatNumber(spectra->GetSPL_Peak_max());
    return texts;
}

bool ZynMeasurementViewerXMLParser::AddTrace(
    ZynProject* project, const ZynMeasurementTrace* trace, const ZynHeadroomTrace* spectra)
{
    writeLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> AddTrace"));
    const QString path = storedTracePath(project);
    if (path.isEmpty() || !trace || !spectra)
        return false;
    const QStringList texts = FormatTraceData(trace, spectra);

    TraceDocument opened = openDocument(path);
    if (!opened.parsed || opened.Root().isNull()) {
        opened.document = QDomDocument();
        QDomElement root = opened.document.createElement(rootName);
        opened.document.appendChild(root);
        QDomElement index = opened.document.createElement(indexName);
        root.appendChild(index);
        QDomElement counter = opened.document.createElement(counterName);
        counter.appendChild(opened.document.createTextNode(QStringLiteral("0")));
        index.appendChild(counter);
    }
    QDomElement root = opened.Root();
    QDomElement index = opened.Index();
    if (index.isNull()) {
        index = opened.document.createElement(indexName);
        root.insertBefore(index, root.firstChild());
    }
    QDomElement counter = opened.Counter();
    if (counter.isNull()) {
        counter = opened.document.createElement(counterName);
        index.insertBefore(counter, index.firstChild());
    }
    const int count = opened.Count();
    int k = count + 1;
    while (counter.hasChildNodes())
        counter.removeChild(counter.firstChild());
    counter.appendChild(opened.document.createTextNode(QString::number(k)));
    while (!opened.Entry(k).isNull())
        ++k;

    const QString tag = entryPrefix + QString::number(k);
    QDomElement entry = opened.document.createElement(tag);
    entry.appendChild(opened.document.createTextNode(texts.value(0)));
    index.appendChild(entry);

    QDomElement data = opened.document.createElement(tag);
    const QStringList& names = dataElementNames();
    for (int i = 0; i < names.size(); ++i) {
        QDomElement child = opened.document.createElement(names.at(i));
        const QString text = texts.value(i + 1);
        if (!text.isEmpty())
            child.appendChild(opened.document.createTextNode(text));
        data.appendChild(child);
    }
    root.appendChild(data);
    return saveDocument(opened.document, path);
}

bool ZynMeasurementViewerXMLParser::DeleteTraces(ZynProject* project, const QStringList& names)
{
    const QString path = storedTracePath(project);
    if (path.isEmpty())
        return false;
    TraceDocument opened = openDocument(path);
    // Nothing to delete without a file; one that cannot be read keeps its traces.
    if (!opened.parsed)
        return !QFileInfo::exists(path);
    QDomElement index = opened.Index();
    QList<QDomElement> doomed;
    for (QDomElement child = index.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() != counterName && names.contains(child.text()))
            doomed << child;
    }
    QDomElement root = opened.Root();
    for (QDomElement& entry : doomed)
        index.removeChild(entry);
    for (const QDomElement& entry : doomed) {
        const QDomElement data = root.firstChildElement(entry.tagName());
        if (!data.isNull())
            root.removeChild(data);
    }
    return saveDocument(opened.document, path);
}

bool ZynMeasurementViewerXMLParser::RenameTraces(ZynProject* project, const QMap<QString, QString>& renames)
{
    const QString path = storedTracePath(project);
    if (path.isEmpty())
        return false;
    TraceDocument opened = openDocument(path);
    if (!opened.parsed) {
        writeLog(ZYN_LOG_DEBUG, QStringLiteral("Error: Cannot read file") + opened.error);
        return false;
    }
    const int count = opened.Count();
    for (int n = 1; n <= count; ++n) {
        QDomElement entry = opened.Entry(n);
        if (entry.isNull())
            continue;
        const auto renamed = renames.constFind(entry.text());
        if (renamed == renames.constEnd())
            continue;
        const QDomText text = opened.document.createTextNode(renamed.value());
        if (entry.firstChild().isNull())
            entry.appendChild(text);
        else
            entry.replaceChild(text, entry.firstChild());
    }
    return saveDocument(opened.document, path);
}

QVector<QString> ZynMeasurementViewerXMLParser::GetStoredTraceList(ZynProject* project)
{
    writeLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> ZynMeasurementViewerXMLParser::GetStoredTraceList"));
    QVector<QString> names;
    const TraceDocument opened = openDocument(storedTracePath(project));
    if (!opened.parsed)
        return names;
    const int count = opened.Count();
    for (int n = 1; n <= count; ++n) {
        const QDomElement entry = opened.Entry(n);
        if (!entry.isNull() && entry.text() != QLatin1String("Live Trace"))
            names << entry.text();
    }
    writeLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- ZynMeasurementViewerXMLParser::GetStoredTraceList"));
    return names;
}

bool ZynMeasurementViewerXMLParser::GetStoredTrace(ZynProject* project, const QString& name)
{
    const TraceDocument opened = openDocument(storedTracePath(project));
    if (!opened.parsed)
        return false;
    ZynMeasurementViewerData* data = project->GetMeasurementViewerData();
    if (!data)
        return false;
    const int n = findEntry(opened, name);
    if (!n)
        return false;
    const QDomElement element = opened.Data(entryPrefix + QString::number(n));
    ZynMeasurementTrace* trace = ReadTraceResponse(element, name);
    if (!data->GetSettings()->SetTrace(name, trace))
        delete trace;
    ZynHeadroomTrace* spectra = ReadTraceSpectra(element, name);
    if (!data->GetHeadroom()->SetHeadroomTrace(name, spectra))
        delete spectra;
    return true;
}

bool ZynMeasurementViewerXMLParser::ReadStoredTraces(ZynProject* project, const QString& path)
{
    const TraceDocument opened = openDocument(path);
    if (!opened.parsed) {
        writeLog(ZYN_LOG_DEBUG, QStringLiteral("Error: Cannot read file") + opened.error);
        return false;
    }
    ZynMeasurementViewerData* data = project ? project->GetMeasurementViewerData() : nullptr;
    if (!data)
        return true;
    const int count = opened.Count();
    for (int n = 1; n <= count; ++n) {
        const QDomElement entry = opened.Entry(n);
        const QString name = entry.text();
        if (entry.isNull() || !name.startsWith(QLatin1String("Live Trace")))
            continue;
        const QDomElement element = opened.Data(entryPrefix + QString::number(n));
        ZynMeasurementTrace* trace = ReadTraceResponse(element, name);
        if (!data->GetSettings()->SetTrace(name, trace))
            delete trace;
        ZynHeadroomTrace* spectra = ReadTraceSpectra(element, name);
        if (!data->GetHeadroom()->SetHeadroomTrace(spectra->GetTraceName(), spectra))
            delete spectra;
    }
    return true;
}

ZynMeasurementTrace* ZynMeasurementViewerXMLParser::ReadTraceResponse(
    const QDomElement& element, const QString& name) const
{
    using namespace ZynMeasurementXml;
    auto* trace = new ZynMeasurementTrace;
    trace->SetTraceName(name);
    const QVector<float> frequencies = readCurve(element, QStringLiteral("FrequencyResponse"));
    trace->ResultAmplitude().SetX(frequencies);
    trace->ResultPhase().SetX(frequencies);
    trace->ResultAmplitude().SetY(readCurve(element, QStringLiteral("ResultAmplitude")));
    trace->ResultPhase().SetY(readCurve(element, QStringLiteral("ResultPhase")));
    trace->RoomAmplitude().SetY(readCurve(element, QStringLiteral("RoomAmplitude")));
    const QVector<float> roomX = trace->RoomAmplitude().y.size() > 1 ? frequencies : QVector<float>();
    for (ZynTraceCurve* curve : { &trace->RoomAmplitude(), &trace->RoomPhase(), &trace->ProcessorAmplitude(),
             &trace->ProcessorPhase(), &trace->ProcessorAmplitudeInverted() })
        curve->SetX(roomX);
    trace->RoomPhase().SetY(readCurve(element, QStringLiteral("RoomPhase")));
    trace->ProcessorAmplitude().SetY(readCurve(element, QStringLiteral("ProcessorAmplitude")));
    trace->ProcessorAmplitudeInverted().SetY(
        readCurve(element, QStringLiteral("ProcessorAmplitudeInverted")));
    trace->ProcessorPhase().SetY(readCurve(element, QStringLiteral("ProcessorPhase")));

    QVector<float> impulse;
    const QVector<float> read = readCurve(element, QStringLiteral("IFFTAmplitude"));
    if (read.isEmpty() || read.size() == impulseLength) {
        impulse = read;
    } else {
        // The peak index comes from the file: bounded first (any index beyond
        // the series leaves the same empty window), so the bounds cannot overflow.
        const qint64 peak = std::clamp<qint64>(
            element.firstChildElement(QStringLiteral("IFFTPeakIndex")).text().toLongLong(), -impulseLength,
            2 * impulseLength);
        const qint64 first = std::clamp<qint64>(peak - impulseHalfWindow, 0, impulseLength);
        const qint64 end = std::clamp<qint64>(peak + impulseHalfWindow, 0, impulseLength);
        impulse = QVector<float>(int(impulseLength), 0.0f);
        const qint64 copied = std::min<qint64>(std::max<qint64>(end - first, 0), read.size());
        std::copy_n(read.constBegin(), copied, impulse.begin() + first);
    }
    trace->IFFTAmplitude().SetY(impulse);

    trace->SetResultFrequencyResponse(
        ReadComplexList(element.firstChildElement(QStringLiteral("ResultFrequencyResponse")).text()));
    trace->SetProcessorChannelResponse(
        ReadComplexList(element.firstChildElement(QStringLiteral("ProcessorChannelResponse")).text()));
    trace->SetMicName(element.firstChildElement(QStringLiteral("MicName")).text());
    trace->SetChanName(element.firstChildElement(QStringLiteral("ChanName")).text());
    trace->SetProcName(element.firstChildElement(QStringLiteral("ProcName")).text());
    trace->SetResultValue(element.firstChildElement(QStringLiteral("ResultValue")).text().toDouble());
    trace->SetPeakImpulse(element.firstChildElement(QStringLiteral("PeakImpulse")).text().toDouble());
    return trace;
}

ZynHeadroomTrace* ZynMeasurementViewerXMLParser::ReadTraceSpectra(
    const QDomElement& element, const QString& name) const
{
    auto* spectra = new ZynHeadroomTrace;
    spectra->SetTraceName(name);
    spectra->RMSSpectrum().SetY(readCurve(element, QStringLiteral("RMSSpectrum")));
    spectra->PeakSpectrum().SetY(readCurve(element, QStringLiteral("PeakSpectrum")));
    spectra->RMSSpectrumMax().SetY(readCurve(element, QStringLiteral("RMSSpectrumMax")));
    spectra->PeakSpectrumMax().SetY(readCurve(element, QStringLiteral("PeakSpectrumMax")));
    spectra->SetMicName(element.firstChildElement(QStringLiteral("MicName")).text());
    const auto level = [&element](const char* tag) {
        return element.firstChildElement(QLatin1String(tag)).text().toDouble();
    };
    spectra->SetSPL_A(level("SPL_A"));
    spectra->SetSPL_C(level("SPL_C"));
    spectra->SetSPL_Z(level("SPL_Z"));
    spectra->SetSPL_Peak(level("SPL_Peak"));
    spectra->SetSPL_Peak_max(level("SPL_Peak_max"));
    return spectra;
}
