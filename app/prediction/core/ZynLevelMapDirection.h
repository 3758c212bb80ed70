// Direction index of the level map: the whole-degree polar and azimuth cell of
// an offset in a source's local frame, 181 azimuth + polar (0..65159).
#pragma once

#include <cstdint>

namespace ZynCore {

// Index of the offset (u, v, w) at distance `dist`: polar angle
// round(acos(clamp(w / dist)) in degrees), azimuth round(atan2(v, u) in
// degrees), +360 when negative, rounded half away from zero. Most offsets are
// placed by comparison with the cell boundaries; an offset near a boundary (or
// not finite) takes LevelMapDirectionExact, so both always agree.
int32_t LevelMapDirection(double u, double v, double w, double dist);

// The same from the library acos and atan2 directly.
int32_t LevelMapDirectionExact(double u, double v, double w, double dist);

} // namespace ZynCore
