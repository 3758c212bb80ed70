// Grid display settings and the model-space limits (origin + extent per axis, metres).
#pragma once

struct ZynGridSettings
{
    bool showGrid = true;
    bool showAxis = true;
    bool showGridScale = false;
    double viewWidth = 100.0; // pixels, written by a view
    double viewHeight = 100.0; // pixels, written by a view
    double spareWidth = 100.0;
    double spareHeight = 100.0;
    double divisionSize = 1.0; // metres
    double divisionSizeCopy = 1.0;
    double divisionPixels = 0.0;
    int viewKind = 3;
    int resolutionType = 1; // 0 fine, 1 medium, 2 coarse
    int AutoGrid = 0;
    double xOrigin = -300.0;
    double yOrigin = -300.0;
    double cornerHeight = -20.0;
    double xExtent = 600.0;
    double yExtent = 600.0;
    double zExtent = 200.0;
    double zOrigin = -50.0;
    float gridOpacity = 0.5f;

    double xMin() const { return xOrigin; }
    double xMax() const { return xOrigin + xExtent; }
    double yMin() const { return yOrigin; }
    double yMax() const { return yOrigin + yExtent; }
    double zMin() const { return zOrigin; }
    double zMax() const { return zOrigin + zExtent; }
};
