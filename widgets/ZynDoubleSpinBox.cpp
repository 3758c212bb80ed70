/*
 * A number field that keeps its range in metres and shows it in the current distance unit.
 * applyUnit scales the bounds and sets the decimals; setValue, setRange and setUnitType run it, so
 * a change of unit takes effect at the next of these calls. Values, unlike bounds, are passed in
 * the unit shown. Typed text goes through validate while it is edited and through submitChanges on
 * Enter or loss of focus, steps go through stepBy, and both use checkInRange to warn the user.
 */
#include "widgets/ZynDoubleSpinBox.h"

#include "common/ZynMessageHandler.h"

#include <QDoubleValidator>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

namespace {
// ln of the ratio of one logarithmic step (about 1.0078).
constexpr double kLogStep = 0.0078;

// Clears a flag on every way out of a scope.
class FlagGuard
{
public:
    explicit FlagGuard(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~FlagGuard() { m_flag = false; }
    // The destructor of a copy would clear the flag while the first guard still needs it.
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};
} // namespace

ZynDoubleSpinBox::ZynDoubleSpinBox(ZynUnitType unitType, QWidget* parent)
    : QDoubleSpinBox(parent)
    , m_unitType(unitType)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setKeyboardTracking(false);
    // Strong focus leaves out focus by wheel, so turning the wheel over the box does not make
    // wheelEvent accept it.
    setFocusPolicy(Qt::StrongFocus);
    // Both pairs start from the base class's range, so that the first applyUnit sees no changed
    // bound.
    m_metreMinimum = m_shownMinimum = QDoubleSpinBox::minimum();
    m_metreMaximum = m_shownMaximum = QDoubleSpinBox::maximum();
    applyUnit();
}

ZynDoubleSpinBox::ZynDoubleSpinBox(QWidget* parent)
    : ZynDoubleSpinBox(NoUnit, parent)
{ }

void ZynDoubleSpinBox::setUnitType(ZynUnitType unitType)
{
    m_unitType = unitType;
    applyUnit();
}

void ZynDoubleSpinBox::setMinimum(double minimum)
{
    // A minimum above the maximum pushes the maximum up: 20 on a range of 0 to 10 gives 20 to 20.
    // setMaximum pulls the minimum down in the same way.
    setRange(minimum, qMax(minimum, m_metreMaximum));
}

void ZynDoubleSpinBox::setMaximum(double maximum)
{
    setRange(qMin(m_metreMinimum, maximum), maximum);
}

void ZynDoubleSpinBox::setRange(double minimum, double maximum)
{
    m_metreMinimum = minimum;
    m_metreMaximum = qMax(minimum, maximum);
    // The shown bounds are matched to the base class first; otherwise applyUnit could take the old
    // bounds for a new range and overwrite the metres just set.
    m_shownMinimum = QDoubleSpinBox::minimum();
    m_shownMaximum = QDoubleSpinBox::maximum();
    applyUnit();
}

void ZynDoubleSpinBox::setValue(double value)
{
    // The range must fit the current unit before the base class clamps the value to it.
    applyUnit();
    QDoubleSpinBox::setValue(value);
}

double ZynDoubleSpinBox::unitFactor() const
{
    if (m_unitType != ZYN_UNIT_DISTANCE)
        return 1.0;
    return ZynUnitManager::GetUnitFactor(
        ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), ZYN_UNIT_DISTANCE);
}

double ZynDoubleSpinBox::allowedMinimum() const
{
    return m_metreMinimum * unitFactor();
}

double ZynDoubleSpinBox::allowedMaximum() const
{
    return m_metreMaximum * unitFactor();
}

double ZynDoubleSpinBox::shown(double value) const
{
    // The rounding QDoubleSpinBox applies to its range and values.
    return QString::number(value, 'f', decimals()).toDouble();
}

void ZynDoubleSpinBox::updatePrecisionForUnits()
{
    if (m_unitType == PlainTwoDecimals) {
        setDecimals(2);
        return;
    }
    // Other unit types keep the decimals they have.
    if (m_unitType != ZYN_UNIT_DISTANCE)
        return;
    switch (ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE)) {
    case ZYN_MILLIMETERS:
        setDecimals(0);
        break;
    case ZYN_CENTIMETERS:
    case ZYN_INCHES:
        setDecimals(1);
        break;
    case ZYN_METERS:
        setDecimals(3);
        break;
    case ZYN_FEET:
        setDecimals(2);
        break;
    default:
        break;
    }
}

void ZynDoubleSpinBox::applyUnit()
{
    // A bound that differs from the one last scaled was set through the base
    // class: it is a new range in metres.
    if (QDoubleSpinBox::minimum() != m_shownMinimum)
        m_metreMinimum = QDoubleSpinBox::minimum();
    if (QDoubleSpinBox::maximum() != m_shownMaximum)
        m_metreMaximum = QDoubleSpinBox::maximum();
    // Decimals first: setDecimals rounds the range again.
    updatePrecisionForUnits();
    QDoubleSpinBox::setRange(allowedMinimum(), allowedMaximum());
    // The bounds are read back because the base class rounds them: 10 m in feet is 32.8084 but is
    // held as 32.81. Compared with the unrounded number, the next call would take 32.81 for a new
    // bound in metres.
    m_shownMinimum = QDoubleSpinBox::minimum();
    m_shownMaximum = QDoubleSpinBox::maximum();
}

bool ZynDoubleSpinBox::checkInRange(double value)
{
    const double minimum = allowedMinimum();
    const double maximum = allowedMaximum();
    // A bound shown rounded (328083.97 ft for 99999.99 m) is in range: the
    // clamp lands on it.
    if (value >= shown(minimum) && value <= shown(maximum))
        return true;
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
        QStringLiteral("Entered value ") + QString::number(value, 'g', 6)
            + QStringLiteral(" is out of range. Valid range is between ") + QString::number(minimum, 'g', 6)
            + QStringLiteral(" and ") + QString::number(maximum, 'g', 6),
        QString(), -1);
    return false;
}

QValidator::State ZynDoubleSpinBox::validate(QString& text, int& position) const
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // The rounded bounds let the user type a limit just as the box shows it.
    QDoubleValidator validator(shown(allowedMinimum()), shown(allowedMaximum()), decimals());
    validator.setLocale(locale());
    return validator.validate(text, position);
}

void ZynDoubleSpinBox::submitChanges()
{
    // If the warning takes the focus, focusOutEvent calls this again; the flag prevents a second
    // warning.
    if (m_submitting)
        return;
    FlagGuard guard(m_submitting);
    QString text = cleanText();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const double value = locale().toDouble(text);
    // A value in range is left to the base class, which commits the text after this call.
    if (checkInRange(value))
        return;
    if (value < allowedMinimum())
        setValue(allowedMinimum());
    else if (value > allowedMaximum())
        setValue(allowedMaximum());
}

void ZynDoubleSpinBox::stepBy(int steps)
{
    double next = value();
    if (m_logStep) {
        // Each step multiplies or divides by about 1.0078, so 100 goes up to about 100.78 and a
        // step down undoes it, apart from rounding.
        const double ln = steps > 0 ? kLogStep : -kLogStep;
        for (int i = 0; i < std::abs(steps); ++i)
            next = std::exp(std::log(next) + ln);
    } else {
        double step = singleStep();
        if (m_precisionStepping && (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier))
            step /= 10.0;
        next += steps * step;
    }
    // A step out of range is refused, not clamped: with a maximum of 10 and a step of 1, 9.5 stays
    // 9.5 and the user is warned.
    if (checkInRange(next))
        setValue(next);
}

void ZynDoubleSpinBox::keyPressEvent(QKeyEvent* event)
{
    // This runs before the base class, which then reads the text already corrected.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        submitChanges();
    QDoubleSpinBox::keyPressEvent(event);
}

void ZynDoubleSpinBox::focusOutEvent(QFocusEvent* event)
{
    submitChanges();
    QDoubleSpinBox::focusOutEvent(event);
}

void ZynDoubleSpinBox::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        // An ignored event goes on to the parent, so a scroll area can scroll past a box without
        // focus.
        event->ignore();
        return;
    }
    QDoubleSpinBox::wheelEvent(event);
}
