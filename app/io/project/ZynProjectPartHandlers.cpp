#include "io/project/ZynProjectPartHandlers.h"

#include "common/ZynLogWriter.h"
#include "io/exchange/older/ZynTarvekXTParser.h"
#include "io/exchange/quenor/ZynQuenorExporter.h"
#include "io/project/ZynDeviceConfigurationXMLParser.h"
#include "io/project/ZynGeometryXMLParser.h"
#include "io/project/ZynLoudspeakerKinds.h"
#include "io/project/ZynMicrophoneXMLParser.h"

#include <QFile>
#include <QXmlStreamWriter>

namespace {

// Writes a document holding only `root`. The parts whose own writers are not
// part of this build are saved this way, so every archive has all its parts.
bool writeEmptyPart(const QString& path, const QString& root)
{
    return ZynWriteXmlPart(path, [&root](QXmlStreamWriter& xml) { xml.writeEmptyElement(root); });
}

// Until a part has its own writer nothing in the project can change it, so a
// file that came with the opened archive is saved unchanged.
ZynProjectPartHandlers::Writer keepingPartWriter(const QString& root)
{
    return [root](ZynProject*, const QString& path) {
        return QFile::exists(path) || writeEmptyPart(path, root);
    };
}

void ignorePart(ZynProject*, const QString&, const ZynProjectLoadData&, const ZynReplacementNameCallback&) { }

} // namespace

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
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    body(xml);
    if (end == ZynXmlPartEnd::EndDocument)
        xml.writeEndDocument();
    const bool written = !xml.hasError() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        log->WriteLog(
            ZYN_LOG_ERROR, QStringLiteral("Error: Cannot write file %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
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
    parts.writeMeasurementViewer = keepingPartWriter(QStringLiteral("MeasurementViewer"));
    // Rebuilt on every save.
    parts.writeQuenorImport
        = [](ZynProject* project, const QString& path) { return ZynQuenorExporter().Export(project, path); };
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
    parts.readStoredTraces = ignorePart;
    parts.readMeasurementViewer = ignorePart;
    parts.readOlderFormat = [](ZynProject* project, const QString& path, const ZynProjectLoadData&,
                                const ZynReplacementNameCallback& replacement) {
        ZynTarvekXTParser(replacement).ReadXMLData(project, path);
    };
    parts.olderFormatKind = &ZynTarvekXTParser::GetProjectFileKind;
    parts.olderFormatDistanceUnits = &ZynTarvekXTParser::ReadDistanceUnits;
    return parts;
}
