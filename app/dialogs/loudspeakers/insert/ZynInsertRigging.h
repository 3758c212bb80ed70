// Rigging status of the flown and gradient insert pages: the last status a
// page computed, the calculator the pages use (a factory that tests replace
// to feed fixed results), the status labels both forms share by object
// name, and the rigging results and report geometry built from a status.
#pragma once

#include "model/project/ZynProject.h"
#include "model/rigging/ZynRiggingCalculator.h"
#include "model/systems/ZynRiggingResults.h"

#include <QList>
#include <QString>
#include <QVector2D>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class ZynLoudSpeakerModel;
class ZynLoudSpeakerElement;
class ZynSystemLoudSpeakerAnchor;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;
class ZynInsertRiggingCalculator;

// The last rigging status of a page, replaced as a whole by each computation.
struct ZynInsertRiggingStatus
{
    ZynArraySummary summary; // per-element lists, weights, currents
    double span = 0.0; // m
    double width = 0.0;
    double depth = 0.0;
    double distanceToBase = 0.0;
    double cogX = 0.0; // m, turned by the pan angle
    double cogY = 0.0;
    double cogZ = 0.0;
    double rearLoad = 0.0; // kg
    double frontLoad = 0.0;
    // 0 not computed, 1 under, 2 above, 3 behind, 4 in front of the rigging.
    int cogPosition = 0;

    // Weight, extents and the per-element lists of the status.
    ZynRiggingResults Results() const;
    // Replaces the status by a calculation of kind 0 (flown), 1 (ground
    // stacked) or 5 (gradient) on the project's preview of that kind and
    // shows the relative centre of gravity (of the unturned array): the
    // summary, the extents in metres, and the centre of gravity, position
    // code and loads of the turned array (its tilt included), for every kind.
    // With `currentObject` false (the settings panels) they are those of the
    // project's system named like the anchor.
    void Calculate(ZynInsertRiggingCalculator& calculator, int kind, const ZynSystemLoudSpeakerAnchor& anchor,
        const std::vector<ZynLoudSpeakerElement>& elements, int pickUpChoice, int safetyChoice,
        QLabel* relativeCog, bool currentObject = true, bool cogBreakAfterX = false);
    // Results with the geometry seen from the other side, as the report
    // writes it: x negated, front and rear connections exchanged, flags off.
    ZynRiggingResults ReportResults() const;
};

// The rigging calculator as the pages call it.
class ZynInsertRiggingCalculator
{
public:
    virtual ~ZynInsertRiggingCalculator() = default;
    virtual void CalculateFlownInfo(const ZynSystemLoudSpeakerAnchor& anchor,
        const std::vector<ZynLoudSpeakerElement>& elements, int pickUpChoice, int safetyChoice,
        ZynArraySummary& summary)
        = 0;
    // Ground-stacked totals; a calculator for the other kinds leaves the
    // summary as it is.
    virtual void CalculateGroundStackInfo(const ZynSystemLoudSpeakerAnchor& anchor,
        const std::vector<ZynLoudSpeakerElement>& elements, int pickUpChoice, int safetyChoice,
        ZynArraySummary& summary);
    virtual void CalculateArrayElements(const QString& systemName, int kind, double& cogX, double& cogY,
        double& cogZ, int& status, double& rearLoad, double& frontLoad, bool currentObject, bool splayOnly)
        = 0;
    virtual double CalculatePullBack(const ZynSystemLoudSpeakerArray& array, QList<QVector2D>& listA,
        QList<QVector2D>& listB, ZynPullBackStatus& status, const double* rearLoad, const double* frontLoad,
        int safetyChoice)
        = 0;

    using Factory = std::function<std::unique_ptr<ZynInsertRiggingCalculator>(ZynProject::PreviewSlot)>;
    // A calculator whose current system of the slot's kind is the project's
    // preview object of that slot; everything else is the project's.
    static std::unique_ptr<ZynInsertRiggingCalculator> Create(ZynProject::PreviewSlot slot);
    // Test seam: an empty function restores the real calculator.
    static void SetFactoryForTesting(Factory factory);
};

namespace ZynInsertRiggingDisplay {

// The status labels; both forms name them alike. The gradient form has no
// total splay and no load status (null).
struct Labels
{
    QLabel* refPos = nullptr; // RefPosLabel
    QLabel* totalWeight = nullptr;
    QLabel* distanceToBase = nullptr;
    QLabel* span = nullptr;
    QLabel* depth = nullptr;
    QLabel* width = nullptr;
    QLabel* relativeCog = nullptr;
    QLabel* absoluteCog = nullptr;
    QLabel* cogPosition = nullptr; // COGLabel
    QLabel* rearLoad = nullptr;
    QLabel* frontLoad = nullptr;
    QLabel* count = nullptr;
    QLabel* count30 = nullptr;
    QLabel* selectedVolts = nullptr;
    QLabel* totals = nullptr;
    QLabel* totals30 = nullptr;
    QLabel* totalSplay = nullptr; // bottomBoxAngle
    QLabel* loadStatus = nullptr; // label_2
    // "(x,\ny,z)" instead of "(x,y,\nz)" in the centre-of-gravity labels.
    bool cogBreakAfterX = false;
};

// The labels of a form that names them alike (flown and gradient forms);
// the flown page adds its total splay and load status.
template <class Form> Labels LabelsOf(const Form& ui)
{
    Labels labels;
    labels.refPos = ui.RefPosLabel;
    labels.totalWeight = ui.totalWeightLabel;
    labels.distanceToBase = ui.distanceToBase;
    labels.span = ui.arraySpanLabel;
    labels.depth = ui.arrayDepthLabel;
    labels.width = ui.arrayWidthLabel;
    labels.relativeCog = ui.relCOGPosLabel;
    labels.absoluteCog = ui.absCOGPosLabel;
    labels.cogPosition = ui.COGLabel;
    labels.rearLoad = ui.rearRiggingLoadLabel;
    labels.frontLoad = ui.frontRiggingLoadLabel;
    labels.count = ui.ecCountTotal;
    labels.count30 = ui.ecCountTotal_30Percent;
    labels.selectedVolts = ui.ecSelectedVolts;
    labels.totals = ui.ecTotals;
    labels.totals30 = ui.ecTotals_30_percent;
    return labels;
}

// What the labels show besides the status.
struct Inputs
{
    double reference[3] = { 0.0, 0.0, 0.0 }; // the position fields, display unit
    double roll = 0.0;
    double tilt = 0.0;
    bool rearReference = false;
    ZynSystemObject* preview = nullptr;
    double totalSplay = 0.0;
    int loudspeakerCount = 0;
    int loadStatus = 0; // the page's pull-back status state
};

// Inputs from the position and angle fields and the reference point of a
// form that names them alike.
template <class Form> Inputs InputsOf(const Form& ui)
{
    Inputs inputs;
    inputs.reference[0] = ui.xRefPos->value();
    inputs.reference[1] = ui.yRefPos->value();
    inputs.reference[2] = ui.zRefPos->value();
    inputs.roll = ui.rollAngle->value();
    inputs.tilt = ui.tiltAngle->value();
    inputs.rearReference = ui.rearRefPt->isChecked();
    return inputs;
}

// The elements of a flown element table (model and splay of each row); the
// summed splay and the number of rows that are not grids go into `inputs`.
// The rows of an element table that hold a loudspeaker: rigging
// accessories (grids, frames) are not counted.
int LoudspeakerRowCount(const ZynLoudSpeakerModel& model);
std::vector<ZynLoudSpeakerElement> FlownTableElements(const ZynLoudSpeakerModel& model, Inputs& inputs);

// Text of a load status (0 to 3; others as 0) and its style sheet.
QString LoadStatusText(int status);
QString LoadStatusStyle(int status);
// COGLabel's text of a position code.
QString CogPositionText(int code);
// "(x,y,\nz) D" (or "(x,\ny,z) D") of three values already in the display unit.
QString CogText(double x, double y, double z, bool breakAfterX = false);

// The labels after the calculation: weight, extents, centres of gravity, loads, currents, counts and,
// on the flown page, total splay and load status. A roll other than 0 or a
// tilt of 90 degrees or more sets the position code to 0.
void Show(const Labels& labels, ZynInsertRiggingStatus& status, const Inputs& inputs);
// The relative centre of gravity (metres) in relCOGPosLabel.
void ShowRelativeCog(QLabel* label, double x, double y, double z, bool breakAfterX = false);

} // namespace ZynInsertRiggingDisplay
