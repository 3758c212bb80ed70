// The advanced properties panel offscreen, without a canvas manager, on a
// real project: the fields of each object type, live edits within the
// model-space limits, renaming, layers, Tab wrapping, and the face flags with
// their undo steps, offsets and the reflective face.
#include "AdvancedPropertiesFixture.h"

#include "common/ZynLogWriter.h"
#include "main/tests/LogReader.h"
#include "model/project/ZynLayer.h"
#include "model/scene/ZynObjectAssembly.h"
#include "widgets/ZynCustomComboBox.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

// Lets the enum travel in a QVariant, which addColumn and QFETCH need for the type column.
Q_DECLARE_METATYPE(ZYN_OBJECT_TYPE)

class TestAdvancedProperties : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cuboidFieldsAndFaces();
    void typeLayouts_data();
    void typeLayouts();
    void widthOutsideLimitsIsRefused();
    void sectionPlaneOnlyZ();
    void renames();
    void hiddenLayerAnsweredNo();
    void tabWrapsInCuboid();
    void predictionTickIsOneUndoStep();
    void rectangleFacesFromTheInventory();
    void masterBoxOnMixedFaces();
    void listeningSurfaceOffsetsInMetres();
    void offsetBoundsInMillimetres();
    void masterOffsetShowsCommonOffset();
    void reflectiveFace();
    void faceRenameTaken();
    void toggleCheckboxRestoresPartialStates();
    void removingALayer();
    void groupsLeaveTheProjectIntact();
    void inchUnitKeepsTheRecordExact();
    void deletedObjectIsForgotten();

private:
    // Built anew for every test function and data row, so no object, undo step or remembered face
    // state carries over.
    std::unique_ptr<AdvancedPropertiesFixture> f;
};

void TestAdvancedProperties::initTestCase()
{
    QVERIFY(PrepareAdvancedPropertiesServices());
    // QSignalSpy can record only argument types known to the meta-object system;
    // masterBoxOnMixedFaces reads a Qt::CheckState back from a spy.
    qRegisterMetaType<Qt::CheckState>("Qt::CheckState");
    qRegisterMetaType<std::string>("std::string");
    // toggleCheckboxRestoresPartialStates looks for debug lines in the log, so logging has to be
    // on before the writer is initialised.
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

void TestAdvancedProperties::init()
{
    // Closes whatever project is open, so that the fixture's project is the only one and the
    // active one.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    f = std::make_unique<AdvancedPropertiesFixture>();
    QVERIFY(f->project());
}

void TestAdvancedProperties::cleanup()
{
    // Qt Test calls cleanup after a failed test as well, so the teardown order in the fixture's
    // destructor holds even when a check returns early.
    f.reset();
}

void TestAdvancedProperties::cuboidFieldsAndFaces()
{
    ZynObject* box = f->ShowCuboid();
    QVERIFY(box);
    QCOMPARE(f->panel->GetCurrentObject(), box);
    QVERIFY(f->panel->IsShowingObject(box->GetGUID()));
    // The box is added as 2 x 3 x 4 m and the unit is millimetres, so 2 m has to appear as 2000.
    QCOMPARE(f->spin("dimensionSpinbox1")->value(), 2000.0);
    QCOMPARE(f->spin("dimensionSpinbox2")->value(), 3000.0);
    QCOMPARE(f->spin("dimensionSpinbox3")->value(), 4000.0);
    QCOMPARE(f->find<QLabel>("label_11")->text(), QString("Dimension (mm)"));
    QCOMPARE(f->find<QLabel>("PosLabel")->text(), QString("Position (mm)"));
    QCOMPARE(f->find<QLineEdit>("objectName")->text(), QString("Box"));
    QCOMPARE(f->find<QTableWidget>("objectFaceTable")->rowCount(), 6);
    for (int row = 0; row < 6; ++row)
        QCOMPARE(f->faceName(row)->text(), QString("Face %1").arg(row + 1));
    // The panel itself isn't shown in this test, so isVisible would be false for all its children;
    // isVisibleTo tells whether the child would appear if the panel did.
    QVERIFY(f->find<QWidget>("objectPropertyHeader3D")->isVisibleTo(f->panel.get()));
    QVERIFY(!f->find<QWidget>("objectPropertyHeader2D")->isVisibleTo(f->panel.get()));
    QVERIFY(f->panel->GetPreviewCopy());
    QVERIFY(f->panel->GetPreviewCopy() != box);
    // The copy never enters the project.
    QVERIFY(!f->project()->GetObject(f->panel->GetPreviewCopy()->GetGUID())
        || f->project()->GetObject(f->panel->GetPreviewCopy()->GetGUID()) == box);
}

void TestAdvancedProperties::typeLayouts_data()
{
    QTest::addColumn<ZYN_OBJECT_TYPE>("type");
    QTest::addColumn<QStringList>("labels"); // rows 1 to 4, empty = hidden
    QTest::addColumn<QString>("header"); // shown face header, or the shown block
    QTest::newRow("cuboid") << ZYN_CUBOID << QStringList { "W", "H", "D", "" } << "objectPropertyHeader3D";
    // Labels are indexed by row minus 1: a cylinder shows "H" in row 2 and "R" in row 4, while
    // rows 1 and 3 stay hidden.
    QTest::newRow("cylinder") << ZYN_CYLINDER << QStringList { "", "H", "", "R" } << "objectPropertyHeader3D";
    QTest::newRow("rectangle") << ZYN_RECTANGLE << QStringList { "W", "", "D", "" }
                               << "objectPropertyHeader2D";
    QTest::newRow("half octagon") << ZYN_HALF_OCTAGON << QStringList { "W", "H", "", "" }
                                  << "objectPropertyHeader3D";
    QTest::newRow("trapezoid") << ZYN_TRAPEZOID << QStringList { "W1", "H", "D", "W2" }
                               << "objectPropertyHeader3D";
    QTest::newRow("ellipse") << ZYN_ELLIPSE << QStringList { "", "", "D1", "D2" } << "objectPropertyHeader3D";
    // A free draw has no dimension rows and no face header to expect; its own block is checked
    // instead.
    QTest::newRow("free draw") << ZYN_FREE_DRAW << QStringList { "", "", "", "" } << "freeDrawWidget";
}

void TestAdvancedProperties::typeLayouts()
{
    QFETCH(ZYN_OBJECT_TYPE, type);
    QFETCH(QStringList, labels);
    QFETCH(QString, header);
    ZynObject* object = f->Show(f->Add(type, "Thing"));
    QVERIFY(object);
    QWidget* panel = f->panel.get();
    for (int row = 1; row <= 4; ++row) {
        auto* widget = f->find<QWidget>(qPrintable(QString("dimensionWidget%1").arg(row)));
        const bool shown = !labels[row - 1].isEmpty();
        // A row counts as shown only if both it and the table around it are visible, so a type may
        // hide the whole table and leave the flags of the single rows as they are.
        QCOMPARE(widget->isVisibleTo(panel) && f->find<QWidget>("DimensionWidgetTable")->isVisibleTo(panel),
            shown);
        if (shown)
            QCOMPARE(
                f->find<QLabel>(qPrintable(QString("dimensionLabel%1").arg(row)))->text(), labels[row - 1]);
    }
    QVERIFY(f->find<QWidget>(qPrintable(header))->isVisibleTo(panel));
    auto* image = f->find<QPushButton>("objectImage");
    QCOMPARE(image->isVisibleTo(panel), type != ZYN_FREE_DRAW);
    // An icon that isn't null shows that the type's picture path led to a real resource.
    if (type != ZYN_FREE_DRAW)
        QVERIFY(!image->icon().isNull());
    QCOMPARE(f->find<QWidget>("freeDrawWidget")->isVisibleTo(panel), type == ZYN_FREE_DRAW);
}

void TestAdvancedProperties::widthOutsideLimitsIsRefused()
{
    // Narrowed to 3 m each way so that a width can break the limits; the next fixture sets 100 m
    // again.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-3, 3, -3, 3, -3, 3);
    ZynObject* box = f->ShowCuboid();
    QVERIFY(box);
    const int undo = f->undoCount();
    f->messages.messages.clear();
    ZynDoubleSpinBox* width = f->spin("dimensionSpinbox1");

    // 50000 mm is 50 m, far outside. The refusal has to put back the field, its mirror in the tab
    // and the record together, and leave no undo step and no message.
    width->setValue(50000);
    QCOMPARE(width->value(), 2000.0);
    QCOMPARE(f->tabField("WidthSpinBox")->value(), 2000.0);
    QCOMPARE(box->GetProperties()->GetWidth(), 2.0f);
    QCOMPARE(f->undoCount(), undo);
    QVERIFY(f->messages.messages.empty());

    // 2500 mm is 2.5 m and fits, so the same edit path now writes the record, updates the tab and
    // adds exactly one step.
    width->setValue(2500);
    QCOMPARE(box->GetProperties()->GetWidth(), 2.5f);
    QCOMPARE(f->tabField("WidthSpinBox")->value(), 2500.0);
    QCOMPARE(f->undoCount(), undo + 1);
    QCOMPARE(f->lastUndoCaption(), QString("Transform Geometry"));
    QVERIFY(f->messages.messages.empty());
}

void TestAdvancedProperties::sectionPlaneOnlyZ()
{
    ZynObject* plane = f->Add(ZYN_RECTANGLE, "Plane");
    // Set on the record after adding and before showing, because the fields are locked according
    // to the object while the panel loads it.
    plane->GetProperties()->SetSectionPlane(true);
    f->Show(plane);
    // A section plane may only move along z, so its other position fields and its rotation are
    // locked; QVERIFY2 prints the name of the field that fails.
    for (const char* name : { "xPos", "yPos", "roll", "tilt", "toe" })
        QVERIFY2(f->spin(name)->isReadOnly(), name);
    QVERIFY(!f->spin("zPos")->isReadOnly());
    QVERIFY(!f->find<QComboBox>("layerComboBox")->isEnabled());
    QVERIFY(!f->offset(0)->isEnabled());
    QVERIFY(!f->through(0)->isEnabled());
    // Another object unlocks them again.
    f->ShowCuboid();
    QVERIFY(!f->spin("xPos")->isReadOnly());
    QVERIFY(f->find<QComboBox>("layerComboBox")->isEnabled());
}

void TestAdvancedProperties::renames()
{
    ZynObject* box = f->ShowCuboid();
    // This object is there to occupy the name "Wall"; it is placed at x = 10, away from the box.
    QVERIFY(f->Add(ZYN_CUBOID, "Wall", 1, 1, 1, 10));
    auto* name = f->find<QLineEdit>("objectName");
    QSignalSpy renamed(f->panel.get(), &ZynAdvancedProperties::nameChanged);

    // setText doesn't emit editingFinished, so the test emits it. Once trimmed, the text equals
    // the present name, which must not count as a rename.
    name->setText("  Box  ");
    emit name->editingFinished();
    QCOMPARE(renamed.count(), 0);

    f->messages.messages.clear();
    // A name in use gives one message, and both the field and the object keep the old name.
    name->setText("Wall");
    emit name->editingFinished();
    QCOMPARE(renamed.count(), 0);
    QCOMPARE(name->text(), QString("Box"));
    QCOMPARE(box->GetName(), QString("Box"));
    QCOMPARE(f->messages.messages.size(), size_t(1));
    QVERIFY(f->messages.texts().first().contains("with name Wall already exists"));

    // An empty name is no rename either: the field returns to the present one.
    name->setText("");
    emit name->editingFinished();
    QCOMPARE(name->text(), QString("Box"));

    // The accepted name is trimmed before it is stored, and the signal carries the new name first
    // and the old one second.
    name->setText(" Stage ");
    emit name->editingFinished();
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first().at(0).toString(), QString("Stage"));
    QCOMPARE(renamed.first().at(1).toString(), QString("Box"));
    QCOMPARE(box->GetName(), QString("Stage"));
    // The lookup by name has to follow the rename, otherwise later checks for taken names would
    // work on old data.
    QCOMPARE(f->project()->GetGeometryByName("Stage"), box);
}

void TestAdvancedProperties::hiddenLayerAnsweredNo()
{
    ZynLayerManager* layers = f->project()->GetLayerManager();
    const std::string own = layers->GetCurrentLayer()->GetName();
    ZynObject* box = f->Add(ZYN_CUBOID, "Box");
    ZynLayerDescription description;
    description.name = "Hidden";
    description.visible = false;
    // Both layers are created before the object is shown, so that they are in the combo when the
    // panel fills it.
    QVERIFY(layers->CreateLayer(description, own));
    ZynLayerDescription visibleDescription;
    visibleDescription.name = "Open";
    QVERIFY(layers->CreateLayer(visibleDescription, own));
    f->Show(box);
    auto* combo = f->find<ZynCustomComboBox>("layerComboBox");
    QCOMPARE(combo->currentText(), QString::fromStdString(own));
    const int undo = f->undoCount();
    QSignalSpy moved(f->panel.get(), &ZynAdvancedProperties::ObjectLayerChanged);

    // The answer has to be queued first, because the question is asked while setCurrentText is
    // still running.
    f->messages.answers = { ZYN_RESPONSE_NO };
    combo->setCurrentText("Hidden");
    QVERIFY(f->messages.texts().last().contains("hidden layer"));
    // With the answer No, the combo has already changed and has to be set back, and that setback
    // must itself cause no move, undo step or signal.
    QCOMPARE(combo->currentText(), QString::fromStdString(own));
    QCOMPARE(box->GetLayer()->GetName(), own);
    QCOMPARE(f->undoCount(), undo);
    QCOMPARE(moved.count(), 0);

    // A move to another layer is one signal and one undo step.
    combo->setCurrentText("Open");
    QCOMPARE(box->GetLayer()->GetName(), std::string("Open"));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(f->undoCount(), undo + 1);
    QCOMPARE(f->lastUndoCaption(), QString("Change object layer"));
}

void TestAdvancedProperties::tabWrapsInCuboid()
{
    f->ShowCuboid();
    f->panel->show();
    // Key events and focus need a window that is really on screen, so this test shows the panel
    // and waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(f->panel.get()));
    // For a cuboid the tab order ends at row 2, the height, and not at row 3; Tab from there wraps
    // to the position block.
    ZynDoubleSpinBox* last = f->spin("dimensionSpinbox2");
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Tab);
    QCOMPARE(f->panel->focusWidget(), f->find<QWidget>("positionDataWidget"));
    // The first dimension field of a cuboid is not the last one.
    ZynDoubleSpinBox* first = f->spin("dimensionSpinbox1");
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(f->panel->focusWidget() != f->find<QWidget>("positionDataWidget"));
}

void TestAdvancedProperties::predictionTickIsOneUndoStep()
{
    ZynObject* box = f->ShowCuboid();
    const int undo = f->undoCount();
    QSignalSpy changed(f->panel.get(), &ZynAdvancedProperties::AdvancedPropertiesChanged);
    // The tick has to reach both the project's object and the preview copy, yet count as one undo
    // step and one change signal.
    f->prediction(1)->click();
    QCOMPARE(box->GetFacePredictionState(1), 1);
    QCOMPARE(f->panel->GetPreviewCopy()->GetFacePredictionState(1), 1);
    QCOMPARE(f->undoCount(), undo + 1);
    QCOMPARE(f->lastUndoCaption(), QString("Modify prediction surface"));
    QCOMPARE(changed.count(), 1);
    // One face of six is ticked, so the master box can be neither on nor off.
    QCOMPARE(f->find<QCheckBox>("masterPredictionCheckBox")->checkState(), Qt::PartiallyChecked);

    QVERIFY(f->project()->Undo());
    QCOMPARE(box->GetFacePredictionState(1), 0);
}

// The inventory's Predict box of a rectangle goes through ToggleCheckbox.
void TestAdvancedProperties::rectangleFacesFromTheInventory()
{
    ZynObject* plane = f->Show(f->Add(ZYN_RECTANGLE, "Floor"));
    QVERIFY(plane->GetFaceCount() > 0);
    // The first argument is the face-table column, where 1 means prediction.
    f->panel->ToggleCheckbox(1, Qt::Checked);
    for (int face = 0; face < plane->GetFaceCount(); ++face)
        QCOMPARE(plane->GetFacePredictionState(face), 1);
    // The click turns 1 into 0 only if the row's box was already ticked, so this also proves that
    // the table followed ToggleCheckbox.
    f->prediction(0)->click();
    QCOMPARE(plane->GetFacePredictionState(0), 0);
}

void TestAdvancedProperties::masterBoxOnMixedFaces()
{
    ZynObject* box = f->ShowCuboid();
    // Leaves face 0 on and five faces off, so that the master box starts out partial.
    f->prediction(0)->click();
    auto* master = f->find<QCheckBox>("masterPredictionCheckBox");
    QCOMPARE(master->checkState(), Qt::PartiallyChecked);
    const int undo = f->undoCount();
    QSignalSpy inventory(f->panel.get(), &ZynAdvancedProperties::UpdateGeometryStateInInventory);

    // A click on the partial box has to switch all faces on, not off, and group the five changes
    // into a single undo step.
    master->click();
    for (int face = 0; face < 6; ++face)
        QCOMPARE(box->GetFacePredictionState(face), 1);
    QCOMPARE(master->checkState(), Qt::Checked);
    QCOMPARE(f->undoCount(), undo + 1);
    QCOMPARE(inventory.count(), 1);
    // The inventory is told the object's GUID, the column and the new state, so that it can update
    // its own box for this object.
    const QList<QVariant> arguments = inventory.first();
    QCOMPARE(arguments.at(0).toString(), box->GetGUID());
    QCOMPARE(arguments.at(1).toInt(), 1);
    QCOMPARE(arguments.at(2).value<Qt::CheckState>(), Qt::Checked);
    QCOMPARE(arguments.at(3).toBool(), true);
    QCOMPARE(arguments.at(4).toBool(), false);

    // The through master: every face opaque, one step.
    auto* through = f->find<QCheckBox>("masterThroughCheckBox");
    // The faces of a new cuboid all let sound through, so this master starts checked and one click
    // clears all six.
    QCOMPARE(through->checkState(), Qt::Checked);
    through->click();
    for (int face = 0; face < 6; ++face)
        QCOMPARE(box->GetFaceThroughState(face), 0);
    // Two steps in all: one for the prediction master and one for this one.
    QCOMPARE(f->undoCount(), undo + 2);
}

void TestAdvancedProperties::listeningSurfaceOffsetsInMetres()
{
    // Set before the box is shown, because the panel fills its fields in the unit current at that
    // time; from here a field value of 2 means 2 m.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynObject* box = f->ShowCuboid();
    f->prediction(0)->click();
    f->messages.messages.clear();
    // Face 0 is a listening surface and held by bounds. 150 lies above the 100 m limit; -50 is
    // refused although the model space reaches down to -100, so the lower bound is tighter than
    // that.
    for (double refused : { 150.0, -50.0 }) {
        f->offset(0)->setValue(refused);
        QCOMPARE(f->offset(0)->value(), 0.0);
        QCOMPARE(box->GetFacePredictionOffset(0), 0.0);
    }
    f->offset(0)->setValue(2);
    QCOMPARE(box->GetFacePredictionOffset(0), 2.0);
    // A plain face is not held by the bounds.
    f->offset(1)->setValue(150);
    QCOMPARE(box->GetFacePredictionOffset(1), 150.0);
    QVERIFY(f->messages.messages.empty());

    // Ticked with an offset beyond the model-space limits: reset to 0, still listening.
    f->offset(2)->setValue(200);
    f->prediction(2)->click();
    QCOMPARE(f->messages.texts(),
        QStringList { "Listening surface/s has offset beyond limits. Reseting  listening surface!" });
    QCOMPARE(f->offset(2)->value(), 0.0);
    QCOMPARE(box->GetFacePredictionOffset(2), 0.0);
    QCOMPARE(box->GetFacePredictionState(2), 1);
}

void TestAdvancedProperties::offsetBoundsInMillimetres()
{
    ZynObject* box = f->ShowCuboid();
    f->prediction(0)->click();
    // The first round uses the bounds the panel starts with, the second those it is handed by
    // ZaxisLimitValueChanged; both must give the same results.
    for (bool applied : { false, true }) {
        if (applied)
            f->panel->ZaxisLimitValueChanged(150, -50);
        // In the second round the field already holds 2000, and a spin box emits no change for an
        // equal value; going through 0 makes the next line a real edit.
        f->offset(0)->setValue(0);
        f->offset(0)->setValue(2000);
        QCOMPARE(box->GetFacePredictionOffset(0), 2.0);
        // 200000 mm is 200 m and beyond the upper bound of 150 m. The field returns to the last
        // accepted 2000, not to 0.
        f->offset(0)->setValue(200000);
        QCOMPARE(f->offset(0)->value(), 2000.0);
        QCOMPARE(box->GetFacePredictionOffset(0), 2.0);
    }
    // The bounds are kept in metres as they were passed in, although the fields show millimetres.
    QCOMPARE(f->panel->GetZMaximum(), 150.0);
    QCOMPARE(f->panel->GetZMinimum(), -50.0);
}

void TestAdvancedProperties::masterOffsetShowsCommonOffset()
{
    ZynObject* box = f->ShowCuboid();
    ZynDoubleSpinBox* master = f->spin("masterOffsetSpinBox");
    // An edit in the master field goes to all six faces: 1000 mm becomes 1.0 m in the object.
    master->setValue(1000);
    for (int face = 0; face < 6; ++face)
        QCOMPARE(box->GetFacePredictionOffset(face), 1.0);
    QCOMPARE(master->value(), 1000.0);
    QVERIFY(master->styleSheet().contains("background-color:#222222"));

    // With faces at 1 m and 2 m there is no common offset. The master then shows 0, and only the
    // grey background and the missing buttons tell this from a real common offset of 0.
    f->offset(3)->setValue(2000);
    QCOMPARE(master->value(), 0.0);
    QVERIFY(master->styleSheet().contains("background-color:#6a6a6a"));
    QVERIFY(master->styleSheet().contains("QDoubleSpinBox::up-button{width:0px;}"));

    // Shown again: the faces differ, then the last face differs from the rest,
    // then all share one offset.
    f->Show(box);
    QCOMPARE(f->spin("masterOffsetSpinBox")->value(), 0.0);
    // Written straight to the object, past the panel, so that only loading can find the state. The
    // offsets are now 1, 1, 1, 1, 1 and 3, which a comparison stopping short of the last face
    // would take for equal.
    box->SetFacePredictionOffset(3, 1.0);
    box->SetFacePredictionOffset(5, 3.0);
    f->Show(box);
    QCOMPARE(f->spin("masterOffsetSpinBox")->value(), 0.0);
    box->SetFacePredictionOffset(5, 1.0);
    f->Show(box);
    QCOMPARE(f->spin("masterOffsetSpinBox")->value(), 1000.0);
}

void TestAdvancedProperties::reflectiveFace()
{
    ZynObject* box = f->ShowCuboid();
    QSignalSpy cleared(f->panel.get(), &ZynAdvancedProperties::ClearPrediction);
    // No reflective face exists yet, so nothing is asked. The choice is recorded in the project
    // and on the object, and the old prediction is cleared once.
    f->reflective(0)->setChecked(true);
    QVERIFY(f->project()->GetReflectiveFace());
    QCOMPARE(f->project()->GetReflectiveFace()->faceIndex, 0);
    QCOMPARE(box->GetFaceReflectiveState(0), 1);
    QCOMPARE(cleared.count(), 1);

    // The project holds only one reflective face, so choosing another asks first. Face index 0
    // appears in the question as face1.
    f->messages.answers = { ZYN_RESPONSE_NO };
    f->reflective(2)->setChecked(true);
    QCOMPARE(f->messages.texts().last(),
        QString("Previously selected Box ,reflective face1 will be lost.\nDo you want to continue?"));
    // After No, the new box is unticked again, and that must not be taken for the user clearing
    // the reflective face.
    QVERIFY(!f->reflective(2)->isChecked());
    QCOMPARE(f->project()->GetReflectiveFace()->faceIndex, 0);
    QCOMPARE(box->GetFaceReflectiveState(0), 1);
    QCOMPARE(box->GetFaceReflectiveState(2), 0);
    QCOMPARE(cleared.count(), 1);

    // After Yes, the project's entry moves to face 2, and face 0 loses both its state and its
    // tick, so that object, project and boxes still agree.
    f->messages.answers = { ZYN_RESPONSE_YES };
    f->reflective(2)->setChecked(true);
    QCOMPARE(cleared.count(), 2);
    QCOMPARE(cleared.last().at(0).toBool(), true);
    QCOMPARE(f->project()->GetReflectiveFace()->objectId, box->GetGUID());
    QCOMPARE(f->project()->GetReflectiveFace()->faceIndex, 2);
    QCOMPARE(box->GetFaceReflectiveState(0), 0);
    QVERIFY(!f->reflective(0)->isChecked());

    // Clearing the project's face leaves it without one.
    f->reflective(2)->setChecked(false);
    QVERIFY(!f->project()->GetReflectiveFace());
}

void TestAdvancedProperties::faceRenameTaken()
{
    ZynObject* box = f->ShowCuboid();
    QLineEdit* name = f->faceName(0);
    // "Face 3" is the default name of row 2 of the same cuboid; face names must be unique within
    // the object.
    name->setText("Face 3");
    emit name->editingFinished();
    QCOMPARE(f->messages.texts().last(), QString("Object face name Face 3 already exists"));
    QCOMPARE(name->text(), QString("Face 1"));
    QCOMPARE(box->GetFaceName(0), QString("Face 1"));
    // A free name is trimmed for the object and for the field alike.
    name->setText(" Stage front ");
    emit name->editingFinished();
    QCOMPARE(box->GetFaceName(0), QString("Stage front"));
    QCOMPARE(name->text(), QString("Stage front"));
}

void TestAdvancedProperties::toggleCheckboxRestoresPartialStates()
{
    ZynObject* box = f->ShowCuboid();
    // Faces 0 and 2 give the mixed pattern 1, 0, 1, 0, 0, 0 that has to survive the next toggle.
    f->prediction(0)->click();
    f->prediction(2)->click();
    QVERIFY(f->panel->HasMixedFaceStates(1));
    const int undo = f->undoCount();
    // Switching all faces on overwrites the pattern on the object, so the states from before must
    // be kept for the way back.
    f->panel->ToggleCheckbox(1, Qt::Checked);
    for (int face = 0; face < 6; ++face)
        QCOMPARE(box->GetFacePredictionState(face), 1);
    QCOMPARE(f->undoCount(), undo + 1);

    // Created just before the restoring toggle, whose log lines are checked at the end.
    LogReader log;
    // A partial state can't be applied to faces as such; it means going back to the remembered
    // mix. Table, master box and object must all follow in one undo step.
    f->panel->ToggleCheckbox(1, Qt::PartiallyChecked);
    const QList<int> expected { 1, 0, 1, 0, 0, 0 };
    for (int face = 0; face < 6; ++face) {
        QCOMPARE(box->GetFacePredictionState(face), expected[face]);
        QCOMPARE(f->prediction(face)->isChecked(), expected[face] == 1);
    }
    QCOMPARE(f->find<QCheckBox>("masterPredictionCheckBox")->checkState(), Qt::PartiallyChecked);
    QCOMPARE(f->undoCount(), undo + 2);
    const QString text = log.Lines().join('\n');
    // Restoring switches some faces off and keeps others on, so lines for both removing and adding
    // are expected; they are matched as parts of lines.
    for (const char* line : { "Begin -> ToggleCheckbox", "Start ToggleCheckbox Prediction",
             "Start Remove Listening Surface Prediction", "Start Add Listening Surface Prediction",
             "End ToggleCheckbox Prediction", "End -> ToggleCheckbox" })
        QVERIFY2(text.contains(line), line);
}

void TestAdvancedProperties::removingALayer()
{
    ZynLayerManager* layers = f->project()->GetLayerManager();
    const std::string own = layers->GetCurrentLayer()->GetName();
    ZynLayerDescription before;
    before.name = "Before";
    QVERIFY(layers->CreateLayer(before, own));
    ZynLayerDescription doomed;
    doomed.name = "Doomed";
    QVERIFY(layers->CreateLayer(doomed, own));
    // Makes the first layer current again, so that the cuboid is created there whatever layer was
    // current after the two were added.
    layers->SetCurrentLayerByName(own, false);
    ZynObject* box = f->ShowCuboid();
    auto* combo = f->find<ZynCustomComboBox>("layerComboBox");
    QVERIFY(combo->findText("Before") >= 0);
    const int undo = f->undoCount();
    // The panel works with layer names while the signal brings a GUID; the name can be looked up
    // because the signal comes before the removal. With the panel as context the connection ends
    // when the panel is destroyed.
    connect(
        layers, &ZynLayerManager::aboutToRemoveLayer, f->panel.get(), [this, layers](const QString& guid) {
            f->panel->OnLayerWillBeRemoved(layers->GetLayerNameByGuid(guid));
        });

    // Shown so that the isHidden checks below can tell a panel that stays open from one that was
    // hidden.
    f->panel->show();

    // Another layer: its item goes, the object and the combo stay.
    layers->RemoveLayer("Before");
    QVERIFY(!f->panel->isHidden());
    QCOMPARE(combo->findText("Before"), -1);
    // Taking an item out of a combo can change its selection; here the object's layer must stay
    // selected and no move may be recorded.
    QCOMPARE(combo->currentText(), QString::fromStdString(own));
    QCOMPARE(box->GetLayer()->GetName(), own);
    QVERIFY(f->panel->IsShowingObject(box->GetGUID()));
    QCOMPARE(f->undoCount(), undo);

    // The object's own layer: the panel forgets it before the project deletes it.
    const QString id = box->GetGUID();
    layers->MoveObjectToLayer(box, box->GetLayer(), layers->GetLayerByName("Doomed"));
    layers->RemoveLayer("Doomed");
    QVERIFY(!f->panel->IsShowingObject(id));
    QVERIFY(f->panel->isHidden());
    QVERIFY(!f->panel->GetCurrentObject());
    QVERIFY(!f->panel->GetPreviewCopy());
    // Neither call has an object to work on any more; the test passes if they return without
    // touching the deleted one.
    f->panel->ToggleCheckbox(1, Qt::Checked);
    f->panel->SyncPreviewFaces();
}

void TestAdvancedProperties::groupsLeaveTheProjectIntact()
{
    // Showing a group, then Reset: the copy never took the members.
    ZynObject* group = f->project()->GetObjectsAssembly(
        { f->Add(ZYN_CUBOID, "A"), f->Add(ZYN_CUBOID, "B", 2, 3, 4, 5) }, ZYN_GROUP_OBJECT);
    QVERIFY(group);
    const QString groupId = group->GetGUID();
    // Stored by value before the group is shown, so the comparison after Reset doesn't depend on
    // the assembly's own list.
    const std::vector<QString> memberIds = static_cast<ZynObjectAssembly*>(group)->GetMemberIds();
    QCOMPARE(int(memberIds.size()), 2);
    f->Show(group);
    QVERIFY(f->panel->IsShowingObject(groupId));
    // Reset drops the preview copy. Had the copy taken over the real members, the group would now
    // have lost them.
    f->panel->Reset();
    QCOMPARE(f->project()->GetObject(groupId), group);
    auto* assembly = static_cast<ZynObjectAssembly*>(group);
    QCOMPARE(assembly->GetMemberCount(), 2);
    QCOMPARE(assembly->GetMemberIds(), memberIds);
    for (const ZynObject* member : assembly->GetMembers())
        QVERIFY(std::find(memberIds.begin(), memberIds.end(), member->GetGUID()) != memberIds.end());

    // A group of open free draws disables the master controls; the next
    // object enables them again.
    QList<ZynObject*> open;
    for (const char* name : { "Open 1", "Open 2" }) {
        auto* drawing = dynamic_cast<ZynFreeDraw*>(f->Add(ZYN_FREE_DRAW, name));
        QVERIFY(drawing);
        // Add has already finished the drawing as a closed square; finishing it again with three
        // points and false makes it open, which the next check confirms.
        drawing->FinishWithPoints({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 } }, false);
        QVERIFY(!drawing->IsClosed());
        open.append(drawing);
    }
    ZynObject* openGroup = f->project()->GetObjectsAssembly(open, ZYN_GROUP_OBJECT);
    QVERIFY(openGroup);
    // These three controls act on all faces at once, so one list serves both the disabled and the
    // enabled check.
    const char* masters[] = { "masterPredictionCheckBox", "masterThroughCheckBox", "masterOffsetSpinBox" };
    f->Show(openGroup);
    for (const char* name : masters)
        QVERIFY2(!f->find<QWidget>(name)->isEnabled(), name);
    f->ShowCuboid();
    for (const char* name : masters)
        QVERIFY2(f->find<QWidget>(name)->isEnabled(), name);
}

void TestAdvancedProperties::inchUnitKeepsTheRecordExact()
{
    // Showing fills the fields in inches; the record keeps its metres.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_INCHES);
    ZynObject* box = f->Add(ZYN_CUBOID, "Box");
    QVERIFY(box);
    // Taken between adding and showing, so that a step caused by filling the fields would be
    // noticed. 2 m is about 78.74 inches, and writing such a rounded value back would shift the
    // record.
    const int undo = f->undoCount();
    f->Show(box);
    QCOMPARE(box->GetProperties()->GetWidth(), 2.0f);
    QCOMPARE(box->GetProperties()->GetHeight(), 3.0f);
    QCOMPARE(box->GetProperties()->GetDepth(), 4.0f);
    QCOMPARE(f->undoCount(), undo);
}

void TestAdvancedProperties::deletedObjectIsForgotten()
{
    ZynObject* box = f->ShowCuboid();
    // After the deletion only this copy of the GUID may be used, not `box`.
    const QString id = box->GetGUID();
    // The test doesn't tell the panel about the deletion; the panel has to drop its object without
    // a further call.
    QVERIFY(f->project()->DeleteObject(box, false, false));
    QVERIFY(!f->project()->GetObject(id));
    QVERIFY(!f->panel->IsShowingObject(id));
    QVERIFY(!f->panel->GetCurrentObject());
    // Counted after the deletion, so the calls below are measured alone: with no object shown they
    // must do nothing and record nothing.
    const int undo = f->undoCount();
    f->panel->ToggleCheckbox(1, Qt::Checked);
    f->panel->ToggleCheckbox(2, Qt::Unchecked);
    f->panel->SyncPreviewFaces();
    QCOMPARE(f->undoCount(), undo);
}

// Provides a main function with an application object, which the widgets need. The test class is
// declared in a .cpp, so the code moc generates for it has to be included below.
QTEST_MAIN(TestAdvancedProperties)
#include "tst_advancedproperties.moc"
