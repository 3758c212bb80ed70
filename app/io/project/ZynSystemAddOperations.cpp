/*
 * Turns a filled request into one call on the project, chosen by the request's kind, and hands
 * back that call's result unchanged. The rigging calculation is a separate pass-through that
 * neither reads nor changes a request. The class holds no data, so one shared const instance
 * serves its callers.
 */
#include "io/project/ZynSystemAddOperations.h"

#include "model/project/ZynProject.h"
#include "model/systems/ZynSystemObject.h"

bool ZynSystemAddOperations::Add(ZynProject& project, const Request& r) const
{
    // A system read from a file lands in its layer even when that layer is
    // hidden or locked: the reader asks no question and refuses nothing.
    bool addToLayer = false;
    const double* cog = r.rigging;
    // The kind is a plain int, so the compiler does not warn when a system kind has no case here;
    // such a kind ends in the default.
    switch (r.kind) {
    case ZynSystemObject::Flown:
        return project.AddLoudSpeaker(r.position, r.rotation, r.models, r.splayAngles, r.layerName, true,
            r.name, r.centreLine, r.centreLines, cog[0], cog[1], cog[2], r.angleOptions, false, 0,
            ZynSystemObject::Flown, false, addToLayer, true, true);
    case ZynSystemObject::GroundStacked:
        return project.AddGSLoudSpeaker(r.position, r.rotation, r.models, r.splayAngles, r.layerName, true,
            r.name, r.centreLine, r.centreLines, cog[0], cog[1], cog[2], r.angleOptions, false, addToLayer, 0,
            true, true);
    case ZynSystemObject::PointSource:
        return project.AddPSLoudSpeaker(r.position, r.rotation, r.models, r.splayAngles, r.layerName, true,
            r.name, r.centreLine, r.centreLines, cog[0], cog[1], cog[2], r.angleOptions, r.speakerIndex,
            false, addToLayer, 0, true, true);
    case ZynSystemObject::NPointSource:
        return project.AddNPSLoudSpeaker(r.position, r.rotation, r.models, r.splayAngles, r.layerName, true,
            r.name, r.centreLine, r.centreLines, cog[0], cog[1], cog[2], r.angleOptions, r.speakerIndex,
            false, addToLayer, 0, true, true);
    // Shares its operation with Flown; the kind argument and the flag after the angle options,
    // true here and false there, set the two apart.
    case ZynSystemObject::Individual:
        return project.AddLoudSpeaker(r.position, r.rotation, r.models, r.splayAngles, r.layerName, true,
            r.name, r.centreLine, r.centreLines, cog[0], cog[1], cog[2], r.angleOptions, true, 0,
            ZynSystemObject::Individual, false, addToLayer, true, true);
    case ZynSystemObject::Gradient:
        return project.AddGradientLoudSpeaker(r.position, r.rotation, r.models, r.splayAngles, r.layerName,
            true, r.name, r.centreLine, r.centreLines, cog[0], cog[1], cog[2], r.angleOptions, false, 0,
            ZynSystemObject::Gradient, false, addToLayer, true, true);
    // A microphone takes the loudspeaker operation too, but the request's centreLine, rigging and
    // angleOptions are ignored: false, zeros and an empty list go instead.
    case Microphone:
        return project.AddLoudSpeaker(r.position, r.rotation, r.models, r.splayAngles, r.layerName, false,
            r.name, false, r.centreLines, 0.0, 0.0, 0.0, {}, false, 0, Microphone, false, addToLayer, true,
            true);
    // An unknown kind leaves the project untouched.
    default:
        return false;
    }
}

void ZynSystemAddOperations::RunRiggingCalculation(
    ZynProject& project, double cog[3], const ZynSystemLoudSpeakerAnchor& anchor) const
{
    // The header gives cog in metres but Request::rigging in millimetres, so 1.25 here corresponds
    // to 1250 there.
    project.RunRiggingCalculation(cog, &anchor);
}

const ZynSystemAddOperations& ZynSystemAddOperations::Project()
{
    // Built on the first call and kept until the program ends, so the returned reference may be
    // stored.
    static const ZynSystemAddOperations operations;
    return operations;
}
