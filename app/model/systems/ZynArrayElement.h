// One element of a loudspeaker array as the array builders leave it: product
// name, five link points (millimetres, element frame), splay angle and limits.
// Point 1 and 2: upper and lower candidate pivot; 3 and 4: front and rear end of
// the centre line; 5: where the next element hangs.
#pragma once

#include <QString>

#include <array>

class ZynArrayElement
{
public:
    using Point = std::array<double, 3>;

    QString name;
    int flag = 1;
    // False for the copy that GetElement gives beyond the list.
    bool valid = true;

    const Point& GetPoint(int n) const { return m_points[n - 1]; }
    void SetPoint1(const Point& p) { m_points[0] = p; }
    void SetPoint2(const Point& p) { m_points[1] = p; }
    void SetPoint3(const Point& p) { m_points[2] = p; }
    void SetPoint4(const Point& p) { m_points[3] = p; }
    void SetPoint5(const Point& p) { m_points[4] = p; }

    double GetSplayAngle() const { return m_splayAngle; }
    void SetSplayAngle(double angle) { m_splayAngle = angle; }
    double GetLowerSplayLimit() const { return m_lowerLimit; }
    void SetLowerSplayLimit(double value) { m_lowerLimit = value; }
    double GetUpperSplayLimit() const { return m_upperLimit; }
    void SetUpperSplayLimit(double value) { m_upperLimit = value; }

private:
    std::array<Point, 5> m_points {};
    double m_splayAngle = 0.0;
    double m_lowerLimit = -15.0;
    double m_upperLimit = -0.5;
};
