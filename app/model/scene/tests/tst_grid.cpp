// The grid of a view and its division legend, in a real render window: the
// division presets, the unit changes, the zoom adjustment and its limits,
// the lines and axes, and the legend's label format and spacing.
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynGridSettings.h"
#include "model/scene/ZynGrid.h"
#include "model/scene/ZynGridRuler.h"
#include "view3d/ZynInteractorStyle.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCellData.h>
#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>

namespace {

// The ground plane, the work plane of the views from above and of the 3D views.
const double kOrigin[3] = { 0.0, 0.0, 0.0 };
const double kUp[3] = { 0.0, 0.0, 1.0 };

// Yields the line data an actor draws. The result is null when the actor or its mapper is missing,
// and also when the mapper's input is not poly data.
vtkPolyData* linesOf(vtkActor* actor)
{
    return actor && actor->GetMapper() ? vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()) : nullptr;
}
} // namespace

// The window, renderer, interactor and style serve the whole run, while the grid is made anew for
// each test and data row. The camera is not reset in between, so a test that depends on the view
// calls lookFromAbove first.
class TestGrid : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void threeDimensionalMetres();
    void presetsByUnit_data();
    void presetsByUnit();
    void footPresetsSeenInInches_data();
    void footPresetsSeenInInches();
    void inchPresetSeenInFeet();
    void zoomInFlatView_data();
    void zoomInFlatView();
    void finestDivisionStopsZoomingIn();
    void hiddenGridKeepsAxes();
    void opacity();
    void flatViewAxesReachTheOrigin();
    void rulerFormat_data();
    void rulerFormat();
    void rulerToggle();
    void rulerLabelsAreApart();

private:
    // A flat view from above showing `scale` metres from the centre to the top edge.
    void lookFromAbove(double scale);
    vtkNew<vtkRenderWindow> m_window;
    vtkNew<vtkRenderer> m_renderer;
    vtkNew<vtkRenderWindowInteractor> m_interactor;
    vtkNew<ZynInteractorStyle> m_style;
    // Made in init and released in cleanup, so no division size or preset carries over from one
    // row to the next.
    std::unique_ptr<ZynGrid> m_grid;
};

void TestGrid::initTestCase()
{
    ZynMachineKey::setKeyForTesting("grid-test");
    // The pixel numbers below rest on this size. Half the height is 300 px, so a parallel scale of
    // s gives 300 / s pixels per metre, and the 4:3 shape makes the visible half width 4/3 of s.
    m_window->SetSize(800, 600);
    m_window->OffScreenRenderingOn();
    m_window->AddRenderer(m_renderer);
    m_interactor->SetRenderWindow(m_window);
    m_interactor->SetInteractorStyle(m_style);
    // Set by hand because no mouse event occurs here from which the style could find its renderer.
    m_style->SetCurrentRenderer(m_renderer);
    m_window->Render();
}

// The unit is static state and the style outlives the grid, so both are put back before each row.
// Otherwise a row in feet or inches would set the unit for the test after it. The view size
// repeats that of the window.
void TestGrid::init()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    m_grid = std::make_unique<ZynGrid>();
    m_grid->GetSettings()->viewWidth = 800;
    m_grid->GetSettings()->viewHeight = 600;
    m_style->SetGridZoomState(2);
}

// The renderer holds its own references to the actors, so dropping the grid alone would leave them
// in the scene, and the actor count in opacity would include those of earlier tests.
void TestGrid::cleanup()
{
    m_renderer->RemoveAllViewProps();
    m_grid.reset();
}

// The camera stands 10 above the ground and looks straight down with y upwards, so x runs to the
// right. With a scale of 3 the view covers y from -3 to 3 and x from -4 to 4.
void TestGrid::lookFromAbove(double scale)
{
    m_style->SetWorkPlane(kOrigin, kUp);
    m_grid->GetSettings()->viewKind = 1;
    vtkCamera* camera = m_renderer->GetActiveCamera();
    camera->ParallelProjectionOn();
    camera->SetPosition(0, 0, 10);
    camera->SetFocalPoint(0, 0, 0);
    camera->SetViewUp(0, 1, 0);
    camera->SetParallelScale(scale);
    camera->SetClippingRange(0.1, 100);
}

void TestGrid::threeDimensionalMetres()
{
    m_style->SetWorkPlane(kOrigin, kUp);
    m_grid->GetSettings()->viewKind = 0;
    m_grid->Update({ m_interactor }, false);
    QCOMPARE(m_grid->GetSettings()->divisionSize, 10.0);
    QCOMPARE(m_grid->GetSettings()->divisionSizeCopy, 10.0);

    vtkPolyData* grid = linesOf(m_grid->GetActor());
    QVERIFY(grid);
    // Lines every 10 m from -300 to 300 make 600 / 10 + 1 = 61 in each of the two directions.
    QCOMPARE(grid->GetNumberOfLines(), vtkIdType(2 * 61));
    double bounds[6];
    grid->GetBounds(bounds);
    // The first four bounds are the x and y limits; the height of the grid is left out.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(std::abs(bounds[i]), 300.0);
    auto* colours = vtkUnsignedCharArray::SafeDownCast(grid->GetCellData()->GetScalars());
    QVERIFY(colours);
    QCOMPARE(int(colours->GetTypedComponent(0, 0)), 64);

    // Second-direction axis, vertical axis, first-direction axis.
    vtkPolyData* axes = linesOf(m_grid->GetAxesActor());
    QVERIFY(axes);
    QCOMPARE(axes->GetNumberOfLines(), vtkIdType(3));
    auto* axisColours = vtkUnsignedCharArray::SafeDownCast(axes->GetCellData()->GetScalars());
    // Compares one stored point with an expected position. The checks below pair points 2n and 2n
    // + 1 with colour tuple n, so a change in the order of the axes breaks both the positions and
    // the colours.
    auto at = [axes](vtkIdType id, double x, double y, double z) {
        double p[3];
        axes->GetPoint(id, p);
        return std::abs(p[0] - x) < 1e-9 && std::abs(p[1] - y) < 1e-9 && std::abs(p[2] - z) < 1e-9;
    };
    // The horizontal axis lies 0.00001 above the plane. The tolerance of 1e-9 is fine enough to
    // tell this lift from a height of zero.
    QVERIFY(at(4, -300, 0, float(0.00001)));
    QVERIFY(at(5, 300, 0, float(0.00001)));
    QCOMPARE(int(axisColours->GetTypedComponent(2, 0)), 255); // x red
    QVERIFY(at(2, 0, 0, -50));
    QVERIFY(at(3, 0, 0, 150));
    QCOMPARE(int(axisColours->GetTypedComponent(1, 2)), 255); // vertical blue
    QCOMPARE(int(axisColours->GetTypedComponent(1, 0)), 0);
    QCOMPARE(int(axisColours->GetTypedComponent(0, 1)), 255); // y green
}

void TestGrid::presetsByUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("preset");
    QTest::addColumn<double>("units"); // division in the unit
    QTest::newRow("metres fine") << int(ZYN_METERS) << 0 << 1.0;
    QTest::newRow("metres coarse") << int(ZYN_METERS) << 2 << 100.0;
    QTest::newRow("feet fine") << int(ZYN_FEET) << 0 << 1.0;
    // The coarse preset in inches is 1200, which is 100 feet or 30.48 m, and not a round hundred
    // of inches.
    QTest::newRow("inches coarse") << int(ZYN_INCHES) << 2 << 1200.0;
}

// Settings hold the division in metres whatever the unit, and c is the number of units in a metre.
// One foot is therefore expected as 1 / 3.2808 = 0.3048.
void TestGrid::presetsByUnit()
{
    QFETCH(int, unit);
    QFETCH(int, preset);
    QFETCH(double, units);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit);
    const double c = ZynUnitManager::GetUnitFactor(ZYN_METERS, unit, ZYN_UNIT_DISTANCE);
    m_style->SetWorkPlane(kOrigin, kUp);
    m_grid->GetSettings()->viewKind = 0;
    m_grid->GetSettings()->resolutionType = preset;
    m_grid->Update({ m_interactor }, false);
    QCOMPARE(m_grid->GetSettings()->divisionSize, units / c);
}

// Inch preset values seen in feet (and the reverse) are replaced by the unit's own preset.
void TestGrid::footPresetsSeenInInches_data()
{
    // The digits matter: 0.030479999999999997 is replaced, while 0.03048 right beside it is kept.
    // Row names use 17 digits because the default of six would print both of these as 0.03048.
    QTest::addColumn<double>("division");
    QTest::addColumn<bool>("replaced");
    for (double value : { 0.0003048, 0.0030479999999999995, 0.030479999999999997, 0.30479999999999996,
             3.0479999999999996, 30.479999999999997 })
        QTest::newRow(qPrintable(QString::number(value, 'g', 17))) << value << true;
    // Decimal neighbours are no foot-preset values: kept when not adapting.
    QTest::newRow("0.03048") << 0.03048 << false;
    QTest::newRow("30.48") << 30.48 << false;
}

// Without an interactor and with the flag false, only the change of unit can alter the division.
// Preset 1 in inches is 10 inches, or 0.254 m, far enough from each tested value to tell a
// replaced division from a kept one.
void TestGrid::footPresetsSeenInInches()
{
    QFETCH(double, division);
    QFETCH(bool, replaced);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_INCHES);
    const double c = ZynUnitManager::GetUnitFactor(ZYN_METERS, ZYN_INCHES, ZYN_UNIT_DISTANCE);
    m_grid->GetSettings()->resolutionType = 1;
    m_grid->GetSettings()->divisionSize = division;
    m_grid->AdjustSpacing(nullptr, false);
    QCOMPARE(m_grid->GetSettings()->divisionSize, replaced ? 10.0 / c : division);
}

void TestGrid::inchPresetSeenInFeet()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    const double c = ZynUnitManager::GetUnitFactor(ZYN_METERS, ZYN_FEET, ZYN_UNIT_DISTANCE);
    m_grid->GetSettings()->resolutionType = 0;
    // This is one inch in metres. Preset 0 in feet is one foot, so 0.3048 is expected in its
    // place.
    m_grid->GetSettings()->divisionSize = 0.0254;
    m_grid->AdjustSpacing(nullptr, true);
    QCOMPARE(m_grid->GetSettings()->divisionSize, 1.0 / c);
    // A metric decade in a flat view becomes ten feet's worth.
    m_grid->GetSettings()->divisionSize = 1.0;
    m_grid->AdjustSpacing(nullptr, true);
    // Ten feet are 3.048 m. Preset 0 is still set, so falling back to the preset would give 0.3048
    // and fail here.
    QCOMPARE(m_grid->GetSettings()->divisionSize, 10.0 / c);
}

// Each row starts from a division of 1 m. At 300 px it is refined to 0.1 m, which takes 30 px; at
// 100 px it stays; at 10 px it grows to 10 m, which takes 100 px.
void TestGrid::zoomInFlatView_data()
{
    QTest::addColumn<double>("scale"); // 300 / scale pixels per metre
    QTest::addColumn<double>("division");
    QTest::newRow("300 px per division") << 1.0 << 0.1;
    QTest::newRow("100 px per division") << 3.0 << 1.0;
    QTest::newRow("10 px per division") << 30.0 << 10.0;
}

void TestGrid::zoomInFlatView()
{
    QFETCH(double, scale);
    QFETCH(double, division);
    lookFromAbove(scale);
    m_grid->GetSettings()->divisionSize = 1.0;
    m_grid->Update({ m_interactor }, false);
    QCOMPARE(m_grid->GetSettings()->divisionSize, division);
    QCOMPARE(m_grid->GetSettings()->divisionSizeCopy, division);
    QCOMPARE(m_style->GetZoomLimitState(), 2);
    // The pixel width must belong to the division after the adjustment: 30, 100 and 100 px for the
    // three rows.
    TARVEK_COMPARE_NEAR(m_grid->GetSettings()->divisionPixels, division * 300.0 / scale, 0.5);
}

// One grid is taken through both limits in turn, so the state has to follow each Update and not
// stick at the value it had before.
void TestGrid::finestDivisionStopsZoomingIn()
{
    lookFromAbove(0.001); // 0.001 m spans 300 px
    m_grid->GetSettings()->divisionSize = 0.001;
    m_grid->Update({ m_interactor }, false);
    QCOMPARE(m_grid->GetSettings()->divisionSize, 0.001);
    // A division of 300 px would be refined in zoomInFlatView, but 0.001 m is the finest size. It
    // stays, and the state reports the limit instead.
    QCOMPARE(m_style->GetZoomLimitState(), 1);
    // Back within the limits: state 2 again.
    lookFromAbove(0.003);
    // The same division now takes 100 px, a width that needs no adjustment.
    m_grid->Update({ m_interactor }, false);
    QCOMPARE(m_grid->GetSettings()->divisionSize, 0.001);
    QCOMPARE(m_style->GetZoomLimitState(), 2);
    // Beyond 100 m: state 0.
    lookFromAbove(30000.0);
    // At 0.01 px per metre this division is only 1 px wide, yet it grows no further.
    m_grid->GetSettings()->divisionSize = 100.0;
    m_grid->Update({ m_interactor }, false);
    QCOMPARE(m_grid->GetSettings()->divisionSize, 100.0);
    QCOMPARE(m_style->GetZoomLimitState(), 0);
}

// Hiding the grid empties its line data but keeps the actor in the renderer, so code that uses the
// actor still finds one. The axes do not depend on showGrid.
void TestGrid::hiddenGridKeepsAxes()
{
    m_style->SetWorkPlane(kOrigin, kUp);
    m_grid->GetSettings()->viewKind = 0;
    m_grid->GetSettings()->showGrid = false;
    m_grid->Update({ m_interactor }, false);
    QVERIFY(m_grid->GetActor());
    QCOMPARE(linesOf(m_grid->GetActor())->GetNumberOfLines(), vtkIdType(0));
    QCOMPARE(linesOf(m_grid->GetAxesActor())->GetNumberOfLines(), vtkIdType(3));
    QVERIFY(m_renderer->HasViewProp(m_grid->GetActor()));
    QVERIFY(m_renderer->HasViewProp(m_grid->GetAxesActor()));
}

void TestGrid::opacity()
{
    m_grid->GetSettings()->viewKind = 0;
    m_grid->GetSettings()->gridOpacity = 0.0f;
    m_grid->Update({ m_interactor }, false);
    // An opacity of zero is shown as fully opaque, not as invisible.
    QCOMPARE(m_grid->GetActor()->GetProperty()->GetOpacity(), 1.0);
    m_grid->GetSettings()->gridOpacity = 0.25f;
    m_grid->Update({ m_interactor }, false);
    QCOMPARE(m_grid->GetActor()->GetProperty()->GetOpacity(), 0.25);
    // One actor for the grid and one for the axes remain after the second Update.
    QCOMPARE(m_renderer->GetActors()->GetNumberOfItems(), 2); // the old actors were replaced
}

// The view shows x from 3.5 to 11.5 and y below 0: the axes still reach the origin.
void TestGrid::flatViewAxesReachTheOrigin()
{
    lookFromAbove(3.0); // 1 m divisions, 100 px each
    vtkCamera* camera = m_renderer->GetActiveCamera();
    // Position and focal point move together, which keeps the camera looking straight down and
    // leaves the scale alone.
    camera->SetPosition(7.5, -5.5, 10); // x 3.5 to 11.5, y -8.5 to -2.5
    camera->SetFocalPoint(7.5, -5.5, 0);
    m_grid->GetSettings()->divisionSize = 1.0;
    m_grid->Update({ m_interactor }, false);
    vtkPolyData* axes = linesOf(m_grid->GetAxesActor());
    // The vertical axis is left out in a flat view, so the line along x is now the second one,
    // with points 2 and 3.
    QCOMPARE(axes->GetNumberOfLines(), vtkIdType(2));
    double start[3], end[3];
    axes->GetPoint(2, start); // along the first direction (x)
    axes->GetPoint(3, end);
    QCOMPARE(start[0], 0.0);
    // The far end goes out to the next whole division: 11.5 becomes 12 here, and -8.5 becomes -9
    // on the y axis below.
    QCOMPARE(end[0], 12.0);
    axes->GetPoint(0, start); // along the second direction (y) at x = 0, up to y = 0
    axes->GetPoint(1, end);
    QCOMPARE(start[0], 0.0);
    QCOMPARE(start[1], -9.0);
    QCOMPARE(end[1], 0.0);
}

// The number of decimals follows the division as expressed in the unit, not in metres: 0.01 m
// needs two decimals in metres but none in millimetres, where it is 10.
void TestGrid::rulerFormat_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("division");
    QTest::addColumn<QString>("format");
    QTest::newRow("m 0.01") << int(ZYN_METERS) << 0.01 << "%3.2lf";
    QTest::newRow("m 0.1") << int(ZYN_METERS) << 0.1 << "%3.1lf";
    QTest::newRow("m 0.001") << int(ZYN_METERS) << 0.001 << "%3.3lf";
    QTest::newRow("m 1") << int(ZYN_METERS) << 1.0 << "%3.0lf";
    QTest::newRow("m 10") << int(ZYN_METERS) << 10.0 << "%3.0lf";
    QTest::newRow("mm 0.01") << int(ZYN_MILLIMETERS) << 0.01 << "%3.0lf";
    QTest::newRow("ft tenth") << int(ZYN_FEET) << 0.030479999999999997 << "%3.1lf";
    QTest::newRow("ft hundredth") << int(ZYN_FEET) << 0.0030479999999999995 << "%3.2lf";
}

void TestGrid::rulerFormat()
{
    QFETCH(int, unit);
    QFETCH(double, division);
    QFETCH(QString, format);
    lookFromAbove(3.0);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit);
    ZynGridRuler ruler;
    // The last argument is the same in each row, so a different format can only come from the unit
    // and the division.
    ruler.Update(m_interactor, division, 1, 100.0);
    QCOMPARE(ruler.GetLabelFormat(), format);
}

// The return value is the new state, 1 for shown and 0 for hidden. Showing adds four props, and
// hiding must take out the same number.
void TestGrid::rulerToggle()
{
    ZynGridRuler ruler;
    const int before = m_renderer->GetViewProps()->GetNumberOfItems();
    QCOMPARE(ruler.ToggleVisibility(m_interactor), 1);
    QCOMPARE(m_renderer->GetViewProps()->GetNumberOfItems(), before + 4);
    QCOMPARE(ruler.ToggleVisibility(m_interactor), 0);
    QCOMPARE(m_renderer->GetViewProps()->GetNumberOfItems(), before);
}

// 40 px per division: within a pass no two neighbouring divisions are labelled.
void TestGrid::rulerLabelsAreApart()
{
    lookFromAbove(7.5); // 40 px per metre
    ZynGridRuler ruler;
    ruler.Update(m_interactor, 1.0, 1, 40.0);
    vtkDoubleArray* values = ruler.GetBottomValues();
    // Makes sure that the loop below has several neighbours to compare; with a single label it
    // would pass without checking anything.
    QVERIFY(values->GetNumberOfTuples() > 3);
    // The bottom edge runs from x = -10 to 10 on the ground.
    double start[3];
    ruler.GetBottomLinePoints()->GetPoint(0, start);
    TARVEK_COMPARE_NEAR(start[0], -10.0, 1e-3);
    for (vtkIdType i = 1; i < values->GetNumberOfTuples(); ++i) {
        // The labels may run in either direction, hence the absolute value. Two divisions of 1 m
        // are 80 px apart at this zoom.
        const double step = std::abs(values->GetValue(i) - values->GetValue(i - 1));
        QVERIFY2(step >= 2.0 - 1e-9, qPrintable(QStringLiteral("labels %1 and %2").arg(i - 1).arg(i)));
    }
}

QTEST_GUILESS_MAIN(TestGrid)
#include "tst_grid.moc"
