#include "prediction/tools/qnoise-gen/ZynQNoiseGenerator.h"

#include "prediction/core/ZynTransforms.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

// Only +, -, *, / and sqrt below: no library transcendental, so that the
// samples do not depend on the C library. (std::fabs and comparisons are exact.)

namespace ZynQNoise {

namespace {

constexpr int kSampleCount = ZynCore::kExcitationSampleCount;
constexpr std::uint32_t kSeed = 20240533u;
// Crest factor 18 dB: kTargetPeak / kTargetRms = 10^(18/20).
constexpr double kTargetCrest = 7.943282347242815;

constexpr int kBeatLength = 24000; // 120 beats per minute
constexpr int kBeatsPerBar = 4;
constexpr int kBeatsPerSection = 8;
constexpr int kAttackLength = 240; // 5 ms
constexpr double kBeatDecay = 0.9999; // per sample: a time constant of about 0.2 s
constexpr double kBeatFloor = 0.3; // sustained part of a beat, relative to its accent
constexpr int kSectionGlide = 24000; // a new section's level is reached over one beat
constexpr int kFadeIn = 4800;
constexpr int kFadeOut = 24000;

class Source
{
public:
    explicit Source(std::uint32_t seed)
        : m_engine(seed)
    { }
    // Uniform in (0, 1) from one 32-bit draw.
    double Uniform() { return (static_cast<double>(m_engine()) + 0.5) * (1.0 / 4294967296.0); }
    // Approximately normal, zero mean, unit variance: the sum of twelve uniforms.
    double Normal()
    {
        double sum = 0.0;
        for (int i = 0; i < 12; ++i)
            sum += Uniform();
        return sum - 6.0;
    }

private:
    std::mt19937 m_engine;
};

// Noise with a pink-like spectrum: white noise through three first-order
// low-pass sections of staggered corners (about -3 dB per octave over the band).
std::vector<double> PinkNoise(Source& source)
{
    std::vector<double> x(kSampleCount);
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    for (int n = 0; n < kSampleCount; ++n) {
        const double w = source.Normal();
        b0 = 0.99765 * b0 + w * 0.0990460;
        b1 = 0.96300 * b1 + w * 0.2965164;
        b2 = 0.57000 * b2 + w * 1.0526913;
        x[n] = b0 + b1 + b2 + w * 0.1848;
    }
    return x;
}

// Music-like envelope: beats with a sharp attack and a decay to a sustained
// floor, accented downbeats, occasional quiet beats, and sections of eight
// beats at their own level, gliding from one level to the next.
std::vector<double> Envelope(Source& source)
{
    std::vector<double> e(kSampleCount);
    double sectionLevel = 0.7;
    double previousSectionLevel = sectionLevel;
    double accent = 1.0;
    double decay = 1.0;
    for (int n = 0; n < kSampleCount; ++n) {
        const int beat = n / kBeatLength;
        const int inBeat = n % kBeatLength;
        if (inBeat == 0) {
            if (beat % kBeatsPerSection == 0) {
                previousSectionLevel = sectionLevel;
                sectionLevel = 0.4 + 0.6 * source.Uniform();
            }
            if (beat % kBeatsPerBar == 0)
                accent = 1.0;
            else if (source.Uniform() < 0.125)
                accent = 0.25;
            else
                accent = 0.55 + 0.3 * source.Uniform();
            decay = 1.0;
        }
        double beatLevel;
        if (inBeat < kAttackLength) {
            beatLevel = accent * (static_cast<double>(inBeat) + 1.0) / kAttackLength;
        } else {
            decay *= kBeatDecay;
            beatLevel = accent * (kBeatFloor + (1.0 - kBeatFloor) * decay);
        }
        const int inSection = n % (kBeatLength * kBeatsPerSection);
        double level = sectionLevel;
        if (inSection < kSectionGlide) {
            const double t = static_cast<double>(inSection) / kSectionGlide;
            level = previousSectionLevel + (sectionLevel - previousSectionLevel) * t;
        }
        double fade = 1.0;
        if (n < kFadeIn)
            fade = static_cast<double>(n) / kFadeIn;
        else if (n >= kSampleCount - kFadeOut)
            fade = static_cast<double>(kSampleCount - 1 - n) / kFadeOut;
        e[n] = beatLevel * level * fade;
    }
    return e;
}

// Soft limiter: unchanged up to half the ceiling, above it a rational curve
// that approaches the ceiling.
double Limit(double x, double ceiling)
{
    const double knee = 0.5 * ceiling;
    const double magnitude = std::fabs(x);
    if (magnitude <= knee)
        return x;
    const double over = magnitude - knee;
    const double y = knee + over / (1.0 + over / (ceiling - knee));
    return x < 0 ? -y : y;
}

struct Measures
{
    double rms;
    double peak;
};

Measures Measure(const std::vector<double>& x, double ceiling)
{
    double sum = 0.0;
    double peak = 0.0;
    for (double v : x) {
        const double y = ceiling > 0 ? Limit(v, ceiling) : v;
        sum += y * y;
        const double m = std::fabs(y);
        if (m > peak)
            peak = m;
    }
    return { std::sqrt(sum / static_cast<double>(x.size())), peak };
}

} // namespace

std::vector<double> GenerateQNoise()
{
    Source source(kSeed);
    std::vector<double> x = PinkNoise(source);
    const std::vector<double> envelope = Envelope(source);
    for (int n = 0; n < kSampleCount; ++n)
        x[n] *= envelope[n];

    // The limiter's ceiling that gives the crest factor, by bisection: the
    // crest factor grows with the ceiling.
    const Measures raw = Measure(x, 0.0);
    if (raw.peak / raw.rms <= kTargetCrest)
        throw std::runtime_error("the raw signal's crest factor is below the target");
    double low = raw.rms;
    double high = 64.0 * raw.peak;
    if (Measure(x, high).peak / Measure(x, high).rms <= kTargetCrest)
        throw std::runtime_error("no limiter ceiling reaches the crest factor");
    for (int i = 0; i < 200 && high - low > 1e-13 * high; ++i) {
        const double middle = 0.5 * (low + high);
        const Measures m = Measure(x, middle);
        if (m.peak / m.rms < kTargetCrest)
            low = middle;
        else
            high = middle;
    }
    const double ceiling = 0.5 * (low + high);
    const double scale = kTargetPeak / Measure(x, ceiling).peak;
    for (double& v : x)
        v = Limit(v, ceiling) * scale;
    return x;
}

bool WriteQNoiseFile(const std::vector<double>& samples, const std::string& path, std::string& error)
{
    std::vector<unsigned char> bytes(samples.size() * 8);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &samples[i], 8);
        for (int b = 0; b < 8; ++b)
            bytes[i * 8 + b] = static_cast<unsigned char>(bits >> (8 * b));
    }
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            error = "cannot write " + temporary;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "cannot rename " + temporary + " to " + path;
        return false;
    }
    return true;
}

} // namespace ZynQNoise
