// Axes and parameter scales of the air-absorption filter data ("atmos.bin").
// The first four tables are the axes of the data grid (pressure, distance,
// humidity, temperature); each filter section of a record holds one byte
// index into each of the last three tables.
#pragma once

#include "common/ZynCommonExport.h"

extern ZYNCOMMON_EXPORT const float airAtten_pressureArray[3];
extern ZYNCOMMON_EXPORT const float airAtten_distanceArray[39];
extern ZYNCOMMON_EXPORT const float airAtten_humidityArray[36];
extern ZYNCOMMON_EXPORT const float airAtten_temperatureArray[46];
extern ZYNCOMMON_EXPORT const float airAtten_FcVector[256];
extern ZYNCOMMON_EXPORT const float airAtten_Octave3dBVector[256];
extern ZYNCOMMON_EXPORT const float airAtten_GaindBVector[256];
