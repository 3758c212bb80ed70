/*
 * Exercises the life of one scene object: its state when new, its callbacks, the building of its
 * actors for each view, and its GUID. Qt Test runs initTestCase first, to set the key and the axis
 * limits, and then each slot builds its own TestCubeObject. Constructed without an argument, the
 * object has no properties record and position calls have no effect; constructed with true, it has
 * one and can be updated and placed. Update is the centre of the later tests: it creates the
 * actors, binds their indicators and places them from the record.
 */
#include "TestCubeObject.h"

#include "common/ZynMachineKey.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/vtk/ZynActor.h"

#include <TopoDS_Shape.hxx>

#include <vtkGenericRenderWindowInteractor.h>
#include <vtkNew.h>

#include <QRegularExpression>
#include <QtTest>

class TestObject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freshObject();
    void positionWithoutRecord();
    void callbacks();
    void updateBuildsActorsOnce();
    void previewOnlyFillsFirstList();
    void rebuildAfterClearing();
    void indicatorsOnlyForGivenInteractors();
    void guidValidation_data();
    void guidValidation();
    void validGuidReachesEveryActor();
};

void TestObject::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // The limits of a new project; they are empty until a project sets them.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestObject::freshObject()
{
    TestCubeObject a, b;
    QCOMPARE(a.GetObjectType(), ZYN_NONE_OBJECT);
    QCOMPARE(a.GetSubType(), 0);
    QVERIFY(a.GetName().isEmpty());
    // Checks only the length and the alphabet: 36 lower-case hex digits or dashes between braces.
    // It does not check where the dashes stand.
    const QRegularExpression braced(QStringLiteral("^\\{[0-9a-f-]{36}\\}$"));
    QVERIFY(braced.match(a.GetGUID()).hasMatch());
    QVERIFY(braced.match(b.GetGUID()).hasMatch());
    QVERIFY(a.GetGUID() != b.GetGUID());
    QCOMPARE(a.GetColour().GetRed(), 1.0);
    QCOMPARE(a.GetColour().GetGreen(), 1.0);
    QCOMPARE(a.GetColour().GetBlue(), 1.0);
    QCOMPARE(a.GetColour().GetAlpha(), 1.0);
    QCOMPARE(a.GetReferencePointId(), vtkIdType(-1));
    QVERIFY(a.GetOccShape().IsNull());
    QVERIFY(a.GetOutlinePolyData()->GetPoints());
    QVERIFY(a.GetOutlinePolyData()->GetLines());
    QVERIFY(a.GetWorkingFolder().isEmpty()); // no active project
    QVERIFY(a.GetTransform()->GetMatrix()->IsIdentity());
}

void TestObject::positionWithoutRecord()
{
    TestCubeObject object;
    // Starts at 9 so that the zeros below prove GetPosition writes its output even without a
    // record.
    double p[3] = { 9, 9, 9 };
    object.GetPosition(p);
    QCOMPARE(p[0], 0.0);
    QCOMPARE(p[1], 0.0);
    QCOMPARE(p[2], 0.0);
    object.SetPosition(1, 2, 3);
    object.GetPosition(p);
    QCOMPARE(p[0], 0.0);
    QVERIFY(object.GetTransform()->GetMatrix()->IsIdentity());
    // With no record there is no position to place from, so the call reports failure and the
    // transform stays at identity.
    QVERIFY(!object.MoveToPropertiesPosition(true, false));
}

void TestObject::callbacks()
{
    TestCubeObject object;
    // An unbound update callback yields false, while a bound one passes on the value the callback
    // returns.
    QVERIFY(!object.InvokeProjectUpdateCallback("a", true, true, true, true, true));
    object.InvokeProjectTransformCallback("a", true); // unbound: nothing

    QString seenName;
    bool seenApply = false;
    // The lambdas hold references to locals declared after object, so they may be invoked only
    // while this scope is running.
    object.SetUpdateCallback([&](const QString& name, bool, bool, bool apply, bool, bool) {
        seenName = name;
        seenApply = apply;
        return true;
    });
    bool hide = false;
    object.SetTransformCallback([&](const QString&, bool flag) { hide = flag; });
    QVERIFY(object.InvokeProjectUpdateCallback("Cuboid 1", true, true, true, true, true));
    QCOMPARE(seenName, QStringLiteral("Cuboid 1"));
    QVERIFY(seenApply);
    object.InvokeProjectTransformCallback("Cuboid 1", true);
    QVERIFY(hide);
}

void TestObject::updateBuildsActorsOnce()
{
    TestCubeObject object(true);
    // The empty list passes no interactors, which is allowed. The second argument false asks for
    // all views, so each of the ViewCount lists receives one actor.
    object.Update({}, false);
    QVERIFY(object.AreActorsCreated());
    for (int view = 0; view < ZynObject::ViewCount; ++view)
        QCOMPARE(object.GetActorList(view).size(), 1);
    QCOMPARE(object.GetMainActor(0)->GetOwner(), &object);
    // A second update has to reuse the actors. If it built them again, each list would grow to
    // two.
    object.Update({}, false);
    for (int view = 0; view < ZynObject::ViewCount; ++view)
        QCOMPARE(object.GetActorList(view).size(), 1);
}

void TestObject::previewOnlyFillsFirstList()
{
    TestCubeObject object(true);
    // True restricts the build to list 0; the lists from 1 upwards stay empty.
    object.Update({}, true);
    QCOMPARE(object.GetActorList(0).size(), 1);
    for (int view = 1; view < ZynObject::ViewCount; ++view)
        QCOMPARE(object.GetActorList(view).size(), 0);
}

void TestObject::rebuildAfterClearing()
{
    TestCubeObject object(true);
    object.Update({}, true);
    // The preview left one actor in list 0. Resetting the flag and emptying the lists lets the
    // full update start afresh, so list 0 also ends with one actor and not two.
    object.SetActorsCreated(false);
    object.ClearActorLists();
    object.Update({}, false);
    for (int view = 0; view < ZynObject::ViewCount; ++view)
        QCOMPARE(object.GetActorList(view).size(), 1);
}

void TestObject::indicatorsOnlyForGivenInteractors()
{
    vtkNew<vtkGenericRenderWindowInteractor> interactor;
    TestCubeObject object(true);
    object.GetProperties()->x = 4.0f;
    // Entry i belongs to view i. Views 0, 2 and 4 get the interactor and bind their axes
    // indicator; the null entries for 1 and 3 are accepted and leave theirs unbound.
    object.Update({ interactor, nullptr, interactor, nullptr, interactor }, false);
    for (int view = 0; view < ZynObject::ViewCount; ++view) {
        ZynActor* actor = object.GetMainActor(view);
        QVERIFY(actor);
        QCOMPARE(actor->GetAxesIndicator()->IsBound(), view % 2 == 0);
        // Placed by MoveToPropertiesPosition after the actors were made.
        QCOMPARE(actor->GetUserMatrix()->GetElement(0, 3), 4.0);
    }
    QCOMPARE(object.GetMainActor(4)->GetActorName(), std::string("ObjectSettingsPreviewActor"));
}

void TestObject::guidValidation_data()
{
    QTest::addColumn<QString>("guid");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("braced") << "{0f8fad5b-d9cb-469f-a165-70867728950e}" << true;
    // Upper case is accepted although the GUIDs of new objects are lower case.
    QTest::newRow("upper case") << "{0F8FAD5B-D9CB-469F-A165-70867728950E}" << true;
    QTest::newRow("path") << "{../x}" << false;
    // Has the right length and dashes; a single character that is not a hex digit is enough for
    // refusal.
    QTest::newRow("wildcard") << "{0f8fad5b-d9cb-469f-a165-7086772895*e}" << false;
    QTest::newRow("unbraced") << "0f8fad5b-d9cb-469f-a165-70867728950e" << false;
    // Uses only characters that the pattern in freshObject allows, yet it is refused, so
    // validation has to look at more than the alphabet.
    QTest::newRow("dashes only") << "{------------------------------------}" << false;
    QTest::newRow("empty") << "" << false;
}

void TestObject::guidValidation()
{
    QFETCH(QString, guid);
    QFETCH(bool, accepted);
    TestCubeObject object;
    const QString before = object.GetGUID();
    QCOMPARE(object.SetGUID(guid), accepted);
    // An accepted GUID is kept exactly as given, case included. A refused one leaves the generated
    // GUID in place.
    QCOMPARE(object.GetGUID(), accepted ? guid : before);
}

void TestObject::validGuidReachesEveryActor()
{
    TestCubeObject object(true);
    object.Update({}, false);
    const QString guid = QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}");
    QVERIFY(object.SetGUID(guid));
    // The actors existed before SetGUID, so the new value has to be pushed to each of them and not
    // just stored in the object.
    for (int view = 0; view < ZynObject::ViewCount; ++view)
        QCOMPARE(QString::fromStdString(object.GetMainActor(view)->GetGuid()), guid);
    QVERIFY(!object.SetGUID(QStringLiteral("{../x}")));
    QCOMPARE(QString::fromStdString(object.GetMainActor(3)->GetGuid()), guid);
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc include follows
// because the Q_OBJECT class is declared in this .cpp and its meta-object code must be compiled
// here.
QTEST_GUILESS_MAIN(TestObject)
#include "tst_object.moc"
