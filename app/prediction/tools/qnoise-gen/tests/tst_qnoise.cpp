// The Q-Noise excitation file the build generates.
#include "prediction/ZynQNoiseDigest.h"
#include "prediction/core/ZynTransforms.h"
#include "prediction/tools/qnoise-gen/ZynQNoiseGenerator.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty vector, which the size assertion in the first test
// then catches.
std::vector<char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<double> DecodeLittleEndian(const std::vector<char>& bytes)
{
    std::vector<double> samples(bytes.size() / 8);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::uint64_t bits = 0;
        // Starting at byte 7 puts the last byte of each group in the highest bits, whatever byte
        // order the host has.
        for (int b = 7; b >= 0; --b)
            bits = (bits << 8) | static_cast<unsigned char>(bytes[i * 8 + b]);
        std::memcpy(&samples[i], &bits, 8);
    }
    return samples;
}

// `n` must not be zero, or the division yields NaN.
double Rms(const double* x, std::size_t n)
{
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += x[i] * x[i];
    return std::sqrt(sum / double(n));
}

} // namespace

TEST(QNoiseFile, FormatAndLevels)
{
    const std::vector<char> bytes = ReadBytes(TARVEK_QNOISE_FILE);
    // 2,544,004 samples of 8 bytes each make 20,352,032 bytes, which leaves no room for a header.
    ASSERT_EQ(bytes.size(), 20352032u);
    const std::vector<double> x = DecodeLittleEndian(bytes);
    ASSERT_EQ(x.size(), std::size_t(ZynCore::kExcitationSampleCount));
    double peak = 0;
    for (double v : x) {
        // std::max keeps the old peak when compared with NaN, so a bad sample would go unnoticed
        // without this test.
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_NEAR(20 * std::log10(Rms(x.data(), x.size())), -21.5, 0.01);
    EXPECT_NEAR(20 * std::log10(peak), -3.5, 0.01);

    // A music-like envelope: the level moves from second to second, unlike
    // steady noise.
    double quietest = 1e9, loudest = -1e9;
    // The signal holds 53 whole seconds and 4 samples. The loop measures seconds 1 to 51, leaving
    // out the first and the last whole second.
    for (int s = 1; s < 52; ++s) {
        const double level = 20 * std::log10(Rms(x.data() + s * 48000, 48000));
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    EXPECT_GT(loudest - quietest, 6.0);
}

TEST(QNoiseFile, RegenerationIsBitIdenticalAndMatchesTheDigest)
{
    const std::string path = testing::TempDir() + "qNoise_48.bin";
    std::string error;
    ASSERT_TRUE(ZynQNoise::WriteQNoiseFile(ZynQNoise::GenerateQNoise(), path, error)) << error;
    EXPECT_TRUE(ReadBytes(path) == ReadBytes(TARVEK_QNOISE_FILE));

    // The check the microphone prediction makes: MD5 of the whole file, lower-case hex.
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QCryptographicHash hash(QCryptographicHash::Md5);
    ASSERT_TRUE(hash.addData(&file));
    EXPECT_EQ(hash.result().toHex(), QByteArray(kQNoiseFileDigest));
    // An MD5 sum has 16 bytes, hence 32 hex digits.
    EXPECT_EQ(std::strlen(kQNoiseFileDigest), 32u);
}

TEST(QNoiseFile, UnwritableTargetLeavesNothing)
{
    // The parent folder does not exist, so neither the target nor the temporary beside it can be
    // created.
    const std::string path = testing::TempDir() + "missing-folder/qNoise_48.bin";
    std::string error;
    EXPECT_FALSE(ZynQNoise::WriteQNoiseFile({ 0.5, -0.5 }, path, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::ifstream(path).good());
    EXPECT_FALSE(std::ifstream(path + ".part").good());
}
