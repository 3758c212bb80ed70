// Parameters of a linear or angular extrusion (metres, degrees).
#pragma once

// Carries the parameters of one extrusion as a plain value record, which ZynExtrusionPrimitive
// copies whole so that later edits to the source do not reach the sweep. The setters store what
// they are given without a range check, so keeping the axis within 0 to 2 is up to the caller.
class ZynExtrudeModifierProperties
{
public:
    ZynExtrudeModifierProperties() = default;

    // Member-wise copy, the rotation point array included; the two records share nothing
    // afterwards.
    void CopyFrom(const ZynExtrudeModifierProperties& other) { *this = other; }

    void GetRotationPoint(double point[3]) const
    {
        for (int i = 0; i < 3; ++i)
            point[i] = rotationPoint[i];
    }
    void SetRotationPoint(const double point[3])
    {
        for (int i = 0; i < 3; ++i)
            rotationPoint[i] = point[i];
    }
    double GetAngle() const { return angle; }
    void SetAngle(double value) { angle = value; }
    double GetLength() const { return length; }
    void SetLength(double value) { length = value; }
    double GetZenithalAngle() const { return zenithalAngle; }
    void SetZenithalAngle(double value) { zenithalAngle = value; }
    double GetAzimuthAngle() const { return azimuthAngle; }
    void SetAzimuthAngle(double value) { azimuthAngle = value; }
    int GetAxis() const { return axis; }
    void SetAxis(int value) { axis = value; }
    int GetExtrusionType() const { return extrusionType; }
    void SetExtrusionType(const int& value) { extrusionType = value; }

    double length = 0.0;
    double zenithalAngle = 0.0;
    double azimuthAngle = 0.0;
    int extrusionType = 0; // 0 linear, any other value angular
    int axis = 2; // 0 x, 1 y, 2 z
    double angle = 0.0;
    double rotationPoint[3] = { 0.0, 0.0, 0.0 };
};
