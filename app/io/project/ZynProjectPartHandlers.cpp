/*
 * Writes XML parts to disk and builds the table of functions that connects each project part with
 * its reader and writer. ZynWriteXmlPart opens the file and passes its stream to
 * ZynWriteXmlDocument, which frames the content produced by the caller's body function. The
 * functions set in Defaults make a parser or exporter for the one call, apart from those of the
 * measurement viewer, which go through GetInstance. The load data reaches only the loudspeaker,
 * microphone and geometry readers.
 */
#include "io/project/ZynProjectPartHandlers.h"

#include "common/ZynLogWriter.h"
#include "io/exchange/older/ZynTarvekXTParser.h"
#include "io/exchange/quenor/ZynQuenorExporter.h"
#include "io/project/ZynDeviceConfigurationXMLParser.h"
#include "io/project/ZynGeometryXMLParser.h"
#include "io/project/ZynLoudspeakerKinds.h"
#include "io/project/ZynMeasurementViewerXMLParser.h"
#include "io/project/ZynMicrophoneXMLParser.h"

#include <QFile>
#include <QXmlStreamWriter>

// Returns true only when the file was opened, written, flushed and closed without an error; each
// failure is logged. After a false return the file can be incomplete, so the caller must check the
// result.
bool ZynWriteXmlPart(
    const QString& path, const std::function<void(QXmlStreamWriter&)>& body, ZynXmlPartEnd end)
{
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        log->WriteLog(ZYN_LOG_ERROR, QStringLiteral("Error: Cannot write file ") + file.errorString());
        return false;
    }
    QXmlStreamWriter xml(&file);
    ZynWriteXmlDocument(xml, body, end);
    // Flushing here brings out errors of buffered data, such as a full disk. The result is kept
    // before the close, which ignores errors of its own flush.
    const bool written = !xml.hasError() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        log->WriteLog(
            ZYN_LOG_ERROR, QStringLiteral("Error: Cannot write file %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

// Takes any stream writer, so the same framing works for a target other than a file. It reports
// nothing; the caller has to ask the writer for errors.
void ZynWriteXmlDocument(
    QXmlStreamWriter& xml, const std::function<void(QXmlStreamWriter&)>& body, ZynXmlPartEnd end)
{
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    body(xml);
    // writeEndDocument also closes elements that are still open. With another end value the body
    // must close its own.
    if (end == ZynXmlPartEnd::EndDocument)
        xml.writeEndDocument();
}

ZynProjectPartHandlers ZynProjectPartHandlers::Defaults()
{
    ZynProjectPartHandlers parts;
    parts.writeGeometry = [](ZynProject* project, const QString& path) {
        return ZynGeometryXMLParser().WriteXMLData(project, path);
    };
    parts.writeDeviceConfiguration = [](ZynProject* project, const QString& path) {
        return ZynDeviceConfigurationXMLParser().WriteXMLData(project, path);
    };
    parts.writeMeasurementViewer = [](ZynProject* project, const QString& path) {
        return ZynMeasurementViewerXMLParser::GetInstance()->WriteXMLData(project, path);
    };
    // Rebuilt on every save.
    parts.writeQuenorImport
        = [](ZynProject* project, const QString& path) { return ZynQuenorExporter().Export(project, path); };
    // The kinds are installed on the new parser before it writes. A null project gives false
    // without being dereferenced.
    parts.writeLoudspeakers = [](ZynProject* project, const QString& path) {
        ZynLoudspeakerXMLParser parser;
        ZynLoudspeakerKinds::InstallAll(parser);
        return project && parser.WriteXMLData(*project, path);
    };
    parts.writeMicrophones = [](ZynProject* project, const QString& path) {
        return project && ZynMicrophoneXMLParser().WriteXMLData(*project, path);
    };

    parts.readDeviceConfiguration = [](ZynProject* project, const QString& path, const ZynProjectLoadData&,
                                        const ZynReplacementNameCallback&) {
        ZynDeviceConfigurationXMLParser().ReadXMLData(project, path);
    };
    // The callback for replacement names goes in through the constructor, and the kinds must be
    // installed before reading starts. With a null project nothing is read.
    parts.readLoudspeakers = [](ZynProject* project, const QString& path, const ZynProjectLoadData& load,
                                 const ZynReplacementNameCallback& replacement) {
        ZynLoudspeakerXMLParser parser(replacement);
        ZynLoudspeakerKinds::InstallAll(parser);
        if (project)
            parser.ReadXMLData(*project, path, load);
    };
    parts.readMicrophones = [](ZynProject* project, const QString& path, const ZynProjectLoadData& load,
                                const ZynReplacementNameCallback&) {
        if (project)
            ZynMicrophoneXMLParser().ReadXML(*project, path, load);
    };
    parts.readGeometry
        = [](ZynProject* project, const QString& path, const ZynProjectLoadData& load,
              const ZynReplacementNameCallback&) { ZynGeometryXMLParser().ReadXMLData(project, path, load); };
    // Stored traces and the rest of the viewer's data have separate entries, so a caller can read
    // either without the other.
    parts.readStoredTraces = [](ZynProject* project, const QString& path, const ZynProjectLoadData&,
                                 const ZynReplacementNameCallback&) {
        ZynMeasurementViewerXMLParser::GetInstance()->ReadStoredTraces(project, path);
    };
    parts.readMeasurementViewer = [](ZynProject* project, const QString& path, const ZynProjectLoadData&,
                                      const ZynReplacementNameCallback&) {
        ZynMeasurementViewerXMLParser::GetInstance()->ReadXMLData(project, path);
    };
    parts.readOlderFormat = [](ZynProject* project, const QString& path, const ZynProjectLoadData&,
                                const ZynReplacementNameCallback& replacement) {
        ZynTarvekXTParser(replacement).ReadXMLData(project, path);
    };
    // These two are plain function pointers that take no parser object, so the kind and distance
    // unit of an older file can be asked for without reading it into a project.
    parts.olderFormatKind = &ZynTarvekXTParser::GetProjectFileKind;
    parts.olderFormatDistanceUnits = &ZynTarvekXTParser::ReadDistanceUnits;
    return parts;
}
