// The arithmetic of one low-mid beam-control array, free of widgets: the
// values of a table row, the rules a row must pass, the boundary frequency of
// the array and the low-mid all-pass frequency of each of its outputs.
//
// Frequencies are in Hz, spacings in metres, angles in degrees. The steps run
// in single precision in the order the device expects (see the .cpp), so the
// results agree with it to the last digit or two.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// What validation and computation read from one row of the low-mid tab.
struct ZynLowMidRowValues
{
    bool enabled = false;
    int startOutput = 1; // 1-based
    int numberOfElements = 12;
    int elementsPerOut = 1;
    int elementLocation = 1; // 1-based first element
    int numberOfOutputs = 12;
    int endOutput = 12; // 1-based, not capped
    double beamAngle = 15.0;
    QString arrayName;
    QString controlType;
    QString productType;

    // Sets numberOfOutputs and endOutput from the other fields
    // (elementsPerOut must not be 0).
    void DeriveOutputs();
};

struct ZynBoundaryResult
{
    float frequency = 0.0f; // mean of the output frequencies; set only when valid
    bool valid = false;
};

namespace ZynLowMidAllPass {

// The eleven products in the order of the tab's product list.
QStringList ProductNames();
// Element spacings in the device's product-code order (index 0 "QUILL-M").
QVector<float> ElementSpacings();
// Index into ElementSpacings() of a product name (exact); 0 for any other text.
int ProductCode(const QString& product);
// Spacing of a product with exactly that name; the spacing of code 0 otherwise.
float ElementSpacing(const QString& product);

// Position of the farthest output on the 48-position "Steer Up" arc for M
// outputs: floor(3M/2) - 1 for M 4..32, else 17.
int SteerUpPivot(int outputs);

// The per-position steps; each reads a position beyond its input as 0.
QVector<float> ElementPositions(int positions, float spacing);
QVector<float> CentredPositions(const QVector<float>& positions, float length);
QVector<float> FocalDistances(const QVector<float>& centred, float focalDistance);
QVector<float> PathDelays(const QVector<float>& distances, float focalDistance);
QVector<float> AddBoundaryHalfPeriod(const QVector<float>& delays, float boundaryFrequency);
QVector<float> AllPassFrequencies(const QVector<float>& delays);

struct Outcome
{
    ZynBoundaryResult result;
    float boundaryFrequency = 0.0f;
    // M values for "Beam Spread" (and any other control type), 48 for
    // "Steer Up"; empty when the result is invalid.
    QVector<float> frequencies;
    // The message for the row's field when the result is invalid.
    QString error;
};

// The boundary frequency, its limits (70 and 1000 accepted) and the output
// frequencies of an array of `elements` elements, `elementsPerOut` (1 or 2)
// per output, `spacing` apart, splayed by `beamAngle`.
Outcome Compute(int elements, float beamAngle, int elementsPerOut, float spacing, const QString& controlType);

// The first validation rule the row fails, as the row's field shows it.
struct RuleFailure
{
    enum Kind {
        None,
        Error, // the field turns to its error status
        ElementLocation // the field gets the dark-red background; its status stays
    };
    Kind kind = None;
    QString text;
};
RuleFailure FirstFailedRule(const ZynLowMidRowValues& row, bool reducedLayout);

// Whether a valid row of these values shows the grating-lobe warning.
bool ExpectsGratingLobes(const ZynLowMidRowValues& row);

// The texts of the row's field.
QString ConflictText(int start, int end, const QStringList& conflictingNames);
QString ValidText(int start, int end, float meanFrequency, bool gratingLobes);

} // namespace ZynLowMidAllPass
