// The loudspeaker DXF writer: file layout over several systems, the 3DFACE
// corner lines, faces of more than four corners, the file read back by an
// independent DXF library, number text in any locale, decimation options, a path that
// cannot be written and an export that fails midway.
#include "io/exchange/dxf/ZynDxfExport.h"

#include "tests/support/NearCompare.h"
#include "tests/support/ScriptedMessageHandler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSphereSource.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <csignal>
#include <locale>
#include <sstream>

#include <sys/resource.h>

namespace {

// Corners are never shared: each cell inserts points of its own, so the ids run on from one cell
// to the next. Each corner must bring three coordinates, since p[0] to p[2] are read. An empty
// list gives a mesh whose point and cell arrays exist but are empty, which the strip test then
// fills.
vtkSmartPointer<vtkPolyData> polygons(const QList<QList<QVector<double>>>& cells)
{
    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> polys;
    for (const auto& cell : cells) {
        // The corner count is announced first and the ids follow; VTK expects exactly that many
        // InsertCellPoint calls before the next cell starts.
        polys->InsertNextCell(cell.size());
        for (const QVector<double>& p : cell)
            polys->InsertCellPoint(points->InsertNextPoint(p[0], p[1], p[2]));
    }
    auto mesh = vtkSmartPointer<vtkPolyData>::New();
    mesh->SetPoints(points);
    mesh->SetPolys(polys);
    return mesh;
}

// The 2.5 is the one coordinate with a fraction, so it is the number that would show a decimal
// comma in the locale test.
vtkSmartPointer<vtkPolyData> triangle()
{
    return polygons({ { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 2.5, 0 } } });
}

// A file that cannot be opened reads as empty, just like a file without content, so callers look
// for expected bytes and do not rely on an error.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The results of the writer calls are not looked at; a failed export shows in the returned bytes.
// The file is read while the writer still lives, so WriteEndOfFile itself has to put the finished
// file at `path`, not the destructor.
QByteArray exportTriangle(const QString& path)
{
    ZynDxfExport writer;
    writer.WriteHeader(path);
    writer.WriteEntities(triangle(), {});
    writer.WriteEndOfFile();
    return readAll(path);
}

// Files of this process cannot grow beyond `bytes` while it lives, as on a
// full disk (root included); writes past it fail instead of raising SIGXFSZ.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // The signal is ignored before the limit drops, so no write can meet the new limit with
        // the old handler still in place.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // The soft limit alone is lowered. The hard limit stays as it was, which lets the
        // destructor raise the soft one again without privileges.
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse: the limit goes back up first, and the old signal handler returns only
    // when writes can grow files again.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved {};
    void (*m_handler)(int) = SIG_DFL;
};

} // namespace

// Tests that write files each use their own temporary folder and their own message handler, so
// neither files nor messages pass from one to the next. largerCellsAndEmptyCells needs neither, as
// it calls FacesText on meshes directly.
class TestDxfExport : public QObject
{
    Q_OBJECT
private slots:
    void fileLayoutOverTwoSystems();
    void triangleCornersAndNumbers();
    void sameBytesUnderDecimalCommaLocale();
    void largerCellsAndEmptyCells();
    void independentReaderFindsEveryFace();
    void reductionFactor_data();
    void reductionFactor();
    void decimationThinsTheMesh();
    void unwritablePathReportsFailure();
    void failureMidwayKeepsTheOldFile();
};

void TestDxfExport::fileLayoutOverTwoSystems()
{
    ScriptedMessageHandler messages;
    QTemporaryDir dir;
    const QString path = dir.filePath("ZynModelView.dxf");
    // A file already at the target path must be replaced as a whole: the export neither appends to
    // it nor leaves its text behind.
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("old content that the header must remove\n");
    stale.close();

    ZynDxfExport writer;
    QVERIFY(writer.WriteHeader(path));
    QVERIFY(writer.WriteEntities(triangle(), ZynDxfExportOptions::FromReductionFactor(0)));
    QVERIFY(writer.WriteEntities(triangle(), ZynDxfExportOptions::FromReductionFactor(0)));
    QVERIFY(writer.WriteEndOfFile());

    // One ENTITIES section holds every system; the header names the version
    // and the metre.
    const QByteArray text = readAll(path);
    QVERIFY(text.startsWith("999\nThis file is exported from TARVEK3D\n0\nSECTION\n2\nHEADER\n"
                            "9\n$ACADVER\n1\nAC1009\n9\n$INSUNITS\n70\n6\n0\nENDSEC\n"
                            "0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n"
                            "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\n0\n"));
    // The file ends right after EOF, without a line end.
    QVERIFY(text.endsWith("0\nENDSEC\n0\nEOF"));
    QCOMPARE(text.count("0\nSECTION\n2\nENTITIES\n"), 1);
    // Three sections: HEADER, BLOCKS and ENTITIES. A writer that opened a section per system would
    // give four here, as two systems are written.
    QCOMPARE(text.count("0\nSECTION\n"), 3);
    QCOMPARE(text.count("0\nENDSEC\n"), 3);
    QCOMPARE(text.count("3DFACE"), 2);
    QVERIFY(!text.contains("old content"));
    // Four successful calls give one message, so the steps before the end of file stay silent.
    QCOMPARE(messages.texts(), QStringList { "Loudspeaker Data exported Successfully" });
    QCOMPARE(messages.messages.front().type, ZYN_MESSAGE_SUCCESS);
    QCOMPARE(messages.messages.front().title, QString());
    QCOMPARE(messages.messages.front().timeout, -1);
}

void TestDxfExport::triangleCornersAndNumbers()
{
    ScriptedMessageHandler messages;
    // Group codes are 10, 20 and 30 for x, y and z plus the corner's index. A triangle still fills
    // four corners: 13, 23 and 33 repeat the third corner (1, 2.5, 0).
    const QByteArray corners = "10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
                               "12\n1\n22\n2.5\n32\n0\n13\n1\n23\n2.5\n33\n0\n";
    QTemporaryDir dir;
    const QByteArray text = exportTriangle(dir.filePath("t.dxf"));
    QVERIFY(text.contains("0\n3DFACE\n8\n0\n" + corners + "0\nENDSEC\n"));

    // Ten significant digits: a millimetre at 1 km (and at 10 km) is kept.
    QCOMPARE(ZynDxfExport::NumberText(1234.5678), std::string("1234.5678"));
    QCOMPARE(ZynDxfExport::NumberText(1000.001), std::string("1000.001"));
    QCOMPARE(ZynDxfExport::NumberText(-9999.999), std::string("-9999.999"));
    QCOMPARE(ZynDxfExport::NumberText(0.1234567), std::string("0.1234567"));
    QCOMPARE(ZynDxfExport::NumberText(1.5e-05), std::string("1.5e-05"));
    // Whole numbers carry neither a decimal point nor trailing zeros.
    QCOMPARE(ZynDxfExport::NumberText(-3.0), std::string("-3"));
}

void TestDxfExport::sameBytesUnderDecimalCommaLocale()
{
    ScriptedMessageHandler messages;
    QTemporaryDir dir;
    const QByteArray classic = exportTriangle(dir.filePath("classic.dxf"));
    // Copied into a string at once, because the text setlocale returns may be overwritten by the
    // next setlocale call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        QSKIP("de_DE.UTF-8 is not generated on this machine");
    const std::locale savedGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
    const QByteArray german = exportTriangle(dir.filePath("german.dxf"));
    const std::string german1234 = ZynDxfExport::NumberText(1234.5678);
    // std::locale::global also sets the C locale when the locale has a name, so setlocale has to
    // come last to bring back the saved C state. Both are restored before the comparisons, which
    // may leave the function early.
    std::locale::global(savedGlobal);
    std::setlocale(LC_ALL, saved.c_str());
    QCOMPARE(german, classic);
    QCOMPARE(german1234, std::string("1234.5678"));
}

void TestDxfExport::largerCellsAndEmptyCells()
{
    // A face has three or four corners: a pentagon (non-convex) gives three
    // triangles over its own corners, a twelve-sided cap ten; a cell without
    // points writes nothing and reads nothing.
    auto mesh = polygons({ { { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 }, { 1, 0.5, 0 }, { 0, 2, 0 } } });
    // Added behind the pentagon without any point ids, so taking a first corner from this cell
    // would read past its list.
    mesh->GetPolys()->InsertNextCell(0);
    QCOMPARE(mesh->GetPolys()->GetNumberOfCells(), vtkIdType(2));
    const std::string pentagon = ZynDxfExport::FacesText(mesh);
    QCOMPARE(QByteArray::fromStdString(pentagon).count("3DFACE"), 3);
    // Corner codes end in 0 to 3, so a line "14" would be a fifth corner. No coordinate in this
    // test has the value 14 that could match by chance.
    QVERIFY(pentagon.find("\n14\n") == std::string::npos);
    // Every triangle's area adds up to the pentagon's (4 - 1.5 = 2.5): no
    // triangle lies outside it.
    vtkNew<vtkPoints> corners;
    // A plain fan from the first corner would fail here: its triangles have areas 2, 0.5 and 1, in
    // sum 3.5, because it covers ground outside the notch at (1, 0.5).
    double area = 0;
    {
        std::istringstream lines(pentagon);
        std::string code, value;
        std::vector<double> values;
        while (std::getline(lines, code) && std::getline(lines, value)) {
            const int c = std::stoi(code);
            // Keeps x (10 to 12) and y (20 to 22). The fourth corner, 13 and 23, is a repeat and
            // is dropped, z is 0 throughout, and the codes 0 and 8 fall out as c / 10 is 0, so
            // "3DFACE" never reaches stod.
            if ((c / 10 == 1 || c / 10 == 2) && c % 10 < 3)
                values.push_back(std::stod(value));
            if (values.size() == 6) { // x0 y0 x1 y1 x2 y2
                // Half the cross product of the two edges from the first corner; the absolute
                // value makes the winding of a triangle irrelevant.
                area += 0.5
                    * std::abs((values[2] - values[0]) * (values[5] - values[1])
                        - (values[4] - values[0]) * (values[3] - values[1]));
                // Emptied so that the next face starts again at x0.
                values.clear();
            }
        }
    }
    QVERIFY2(std::abs(area - 2.5) < 1e-9, qPrintable(QString::number(area)));

    QList<QVector<double>> cap;
    // Twelve corners, 30 degrees apart; a polygon of n corners splits into n - 2 triangles, here
    // 10.
    for (int i = 0; i < 12; ++i)
        cap.append({ 10 * std::cos(i * M_PI / 6), 10 * std::sin(i * M_PI / 6), 1.0 });
    const std::string capText = ZynDxfExport::FacesText(polygons({ cap }));
    QCOMPARE(QByteArray::fromStdString(capText).count("3DFACE"), 10);
    QVERIFY(capText.find("\n14\n") == std::string::npos);

    // A strip of four points is two triangles, not a quad in strip order.
    auto strip = polygons({});
    vtkNew<vtkCellArray> strips;
    for (const auto& p : { QVector<double> { 0, 0, 0 }, { 0, 1, 0 }, { 1, 0, 0 }, { 1, 1, 0 } })
        strip->GetPoints()->InsertNextPoint(p[0], p[1], p[2]);
    const vtkIdType stripIds[4] = { 0, 1, 2, 3 };
    // In strip order the triangles are 0-1-2 and 1-2-3. Read as one quad, 0-1-2-3 would cross
    // itself, since the edges 1-2 and 3-0 are the diagonals of the square.
    strips->InsertNextCell(4, stripIds);
    strip->SetStrips(strips);
    QCOMPARE(QByteArray::fromStdString(ZynDxfExport::FacesText(strip)).count("3DFACE"), 2);

    // A line cell of two points repeats its last point for corners 2 and 3.
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(1, 1, 1);
    points->InsertNextPoint(2, 2, 2);
    vtkNew<vtkCellArray> lines;
    const vtkIdType ends[2] = { 0, 1 };
    lines->InsertNextCell(2, ends);
    vtkNew<vtkPolyData> line;
    line->SetPoints(points);
    line->SetLines(lines);
    QCOMPARE(ZynDxfExport::FacesText(line),
        std::string("0\n3DFACE\n8\n0\n10\n1\n20\n1\n30\n1\n11\n2\n21\n2\n31\n2\n"
                    "12\n2\n22\n2\n32\n2\n13\n2\n23\n2\n33\n2\n"));
    // No mesh at all is valid input and gives empty text.
    QCOMPARE(ZynDxfExport::FacesText(nullptr), std::string());
}

void TestDxfExport::independentReaderFindsEveryFace()
{
    // An export of three systems opened and audited by ezdxf, a DXF library
    // of its own (python3-ezdxf; scripts/install-deps.sh installs it).
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), { "/usr/bin" });
    // QProcess::execute returns a negative number when the program cannot start or crashes, so
    // that too ends in the skip.
    if (python.isEmpty() || QProcess::execute(python, { "-c", "import ezdxf" }) != 0)
        QSKIP("python3-ezdxf is not installed (scripts/install-deps.sh installs it): the export is not "
              "checked by an independent reader");
    ScriptedMessageHandler messages;
    QTemporaryDir dir;
    const QString path = dir.filePath("three.dxf");
    vtkNew<vtkSphereSource> sphere;
    sphere->SetThetaResolution(12);
    sphere->SetPhiResolution(8);
    // Far from the origin, x needs four digits before the point, so a millimetre is the seventh
    // digit; six significant digits would lose it.
    sphere->SetCenter(1000.0, -250.0, 12.0);
    sphere->Update();
    QList<QList<QVector<double>>> cap;
    cap.append(QList<QVector<double>>());
    for (int i = 0; i < 12; ++i)
        cap.front().append({ 0.5 * std::cos(i * M_PI / 6), 0.5 * std::sin(i * M_PI / 6), 2.0 });
    ZynDxfExport writer;
    QVERIFY(writer.WriteHeader(path));
    QVERIFY(writer.WriteEntities(triangle(), {}));
    QVERIFY(writer.WriteEntities(sphere->GetOutput(), {}));
    QVERIFY(writer.WriteEntities(polygons(cap), {}));
    QVERIFY(writer.WriteEndOfFile());
    // One triangle, the sphere's cells, and 12 - 2 = 10 from the cap. This also requires the
    // default options to leave the sphere at its full count.
    const int faces = 1 + int(sphere->GetOutput()->GetNumberOfCells()) + 10;
    QCOMPARE(readAll(path).count("3DFACE"), faces);

    QProcess audit;
    audit.start(python, { QFINDTESTDATA("data/audit_export.py"), path });
    QVERIFY(audit.waitForFinished(120000));
    const QString out = QString::fromUtf8(audit.readAllStandardOutput());
    // The exit code is checked before the text, so a script that stops early is reported with both
    // of its output streams.
    QVERIFY2(audit.exitCode() == 0, qPrintable(out + audit.readAllStandardError()));
    QVERIFY2(out.contains(" readfile: OK, dxfversion AC1009"), qPrintable(out));
    QVERIFY2(out.contains("recover auditor errors 0 fixes 0"), qPrintable(out));
    QVERIFY2(out.contains(" doc.audit(): errors 0 fixes 0"), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral(" modelspace 3DFACE count %1 ").arg(faces)), qPrintable(out));
    // The sphere's far side near x 1000.5 m survives to the millimetre.
    QVERIFY2(out.contains("INSUNITS 6"), qPrintable(out));
    const double farX = sphere->GetOutput()->GetBounds()[1];
    // Captures 1 to 3 are the smallest x, y and z, captures 4 to 6 the largest.
    const QRegularExpression extents(QStringLiteral(" extents \\(([-0-9.e]+), ([-0-9.e]+), ([-0-9.e]+)\\) "
                                                    "\\(([-0-9.e]+), ([-0-9.e]+), ([-0-9.e]+)\\)"));
    const QRegularExpressionMatch match = extents.match(out);
    QVERIFY2(match.hasMatch(), qPrintable(out));
    QVERIFY2(std::abs(match.captured(4).toDouble() - farX) < 1e-3, qPrintable(out));
    // The smallest x comes from the cap, whose corner at 180 degrees lies at -0.5; the triangle
    // starts at 0 and the sphere lies near 1000.
    QVERIFY2(std::abs(match.captured(1).toDouble() + 0.5) < 1e-3, qPrintable(out));
}

void TestDxfExport::reductionFactor_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("decimate");
    QTest::addColumn<double>("target");
    QTest::newRow("slider 0") << 0.0 << false << 0.0;
    QTest::newRow("slider 1") << 0.1 << true << 0.5;
    // Above 0 the target rises in a straight line from 0.5 at factor 0.1 to 0.85 at factor 1.
    // Factor 0.5 is 0.4 along a span of 0.9, which gives 0.5 + 0.4 * 0.35 / 0.9, about 0.656.
    QTest::newRow("slider 5") << 0.5 << true << 0.5 + 0.4 * 0.35 / 0.9;
    QTest::newRow("slider 10") << 1.0 << true << 0.85;
}

void TestDxfExport::reductionFactor()
{
    QFETCH(double, factor);
    QFETCH(bool, decimate);
    QFETCH(double, target);
    const ZynDxfExportOptions options = ZynDxfExportOptions::FromReductionFactor(factor);
    QCOMPARE(options.decimate, decimate);
    TARVEK_COMPARE_NEAR(options.targetReduction, target, 1e-12);
}

void TestDxfExport::decimationThinsTheMesh()
{
    ScriptedMessageHandler messages;
    vtkNew<vtkSphereSource> sphere;
    sphere->SetThetaResolution(40);
    sphere->SetPhiResolution(40);
    sphere->Update();
    QTemporaryDir dir;
    // Exports the same sphere with the given factor to a file of its own (s0, s0.1, s1) and counts
    // the faces. The writer's results are not checked: an export without a file counts 0 and fails
    // the comparisons below.
    auto faces = [&](double factor) {
        const QString path = dir.filePath(QString("s%1.dxf").arg(factor));
        ZynDxfExport writer;
        writer.WriteHeader(path);
        writer.WriteEntities(sphere->GetOutput(), ZynDxfExportOptions::FromReductionFactor(factor));
        writer.WriteEndOfFile();
        return readAll(path).count("3DFACE");
    };
    const int full = faces(0);
    QCOMPARE(full, int(sphere->GetOutput()->GetNumberOfCells()));
    const int half = faces(0.1);
    const int most = faces(1.0);
    // Factor 0.1 asks for a reduction by half. Decimation does not hit its target exactly, so
    // anything between 30 and 60 percent of the faces passes.
    QVERIFY2(half < full * 0.6 && half > full * 0.3, qPrintable(QString("%1 of %2").arg(half).arg(full)));
    QVERIFY2(most < half, qPrintable(QString("%1, %2").arg(most).arg(half)));
    QVERIFY(most > 0);
}

void TestDxfExport::unwritablePathReportsFailure()
{
    ScriptedMessageHandler messages;
    QTemporaryDir dir;
    // The folder does not exist, so the export already fails at the header.
    const QString path = dir.filePath("missing-folder/out.dxf");
    ZynDxfExport writer;
    QVERIFY(!writer.WriteHeader(path));
    QVERIFY(!writer.WriteEntities(triangle(), {}));
    QVERIFY(!writer.WriteEndOfFile());
    QVERIFY(!QFile::exists(path));
    // Three calls fail but one message is shown: after the first failure the writer returns false
    // silently.
    QCOMPARE(messages.texts(), QStringList { "Loudspeaker Data export failed" });
    QCOMPARE(messages.messages.front().type, ZYN_MESSAGE_ERROR);
}

void TestDxfExport::failureMidwayKeepsTheOldFile()
{
    ScriptedMessageHandler messages;
    QTemporaryDir dir;
    const QString path = dir.filePath("model.dxf");
    const QByteArray old = exportTriangle(path);
    QVERIFY(old.endsWith("0\nEOF"));
    // The export that made the old file left its success message here; without this the list
    // compared below would hold two.
    messages.messages.clear();
    // Hidden and system files are listed too, so a temporary file left beside the target would
    // show up.
    const auto folder = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); };

    // The disk fills up after the header: the next section cannot be written.
    ZynDxfExport writer;
    QVERIFY(writer.WriteHeader(path));
    const qint64 header = qint64(ZynDxfExport::FileStartText().size());
    {
        // The limit equals the size of the header text, so what is already written fits and any
        // growth fails. WriteEntities must therefore reach the disk before it returns, as the
        // limit ends with this block.
        FileSizeLimit limit(header);
        QVERIFY(!writer.WriteEntities(triangle(), {}));
    }
    QCOMPARE(readAll(path), old);
    QCOMPARE(folder(), QStringList { "model.dxf" });
    // With the limit lifted, writes would succeed again, yet the failed export stays failed and
    // cannot replace the old file.
    QVERIFY(!writer.WriteEntities(triangle(), {}));
    QVERIFY(!writer.WriteEndOfFile());
    QCOMPARE(readAll(path), old);
    QCOMPARE(folder(), QStringList { "model.dxf" });
    QCOMPARE(messages.texts(), QStringList { "Loudspeaker Data export failed" });

    // An export abandoned before its end of file changes nothing either.
    {
        // The writer is destroyed without WriteEndOfFile, so its destructor has to clear away
        // whatever it had written so far.
        ZynDxfExport abandoned;
        QVERIFY(abandoned.WriteHeader(path));
        QVERIFY(abandoned.WriteEntities(triangle(), {}));
    }
    QCOMPARE(readAll(path), old);
    QCOMPARE(folder(), QStringList { "model.dxf" });
}

QTEST_GUILESS_MAIN(TestDxfExport)
#include "tst_dxfexport.moc"
