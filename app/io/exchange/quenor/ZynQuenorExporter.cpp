/*
 * Writes a project's signal processors as one XML document, a Device element for each processor
 * found, holding a flat run of address and value pairs. Export runs the table set-up methods, then
 * hands each processor to WriteDevice, which uses the device type to choose between three output
 * writers with different address schemes and value formats. Those writers read the model's output
 * channels and share the small helpers in the unnamed namespace for formatting, addressing and
 * bounds checks. The XML writer is passed down through the calls, so the order of calls is the
 * order of the document.
 */
#include "io/exchange/quenor/ZynQuenorExporter.h"

#include "io/project/ZynProjectPartHandlers.h"
#include "model/project/ZynProject.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynShapingSettings.h"

#include <QXmlStreamWriter>

#include <functional>

namespace {

// The reciprocal of 0.3048, the exact length of a foot in metres.
constexpr double kFeetPerMetre = 3.280839895013124;
// An upper limit for the band loops, not a promised list length: a shorter list writes fewer
// points.
constexpr int kDelayIntegrationBands = 14;
constexpr int kBeamControlArrays = 4;

// Selects the address scheme and value format of a device's outputs. General is the fallback
// rather than a type of its own.
enum class Family { Ostrel, Aldren, General };

// The match is exact and case-sensitive, so "ALDREN 816" is Aldren while "Aldren 816" would come
// out as General. An unknown type is not an error; it is written with the general addresses.
Family familyOf(const QString& type)
{
    if (type == QLatin1String("Ostrel 616") || type == QLatin1String("Ostrel 616 AES"))
        return Family::Ostrel;
    if (type == QLatin1String("ALDREN 408") || type == QLatin1String("ALDREN 816")
        || type == QLatin1String("ALDREN 816 AES"))
        return Family::Aldren;
    return Family::General;
}

// Maps a model type to the name written in TypeName; types without an entry, "ALDREN 816" among
// them, pass through unchanged. Only TypeName takes the result. The family and band-count choices
// compare the model's own string, so they must not be given this one.
QString typeNameOf(const QString& type)
{
    if (type == QLatin1String("Ostrel 616"))
        return QStringLiteral("Marrick Ostrel 616");
    if (type == QLatin1String("Ostrel 616 AES"))
        return QStringLiteral("Marrick Ostrel 616 AES");
    if (type == QLatin1String("ALDREN 816 AES"))
        return QStringLiteral("Marrick ALDREN 816-AES3");
    return type;
}

// Six significant digits, locale-independent ("0.5", "1000", "1.23457e+06").
QString number(double value)
{
    // Six digits also hide the noise of a float widened to double: 0.1f arrives as 0.10000000149
    // and is written as "0.1".
    return QString::number(value, 'g', 6);
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The model holds enable and normal-polarity flags, the document bypass and
// invert states.
QString invertedFlag(bool value)
{
    return flag(!value);
}

// The feet come from the unrounded metres, and each figure is then rounded by itself. A distance
// of 10 gives 32.80839895, written as "10m /32.8084ft".
QString metresAndFeet(double metres)
{
    return number(metres) + QStringLiteral("m /") + number(metres * kFeetPerMetre) + QStringLiteral("ft");
}

// "100%" gives 1, "50%" 0.5: the first three characters of "100%", else the
// first two, as a base-10 integer (0 when not a number) over 100.
double gainFraction(const QString& percentage)
{
    // "100%" needs its own case because its first two characters would read as 10 and give 0.1
    // instead of 1.
    const QString digits = percentage == QLatin1String("100%") ? percentage.left(3) : percentage.left(2);
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    // The divisor is a double on purpose; with an integer 100, "50%" would divide to 0.
    return ok ? value / 100.0 : 0.0;
}

// Guards the list reads in the writers, which count bands from 1 and pass band - 1. A list that is
// too short then leaves points out instead of being read past its end. The template serves both
// QVector and QList.
template <typename List> bool holds(const List& list, int index)
{
    return index >= 0 && index < list.size();
}

// Writes two sibling elements with no element around the pair, so only their order ties a value to
// its address. Nothing may be written between the two. writeTextElement escapes markup characters,
// so labels can be passed as they are.
void point(QXmlStreamWriter& xml, const QString& address, const QString& value)
{
    xml.writeTextElement(QStringLiteral("Address"), address);
    xml.writeTextElement(QStringLiteral("Value"), value);
}

// Addresses of the Ostrel and general families.
QString outputAddress(int n, const char* suffix)
{
    // The suffix brings its own leading blank: 3 and " Mute" give "Output 3 Mute".
    return QStringLiteral("Output ") + QString::number(n) + QLatin1String(suffix);
}

// Parametric, all-pass and shaping bands share this form, each numbered from 1, and only the
// suffix tells them apart: output 3, band 2 and " Parametric Gain" give "Output 3 EQ 2 Parametric
// Gain".
QString bandAddress(int n, int band, const char* suffix)
{
    return QStringLiteral("Output %1 EQ %2").arg(n).arg(band) + QLatin1String(suffix);
}

// Addresses of the Aldren family.
QString aldrenOutput(int n, const char* suffix)
{
    // Here the suffix starts with a slash instead of a blank, as in "/processing/output/3/mute".
    return QStringLiteral("/processing/output/") + QString::number(n) + QLatin1String(suffix);
}

// Output 3, block "eq", band 2 and suffix "/gain" give "/processing/output/3/eq/2/gain". Each arg
// call fills the lowest marker left, so the calls must stay in the order output, block, band.
QString aldrenBlock(int n, const char* block, int band, const char* suffix)
{
    return QStringLiteral("/processing/output/%1/%2/%3").arg(n).arg(QLatin1String(block)).arg(band)
        + QLatin1String(suffix);
}

// Parametric bands 1..bands, four points each; missing entries write nothing.
void writeParametricBands(QXmlStreamWriter& xml, const ZynParametricEqSettings* parametric, int bands,
    const std::function<QString(int band, const char* suffix)>& address, const char* const suffixes[4])
{
    // A channel without a parametric record writes no band points; its channel-wide bypass is
    // written by the caller and does not depend on this.
    if (!parametric)
        return;
    // The four lists run in parallel, entry i describing band i + 1. Each is checked by itself, so
    // a short gain list drops only gain points and the band keeps its others.
    const QVector<bool> enabled = parametric->GetBandEnabled();
    const QVector<float> frequencies = parametric->GetBandFrequencies();
    const QVector<float> bandwidths = parametric->GetBandwidths();
    const QVector<float> gains = parametric->GetBandGains();
    for (int band = 1; band <= bands; ++band) {
        const int i = band - 1;
        // The positions in suffixes are fixed: 0 bypass, 1 frequency, 2 bandwidth, 3 gain. Both
        // suffix tables in this code follow that order, and swapping entries would put values
        // under the wrong address without an error.
        if (holds(enabled, i))
            point(xml, address(band, suffixes[0]), invertedFlag(enabled[i]));
        if (holds(frequencies, i))
            point(xml, address(band, suffixes[1]), number(frequencies[i]));
        if (holds(bandwidths, i))
            point(xml, address(band, suffixes[2]), number(bandwidths[i]));
        if (holds(gains, i))
            point(xml, address(band, suffixes[3]), number(gains[i]));
    }
}

// The channel's parametric switch and bands in the point-address scheme of the Ostrel and general outputs.
void writeChannelParametric(QXmlStreamWriter& xml, const ZynOutputChannel& output, int n, int bands)
{
    // This switch is held by the channel itself, so it is written even when there is no parametric
    // record.
    point(
        xml, outputAddress(n, " EQ Parametric Channel Bypass"), invertedFlag(output.GetParametricEnabled()));
    static const char* const suffixes[4]
        = { " Parametric Bypass", " Parametric Frequency", " Parametric Bandwidth", " Parametric Gain" };
    // The helper knows only band numbers; the lambda adds the output number, which lets the same
    // loop serve the path-style addresses too.
    writeParametricBands(
        xml, output.GetParametric(), bands,
        [n](int band, const char* suffix) { return bandAddress(n, band, suffix); }, suffixes);
}

} // namespace

// A null project returns false before ZynWriteXmlPart is called. Otherwise the result is whatever
// ZynWriteXmlPart returns, and the document body is produced by the callback given to it.
bool ZynQuenorExporter::Export(const ZynProject* project, const QString& path)
{
    if (!project)
        return false;
    return ZynWriteXmlPart(
        path,
        [this, project](QXmlStreamWriter& xml) {
            // These calls stay ahead of the device loop, whose writers turn model texts into
            // numbers through the Get...Id methods. They are made here and not in WriteDevice,
            // which is const and runs once per processor.
            InitProductPresets();
            InitHighPassTypes();
            InitLowPassTypes();
            InitSlopes();
            InitDelayUnits();
            xml.writeStartElement(QStringLiteral("Project"));
            const QStringList names = project->GetSignalProcessorNames(true);
            for (const QString& name : names) {
                // A listed name without a processor writes no Device.
                if (const ZynDeviceConfigurationSettings* processor = project->GetSignalProcessor(name))
                    WriteDevice(xml, *processor);
            }
            xml.writeEndElement();
        },
        ZynXmlPartEnd::RootEndTagOnly);
}

// Writes one complete Device element. GroupName and DeviceName both carry the device name. The
// output points come first, in channel order, followed by the beam control arrays for the Aldren
// family.
void ZynQuenorExporter::WriteDevice(
    QXmlStreamWriter& xml, const ZynDeviceConfigurationSettings& processor) const
{
    const QString type = processor.GetDeviceType();
    const Family family = familyOf(type);
    xml.writeStartElement(QStringLiteral("Device"));
    xml.writeTextElement(QStringLiteral("GroupName"), processor.GetDeviceName());
    xml.writeTextElement(QStringLiteral("DeviceName"), processor.GetDeviceName());
    xml.writeStartElement(QStringLiteral("DeviceType"));
    xml.writeTextElement(QStringLiteral("TypeName"), typeNameOf(type));
    xml.writeStartElement(QStringLiteral("ControlPoints"));

    const ZynOutputChannelMap* map = processor.GetOutputMap();
    const int outputs = processor.GetOutputCount();
    // The map test sits in the loop condition, so a processor without an output map still gets a
    // well-formed Device with its names and no output points.
    for (int index = 0; map && index < outputs; ++index) {
        const ZynOutputChannel* output = map->FindChannel(index);
        if (!output)
            continue;
        // Model channels count from 0, addresses from 1. The number follows the channel's
        // position, so when index 1 has no channel the document goes from output 1 to output 3
        // without renumbering.
        const int n = index + 1;
        switch (family) {
        case Family::Ostrel:
            // Within the family only the parametric band limit differs: 5 for the AES type, 10 for
            // the other.
            WriteOstrelOutput(xml, *output, n, type == QLatin1String("Ostrel 616 AES") ? 5 : 10);
            break;
        case Family::Aldren:
            WriteAldrenOutput(xml, *output, n);
            break;
        case Family::General: {
            // The VESK types share the general addresses but stop at 5 parametric bands; other
            // types in this family go up to 10.
            const bool vesk = type == QLatin1String("VESK 32") || type == QLatin1String("VESK 64")
                || type == QLatin1String("VESK 96");
            WriteGeneralOutput(xml, *output, n, vesk ? 5 : 10);
            break;
        }
        }
    }
    // These arrays belong to the processor and not to an output, so they are written once, after
    // the output loop.
    if (family == Family::Aldren)
        WriteBeamControlArrays(xml, processor);

    xml.writeEndElement(); // ControlPoints
    xml.writeEndElement(); // DeviceType
    xml.writeEndElement(); // Device
}

// Points come in four groups: channel settings, parametric bands, all-pass bands and shaping. Each
// group copes with its own missing record, so one absent record does not suppress the others.
void ZynQuenorExporter::WriteOstrelOutput(
    QXmlStreamWriter& xml, const ZynOutputChannel& output, int n, int parametricBands) const
{
    if (const ZynOutputChannelSettings* s = output.GetSettings()) {
        point(xml, outputAddress(n, " Label"), s->GetLabel());
        point(xml, outputAddress(n, " Mute"), flag(s->GetMuted()));
        point(xml, outputAddress(n, " EQ Bypass"), invertedFlag(output.GetEqualizationEnabled()));
        // The percentage goes out as a fraction: "75%" becomes "0.75".
        point(xml, outputAddress(n, " AtmosphericCompensation Gain"),
            number(gainFraction(s->GetAtmosCorrectionGainFactor())));
        point(xml, outputAddress(n, " Distance"), metresAndFeet(s->GetAtmosCorrectionDistance()));
        point(xml, outputAddress(n, " AtmosphericCompensation Bypass"),
            invertedFlag(s->GetAtmosCorrectionEnabled()));
        // Gain and delay carry their unit in the value text, for example "-3.5dB" and "2ms"; the
        // Aldren writer sends the bare numbers.
        point(xml, outputAddress(n, " Gain"), number(s->GetGain()) + QStringLiteral("dB"));
        point(xml, outputAddress(n, " Delay"), number(s->GetDelay()) + QStringLiteral("ms"));
        point(xml, outputAddress(n, " Delay Type"), QString::number(GetDelayUnitId(s->GetDelayUnit())));
        point(xml, outputAddress(n, " Invert"), invertedFlag(s->GetPolarity()));
        point(xml, outputAddress(n, " EQ LowPass ByPass"), invertedFlag(s->GetLowPassEnabled()));
        point(xml, outputAddress(n, " EQ LowPass Type"),
            QString::number(GetLowPassTypeId(s->GetLowPassFilter())));
        point(xml, outputAddress(n, " DelayIntegrationArray Index"), s->GetDelayIntegration());
        point(xml, outputAddress(n, " EQ LowPass Frequency"), number(s->GetLowPassFrequency()));
        point(xml, outputAddress(n, " EQ HighPass ByPass"), invertedFlag(s->GetHighPassEnabled()));
        // The high-pass type is the model's text, whereas the low-pass type above is turned into a
        // number first.
        point(xml, outputAddress(n, " EQ HighPass Type"), s->GetHighPassFilter());
        point(xml, outputAddress(n, " EQ HighPass Frequency"), number(s->GetHighPassFrequency()));
    } else {
        // The equalization switch is held by the channel, not by its settings, so it is written on
        // this path too. It is repeated in both branches to keep its place after the mute point
        // when settings exist.
        point(xml, outputAddress(n, " EQ Bypass"), invertedFlag(output.GetEqualizationEnabled()));
    }
    writeChannelParametric(xml, output, n, parametricBands);

    // The delay-integration record; entry 0 of its flags (the whole bank) is not written here.
    if (const ZynAllPassSettings* bank = output.GetDelayIntegration()) {
        const QVector<bool> enabled = bank->GetEnabled();
        const QList<float> frequencies = bank->GetFrequencies();
        const QList<float> qPoints = bank->GetQPoints();
        for (int band = 1; band <= kDelayIntegrationBands; ++band) {
            // The flags are offset by one against the other two lists because entry 0 stands for
            // the whole bank. Band 14 reads enabled[14] but frequencies[13], so the flag list
            // needs 15 entries for a full bank and the others 14.
            if (holds(enabled, band))
                point(xml, bandAddress(n, band, " AllPass Bypass"), invertedFlag(enabled[band]));
            if (holds(frequencies, band - 1))
                point(xml, bandAddress(n, band, " AllPass Frequency"),
                    number(frequencies[band - 1]) + QStringLiteral("Hz"));
            if (holds(qPoints, band - 1))
                point(xml, bandAddress(n, band, " AllPass Bandwidth"), number(qPoints[band - 1]));
        }
    }

    point(xml, outputAddress(n, " EQ Velform Bypass"), invertedFlag(output.GetShapingEnabled()));
    if (const ZynShapingSettings* shaping = output.GetShaping()) {
        const QList<float> gains = shaping->GetBandGains();
        const QList<float> corners = shaping->GetCornerFrequencies();
        const QList<QString> slopes = shaping->GetSlopes();
        // Up to five gains but four corners. The gain loop can stop at the first missing entry
        // because it reads a single list; the corner loop reads two lists and must test each
        // separately.
        for (int g = 1; g <= 5 && holds(gains, g - 1); ++g)
            point(xml, bandAddress(n, g, " Velform Gain"), number(gains[g - 1]));
        for (int c = 1; c <= 4; ++c) {
            if (holds(corners, c - 1))
                point(xml, bandAddress(n, c, " Velform Frequency"), number(corners[c - 1]));
            if (holds(slopes, c - 1))
                point(xml, bandAddress(n, c, " Velform Slope"), QString::number(GetSlopeId(slopes[c - 1])));
        }
    }
}

// Follows the order of the Ostrel writer with fewer points: no delay type, delay-integration or
// high-pass points, and no shaping slopes.
void ZynQuenorExporter::WriteGeneralOutput(
    QXmlStreamWriter& xml, const ZynOutputChannel& output, int n, int parametricBands) const
{
    if (const ZynOutputChannelSettings* s = output.GetSettings()) {
        point(xml, outputAddress(n, " Label"), s->GetLabel());
        point(xml, outputAddress(n, " Mute"), flag(s->GetMuted()));
        point(xml, outputAddress(n, " EQ Bypass"), invertedFlag(output.GetEqualizationEnabled()));
        point(xml, outputAddress(n, " AtmosphericCompensation Gain"),
            number(gainFraction(s->GetAtmosCorrectionGainFactor())));
        point(xml, outputAddress(n, " AtmosphericCompensation Bypass"),
            invertedFlag(s->GetAtmosCorrectionEnabled()));
        point(xml, outputAddress(n, " Distance"), metresAndFeet(s->GetAtmosCorrectionDistance()));
        point(xml, outputAddress(n, " Gain"), number(s->GetGain()) + QStringLiteral("dB"));
        // The address ends in lower-case "delay" here and in "Delay" in the Ostrel writer, so the
        // two strings are not interchangeable.
        point(xml, outputAddress(n, " delay"), number(s->GetDelay()) + QStringLiteral("ms"));
        point(xml, outputAddress(n, " Invert"), invertedFlag(s->GetPolarity()));
        point(xml, outputAddress(n, " EQ LowPass ByPass"), invertedFlag(s->GetLowPassEnabled()));
        // Sent as the model's text, while the Ostrel and Aldren writers send the number from
        // GetLowPassTypeId.
        point(xml, outputAddress(n, " EQ LowPass Type"), s->GetLowPassFilter());
        point(xml, outputAddress(n, " EQ LowPass Frequency"), number(s->GetLowPassFrequency()));
    } else {
        point(xml, outputAddress(n, " EQ Bypass"), invertedFlag(output.GetEqualizationEnabled()));
    }
    writeChannelParametric(xml, output, n, parametricBands);

    // Two blanks after EQ: the control application's own label.
    point(xml, outputAddress(n, " EQ  Clarivex Bypass"), invertedFlag(output.GetShapingEnabled()));
    if (const ZynShapingSettings* shaping = output.GetShaping()) {
        const QList<float> gains = shaping->GetBandGains();
        const QList<float> corners = shaping->GetCornerFrequencies();
        // One band fewer than the Ostrel shaping: at most four gains and three corners.
        for (int g = 1; g <= 4 && holds(gains, g - 1); ++g)
            point(xml, bandAddress(n, g, " Clarivex Gain"), number(gains[g - 1]));
        for (int c = 1; c <= 3 && holds(corners, c - 1); ++c)
            point(xml, bandAddress(n, c, " Clarivex Frequency"), number(corners[c - 1]));
    }
}

// Uses path-style addresses and mostly bare numbers without units. Filter types, slopes, the delay
// unit and the delay-integration preset go out as numeric ids. Without settings, the points taken
// from the channel itself are still written.
void ZynQuenorExporter::WriteAldrenOutput(QXmlStreamWriter& xml, const ZynOutputChannel& output, int n) const
{
    if (const ZynOutputChannelSettings* s = output.GetSettings()) {
        point(xml, aldrenOutput(n, "/mute"), flag(s->GetMuted()));
        // The name lives under /device and not /processing, so aldrenOutput cannot build this
        // address.
        point(xml, QStringLiteral("/device/output/%1/name").arg(n), s->GetLabel());
        point(xml, aldrenOutput(n, "/polarity_reversal"), invertedFlag(s->GetPolarity()));
        point(xml, aldrenOutput(n, "/delay"), number(s->GetDelay()));
        point(xml, aldrenOutput(n, "/delay_type"), QString::number(GetDelayUnitId(s->GetDelayUnit())));
        point(xml, aldrenOutput(n, "/gain"), number(s->GetGain()));
        point(xml, aldrenOutput(n, "/atmospheric/bypass"), invertedFlag(s->GetAtmosCorrectionEnabled()));
        // Metres only, unlike the other families' "<m>m /<ft>ft".
        point(xml, aldrenOutput(n, "/atmospheric/distance"), number(s->GetAtmosCorrectionDistance()));
        // The percentage text as held.
        point(xml, aldrenOutput(n, "/atmospheric/gain"), s->GetAtmosCorrectionGainFactor());
        point(xml, aldrenOutput(n, "/highpass/bypass"), invertedFlag(s->GetHighPassEnabled()));
        point(xml, aldrenOutput(n, "/highpass/frequency"), number(s->GetHighPassFrequency()));
        point(xml, aldrenOutput(n, "/highpass/type"),
            QString::number(GetHighPassTypeId(s->GetHighPassFilter())));
        point(xml, aldrenOutput(n, "/lowpass/bypass"), invertedFlag(s->GetLowPassEnabled()));
        point(xml, aldrenOutput(n, "/lowpass/frequency"), number(s->GetLowPassFrequency()));
        point(
            xml, aldrenOutput(n, "/lowpass/type"), QString::number(GetLowPassTypeId(s->GetLowPassFilter())));
        // The preset name is looked up and sent as an id; the Ostrel writer sends the same field
        // as text.
        point(xml, aldrenOutput(n, "/delay_integration/type"),
            QString::number(GetPresetId(s->GetDelayIntegration())));
    }
    point(xml, aldrenOutput(n, "/equalization_bypass"), invertedFlag(output.GetEqualizationEnabled()));
    point(xml, aldrenOutput(n, "/velform/bypass"), invertedFlag(output.GetShapingEnabled()));

    // Gain m, then for m <= 4 corner m and its slope.
    if (const ZynShapingSettings* shaping = output.GetShaping()) {
        const QList<float> gains = shaping->GetBandGains();
        const QList<float> corners = shaping->GetCornerFrequencies();
        const QList<QString> slopes = shaping->GetSlopes();
        for (int m = 1; m <= 5; ++m) {
            if (holds(gains, m - 1))
                point(xml, aldrenBlock(n, "velform", m, "/gain"), number(gains[m - 1]));
            // The fifth band has a gain but no corner or slope, so the pass ends here after its
            // gain.
            if (m > 4)
                break;
            if (holds(corners, m - 1))
                point(xml, aldrenBlock(n, "velform", m, "/frequency"), number(corners[m - 1]));
            if (holds(slopes, m - 1))
                point(
                    xml, aldrenBlock(n, "velform", m, "/slope"), QString::number(GetSlopeId(slopes[m - 1])));
        }
    }

    if (const ZynAllPassSettings* bank = output.GetDelayIntegration()) {
        const QVector<bool> enabled = bank->GetEnabled();
        const QList<float> frequencies = bank->GetFrequencies();
        const QList<float> qPoints = bank->GetQPoints();
        // Entry 0 is the switch of the whole bank, so the band flags below start at entry 1 while
        // frequencies and Q values start at entry 0.
        if (holds(enabled, 0))
            point(xml, aldrenOutput(n, "/delay_integration/bypass"), invertedFlag(enabled[0]));
        for (int m = 1; m <= kDelayIntegrationBands; ++m) {
            if (holds(enabled, m))
                point(xml, aldrenBlock(n, "delay_integration", m, "/band_bypass"), invertedFlag(enabled[m]));
            if (holds(frequencies, m - 1))
                point(xml, aldrenBlock(n, "delay_integration", m, "/frequency"), number(frequencies[m - 1]));
            if (holds(qPoints, m - 1))
                point(xml, aldrenBlock(n, "delay_integration", m, "/q"), number(qPoints[m - 1]));
        }
    }

    // Same order as writeParametricBands expects: bypass, frequency, bandwidth, gain.
    static const char* const parametricSuffixes[4] = { "/band_bypass", "/frequency", "/bandwidth", "/gain" };
    writeParametricBands(
        xml, output.GetParametric(), 10,
        [n](int band, const char* suffix) { return aldrenBlock(n, "eq", band, suffix); }, parametricSuffixes);
}

void ZynQuenorExporter::WriteBeamControlArrays(
    QXmlStreamWriter& xml, const ZynDeviceConfigurationSettings& processor) const
{
    // The first four arrays; a processor with fewer writes the ones it has.
    const QList<ZynBeamControlArray*> arrays = processor.GetBeamControlArrays();
    // The address number is the place in the list. A null entry is skipped but keeps its number,
    // so with the second one null the arrays written are 1, 3 and 4.
    for (int a = 1; a <= kBeamControlArrays && holds(arrays, a - 1); ++a) {
        const ZynBeamControlArray* array = arrays[a - 1];
        if (!array)
            continue;
        const QString prefix = QStringLiteral("/processing/beam_control_array/") + QString::number(a);
        point(xml, prefix + QStringLiteral("/name"), array->GetName());
        // The model holds an enable flag, so an enabled array is written with bypass "false".
        point(xml, prefix + QStringLiteral("/bypass"), invertedFlag(array->GetEnabled()));
        point(xml, prefix + QStringLiteral("/control_type"), array->GetControlType());
        point(xml, prefix + QStringLiteral("/elements_per_output"),
            QString::number(array->GetElementsPerOutput()));
        point(xml, prefix + QStringLiteral("/starting_output_number"),
            QString::number(array->GetStartOnOutput()));
        point(xml, prefix + QStringLiteral("/number_of_elements"),
            QString::number(array->GetNumberOfElements()));
        point(
            xml, prefix + QStringLiteral("/element_location"), QString::number(array->GetElementLocation()));
        point(xml, prefix + QStringLiteral("/product_type"), array->GetProductType());
        point(xml, prefix + QStringLiteral("/beam_angle"), number(array->GetBeamAngle()));
    }
}
