// Blocks whose results need a render window: the legend's layout and the
// point picker's rays.
#include "view3d/ZynPointsPicker.h"
#include "view3d/ZynScalarBarActor.h"
#include "view3d/windows/ZynBorderWidget.h"

#include "tests/support/NearCompare.h"

#include <vtkActor.h>
#include <vtkBorderRepresentation.h>
#include <vtkCamera.h>
#include <vtkCellData.h>
#include <vtkCubeSource.h>
#include <vtkIdList.h>
#include <vtkLookupTable.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProp3DCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>

#include <QtTest>

#include <cmath>

// Every test draws in its own off-screen window of 300 x 300 pixels, which init() builds and
// cleanup() drops. No actor, camera or legend from one test can reach the next.
class TestRendered : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void legendHasExtendedEnds();
    void legendWithoutSwatches();
    void legendLogRangeFromZero();
    void pointPickerKeepsOnePointPerProp();
    void borderFrameIsPlain();

private:
    vtkSmartPointer<vtkRenderWindow> m_window;
    vtkSmartPointer<vtkRenderer> m_renderer;
};

void TestRendered::init()
{
    m_window = vtkSmartPointer<vtkRenderWindow>::New();
    // Set before the first Render(), which is what creates the native window; nothing appears on
    // the screen.
    m_window->SetOffScreenRendering(1);
    m_window->SetSize(300, 300);
    m_renderer = vtkSmartPointer<vtkRenderer>::New();
    m_window->AddRenderer(m_renderer);
}

void TestRendered::cleanup()
{
    // The window still holds its own reference from AddRenderer(), so the renderer goes only with
    // the window on the next line.
    m_renderer = nullptr;
    m_window = nullptr;
}

void TestRendered::legendHasExtendedEnds()
{
    vtkNew<vtkLookupTable> table;
    table->SetRange(60.0, 100.0);
    table->Build();
    vtkNew<ZynScalarBarActor> legend;
    QCOMPARE(QString(legend->GetClassName()), QStringLiteral("ZynScalarBarActor"));
    legend->SetLookupTable(table);
    legend->SetMaximumNumberOfColors(8);
    m_renderer->AddActor2D(legend);
    m_window->Render();

    vtkPolyData* bar = legend->GetSwatchPolyData();
    // Eight swatches and one block at each end make 10 cells. They lie between 11 cross lines of
    // two points each, hence 22 points.
    QCOMPARE(bar->GetNumberOfCells(), vtkIdType(10));
    QCOMPARE(bar->GetNumberOfPoints(), vtkIdType(22));
    // SafeDownCast gives null for an array of another type, so the check below must come before
    // the colours are read.
    auto* colours = vtkUnsignedCharArray::SafeDownCast(bar->GetCellData()->GetScalars());
    QVERIFY(colours);
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(int(colours->GetComponent(0, c)), 0);
        QCOMPARE(int(colours->GetComponent(7, c)), 255);
    }
    // Ten steps below the first swatch and ten above the last.
    double low[3], first[3], top[3], last[3];
    bar->GetPoint(0, low);
    bar->GetPoint(2, first);
    bar->GetPoint(18, last);
    bar->GetPoint(20, top);
    const int along = legend->GetOrientation() == VTK_ORIENT_VERTICAL ? 1 : 0;
    const double step = (last[along] - first[along]) / 8.0;
    // A bar collapsed to nothing would satisfy both comparisons below with zeros, so the step must
    // be positive first.
    QVERIFY(step > 0.0);
    TARVEK_COMPARE_NEAR((first[along] - low[along]), 10.0 * step, 1e-6);
    TARVEK_COMPARE_NEAR((top[along] - last[along]), 10.0 * step, 1e-6);
}

void TestRendered::legendWithoutSwatches()
{
    // An indexed table without annotations: only the two end blocks.
    vtkNew<vtkLookupTable> table;
    table->SetRange(60.0, 100.0);
    table->IndexedLookupOn();
    table->Build();
    vtkNew<ZynScalarBarActor> legend;
    legend->SetLookupTable(table);
    m_renderer->AddActor2D(legend);
    m_window->Render();

    vtkPolyData* bar = legend->GetSwatchPolyData();
    QCOMPARE(bar->GetNumberOfCells(), vtkIdType(2));
    // Two blocks share their middle cross line: three lines of two points.
    QCOMPARE(bar->GetNumberOfPoints(), vtkIdType(6));
    auto* colours = vtkUnsignedCharArray::SafeDownCast(bar->GetCellData()->GetScalars());
    QVERIFY(colours);
    for (int c = 0; c < 3; ++c)
        QCOMPARE(int(colours->GetComponent(0, c)), 0);
    // Sharing a length out among no swatches could divide by zero; that would show here as an
    // infinite or NaN coordinate.
    for (vtkIdType i = 0; i < bar->GetNumberOfPoints(); ++i) {
        double p[3];
        bar->GetPoint(i, p);
        QVERIFY(std::isfinite(p[0]) && std::isfinite(p[1]));
    }
}

void TestRendered::legendLogRangeFromZero()
{
    // log10(0) has no value: the swatches are spread linearly instead.
    vtkNew<vtkLookupTable> table;
    table->SetScaleToLog10();
    table->SetRange(0.0, 100.0);
    table->Build();
    vtkNew<ZynScalarBarActor> legend;
    legend->SetLookupTable(table);
    legend->SetMaximumNumberOfColors(4);
    m_renderer->AddActor2D(legend);
    m_window->Render();

    auto* colours
        = vtkUnsignedCharArray::SafeDownCast(legend->GetSwatchPolyData()->GetCellData()->GetScalars());
    QVERIFY(colours);
    QCOMPARE(colours->GetNumberOfTuples(), vtkIdType(6));
    double expected[3];
    // With four swatches from 0 to 100, entry 2 stands at 100 * 2 / 4 = 50. The expected colour
    // comes from the same table, so its own handling of the zero limit is in both sides.
    table->GetColor(50.0, expected);
    for (int c = 0; c < 3; ++c)
        QCOMPARE(int(colours->GetComponent(2, c)), int(static_cast<unsigned char>(expected[c] * 255.0)));
}

void TestRendered::pointPickerKeepsOnePointPerProp()
{
    QList<vtkSmartPointer<vtkActor>> cubes;
    for (double z : { 0.0, 0.5 }) {
        vtkNew<vtkCubeSource> cube;
        cube->SetCenter(0.0, 0.0, z);
        cube->SetXLength(2.0);
        cube->SetYLength(2.0);
        cube->SetZLength(2.0);
        vtkNew<vtkPolyDataMapper> mapper;
        mapper->SetInputConnection(cube->GetOutputPort());
        cubes.append(vtkSmartPointer<vtkActor>::New());
        cubes.last()->SetMapper(mapper);
        m_renderer->AddActor(cubes.last());
    }
    // Under perspective, the rays through x = 1, y = 1 would differ with depth and the two corners
    // would not share a pixel.
    m_renderer->GetActiveCamera()->ParallelProjectionOn();
    m_renderer->ResetCamera();
    m_window->Render();

    // The view looks along -z: the corners (1, 1, 1.5) and (1, 1, 1) of the
    // two cubes lie on one pick ray.
    m_renderer->SetWorldPoint(1.0, 1.0, 1.5, 1.0);
    m_renderer->WorldToDisplay();
    const double* corner = m_renderer->GetDisplayPoint();
    vtkNew<ZynPointsPicker> picker;
    QVERIFY(picker->Pick(corner[0], corner[1], 0, m_renderer));
    QCOMPARE(picker->GetProp3Ds()->GetNumberOfItems(), 2);
    // vtkCubeSource gives each face its own four points, so a corner exists three times per cube.
    // Two ids, not six, show that one point is kept for each prop.
    QCOMPARE(picker->GetPointIds()->GetNumberOfIds(), vtkIdType(2));
    for (int i = 0; i < 2; ++i) {
        // Entry i of the ids belongs to entry i of the props. The cubes have no transform, so the
        // coordinates of the mapper's input are world coordinates too. The order of the two cubes
        // is left open.
        auto* actor = vtkActor::SafeDownCast(picker->GetProp3Ds()->GetItemAsObject(i));
        double point[3];
        actor->GetMapper()->GetInput()->GetPoint(picker->GetPointIds()->GetId(i), point);
        QCOMPARE(point[0], 1.0);
        QCOMPARE(point[1], 1.0);
    }

    // A new pick starts from empty lists.
    QVERIFY(!picker->Pick(2, 2, 0, m_renderer));
    QCOMPARE(picker->GetPointIds()->GetNumberOfIds(), vtkIdType(0));
}

void TestRendered::borderFrameIsPlain()
{
    vtkNew<ZynBorderWidget> frame;
    QCOMPARE(QString(frame->GetClassName()), QStringLiteral("ZynBorderWidget"));
    vtkBorderRepresentation* border = frame->GetBorderRepresentation();
    QVERIFY(border);
    // Asking for the border creates no second representation: the widget's general accessor
    // returns the same object.
    QCOMPARE(frame->GetRepresentation(), static_cast<vtkWidgetRepresentation*>(border));
    QCOMPARE(border->GetShowBorder(), int(vtkBorderRepresentation::BORDER_ON));
    // Display coordinates are pixels, so the frame's position does not scale with the window as a
    // normalized one would.
    QCOMPARE(border->GetPositionCoordinate()->GetCoordinateSystem(), VTK_DISPLAY);
}

QTEST_GUILESS_MAIN(TestRendered)
#include "tst_rendered.moc"
