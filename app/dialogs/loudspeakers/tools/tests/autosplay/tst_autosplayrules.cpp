// The pure rules of the automatic splay window: splay-limit candidates, the
// sharing of a system's elements among the surface rows, the linear
// coverage text and the surfaces each row may still choose.
#include "dialogs/loudspeakers/tools/ZynAutoSplayRules.h"

#include <QLocale>
#include <QtTest>

using IntList = QList<int>;
using AngleLists = QList<QList<double>>;
// Lets the nested list travel through QVariant, which is how a test data column hands its value to
// QFETCH.
Q_DECLARE_METATYPE(AngleLists)

class TestAutoSplayRules : public QObject
{
    Q_OBJECT
private slots:
    // The expected texts use a decimal point, so the default locale is pinned and "3.33333" does
    // not depend on the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void candidateAngles_data();
    void candidateAngles();
    void shareElements_data();
    void shareElements();
    void coverage_data();
    void coverage();
    void planeChoices_data();
    void planeChoices();
};

// Held angles are zero or negative and displayed ones have the sign turned, so every row feeds
// negative numbers and expects positive texts.
void TestAutoSplayRules::candidateAngles_data()
{
    QTest::addColumn<AngleLists>("allowed");
    QTest::addColumn<QStringList>("texts");
    // The 2 occurs in two lists but is offered once, and the lone zero of the second list adds no
    // candidate.
    QTest::newRow("empty and zero lists dropped, union rising")
        << AngleLists { {}, { 0.0 }, { -1.0, -2.0 }, { -2.0, -5.0 } } << QStringList { "1", "2", "5" };
    // Turning the sign of 0.0 gives a negative zero, which would print as "-0"; this row pins the
    // plain "0".
    QTest::newRow("a held zero beside others shows as 0, not -0")
        << AngleLists { { 0.0, -0.5, -7.5 } } << QStringList { "0", "0.5", "7.5" };
    // A zero counts only beside a non-zero angle, so a list of repeated zeros gives no candidate.
    QTest::newRow("nothing usable") << AngleLists { {}, { 0.0, 0.0 } } << QStringList {};
    QTest::newRow("six significant digits") << AngleLists { { -1.23456789 } } << QStringList { "1.23457" };
}

// Runs the whole path from held lists to shown texts; comparing the lists in order also checks the
// sorting.
void TestAutoSplayRules::candidateAngles()
{
    QFETCH(AngleLists, allowed);
    QFETCH(QStringList, texts);
    QStringList shown;
    for (double held : ZynAutoSplayRules::CandidateAngles(allowed))
        shown << ZynAutoSplayRules::AngleText(ZynAutoSplayRules::DisplayedAngle(held));
    QCOMPARE(shown, texts);
}

void TestAutoSplayRules::shareElements_data()
{
    QTest::addColumn<IntList>("requested");
    QTest::addColumn<int>("total");
    QTest::addColumn<IntList>("kept");
    QTest::addColumn<int>("remaining");
    // The last entry a row offers is what it keeps plus the remaining.
    QTest::newRow("total 10, row 1 at 6: row 2 offers up to 4")
        << IntList { 6, 0 } << 10 << IntList { 6, 0 } << 4;
    // Row 1 keeps 6 with 0 remaining, so the highest count it may offer is 6 + 0 = 6.
    QTest::newRow("then row 2 at 4: nothing left, row 1 up to 6")
        << IntList { 6, 4 } << 10 << IntList { 6, 4 } << 0;
    // Row 1 takes 6 of the 8, which leaves 2 for the row that asked for 4.
    QTest::newRow("rows 6 and 4 on a total of 8: the later row is cut")
        << IntList { 6, 4 } << 8 << IntList { 6, 2 } << 0;
    // Row 1 gets its 9, row 2 the single element left of 10, and row 3 nothing.
    QTest::newRow("first rows first when everything is over")
        << IntList { 9, 9, 9 } << 10 << IntList { 9, 1, 0 } << 0;
    QTest::newRow("no elements") << IntList { 0, 3 } << 0 << IntList { 0, 0 } << 0;
}

void TestAutoSplayRules::shareElements()
{
    QFETCH(IntList, requested);
    QFETCH(int, total);
    QFETCH(IntList, kept);
    QFETCH(int, remaining);
    const AutoSplayShare share = ZynAutoSplayRules::ShareElements(requested, total);
    QCOMPARE(share.rows, kept);
    QCOMPARE(share.remaining, remaining);
    // Assigned and remaining must add up to the total: 6 and 4 on a total of 8 give 8 assigned and
    // 0 remaining.
    QCOMPARE(share.assigned, total - remaining);
}

void TestAutoSplayRules::coverage_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("elements");
    QTest::addColumn<QString>("text");
    QTest::newRow("one element") << 12.0 << 1 << "0";
    QTest::newRow("none") << 12.0 << 0 << "0";
    // The length is divided by the elements, not by the gaps between them: 12 / 4 = 3, where three
    // gaps would give 4.
    QTest::newRow("four on 12 m") << 12.0 << 4 << "3";
    QTest::newRow("three on 10 m") << 10.0 << 3 << "3.33333";
}

void TestAutoSplayRules::coverage()
{
    QFETCH(double, length);
    QFETCH(int, elements);
    QFETCH(QString, text);
    QCOMPARE(ZynAutoSplayRules::CoverageText(length, elements), text);
}

// A row's own choice does not narrow its own list. A surface chosen in another row bounds it: rows
// above may take surfaces before that one, rows below surfaces after it.
void TestAutoSplayRules::planeChoices_data()
{
    const QString select = "Select Prediction Plane";
    const QStringList names { "S1", "S2", "S3", "S4" };
    QTest::addColumn<QStringList>("rowNames");
    QTest::addColumn<QList<QStringList>>("choices");
    QTest::newRow("nothing taken") << QStringList { select, select, select, select }
                                   << QList<QStringList> { names, names, names, names };
    QTest::newRow("row 1 takes surface 3: row 2 only surface 4") << QStringList { "S3", select, select,
        select } << QList<QStringList> { names, { "S4" }, { "S4" }, { "S4" } };
    QTest::newRow("row 1 back to the first entry: surface 3 free again") << QStringList { select, select,
        select, select } << QList<QStringList> { names, names, names, names };
    // S2 in row 2 leaves S1 to row 1, and S3 and S4 to rows 3 and 4.
    QTest::newRow("row 2 takes surface 2: row 1 stops before it")
        << QStringList { select, "S2", select, select }
        << QList<QStringList> { { "S1" }, { "S1", "S2", "S3", "S4" }, { "S3", "S4" }, { "S3", "S4" } };
}

void TestAutoSplayRules::planeChoices()
{
    QFETCH(QStringList, rowNames);
    QFETCH(QList<QStringList>, choices);
    QCOMPARE(ZynAutoSplayRules::PlaneChoices({ "S1", "S2", "S3", "S4" }, rowNames, 4), choices);
    // Never more rows than surfaces.
    QCOMPARE(ZynAutoSplayRules::PlaneChoices({ "S1" }, rowNames, 4).size(), 1);
}

// The rules need no widgets, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(TestAutoSplayRules)
#include "tst_autosplayrules.moc"
