// The maker's latest-release description as the start-up version check
// processes it (stored copy, notices, default mesh type). Seeds: descriptions
// of a newer and an older version, with and without new loudspeakers.
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "common/ZynUISettings.h"
#include "model/systems/ZynVersionCheck.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

namespace {

void writeSeeds()
{
    ZynFuzz::WriteSeed(QStringLiteral("newer.json"),
        QJsonDocument(QJsonObject { { "fileVersion", "2" }, { "version", "99.1.0" },
                          { "loudspeakers", "Speaker B, Speaker C" }, { "meshType", "VTK" } })
            .toJson());
    ZynFuzz::WriteSeed(QStringLiteral("older.json"),
        QJsonDocument(
            QJsonObject { { "fileVersion", "3" }, { "version", "0.1" }, { "meshType", "Traditional" } })
            .toJson());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_version_check");
    ZynUISettings::GetInstance();
    ZynFuzz::SeedsOnly(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = ZynFuzz::InputPath(QStringLiteral("release.json"));
    if (!ZynFuzz::WriteInput(path, data, size))
        return 0;
    // Each input is compared with no stored copy, so that every one is processed.
    QFile::remove(ZynVersionCheck::StoredCopyPath());
    ZynVersionCheck check;
    check.processVersionFile(path);
    check.GetAvailableVersion();
    check.ClearAvailableVersion();
    check.ClearNewLoudspeakers();
    return 0;
}
