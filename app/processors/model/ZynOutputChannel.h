// One processor output: block switches, its six setting records (owned) and
// the eighteen response arrays on the grid of ResponseFrequencyGrid.
#pragma once

#include "processors/responses/ZynResponseFrequencyGrid.h"

#include <QMap>
#include <QVector>

#include <memory>

class ZynAllPassSettings;
class ZynLowMidBeamSettings;
class ZynOutputChannelSettings;
class ZynParametricEqSettings;
class ZynShapingSettings;

// Array that ComputePeakingResponse writes.
enum class ZynPeakingTarget { Parametric, Atmospheric };
// Array that ComputeBandSplitResponse writes.
enum ZynBandSplitTarget { ZynBandSplitArrayCorrection = 0, ZynBandSplitClarivex = 1 };

class ZynOutputChannel
{
public:
    // Takes ownership of the six records; any may be null and set later.
    ZynOutputChannel(bool parametricEnabled, bool shapingEnabled, bool equalizationEnabled,
        bool allPassFlagEnabled, ZynOutputChannelSettings* settings, ZynParametricEqSettings* parametric,
        ZynShapingSettings* shaping, ZynAllPassSettings* delayIntegration, ZynAllPassSettings* allPass,
        ZynLowMidBeamSettings* lowMid);
    ~ZynOutputChannel();

    ZynOutputChannel(const ZynOutputChannel&) = delete;
    ZynOutputChannel& operator=(const ZynOutputChannel&) = delete;

    bool GetParametricEnabled() const { return m_parametricEnabled; }
    void SetParametricEnabled(bool value) { m_parametricEnabled = value; }
    bool GetShapingEnabled() const { return m_shapingEnabled; }
    void SetShapingEnabled(bool value) { m_shapingEnabled = value; }
    bool GetEqualizationEnabled() const { return m_equalizationEnabled; }
    void SetEqualizationEnabled(bool value) { m_equalizationEnabled = value; }
    bool GetAllPassFlagEnabled() const { return m_allPassFlagEnabled; }
    void SetAllPassFlagEnabled(bool value) { m_allPassFlagEnabled = value; }
    bool GetDelayIntApfFlagEnabled() const { return m_delayIntApfFlagEnabled; }
    void SetDelayIntApfFlagEnabled(bool value) { m_delayIntApfFlagEnabled = value; }

    // The record setters take ownership and free the record they replace.
    ZynOutputChannelSettings* GetSettings() const { return m_settings.get(); }
    void SetSettings(ZynOutputChannelSettings* record);
    ZynParametricEqSettings* GetParametric() const { return m_parametric.get(); }
    void SetParametric(ZynParametricEqSettings* record);
    ZynShapingSettings* GetShaping() const { return m_shaping.get(); }
    void SetShaping(ZynShapingSettings* record);
    ZynAllPassSettings* GetDelayIntegration() const { return m_delayIntegration.get(); }
    void SetDelayIntegration(ZynAllPassSettings* record);
    ZynAllPassSettings* GetAllPass() const { return m_allPass.get(); }
    void SetAllPass(ZynAllPassSettings* record);
    // Null on the Marrick types.
    ZynLowMidBeamSettings* GetLowMid() const { return m_lowMid.get(); }
    void SetLowMid(ZynLowMidBeamSettings* record);

    // Recombines the block arrays into the chain response, the plotted curves
    // and the processor response. Needs the active project (application mode,
    // atmospheric flag); without one the curves keep their content.
    void CombineResponses();
    // processorResponse = processingResponse x gain x delay.
    void UpdateProcessorTrace();

    // Block computations: each rewrites its own array(s) on the grid and does
    // not recombine. Sections with a frequency, Q or bandwidth of 0 or not
    // finite contribute (1, 0).
    // High-pass or low-pass filter code (FilterTypeCode) at `corner` Hz into
    // highPassResponse (codes 11 and above) or lowPassResponse.
    void EvaluateHighPassLowPass(float corner, int code);
    // Product of peaking sections on the unrounded grid; no section leaves the
    // target empty (unity). The three lists are parallel.
    void ComputePeakingResponse(const QVector<float>& centres, const QVector<float>& bandwidths,
        const QVector<float>& gains, ZynPeakingTarget target);
    // Products of the all-pass sections of the bands present in both maps.
    void ComputeProductIntegrationAllPass(
        const QMap<int, float>& frequencies, const QMap<int, float>& qPoints);
    void ComputeAllPass(const QMap<int, float>& frequencies, const QMap<int, float>& qPoints);
    void ComputeLowMidAllPass(float frequency, float q);
    // Band split of four gains (dB) at three corners (Hz).
    void ComputeBandSplitResponse(
        const QVector<float>& gainsDb, const QVector<float>& corners, ZynBandSplitTarget target);
    // Velform of five levels (dB) at four corners with four transition orders.
    void ComputeVelformResponse(
        const QVector<float>& corners, const QVector<float>& gainsDb, const QVector<int>& orders);

    // Response arrays (implicitly shared copies).
    QVector<float> GetFrequencies() const { return m_frequencies; }
    void SetFrequencies(const QVector<float>& value) { m_frequencies = value; }
    QVector<float> GetMagnitudeDb() const { return m_magnitudeDb; }
    QVector<float> GetPhaseDeg() const { return m_phaseDeg; }
    ZynComplexResponse GetFilterProduct() const { return m_filterProduct; }
    ZynComplexResponse GetFilterChain() const { return m_filterChain; }
    ZynComplexResponse GetPolarityChain() const { return m_polarityChain; }
    // The whole chain without gain and delay; read by the prediction.
    ZynComplexResponse GetProcessingResponse() const { return m_processingResponse; }
    ZynComplexResponse GetProcessorResponse() const { return m_processorResponse; }

    // Block arrays: empty or 512 points; an empty array counts as unity.
    ZynComplexResponse GetAtmosphericResponse() const { return m_atmosphericResponse; }
    void SetAtmosphericResponse(const ZynComplexResponse& value) { m_atmosphericResponse = value; }
    ZynComplexResponse GetParametricResponse() const { return m_parametricResponse; }
    void SetParametricResponse(const ZynComplexResponse& value) { m_parametricResponse = value; }
    ZynComplexResponse GetProductIntegrationAllPassResponse() const
    {
        return m_productIntegrationAllPassResponse;
    }
    void SetProductIntegrationAllPassResponse(const ZynComplexResponse& value)
    {
        m_productIntegrationAllPassResponse = value;
    }
    ZynComplexResponse GetAllPassResponse() const { return m_allPassResponse; }
    void SetAllPassResponse(const ZynComplexResponse& value) { m_allPassResponse = value; }
    ZynComplexResponse GetHighPassResponse() const { return m_highPassResponse; }
    void SetHighPassResponse(const ZynComplexResponse& value) { m_highPassResponse = value; }
    ZynComplexResponse GetLowPassResponse() const { return m_lowPassResponse; }
    void SetLowPassResponse(const ZynComplexResponse& value) { m_lowPassResponse = value; }
    ZynComplexResponse GetClarivexResponse() const { return m_clarivexResponse; }
    void SetClarivexResponse(const ZynComplexResponse& value) { m_clarivexResponse = value; }
    ZynComplexResponse GetVelformResponse() const { return m_velformResponse; }
    void SetVelformResponse(const ZynComplexResponse& value) { m_velformResponse = value; }
    ZynComplexResponse GetArrayCorrectionResponse() const { return m_arrayCorrectionResponse; }
    void SetArrayCorrectionResponse(const ZynComplexResponse& value) { m_arrayCorrectionResponse = value; }
    ZynComplexResponse GetLowMidAllPassResponse() const { return m_lowMidAllPassResponse; }
    void SetLowMidAllPassResponse(const ZynComplexResponse& value) { m_lowMidAllPassResponse = value; }

private:
    bool m_parametricEnabled;
    bool m_shapingEnabled;
    bool m_equalizationEnabled;
    bool m_allPassFlagEnabled;
    bool m_delayIntApfFlagEnabled = false;
    std::unique_ptr<ZynOutputChannelSettings> m_settings;
    std::unique_ptr<ZynParametricEqSettings> m_parametric;
    std::unique_ptr<ZynShapingSettings> m_shaping;
    std::unique_ptr<ZynAllPassSettings> m_delayIntegration;
    std::unique_ptr<ZynAllPassSettings> m_allPass;
    std::unique_ptr<ZynLowMidBeamSettings> m_lowMid;

    QVector<float> m_frequencies;
    QVector<float> m_magnitudeDb;
    QVector<float> m_phaseDeg;
    ZynComplexResponse m_filterProduct;
    ZynComplexResponse m_filterChain;
    ZynComplexResponse m_polarityChain;
    ZynComplexResponse m_processingResponse;
    ZynComplexResponse m_processorResponse;
    ZynComplexResponse m_atmosphericResponse;
    ZynComplexResponse m_parametricResponse;
    ZynComplexResponse m_productIntegrationAllPassResponse;
    ZynComplexResponse m_allPassResponse;
    ZynComplexResponse m_highPassResponse;
    ZynComplexResponse m_lowPassResponse;
    ZynComplexResponse m_clarivexResponse;
    ZynComplexResponse m_velformResponse;
    ZynComplexResponse m_arrayCorrectionResponse;
    ZynComplexResponse m_lowMidAllPassResponse;
};
