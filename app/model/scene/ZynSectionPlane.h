// Section planes: vertical prediction rectangles in front of a loudspeaker
// system, along its aiming direction, clipped to the model-space limits.
#pragma once

#include <QString>

#include <optional>
#include <string>

class ZynProject;

// Makes the section plane of a system at `position` (world, metres) that is
// `height` above ground and aims at `azimuth` degrees; the id of the new
// rectangle, or nothing when the clipped plane would be empty or the project
// refused it.
std::optional<QString> CreateSectionPlane(ZynProject* project, const QString& systemName,
    const std::string& layerName, const double position[3], double height, double azimuth);

// Re-places the plane `planeId` after its system moved to `position`, turned
// to `azimuth` degrees or rose by `dz`: the share of the plane behind the
// system is kept. Nothing without a project or such a plane.
void PlaceSectionPlane(ZynProject* project, const QString& planeId, const double position[3], double azimuth,
    double dz, bool refreshIntersections);
