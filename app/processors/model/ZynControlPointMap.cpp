/*
 * Translates between names and integers in both directions. Constant row arrays are loaded into
 * sorted maps when GetInstance is first called, and the lookups only read those maps afterwards.
 * TableMap picks the map for GetValue, GetName and GetCount, while control-point names have a map
 * of their own that GetKind reads. The same integer can mean different things in different tables,
 * so a number is useful only together with its table.
 */
#include "processors/model/ZynControlPointMap.h"

namespace {

// One name and its integer. It is a plain aggregate of a literal and an int, so the arrays below
// are constant data and ready before the constructor reads them.
struct Row
{
    const char* name;
    int value;
};

// Takes the array by reference so that N is deduced from it and rows can be added without keeping
// a count. QMap::insert replaces the value of an existing key, so of two rows with the same name
// the later one would win.
template <size_t N> void Fill(QMap<QString, int>& map, const Row (&rows)[N])
{
    for (const Row& row : rows)
        map.insert(QString::fromUtf8(row.name), row.value);
}

// Values 70, 71 and 114 to 119 are not used.
const Row presetRows[] = {
    { "All Pass", 0 },
    { "OFF", 1 },
    { "QUILL pc125", 2 },
    { "QUILL pc100", 3 },
    { "BRASK pc125", 4 },
    { "BRASK pc100", 5 },
    { "BRASK pc63", 6 },
    { "TAMSIN pc125", 7 },
    { "TAMSIN pc100", 8 },
    { "TAMSIN pc63", 9 },
    { "GARVEN pc125", 10 },
    { "VERRO pc125", 11 },
    { "Sorrel pc125", 12 },
    { "PELTO pc125", 13 },
    { "ZYN pc125", 14 },
    { "ZYN pc100", 15 },
    { "ZYM pc125", 16 },
    { "ZYM pc100", 17 },
    { "ZYK pc125", 18 },
    { "ZYK pc100", 19 },
    { "RV-1 pc125", 20 },
    { "RV-1 pc100", 21 },
    { "RV-2 pc125", 22 },
    { "RV-2 pc100", 23 },
    { "TKR-6 pc125", 24 },
    { "TKR-4 pc125", 25 },
    { "WF-1P pc125", 26 },
    { "WF-1P pc100", 27 },
    { "KTN-1P pc125", 28 },
    { "KTN-1P pc100", 29 },
    { "KTN-2P pc125", 30 },
    { "KTN-2P pc100", 31 },
    { "KTN-1XP pc125", 32 },
    { "KTN-1XP pc100", 33 },
    { "KTN-2XP pc125", 34 },
    { "KTN-2XP pc100", 35 },
    { "DX-7XP pc125", 36 },
    { "DX-7XPD pc125", 37 },
    { "KTSmini pc125", 38 },
    { "KTSmini-XP pc125", 39 },
    { "KTW-1P pc125", 40 },
    { "KTW-1P pc100", 41 },
    { "KTW-2P pc125", 42 },
    { "KTW-2P pc100", 43 },
    { "KTR-1P pc125", 44 },
    { "KTR-1P pc100", 45 },
    { "KTR-2P pc125", 46 },
    { "KTR-2P pc100", 47 },
    { "KTS-1P pc125", 48 },
    { "KTS-1P pc100", 49 },
    { "KTS-1XP pc125", 50 },
    { "KTS-1XP pc100", 51 },
    { "530-SUBRA pc125", 52 },
    { "530-SUBRA pc100", 53 },
    { "530-SUBRA pc63", 54 },
    { "420-SUBRA pc125", 55 },
    { "420-SUBRA pc100", 56 },
    { "420-SUBRA pc63", 57 },
    { "280-KRV(=530-SUBRA) pc125", 58 },
    { "280-KRV(=530-SUBRA) pc100", 59 },
    { "ZYN-Sub(=530-SUBRA) pc125", 60 },
    { "ZYN-Sub(=530-SUBRA) pc100", 61 },
    { "ZYM-Sub(=420-SUBRA) pc125", 62 },
    { "ZYM-Sub(=420-SUBRA) pc100", 63 },
    { "ZYK-Sub(=420-SUBRA) pc125", 64 },
    { "ZYK-Sub(=420-SUBRA) pc100", 65 },
    { "260-R(=530-SUBRA) pc125", 66 },
    { "260-R(=530-SUBRA) pc100", 67 },
    { "250-KRV(=420-SUBRA) pc125", 68 },
    { "250-KRV(=420-SUBRA) pc100", 69 },
    { "BSR-1P(=420-SUBRA) pc125", 72 },
    { "BSR-1P(=420-SUBRA) pc100", 73 },
    { "BSR-1P(=420-SUBRA) pc63", 74 },
    { "BTR-1P(=420-SUBRA) pc125", 75 },
    { "BTR-1P(=420-SUBRA) pc100", 76 },
    { "BTR-1XP(=420-SUBRA) pc125", 77 },
    { "BTR-1XP(=420-SUBRA) pc100", 78 },
    { "CADDO pc125", 79 },
    { "CADDO pc63", 80 },
    { "310-SUBRA pc125", 81 },
    { "310-SUBRA pc100", 82 },
    { "310-SUBRA pc63", 83 },
    { "KT6-XP pc125", 84 },
    { "KT6-XP pc100", 85 },
    { "KT-6slim pc125", 86 },
    { "KT-6slim pc63", 87 },
    { "Ebbin-8C pc125", 88 },
    { "Ebbin-8C pc100", 89 },
    { "Ebbin-5C pc125", 90 },
    { "BSR-210P pc125", 91 },
    { "BSR-210P pc100", 92 },
    { "BSR-210P pc63", 93 },
    { "KT-6slimWP pc125", 94 },
    { "KT-6slimWP pc63", 95 },
    { "KTW-D1 pc125", 96 },
    { "KTW-D1 pc100", 97 },
    { "KTW-D1 pc63", 98 },
    { "KTW-D2 pc125", 99 },
    { "KTW-D2 pc100", 100 },
    { "KTW-D2 pc63", 101 },
    { "KTW-D3 pc125", 102 },
    { "KTW-D3 pc100", 103 },
    { "KTW-D3 pc63", 104 },
    { "PYRRA-K7 pc125", 105 },
    { "PYRRA-K7 pc100", 106 },
    { "PYRRA-K7 pc63", 107 },
    { "PYRRA-K9 pc125", 108 },
    { "PYRRA-K9 pc100", 109 },
    { "PYRRA-K9 pc63", 110 },
    { "DX_12_420_SUBRA pc125", 111 },
    { "DX_12_420_SUBRA pc100", 112 },
    { "DX_12_420_SUBRA pc63", 113 },
    { "PYRRA K-3 pc125", 120 },
    { "PYRRA K-3 pc100", 121 },
    { "PYRRA K-3 pc63", 122 },
    { "PYRRA K-3XP pc125", 123 },
    { "PYRRA K-3XP pc100", 124 },
    { "PYRRA K-3XP pc63", 125 },
    { "PYRRA K-5 pc125", 126 },
    { "PYRRA K-5 pc100", 127 },
    { "PYRRA K-5 pc63", 128 },
    { "PYRRA K-5XP pc125", 129 },
    { "PYRRA K-5XP pc100", 130 },
    { "PYRRA K-5XP pc63", 131 },
    { "PYRRA K-6 pc125", 132 },
    { "PYRRA K-6 pc100", 133 },
    { "PYRRA K-6 pc63", 134 },
    { "PYRRA K-6XP pc125", 135 },
    { "PYRRA K-6XP pc100", 136 },
    { "PYRRA K-6XP pc63", 137 },
    { "BSR-112P pc125", 138 },
    { "BSR-112P pc100", 139 },
    { "BSR-112P pc63", 140 },
    { "BSR-112XP pc125", 141 },
    { "BSR-112XP pc100", 142 },
    { "BSR-112XP pc63", 143 },
    { "JOR-7C pc125", 144 },
    { "JOR-7C pc100", 145 },
    { "JOR-7C pc63", 146 },
    { "SUBRA-18 pc125", 147 },
    { "SUBRA-18 pc100", 148 },
    { "SUBRA-18 pc63", 149 },
    { "RUNDEL pc125", 150 },
    { "RUNDEL pc100", 151 },
    { "RUNDEL pc63", 152 },
    { "970-SUBRA pc125", 153 },
    { "970-SUBRA pc100", 154 },
    { "970-SUBRA pc63", 155 },
    { "PYRRA-K17 pc125", 156 },
    { "PYRRA-K17 pc100", 157 },
    { "PYRRA-K17 pc63", 158 },
    { "PYRRA-K19 pc125", 159 },
    { "PYRRA-K19 pc100", 160 },
    { "PYRRA-K19 pc63", 161 },
};

// The Butterworth values are the slope divided by 6, so 24 dB/oct is 4 and 48 dB/oct is 8. The
// values from 9 on do not follow that rule, and 5 to 7 have no row.
const Row highPassRows[]
    = { { "Butterworth 6 dB/oct", 1 }, { "Butterworth 12 dB/oct", 2 }, { "Butterworth 18 dB/oct", 3 },
          { "Butterworth 24 dB/oct", 4 }, { "Butterworth 48 dB/oct", 8 }, { "Linkwitz-Riley 12 dB/oct", 9 },
          { "Linkwitz-Riley 24 dB/oct", 10 }, { "2nd Order", 11 }, { "Elliptical", 12 } };

// Agrees with the high-pass table up to 10, but 11 is "Low Pass" here and "2nd Order" there, so a
// value must be looked up in the table of its own filter.
const Row lowPassRows[] = { { "Butterworth 6 dB/oct", 1 }, { "Butterworth 12 dB/oct", 2 },
    { "Butterworth 18 dB/oct", 3 }, { "Butterworth 24 dB/oct", 4 }, { "Butterworth 48 dB/oct", 8 },
    { "Linkwitz-Riley 12 dB/oct", 9 }, { "Linkwitz-Riley 24 dB/oct", 10 }, { "Low Pass", 11 } };

// "samples (48kHz)" has no protocol value.
const Row delayUnitRows[] = { { "milliseconds", 0 }, { "feet", 1 }, { "meters", 2 }, { "frames (24fps)", 3 },
    { "frames (25fps)", 4 }, { "frames (30fps)", 5 }, { "samples (96kHz)", 6 } };

// The value is the slope divided by 6: 36 dB/oct gives 6 and 48 dB/oct gives 8. There is no row
// for 7, so GetName returns an empty string for it.
const Row slopeRows[] = { { "6 dB/oct", 1 }, { "12 dB/oct", 2 }, { "18 dB/oct", 3 }, { "24 dB/oct", 4 },
    { "30 dB/oct", 5 }, { "36 dB/oct", 6 }, { "48 dB/oct", 8 } };

// "CADDO/PELTO" is a single key. Lookups need the whole text, so "PELTO" alone is not found and
// GetValue returns 0, which is also the value of "QUILL-M".
const Row productTypeRows[] = { { "QUILL-M", 0 }, { "BRASK", 1 }, { "TAMSIN", 2 }, { "VERRO", 3 },
    { "Sorrel", 4 }, { "CADDO/PELTO", 5 }, { "GARVEN", 6 }, { "ZYN", 7 }, { "ZYM", 8 }, { "RUNDEL", 9 },
    { "WENDRAL", 10 } };

const Row beamControlTypeRows[] = { { "Beam Spread", 0 }, { "Steer Up", 1 } };

// The values are the enumerators themselves rather than numbers, so renumbering the enum keeps
// this table right. A new kind needs a row here before GetKind can find it.
const Row kindRows[] = { { "mute", SUBS_MUTE }, { "gain", SUBS_GAIN }, { "delay", SUBS_DELAY },
    { "polarity_reversal", SUBS_POLARITY_REVERSAL }, { "equalization_bypass", SUBS_EQUALIZATION_BYPASS },
    { "name", SUBS_NAME }, { "delay_type", SUBS_DELAY_TYPE }, { "bypass", SUBS_BYPASS },
    { "highpass", SUBS_HIGHPASS }, { "lowpass", SUBS_LOWPASS }, { "atmospheric", SUBS_ATMOSPHERIC },
    { "delay_integration", SUBS_DELAY_INTEGRATION }, { "eq", SUBS_EQ }, { "velform", SUBS_VELFORM },
    { "allpass", SUBS_ALLPASS }, { "beam_control_allpass", SUBS_BEAM_CONTROL_ALLPASS },
    { "beam_control_array", SUBS_BEAM_CONTROL_ARRAY } };

} // namespace

// The function-local static is built on the first call and lives until the program ends. The
// pointer is only lent: a caller must not delete it.
ZynControlPointMap* ZynControlPointMap::GetInstance()
{
    static ZynControlPointMap instance;
    return &instance;
}

// No parent is given because the instance has static storage, and a QObject parent would try to
// delete it.
ZynControlPointMap::ZynControlPointMap()
    : QObject(nullptr)
{
    Fill(m_presets, presetRows);
    Fill(m_highPassTypes, highPassRows);
    Fill(m_lowPassTypes, lowPassRows);
    Fill(m_delayUnits, delayUnitRows);
    Fill(m_slopes, slopeRows);
    Fill(m_productTypes, productTypeRows);
    Fill(m_beamControlTypes, beamControlTypeRows);
    Fill(m_kinds, kindRows);
}

const QMap<QString, int>& ZynControlPointMap::TableMap(Table table) const
{
    switch (table) {
    case DelayIntegrationPresets:
        return m_presets;
    case HighPassTypes:
        return m_highPassTypes;
    case LowPassTypes:
        return m_lowPassTypes;
    case DelayUnits:
        return m_delayUnits;
    case Slopes:
        return m_slopes;
    case BeamControlProductTypes:
        return m_productTypes;
    case BeamControlTypes:
        // Leaves the switch for the return below, which gives the function a result on every path,
        // also for a number outside the enum.
        break;
    }
    return m_beamControlTypes;
}

int ZynControlPointMap::GetValue(Table table, const QString& name) const
{
    // The 0 for an unknown name is also a real value in some tables: in DelayUnits both
    // "milliseconds" and a missing name give 0. HighPassTypes, LowPassTypes and Slopes have no row
    // with 0, so there it does mean that the name was not found.
    return TableMap(table).value(name, 0);
}

QString ZynControlPointMap::GetName(Table table, int value) const
{
    const QMap<QString, int>& map = TableMap(table);
    // The maps are keyed by name, so finding a name by its value takes a walk through the entries.
    // In DelayUnits the value 3 ends at "frames (24fps)".
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() == value)
            return it.key();
    }
    return QString();
}

std::optional<ZYN_QUENOR_SUBS_DATA> ZynControlPointMap::GetKind(const QString& name) const
{
    // constFind tells a missing name apart from a stored one, which value() with its default could
    // not do without reserving a number.
    const auto it = m_kinds.constFind(name);
    if (it == m_kinds.cend())
        return std::nullopt;
    // The cast is valid because m_kinds is filled only from kindRows, whose values are
    // enumerators.
    return static_cast<ZYN_QUENOR_SUBS_DATA>(it.value());
}

int ZynControlPointMap::GetCount(Table table) const
{
    // This is the number of names, not the highest value: Slopes has 7 names, but its values run
    // up to 8.
    return TableMap(table).size();
}
