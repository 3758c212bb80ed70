// Venue drawings written by an independent DXF library (ezdxf 0.18.1, in
// R12 to R2018, metres, millimetres and inches; the extents, counts and
// skipped kinds below are ezdxf's own, computed once with
// /usr/bin/python3 and written here) read through the drawing model as an
// import does: every shown layer within 1 cm of ezdxf's extents in the unit
// the import dialog proposes, off and frozen layers hidden, every entity
// kind drawn or named.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "io/exchange/ZynDrawingFileReaders.h"
#include "io/exchange/dxf/ZynDxfEntityMapper.h"
#include "io/exchange/dxf/ZynDxfReader.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectManager.h"

#include "tests/support/ScriptedMessageHandler.h"

#include <QtTest>

#include <vtkCellArray.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Reads every drawing of a fixed table through ZynDXFModel and compares layers, entity counts and
// extents with the values stored for it. drawings() holds the table, the _data slot makes one test
// row per file, and asEzdxfReadsThem() finds its entry again by the row's index. Project, readers
// and limits are set once and shared by all rows, but the drawing unit is set for each row before
// its model is read, because the coordinates depend on it.
struct LayerValues
{
    const char* name;
    bool shown; // neither off nor frozen
    int curves; // LINE, ARC, CIRCLE and ELLIPSE entities
    int faces; // 3DFACE entities
    int placements; // block placements of the layer's INSERTs, MINSERT cells included
    double box[6]; // metres: x, y and z ranges of the layer's drawn entity kinds
};

// The expected content of one file. `skipped` must follow the order in which the model names the
// kinds, since the test compares the joined text and not a set.
struct DrawingValues
{
    const char* file;
    int insUnits; // 0: none in the header
    std::vector<std::pair<const char*, int>> skipped; // kinds ezdxf holds and the model does not draw
    std::vector<LayerValues> layers;
};

// clang-format off
const std::vector<DrawingValues>& drawings()
{
    // Built once, at the first call, so the indices handed out as test rows stay valid. Boxes are
    // what the model gives in the proposed unit. hall_R2018_mm.dxf names its unit (4), so its 40 m
    // wall is expected as 40. hall_R12_mm.dxf names none, is taken as metres, and the same wall is
    // expected as 40000.
    static const std::vector<DrawingValues> values = {
    { "extras_R2018_m.dxf", 6, { { "MESH", 1 } }, {
        { "A", true, 1, 0, 0, { 21.2132, 30, 100, 121.213, 0, 0 } },
        { "B", true, 0, 0, 3, { 0, 8.66025, 20, 60, 0, 0 } },
        { "E", true, 2, 0, 0, { -4, 13.3548, -3.35484, 3.35484, 0, 0 } },
    } },
    { "hall_R12_m.dxf", 0, { { "TEXT", 1 } }, {
        { "BALCONY", true, 0, 0, 0, { 2, 38, 2, 8, 0, 3 } },
        { "CURVES", true, 3, 0, 0, { 4.7, 35.3, 12.2, 17.5, 0, 0 } },
        { "FACES", true, 0, 1, 0, { 14, 26, 19, 25, 1, 1 } },
        { "FROZEN", false, 1, 0, 0, { 0, 40, 30, 30, 0, 0 } },
        { "NOT_IN_TABLE", true, 1, 0, 0, { 0, 40, 12.5, 12.5, 0, 0 } },
        { "OFFLAYER", false, 1, 0, 0, { 0, 40, -5, -5, 0, 0 } },
        { "POINTS", true, 0, 0, 0, { 20, 20, 0.5, 0.5, 0, 0 } },
        { "SEATS", true, 0, 0, 211, { 1.05, 38.95, -2, 26.2, 0, 0 } },
        { "STAGE", true, 0, 0, 0, { 14, 29, 13, 25, 0, 0 } },
        { "WALLS", true, 5, 0, 0, { 0, 40, 0, 25, 0, 0 } },
    } },
    { "hall_R12_mm.dxf", 0, { { "TEXT", 1 } }, {
        { "BALCONY", true, 0, 0, 0, { 2000, 38000, 2000, 8000, 0, 3000 } },
        { "CURVES", true, 3, 0, 0, { 4700, 35300, 12200, 17500, 0, 0 } },
        { "FACES", true, 0, 1, 0, { 14000, 26000, 19000, 25000, 1000, 1000 } },
        { "FROZEN", false, 1, 0, 0, { 0, 40000, 30000, 30000, 0, 0 } },
        { "NOT_IN_TABLE", true, 1, 0, 0, { 0, 40000, 12500, 12500, 0, 0 } },
        { "OFFLAYER", false, 1, 0, 0, { 0, 40000, -5000, -5000, 0, 0 } },
        { "POINTS", true, 0, 0, 0, { 20000, 20000, 500, 500, 0, 0 } },
        { "SEATS", true, 0, 0, 211, { 1050, 38950, -2000, 26200, 0, 0 } },
        { "STAGE", true, 0, 0, 0, { 14000, 29000, 13000, 25000, 0, 0 } },
        { "WALLS", true, 5, 0, 0, { 0, 40000, 0, 25000, 0, 0 } },
    } },
    { "hall_R2000_in.dxf", 1, { { "MTEXT", 1 }, { "SPLINE", 1 }, { "TEXT", 1 } }, {
        { "BALCONY", true, 0, 0, 0, { 2, 38, 2, 8, 0, 3 } },
        { "CURVES", true, 4, 0, 0, { 4.7, 35.3, 4, 17.5, 0, 0 } },
        { "FACES", true, 0, 1, 0, { 14, 26, 19, 25, 1, 1 } },
        { "FROZEN", false, 1, 0, 0, { 0, 40, 30, 30, 0, 0 } },
        { "NOT_IN_TABLE", true, 1, 0, 0, { 0, 40, 12.5, 12.5, 0, 0 } },
        { "OFFLAYER", false, 1, 0, 0, { 0, 40, -5, -5, 0, 0 } },
        { "POINTS", true, 0, 0, 0, { 20, 20, 0.5, 0.5, 0, 0 } },
        { "SEATS", true, 0, 0, 211, { 1.05, 38.95, -2, 26.2, 0, 0 } },
        { "STAGE", true, 0, 0, 0, { 14, 29, 13, 25, 0, 0 } },
        { "WALLS", true, 5, 0, 0, { 0, 40, 0, 25, 0, 0 } },
    } },
    { "hall_R2000_m.dxf", 6, { { "MTEXT", 1 }, { "SPLINE", 1 }, { "TEXT", 1 } }, {
        { "BALCONY", true, 0, 0, 0, { 2, 38, 2, 8, 0, 3 } },
        { "CURVES", true, 4, 0, 0, { 4.7, 35.3, 4, 17.5, 0, 0 } },
        { "FACES", true, 0, 1, 0, { 14, 26, 19, 25, 1, 1 } },
        { "FROZEN", false, 1, 0, 0, { 0, 40, 30, 30, 0, 0 } },
        { "NOT_IN_TABLE", true, 1, 0, 0, { 0, 40, 12.5, 12.5, 0, 0 } },
        { "OFFLAYER", false, 1, 0, 0, { 0, 40, -5, -5, 0, 0 } },
        { "POINTS", true, 0, 0, 0, { 20, 20, 0.5, 0.5, 0, 0 } },
        { "SEATS", true, 0, 0, 211, { 1.05, 38.95, -2, 26.2, 0, 0 } },
        { "STAGE", true, 0, 0, 0, { 14, 29, 13, 25, 0, 0 } },
        { "WALLS", true, 5, 0, 0, { 0, 40, 0, 25, 0, 0 } },
    } },
    { "hall_R2007_m.dxf", 6, { { "MTEXT", 1 }, { "SPLINE", 1 }, { "TEXT", 1 } }, {
        { "BALCONY", true, 0, 0, 0, { 2, 38, 2, 8, 0, 3 } },
        { "CURVES", true, 4, 0, 0, { 4.7, 35.3, 4, 17.5, 0, 0 } },
        { "FACES", true, 0, 1, 0, { 14, 26, 19, 25, 1, 1 } },
        { "FROZEN", false, 1, 0, 0, { 0, 40, 30, 30, 0, 0 } },
        { "NOT_IN_TABLE", true, 1, 0, 0, { 0, 40, 12.5, 12.5, 0, 0 } },
        { "OFFLAYER", false, 1, 0, 0, { 0, 40, -5, -5, 0, 0 } },
        { "POINTS", true, 0, 0, 0, { 20, 20, 0.5, 0.5, 0, 0 } },
        { "SEATS", true, 0, 0, 211, { 1.05, 38.95, -2, 26.2, 0, 0 } },
        { "STAGE", true, 0, 0, 0, { 14, 29, 13, 25, 0, 0 } },
        { "WALLS", true, 5, 0, 0, { 0, 40, 0, 25, 0, 0 } },
    } },
    { "hall_R2013_m.dxf", 6, { { "MTEXT", 1 }, { "SPLINE", 1 }, { "TEXT", 1 } }, {
        { "BALCONY", true, 0, 0, 0, { 2, 38, 2, 8, 0, 3 } },
        { "CURVES", true, 4, 0, 0, { 4.7, 35.3, 4, 17.5, 0, 0 } },
        { "FACES", true, 0, 1, 0, { 14, 26, 19, 25, 1, 1 } },
        { "FROZEN", false, 1, 0, 0, { 0, 40, 30, 30, 0, 0 } },
        { "NOT_IN_TABLE", true, 1, 0, 0, { 0, 40, 12.5, 12.5, 0, 0 } },
        { "OFFLAYER", false, 1, 0, 0, { 0, 40, -5, -5, 0, 0 } },
        { "POINTS", true, 0, 0, 0, { 20, 20, 0.5, 0.5, 0, 0 } },
        { "SEATS", true, 0, 0, 211, { 1.05, 38.95, -2, 26.2, 0, 0 } },
        { "STAGE", true, 0, 0, 0, { 14, 29, 13, 25, 0, 0 } },
        { "WALLS", true, 5, 0, 0, { 0, 40, 0, 25, 0, 0 } },
    } },
    { "hall_R2018_m.dxf", 6, { { "MTEXT", 1 }, { "SPLINE", 1 }, { "TEXT", 1 } }, {
        { "BALCONY", true, 0, 0, 0, { 2, 38, 2, 8, 0, 3 } },
        { "CURVES", true, 4, 0, 0, { 4.7, 35.3, 4, 17.5, 0, 0 } },
        { "FACES", true, 0, 1, 0, { 14, 26, 19, 25, 1, 1 } },
        { "FROZEN", false, 1, 0, 0, { 0, 40, 30, 30, 0, 0 } },
        { "NOT_IN_TABLE", true, 1, 0, 0, { 0, 40, 12.5, 12.5, 0, 0 } },
        { "OFFLAYER", false, 1, 0, 0, { 0, 40, -5, -5, 0, 0 } },
        { "POINTS", true, 0, 0, 0, { 20, 20, 0.5, 0.5, 0, 0 } },
        { "SEATS", true, 0, 0, 211, { 1.05, 38.95, -2, 26.2, 0, 0 } },
        { "STAGE", true, 0, 0, 0, { 14, 29, 13, 25, 0, 0 } },
        { "WALLS", true, 5, 0, 0, { 0, 40, 0, 25, 0, 0 } },
    } },
    { "hall_R2018_mm.dxf", 4, { { "MTEXT", 1 }, { "SPLINE", 1 }, { "TEXT", 1 } }, {
        { "BALCONY", true, 0, 0, 0, { 2, 38, 2, 8, 0, 3 } },
        { "CURVES", true, 4, 0, 0, { 4.7, 35.3, 4, 17.5, 0, 0 } },
        { "FACES", true, 0, 1, 0, { 14, 26, 19, 25, 1, 1 } },
        { "FROZEN", false, 1, 0, 0, { 0, 40, 30, 30, 0, 0 } },
        { "NOT_IN_TABLE", true, 1, 0, 0, { 0, 40, 12.5, 12.5, 0, 0 } },
        { "OFFLAYER", false, 1, 0, 0, { 0, 40, -5, -5, 0, 0 } },
        { "POINTS", true, 0, 0, 0, { 20, 20, 0.5, 0.5, 0, 0 } },
        { "SEATS", true, 0, 0, 211, { 1.05, 38.95, -2, 26.2, 0, 0 } },
        { "STAGE", true, 0, 0, 0, { 14, 29, 13, 25, 0, 0 } },
        { "WALLS", true, 5, 0, 0, { 0, 40, 0, 25, 0, 0 } },
    } },
    { "new_defaults.dxf", 6, {  }, {
        { "0", true, 3, 0, 0, { 0, 40, 0, 25, 0, 0 } },
    } },
    { "r12writer_notables.dxf", 0, {  }, {
        { "0", true, 6, 0, 0, { 0, 40, 0, 25, 0, 0 } },
        { "FACES", true, 0, 1, 0, { 14, 26, 19, 25, 1, 1 } },
        { "STAGE", true, 0, 0, 0, { 14, 26, 19, 25, 0, 0 } },
    } },
    };
    return values;
}
// clang-format on

// The dialog's proposal for the drawing's unit.
QString proposedUnit(int insUnits)
{
    // Every code but 4 and 1 ends in metres, and that includes 0 for a header without a unit and
    // the 6 that most of the files carry.
    switch (insUnits) {
    case 4:
        return QStringLiteral("Millimeters");
    case 1:
        return QStringLiteral("Inches");
    default:
        return QStringLiteral("Meters");
    }
}

void widen(double box[6], vtkPolyData* data)
{
    // Data without points must not reach GetBounds(): VTK reports an empty set as 1 to -1, and
    // merging that would turn the starting box of 1e300 to -1e300 into 1 to -1. A null pointer is
    // accepted too, for layers without block placements.
    if (!data || data->GetNumberOfPoints() == 0)
        return;
    double b[6];
    data->GetBounds(b);
    // Each axis grows at either end as needed and never shrinks: 0 to 1 widened by data from 2 to
    // 5 becomes 0 to 5. The ranges sit in pairs, so axis a is at 2 * a and 2 * a + 1.
    for (int a = 0; a < 3; ++a) {
        box[2 * a] = std::min(box[2 * a], b[2 * a]);
        box[2 * a + 1] = std::max(box[2 * a + 1], b[2 * a + 1]);
    }
}

} // namespace

// The slot ending in _data feeds the slot of the same name without the ending; Qt Test pairs them
// by that name and runs the second once for each row.
class TestVenueDrawings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void asEzdxfReadsThem_data();
    void asEzdxfReadsThem();
};

void TestVenueDrawings::initTestCase()
{
    // Reading goes through the project manager's readers, which it owns from here on, so they are
    // set before any model is made.
    ZynProjectManager::GetInstance()->SetDrawingReaders(std::make_unique<ZynDrawingFileReaders>());
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
    ZynProjectManager::GetInstance()->CreateProject(QString());
    // The largest expected coordinate is 40000, in the millimetre drawing read as metres. Limits
    // of 100000 either way therefore cut nothing, and the model's bounds can be compared with the
    // full extents.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-1e5, 1e5, -1e5, 1e5, -1e5, 1e5);
}

void TestVenueDrawings::cleanupTestCase()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // Each row leaves its own unit behind in the unit manager, so metres are put back at the end.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, ZYN_METERS);
}

void TestVenueDrawings::asEzdxfReadsThem_data()
{
    QTest::addColumn<int>("index");
    // A row carries only the position in drawings(). It is named after its file, so a failure
    // tells which drawing it was.
    for (std::size_t i = 0; i < drawings().size(); ++i)
        QTest::newRow(drawings()[i].file) << int(i);
}

void TestVenueDrawings::asEzdxfReadsThem()
{
    QFETCH(int, index);
    const DrawingValues& expected = drawings()[std::size_t(index)];
    // The result is empty when the file is not found, and the check below stops the row there
    // instead of reporting a failed read.
    const QString path = QFINDTESTDATA(QStringLiteral("data/") + expected.file);
    QVERIFY(!path.isEmpty());
    // Created before anything is read, so that it can collect every message of the row. The last
    // check of the test requires that there were none.
    ScriptedMessageHandler messages;
    // The header is read on its own first, because the unit it gives decides the proposal that
    // must be set before the geometry is read.
    QCOMPARE(ZynDxfReader::ReadHeaderUnits(path.toStdString()), expected.insUnits);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, proposedUnit(expected.insUnits));
    ZynDXFModel model(path);
    QVERIFY(model.CreateGeometry());
    // The full read has to find the same unit code as the header-only read above.
    QCOMPARE(model.GetInsUnits(), expected.insUnits);
    const ZynDxfLayerTable& table = *model.GetLayerTable();

    // Skipped kinds are named, nothing else is.
    QStringList skipped;
    // Builds the text as count and kind, joined by commas: the R2000 hall gives "1 MTEXT, 1
    // SPLINE, 1 TEXT". A file with nothing skipped gives an empty text.
    for (const auto& kind : expected.skipped)
        skipped.append(QStringLiteral("%1 %2").arg(kind.second).arg(kind.first));
    QCOMPARE(model.SkippedEntitiesText(), skipped.join(", "));

    // Entities by the layer whose polydata holds them.
    std::map<const vtkPolyData*, std::string> layerOf;
    // An entity refers to the polydata of its layer and kind but not to the layer's name. This map
    // leads from the address of that polydata back to the name.
    for (const auto& layer : model.GetModelData().layers)
        for (const auto& kind : layer.second->kinds)
            layerOf[kind.second.Get()] = layer.first;
    std::map<std::string, int> curves;
    for (const auto& actor : model.GetEntityActors()) {
        auto* mapper = ZynDxfEntityMapper::SafeDownCast(actor->GetMapper());
        QVERIFY(mapper && mapper->GetEntity());
        // Only kinds with an entity actor are counted here. Faces have none and are counted below
        // from the cells of their layer's quads.
        ++curves[layerOf[mapper->GetEntity()->GetLayerData()]];
    }

    for (const LayerValues& layer : expected.layers) {
        const QString name = QString::fromLatin1(layer.name);
        auto record = model.GetModelData().layers.find(layer.name);
        QVERIFY2(record != model.GetModelData().layers.end(), qPrintable(name));
        // count() comes first so that a layer absent from the table fails the check and does not
        // make at() throw.
        QVERIFY2(table.count(layer.name) && table.at(layer.name).visible == layer.shown, qPrintable(name));
        // A layer without curves has no entry yet. The index operator creates one with 0, which is
        // the number expected for it.
        QCOMPARE(curves[layer.name], layer.curves);
        // A layer without faces has no quad entry at all and counts as 0; otherwise each face is
        // one cell.
        auto quads = record->second->kinds.find(ZynDxfKind::Quad);
        QCOMPARE(
            quads == record->second->kinds.end() ? 0 : int(quads->second->GetNumberOfCells()), layer.faces);

        const double big = 1e300;
        // Starts inverted, so the first kind with points sets every end. The box then grows over
        // all kinds of the layer and its placed blocks.
        double box[6] = { big, -big, big, -big, big, -big };
        for (const auto& kind : record->second->kinds)
            widen(box, kind.second);
        auto inserts = model.GetModelData().insertActors.find(layer.name);
        vtkPolyData* placed = nullptr;
        // The first insert actor is enough, because its polydata holds all placements of the layer
        // together. The SEATS check below relies on this.
        if (inserts != model.GetModelData().insertActors.end() && !inserts->second.empty())
            placed = vtkPolyData::SafeDownCast(inserts->second.front()->GetMapper()->GetInput());
        // Placed geometry must exist exactly when placements are expected. Each SEATS entry
        // expects 211, so a null pointer has already failed here before the next check uses it.
        QCOMPARE(placed != nullptr, layer.placements > 0);
        // For 211 placements that makes 8440 lines in a single polydata.
        if (name == "SEATS") // each placement of the seat row draws its 40 lines
            QCOMPARE(int(placed->GetLines()->GetNumberOfCells()), 40 * layer.placements);
        widen(box, placed);
        // The curves' chord error: 1 cm (in metres as the unit counts them).
        const double tolerance = 0.01 * std::max(1.0, std::fabs(layer.box[1]) / 100.0);
        // The tolerance grows with the greatest x of the layer. For 38 it stays at 0.01; for
        // 38000, in the millimetre drawing read as metres, it is 0.01 * 380 = 3.8, because a unit
        // there is really a millimetre.
        for (int i = 0; i < 6; ++i)
            QVERIFY2(std::fabs(box[i] - layer.box[i]) < tolerance,
                qPrintable(
                    QStringLiteral("%1 %2: %3, ezdxf %4").arg(name).arg(i).arg(box[i]).arg(layer.box[i])));
    }

    // The drawing's limits count the shown layers only.
    model.Update({}, false);
    double bounds[6];
    QVERIFY(model.GetBounds(bounds));
    double shown[6] = { 1e300, -1e300, 1e300, -1e300, 1e300, -1e300 };
    for (const LayerValues& layer : expected.layers) {
        // In the hall drawings the hidden layers reach y = 30 and y = -5, while the shown ones
        // stay within -2 to 26.2. A model that counted hidden layers in its bounds would therefore
        // miss by several units.
        if (!layer.shown)
            continue;
        for (int a = 0; a < 3; ++a) {
            shown[2 * a] = std::min(shown[2 * a], layer.box[2 * a]);
            shown[2 * a + 1] = std::max(shown[2 * a + 1], layer.box[2 * a + 1]);
        }
    }
    // Same rule as for a single layer, now taken from the greatest x of all shown layers: 40 gives
    // 0.01 and 40000 gives 4.
    const double tolerance = 0.01 * std::max(1.0, std::fabs(shown[1]) / 100.0);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(std::fabs(bounds[i] - shown[i]) < tolerance,
            qPrintable(QStringLiteral("limits %1: %2, shown layers %3").arg(i).arg(bounds[i]).arg(shown[i])));
    // Reading, building and bounding must not have shown any message, not even for drawings with
    // skipped kinds.
    QCOMPARE(messages.texts(), QStringList());
}

QTEST_MAIN(TestVenueDrawings)
#include "tst_venuedrawings.moc"
