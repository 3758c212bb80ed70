// Writer and reader of "deviceconfiguration.xml": every signal processor of a
// project with the settings of all its outputs, then the stored snapshots of
// each processor. The per-family output groups are in
// ZynDeviceConfigurationOutputGroups.cpp.
//
// Snapshots are written as their differences from their processor's keys or
// from the snapshot before them, or whole, whichever is shortest (see
// ZynDeviceConfigurationXMLParser.cpp).
//
// Not stored, by design of the format: the beam record's master delay, mute,
// polarity and delay unit, output button captions, the beam-control arrays'
// end output, a processor's identifier, layer name and snapshot counter. A
// processor read back keeps what its type's factory gives these.
#pragma once

#include "io/project/ZynDeviceConfigurationKeys.h"

#include <QHash>
#include <QString>

class QDomDocument;
class QDomElement;
class QDomNodeList;
class QXmlStreamWriter;
class ZynDeviceConfigurationSettings;
class ZynProject;

class ZynDeviceConfigurationXMLParser
{
public:
    // Replaces the file. False when it cannot be opened or any write fails
    // (a full disk included). The file ends with the root's end tag.
    bool WriteXMLData(ZynProject* project, const QString& path);
    // Adds the processors and snapshots of the file to the project; a file
    // that cannot be read or parsed is logged and changes nothing. A file
    // holding more than MaxStoredSnapshots snapshots of one processor is
    // refused (ZynPartRefused) before anything is read.
    void ReadXMLData(ZynProject* project, const QString& path);

    static void WriteSignalProcessor(ZynProject* project, QXmlStreamWriter& xml);
    static void WriteSnapshot(ZynProject* project, QXmlStreamWriter& xml);
    static void WriteOutputs(
        ZynProject* project, QXmlStreamWriter& xml, const ZynDeviceConfigurationSettings* configuration);

    static void ReadSignalProcessor(const QDomNodeList& elements, ZynProject* project, int index);
    static void ReadSnapshot(const QDomNodeList& elements, ZynProject* project, int index);
    // Fills the outputs of `configuration` (null reads nothing) from a
    // "SignalProcessor" or "SNAPSHOT" element; `type` is the type read.
    static void ReadOutputs(
        ZynDeviceConfigurationSettings* configuration, const QDomElement& element, const QString& type);

    // The output keys of a configuration, into an element being written or a list.
    static void WriteOutputKeys(
        ZynDeviceConfigurationKeys::KeySink& xml, const ZynDeviceConfigurationSettings* configuration);
    // Labels are cut to the name fields' length, counted by `names` when given.
    static void ReadOutputKeys(ZynDeviceConfigurationSettings* configuration,
        const ZynDeviceConfigurationKeys::KeyValues& element, const QString& type,
        ZynProject* names = nullptr);

private:
    // The keys of each processor element by its trimmed name, the first element of a name only.
    static QHash<QString, ZynDeviceConfigurationKeys::KeyValues> processorKeys(const QDomDocument& document);
    // The keys a snapshot element stands for: as it holds them, or its
    // differences over its processor's keys or over the snapshot element of
    // its "DeviceName" before it (`previous`, which takes this one's keys).
    static ZynDeviceConfigurationKeys::KeyValues snapshotKeys(const QDomElement& element,
        const QHash<QString, ZynDeviceConfigurationKeys::KeyValues>& processors,
        QHash<QString, ZynDeviceConfigurationKeys::KeyValues>& previous);
    // A snapshot in any of the forms above.
    static void ReadSnapshotElement(const QDomElement& element, ZynProject* project,
        const QHash<QString, ZynDeviceConfigurationKeys::KeyValues>& processors,
        QHash<QString, ZynDeviceConfigurationKeys::KeyValues>& previous);
};
