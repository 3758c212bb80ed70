// The older project's processors: outputs with their labels and settings,
// processor arrays, beam-control arrays, snapshots and microphone channels.
#include "io/exchange/older/ZynTarvekXTParser.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "model/project/ZynProject.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynDeviceSnapshot.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/model/ZynProcessorTypes.h"
#include "processors/model/ZynShapingSettings.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <memory>

namespace {

using Parser = ZynTarvekXTParser;

// Upper limit on the "lowMidBeamControl" elements looked at; the processor's own array count is
// checked as well.
constexpr int beamControlArrays = 4;
// Array corrections fill the arrays 0 to 7; those past the eighth are not applied.
constexpr int processorArrays = 8;
// Also the stride of the flat assignment list: output k of array a is item 16 * a + k, so output 3
// of array 2 is item 35, and the last item used is 127.
constexpr int arrayOutputs = 16;
// More processor configurations than any real project holds; above it the
// file is refused rather than building a full processor and snapshot each.
constexpr int MaxProcessorConfigurations = 1000;

// The older type identifier to our processor type; exact, case-sensitive.
QString processorType(const QString& older)
{
    // Built once, on the first call. An identifier without a size stands for one model: "aldren"
    // gives the same as "aldren816", and "ostrel" and "marrick" give the 616 models.
    static const QHash<QString, QString> types {
        { QStringLiteral("aldren"), QStringLiteral("ALDREN 816") },
        { QStringLiteral("aldren816"), QStringLiteral("ALDREN 816") },
        { QStringLiteral("aldren408"), QStringLiteral("ALDREN 408") },
        { QStringLiteral("aldren816aes"), QStringLiteral("ALDREN 816 AES") },
        { QStringLiteral("ostrel"), QStringLiteral("Ostrel 616") },
        { QStringLiteral("ostrel616"), QStringLiteral("Ostrel 616") },
        { QStringLiteral("ostrel616aes"), QStringLiteral("Ostrel 616 AES") },
        { QStringLiteral("marrick"), QStringLiteral("Marrick 616") },
        { QStringLiteral("marrick616"), QStringLiteral("Marrick 616") },
        { QStringLiteral("marrick616aes"), QStringLiteral("Marrick 616 AES") },
        { QStringLiteral("marrick408"), QStringLiteral("Marrick 408") },
    };
    // An identifier outside the table is returned unchanged, so a text that already is one of our
    // type names passes, and an unknown one is left for AddSignalProcessor to accept or refuse.
    return types.value(older, older);
}

// Expects our type names, so pass the result of processorType or GetDeviceType, not the older
// identifier: "marrick616" gives false here.
bool isMarrick(const QString& type)
{
    return type == QLatin1String("Marrick 408") || type == QLatin1String("Marrick 616")
        || type == QLatin1String("Marrick 616 AES");
}

bool isOstrel(const QString& type)
{
    return type == QLatin1String("Ostrel 616") || type == QLatin1String("Ostrel 616 AES");
}

// Builds the delay integration text stored with the output. Ostrel types get the upper-cased
// product alone, because that text later groups outputs into arrays and must match the names
// tested in arrayTypeOfProduct. Other types get the curve frequency after a blank: product "abc"
// with frequency "100" gives "ABC 100".
QString productType(const QDomNode& entry, const QString& type)
{
    const QString product = Parser::Field(entry, QStringLiteral("delayIntegrationProductType"));
    if (product == QLatin1String("sorrel"))
        return QStringLiteral("Sorrel");
    // The array grouping compares with this exact "OFF" to leave an output out, so the two
    // spellings must stay the same.
    if (product == QLatin1String("off"))
        return QStringLiteral("OFF");
    if (isOstrel(type))
        return product.toUpper();
    return product.toUpper() + QLatin1Char(' ') + Parser::Field(entry, QStringLiteral("phaseCurveFrequency"));
}

// Shortens the unit to the "oct" that the shaping slopes use too: "24 dB/Octave" would become "24
// dB/oct". The search is case-sensitive, and a text without "Octave" is kept.
QString filterType(const QDomElement& group)
{
    return Parser::Field(group, QStringLiteral("algorithm"))
        .replace(QLatin1String("Octave"), QLatin1String("oct"));
}

// The "allPassFilter" bands of `group` into `record`: frequency, Q from the
// bandwidth and enable flag b + 1; flag 0 is set when every band read is on.
void readAllPassBands(const QDomElement& group, ZynAllPassSettings* record)
{
    if (!record)
        return;
    // Cleared by the exact text "false" alone, so a group without bands sets flag 0 as well.
    bool all = true;
    QDomElement band = group.firstChildElement(QStringLiteral("allPassFilter"));
    // Looks at the first band only: when it is absent or empty the loop is skipped and the bands
    // keep their values, while flag 0 is still written.
    if (band.hasChildNodes()) {
        // Ends at the record's size or at the last element, whichever comes first: with four
        // frequencies and two elements, bands 2 and 3 keep their values.
        for (int b = 0; b < record->GetFrequencyCount() && !band.isNull(); ++b) {
            record->SetFrequency(b, float(Parser::RealField(band, QStringLiteral("centerFrequency"))));
            record->SetQPoint(b, float(Parser::RealField(band, QStringLiteral("bandwidth"))));
            const QString enabled = Parser::Field(band, QStringLiteral("enabled"));
            record->SetEnabled(b + 1, enabled == QLatin1String("true"));
            if (enabled == QLatin1String("false"))
                all = false;
            band = band.nextSiblingElement(QStringLiteral("allPassFilter"));
        }
    }
    record->SetEnabled(0, all);
}

void readParametric(const QDomElement& group, ZynOutputChannel& output)
{
    // This switch belongs to the output, not to the record, so it is stored even when the output
    // has no parametric record.
    output.SetParametricEnabled(Parser::BoolField(group, QStringLiteral("enabled")));
    ZynParametricEqSettings* record = output.GetParametric();
    if (!record)
        return;
    bool all = true;
    QDomElement band = group.firstChildElement(QStringLiteral("parametricFilter"));
    if (band.hasChildNodes()) {
        // Counts the record's bands, not the elements. Once the elements run out,
        // nextSiblingElement on a null element gives null again, and the remaining bands keep
        // their values.
        for (int b = 0; b < record->GetBandCount(); ++b) {
            // An empty element leaves its band alone but still uses up the position: if the second
            // of three is empty, the third still writes band 2.
            if (band.hasChildNodes()) {
                const QString enabled = Parser::Field(band, QStringLiteral("enabled"));
                record->SetBandEnabled(b, enabled == QLatin1String("true"));
                record->SetBandFrequency(
                    b, float(Parser::RealField(band, QStringLiteral("centerFrequency"))));
                record->SetBandwidth(b, float(Parser::RealField(band, QStringLiteral("bandwidth"))));
                record->SetBandGain(b, float(Parser::RealField(band, QStringLiteral("gain"))));
                if (enabled == QLatin1String("false"))
                    all = false;
            }
            band = band.nextSiblingElement(QStringLiteral("parametricFilter"));
        }
    }
    record->SetSelectAllEnabled(all);
}

// "f1".."fN" corners and "c1".. gains; with slopes ("s1".."sN") one gain more.
void readShaping(const QDomElement& group, ZynOutputChannel& output, bool withSlopes)
{
    output.SetShapingEnabled(Parser::BoolField(group, QStringLiteral("enabled")));
    ZynShapingSettings* record = output.GetShaping();
    if (!record)
        return;
    const int corners = record->GetCornerFrequencyCount();
    const auto numbered
        = [](const char* prefix, int k) { return QLatin1String(prefix) + QString::number(k); };
    // Element names count from 1, the record from 0. With three corners and slopes, "f1" to "f3"
    // and "s1" to "s3" fill items 0 to 2 here, and "c1" to "c4" fill gains 0 to 3 in the second
    // loop. Without slopes, "c1" to "c3" fill gains 0 to 2 here and the second loop is skipped.
    for (int k = 1; k <= corners; ++k) {
        record->SetCornerFrequency(k - 1, float(Parser::RealField(group, numbered("f", k))));
        // The slope is stored as text with its unit, so "12" becomes "12 dB/oct".
        if (withSlopes)
            record->SetSlope(k - 1, Parser::Field(group, numbered("s", k)) + QStringLiteral(" dB/oct"));
        else
            record->SetBandGain(k - 1, float(Parser::RealField(group, numbered("c", k))));
    }
    if (withSlopes) {
        for (int k = 1; k <= corners + 1; ++k)
            record->SetBandGain(k - 1, float(Parser::RealField(group, numbered("c", k))));
    }
}

// Writes one older output entry into `output`. `type` must be the type the processor was built
// with, since it picks the shaping group and the low-pass handling. A missing or empty group
// leaves its part of the output as it was.
void applyEntry(const QDomNode& entry, const QString& type, ZynOutputChannel& output)
{
    output.SetEqualizationEnabled(Parser::BoolField(entry, QStringLiteral("enabled")));
    ZynOutputChannelSettings* settings = output.GetSettings();
    if (settings) {
        settings->SetDelay(float(Parser::RealField(entry, QStringLiteral("delay"))));
        settings->SetGain(float(Parser::RealField(entry, QStringLiteral("gain"))));
        // The element tells whether polarity is reversed and the setter takes the opposite:
        // "false" stores true, other text stores false.
        settings->SetPolarity(
            Parser::Field(entry, QStringLiteral("polarityReversed")) == QLatin1String("false"));
        settings->SetMuted(Parser::BoolField(entry, QStringLiteral("muted")));
        settings->SetDelayIntegration(productType(entry, type));
    }
    // Gives a null element for an empty group as well as for an absent one, so the isNull tests
    // below cover both cases.
    const auto group = [&entry](const char* name) {
        const QDomElement element = entry.firstChildElement(QLatin1String(name));
        return element.hasChildNodes() ? element : QDomElement();
    };
    if (const QDomElement g = group("dq30"); !g.isNull())
        readParametric(g, output);
    // The output's flag comes from the group's own "enabled", the record's flag 0 from its bands;
    // the two can differ. readAllPassBands accepts a null record, so none is checked for here.
    if (const QDomElement g = group("fourBandAllPass"); !g.isNull()) {
        output.SetAllPassFlagEnabled(Parser::BoolField(g, QStringLiteral("enabled")));
        readAllPassBands(g, output.GetAllPass());
    }
    // Marrick types keep their shaping in "nt4", without slopes, the others in "velform", with
    // slopes. Group name and slope flag hang on the same test and must change together.
    const bool marrick = isMarrick(type);
    if (const QDomElement g = group(marrick ? "nt4" : "velform"); !g.isNull())
        readShaping(g, output, !marrick);
    // Uses the same band elements as the four-band group but fills the delay integration record.
    // The polarity is inverted as above and goes into the settings, not into the record.
    if (const QDomElement g = group("fourteenBandAllPass"); !g.isNull()) {
        output.SetDelayIntApfFlagEnabled(Parser::BoolField(g, QStringLiteral("enabled")));
        if (settings)
            settings->SetDiPolarity(
                Parser::Field(g, QStringLiteral("polarityReversed")) == QLatin1String("false"));
        readAllPassBands(g, output.GetDelayIntegration());
    }
    // High-pass and low-pass values are kept in the output's settings, so without settings both
    // groups are passed over.
    if (const QDomElement g = group("highPass"); !g.isNull() && settings) {
        settings->SetHighPassEnabled(Parser::BoolField(g, QStringLiteral("enabled")));
        settings->SetHighPassFrequency(float(Parser::RealField(g, QStringLiteral("frequency"))));
        settings->SetHighPassFilter(filterType(g));
    }
    if (const QDomElement g = group("lowPass"); !g.isNull() && settings) {
        settings->SetLowPassEnabled(Parser::BoolField(g, QStringLiteral("enabled")));
        settings->SetLowPassFrequency(float(Parser::RealField(g, QStringLiteral("frequency"))));
        // The older file's low-pass type does not describe these processors'
        // filters; they keep the type they were built with.
        if (!type.contains(QLatin1String("Marrick"), Qt::CaseInsensitive))
            settings->SetLowPassFilter(filterType(g));
    }
    if (const QDomElement g = group("lowMidBeamControlAllPass"); !g.isNull()) {
        // Not taken for granted on an output: a null record skips the group. The element's
        // "bandwidth" supplies the Q, as in the all-pass bands.
        if (ZynLowMidBeamSettings* lowMid = output.GetLowMid()) {
            lowMid->SetEnabled(Parser::BoolField(g, QStringLiteral("enabled")));
            lowMid->SetFrequency(float(Parser::RealField(g, QStringLiteral("centerFrequency"))));
            lowMid->SetQ(float(Parser::RealField(g, QStringLiteral("bandwidth"))));
        }
    }
}

void readBeamControlArrays(const QDomElement& arrayGroup, ZynDeviceConfigurationSettings& processor)
{
    // A missing "arrayGroup" needs no test of its own: firstChildElement on a null element returns
    // null, and the loop does not start.
    QDomElement control = arrayGroup.firstChildElement(QStringLiteral("lowMidBeamControls"))
                              .firstChildElement(QStringLiteral("lowMidBeamControl"));
    for (int k = 0; k < beamControlArrays && !control.isNull(); ++k) {
        // k counts elements, not filled arrays, so an empty element leaves its array unchanged and
        // the next element still goes to the following array.
        if (control.hasChildNodes() && k < processor.GetBeamControlArrayCount()) {
            ZynBeamControlArray* array = processor.GetBeamControlArray(k);
            if (array) {
                array->SetName(Parser::Field(control, QStringLiteral("arrayLabel")));
                array->SetElementsPerOutput(Parser::IntField(control, QStringLiteral("elementsPerOutput")));
                array->SetControlType(Parser::Field(control, QStringLiteral("controlType")));
                array->SetStartOnOutput(Parser::IntField(control, QStringLiteral("startOnOutput")));
                array->SetNumberOfElements(Parser::IntField(control, QStringLiteral("numberOfElements")));
                array->SetElementLocation(Parser::IntField(control, QStringLiteral("elementLocation")));
                array->SetProductType(Parser::Field(control, QStringLiteral("arrayType")));
                array->SetBeamAngle(float(Parser::RealField(control, QStringLiteral("arraySplay"))));
                array->SetEnabled(Parser::BoolField(control, QStringLiteral("enabled")));
            }
        }
        control = control.nextSiblingElement(QStringLiteral("lowMidBeamControl"));
    }
}

// The five lists of the array corrections, one item per "arrayCorrection"
// (assignments: those of its first "outputAssignments").
struct MarrickLists
{
    // The lists are matched by position. Item a of the first four belongs to array a, while the
    // assignments run on from one correction to the next without a marker between them.
    QStringList enabled, labels, types, sizes, assignments;
};

MarrickLists readMarrickLists(const QDomElement& arrayGroup)
{
    MarrickLists lists;
    const QDomElement corrections = arrayGroup.firstChildElement(QStringLiteral("arrayCorrections"));
    for (const QDomElement& correction : Parser::Repeated(corrections, QStringLiteral("arrayCorrection"))) {
        lists.enabled << Parser::Field(correction, QStringLiteral("enabled"));
        lists.labels << Parser::Field(correction, QStringLiteral("arrayLabel"));
        lists.types << Parser::Field(correction, QStringLiteral("arrayType"));
        lists.sizes << Parser::Field(correction, QStringLiteral("arraySize"));
        const QDomElement assignments = correction.firstChildElement(QStringLiteral("outputAssignments"));
        // applyMarrickArrays finds an array's outputs by counting 16 items per correction, so the
        // items must be appended in file order and none left out.
        for (const QDomElement& assignment :
            Parser::Repeated(assignments, QStringLiteral("outputAssignment")))
            lists.assignments << assignment.text();
    }
    return lists;
}

// Arrays and outputs beyond shorter lists keep their values.
void applyMarrickArrays(const MarrickLists& lists, ZynDeviceConfigurationSettings& processor)
{
    // If one of these four lists is empty, nothing is applied. The sizes are no condition: without
    // them the arrays keep their size and the rest is still written.
    if (lists.enabled.isEmpty() || lists.labels.isEmpty() || lists.types.isEmpty()
        || lists.assignments.isEmpty())
        return;
    for (int a = 0; a < processorArrays; ++a) {
        ZynProcessorArray* array = processor.GetProcessorArray(a);
        if (!array)
            continue;
        if (a < lists.labels.size())
            array->SetName(lists.labels.at(a));
        if (a < lists.enabled.size())
            array->SetEnabled(lists.enabled.at(a) == QLatin1String("true"));
        if (a < lists.types.size())
            array->SetType(lists.types.at(a));
        // toInt gives 0 for a text that is not a whole number, and that 0 is stored as the size.
        if (a < lists.sizes.size())
            array->SetSize(lists.sizes.at(a).toInt());
        for (int k = 0; k < arrayOutputs; ++k) {
            // With 20 assignments, array 0 gets 16 outputs and array 1 its first four, from items
            // 16 to 19; its outputs 4 to 15 are left alone.
            const int index = arrayOutputs * a + k;
            if (index < lists.assignments.size())
                array->SetChannel(k, lists.assignments.at(index) == QLatin1String("true"));
        }
    }
}

// Expects the upper-case text productType makes for Ostrel outputs: "brask_with_quill" in the file
// arrives as "BRASK_WITH_QUILL" and gives "BRASK with QUILL-M". Other products serve as the array
// type unchanged.
QString arrayTypeOfProduct(const QString& product)
{
    if (product == QLatin1String("BRASK_WITH_QUILL"))
        return QStringLiteral("BRASK with QUILL-M");
    if (product == QLatin1String("TAMSIN_WITH_BRASK"))
        return QStringLiteral("TAMSIN with BRASK");
    return product;
}

} // namespace

// Indexes the output entries, counts the configurations, then for each configuration finds or adds
// the processor, writes its outputs and arrays and appends a snapshot; the microphones come last.
// An address met again in a later snapshot entry writes to the same processor, so later values
// replace earlier ones.
void ZynTarvekXTParser::ReadDeviceConfigurationData(
    QDomElement deviceConfiguration, QDomElement quenorFilters, ZynProject* project)
{
    ZynLogDebug(QStringLiteral("Begin -> ZynTarvekXTParser::ReadDeviceConfigurationData"));
    // Returns before anything is changed, so the microphone channels of an earlier call stay in
    // place too.
    if (!project)
        return;
    // The first output entry of each (address text, output index).
    QHash<QPair<QString, int>, QDomNode> entries;
    const QDomNodeList entryNodes = quenorFilters.childNodes();
    for (int e = 0; e < entryNodes.size(); ++e) {
        const QDomNode entry = entryNodes.at(e);
        // The address is compared as text, so "5" and "05" are different keys; the lookup further
        // down uses the configuration's own address text.
        const QPair<QString, int> key(Field(entry, QStringLiteral("processorAddressIndex")),
            IntField(entry, QStringLiteral("processorChannelIndex")));
        // QHash::insert replaces an existing value, so without this test the last duplicate would
        // win instead of the first.
        if (!entries.contains(key))
            entries.insert(key, entry);
    }

    const QDomNodeList snapshotEntries = deviceConfiguration.childNodes();
    // Summed over all snapshot entries before a processor is created, so a refused file does not
    // leave some of its processors behind. A total of 1000 is accepted, 1001 is not.
    qint64 configurationCount = 0;
    for (int s = 0; s < snapshotEntries.size(); ++s)
        configurationCount
            += Repeated(snapshotEntries.at(s), QStringLiteral("processorConfiguration")).size();
    const bool tooMany = configurationCount > MaxProcessorConfigurations;
    if (tooMany) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Error: %1 processor configurations in the older project, more than %2; "
                           "processors not imported")
                .arg(configurationCount)
                .arg(MaxProcessorConfigurations));
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_ERROR,
            QStringLiteral("The project holds too many processor configurations (%1, at most %2): "
                           "its processors were not imported.")
                .arg(configurationCount)
                .arg(MaxProcessorConfigurations),
            QString(), -1);
    }

    // Seeded with the names the project already has, so such a processor is not added a second
    // time but takes the values of the file.
    QSet<QString> processorNames;
    for (const QString& existing : project->GetSignalProcessorNames(true))
        processorNames.insert(existing);
    // Types already found unknown: warned about once, not per configuration.
    QSet<QString> unknownTypes;
    // The limit stops this loop only; the microphone channels below are read even from a refused
    // file.
    for (int s = 0; !tooMany && s < snapshotEntries.size(); ++s) {
        const QDomNode snapshotEntry = snapshotEntries.at(s);
        for (const QDomElement& configuration :
            Repeated(snapshotEntry, QStringLiteral("processorConfiguration"))) {
            // A member that outlives the loop, so it is reset here; otherwise the next processor's
            // first product would not start at array 0.
            nextProcessorArray = 0;
            const QString address = Field(configuration, QStringLiteral("processorAddressIndex"));
            // Address "0" gives "Addr 10" and "5" gives "Addr 15"; text that is not a number
            // counts as 0. Adding in 64 bits keeps the largest int from overflowing.
            const QString name = QStringLiteral("Addr ") + QString::number(qint64(address.toInt()) + 10);
            const QString type = processorType(Field(configuration, QStringLiteral("processorType")));
            if (!processorNames.contains(name) && !unknownTypes.contains(type)) {
                // A failed add marks the type as unknown only when it is no type name at all. A
                // known type that was refused is tried again at its next configuration.
                if (project->AddSignalProcessor(type, name))
                    processorNames.insert(name);
                else if (!ZynProcessorTypes::IsTypeName(type))
                    unknownTypes.insert(type);
            }

            // The lookup by name finds a processor added just now, by an earlier snapshot entry or
            // before the import. After a failed add there may be none, and the settings are then
            // skipped.
            ZynDeviceConfigurationSettings* processor = project->GetSignalProcessor(name);
            const ZynOutputChannelMap* map = processor ? processor->GetOutputMap() : nullptr;
            if (processor && map) {
                // A processor that was already there may be of another type than this
                // configuration names, so its outputs are read by the type it really has.
                const QString builtType = processor->GetDeviceType();
                QStringList labels;
                const QDomElement channels
                    = configuration.firstChildElement(QStringLiteral("processorChannels"));
                // One label per element, blank ones included, because the position in the list is
                // the output index.
                for (QDomElement channel = channels.firstChildElement(QStringLiteral("processorChannel"));
                     !channel.isNull();
                     channel = channel.nextSiblingElement(QStringLiteral("processorChannel")))
                    labels << Field(channel, QStringLiteral("name"));
                const QDomElement arrayGroup = configuration.firstChildElement(QStringLiteral("arrayGroup"));

                // Ostrel outputs: each product type met takes the next free
                // array, and later outputs of that product join the same array.
                QMap<QString, int> arrayOfProduct;
                const int outputs = map->GetChannelCount();
                // The order inside matters: applyEntry stores the delay integration text that the
                // array grouping at the end of the same pass reads back.
                for (int i = 0; i < outputs; ++i) {
                    ZynOutputChannel* output = map->FindChannel(i);
                    if (!output)
                        continue;
                    // An output without an entry keeps its values but still gets its label and can
                    // still join an array.
                    const auto entry = entries.constFind(qMakePair(address, i));
                    if (entry != entries.constEnd())
                        applyEntry(entry.value(), builtType, *output);
                    ZynOutputChannelSettings* settings = output->GetSettings();
                    if (settings && i < labels.size())
                        settings->SetLabel(labels.at(i));
                    if (!isOstrel(builtType) || !settings)
                        continue;
                    // Taken from the settings rather than from the entry, so an output without an
                    // entry takes part with the product it holds now.
                    const QString product = settings->GetDelayIntegration();
                    if (product == QLatin1String("OFF"))
                        continue;
                    auto taken = arrayOfProduct.constFind(product);
                    // Outputs with the products X, X, Y, X go to the arrays 0, 0, 1, 0: a new
                    // product takes the counter's value before it is raised, a known one reuses
                    // its number.
                    if (taken == arrayOfProduct.constEnd())
                        taken = arrayOfProduct.insert(product, nextProcessorArray++);
                    // There can be more products than arrays. The product keeps its number even
                    // when no array is found, so it does not take another product's place.
                    ZynProcessorArray* array = processor->GetProcessorArray(taken.value());
                    if (!array)
                        continue;
                    array->SetEnabled(true);
                    array->SetType(arrayTypeOfProduct(product));
                    array->SetChannel(i, true);
                }
                if (!isMarrick(builtType))
                    readBeamControlArrays(arrayGroup, *processor);
                // Both types are tested: the processor must be a Marrick, and the configuration
                // must name a 616 model. A "Marrick 408" configuration therefore changes no
                // processor arrays.
                if (isMarrick(builtType)
                    && (type == QLatin1String("Marrick 616") || type == QLatin1String("Marrick 616 AES")))
                    applyMarrickArrays(readMarrickLists(arrayGroup), *processor);
            }

            // A snapshot holds the type's defaults; it goes to the processor
            // of this name only, and with the configuration when there is none.
            if (!type.isEmpty()) {
                // Held by the unique_ptr until an owner is found, so the defaults are deleted if
                // there is none. This step does not depend on the output map tested above.
                std::unique_ptr<ZynDeviceConfigurationSettings> defaults
                    = project->CreateSignalProcessor(type, name);
                ZynDeviceConfigurationSettings* owner = project->GetSignalProcessor(name);
                if (defaults && owner) {
                    // release() hands the object to the snapshot as a raw pointer and leaves
                    // `defaults` empty, so it is not deleted at the end of this block.
                    auto snapshot = std::make_unique<ZynDeviceSnapshot>(defaults.release());
                    snapshot->SetSnapShotID(IntField(snapshotEntry, QStringLiteral("SnapShotID")));
                    snapshot->SetSnapShotName(Field(snapshotEntry, QStringLiteral("SnapShotName")));
                    snapshot->SetSnapShotDescription(
                        Field(snapshotEntry, QStringLiteral("SnapShotDescription")));
                    // Extends a copy of the list and sets it back, which keeps the earlier
                    // snapshots: a processor configured in three snapshot entries gains three, in
                    // file order.
                    QList<ZynDeviceSnapshot*> snapshots = owner->GetSnapshots();
                    snapshots.append(snapshot.release());
                    owner->SetSnapshots(snapshots);
                }
            }
        }
    }

    // Emptied first, so a second call replaces the channels instead of adding to them.
    microphoneChannels.clear();
    for (int s = 0; s < snapshotEntries.size(); ++s) {
        for (const QDomElement& microphones :
            Repeated(snapshotEntries.at(s), QStringLiteral("microphoneConfiguration"))) {
            const int address = IntField(microphones, QStringLiteral("microphoneAddressIndex"));
            const QDomElement channels = microphones.firstChildElement(QStringLiteral("microphoneChannels"));
            // The channels of one group share its address, stored as the plain number without the
            // 10 that processor names add.
            for (const QDomElement& channel : Repeated(channels, QStringLiteral("microphoneChannel")))
                microphoneChannels.append({ IntField(channel, QStringLiteral("microphoneChannelIndex")),
                    address, Field(channel, QStringLiteral("name")) });
        }
    }
    ZynLogDebug(QStringLiteral("End   <- ZynTarvekXTParser::ReadDeviceConfigurationData"));
}
