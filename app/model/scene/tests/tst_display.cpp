/*
 * Checks how a cuboid's actors look and when they show: colour, opacity, line width, lighting,
 * visibility, captions and the axes indicator. shownCuboid builds a cuboid with faces and actors,
 * the tests then change its layer, highlight or representation, and the results are read back from
 * the VTK properties. Views 0 to 3 are the viewports and view 4 is the preview, which gets neither
 * indicator nor label. The cuboid's own colour (0.1, 0.2, 0.3) and the layer's (0.9, 0.8, 0.7)
 * differ in each component, so a mix-up can't pass.
 */
#include "common/ZynMachineKey.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynCuboid.h"
#include "model/scene/vtk/ZynActor.h"

#include <vtkGenericRenderWindowInteractor.h>
#include <vtkProperty.h>

#include <QtTest>

#include <memory>

namespace {

// A cuboid with actors in every view; indicators bound when `interactors`.
std::unique_ptr<ZynCuboid> shownCuboid(
    bool interactors, QList<vtkSmartPointer<vtkRenderWindowInteractor>>* keep)
{
    // Colour, geometry and faces are set before Update, which creates the actors from them. keep
    // may be null only when interactors is false, since it is dereferenced in the loop.
    auto cuboid = std::make_unique<ZynCuboid>();
    cuboid->SetColour(ZynColour(0.1, 0.2, 0.3, 1.0));
    cuboid->CreateGeometry();
    cuboid->InitializeFaces();
    cuboid->ComputeFaceNormals();
    QList<vtkRenderWindowInteractor*> list;
    if (interactors) {
        for (int i = 0; i < ZynObject::ViewCount; ++i) {
            // keep holds the owning references while list carries raw pointers. Callers declare
            // keep before the cuboid, so it is destroyed after it and the interactors outlive the
            // actors bound to them.
            keep->append(vtkSmartPointer<vtkGenericRenderWindowInteractor>::New());
            list.append(keep->last());
        }
    }
    cuboid->Update(list, false);
    return cuboid;
}

QList<double> colourOf(vtkActor* actor)
{
    double c[3];
    actor->GetProperty()->GetColor(c);
    return { c[0], c[1], c[2] };
}

} // namespace

class TestDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void highlight_data();
    void highlight();
    void selectedKeepsLayerColour();
    void layerColourWithoutLayer();
    void pickableOnHiddenLayer();
    void labels();
    void representation();
};

void TestDisplay::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestDisplay::highlight_data()
{
    QTest::addColumn<int>("representation");
    QTest::addColumn<bool>("highlight");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<double>("lineWidth");
    QTest::newRow("surface on") << 1 << true << 0.3 << 1.0;
    QTest::newRow("surface off") << 1 << false << 1.0 << 1.0;
    QTest::newRow("wireframe on") << 0 << true << 1.0 << 3.0;
    QTest::newRow("wireframe off") << 0 << false << 1.0 << 1.0;
}

void TestDisplay::highlight()
{
    QFETCH(int, representation);
    QFETCH(bool, highlight);
    QList<vtkSmartPointer<vtkRenderWindowInteractor>> keep;
    // The layer is handed over by address, so it is declared before the cuboid and outlives it.
    ZynLayer layer("L", nullptr, "{00000000-0000-0000-0000-000000000001}");
    layer.SetColour(0.9, 0.8, 0.7, 1.0);
    auto cuboid = shownCuboid(true, &keep);
    cuboid->SetLayer(&layer);
    // With the layer colour switched off, the colour check further down proves that highlighting
    // alone brings it in.
    cuboid->SetUseLayerColour(false);
    cuboid->SetRepresentationMode(representation, false, false);
    // The highlight is switched on for the "off" rows too. They therefore test the way back from a
    // highlight, not the untouched initial state.
    cuboid->HighlightActors(true);
    if (!highlight)
        cuboid->HighlightActors(false);
    vtkActor* actor = cuboid->GetActor();
    QTEST(actor->GetProperty()->GetOpacity(), "opacity");
    // VTK returns the line width as a float, but QTEST needs the exact type of the data column,
    // hence the cast to double.
    QTEST(double(actor->GetProperty()->GetLineWidth()), "lineWidth");
    // Highlighting gives the layer colour, which stays after the highlight ends.
    QCOMPARE(colourOf(actor), (QList<double> { 0.9, 0.8, 0.7 }));
    // The indicator follows on viewports 1 to 4, not on the preview.
    QCOMPARE(cuboid->GetMainActor(0)->GetAxesIndicatorState(), highlight ? 1 : 0);
    QCOMPARE(cuboid->GetMainActor(3)->GetAxesIndicatorState(), highlight ? 1 : 0);
    QCOMPARE(cuboid->GetMainActor(4)->GetAxesIndicatorState(), 0);
}

void TestDisplay::selectedKeepsLayerColour()
{
    QList<vtkSmartPointer<vtkRenderWindowInteractor>> keep;
    ZynLayer layer("L", nullptr, "{00000000-0000-0000-0000-000000000002}");
    layer.SetColour(0.9, 0.8, 0.7, 1.0);
    auto cuboid = shownCuboid(true, &keep);
    cuboid->SetLayer(&layer);
    cuboid->HighlightActors(true);
    // While the cuboid is highlighted, a request for its own colour has no visible effect; the
    // same call after the highlight ends restores 0.1, 0.2, 0.3.
    cuboid->ShowLayerColour(false);
    QCOMPARE(colourOf(cuboid->GetActor()), (QList<double> { 0.9, 0.8, 0.7 }));
    cuboid->HighlightActors(false);
    cuboid->ShowLayerColour(false);
    QCOMPARE(colourOf(cuboid->GetActor()), (QList<double> { 0.1, 0.2, 0.3 }));
    cuboid->ShowLayerColour(true);
    QCOMPARE(colourOf(cuboid->GetActor()), (QList<double> { 0.9, 0.8, 0.7 }));
}

void TestDisplay::layerColourWithoutLayer()
{
    auto cuboid = shownCuboid(false, nullptr);
    cuboid->ShowLayerColour(true);
    // With no layer to take a colour from, the cuboid keeps its own. The extra parentheses stop
    // the macro from splitting its arguments at the commas in the braces.
    QCOMPARE(colourOf(cuboid->GetActor()), (QList<double> { 0.1, 0.2, 0.3 }));
    cuboid->SetPickable(true);
    QVERIFY(cuboid->GetActor()->GetVisibility());
}

void TestDisplay::pickableOnHiddenLayer()
{
    ZynLayer layer("L", nullptr, "{00000000-0000-0000-0000-000000000003}");
    layer.InitialiseFlags(false, false);
    auto cuboid = shownCuboid(false, nullptr);
    cuboid->SetLayer(&layer);
    // Gives face 5 its prediction actors, which the visibility checks below need.
    cuboid->SetFacePredictionState(5, 1, 0.0, true, true);
    cuboid->SetPickable(false);
    QVERIFY(!cuboid->GetFaceActor(5, false)->GetVisibility());
    cuboid->SetPickable(true);
    QVERIFY(cuboid->IsPickable());
    // The hidden layer wins for the main actors, but the prediction face becomes visible again
    // with pickability in all views.
    for (int view = 0; view < ZynObject::ViewCount; ++view) {
        QVERIFY(!cuboid->GetMainActor(view)->GetVisibility());
        QVERIFY(cuboid->GetFaceActorOfView(5, false, view)->GetVisibility());
    }
}

void TestDisplay::labels()
{
    auto cuboid = shownCuboid(false, nullptr);
    cuboid->SetName("Stage");
    cuboid->CreateLabels();
    QCOMPARE(cuboid->GetLabelActors().size(), 4);
    cuboid->CreateLabels();
    // A second call appends four more entries instead of replacing the first four, so the list
    // grows to 8.
    QCOMPARE(cuboid->GetLabelActors().size(), 8);
    // The list holds the main actors' own caption actors, not copies, starting with view 0.
    QCOMPARE(cuboid->GetLabelActors().first().Get(), cuboid->GetMainActor(0)->GetCaption());
    QCOMPARE(QString(cuboid->GetMainActor(2)->GetCaption()->GetCaption()), QStringLiteral("Stage"));
    cuboid->SetLabelVisibility(true);
    QVERIFY(cuboid->GetLabelVisibility());
    QVERIFY(cuboid->GetMainActor(1)->GetCaption()->GetVisibility());

    // Without actors in the four viewports, a name change reaches no caption.
    ZynCuboid bare;
    bare.CreateGeometry();
    bare.Update({}, true);
    bare.SetName("Other");
    QVERIFY(QString(bare.GetMainActor(0)->GetCaption()->GetCaption()) != QStringLiteral("Other"));
    bare.CreateLabels();
    QVERIFY(bare.GetLabelActors().isEmpty());
}

void TestDisplay::representation()
{
    auto cuboid = shownCuboid(false, nullptr);
    cuboid->SetRepresentationMode(1, false, false);
    // Mode 1 is the lit surface and mode 0 the unlit wireframe; lighting has to change together
    // with the representation.
    QCOMPARE(cuboid->GetRepresentationValue(), 1);
    QCOMPARE(cuboid->GetActor()->GetProperty()->GetRepresentation(), VTK_SURFACE);
    QVERIFY(cuboid->GetActor()->GetProperty()->GetLighting());
    // The loudspeaker-system form leaves geometry alone.
    cuboid->SetRepresentationMode(0, true, false);
    QCOMPARE(cuboid->GetRepresentationValue(), 1);
    cuboid->SetRepresentationMode(0, false, false);
    QCOMPARE(cuboid->GetActor()->GetProperty()->GetRepresentation(), VTK_WIREFRAME);
    QVERIFY(!cuboid->GetActor()->GetProperty()->GetLighting());
}

QTEST_MAIN(TestDisplay)
#include "tst_display.moc"
