// Straightforward scalar level map, written independently of the core's
// level-map code: its own band reader (versions 6, 8 and 901), its own air
// absorption (ISO 9613-1), plain loops and one parallel loop over the points.
// The cross-check test and the benchmark compare the core against it.
#pragma once

#include <complex>
#include <memory>
#include <string>
#include <vector>

namespace ZynReference {

struct Band
{
    double delay = 0.0;
    double referenceDistance = 0.0;
    double maxLevel[3] = { 0.0, 0.0, 0.0 };
    int first = 0; // 0-based file frequency of the band start; -1 when none matches
    int size = 0;
    std::vector<std::complex<double>> values; // direction d, band entry k at d * size + k
};

// Reads the band of `size` frequencies starting at `startFrequency`; false when
// the file cannot be read or has another format.
bool LoadBand(const std::string& path, double startFrequency, int size, Band& band);

struct Source
{
    double position[3];
    double axes[3][3]; // row i: local axis i in world coordinates
    std::shared_ptr<const Band> band;
    double gainDb = 0.0;
    std::vector<std::complex<double>> response; // 512 grid values
    double delay = 0.0;
};

struct Settings
{
    int kind = 0;
    double generatorLevel = 0.0;
    bool peakCompensation = false;
    std::vector<double> bandFrequencies; // b grid frequencies, mid-grid bands only
    double temperature = 20.0;
    double humidity = 50.0;
    double pressure = 101325.0;
    bool airAttenuation = false;
};

// Levels (0.0 for points within 1 m of a source) and the per-source level check.
void LevelMap(const std::vector<Source>& sources, const std::vector<double>& px,
    const std::vector<double>& py, const std::vector<double>& pz, const Settings& settings,
    std::vector<double>& levels, std::vector<int>& overloaded, std::vector<double>& excess);

} // namespace ZynReference
