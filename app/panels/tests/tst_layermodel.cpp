// The layer tree model over a real project's layer manager.
#include "fixtures/PanelProjectFixture.h"

#include "io/exchange/ZynDrawingFileReaders.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/project/ZynProjectManager.h"
#include "panels/models/ZynLayerModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QtTest>

#include <tuple>
#include <vector>

namespace {
constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;

struct Recorded
{
    ZynLayer* layer;
    int kind;
    bool dxf;
    bool sketchUp;
    std::string subLayer;
};

QStringList childNames(const ZynLayerModel& model, const QModelIndex& parent)
{
    QStringList names;
    for (int r = 0; r < model.rowCount(parent); ++r)
        names << model.index(r, 0, parent).data().toString();
    return names;
}

// A DXF layer after `after` whose drawing brings the given sub-layers, announced
// the way the import does once the table is filled.
ZynLayer* addDxfLayer(ZynLayerManager* layers, const QStringList& subLayers)
{
    layers->AddDXFModelLayer(QStringLiteral("plan.dxf"), 0, {});
    ZynLayer* dxf = layers->GetCurrentLayer();
    ZynDxfLayerTable* table = dxf->GetDXFModel()->GetLayerTable();
    for (const QString& name : subLayers)
        (*table)[name.toStdString()] = {};
    emit layers->subLayersAdded(dxf->GetGUID());
    return dxf;
}
} // namespace

class TestLayerModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsFollowTheManager();
    void edits();
    void unbindingAndDestroying();
};

void TestLayerModel::initTestCase()
{
    ZynProjectManager::GetInstance()->SetDrawingReaders(std::make_unique<ZynDrawingFileReaders>());
    QVERIFY(PreparePanelServices());
}

// Rows appear, sub-layers are announced and re-announced, and layers come and
// go above a drawing layer, with the model tester watching; child indexes keep
// naming their own layer.
void TestLayerModel::rowsFollowTheManager()
{
    PanelProject fixture;
    ZynLayerManager* layers = fixture.project()->GetLayerManager();
    ZynLayerModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    model.SetLayerManager(layers);

    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QString("Layer 0"));
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QCOMPARE(model.columnCount(), 4);

    ZynLayer* plain = layers->CreateLayer({}, "Layer 0");
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(model.flags(model.index(1, 0)) & Qt::ItemIsEditable);
    QCOMPARE(model.IndexForGuid(plain->GetGUID()), model.index(1, 0));
    QCOMPARE(model.RowOfGuid("{nope}"), -1);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    ZynLayer* dxf = addDxfLayer(layers, { "Walls", "Doors", "Seats" });
    const QModelIndex top = model.IndexForGuid(dxf->GetGUID());
    QVERIFY(top.isValid());
    QCOMPARE(inserted.count(), 2); // the layer, then its three sub-layers at once
    QCOMPARE(inserted.at(1).at(0).toModelIndex(), top);
    QCOMPARE(inserted.at(1).at(2).toInt(), 2);
    QCOMPARE(childNames(model, top), QStringList({ "Doors", "Seats", "Walls" }));
    QVERIFY(!(model.flags(top) & Qt::ItemIsEditable));

    // Kind roles in every column; the lock value is the real flag.
    const QModelIndex seats = model.index(1, 1, top);
    for (int column = 0; column < 4; ++column) {
        QVERIFY(model.index(top.row(), column).data(ZynLayerModel::DrawingRole).toBool());
        QVERIFY(model.index(top.row(), column).data(ZynLayerModel::DxfRole).toBool());
        QVERIFY(!model.index(top.row(), column).data(ZynLayerModel::SketchUpRole).toBool());
    }
    QVERIFY(!model.index(top.row(), 1).data(Qt::EditRole).toBool());
    QVERIFY(!seats.data(ZynLayerModel::DrawingRole).toBool());
    QVERIFY(seats.data(ZynLayerModel::DxfRole).toBool());
    QVERIFY(!seats.data(ZynLayerModel::SketchUpRole).toBool());
    QVERIFY(seats.data(Qt::EditRole).toBool()); // sub-layers always show locked
    QVERIFY(!model.index(0, 3, top).data(Qt::EditRole).isValid());
    QVERIFY(!model.index(0, 0).data(ZynLayerModel::DrawingRole).toBool());

    // Announcing again replaces the children instead of adding to them.
    (*dxf->GetDXFModel()->GetLayerTable())["Aisles"] = {};
    emit layers->subLayersAdded(dxf->GetGUID());
    QCOMPARE(childNames(model, top), QStringList({ "Aisles", "Doors", "Seats", "Walls" }));

    // A layer added and another removed above the drawing layer.
    QPersistentModelIndex persistent(model.index(2, 0, model.IndexForGuid(dxf->GetGUID())));
    QCOMPARE(persistent.data().toString(), QString("Seats"));
    layers->CreateLayer({}, "Layer 0");
    QCOMPARE(persistent.data().toString(), QString("Seats"));
    QCOMPARE(persistent.parent(), model.IndexForGuid(dxf->GetGUID()));
    QCOMPARE(layers->RemoveLayer(plain->GetName()), int(ZynLayerManager::Removed));
    QCOMPARE(persistent.data().toString(), QString("Seats"));
    QCOMPARE(persistent.parent(), model.IndexForGuid(dxf->GetGUID()));
    QCOMPARE(model.rowCount(), layers->GetLayerCount());

    // Removing the drawing layer takes its children with it.
    const std::string dxfName = dxf->GetName();
    QCOMPARE(layers->RemoveLayer(dxfName), int(ZynLayerManager::Removed));
    QVERIFY(!persistent.isValid());
    QCOMPARE(model.rowCount(), layers->GetLayerCount());

    // Signals about unknown layers change nothing.
    emit layers->subLayersAdded("{unknown}");
    emit layers->sublayerVisibilityChanged("{unknown}");
    emit layers->sublayerVisibilityChanged(layers->GetLayerAt(0)->GetGUID()); // no children
}

// Edits go to the manager and come back through its signals; refused and
// unchanged edits return false without calling it.
void TestLayerModel::edits()
{
    PanelProject fixture;
    ZynLayerManager* layers = fixture.project()->GetLayerManager();
    ZynLayerModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    model.SetLayerManager(layers);
    ZynLayer* first = layers->CreateLayer({}, "Layer 0");
    ZynLayer* second = layers->CreateLayer({}, first->GetName());
    ZynLayer* dxf = addDxfLayer(layers, { "Seats", "Walls" });
    std::vector<Recorded> recorded;
    layers->SetLayerActionRecorder(
        [&recorded](ZynLayer* l, int kind, bool d, bool s, const std::string& sub) {
            recorded.push_back({ l, kind, d, s, sub });
        });
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const int row = model.RowOfGuid(first->GetGUID());

    // Column 1 set to its current value: nothing called.
    QVERIFY(!model.setData(model.index(row, 1), false));
    QVERIFY(!model.setData(model.index(row, 2), true));
    QVERIFY(!model.setData(model.index(row, 1), true, Qt::DisplayRole));
    QVERIFY(recorded.empty());
    QCOMPARE(changed.count(), 0);

    // Lock and visibility of a layer.
    QVERIFY(model.setData(model.index(row, 1), true));
    QVERIFY(first->IsLocked());
    QCOMPARE(recorded.size(), std::size_t(1));
    QCOMPARE(recorded.back().kind, 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toModelIndex(), model.index(row, 1));
    QVERIFY(model.setData(model.index(row, 2), false));
    QVERIFY(!first->IsVisible());
    QCOMPARE(changed.last().at(0).toModelIndex(), model.index(row, 2));

    // Sub-layer visibility: the drawing layer's name, the DXF flag and the sub-layer.
    const QModelIndex top = model.IndexForGuid(dxf->GetGUID());
    recorded.clear();
    QVERIFY(model.setData(model.index(1, 2, top), false));
    QCOMPARE(recorded.size(), std::size_t(1));
    QCOMPARE(recorded.back().layer, dxf);
    QCOMPARE(recorded.back().kind, 3);
    QVERIFY(recorded.back().dxf);
    QVERIFY(!recorded.back().sketchUp);
    QCOMPARE(recorded.back().subLayer, std::string("Walls"));
    QVERIFY(!model.index(1, 2, top).data(Qt::EditRole).toBool());
    QCOMPARE(changed.last().at(0).toModelIndex(), model.index(0, 2, top));
    QCOMPARE(changed.last().at(1).toModelIndex(), model.index(1, 2, top));

    // Names and colours: top-level rows only, refusals leave the row as it was.
    const QString secondName = QString::fromStdString(second->GetName());
    const std::vector<std::tuple<QModelIndex, int, QVariant, bool>> cases {
        { model.index(row, 0), 0, secondName, false },
        { model.index(row, 0), 0, QString("   "), false },
        { model.index(0, 0, top), 0, QString("Renamed"), false },
        { model.index(0, 3, top), 3, QColor(Qt::red), false },
        { model.index(row, 0), 0, QString("Stage"), true },
        { model.index(row, 3), 3, QColor(Qt::red), true },
    };
    for (const auto& [index, column, value, result] : cases) {
        changed.clear();
        QCOMPARE(model.setData(index, value), result);
        QCOMPARE(changed.isEmpty(), !result);
        if (result)
            QCOMPARE(changed.last().at(0).toModelIndex(), model.index(row, column));
    }
    QCOMPARE(model.index(row, 0).data().toString(), QString("Stage"));
    QCOMPARE(model.index(row, 3).data(Qt::EditRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(QString::fromStdString(second->GetName()), secondName);
}

void TestLayerModel::unbindingAndDestroying()
{
    PanelProject fixture;
    ZynLayerManager* layers = fixture.project()->GetLayerManager();
    layers->CreateLayer({}, "Layer 0");
    ZynLayerModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    model.SetLayerManager(layers);
    QCOMPARE(model.rowCount(), 2);
    model.SetLayerManager(nullptr);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.setData(model.index(0, 1), true));
    model.SetLayerManager(layers);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(1, 0).data().toString(), QString::fromStdString(layers->GetLayerAt(1)->GetName()));

    auto* own = new ZynLayerManager;
    own->CreateLayer({}, {});
    model.SetLayerManager(own);
    QCOMPARE(model.rowCount(), 1);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    delete own;
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    // The old manager's signals no longer reach the model.
    layers->CreateLayer({}, "Layer 0");
    QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(TestLayerModel)
#include "tst_layermodel.moc"
