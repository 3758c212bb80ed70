// One element of a loudspeaker array as placed in its chain: pivot, centre-line
// and attachment points (millimetres, element frame, x forward) and its angle.
#pragma once

#include <QString>

#include <array>

using ZynElementPoint = std::array<double, 4>;

// Holds the geometry and angle of one array element as plain data; nothing is computed here. The
// chains in ZynArrayElementList read it: an element is turned by its angle and hung from point 1
// or 2, the next one usually attaches at point 5, and the vectors serve as joint points for
// point-source arrays. Values are stored as given, so the code that fills an element must supply
// millimetres and degrees.
class ZynArrayElement
{
public:
    void SetName(const QString& name) { m_name = name; }
    QString GetName() const { return m_name; }

    void SetPoint1(double x, double y, double z) { Set(m_point1, x, y, z); }
    void SetPoint2(double x, double y, double z) { Set(m_point2, x, y, z); }
    void SetPoint3(double x, double y, double z) { Set(m_point3, x, y, z); }
    void SetPoint4(double x, double y, double z) { Set(m_point4, x, y, z); }
    void SetPoint5(double x, double y, double z) { Set(m_point5, x, y, z); }
    void SetVector1(double x, double y, double z) { Set(m_vector1, x, y, z); }
    void SetVector2(double x, double y, double z) { Set(m_vector2, x, y, z); }
    void SetVector3(double x, double y, double z) { Set(m_vector3, x, y, z); }
    void SetVector4(double x, double y, double z) { Set(m_vector4, x, y, z); }
    const ZynElementPoint& GetPoint1() const { return m_point1; }
    const ZynElementPoint& GetPoint2() const { return m_point2; }
    const ZynElementPoint& GetPoint3() const { return m_point3; }
    const ZynElementPoint& GetPoint4() const { return m_point4; }
    const ZynElementPoint& GetPoint5() const { return m_point5; }
    const ZynElementPoint& GetVector1() const { return m_vector1; }
    const ZynElementPoint& GetVector2() const { return m_vector2; }
    const ZynElementPoint& GetVector3() const { return m_vector3; }
    const ZynElementPoint& GetVector4() const { return m_vector4; }

    // Degrees; the negative of the element's splay.
    void SetAngle(double angle) { m_angle = angle; }
    double GetAngle() const { return m_angle; }
    bool IsFrame() const { return m_frame; }
    void SetFrame(bool frame) { m_frame = frame; }
    double GetLowestAngle() const { return m_lowestAngle; }
    void SetLowestAngle(double angle) { m_lowestAngle = angle; }
    double GetHighestAngle() const { return m_highestAngle; }
    void SetHighestAngle(double angle) { m_highestAngle = angle; }

private:
    // Leaves the fourth component alone, so it keeps the 1 from the member initialisers and the
    // arrays stay homogeneous points.
    static void Set(ZynElementPoint& point, double x, double y, double z)
    {
        point[0] = x;
        point[1] = y;
        point[2] = z;
    }

    QString m_name;
    ZynElementPoint m_point1 { 0, 0, 0, 1 };
    ZynElementPoint m_point2 { 0, 0, 0, 1 };
    ZynElementPoint m_point3 { 0, 0, 0, 1 };
    ZynElementPoint m_point4 { 0, 0, 0, 1 };
    ZynElementPoint m_point5 { 0, 0, 0, 1 };
    // A new element counts as a frame until SetFrame(false) is called, which affects the base and
    // the pivot chosen for it in a ground stack.
    bool m_frame = true;
    double m_angle = 0.0;
    // SetAngle does not apply these limits: with the defaults -15 and -0.5, SetAngle(-20) still
    // stores -20.
    double m_lowestAngle = -15.0;
    double m_highestAngle = -0.5;
    ZynElementPoint m_vector1 { 0, 0, 0, 1 };
    ZynElementPoint m_vector2 { 0, 0, 0, 1 };
    ZynElementPoint m_vector3 { 0, 0, 0, 1 };
    ZynElementPoint m_vector4 { 0, 0, 0, 1 };
};
