// Writers and readers of the archive parts that other components provide
// (geometry, processors, loudspeakers, microphones, measurement view, Quenor
// export, older-format projects). The archive calls them through this table so
// that each component plugs in its own; Defaults() holds the built-in ones.
// ZynWriteXmlPart writes one XML part file.
#pragma once

#include "io/project/ZynProjectLoadData.h"
#include "model/project/ZynProjectStore.h"

#include <QString>

#include <functional>

class QXmlStreamWriter;
class ZynProject;

// Thrown by a part reader for a part that is sound but too large to read
// within its bounds: the open is refused with `reason`.
struct ZynPartRefused
{
    QString reason;
};

struct ZynProjectPartHandlers
{
    // Writes one part file at `path`; false when it could not be written.
    using Writer = std::function<bool(ZynProject* project, const QString& path)>;
    // Reads one part file at `path` into the project; failures are logged by the reader.
    using Reader = std::function<void(ZynProject* project, const QString& path,
        const ZynProjectLoadData& load, const ZynReplacementNameCallback& replacement)>;
    // Reads a file and answers a text (older-format kind or distance unit).
    using Probe = std::function<QString(const QString& path)>;

    Writer writeGeometry;
    Writer writeDeviceConfiguration;
    Writer writeMeasurementViewer;
    Writer writeQuenorImport;
    Writer writeLoudspeakers;
    Writer writeMicrophones;

    Reader readDeviceConfiguration;
    Reader readLoudspeakers;
    Reader readMicrophones;
    Reader readGeometry;
    Reader readStoredTraces;
    Reader readMeasurementViewer;
    // Older product's scenario file.
    Reader readOlderFormat;
    Probe olderFormatKind;
    Probe olderFormatDistanceUnits;

    // The handlers available in this build.
    static ZynProjectPartHandlers Defaults();
};

// How ZynWriteXmlPart ends a part. Some parts end with the root's end tag,
// without the end-of-document call and its closing line break; their body
// must close every element it opens.
enum class ZynXmlPartEnd { EndDocument, RootEndTagOnly };

// Writes an XML part file at `path`; `body` fills the document between its
// start and its end. False, with the error logged, when the file cannot be
// opened or a write fails (a full disk shows only when the file is flushed).
bool ZynWriteXmlPart(const QString& path, const std::function<void(QXmlStreamWriter&)>& body,
    ZynXmlPartEnd end = ZynXmlPartEnd::EndDocument);
// The document ZynWriteXmlPart writes, into `xml` (a buffer's writer, say).
void ZynWriteXmlDocument(
    QXmlStreamWriter& xml, const std::function<void(QXmlStreamWriter&)>& body, ZynXmlPartEnd end);
