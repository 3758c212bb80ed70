/*
 * Exercises the scene actor, its axes gizmo and caption, and the crosshair and viewpoint glyphs
 * that are made of such actors. The cases build their own actors, owners and interactors and share
 * only the axis limits, which initTestCase sets before the first of them runs. Where an owner's
 * reaction matters, a RecordingObject stands in for it and its call list is compared as strings,
 * so both the flags and the order of the calls count. Gizmo events are either invoked directly on
 * the indicator or replaced by state queries; no mouse input is simulated here.
 */
#include "RecordingObject.h"

#include "model/drawings/ZynDXFModel.h"
#include "model/drawings/ZynSKPModel.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynCuboid.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/scene/vtk/ZynCrosshairGlyph.h"
#include "model/scene/vtk/ZynViewpointGlyph.h"

#include "tests/support/NearCompare.h"

#include <vtkCallbackCommand.h>
#include <vtkCubeSource.h>
#include <vtkDataSetMapper.h>
#include <vtkGenericRenderWindowInteractor.h>
#include <vtkMatrix4x4.h>
#include <vtkTextProperty.h>
#include <vtkTransform.h>
#include <vtkWeakPointer.h>

#include <QVector3D>
#include <QtTest>

#include <memory>

namespace {

vtkSmartPointer<ZynActor> actorWithCube()
{
    // New() returns a reference that the caller owns, and Take adopts it. Plain assignment to a
    // smart pointer would add a second reference, the actor would never be freed, and
    // lastReferenceFreesActorAndIndicator would fail.
    auto actor = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
    vtkNew<vtkCubeSource> cube;
    vtkNew<vtkDataSetMapper> mapper;
    // The connection keeps the cube source alive and the actor keeps the mapper, so both locals
    // may go out of scope on return.
    mapper->SetInputConnection(cube->GetOutputPort());
    actor->SetMapper(mapper);
    return actor;
}

// VTK observer callback. The client data must point to an int that outlives the observed object,
// because DeleteEvent arrives while that object is being destroyed.
void countCall(vtkObject*, unsigned long, void* clientData, void*)
{
    ++*static_cast<int*>(clientData);
}

} // namespace

// Qt Test runs the private slots in the order declared, initTestCase first. A slot ending in _data
// fills the table for the slot of the same name, which then runs once per row.
class TestActor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newActorDefaults();
    void copiesShareLookAndPlacement();
    void sceneObjectBody_data();
    void sceneObjectBody();
    void lockedOwnerKeepsGizmoOff();
    void sectionPlaneGetsNoCallbacks();
    void attachOnce();
    void captionBuiltLateCarriesItsState();
    void lastReferenceFreesActorAndIndicator();
    void callbackFlags();
    void crosshairGlyph();
    void viewpointGlyphPlacement();
    void viewpointGlyphOrientation_data();
    void viewpointGlyphOrientation();
};

void TestActor::initTestCase()
{
    // The limits belong to a shared instance, so this single call holds for the whole run.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestActor::newActorDefaults()
{
    auto actor = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
    QCOMPARE(QString(actor->GetClassName()), QStringLiteral("ZynActor"));
    QVERIFY(!actor->GetProperty()->GetLighting());
    QVERIFY(actor->GetTransform()->GetMatrix()->IsIdentity());
    // Gizmo and caption are built when used (attached, asked for).
    QVERIFY(!actor->GetAxesIndicator());
    vtkNew<vtkGenericRenderWindowInteractor> interactor;
    // Attaching builds the gizmo but leaves it switched off, which is why GetEnabled is still 0
    // below.
    actor->AttachAxesIndicator(interactor, false);
    QVERIFY(actor->GetAxesIndicator());
    QCOMPARE(QString(actor->GetAxesIndicator()->GetClassName()), QStringLiteral("ZynAxesIndicator"));
    QCOMPARE(actor->GetAxesIndicator()->GetEnabled(), 0);
    // An actor from NewPlain takes the same call without building a gizmo, so code that handles
    // plain actors has to expect null from GetAxesIndicator, and from GetLabel too.
    auto plain = vtkSmartPointer<ZynActor>::Take(ZynActor::NewPlain());
    plain->AttachAxesIndicator(interactor, false);
    QVERIFY(!plain->GetAxesIndicator());
    QVERIFY(actor->GetTakesHighlight());
    QVERIFY(actor->GetFollowsLayerColour());
    QVERIFY(actor->IsInteractive());
    QCOMPARE(actor->GetKind(), int(ZynActor::ObjectBody));
    QVERIFY(actor->GetTag().empty());
}

void TestActor::copiesShareLookAndPlacement()
{
    RecordingObject owner;
    auto main = actorWithCube();
    main->SetOwner(&owner);
    main->SetGuid("{g}");
    main->SetTag("tag");
    // The bare number 6 is the kind named Outline, as the check on the copy shows.
    main->SetKind(6);
    main->SetTakesHighlight(false);
    vtkNew<vtkTransform> placement;
    // The transform is handed over by pointer and changed later in the case, after the copy
    // exists.
    main->SetUserTransform(placement);

    // The copy gets a mapper of its own but takes over owner, GUID, tag, kind and highlight flag.
    // These must be set on the main actor first, since the values are checked right after copying.
    auto copy = vtkSmartPointer<ZynActor>::Take(ZynActor::CreateCopy(main));
    QVERIFY(copy->GetMapper() && copy->GetMapper() != main->GetMapper());
    QCOMPARE(copy->GetOwner(), &owner);
    QCOMPARE(copy->GetGuid(), std::string("{g}"));
    QCOMPARE(copy->GetTag(), std::string("tag"));
    QCOMPARE(copy->GetKind(), int(ZynActor::Outline));
    QVERIFY(!copy->GetTakesHighlight());
    vtkNew<vtkGenericRenderWindowInteractor> interactor;
    // The gizmo is not shared: each actor is attached separately and ends up with its own
    // indicator.
    main->AttachAxesIndicator(interactor, false);
    copy->AttachAxesIndicator(interactor, false);
    QVERIFY(copy->GetAxesIndicator() && copy->GetAxesIndicator() != main->GetAxesIndicator());

    // A colour change and a move of the main actor reach the copy.
    main->GetProperty()->SetColor(0.2, 0.4, 0.6);
    double colour[3];
    copy->GetProperty()->GetColor(colour);
    QCOMPARE(colour[1], 0.4);
    // Moving the shared transform, not the actor, must show up in the copy's matrix. Element (0,
    // 3) is the x translation, so it becomes 3. A copy holding a cloned transform would stay at 0.
    placement->Translate(3, 0, 0);
    QCOMPARE(copy->GetMatrix()->GetElement(0, 3), 3.0);
    // Nothing is rendered here, so the pipeline is run by hand before the input's points are
    // counted.
    copy->GetMapper()->Update();
    // The cube source gives each face its own four corners so that normals stay sharp: 6 faces
    // times 4 points is 24.
    QCOMPARE(copy->GetMapper()->GetInput()->GetNumberOfPoints(), vtkIdType(24));
}

void TestActor::sceneObjectBody_data()
{
    // An index into the owners array of sceneObjectBody: 0 cuboid, 1 DXF model, 2 SketchUp model,
    // 3 null.
    QTest::addColumn<int>("owner");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("body");
    QTest::newRow("cuboid body") << 0 << 0 << true;
    QTest::newRow("face actor") << 0 << 5 << false;
    QTest::newRow("glyph") << 0 << 2 << false;
    // Kind 0 again, as in the first row, so here the type of the owner alone turns the answer to
    // false.
    QTest::newRow("DXF drawing") << 1 << 0 << false;
    QTest::newRow("SketchUp drawing") << 2 << 0 << false;
    QTest::newRow("no owner") << 3 << 0 << false;
}

void TestActor::sceneObjectBody()
{
    QFETCH(int, owner);
    QFETCH(int, kind);
    QFETCH(bool, body);
    ZynCuboid cuboid;
    ZynDXFModel dxf(QStringLiteral("a.dxf"));
    ZynSKPModel skp(QStringLiteral("a.skp"));
    // The order has to match the owner column of the data table. The last entry covers an actor
    // whose owner is null.
    ZynObject* owners[4] = { &cuboid, &dxf, &skp, nullptr };
    auto actor = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
    actor->SetOwner(owners[owner]);
    actor->SetKind(kind);
    QCOMPARE(actor->IsSceneObjectBody(), body);
}

void TestActor::lockedOwnerKeepsGizmoOff()
{
    vtkNew<vtkGenericRenderWindowInteractor> interactor;
    RecordingObject owner;
    // Set before Update, which creates the actor and attaches its gizmo, so that the actor starts
    // out locked.
    owner.locked = true;
    owner.Update({ interactor }, true);
    ZynActor* actor = owner.GetMainActor(0);
    QVERIFY(actor->IsLocked());
    actor->SetAxesIndicatorState(1);
    QCOMPARE(actor->GetAxesIndicatorState(), 0);
    QCOMPARE(actor->GetAxesIndicator()->GetEnabled(), 0);

    // Unlocked, the mode is stored; locking again keeps it while the gizmo stays off.
    actor->SetLocked(false);
    // The owner still reports itself locked at this point, yet the mode is accepted: after
    // SetLocked the actor goes by its own flag and does not ask the owner again.
    actor->SetAxesIndicatorState(1);
    QCOMPARE(actor->GetAxesIndicatorState(), 1);
    actor->SetLocked(true);
    // While locked, a request to change the mode is dropped in either direction. Asking for 1 left
    // 0 above, and asking for 0 leaves 1 here.
    actor->SetAxesIndicatorState(0);
    QCOMPARE(actor->GetAxesIndicatorState(), 1);
    QCOMPARE(actor->GetAxesIndicator()->GetEnabled(), 0);
}

void TestActor::sectionPlaneGetsNoCallbacks()
{
    vtkNew<vtkGenericRenderWindowInteractor> interactor;
    RecordingObject owner;
    owner.sectionPlane = true;
    owner.Update({ interactor }, true);
    ZynActor* actor = owner.GetMainActor(0);
    QVERIFY(!actor->IsInteractive());
    // The gizmo exists even for a section plane, but without these observers a drag would never
    // reach the owner.
    QVERIFY(!actor->GetAxesIndicator()->HasObserver(vtkCommand::InteractionEvent));
    QVERIFY(!actor->GetAxesIndicator()->HasObserver(vtkCommand::StartInteractionEvent));
    // The actor is not locked, so it is the missing interactivity that makes it refuse the mode.
    actor->SetAxesIndicatorState(1);
    QCOMPARE(actor->GetAxesIndicatorState(), 0);
}

void TestActor::attachOnce()
{
    vtkNew<vtkGenericRenderWindowInteractor> first, second;
    RecordingObject owner;
    auto actor = actorWithCube();
    actor->SetOwner(&owner);
    actor->AttachAxesIndicator(first, true);
    // A second attach changes nothing: the interactor stays the first one, and passing false does
    // not take back the preview tag that true has set.
    actor->AttachAxesIndicator(second, false);
    QCOMPARE(actor->GetAxesIndicator()->GetInteractor(), first.Get());
    QCOMPARE(actor->GetAxesIndicator()->GetServedActor(), actor.Get());
    QCOMPARE(actor->GetTag(), std::string("ObjectSettingsPreviewActor"));
    QCOMPARE(actor->GetActorName(), std::string("ObjectSettingsPreviewActor"));
    QCOMPARE(QString(actor->GetLabel()->GetCaption()), QStringLiteral("Box"));
    QVERIFY(!actor->GetLabel()->GetBorder());
    QVERIFY(!actor->GetLabel()->GetLeader());
}

// The caption is built on first use; one built after the actor was attached,
// moved, recoloured and shown equals one built before.
void TestActor::captionBuiltLateCarriesItsState()
{
    vtkNew<vtkGenericRenderWindowInteractor> interactor;
    RecordingObject owner;
    owner.SetLabelVisibility(true);
    vtkNew<vtkTransform> moved;
    moved->Translate(4, 5, 6);
    // Both actors go through the same steps in the same order, so the moment of the first GetLabel
    // call is the only difference between them.
    const auto walk = [&](ZynActor& actor) {
        actor.SetOwner(&owner);
        actor.AttachAxesIndicator(interactor, false);
        actor.UpdateLabelPosition(moved);
        actor.UpdateLabel(true, false);
        actor.SetVisibilityWithLabel(true);
    };
    auto early = actorWithCube();
    // This call is what builds the early caption. Without it both actors would be late ones and
    // the comparison would prove nothing.
    QVERIFY(early->GetLabel());
    walk(*early);
    auto late = actorWithCube();
    walk(*late);
    for (ZynActor* actor : { early.Get(), late.Get() }) {
        vtkCaptionActor2D* caption = actor->GetLabel();
        QVERIFY(caption);
        QCOMPARE(QString(caption->GetCaption()), QStringLiteral("Box"));
        QVERIFY(!caption->GetBorder() && !caption->GetLeader());
        QVERIFY(caption->GetVisibility());
        // The attachment point equals the translation (4, 5, 6) of the transform passed to
        // UpdateLabelPosition, which for the late actor happened before its caption existed.
        const double* point = caption->GetAttachmentPoint();
        QCOMPARE(QVector3D(float(point[0]), float(point[1]), float(point[2])), QVector3D(4, 5, 6));
        double colour[3];
        caption->GetCaptionTextProperty()->GetColor(colour);
        QCOMPARE(colour[0], 1.0);
    }
    // A plain actor has no caption, not even on request.
    auto plain = vtkSmartPointer<ZynActor>::Take(ZynActor::NewPlain());
    QVERIFY(!plain->GetLabel());
}

void TestActor::lastReferenceFreesActorAndIndicator()
{
    vtkNew<vtkGenericRenderWindowInteractor> interactor;
    // Declared outside the block because the callback writes to it while the actor is destroyed at
    // the end of the block.
    int actorDeleted = 0;
    vtkNew<vtkCallbackCommand> onActor;
    onActor->SetCallback(countCall);
    onActor->SetClientData(&actorDeleted);
    // The actor drops the indicator's observers before releasing it, so the
    // indicator's end is watched through a weak pointer.
    vtkWeakPointer<ZynAxesIndicator> indicator;
    {
        // Locals are destroyed in reverse order, so the owner, declared first, outlives the actor
        // that points to it.
        RecordingObject owner;
        auto actor = actorWithCube();
        actor->SetOwner(&owner);
        actor->AttachAxesIndicator(interactor, false);
        indicator = actor->GetAxesIndicator();
        // The actor holds the indicator, and the indicator names the actor as its prop. Two
        // counted references that nobody breaks would keep both alive for good, and the checks
        // after the block would fail.
        QCOMPARE(indicator->GetProp3D(), actor.Get());
        actor->AddObserver(vtkCommand::DeleteEvent, onActor);
        // A second holder going away leaves the pair alive.
        vtkSmartPointer<ZynActor> second = actor;
        second = nullptr;
        QCOMPARE(actorDeleted, 0);
        QCOMPARE(indicator->GetProp3D(), actor.Get());
    }
    // Exactly one deletion, and only after the block has released the last holder.
    QCOMPARE(actorDeleted, 1);
    QVERIFY(!indicator);
}

void TestActor::callbackFlags()
{
    vtkNew<vtkGenericRenderWindowInteractor> interactor;
    RecordingObject owner;
    owner.Update({ interactor }, true);
    ZynActor* actor = owner.GetMainActor(0);
    ZynAxesIndicator* indicator = actor->GetAxesIndicator();
    // Drops whatever Update recorded, so that the lists below hold the gizmo's calls alone.
    owner.calls.clear();

    indicator->InvokeEvent(vtkCommand::StartInteractionEvent);
    // The start saves the transform first, with hideFaces 0, and then hides the face actors.
    QCOMPARE(owner.calls, QStringList({ "save Box 0", "faces 0" }));
    owner.calls.clear();
    indicator->InvokeEvent(vtkCommand::InteractionEvent);
    QVERIFY(indicator->IsInteracting());
    // The digits are notify, finish, apply, rebuild and restoreFaces. A running drag applies and
    // rebuilds (1 and 1) but neither finishes nor restores the faces (0 and 0).
    QCOMPARE(owner.calls.last(), QStringLiteral("update Box 1 0 1 1 0"));
    owner.calls.clear();
    indicator->InvokeEvent(vtkCommand::EndInteractionEvent);
    // At the end the faces come back before the closing update, which now has finish and
    // restoreFaces set as well.
    QCOMPARE(owner.calls, QStringList({ "faces 1", "update Box 1 1 1 1 1" }));
    QVERIFY(!indicator->IsInteracting());
}

void TestActor::crosshairGlyph()
{
    ZynCrosshairGlyph glyph;
    ZynActor* main = glyph.GetActor();
    QVERIFY(main);
    QCOMPARE(main->GetKind(), int(ZynActor::MarkerGlyph));
    QVERIFY(!main->GetVisibility());
    QVERIFY(!main->GetTakesHighlight());
    QVERIFY(!main->GetFollowsLayerColour());
    QCOMPARE(main->GetProperty()->GetRepresentation(), VTK_WIREFRAME);
    double bounds[6];
    glyph.GetGlyphPolyData()->GetBounds(bounds);
    // VTK orders bounds as minimum, maximum for each axis, so even indices expect -75 and odd ones
    // 75.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(bounds[i], i % 2 ? 75.0 : -75.0);

    auto viewActor = vtkSmartPointer<ZynActor>::Take(ZynActor::CreateCopy(main));
    glyph.AddViewActor(viewActor);
    // Taken before any positions are set, so it counts the points of a single crosshair.
    const vtkIdType single = glyph.GetGlyphPolyData()->GetNumberOfPoints();
    // Two positions give two crosshairs, hence twice the points. The view actor's mapper has to
    // show the same geometry as the main one.
    glyph.SetPositions({ { 0, 0, 0 }, { 500, 0, 0 } });
    QCOMPARE(main->GetMapper()->GetInput()->GetNumberOfPoints(), 2 * single);
    QCOMPARE(viewActor->GetMapper()->GetInput()->GetNumberOfPoints(), 2 * single);

    glyph.SetVisibility(true);
    QVERIFY(main->GetVisibility());
    QVERIFY(viewActor->GetVisibility());
    QVERIFY(glyph.GetVisibility());
    glyph.SetVisibility(false);
    QVERIFY(!main->GetVisibility());
    QVERIFY(!viewActor->GetVisibility());
    glyph.SetVisibility(true);

    // The glyph keeps its view actors alive after the view lets go of them.
    vtkWeakPointer<ZynActor> dropped;
    {
        // The only smart pointer outside the glyph ends with this block, so the weak pointer
        // survives only if AddViewActor took a reference.
        auto other = vtkSmartPointer<ZynActor>::Take(ZynActor::CreateCopy(main));
        dropped = other;
        glyph.AddViewActor(other);
    }
    QVERIFY(dropped);
    glyph.SetPickable(false);
    QVERIFY(!dropped->GetPickable());
    vtkNew<vtkTransform> move;
    move->Translate(1, 2, 3);
    // The two actors are checked on different axes: y of the translation (1, 2, 3) on the main
    // actor, z on the view actor.
    glyph.SetTransform(move);
    QCOMPARE(main->GetMatrix()->GetElement(1, 3), 2.0);
    QCOMPARE(viewActor->GetMatrix()->GetElement(2, 3), 3.0);
}

void TestActor::viewpointGlyphPlacement()
{
    ZynViewpointGlyph glyph(QStringLiteral("{view-7}"));
    const double e[3] = { 0, 0, 0 }, f[3] = { 100, 0, 0 };
    // With parallel scale 0 the glyph stands at 0.9 of the way from camera to focal point: 0.9 *
    // (1 - 0 / 500) * 100 = 90. With scale 500, further down, the factor is 0 and it stands on the
    // camera point.
    glyph.SetCamera(e, f, 45, 1, 1000, 0);
    QCOMPARE(glyph.GetActors().size(), 4);
    for (const auto& actor : glyph.GetActors())
        QCOMPARE(actor->GetViewpointGlyph(), &glyph);
    QCOMPARE(glyph.GetViewId(), QStringLiteral("{view-7}"));
    QCOMPARE(glyph.GetActor()->GetMatrix()->GetElement(0, 3), 90.0);
    QCOMPARE(glyph.GetActors().last()->GetMatrix()->GetElement(0, 3), 90.0);

    // Placed again: the same four actors move with it.
    glyph.SetCamera(e, f, 45, 1, 1000, 500);
    // A second SetCamera must not append actors again, or views would show the glyph more than
    // once.
    QCOMPARE(glyph.GetActors().size(), 4);
    QCOMPARE(glyph.GetActor()->GetMatrix()->GetElement(0, 3), 0.0);
    QCOMPARE(glyph.GetActors().last()->GetMatrix()->GetElement(0, 3), 0.0);
    glyph.SetVisibility(false);
    QVERIFY(!glyph.GetActors().at(2)->GetVisibility());
}

void TestActor::viewpointGlyphOrientation_data()
{
    // dy and dz are the offset of the focal point from the camera point; x stays equal in every
    // row.
    QTest::addColumn<double>("dy");
    QTest::addColumn<double>("dz");
    QTest::addColumn<bool>("unrotated");
    QTest::addColumn<QList<double>>("up");
    QTest::newRow("+y") << 10.0 << 0.0 << true << QList<double> { 0, 0, 1 };
    QTest::newRow("-y") << -10.0 << 0.0 << true << QList<double> { 0, 0, 1 };
    // The up vector would be parallel to the line of sight: (0, 1, 0) is
    // turned instead (without the substitution the result is (0, -1, 0)).
    QTest::newRow("+z") << 0.0 << 10.0 << false << QList<double> { 0, 0, 1 };
}

void TestActor::viewpointGlyphOrientation()
{
    QFETCH(double, dy);
    QFETCH(double, dz);
    QFETCH(bool, unrotated);
    QFETCH(QList<double>, up);
    ZynViewpointGlyph glyph(QStringLiteral("{v}"));
    const double e[3] = { 1, 2, 3 }, f[3] = { 1, 2 + dy, 3 + dz };
    glyph.SetCamera(e, f, 45, 1, 1000, 0);
    vtkMatrix4x4* m = glyph.GetActor()->GetMatrix();
    // Only the upper left 3x3 block is compared, because the translation is not zero. In the +y
    // row, for instance, the glyph stands at y = 2 + 0.9 * 10 = 11.
    bool identity = true;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            identity = identity && std::abs(m->GetElement(r, c) - (r == c ? 1.0 : 0.0)) < 1e-9;
    }
    // For the +z row this merely demands some rotation; the up vector below pins down the result
    // further.
    QCOMPARE(identity, unrotated);
    // The glyph stores the up vector as floats, so it is compared within a tolerance.
    for (int i = 0; i < 3; ++i)
        TARVEK_COMPARE_NEAR(glyph.GetViewUp()[i], up[i], 1e-6);
}

// The Q_OBJECT class lives in a source file, so the moc output has to be included after it;
// without that the meta object would be missing at link time.
QTEST_GUILESS_MAIN(TestActor)
#include "tst_actor.moc"
