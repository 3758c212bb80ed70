/*
 * Checks the colour operations and the safety reference record through their public getters, with
 * literal expected values. The XOR tests run from a table of components and cover both the array
 * and the colour argument; the others build their objects in place. No state is shared between the
 * tests.
 */
#include "common/ZynColour.h"
#include "common/ZynFactorOfSafetyReferences.h"

#include <QtTest>

#include <cmath>

class TestColour : public QObject
{
    Q_OBJECT

private slots:
    void defaultIsOpaqueBlack();
    void xorComponents_data();
    void xorComponents();
    void xorOfBlackGivesWhite();
    void contrast();
    void defaultSafetyReferences();
    void safetyReferencesKeepArgumentOrder();
};

void TestColour::defaultIsOpaqueBlack()
{
    const ZynColour colour;
    QCOMPARE(colour.GetRed(), 0.0);
    QCOMPARE(colour.GetGreen(), 0.0);
    QCOMPARE(colour.GetBlue(), 0.0);
    QCOMPARE(colour.GetAlpha(), 1.0);
}

// Qt Test calls this first and then runs xorComponents once for each row. The expected values are
// those of scaling to 256, truncating, flipping bit 256 and dividing by 256: 0.25 gives 64, then
// 320, then 1.25. For 0.999 the product 255.744 is cut to 255, which gives 511 / 256.
void TestColour::xorComponents_data()
{
    QTest::addColumn<double>("component");
    QTest::addColumn<double>("expected");

    QTest::newRow("0") << 0.0 << 1.0;
    QTest::newRow("0.5") << 0.5 << 1.5;
    QTest::newRow("1") << 1.0 << 0.0;
    QTest::newRow("0.25") << 0.25 << 1.25;
    QTest::newRow("truncated") << 0.999 << 255.0 / 256.0 + 1.0;
}

void TestColour::xorComponents()
{
    QFETCH(double, component);
    QFETCH(double, expected);

    // The starting 0.3 must leave no trace in the result, which depends on the argument alone;
    // alpha stays 0.4.
    ZynColour colour(0.3, 0.3, 0.3, 0.4);
    const double rgb[3] = { component, component, component };
    colour.XOR(rgb);
    QCOMPARE(colour.GetRed(), expected);
    QCOMPARE(colour.GetGreen(), expected);
    QCOMPARE(colour.GetBlue(), expected);
    QCOMPARE(colour.GetAlpha(), 0.4);

    // The argument's alpha of 0.9 differs from the receiver's, so a copied alpha would show.
    ZynColour other(0.3, 0.3, 0.3, 0.4);
    other.XOR(ZynColour(component, component, component, 0.9));
    QCOMPARE(other.GetRed(), expected);
    QCOMPARE(other.GetAlpha(), 0.4);
}

void TestColour::xorOfBlackGivesWhite()
{
    ZynColour own;
    own.XOR(ZynColour(0.0, 0.0, 0.0, 1.0));
    QCOMPARE(own.GetRed(), 1.0);
    QCOMPARE(own.GetGreen(), 1.0);
    QCOMPARE(own.GetBlue(), 1.0);
    QCOMPARE(own.GetAlpha(), 1.0);

    // A null array must be tolerated and leave red at 1.0.
    own.XOR(nullptr);
    QCOMPARE(own.GetRed(), 1.0);
}

void TestColour::contrast()
{
    ZynColour colour(0.0, 0.0, 0.0, 0.7);
    // Each channel becomes its distance from 1, so 0.2 gives 0.8, while the receiver keeps its own
    // alpha of 0.7 and not the argument's 0.5.
    colour.SetContrastOf(ZynColour(0.2, 0.4, 1.0, 0.5));
    QCOMPARE(colour.GetRed(), 0.8);
    QCOMPARE(colour.GetGreen(), 0.6);
    QCOMPARE(colour.GetBlue(), 0.0);
    QCOMPARE(colour.GetAlpha(), 0.7);
}

void TestColour::defaultSafetyReferences()
{
    const ZynFactorOfSafetyReferences references;
    // NaN marks a value not set; it is unequal even to itself, so it is tested with isnan.
    QVERIFY(std::isnan(references.getTFront()));
    QVERIFY(std::isnan(references.getCfront()));
    QVERIFY(std::isnan(references.getTRear()));
    QVERIFY(std::isnan(references.getCRear()));
    QVERIFY(std::isnan(references.getStot()));
    QCOMPARE(references.getLinksExtendFrom(), ZYN_LINKS_EXTEND_FROM_DEFAULT);
}

void TestColour::safetyReferencesKeepArgumentOrder()
{
    // A frame record: eleven reference values, the five loads, then value 17.
    ZynFactorOfSafetyReferences references(16.768, 0, 20.678, 35.81425, 12.1, 90, 9.393, 34.20328, 199, 2.375,
        0, 39460, 40640, 38237, 43068, 17476, 2, ZYN_PIVOT_FORM_0, ZYN_LINKS_EXTEND_FROM_TOP);
    // The five loads are arguments 12 to 16, all different, so two swapped parameters would fail
    // here.
    QCOMPARE(references.getTFront(), 39460.0);
    QCOMPARE(references.getCfront(), 40640.0);
    QCOMPARE(references.getTRear(), 38237.0);
    QCOMPARE(references.getCRear(), 43068.0);
    QCOMPARE(references.getStot(), 17476.0);
    QCOMPARE(references.getLinksExtendFrom(), ZYN_LINKS_EXTEND_FROM_TOP);

    // Taken before the setters run, to show that a copy does not follow later changes to its
    // source.
    const ZynFactorOfSafetyReferences copy = references;
    references.setStot(1.0);
    references.setLinksExtendFrom(ZYN_LINKS_EXTEND_FROM_DEFAULT);
    QCOMPARE(references.getStot(), 1.0);
    QCOMPARE(copy.getStot(), 17476.0);
    QCOMPARE(copy.getLinksExtendFrom(), ZYN_LINKS_EXTEND_FROM_TOP);
}

QTEST_GUILESS_MAIN(TestColour)
#include "tst_colour.moc"
