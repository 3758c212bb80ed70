// The facing list a gradient array gets when it becomes a flown system, and
// the reduction of subwoofer rigging variants to their base model.
#include "common/ZynConstants.h"
#include "main/ZynHomePage.h"

#include <QtTest>

namespace {

// Runs two functions of ZynHomePage that need no window: BuildGradientElementList, which turns a
// grid and its subwoofers into a facing list with a count per model, and ReducedModelName. The
// input made here gives neighbouring positions different values, so a test can tell whether a
// field stayed at its position. The result comes back through two output arguments, and pattern()
// shortens the model names in it to letters that can be compared as one text. The data-driven
// slots run once for each row of their _data slot.
std::vector<ZynLoudSpeakerElement> gradientSource(const QString& grid, int count)
{
    std::vector<ZynLoudSpeakerElement> source;
    source.emplace_back(grid, 1.5, true, "Grid P", "Grid 1");
    // The count includes the grid: 4 gives three subwoofers with splays 2, 4 and 6, processors P1
    // to P3, and the centre line flag on the second alone.
    for (int k = 1; k < count; ++k)
        source.emplace_back("any sub", 2.0 * k, k % 2 == 0, QStringLiteral("P%1").arg(k), QString::number(k));
    return source;
}

// "F"/"R" per element after the grid.
QString pattern(const std::vector<ZynLoudSpeakerElement>& elements, const QString& front, const QString& rear)
{
    QStringList letters;
    for (size_t i = 1; i < elements.size(); ++i) {
        const QString model = elements[i].GetModel();
        // A model with neither name becomes "?", so a wrong name shows up in the compared text
        // instead of passing for a facing.
        letters << (model == front ? "F" : model == rear ? "R" : "?");
    }
    return letters.join(' ');
}

} // namespace

class TestGradientFacing : public QObject
{
    Q_OBJECT
private slots:
    void patterns_data();
    void patterns();
    void gridCopiedAndCounts();
    void splayByGrid();
    void sorrelGivesEmptyNames();
    void unknownGridGivesNothing();
    void modelReduction_data();
    void modelReduction();
};

void TestGradientFacing::patterns_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // The count includes the grid, so the text has one letter less. Where the number of subwoofers
    // divides by three, as in 7 with six of them, F R F repeats; the rows 5 and 8, with four and
    // seven, alternate to the end.
    QTest::newRow("4") << 4 << "F R F";
    QTest::newRow("5") << 5 << "F R F R";
    QTest::newRow("7") << 7 << "F R F F R F";
    QTest::newRow("8") << 8 << "F R F R F R F";
    QTest::newRow("10") << 10 << "F R F F R F F R F";
    QTest::newRow("13") << 13 << "F R F F R F F R F F R F";
    QTest::newRow("16") << 16 << "F R F F R F F R F F R F F R F";
}

void TestGradientFacing::patterns()
{
    QFETCH(int, count);
    QFETCH(QString, expected);
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> models;
    ZynHomePage::BuildGradientElementList(gradientSource(kProduct_VRAK_530, count), elements, models);
    // The size is checked apart from the pattern, because pattern() starts at index 1 and would
    // not notice a missing grid in an empty list.
    QCOMPARE(int(elements.size()), count);
    QCOMPARE(pattern(elements, kProduct_530_SUBRA_front_facing, kProduct_530_SUBRA_rear_facing), expected);
}

void TestGradientFacing::gridCopiedAndCounts()
{
    // Seven elements are the grid and two runs of F R F, the shortest row above in which the
    // pattern restarts.
    const auto source = gradientSource(kProduct_HARL_PELTO_TOVA_310_310_forward, 7);
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> models;
    ZynHomePage::BuildGradientElementList(source, elements, models);
    QCOMPARE(int(elements.size()), 7);
    // Position 0 keeps every field of the grid, also its splay.
    QCOMPARE(elements[0].GetModel(), kProduct_HARL_PELTO_TOVA_310_310_forward);
    QCOMPARE(elements[0].GetSplayAngle(), 1.5);
    QVERIFY(elements[0].IsCenterLine());
    QCOMPARE(elements[0].GetProcessorName(), QString("Grid P"));
    QCOMPARE(elements[0].GetOutputChannelName(), QString("Grid 1"));
    // Each subwoofer keeps its own patching, in order, though the pattern
    // restarts after the third.
    for (size_t i = 1; i < 7; ++i) {
        // Compared with the source at the same index, so a subwoofer that swapped places with its
        // neighbour fails here.
        QCOMPARE(elements[i].GetProcessorName(), source[i].GetProcessorName());
        QCOMPARE(elements[i].IsCenterLine(), source[i].IsCenterLine());
    }
    // F R F F R F makes four front and two rear subwoofers; the grid is counted once under its own
    // name.
    const QMap<QString, int> expected { { kProduct_HARL_PELTO_TOVA_310_310_forward, 1 },
        { kProduct_310_SUBRA_front_facing, 4 }, { kProduct_310_SUBRA_rear_facing, 2 } };
    QCOMPARE(models, expected);

    // Both outputs are emptied before they are used again, so the second result does not depend on
    // whether the call clears them.
    elements.clear();
    models.clear();
    ZynHomePage::BuildGradientElementList(gradientSource(kProduct_VRAK_970, 4), elements, models);
    const QMap<QString, int> four { { kProduct_VRAK_970, 1 }, { kProduct_970_SUBRA_front_facing, 2 },
        { kProduct_970_SUBRA_rear_facing, 1 } };
    QCOMPARE(models, four);
}

// The grid decides whether the subwoofers keep their splay: under kProduct_VRAK_530 they keep 2, 4
// and 6, under kProduct_HARL_TAMSIN_420_420_forward each gets 0.
void TestGradientFacing::splayByGrid()
{
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> models;
    ZynHomePage::BuildGradientElementList(gradientSource(kProduct_VRAK_530, 4), elements, models);
    for (int i = 1; i < 4; ++i)
        QCOMPARE(elements[size_t(i)].GetSplayAngle(), 2.0 * i);

    elements.clear();
    models.clear();
    ZynHomePage::BuildGradientElementList(
        gradientSource(kProduct_HARL_TAMSIN_420_420_forward, 4), elements, models);
    QCOMPARE(
        pattern(elements, kProduct_420_SUBRA_front_facing, kProduct_420_SUBRA_rear_facing), QString("F R F"));
    for (int i = 1; i < 4; ++i)
        QCOMPARE(elements[size_t(i)].GetSplayAngle(), 0.0);
    // Setting the subwoofers to 0 must not touch the grid, which keeps its 1.5.
    QCOMPARE(elements[0].GetSplayAngle(), 1.5);
}

// With this grid the list keeps its length and patching, but the subwoofers have an empty model
// name and no splay.
void TestGradientFacing::sorrelGivesEmptyNames()
{
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> models;
    ZynHomePage::BuildGradientElementList(gradientSource(kProduct_HARL_Sorrel_forward, 4), elements, models);
    QCOMPARE(int(elements.size()), 4);
    for (int i = 1; i < 4; ++i) {
        QVERIFY(elements[size_t(i)].GetModel().isEmpty());
        QCOMPARE(elements[size_t(i)].GetSplayAngle(), 0.0);
        QCOMPARE(elements[size_t(i)].GetProcessorName(), QStringLiteral("P%1").arg(i));
    }
    // The three nameless subwoofers are counted under the empty key. QMap::value gives 0 for a key
    // that is not there, so 3 also proves that the key exists.
    QCOMPARE(models.value(QString()), 3);
}

void TestGradientFacing::unknownGridGivesNothing()
{
    // A name no product has, an empty name, and a subwoofer standing in the grid's place: each
    // must leave both outputs empty.
    for (const QString& grid : { QString("Unknown Grid"), QString(), kProduct_530_SUBRA }) {
        std::vector<ZynLoudSpeakerElement> elements;
        QMap<QString, int> models;
        ZynHomePage::BuildGradientElementList(gradientSource(grid, 4), elements, models);
        QVERIFY(elements.empty());
        QVERIFY(models.isEmpty());
    }
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> models;
    // An empty source has no element 0 to take the grid's name from, so the call has to return
    // before it reads one.
    ZynHomePage::BuildGradientElementList({}, elements, models);
    QVERIFY(elements.empty());
}

void TestGradientFacing::modelReduction_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("reduced");
    QTest::newRow("530 front") << kProduct_530_SUBRA_front_facing << kProduct_530_SUBRA;
    QTest::newRow("MAX rear") << kProduct_MAXSUBRA_rear_facing << kProduct_MAXSUBRA;
    QTest::newRow("970 rear") << kProduct_970_SUBRA_rear_facing << kProduct_970_SUBRA;
    QTest::newRow("310 middle CADDO")
        << kProduct_310_SUBRA_front_facing_middle_slot_CADDO_forward << kProduct_310_SUBRA;
    QTest::newRow("310 rear middle") << kProduct_310_SUBRA_rear_facing_middle_slot << kProduct_310_SUBRA;
    QTest::newRow("420 TAMSIN") << kProduct_420_SUBRA_front_facing_TAMSIN_forward << kProduct_420_SUBRA;
    // This name also contains a facing, yet it is returned whole: not every facing variant is
    // reduced.
    QTest::newRow("ground stack variant kept")
        << kProduct_530_SUBRA_front_facing_Ground_Stack << kProduct_530_SUBRA_front_facing_Ground_Stack;
    QTest::newRow("other kept") << QString("TAMSIN") << QString("TAMSIN");
}

void TestGradientFacing::modelReduction()
{
    QFETCH(QString, model);
    QFETCH(QString, reduced);
    QCOMPARE(ZynHomePage::ReducedModelName(model), reduced);
}

// A QCoreApplication is enough here, since no widget is created.
QTEST_GUILESS_MAIN(TestGradientFacing)
#include "tst_gradientfacing.moc"
