// Directivity data files (".pol3d") of the speaker data: the format is
// told from the header, whose values are read and checked. Seeds: files of
// every format written by the program's directivity writer, cut after
// their first block (the fuzzer's inputs stay small).
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "prediction/core/ZynPol3dWriter.h"
#include "prediction/core/ZynPolarDataFile.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdio>

using namespace ZynCore;

namespace {

QString g_path;

void writeSeeds()
{
    const ZynPol3dFormat formats[] = { ZynPol3dFormat::Unversioned, ZynPol3dFormat::Version6,
        ZynPol3dFormat::Version8, ZynPol3dFormat::Version9, ZynPol3dFormat::Version901 };
    int n = 0;
    for (ZynPol3dFormat format : formats) {
        ZynPol3dHeader header;
        header.delay = 0.0125;
        header.maxLevel0 = 130.0;
        header.clipLevel = 24.0;
        header.text = "Dly = 0.0125           Distance = 4    ";
        ZynPol3dLayout layout;
        layout.frequencyCount = 4;
        layout.directions = { 0, 1, 181 };
        layout.fileSize = 16384;
        if (WritePol3dFile(QFile::encodeName(g_path).toStdString(), format, header,
                CardioidPattern(120.0, 32768), layout))
            ZynFuzz::WriteSeed(QStringLiteral("seed%1.pol3d").arg(++n), ZynFuzz::ReadWhole(g_path));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_directivity");
    g_path = ZynFuzz::InputPath(QStringLiteral("input.pol3d"));
    ZynFuzz::SeedsOnly(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!ZynFuzz::WriteInput(g_path, data, size))
        return 0;
    const std::string path = QFile::encodeName(g_path).toStdString();
    PolarHeaderIsValid(path);
    if (std::FILE* stream = std::fopen(path.c_str(), "rb")) {
        ZynPolarFormat format = ZynPolarFormat::Unversioned;
        ReadPolarHeader(stream, path, format);
        std::fclose(stream);
    }
    return 0;
}
