// Parameters of the offset (copy-and-move) modifier, metres.
#pragma once

class ZynOffsetModifierProperties
{
public:
    ZynOffsetModifierProperties() = default;

    double GetOffsetX() const { return offsetX; }
    void SetOffsetX(double value) { offsetX = value; }
    double GetOffsetY() const { return offsetY; }
    void SetOffsetY(double value) { offsetY = value; }
    double GetOffsetZ() const { return offsetZ; }
    void SetOffsetZ(double value) { offsetZ = value; }
    bool GetUseObjectAxes() const { return useObjectAxes; }
    void SetUseObjectAxes(bool value) { useObjectAxes = value; }

    double offsetX = 15.0;
    double offsetY = 0.0;
    double offsetZ = 0.0;
    bool useObjectAxes = true; // along the object's own axes, else the model axes
};
