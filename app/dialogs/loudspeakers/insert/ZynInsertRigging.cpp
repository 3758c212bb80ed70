/*
 * Works out the weight, extents, centre of gravity and loads of an array and writes them to a
 * page's labels. ZynInsertRiggingStatus::Calculate resets the status and fills it from a
 * calculator, such as the one Create makes, which sees the page's preview as the current array of
 * its kind. The status keeps its extents in metres, and Show converts them to the display unit as
 * it writes. Results and ReportResults hand the same numbers on as one record, the second of them
 * mirrored. Show belongs after Calculate, and it can set the status's position code to 0.
 */
#include "dialogs/loudspeakers/insert/ZynInsertRigging.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynInsertPageSupport.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/rigging/ZynRiggingSources.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynLoudSpeakerModel.h"

#include <QLabel>

#include <cmath>
#include <utility>

// Status ---------------------------------------------------------------------------

ZynRiggingResults ZynInsertRiggingStatus::Results() const
{
    ZynRiggingResults results;
    results.totalWeight = summary.totalWeight;
    // The extents come from the status, which holds metres; those in summary.points are in the
    // display unit.
    results.arraySpan = span;
    results.arrayWidth = width;
    results.arrayDepth = depth;
    results.elementWeights = summary.weights;
    results.frontTensionCapacities = summary.frontTension;
    results.frontCompressionCapacities = summary.frontCompression;
    results.rearTensionCapacities = summary.rearTension;
    results.rearCompressionCapacities = summary.rearCompression;
    results.totalShearCapacities = summary.totalShear;
    results.elementCogs = summary.points.cogPairs;
    results.topFrontConnections = summary.points.topFront;
    results.topRearConnections = summary.points.topRear;
    results.bottomFrontConnections = summary.points.bottomFront;
    results.bottomRearConnections = summary.points.bottomRear;
    results.elementFlags = summary.points.linkFlags;
    results.elementAngles = summary.points.absoluteAngles;
    results.linksExtendFromTop = summary.linksExtendFrom;
    results.fosFrontRear = summary.fosFrontRear;
    results.fosOverallShear = summary.fosOverallShear;
    return results;
}

// Runs the calculator in two stages: the summary from the anchor and elements passed in, then the
// centre of gravity and loads of the system found by the anchor's name and kind. The name must
// therefore match the system meant, and the elements passed here do not reach the second stage.
void ZynInsertRiggingStatus::Calculate(ZynInsertRiggingCalculator& calculator, int kind,
    const ZynSystemLoudSpeakerAnchor& anchor, const std::vector<ZynLoudSpeakerElement>& elements,
    int pickUpChoice, int safetyChoice, QLabel* relativeCog, bool currentObject, bool cogBreakAfterX)
{
    *this = ZynInsertRiggingStatus();
    // Kind 1 is the ground stack; the gradient kind 5 shares the flown calculation with kind 0.
    if (kind == 1)
        calculator.CalculateGroundStackInfo(anchor, elements, pickUpChoice, safetyChoice, summary);
    else
        calculator.CalculateFlownInfo(anchor, elements, pickUpChoice, safetyChoice, summary);
    // The calculator gives the extents in the display unit.
    const double toMetres = 1.0 / ZynInsertPageSupport::MetresToDisplay();
    // With feet as the display unit, a span of 9.84252 is stored as 3 m.
    span = summary.points.span * toMetres;
    width = summary.points.width * toMetres;
    depth = summary.points.depth * toMetres;
    distanceToBase = summary.points.lowestZ * toMetres;

    const QString name = anchor.GetName();
    double x = 0.0, y = 0.0, z = 0.0;
    // First pass, with the splay-only flag set: x, y and z serve just the relative label, while
    // the position code and loads go straight into the status.
    calculator.CalculateArrayElements(
        name, kind, x, y, z, cogPosition, rearLoad, frontLoad, currentObject, true);
    ZynInsertRiggingDisplay::ShowRelativeCog(relativeCog, x, y, z, cogBreakAfterX);
    int turnedCode = 0;
    double turnedRear = 0.0, turnedFront = 0.0;
    // Second pass, without the flag: its centre of gravity is the one the status keeps. The code
    // and loads go into locals, because the condition below decides whether they replace those of
    // the first pass.
    calculator.CalculateArrayElements(
        name, kind, cogX, cogY, cogZ, turnedCode, turnedRear, turnedFront, currentObject, false);
    // A ground stack, and every system in the settings panels, takes the
    // position code and loads of the turned array; the flown and gradient
    // insert pages keep those of the unturned one.
    if (kind == 1 || !currentObject) {
        cogPosition = turnedCode;
        rearLoad = turnedRear;
        frontLoad = turnedFront;
    }
}

// Gives the results seen from the other side: x changes sign and front and rear trade places. A
// front point (0.3, 1) and a rear point (-0.2, 1) become front (0.2, 1) and rear (-0.3, 1). The
// work is done on the record that Results returns, so the status itself stays as it was.
ZynRiggingResults ZynInsertRiggingStatus::ReportResults() const
{
    ZynRiggingResults results = Results();
    const auto mirrored = [](const QVector2D& point) { return QVector2D(-point.x(), point.y()); };
    const auto mirror = [&mirrored](QList<QVector2D>& front, QList<QVector2D>& rear) {
        // The front list is overwritten first, so its old points are kept for filling the rear
        // list. Each list takes the length of the other, and the order along the array is
        // unchanged.
        const QList<QVector2D> oldFront = front;
        front.clear();
        for (const QVector2D& point : rear)
            front.append(mirrored(point));
        rear.clear();
        for (const QVector2D& point : oldFront)
            rear.append(mirrored(point));
    };
    for (QVector2D& cog : results.elementCogs)
        cog = mirrored(cog);
    mirror(results.topFrontConnections, results.topRearConnections);
    mirror(results.bottomFrontConnections, results.bottomRearConnections);
    // The link flags are all cleared here, whatever the calculation set.
    for (bool& flag : results.elementFlags)
        flag = false;
    return results;
}

// Calculator -----------------------------------------------------------------------

namespace {

// The project as the calculator sees it, with the page's preview system as
// the current system of its kind.
class PreviewProjectAccess : public ZynRiggingProjectAccess
{
public:
    explicit PreviewProjectAccess(ZynProject::PreviewSlot slot)
        : m_slot(slot)
    { }
    bool HasActiveProject() const override { return Production().HasActiveProject(); }
    ZynSystemLoudSpeakerArray* GetCurrentArray(int kind) const override
    {
        // The slot replaces the current array just for its own kind: flown is 0, ground stacked 1
        // and gradient 5. Any other kind is answered from the project as usual.
        const bool previewKind = (kind == 0 && m_slot == ZynProject::FlownPreview)
            || (kind == 1 && m_slot == ZynProject::GroundStackedPreview)
            || (kind == 5 && m_slot == ZynProject::GradientPreview);
        if (!previewKind)
            return Production().GetCurrentArray(kind);
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        auto* preview = project ? dynamic_cast<ZynSystemObject*>(project->GetPreviewObject(m_slot)) : nullptr;
        // When the preview is missing the answer is null, with no fallback to the project's
        // current array, so an unrelated system is not calculated in its place.
        return preview ? preview->GetLoudSpeakerArray() : nullptr;
    }
    ZynSystemLoudSpeakerArray* GetArray(int kind, const QString& name) const override
    {
        // A lookup by name goes to the project and does not consider the preview slot.
        return Production().GetArray(kind, name);
    }
    bool GetRearFacingElements(const QStringList& models, QList<bool>& flags) const override
    {
        return Production().GetRearFacingElements(models, flags);
    }

private:
    ZynProject::PreviewSlot m_slot;
};

// Passes every call on to a ZynRiggingCalculator that works on the preview access above and the
// production rigging data.
class PreviewCalculator : public ZynInsertRiggingCalculator
{
public:
    explicit PreviewCalculator(ZynProject::PreviewSlot slot)
        : m_access(slot)
        , m_calculator(m_access, ZynRiggingDataSource::Production())
    { }
    void CalculateFlownInfo(const ZynSystemLoudSpeakerAnchor& anchor,
        const std::vector<ZynLoudSpeakerElement>& elements, int pickUpChoice, int safetyChoice,
        ZynArraySummary& summary) override
    {
        m_calculator.CalculateFlownInfo(anchor, elements, pickUpChoice, safetyChoice, summary);
    }
    void CalculateGroundStackInfo(const ZynSystemLoudSpeakerAnchor& anchor,
        const std::vector<ZynLoudSpeakerElement>& elements, int pickUpChoice, int safetyChoice,
        ZynArraySummary& summary) override
    {
        m_calculator.CalculateGroundStackInfo(anchor, elements, pickUpChoice, safetyChoice, summary);
    }
    void CalculateArrayElements(const QString& systemName, int kind, double& cogX, double& cogY, double& cogZ,
        int& status, double& rearLoad, double& frontLoad, bool currentObject, bool splayOnly) override
    {
        m_calculator.CalculateArrayElements(
            systemName, kind, cogX, cogY, cogZ, status, rearLoad, frontLoad, currentObject, splayOnly);
    }
    double CalculatePullBack(const ZynSystemLoudSpeakerArray& array, QList<QVector2D>& listA,
        QList<QVector2D>& listB, ZynPullBackStatus& status, const double* rearLoad, const double* frontLoad,
        int safetyChoice) override
    {
        return m_calculator.CalculatePullBack(array, listA, listB, status, rearLoad, frontLoad, safetyChoice);
    }

private:
    // The access must stay declared before the calculator: members are constructed in declaration
    // order, and the calculator's constructor receives it.
    PreviewProjectAccess m_access;
    ZynRiggingCalculator m_calculator;
};

ZynInsertRiggingCalculator::Factory& TestFactory()
{
    static ZynInsertRiggingCalculator::Factory factory;
    return factory;
}

} // namespace

// The default leaves the summary untouched, so a calculator that does not override it yields the
// empty summary that Calculate has just reset.
void ZynInsertRiggingCalculator::CalculateGroundStackInfo(
    const ZynSystemLoudSpeakerAnchor&, const std::vector<ZynLoudSpeakerElement>&, int, int, ZynArraySummary&)
{ }

// An installed factory takes precedence and receives the same slot. The caller owns the
// calculator.
std::unique_ptr<ZynInsertRiggingCalculator> ZynInsertRiggingCalculator::Create(ZynProject::PreviewSlot slot)
{
    if (const Factory& factory = TestFactory())
        return factory(slot);
    return std::make_unique<PreviewCalculator>(slot);
}

// The factory stays in force for the whole process until it is replaced; an empty function brings
// PreviewCalculator back.
void ZynInsertRiggingCalculator::SetFactoryForTesting(Factory factory)
{
    TestFactory() = std::move(factory);
}

// Labels ---------------------------------------------------------------------------

namespace ZynInsertRiggingDisplay {

namespace {

QString Fixed(double value)
{
    // QString::number ignores the user's locale, so 1234.5 reads 1234.50 with a point everywhere.
    return QString::number(value, 'f', 2);
}

QString DistanceUnit()
{
    return ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false);
}

// Accepts a null label, so a page can leave out any label it does not have.
void SetText(QLabel* label, const QString& text)
{
    if (label)
        label->setText(text);
}

} // namespace

// Reads the table's edit values and starts both totals from zero, so repeated calls do not add up.
// Splays keep the table's sign here; PreviewCall negates them later.
std::vector<ZynLoudSpeakerElement> FlownTableElements(const ZynLoudSpeakerModel& model, Inputs& inputs)
{
    using Column = ZynLoudSpeakerModel::Column;
    std::vector<ZynLoudSpeakerElement> elements;
    inputs.totalSplay = 0.0;
    inputs.loudspeakerCount = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString name = model.index(row, Column::Model).data(Qt::EditRole).toString();
        const double splay = model.index(row, Column::Splay).data(Qt::EditRole).toDouble();
        elements.emplace_back(name, splay, false, QString(), QString());
        inputs.totalSplay += splay;
        const ZynRigConstraints* constraints = ZynRigConstraintsRegistry::GetRigConstraints(name);
        // Grids become elements and add their splay, but they are not counted as loudspeakers, and
        // neither is a model without constraints. A grid at 0 and three loudspeakers at 2, 3 and 4
        // give four elements, a total splay of 9 and a count of 3.
        if (constraints && !constraints->IsGrid())
            ++inputs.loudspeakerCount;
    }
    return elements;
}

QString LoadStatusText(int status)
{
    switch (status) {
    case 1:
        return QStringLiteral("Load Status:Loudspeaker Configuration is Within the Rated Load Capacities");
    case 2:
        return QStringLiteral("Load Status:Loudspeaker Configuration COG is outside of Grid Pickup Points");
    case 3:
        return QStringLiteral("Load Status:Loudspeaker Configuration Exceeds the Rated Load Capacities");
    default:
        return QStringLiteral("Load Status:Factor of Safety Not Available");
    }
}

// Covers the same codes as LoadStatusText and must change with it: green for 1, red for 2 and 3,
// yellow for anything else.
QString LoadStatusStyle(int status)
{
    switch (status) {
    case 1:
        return QStringLiteral("color:#00CA88;");
    case 2:
    case 3:
        return QStringLiteral("color:#F65B5B;");
    default:
        return QStringLiteral("color:#FFED3C;");
    }
}

QString CogPositionText(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Under Rigging");
    case 2:
        return QStringLiteral("Above Rigging");
    case 3:
        return QStringLiteral("Behind Rigging");
    case 4:
        return QStringLiteral("In Front \nof Rigging");
    default:
        // Show sets the code to 0 for angles it gives no loads for, and that ends here as well.
        return QStringLiteral("N/A");
    }
}

QString CogText(double x, double y, double z, bool breakAfterX)
{
    // The flag picks which comma carries the line break: 1, 2 and 3 read "(1.00," above
    // "2.00,3.00)" when it is set, and "(1.00,2.00," above "3.00)" when it is not.
    const QString first = breakAfterX ? QStringLiteral(",\n") : QStringLiteral(",");
    const QString second = breakAfterX ? QStringLiteral(",") : QStringLiteral(",\n");
    return QLatin1Char('(') + Fixed(x) + first + Fixed(y) + second + Fixed(z) + QStringLiteral(") ")
        + DistanceUnit();
}

void ShowRelativeCog(QLabel* label, double x, double y, double z, bool breakAfterX)
{
    const double d = ZynInsertPageSupport::MetresToDisplay();
    SetText(label, CogText(x * d, y * d, z * d, breakAfterX));
}

// Expects weights and loads in kilograms and extents and centre of gravity in metres. The status
// is not const because an unsupported angle resets its position code, which the caller then sees
// too.
void Show(const Labels& labels, ZynInsertRiggingStatus& status, const Inputs& inputs)
{
    const double d = ZynInsertPageSupport::MetresToDisplay();
    const QString D = DistanceUnit();
    const double w = ZynUnitManager::GetUnitFactor(
        ZYN_KILOGRAMS, ZynUnitManager::GetCurrentUnit(ZYN_UNIT_WEIGHT), ZYN_UNIT_WEIGHT);
    const QString W = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_WEIGHT, false);

    // Cleared first because of the early return below: without a project the centre of gravity,
    // its position, the loads and the total splay stay blank and do not show numbers of an earlier
    // call.
    for (QLabel* label : { labels.totalWeight, labels.span, labels.depth, labels.width, labels.absoluteCog,
             labels.cogPosition, labels.rearLoad, labels.frontLoad, labels.totalSplay })
        SetText(label, QString());
    SetText(labels.refPos, QStringLiteral("Reference Point Position (") + D + QLatin1Char(')'));
    SetText(labels.totalWeight, Fixed(status.summary.totalWeight * w) + QLatin1Char(' ') + W);
    const std::pair<QLabel*, double> distances[] = { { labels.distanceToBase, status.distanceToBase },
        { labels.span, status.span }, { labels.depth, status.depth }, { labels.width, status.width } };
    for (const auto& [label, metres] : distances)
        SetText(label, Fixed(metres * d) + QLatin1Char(' ') + D);

    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project)
        return;

    // The offset stays zero unless the rear reference is chosen and a preview exists to supply it.
    double v[3] = { 0.0, 0.0, 0.0 };
    if (inputs.rearReference && inputs.preview)
        inputs.preview->GetAimDirection(v);
    // The reference is added after scaling, so it must already be in the display unit. With feet,
    // a cogX of 0.5 m, no offset and a reference of 10 give 1.64 + 10 = 11.64.
    SetText(labels.absoluteCog,
        CogText((status.cogX - v[0]) * d + inputs.reference[0],
            (status.cogY - v[1]) * d + inputs.reference[1], (status.cogZ - v[2]) * d + inputs.reference[2],
            labels.cogBreakAfterX));

    const QString notAvailable = QStringLiteral("N/A");
    // Any roll other than exactly zero rules the loads out, however small it is.
    if (inputs.roll != 0.0) {
        SetText(labels.rearLoad, notAvailable);
        SetText(labels.frontLoad, notAvailable);
        status.cogPosition = 0;
    } else {
        // Without rigging data (no span between the pick-up points) the
        // calculation gives no number: the loads are not available.
        const auto load = [&](double kilograms) {
            return std::isfinite(kilograms) ? Fixed(kilograms * w) + QLatin1Char(' ') + W : notAvailable;
        };
        SetText(labels.rearLoad, load(status.rearLoad));
        SetText(labels.frontLoad, load(status.frontLoad));
    }
    // Comes after the roll branch so that it can overwrite loads written there: a tilt of 89.9
    // keeps them, while 90 or -90 does not.
    if (inputs.tilt >= 90.0 || inputs.tilt <= -90.0) {
        SetText(labels.rearLoad, notAvailable);
        SetText(labels.frontLoad, notAvailable);
        status.cogPosition = 0;
    }

    // Six significant digits without trailing zeros: 9 reads "9", and a sum of 0.1 and 0.2 reads
    // "0.3" despite its rounding error.
    SetText(labels.totalSplay, QString::number(inputs.totalSplay, 'g', 6));

    SetText(labels.totals, QString());
    SetText(labels.totals30, QString());
    // The setting is an index into both arrays below, which must keep the same order; 1 selects
    // the 115 V current and its caption. Without settings it is -1, and the two totals stay blank.
    const int voltage = project->GetSettings() ? project->GetSettings()->voltageConsumed : -1;
    const double currents[]
        = { status.summary.current100, status.summary.current115, status.summary.current230 };
    static const char* const kVolts[] = { "100", "115", "230" };
    if (voltage >= 0 && voltage <= 2) {
        const double current = currents[voltage];
        SetText(labels.totals, Fixed(current));
        SetText(labels.selectedVolts, QStringLiteral("Current @ %1 V").arg(QLatin1String(kVolts[voltage])));
        // Adds 30 percent: a current of 10 is shown as 13.00.
        SetText(labels.totals30, Fixed(current + 0.3 * current));
    }
    SetText(labels.count, QString::number(inputs.loudspeakerCount));
    SetText(labels.count30, QString::number(inputs.loudspeakerCount));

    if (labels.loadStatus) {
        labels.loadStatus->setText(LoadStatusText(inputs.loadStatus));
        labels.loadStatus->setStyleSheet(LoadStatusStyle(inputs.loadStatus));
    }
    SetText(labels.cogPosition, CogPositionText(status.cogPosition));
    // Must follow the block above, because it overrides the load status there: an array within its
    // rated loads would show green, but with a roll of 2 its code is 0 and the red message takes
    // over. A 0 from the calculation itself has the same effect.
    if (status.cogPosition == 0 && labels.loadStatus) {
        labels.loadStatus->setText(QStringLiteral("Load Status:Loudspeaker Configuration not Supported"));
        labels.loadStatus->setStyleSheet(QStringLiteral("color:#F65B5B;"));
    }
}

} // namespace ZynInsertRiggingDisplay
