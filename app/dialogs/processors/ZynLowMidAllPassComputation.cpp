// Low-mid beam control: row rules, boundary frequency and output all-pass frequencies.
#if defined(__FAST_MATH__)
#error "ZynLowMidAllPassComputation.cpp must be built without -ffast-math"
#endif

#include "dialogs/processors/ZynLowMidAllPassComputation.h"

#include <cmath>

namespace {

const char* const kSteerUp = "Steer Up";
const char* const kBeamSpread = "Beam Spread";

// Sized for the largest pivot: 32 outputs give position 47, the last of 48.
constexpr int kSteerUpPositions = 48;
constexpr float kBoundarySoundSpeed = 340.0f;
constexpr double kDelaySoundSpeed = 343.8332;
constexpr float kMaximumFrequency = 1000.0f;
constexpr float kMinimumFrequency = 70.0f;
constexpr float kPi = 3.14285f;

float at(const QVector<float>& values, int i)
{
    // An index outside the vector reads as zero instead of asserting, so the loops below need no
    // bounds checks of their own.
    return i >= 0 && i < values.size() ? values[i] : 0.0f;
}

} // namespace

void ZynLowMidRowValues::DeriveOutputs()
{
    // Locations count from 1, and integer division drops an incomplete last output: 12 elements
    // from location 3 at 2 per output give 10 / 2 = 5 outputs. Call this before FirstFailedRule,
    // which reads both derived values.
    numberOfOutputs = elementsPerOut != 0 ? (numberOfElements - elementLocation + 1) / elementsPerOut : 0;
    // Inclusive, so start 4 with 5 outputs ends at 8; with no outputs the end falls one below the
    // start.
    endOutput = startOutput + numberOfOutputs - 1;
}

namespace ZynLowMidAllPass {

QStringList ProductNames()
{
    // The order differs from productCodes(), so a position in this list is not a product code:
    // RUNDEL comes first here but has code 9.
    return { "RUNDEL", "QUILL-M", "BRASK", "TAMSIN", "VERRO", "Sorrel", "CADDO/PELTO", "GARVEN", "ZYN", "ZYM",
        "WENDRAL" };
}

namespace {

// Device product codes, with their spacings below.
const QStringList& productCodes()
{
    static const QStringList codes { "QUILL-M", "BRASK", "TAMSIN", "VERRO", "Sorrel", "CADDO/PELTO", "GARVEN",
        "ZYN", "ZYM", "RUNDEL", "WENDRAL" };
    return codes;
}

} // namespace

QVector<float> ElementSpacings()
{
    // Indexed by product code; keep the length and order in step with productCodes().
    return { 0.44386f, 0.36766f, 0.28969f, 0.3507f, 0.23936f, 0.21824f, 0.37834f, 0.52546f, 0.31792f,
        0.36766f, 0.336f };
}

int ProductCode(const QString& product)
{
    const int code = productCodes().indexOf(product);
    // An unknown name falls back to code 0 and so gets the QUILL-M spacing; the match is
    // case-sensitive.
    return code >= 0 ? code : 0;
}

float ElementSpacing(const QString& product)
{
    return ElementSpacings().at(ProductCode(product));
}

int SteerUpPivot(int outputs)
{
    if (outputs < 4 || outputs > 32)
        return 17;
    // For an even count n, the n outputs counted down from here lie on one side of the array
    // centre: 8 outputs start at position 11 and end at 4, which is 7.5 down to 0.5 steps past the
    // centre.
    return (3 * outputs) / 2 - 1;
}

QVector<float> ElementPositions(int positions, float spacing)
{
    QVector<float> x(qMax(positions, 0));
    for (int i = 0; i < x.size(); ++i)
        x[i] = float(i) * spacing;
    return x;
}

QVector<float> CentredPositions(const QVector<float>& positions, float length)
{
    QVector<float> o(positions.size());
    const float half = 0.5f * length;
    for (int i = 0; i < o.size(); ++i)
        o[i] = half - at(positions, i);
    return o;
}

QVector<float> FocalDistances(const QVector<float>& centred, float focalDistance)
{
    QVector<float> c(centred.size());
    for (int i = 0; i < c.size(); ++i) {
        const float o = at(centred, i);
        // Hypotenuse of the offset from the centre and the focal distance, hence never shorter
        // than the latter.
        c[i] = std::sqrt(o * o + focalDistance * focalDistance);
    }
    return c;
}

QVector<float> PathDelays(const QVector<float>& distances, float focalDistance)
{
    QVector<float> t(distances.size());
    // Only the extra path counts, so a position at the centre has zero delay.
    for (int i = 0; i < t.size(); ++i)
        t[i] = float(double(at(distances, i) - focalDistance) / kDelaySoundSpeed);
    return t;
}

QVector<float> AddBoundaryHalfPeriod(const QVector<float>& delays, float boundaryFrequency)
{
    QVector<float> t(delays.size());
    // This offset keeps the delays above zero for the division in AllPassFrequencies and makes the
    // boundary the highest possible result. At 100 Hz it is 5 ms; a path delay of 1 ms then yields
    // 1 / (2 * 0.006) = 83.3 Hz.
    const float halfPeriod = 1.0f / (2.0f * boundaryFrequency);
    for (int i = 0; i < t.size(); ++i)
        t[i] = at(delays, i) + halfPeriod;
    return t;
}

QVector<float> AllPassFrequencies(const QVector<float>& delays)
{
    QVector<float> f(delays.size());
    for (int i = 0; i < f.size(); ++i)
        f[i] = 1.0f / (2.0f * at(delays, i));
    return f;
}

Outcome Compute(int elements, float beamAngle, int elementsPerOut, float spacing, const QString& controlType)
{
    Outcome outcome;
    // Any other control type is computed as beam spread.
    const bool steer = controlType == QLatin1String(kSteerUp);
    const float d = spacing * float(elementsPerOut);
    const int outputs = elementsPerOut == 2 ? elements / 2 : elements;
    const float length = float(outputs - 1) * d;

    const float k = steer ? 144.0f : 72.0f;
    const float angleQuotient = k / beamAngle;
    const float speedQuotient = kBoundarySoundSpeed / (float(outputs) * d);
    const float product = angleQuotient * speedQuotient;
    // Example for beam spread: 12 outputs, step 0.35 and 60 degrees give 1.2 * 80.95 * 1.636,
    // about 159 Hz.
    const float boundary = float(std::pow(2.0, 0.71) * double(product));
    // Stored before the limit checks, so a rejected outcome still carries the frequency that
    // failed.
    outcome.boundaryFrequency = boundary;
    // Not finite (no outputs, no angle) counts as too high.
    if (!(boundary <= kMaximumFrequency)) {
        outcome.error = QStringLiteral("ERROR! Boundary Limit frequency too high");
        return outcome;
    }
    if (boundary < kMinimumFrequency) {
        outcome.error = QStringLiteral("ERROR! Boundary Limit frequency too low");
        return outcome;
    }

    const int positions = steer ? kSteerUpPositions : outputs;
    // Steer up works with half the beam angle; the next line turns degrees into radians.
    const float phi = steer ? beamAngle / 2.0f : beamAngle;
    const float radians = 2.0f * (phi / 360.0f) * kPi;
    const float focalDistance = float(double(length) / std::tan(double(radians)));

    const QVector<float> x = ElementPositions(positions, d);
    const QVector<float> o = CentredPositions(x, length);
    const QVector<float> c = FocalDistances(o, focalDistance);
    const QVector<float> t = AddBoundaryHalfPeriod(PathDelays(c, focalDistance), boundary);
    const QVector<float> f = AllPassFrequencies(t);

    if (steer) {
        // The outputs take positions a, a-1, ..., the farthest first.
        const int pivot = SteerUpPivot(outputs);
        outcome.frequencies.resize(kSteerUpPositions);
        for (int i = 0; i < kSteerUpPositions; ++i) {
            const int position = pivot - i;
            // With 8 outputs, entries 0 to 11 hold positions 11 to 0 and the remaining entries are
            // zero.
            outcome.frequencies[i] = position >= 0 && position < kSteerUpPositions ? at(f, position) : 0.0f;
        }
    } else {
        outcome.frequencies = f;
    }

    double sum = 0.0;
    // Averages the used outputs only, as the steer-up list is longer than that. The count cannot
    // be zero here, because that would have made the boundary infinite and returned above.
    for (int i = 0; i < outputs; ++i)
        sum += double(at(outcome.frequencies, i));
    outcome.result.frequency = float(sum / double(outputs));
    outcome.result.valid = true;
    return outcome;
}

// The order of the checks matters, since only the first failure is reported.
RuleFailure FirstFailedRule(const ZynLowMidRowValues& row, bool reducedLayout)
{
    const bool beamSpread = row.controlType == QLatin1String(kBeamSpread);
    if (reducedLayout && row.endOutput > 16)
        return { RuleFailure::Error, QStringLiteral("ERROR! Invalid Output Range") };
    if (row.elementLocation > row.numberOfElements)
        return { RuleFailure::ElementLocation,
            QStringLiteral("ERROR! Invalid # of Elements for Element  Location") };
    if (row.elementsPerOut == 2 && row.numberOfElements % 2 != 0) {
        // Must precede the general message for odd counts, which would otherwise also catch 11.
        if (beamSpread && row.numberOfElements == 11)
            return { RuleFailure::Error,
                QStringLiteral("ERROR! At least 12 Elements required with 2 Elements Per Output") };
        return { RuleFailure::Error,
            QStringLiteral("ERROR! Invalid # of Elements for 2 Elements Per Output") };
    }
    // Both conditions must hold: 8 elements on 8 outputs pass, 10 elements on 5 outputs fail.
    if (beamSpread && row.numberOfElements < 12 && row.numberOfOutputs < 6)
        return { RuleFailure::Error, QStringLiteral("ERROR! Beam Spread requires at least 6 Outputs") };
    // Exactly 45 degrees is still accepted.
    if (row.controlType == QLatin1String(kSteerUp) && row.beamAngle > 45.0)
        return { RuleFailure::Error,
            QStringLiteral("ERROR! Array Splay may not be larger than 45 degrees  for Steer Up") };
    return {};
}

bool ExpectsGratingLobes(const ZynLowMidRowValues& row)
{
    if (row.elementsPerOut != 2)
        return false;
    if (row.controlType == QLatin1String(kSteerUp))
        return true;
    // Beam spread with fewer than 12 elements gets no warning, even at 2 elements per output.
    return row.controlType == QLatin1String(kBeamSpread) && row.numberOfElements >= 12;
}

QString ConflictText(int start, int end, const QStringList& conflictingNames)
{
    // The shown end is capped at 16, so 14 to 19 reads 14-16. The names are substituted last, so a
    // percent marker inside a name is not replaced by a later argument.
    return QStringLiteral("Error! Range %1-%2  Conflicts with %3")
        .arg(start)
        .arg(qMin(end, 16))
        .arg(conflictingNames.join(QLatin1Char(',')));
}

QString ValidText(int start, int end, float meanFrequency, bool gratingLobes)
{
    const QString text = gratingLobes
        ? QStringLiteral("WARNING - Grating lobes will occur (Outputs %1-%2), Fill Sys APF Freq:%3Hz Q:0.64)")
        : QStringLiteral("Outputs %1-%2, Fill Sys APF Freq:%3Hz Q:0.64)");
    // The frequency is shown with two decimals, 83.333 as 83.33.
    return text.arg(start).arg(qMin(end, 16)).arg(double(meanFrequency), 0, 'f', 2);
}

} // namespace ZynLowMidAllPass
