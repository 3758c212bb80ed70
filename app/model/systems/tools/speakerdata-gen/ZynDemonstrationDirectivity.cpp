#include "model/systems/tools/speakerdata-gen/ZynDemonstrationDirectivity.h"

#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynPolarDataFile.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace ZynSpeakerDataGen {

namespace {

constexpr double kDegrees = 180.0 / M_PI;
// Above this frequency the coverage keeps its nominal angles; below it widens
// with the square root of the wavelength.
constexpr double kCoverageCorner = 1000.0;
constexpr double kWidestHalfAngle = 150.0;
// A subwoofer's front half radiates almost evenly at every frequency.
constexpr double kSubwooferHalfAngle = 120.0;

// Text at the start of a generated file; the formats the generator writes
// read nothing there.
const QByteArray kDirectivityMark = "Tarvek 3D demonstration directivity data, version ";

// Header of the files of the first generator, which carried no mark.
bool IsFirstGeneratorHeader(const QByteArray& head)
{
    const auto at = [&head](int offset) {
        double value = 0.0;
        std::memcpy(&value, head.constData() + offset, sizeof value);
        return value;
    };
    return head.left(1024).count('\0') == 1024 && at(1024) == 901.0 && at(1040) == 0.0 && at(1048) == 1.0
        && at(1072) == 160.0 && at(1080) == 160.0 && at(1088) == 160.0 && at(1096) == 170.0 && at(1176) == 1.0
        && at(1184) == 160.0 && at(1208) == 1000.0;
}

// Far outside its band a product's level rests this far below its pass band.
constexpr double kStopBandFloor = -60.0;

// What a class of products has in common, and how far its products spread:
// each product lies within +-levelSpread of the level, +-limitSpread of the
// pink-noise limit and +-cornerSpread octaves of each corner.
struct ClassResponse
{
    double level;
    double levelSpread;
    double lowCorner;
    int lowOrder;
    double highCorner;
    int highOrder;
    double cornerSpread;
    double limit;
    double limitSpread;
};

ClassResponse ClassResponseOf(KeyClass keyClass)
{
    switch (keyClass) {
    case KeyClass::Subwoofer:
        // Band-limited to the low range: 24 dB an octave above it.
        return { 131.0, 3.0, 30.0, 4, 110.0, 4, 0.15, 10.5, 1.5 };
    case KeyClass::PointSource:
        return { 128.0, 3.0, 60.0, 4, 18000.0, 2, 0.12, 6.0, 1.0 };
    case KeyClass::Column:
        return { 124.0, 2.0, 100.0, 3, 16000.0, 2, 0.12, 4.0, 1.0 };
    case KeyClass::Omni:
        return { 122.0, 2.0, 80.0, 3, 14000.0, 2, 0.12, 4.0, 1.0 };
    default:
        return { 130.0, 2.0, 55.0, 4, 18000.0, 2, 0.1, 8.75, 1.25 };
    }
}

// A number in [-1, 1) that the key and the salt give, the same in every run.
double Spread(const QString& key, uint32_t salt)
{
    uint32_t h = 2166136261u ^ salt; // FNV-1a
    for (const char c : key.toUtf8()) {
        h ^= uint8_t(c);
        h *= 16777619u;
    }
    // Final mix, so that keys differing in their last letter lie far apart.
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h / 2147483648.0 - 1.0;
}

double RoundTo(double value, double step)
{
    return std::round(value / step) * step;
}

} // namespace

ZynDemonstrationRadiator::ZynDemonstrationRadiator(const QString& key, bool omni)
{
    const KeyClass keyClass = omni ? KeyClass::Omni : ClassOf(key);
    // Sensitivity, limits and corners as a data sheet gives them: half
    // decibels, whole hertz, a high corner in hundreds of hertz.
    const ClassResponse c = ClassResponseOf(keyClass);
    m_response.passbandLevel = RoundTo(c.level + c.levelSpread * Spread(key, 1), 0.5);
    m_response.lowCorner = RoundTo(c.lowCorner * std::exp2(c.cornerSpread * Spread(key, 2)), 1.0);
    m_response.lowOrder = c.lowOrder;
    const double highStep = keyClass == KeyClass::Subwoofer ? 1.0 : 100.0;
    m_response.highCorner = RoundTo(c.highCorner * std::exp2(c.cornerSpread * Spread(key, 3)), highStep);
    m_response.highOrder = c.highOrder;
    const double pink = RoundTo(c.limit + c.limitSpread * Spread(key, 4), 0.5);
    m_limits = { pink, pink + 2.0, pink - 2.0 };

    switch (keyClass) {
    case KeyClass::Subwoofer:
        m_kind = Kind::Subwoofer;
        m_horizontal = m_vertical = 2.0 * kSubwooferHalfAngle;
        return;
    case KeyClass::Omni:
        m_kind = Kind::Omni;
        m_horizontal = m_vertical = 360.0;
        return;
    case KeyClass::Column:
        m_horizontal = 120.0;
        m_vertical = 30.0;
        break;
    case KeyClass::PointSource:
        m_horizontal = 90.0;
        m_vertical = 60.0;
        break;
    default:
        m_horizontal = 110.0;
        m_vertical = 20.0;
        break;
    }
    m_kind = Kind::TwoWay;
    // Keys that name their coverage: "pyrra-k7_110x50" is 110 degrees wide, 50 high.
    static const QRegularExpression named(QStringLiteral("_(\\d+)x(\\d+)$"));
    const QRegularExpressionMatch match = named.match(key);
    if (match.hasMatch()) {
        m_horizontal = match.captured(1).toDouble();
        m_vertical = match.captured(2).toDouble();
    }
}

double ZynDemonstrationRadiator::OnAxisLevel(double frequency) const
{
    // Power of the high-pass and low-pass slopes, over the stop-band floor.
    const double f = std::max(frequency, 1e-3);
    const double high = 1.0 / (1.0 + std::pow(m_response.lowCorner / f, 2.0 * m_response.lowOrder));
    const double low = 1.0 / (1.0 + std::pow(f / m_response.highCorner, 2.0 * m_response.highOrder));
    return m_response.passbandLevel + 10.0 * std::log10(high * low + std::pow(10.0, kStopBandFloor / 10.0));
}

double ZynDemonstrationRadiator::FrontToBackRatio(double frequency) const
{
    switch (m_kind) {
    case Kind::Omni:
        return 0.0;
    case Kind::Subwoofer:
        return std::clamp(0.5 + 2.0 * std::log2(frequency / 25.0), 0.5, 10.0);
    case Kind::TwoWay:
        break;
    }
    // A two-way box: about 3 dB at 125 Hz, rising 4.5 dB an octave to 25 dB.
    return std::clamp(3.0 + 4.5 * std::log2(frequency / 125.0), 1.0, 25.0);
}

double ZynDemonstrationRadiator::HalfAngle(double cosPsiSquared, double frequency) const
{
    if (m_kind == Kind::Subwoofer)
        return kSubwooferHalfAngle;
    const double widening = std::max(1.0, std::sqrt(kCoverageCorner / frequency));
    const double h = std::min(kWidestHalfAngle, m_horizontal / 2.0 * widening);
    const double v = std::min(kWidestHalfAngle, m_vertical / 2.0 * widening);
    return h * v / std::sqrt(v * v * cosPsiSquared + h * h * (1.0 - cosPsiSquared));
}

double ZynDemonstrationRadiator::RelativeLevel(double x, double y, double z, double frequency) const
{
    if (m_kind == Kind::Omni)
        return 0.0;
    const double length = std::sqrt(x * x + y * y + z * z);
    if (!(length > 0.0))
        return 0.0;
    const double forward = std::clamp(x / length, -1.0, 1.0);
    const double lateral = y * y + z * z;
    const double cosPsiSquared = lateral > 0.0 ? y * y / lateral : 1.0;
    // A lobe ((1 + cos g) / 2)^p, -6 dB at the half angle, over a floor of the
    // level behind: the level at g = 180 degrees is the front-to-back ratio.
    const double half = HalfAngle(cosPsiSquared, frequency) / kDegrees;
    const double exponent = std::log(0.5) / std::log((1.0 + std::cos(half)) / 2.0);
    const double lobe = forward <= -1.0 ? 0.0 : std::pow((1.0 + forward) / 2.0, exponent);
    const double back = std::pow(10.0, -FrontToBackRatio(frequency) / 20.0);
    return 20.0 * std::log10(back + (1.0 - back) * lobe);
}

ZynCore::ZynPol3dHeader ZynDemonstrationRadiator::Header() const
{
    ZynCore::ZynPol3dHeader header;
    // The travel time over the reference distance is the header's delay, not
    // a phase ramp: on the 1/48-octave grid 2.9 ms turn the phase by more
    // than half a cycle from one frequency to the next above about 12 kHz,
    // and the point response's spline between them would smear the impulse.
    header.delay = kReferenceDistance / kReferenceSpeedOfSound;
    header.referenceDistance = kReferenceDistance;
    header.maxLevel0 = m_limits.pinkNoise;
    header.maxLevel1 = m_limits.rNoise;
    header.maxLevel2 = m_limits.musicNoise;
    // The music signal's limiter: compression from 9 dB below the limit at
    // 3:1 (6 dB at the limit), clipping 5 dB above it, no low shelf.
    header.clipLevel = m_limits.musicNoise + 5.0;
    header.compressionThreshold = m_limits.musicNoise - 9.0;
    header.compressionRatio = 3.0;
    header.overLimitOffset = 6.0;
    header.shelfEnabled = 0.0;
    header.shelfGain = 0.0;
    header.shelfFrequency = 700.0;
    header.text = (kDirectivityMark + QByteArray::number(kDataVersion) + '\n').toStdString();
    return header;
}

ZynCore::ZynPol3dPattern ZynDemonstrationRadiator::Pattern() const
{
    constexpr int kBins = ZynCore::kPolarFrequencies;
    // Zero phase in every direction: the acoustic centre is the frame's
    // origin and the header holds the travel time.
    constexpr uint16_t kZeroPhase = 32768;
    // The level depends on the forward component and the squares of the
    // other two: azimuth a and 360 - a, polar b and 180 - b give the same.
    // Each of those quarter-sphere directions is computed once.
    constexpr int kAzimuths = 181, kPolars = 91;
    auto levels = std::make_shared<std::vector<uint16_t>>(size_t(kAzimuths) * kPolars * kBins);
    std::vector<double> onAxis(static_cast<size_t>(kBins));
    for (int k = 0; k < kBins; ++k)
        onAxis[size_t(k)] = OnAxisLevel(ZynCore::kAnalysisGridFrequencies[k]);
    for (int a = 0; a < kAzimuths; ++a) {
        for (int b = 0; b < kPolars; ++b) {
            const double azimuth = a / kDegrees, polar = b / kDegrees;
            const double x = std::sin(polar) * std::cos(azimuth), y = std::sin(polar) * std::sin(azimuth),
                         z = std::cos(polar);
            uint16_t* row = levels->data() + (size_t(a) * kPolars + size_t(b)) * kBins;
            for (int k = 0; k < kBins; ++k)
                row[k] = ZynCore::MagnitudeCode(
                    onAxis[size_t(k)] + RelativeLevel(x, y, z, ZynCore::kAnalysisGridFrequencies[k]));
        }
    }
    return [levels](int32_t direction, int32_t k) {
        const int a = direction / 181, b = direction % 181;
        const size_t row = size_t(a <= 180 ? a : 360 - a) * kPolars + size_t(b <= 90 ? b : 180 - b);
        return ZynCore::ZynPol3dCodePair { (*levels)[row * kBins + size_t(k)], kZeroPhase };
    };
}

int DirectivityDataVersion(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != ZynCore::kPolarFileBytes)
        return 0;
    const QByteArray head = file.read(1216);
    if (head.size() != 1216)
        return 0;
    if (head.startsWith(kDirectivityMark)) {
        bool ok = false;
        const int version
            = head.mid(kDirectivityMark.size(), head.indexOf('\n') - kDirectivityMark.size()).toInt(&ok);
        return ok && version > 0 ? version : 0;
    }
    return IsFirstGeneratorHeader(head) ? 1 : 0;
}

} // namespace ZynSpeakerDataGen
