// The properties tab under Xvfb with the real canvas manager: its form, the
// type layouts under the view tools, live edits within the model-space
// limits, insertion of primitives and the Tab-key wrap.
#include "fixtures/PanelProjectFixture.h"

#include "panels/ZynIAdvancedProperties.h"
#include "panels/ZynPropertiesTab.h"
#include "panels/ZynTableSpinBox.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/FocusForwarder.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynExtrudeModifierProperties.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynOffsetModifierProperties.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkRenderer.h>

#include <memory>

namespace {

// Records what the tab asks of the advanced-properties window.
class FakeAdvancedProperties : public ZynIAdvancedProperties
{
public:
    // The tests choose the object being edited by setting the field behind this getter. With null
    // the tab has no object to edit, which is the state at the start of each test.
    ZynObject* GetCurrentObject() const override { return current; }
    void LoadPrimitive(ZynObject*) override { calls << QStringLiteral("LoadPrimitive"); }
    void Reset() override { calls << QStringLiteral("Reset"); }
    void ShowPreviewActors() override { calls << QStringLiteral("ShowPreviewActors"); }
    void RemovePreviewActors(bool) override { calls << QStringLiteral("RemovePreviewActors"); }
    void RenderPreview() override { calls << QStringLiteral("RenderPreview"); }
    void insertElementGeometry() override { calls << QStringLiteral("insertElementGeometry"); }
    void deleteElementGeometry() override { calls << QStringLiteral("deleteElementGeometry"); }
    void selectFreeDrawTableRow(int) override { calls << QStringLiteral("selectFreeDrawTableRow"); }
    void SetCurrentFreeDrawRow(const QModelIndex&) override
    {
        // Just the method name is recorded, not the arguments, so the tests can check which calls
        // came, how often and in what order.
        calls << QStringLiteral("SetCurrentFreeDrawRow");
    }
    void updateFreeDrawPointValue(double, int, int) override
    {
        calls << QStringLiteral("updateFreeDrawPointValue");
    }
    void ValidateFreeDrawPoints() override { calls << QStringLiteral("ValidateFreeDrawPoints"); }

    // The pointer is borrowed from the project. It must not be used after the project is gone,
    // which is why init replaces the whole fake before the next test.
    ZynObject* current = nullptr;
    QStringList calls;
};

// A canvas without windows that records the pressure maps it is asked to remove.
class PressureCanvas : public ZynCanvasManager
{
public:
    // Construction puts this canvas in place of the shared instance and destruction takes it out
    // again, so the lifetime of the local variable bounds the replacement.
    PressureCanvas() { SetInstanceForTesting(this); }
    ~PressureCanvas() override { SetInstanceForTesting(nullptr); }
    // The single and the list form write to the same list, so a test need not know which one the
    // tab uses.
    void RemovePressureMap(const QString& id) override { removed << id; }
    void RemovePressureMaps(const QStringList& ids) override { removed << ids; }

    QStringList removed;
};

// The text is compared character by character with the warning on show, so a change of wording has
// to be made in both places.
const char* const kOutOfBounds = "The selected value would exceed the defined boundaries. Please choose a "
                                 "different value or extend the axis limits within the Project Settings.";

} // namespace

// QObject has to stay the first base class, as moc requires. The canvas fixture is a private base
// that lends its functions for opening and closing the window.
class TestPropertiesTab : public QObject, private CanvasWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls init and cleanup around each test function and around each row of a
    // data-driven one, so the tests share neither tab nor project.
    void init();
    void cleanup();
    void formRanges_data();
    void formRanges();
    void formTextsAndGroups();
    void constructionState();
    void typeLayouts_data();
    void typeLayouts();
    void toolLayouts();
    void defaultsInMillimetres();
    void ellipseUsesDiameterFields();
    void liveEditStoresMetres();
    void editWithoutObjectChangesNothing();
    void editRemovesPressureMap();
    void editOutOfLimitsRestores();
    void settersAndFreeDrawing();
    void insertOutsideLimits();
    void insertCuboid();
    void insertEllipse();
    void insertIntoLockedLayer();
    void tabWrap();
    void linearExtrusion();
    void angularExtrusionFocus_data();
    void angularExtrusionFocus();
    void extrusionGroupsAndOffset();
    void modifierFieldsFollowUnit();
    void sliderFactor();
    void pointsTableDelete();
    void pointsTableAddDuplicateOrigin();
    void pointsTableVisualAid();
    void pointsTableModeSwitchInMillimetres();
    void pointsTableTabWrap();
    void pointsTableLoadAndOutsideEdit();
    void pointsTableMarker();
    void scaleCuboid();
    void scaleProportionalAndUniform();
    void scaleRectangleHidesZAndRotatePanel();
    void scaleCylinderTrapezoidEllipse();
    void scaleBasesOfShownEllipseAndGivenObject();
    void scaleFreeDraw();

private:
    ZynPropertiesTab* tab() const { return m_tab.get(); }
    template <typename T> T* field(const char* name) const
    {
        // The search covers the whole widget tree and matches both object name and type. A box
        // asked for under the wrong class counts as missing.
        T* widget = m_tab->findChild<T*>(QString::fromLatin1(name));
        // A missing widget ends the program at once with its name, so callers may use the result
        // without a null check.
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    ZynDoubleSpinBox* spin(const char* name) const { return field<ZynDoubleSpinBox>(name); }
    // This asks for the widget's own hidden flag and not for isVisible, which would be false for
    // every child of a tab that is not on screen. The layout tests can thus run without showing
    // the tab.
    bool shown(const char* name) const { return !field<QWidget>(name)->isHidden(); }
    ZynProject* project() const { return m_project->project(); }
    // The list belongs to the project fixture and starts empty with each test, so counts and
    // back() refer to messages of the running test.
    const std::vector<ScriptedMessages::Message>& messages() const { return m_project->messages.messages; }
    ZynObject* AddCuboid();
    int ObjectCount() const;
    // The object last inserted into the current layer.
    ZynObject* lastInserted() const
    {
        // The count is checked first because back() on an empty list is undefined.
        ZynLayer* layer = project()->GetLayerManager()->GetCurrentLayer();
        return layer->GetObjectCount() ? layer->GetObject(layer->GetInsertionObjectIDList().back()) : nullptr;
    }
    // A cuboid of depth 5, width 10 and height 2 m, current and captured for
    // scaling, with metres as the display unit.
    // A picked, current free draw with the points of `points` (metres) and
    // the same points in the table (display unit, millimetres).
    ZynObject* PrepareFreeDraw(const QList<double>& points);
    QStringList RowLabels() const;
    // Shows the tab with its points table on screen and makes it active.
    bool ShowFreeDrawTable();
    ZynObject* PrepareScaledCuboid(ZYN_OBJECT_TYPE recordType = ZYN_CUBOID);

    // The tab is released before the project in cleanup; keep that order if members are added that
    // depend on either.
    std::unique_ptr<PanelProject> m_project;
    std::unique_ptr<ZynPropertiesTab> m_tab;
    // Each new tab receives the address of this member, so the fake has to outlive the tab.
    FakeAdvancedProperties m_advanced;
};

void TestPropertiesTab::initTestCase()
{
    QVERIFY(PreparePanelServices());
    ZynLogWriter::GetWriter()->Init();
}

void TestPropertiesTab::init()
{
    // The window is opened first, so that a canvas manager with a view exists when the project is
    // activated and the tab is built.
    OpenCanvasWindow(QSize(1200, 800));
    m_project = std::make_unique<PanelProject>();
    QVERIFY(project());
    // The project applies the application's units and limits; the tests work
    // in millimetres within 100 m.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    // The limits are in metres whatever the display unit. A position of 100 m therefore reads
    // 100000 in the fields.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynCanvasManager::GetInstance()->SetActiveProject(project());
    // This clears the recorded calls and the current object of the previous test, whose project no
    // longer exists.
    m_advanced = FakeAdvancedProperties();
    // The tab is built after the unit is set, because its labels take the unit that is current at
    // construction.
    m_tab = std::make_unique<ZynPropertiesTab>();
    m_tab->SetAdvancedProperties(&m_advanced);
    // The main window's part: the project applies an announced record to the
    // edited object (and records it for undo); the tab leaves the object as
    // it was.
    QObject::connect(m_tab.get(), &ZynPropertiesTab::propertiesChanged, m_tab.get(),
        [this](ZynPrimitiveProperties* properties) {
            // Without a current object an announcement has no receiver, for example when defaults
            // are loaded into an empty form.
            if (!m_advanced.current)
                return;
            // ApplyPropertiesToPickedObject works on the picked objects. The current object is
            // therefore picked just for the call, and the previous selection is put back so that
            // an edit does not change it.
            const QStringList picked = project()->GetPickedObjectIds();
            project()->SetPickedObjectIds({ m_advanced.current->GetGUID() });
            project()->ApplyPropertiesToPickedObject(properties);
            project()->SetPickedObjectIds(picked);
        });
}

void TestPropertiesTab::cleanup()
{
    // The tab goes first, while the canvas and the project that it works with are still there.
    m_tab.reset();
    CloseCanvasWindow();
    m_project.reset();
    // The unit is global state that outlives the test, so it is set back to metres.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

ZynObject* TestPropertiesTab::AddCuboid()
{
    // The request carries just the type. The sizes come from the record of the panel, so the
    // cuboid defaults of 10 m width, 5 m depth and 2 m height are loaded there first.
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    ZynPrimitiveProperties* defaults = ZynPrimitiveProperties::CreateDefault(ZYN_CUBOID);
    tab()->ApplyPrimitiveProperties(defaults);
    // The caller owns the record that CreateDefault returns; the panel has taken over the values
    // by now.
    delete defaults;
    // The result is null when the project did not add the object, so callers check it before use.
    return project()->GetObject(project()->AddObject(request).id);
}

int TestPropertiesTab::ObjectCount() const
{
    // Only the current layer is counted, which is where an insertion goes.
    return project()->GetLayerManager()->GetCurrentLayer()->GetObjectCount();
}

void TestPropertiesTab::formRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");
    // Each row is named after its widget, so a failure report names the box at fault.
    for (const char* name : { "lineEditXPos", "lineEditYPos", "lineEditZPos" })
        QTest::newRow(name) << QString(name) << -999999.99 << 10000000.99 << 3;
    for (const char* name : { "lineEditXRot", "lineEditYRot", "lineEditZRot", "angleSpinBox" })
        QTest::newRow(name) << QString(name) << -360.0 << 360.0 << 2;
    QTest::newRow("lengthSpinBox") << QStringLiteral("lengthSpinBox") << 0.1 << 10000000.0 << 2;
    // The lower bound of 0.1 keeps sizes above zero. These boxes have three decimals, while
    // lengthSpinBox above has two.
    for (const char* name : { "depthSpinBox", "WidthSpinBox", "rearWidthSpinBox", "radiusSpinBox",
             "heightSpinBox", "segmentLenSpinBox", "totalAngleSpinBox" })
        QTest::newRow(name) << QString(name) << 0.1 << 10000000.0 << 3;
    QTest::newRow("extrudeAlongLenthLineEdit")
        << QStringLiteral("extrudeAlongLenthLineEdit") << -1000000.99 << 1000000.99 << 2;
    // The zenith angle covers half a turn from 0 to 180, and the azimuth below covers the full
    // turn from -180 to 180.
    QTest::newRow("extrudeAlongZenithalLineEdit")
        << QStringLiteral("extrudeAlongZenithalLineEdit") << 0.0 << 180.0 << 2;
    QTest::newRow("extrudeAlongAzimuthLineEdit")
        << QStringLiteral("extrudeAlongAzimuthLineEdit") << -180.0 << 180.0 << 2;
    for (const char* name : { "extrudeRefPointXValue", "extrudeRefPointYValue", "extrudeRefPointZValue" })
        QTest::newRow(name) << QString(name) << -99999.99 << 99999.99 << 2;
    for (const char* name : { "offsetXLineEdit", "offsetYLineEdit", "offsetZLineEdit" })
        QTest::newRow(name) << QString(name) << -99999.0 << 99999.0 << 2;
}

// Read with metres current: distance boxes report their range in the display unit.
void TestPropertiesTab::formRanges()
{
    QFETCH(QString, name);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // A second tab is built after the switch to metres, because the one from init was set up in
    // millimetres.
    ZynPropertiesTab fresh;
    auto* box = fresh.findChild<ZynDoubleSpinBox*>(name);
    QVERIFY(box);
    // QTEST compares with the column of that name in the current data row.
    QTEST(box->minimum(), "minimum");
    QTEST(box->maximum(), "maximum");
    QTEST(box->decimals(), "decimals");
    QCOMPARE(box->alignment(), Qt::AlignCenter);
    QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
}

void TestPropertiesTab::formTextsAndGroups()
{
    QCOMPARE(tab()->objectName(), QStringLiteral("ZynPropertiesTab"));
    QCOMPARE(tab()->windowTitle(), QStringLiteral("Form"));
    auto* axis = field<ZynCustomComboBox>("linearExtrudeRB");
    QCOMPARE(axis->count(), 3);
    QCOMPARE(axis->itemText(2), QStringLiteral("Z_Axis"));
    // Despite its name this widget is a combo box, so it has to be looked up as one.
    auto* triangle = field<QComboBox>("triTypeSpinBox");
    QCOMPARE(triangle->itemText(0), QStringLiteral("Isoceles"));
    QCOMPARE(triangle->itemText(1), QStringLiteral("Right Angled"));
    QCOMPARE(triangle->itemText(2), QStringLiteral("Equilateral"));
    auto* table = field<QTableWidget>("freeDrawGeometryTable");
    QCOMPARE(table->columnCount(), 4);
    // The table starts without rows. Its first column has no heading because it holds the point
    // labels such as P1.
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QString());
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("Z"));
    QCOMPARE(table->accessibleName(), QStringLiteral("insertGeometryTable"));
    // The accessible name differs from the object name. The two are set independently, so renaming
    // one leaves the other.
    QCOMPARE(field<QPushButton>("deleteElementGeometry")->accessibleName(),
        QStringLiteral("insertDeleteRowButton"));
    QCOMPARE(field<QPushButton>("applyPrimitive")->text(), QStringLiteral("Insert"));
    QCOMPARE(field<QFrame>("rearWidthWidget")->frameShape(), QFrame::Box);
    QVERIFY(spin("lineEditXPos")->precisionStepping());
    QCOMPARE(spin("WidthSpinBox")->suffix(), QString());
    for (const char* name : { "ScaleSliderX", "ScaleSliderY", "ScaleSliderZ" }) {
        auto* slider = field<QSlider>(name);
        // The range matches the domain of SliderScaleFactor, where -90 gives a tenth and 90 the
        // tenfold size.
        QCOMPARE(slider->minimum(), -90);
        QCOMPARE(slider->maximum(), 90);
        QVERIFY(slider->styleSheet().contains(QStringLiteral(":/Images/slider.png")));
    }

    // The two radio pairs are exclusive.
    auto* linear = field<QRadioButton>("radioButton_3");
    auto* angular = field<QRadioButton>("angularExtrusionRB");
    QVERIFY(linear->isChecked());
    angular->click();
    QVERIFY(!linear->isChecked());
    auto* object = field<QRadioButton>("ObjectUCS");
    // The object axes are still selected after the click on the angular option, which shows that
    // the two pairs do not share one exclusive group.
    QVERIFY(object->isChecked());
    field<QRadioButton>("ModelViewUCS")->click();
    QVERIFY(!object->isChecked());
}

void TestPropertiesTab::constructionState()
{
    // The constructor registers the panel's own record with the mapper. It is compared by address,
    // so later edits in the panel are seen there directly.
    QCOMPARE(ZynObjectPropertiesMapper::GetInstance()->GetCurrentProperties(), tab()->GetPanelProperties());
    QCOMPARE(tab()->GetPanelProperties()->GetType(), ZYN_NONE_OBJECT);
    // These widgets wait for an object type, a tool or a mode and must not show in an empty form.
    for (const char* name :
        { "positionNrotation", "lengthWidget", "depthWidget", "xyzWidget", "freeDrawWidget", "imageWidget",
            "RotateWidget", "ScaleWidget", "extrudeRefPointZValue", "label_31" })
        QVERIFY2(!shown(name), name);
    // The linear option is the default, so the sweep angle is locked and the length is open.
    QVERIFY(!field<QWidget>("angleSpinBox")->isEnabled());
    QVERIFY(field<QWidget>("extrudeAlongLenthLineEdit")->isEnabled());
    QCOMPARE(field<QLabel>("label_10")->text(), QStringLiteral("Position (mm)"));
    QCOMPARE(field<QLabel>("widthUnitLabel")->text(), QStringLiteral("mm"));
    QCOMPARE(field<QLabel>("offsetZLabel")->text(), QStringLiteral("mm"));

    // A destroyed tab leaves no dangling record for new objects.
    {
        ZynPropertiesTab other;
    }
    // The result is null and not the record of m_tab, although that tab still lives. The mapper
    // does not return to an earlier record when the newer tab goes away.
    QCOMPARE(ZynObjectPropertiesMapper::GetInstance()->GetCurrentProperties(), nullptr);
}

void TestPropertiesTab::typeLayouts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("panel");
    const QStringList none;
    // The types are given as plain numbers of ZYN_OBJECT_TYPE, so renumbering the enumeration
    // would break these rows. The list names the rows that must show.
    QTest::newRow("cuboid") << 2 << QStringList { "depthWidget", "widthWidget", "heightWidget" } << true
                            << true;
    QTest::newRow("cylinder") << 5 << QStringList { "heightWidget", "radiusWidget" } << true << true;
    QTest::newRow("rectangle") << 6 << QStringList { "widthWidget", "depthWidget" } << true << true;
    QTest::newRow("half octagon") << 9 << QStringList { "widthWidget", "heightWidget" } << true << true;
    QTest::newRow("trapezoid") << 11
                               << QStringList { "widthWidget", "heightWidget", "rearWidthWidget",
                                      "depthWidget" }
                               << true << true;
    QTest::newRow("ellipse") << 15 << QStringList { "segmentWidget", "totAngleWidget" } << true << true;
    // A linear extrusion shows the panel without a size row or a picture. The next two rows are
    // the reverse, a picture without the panel.
    QTest::newRow("linear extrusion") << 27 << none << false << true;
    QTest::newRow("loudspeaker system") << 20 << none << true << false;
    QTest::newRow("dxf model") << 0 << none << true << false;
}

// Rows shown per type under the select tool; every other row stays hidden.
void TestPropertiesTab::typeLayouts()
{
    QFETCH(int, type);
    QFETCH(QStringList, rows);
    // The tool has to be set before the layout call, which reads it to choose the panels. Under
    // another tool the same type would show the rotate or the scale panel.
    ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)->SetActiveTool(ZYN_TOOL_SELECT);
    tab()->SetupForPrimitiveType(ZYN_OBJECT_TYPE(type), false);
    // Each of the nine rows is checked in both directions, so a row that should be hidden fails
    // the test just as a missing one does.
    for (const char* name : { "lengthWidget", "depthWidget", "widthWidget", "rearWidthWidget", "radiusWidget",
             "heightWidget", "segmentWidget", "totAngleWidget", "triTypeWidget" })
        QCOMPARE(shown(name), rows.contains(QString::fromLatin1(name)));
    QTEST(shown("propertyImage"), "picture");
    QTEST(shown("propertiesWidget"), "panel");
    QVERIFY(!shown("extrudeWidget"));
    QVERIFY(!shown("offsetWidget"));
    // A picture is demanded just for the types with size rows; for the others the test checks that
    // the button shows, not that it has an icon.
    if (!rows.isEmpty())
        QVERIFY(!field<QPushButton>("propertyImage")->icon().pixmap(75, 75).isNull());
    if (type == ZYN_TRAPEZOID) {
        QCOMPARE(field<QLabel>("widthLabel")->text(), QStringLiteral("W1"));
        QCOMPARE(field<QLabel>("rearWidthLabel")->text(), QStringLiteral("W2"));
    }
    // The ellipse borrows the segment and total angle rows for its two diameters, which is why
    // their labels change.
    if (type == ZYN_ELLIPSE) {
        QCOMPARE(field<QLabel>("segmentLenlabel")->text(), QStringLiteral("D1"));
        QCOMPARE(field<QLabel>("totalAngleLabel")->text(), QStringLiteral("D2"));
    }
}

// Rotate shows only the rotate panel, scale only the scale panel; the scale
// tool refuses a loudspeaker system; the record flag locks X, Y and rotations.
void TestPropertiesTab::toolLayouts()
{
    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0);
    const char* panels[]
        = { "extrudeWidget", "offsetWidget", "propertiesWidget", "RotateWidget", "ScaleWidget" };
    // The names come back in the order of the array, so the result can be compared as a whole. An
    // unexpected extra panel then fails too.
    auto visiblePanels = [&] {
        QStringList names;
        for (const char* name : panels)
            if (shown(name))
                names << QString::fromLatin1(name);
        return names;
    };
    view->SetActiveTool(ZYN_TOOL_ROTATE);
    tab()->SetupForPrimitiveType(ZYN_CUBOID, false);
    QCOMPARE(visiblePanels(), QStringList { "RotateWidget" });
    // In this program the move tool is the one that brings up the scale panel.
    view->SetActiveTool(ZYN_TOOL_MOVE);
    tab()->SetupForPrimitiveType(ZYN_CUBOID, false);
    QCOMPARE(visiblePanels(), QStringList { "ScaleWidget" });
    QVERIFY(messages().empty());

    QSignalSpy escape(tab(), &ZynPropertiesTab::escKeyEnabled);
    // The move tool is still active here. The refusal sends one escape signal and one warning
    // without a title.
    tab()->SetupForPrimitiveType(ZYN_SYSTEM_OBJECT, false);
    QCOMPARE(escape.count(), 1);
    QCOMPARE(messages().size(), size_t(1));
    QCOMPARE(messages()[0].type, ZYN_MESSAGE_WARNING);
    QCOMPARE(messages()[0].text, QStringLiteral("Scaling for system object is not available"));
    QCOMPARE(messages()[0].title, QString());

    view->SetActiveTool(ZYN_TOOL_SELECT);
    // The second argument is the lock flag. Z stays open under it, so the height of a locked
    // object can still be set.
    tab()->SetupForPrimitiveType(ZYN_CUBOID, true);
    for (const char* name :
        { "lineEditXPos", "lineEditYPos", "lineEditXRot", "lineEditYRot", "lineEditZRot" })
        QVERIFY2(spin(name)->isReadOnly(), name);
    QVERIFY(!spin("lineEditZPos")->isReadOnly());
    // The same call with false must lift the lock again, since the fields are reused for the next
    // object.
    tab()->SetupForPrimitiveType(ZYN_CUBOID, false);
    QVERIFY(!spin("lineEditXPos")->isReadOnly());
}

void TestPropertiesTab::defaultsInMillimetres()
{
    QSignalSpy changed(tab(), &ZynPropertiesTab::propertiesChanged);
    tab()->SetupForPrimitiveType(ZYN_CUBOID, false);
    std::unique_ptr<ZynPrimitiveProperties> defaults(ZynPrimitiveProperties::CreateDefault(ZYN_CUBOID));
    tab()->ApplyPrimitiveProperties(defaults.get());
    // The record is in metres and the boxes show the display unit: 10 m becomes 10000 mm.
    QCOMPARE(spin("WidthSpinBox")->value(), 10000.0);
    // Millimetres are shown without decimals, whereas formRanges expects three for the same box in
    // metres.
    QCOMPARE(spin("WidthSpinBox")->decimals(), 0);
    QCOMPARE(spin("depthSpinBox")->value(), 5000.0);
    QCOMPARE(spin("heightSpinBox")->value(), 2000.0);
    // Several boxes change during the load, yet a single signal goes out. The boxes must not
    // announce their values one by one.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(tab()->GetPanelProperties()->GetType(), ZYN_CUBOID);
}

// Width and depth travel through D1 and D2; loading never edits the object.
void TestPropertiesTab::ellipseUsesDiameterFields()
{
    ZynObject* cuboid = AddCuboid();
    QVERIFY(cuboid);
    // The value is planted before there is a current object, so it reaches no object. It serves as
    // a marker that loading an ellipse must leave alone.
    spin("WidthSpinBox")->setValue(1234);
    m_advanced.current = cuboid;
    const float width = cuboid->GetProperties()->GetWidth();
    QSignalSpy changed(tab(), &ZynPropertiesTab::propertiesChanged);
    ZynPrimitiveProperties ellipse;
    ellipse.SetType(ZYN_ELLIPSE);
    ellipse.SetWidth(8.0f);
    ellipse.SetDepth(3.0f);
    tab()->onObjectPropertiesUpdated(&ellipse, false);
    // The width of 8 m appears as D1 in the segment box and the depth of 3 m as D2 in the total
    // angle box.
    QCOMPARE(spin("segmentLenSpinBox")->value(), 8000.0);
    QCOMPARE(spin("totalAngleSpinBox")->value(), 3000.0);
    QCOMPARE(spin("WidthSpinBox")->value(), 1234.0);
    // Unlike ApplyPrimitiveProperties, this load is silent. A signal here would write the
    // ellipse's sizes into the current cuboid.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(cuboid->GetProperties()->GetWidth(), width);
}

void TestPropertiesTab::liveEditStoresMetres()
{
    ZynObject* cuboid = AddCuboid();
    QVERIFY(cuboid);
    m_advanced.current = cuboid;
    // The mapper passes the record on to the tab, so this takes the route of a real selection and
    // does not call the tab directly.
    ZynObjectPropertiesMapper::GetInstance()->NotifyPropertiesUpdated(cuboid->GetProperties(), false);
    QCOMPARE(spin("WidthSpinBox")->value(), 10000.0);
    QSignalSpy changed(tab(), &ZynPropertiesTab::propertiesChanged);
    // The edit travels from the box to the panel's record, then by propertiesChanged to the
    // handler from init, which applies it to the object. On the way 5000 mm becomes 5 m.
    spin("WidthSpinBox")->setValue(5000);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(cuboid->GetProperties()->GetWidth(), 5.0f);
    // The panel's record has to agree with the object, because the next insertion or edit starts
    // from it.
    QCOMPARE(tab()->GetPanelProperties()->GetWidth(), 5.0f);
    QVERIFY(m_advanced.calls.contains(QStringLiteral("RenderPreview")));
}

void TestPropertiesTab::editWithoutObjectChangesNothing()
{
    std::unique_ptr<ZynPrimitiveProperties> defaults(ZynPrimitiveProperties::CreateDefault(ZYN_CUBOID));
    tab()->ApplyPrimitiveProperties(defaults.get());
    // The spy is created after the defaults are loaded, as that load sends a signal of its own.
    QSignalSpy changed(tab(), &ZynPropertiesTab::propertiesChanged);
    spin("WidthSpinBox")->setValue(5000);
    spin("lineEditXPos")->setValue(2000);
    QCOMPARE(changed.count(), 0);
    // The boxes now show new values but the record keeps the default of 10 m and the position 0.
    // Without an object the typed values are not taken over at this point.
    QCOMPARE(tab()->GetPanelProperties()->GetWidth(), 10.0f);
    QCOMPARE(tab()->GetPanelProperties()->GetX(), 0.0f);
    QVERIFY(m_advanced.calls.isEmpty());
}

// An accepted edit of an object with a prediction face drops its pressure map.
void TestPropertiesTab::editRemovesPressureMap()
{
    ZynObject* cuboid = AddCuboid();
    QVERIFY(cuboid);
    m_advanced.current = cuboid;
    tab()->onObjectPropertiesUpdated(cuboid->GetProperties(), false);
    // The replacement is installed after the load, so it records just what the two edits below
    // cause.
    PressureCanvas canvas;
    spin("heightSpinBox")->setValue(3000);
    // The cuboid has no prediction face yet, so an accepted edit asks for no removal.
    QVERIFY(canvas.removed.isEmpty());
    cuboid->SetFacePredictionState(0, 1, 0.0, false, false);
    QVERIFY(cuboid->HasPredictionFace());
    // The value has to differ from the 3000 before, since a spin box does not report a change when
    // the same value is set again.
    spin("heightSpinBox")->setValue(4000);
    // The whole list is compared, so the map is requested for removal once and for this object
    // alone.
    QCOMPARE(canvas.removed, QStringList { cuboid->GetGUID() });
    QCOMPARE(cuboid->GetProperties()->GetHeight(), 4.0f);
}

void TestPropertiesTab::editOutOfLimitsRestores()
{
    ZynObject* cuboid = AddCuboid();
    QVERIFY(cuboid);
    m_advanced.current = cuboid;
    tab()->onObjectPropertiesUpdated(cuboid->GetProperties(), false);
    const float x = cuboid->GetProperties()->GetX();
    QSignalSpy changed(tab(), &ZynPropertiesTab::propertiesChanged);
    spin("lineEditXPos")->setValue(500000); // 500 m, limits at 100 m
    // The limits are checked before the announcement. A refused value is not announced, so neither
    // the object nor the undo history sees it.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(messages().size(), size_t(1));
    QCOMPARE(messages()[0].type, ZYN_MESSAGE_WARNING);
    QCOMPARE(messages()[0].text, QString::fromLatin1(kOutOfBounds));
    QCOMPARE(messages()[0].title, QStringLiteral("Object out of bounds"));
    QCOMPARE(cuboid->GetProperties()->GetX(), x);
    // Object, panel record and box have to return to the same position, or the next edit of
    // another field would bring the refused value back.
    QCOMPARE(tab()->GetPanelProperties()->GetX(), x);
    QCOMPARE(spin("lineEditXPos")->value(), double(x) * 1000.0);

    // A size can break the limits as well, without a move: 9000000 mm is 9000 m in a space of 200
    // m. The width goes back to 10 m, shown as 10000.
    spin("WidthSpinBox")->setValue(9000000); // 9 km wide
    QCOMPARE(cuboid->GetProperties()->GetWidth(), 10.0f);
    QCOMPARE(spin("WidthSpinBox")->value(), 10000.0);
}

// Setters take the display unit; SetPosition is ignored while an outline is drawn.
void TestPropertiesTab::settersAndFreeDrawing()
{
    QSignalSpy changed(tab(), &ZynPropertiesTab::propertiesChanged);
    // The last argument decides whether the change is announced. With false the record and the
    // boxes are updated silently, as the count of 0 below shows.
    tab()->SetPosition(1000, 2000, 3000, false);
    QCOMPARE(tab()->GetPanelProperties()->GetY(), 2.0f);
    QCOMPARE(spin("lineEditZPos")->value(), 3000.0);
    QCOMPARE(changed.count(), 0);
    tab()->SetRotation(10, 20, 30, true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(spin("lineEditYRot")->value(), 20.0);
    tab()->SetDimensions(1000, 2000, 3000, 4000, 5000, 6000, 7000, ZYN_ELLIPSE, false);
    // For an ellipse the width comes from the seventh argument and the depth from the sixth. The
    // seven values all differ, so a mix-up of arguments would be seen.
    QCOMPARE(tab()->GetPanelProperties()->GetWidth(), 7.0f);
    QCOMPARE(tab()->GetPanelProperties()->GetDepth(), 6.0f);
    QCOMPARE(tab()->GetPanelProperties()->GetRearWidth(), 5.0f);

    ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)->SetActiveTool(ZYN_TOOL_FREE_DRAWING);
    tab()->SetPosition(9000, 9000, 9000, true);
    // X is still the 1 m of the first call, and the signal count is still the 1 from SetRotation.
    // The call is dropped as a whole although it asked for an announcement.
    QCOMPARE(tab()->GetPanelProperties()->GetX(), 1.0f);
    QCOMPARE(changed.count(), 1);

    // Without a canvas the tool counts as any other: nothing is blocked.
    ZynCanvasManager::DeleteInstance();
    // The same call now passes, and 9000 mm arrives as 9 m. The tab has to cope with a missing
    // canvas manager here and in the layout call below.
    tab()->SetPosition(9000, 9000, 9000, true);
    QCOMPARE(tab()->GetPanelProperties()->GetX(), 9.0f);
    tab()->SetupForPrimitiveType(ZYN_CUBOID, false);
    QVERIFY(shown("propertiesWidget"));
    QVERIFY(!shown("RotateWidget"));
}

void TestPropertiesTab::insertOutsideLimits()
{
    tab()->SetupForPrimitiveType(ZYN_CUBOID, false);
    // With no current object the field accepts 200 m, because the limits are not checked until the
    // insertion.
    spin("lineEditXPos")->setValue(200000); // 200 m
    const int before = ObjectCount();
    QSignalSpy select(tab(), &ZynPropertiesTab::selectObject);
    field<QPushButton>("applyPrimitive")->click();
    QCOMPARE(ObjectCount(), before);
    // No object was created, so no selection may be announced.
    QCOMPARE(select.count(), 0);
    QCOMPARE(messages().size(), size_t(1));
    QCOMPARE(
        messages()[0].text, QStringLiteral("Primitives cannot be inserted outside Model View Axis Limits"));
    // The typed value stays so that it can be corrected, unlike an edit of an existing object,
    // where the old value returns.
    QCOMPARE(spin("lineEditXPos")->value(), 200000.0);

    // The refused insert took no name: the next one is still the first.
    spin("lineEditXPos")->setValue(0);
    field<QPushButton>("applyPrimitive")->click();
    QCOMPARE(ObjectCount(), before + 1);
    QCOMPARE(lastInserted()->GetName(), QStringLiteral("Cuboid 1"));
}

// Sizes typed in millimetres arrive in metres, converted once.
void TestPropertiesTab::insertCuboid()
{
    tab()->SetupForPrimitiveType(ZYN_CUBOID, false);
    // The numbers differ between the fields and one is negative, so swapped axes or a lost sign
    // would show. A second conversion would turn 5 m into 0.005 m.
    spin("depthSpinBox")->setValue(5000);
    spin("WidthSpinBox")->setValue(10000);
    spin("heightSpinBox")->setValue(2000);
    spin("lineEditXPos")->setValue(3000);
    spin("lineEditYPos")->setValue(-4000);
    spin("lineEditZPos")->setValue(1500);
    const int before = ObjectCount();
    QSignalSpy select(tab(), &ZynPropertiesTab::selectObject);
    field<QPushButton>("applyPrimitive")->click();
    QCOMPARE(ObjectCount(), before + 1);
    // One insertion announces one selection.
    QCOMPARE(select.count(), 1);
    ZynLayer* layer = project()->GetLayerManager()->GetCurrentLayer();
    ZynObject* added = layer->GetObject(layer->GetInsertionObjectIDList().back());
    QVERIFY(added);
    QCOMPARE(added->GetObjectType(), ZYN_CUBOID);
    // The project's default name, so that the geometry row and map can find it.
    QCOMPARE(added->GetName(), QStringLiteral("Cuboid 1"));
    // The lookup by name must lead to the very same object, which needs the name to be registered
    // and not just set on the object.
    QCOMPARE(project()->GetGeometryByName("Cuboid 1"), added);
    const ZynPrimitiveProperties* p = added->GetProperties();
    QCOMPARE(p->GetDepth(), 5.0f);
    QCOMPARE(p->GetWidth(), 10.0f);
    QCOMPARE(p->GetHeight(), 2.0f);
    QCOMPARE(p->GetX(), 3.0f);
    QCOMPARE(p->GetY(), -4.0f);
    QCOMPARE(p->GetZ(), 1.5f);
    QVERIFY(messages().empty());
}

// An ellipse takes its diameters from D1 and D2.
void TestPropertiesTab::insertEllipse()
{
    tab()->SetupForPrimitiveType(ZYN_ELLIPSE, false);
    spin("segmentLenSpinBox")->setValue(8000);
    spin("totalAngleSpinBox")->setValue(3000);
    // This value is a decoy: the width box must play no part for an ellipse, so 1 m may not turn
    // up in the result.
    spin("WidthSpinBox")->setValue(1000);
    field<QPushButton>("applyPrimitive")->click();
    ZynLayer* layer = project()->GetLayerManager()->GetCurrentLayer();
    // The project starts with an empty layer, so the count is exactly one.
    QCOMPARE(layer->GetObjectCount(), 1);
    ZynObject* added = layer->GetObject(layer->GetInsertionObjectIDList().back());
    QCOMPARE(added->GetObjectType(), ZYN_ELLIPSE);
    QCOMPARE(added->GetProperties()->GetWidth(), 8.0f);
    QCOMPARE(added->GetProperties()->GetDepth(), 3.0f);
}

void TestPropertiesTab::insertIntoLockedLayer()
{
    tab()->SetupForPrimitiveType(ZYN_CUBOID, false);
    // The lock is set after the form is prepared, so the refusal comes from the insertion itself.
    project()->GetLayerManager()->GetCurrentLayer()->SetLocked(true);
    const int before = ObjectCount();
    QSignalSpy select(tab(), &ZynPropertiesTab::selectObject);
    field<QPushButton>("applyPrimitive")->click();
    QCOMPARE(ObjectCount(), before);
    QCOMPARE(select.count(), 0);
    QCOMPARE(messages().size(), size_t(1));
    QCOMPARE(messages()[0].text, QStringLiteral("Objects cannot be inserted in Locked layer"));

    // The refused insert took no name: the next one is still the first.
    project()->GetLayerManager()->GetCurrentLayer()->SetLocked(false);
    // The form was not filled in again, which shows that the refusal left it ready for another
    // try.
    field<QPushButton>("applyPrimitive")->click();
    QCOMPARE(ObjectCount(), before + 1);
    QCOMPARE(lastInserted()->GetName(), QStringLiteral("Cuboid 1"));
}

// The properties section wraps at the release of Tab, the others at the next press.
void TestPropertiesTab::tabWrap()
{
    tab()->SetupForPrimitiveType(ZYN_CUBOID, false);
    // The layout for the select tool hides these two sections. They are shown by hand because a
    // hidden widget cannot take the focus.
    field<QWidget>("extrudeWidget")->show();
    field<QWidget>("offsetWidget")->show();
    tab()->show();
    QVERIFY(QTest::qWaitForWindowExposed(tab()));
    // Focus is reported for the active window, so the tab has to be made active before focusWidget
    // can return one of its fields.
    QApplication::setActiveWindow(tab());

    auto* height = spin("heightSpinBox");
    height->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), height);
    QTest::keyClick(height, Qt::Key_Tab);
    // keyClick sends press and release. The wrap at release lands on the section's container and
    // not on its first field.
    QCOMPARE(QApplication::focusWidget(), field<QWidget>("propertiesWidget"));

    auto* offsetZ = spin("offsetZLineEdit");
    offsetZ->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), offsetZ);
    // The first Tab in the last offset field leaves the focus where it is; the second one moves it
    // to the X field.
    QTest::keyClick(offsetZ, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), offsetZ);
    QTest::keyClick(offsetZ, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), spin("offsetXLineEdit"));
}

void TestPropertiesTab::linearExtrusion()
{
    QSignalSpy record(tab(), &ZynPropertiesTab::modExtrudePropsUpdated);
    QSignalSpy apply(tab(), &ZynPropertiesTab::applyExtrude);
    QStringList order;
    ZynExtrudeModifierProperties* extrude = nullptr;
    // The handler keeps the pointer that the signal carries, so it can be compared below with the
    // tab's own record.
    connect(tab(), &ZynPropertiesTab::modExtrudePropsUpdated, this, [&](ZynExtrudeModifierProperties* sent) {
        order << "record";
        extrude = sent;
    });
    connect(tab(), &ZynPropertiesTab::applyExtrude, this, [&] { order << "apply"; });

    // Length 0: warning, nothing emitted.
    QTest::mouseClick(field<QPushButton>("applyExtrude"), Qt::LeftButton);
    QCOMPARE(messages().size(), size_t(1));
    QCOMPARE(messages().back().text, QStringLiteral("Extrusion length cannot be zero"));
    QCOMPARE(messages().back().title, QString());
    // Both counts have to be 0, since receivers must not get a new record or an order to extrude
    // from a refused request.
    QCOMPARE(record.count() + apply.count(), 0);

    // 2000 mm along "Y_Axis".
    spin("extrudeAlongLenthLineEdit")->setValue(2000);
    field<ZynCustomComboBox>("linearExtrudeRB")->setCurrentIndex(1);
    QTest::mouseClick(field<QPushButton>("applyExtrude"), Qt::LeftButton);
    // The record has to go out first, because whoever handles the apply signal works with the
    // values received before.
    QCOMPARE(order, (QStringList { "record", "apply" }));
    // The signal hands out the tab's own record and not a copy, so a receiver sees later changes
    // to it as well.
    QCOMPARE(extrude, tab()->GetExtrudeProperties());
    QCOMPARE(extrude->GetExtrusionType(), 0);
    QCOMPARE(extrude->GetAxis(), 1);
    // The 2000 mm are stored as 2.0 m, and the axis is the index in the combo box, where 1 is the
    // second entry.
    QCOMPARE(extrude->GetLength(), 2.0);
    QCOMPARE(messages().size(), size_t(1));
}

void TestPropertiesTab::angularExtrusionFocus_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("focus");
    // The values are in millimetres: 60000 is 60 m, beyond the 50 m set in the test. When both are
    // outside, X is reported, so it is checked first.
    QTest::newRow("Y outside") << 0.0 << 60000.0 << "extrudeRefPointYValue";
    QTest::newRow("X outside") << 60000.0 << 0.0 << "extrudeRefPointXValue";
    QTest::newRow("both outside") << 60000.0 << 60000.0 << "extrudeRefPointXValue";
}

void TestPropertiesTab::angularExtrusionFocus()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, focus);
    tab()->SetupForPrimitiveType(ZYN_CUBOID, false);
    field<QWidget>("extrudeWidget")->show();
    tab()->show();
    QVERIFY(QTest::qWaitForWindowExposed(tab()));
    QApplication::setActiveWindow(tab());
    // The fields reach 100 m in millimetres: narrower limits for the test.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-50, 50, -50, 50, -50, 50);
    QSignalSpy record(tab(), &ZynPropertiesTab::modExtrudePropsUpdated);
    // The option has to be chosen first, as the fields of the angular extrusion are locked under
    // the linear one.
    field<QRadioButton>("angularExtrusionRB")->click();

    // A sweep of 0 is refused before the point is looked at.
    spin("extrudeRefPointXValue")->setValue(x);
    spin("extrudeRefPointYValue")->setValue(y);
    QTest::mouseClick(field<QPushButton>("applyExtrude"), Qt::LeftButton);
    // The point is already outside the limits at this time, yet the message is about the angle.
    // This fixes the order of the two checks.
    QCOMPARE(messages().back().text, QStringLiteral("Extrusion sweep angle cannot be zero"));

    spin("angleSpinBox")->setValue(90);
    QTest::mouseClick(field<QPushButton>("applyExtrude"), Qt::LeftButton);
    QCOMPARE(messages().back().text, QStringLiteral("Modified object is outside Model View Axis Limits"));
    QCOMPARE(messages().back().title, QStringLiteral("Angular Extrusion error"));
    // The focus may arrive after the click has returned, so the comparison is repeated until it
    // holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), field<QWidget>(focus.toLatin1().constData()));
    QCOMPARE(record.count(), 0);

    // Inside the limits: the rotation point in metres, kind 1.
    spin("extrudeRefPointXValue")->setValue(1500);
    spin("extrudeRefPointYValue")->setValue(-2500);
    QTest::mouseClick(field<QPushButton>("applyExtrude"), Qt::LeftButton);
    // The three attempts together send one record: the two refused ones add nothing to the count.
    QCOMPARE(record.count(), 1);
    double point[3];
    tab()->GetExtrudeProperties()->GetRotationPoint(point);
    QCOMPARE(point[0], 1.5);
    QCOMPARE(point[1], -2.5);
    QCOMPARE(tab()->GetExtrudeProperties()->GetExtrusionType(), 1);
    QCOMPARE(tab()->GetExtrudeProperties()->GetAngle(), 90.0);
}

void TestPropertiesTab::extrusionGroupsAndOffset()
{
    field<QRadioButton>("angularExtrusionRB")->click();
    QVERIFY(!spin("extrudeAlongZenithalLineEdit")->isEnabled());
    QVERIFY(spin("angleSpinBox")->isEnabled());
    // The axis list stays open for both kinds, whereas the direction angles belong to the linear
    // extrusion and are locked here.
    QVERIFY(field<QWidget>("linearExtrudeRB")->isEnabled());
    field<QRadioButton>("radioButton_3")->click();
    QVERIFY(spin("extrudeAlongZenithalLineEdit")->isEnabled());
    QVERIFY(!spin("extrudeRefPointXValue")->isEnabled());

    // "Model View UCS" clears the flag at once; Apply with all zero still emits.
    field<QRadioButton>("ModelViewUCS")->click();
    // The option writes to the record as soon as it is clicked, without waiting for Apply.
    QVERIFY(!tab()->GetOffsetProperties()->GetUseObjectAxes());
    QSignalSpy record(tab(), &ZynPropertiesTab::modOffsetPropsUpdated);
    QSignalSpy apply(tab(), &ZynPropertiesTab::applyOffset);
    QTest::mouseClick(field<QPushButton>("applyOffset"), Qt::LeftButton);
    // An offset of zero is accepted, in contrast to an extrusion length or angle of zero.
    QCOMPARE(record.count(), 1);
    QCOMPARE(apply.count(), 1);
    QCOMPARE(tab()->GetOffsetProperties()->GetOffsetX(), 0.0);
    QVERIFY(!tab()->GetOffsetProperties()->GetUseObjectAxes());
    spin("offsetYLineEdit")->setValue(-3000);
    field<QRadioButton>("ObjectUCS")->click();
    QTest::mouseClick(field<QPushButton>("applyOffset"), Qt::LeftButton);
    // A negative offset keeps its sign through the conversion: -3000 mm becomes -3.0 m.
    QCOMPARE(tab()->GetOffsetProperties()->GetOffsetY(), -3.0);
    QVERIFY(tab()->GetOffsetProperties()->GetUseObjectAxes());
    QVERIFY(messages().empty());
}

void TestPropertiesTab::modifierFieldsFollowUnit()
{
    // The fields were written in metres (stored unit at construction);
    // the tests run in millimetres.
    tab()->ConvertModifierFieldsToUnit();
    spin("extrudeAlongLenthLineEdit")->setValue(2500);
    // The record follows the field immediately and holds metres, so 2500 mm reads 2.5 without
    // Apply.
    QCOMPARE(tab()->GetExtrudeProperties()->GetLength(), 2.5);
    spin("extrudeRefPointXValue")->setValue(50000);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // The general conversion covers the modifier fields too. It rewrites what is shown, 2500 to
    // 2.5, and must leave the stored length alone.
    tab()->ConvertUnits();
    QCOMPARE(spin("extrudeAlongLenthLineEdit")->value(), 2.5);
    QCOMPARE(tab()->GetExtrudeProperties()->GetLength(), 2.5);
    QCOMPARE(spin("extrudeRefPointXValue")->value(), 50.0);
    // In metres the field takes 150, since its upper bound is the plain number 99999.99. The same
    // distance in millimetres would be 150000.
    spin("extrudeRefPointXValue")->setValue(150);
    // Back to millimetres: 150 m is clamped at the field's maximum.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    tab()->ConvertModifierFieldsToUnit();
    QCOMPARE(spin("extrudeRefPointXValue")->value(), 99999.99);
    QCOMPARE(spin("extrudeAlongLenthLineEdit")->value(), 2500.0);
}

void TestPropertiesTab::sliderFactor()
{
    // The two halves are linear with different slopes. Below zero the factor is 1 + v / 100, so
    // -45 gives 0.55; above zero it is 1 + v / 10, so 45 gives 5.5. They meet at 1.0, the
    // unchanged size.
    const QVector<QPair<int, double>> cases { { -90, 0.1 }, { -45, 0.55 }, { 0, 1.0 }, { 45, 5.5 },
        { 90, 10.0 } };
    for (const auto& c : cases)
        QCOMPARE(ZynPropertiesTab::SliderScaleFactor(c.first), c.second);
}

ZynObject* TestPropertiesTab::PrepareScaledCuboid(ZYN_OBJECT_TYPE recordType)
{
    // Metres are set first, so the boxes show the stored numbers directly.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynObject* cuboid = AddCuboid();
    if (!cuboid)
        return nullptr;
    ZynPrimitiveProperties* properties = cuboid->GetProperties();
    // The sizes go straight into the object's record, which the tab does not notice. The
    // notification below brings them into the form.
    properties->SetDepth(5);
    properties->SetWidth(10);
    properties->SetHeight(2);
    m_advanced.current = cuboid;
    ZynObjectPropertiesMapper::GetInstance()->NotifyPropertiesUpdated(properties, false);
    // Just the type in the panel's record changes; the object stays a cuboid. This comes after the
    // load, which would overwrite it with the object's type.
    tab()->GetPanelProperties()->SetType(recordType);
    QSignalSpy selected(tab(), &ZynPropertiesTab::selectedObject);
    tab()->PrepareScalePanel();
    // Capturing the sizes must announce the object once. Otherwise the helper returns null, and
    // the caller's check fails.
    if (selected.count() != 1)
        return nullptr;
    return cuboid;
}

void TestPropertiesTab::scaleCuboid()
{
    ZynObject* cuboid = PrepareScaledCuboid();
    QVERIFY(cuboid);
    // Slider 10 gives the factor 1 + 10 / 10 = 2, so the depth grows from 5 to 10.
    field<QSlider>("ScaleSliderX")->setValue(10);
    QCOMPARE(spin("depthSpinBox")->value(), 10.0);
    QCOMPARE(cuboid->GetProperties()->GetDepth(), 10.0f);
    QCOMPARE(spin("WidthSpinBox")->value(), 10.0); // X alone moves only the depth
    // Slider -50 gives 1 - 0.5 = 0.5, so the width of 10 becomes 5.
    field<QSlider>("ScaleSliderY")->setValue(-50);
    QCOMPARE(spin("WidthSpinBox")->value(), 5.0);
    field<QSlider>("ScaleSliderZ")->setValue(90);
    QCOMPARE(spin("heightSpinBox")->value(), 20.0);
    QCOMPARE(cuboid->GetProperties()->GetHeight(), 20.0f);
    // The sliders keep their positions while others move, because each one scales from its
    // captured size and not from the current one.
    QCOMPARE(field<QSlider>("ScaleSliderY")->value(), -50);

    // A new capture measures from the current sizes with the sliders at 0.
    tab()->PrepareScalePanel();
    for (const char* name : { "ScaleSliderX", "ScaleSliderY", "ScaleSliderZ" })
        QCOMPARE(field<QSlider>(name)->value(), 0);
    // The depth was 10 at the second capture, so half of it is 5. Measured from the first capture
    // it would be 2.5.
    field<QSlider>("ScaleSliderX")->setValue(-50);
    QCOMPARE(spin("depthSpinBox")->value(), 5.0);
}

void TestPropertiesTab::scaleProportionalAndUniform()
{
    ZynObject* cuboid = PrepareScaledCuboid();
    QVERIFY(cuboid);
    tab()->SetProportionalScaling(true);
    // One slider moves the other two along. With the factor 2 the sizes 5, 10 and 2 become 10, 20
    // and 4, each scaled once.
    field<QSlider>("ScaleSliderX")->setValue(10);
    QCOMPARE(field<QSlider>("ScaleSliderY")->value(), 10);
    QCOMPARE(field<QSlider>("ScaleSliderZ")->value(), 10);
    QCOMPARE(cuboid->GetProperties()->GetDepth(), 10.0f);
    QCOMPARE(cuboid->GetProperties()->GetWidth(), 20.0f);
    QCOMPARE(cuboid->GetProperties()->GetHeight(), 4.0f);
    // The mode is switched off, so that the linked sliders below can be put down to the record's
    // type alone.
    tab()->SetProportionalScaling(false);

    // A record of a linear extrusion scales uniformly without P.
    QVERIFY(PrepareScaledCuboid(ZYN_LINEAR_EXTRUSION));
    // Slider -20 gives the factor 0.8: the depth of 5 becomes 4.0 and the height of 2 becomes 1.6.
    field<QSlider>("ScaleSliderY")->setValue(-20);
    QCOMPARE(field<QSlider>("ScaleSliderX")->value(), -20);
    QCOMPARE(field<QSlider>("ScaleSliderZ")->value(), -20);
    QCOMPARE(spin("depthSpinBox")->value(), 4.0);
    QCOMPARE(spin("heightSpinBox")->value(), 1.6);
}

void TestPropertiesTab::scaleRectangleHidesZAndRotatePanel()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    std::unique_ptr<ZynPrimitiveProperties> defaults(ZynPrimitiveProperties::CreateDefault(ZYN_RECTANGLE));
    // The rectangle's defaults are loaded before the object is added, since a new object takes its
    // sizes from the panel.
    tab()->ApplyPrimitiveProperties(defaults.get());
    ZynAddObjectRequest request;
    request.type = ZYN_RECTANGLE;
    ZynObject* rectangle = project()->GetObject(project()->AddObject(request).id);
    QVERIFY(rectangle);
    m_advanced.current = rectangle;
    ZynObjectPropertiesMapper::GetInstance()->NotifyPropertiesUpdated(rectangle->GetProperties(), false);
    tab()->show();
    tab()->PrepareScalePanel();
    // A rectangle has no height, so the Z slider disappears together with its title and its
    // labels.
    for (const char* name :
        { "ScaleSliderZ", "ZAxisTitle_2", "xAxisLabel_16", "xAxisLabel_17", "xAxisLabel_18" })
        QVERIFY2(!shown(name), name);
    const double depth = spin("depthSpinBox")->value();
    field<QSlider>("ScaleSliderX")->setValue(10);
    // The expected value is derived from the box, so the test holds for whatever default depth the
    // type has.
    QCOMPARE(spin("depthSpinBox")->value(), depth * 2);

    // The rotate panel replaces the others, including the scale panel that was open until now.
    tab()->ShowRotatePanel();
    QVERIFY(shown("RotateWidget"));
    for (const char* name : { "propertiesWidget", "freeDrawWidget", "ScaleWidget" })
        QVERIFY2(!shown(name), name);
}

void TestPropertiesTab::scaleCylinderTrapezoidEllipse()
{
    using Getter = float (ZynPrimitiveProperties::*)() const;
    // A case lists the start sizes, one slider move, the boxes to check afterwards and one value
    // to read from the object. The getter is a member pointer, which lets the same loop read a
    // different size per case.
    struct Case
    {
        ZYN_OBJECT_TYPE type;
        float depth, width, height, radius, rearWidth;
        const char* slider;
        int value;
        QVector<QPair<const char*, double>> fields;
        Getter stored;
        float storedValue;
        bool zShown;
    };
    // The start sizes follow the field order of the struct. For the first case the radius of 2
    // doubles to 4 while the height stays 3; for the last the second diameter of 2 grows tenfold
    // to 20.
    const QVector<Case> cases {
        // A cylinder: X and Y both drive the radius, each from the base.
        { ZYN_CYLINDER, 0, 0, 3, 2, 0, "ScaleSliderX", 10, { { "radiusSpinBox", 4 }, { "heightSpinBox", 3 } },
            &ZynPrimitiveProperties::GetRadius, 4, true },
        { ZYN_CYLINDER, 0, 0, 3, 2, 0, "ScaleSliderY", -50, { { "radiusSpinBox", 1 } },
            &ZynPrimitiveProperties::GetRadius, 1, true },
        { ZYN_CYLINDER, 0, 0, 3, 2, 0, "ScaleSliderZ", 10, { { "heightSpinBox", 6 }, { "radiusSpinBox", 2 } },
            &ZynPrimitiveProperties::GetHeight, 6, true },
        // A trapezoid: Y scales both widths together.
        { ZYN_TRAPEZOID, 4, 6, 1, 0, 2, "ScaleSliderY", 10,
            { { "WidthSpinBox", 12 }, { "rearWidthSpinBox", 4 }, { "depthSpinBox", 4 } },
            &ZynPrimitiveProperties::GetRearWidth, 4, true },
        // An ellipse: X the first diameter, Y the second; no Z.
        { ZYN_ELLIPSE, 2, 4, 0, 0, 0, "ScaleSliderX", 10,
            { { "segmentLenSpinBox", 8 }, { "totalAngleSpinBox", 2 } }, &ZynPrimitiveProperties::GetWidth, 8,
            false },
        { ZYN_ELLIPSE, 2, 4, 0, 0, 0, "ScaleSliderY", 90,
            { { "totalAngleSpinBox", 20 }, { "segmentLenSpinBox", 4 } }, &ZynPrimitiveProperties::GetDepth,
            20, false },
    };
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    for (const Case& c : cases) {
        // The cases share one test function, so this text is what tells them apart in a failure
        // report.
        const QString name = QString("type %1, %2 at %3").arg(int(c.type)).arg(c.slider).arg(c.value);
        std::unique_ptr<ZynPrimitiveProperties> defaults(ZynPrimitiveProperties::CreateDefault(c.type));
        tab()->ApplyPrimitiveProperties(defaults.get());
        ZynAddObjectRequest request;
        request.type = c.type;
        ZynObject* object = project()->GetObject(project()->AddObject(request).id);
        QVERIFY2(object, qPrintable(name));
        ZynPrimitiveProperties* properties = object->GetProperties();
        // Sizes that the type does not use are set to 0. They are written after the object is
        // added, so they replace the defaults.
        properties->SetDepth(c.depth);
        properties->SetWidth(c.width);
        properties->SetHeight(c.height);
        properties->SetRadius(c.radius);
        properties->SetRearWidth(c.rearWidth);
        m_advanced.current = object;
        ZynObjectPropertiesMapper::GetInstance()->NotifyPropertiesUpdated(properties, false);
        tab()->PrepareScalePanel();
        QVERIFY2(shown("ScaleSliderZ") == c.zShown, qPrintable(name));
        field<QSlider>(c.slider)->setValue(c.value);
        // The boxes listed include ones that must not move. qFuzzyCompare is not suited to zero,
        // so the expected values have to be different from 0.
        for (const auto& expected : c.fields)
            QVERIFY2(qFuzzyCompare(spin(expected.first)->value(), expected.second),
                qPrintable(
                    QString("%1: %2 is %3").arg(name, expected.first).arg(spin(expected.first)->value())));
        // The box can be right while the object is not, so the stored size is checked as well.
        QVERIFY2(qFuzzyCompare((properties->*c.stored)(), c.storedValue), qPrintable(name));
        // A new capture puts the sliders of the type back to 0.
        tab()->PrepareScalePanel();
        QCOMPARE(field<QSlider>("ScaleSliderX")->value(), 0);
        QCOMPARE(field<QSlider>("ScaleSliderY")->value(), 0);
        // The Z slider is hidden for an ellipse, and its position is not checked there.
        if (c.zShown)
            QCOMPARE(field<QSlider>("ScaleSliderZ")->value(), 0);
    }
    QVERIFY(messages().empty());
}

void TestPropertiesTab::scaleBasesOfShownEllipseAndGivenObject()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // The sizes are written straight to the new object's record. Neither the panel nor its boxes
    // learn of them until a notification or a capture.
    auto addObject = [this](ZYN_OBJECT_TYPE type, float width, float depth) {
        ZynAddObjectRequest request;
        request.type = type;
        ZynObject* object = project()->GetObject(project()->AddObject(request).id);
        object->GetProperties()->SetWidth(width);
        object->GetProperties()->SetDepth(depth);
        return object;
    };
    ZynObject* ellipse = addObject(ZYN_ELLIPSE, 4, 2);
    m_advanced.current = ellipse;
    ZynObjectPropertiesMapper::GetInstance()->NotifyPropertiesUpdated(ellipse->GetProperties(), false);

    // The second diameter is measured from the value on show, not from the record.
    {
        // With its signals blocked the box changes without a live edit. It now shows 3 while the
        // object's depth is still 2, so the two sources can be told apart.
        const QSignalBlocker blocker(spin("totalAngleSpinBox"));
        spin("totalAngleSpinBox")->setValue(3);
    }
    tab()->PrepareScalePanel();
    field<QSlider>("ScaleSliderY")->setValue(10);
    // Twice the shown 3 is 6; taken from the record it would be 4.
    QCOMPARE(spin("totalAngleSpinBox")->value(), 6.0);

    // The scale button hands over its own object: that object's record.
    ZynObject* cuboid = addObject(ZYN_CUBOID, 7, 5);
    tab()->PrepareScalePanel(cuboid);
    // The current object is still the ellipse. The bases of 7 and 5 show that an object passed in
    // takes precedence over it.
    QCOMPARE(tab()->GetScaleBaseWidth(), 7.0);
    QCOMPARE(tab()->GetScaleBaseDepth(), 5.0);
    // The ellipse had hidden the Z slider, so the capture of a cuboid has to bring it back.
    QVERIFY(shown("ScaleSliderZ"));
}

// The list holds three numbers per point and must contain at least one point, because the closing
// call reads the first three without a check.
ZynObject* TestPropertiesTab::PrepareFreeDraw(const QList<double>& points)
{
    ZynAddObjectRequest request;
    request.type = ZYN_FREE_DRAW;
    ZynObject* drawing = project()->GetObject(project()->AddObject(request).id);
    if (!drawing)
        return nullptr;
    // The bound stops at the last complete triple, so surplus numbers are ignored.
    for (int i = 0; i + 2 < points.size(); i += 3)
        project()->AddPointToFreeDraw(points[i], points[i + 1], points[i + 2], ZYN_FREE_DRAW_ADD_POINT);
    // The end call passes the first point again but adds none: three points give nine numbers in
    // the drawing.
    project()->AddPointToFreeDraw(points[0], points[1], points[2], ZYN_FREE_DRAW_END);
    // The table applies its points to the picked object, so the drawing has to be picked as well
    // as current.
    project()->SetPickedObjectIds({ drawing->GetGUID() });
    m_advanced.current = drawing;
    QList<double> shown;
    // The factor is fixed, so the table matches the drawing when millimetres are the display unit.
    for (double value : points)
        shown << value * 1000.0;
    tab()->SetFreeDrawPoints(shown);
    return drawing;
}

QStringList TestPropertiesTab::RowLabels() const
{
    auto* table = field<QTableWidget>("freeDrawGeometryTable");
    QStringList labels;
    // The labels are widgets in column 0 and not table items, so they have to be fetched as cell
    // widgets.
    for (int row = 0; row < table->rowCount(); ++row)
        labels << qobject_cast<QLabel*>(table->cellWidget(row, 0))->text();
    return labels;
}

bool TestPropertiesTab::ShowFreeDrawTable()
{
    tab()->SetupForPrimitiveType(ZYN_CUBOID, false);
    // The layout for a cuboid leaves the table hidden, so it is shown by hand together with the
    // panel around it.
    field<QWidget>("propertiesWidget")->show();
    field<QWidget>("freeDrawWidget")->show();
    tab()->show();
    if (!QTest::qWaitForWindowExposed(tab()))
        return false;
    QApplication::setActiveWindow(tab());
    return true;
}

void TestPropertiesTab::pointsTableDelete()
{
    const double origin[3] = { 0, 0, 0 };
    // The reset leaves a single row, so the point added below makes two.
    tab()->ResetFreeDrawPoints(true, origin);
    const double p2[3] = { 1000, 0, 0 };
    tab()->AppendFreeDrawPoint(p2);
    tab()->OnDeleteElementGeometryClicked();
    // Two points are the minimum: the click is refused and both rows remain.
    QCOMPARE(tab()->GetFreeDrawRowCount(), 2);

    // Deleting the last of three rows leaves P1 and P2, the new last current.
    const double p3[3] = { 1000, 1000, 0 };
    tab()->AppendFreeDrawPoint(p3);
    QCOMPARE(tab()->GetCurrentFreeDrawRow(), 2);
    tab()->OnDeleteElementGeometryClicked();
    QCOMPARE(RowLabels(), (QStringList { "P1", "P2" }));
    QCOMPARE(tab()->GetCurrentFreeDrawRow(), 1);
    // The advanced window hears of both clicks, including the one that the table refused.
    QCOMPARE(m_advanced.calls.count("deleteElementGeometry"), 2);

    // A middle row: the index stays and names the next point.
    tab()->SetFreeDrawPoints({ 0, 0, 0, 1000, 0, 0, 2000, 0, 0, 3000, 0, 0 });
    // The second of four points is made current. After its removal index 1 names the former third
    // point with X at 2000.
    tab()->SetCurrentFreeDrawRow(field<QTableWidget>("freeDrawGeometryTable")->model()->index(1, 0));
    tab()->deleteElementGeometry_clicked();
    QCOMPARE(tab()->GetCurrentFreeDrawRow(), 1);
    double point[3];
    tab()->GetFreeDrawPoint(1, point);
    QCOMPARE(point[0], 2000.0);
    QCOMPARE(RowLabels(), (QStringList { "P1", "P2", "P3" }));
    // Each box carries its row number as a property. It has to be rewritten when rows move up, or
    // an edit would be assigned to the wrong point.
    QCOMPARE(GetTableSpinBox(field<QTableWidget>("freeDrawGeometryTable"), 2, 3)->property("Row").toInt(), 2);
}

void TestPropertiesTab::pointsTableAddDuplicateOrigin()
{
    ZynObject* drawing = PrepareFreeDraw({ 0, 0, 0, 1, 0, 0, 1, 1, 0 });
    QVERIFY(drawing);
    ZynActionHistory& history = project()->GetActionExecution()->GetHistory();
    const int undo = history.GetUndoCount();
    const QList<double> before = dynamic_cast<ZynFreeDraw*>(drawing)->GetFreeDrawPoints();
    // The new row is a copy of the current one and goes below it. Starting from row 0, the copy
    // becomes row 1 and duplicates the origin.
    tab()->SetCurrentFreeDrawRow(field<QTableWidget>("freeDrawGeometryTable")->model()->index(0, 0));
    tab()->OnInsertElementGeometryClicked();
    QCOMPARE(tab()->GetFreeDrawRowCount(), 4);
    QCOMPARE(tab()->GetCurrentFreeDrawRow(), 1);
    QCOMPARE(RowLabels(), (QStringList { "P1", "P2", "P3", "P4" }));
    QVERIFY(!messages().empty());
    QCOMPARE(messages().back().text, QStringLiteral("Duplicate points exist in Point 1  and Point 2 "));
    QCOMPARE(messages().back().title, QStringLiteral("Insert geometry error"));
    // The duplicate stays in the table but is not applied, so the drawing and the undo history are
    // unchanged until the point is moved.
    QCOMPARE(history.GetUndoCount(), undo);
    QCOMPARE(dynamic_cast<ZynFreeDraw*>(drawing)->GetFreeDrawPoints(), before);
    QVERIFY(m_advanced.calls.contains("insertElementGeometry"));

    // Editing the new row to a fresh point applies the whole table once.
    GetTableSpinBox(field<QTableWidget>("freeDrawGeometryTable"), 1, 2)->setValue(-1000);
    // The new point is now (0, -1000, 0) and no longer a duplicate. All four points go to the
    // drawing as twelve numbers in a single undo step.
    QCOMPARE(history.GetUndoCount(), undo + 1);
    QCOMPARE(dynamic_cast<ZynFreeDraw*>(drawing)->GetFreeDrawPoints().size(), 12);
    QVERIFY(m_advanced.calls.contains("updateFreeDrawPointValue"));
}

void TestPropertiesTab::pointsTableVisualAid()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynObject* drawing = PrepareFreeDraw({ 0, 0, 0, 1, 0, 0, 1, 1, 0 });
    QVERIFY(drawing);
    drawing->SetMultilevelVisualAid(true);
    const int undo = project()->GetActionExecution()->GetHistory().GetUndoCount();
    // In this mode a row means distance, elevation and width, so the headings change with it.
    tab()->SetMultilevelVisualAidPoints({ 10, 5, 2, 20, 10, 4 });
    auto* table = field<QTableWidget>("freeDrawGeometryTable");
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("D (m)"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QString::fromUtf8("E (\u00B0)"));
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("W (m)"));
    // The middle column is an angle and must not be converted with the distance unit.
    QCOMPARE(GetTableSpinBox(table, 0, 2)->unitType(), ZynDoubleSpinBox::PlainTwoDecimals);
    QVERIFY(shown("applyFreeDraw"));
    m_advanced.calls.clear();
    GetTableSpinBox(table, 1, 1)->setValue(25);
    QCOMPARE(m_advanced.calls, QStringList { "updateFreeDrawPointValue" });
    // An edit in this mode is passed on to the advanced window but leaves the drawing alone, so it
    // adds no undo step. The points are validated when Apply is clicked.
    QCOMPARE(project()->GetActionExecution()->GetHistory().GetUndoCount(), undo);
    QTest::mouseClick(field<QPushButton>("applyFreeDraw"), Qt::LeftButton);
    QCOMPARE(m_advanced.calls.last(), QStringLiteral("ValidateFreeDrawPoints"));
    // Back in free-draw mode the headers return.
    tab()->SetFreeDrawPoints({ 0, 0, 0 });
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("X"));
}

void TestPropertiesTab::pointsTableModeSwitchInMillimetres()
{
    // Elevations keep two decimals whatever the distance unit, and switching
    // back to free-draw mode edits nothing.
    ZynObject* drawing = PrepareFreeDraw({ 0, 0, 0, 1, 0, 0, 1, 1, 0 });
    QVERIFY(drawing);
    ZynActionHistory& history = project()->GetActionExecution()->GetHistory();
    const int undo = history.GetUndoCount();
    const QList<double> before = dynamic_cast<ZynFreeDraw*>(drawing)->GetFreeDrawPoints();
    // These points are given in metres, whereas SetFreeDrawPoints takes the display unit. The
    // distance 10 therefore shows as 10000 and the width 4 as 4000, while 12.34 stays as it is.
    tab()->SetMultilevelVisualAidPoints({ 10, 12.34, 2, 20, 12.5, 4 });
    auto* table = field<QTableWidget>("freeDrawGeometryTable");
    QCOMPARE(GetTableSpinBox(table, 0, 2)->value(), 12.34);
    QCOMPARE(GetTableSpinBox(table, 1, 2)->value(), 12.5);
    QCOMPARE(GetTableSpinBox(table, 0, 1)->value(), 10000.0);
    QCOMPARE(GetTableSpinBox(table, 1, 3)->value(), 4000.0);

    // The calls recorded so far are dropped, so the check below sees just the switch back to the
    // points of the drawing.
    m_advanced.calls.clear();
    tab()->SetFreeDrawPoints({ 0, 0, 0, 1000, 0, 0, 1000, 1000, 0 });
    QCOMPARE(history.GetUndoCount(), undo);
    QCOMPARE(dynamic_cast<ZynFreeDraw*>(drawing)->GetFreeDrawPoints(), before);
    QVERIFY(!m_advanced.calls.contains("updateFreeDrawPointValue"));
    QCOMPARE(GetTableSpinBox(table, 2, 2)->value(), 1000.0);
    QVERIFY(messages().empty());
}

void TestPropertiesTab::pointsTableTabWrap()
{
    // Rows added and removed while the table is on screen keep the wrap.
    const double origin[3] = { 0, 0, 0 };
    tab()->ResetFreeDrawPoints(true, origin);
    QVERIFY(ShowFreeDrawTable());
    // Ten rows are added to the one from the reset, so the last row has index 10.
    for (int i = 1; i <= 10; ++i) {
        const double point[3] = { i * 1000.0, 0, 0 };
        tab()->AppendFreeDrawPoint(point);
    }
    // Objects released with deleteLater exist until this event is delivered. It is sent by hand so
    // that outdated forwarders are not counted or left in the way.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The number stays at two however many rows were added, so the forwarders are replaced and do
    // not pile up.
    QCOMPARE(tab()->findChildren<FocusForwarder*>().size(), 2);

    auto* table = field<QTableWidget>("freeDrawGeometryTable");
    // The check goes both ways: Tab leads from the last box of the table to the first, and
    // Shift+Tab leads back.
    const auto wraps = [table](int lastRow) {
        ZynDoubleSpinBox* first = GetTableSpinBox(table, 0, 1);
        ZynDoubleSpinBox* last = GetTableSpinBox(table, lastRow, 3);
        last->setFocus();
        // The focus can change with a delay, so the test waits for it and does not send the key to
        // the wrong box.
        if (!QTest::qWaitFor([last] { return QApplication::focusWidget() == last; }))
            return false;
        QTest::keyClick(last, Qt::Key_Tab);
        if (!QTest::qWaitFor([first] { return QApplication::focusWidget() == first; }))
            return false;
        QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
        return QTest::qWaitFor([last] { return QApplication::focusWidget() == last; });
    };
    QVERIFY(wraps(10));

    // Deleting the last row moves the wrap to the new last row.
    tab()->SetCurrentFreeDrawRow(table->model()->index(10, 0));
    tab()->deleteElementGeometry_clicked();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(wraps(9));
    // Removing a row directly must move the wrap just as the delete button does.
    tab()->RemoveFreeDrawRow(9);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(wraps(8));
    // A load that shortens the table from nine rows to three is the third way in which the last
    // row can change.
    tab()->SetFreeDrawPoints({ 0, 0, 0, 1000, 0, 0, 2000, 0, 0 });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(wraps(2));
    QCOMPARE(tab()->findChildren<FocusForwarder*>().size(), 2);
}

void TestPropertiesTab::pointsTableLoadAndOutsideEdit()
{
    // Loading a shorter list drops the rows beyond it, a longer one appends;
    // the last row is current either way.
    tab()->SetFreeDrawPoints({ 0, 0, 0, 1000, 0, 0, 2000, 0, 0, 3000, 0, 0 });
    // Four rows shrink to two, and the remaining rows take the new values.
    tab()->SetFreeDrawPoints({ 5, 6, 7, 8, 9, 10 });
    QCOMPARE(RowLabels(), (QStringList { "P1", "P2" }));
    QCOMPARE(tab()->GetCurrentFreeDrawRow(), 1);
    double point[3];
    tab()->GetFreeDrawPoint(1, point);
    QCOMPARE(point[2], 10.0);
    tab()->SetFreeDrawPoints({ 1, 1, 1, 2, 2, 2, 3, 3, 3 });
    QCOMPARE(RowLabels(), (QStringList { "P1", "P2", "P3" }));
    QCOMPARE(tab()->GetCurrentFreeDrawRow(), 2);
    tab()->GetFreeDrawPoint(0, point);
    QCOMPARE(point[0], 1.0);

    // A single point: a negative row is ignored, past the end appends.
    const double extra[3] = { 4, 4, 4 };
    tab()->SetFreeDrawPoint(extra, -1);
    QCOMPARE(tab()->GetFreeDrawRowCount(), 3);
    // Row 7 does not exist in a table of three. The point is appended as row 3, without empty rows
    // in between.
    tab()->SetFreeDrawPoint(extra, 7);
    QCOMPARE(RowLabels(), (QStringList { "P1", "P2", "P3", "P4" }));
    QCOMPARE(tab()->GetCurrentFreeDrawRow(), 3);
    tab()->GetFreeDrawPoint(3, point);
    QCOMPARE(point[1], 4.0);

    // An edit that puts the point outside the limits warns, keeps the typed
    // value and the focus on the field, and neither mirrors nor applies.
    ZynObject* drawing = PrepareFreeDraw({ 0, 0, 0, 1, 0, 0, 1, 1, 0 });
    QVERIFY(drawing);
    // The limits are narrowed after the drawing is made, so its points were accepted, while the 60
    // m typed below lie outside.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-50, 50, -50, 50, -50, 50);
    const QList<double> before = dynamic_cast<ZynFreeDraw*>(drawing)->GetFreeDrawPoints();
    const int undo = project()->GetActionExecution()->GetHistory().GetUndoCount();
    QVERIFY(ShowFreeDrawTable());
    m_advanced.calls.clear();
    // Row 1, column 2 is the Y value of the second point, which the warning calls "Point 2".
    ZynDoubleSpinBox* y = GetTableSpinBox(field<QTableWidget>("freeDrawGeometryTable"), 1, 2);
    y->setValue(60000);
    QVERIFY(!messages().empty());
    QCOMPARE(messages().back().text, QStringLiteral("Point 2 point is outside Model View Axis Limits"));
    QCOMPARE(messages().back().title, QStringLiteral("Insert geometry error"));
    // The table keeps the refused value for correction, unlike the position field of an object,
    // which goes back to the old one.
    QCOMPARE(y->value(), 60000.0);
    QTRY_COMPARE(QApplication::focusWidget(), y);
    QVERIFY(!m_advanced.calls.contains("updateFreeDrawPointValue"));
    QCOMPARE(project()->GetActionExecution()->GetHistory().GetUndoCount(), undo);
    QCOMPARE(dynamic_cast<ZynFreeDraw*>(drawing)->GetFreeDrawPoints(), before);
}

void TestPropertiesTab::scaleFreeDraw()
{
    ZynObject* drawing = PrepareFreeDraw({ 0, 0, 0, 1, 0, 0, 1, 2, 0.5 });
    QVERIFY(drawing);
    // The capture chooses its sizes by the type in the panel's record, so the type is set by hand
    // here.
    tab()->GetPanelProperties()->SetType(ZYN_FREE_DRAW);
    tab()->PrepareScalePanel();
    QVERIFY(!shown("ScaleSliderZ"));
    ZynActionHistory& history = project()->GetActionExecution()->GetHistory();
    const int undo = history.GetUndoCount();
    m_advanced.calls.clear();
    // A free draw scales as a whole: the X slider at 90 multiplies all three coordinates by 10.
    // The third point goes from (1, 2, 0.5) to (10, 20, 5) m, which the table shows in
    // millimetres.
    field<QSlider>("ScaleSliderX")->setValue(90);
    double point[3];
    tab()->GetFreeDrawPoint(2, point);
    QCOMPARE(point[0], 10000.0);
    QCOMPARE(point[1], 20000.0);
    QCOMPARE(point[2], 5000.0);
    QCOMPARE(dynamic_cast<ZynFreeDraw*>(drawing)->GetFreeDrawPoints(),
        (QList<double> { 0, 0, 0, 10, 0, 0, 10, 20, 5 }));
    // Nine cells change, but the drawing is applied once at the end. An undo step per cell would
    // also pass through half-scaled outlines.
    QCOMPARE(history.GetUndoCount(), undo + 1);
    QVERIFY(messages().empty());
    // Three points with three coordinates each make nine calls to the advanced window.
    QCOMPARE(m_advanced.calls.count("updateFreeDrawPointValue"), 9);

    // Proportional scaling applies the table once per step too.
    tab()->SetProportionalScaling(true);
    // The new capture takes the enlarged drawing as its base, so the factor 0.5 below gives (5,
    // 10, 2.5) for the third point.
    tab()->PrepareScalePanel();
    m_advanced.calls.clear();
    field<QSlider>("ScaleSliderY")->setValue(-50);
    QCOMPARE(field<QSlider>("ScaleSliderX")->value(), -50);
    QCOMPARE(dynamic_cast<ZynFreeDraw*>(drawing)->GetFreeDrawPoints(),
        (QList<double> { 0, 0, 0, 5, 0, 0, 5, 10, 2.5 }));
    // The X slider follows the Y slider, yet the two moves together add one undo step. The linked
    // slider must not trigger a second application.
    QCOMPARE(history.GetUndoCount(), undo + 2);
    QCOMPARE(m_advanced.calls.count("RemovePreviewActors"), 1);
    QCOMPARE(m_advanced.calls.count("updateFreeDrawPointValue"), 9);
    tab()->SetProportionalScaling(false);
}

namespace {
// The actors of the first view with their position at `point`.
int ActorsAt(const double point[3])
{
    vtkActorCollection* actors
        = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)->GetRenderer()->GetActors();
    int count = 0;
    // The collection keeps its own cursor, which has to be reset before GetNextActor is called in
    // a loop.
    actors->InitTraversal();
    while (vtkActor* actor = actors->GetNextActor()) {
        const double* position = actor->GetPosition();
        // The exact comparison is fine for the whole-number coordinates used here. A search near
        // computed positions would need a tolerance.
        if (position[0] == point[0] && position[1] == point[1] && position[2] == point[2])
            ++count;
    }
    return count;
}
} // namespace

void TestPropertiesTab::pointsTableMarker()
{
    QVERIFY(PrepareFreeDraw({ 0, 0, 0, 3, 0, 0, 3, 4, 0 }));
    // The marker stands in the scene in metres. The second point is used because it is away from
    // the origin, where VTK actors are placed by default and would be counted too.
    const double second[3] = { 3, 0, 0 };
    auto* table = field<QTableWidget>("freeDrawGeometryTable");
    tab()->selectFreeDrawTableRow(1);
    QCOMPARE(ActorsAt(second), 1);
    // Two selected rows remove it.
    table->selectionModel()->select(
        table->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // This confirms that the selection really holds two rows, so the missing marker below can be
    // attributed to that.
    QCOMPARE(table->selectionModel()->selectedRows().size(), 2);
    QCOMPARE(ActorsAt(second), 0);
    tab()->selectFreeDrawTableRow(1);
    // The marker returns with a single selected row, and the count of one shows that no earlier
    // marker was left behind.
    QCOMPARE(ActorsAt(second), 1);
    // Never for a visual aid.
    m_advanced.current->SetMultilevelVisualAid(true);
    // The marker from the step before is still there, so this call has to remove it as well as
    // refrain from adding a new one.
    tab()->selectFreeDrawTableRow(1);
    QCOMPARE(ActorsAt(second), 0);
}

// The macro creates the application object that the widgets need. The moc file below belongs to
// the test class, which is declared in this source file.
QTEST_MAIN(TestPropertiesTab)
#include "tst_propertiestab.moc"
