#include "model/project/ZynModelViewAxisLimits.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynProject.h"

#include <QtTest>

#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <array>
#include <limits>

using Box = std::array<double, 6>;
Q_DECLARE_METATYPE(Box)

namespace {
ZynModelViewAxisLimits* Limits()
{
    return ZynModelViewAxisLimits::GetInstance();
}

vtkSmartPointer<vtkPolyData> Points(std::initializer_list<std::array<double, 3>> points)
{
    vtkNew<vtkPoints> coordinates;
    for (const auto& point : points)
        coordinates->InsertNextPoint(point.data());
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(coordinates);
    return data;
}
} // namespace

class TestAxisLimits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startsAtZero();
    void validate_data();
    void validate();
    void boxTests();
    void scaledBox();
    void pointOnFaceIsInside();
    void countAxes_data();
    void countAxes();
    void transformedData();
    void newProjectSetsLimits();
};

void TestAxisLimits::init()
{
    Limits()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestAxisLimits::startsAtZero()
{
    ZynModelViewAxisLimits::DestroyInstance();
    double box[6] = { 1, 1, 1, 1, 1, 1 };
    Limits()->GetLimits(box);
    for (double value : box)
        QCOMPARE(value, 0.0);
    // A zero box holds only the origin.
    QVERIFY(Limits()->IsPointInsideLimits(0, 0, 0));
    QVERIFY(!Limits()->IsPointInsideLimits(0, 0, 0.001));
}

void TestAxisLimits::validate_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<int>("code");
    QTest::newRow("smallest") << Box { 0, 0.5, 0, 0.5, 0, 0.5 } << 15;
    QTest::newRow("largest") << Box { -500, 500, -500, 500, -500, 500 } << 15;
    QTest::newRow("default") << Box { -300, 300, -300, 300, -50, 150 } << 15;
    QTest::newRow("narrow") << Box { 0, 0.49, 0, 1, 0, 1 } << 9;
    QTest::newRow("wide") << Box { 0, 1000.01, 0, 1, 0, 1 } << 10;
    QTest::newRow("shallow") << Box { 0, 1, 0, 0.4, 0, 1 } << 11;
    QTest::newRow("deep") << Box { 0, 1, 0, 1001, 0, 1 } << 12;
    QTest::newRow("low") << Box { 0, 1, 0, 1, 0, 0.1 } << 13;
    QTest::newRow("high") << Box { 0, 1, 0, 1, 0, 2000 } << 14;
    QTest::newRow("x inverted before width") << Box { 1, 0.9, 0, 1, 0, 1 } << 0;
    QTest::newRow("y inverted") << Box { 0, 1, 1, 0, 0, 1 } << 1;
    QTest::newRow("z inverted") << Box { 0, 1, 0, 1, 1, 0 } << 2;
    QTest::newRow("small before large") << Box { 0, 2000, 0, 0.1, 0, 1 } << 11;
    QTest::newRow("height small before width large") << Box { 0, 2000, 0, 1, 0, 0.1 } << 13;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN minimum") << Box { nan, 1, 0, 1, 0, 1 } << 0;
    QTest::newRow("NaN maximum of z") << Box { 0, 1, 0, 1, 0, nan } << 2;
    QTest::newRow("both limits infinite") << Box { 0, 1, inf, inf, 0, 1 } << 11;
    QTest::newRow("infinite width") << Box { -inf, inf, 0, 1, 0, 1 } << 10;
}

void TestAxisLimits::validate()
{
    QFETCH(Box, box);
    QFETCH(int, code);
    QCOMPARE(Limits()->ValidateLimits(box.data()), code);
    // Every failure has its message; a valid box none.
    QCOMPARE(ZynLimitsMessage(code).isEmpty(), code == ZYN_LIMITS_VALID);
    // Only the argument is examined.
    double stored[6];
    Limits()->GetLimits(stored);
    QCOMPARE(stored[0], -300.0);
}

void TestAxisLimits::boxTests()
{
    const Box inside { -300, 300, -10, 10, -50, 150 };
    const Box outside { -300, 300.001, -10, 10, -50, 150 };
    QVERIFY(Limits()->IsBoxInsideLimits(inside.data()));
    QVERIFY(!Limits()->IsBoxInsideLimits(outside.data()));
    QVERIFY(Limits()->IsEqual(Box { -300, 300, -300, 300, -50, 150 }.data()));
    QVERIFY(!Limits()->IsEqual(Box { -300, 300, -300, 300, -50, 151 }.data()));
}

void TestAxisLimits::scaledBox()
{
    // A box in millimetres brought to metres.
    const Box millimetres { -300000, 300000, 0, 1000, -50000, 0 };
    QVERIFY(Limits()->IsScaledBoxInsideLimits(millimetres.data(), 0.001));
    QVERIFY(!Limits()->IsScaledBoxInsideLimits(millimetres.data(), 0.0011));
}

void TestAxisLimits::pointOnFaceIsInside()
{
    QVERIFY(Limits()->IsPointInsideLimits(300, 0, 0));
    QVERIFY(Limits()->IsPointInsideLimits(0, -300, 150));
    QVERIFY(!Limits()->IsPointInsideLimits(0, 0, 150.0001));
}

void TestAxisLimits::countAxes_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<int>("added");
    QTest::addColumn<bool>("all");
    QTest::newRow("none") << 400.0 << 400.0 << 400.0 << 0 << false;
    QTest::newRow("x") << 0.0 << 400.0 << 400.0 << 1 << false;
    QTest::newRow("y") << 400.0 << 0.0 << 400.0 << 2 << false;
    QTest::newRow("x and z") << 0.0 << 400.0 << 0.0 << 6 << false;
    QTest::newRow("y and z") << 400.0 << 0.0 << 0.0 << 7 << false;
    QTest::newRow("all") << 0.0 << 0.0 << 0.0 << 8 << true;
}

void TestAxisLimits::countAxes()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(int, added);
    QFETCH(bool, all);
    const double point[3] = { x, y, z };
    int code = 10; // added to, not reset
    QCOMPARE(Limits()->CountAxesInsideLimits(point, code), all);
    QCOMPARE(code, 10 + added);
}

void TestAxisLimits::transformedData()
{
    vtkNew<vtkTransform> far;
    far->Translate(1000, 0, 0);
    vtkNew<vtkPolyData> empty;
    QVERIFY(Limits()->IsTransformedDataInsideLimits(empty, far));
    QVERIFY(Limits()->IsTransformedDataInsideLimits(nullptr, far));

    const auto data = Points({ { 0, 0, 0 }, { 290, 0, 0 } });
    QVERIFY(Limits()->IsTransformedDataInsideLimits(data, nullptr));
    vtkNew<vtkTransform> onFace;
    onFace->Translate(10, 0, 0);
    QVERIFY(Limits()->IsTransformedDataInsideLimits(data, onFace));
    vtkNew<vtkTransform> over;
    over->Translate(10.01, 0, 0);
    QVERIFY(!Limits()->IsTransformedDataInsideLimits(data, over));
    QVERIFY(!Limits()->IsTransformedDataInsideLimits(data, far));

    // Structured data goes through the same filter.
    vtkNew<vtkImageData> image;
    image->SetDimensions(2, 2, 2);
    image->SetSpacing(100, 100, 100);
    QVERIFY(Limits()->IsTransformedDataInsideLimits(image, nullptr));
    vtkNew<vtkTransform> up;
    up->Translate(0, 0, 60);
    QVERIFY(!Limits()->IsTransformedDataInsideLimits(image, up));
}

void TestAxisLimits::newProjectSetsLimits()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    Limits()->SetLimits(-1, 1, -1, 1, -1, 1);
    ZynProject project(nullptr);
    double box[6];
    Limits()->GetLimits(box);
    const Box expected { -300, 300, -300, 300, -50, 150 };
    for (int i = 0; i < 6; ++i)
        QCOMPARE(box[i], expected[size_t(i)]);
}

QTEST_GUILESS_MAIN(TestAxisLimits)
#include "tst_axislimits.moc"
