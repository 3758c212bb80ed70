/*
 * Sets up an output's owned records and gives its response arrays a neutral starting state. The
 * constructor wraps the six raw record pointers in unique_ptrs and fills the arrays from two
 * static vectors, so a new output passes its signal unchanged until a block is computed. The
 * record setters all go through ResetOwned and only swap the record: they neither recompute nor
 * recombine a response.
 */
#include "processors/model/ZynOutputChannel.h"

#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynShapingSettings.h"

namespace {
// Replaces an owned record and frees the old one. The comparison matters because reset with the
// pointer already held would delete the record and keep its address; a null record simply empties
// the owner.
template <typename T> void ResetOwned(std::unique_ptr<T>& owner, T* record)
{
    if (owner.get() != record)
        owner.reset(record);
}

const QVector<float>& initialZeros()
{
    static const QVector<float> zeros(ZynResponsePointCount, 0.0f);
    return zeros;
}

const ZynComplexResponse& initialUnity()
{
    // (1, 0) is the neutral factor of a product. It matches the zero curves above, as a magnitude
    // of 1 is 0 dB with a phase of 0 degrees.
    static const ZynComplexResponse unity(ZynResponsePointCount, ZynComplex(1.0, 0.0));
    return unity;
}
} // namespace

ZynOutputChannel::ZynOutputChannel(bool parametricEnabled, bool shapingEnabled, bool equalizationEnabled,
    bool allPassFlagEnabled, ZynOutputChannelSettings* settings, ZynParametricEqSettings* parametric,
    ZynShapingSettings* shaping, ZynAllPassSettings* delayIntegration, ZynAllPassSettings* allPass,
    ZynLowMidBeamSettings* lowMid)
    : m_parametricEnabled(parametricEnabled)
    , m_shapingEnabled(shapingEnabled)
    , m_equalizationEnabled(equalizationEnabled)
    , m_allPassFlagEnabled(allPassFlagEnabled)
    , m_settings(settings)
    , m_parametric(parametric)
    , m_shaping(shaping)
    , m_delayIntegration(delayIntegration)
    , m_allPass(allPass)
    , m_lowMid(lowMid)
    , m_frequencies(initialZeros())
    , m_magnitudeDb(initialZeros())
    , m_phaseDeg(initialZeros())
{
    // Every output starts with the same arrays, shared until one is written:
    // a processor's snapshots hold sixteen outputs each and never compute.
    const ZynComplexResponse& unity = initialUnity();
    // Assigning a QVector shares its data, so these fifteen arrays cost a reference count each
    // until a write detaches one.
    for (ZynComplexResponse* array :
        { &m_filterProduct, &m_filterChain, &m_polarityChain, &m_processingResponse, &m_processorResponse,
            &m_atmosphericResponse, &m_parametricResponse, &m_productIntegrationAllPassResponse,
            &m_allPassResponse, &m_highPassResponse, &m_lowPassResponse, &m_clarivexResponse,
            &m_velformResponse, &m_arrayCorrectionResponse, &m_lowMidAllPassResponse })
        *array = unity;
}

// Defaulted here and not in the header because the unique_ptr members need the complete record
// types to delete them.
ZynOutputChannel::~ZynOutputChannel() = default;

void ZynOutputChannel::SetSettings(ZynOutputChannelSettings* record)
{
    ResetOwned(m_settings, record);
}

void ZynOutputChannel::SetParametric(ZynParametricEqSettings* record)
{
    ResetOwned(m_parametric, record);
}

void ZynOutputChannel::SetShaping(ZynShapingSettings* record)
{
    ResetOwned(m_shaping, record);
}

void ZynOutputChannel::SetDelayIntegration(ZynAllPassSettings* record)
{
    ResetOwned(m_delayIntegration, record);
}

void ZynOutputChannel::SetAllPass(ZynAllPassSettings* record)
{
    ResetOwned(m_allPass, record);
}

void ZynOutputChannel::SetLowMid(ZynLowMidBeamSettings* record)
{
    ResetOwned(m_lowMid, record);
}
