// The display units a fresh process starts with, for the init() or
// cleanup() of tests that change units in one function: each function then
// starts from the same units, alone or in any order.
#pragma once

#include "common/ZynUnitManager.h"

namespace tarvek::test {

// Metres (also for drawings), kilograms, degrees Celsius and millibars, as
// current and as previous units.
inline void resetUnits()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, ZYN_KILOGRAMS);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynUnitManager::SetPreviousUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_TEMPERATURE, ZYN_CELSIUS);
    ZynUnitManager::SetPreviousUnit(ZYN_UNIT_TEMPERATURE, ZYN_CELSIUS);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_PRESSURE, ZYN_MILLIBARS);
    ZynUnitManager::SetPreviousUnit(ZYN_UNIT_PRESSURE, ZYN_MILLIBARS);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, ZYN_METERS);
}

} // namespace tarvek::test
