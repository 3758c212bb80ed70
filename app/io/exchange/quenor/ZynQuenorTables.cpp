// The name-to-id tables of the Quenor export.
#include "io/exchange/quenor/ZynQuenorExporter.h"

#include <QStringList>

namespace {

// Packs the entries of one product into a row: the key is product, blank, variant, and the id is
// firstId plus the variant's position. BRASK with firstId 4 yields "BRASK pc125" 4, "BRASK pc100"
// 5 and "BRASK pc63" 6, so the row after it can start at 7 at the earliest without sharing an id.
struct PresetProduct
{
    const char* product;
    int firstId; // ids rise by one per variant from here
    // Split at single blanks, where an empty part would use up an id too, so a doubled blank
    // shifts the ids behind it. Position decides the id, not the name: CADDO has no pc100, so its
    // pc63 is 80, directly after pc125 at 79.
    const char* variants; // blank-separated, in order
};

// Ids 70, 71 and 114 to 119 are not used.
const PresetProduct kPresetProducts[] = {
    { "QUILL", 2, "pc125 pc100" },
    { "BRASK", 4, "pc125 pc100 pc63" },
    { "TAMSIN", 7, "pc125 pc100 pc63" },
    { "GARVEN", 10, "pc125" },
    { "VERRO", 11, "pc125" },
    { "Sorrel", 12, "pc125" },
    { "PELTO", 13, "pc125" },
    { "ZYN", 14, "pc125 pc100" },
    { "ZYM", 16, "pc125 pc100" },
    { "ZYK", 18, "pc125 pc100" },
    { "RV-1", 20, "pc125 pc100" },
    { "RV-2", 22, "pc125 pc100" },
    { "TKR-6", 24, "pc125" },
    { "TKR-4", 25, "pc125" },
    { "WF-1P", 26, "pc125 pc100" },
    { "KTN-1P", 28, "pc125 pc100" },
    { "KTN-2P", 30, "pc125 pc100" },
    { "KTN-1XP", 32, "pc125 pc100" },
    { "KTN-2XP", 34, "pc125 pc100" },
    { "DX-7XP", 36, "pc125" },
    { "DX-7XPD", 37, "pc125" },
    { "KTSmini", 38, "pc125" },
    { "KTSmini-XP", 39, "pc125" },
    { "KTW-1P", 40, "pc125 pc100" },
    { "KTW-2P", 42, "pc125 pc100" },
    { "KTR-1P", 44, "pc125 pc100" },
    { "KTR-2P", 46, "pc125 pc100" },
    { "KTS-1P", 48, "pc125 pc100" },
    { "KTS-1XP", 50, "pc125 pc100" },
    { "530-SUBRA", 52, "pc125 pc100 pc63" },
    { "420-SUBRA", 55, "pc125 pc100 pc63" },
    { "280-KRV(=530-SUBRA)", 58, "pc125 pc100" },
    { "ZYN-Sub(=530-SUBRA)", 60, "pc125 pc100" },
    { "ZYM-Sub(=420-SUBRA)", 62, "pc125 pc100" },
    { "ZYK-Sub(=420-SUBRA)", 64, "pc125 pc100" },
    { "260-R(=530-SUBRA)", 66, "pc125 pc100" },
    { "250-KRV(=420-SUBRA)", 68, "pc125 pc100" },
    { "BSR-1P(=420-SUBRA)", 72, "pc125 pc100 pc63" },
    { "BTR-1P(=420-SUBRA)", 75, "pc125 pc100" },
    { "BTR-1XP(=420-SUBRA)", 77, "pc125 pc100" },
    { "CADDO", 79, "pc125 pc63" },
    { "310-SUBRA", 81, "pc125 pc100 pc63" },
    { "KT6-XP", 84, "pc125 pc100" },
    { "KT-6slim", 86, "pc125 pc63" },
    { "Ebbin-8C", 88, "pc125 pc100" },
    { "Ebbin-5C", 90, "pc125" },
    { "BSR-210P", 91, "pc125 pc100 pc63" },
    { "KT-6slimWP", 94, "pc125 pc63" },
    { "KTW-D1", 96, "pc125 pc100 pc63" },
    { "KTW-D2", 99, "pc125 pc100 pc63" },
    { "KTW-D3", 102, "pc125 pc100 pc63" },
    { "PYRRA-K7", 105, "pc125 pc100 pc63" },
    { "PYRRA-K9", 108, "pc125 pc100 pc63" },
    { "DX_12_420_SUBRA", 111, "pc125 pc100 pc63" },
    { "PYRRA K-3", 120, "pc125 pc100 pc63" },
    { "PYRRA K-3XP", 123, "pc125 pc100 pc63" },
    { "PYRRA K-5", 126, "pc125 pc100 pc63" },
    { "PYRRA K-5XP", 129, "pc125 pc100 pc63" },
    { "PYRRA K-6", 132, "pc125 pc100 pc63" },
    { "PYRRA K-6XP", 135, "pc125 pc100 pc63" },
    { "BSR-112P", 138, "pc125 pc100 pc63" },
    { "BSR-112XP", 141, "pc125 pc100 pc63" },
    { "JOR-7C", 144, "pc125 pc100 pc63" },
    { "SUBRA-18", 147, "pc125 pc100 pc63" },
    { "RUNDEL", 150, "pc125 pc100 pc63" },
    { "970-SUBRA", 153, "pc125 pc100 pc63" },
    { "PYRRA-K17", 156, "pc125 pc100 pc63" },
    { "PYRRA-K19", 159, "pc125 pc100 pc63" },
};

struct Row
{
    const char* text;
    int id;
};

// Rows in insertion order; a repeated text replaces its id.
template <size_t N> void fill(QMap<QString, int>& table, const Row (&rows)[N])
{
    // Drops the rows of an earlier fill, so the result depends on `rows` alone.
    table.clear();
    for (const Row& row : rows)
        table.insert(QString::fromUtf8(row.text), row.id);
}

} // namespace

void ZynQuenorExporter::InitProductPresets()
{
    m_presets.clear();
    // OFF has no variant and therefore stands outside the product rows. Starting at id 1 leaves 0
    // free as the answer for an absent text.
    m_presets.insert(QStringLiteral("OFF"), 1);
    for (const PresetProduct& row : kPresetProducts) {
        const QString product = QString::fromUtf8(row.product);
        // Restarts from the row instead of running on, which keeps the id gaps:
        // "250-KRV(=420-SUBRA)" ends at 69 and the next row starts at 72.
        int id = row.firstId;
        for (const QString& variant : QString::fromLatin1(row.variants).split(QLatin1Char(' ')))
            m_presets.insert(product + QLatin1Char(' ') + variant, id++);
    }
}

// Id 11 is "2nd Order" here but "Low Pass" in the low-pass table, so a text has to be looked up in
// the table of its own filter side. The Butterworth and Linkwitz-Riley ids agree in both.
void ZynQuenorExporter::InitHighPassTypes()
{
    static const Row rows[] = { { "2nd Order", 11 }, { "Elliptical", 12 }, { "Butterworth 6 dB/oct", 1 },
        { "Butterworth 12 dB/oct", 2 }, { "Butterworth 18 dB/oct", 3 }, { "Butterworth 24 dB/oct", 4 },
        { "Butterworth 48 dB/oct", 8 }, { "Linkwitz-Riley 12 dB/oct", 9 },
        { "Linkwitz-Riley 24 dB/oct", 10 } };
    fill(m_highPassTypes, rows);
}

// "2nd Order" and "Elliptical" have no row here and read as 0.
void ZynQuenorExporter::InitLowPassTypes()
{
    static const Row rows[]
        = { { "Low Pass", 11 }, { "Butterworth 6 dB/oct", 1 }, { "Butterworth 12 dB/oct", 2 },
              { "Butterworth 18 dB/oct", 3 }, { "Butterworth 24 dB/oct", 4 }, { "Butterworth 48 dB/oct", 8 },
              { "Linkwitz-Riley 12 dB/oct", 9 }, { "Linkwitz-Riley 24 dB/oct", 10 } };
    fill(m_lowPassTypes, rows);
}

// Texts are matched whole, never rounded to a neighbour: "42 dB/oct" reads as 0, not as 6 or 8.
void ZynQuenorExporter::InitSlopes()
{
    // No id 7.
    static const Row rows[] = { { "6 dB/oct", 1 }, { "12 dB/oct", 2 }, { "18 dB/oct", 3 }, { "24 dB/oct", 4 },
        { "30 dB/oct", 5 }, { "36 dB/oct", 6 }, { "48 dB/oct", 8 } };
    fill(m_slopes, rows);
}

// Private, unlike the other four fills, so outside code gets this table filled through Export.
// Before that, GetDelayUnitId returns 0 for every text.
void ZynQuenorExporter::InitDelayUnits()
{
    // An unknown unit reads as 0, like "milliseconds".
    static const Row rows[] = { { "milliseconds", 0 }, { "feet", 1 }, { "meters", 2 },
        { "frames (24fps)", 3 }, { "frames (25fps)", 4 }, { "frames (30fps)", 5 }, { "samples (96kHz)", 6 } };
    fill(m_delayUnits, rows);
}
