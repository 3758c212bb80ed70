// Recombination of an output's block responses into its chain response,
// plotted curves and processor response.
//
// Must not be built with -ffast-math: the polarity negation of (1, 0) has to
// give (-1, -0), whose phase reads -180 degrees.
#if defined(__FAST_MATH__)
#error "ZynOutputChannelResponses.cpp must be built without -ffast-math"
#endif

#include "processors/model/ZynOutputChannel.h"

#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/responses/ZynDelayConversion.h"

#include <cmath>

namespace {

constexpr int DevelopmentMode = 0;

void MultiplyWhenFilled(ZynComplex& value, const ZynComplexResponse& block, int i)
{
    if (!block.isEmpty())
        value *= block[i];
}

} // namespace

void ZynOutputChannel::CombineResponses()
{
    const ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project || !project->GetSettings())
        return;
    const bool development = project->GetSettings()->applicationMode == DevelopmentMode;
    const bool atmosphereInCurves = project->GetSettings()->atmosCorrResponse;
    const bool polarity = m_settings ? m_settings->GetPolarity() : true;
    const bool diPolarity = m_settings ? m_settings->GetDiPolarity() : true;

    const QVector<float>& grid = ResponseFrequencyGrid();
    const ZynComplexResponse unity(ZynResponsePointCount, ZynComplex(1.0, 0.0));
    m_frequencies.clear();
    m_magnitudeDb.clear();
    m_phaseDeg.clear();
    m_frequencies.reserve(ZynResponsePointCount);
    m_magnitudeDb.reserve(ZynResponsePointCount);
    m_phaseDeg.reserve(ZynResponsePointCount);
    m_filterProduct = unity;
    m_filterChain = unity;
    m_polarityChain = unity;
    m_processingResponse = unity;

    const double degreesPerRadian = 180.0 / std::acos(-1.0);
    for (int i = 0; i < ZynResponsePointCount; ++i) {
        m_frequencies.append(grid[i]);

        ZynComplex& product = m_filterProduct[i];
        for (const ZynComplexResponse* block :
            { &m_highPassResponse, &m_lowPassResponse, &m_parametricResponse, &m_velformResponse,
                &m_clarivexResponse, &m_allPassResponse, &m_arrayCorrectionResponse })
            MultiplyWhenFilled(product, *block, i);

        m_filterChain[i] *= product;
        m_polarityChain[i] *= m_filterChain[i];
        if (!polarity)
            m_polarityChain[i] = -m_polarityChain[i];

        ZynComplex& chain = m_processingResponse[i];
        chain *= m_polarityChain[i];
        MultiplyWhenFilled(chain, m_lowMidAllPassResponse, i);

        const auto lateStep = [&]() {
            MultiplyWhenFilled(chain, m_productIntegrationAllPassResponse, i);
            if (m_equalizationEnabled && !diPolarity)
                chain = -chain;
        };
        const auto appendCurves = [&]() {
            m_magnitudeDb.append(float(20.0 * std::log10(std::abs(chain))));
            m_phaseDeg.append(float(std::atan2(chain.imag(), chain.real()) * degreesPerRadian));
        };
        const auto curveStep = [&]() {
            if (atmosphereInCurves) {
                MultiplyWhenFilled(chain, m_atmosphericResponse, i);
                appendCurves();
            } else {
                appendCurves();
                MultiplyWhenFilled(chain, m_atmosphericResponse, i);
            }
        };
        if (development) {
            lateStep();
            curveStep();
        } else {
            curveStep();
            lateStep();
        }
    }

    UpdateProcessorTrace();
}

void ZynOutputChannel::UpdateProcessorTrace()
{
    const QVector<float>& grid = ResponseFrequencyGrid();
    const double gain = m_settings ? std::pow(10.0, m_settings->GetGain() / 20.0) : 1.0;
    const double delayMs = m_settings
        ? ZynDelayConversion::ToMilliseconds(m_settings->GetDelay(), m_settings->GetDelayUnit())
        : 0.0;
    const double pi = std::acos(-1.0);

    m_processorResponse = ZynComplexResponse(ZynResponsePointCount, ZynComplex(1.0, 0.0));
    const bool filled = m_processingResponse.size() == ZynResponsePointCount;
    for (int i = 0; i < ZynResponsePointCount; ++i) {
        ZynComplex& value = m_processorResponse[i];
        if (filled)
            value *= m_processingResponse[i];
        value *= gain;
        if (delayMs != 0.0)
            value *= std::polar(1.0, -2.0 * pi * double(grid[i]) * delayMs / 1000.0);
    }
}
