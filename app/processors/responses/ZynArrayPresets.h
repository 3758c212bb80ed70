// Presets of the processor arrays: the band-split corrections of the Marrick
// array types by size, and the delay-integration all-pass bands of the Ostrel
// array types.
#pragma once

#include <QMap>
#include <QString>
#include <QVector>

// One band-split row: gains in dB, corners in Hz.
struct ZynBandSplitPreset
{
    float gain1;
    float corner1;
    float gain2;
    float corner2;
    float gain3;
    float corner3;
    float gain4;
};

// The 225 rows, 25 sizes (0 to 24) for each of the nine Marrick array types.
const QVector<ZynBandSplitPreset>& ArrayCorrectionPresets();

// Row of an array type and size: the type's first row plus the size clamped
// to 0..24; a type outside the Marrick table uses row 0 (all 0 dB).
int ArrayCorrectionPresetRow(const QString& type, int size);

// "PELTO (2-5)", "PELTO (4-9)" or "PELTO (8-12)": the types with a second
// correction stage and meaningful status and sizes.
bool IsPeltoArrayType(const QString& type);

// One delay-integration band of a product-integration preset.
struct ZynAllPassBandPreset
{
    bool bypassed;
    float frequency; // Hz
    float q;
};

// Fourteen bands per Ostrel array type, keyed by the exact type text.
const QMap<QString, QVector<ZynAllPassBandPreset>>& ProductIntegrationPresets();

// Frequencies of the fourteen delay-integration bands of a new output.
const QVector<float>& DelayIntegrationDefaultFrequencies();
