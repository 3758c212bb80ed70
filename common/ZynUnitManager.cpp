#include "common/ZynUnitManager.h"

#include <QtGlobal>

ZynWeightUnits ZynUnitManager::currentWeightUnit = ZYN_KILOGRAMS;
ZynDistanceUnits ZynUnitManager::currentDistanceUnit = ZYN_METERS;
ZynDistanceUnits ZynUnitManager::previousDistanceUnit = ZYN_METERS;
ZynTemperatureUnits ZynUnitManager::currentTemperatureUnit = ZYN_CELSIUS;
ZynTemperatureUnits ZynUnitManager::previousTemperatureUnit = ZYN_CELSIUS;
ZynPressureUnits ZynUnitManager::currentPressureUnit = ZYN_MILLIBARS;
ZynPressureUnits ZynUnitManager::previousPressureUnit = ZYN_MILLIBARS;
ZynDistanceUnits ZynUnitManager::currentDXFUnit = ZYN_METERS;

namespace {

struct UnitText
{
    int unit;
    const char* longText;
    const char* shortText; // UTF-8
};

const UnitText kWeightTexts[] = {
    { ZYN_METRIC_TONS, "Metric tons", "MT" },
    { ZYN_KILOGRAMS, "Kilograms", "kg" },
    { ZYN_GRAMS, "Grams", "gm" },
    { ZYN_POUNDS, "Pounds", "lb" },
    { ZYN_OUNCES, "Ounces", "oz" },
};

const UnitText kDistanceTexts[] = {
    { ZYN_MILLIMETERS, "Millimeters", "mm" },
    { ZYN_CENTIMETERS, "Centimeters", "cm" },
    { ZYN_METERS, "Meters", "m" },
    { ZYN_INCHES, "Inches", "in" },
    { ZYN_FEET, "Feet", "ft" },
};

const UnitText kTemperatureTexts[] = {
    { ZYN_CELSIUS, "Celcius",
        "\xC2\xB0"
        "C" },
    { ZYN_KELVIN, "Kelvin",
        "\xC2\xB0"
        "K" },
    { ZYN_FAHRENHEIT, "Farenheit",
        "\xC2\xB0"
        "F" },
};

const UnitText kPressureTexts[] = {
    { ZYN_PASCALS, "Pascals", "Pa" },
    { ZYN_KILOPASCALS, "Kilopascals", "kPa" },
    { ZYN_MILLIBARS, "Millibars", "mb" },
};

struct UnitTable
{
    const UnitText* begin = nullptr;
    const UnitText* end = nullptr;
};

template <std::size_t N> UnitTable makeTable(const UnitText (&texts)[N])
{
    return { texts, texts + N };
}

UnitTable textTable(ZynUnitType kind)
{
    switch (kind) {
    case ZYN_UNIT_WEIGHT:
        return makeTable(kWeightTexts);
    case ZYN_UNIT_DISTANCE:
    case ZYN_UNIT_DXF_DISTANCE:
        return makeTable(kDistanceTexts);
    case ZYN_UNIT_TEMPERATURE:
        return makeTable(kTemperatureTexts);
    case ZYN_UNIT_PRESSURE:
        return makeTable(kPressureTexts);
    }
    return {};
}

// Length of one distance unit in tenths of a millimetre: 1 in = 254, 1 ft = 3048.
// Integer sizes make every pair factor the correctly rounded exact ratio.
// 0 for a value without a size (3 and values outside the table).
int distanceSize(int unit)
{
    switch (unit) {
    case ZYN_MILLIMETERS:
        return 10;
    case ZYN_CENTIMETERS:
        return 100;
    case ZYN_METERS:
        return 10000;
    case ZYN_INCHES:
        return 254;
    case ZYN_FEET:
        return 3048;
    default:
        return 0;
    }
}

// Rows: from, columns: to, in the order MT, kg, gm, lb, oz.
const double kWeightFactors[5][5] = {
    { 1.0, 1000.0, 1000000.0, 2204.62, 35273.92 },
    { 0.001, 1.0, 1000.0, 2.20462, 35.27392 },
    { 0.000001, 0.001, 1.0, 0.00220462, 0.035274 },
    { 1.0 / 2204.62, 1.0 / 2.20462, 1.0 / 0.00220462, 1.0, 16.0 },
    { 1.0 / 35273.92, 1.0 / 35.27392, 1.0 / 0.035274, 0.0625, 1.0 },
};

// Rows: from, columns: to, in the order Pa, kPa, mb.
const double kPressureFactors[3][3] = {
    { 1.0, 0.001, 0.01 },
    { 1000.0, 1.0, 10.0 },
    { 100.0, 0.1, 1.0 },
};

bool inRange(int unit, int count)
{
    return unit >= 0 && unit < count;
}

const int kKelvinOffset = 273;

} // namespace

int ZynUnitManager::GetCurrentUnit(ZynUnitType kind)
{
    switch (kind) {
    case ZYN_UNIT_WEIGHT:
        return currentWeightUnit;
    case ZYN_UNIT_DISTANCE:
        return currentDistanceUnit;
    case ZYN_UNIT_TEMPERATURE:
        return currentTemperatureUnit;
    case ZYN_UNIT_PRESSURE:
        return currentPressureUnit;
    case ZYN_UNIT_DXF_DISTANCE:
        return currentDXFUnit;
    }
    return 0;
}

QString ZynUnitManager::GetCurrentUnitAsString(ZynUnitType kind, const bool& longText)
{
    if (kind < ZYN_UNIT_WEIGHT || kind > ZYN_UNIT_DXF_DISTANCE)
        return QString();
    return ConvertUnitsToString(GetCurrentUnit(kind), kind, longText);
}

int ZynUnitManager::GetPreviousUnit(ZynUnitType kind)
{
    switch (kind) {
    case ZYN_UNIT_TEMPERATURE:
        return previousTemperatureUnit;
    case ZYN_UNIT_PRESSURE:
        return previousPressureUnit;
    default:
        return previousDistanceUnit;
    }
}

void ZynUnitManager::SetCurrentUnit(ZynUnitType kind, int unit)
{
    switch (kind) {
    case ZYN_UNIT_WEIGHT:
        currentWeightUnit = static_cast<ZynWeightUnits>(unit);
        break;
    case ZYN_UNIT_DISTANCE:
        previousDistanceUnit = currentDistanceUnit;
        currentDistanceUnit = static_cast<ZynDistanceUnits>(unit);
        break;
    case ZYN_UNIT_TEMPERATURE:
        previousTemperatureUnit = currentTemperatureUnit;
        currentTemperatureUnit = static_cast<ZynTemperatureUnits>(unit);
        break;
    case ZYN_UNIT_PRESSURE:
        previousPressureUnit = currentPressureUnit;
        currentPressureUnit = static_cast<ZynPressureUnits>(unit);
        break;
    case ZYN_UNIT_DXF_DISTANCE:
        currentDXFUnit = static_cast<ZynDistanceUnits>(unit);
        break;
    }
}

void ZynUnitManager::SetCurrentUnit(ZynUnitType kind, const QString& unitText)
{
    if (kind < ZYN_UNIT_WEIGHT || kind > ZYN_UNIT_DXF_DISTANCE)
        return;
    SetCurrentUnit(kind, ConvertStringToUnits(unitText, kind));
}

void ZynUnitManager::SetPreviousUnit(ZynUnitType kind, int unit)
{
    switch (kind) {
    case ZYN_UNIT_DISTANCE:
        previousDistanceUnit = static_cast<ZynDistanceUnits>(unit);
        break;
    case ZYN_UNIT_TEMPERATURE:
        previousTemperatureUnit = static_cast<ZynTemperatureUnits>(unit);
        break;
    case ZYN_UNIT_PRESSURE:
        previousPressureUnit = static_cast<ZynPressureUnits>(unit);
        break;
    default:
        break;
    }
}

int ZynUnitManager::ConvertStringToUnits(const QString& unitText, ZynUnitType kind)
{
    const UnitTable table = textTable(kind);
    for (const UnitText* t = table.begin; t != table.end; ++t) {
        if (unitText == QLatin1String(t->longText))
            return t->unit;
    }
    switch (kind) {
    case ZYN_UNIT_DISTANCE:
    case ZYN_UNIT_DXF_DISTANCE:
        return ZYN_METERS;
    case ZYN_UNIT_PRESSURE:
        return ZYN_MILLIBARS;
    default:
        return 0; // metric tons, Celsius, or a kind without units
    }
}

QString ZynUnitManager::ConvertUnitsToString(int unit, ZynUnitType kind, bool longText)
{
    const UnitTable table = textTable(kind);
    for (const UnitText* t = table.begin; t != table.end; ++t) {
        if (t->unit == unit)
            return longText ? QString::fromLatin1(t->longText) : QString::fromUtf8(t->shortText);
    }
    return QString();
}

double ZynUnitManager::MetresToDisplay()
{
    return GetUnitFactor(ZYN_METERS, GetCurrentUnit(ZYN_UNIT_DISTANCE), ZYN_UNIT_DISTANCE);
}

double ZynUnitManager::DisplayToMetres()
{
    return GetUnitFactor(GetCurrentUnit(ZYN_UNIT_DISTANCE), ZYN_METERS, ZYN_UNIT_DISTANCE);
}

double ZynUnitManager::GetUnitFactor(int from, int to, ZynUnitType kind)
{
    if (from == to)
        return 1.0;
    switch (kind) {
    case ZYN_UNIT_DISTANCE:
    case ZYN_UNIT_DXF_DISTANCE: {
        const int fromSize = distanceSize(from);
        const int toSize = distanceSize(to);
        if (fromSize == 0 || toSize == 0)
            return 1.0;
        return static_cast<double>(fromSize) / static_cast<double>(toSize);
    }
    case ZYN_UNIT_WEIGHT:
        if (inRange(from, 5) && inRange(to, 5))
            return kWeightFactors[from][to];
        return 1.0;
    case ZYN_UNIT_PRESSURE:
        if (inRange(from, 3) && inRange(to, 3))
            return kPressureFactors[from][to];
        return 1.0;
    default:
        return 1.0; // temperature and unknown kinds
    }
}

double ZynUnitManager::GetUnitFactor(const QString& fromText, const QString& toText, ZynUnitType kind)
{
    return GetUnitFactor(ConvertStringToUnits(fromText, kind), ConvertStringToUnits(toText, kind), kind);
}

double ZynUnitManager::GetUnitFactor(int unit, ZynUnitType kind)
{
    switch (kind) {
    case ZYN_UNIT_DISTANCE:
    case ZYN_UNIT_DXF_DISTANCE:
        switch (unit) {
        case ZYN_MILLIMETERS:
            return 1000.0;
        case ZYN_CENTIMETERS:
            return 100.0;
        case ZYN_INCHES:
            return 39.3701;
        case ZYN_FEET:
            return 3.28084;
        default:
            return 1.0;
        }
    case ZYN_UNIT_TEMPERATURE:
        switch (unit) {
        case ZYN_KELVIN:
            return 274.15;
        case ZYN_FAHRENHEIT:
            return 33.8;
        default:
            return 1.0;
        }
    case ZYN_UNIT_PRESSURE:
        switch (unit) {
        case ZYN_PASCALS:
            return 100.0;
        case ZYN_KILOPASCALS:
            return 0.1;
        default:
            return 1.0;
        }
    default:
        return 1.0; // weight and unknown kinds
    }
}

double ZynUnitManager::GetUnitFactor(const QString& unitText, ZynUnitType kind)
{
    return GetUnitFactor(ConvertStringToUnits(unitText, kind), kind);
}

double ZynUnitManager::ConvertTemperature(ZynTemperatureUnits from, ZynTemperatureUnits to, double value)
{
    if (from == to)
        return value;
    switch (from) {
    case ZYN_CELSIUS:
        if (to == ZYN_KELVIN)
            return value + kKelvinOffset;
        if (to == ZYN_FAHRENHEIT)
            return value * 9.0 / 5.0 + 32.0;
        break;
    case ZYN_KELVIN:
        if (to == ZYN_CELSIUS)
            return value - kKelvinOffset;
        if (to == ZYN_FAHRENHEIT)
            return (value - kKelvinOffset) * 9.0 / 5.0 + 32.0;
        break;
    case ZYN_FAHRENHEIT:
        if (to == ZYN_CELSIUS)
            return (value - 32.0) * 5.0 / 9.0;
        if (to == ZYN_KELVIN)
            return (value - 32.0) * 5.0 / 9.0 + kKelvinOffset;
        break;
    }
    return value;
}

namespace {
ZynTemperatureUnits temperatureFromText(const QString& text)
{
    if (text == QLatin1String("Farenheit"))
        return ZYN_FAHRENHEIT;
    if (text == QLatin1String("Kelvin"))
        return ZYN_KELVIN;
    return ZYN_CELSIUS;
}
} // namespace

double ZynUnitManager::ConvertTemperature(const QString& fromText, const QString& toText, double value)
{
    return ConvertTemperature(temperatureFromText(fromText), temperatureFromText(toText), value);
}
