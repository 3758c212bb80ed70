/*
 * Saves a project's signal processors and their snapshots as XML elements of flat, numbered keys
 * such as "Output1_Gain", and reads them back into the project. On saving, processors and
 * snapshots both get their output keys from WriteOutputKeys, and a snapshot may be stored as
 * differences from its processor or from the snapshot before it. On reading, processors are added
 * first because a snapshot is attached to the processor of its name. The full keys of each
 * snapshot are then rebuilt in document order, using a table by device name that each snapshot
 * updates for the next. Key names, the choice of base and the order of snapshots must therefore
 * stay the same on both sides.
 */
#include "io/project/ZynDeviceConfigurationXMLParser.h"

#include "common/ZynConstants.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynXmlDocument.h"
#include "io/project/ZynDeviceConfigurationKeys.h"
#include "io/project/ZynProjectPartHandlers.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectEnvironment.h"
#include "model/project/ZynProjectSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynDeviceSnapshot.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynOutputControlRanges.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorEnvironment.h"

#include <QDomDocument>
#include <QDomNodeList>
#include <QXmlStreamWriter>

#include <memory>

using namespace ZynDeviceConfigurationKeys;

namespace {

// These names are both written and searched for, so renaming one means that elements in files
// already saved are no longer found.
const QString rootName = QStringLiteral("DEVICECONFIGURATION");
const QString processorName = QStringLiteral("SignalProcessor");
const QString snapshotName = QStringLiteral("SNAPSHOT");
const QString deviceNameKey = QStringLiteral("DeviceName");
const QString deviceTypeKey = QStringLiteral("DeviceType");
// A snapshot written with "SnapShotForm" "differences" holds only the keys
// whose text differs from its processor's element, and names each key of
// the processor's element that it lacks in a "SnapShotWithout" element.
// With "SnapShotForm" "previous differences" the same holds against the keys
// of the snapshot element of the same "DeviceName" before it. A snapshot
// without "SnapShotForm" holds every key (as files written before did).
const QString snapshotFormKey = QStringLiteral("SnapShotForm");
// The reader compares these two texts exactly. A snapshot with any other form text is read as one
// that holds every key.
const QString differencesForm = QStringLiteral("differences");
const QString previousDifferencesForm = QStringLiteral("previous differences");
const QString withoutKey = QStringLiteral("SnapShotWithout");

// The keys a snapshot element holds for itself, not for its configuration.
bool isSnapshotOwnKey(const QString& key)
{
    // snapshotKeys leaves these keys out when it lays a snapshot over its base. Merging an
    // identifier or a title would change the table for nearly every snapshot, even where the
    // output keys are all alike.
    static const QStringList keys { deviceNameKey, deviceTypeKey, QStringLiteral("SnapShotID"),
        QStringLiteral("SnapShotName"), QStringLiteral("SnapShotDescription"), snapshotFormKey, withoutKey };
    return keys.contains(key);
}

// Older spellings of the type names.
QString normalisedType(const QString& type)
{
    // The match is exact, including case: "Aldren 816 AES" becomes "ALDREN 816 AES", while a
    // spelling not listed here falls through to the end and is returned unchanged.
    if (type == QLatin1String("Aldren 816") || type == QLatin1String("Aldren 816 AES")
        || type == QLatin1String("Aldren 408"))
        return type.toUpper();
    if (type == QLatin1String("VESK32"))
        return kVesk32;
    if (type == QLatin1String("VESK64"))
        return kVesk64;
    if (type == QLatin1String("VESK96"))
        return kVesk96;
    return type;
}

// "Ostrel 616 AES" and the column types use 5 of their 10 bands.
bool writesFiveBands(const QString& type)
{
    return type == QLatin1String("Ostrel 616 AES") || IsColumnFamily(type);
}

// Asked by both writeCommonKeys and readCommonKeys, so for these types the high-pass filter name
// is neither written nor overwritten on reading. The name may stand anywhere in the type, in any
// case.
bool omitsHighPassName(const QString& type)
{
    return type.contains(QLatin1String("marrick"), Qt::CaseInsensitive);
}

bool isDevelopmentProject(const ZynProject& project)
{
    // A project without settings counts as not being in development, so the type restriction in
    // ReadSignalProcessor applies to it.
    return project.GetSettings() && project.GetSettings()->applicationMode == 0;
}

// Why the snapshot elements are more than an open reads, or an empty text.
QString snapshotCountProblem(const QDomNodeList& snapshots)
{
    // Counts by the text of the device name. Elements without a name give an empty text and are
    // counted together.
    QHash<QString, int> counts;
    for (int i = 0; i < snapshots.size(); ++i) {
        const QString name = snapshots.at(i).firstChildElement(deviceNameKey).text();
        // A name seen for the first time starts at 0, so count is 1 for its first snapshot and the
        // test below holds first at one more than the maximum.
        const int count = ++counts[name];
        if (count > ZynDeviceConfigurationSettings::MaxStoredSnapshots) {
            // The scan stops at the first name over the limit, so the rest of the list is counted
            // here to report the full number. If the limit is passed at element i and three later
            // elements have the same name, total is count + 3.
            int total = count;
            for (int j = i + 1; j < snapshots.size(); ++j)
                total += snapshots.at(j).firstChildElement(deviceNameKey).text() == name ? 1 : 0;
            // Keeps the message readable: a name of 70 characters is shown as its first 64
            // followed by three dots.
            const QString shown = name.size() > 64 ? name.left(64) + QStringLiteral("...") : name;
            return QStringLiteral("it holds %1 snapshots of the processor \"%2\", more than the %3 "
                                  "that a processor may hold")
                .arg(total)
                .arg(shown)
                .arg(ZynDeviceConfigurationSettings::MaxStoredSnapshots);
        }
    }
    return QString();
}

void showWarning(const QString& text)
{
    // Without a message handler the warning is dropped and loading goes on.
    if (ZynMessageHandler* handler = ZynMessageHandler::instance())
        handler->ShowMessage(ZYN_MESSAGE_WARNING, text, QString(), -1);
}

// Writes the keys that do not depend on the device family. The number n counts from 1, so the
// channel at index 0 gives "Output1_...". A key added here needs its counterpart in
// readCommonKeys, under the same condition.
void writeCommonKeys(KeySink& xml, const QString& type, const ZynOutputChannel& output, int n)
{
    if (const ZynOutputChannelSettings* s = output.GetSettings()) {
        WriteText(xml, Key("Output%1_Label", n), s->GetLabel());
        WriteNumber(xml, Key("Output%1_Gain", n), s->GetGain());
        WriteBool(xml, Key("Output%1_Polarity", n), s->GetPolarity());
        WriteBool(xml, Key("Output%1_DIPolarity", n), s->GetDiPolarity());
        WriteNumber(xml, Key("Output%1_Delay", n), s->GetDelay());
        WriteText(xml, Key("Output%1_DelayUnit", n), s->GetDelayUnit());
        WriteText(xml, Key("Output%1_DelayIntegration", n), s->GetDelayIntegration());
        WriteBool(xml, Key("Output%1_Muted", n), s->GetMuted());
        if (!omitsHighPassName(type))
            WriteText(xml, Key("Output%1_HighPassFilter", n), s->GetHighPassFilter());
        WriteNumber(xml, Key("Output%1_HighPassFrequency", n), s->GetHighPassFrequency());
        WriteBool(xml, Key("Output%1_HighPassEnabled", n), s->GetHighPassEnabled());
        WriteText(xml, Key("Output%1_LowPassFilter", n), s->GetLowPassFilter());
        WriteNumber(xml, Key("Output%1_LowPassFrequency", n), s->GetLowPassFrequency());
        WriteBool(xml, Key("Output%1_LowPassEnabled", n), s->GetLowPassEnabled());
        WriteNumber(xml, Key("Output%1_AtmosCorrectionDistanceMeters", n), s->GetAtmosCorrectionDistance());
        WriteBool(xml, Key("Output%1_AtmosCorrectionDistanceEnabled", n), s->GetAtmosCorrectionEnabled());
        WriteText(xml, Key("Output%1_AtmosCorrectionGainFactor", n), s->GetAtmosCorrectionGainFactor());
    }
    // These two flags belong to the channel itself, so they are written even when it has no
    // settings object.
    WriteBool(xml, Key("Output%1_ParametricEnabled", n), output.GetParametricEnabled());
    WriteBool(xml, Key("Output%1_EqualizationEnabled", n), output.GetEqualizationEnabled());
    const ZynParametricEqSettings* parametric = output.GetParametric();
    if (!parametric)
        return;
    WriteBool(xml, Key("Output%1_SelectAllEnabled", n), parametric->GetSelectAllEnabled());
    const QVector<bool> enabled = parametric->GetBandEnabled();
    const QVector<float> frequencies = parametric->GetBandFrequencies();
    const QVector<float> bandwidths = parametric->GetBandwidths();
    const QVector<float> gains = parametric->GetBandGains();
    // The number of frequencies decides how many bands are written. With 10 frequencies a
    // five-band type writes bands 1 to 5 and other types 1 to 10; qMin keeps a channel with fewer
    // than five from getting keys for bands it lacks.
    const int bands = writesFiveBands(type) ? qMin(5, frequencies.size()) : frequencies.size();
    for (int k = 1; k <= bands; ++k) {
        // Keys count bands from 1 and the vectors from 0, so band 3 of output 2 is
        // "Output2_Enabled3", taken from position 2. value() gives a default instead of failing
        // when one vector is shorter than the frequencies.
        WriteBool(xml, Key("Output%1_Enabled%2", n, k), enabled.value(k - 1));
        WriteNumber(xml, Key("Output%1_Frequency%2", n, k), frequencies.value(k - 1));
        WriteNumber(xml, Key("Output%1_Bandwidth%2", n, k), bandwidths.value(k - 1));
        WriteNumber(xml, Key("Output%1_Gain%2", n, k), gains.value(k - 1));
    }
}

// Counterpart of writeCommonKeys. The values come from a key table rather than from the element,
// so a snapshot rebuilt from differences is read in the same way as a processor.
void readCommonKeys(
    const KeyValues& e, const QString& type, ZynOutputChannel& output, int n, ZynProject* names)
{
    if (ZynOutputChannelSettings* s = output.GetSettings()) {
        // No longer than the name fields take.
        const QString label = ReadText(e, Key("Output%1_Label", n));
        // With a project at hand the label goes through its BoundedName; without one, as in
        // ReadOutputs, the static CutName is used with the same length limit.
        s->SetLabel(names ? names->BoundedName(label, ZynOutputControlRanges::NameLength)
                          : ZynProject::CutName(label, ZynOutputControlRanges::NameLength));
        s->SetGain(ReadNumber(e, Key("Output%1_Gain", n)));
        s->SetPolarity(ReadBool(e, Key("Output%1_Polarity", n)));
        // Set only when the key is present, so an element without it leaves the value the channel
        // already has.
        if (Has(e, Key("Output%1_DIPolarity", n)))
            s->SetDiPolarity(ReadBool(e, Key("Output%1_DIPolarity", n)));
        s->SetDelay(ReadNumber(e, Key("Output%1_Delay", n)));
        s->SetDelayUnit(ReadText(e, Key("Output%1_DelayUnit", n)));
        s->SetDelayIntegration(ReadText(e, Key("Output%1_DelayIntegration", n)));
        s->SetMuted(ReadBool(e, Key("Output%1_Muted", n)));
        if (!omitsHighPassName(type))
            s->SetHighPassFilter(ReadText(e, Key("Output%1_HighPassFilter", n)));
        s->SetHighPassFrequency(ReadNumber(e, Key("Output%1_HighPassFrequency", n)));
        s->SetHighPassEnabled(ReadBool(e, Key("Output%1_HighPassEnabled", n)));
        s->SetLowPassFilter(ReadText(e, Key("Output%1_LowPassFilter", n)));
        s->SetLowPassFrequency(ReadNumber(e, Key("Output%1_LowPassFrequency", n)));
        s->SetLowPassEnabled(ReadBool(e, Key("Output%1_LowPassEnabled", n)));
        s->SetAtmosCorrectionDistance(ReadNumber(e, Key("Output%1_AtmosCorrectionDistanceMeters", n)));
        s->SetAtmosCorrectionEnabled(ReadBool(e, Key("Output%1_AtmosCorrectionDistanceEnabled", n)));
        s->SetAtmosCorrectionGainFactor(ReadText(e, Key("Output%1_AtmosCorrectionGainFactor", n)));
    }
    output.SetParametricEnabled(ReadBool(e, Key("Output%1_ParametricEnabled", n)));
    output.SetEqualizationEnabled(ReadBool(e, Key("Output%1_EqualizationEnabled", n)));
    ZynParametricEqSettings* parametric = output.GetParametric();
    if (!parametric)
        return;
    parametric->SetSelectAllEnabled(ReadBool(e, Key("Output%1_SelectAllEnabled", n)));
    // Goes by the bands the object holds, not by the keys present, so the index passed to the
    // setters stays within the object's own range.
    const int bands = parametric->GetBandEnabled().size();
    for (int k = 1; k <= bands; ++k) {
        parametric->SetBandEnabled(k - 1, ReadBool(e, Key("Output%1_Enabled%2", n, k)));
        parametric->SetBandFrequency(k - 1, ReadNumber(e, Key("Output%1_Frequency%2", n, k)));
        parametric->SetBandwidth(k - 1, ReadNumber(e, Key("Output%1_Bandwidth%2", n, k)));
        parametric->SetBandGain(k - 1, ReadNumber(e, Key("Output%1_Gain%2", n, k)));
    }
}

} // namespace

bool ZynDeviceConfigurationXMLParser::WriteXMLData(ZynProject* project, const QString& path)
{
    // Checked before the writer is called, so a null project returns false and the path is not
    // touched.
    if (!project)
        return false;
    return ZynWriteXmlPart(
        path,
        [project](QXmlStreamWriter& xml) {
            xml.writeStartElement(rootName);
            if (!project->GetSignalProcessorNames(true).isEmpty())
                WriteSignalProcessor(project, xml);
            // Called even without processors. It walks the same list of names, so the root element
            // then simply stays empty.
            WriteSnapshot(project, xml);
            xml.writeEndElement();
        },
        ZynXmlPartEnd::RootEndTagOnly);
}

void ZynDeviceConfigurationXMLParser::WriteSignalProcessor(ZynProject* project, QXmlStreamWriter& xml)
{
    for (const QString& name : project->GetSignalProcessorNames(true)) {
        const ZynDeviceConfigurationSettings* processor = project->GetSignalProcessor(name);
        if (!processor)
            continue;
        xml.writeStartElement(processorName);
        xml.writeTextElement(deviceNameKey, processor->GetDeviceName());
        xml.writeTextElement(deviceTypeKey, processor->GetDeviceType());
        WriteOutputs(project, xml, processor);
        xml.writeEndElement();
    }
}

namespace {

// The keys a configuration is written with, in order.
QVector<QPair<QString, QString>> outputKeys(const ZynDeviceConfigurationSettings* configuration)
{
    // This sink is given no XML writer, so the keys are collected as pairs and can be compared
    // before anything is written. WriteOutputs uses the same function with a writer attached.
    KeySink sink;
    ZynDeviceConfigurationXMLParser::WriteOutputKeys(sink, configuration);
    return sink.Pairs();
}

} // namespace

namespace {

// The keys of a configuration once each, in the order written, with the
// first text of each as the reader takes it.
struct KeyList
{
    // Holds the order for writing, while texts serves the lookups by key. Both must hold the same
    // keys, or the differences would miss some.
    QVector<QPair<QString, QString>> pairs;
    KeyValues texts;
};

KeyList keyList(const ZynDeviceConfigurationSettings* configuration)
{
    KeyList list;
    for (const auto& pair : outputKeys(configuration)) {
        // A repeated key is ignored after its first text: A=1, B=2, A=3 gives A=1, B=2. The size
        // of the list is then the true number of elements a whole snapshot needs.
        if (!list.texts.Has(pair.first)) {
            list.texts.Set(pair.first, pair.second);
            list.pairs.append(pair);
        }
    }
    return list;
}

// The keys of a snapshot written against `base`: those whose text differs,
// and those of `base` it lacks, to be named without.
struct Differences
{
    QVector<QPair<QString, QString>> changed;
    QStringList without;
    int Size() const { return changed.size() + without.size(); }
};

// Works out what turns base into own. With own A=1, B=3, D=4 and base A=1, B=2, C=5, changed is
// B=3 and D=4, without is C, and Size() is 3. Removing C from base and setting B and D gives own
// again, which is what snapshotKeys does on reading.
Differences differencesFrom(const KeyList& own, const KeyList& base)
{
    Differences result;
    for (const auto& pair : own.pairs) {
        if (!base.texts.Has(pair.first) || base.texts.Text(pair.first) != pair.second)
            result.changed.append(pair);
    }
    for (const auto& pair : base.pairs) {
        if (!own.texts.Has(pair.first))
            result.without.append(pair.first);
    }
    return result;
}

} // namespace

// Writes the snapshots of each processor in their stored order. That order is part of the format,
// since a snapshot in the "previous differences" form can only be rebuilt after the one before it.
void ZynDeviceConfigurationXMLParser::WriteSnapshot(ZynProject* project, QXmlStreamWriter& xml)
{
    for (const QString& name : project->GetSignalProcessorNames(true)) {
        const ZynDeviceConfigurationSettings* processor = project->GetSignalProcessor(name);
        if (!processor)
            continue;
        // Each snapshot in the shortest of three forms: its differences from
        // the processor's keys, its differences from the snapshot before it,
        // or whole. A full copy of every output for every snapshot made
        // projects that could not be opened again, and so did differences
        // from the processor alone for a library of snapshots that all
        // differ from the processor.
        const KeyList base = keyList(processor);
        // Declared inside the processor loop, so each processor starts a new chain and its first
        // snapshot is never compared with one of another processor.
        KeyList previous;
        bool hasPrevious = false;
        for (const ZynDeviceSnapshot* snapshot : processor->GetSnapshots()) {
            if (!snapshot)
                continue;
            xml.writeStartElement(snapshotName);
            xml.writeTextElement(deviceNameKey, processor->GetDeviceName());
            xml.writeTextElement(deviceTypeKey, processor->GetDeviceType());
            KeySink sink(&xml);
            WriteInteger(sink, QStringLiteral("SnapShotID"), snapshot->GetSnapShotID());
            xml.writeTextElement(QStringLiteral("SnapShotName"), snapshot->GetSnapShotName());
            xml.writeTextElement(QStringLiteral("SnapShotDescription"), snapshot->GetSnapShotDescription());
            KeyList own = keyList(snapshot->GetConfiguration());
            const Differences fromProcessor = differencesFrom(own, base);
            // For the first snapshot this is an empty set of size 0, which would look like the
            // shortest form of all. That is why both tests below check hasPrevious before using
            // it.
            const Differences fromPrevious = hasPrevious ? differencesFrom(own, previous) : Differences();
            const int whole = own.pairs.size();
            const Differences* chosen = nullptr;
            // Size counts the elements each form needs, and a tie goes to the processor. With 200
            // keys in all, 150 differences from the processor and 4 from the previous snapshot,
            // the previous form is chosen. With 100 keys, 120 differences from the processor and
            // no previous snapshot, neither branch applies, and the snapshot is written whole
            // without a form key.
            if (fromProcessor.Size() <= whole
                && (!hasPrevious || fromProcessor.Size() <= fromPrevious.Size())) {
                xml.writeTextElement(snapshotFormKey, differencesForm);
                chosen = &fromProcessor;
            } else if (hasPrevious && fromPrevious.Size() <= whole) {
                xml.writeTextElement(snapshotFormKey, previousDifferencesForm);
                chosen = &fromPrevious;
            }
            for (const auto& pair : chosen ? chosen->changed : own.pairs)
                xml.writeTextElement(pair.first, pair.second);
            // A key missing from a snapshot in a differences form means "same as the base", so
            // keys the snapshot really lacks have to be named, or they would come back on reading.
            if (chosen) {
                for (const QString& key : chosen->without)
                    xml.writeTextElement(withoutKey, key);
            }
            xml.writeEndElement();
            // Keeps the full keys, not the differences just written, because the reader also
            // compares against the rebuilt snapshot. It comes last since own is moved from and
            // must not be used afterwards.
            previous = std::move(own);
            hasPrevious = true;
        }
    }
}

void ZynDeviceConfigurationXMLParser::WriteOutputs(
    ZynProject*, QXmlStreamWriter& xml, const ZynDeviceConfigurationSettings* configuration)
{
    KeySink sink(&xml);
    WriteOutputKeys(sink, configuration);
}

// Single source of the output keys for processors, for snapshots and for the comparison between
// them. The sink decides whether keys go to the XML or are collected. A configuration without an
// output map yields no keys.
void ZynDeviceConfigurationXMLParser::WriteOutputKeys(
    KeySink& xml, const ZynDeviceConfigurationSettings* configuration)
{
    const ZynOutputChannelMap* map = configuration ? configuration->GetOutputMap() : nullptr;
    if (!map)
        return;
    const QString type = configuration->GetDeviceType();
    const QMap<int, ZynOutputChannel*> channels = map->GetChannels();
    for (auto it = channels.constBegin(); it != channels.constEnd(); ++it) {
        if (!it.value())
            continue;
        // Key numbers start at 1 while the family groups are given the map's own index: channel 0
        // is written as "Output1_..." and passed on as 0.
        writeCommonKeys(xml, type, *it.value(), it.key() + 1);
        WriteFamilyGroups(xml, *configuration, it.key());
    }
}

// A null project or a file that cannot be parsed is logged and leaves the project as it was. Too
// many snapshots raise ZynPartRefused instead, so a caller has to expect both outcomes.
void ZynDeviceConfigurationXMLParser::ReadXMLData(ZynProject* project, const QString& path)
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> ZynDeviceConfigurationXMLParser:ReadXMLData"));
    QDomDocument document;
    QString error;
    if (!project || !ZynXmlDocument::ParseFile(path, document, &error)) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Error: Cannot read file") + error);
        return;
    }
    const QDomNodeList snapshots = document.elementsByTagName(snapshotName);
    // Checked before anything is added, so a refused part leaves no processors behind in the
    // project.
    const QString refusal = snapshotCountProblem(snapshots);
    if (!refusal.isEmpty()) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Error: ") + refusal);
        throw ZynPartRefused { QStringLiteral("the part \"deviceconfiguration.xml\" cannot be read: ")
            + refusal };
    }
    // All processors come before the first snapshot, since ReadSnapshotElement drops a snapshot
    // whose processor is not in the project.
    const QDomNodeList processors = document.elementsByTagName(processorName);
    for (int i = 0; i < processors.size(); ++i)
        ReadSignalProcessor(processors, project, i);
    const QHash<QString, KeyValues> processorKeyValues = processorKeys(document);
    // Carried through the whole loop: each call reads the entry of its device name and replaces it
    // with its own keys, so the elements must be visited in document order.
    QHash<QString, KeyValues> previousKeyValues;
    for (int i = 0; i < snapshots.size(); ++i)
        ReadSnapshotElement(snapshots.at(i).toElement(), project, processorKeyValues, previousKeyValues);
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- ZynDeviceConfigurationXMLParser:ReadXMLData"));
}

void ZynDeviceConfigurationXMLParser::ReadSignalProcessor(
    const QDomNodeList& elements, ZynProject* project, int index)
{
    const QDomElement element = elements.at(index).toElement();
    if (!project || element.isNull())
        return;
    const KeyValues keys(element);
    const QString name = project->BoundedName(ReadText(keys, deviceNameKey).trimmed());
    const QString type = normalisedType(ReadText(keys, deviceTypeKey).trimmed());
    // The normalised type is tested, so an older spelling is judged under its current name. A
    // refused processor gives a warning and the remaining ones are still read.
    if (!isDevelopmentProject(*project) && kDevelopmentOnlyProducts.contains(type)) {
        showWarning(
            QStringLiteral("Unsupported processor type '") + type + QStringLiteral("' cannot be loaded"));
        return;
    }
    // The first processor of a name wins, and one already in the project is not overwritten.
    // processorKeys also keeps the first, so snapshots are rebuilt from the element that was
    // actually loaded.
    if (project->GetSignalProcessorNames(true).contains(name))
        return;
    ZynDeviceConfigurationSettings* configuration = project->AddSignalProcessor(type, name);
    if (!configuration)
        return;
    ReadOutputKeys(configuration, keys, type, project);
    // Comes after the keys are in place. Only processors are built here; the copy filled for a
    // snapshot gets no such call.
    configuration->BuildOutputs(environmentOf(*project));
}

// Reads a single snapshot on its own. It first replays every snapshot element before it to rebuild
// the table of previous keys, so the work grows with the index; ReadXMLData avoids this by
// carrying one table along.
void ZynDeviceConfigurationXMLParser::ReadSnapshot(
    const QDomNodeList& elements, ZynProject* project, int index)
{
    const QDomElement element = elements.at(index).toElement();
    if (!project || element.isNull())
        return;
    // The snapshot elements before it, for one that holds its differences from them.
    QHash<QString, KeyValues> previous;
    const QDomNodeList all = element.ownerDocument().elementsByTagName(snapshotName);
    const QHash<QString, KeyValues> processors = processorKeys(element.ownerDocument());
    // The comparison is by node, not by content, so an earlier snapshot that looks the same does
    // not end the loop early. The results are discarded, as only the changes to previous matter.
    for (int i = 0; i < all.size() && all.at(i) != element; ++i)
        snapshotKeys(all.at(i).toElement(), processors, previous);
    ReadSnapshotElement(element, project, processors, previous);
}

QHash<QString, KeyValues> ZynDeviceConfigurationXMLParser::processorKeys(const QDomDocument& document)
{
    QHash<QString, KeyValues> keys;
    const QDomNodeList processors = document.elementsByTagName(processorName);
    for (int i = 0; i < processors.size(); ++i) {
        const QDomElement processor = processors.at(i).toElement();
        const QString name = ZynProject::CutName(processor.firstChildElement(deviceNameKey).text().trimmed());
        // insert would replace an earlier entry, so the check is what keeps the first element of a
        // name.
        if (!keys.contains(name))
            keys.insert(name, KeyValues(processor));
    }
    return keys;
}

// Returns the full keys of a snapshot whatever form it was written in, and stores them as the base
// for the next one of that name. With processor keys A=1, B=2, C=3 and a snapshot holding B=5 and
// naming C as without, the result is A=1, B=5. If no base is known for the name, the merge starts
// from an empty table.
KeyValues ZynDeviceConfigurationXMLParser::snapshotKeys(const QDomElement& element,
    const QHash<QString, KeyValues>& processors, QHash<QString, KeyValues>& previous)
{
    KeyValues keys(element);
    const QString name = ZynProject::CutName(ReadText(keys, deviceNameKey));
    const QString form = ReadText(keys, snapshotFormKey);
    if (form == differencesForm || form == previousDifferencesForm) {
        // The keys of the processor's element (the first of its name, as the
        // processor was read from it) or of the snapshot before, with the
        // snapshot's output keys over them. A key is set only when its text
        // changes, so that snapshots alike share one table of keys; the
        // element's own texts (name, identifier, description) are not merged.
        KeyValues merged = form == differencesForm ? processors.value(name) : previous.value(name);
        // Removal comes before the snapshot's own keys are laid over, so a key that is both named
        // here and given a text ends up present.
        for (QDomElement child = element.firstChildElement(withoutKey); !child.isNull();
             child = child.nextSiblingElement(withoutKey)) {
            if (merged.Has(child.text()))
                merged.Remove(child.text());
        }
        for (auto key = keys.Values().constBegin(); key != keys.Values().constEnd(); ++key) {
            if (!isSnapshotOwnKey(key.key())
                && (!merged.Has(key.key()) || merged.Text(key.key()) != key.value()))
                merged.Set(key.key(), key.value());
        }
        // The merged table can still hold the device name of the processor or the title of an
        // earlier snapshot written whole. ReadSnapshotElement therefore takes those texts from the
        // element itself.
        keys = merged;
    }
    // Done for every form, so a chain can start at a whole snapshot: if the second and third each
    // hold previous differences, the third is laid over the second's full keys, not over its few
    // written ones.
    previous.insert(name, keys);
    return keys;
}

void ZynDeviceConfigurationXMLParser::ReadSnapshotElement(const QDomElement& element, ZynProject* project,
    const QHash<QString, KeyValues>& processors, QHash<QString, KeyValues>& previous)
{
    // Taken before anything else: the next snapshot may be written against it.
    const KeyValues keys = snapshotKeys(element, processors, previous);
    // Its own name, type and texts, never those of the element it was written against.
    const KeyValues own(element);
    // Cut as its processor's name was (and counted there).
    const QString name = ZynProject::CutName(ReadText(own, deviceNameKey));
    const QString type = ReadText(own, deviceTypeKey);
    const QString snapshotTitle = project->BoundedName(ReadText(own, QStringLiteral("SnapShotName")));
    // When no configuration can be made for the type, the snapshot is skipped, yet its keys are
    // already in previous, so the ones after it still rebuild correctly.
    std::unique_ptr<ZynDeviceConfigurationSettings> copy = project->CreateSignalProcessor(type, name);
    if (!copy)
        return;
    // A snapshot of another type would change the processor's outputs at recall.
    const ZynDeviceConfigurationSettings* owner = project->GetSignalProcessor(name);
    // Compares the types as the two objects report them, not the text in the element. Without an
    // owner the check is passed over and the snapshot is dropped further down.
    if (owner && copy->GetDeviceType() != owner->GetDeviceType()) {
        showWarning(QStringLiteral(
            "The snapshot '%1' of processor '%2' is of type '%3', not '%4'; it was not loaded.")
                        .arg(snapshotTitle, name, copy->GetDeviceType(), owner->GetDeviceType()));
        return;
    }
    // Uses the rebuilt keys, while identifier, title and description below come from own.
    ReadOutputKeys(copy.get(), keys, type, project);
    // Hands the configuration over to the snapshot; copy is empty from here on and must not be
    // used again.
    auto snapshot = std::make_unique<ZynDeviceSnapshot>(copy.release());
    snapshot->SetSnapShotID(ReadInteger(own, QStringLiteral("SnapShotID")));
    snapshot->SetSnapShotName(snapshotTitle);
    snapshot->SetSnapShotDescription(ReadText(own, QStringLiteral("SnapShotDescription")));
    // Without a processor of this name the snapshot is destroyed on return. Otherwise release()
    // passes it to the processor's list.
    ZynDeviceConfigurationSettings* processor = project->GetSignalProcessor(name);
    if (!processor)
        return;
    processor->AppendSnapshot(snapshot.release());
}

// For a whole element only: the element's keys are taken as they stand, with no base merged in,
// and labels are cut without the help of a project.
void ZynDeviceConfigurationXMLParser::ReadOutputs(
    ZynDeviceConfigurationSettings* configuration, const QDomElement& element, const QString& type)
{
    ReadOutputKeys(configuration, KeyValues(element), type);
}

void ZynDeviceConfigurationXMLParser::ReadOutputKeys(ZynDeviceConfigurationSettings* configuration,
    const KeyValues& element, const QString& type, ZynProject* names)
{
    const ZynOutputChannelMap* map = configuration ? configuration->GetOutputMap() : nullptr;
    if (!map)
        return;
    // The outputs come from the configuration's map, so keys in the file for outputs beyond that
    // number are not read and add no channels.
    const int outputs = map->GetChannelCount();
    for (int index = 0; index < outputs; ++index) {
        ZynOutputChannel* output = map->FindChannel(index);
        if (output)
            readCommonKeys(element, type, *output, index + 1, names);
        // Called for each index, even when the map has no channel there, and with the index from 0
        // where the common keys take index + 1.
        ReadFamilyGroups(*configuration, element, type, index);
    }
}
