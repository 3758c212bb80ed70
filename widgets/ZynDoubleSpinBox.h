// Number-entry field of every form. A distance box shows its value in the
// user's current distance unit: its decimals follow the unit and its range,
// set in metres, is scaled into that unit. Typed text is committed on Enter
// or focus loss; out-of-range entries are refused with a warning and clamped.
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include "common/ZynUnitManager.h"

#include <QDoubleSpinBox>

Q_DECLARE_METATYPE(ZynUnitType)

class ZYNWIDGETS_EXPORT ZynDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
    Q_PROPERTY(bool logStep READ logStep WRITE setLogStep)
    Q_PROPERTY(bool precisionStepping READ precisionStepping WRITE setPrecisionStepping)
    Q_PROPERTY(ZynUnitType unitType READ unitType WRITE setUnitType)
public:
    // Unit type of the values shown; 6 is a plain value with two decimals,
    // 7 no unit.
    static constexpr ZynUnitType PlainTwoDecimals = ZynUnitType(6);
    static constexpr ZynUnitType NoUnit = ZynUnitType(7);

    ZynDoubleSpinBox(ZynUnitType unitType, QWidget* parent);
    explicit ZynDoubleSpinBox(QWidget* parent = nullptr);

    ZynUnitType unitType() const { return m_unitType; }
    void setUnitType(ZynUnitType unitType);
    bool logStep() const { return m_logStep; }
    void setLogStep(bool logStep) { m_logStep = logStep; }
    bool precisionStepping() const { return m_precisionStepping; }
    void setPrecisionStepping(bool precisionStepping) { m_precisionStepping = precisionStepping; }

    // The range is given in metres for a distance box (never pre-scaled);
    // minimum() and maximum() read it back in the display unit.
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    void setRange(double minimum, double maximum);

    void stepBy(int steps) override;
    QValidator::State validate(QString& text, int& position) const override;

public slots:
    // Takes a value already converted into the display unit.
    void setValue(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double unitFactor() const;
    double allowedMinimum() const;
    double allowedMaximum() const;
    // A value rounded to the decimals shown.
    double shown(double value) const;
    bool checkInRange(double value);
    void submitChanges();
    void updatePrecisionForUnits();
    // Decimals for the unit, then the metre range scaled into it.
    void applyUnit();

    bool m_submitting = false;
    bool m_logStep = false;
    bool m_precisionStepping = true;
    ZynUnitType m_unitType = NoUnit;
    // The range in metres and the scaled range last set on the base, by
    // which a range set through the base class is recognised.
    double m_metreMinimum = 0.0;
    double m_metreMaximum = 0.0;
    double m_shownMinimum = 0.0;
    double m_shownMaximum = 0.0;
};
