// "measurementviewer.xml": the viewer's plot settings, microphone delays,
// headroom options, view flags and trace-table rows of a project.
#include "io/project/ZynMeasurementViewerXMLParser.h"

#include "io/project/ZynMeasurementViewerXmlForms.h"
#include "io/project/ZynProjectPartHandlers.h"

#include "common/ZynTrace.h"
#include "common/ZynXmlDocument.h"
#include "measurement/ZynIfftWindows.h"
#include "measurement/ZynMeasurementAxes.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

using Settings = ZynMeasurementViewerSettings;
using Headroom = ZynHeadroomSettings;

// Ties one XML element name to the getter and setter of a record's value, so the writer and the
// reader loop over the same tables and agree on names. A value added to a table is written and
// read without further code, except for the headroom read tables, which the writer does not visit.
template <typename Record, typename Value> struct Field
{
    // Has to point at text that outlives the table; the entries below use string literals.
    const char* element;
    // A plain function pointer, so the lambda behind it may capture nothing and gets the record as
    // its argument.
    Value (*get)(const Record&);
    void (*set)(Record&, const Value&);
};

// Builds one table entry by pasting `Name` into `Get##Name` and `Set##Name`. The element text is
// given separately because it can differ from the member's name, and changing it would change the
// file format. The lambdas also bridge accessors whose exact parameter types differ from `Value`.
#define ZYN_FIELD(Record, Value, element, Name)                                                              \
    Field<Record, Value>                                                                                     \
    {                                                                                                        \
        element, [](const Record& r) -> Value { return r.Get##Name(); },                                     \
            [](Record& r, const Value& v) { r.Set##Name(v); }                                                \
    }

// The elements of `Ifft` in file order: flags, texts, the inverted flag (its
// own form), texts, then the 24 range-widget integers.
const Field<Settings, bool> ifftFlags[] = {
    ZYN_FIELD(Settings, bool, "IsMaxResultPlot", IsMaxResultPlot),
    ZYN_FIELD(Settings, bool, "IsMaxRoomProcessorPlot", IsMaxRoomProcessorPlot),
    ZYN_FIELD(Settings, bool, "IsMaxPhasePlot", IsMaxPhasePlot),
    ZYN_FIELD(Settings, bool, "IsMaxImpulsePlot", IsMaxImpulsePlot),
};
// These texts stand apart from the later ones because `processorInverted` is written between the
// two groups. The order of entries matters only to the written file, since the reader finds
// elements by name.
const Field<Settings, QString> ifftTextsBeforeInverted[] = {
    ZYN_FIELD(Settings, QString, "frequencyResponse1", FrequencyResponse1),
    ZYN_FIELD(Settings, QString, "frequencyResponse2", FrequencyResponse2),
    ZYN_FIELD(Settings, QString, "frequencyResponse3", FrequencyResponse3),
    ZYN_FIELD(Settings, QString, "frequencyResponse4", FrequencyResponse4),
    ZYN_FIELD(Settings, QString, "ifftAnalysisTime", IfftAnalysisTime),
};
const Field<Settings, QString> ifftTextsAfterInverted[] = {
    ZYN_FIELD(Settings, QString, "smoothing", Smoothing),
    ZYN_FIELD(Settings, QString, "ResultXAxisRange", ResultXAxisRange),
    ZYN_FIELD(Settings, QString, "RoomProcessorXAxisRange", RoomProcessorXAxisRange),
    ZYN_FIELD(Settings, QString, "PhaseXAxisRange", PhaseXAxisRange),
    ZYN_FIELD(Settings, QString, "IfftXAxisRange", IfftXAxisRange),
    ZYN_FIELD(Settings, QString, "ResultYAxisRange", ResultYAxisRange),
    ZYN_FIELD(Settings, QString, "RoomProcessorYAxisRange", RoomProcessorYAxisRange),
    ZYN_FIELD(Settings, QString, "PhaseYAxisRange", PhaseYAxisRange),
    ZYN_FIELD(Settings, QString, "IfftYAxisRange", IfftYAxisRange),
    ZYN_FIELD(Settings, QString, "ResultYAxisResolution", ResultYAxisResolution),
    ZYN_FIELD(Settings, QString, "RoomProcessorYAxisResolution", RoomProcessorYAxisResolution),
    ZYN_FIELD(Settings, QString, "PhaseYAxisResolution", PhaseYAxisResolution),
    ZYN_FIELD(Settings, QString, "IfftYAxisResolution", IfftYAxisResolution),
    ZYN_FIELD(Settings, QString, "ResultIfftTime", ResultIfftTime),
    ZYN_FIELD(Settings, QString, "RoomProcessorIfftTime", RoomProcessorIfftTime),
    ZYN_FIELD(Settings, QString, "PhaseIfftTime", PhaseIfftTime),
    ZYN_FIELD(Settings, QString, "IfftTime", IfftTime),
    ZYN_FIELD(Settings, QString, "SelectedProcessor", SelectedProcessor),
    ZYN_FIELD(Settings, QString, "SelectedChannel", SelectedChannel),
};
// Three integers (MaxAmp, MaxVal, MinVal) for four plots, first for the result widgets and then
// for the room widgets: 3 * 4 * 2 = 24. The first three elements say `Result` once where the
// member says it twice; keep those spellings, because existing files are looked up by them.
const Field<Settings, int> ifftIntegers[] = {
    ZYN_FIELD(Settings, int, "WidgetResultMaxAmp", WidgetResultResultMaxAmp),
    ZYN_FIELD(Settings, int, "WidgetResultMaxVal", WidgetResultResultMaxVal),
    ZYN_FIELD(Settings, int, "WidgetResultMinVal", WidgetResultResultMinVal),
    ZYN_FIELD(Settings, int, "WidgetRoomProcResultMaxAmp", WidgetRoomProcResultMaxAmp),
    ZYN_FIELD(Settings, int, "WidgetRoomProcResultMaxVal", WidgetRoomProcResultMaxVal),
    ZYN_FIELD(Settings, int, "WidgetRoomProcResultMinVal", WidgetRoomProcResultMinVal),
    ZYN_FIELD(Settings, int, "WidgetPhaseResultMaxAmp", WidgetPhaseResultMaxAmp),
    ZYN_FIELD(Settings, int, "WidgetPhaseResultMaxVal", WidgetPhaseResultMaxVal),
    ZYN_FIELD(Settings, int, "WidgetPhaseResultMinVal", WidgetPhaseResultMinVal),
    ZYN_FIELD(Settings, int, "WidgetImpulseResultMaxAmp", WidgetImpulseResultMaxAmp),
    ZYN_FIELD(Settings, int, "WidgetImpulseResultMaxVal", WidgetImpulseResultMaxVal),
    ZYN_FIELD(Settings, int, "WidgetImpulseResultMinVal", WidgetImpulseResultMinVal),
    ZYN_FIELD(Settings, int, "WidgetResultRoomMaxAmp", WidgetResultRoomMaxAmp),
    ZYN_FIELD(Settings, int, "WidgetResultRoomMaxVal", WidgetResultRoomMaxVal),
    ZYN_FIELD(Settings, int, "WidgetResultRoomMinVal", WidgetResultRoomMinVal),
    ZYN_FIELD(Settings, int, "WidgetRoomProcRoomMaxAmp", WidgetRoomProcRoomMaxAmp),
    ZYN_FIELD(Settings, int, "WidgetRoomProcRoomMaxVal", WidgetRoomProcRoomMaxVal),
    ZYN_FIELD(Settings, int, "WidgetRoomProcRoomMinVal", WidgetRoomProcRoomMinVal),
    ZYN_FIELD(Settings, int, "WidgetPhaseRoomMaxAmp", WidgetPhaseRoomMaxAmp),
    ZYN_FIELD(Settings, int, "WidgetPhaseRoomMaxVal", WidgetPhaseRoomMaxVal),
    ZYN_FIELD(Settings, int, "WidgetPhaseRoomMinVal", WidgetPhaseRoomMinVal),
    ZYN_FIELD(Settings, int, "WidgetImpulseRoomMaxAmp", WidgetImpulseRoomMaxAmp),
    ZYN_FIELD(Settings, int, "WidgetImpulseRoomMaxVal", WidgetImpulseRoomMaxVal),
    ZYN_FIELD(Settings, int, "WidgetImpulseRoomMinVal", WidgetImpulseRoomMinVal),
};

// `Headroom` as written; `CompensateGain` is read only outside the public mode.
const Field<Headroom, bool> headroomFlags[] = {
    ZYN_FIELD(Headroom, bool, "ShowRMSSpectrum", ShowRMSSpectrum),
    ZYN_FIELD(Headroom, bool, "ShowRMSSpectrumMax", ShowRMSSpectrumMax),
    ZYN_FIELD(Headroom, bool, "ShowPeakSpectrum", ShowPeakSpectrum),
    ZYN_FIELD(Headroom, bool, "ShowPeakSpectrumMax", ShowPeakSpectrumMax),
};
// Kept out of the flag table because reading it depends on the application mode. The writer and
// the reader share this constant, so the name cannot drift between them.
const char* const compensateGainElement = "CompensateGain";
// Accepted when present, never written.
const Field<Headroom, QString> headroomReadTexts[] = {
    ZYN_FIELD(Headroom, QString, "HeadRoomXAxisRange", HeadRoomXAxisRange),
    ZYN_FIELD(Headroom, QString, "HeadRoomYAxisRange", HeadRoomYAxisRange),
    ZYN_FIELD(Headroom, QString, "HeadRoomYAxisResolution", HeadRoomYAxisResolution),
};
// These go through `decibels` when read, just as the integers of `Ifft` do.
const Field<Headroom, int> headroomReadIntegers[] = {
    ZYN_FIELD(Headroom, int, "WidgetHeadRoomMaxAmp", WidgetHeadRoomMaxAmp),
    ZYN_FIELD(Headroom, int, "WidgetHeadRoomMaxVal", WidgetHeadRoomMaxVal),
    ZYN_FIELD(Headroom, int, "WidgetHeadRoomMinVal", WidgetHeadRoomMinVal),
};

#undef ZYN_FIELD

// Compared with the project's `applicationMode`. It also stands in when the project has no
// settings, so `CompensateGain` is then ignored.
constexpr int publicMode = 2;

// Values the reader takes only within the ranges the viewer offers; a text
// that is none of the viewer's choices leaves its field as it was, a
// number outside its range is clamped.
constexpr int decibelLimit = 1000; // the plots' working levels, in dB
// Bounds the delay of a microphone and also the result value of a live trace.
constexpr double maximumDelayMs = 1120.0; // the trace table's delay editor
// The range from here to the highest level includes 0, which `boundedNumber` returns for unusable
// text, so that fallback is itself a permitted level.
constexpr double lowestSignalLevel = -90.0; // the tool bar's generator level
constexpr double highestSignalLevel = 50.0;
constexpr int offsetLimit = 150; // the trace table's offset editors
// The result offset is the sum of the two, and the room offset may be
// derived from the result and processor offsets.
constexpr int derivedOffsetLimit = 2 * offsetLimit;
// A room offset of up to 300 plus a processor offset of up to 150 gives 450. A tighter bound would
// change a result offset that the table itself can produce.
constexpr int resultOffsetLimit = 3 * offsetLimit;

// Tells whether a `frequencyResponse` element names something a plot can show. The match is exact,
// including case and the spaces around the plus sign.
bool isPlotContent(const QString& text)
{
    // Built once, at the first call. A plot content added to the viewer has to be added here too,
    // or a saved project that uses it loads with that plot's field unchanged.
    static const QStringList contents { QStringLiteral("Result Amplitude"), QStringLiteral("Result Phase"),
        QStringLiteral("Room + Processor Amplitude"), QStringLiteral("Room + Processor Phase"),
        QStringLiteral("Room Amplitude"), QStringLiteral("Room Phase"), QStringLiteral("Processor Amplitude"),
        QStringLiteral("Processor Phase"), QStringLiteral("IFFT") };
    return contents.contains(text);
}

// Whether the viewer can take `text` for the element; an empty text stands
// for an absent element and is always taken.
bool acceptedText(const QString& element, const QString& text)
{
    // Tested first because the checks below would reject an empty text, and an absent `Ifft`
    // element could then no longer clear its field.
    if (text.isEmpty())
        return true;
    if (element.startsWith(QLatin1String("frequencyResponse")))
        return isPlotContent(text);
    // Needs its own test: the name ends in `AnalysisTime`, so the `IfftTime` suffix test further
    // down does not catch it.
    if (element == QLatin1String("ifftAnalysisTime"))
        return !IfftAnalysisWindowName(text).isEmpty();
    if (element == QLatin1String("smoothing"))
        return text == QLatin1String("No Smoothing") || text == QLatin1String("1/3 Octave Smoothing")
            || text == QLatin1String("1/6 Octave Smoothing");
    // The suffix tests serve both groups of the file: `ResultXAxisRange` of `Ifft` and
    // `HeadRoomXAxisRange` of `Headroom` pass through the same check.
    if (element.endsWith(QLatin1String("XAxisRange")))
        return FrequencyRangeOf(text, true, nullptr, nullptr) >= 0;
    if (element.endsWith(QLatin1String("YAxisRange")))
        return IsAmplitudeSpan(LeadingNumber(text));
    // Phase plots keep 60 dB per division, impulse plots 1.
    if (element.endsWith(QLatin1String("YAxisResolution")))
        return IsAmplitudeResolution(LeadingNumber(text)) || LeadingNumber(text) == 60;
    if (element.endsWith(QLatin1String("IfftTime")))
        return IfftWindowIndex(text) >= 0;
    if (element == QLatin1String("selectedNoise"))
        return text == QLatin1String("Pink Noise - dB(V)") || text == QLatin1String("R-Noise - dB")
            || text == QLatin1String("Music-Noise - dB");
    // Of the elements in the tables, `SelectedProcessor` and `SelectedChannel` get this far; they
    // are free names with no fixed list to compare against.
    return true;
}

// Text that is no whole number, an absent element included, becomes 0 because `toInt` returns 0 on
// failure. Otherwise the value is clamped: "2500" gives 1000, "-40" stays -40, and "12.5" gives 0.
int decibels(const QString& text)
{
    return qBound(-decibelLimit, text.toInt(), decibelLimit);
}

// A finite number within [lowest, highest]; 0 for text that is no finite number.
double boundedNumber(const QString& text, double lowest, double highest)
{
    const double value = text.toDouble();
    return std::isfinite(value) ? qBound(lowest, value, highest) : 0.0;
}

// The counterpart of `readFlag`; the two must keep the same spelling or saved flags would come
// back as false.
QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
// Only the exact text "true" sets a flag. "True", "1" and an absent element all read as false,
// which is why callers that must keep a missing value ask `hasChild` first.
bool readFlag(const QString& text)
{
    return text == QLatin1String("true");
}
// Looks at direct children only and takes the first of that name. An absent child and an empty one
// both give empty text, and a null parent is allowed.
QString childText(const QDomElement& parent, const char* name)
{
    return parent.firstChildElement(QLatin1String(name)).text();
}
bool hasChild(const QDomElement& parent, const char* name)
{
    return !parent.firstChildElement(QLatin1String(name)).isNull();
}

// Writes one table row under its index, which is the map key and not part of the row itself.
// `readConfiguredTraces` takes the elements back by name.
void writeConfiguredTrace(
    QXmlStreamWriter& xml, int index, const ZynConfiguredTrace& row, const Settings& settings)
{
    using ZynMeasurementXml::FormatNumber;
    xml.writeStartElement(QStringLiteral("ConfiguredTrace"));
    xml.writeTextElement(QStringLiteral("index"), QString::number(index));
    xml.writeTextElement(QStringLiteral("traceName"), row.GetTraceName());
    xml.writeTextElement(QStringLiteral("frequencyVisible"), flagText(row.GetFrequencyVisible()));
    xml.writeTextElement(QStringLiteral("headRoomVisible"), flagText(row.GetHeadRoomVisible()));
    xml.writeTextElement(QStringLiteral("isLive"), flagText(row.GetIsLive()));
    // `QColor::name()` gives the form "#rrggbb", so an alpha value is not kept in the file.
    xml.writeTextElement(QStringLiteral("traceColor"), row.GetTraceColor().name());
    xml.writeTextElement(QStringLiteral("roomOffset"), QString::number(row.GetRoomOffset()));
    xml.writeTextElement(QStringLiteral("processorOffset"), QString::number(row.GetProcessorOffset()));
    xml.writeTextElement(QStringLiteral("resultOffset"), QString::number(row.GetResultOffset()));
    // The microphone and the result value belong to the measurement trace, not to the row, so they
    // are looked up by the row's name. If the settings hold no such trace, both elements are left
    // out and read back as an empty name and 0.
    if (row.GetIsLive()) {
        if (const ZynMeasurementTrace* trace = settings.GetTrace(row.GetTraceName())) {
            xml.writeTextElement(QStringLiteral("micName"), trace->GetMicName());
            xml.writeTextElement(QStringLiteral("resultValue"), FormatNumber(trace->GetResultValue()));
        }
    }
    xml.writeEndElement();
}

// Writes the whole tree, start and end tag of the root included. The viewer data must hold both
// settings and headroom, as they are dereferenced at once.
void writeBody(QXmlStreamWriter& xml, const ZynMeasurementViewerData& data)
{
    using ZynMeasurementXml::FormatNumber;
    const Settings& settings = *data.GetSettings();
    const Headroom& headroom = *data.GetHeadroom();
    xml.writeStartElement(QStringLiteral("MeasurementViewer"));

    xml.writeStartElement(QStringLiteral("Ifft"));
    for (const auto& field : ifftFlags)
        xml.writeTextElement(QLatin1String(field.element), flagText(field.get(settings)));
    for (const auto& field : ifftTextsBeforeInverted)
        xml.writeTextElement(QLatin1String(field.element), field.get(settings));
    // This flag is stored as "1" or "0", unlike the others; `readSettings` compares with "1", so
    // writing "true" here would read back as not inverted.
    xml.writeTextElement(QStringLiteral("processorInverted"),
        settings.GetProcessorInverted() ? QStringLiteral("1") : QStringLiteral("0"));
    for (const auto& field : ifftTextsAfterInverted)
        xml.writeTextElement(QLatin1String(field.element), field.get(settings));
    for (const auto& field : ifftIntegers)
        xml.writeTextElement(QLatin1String(field.element), QString::number(field.get(settings)));
    xml.writeEndElement();

    // Held in a local so that the begin and end iterators below come from the same container.
    const ZynMicrophoneDelays delays = settings.GetMicrophoneDelayList();
    // An empty list writes no group at all. On reading, a missing group leaves the current delays
    // alone, so an empty list does not clear them.
    if (!delays.isEmpty()) {
        xml.writeStartElement(QStringLiteral("MicrophoneDelayList"));
        // Informative only: `readDelays` walks the entries and does not use this count.
        xml.writeTextElement(QStringLiteral("NumberOfMicrophoneDelayList"), QString::number(delays.size()));
        for (auto delay = delays.constBegin(); delay != delays.constEnd(); ++delay) {
            // Each entry has the same element name as the group around it. The reader depends on
            // this nesting: it finds the group under the root and the entries under the group.
            xml.writeStartElement(QStringLiteral("MicrophoneDelayList"));
            xml.writeTextElement(QStringLiteral("microphoneName"), delay.key());
            xml.writeTextElement(QStringLiteral("delay"), FormatNumber(delay.value()));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }

    xml.writeStartElement(QStringLiteral("Headroom"));
    for (const auto& field : headroomFlags)
        xml.writeTextElement(QLatin1String(field.element), flagText(field.get(headroom)));
    // Written in every mode, although a reader in the public mode skips it.
    xml.writeTextElement(QLatin1String(compensateGainElement), flagText(headroom.GetCompensateGain()));
    xml.writeTextElement(QStringLiteral("selectedNoise"), headroom.GetSelectedNoise());
    xml.writeTextElement(QStringLiteral("SignalLevel"), FormatNumber(headroom.GetSignalLevel()));
    xml.writeEndElement();

    xml.writeTextElement(QStringLiteral("zoom"), flagText(data.GetZoom()));
    xml.writeTextElement(QStringLiteral("linkAll"), flagText(data.GetLinkAll()));
    xml.writeTextElement(QStringLiteral("pan"), flagText(data.GetPan()));

    const QMap<int, ZynConfiguredTrace> rows = data.GetConfiguredTraces();
    // As with the delays, no group is written for an empty table, and reading such a file keeps
    // the rows already present.
    if (!rows.isEmpty()) {
        xml.writeStartElement(QStringLiteral("ConfiguredTraces"));
        for (auto row = rows.constBegin(); row != rows.constEnd(); ++row)
            writeConfiguredTrace(xml, row.key(), row.value(), settings);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Unlike `readHeadroom`, this resets what the file lacks: flags become false, texts empty and
// integers 0. A null `ifft` element therefore clears the whole group.
void readSettings(const QDomElement& ifft, Settings& settings)
{
    // Every value of `Ifft` is taken, an absent one as empty text.
    for (const auto& field : ifftFlags)
        field.set(settings, readFlag(childText(ifft, field.element)));
    // Three outcomes for a text: a known choice is stored, an absent or empty one clears the
    // field, and an unknown one leaves the field as it was.
    const auto setText = [&ifft, &settings](const Field<Settings, QString>& field) {
        const QString text = childText(ifft, field.element);
        if (acceptedText(QLatin1String(field.element), text))
            field.set(settings, text);
    };
    for (const auto& field : ifftTextsBeforeInverted)
        setText(field);
    settings.SetProcessorInverted(childText(ifft, "processorInverted") == QLatin1String("1"));
    for (const auto& field : ifftTextsAfterInverted)
        setText(field);
    for (const auto& field : ifftIntegers)
        field.set(settings, decibels(childText(ifft, field.element)));
    // The writer here produces no `IsPredicted` element, so reading a file it wrote sets this to
    // false.
    settings.SetIsPredicted(childText(ifft, "IsPredicted").toInt() == 1);
}

void readHeadroom(const QDomElement& element, Headroom& headroom, int applicationMode)
{
    // Only what is present; the rest keeps its value.
    for (const auto& field : headroomFlags) {
        if (hasChild(element, field.element))
            field.set(headroom, readFlag(childText(element, field.element)));
    }
    // In the public mode the stored flag is passed over and the current setting stays.
    if (applicationMode != publicMode && hasChild(element, compensateGainElement))
        headroom.SetCompensateGain(readFlag(childText(element, compensateGainElement)));
    // An element that is present but empty passes `acceptedText` and clears the selection; an
    // absent one does not.
    if (hasChild(element, "selectedNoise")
        && acceptedText(QStringLiteral("selectedNoise"), childText(element, "selectedNoise")))
        headroom.SetSelectedNoise(childText(element, "selectedNoise"));
    if (hasChild(element, "SignalLevel"))
        headroom.SetSignalLevel(
            boundedNumber(childText(element, "SignalLevel"), lowestSignalLevel, highestSignalLevel));
    for (const auto& field : headroomReadTexts) {
        if (hasChild(element, field.element)
            && acceptedText(QLatin1String(field.element), childText(element, field.element)))
            field.set(headroom, childText(element, field.element));
    }
    for (const auto& field : headroomReadIntegers) {
        if (hasChild(element, field.element))
            field.set(headroom, decibels(childText(element, field.element)));
    }
}

// Gives a new list that replaces the current one as a whole, so microphones the file does not
// mention lose their delay. A delay of "-5" becomes 0 and "2000" becomes 1120.
ZynMicrophoneDelays readDelays(const QDomElement& group)
{
    ZynMicrophoneDelays delays;
    for (QDomElement entry = group.firstChildElement(QStringLiteral("MicrophoneDelayList")); !entry.isNull();
         entry = entry.nextSiblingElement(QStringLiteral("MicrophoneDelayList")))
        delays.insert(childText(entry, "microphoneName"),
            boundedNumber(childText(entry, "delay"), 0.0, maximumDelayMs));
    return delays;
}

// The rows of the file merged into the current ones; live rows get their trace
// and headroom records and name their microphone for the prediction.
void readConfiguredTraces(const QDomElement& group, ZynMeasurementViewerData& data, ZynProject& project)
{
    Settings& settings = *data.GetSettings();
    Headroom& headroom = *data.GetHeadroom();
    QMap<int, ZynConfiguredTrace> rows = data.GetConfiguredTraces();
    QStringList microphones;
    // Takes each child element as a row whatever its tag is called.
    for (QDomElement element = group.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        // A row the table cannot hold is dropped; a text that is no number is row 0.
        bool isNumber = false;
        // Read as 64 bits so that an index such as 3000000000 is recognised as a number and
        // dropped below. With `toInt` it would fail to convert and overwrite row 0.
        const qint64 number = childText(element, "index").toLongLong(&isNumber);
        // The upper bound also limits the gap filling at the end, which would otherwise create a
        // row for each index up to the largest one in the file.
        if (isNumber && (number < 0 || number >= ZynMeasurementViewerData::MaxConfiguredTraces))
            continue;
        const int index = isNumber ? int(number) : 0;
        // Starts from a fresh row, so values the file lacks do not come from the row being
        // replaced: flags turn false, offsets 0, and the colour becomes invalid.
        ZynConfiguredTrace row;
        row.SetTraceName(childText(element, "traceName"));
        row.SetFrequencyVisible(readFlag(childText(element, "frequencyVisible")));
        row.SetHeadRoomVisible(readFlag(childText(element, "headRoomVisible")));
        row.SetIsLive(readFlag(childText(element, "isLive")));
        row.SetTraceColor(QColor(childText(element, "traceColor")));
        row.SetRoomOffset(
            qBound(-derivedOffsetLimit, childText(element, "roomOffset").toInt(), derivedOffsetLimit));
        row.SetProcessorOffset(
            qBound(-offsetLimit, childText(element, "processorOffset").toInt(), offsetLimit));
        row.SetResultOffset(
            qBound(-resultOffsetLimit, childText(element, "resultOffset").toInt(), resultOffsetLimit));
        // Replaces a current row with the same index, and a later row in the file replaces an
        // earlier one. Rows at other indices stay.
        rows.insert(index, row);
        if (!row.GetIsLive())
            continue;

        const QString name = row.GetTraceName();
        const QString microphone = childText(element, "micName");
        // Collected in file order for live rows only. Duplicates and empty names are kept.
        microphones << microphone;
        // An existing trace is reused, so only the values set below change and its other data
        // stays. Two live rows of the same name therefore share one trace, and the later row's
        // values win.
        if (!settings.HasTrace(name))
            settings.SetTrace(name, new ZynMeasurementTrace);
        if (ZynMeasurementTrace* trace = settings.GetTrace(name)) {
            trace->SetTraceName(name);
            trace->SetMicName(microphone);
            // Held to the same range as a microphone delay, 0 to 1120.
            trace->SetResultValue(boundedNumber(childText(element, "resultValue"), 0.0, maximumDelayMs));
            // The processor and channel come from the current selection, not from the row, so
            // `readSettings` must have run before this.
            trace->SetProcName(settings.GetSelectedProcessor());
            trace->SetChanName(settings.GetSelectedChannel());
        }
        // The headroom record is kept under the same name as the measurement trace, so one row
        // name leads to both.
        if (!headroom.HasHeadroomTrace(name))
            headroom.SetHeadroomTrace(name, new ZynHeadroomTrace);
        if (ZynHeadroomTrace* spectra = headroom.GetHeadroomTrace(name)) {
            spectra->SetTraceName(name);
            spectra->SetMicName(microphone);
        }
    }
    // The table's rows are the indices 0 to the last: a gap is an empty row.
    if (!rows.isEmpty()) {
        // The last key does not move while the loop inserts, because the new keys are all below
        // it. Rows 0 and 3, for example, gain empty rows 1 and 2.
        for (int index = 0; index < rows.lastKey(); ++index) {
            if (!rows.contains(index))
                rows.insert(index, ZynConfiguredTrace());
        }
    }
    data.SetConfiguredTraces(rows);
    // Replaces the project's list even when no row was live, in which case it becomes empty.
    project.SetMicrophonesForPrediction(microphones);
}

} // namespace

// Returns false without touching the path when there is no project or no viewer data; otherwise
// the result is that of `ZynWriteXmlPart`, which calls back into `writeBody` for the content.
bool ZynMeasurementViewerXMLParser::WriteXMLData(ZynProject* project, const QString& path)
{
    const ZynMeasurementViewerData* data = project ? project->GetMeasurementViewerData() : nullptr;
    if (!data)
        return false;
    return ZynWriteXmlPart(
        path, [data](QXmlStreamWriter& xml) { writeBody(xml, *data); }, ZynXmlPartEnd::RootEndTagOnly);
}

// Loads the part into the project's existing viewer data. The `Ifft` group is applied in any case,
// while the other parts are applied only when their elements are present.
void ZynMeasurementViewerXMLParser::ReadXMLData(ZynProject* project, const QString& path)
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> ZynMeasurementViewerXMLParser:ReadXMLData"));
    QDomDocument document;
    QString error;
    // Parsing comes before any change, so a file that cannot be parsed leaves the viewer state as
    // it was. The caller gets no result; the failure shows only in the debug log.
    if (!ZynXmlDocument::ParseFile(path, document, &error)) {
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Error: Cannot read file") + error);
        return;
    }
    // With a different root element this is null, and so are the lookups below it: the `Ifft`
    // values are reset and the remaining steps are skipped.
    const QDomElement root = document.firstChildElement(QStringLiteral("MeasurementViewer"));
    ZynMeasurementViewerData* data = project ? project->GetMeasurementViewerData() : nullptr;
    if (data) {
        // Has to come before the configured traces, which copy the selected processor and channel
        // from these settings into the live traces.
        readSettings(root.firstChildElement(QStringLiteral("Ifft")), *data->GetSettings());
        const QDomElement headroom = root.firstChildElement(QStringLiteral("Headroom"));
        if (!headroom.isNull()) {
            const int mode = project->GetSettings() ? project->GetSettings()->applicationMode : publicMode;
            readHeadroom(headroom, *data->GetHeadroom(), mode);
        }
        // Tested for presence first, since `readFlag` would turn a missing element into false and
        // switch the view flag off.
        if (hasChild(root, "pan"))
            data->SetPan(readFlag(childText(root, "pan")));
        if (hasChild(root, "zoom"))
            data->SetZoom(readFlag(childText(root, "zoom")));
        if (hasChild(root, "linkAll"))
            data->SetLinkAll(readFlag(childText(root, "linkAll")));
        // Finds the outer group, because only direct children of the root are searched; the
        // entries of the same name lie one level deeper.
        const QDomElement delays = root.firstChildElement(QStringLiteral("MicrophoneDelayList"));
        if (!delays.isNull())
            data->GetSettings()->SetMicrophoneDelayList(readDelays(delays));
        const QDomElement rows = root.firstChildElement(QStringLiteral("ConfiguredTraces"));
        if (!rows.isNull())
            readConfiguredTraces(rows, *data, *project);
    }
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- ZynMeasurementViewerXMLParser:ReadXMLData"));
}
