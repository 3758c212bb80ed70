/*
 * Computes sound levels at listening points from directional sources by plain summation. LoadBand
 * turns the direction codes of a data file into complex factors, and LevelMap combines them with
 * each source's gain, response, delay and distance. LevelMap first prepares per-frequency weights
 * and per-source scales, which the parallel loop over the points only reads. Within a point the
 * sources add as complex pressures, so they interfere, and only then do the frequencies add as
 * energy. Each source needs a loaded band holding at least as many entries as there are band
 * frequencies, since LevelMap uses it without a check.
 */
#include "prediction/core/reference/ZynLevelMapReference.h"

#include "prediction/core/ZynFrequencyGrids.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace ZynReference {

namespace {

const double kPi = 3.14159265358979323846;

// Magnitude codes span 0 up to just under 180 dB and phase codes -180 up to just under 180
// degrees. Code 32768 in both gives 90 dB and 0 degrees, an amplitude of about 31623. A pair of
// zero codes is not silence: it gives 0 dB at -180 degrees, which is -1.
std::complex<double> Decode(unsigned magnitude, unsigned phase)
{
    const double level = magnitude * 180.0 / 65536.0;
    const double radians = (phase * 360.0 / 65536.0 - 180.0) * kPi / 180.0;
    return std::polar(std::pow(10.0, level / 20.0), radians);
}

// Gives the absorption in dB per metre for f in Hz, t in degrees Celsius, hr in percent and pa in
// pascals. LevelMap multiplies it by the distance.
double Iso9613Alpha(double f, double t, double hr, double pa)
{
    const double pr = 101325.0;
    const double T = t + 273.15;
    const double T0 = 293.15;
    const double T01 = 273.16;
    const double psat = std::pow(10.0, -6.8346 * std::pow(T01 / T, 1.261) + 4.6151);
    // psat is already relative to the reference pressure pr, so this yields the molar share of
    // water vapour in percent, as the relaxation frequencies below expect.
    const double h = hr * psat * pr / pa;
    const double frO = pa / pr * (24.0 + 4.04e4 * h * (0.02 + h) / (0.391 + h));
    const double frN = pa / pr * std::pow(T / T0, -0.5)
        * (9.0 + 280.0 * h * std::exp(-4.170 * (std::pow(T / T0, -1.0 / 3.0) - 1.0)));
    const double relax = 0.01275 * std::exp(-2239.1 / T) / (frO + f * f / frO)
        + 0.1068 * std::exp(-3352.0 / T) / (frN + f * f / frN);
    return 8.686 * f * f * (1.84e-11 * (pr / pa) * std::sqrt(T / T0) + std::pow(T / T0, -2.5) * relax);
}

// The result is a power ratio, hence the square, and is 1 at 1000 Hz. It therefore multiplies
// squared magnitudes and not pressures.
double RWeight(double f)
{
    auto r = [](double x) {
        const double f1 = 20.598997, f5 = 158.48932, f4 = 12194.217;
        return f4 * f4 * x * x * x / ((x * x + f1 * f1) * std::sqrt(x * x + f5 * f5) * (x * x + f4 * f4));
    };
    const double ratio = r(f) / r(1000.0);
    return ratio * ratio;
}

} // namespace

// The band is written only after the header has been accepted, so a false return leaves it as it
// was.
bool LoadBand(const std::string& path, double startFrequency, int size, Band& band)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    double version = 0.0;
    double head[24] = {};
    float frequencies[512] = {};
    // The 512 frequencies take 2048 bytes from 10240, so the codes begin at 12288. A file too
    // short for either block is refused here.
    bool ok = std::fseek(file, 1024, SEEK_SET) == 0 && std::fread(head, 8, 24, file) == 24
        && std::fseek(file, 10240, SEEK_SET) == 0 && std::fread(frequencies, 4, 512, file) == 512;
    version = head[0];
    if (!ok || !(version == 6.0 || version == 8.0 || version == 901.0)) {
        std::fclose(file);
        return false;
    }
    if (version == 6.0) {
        band.delay = 0.0;
        band.referenceDistance = head[1];
        band.maxLevel[0] = 55.0;
        band.maxLevel[1] = 65.0;
        // With -1000 as the limit, even a level of 0 dB exceeds it by 1000 dB, so LevelMap marks a
        // source of this kind as overloaded.
        band.maxLevel[2] = -1000.0;
    } else {
        band.delay = head[2];
        band.referenceDistance = head[3];
        band.maxLevel[0] = head[6];
        band.maxLevel[1] = head[7];
        band.maxLevel[2] = version == 901.0 ? head[8] : -1000.0;
    }
    band.first = -1;
    // The start is rounded to float first, as the file stores floats. From 1024 Hz upwards
    // neighbouring floats lie more than 1e-4 apart, so there the match has to be exact.
    for (int i = 0; i < 512 && band.first < 0; ++i)
        if (std::fabs(frequencies[i] - static_cast<float>(startFrequency)) < 1e-4f)
            band.first = i;
    band.size = size;
    // 65160 is 360 azimuths times 181 polar angles. Entries that no file frequency covers keep
    // this zero and add nothing to the map.
    band.values.assign(65160 * static_cast<std::size_t>(size), 0.0);
    // A band without a matching start still counts as loaded; it is silent.
    if (band.first < 0) {
        std::fclose(file);
        return true;
    }
    // Stops at the last file frequency: with first = 510 and size = 4, two columns are read and
    // two stay zero.
    const int columns = std::min(size, 512 - band.first);
    std::vector<uint16_t> codes(2 * static_cast<std::size_t>(columns));
    for (int d = 0; d < 65160; ++d) {
        // Version 6 stores all directions of one frequency together, 130320 bytes each, with every
        // magnitude before the first phase. Direction 2 at frequency 1 has its magnitude at 12288
        // + 130320 + 4 = 142612.
        if (version == 6.0) {
            for (int k = 0; k < columns; ++k) {
                uint16_t m = 0, p = 0;
                const long row = 130320L * (band.first + k) + 2L * d;
                std::fseek(file, 12288 + row, SEEK_SET);
                if (std::fread(&m, 2, 1, file) != 1)
                    m = 0;
                std::fseek(file, 12288 + 130320L * 512 + row, SEEK_SET);
                if (std::fread(&p, 2, 1, file) != 1)
                    p = 0;
                band.values[static_cast<std::size_t>(d) * size + k] = Decode(m, p);
            }
            continue;
        }
        // The other versions store one direction after another, 512 pairs of magnitude and phase
        // in 2048 bytes, so one read fetches the whole band of a direction.
        std::fseek(file, 12288 + 2048L * d + 4L * band.first, SEEK_SET);
        const std::size_t got = std::fread(codes.data(), 2, codes.size(), file);
        for (std::size_t n = got; n < codes.size(); ++n)
            codes[n] = 0;
        for (int k = 0; k < columns; ++k)
            band.values[static_cast<std::size_t>(d) * size + k] = Decode(codes[2 * k], codes[2 * k + 1]);
    }
    std::fclose(file);
    return true;
}

void LevelMap(const std::vector<Source>& sources, const std::vector<double>& px,
    const std::vector<double>& py, const std::vector<double>& pz, const Settings& settings,
    std::vector<double>& levels, std::vector<int>& overloaded, std::vector<double>& excess)
{
    const int S = static_cast<int>(sources.size());
    const long N = static_cast<long>(px.size());
    const int b = static_cast<int>(settings.bandFrequencies.size());
    const double c = ZynCore::SpeedOfSound(settings.temperature, settings.humidity, settings.pressure);
    const double cRef = 343.8331559409515;

    // The source responses cover the whole grid, so the band needs its offset in it. If the first
    // frequency is not found, i0 stays -1 and the point loop adds nothing.
    int i0 = -1;
    for (int n = 0; n < 512 && i0 < 0; ++n)
        if (std::fabs(ZynCore::kAnalysisGridFrequencies[n] - settings.bandFrequencies[0]) < 1e-3)
            i0 = n;

    std::vector<double> alpha(b, 0.0), weight(b, 0.0);
    // The generator's power is shared equally among the 512 grid frequencies.
    const double power = std::pow(10.0, settings.generatorLevel / 10.0) / 512.0;
    for (int k = 0; k < b; ++k) {
        if (settings.airAttenuation)
            alpha[k] = Iso9613Alpha(
                settings.bandFrequencies[k], settings.temperature, settings.humidity, settings.pressure);
        weight[k] = power * (settings.kind == 1 ? RWeight(ZynCore::kAnalysisGridFrequencies[i0 + k]) : 1.0);
    }

    // Per-source scale: linear gain over the clip factor of an overloaded source.
    overloaded.assign(S, 0);
    excess.assign(S, 0.0);
    std::vector<double> scale(S), tau(S);
    for (int s = 0; s < S; ++s) {
        const Source& src = sources[s];
        double clip = 1.0;
        // Other kinds have no limit to check: they keep clip 1, excess 0 and no overload mark.
        if (settings.kind >= 0 && settings.kind <= 2) {
            double peak = 0.0;
            // A response that boosts some frequency lowers the limit: a largest magnitude of 2
            // takes about 6 dB off it.
            if (settings.peakCompensation) {
                double largest = 0.0;
                for (const auto& h : src.response)
                    largest = std::max(largest, std::abs(h));
                peak = 20.0 * std::log10(largest);
            }
            const double level = settings.generatorLevel + src.gainDb;
            const double limit = src.band->maxLevel[settings.kind] - peak;
            // Stored even when negative, where it tells the headroom left. With generator level
            // 50, gain 10 and limit 55 the excess is 5 dB, and clip becomes about 1.78, which
            // brings the source back to its limit.
            excess[s] = level - limit;
            if (level > limit) {
                overloaded[s] = 1;
                clip = std::pow(10.0, excess[s] / 20.0);
            }
        }
        scale[s] = std::pow(10.0, src.gainDb / 20.0) / clip;
        const double dref = src.band->referenceDistance;
        // The point loop adds (dist - dref) / c, which cancels dref / c. What remains is dist / c
        // plus both delays, less the dref / cRef already contained in the data.
        tau[s] = src.band->delay - dref / cRef + dref / c;
    }

    levels.assign(N, 0.0);
    // The points as the core hands them out: blocks of 64 to whichever thread
    // is free.
#pragma omp parallel for schedule(dynamic, 64)
    for (long i = 0; i < N; ++i) {
        bool near = false;
        for (int s = 0; s < S; ++s) {
            const double dx = px[i] - sources[s].position[0];
            const double dy = py[i] - sources[s].position[1];
            const double dz = pz[i] - sources[s].position[2];
            if (std::sqrt(dx * dx + dy * dy + dz * dz) < 1.0)
                near = true;
        }
        // Leaves the level at 0.0. It also ensures that dist is at least 1 in the divisions below.
        if (near)
            continue;
        std::vector<std::complex<double>> P(b, 0.0);
        for (int s = 0; s < S; ++s) {
            const Source& src = sources[s];
            const double d[3] = { px[i] - src.position[0], py[i] - src.position[1], pz[i] - src.position[2] };
            const double dist = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            double local[3];
            for (int r = 0; r < 3; ++r)
                local[r] = src.axes[r][0] * d[0] + src.axes[r][1] * d[1] + src.axes[r][2] * d[2];
            double cosine = local[2] / dist;
            // Rounding can push the quotient slightly past 1, where acos would return NaN.
            cosine = cosine > 1.0 ? 1.0 : (cosine < -1.0 ? -1.0 : cosine);
            const int theta = static_cast<int>(std::round(std::acos(cosine) * 180.0 / kPi));
            int phi = static_cast<int>(std::round(std::atan2(local[1], local[0]) * 180.0 / kPi));
            if (phi < 0)
                phi += 360;
            // Nearest whole degree in both angles, with no interpolation. A phi of -90 becomes
            // 270, and with theta 45 the index is 181 * 270 + 45 = 48915.
            const int direction = 181 * phi + theta;
            const double dref = src.band->referenceDistance;
            const double t = (dist - dref) / c + src.delay + tau[s];
            for (int k = 0; k < b; ++k) {
                if (i0 < 0 || i0 + k >= 512)
                    continue;
                const double f = settings.bandFrequencies[k];
                std::complex<double> value = src.response[i0 + k]
                    * src.band->values[static_cast<std::size_t>(direction) * src.band->size + k] * scale[s];
                // The data apply at dref, so the amplitude falls as dref / dist: at twice that
                // distance it is halved.
                value *= std::polar(dref / dist, -2.0 * kPi * f * t);
                if (settings.airAttenuation)
                    value *= std::pow(10.0, -alpha[k] * dist / 20.0);
                P[k] += value;
            }
        }
        double sum = 0.0;
        for (int k = 0; k < b; ++k) {
            const double e = weight[k] * std::norm(P[k]);
            // Trapezoidal rule: the two end frequencies count half.
            sum += (k == 0 || k == b - 1) ? 0.5 * e : e;
        }
        // A single frequency is both ends of the band, so it is halved a second time and counts a
        // quarter.
        if (b == 1)
            sum *= 0.5;
        levels[i] = 10.0 * std::log10(sum);
    }
}

} // namespace ZynReference
