#include "model/systems/tools/pol3d-writer/ZynPol3dWriter.h"

#include <QSaveFile>
#include <QVector>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace ZynPol3d {

namespace {

constexpr quint16 kZeroPhaseCode = 32768;

void putDouble(QByteArray& buffer, int offset, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, buffer.data() + offset);
}

QByteArray headerBytes(const Header& header)
{
    QByteArray bytes(int(kDataOffset), '\0');
    putDouble(bytes, 1024, 901.0);
    putDouble(bytes, 1040, header.delay);
    putDouble(bytes, 1048, header.referenceDistance);
    putDouble(bytes, 1072, header.maxLevel0);
    putDouble(bytes, 1080, header.maxLevel1);
    putDouble(bytes, 1088, header.maxLevel2);
    putDouble(bytes, 1096, header.clipLevel);
    putDouble(bytes, 1168, header.overLimitOffset);
    putDouble(bytes, 1176, header.compressionRatio);
    putDouble(bytes, 1184, header.compressionThreshold);
    putDouble(bytes, 1192, header.shelfEnabled ? 1.0 : 0.0);
    putDouble(bytes, 1200, header.shelfGain);
    putDouble(bytes, 1208, header.shelfFrequency);
    for (int k = 0; k < kFrequencies; ++k) {
        const float f = float(AnalysisFrequency(k));
        quint32 bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        qToLittleEndian(bits, bytes.data() + 10240 + 4 * k);
    }
    return bytes;
}

QByteArray directionBytes(const LevelFunction& level, int azimuth, int polar)
{
    QByteArray bytes(kFrequencies * 4, '\0');
    for (int k = 0; k < kFrequencies; ++k) {
        qToLittleEndian(MagnitudeCode(level(azimuth, polar, k)), bytes.data() + 4 * k);
        qToLittleEndian(kZeroPhaseCode, bytes.data() + 4 * k + 2);
    }
    return bytes;
}

} // namespace

double AnalysisFrequency(int k)
{
    return 1000.0 * std::pow(2.0, (k - 304) / 48.0);
}

quint16 MagnitudeCode(double levelDb)
{
    const double code = std::round(levelDb * 65536.0 / 180.0);
    if (!(code > 0.0))
        return 0;
    return code >= 65535.0 ? quint16(65535) : quint16(code);
}

bool WriteVersion901(const QString& path, const Header& header, const LevelFunction& level, bool polarOnly)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(headerBytes(header)) != kDataOffset)
        return false;

    QVector<QByteArray> polarRows;
    if (polarOnly) {
        for (int b = 0; b < kPolarSteps; ++b)
            polarRows.append(directionBytes(level, 0, b));
    }
    for (int a = 0; a < kAzimuthSteps; ++a) {
        QByteArray row;
        if (polarOnly) {
            for (const QByteArray& direction : polarRows)
                row += direction;
        } else {
            for (int b = 0; b < kPolarSteps; ++b)
                row += directionBytes(level, a, b);
        }
        if (file.write(row) != row.size())
            return false;
    }
    return file.commit();
}

} // namespace ZynPol3d
