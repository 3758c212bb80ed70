// The DXF reader and geometry builder on any text.
#include "FuzzSetup.h"

#include "io/exchange/dxf/ZynDxfBuilder.h"
#include "io/exchange/dxf/ZynDxfReader.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {
QString inputPath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_dxf");
    inputPath = QDir::temp().filePath(QStringLiteral("fuzz.dxf"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile file(inputPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    ZynDxfModelData model;
    ZynDxfBuilder builder(&model);
    builder.SetUnitFactor(1.0);
    ZynDxfReader reader;
    reader.SetBuilder(&builder);
    reader.ReadFile(inputPath.toStdString());
    return 0;
}
