// Prediction results of a project (minimal form: frequency and octave fraction).
#pragma once

class ZynSplPredictionData
{
public:
    void SetFrequency(double hertz) { m_frequency = hertz; }
    double GetFrequency() const { return m_frequency; }
    void SetOctaveFraction(int fraction) { m_octaveFraction = fraction; }
    int GetOctaveFraction() const { return m_octaveFraction; }

private:
    double m_frequency = 0.0;
    int m_octaveFraction = 0;
};
