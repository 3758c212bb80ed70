// Description of a layer to create, passed by value to the layer manager.
#pragma once

#include <QString>

#include <string>

struct ZynLayerDescription
{
    enum Kind { Plain = 0, SketchUp = 1, Dxf = 2 };

    std::string name; // empty: a generated name
    QString guid; // empty: a new layer; set when re-created from a file
    int kind = Plain;
    bool visible = true;
    bool locked = false;
    double colour[4] = { 0.0, 0.0, 0.0, 1.0 };
    bool hasColour = false;
    double inactiveColour[4] = { 0.0, 0.0, 0.0, 1.0 };
    bool hasInactiveColour = false;
    // A DXF drawing stored by a project written before the sound DXF rules:
    // drawn as it was then.
    bool dxfLegacyRules = false;
};
