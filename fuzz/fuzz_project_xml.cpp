// The project.xml reader and the file-kind check on one document.
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "common/ZynUISettings.h"
#include "io/project/ZynProjectXMLParser.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {
// One project serves all inputs and isn't reset between them.
ZynProject* g_project = nullptr;
QString g_path;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_project_xml");
    ZynUISettings::GetInstance();
    g_project = new ZynProject(nullptr);
    // The path lies in the project's own temporary folder, so the project has to be made first.
    g_path = QDir(g_project->GetTemporaryFolder()).filePath(QStringLiteral("project.xml"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!ZynFuzz::WriteInput(g_path, data, size))
        return 0;
    // The answer is dropped, so the reader gets the document whichever way the check decides.
    ZynProjectXMLParser::IsProjectFile(g_path);
    ZynProjectXMLParser(QString()).ReadXMLData(g_project, g_path);
    // What the reader stores is finite and within its range.
    const ZynProjectSettings* s = g_project->GetSettings();
    double box[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(box);
    // The comparisons are negated so that NaN traps too: NaN > 0 is false, so !(NaN > 0) is true,
    // while pressure <= 0 would let it pass. Humidity may be exactly 0 or 100.
    if (!std::isfinite(s->temperature) || !(s->pressure > 0) || !(s->relativeHumidity >= 0)
        || !(s->relativeHumidity <= 100)
        || ZynModelViewAxisLimits::GetInstance()->ValidateLimits(box) != ZYN_LIMITS_VALID)
        __builtin_trap();
    return 0;
}
