// The flown and gradient insert pages' preview under an X display, with the
// project's add call recorded: one build and later re-attaches, the
// argument list of the add, the reference point, a refused add, the camera
// after removal, the side views, the gradient composition, and the pages in
// the real insert dialog (preview, status, report button, table edits).
#include "dialogs/loudspeakers/tests/GroundStackedFixture.h"

#include "dialogs/loudspeakers/common/ZynRiggingExportService.h"
#include "dialogs/loudspeakers/insert/ZynFlownLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynGradientLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "main/ZynApplicationSetup.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "ui_ZynFlownLSInsert.h"
#include "ui_ZynGradientLSInsert.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <vtkCamera.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <cfloat>
#include <memory>

using Add = ZynInsertPreviewSupport::AddCall;

namespace {

// The cast gives null for an empty slot as well as for an object of another type, so a test can
// check presence and type with one QVERIFY.
ZynSystemObject* Preview(ZynProject* project, ZynProject::PreviewSlot slot)
{
    return dynamic_cast<ZynSystemObject*>(project->GetPreviewObject(slot));
}

// Records every add call; refuses while `refuse` is set, else lets the
// project build the system.
// `slotHeld` tells per call whether the call's slot still held a preview;
// `acceptEmpty` reports success without building anything.
struct RecordingAdder
{
    // Each entry is a copy taken before ProjectAdd receives the call by reference, so it shows the
    // arguments as the page passed them.
    QList<Add> calls;
    // Runs parallel to `calls`: entry i belongs to call i. False means the slot was already empty
    // when the add arrived.
    QList<bool> slotHeld;
    bool refuse = false;
    // Tested before `refuse`, so it wins when both are set.
    bool acceptEmpty = false;

    // The stored lambda holds the address of this recorder, so the recorder must not move or die
    // while the adder is installed.
    void Install()
    {
        ZynInsertPreviewSupport::SetAdderForTesting([this](ZynProject& project, Add& call) {
            calls.append(call);
            // Kind 5 is looked up in the gradient slot and every other kind in the flown one; the
            // flown page sends 0, the gradient page 5.
            slotHeld.append(project.GetPreviewObject(
                                call.systemKind == 5 ? ZynProject::GradientPreview : ZynProject::FlownPreview)
                != nullptr);
            if (acceptEmpty)
                return true;
            // With `refuse` set the && stops early: ProjectAdd is not run, the project stays
            // untouched and the page sees false.
            return !refuse && ZynInsertPreviewSupport::ProjectAdd(project, call);
        });
    }
};

// Logs the export calls as text in the order they arrive, so one list comparison checks order,
// arguments and count together.
struct RecordingService : ZynRiggingExportService
{
    QStringList log;
    int ExportRiggingReport(
        ZynProject*, const QString& fileName, ZynSystemLoudSpeakerArray&, int pass) override
    {
        // Pass 1 with /tmp/a/r.xlsx logs "report 1 /tmp/a/r.xlsx". The file name goes in last, so
        // a percent sign in it is not taken for a placeholder.
        log << QStringLiteral("report %1 %2").arg(pass).arg(fileName);
        return 0;
    }
    void ExportRiggingScript(const PointList&, const PointList&, const PointList&, const PointList&,
        const PointList&, const QString& baseName) override
    {
        log << QStringLiteral("script ") + baseName;
    }
};

// Copies the coordinates out, because GetPosition returns a pointer into the camera and its values
// would change with the next move.
void CameraPosition(ZynModelSpaceView* view, double position[3])
{
    const double* p = view->GetRenderer()->GetActiveCamera()->GetPosition();
    for (int i = 0; i < 3; ++i)
        position[i] = p[i];
}

// Compares each axis on its own with an absolute tolerance of 1e-6, which absorbs rounding from
// the rotation.
bool SamePosition(const double a[3], const double b[3])
{
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > 1e-6)
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs the private slots in declaration order on one object, with init and cleanup around
// each test function and each data row. State kept in members therefore has to be rebuilt in init.
class TestArrayPreview : public QObject, private CanvasWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void flownBuiltOnceAndDockedAgain();
    void anchorPointFollowsReference();
    void refusedAddBuildsAgainNextTime();
    void resetPageBuildsAgain_data();
    void resetPageBuildsAgain();
    void cameraAfterRemovalAndSideViews();
    void gradientComposition();
    void gradientPreviewFollowsHiddenLayer();
    void pagesInTheInsertDialog();
    void viewOutlivesTheDialog_data();
    void viewOutlivesTheDialog();

private:
    // Usable only between init and cleanup; outside them m_project is null.
    ZynProject* project() const { return m_project->project(); }
    // Asked for anew on each use instead of being stored. It can be null, which
    // refusedAddBuildsAgainNextTime allows for.
    ZynModelSpaceView* view() const { return ZynInsertPreviewSupport::InsertPreviewView(); }
    // Builds a page without the real dialog. The host is filled before the page is constructed on
    // it; the page itself stays hidden and only its insert widget goes into the host's layout,
    // which is why the docking checks look at GetInsertWidget().
    template <class Page> Page* makePage(FakeInsertHost& host, const QString& name)
    {
        host.Fill(project(), name);
        auto* page = new Page(&host);
        page->hide();
        host.layout()->addWidget(page->GetInsertWidget());
        host.resize(1000, 700);
        host.show();
        return page;
    }

    std::unique_ptr<PanelProject> m_project;
    RecordingAdder m_adder;
};

// If this check fails, Qt Test skips the test functions, since they depend on these services.
void TestArrayPreview::initTestCase()
{
    QVERIFY(PrepareGroundStackServices());
}

void TestArrayPreview::init()
{
    // The window is opened before the project is created and made active; cleanup takes them down
    // in the reverse order.
    OpenCanvasWindow();
    m_project = std::make_unique<PanelProject>();
    ZynCanvasManager::GetInstance()->SetActiveProject(project());
    // Assigning a fresh recorder clears the calls and both flags of the previous test but keeps
    // the object at the same address, which the installed lambda relies on.
    m_adder = RecordingAdder();
    m_adder.Install();
}

// Qt Test calls this after a failed check too, so the hooks are cleared here and not at the end of
// the tests, where an early return would skip it.
void TestArrayPreview::cleanup()
{
    ZynInsertPreviewSupport::SetAdderForTesting({});
    // The handler set by pagesInTheInsertDialog captures a local folder by reference, so it must
    // not stay installed for the next test.
    ZynFileChooser::SetHandlerForTesting({});
    ZynRiggingExportService::SetInstanceForTesting(nullptr);
    m_project.reset();
    CloseCanvasWindow();
}

// The first ShowPreview adds the system with the arguments in the add's
// order; the second only docks the view again and re-adds the actors.
void TestArrayPreview::flownBuiltOnceAndDockedAgain()
{
    FakeInsertHost host;
    auto* page = makePage<ZynFlownLSInsert>(host, "Flown");
    page->ShowPreview();
    QCOMPARE(m_adder.calls.size(), 1);
    // A reference into the recorder's list, which a further append could invalidate; it is last
    // read before the second ShowPreview.
    const Add& call = m_adder.calls.first();
    // One leading entry plus twelve loudspeakers. The dialog test shows the same split: 13
    // elements, but a total count of 12.
    QCOMPARE(call.models.size(), 13);
    QCOMPARE(call.models.first(), QString("VRAK-Wendral"));
    // The add takes the splay with the opposite sign to the table: a table value of 2.5 is passed
    // as -2.5. Table row 1 belongs to list entry 1.
    QCOMPARE(call.splayAngles.value(1), -page->GetElementModel().index(1, 2).data(Qt::EditRole).toDouble());
    QCOMPARE(QString::fromStdString(call.layerName), project()->GetCurrentLayerName());
    QVERIFY(call.isLoudspeaker);
    QCOMPARE(call.name, QString("FLOWN_PREVIEW"));
    QVERIFY(call.anchorCentreLine);
    QCOMPARE(call.centreLines.size(), 13);
    QVERIFY(call.splayOptions.isEmpty());
    QVERIFY(!call.limitsExempt);
    QCOMPARE(call.anchorPoint, 0);
    QCOMPARE(call.systemKind, 0);
    QVERIFY(call.isPreview);
    QVERIFY(call.addToLayer);
    QVERIFY(!call.ignoreLayerLock);
    QVERIFY(!call.skipHiddenLayerQuestion);

    ZynSystemObject* preview = Preview(project(), ZynProject::FlownPreview);
    QVERIFY(preview && preview->IsPreview());
    // The project's system and the page keep differently named arrays: "FLOWN_PREVIEW" on the
    // project's anchor, "Flown" on the page's.
    QCOMPARE(preview->GetLoudSpeakerArray()->GetAnchor()->GetName(), QString("FLOWN_PREVIEW"));
    QVERIFY(page->PreviewArray());
    QCOMPARE(page->PreviewArray()->GetAnchor()->GetName(), QString("Flown"));
    QVERIFY(view() && page->GetInsertWidget()->isAncestorOf(view()));
    // The docked view alone would be blank, so the preview's first actor is looked up in the
    // renderer as well.
    QVERIFY(view()->GetRenderer()->GetViewProps()->IsItemPresent(preview->GetActorList(0).first()));
    // The flown page switches keyboard navigation off, unlike the gradient page in
    // gradientComposition.
    QVERIFY(!view()->IsKeyboardEnabled());

    // Another container takes the view; the next switch docks it back.
    QWidget elsewhere;
    auto* layout = new QVBoxLayout(&elsewhere);
    // Adding the view to this layout reparents it. `elsewhere` would delete it as a child at the
    // end of the scope, so the second ShowPreview has to take it back first.
    layout->addWidget(view());
    // Emptying the renderer makes the later presence check prove that ShowPreview adds the actors
    // again.
    view()->GetRenderer()->RemoveAllViewProps();
    QVERIFY(!page->GetInsertWidget()->isAncestorOf(view()));
    page->ShowPreview();
    // Still one call: the page kept its array, so nothing was built a second time.
    QCOMPARE(m_adder.calls.size(), 1);
    QVERIFY(page->GetInsertWidget()->isAncestorOf(view()));
    QVERIFY(view()->GetRenderer()->GetViewProps()->IsItemPresent(preview->GetActorList(0).first()));
    page->RemovePreviewObject();
    QVERIFY(!Preview(project(), ZynProject::FlownPreview));
}

void TestArrayPreview::anchorPointFollowsReference()
{
    FakeInsertHost host;
    auto* page = makePage<ZynFlownLSInsert>(host, "Flown");
    // Set before the first ShowPreview, so the reference is already part of the add's arguments
    // and not a later edit.
    page->form()->rearRefPt->setChecked(true);
    page->ShowPreview();
    QCOMPARE(m_adder.calls.last().anchorPoint, 14);
    QCOMPARE(
        Preview(project(), ZynProject::FlownPreview)->GetLoudSpeakerArray()->GetAnchor()->GetAnchorPoint(),
        14);
    // RemovePreviewObject empties the project's slot and DeletePreviewObject drops the page's
    // array. Without the second call the next ShowPreview would only dock the view again.
    page->RemovePreviewObject();
    page->DeletePreviewObject();

    page->form()->frontRefPt->setChecked(true);
    page->ShowPreview();
    // Confirms a second add took place; otherwise last() would still be the first call with anchor
    // point 14.
    QCOMPARE(m_adder.calls.size(), 2);
    QCOMPARE(m_adder.calls.last().anchorPoint, 0);
    QCOMPARE(
        Preview(project(), ZynProject::FlownPreview)->GetLoudSpeakerArray()->GetAnchor()->GetAnchorPoint(),
        0);
    page->RemovePreviewObject();
}

// A refused add leaves no array on the page and docks nothing; the next
// switch adds again.
void TestArrayPreview::refusedAddBuildsAgainNextTime()
{
    FakeInsertHost host;
    auto* page = makePage<ZynFlownLSInsert>(host, "Flown");
    m_adder.refuse = true;
    page->ShowPreview();
    QCOMPARE(m_adder.calls.size(), 1);
    QVERIFY(!page->PreviewArray());
    QVERIFY(!Preview(project(), ZynProject::FlownPreview));
    // The view may not exist at all here; if it does, it must not sit in this page.
    QVERIFY(!view() || !page->GetInsertWidget()->isAncestorOf(view()));

    m_adder.refuse = false;
    page->ShowPreview();
    // The refusal left no array behind, so the count goes from 1 to 2 without any explicit reset.
    QCOMPARE(m_adder.calls.size(), 2);
    QVERIFY(Preview(project(), ZynProject::FlownPreview));
    QVERIFY(page->GetInsertWidget()->isAncestorOf(view()));
    page->RemovePreviewObject();
}

void TestArrayPreview::resetPageBuildsAgain_data()
{
    QTest::addColumn<bool>("gradient");
    QTest::newRow("flown") << false;
    QTest::newRow("gradient") << true;
}

// The dialog reset while open (the Loudspeaker System command) drops the
// page's array but not the project's preview: the next switch removes that
// preview before it adds the new one. An add that reports success but
// leaves the slot empty keeps no array either: the next switch adds again.
void TestArrayPreview::resetPageBuildsAgain()
{
    QFETCH(bool, gradient);
    FakeInsertHost host;
    // The shared steps go through the base pointer, while PreviewArray is reached through the
    // concrete ones. Only the pointer for the current row is set; the other stays null.
    ZynLSInsertBase* page = nullptr;
    ZynFlownLSInsert* flown = nullptr;
    ZynGradientLSInsert* gradientPage = nullptr;
    if (gradient) {
        page = gradientPage = makePage<ZynGradientLSInsert>(host, "Sub");
        // findText returns -1 when the model is missing; qMax turns that into the first entry.
        // gradientComposition requires the model to be found instead.
        gradientPage->setModels(qMax(0, gradientPage->ModelCombo()->findText("420-SUBRA")));
    } else {
        page = flown = makePage<ZynFlownLSInsert>(host, "Flown");
    }
    const auto slot = gradient ? ZynProject::GradientPreview : ZynProject::FlownPreview;
    const auto hasArray = [&] {
        return gradient ? gradientPage->PreviewArray() != nullptr : flown->PreviewArray() != nullptr;
    };

    page->ShowPreview();
    QVERIFY(Preview(project(), slot));
    // Called without RemovePreviewObject, so the page has no array while the project still holds
    // the old preview.
    page->DeletePreviewObject();
    page->ShowPreview();
    QCOMPARE(m_adder.calls.size(), 2);
    // The first false is the untouched slot. The second shows that the page removed the old
    // preview before it called the add, not after.
    QCOMPARE(m_adder.slotHeld, (QList<bool> { false, false }));
    QVERIFY(Preview(project(), slot));
    QVERIFY(hasArray());
    QVERIFY(view()->GetRenderer()->GetViewProps()->IsItemPresent(
        Preview(project(), slot)->GetActorList(0).first()));

    page->RemovePreviewObject();
    page->DeletePreviewObject();
    // From here the add returns true while the slot stays empty, so the page cannot go by the
    // return value alone.
    m_adder.acceptEmpty = true;
    page->ShowPreview();
    QCOMPARE(m_adder.calls.size(), 3);
    QVERIFY(!Preview(project(), slot));
    QVERIFY(!hasArray());
    m_adder.acceptEmpty = false;
    page->ShowPreview();
    // Calls 1 and 2 came from the reset part, 3 from the empty success; the fourth shows that the
    // page did not take that success as built.
    QCOMPARE(m_adder.calls.size(), 4);
    QVERIFY(Preview(project(), slot));
    page->RemovePreviewObject();
}

// Removed: the camera stays where it was. Side views: the camera goes where
// RotatePreviewCamera puts it for pan + 90 and pan - 90.
void TestArrayPreview::cameraAfterRemovalAndSideViews()
{
    FakeInsertHost host;
    auto* page = makePage<ZynFlownLSInsert>(host, "Flown");
    page->ShowPreview();
    ZynSystemObject* preview = Preview(project(), ZynProject::FlownPreview);
    QVERIFY(preview);
    // The pan turns the preview too: its bounds are taken after.
    page->form()->toeAngle->setValue(30.0);
    // An inverted box, each minimum at the largest value and each maximum at the lowest, so that
    // the preview's real extent replaces every entry.
    double bounds[6] = { DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX };
    preview->ExpandBounds(bounds);
    // Gets the expected position from RotatePreviewCamera itself, then parks the camera at (0, 0,
    // 1). Without the parking, a button that did nothing could still pass.
    const auto expectedFor = [this, &bounds](double angle, double position[3]) {
        view()->RotatePreviewCamera(view()->GetRenderer(), bounds, angle);
        CameraPosition(view(), position);
        view()->GetRenderer()->GetActiveCamera()->SetPosition(0.0, 0.0, 1.0);
    };
    double left[3], right[3], actual[3];
    // With the pan at 30 the left view is 30 + 90 = 120 and the right view 30 - 90 = -60.
    expectedFor(120.0, left);
    expectedFor(-60.0, right);
    page->form()->leftSideView->click();
    CameraPosition(view(), actual);
    QVERIFY(SamePosition(actual, left));
    page->form()->rightSideView->click();
    CameraPosition(view(), actual);
    QVERIFY(SamePosition(actual, right));

    page->RemovePreviewObject();
    double before[3];
    CameraPosition(view(), before);
    // With no preview left, neither the camera reset nor the side view button may move the camera,
    // so the position must still equal `before`.
    page->ResetPreviewCamera();
    page->form()->leftSideView->click();
    CameraPosition(view(), actual);
    QVERIFY(SamePosition(actual, before));
}

// "420-SUBRA" with "Quantity 9": the accessory, then three groups of front,
// rear, front; the rear row's centre line is off, the front row's on.
void TestArrayPreview::gradientComposition()
{
    FakeInsertHost host;
    auto* page = makePage<ZynGradientLSInsert>(host, "Sub");
    const int index = page->ModelCombo()->findText("420-SUBRA");
    QVERIFY(index >= 0);
    page->setModels(index);
    page->form()->quantityComboBox->setCurrentText("Quantity 9");
    // The cell holds a container widget, so the toggle is searched for among its children. Row 1
    // is the rear row, column 3 its centre line switch.
    auto* rearToggle
        = page->form()->systemElements_tableWidget->cellWidget(1, 3)->findChild<QAbstractButton*>();
    QVERIFY(rearToggle);
    rearToggle->setChecked(false);

    page->ShowPreview();
    QCOMPARE(m_adder.calls.size(), 1);
    const Add& call = m_adder.calls.first();
    QCOMPARE(call.name, QString("GRADIENT_PREVIEW"));
    QCOMPARE(call.systemKind, 5);
    // One accessory entry plus the nine loudspeakers of "Quantity 9".
    QCOMPARE(call.models.size(), 10);
    QCOMPARE(call.models.first(), QString("HARL-TAMSIN-420 (420 forward)"));
    for (double splay : call.splayAngles)
        QCOMPARE(splay, 0.0);
    // Three groups of front, rear, front. Only the rear toggle was switched off, so each group
    // reads true, false, true.
    const QList<bool> facing { true, false, true, true, false, true, true, false, true };
    // mid(1) skips the accessory's entry, leaving nine values to compare.
    QCOMPARE(call.centreLines.mid(1), facing);

    const std::vector<ZynLoudSpeakerElement>& elements = page->PreviewArray()->GetElements();
    QCOMPARE(int(elements.size()), 10);
    for (size_t i = 1; i < elements.size(); ++i) {
        QCOMPARE(elements[i].GetModel(), QString("420-SUBRA"));
        // Element 0 is the accessory, so element i matches facing entry i - 1: element 2 is the
        // first rear one and expects false.
        QCOMPARE(elements[i].IsCenterLine(), facing.at(int(i) - 1));
    }
    QCOMPARE(page->PreviewArray()->GetQuantity(), QString("Quantity 9"));
    ZynSystemObject* preview = Preview(project(), ZynProject::GradientPreview);
    QVERIFY(preview);
    // The gradient page leaves the view's keyboard navigation alone.
    QVERIFY(view()->IsKeyboardEnabled());

    // A new quantity rebuilds the preview's elements at once.
    page->form()->quantityComboBox->setCurrentText("Quantity 6");
    // Read from the project's preview without another ShowPreview, so the combo box change itself
    // must have updated it.
    const std::vector<ZynLoudSpeakerElement>& rebuilt = preview->GetLoudSpeakerArray()->GetElements();
    // The accessory plus two groups of three.
    QCOMPARE(int(rebuilt.size()), 7);
    QCOMPARE(rebuilt[0].GetModel(), QString("HARL-TAMSIN-420 (420 forward)"));
    const QList<bool> six { true, false, true, true, false, true };
    for (size_t i = 1; i < rebuilt.size(); ++i)
        QCOMPARE(rebuilt[i].IsCenterLine(), six.at(int(i) - 1));
    page->RemovePreviewObject();
}

// The chosen layer takes the gradient preview even when it is hidden, with
// no question; the preview's model actors take its colour.
void TestArrayPreview::gradientPreviewFollowsHiddenLayer()
{
    FakeInsertHost host;
    auto* page = makePage<ZynGradientLSInsert>(host, "Sub");
    page->ShowPreview();
    ZynSystemObject* preview = Preview(project(), ZynProject::GradientPreview);
    QVERIFY(preview);
    ZynLayerDescription description;
    description.name = "Hidden";
    description.visible = false;
    ZynLayer* hidden = project()->GetLayerManager()->CreateLayer(description, std::string());
    QVERIFY(hidden);
    host.layers->addItem("Hidden");
    host.SetLayerName("Hidden");

    // Called directly, in place of a layer choice in the dialog; it must move the existing
    // preview, not build a new one.
    page->SetPreviewLayer();
    QCOMPARE(preview->GetLayer(), hidden);
    int coloured = 0;
    for (vtkProp* prop : preview->GetActorList(0)) {
        auto* actor = ZynActor::SafeDownCast(prop);
        // SafeDownCast gives null for props of other types, and actors that do not follow the
        // layer colour are passed over.
        if (actor && actor->GetFollowsLayerColour()) {
            QCOMPARE(actor->GetProperty()->GetColor()[0], hidden->GetColour().GetRed());
            QCOMPARE(actor->GetProperty()->GetColor()[1], hidden->GetColour().GetGreen());
            ++coloured;
        }
    }
    // Guards against a loop that compared nothing, for instance with an empty actor list.
    QVERIFY(coloured > 0);
    // An empty message list shows that no question was raised; on failure the texts are printed,
    // joined by a bar.
    QVERIFY2(m_project->messages.messages.empty(), qPrintable(m_project->messages.texts().join('|')));

    // An unknown layer name changes nothing.
    host.layers->addItem("Nowhere");
    // The name is in the host's list, but the project has no such layer, so the lookup fails and
    // the preview keeps its layer.
    host.SetLayerName("Nowhere");
    page->SetPreviewLayer();
    QCOMPARE(preview->GetLayer(), hidden);
    page->RemovePreviewObject();
}

// The real dialog: a page switch builds the flown preview and its status; a
// table edit rebuilds the preview at once; the report button writes through
// the service; the gradient page then gets its own preview.
void TestArrayPreview::pagesInTheInsertDialog()
{
    RecordingService service;
    ZynRiggingExportService::SetInstanceForTesting(&service);
    QTemporaryDir folder;
    ZynFileChooser::SetHandlerForTesting(
        [&folder](const ZynFileChooser::Request&) { return folder.filePath("r.xlsx"); });

    ZynLSInsert dialog;
    dialog.ApplyProjectMode(0);
    dialog.RefreshLayers();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* chooser = dialog.findChild<QComboBox*>("pageSwitch");
    // Changing the text is what triggers the page switch; the test never calls ShowPreview here.
    chooser->setCurrentText("Flown Loudspeaker System");
    auto* page = dynamic_cast<ZynFlownLSInsert*>(dialog.GetCurrentPage());
    QVERIFY(page);
    ZynSystemObject* preview = Preview(project(), ZynProject::FlownPreview);
    QVERIFY(preview);
    // Thirteen elements against a total of 12 below: the leading element is not counted as a
    // loudspeaker.
    QCOMPARE(int(preview->GetLoudSpeakerArray()->GetElements().size()), 13);
    QCOMPARE(page->form()->ecCountTotal->text(), QString("12"));
    QVERIFY(page->form()->totalWeightLabel->text().endsWith(" kg"));

    page->form()->deleteElementFlownLS->click();
    // The same preview pointer is read again, so the edit must change the existing system and not
    // replace it.
    QCOMPARE(int(preview->GetLoudSpeakerArray()->GetElements().size()), 12);
    QCOMPARE(page->form()->ecCountTotal->text(), QString("11"));

    // Drops anything logged before, so that only the button's own calls are compared.
    service.log.clear();
    dialog.findChild<QPushButton*>("riggingReportBtn")->click();
    const QString file = folder.filePath("r.xlsx");
    // One click makes three calls in this order: the report with pass 1, the script, then the
    // report with pass 0. The script gets the path without its extension, so /tmp/a/r.xlsx becomes
    // /tmp/a/r.
    QCOMPARE(service.log,
        (QStringList { "report 1 " + file, "script " + folder.path() + "/r", "report 0 " + file }));

    chooser->setCurrentText("Gradient Flown Subwoofer Array");
    QVERIFY(Preview(project(), ZynProject::GradientPreview));
    // Closing alone must empty both slots; the dialog object is still alive when they are checked.
    dialog.close();
    QVERIFY(!Preview(project(), ZynProject::FlownPreview));
    QVERIFY(!Preview(project(), ZynProject::GradientPreview));
}

// One row per page, with the page switch's entry text as both the data and the row name.
void TestArrayPreview::viewOutlivesTheDialog_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : { "Flown Loudspeaker System", "Gradient Flown Subwoofer Array",
             "N-Point Source Array System", "Point Source Array System", "VESK Loudspeaker System" })
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// The shared preview view stays the canvas manager's whichever page holds
// it when the dialog goes.
void TestArrayPreview::viewOutlivesTheDialog()
{
    QFETCH(QString, kind);
    // A QPointer turns null when its object is destroyed, so the check after the dialog's scope
    // can detect a deleted view instead of reading a dangling pointer.
    QPointer<ZynModelSpaceView> shared = view();
    QVERIFY(shared);
    {
        // The inner scope destroys the dialog, and with it any view that is still its child.
        ZynLSInsert dialog;
        dialog.ApplyProjectMode(0);
        dialog.RefreshLayers();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.findChild<QComboBox*>("pageSwitch")->setCurrentText(kind);
        dialog.close();
    }
    QVERIFY(shared);
    // A view without a parent passes. With one, the top-level window above it must not be an
    // insert dialog.
    QVERIFY(!shared->parentWidget() || !shared->window()->inherits("ZynLSInsert"));
}

int main(int argc, char** argv)
{
    // Runs before QApplication is constructed, so nothing in it may rely on an application object.
    // QTEST_MAIN would leave no place for this step.
    ZynApplicationSetup::PrepareApplication();
    QApplication app(argc, argv);
    TestArrayPreview test;
    // qExec returns the number of failed tests, so the process exits with 0 only when all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_arraypreview.moc"
