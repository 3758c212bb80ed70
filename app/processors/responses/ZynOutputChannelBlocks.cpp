// Block responses of one output on the frequency grid.
#if defined(__FAST_MATH__)
#error "ZynOutputChannelBlocks.cpp must be built without -ffast-math"
#endif

#include "processors/model/ZynOutputChannel.h"

#include "processors/responses/ZynFilterSections.h"

#include <algorithm>
#include <cmath>

namespace {

ZynComplexResponse UnityResponse()
{
    return ZynComplexResponse(ZynResponsePointCount, ZynComplex(1.0, 0.0));
}

// Evaluates `point` at every rounded grid frequency into a new array.
template <typename Point> ZynComplexResponse OnGrid(const Point& point)
{
    const QVector<float>& grid = ResponseFrequencyGrid();
    ZynComplexResponse response(ZynResponsePointCount);
    for (int i = 0; i < ZynResponsePointCount; ++i)
        response[i] = point(double(grid[i]));
    return response;
}

ZynComplexResponse AllPassProduct(const QMap<int, float>& frequencies, const QMap<int, float>& qPoints)
{
    ZynComplexResponse response = UnityResponse();
    const QVector<float>& grid = ResponseFrequencyGrid();
    for (auto it = frequencies.cbegin(); it != frequencies.cend(); ++it) {
        if (!qPoints.contains(it.key()))
            continue;
        const double centre = it.value();
        const double q = qPoints.value(it.key());
        for (int i = 0; i < ZynResponsePointCount; ++i)
            response[i] *= AllPassSectionResponse(centre, q, double(grid[i]));
    }
    return response;
}

} // namespace

void ZynOutputChannel::EvaluateHighPassLowPass(float corner, int code)
{
    const ZynHighPassLowPassFilter filter(corner, code);
    const ZynComplexResponse response = OnGrid([&filter](double f) { return filter.Response(f); });
    if (code >= ZynFirstHighPassCode)
        m_highPassResponse = response;
    else
        m_lowPassResponse = response;
}

void ZynOutputChannel::ComputePeakingResponse(const QVector<float>& centres, const QVector<float>& bandwidths,
    const QVector<float>& gains, ZynPeakingTarget target)
{
    ZynComplexResponse& response
        = target == ZynPeakingTarget::Parametric ? m_parametricResponse : m_atmosphericResponse;
    response.clear();
    const int sections = std::min({ centres.size(), bandwidths.size(), gains.size() });
    if (sections == 0)
        return;
    response.reserve(ZynResponsePointCount);
    for (int i = 0; i < ZynResponsePointCount; ++i) {
        const double f = UnroundedGridFrequency(i);
        ZynComplex point(1.0, 0.0);
        for (int k = 0; k < sections; ++k)
            point *= PeakingSectionResponse(centres[k], bandwidths[k], gains[k], f);
        response.append(point);
    }
}

void ZynOutputChannel::ComputeProductIntegrationAllPass(
    const QMap<int, float>& frequencies, const QMap<int, float>& qPoints)
{
    m_productIntegrationAllPassResponse = AllPassProduct(frequencies, qPoints);
}

void ZynOutputChannel::ComputeAllPass(const QMap<int, float>& frequencies, const QMap<int, float>& qPoints)
{
    m_allPassResponse = AllPassProduct(frequencies, qPoints);
}

void ZynOutputChannel::ComputeLowMidAllPass(float frequency, float q)
{
    m_lowMidAllPassResponse = AllPassProduct({ { 0, frequency } }, { { 0, q } });
}

void ZynOutputChannel::ComputeBandSplitResponse(
    const QVector<float>& gainsDb, const QVector<float>& corners, ZynBandSplitTarget target)
{
    ZynComplexResponse& response
        = target == ZynBandSplitClarivex ? m_clarivexResponse : m_arrayCorrectionResponse;
    double gains[4];
    double cornerValues[3];
    bool defined = gainsDb.size() >= 4 && corners.size() >= 3;
    for (int k = 0; defined && k < 4; ++k)
        gains[k] = std::pow(10.0, gainsDb[k] / 20.0);
    for (int k = 0; defined && k < 3; ++k) {
        cornerValues[k] = corners[k];
        // A corner of 0 is a defined split (that region vanishes); an
        // infinite or NaN one is not.
        defined = std::isfinite(cornerValues[k]);
    }
    if (!defined) {
        response = UnityResponse();
        return;
    }
    response = OnGrid([&](double f) { return BandSplitResponse(gains, cornerValues, f); });
}

void ZynOutputChannel::ComputeVelformResponse(
    const QVector<float>& corners, const QVector<float>& gainsDb, const QVector<int>& orders)
{
    if (corners.size() < 4 || gainsDb.size() < 5 || orders.size() < 4) {
        m_velformResponse = UnityResponse();
        return;
    }
    double cornerValues[4];
    double levels[5];
    int orderValues[4];
    for (int k = 0; k < 4; ++k) {
        cornerValues[k] = corners[k];
        orderValues[k] = orders[k] > 0 ? orders[k] : 2;
    }
    for (int k = 0; k < 5; ++k)
        levels[k] = std::pow(10.0, gainsDb[k] / 20.0);
    const ZynVelformFilter filter(cornerValues, levels, orderValues);
    m_velformResponse = OnGrid([&filter](double f) { return filter.Response(f); });
}
