// The views of a project: generated names, the standard views, renaming,
// window assignments, unsaved views and the glyphs of saved views.
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/scene/vtk/ZynViewpointGlyph.h"
#include "view3d/ZynCanvasManager.h"

#include <QtTest>

namespace {

// Counts what the view manager tells the canvas.
class RecordingCanvas : public ZynCanvasManager
{
public:
    // Installs the recorder as the canvas instance for as long as it lives. Tests declare it
    // before their view manager: locals die in reverse order, so the manager is gone before the
    // instance is reset to null.
    RecordingCanvas() { SetInstanceForTesting(this); }
    ~RecordingCanvas() override { SetInstanceForTesting(nullptr); }
    void onViewportAdded(ZynViewport*) override { ++added; }
    void onViewportRemoved(const QString& id) override { removed << id; }
    void onViewAssignmentsChanged() override { ++assignments; }
    void AddViewpoint(ZynViewpointGlyph* glyph) override { glyphsAdded << glyph; }
    void RemoveViewpoint(ZynViewpointGlyph*) override { ++glyphsRemoved; }
    void ApplyViewpointToWindow(ZynViewport*, int, int) override { ++applied; }
    // No window camera here: the new view keeps its defaults.
    ZynViewport* CaptureViewport(ZynViewManager* manager, const QString& name, int, bool unsaved) override
    {
        // Type 11 selects none of the standard cameras. The view is created as non-standard, the
        // unsaved flag is passed through, and the window number is ignored.
        return manager->CreateViewport(11, name, false, unsaved);
    }

    // These records belong to the recorder, not to a manager, so they add up over every manager a
    // test creates.
    int added = 0;
    QStringList removed;
    int assignments = 0;
    // Kept for pointer comparison; the recorder does not own or delete the glyphs.
    QList<ZynViewpointGlyph*> glyphsAdded;
    int glyphsRemoved = 0;
    int applied = 0;
};

} // namespace

// Qt Test runs each private slot as a separate test. Every slot builds its own manager, so no view
// carries over from one to the next.
class TestViews : public QObject
{
    Q_OBJECT
private slots:
    void generatedNamesAndStandardViews();
    void standardCameras();
    void renameAndAssignments();
    void recreatedIdIsFresh();
    void unsavedViewsFollowTheWindows();
    void glyphsOfSavedViewsOnly();
    void copyKeepsIdentityAndMovesTheGlyph();
};

void TestViews::generatedNamesAndStandardViews()
{
    RecordingCanvas canvas;
    ZynViewManager manager;
    // An empty name asks for a generated one, numbered from 0. The generated text becomes both
    // name and id, which is why the first view is checked by name and the second by id.
    QCOMPARE(manager.CreateViewport(0, QString(), false, false)->name, QString("Camera 0"));
    ZynViewport* second = manager.CreateViewport(0, QString(), false, false);
    QCOMPARE(second->id, QString("Camera 1"));
    QVERIFY(!second->standard);

    ZynViewManager standard;
    standard.CreateStandardViews();
    // The second call must add nothing: the list holds 11 views afterwards, not 22.
    standard.CreateStandardViews();
    const std::vector<ZynViewport*> views = standard.GetViewportList();
    QCOMPARE(int(views.size()), 11);
    const QStringList order { "Isometric View 1", "Isometric View 2", "Isometric View 3", "Isometric View 4",
        "Top View 1", "Top View 2", "Left View", "Right View", "Front View", "Back View", "Bottom View" };
    // The position in this list matters to other tests, which pick views by index: 8 is "Front
    // View" and 0 is "Isometric View 1". The first four, the isometric ones, are the perspective
    // views.
    for (int i = 0; i < 11; ++i) {
        QCOMPARE(views[size_t(i)]->name, order[i]);
        QVERIFY(views[size_t(i)]->standard);
        QCOMPARE(views[size_t(i)]->perspective, i < 4);
    }
    // 2 generated views from the first manager plus 11 standard views from the second. The
    // repeated standard call must not notify the canvas either.
    QCOMPARE(canvas.added, 13);
}

void TestViews::standardCameras()
{
    // A viewport built directly, without a manager, already takes its camera from the type number.
    // That number is not the list position: "Top View 2" is type 7 here but sits at index 5 of the
    // standard list.
    ZynViewport top(7, "Top View 2");
    QCOMPARE(top.camera[0], 5.0f);
    QCOMPARE(top.camera[2], 40.0f);
    QCOMPARE(top.viewUp[0], -1.0f);
    // Camera and focal point share x = 5, so this top view is shifted sideways rather than tilted
    // along x.
    QCOMPARE(top.focalPoint[0], 5.0f);
    ZynViewport iso(10, "Isometric View 4");
    QCOMPARE(iso.azimuth, -90.0);
    ZynViewport right(6, "Right View");
    QCOMPARE(right.referencePlaneNormal[1], 1.0f);
    // Any other type keeps the defaults.
    ZynViewport custom(11, "Mine");
    QCOMPARE(custom.camera[1], 50.0f);
    QCOMPARE(custom.referencePlaneNormal[2], 0.0f);
    QCOMPARE(custom.gridColour, QColor(64, 64, 64));
    QCOMPARE(custom.viewportMaximum[0], 0.2);
}

void TestViews::renameAndAssignments()
{
    RecordingCanvas canvas;
    ZynViewManager manager;
    manager.CreateStandardViews();
    ZynViewport* mine = manager.CreateViewport(11, "Stage", false, false);
    // A name of blanks alone, a name another view already has and an unknown id are each refused
    // with 0, and the view stays as it was.
    QCOMPARE(manager.RenameViewport(mine->id, "  "), 0);
    QCOMPARE(manager.RenameViewport(mine->id, "Front View"), 0);
    QCOMPARE(manager.RenameViewport("nobody", "Balcony"), 0);
    // Blanks are rejected only when nothing else is there: the leading space of an accepted name
    // is stored untrimmed.
    QCOMPARE(manager.RenameViewport(mine->id, " Balcony"), 1);
    QCOMPARE(mine->name, QString(" Balcony"));
    // Renaming leaves the id alone, so every later call in this test still addresses the view as
    // "Stage".
    QCOMPARE(mine->id, QString("Stage"));

    QCOMPARE(manager.AssignViewportToWindow("Stage", 2), 1);
    QCOMPARE(manager.AssignViewportToWindow("nobody", 2), 0);
    manager.SetIdOfView2("Stage");
    QCOMPARE(manager.GetIdOfView2(), QString("Stage"));
    // Earlier assignments may already have been counted, so the check compares with this snapshot.
    // An unknown id must leave the slot unchanged and send no notification.
    const int told = canvas.assignments;
    manager.SetIdOfView2("nobody");
    QCOMPARE(manager.GetIdOfView2(), QString("Stage"));
    QCOMPARE(canvas.assignments, told);

    QCOMPARE(manager.RemoveViewport("nobody"), 0);
    QCOMPARE(manager.RemoveViewport("Stage"), 1);
    QVERIFY(!manager.HasViewport("Stage"));
    // One entry proves two things: the failed removal of "nobody" told the canvas nothing, and the
    // canvas is given the id, not the new name " Balcony".
    QCOMPARE(canvas.removed, QStringList({ "Stage" }));
    QCOMPARE(int(manager.GetViewportList().size()), 11);
}

void TestViews::recreatedIdIsFresh()
{
    ZynViewManager manager;
    ZynViewport* first = manager.CreateViewport(11, "A", false, false);
    // From here the name "A" is free, but the id "A" still belongs to the renamed view.
    QCOMPARE(manager.RenameViewport("A", "B"), 1);
    QVERIFY(!manager.HasViewportNamed("A"));
    // Reusing "A" as the id would make two views share one key, so the new view keeps the
    // requested name and gets another id.
    ZynViewport* second = manager.CreateViewport(11, "A", false, false);
    QVERIFY(second && second != first);
    QVERIFY(second->id != first->id);
    QCOMPARE(second->name, QString("A"));
    QCOMPARE(manager.GetViewport(first->id), first);
    QCOMPARE(manager.GetViewport(second->id), second);
    QCOMPARE(int(manager.GetViewportList().size()), 2);
    // The replacement id is a UUID string. QUuid::fromString gives a null UUID for other text such
    // as "A", so this check tells the two kinds of id apart.
    QVERIFY(!QUuid::fromString(second->id).isNull());
}

void TestViews::unsavedViewsFollowTheWindows()
{
    RecordingCanvas canvas;
    ZynViewManager manager;
    manager.CreateStandardViews();
    ZynViewport* front = manager.GetViewportList()[8];
    manager.SetMultipleView(true);
    // Windows count from 0 while the names shown to the user count from 1: window 2 gives
    // "Viewport 3" and "Unsaved View 3", whose id is then found in slot 3.
    for (int window = 0; window < 4; ++window) {
        manager.UpdateUnsavedViewPoints(front, 0, window);
        QCOMPARE(manager.GetCurrentViewportName(), QStringLiteral("Viewport %1").arg(window + 1));
        ZynViewport* unsaved = manager.GetUnsavedView(window);
        QVERIFY(unsaved);
        QCOMPARE(unsaved->name, QStringLiteral("Unsaved View %1").arg(window + 1));
        QVERIFY(unsaved->unsaved);
    }
    QCOMPARE(manager.GetIdOfView3(), QString("Unsaved View 3"));
    // The second move of a window reuses its unsaved view.
    manager.UpdateUnsavedViewPoints(front, 0, 1);
    // Five moves give one application to a window, so creating an unsaved view does not count;
    // moving a window that already has one does.
    QCOMPARE(canvas.applied, 1);
    // 11 standard views plus one unsaved view for each of the four windows; the fifth move added
    // none.
    QCOMPARE(int(manager.GetViewportList().size()), 15);

    // Clearing removes the view from the manager as well as from the window. Window 1 owns
    // "Unsaved View 2".
    manager.ClearUnsavedView(1);
    QVERIFY(!manager.GetUnsavedView(1));
    QVERIFY(!manager.HasViewport("Unsaved View 2"));
    manager.SetCurrentViewportName("Viewport 3");
    QCOMPARE(manager.GetCurrentViewportName(), QString("Viewport 3"));
}

void TestViews::glyphsOfSavedViewsOnly()
{
    RecordingCanvas canvas;
    ZynViewManager manager;
    manager.CreateStandardViews();
    // Standard and unsaved views are both refused with null, so neither leaves an entry in the
    // canvas list checked below.
    QVERIFY(!manager.CreateViewpointGlyph(manager.GetViewportList().front()));
    ZynViewport* unsaved = manager.CreateViewport(11, "Unsaved View 1", false, true);
    QVERIFY(!manager.CreateViewpointGlyph(unsaved));
    ZynViewport* saved = manager.CreateViewport(11, QString(), false, false);
    // Set before the glyph is made, because the glyph takes these values when it is created.
    // Camera y is left at its default of 50 to show that untouched values arrive too.
    saved->camera[0] = 12.0f;
    saved->focalPoint[1] = -3.0f;
    saved->parallelScale = 7.5;
    ZynViewpointGlyph* glyph = manager.CreateViewpointGlyph(saved);
    QVERIFY(glyph);
    // A view has at most one glyph; asking again returns null instead of the existing glyph.
    QVERIFY(!manager.CreateViewpointGlyph(saved));
    // Placed at the view's camera and in the scene.
    QCOMPARE(canvas.glyphsAdded, QList<ZynViewpointGlyph*>({ glyph }));
    QCOMPARE(glyph->GetCameraPoint()[0], 12.0f);
    QCOMPARE(glyph->GetCameraPoint()[1], 50.0f);
    QCOMPARE(glyph->GetFocalPoint()[1], -3.0f);
    QCOMPARE(glyph->GetViewAngle(), 45.0);
    QCOMPARE(glyph->GetSecond(), 1.0);
    QCOMPARE(glyph->GetThird(), 1000.0);
    QCOMPARE(glyph->GetParallelScale(), 7.5);
    QVERIFY(!glyph->GetActors().isEmpty());
    manager.SetViewpointGlyphsVisible(false);
    QVERIFY(!glyph->IsVisible());
    // Removing the view also takes its glyph out of the scene and out of the manager's list. The
    // glyph pointer is not used after this.
    QCOMPARE(manager.RemoveViewport(saved->id), 1);
    QCOMPARE(canvas.glyphsRemoved, 1);
    QVERIFY(manager.GetViewpointGlyphs().empty());
}

void TestViews::copyKeepsIdentityAndMovesTheGlyph()
{
    RecordingCanvas canvas;
    ZynViewManager manager;
    manager.CreateStandardViews();
    ZynViewport* saved = manager.CreateViewport(11, "Stage", false, false);
    ZynViewpointGlyph* glyph = manager.CreateViewpointGlyph(saved);
    QVERIFY(glyph);
    ZynViewport* top = manager.GetViewport("Top View 2");
    // Moves the source away from its defaults, so that a field the copy missed would show up as a
    // difference.
    top->parallelScale = 4.0;
    top->gridColour = QColor(1, 2, 3);

    saved->CopyFrom(*top);
    // The camera and display fields come over ...
    QCOMPARE(saved->camera[0], 5.0f);
    QCOMPARE(saved->camera[2], 40.0f);
    QCOMPARE(saved->viewUp[0], -1.0f);
    // The type is copied but the standard flag is not, so a view of type 7 need not be a standard
    // view.
    QCOMPARE(saved->viewType, 7);
    QCOMPARE(saved->parallelScale, 4.0);
    QCOMPARE(saved->gridColour, QColor(1, 2, 3));
    // ... the identity stays ...
    QCOMPARE(saved->id, QString("Stage"));
    QCOMPARE(saved->name, QString("Stage"));
    QVERIFY(!saved->standard);
    QVERIFY(!saved->unsaved);
    QCOMPARE(saved->GetGlyph(), glyph);
    // ... and the glyph follows the camera with its own other values.
    QCOMPARE(glyph->GetCameraPoint()[0], 5.0f);
    QCOMPARE(glyph->GetCameraPoint()[2], 40.0f);
    QCOMPARE(glyph->GetFocalPoint()[0], 5.0f);
    QCOMPARE(glyph->GetViewAngle(), 45.0);
    QCOMPARE(glyph->GetThird(), 1000.0);
    // The view's own scale is now 4, but the glyph keeps 10: a copy updates the glyph's camera and
    // focal point, not its scale, angle or range values.
    QCOMPARE(glyph->GetParallelScale(), 10.0);

    QCOMPARE(manager.GetViewport("Stage"), saved);
    QCOMPARE(manager.GetViewport("Top View 2"), top);
    // Removal by the old id shows that the manager still finds the view under it after the copy,
    // and that the source view is unaffected.
    QCOMPARE(manager.RemoveViewport("Stage"), 1);
    QVERIFY(manager.HasViewport("Top View 2"));
    QCOMPARE(int(manager.GetViewportList().size()), 11);
}

QTEST_GUILESS_MAIN(TestViews)
#include "tst_views.moc"
