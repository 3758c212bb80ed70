/*
 * Checks ZynRigConstraintsRegistry on the small fixture text instead of the shipped file. The
 * registry is static and shared by all tests, so init resets it to that text before each one. A
 * test then calls Initialize to load the products and looks them up by name; until that call the
 * lookups give null.
 */
#include "model/rigging/ZynRigConstraintsRegistry.h"

#include "RigFixture.h"

#include <QtTest>

#include <cmath>

class TestRigConstraintsRegistry : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function. Without it, products filed by one test would
    // still be there for the next, and emptyBeforeInitialize would depend on the order of the
    // tests.
    void init() { ZynRigConstraintsRegistry::ResetForTesting(RigFixtureText()); }
    void emptyBeforeInitialize();
    void findsExactNamesOnly();
    void secondInitializeChangesNothing();
    void currentDrawAndFlags();
    void safetyReferences();
    void oneClassTwoInstances();
    void flownOnlyClassHasEmptyOtherKinds();
    void loadErrorLeavesRegistryEmpty();
};

void TestRigConstraintsRegistry::emptyBeforeInitialize()
{
    // The reset supplies the text but files no product.
    QCOMPARE(ZynRigConstraintsRegistry::GetRigConstraints("310-SUBRA"), nullptr);
    QCOMPARE(ZynRigConstraintsRegistry::GetRigConstraints("Z-YK"), nullptr);
}

void TestRigConstraintsRegistry::findsExactNamesOnly()
{
    ZynRigConstraintsRegistry::Initialize();
    for (const char* name : { "310-SUBRA", "Wendral-L", "Wendral-W", "HARL-Sorrel forward",
             "HARL-Sorrel rearward", "Z-YK", "KT-6XP", "CADDO" }) {
        const ZynRigConstraints* constraints = ZynRigConstraintsRegistry::GetRigConstraints(name);
        QVERIFY2(constraints, name);
        // Comparing the name as well shows that the lookup gave this product's object and not just
        // some object.
        QCOMPARE(constraints->GetProductName(), QString::fromLatin1(name));
    }
    // Neither upper and lower case nor a leading blank is forgiven.
    QCOMPARE(ZynRigConstraintsRegistry::GetRigConstraints("310-subra"), nullptr);
    QCOMPARE(ZynRigConstraintsRegistry::GetRigConstraints(" 310-SUBRA"), nullptr);
}

void TestRigConstraintsRegistry::secondInitializeChangesNothing()
{
    ZynRigConstraintsRegistry::Initialize();
    ZynRigConstraints* first = ZynRigConstraintsRegistry::GetRigConstraints("310-SUBRA");
    // The list is copied before the second call, so that a repeated load which added to it would
    // show as a difference.
    const QStringList products = first->GetGroundStackCompatibleProducts();
    ZynRigConstraintsRegistry::Initialize();
    // The same address means that pointers obtained earlier stay usable after another Initialize.
    QCOMPARE(ZynRigConstraintsRegistry::GetRigConstraints("310-SUBRA"), first);
    QCOMPARE(first->GetGroundStackCompatibleProducts(), products);
    // Four angles, not eight: the second call has not appended the series again.
    QCOMPARE(first->GetFlownSplayAngles().value("310-SUBRA").size(), 4);
}

void TestRigConstraintsRegistry::currentDrawAndFlags()
{
    ZynRigConstraintsRegistry::Initialize();
    const ZynRigConstraints* subra = ZynRigConstraintsRegistry::GetRigConstraints("310-SUBRA");
    QCOMPARE(subra->GetCurrentDraw(0), 4.2);
    QCOMPARE(subra->GetCurrentDraw(1), 3.9);
    QCOMPARE(subra->GetCurrentDraw(2), 2.0);
    // Only indexes 0 to 2 hold a draw; an index past either end gives 0.0.
    QCOMPARE(subra->GetCurrentDraw(3), 0.0);
    QCOMPARE(subra->GetCurrentDraw(-1), 0.0);
    QVERIFY(!subra->IsGrid() && !subra->HasRearHinge() && !subra->HasLinkPlate());

    const ZynRigConstraints* zyk = ZynRigConstraintsRegistry::GetRigConstraints("Z-YK");
    QVERIFY(zyk->HasRearHinge() && zyk->HasRearLink() && !zyk->HasLinkPlate());
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("KT-6XP")->HasLinkPlate());
    const ZynRigConstraints* grid = ZynRigConstraintsRegistry::GetRigConstraints("HARL-Sorrel forward");
    QVERIFY(grid->IsGrid() && grid->GetGridOption1() && grid->GetGridOption2());
}

void TestRigConstraintsRegistry::safetyReferences()
{
    ZynRigConstraintsRegistry::Initialize();
    // Two kinds of absence exist: a null pointer when a product has no references at all, and, for
    // CADDO below, an object whose values can be NaN. Code that reads references has to allow for
    // both.
    QCOMPARE(ZynRigConstraintsRegistry::GetRigConstraints("Wendral-L")->GetSafetyReferences(), nullptr);
    QVERIFY(
        std::isnan(ZynRigConstraintsRegistry::GetRigConstraints("CADDO")->GetSafetyReferences()->getStot()));

    const ZynFactorOfSafetyReferences* forward
        = ZynRigConstraintsRegistry::GetRigConstraints("HARL-Sorrel forward")->GetSafetyReferences();
    const ZynFactorOfSafetyReferences* rearward
        = ZynRigConstraintsRegistry::GetRigConstraints("HARL-Sorrel rearward")->GetSafetyReferences();
    // The rearward grid has an object of its own, even though its values repeat those of the
    // forward grid.
    QVERIFY(forward && rearward && forward != rearward);
    QCOMPARE(rearward->getTFront(), forward->getTFront());
    QCOMPARE(rearward->getCfront(), 1e11);
    QCOMPARE(rearward->getCRear(), 1e11);
    QCOMPARE(rearward->getStot(), forward->getStot());
}

void TestRigConstraintsRegistry::oneClassTwoInstances()
{
    ZynRigConstraintsRegistry::Initialize();
    const ZynRigConstraints* l = ZynRigConstraintsRegistry::GetRigConstraints("Wendral-L");
    const ZynRigConstraints* w = ZynRigConstraintsRegistry::GetRigConstraints("Wendral-W");
    // Two products served by one class still get separate objects, each with its own product name
    // but equal tables.
    QVERIFY(l != w);
    QCOMPARE(l->GetFlownCompatibleProducts(), (QStringList { "Wendral-L", "Wendral-W" }));
    QCOMPARE(w->GetFlownCompatibleProducts(), l->GetFlownCompatibleProducts());
    QCOMPARE(w->GetFlownSplayAngles().value("Wendral-L").size(), 3);
}

void TestRigConstraintsRegistry::flownOnlyClassHasEmptyOtherKinds()
{
    ZynRigConstraintsRegistry::Initialize();
    const ZynRigConstraints* zyk = ZynRigConstraintsRegistry::GetRigConstraints("Z-YK");
    QVERIFY(zyk->GetPointSourceCompatibleProducts().isEmpty());
    QVERIFY(zyk->GetPointSourceSplayAngles().isEmpty());
    QVERIFY(zyk->GetNPointSourceCompatibleProducts().isEmpty());
    QVERIFY(zyk->GetNPointSourceSplayAngles().isEmpty());
    QVERIFY(zyk->GetGroundStackCompatibleProducts().isEmpty());
    QVERIFY(zyk->GetGroundStackSplayAngles().isEmpty());
    QCOMPARE(zyk->GetFlownSplayAngles().value("Z-YK").size(), 7);
    // An unknown neighbour gives an empty list, so a caller can ask without testing for the key
    // first.
    QVERIFY(zyk->GetFlownSplayAngles().value("Unknown neighbour").isEmpty());
}

void TestRigConstraintsRegistry::loadErrorLeavesRegistryEmpty()
{
    // The faulty row comes after the whole valid text, so the rows before it could be loaded on
    // their own.
    ZynRigConstraintsRegistry::ResetForTesting(
        RigFixtureText() + "| `Zyn310SUBRARigConstraints` | F | \"CADDO\" | x |\n");
    ZynRigConstraintsRegistry::Initialize();
    // One bad row empties everything: neither the class it names nor the unrelated CADDO is filed,
    // so no half-loaded registry is left.
    QCOMPARE(ZynRigConstraintsRegistry::GetRigConstraints("310-SUBRA"), nullptr);
    QCOMPARE(ZynRigConstraintsRegistry::GetRigConstraints("CADDO"), nullptr);
}

QTEST_GUILESS_MAIN(TestRigConstraintsRegistry)
#include "tst_registry.moc"
