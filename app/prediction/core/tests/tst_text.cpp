// Number texts of directivity file headers and the model parameter table.
#include "prediction/core/ZynModelParameters.h"
#include "prediction/core/ZynNumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

using namespace ZynCore;

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// NaN is unequal to itself, so a plain == would fail each case that expects NaN. Infinities
// compare equal only with the same sign.
bool Same(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// Kept apart from the tests so that the same table runs under two locales. A text that can't be
// read gives NaN with imaginary part 0.
void CheckNumberTexts()
{
    struct Case
    {
        // A std::string and not a char pointer, because one case holds zero bytes that must reach
        // the parser; the length is passed explicitly.
        std::string text;
        double re;
        double im;
    };
    // Commas are dropped as group marks, the real and imaginary terms may come in either order,
    // and repeated signs multiply, so "3 - -4i" gives +4. Two terms without a sign between them
    // are refused, as are an exponent without digits and "infinity", although "inf" is read.
    const Case cases[] = {
        { "0.0117   ", 0.0117, 0 },
        { std::string("0.0117\0\0", 8), 0.0117, 0 },
        { "4    ", 4, 0 },
        { "  12.5", 12.5, 0 },
        { "1,000.5", 1000.5, 0 },
        { "1.2.3", kNaN, 0 },
        { "2e-3", 0.002, 0 },
        { "2E+3", 2000, 0 },
        { "2e", kNaN, 0 },
        { "-inf", -kInf, 0 },
        { "NaN", kNaN, 0 },
        { "infinity", kNaN, 0 },
        { "3+4i", 3, 4 },
        { "4i+3", 3, 4 },
        { "3 4i", kNaN, 0 },
        { "-j", 0, -1 },
        { "2*i", 0, 2 },
        { "i*i", kNaN, 0 },
        { "", kNaN, 0 },
        { "   ", kNaN, 0 },
        { "--3", 3, 0 },
        { "3 - -4i", 3, 4 },
        { "-inf-2.5j", -kInf, -2.5 },
        { "abc", kNaN, 0 },
    };
    for (const Case& c : cases) {
        const ZynNumberPair result = ParseNumberPair(c.text.data(), static_cast<int32_t>(c.text.size()));
        // The comparison has no tolerance: the parser has to reach the same double as the compiler
        // does for the literal.
        EXPECT_TRUE(Same(result.re, c.re) && Same(result.im, c.im))
            << "\"" << c.text << "\" -> (" << result.re << ", " << result.im << ")";
    }
}

ZynModelParameters Lookup(const std::string& path)
{
    ZynArrayPtr row(CreateCharRow(path));
    return LookupModelParameters(*row);
}

// Table rows count from 1, which leaves 0 to mean that nothing matched.
int Row(const std::string& path)
{
    ZynArrayPtr row(CreateCharRow(path));
    return FindModelTableRow(*row);
}

} // namespace

TEST(NumberText, CLocale)
{
    CheckNumberTexts();
}

TEST(NumberText, DecimalCommaLocale)
{
    // In this locale the decimal mark is a comma, so a conversion that follows the locale would
    // stop at the point in "0.0117". If the locale can't be set, setlocale changes nothing and the
    // test ends here.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is not installed";
    CheckNumberTexts();
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards. The checks above use EXPECT, which lets control reach this line even when one
    // fails.
    std::setlocale(LC_ALL, "C");
}

TEST(ModelParameters, BaseNameMatching)
{
    struct Case
    {
        const char* path;
        int row;
    };
    // The name between the directory and the extension must match completely and in the same case.
    // "pzl-15" and "pzl-15_ac" are separate rows, so a prefix match would confuse them, and
    // "pzl-15-v2" finds nothing.
    const Case cases[] = {
        { "/data/Speaker Data/pzl-15_ac.pol3d", 70 },
        { "/data/Speaker Data/pzl-15.pol3d", 69 },
        { "C:/x/kt-6xp.pol3d", 1 },
        { "tamsin.pol3d", 24 },
        { "/data/PZL-15.pol3d", 0 },
        { "/data/pzl-15-v2.pol3d", 0 },
        { "/data/pzl-15.POL3D", 0 },
        { "/data/pzl-15", 0 },
        { "/a.pol3d/verro.pol3d", 0 }, // the first ".pol3d" ends the name before it starts
        { "", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Row(c.path), c.row) << c.path;

    // Zero bytes written after the extension do not matter.
    EXPECT_EQ(Row(std::string("/d/verro.pol3d\0\0\0", 17)), 39);

    // An unknown model gives fixed defaults instead of an error. Its shelf frequency of 1000
    // differs from the 700 in the rows tested below, so the two can't be mistaken for each other.
    const ZynModelParameters missing = Lookup("/data/unknown.pol3d");
    EXPECT_EQ(missing.maxLevel2, -1000);
    EXPECT_EQ(missing.clipLevel, -1000);
    EXPECT_EQ(missing.overLimitOffset, 0);
    EXPECT_EQ(missing.compressionRatio, 0);
    EXPECT_EQ(missing.compressionThreshold, 0);
    EXPECT_FALSE(missing.shelfEnabled);
    EXPECT_EQ(missing.shelfGain, 0);
    EXPECT_EQ(missing.shelfFrequency, 1000);
}

TEST(ModelParameters, GivenRows)
{
    struct Case
    {
        const char* name;
        ZynModelParameters expected;
    };
    // The braces fill ZynModelParameters in the order its members are declared; reordering them
    // there would move these numbers to other fields.
    const Case cases[] = {
        { "kt-6xp.pol3d",
            { -1.82, 17.8460968572819, 2.2444958971586146, 2.3688991794317227, -5.704131548113116, true, -2,
                700 } },
        { "ktr-2p.pol3d",
            { 1.41, 13.914892521073362, 8.775334484099172, 1.5, -24.916003452297517, true, -2, 700 } },
        { "ilvane-80.pol3d",
            { 5.03, 19.184615128369252, 7.519163466537463, 3.4238326933074923, -5.591342708239591, true,
                -4.139999999999956, 700 } },
        { "tamsin.pol3d",
            { 8.23, 13.137208823397014, 5.682354437618411, 3.056470887523682, -0.21551265789395702, false, 0,
                700 } },
        { "verro.pol3d",
            { 3.48, 15.960057040639718, 8.19994813820497, 1.5, -21.11984441461491, true, -2, 700 } },
        { "310-subra.pol3d",
            { 7.74, 9.993681018003855, 7.374521105718541, 3.394904221143708, -2.71377623442543, false, 0,
                700 } },
        { "jor-5c.pol3d",
            { -6.91, -0.28007817647056577, 8.9447859080033, 3.70895718160066, -19.156715509828175, false, 0,
                700 } },
        { "zo-subra15.pol3d",
            { 0, -8.006588373795163, 20.082204193615645, 5.936440838723129, -24.150358730399308, false, 0,
                700 } },
        { "ilvane-lf.pol3d",
            { 0, 6.948594439153318, 5.933143674123073, 3.1066287348246147, -8.749560053546015, false, 0,
                700 } },
        { "pzl-10.pol3d",
            { 11.44, 21.612495017824696, 15.344592949997038, 4.9889185899994075, -7.7513981940216645, true,
                -6.369999999999909, 700 } },
    };
    for (const Case& c : cases) {
        const ZynModelParameters p = Lookup(std::string("/home/u/Speaker Data/") + c.name);
        const ZynModelParameters& e = c.expected;
        // Each field is compared exactly and on its own, so a failure names the field. A shelf
        // gain such as -4.139999999999956 must not be tidied to -4.14, which is a different
        // double.
        EXPECT_EQ(p.maxLevel2, e.maxLevel2) << c.name;
        EXPECT_EQ(p.clipLevel, e.clipLevel) << c.name;
        EXPECT_EQ(p.overLimitOffset, e.overLimitOffset) << c.name;
        EXPECT_EQ(p.compressionRatio, e.compressionRatio) << c.name;
        EXPECT_EQ(p.compressionThreshold, e.compressionThreshold) << c.name;
        EXPECT_EQ(p.shelfEnabled, e.shelfEnabled) << c.name;
        EXPECT_EQ(p.shelfGain, e.shelfGain) << c.name;
        EXPECT_EQ(p.shelfFrequency, e.shelfFrequency) << c.name;
    }
}
