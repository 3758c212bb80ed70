#include "io/project/ZynMeasurementViewerXMLParser.h"

#include "io/project/ZynMeasurementViewerXmlForms.h"

#include "common/ZynTrace.h"
#include "common/ZynXmlDocument.h"
#include "model/measurement/ZynHeadroomTrace.h"
#include "model/measurement/ZynMeasurementTrace.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"

#include "io/project/ZynProjectPartHandlers.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <climits>
#include <memory>

ZynMeasurementViewerXMLParser ZynMeasurementViewerXMLParser::s_instance;

namespace {

const QString rootName = QStringLiteral("TraceMangement");
const QString indexName = QStringLiteral("TraceList");
const QString counterName = QStringLiteral("noOfTraces");
const QString entryPrefix = QStringLiteral("StoredTrace");

// The longest text one element of the file may hold (a whole impulse of long
// numbers takes under 3 MiB). QXmlStreamReader gathers each text, comment or
// CDATA section whole, so the file's bytes are scanned for such a run first.
constexpr qint64 maxTextBytes = qint64(4) << 20;
// Of a trace name in a message.
constexpr int maxShownNameLength = 200;

using Data = ZynStoredTraceData;

// The 27 data elements in file order.
enum Field {
    ResultFrequencyResponse,
    ProcessorChannelResponse,
    FrequencyResponse,
    ResultAmplitude,
    ResultPhase,
    RoomAmplitude,
    RoomPhase,
    ProcessorAmplitude,
    ProcessorAmplitudeInverted,
    ProcessorPhase,
    IFFTAmplitude,
    IFFTPeakIndex,
    MicName,
    ProcName,
    ChanName,
    ResultValue,
    PeakImpulse,
    TraceVisible,
    RMSSpectrum,
    PeakSpectrum,
    RMSSpectrumMax,
    PeakSpectrumMax,
    SPL_A,
    SPL_C,
    SPL_Z,
    SPL_Peak,
    SPL_Peak_max,
    FieldCount
};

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

QString storedTracePath(const ZynProject* project)
{
    if (!project || project->GetTemporaryFolder().isEmpty())
        return QString();
    return QDir(project->GetTemporaryFolder()).filePath(ZynMeasurementViewerXMLParser::StoredTraceFileName());
}

ZynStoredTraces* storeOf(ZynProject* project)
{
    ZynMeasurementViewerData* data = project ? project->GetMeasurementViewerData() : nullptr;
    return data ? &data->StoredTraces() : nullptr;
}

// The entry number of "StoredTrace<n>" (n in decimal without leading zeros), or 0.
int entryNumber(const QStringRef& tag)
{
    if (!tag.startsWith(entryPrefix))
        return 0;
    const QStringRef digits = tag.mid(entryPrefix.size());
    if (digits.isEmpty() || digits.startsWith(QLatin1Char('0')) || digits.size() > 10)
        return 0;
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    return ok && number >= 1 && number <= INT_MAX ? int(number) : 0;
}

QString entryTag(int number)
{
    return entryPrefix + QString::number(number);
}

// Sets one field from its text; false when a list holds more values than a series may.
bool setField(Data& data, int field, const QString& text)
{
    using namespace ZynMeasurementXml;
    const int most = ZynStoredTraces::MaxSeriesValues;
    bool ok = true;
    const auto list = [&](QVector<float>& series) { series = ReadNumberList(text, most, &ok); };
    switch (field) {
    case ResultFrequencyResponse:
        data.resultResponse = ReadComplexList(text, most, &ok);
        break;
    case ProcessorChannelResponse:
        data.processorResponse = ReadComplexList(text, most, &ok);
        break;
    case FrequencyResponse:
        list(data.frequencies);
        break;
    case ResultAmplitude:
        list(data.resultAmplitude);
        break;
    case ResultPhase:
        list(data.resultPhase);
        break;
    case RoomAmplitude:
        list(data.roomAmplitude);
        break;
    case RoomPhase:
        list(data.roomPhase);
        break;
    case ProcessorAmplitude:
        list(data.processorAmplitude);
        break;
    case ProcessorAmplitudeInverted:
        list(data.processorAmplitudeInverted);
        break;
    case ProcessorPhase:
        list(data.processorPhase);
        break;
    case IFFTAmplitude:
        list(data.impulse);
        break;
    case IFFTPeakIndex:
        data.impulsePeak = text.toLongLong();
        break;
    case MicName:
        data.micName = text;
        break;
    case ProcName:
        data.procName = text;
        break;
    case ChanName:
        data.chanName = text;
        break;
    case ResultValue:
        data.resultValue = text.toDouble();
        break;
    case PeakImpulse:
        data.peakImpulse = text.toDouble();
        break;
    case RMSSpectrum:
        list(data.rmsSpectrum);
        break;
    case PeakSpectrum:
        list(data.peakSpectrum);
        break;
    case RMSSpectrumMax:
        list(data.rmsSpectrumMax);
        break;
    case PeakSpectrumMax:
        list(data.peakSpectrumMax);
        break;
    case SPL_A:
        data.splA = text.toDouble();
        break;
    case SPL_C:
        data.splC = text.toDouble();
        break;
    case SPL_Z:
        data.splZ = text.toDouble();
        break;
    case SPL_Peak:
        data.splPeak = text.toDouble();
        break;
    case SPL_Peak_max:
        data.splPeakMax = text.toDouble();
        break;
    default:
        break;
    }
    return ok;
}

// The 27 element texts of a stored trace, in file order.
QStringList formatData(const Data& data)
{
    using namespace ZynMeasurementXml;
    return QStringList { FormatComplexList(data.resultResponse), FormatComplexList(data.processorResponse),
        FormatNumberList(data.frequencies), FormatNumberList(data.resultAmplitude),
        FormatNumberList(data.resultPhase), FormatNumberList(data.roomAmplitude),
        FormatNumberList(data.roomPhase), FormatNumberList(data.processorAmplitude),
        FormatNumberList(data.processorAmplitudeInverted), FormatNumberList(data.processorPhase),
        FormatNumberList(data.impulse), QString::number(data.impulsePeak), data.micName, data.procName,
        data.chanName, FormatNumber(data.resultValue), FormatNumber(data.peakImpulse), QString(),
        FormatNumberList(data.rmsSpectrum), FormatNumberList(data.peakSpectrum),
        FormatNumberList(data.rmsSpectrumMax), FormatNumberList(data.peakSpectrumMax),
        FormatNumber(data.splA), FormatNumber(data.splC), FormatNumber(data.splZ), FormatNumber(data.splPeak),
        FormatNumber(data.splPeakMax) };
}

// The longest run of the file's bytes that the stream reader would gather
// into one text: from the end of one markup to the start of the next, a
// comment or CDATA section counted whole. -1 when the file cannot be read.
qint64 longestTextRun(QFile& file)
{
    constexpr qint64 block = qint64(1) << 20;
    qint64 longest = 0;
    qint64 run = 0;
    QByteArray pending; // the end of the previous block, for markers split across blocks
    const char* closing = nullptr;
    bool counted = true; // whether the bytes up to `closing` belong to the run
    while (!file.atEnd()) {
        const QByteArray bytes = pending + file.read(block);
        if (bytes.size() == pending.size())
            return file.error() == QFileDevice::NoError ? longest : -1;
        const int keep = qMin(8, bytes.size());
        const int scanned = bytes.size() - (file.atEnd() ? 0 : keep);
        int i = 0;
        while (i < scanned) {
            if (closing) {
                const int end = bytes.indexOf(closing, i);
                if (end < 0 || end >= scanned) {
                    if (counted)
                        run += scanned - i;
                    i = scanned;
                    break;
                }
                if (counted)
                    run += end - i;
                i = end + int(qstrlen(closing));
                closing = nullptr;
                continue;
            }
            const int markup = bytes.indexOf('<', i);
            if (markup < 0 || markup >= scanned) {
                run += scanned - i;
                i = scanned;
                break;
            }
            run += markup - i;
            longest = qMax(longest, run);
            run = 0;
            // A tag's own bytes are no text (a '>' inside an attribute value
            // ends it early, which counts more, never less).
            counted = true;
            int opener = 1;
            if (bytes.mid(markup, 9) == "<![CDATA[") {
                closing = "]]>";
                opener = 9;
            } else if (bytes.mid(markup, 4) == "<!--") {
                closing = "-->";
                opener = 4;
            } else {
                closing = ">";
                counted = false;
            }
            i = markup + opener;
        }
        longest = qMax(longest, run);
        if (longest > maxTextBytes)
            return longest;
        pending = bytes.mid(scanned);
    }
    return qMax(longest, run);
}

// The text inside the current element, child elements' text included, as
// QDomElement::text() gives it; false when it is longer than maxTextBytes.
bool readText(QXmlStreamReader& xml, QString& text)
{
    text.clear();
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (qint64(text.size()) + xml.text().size() > maxTextBytes) {
                xml.skipCurrentElement();
                for (; depth > 1; --depth)
                    xml.skipCurrentElement();
                return false;
            }
            text.append(xml.text());
            break;
        default:
            break;
        }
    }
    return true;
}

enum class Outcome { Read, Missing, Unreadable, TooLarge };

struct FileReading
{
    Outcome outcome = Outcome::Read;
    QString error; // why the file could not be read, or was refused
    QString problem; // what was left out or repaired of a file that was read
};

// What an entry costs beside its name and data: its index and record.
constexpr qint64 entryBytes = 160;

FileReading tooMuchMemory(FileReading& reading)
{
    reading.outcome = Outcome::TooLarge;
    reading.error = QStringLiteral("its stored traces would take more than %1 MiB in memory")
                        .arg(ZynStoredTraces::MaxMemoryBytes >> 20);
    return reading;
}

void addProblem(FileReading& reading, const QString& problem)
{
    if (!reading.problem.contains(problem))
        reading.problem += (reading.problem.isEmpty() ? QString() : QStringLiteral("; ")) + problem;
}

// One data element: its first child of each of the 27 names.
bool readDataElement(QXmlStreamReader& xml, Data& data, QString& problem)
{
    const QStringList& names = dataElementNames();
    bool seen[FieldCount] = {};
    bool whole = true;
    QString text;
    while (xml.readNextStartElement()) {
        const int field = names.indexOf(xml.name().toString());
        if (field < 0 || seen[field]) {
            xml.skipCurrentElement();
            continue;
        }
        seen[field] = true;
        if (!readText(xml, text)) {
            problem = QStringLiteral("a text of more than %1 MiB").arg(maxTextBytes >> 20);
            whole = false;
        } else if (!setField(data, field, text)) {
            problem = QStringLiteral("a series of more than %1 values").arg(ZynStoredTraces::MaxSeriesValues);
            whole = false;
        }
    }
    return whole;
}

// Reads the file into `traces` (replacing what it held) within the bounds
// of ZynStoredTraces; entries that break them are left out and said in
// `problem`. Nothing is taken from a file that cannot be read or is refused.
FileReading readStoredTraceFile(const QString& path, ZynStoredTraces& traces)
{
    FileReading reading;
    QFile file(path);
    if (path.isEmpty() || !file.exists()) {
        reading.outcome = Outcome::Missing;
        return reading;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        reading.outcome = Outcome::Unreadable;
        reading.error = QStringLiteral("cannot open the file: %1").arg(file.errorString());
        return reading;
    }
    if (file.size() > ZynXmlDocument::MaxDocumentBytes) {
        reading.outcome = Outcome::TooLarge;
        reading.error = QStringLiteral("it takes %1 bytes, more than the limit of %2 bytes")
                            .arg(file.size())
                            .arg(ZynXmlDocument::MaxDocumentBytes);
        return reading;
    }
    const qint64 longest = longestTextRun(file);
    if (longest < 0 || !file.seek(0)) {
        reading.outcome = Outcome::Unreadable;
        reading.error = QStringLiteral("cannot read the file: %1").arg(file.errorString());
        return reading;
    }
    if (longest > maxTextBytes) {
        reading.outcome = Outcome::TooLarge;
        reading.error = QStringLiteral("it holds a text of more than %1 MiB, longer than any stored trace")
                            .arg(maxTextBytes >> 20);
        return reading;
    }

    QXmlStreamReader xml(&file);
    QMap<int, QString> names;
    QHash<int, std::shared_ptr<Data>> data;
    QSet<int> dataSeen;
    QSet<int> entriesSeen;
    QMap<int, QString> leftOut; // data elements left out, by number, with the reason
    QString counterText;
    bool haveIndex = false;
    bool haveCounter = false;
    qint64 memory = 0;
    // The program writes no document type declaration; one could declare
    // entities whose expansion the bounds above do not see.
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
        if (xml.tokenType() == QXmlStreamReader::DTD) {
            reading.outcome = Outcome::Unreadable;
            reading.error = QStringLiteral("it holds a document type declaration");
            return reading;
        }
    }
    if (xml.isStartElement() && xml.name() == rootName) {
        while (xml.readNextStartElement()) {
            const int number = entryNumber(xml.name());
            if (xml.name() == indexName && !haveIndex) {
                haveIndex = true;
                QString text;
                while (xml.readNextStartElement()) {
                    const int entry = entryNumber(xml.name());
                    if (xml.name() == counterName && !haveCounter) {
                        haveCounter = true;
                        if (!readText(xml, counterText))
                            addProblem(reading, QStringLiteral("a damaged trace counter"));
                    } else if (entry > 0 && !entriesSeen.contains(entry)) {
                        // Only the first entry of a number counts, kept or not.
                        entriesSeen.insert(entry);
                        if (readText(xml, text) && entry <= ZynStoredTraces::MaxEntryNumber) {
                            names.insert(entry, text);
                            memory += entryBytes + 2 * qint64(text.size());
                        } else
                            addProblem(reading,
                                QStringLiteral(
                                    "entries beyond number %1 or with overlong names were left out")
                                    .arg(ZynStoredTraces::MaxEntryNumber));
                    } else {
                        xml.skipCurrentElement();
                    }
                    if (memory > ZynStoredTraces::MaxMemoryBytes)
                        return tooMuchMemory(reading);
                }
            } else if (number > 0 && number <= ZynStoredTraces::MaxEntryNumber
                && !dataSeen.contains(number)) {
                dataSeen.insert(number);
                auto element = std::make_shared<Data>();
                QString damage;
                if (readDataElement(xml, *element, damage)) {
                    memory += element->MemoryBytes();
                    data.insert(number, element);
                } else {
                    leftOut.insert(number, damage);
                    data.insert(number, nullptr);
                }
                if (memory > ZynStoredTraces::MaxMemoryBytes)
                    return tooMuchMemory(reading);
            } else {
                xml.skipCurrentElement();
            }
        }
    } else if (!xml.hasError()) {
        reading.outcome = Outcome::Unreadable;
        reading.error = QStringLiteral("its root element is not %1").arg(rootName);
        return reading;
    }
    if (xml.hasError()) {
        reading.outcome = Outcome::Unreadable;
        reading.error = QStringLiteral("%1 at line %2, column %3")
                            .arg(xml.errorString())
                            .arg(xml.lineNumber())
                            .arg(xml.columnNumber());
        return reading;
    }

    // Named as the trace list names them (the index usually comes first).
    for (auto it = leftOut.cbegin(); it != leftOut.cend(); ++it)
        addProblem(reading,
            QStringLiteral("the stored trace \"%1\" was left out: it holds %2")
                .arg(names.contains(it.key()) ? names.value(it.key()).left(maxShownNameLength)
                                              : QStringLiteral("number %1").arg(it.key()),
                    it.value()));
    QVector<ZynStoredTraces::Entry> entries;
    int largest = 0;
    // An entry without its data element is a trace without data: they share one.
    const auto noData = std::make_shared<Data>();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        std::shared_ptr<Data> values = data.contains(it.key()) ? data.value(it.key()) : noData;
        if (!values)
            continue;
        entries.append({ it.key(), it.value(), values });
        largest = it.key();
    }
    // Empty or not a number: 0. A count beyond any entry number the file may
    // hold counts the entries present.
    bool counterRead = false;
    const QString counterDigits = counterText.trimmed();
    const qint64 counter = counterDigits.toLongLong(&counterRead);
    int kept = counterRead && counter > 0 ? int(qMin<qint64>(counter, ZynStoredTraces::MaxEntryNumber)) : 0;
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    const bool beyond = counterRead ? counter > ZynStoredTraces::MaxEntryNumber
                                    : digits.match(counterDigits).hasMatch(); // too many digits for a number
    if (beyond) {
        addProblem(
            reading, QStringLiteral("the trace counter %1 was set to %2").arg(counterDigits).arg(largest));
        kept = largest;
    }
    traces.Clear();
    traces.SetCounter(kept);
    traces.SetEntries(entries);
    return reading;
}

// Writes the file whole from `traces`; the old file stays when anything
// fails, or when the file would be larger than a project part may be.
bool writeStoredTraceFile(const ZynStoredTraces& traces, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Error: Cannot write file ") + file.errorString());
        return false;
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartElement(rootName);
    xml.writeStartElement(indexName);
    xml.writeTextElement(counterName, QString::number(traces.Counter()));
    for (const ZynStoredTraces::Entry& entry : traces.Entries())
        xml.writeTextElement(entryTag(entry.number), entry.name);
    xml.writeEndElement();
    const QStringList& names = dataElementNames();
    for (const ZynStoredTraces::Entry& entry : traces.Entries()) {
        xml.writeStartElement(entryTag(entry.number));
        const QStringList texts = formatData(*entry.data);
        for (int i = 0; i < names.size(); ++i) {
            if (texts.at(i).isEmpty())
                xml.writeEmptyElement(names.at(i));
            else
                xml.writeTextElement(names.at(i), texts.at(i));
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    bool written = !xml.hasError();
    if (written && file.size() > ZynXmlDocument::MaxDocumentBytes) {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("The stored traces would take more than the %1 bytes a project part may hold")
                .arg(ZynXmlDocument::MaxDocumentBytes));
        written = false;
    }
    written = written && file.commit();
    if (!written) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Error: Cannot write file ") + file.errorString());
        file.cancelWriting();
    }
    return written;
}

// The project's stored traces, read from its file at their first use when
// the opening did not read them. Null without viewer data.
ZynStoredTraces* loadedStore(ZynProject* project)
{
    ZynStoredTraces* traces = storeOf(project);
    if (!traces || traces->IsLoaded())
        return traces;
    const QString path = storedTracePath(project);
    const FileReading reading = readStoredTraceFile(path, *traces);
    if (reading.outcome == Outcome::Unreadable || reading.outcome == Outcome::TooLarge) {
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Error: Cannot read file") + reading.error);
        traces->Clear();
    }
    traces->SetLoaded(true);
    return traces;
}

// Applies `change` to a copy of the stored traces and writes the file from
// it; the project's record takes the copy only when the file was written.
template <typename Change> bool changeStore(ZynProject* project, Change change)
{
    ZynStoredTraces* traces = loadedStore(project);
    const QString path = storedTracePath(project);
    if (!traces || path.isEmpty())
        return false;
    ZynStoredTraces changed = *traces;
    if (!change(changed))
        return false;
    if (!writeStoredTraceFile(changed, path))
        return false;
    *traces = changed;
    return true;
}

// A data element read from a DOM element, as the stream reader reads one.
Data dataFromElement(const QDomElement& element)
{
    Data data;
    const QStringList& names = dataElementNames();
    for (int field = 0; field < names.size(); ++field)
        setField(data, field, element.firstChildElement(names.at(field)).text());
    return data;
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
    if (!trace || !spectra)
        return QStringList();
    return QStringList(trace->GetTraceName()) + formatData(ZynStoredTraceData::FromRecords(*trace, *spectra));
}

bool ZynMeasurementViewerXMLParser::AddTrace(
    ZynProject* project, const ZynMeasurementTrace* trace, const ZynHeadroomTrace* spectra)
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> AddTrace"));
    if (!trace || !spectra)
        return false;
    auto data = std::make_shared<const ZynStoredTraceData>(ZynStoredTraceData::FromRecords(*trace, *spectra));
    const QString name = trace->GetTraceName();
    return changeStore(project, [&](ZynStoredTraces& traces) {
        // The counter becomes one more; the entry takes the next free number from there.
        const int counter = traces.Counter() + 1;
        int number = counter;
        while (traces.HasNumber(number))
            ++number;
        if (number > ZynStoredTraces::MaxEntryNumber)
            return false;
        traces.SetCounter(counter);
        traces.Append({ number, name, data });
        // What could not be opened again is not stored.
        if (traces.OpeningBytes() + data->RecordBytes() > ZynStoredTraces::MaxMemoryBytes) {
            ZynLog(ZYN_LOG_ERROR,
                QStringLiteral(
                    "The trace \"%1\" is not stored: the stored traces would take more than %2 MiB")
                    .arg(name)
                    .arg(ZynStoredTraces::MaxMemoryBytes >> 20));
            return false;
        }
        return true;
    });
}

bool ZynMeasurementViewerXMLParser::DeleteTraces(ZynProject* project, const QStringList& names)
{
    const QString path = storedTracePath(project);
    ZynStoredTraces* traces = loadedStore(project);
    if (path.isEmpty() || !traces)
        return false;
    // Nothing to delete without a file.
    if (!QFileInfo::exists(path) && traces->Entries().isEmpty())
        return true;
    return changeStore(project, [&names](ZynStoredTraces& changed) {
        changed.RemoveNamed(names);
        return true;
    });
}

bool ZynMeasurementViewerXMLParser::RenameTraces(ZynProject* project, const QMap<QString, QString>& renames)
{
    return changeStore(project, [&renames](ZynStoredTraces& changed) {
        changed.Rename(renames);
        return true;
    });
}

QVector<QString> ZynMeasurementViewerXMLParser::GetStoredTraceList(ZynProject* project)
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> ZynMeasurementViewerXMLParser::GetStoredTraceList"));
    const ZynStoredTraces* traces = loadedStore(project);
    if (!traces)
        return QVector<QString>();
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- ZynMeasurementViewerXMLParser::GetStoredTraceList"));
    return traces->StoredNames();
}

bool ZynMeasurementViewerXMLParser::GetStoredTrace(ZynProject* project, const QString& name)
{
    const ZynStoredTraces* traces = loadedStore(project);
    const ZynStoredTraces::Entry* entry = traces ? traces->Find(name) : nullptr;
    if (!entry)
        return false;
    ZynMeasurementViewerData* data = project->GetMeasurementViewerData();
    ZynMeasurementTrace* trace = entry->data->MakeTrace(name);
    if (!data->GetSettings()->SetTrace(name, trace))
        delete trace;
    ZynHeadroomTrace* spectra = entry->data->MakeSpectra(name);
    if (!data->GetHeadroom()->SetHeadroomTrace(name, spectra))
        delete spectra;
    return true;
}

bool ZynMeasurementViewerXMLParser::ReadStoredTraces(ZynProject* project, const QString& path)
{
    ZynStoredTraces* traces = storeOf(project);
    ZynStoredTraces read;
    const FileReading reading = readStoredTraceFile(path, read);
    if (reading.outcome == Outcome::TooLarge)
        throw ZynPartRefused {
            QStringLiteral("the part \"%1\" cannot be read: %2").arg(StoredTraceFileName(), reading.error)
        };
    if (reading.outcome != Outcome::Read) {
        if (reading.outcome == Outcome::Unreadable)
            ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Error: Cannot read file") + reading.error);
        if (traces) {
            traces->Clear();
            traces->SetLoaded(true);
            // An unreadable file is replaced by an empty one, so that the next save keeps no damage.
            if (reading.outcome == Outcome::Unreadable) {
                traces->SetReadProblem(reading.error, true);
                writeStoredTraceFile(*traces, path);
            }
        }
        return false;
    }
    if (!traces)
        return true;
    // The live traces become records at once: they count against the bound as such.
    if (read.OpeningBytes() > ZynStoredTraces::MaxMemoryBytes)
        throw ZynPartRefused { QStringLiteral("the part \"%1\" cannot be read: its traces would take more "
                                              "than %2 MiB in memory")
                                   .arg(StoredTraceFileName())
                                   .arg(ZynStoredTraces::MaxMemoryBytes >> 20) };
    *traces = read;
    traces->SetLoaded(true);
    traces->SetReadProblem(reading.problem);
    // What was left out is left out of the saved file too.
    if (!reading.problem.isEmpty())
        writeStoredTraceFile(*traces, path);

    ZynMeasurementViewerData* data = project->GetMeasurementViewerData();
    for (const ZynStoredTraces::Entry& entry : traces->Entries()) {
        if (entry.number > traces->Counter())
            break;
        if (!entry.name.startsWith(QLatin1String("Live Trace")))
            continue;
        ZynMeasurementTrace* trace = entry.data->MakeTrace(entry.name);
        if (!data->GetSettings()->SetTrace(entry.name, trace))
            delete trace;
        ZynHeadroomTrace* spectra = entry.data->MakeSpectra(entry.name);
        if (!data->GetHeadroom()->SetHeadroomTrace(spectra->GetTraceName(), spectra))
            delete spectra;
    }
    return true;
}

ZynMeasurementTrace* ZynMeasurementViewerXMLParser::ReadTraceResponse(
    const QDomElement& element, const QString& name) const
{
    return dataFromElement(element).MakeTrace(name);
}

ZynHeadroomTrace* ZynMeasurementViewerXMLParser::ReadTraceSpectra(
    const QDomElement& element, const QString& name) const
{
    return dataFromElement(element).MakeSpectra(name);
}
