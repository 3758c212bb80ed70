// DXF files of entities alone, imported into the real main window: a drawing
// on layer "0" without HEADER or TABLES (as the program's own loudspeaker
// export writes one) is drawn and reported imported; a file with nothing to
// draw is said to be so and adds no drawing layer.
#include "common/ZynUnitManager.h"
#include "io/exchange/dxf/ZynDxfExport.h"
#include "main/tests/MainWindowFixture.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"

#include <QTemporaryDir>
#include <QtTest>

#include <vtkCubeSource.h>
#include <vtkNew.h>
#include <vtkPolyData.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// A 10 m line and a 3DFACE, both on layer "0", in drawing units of `unit` m.
QByteArray simpleDrawing(double unit)
{
    // Ten metres in drawing units: with millimetres, unit is 0.001 and the length 10000. Seventeen
    // significant digits bring a double back exactly.
    const QByteArray length = QByteArray::number(10.0 / unit, 'g', 17);
    // DXF puts each group code and its value on separate lines: 8 is the layer, 10/20/30 the first
    // point and 11/21/31 the second. The face's corners are not scaled, so it is one drawing unit
    // wide and the line sets the extent.
    return "0\nSECTION\n2\nENTITIES\n"
           "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n"
        + length
        + "\n21\n0.0\n31\n0.0\n"
          "0\n3DFACE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n0.0\n31\n0.0\n"
          "12\n1.0\n22\n1.0\n32\n0.0\n13\n0.0\n23\n1.0\n33\n0.0\n"
          "0\nENDSEC\n0\nEOF\n";
}

} // namespace

// Each test opens its own main window, loads one file and judges the import by the recorded
// messages and the project's drawing. Start-up notices are cleared before the load, so the message
// lists hold only what came after.
class TestMinimalDxf : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void entitiesAloneAreDrawn();
    void ownLoudspeakerExportImportsBack();
    void nothingToDrawIsSaid();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
    // Shared by all tests and removed with the test object, hence a different file name in each
    // test.
    QTemporaryDir m_dir;
};

void TestMinimalDxf::initTestCase()
{
    StartMainWindowTestLog();
}

void TestMinimalDxf::init()
{
    StartMainWindowTest(m_messages);
    // The limits belong to a single shared instance, so they are set again before every test, far
    // beyond the 10 m line.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -300, 300);
}

void TestMinimalDxf::cleanup()
{
    EndMainWindowTest(m_messages);
}

void TestMinimalDxf::entitiesAloneAreDrawn()
{
    ZynHomePage window;
    m_messages->messages.clear(); // the start-up notices
    // Metres per drawing unit under the current setting, so the expected 10 m does not depend on
    // which unit is chosen.
    const double unit = ZynUnitManager::GetUnitFactor(
        ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DXF_DISTANCE), ZYN_METERS, ZYN_UNIT_DISTANCE);
    const QString path = m_dir.filePath("simple.dxf");
    QVERIFY(writeFile(path, simpleDrawing(unit)));
    window.LoadDXFFile(path, true, false);

    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // unexpected warning.
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_WARNING), QStringList());
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_SUCCESS),
        QStringList { "Successfully imported file simple.dxf" });
    ZynDXFModel* model = window.GetActiveProject()->GetDXFModel();
    QVERIFY(model && model->HasDrawing());
    QVERIFY(model->GetModelData().layers.count("0"));
    double bounds[6];
    QVERIFY(model->GetBounds(bounds));
    // Written as 10 / unit, the line must be 10 m long again, which shows that the import applied
    // the drawing unit. The second argument prints the bounds on failure.
    QVERIFY2(std::abs(bounds[0]) < 1e-4 && std::abs(bounds[1] - 10.0) < 1e-4,
        qPrintable(QStringLiteral("%1 .. %2").arg(bounds[0]).arg(bounds[1])));
    std::string layer;
    QVERIFY(window.GetActiveProject()->GetDXFLayerName(layer));
}

void TestMinimalDxf::ownLoudspeakerExportImportsBack()
{
    ZynHomePage window;
    vtkNew<vtkCubeSource> box;
    box->SetBounds(0.0, 1.2, 0.0, 0.5, 0.0, 0.4);
    // The source has no geometry until its pipeline has run.
    box->Update();
    const QString path = m_dir.filePath("speakers.dxf");
    ZynDxfExport writer;
    QVERIFY(writer.WriteHeader(path));
    // The header comes first and the end of file last, with any number of entity blocks between
    // them. The same box is written twice.
    QVERIFY(writer.WriteEntities(box->GetOutput(), ZynDxfExportOptions()));
    QVERIFY(writer.WriteEntities(box->GetOutput(), ZynDxfExportOptions()));
    QVERIFY(writer.WriteEndOfFile());
    m_messages->messages.clear();

    window.LoadDXFFile(path, true, false);
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_WARNING), QStringList());
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_SUCCESS),
        QStringList { "Successfully imported file speakers.dxf" });
    ZynDXFModel* model = window.GetActiveProject()->GetDXFModel();
    QVERIFY(model && model->HasDrawing());
    const auto& layers = model->GetModelData().layers;
    QVERIFY(layers.count("0") && layers.at("0"));
    // Six faces per box, both boxes.
    const auto& kinds = layers.at("0")->kinds;
    const auto quads = kinds.find(ZynDxfKind::Quad);
    QVERIFY(quads != kinds.end() && quads->second);
    // 2 x 6 = 12, although the boxes coincide: equal faces are not merged.
    QCOMPARE(quads->second->GetNumberOfCells(), vtkIdType(12));
}

void TestMinimalDxf::nothingToDrawIsSaid()
{
    ZynHomePage window;
    m_messages->messages.clear();
    const QString path = m_dir.filePath("empty.dxf");
    // A complete file with an empty ENTITIES section, so the warning is about the content and not
    // about a broken file.
    QVERIFY(writeFile(path, "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"));
    window.LoadDXFFile(path, true, false);
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_WARNING),
        QStringList { "The DXF file \"empty.dxf\" holds nothing that can be drawn and was not imported." });
    QVERIFY(MessageTexts(*m_messages, ZYN_MESSAGE_SUCCESS).isEmpty());
    std::string layer;
    // The counterpart of the first test, where the same call succeeds after a drawing was loaded.
    QVERIFY(!window.GetActiveProject()->GetDXFLayerName(layer));
}

QTEST_MAIN(TestMinimalDxf)
#include "tst_minimaldxf.moc"
