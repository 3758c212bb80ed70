// Small helpers of the directivity and level-map tests: a private temporary
// folder, generated data files and the core's input arrays.
#pragma once

#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynNumericArray.h"
#include "prediction/core/ZynPol3dWriter.h"
#include "prediction/core/ZynSplMapPrediction.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace LevelMapTest {

using namespace ZynCore;

// Each object owns a fresh folder, which its destructor removes with everything in it, so the
// files are usable only while the object lives.
class TempFolder
{
public:
    TempFolder()
    {
        // An empty TMPDIR counts as unset.
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvek-pol3d-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer. The member is set only when the folder was created.
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code error;
        // The error_code form reports a failed removal through its argument instead of throwing
        // from the destructor.
        std::filesystem::remove_all(m_path, error);
    }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// A failed write is recorded with EXPECT, so the test goes on. Returning the path lets a caller
// assign the result directly to a source's file.
inline std::string Write(const std::string& path, ZynPol3dFormat format, const ZynPol3dHeader& header,
    const ZynPol3dPattern& pattern, const ZynPol3dLayout& layout = {})
{
    std::string error;
    EXPECT_TRUE(WritePol3dFile(path, format, header, pattern, layout, &error)) << error;
    return path;
}

// Writes codes at the given frequencies (0-based) for every direction.
inline ZynPol3dLayout Frequencies(int32_t first, int32_t count)
{
    ZynPol3dLayout layout;
    layout.firstFrequency = first;
    layout.frequencyCount = count;
    return layout;
}

// The defaults are neutral: axes equal to the world's, a flat response of 1, no gain and no delay.
// A test sets only what it examines.
struct Source
{
    std::array<double, 3> position { 0, 0, 0 };
    std::array<std::array<double, 3>, 3> axes { { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } };
    std::string file;
    double gain = 0.0;
    std::vector<ZynComplexValue> response = std::vector<ZynComplexValue>(512, ZynComplexValue { 1.0, 0.0 });
    double delay = 0.0;
};

// Holds the inputs of one prediction together with its results. Run replaces the three result
// vectors, so the same object can be changed and run again.
struct Call
{
    std::vector<Source> sources;
    std::vector<std::array<double, 3>> points;
    std::vector<double> band { kAnalysisGridFrequencies[304] };
    int32_t kind = 3;
    double generatorLevel = 0.0;
    bool peakCompensation = false;
    bool air = false;
    bool dithering = false;
    double ditherAmount = 0.0;
    double chunk = 5;

    std::vector<double> levels;
    std::vector<uint8_t> overloaded;
    std::vector<double> excess;

    // Packs the inputs into the core's arrays, where the first index runs fastest, calls the
    // prediction and copies the results out. The core's own success value is returned, and the
    // results are copied whatever it is.
    bool Run(ZynDirectivityCache* cache = nullptr)
    {
        const int32_t S = static_cast<int32_t>(sources.size());
        const int32_t N = static_cast<int32_t>(points.size());
        // The names form one character matrix with a row per source, so the longest name sets its
        // width. Shorter names leave their last columns unwritten.
        std::size_t width = 0;
        for (const Source& s : sources)
            width = std::max(width, s.file.size());
        const int32_t e2[2] = { S, 3 }, e3[3] = { S, 3, 3 }, en[2] = { S, static_cast<int32_t>(width) },
                      e1[1] = { S }, er[2] = { S, 512 }, ep[2] = { N, 3 };
        // g2 and g3 are passed on as created, so a source's whole gain travels in g1.
        ZynArrayPtr pos(CreateDoubleArray(2, e2)), axes(CreateDoubleArray(3, e3)),
            names(CreateBoolArray(2, en)), g1(CreateDoubleArray(1, e1)), g2(CreateDoubleArray(1, e1)),
            g3(CreateDoubleArray(1, e1)), delays(CreateDoubleArray(1, e1)),
            responses(CreateComplexArray(2, er)), pts(CreateDoubleArray(2, ep));
        for (int32_t s = 0; s < S; ++s) {
            const Source& src = sources[static_cast<std::size_t>(s)];
            for (int i = 0; i < 3; ++i) {
                // With S = 2, coordinate 2 of source 1 lands at 1 + 2 * 2 = 5.
                ArrayData<double>(*pos)[s + S * i] = src.position[static_cast<std::size_t>(i)];
                for (int j = 0; j < 3; ++j)
                    ArrayData<double>(*axes)[s + S * i + 3 * S * j]
                        = src.axes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            }
            for (std::size_t w = 0; w < src.file.size(); ++w)
                ArrayData<char>(*names)[s + S * static_cast<int64_t>(w)] = src.file[w];
            ArrayData<double>(*g1)[s] = src.gain;
            ArrayData<double>(*delays)[s] = src.delay;
            for (int k = 0; k < 512; ++k)
                ArrayData<ZynComplexValue>(*responses)[s + S * k] = src.response[static_cast<std::size_t>(k)];
        }
        for (int32_t i = 0; i < N; ++i)
            for (int c = 0; c < 3; ++c)
                ArrayData<double>(*pts)[i + N * c]
                    = points[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)];
        ZynNumericArray *l = nullptr, *o = nullptr, *x = nullptr;
        InitVector(l);
        InitVector(o);
        InitVector(x);
        // Ownership is taken only after InitVector has set the pointers; wrapped earlier, they
        // would still be null and the records would not be freed.
        ZynArrayPtr lp(l), op(o), xp(x);
        const int32_t b = static_cast<int32_t>(band.size());
        // The fixed 20.0, 50.0 and 101325.0 are temperature, humidity and pressure, equal to the
        // defaults of the reference's Settings, so both sides compute with the same air.
        const bool ok = SplMapPrediction(*pos, *axes, *names, kind, generatorLevel, *g1, *g2, *g3, *responses,
            *delays, peakCompensation, *pts, band.data(), &b, 20.0, 50.0, 101325.0, air, dithering,
            ditherAmount, chunk, *l, *o, *x, cache);
        // The vectors are copies because the core's arrays are freed when Run returns.
        levels.assign(ArrayData<double>(*l), ArrayData<double>(*l) + VectorLength(*l));
        overloaded.assign(ArrayData<uint8_t>(*o), ArrayData<uint8_t>(*o) + VectorLength(*o));
        excess.assign(ArrayData<double>(*x), ArrayData<double>(*x) + VectorLength(*x));
        return ok;
    }
};

} // namespace LevelMapTest
