// What the data manager needs of the measurement viewer's traces: the viewer's
// headroom and live traces implement these.
#pragma once

#include <QString>
#include <QVector>

class ZynOutputChannel;
struct ZynPredictedResponse;

class ZynHeadroomTraceTarget
{
public:
    virtual ~ZynHeadroomTraceTarget() = default;
    // Name of the microphone whose prediction the trace shows.
    virtual QString GetName() const = 0;
    // Replaces the trace's four spectra (33 bands each) and five levels.
    virtual void SetFromPrediction(const QVector<float>& bandLevels, const QVector<float>& bandPeakLevels,
        const QVector<float>& maxBandLevels, const QVector<float>& maxBandPeakLevels, double levelA,
        double levelC, double levelTotal, double levelPeak, double maxLevelPeak)
        = 0;
};

class ZynLiveTrace
{
public:
    virtual ~ZynLiveTrace() = default;
    virtual QString GetName() const = 0;
    // Rebuilds the trace's curves from a stored response and the channel's
    // processor response; nothing when the response's 512-point list is empty.
    virtual void SetFromPrediction(const ZynOutputChannel* channel, const ZynPredictedResponse& response) = 0;
};
