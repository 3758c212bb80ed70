// Result of a factor-of-safety check: state (0 not computed, 1 within the limit,
// 2 invalid because a pick-up load is negative, 3 exceeded), the factor (NaN
// when not computed) and an auxiliary value.
#pragma once

#include <cmath>
#include <limits>

class ZynPullBackStatus
{
public:
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    double GetValue() const { return m_value; }
    void SetValue(double value) { m_value = value; }
    double GetAuxiliary() const { return m_auxiliary; }
    void SetAuxiliary(double value) { m_auxiliary = value; }

    // A negative load gives 2; otherwise 1 when factor >= required, else 3 (NaN gives 3).
    void SetFromSafetyFactor(double frontLoad, double rearLoad, double factor, double required)
    {
        m_value = factor;
        if (rearLoad < 0.0 || frontLoad < 0.0)
            m_state = 2;
        else
            m_state = factor >= required ? 1 : 3;
        m_auxiliary = 0.0;
    }

private:
    int m_state = 0;
    double m_value = std::numeric_limits<double>::quiet_NaN();
    double m_auxiliary = 0.0;
};
