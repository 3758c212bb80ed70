// Rotation as a quaternion (w, x, y, z), angles in radians.
#pragma once

struct ZynQuaternion
{
    double w = 1.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    // Rotation by angle about the axis (normalised here); a zero axis gives the identity.
    static ZynQuaternion FromAxisAngle(double angle, double ax, double ay, double az);

    // Hamilton product a ⊗ b (b applied first, then a), written into result and returned.
    static ZynQuaternion Multiply(const ZynQuaternion& a, const ZynQuaternion& b, ZynQuaternion& result);
    // This quaternion (left operand) times other, written into result.
    void Multiply(const ZynQuaternion& other, ZynQuaternion& result) const;

    // Angle in [0, 2π] and unit axis; a zero vector part gives axis (0, 0, 0) and angle 0.
    static double GetAxisAngle(const ZynQuaternion& q, double axis[3]);
};
