// Environment of a project that the atmospheric correction of an output reads.
#pragma once

struct ZynProcessorEnvironment
{
    float temperature = 20.0f; // degrees Celsius
    float relativeHumidity = 50.0f; // percent
    float pressure = 1013.25f; // millibars
    int altitude = 0; // 0 below 800 m, 1 800 to 2200 m, 2 above 2200 m
};
