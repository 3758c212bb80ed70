// The air-absorption filter table ":/FilterData/atmos.bin" and its lookup:
// two peaking sections per pressure class, distance, humidity and
// temperature (layout in ZynAtmosphericTableLayout.h).
//
// The table is loaded once, on first use or by LoadAtmosphericFilterTable,
// guarded for calls from several threads (the project load thread builds
// devices while the GUI thread may update an output), and never changes.
#pragma once

#include <QByteArray>
#include <QVector>

// Loads the resource into the table unless a table is already in place. A
// resource whose size is not exactly the table size leaves the table all
// zero: every record then gives two 0 dB sections.
void LoadAtmosphericFilterTable();

// Test seam: puts `bytes` in place as the table, with the same size rule;
// call before the first lookup.
void SetAtmosphericFilterTableForTesting(const QByteArray& bytes);

// Index of the grid entry nearest to x: within [grid[i], grid[i + 1]] the
// lower entry up to the single-precision midpoint, the upper one above it;
// outside the grid (or NaN) index 0.
int NearestAtmosphericGridIndex(const float* grid, int count, float x);

struct ZynAtmosphericFilters
{
    // Two entries each; all empty when the record lies outside the table.
    QVector<float> frequencies; // Hz
    QVector<float> bandwidths; // octaves, as stored
    QVector<float> gains; // dB, scaled by the gain factor
};

// The two sections for pressure class p (the altitude class 0 to 2), the
// humidity as a fraction, the temperature in degrees C and the distance in
// metres; gains are multiplied by `gainFactor`. A record outside the table
// (a class outside 0 to 2) gives empty lists and a log line.
ZynAtmosphericFilters LookupAtmosphericFilters(
    int pressureIndex, float humidityFraction, float temperature, float distance, float gainFactor);

// The gain factor of a text such as "50%": its first three characters when it
// is exactly "100%", else its first two, read as a decimal integer and
// divided by 100; 0 when they are not an integer ("5%").
float AtmosphericGainFactor(const QString& text);
