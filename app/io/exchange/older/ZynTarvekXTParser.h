// Import of a project of the older two-dimensional product: its scenario
// document (the ".xml" of its ".zip") rebuilt in a project. One parser lives
// for one import and runs on the project-load thread; it touches no widget.
//
// Conventions shared by the section readers: the items of a list section are
// all its child nodes (a comment is an item whose fields are all missing);
// nested repetitions are walked as same-named siblings up to the first one
// without child nodes; a field is the text of the first child element of that
// name; numbers read 0 when malformed and booleans are true only for "true".
#pragma once

#include "io/exchange/older/ZynLegacyModelNames.h"
#include "io/project/ZynProjectPartHandlers.h"

#include <QDomElement>
#include <QDomNode>
#include <QDomNodeList>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class ZynLayer;
class ZynProject;

struct ZynLegacyMicrophoneChannel
{
    int channelIndex = 0;
    int addressIndex = 0;
    QString name;
};

class ZynTarvekXTParser
{
public:
    explicit ZynTarvekXTParser(const ZynReplacementNameCallback& replacement);

    // Fills `project` from the scenario document at `path`. A file that cannot
    // be read or parsed is logged and changes nothing.
    void ReadXMLData(ZynProject* project, const QString& path);

    // "TARVEKXT", "TARVEKXT_OLD" or empty (also for a file that cannot be read).
    static QString GetProjectFileKind(const QString& path);
    // The drawing's distance unit text; empty when missing or unreadable.
    static QString ReadDistanceUnits(const QString& path);

    template <typename T> static QList<T> ReverseList(const QList<T>& list)
    {
        QList<T> reversed;
        reversed.reserve(list.size());
        for (int i = list.size() - 1; i >= 0; --i)
            reversed.append(list.at(i));
        return reversed;
    }

    // --- section readers, in the order ReadXMLData runs them ----------------
    void ReadLayersData(QDomElement section, ZynProject* project);
    void ReadDeviceConfigurationData(
        QDomElement deviceConfiguration, QDomElement quenorFilters, ZynProject* project);
    void ReadPredictionPlaneData(QDomElement section, ZynProject* project);
    void ReadIndividualLoudSpeakersData(QDomElement section, ZynProject* project);
    void ReadVirtualLoudspeakerArrayData(QDomElement section, ZynProject* project);
    void ReadCardioidArrayData(QDomElement section, ZynProject* project);
    void ReadMicrophonesData(QDomElement section, ZynProject* project);
    void ReadEnvironmentsData(QDomElement section, ZynProject* project);
    void ReadProjDetailsData(QDomElement section, ZynProject* project);
    void ReadMultiLevelVisualAidData(QDomElement section, ZynProject* project);
    void ReadArchitecturalVisualAidData(QDomElement section, ZynProject* project);

    // --- conventions of every reader -----------------------------------------
    // The first `name` child element of `parent` and its same-named siblings,
    // up to the first one without child nodes.
    static QList<QDomElement> Repeated(const QDomNode& parent, const QString& name);
    static QString Field(const QDomNode& item, const QString& name);
    static int IntField(const QDomNode& item, const QString& name);
    static double RealField(const QDomNode& item, const QString& name);
    static bool BoolField(const QDomNode& item, const QString& name);
    // (x, y, 0) in plan view, (x, 0, y) in section view.
    static std::array<double, 3> PlanePoint(const ZynProject& project, double x, double y);
    // The layer named `layerName`, else the current layer, whose name then
    // replaces `layerName`; null when the project has neither.
    static ZynLayer* ItemLayer(const ZynProject& project, QString& layerName);

    const ZynLegacyModelNames& LegacyModelNames() const { return legacyModelNames; }
    const QList<ZynLegacyMicrophoneChannel>& MicrophoneChannels() const { return microphoneChannels; }
    const ZynReplacementNameCallback& ReplacementModelCallback() const { return replacementModelCallback; }

private:
    // An array element's model name: suffixes removed, degree signs of a
    // ground stack spelt out, then the legacy table (always in the check
    // pass, else only for a ground stack or a name the store lacks).
    QString NormaliseArrayModel(const QString& text, bool groundStacked, bool checkPass) const;

    int nextProcessorArray = 0;
    ZynReplacementNameCallback replacementModelCallback;
    ZynLegacyModelNames legacyModelNames;
    QList<ZynLegacyMicrophoneChannel> microphoneChannels;
    // "processor: Output Channel n" of every link to an output its processor
    // lacks, reported once at the end of the import.
    QStringList missingOutputs;
};
