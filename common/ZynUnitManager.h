// Process-wide display units of weight, distance, temperature and pressure,
// their texts and the factors that convert values between them.
#pragma once

#include "common/ZynCommonExport.h"

#include <QString>

// Kind of a unit. Callers may pass further values (the widget library uses 6
// and 7 for its own number formats); every operation handles them.
enum ZynUnitType : int {
    ZYN_UNIT_WEIGHT = 0,
    ZYN_UNIT_DISTANCE = 1,
    ZYN_UNIT_TEMPERATURE = 2,
    ZYN_UNIT_PRESSURE = 3,
    ZYN_UNIT_DXF_DISTANCE = 4
};

enum ZynWeightUnits : int {
    ZYN_METRIC_TONS = 0,
    ZYN_KILOGRAMS = 1,
    ZYN_GRAMS = 2,
    ZYN_POUNDS = 3,
    ZYN_OUNCES = 4
};

enum ZynDistanceUnits : int {
    ZYN_MILLIMETERS = 0,
    ZYN_CENTIMETERS = 1,
    ZYN_METERS = 2,
    ZYN_NO_DISTANCE_UNIT = 3, // no text, factor 1
    ZYN_INCHES = 4,
    ZYN_FEET = 5
};

enum ZynTemperatureUnits : int { ZYN_CELSIUS = 0, ZYN_KELVIN = 1, ZYN_FAHRENHEIT = 2 };

enum ZynPressureUnits : int { ZYN_PASCALS = 0, ZYN_KILOPASCALS = 1, ZYN_MILLIBARS = 2 };

// Values are held in metres, kilograms, degrees Celsius and millibars; this
// class supplies the current display units and the conversion factors.
// Static members only: there are no instances.
class ZYNCOMMON_EXPORT ZynUnitManager
{
public:
    ZynUnitManager() = delete;

    static int GetCurrentUnit(ZynUnitType kind);
    static QString GetCurrentUnitAsString(ZynUnitType kind, const bool& longText);
    static int GetPreviousUnit(ZynUnitType kind);

    static void SetCurrentUnit(ZynUnitType kind, int unit);
    static void SetCurrentUnit(ZynUnitType kind, const QString& unitText);
    static void SetPreviousUnit(ZynUnitType kind, int unit);

    // Unit value whose long text equals the text exactly; a fallback unit
    // (weight 0, distance 2, temperature 0, pressure 2, other kinds 0) otherwise.
    static int ConvertStringToUnits(const QString& unitText, ZynUnitType kind);
    // Long or short text of a unit; empty for a value or kind without text.
    static QString ConvertUnitsToString(int unit, ZynUnitType kind, bool longText);

    // Factor that turns a value in unit `from` into a value in unit `to`.
    static double GetUnitFactor(int from, int to, ZynUnitType kind);
    static double GetUnitFactor(const QString& fromText, const QString& toText, ZynUnitType kind);
    // Factor from the base unit (metre, degree Celsius, millibar) to a unit.
    static double GetUnitFactor(int unit, ZynUnitType kind);
    static double GetUnitFactor(const QString& unitText, ZynUnitType kind);
    // Factor from metres to the current distance unit, and back: a length
    // held in metres times MetresToDisplay() is the value the user sees.
    static double MetresToDisplay();
    static double DisplayToMetres();

    static double ConvertTemperature(ZynTemperatureUnits from, ZynTemperatureUnits to, double value);
    static double ConvertTemperature(const QString& fromText, const QString& toText, double value);

    static ZynWeightUnits currentWeightUnit;
    static ZynDistanceUnits currentDistanceUnit;
    static ZynDistanceUnits previousDistanceUnit;
    static ZynTemperatureUnits currentTemperatureUnit;
    static ZynTemperatureUnits previousTemperatureUnit;
    static ZynPressureUnits currentPressureUnit;
    static ZynPressureUnits previousPressureUnit;
    static ZynDistanceUnits currentDXFUnit;
};
