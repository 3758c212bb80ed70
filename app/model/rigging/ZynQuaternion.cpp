/*
 * Converts between axis-angle form and quaternions and multiplies them to chain rotations.
 * FromAxisAngle and GetAxisAngle are inverses up to the length of the axis and full turns of the
 * angle.
 */
#include "model/rigging/ZynQuaternion.h"

#include <cmath>

ZynQuaternion ZynQuaternion::FromAxisAngle(double angle, double ax, double ay, double az)
{
    const double n2 = ax * ax + ay * ay + az * az;
    if (n2 == 0.0)
        return ZynQuaternion();
    const double n = std::sqrt(n2);
    const double h = angle * 0.5;
    const double s = std::sin(h);
    ZynQuaternion q;
    q.w = std::cos(h);
    // Dividing by n gives the axis unit length: angle π about (0, 0, 2) yields z = 1 * 2 / 2 = 1.
    q.x = s * ax / n;
    q.y = s * ay / n;
    q.z = s * az / n;
    return q;
}

ZynQuaternion ZynQuaternion::Multiply(const ZynQuaternion& a, const ZynQuaternion& b, ZynQuaternion& result)
{
    // Built in a local, so result may be the same object as a or b.
    ZynQuaternion r;
    r.w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    r.x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
    r.y = a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x;
    r.z = a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w;
    result = r;
    return r;
}

void ZynQuaternion::Multiply(const ZynQuaternion& other, ZynQuaternion& result) const
{
    Multiply(*this, other, result);
}

double ZynQuaternion::GetAxisAngle(const ZynQuaternion& q, double axis[3])
{
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (n == 0.0) {
        axis[0] = axis[1] = axis[2] = 0.0;
        return 2.0 * std::atan2(0.0, 1.0);
    }
    axis[0] = q.x / n;
    axis[1] = q.y / n;
    axis[2] = q.z / n;
    // n is not negative, so atan2 lies in [0, π] and the doubled angle in [0, 2π].
    return 2.0 * std::atan2(n, q.w);
}
