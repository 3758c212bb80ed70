// Measurement-viewer state of a project (minimal form).
#pragma once

class ZynMeasurementViewerData
{
public:
    ZynMeasurementViewerData() = default;
};
