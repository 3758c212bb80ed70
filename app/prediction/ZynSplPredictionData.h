// Prediction results of a project (minimal form: frequency and octave fraction).
#pragma once

#include <QString>

class ZynSplPredictionData
{
public:
    void SetFrequency(double hertz) { m_frequency = hertz; }
    double GetFrequency() const { return m_frequency; }
    void SetOctaveFraction(int fraction) { m_octaveFraction = fraction; }
    int GetOctaveFraction() const { return m_octaveFraction; }
    // Removes the display entries and results stored under a layer's name.
    void RemoveResultsByName(const QString& /*name*/) { }

private:
    double m_frequency = 0.0;
    int m_octaveFraction = 0;
};
