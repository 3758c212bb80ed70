/*
 * Checks the colour tables, the ellipse and plane sources, the VTK error observer and the output
 * window. Colours are compared on three channels: computed rows to within 1e-9, stored tables
 * mostly to within half a byte step. ZynColourTables and the VTK output window are shared by the
 * whole process, so state carries over between tests. A test therefore initialises the tables it
 * reads, and the ones that install the window release it at the end.
 */
#include "model/scene/vtk/ZynColourTables.h"
#include "model/scene/vtk/ZynEllipseSource.h"
#include "model/scene/vtk/ZynPlaneSource.h"
#include "model/systems/ZynObserveVTKError.h"
#include "prediction/ZynTraceSignalUtilities.h"
#include "view3d/ZynVTKOutputWindow.h"

#include "tests/support/NearCompare.h"

#include <vtkLookupTable.h>
#include <vtkOBJReader.h>
#include <vtkPolyData.h>

#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <sstream>

#include <unistd.h>

using tarvek3d::graphics::ZynPlaneSource;

namespace {

QList<double> rowOf(vtkLookupTable* table, int row)
{
    double rgba[4];
    table->GetTableValue(row, rgba);
    return { rgba[0], rgba[1], rgba[2] };
}

// Lookup tables hold their colours as bytes.
constexpr double ByteStep = 0.5 / 255.0 + 1e-9;

// The first three values: red, green and blue.
tarvek::test::NearResult near(const QList<double>& a, const QList<double>& b, double tolerance = 1e-9)
{
    const double actual[3] = { a[0], a[1], a[2] };
    const double expected[3] = { b[0], b[1], b[2] };
    return tarvek::test::nearEach(actual, expected, 3, tolerance, tarvek::test::NearBound::AtMost);
}

} // namespace

// Qt Test runs the private slots in declaration order; one ending in _data fills the rows for the
// test of the same name and is not a test itself.
class TestBlocks : public QObject
{
    Q_OBJECT

private slots:
    void dxfTable_data();
    void dxfTable();
    void jetSource_data();
    void jetSource();
    void jetSampledTable();
    void jetMatlabTable();
    void registry();
    void ellipseSource();
    void planeSource();
    void observerRecordsLastError();
    void outputWindowInstalledOnce();
    void outputWindowIsTheOneChannel();
};

// Expected values are rounded to four decimals, halves upwards: row 23 has 0.65 x 0.625 = 0.40625,
// given as 0.4063. GetDxfRow must round as well, since its result is compared to within 1e-9.
void TestBlocks::dxfTable_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<double>>("rgb");
    QTest::newRow("0") << 0 << QList<double> { 0, 0, 0 };
    QTest::newRow("7") << 7 << QList<double> { 1, 1, 1 };
    QTest::newRow("9") << 9 << QList<double> { 0.75, 0.75, 0.75 };
    QTest::newRow("12") << 12 << QList<double> { 0.65, 0, 0 };
    QTest::newRow("13") << 13 << QList<double> { 0.65, 0.325, 0.325 };
    QTest::newRow("21") << 21 << QList<double> { 1, 0.625, 0.5 };
    QTest::newRow("23 half-up") << 23 << QList<double> { 0.65, 0.4063, 0.325 };
    QTest::newRow("243") << 243 << QList<double> { 0.65, 0.325, 0.4063 };
    QTest::newRow("249") << 249 << QList<double> { 0.15, 0.075, 0.0938 };
    QTest::newRow("250") << 250 << QList<double> { 0.33, 0.33, 0.33 };
    QTest::newRow("255") << 255 << QList<double> { 1, 1, 1 };
}

void TestBlocks::dxfTable()
{
    QFETCH(int, row);
    QFETCH(QList<double>, rgb);
    ZynColourTables::GetInstance()->InitializeColourTables("dxfLookupTable", 0, false);
    vtkLookupTable* table = ZynColourTables::GetInstance()->GetColourTable("dxfLookupTable");
    QVERIFY(table);
    QCOMPARE(table->GetNumberOfTableValues(), vtkIdType(256));
    double exact[3];
    ZynColourTables::GetDxfRow(row, exact);
    TARVEK_VERIFY_NEAR(near({ exact[0], exact[1], exact[2] }, rgb));
    // A stored byte may be off by half a step: 0.4063 becomes 104 / 255 = 0.4078, which is 0.0015
    // away and inside the bound of about 0.002, while a value cut down to 103 would miss it.
    TARVEK_VERIFY_NEAR(near(rowOf(table, row), rgb, ByteStep));
}

// After row 0, the rows are the last of each block of 64. The 0.5156 is the required value itself,
// not a shortened 0.515625, as the comparison allows only 1e-9.
void TestBlocks::jetSource_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<double>>("rgb");
    QTest::newRow("0") << 0 << QList<double> { 0, 0, 0.5156 };
    QTest::newRow("63") << 63 << QList<double> { 0, 0.5, 1 };
    QTest::newRow("127") << 127 << QList<double> { 0.5, 1, 0.5 };
    QTest::newRow("191") << 191 << QList<double> { 1, 0.5, 0 };
    QTest::newRow("255") << 255 << QList<double> { 0.5, 0, 0 };
}

void TestBlocks::jetSource()
{
    QFETCH(int, row);
    QFETCH(QList<double>, rgb);
    double value[3];
    ZynColourTables::GetJetRow(row, value);
    TARVEK_VERIFY_NEAR(near({ value[0], value[1], value[2] }, rgb));
}

void TestBlocks::jetSampledTable()
{
    ZynColourTables* tables = ZynColourTables::GetInstance();
    tables->InitializeColourTables("jetcolormap", 4, true);
    vtkLookupTable* four = tables->GetColourTable("jetcolormap");
    QCOMPARE(four->GetNumberOfTableValues(), vtkIdType(4));
    for (int i = 0; i < 4; ++i) {
        double source[3];
        // Four colours out of 256 rows take every 64th: rows 0, 64, 128 and 192, so the last
        // source row is not reached.
        ZynColourTables::GetJetRow(64 * i, source);
        TARVEK_VERIFY_NEAR(near(rowOf(four, i), { source[0], source[1], source[2] }, ByteStep));
    }
    // More colours than source rows: every entry is the first row.
    tables->InitializeColourTables("jetcolormap", 300, true);
    vtkLookupTable* many = tables->GetColourTable("jetcolormap");
    QCOMPARE(many->GetNumberOfTableValues(), vtkIdType(300));
    for (int i : { 0, 150, 299 })
        TARVEK_VERIFY_NEAR(near(rowOf(many, i), { 0, 0, 0.5156 }, ByteStep));
}

void TestBlocks::jetMatlabTable()
{
    ZynColourTables* tables = ZynColourTables::GetInstance();
    tables->InitializeColourTables("jetMatlabColorMap", 3, true);
    vtkLookupTable* three = tables->GetColourTable("jetMatlabColorMap");
    QCOMPARE(three->GetNumberOfTableValues(), vtkIdType(3));
    // The first entry has to be blue only to within 0.01; the pure red of the last consists of 0
    // and 1, which bytes hold exactly.
    TARVEK_VERIFY_NEAR(near(rowOf(three, 0), { 0, 0, 1 }, 0.01));
    TARVEK_VERIFY_NEAR(near(rowOf(three, 2), { 1, 0, 0 }, 1e-9));

    tables->InitializeColourTables("jetMatlabColorMap", 8, true);
    vtkLookupTable* eight = tables->GetColourTable("jetMatlabColorMap");
    vtkNew<vtkLookupTable> expected;
    expected->SetNumberOfTableValues(8);
    expected->Build();
    FillJetColorLookupTable(8, expected);
    // Both sides were stored as bytes, so equal colours match exactly and the default tolerance
    // will do.
    for (int i = 0; i < 8; ++i)
        TARVEK_VERIFY_NEAR(near(rowOf(eight, i), rowOf(expected, i)));
}

void TestBlocks::registry()
{
    ZynColourTables* tables = ZynColourTables::GetInstance();
    tables->InitializeColourTables("dxfLookupTable", 0, false);
    vtkLookupTable* first = tables->GetColourTable("dxfLookupTable");
    // Asking again with false keeps the table, while true puts a new one in its place, so the
    // pointer has to be fetched again after such a call.
    tables->InitializeColourTables("dxfLookupTable", 0, false);
    QCOMPARE(tables->GetColourTable("dxfLookupTable"), first);
    tables->InitializeColourTables("jetMatlabColorMap", 10, true);
    vtkLookupTable* before = tables->GetColourTable("jetMatlabColorMap");
    tables->InitializeColourTables("jetMatlabColorMap", 10, true);
    QVERIFY(tables->GetColourTable("jetMatlabColorMap") != before);

    // No colours asked for: VTK's default table, never an empty one.
    tables->InitializeColourTables("jetcolormap", 0, true);
    QCOMPARE(tables->GetColourTable("jetcolormap")->GetNumberOfTableValues(), vtkIdType(256));

    // An unknown name has no table until it is initialised, so no earlier test may use this one.
    // It then gets 256 entries, not the 5 asked for.
    QVERIFY(!tables->GetColourTable("mystery"));
    tables->InitializeColourTables("mystery", 5, false);
    vtkLookupTable* other = tables->GetColourTable("mystery");
    QVERIFY(other);
    QCOMPARE(other->GetNumberOfTableValues(), vtkIdType(256));
}

void TestBlocks::ellipseSource()
{
    vtkNew<ZynEllipseSource> ellipse;
    QCOMPARE(QString(ellipse->GetClassName()), QStringLiteral("ZynEllipseSource"));
    QCOMPARE(ellipse->GetResolution(), 90);
    // Values outside 2 to 1024 are clamped: 5000 becomes 1024 and 1 becomes 2.
    ellipse->SetResolution(5000);
    QCOMPARE(ellipse->GetResolution(), 1024);
    ellipse->SetResolution(1);
    QCOMPARE(ellipse->GetResolution(), 2);
    const vtkMTimeType stamp = ellipse->GetMTime();
    // Setting a value already held must not touch the modification time, or the pipeline would run
    // again for nothing. The radius call relies on 1.0 being the default.
    ellipse->SetResolution(2);
    ellipse->SetMajorRadius(1.0);
    QCOMPARE(ellipse->GetMTime(), stamp);
    ellipse->Update();
    vtkPolyData* output = ellipse->GetOutput();
    // The outline is closed, so 2 points give 2 segments, there and back.
    QCOMPARE(output->GetNumberOfPoints(), vtkIdType(2));
    QCOMPARE(output->GetNumberOfLines(), vtkIdType(2));
    QCOMPARE(output->GetNumberOfPolys(), vtkIdType(1));
}

void TestBlocks::planeSource()
{
    vtkNew<ZynPlaneSource> plane;
    QCOMPARE(QString(plane->GetClassName()), QStringLiteral("ZynPlaneSource"));
    plane->SetSizeX(0.5);
    plane->SetSizeY(0.5);
    // The resolutions are never set here: they follow from the size and the level.
    QCOMPARE(plane->GetXResolution(), 2);
    QCOMPARE(plane->GetYResolution(), 2);
    plane->SetSizeX(10);
    plane->SetSizeY(10);
    plane->SetResolutionLevel(1);
    QCOMPARE(plane->GetXResolution(), 17);
    QCOMPARE(plane->GetYResolution(), 17);
    std::ostringstream text;
    plane->Print(text);
    QVERIFY(QString::fromStdString(text.str()).contains(QStringLiteral("ResolutionLevel: 1")));
}

void TestBlocks::observerRecordsLastError()
{
    vtkNew<ZynObserveVTKError> observer;
    vtkNew<vtkOBJReader> reader;
    reader->AddObserver(vtkCommand::ErrorEvent, observer);
    reader->AddObserver(vtkCommand::WarningEvent, observer);
    reader->SetFileName("missing-first.obj");
    reader->Update();
    QVERIFY(observer->GetError());
    QVERIFY(observer->GetErrorMessage().contains(QStringLiteral("missing-first.obj")));
    // The new name marks the reader as modified, so Update runs again; the second message must
    // replace the first, not be added to it.
    reader->SetFileName("missing-second.obj");
    reader->Update();
    QVERIFY(observer->GetErrorMessage().contains(QStringLiteral("missing-second.obj")));
    QVERIFY(!observer->GetErrorMessage().contains(QStringLiteral("missing-first.obj")));
    // The observer listens to both events, so this shows that an error does not count as a
    // warning.
    QVERIFY(!observer->GetWarning());
}

void TestBlocks::outputWindowInstalledOnce()
{
    ZynVTKOutputWindow::Install();
    vtkOutputWindow* installed = vtkOutputWindow::GetInstance();
    QVERIFY(ZynVTKOutputWindow::SafeDownCast(installed));
    ZynVTKOutputWindow::Install();
    QCOMPARE(vtkOutputWindow::GetInstance(), installed);
    // A count of 1 means VTK is the only owner, so Release really frees the window.
    QCOMPARE(installed->GetReferenceCount(), 1);
    ZynVTKOutputWindow::Release();
    QVERIFY(!ZynVTKOutputWindow::SafeDownCast(vtkOutputWindow::GetInstance()));
}

void TestBlocks::outputWindowIsTheOneChannel()
{
    ZynVTKOutputWindow::Install();
    QTemporaryFile capture;
    QVERIFY(capture.open());
    // Text still buffered must reach the real stderr before descriptor 2 is redirected.
    std::fflush(stderr);
    // No QVERIFY or QCOMPARE may stand between here and the restore: a failing one returns at once
    // and would leave stderr pointing at the file.
    const int saved = ::dup(2);
    ::dup2(capture.handle(), 2);
    vtkOutputWindowDisplayErrorText(__FILE__, __LINE__, "channel probe", nullptr);
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ZynVTKOutputWindow::Release();
    // The duplicated descriptor shares the file's offset, which any write has moved on, so reading
    // starts again from the beginning.
    capture.seek(0);
    // The window writes the text once when the runner asks for VTK's text on
    // stderr, else nowhere; VTK's logger adds no copy of its own.
    const int expected = qgetenv("TARVEK_VTK_OUTPUT") == "stderr" ? 1 : 0;
    QCOMPARE(capture.readAll().count("channel probe"), expected);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestBlocks)
#include "tst_blocks.moc"
