/*
 * Supplies fixed equalisation presets as constant tables that are built on first use and handed
 * out by reference. The band-split half joins compact blocks of 25 sizes into one flat list, and a
 * type and size are turned into an index into that list; this works only while the name list and
 * the order of the appended blocks agree. The all-pass half maps a type text to fourteen bands,
 * filled from a short list of active bands and padded with bypassed ones. The tables are
 * function-local statics, whose first construction C++ guards against concurrent calls, so no init
 * call is needed.
 */
#include "processors/responses/ZynArrayPresets.h"

#include "common/ZynConstants.h"

#include <QStringList>

#include <algorithm>

namespace {

// Stride of the flat list: a type's rows start at its block number times this value. The five
// tables, appendBlock and the clamp in ArrayCorrectionPresetRow share it. If it grows without new
// rows in the tables, they still compile and the missing rows become zero, corners included.
constexpr int kSizeCount = 25;

// gain 1 / corner 1 / gain 2 / corner 2 of one size; gain 3 = 0, corner 3 =
// 8000 and gain 4 = 0 in every row.
struct BlockRow
{
    // The tables fill these fields by position, so the order gain, corner, gain, corner is part of
    // their format. All four are floats, so a swap here would compile without complaint.
    float gain1;
    float corner1;
    float gain2;
    float corner2;
};

// "ZYK"
const BlockRow kZyk[kSizeCount] = { { 0.0f, 240.0f, 0.0f, 1000.0f }, { -0.5f, 240.0f, 0.0f, 1000.0f },
    { -1.0f, 240.0f, -1.0f, 1000.0f }, { -2.0f, 240.0f, -1.5f, 1000.0f }, { -2.5f, 240.0f, -1.75f, 1000.0f },
    { -3.0f, 240.0f, -2.0f, 4000.0f }, { -5.0f, 438.0f, -5.0f, 4000.0f }, { -6.0f, 596.0f, -4.0f, 1800.0f },
    { -7.0f, 700.0f, -4.0f, 1800.0f }, { -7.0f, 650.0f, -4.0f, 1170.0f }, { -8.0f, 602.0f, -4.0f, 1000.0f },
    { -10.0f, 622.0f, -4.0f, 1000.0f }, { -10.0f, 475.0f, -4.0f, 1000.0f },
    { -10.0f, 450.0f, -4.0f, 1000.0f }, { -10.0f, 425.0f, -4.0f, 1000.0f },
    { -10.0f, 400.0f, -4.0f, 1000.0f }, { -10.0f, 361.0f, -4.0f, 1000.0f },
    { -10.5f, 361.0f, -4.0f, 1000.0f }, { -11.0f, 361.0f, -4.0f, 1000.0f },
    { -11.5f, 361.0f, -4.0f, 1000.0f }, { -12.0f, 361.0f, -4.0f, 1000.0f },
    { -12.5f, 361.0f, -4.0f, 1000.0f }, { -13.0f, 361.0f, -4.0f, 1000.0f },
    { -13.5f, 361.0f, -4.0f, 1000.0f }, { -14.0f, 361.0f, -4.0f, 1000.f } };
// "ZYM"
const BlockRow kZym[kSizeCount] = { { 0.0f, 377.0f, 0.0f, 1000.0f }, { -0.5f, 377.0f, -1.0f, 1000.0f },
    { -1.0f, 377.0f, -1.5f, 1000.0f }, { -1.5f, 377.0f, -2.0f, 1000.0f }, { -2.0f, 377.0f, -2.5f, 1000.0f },
    { -2.5f, 377.0f, -3.0f, 1000.0f }, { -3.0f, 377.0f, -4.0f, 1000.0f }, { -4.0f, 377.0f, -4.0f, 1000.0f },
    { -5.0f, 259.0f, -4.0f, 1000.0f }, { -5.5f, 259.0f, -4.0f, 1000.0f }, { -6.0f, 60.0f, -5.0f, 1000.0f },
    { -6.25f, 60.0f, -5.25f, 1000.0f }, { -6.5f, 60.0f, -5.5f, 1000.0f }, { -6.75f, 60.0f, -5.75f, 1000.0f },
    { -7.0f, 60.0f, -6.0f, 1000.0f }, { -7.25f, 60.0f, -6.25f, 1000.0f }, { -7.5f, 60.0f, -4.0f, 1000.0f },
    { -8.0f, 60.0f, -4.5f, 1000.0f }, { -8.5f, 60.0f, -5.0f, 1000.0f }, { -9.0f, 60.0f, -6.0f, 1000.0f },
    { -9.5f, 60.0f, -6.5f, 1000.0f }, { -10.0f, 60.0f, -7.0f, 1000.0f }, { -10.5f, 60.0f, -7.5f, 1000.0f },
    { -11.0f, 60.0f, -8.0f, 1000.0f }, { -11.5f, 60.0f, -8.5f, 1000.f } };
// "GARVEN" and "VERRO"
const BlockRow kGarvenVerro[kSizeCount] = { { 0.0f, 816.0f, 0.0f, 4400.0f }, { -1.0f, 816.0f, 0.0f, 4400.0f },
    { -2.0f, 816.0f, -0.5f, 4400.0f }, { -3.0f, 816.0f, -1.0f, 4400.0f }, { -4.0f, 816.0f, -2.0f, 4400.0f },
    { -6.0f, 700.0f, -2.0f, 4400.0f }, { -8.0f, 600.0f, -4.0f, 4100.0f }, { -9.0f, 500.0f, -5.0f, 4100.0f },
    { -10.0f, 530.0f, -6.0f, 4100.0f }, { -11.0f, 530.0f, -6.0f, 4100.0f },
    { -12.0f, 540.0f, -6.0f, 5200.0f }, { -12.0f, 440.0f, -4.0f, 5200.0f },
    { -13.0f, 382.0f, -3.0f, 2000.0f }, { -14.0f, 382.0f, -1.0f, 1000.0f },
    { -14.0f, 350.0f, -1.0f, 1000.0f }, { -14.0f, 320.0f, -1.0f, 1000.0f },
    { -14.0f, 280.0f, -1.0f, 1000.0f }, { -14.0f, 280.0f, -1.5f, 1000.0f },
    { -14.0f, 280.0f, -2.0f, 1000.0f }, { -14.0f, 280.0f, -2.5f, 1000.0f },
    { -14.0f, 280.0f, -3.0f, 1000.0f }, { -14.0f, 280.0f, -3.5f, 1000.0f },
    { -14.0f, 280.0f, -4.0f, 1000.0f }, { -14.0f, 280.0f, -4.5f, 1000.0f },
    { -14.0f, 280.0f, -5.0f, 1000.f } };
// "ZYN"
const BlockRow kZyn[kSizeCount] = { { 0.0f, 240.0f, 0.0f, 1000.0f }, { -0.5f, 240.0f, -0.5f, 1000.0f },
    { -1.0f, 240.0f, -1.0f, 1000.0f }, { -2.0f, 240.0f, -2.5f, 1000.0f }, { -3.0f, 407.0f, -4.0f, 2800.0f },
    { -6.0f, 622.0f, -4.0f, 2800.0f }, { -7.5f, 622.0f, -3.0f, 2650.0f }, { -8.0f, 622.0f, -3.0f, 2650.0f },
    { -8.5f, 622.0f, -3.0f, 2650.0f }, { -8.5f, 500.0f, -3.0f, 2650.0f }, { -9.0f, 494.0f, -3.0f, 2650.0f },
    { -10.0f, 494.0f, -3.0f, 2650.0f }, { -11.0f, 249.0f, -3.0f, 2650.0f },
    { -11.5f, 249.0f, -3.0f, 2650.0f }, { -12.0f, 249.0f, -4.0f, 4400.0f },
    { -13.0f, 230.0f, -4.0f, 4400.0f }, { -13.0f, 172.0f, -4.0f, 3700.0f },
    { -13.5f, 172.0f, -4.0f, 3700.0f }, { -14.0f, 172.0f, -4.0f, 3700.0f },
    { -15.0f, 172.0f, -4.0f, 3700.0f }, { -15.0f, 172.0f, -5.0f, 3700.0f },
    { -15.0f, 172.0f, -5.0f, 3700.0f }, { -15.0f, 172.0f, -5.0f, 3700.0f },
    { -15.0f, 172.0f, -5.0f, 3700.0f }, { -15.0f, 172.0f, -5.0f, 3700.0f } };
// "Sorrel"
const BlockRow kSorrel[kSizeCount] = { { 0.0f, 528.0f, 0.0f, 2700.0f }, { -0.75f, 528.0f, 0.0f, 2700.0f },
    { -1.5f, 528.0f, -0.75f, 2700.0f }, { -2.5f, 528.0f, -1.25f, 2700.0f },
    { -3.25f, 528.0f, -1.875f, 2700.0f }, { -4.5f, 470.0f, -2.0f, 4200.0f },
    { -6.5f, 519.0f, -4.5f, 4050.0f }, { -7.5f, 548.0f, -4.5f, 2950.0f }, { -8.5f, 615.0f, -5.0f, 2950.0f },
    { -9.0f, 590.0f, -5.0f, 2635.0f }, { -10.0f, 571.0f, -5.0f, 3100.0f }, { -11.0f, 531.0f, -4.0f, 3100.0f },
    { -11.5f, 428.5f, -3.5f, 1500.0f }, { -12.0f, 416.0f, -2.5f, 1000.0f },
    { -12.0f, 387.5f, -2.5f, 1000.0f }, { -12.0f, 360.0f, -2.5f, 1000.0f },
    { -12.0f, 320.5f, -2.5f, 1000.0f }, { -12.25f, 320.5f, -2.75f, 1000.0f },
    { -12.5f, 320.5f, -3.0f, 1000.0f }, { -12.75f, 320.5f, -3.25f, 1000.0f },
    { -13.0f, 320.5f, -3.5f, 1000.0f }, { -13.25f, 320.5f, -3.75f, 1000.0f },
    { -13.5f, 320.5f, -4.0f, 1000.0f }, { -13.75f, 320.5f, -4.25f, 1000.0f },
    { -14.0f, 320.5f, -4.5f, 1000.f } };

// Marrick array types in table order; the PELTO blocks hold one row for every size.
const QStringList& MarrickTypes()
{
    // The position of a name is its block number and must match the sequence of appendBlock calls
    // in BuildArrayCorrectionPresets. A name inserted in the middle moves the rows of the types
    // after it, so its block has to be inserted at the same place.
    static const QStringList types { QStringLiteral("ZYK"), QStringLiteral("ZYM"), QStringLiteral("GARVEN"),
        QStringLiteral("ZYN"), QStringLiteral("VERRO"), QStringLiteral("Sorrel"),
        QStringLiteral("PELTO (2-5)"), QStringLiteral("PELTO (4-9)"), QStringLiteral("PELTO (8-12)") };
    return types;
}

// Expands the tables block after block. A row carries neither type nor size, so its position alone
// tells what it belongs to.
QVector<ZynBandSplitPreset> BuildArrayCorrectionPresets()
{
    // These three types use the same correction at all sizes. Their single row is still repeated
    // 25 times, which keeps the stride uniform and spares ArrayCorrectionPresetRow a special case.
    const BlockRow pelto25 { -8.0f, 800.0f, -6.0f, 4600.0f };
    const BlockRow pelto49 { -11.0f, 800.0f, -8.0f, 4600.0f };
    const BlockRow pelto812 { -14.0f, 800.0f, -8.0f, 4600.0f };
    QVector<ZynBandSplitPreset> rows;
    const auto appendBlock = [&rows](const BlockRow* block, bool everySize) {
        for (int size = 0; size < kSizeCount; ++size) {
            // With everySize the pointer addresses one BlockRow and not an array, so index 0 is
            // the only one that may be read.
            const BlockRow& row = block[everySize ? 0 : size];
            // Widens the row with the three constant values: kZyk[5] becomes -3 dB, 240 Hz, -2 dB,
            // 4000 Hz, 0 dB, 8000 Hz, 0 dB.
            rows.append({ row.gain1, row.corner1, row.gain2, row.corner2, 0.0f, 8000.0f, 0.0f });
        }
    };
    // Blocks 0 to 8 in the order of MarrickTypes. kGarvenVerro goes in twice, as block 2 and as
    // block 4, because "ZYN" stands between the two names that share it.
    appendBlock(kZyk, false);
    appendBlock(kZym, false);
    appendBlock(kGarvenVerro, false);
    appendBlock(kZyn, false);
    appendBlock(kGarvenVerro, false);
    appendBlock(kSorrel, false);
    appendBlock(&pelto25, true);
    appendBlock(&pelto49, true);
    appendBlock(&pelto812, true);
    return rows;
}

// Starts from fourteen bypassed bands at 100 Hz with Q 1 and overwrites the leading ones with the
// (frequency, Q) pairs of `active`, which are then not bypassed. The list may hold at most
// fourteen pairs, since bands[k] is indexed without a size check.
QVector<ZynAllPassBandPreset> BuildProductPreset(const QVector<QPair<float, float>>& active)
{
    QVector<ZynAllPassBandPreset> bands(14, ZynAllPassBandPreset { true, 100.0f, 1.0f });
    for (int k = 0; k < active.size(); ++k)
        bands[k] = { false, active[k].first, active[k].second };
    return bands;
}

} // namespace

const QVector<ZynBandSplitPreset>& ArrayCorrectionPresets()
{
    static const QVector<ZynBandSplitPreset> rows = BuildArrayCorrectionPresets();
    return rows;
}

int ArrayCorrectionPresetRow(const QString& type, int size)
{
    const int block = MarrickTypes().indexOf(type);
    // The search is exact and case-sensitive; without this test its -1 for an unknown text would
    // lead to a negative row.
    if (block < 0)
        return 0;
    // "ZYN" is block 3, so size 10 gives row 85, and size 30 is clamped to 24 and gives row 99.
    // Unclamped, size 30 would give row 105, which belongs to "VERRO".
    return block * kSizeCount + std::clamp(size, 0, kSizeCount - 1);
}

bool IsPeltoArrayType(const QString& type)
{
    // These texts must stay equal to the last three entries of MarrickTypes. Plain "PELTO", a key
    // of ProductIntegrationPresets, does not match.
    return type == QLatin1String("PELTO (2-5)") || type == QLatin1String("PELTO (4-9)")
        || type == QLatin1String("PELTO (8-12)");
}

const QMap<QString, QVector<ZynAllPassBandPreset>>& ProductIntegrationPresets()
{
    static const QMap<QString, QVector<ZynAllPassBandPreset>> presets = [] {
        QMap<QString, QVector<ZynAllPassBandPreset>> map;
        map.insert(QStringLiteral("QUILL-M with GARVEN Family"), BuildProductPreset({ { 50.0f, 1.0f } }));
        // An entry without active bands still matters: the lookup succeeds and all fourteen bands
        // get switched off, whereas a missing key would leave the output's bank as it was.
        map.insert(QStringLiteral("TAMSIN with BRASK"), BuildProductPreset({}));
        map.insert(QStringLiteral("BRASK with QUILL-M"), BuildProductPreset({ { 100.0f, 0.6f } }));
        // Ten pairs fill bands 0 to 9; bands 10 to 13 keep the bypassed 100 Hz default.
        map.insert(QStringLiteral("Sorrel"),
            BuildProductPreset({ { 2140.0f, 0.7f }, { 3210.0f, 3.0f }, { 4830.0f, 3.7f }, { 6516.0f, 6.0f },
                { 8110.0f, 6.0f }, { 9645.0f, 6.0f }, { 11340.0f, 10.0f }, { 13000.0f, 10.0f },
                { 14340.0f, 10.0f }, { 15650.0f, 10.0f } }));
        map.insert(QStringLiteral("VERRO"),
            BuildProductPreset({ { 1980.0f, 1.3f }, { 3420.0f, 3.0f }, { 4830.0f, 3.7f }, { 6516.0f, 6.0f },
                { 8110.0f, 6.0f }, { 9845.0f, 9.0f }, { 11340.0f, 10.0f }, { 13000.0f, 10.0f },
                { 14340.0f, 10.0f }, { 15650.0f, 10.0f } }));
        // Thirteen pairs fill bands 0 to 12. The result goes into a variable first because the one
        // remaining band is changed before the insert.
        QVector<ZynAllPassBandPreset> garven = BuildProductPreset(
            { { 2030.0f, 1.3f }, { 2650.0f, 1.5f }, { 3860.0f, 3.0f }, { 5200.0f, 3.7f }, { 6516.0f, 6.0f },
                { 7450.0f, 2.0f }, { 8300.0f, 6.0f }, { 9845.0f, 9.0f }, { 11340.0f, 10.0f },
                { 12100.0f, 3.5f }, { 13000.0f, 10.0f }, { 14340.0f, 10.0f }, { 15650.0f, 10.0f } });
        // Band 13 stays bypassed but carries 400 Hz instead of the 100 Hz default.
        // UpdateProductIntegrationResponse copies the frequencies of bypassed bands too, so this
        // value reaches the bank.
        garven[13] = { true, 400.0f, 1.0f };
        map.insert(QStringLiteral("GARVEN"), garven);
        map.insert(QStringLiteral("PELTO"),
            BuildProductPreset({ { 3820.0f, 1.7f }, { 6610.0f, 2.5f }, { 9280.0f, 4.0f }, { 12100.0f, 5.0f },
                { 14900.0f, 7.0f } }));
        return map;
    }();
    return presets;
}

const QVector<float>& DelayIntegrationDefaultFrequencies()
{
    // The all-pass default frequencies in key order.
    static const QVector<float> frequencies = [] {
        QVector<float> values;
        // The order has to be kept: position k becomes band k when
        // UpdateProductIntegrationResponse resets a bank.
        for (int frequency : kAllPassDefaultFrequencies)
            values.append(float(frequency));
        return values;
    }();
    return frequencies;
}
