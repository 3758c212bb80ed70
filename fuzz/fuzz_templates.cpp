// Project templates: an enciphered project archive deciphered, its entries
// extracted up to "project.xml" and the part checked, as every start does.
// Seeds: templates made of parts written by the project-settings writer.
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "common/ZynCryptFile.h"
#include "common/ZynUISettings.h"
#include "io/project/ZynProjectXMLParser.h"
#include "model/project/ZynProject.h"
#include "tests/support/InMemoryZip.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const QByteArray kPassphrase = "fuzzphrase";
QString g_templates;

void writeSeeds()
{
    ZynProject project(nullptr);
    const QString part = QDir(project.GetTemporaryFolder()).filePath(QStringLiteral("project.xml"));
    if (!ZynProjectXMLParser(QString()).WriteXMLData(&project, part, true))
        return;
    const QByteArray projectXml = ZynFuzz::ReadWhole(part);
    // Fuzzed as the plain archive: the input is enciphered before each run.
    ZynFuzz::WriteSeed("club.zip", InMemoryZip({ { "project.xml", projectXml } }));
    ZynFuzz::WriteSeed("hall.zip",
        InMemoryZip({ { "geometry.xml", "<Geometries/>" }, { "project.xml", projectXml },
            { "loudspeaker.xml", "<L/>" } }));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_templates");
    ZynUISettings::SetTemplatePassphraseProvider([]() { return kPassphrase; });
    ZynFuzz::SeedsOnly(writeSeeds);
    static QTemporaryDir folder;
    g_templates = folder.path();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        ZynCryptFile file(QDir(g_templates).filePath(QStringLiteral("Input.tarvek")), kPassphrase);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.writeData(reinterpret_cast<const char*>(data), qint64(size));
        file.close();
    }
    ZynUISettings* settings = ZynUISettings::GetInstance();
    settings->setTemplatesPath(g_templates);
    if (!settings->ParseSettingsForTesting("<TARVEK3D><UISettings/></TARVEK3D>"))
        return 0;
    settings->GatherTemplates();
    return 0;
}
