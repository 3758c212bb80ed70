// The ground-stacked insert page's Apply, OK, Revert and Cancel with its
// preview in the canvas manager's insert preview view (X display): the add
// call, the inserted system and its later rewrites, refusals that change
// nothing, and the page restored from the system.
#include "GroundStackedFixture.h"

#include "dialogs/loudspeakers/insert/ZynGroundStackedLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "main/ZynApplicationSetup.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"
#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using Col = ZynLoudSpeakerModel::Column;

namespace {
const QString kFrame = QStringLiteral("HARL-TAMSIN (Ground Stack)");
}

class TestGroundStackedApply : public QObject, private CanvasWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void applyTwiceRewritesOneSystem();
    void refusedNamesAndPositions();
    void refusedInsertLeavesNothing();
    void okInEitherStateCloses();
    void revertRestoresTheAppliedSystem();
    void rearReferencePoint();
    void referencePointSwitchKeepsPlacement();
    void laterApplyWithUnknownLayer();
    void insertedSystemOnlyWhileApplied();
    void laterApplyKeepsTypedAngles();

private:
    ZynProject* project() const { return m_project->project(); }
    // A page in a shown host, its preview built, the name signal reaching the host.
    ZynGroundStackedLSInsert* makePage()
    {
        m_host = std::make_unique<FakeInsertHost>();
        m_host->Fill(project(), QStringLiteral("Stack"));
        auto* page = new ZynGroundStackedLSInsert(m_host.get());
        page->hide();
        m_host->layout()->addWidget(page->GetInsertWidget());
        connect(page, &ZynGroundStackedLSInsert::LoudSpeakerNameChanged, m_host.get(),
            [this](const QString& name) { m_host->onSpeakerNameChanged(name); });
        m_host->resize(1000, 700);
        m_host->show();
        page->ShowPreview();
        return page;
    }
    template <class T> T* child(ZynGroundStackedLSInsert* page, const char* name) const
    {
        return page->GetInsertWidget()->findChild<T*>(QLatin1String(name));
    }
    int GroundSystems() const { return project()->GetArrayMap(ZYN_INVENTORY_GROUND_STACKED_ARRAY).size(); }
    int LayerActions() const
    {
        int count = 0;
        for (const ZynAction* action : project()->GetActionExecution()->GetHistory().GetUndoList())
            count += action->GetType() == ZYN_ACTION_CHANGE_LAYER ? 1 : 0;
        return count;
    }

    std::unique_ptr<PanelProject> m_project;
    std::unique_ptr<FakeInsertHost> m_host;
    QList<ZynInsertPreviewSupport::AddCall> m_calls;
};

void TestGroundStackedApply::initTestCase()
{
    QVERIFY(PrepareGroundStackServices());
}

void TestGroundStackedApply::init()
{
    OpenCanvasWindow();
    m_project = std::make_unique<PanelProject>();
    ZynCanvasManager::GetInstance()->SetActiveProject(project());
    ZynGroundStackedLSInsert::ResetStateForTesting();
    m_calls.clear();
    ZynInsertPreviewSupport::SetAdderForTesting(
        [this](ZynProject& target, ZynInsertPreviewSupport::AddCall& call) {
            m_calls << call;
            return ZynInsertPreviewSupport::ProjectAdd(target, call);
        });
}

void TestGroundStackedApply::cleanup()
{
    ZynInsertPreviewSupport::SetAdderForTesting({});
    m_host.reset();
    // The views go first: the rewritten systems' actors (and their axes
    // indicators) are still in them.
    CloseCanvasWindow();
    m_project.reset();
    ZynGroundStackedLSInsert::ResetStateForTesting();
}

// The first Apply inserts (bottom element first, splays inverted) and picks
// the system; the second rewrites it, moves it to the chosen layer again and
// records that once.
void TestGroundStackedApply::applyTwiceRewritesOneSystem()
{
    ZynGroundStackedLSInsert* page = makePage();
    QSignalSpy inserted(page, &ZynGroundStackedLSInsert::groundLoudspeakerInserted);
    QSignalSpy renamed(page, &ZynGroundStackedLSInsert::GroundStackSpeakerNameChanged);
    project()->GetPredictionData()->SetMapsShown(true);
    child<ZynDoubleSpinBox>(page, "xRefPos")->setValue(5.0);
    page->onApply();

    QVERIFY(groundStackedLSApplied);
    QCOMPARE(GroundSystems(), 1);
    QVERIFY(!project()->GetPredictionData()->IsMapsShown());
    QCOMPARE(m_calls.size(), 1);
    const ZynInsertPreviewSupport::AddCall& call = m_calls.first();
    QCOMPARE(call.systemKind, 1);
    QCOMPARE(call.name, QString("Stack"));
    QCOMPARE(call.models.first(), kFrame);
    QCOMPARE(call.models.size(), 6);
    QCOMPARE(call.splayAngles.value(1), 2.0); // the row showing -2
    QCOMPARE(call.splayOptions.value(1), QList<double>({ 2.0, 5.0, 8.0 }));
    QVERIFY(!call.isPreview);
    QCOMPARE(call.anchorPoint, 5);
    QCOMPARE(call.position[0], 5.0);

    auto* array = dynamic_cast<ZynGroundLoudSpeakerArray*>(page->GetInsertedSystem());
    QVERIFY(array);
    QCOMPARE(project()->GetArrayMap(ZYN_INVENTORY_GROUND_STACKED_ARRAY).value("Stack"), array);
    ZynSystemObject* system = array->GetSystemObject();
    QVERIFY(system);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().value(1).toString(), system->GetGUID());
    QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ system->GetGUID() }));
    QCOMPARE(array->GetKindData()->GetLayerId(), project()->GetLayerManager()->GetCurrentLayer()->GetGUID());
    // The elements stand where the system was placed.
    const QList<QVector3D> positions = system->ElementPositions();
    QVERIFY(!positions.isEmpty());
    for (const QVector3D& position : positions)
        QVERIFY2(std::abs(position.x() - 5.0) < 2.0, qPrintable(QString::number(position.x())));

    // A second Apply with a new name and an extra element: the same system.
    m_host->name->setText("Stack B");
    page->on_insertElementGroundStackLS_clicked();
    page->onApply();
    QCOMPARE(m_calls.size(), 1);
    QCOMPARE(page->GetInsertedSystem(), array);
    QCOMPARE(array->GetAnchor()->GetName(), QString("Stack B"));
    QCOMPARE(int(array->GetElements().size()), 7);
    QCOMPARE(LayerActions(), 1);
    QCOMPARE(renamed.size(), 1);
    QCOMPARE(renamed.first(), QVariantList({ system->GetGUID(), QString("Stack B") }));
    QVERIFY(groundStackedLSApplied);
}

void TestGroundStackedApply::refusedNamesAndPositions()
{
    ZynGroundStackedLSInsert* page = makePage();
    ScriptedMessages& messages = m_project->messages;

    m_host->name->clear();
    page->onApply();
    QCOMPARE(messages.texts(), QStringList("Loudspeaker name cannot be empty"));
    QCOMPARE(m_host->name->text(), QString("Stack"));

    m_host->name->setText("Ground Stacked Loudspeaker System");
    page->onApply();
    QCOMPARE(messages.texts().last(), QString("Loudspeaker name cannot be the same as loudspeaker type"));

    m_host->name->setText("Stack");
    m_host->layers->clear();
    page->onApply();
    QCOMPARE(messages.texts().last(), QString("At least one layer should be unlocked"));
    m_host->Fill(project(), QStringLiteral("Stack"));

    child<ZynDoubleSpinBox>(page, "xRefPos")->setValue(1.0e6);
    QVERIFY(!page->IsInsideAxisLimits());
    project()->GetPredictionData()->SetMapsShown(true);
    page->onApply();
    QCOMPARE(messages.messages.back().text, QString("Insert position is outside Model View Axis Limits"));
    QCOMPARE(messages.messages.back().title, QString("Insert loudspeaker error"));
    QVERIFY(project()->GetPredictionData()->IsMapsShown());
    QCOMPARE(GroundSystems(), 0);
    QVERIFY(m_calls.isEmpty());
    QVERIFY(!groundStackedLSApplied);

    // Inserted: an empty name shows the old one again without a message;
    // the type name with its leading blank.
    child<ZynDoubleSpinBox>(page, "xRefPos")->setValue(0.0);
    page->onApply();
    QCOMPARE(GroundSystems(), 1);
    const size_t shown = messages.messages.size();
    m_host->name->clear();
    page->onApply();
    QCOMPARE(messages.messages.size(), shown);
    QCOMPARE(m_host->name->text(), QString("Stack"));
    m_host->name->setText("Ground Stacked Loudspeaker System");
    page->onApply();
    QCOMPARE(messages.texts().last(), QString(" Loudspeaker name cannot be the same as loudspeaker type"));
    QCOMPARE(m_host->name->text(), QString("Stack"));
    QCOMPARE(LayerActions(), 0);
}

// The layer is locked after the combo was filled and the preview built: the
// project refuses, no entry stays in its map, the page stays not inserted,
// and the prediction results are kept.
void TestGroundStackedApply::refusedInsertLeavesNothing()
{
    ZynGroundStackedLSInsert* page = makePage();
    project()->GetLayerManager()->GetCurrentLayer()->SetLocked(true);
    project()->GetPredictionData()->SetMapsShown(true);
    page->onApply();
    QCOMPARE(m_calls.size(), 1);
    QCOMPARE(GroundSystems(), 0);
    QVERIFY(!groundStackedLSApplied);
    QVERIFY(!page->GetInsertedSystem());
    QVERIFY(project()->GetPredictionData()->IsMapsShown());
    project()->GetLayerManager()->GetCurrentLayer()->SetLocked(false);
}

void TestGroundStackedApply::okInEitherStateCloses()
{
    ZynGroundStackedLSInsert* page = makePage();
    QSignalSpy closing(page, &ZynGroundStackedLSInsert::GroundStackedLSCancel);
    page->onAccept();
    QCOMPARE(GroundSystems(), 1);
    QCOMPARE(closing.size(), 1);
    QVERIFY(!groundStackedLSApplied);

    m_host->name->setText("Stack 2");
    page->onApply();
    QVERIFY(groundStackedLSApplied);
    QCOMPARE(GroundSystems(), 2);
    page->onAccept();
    QCOMPARE(closing.size(), 2);
    QVERIFY(!groundStackedLSApplied);
    QCOMPARE(GroundSystems(), 2);

    page->onCancel();
    QCOMPARE(closing.size(), 3);
}

void TestGroundStackedApply::revertRestoresTheAppliedSystem()
{
    ZynGroundStackedLSInsert* page = makePage();
    // Before any insert the page comes back to its preview record.
    child<ZynDoubleSpinBox>(page, "toeAngle")->setValue(15.0);
    page->onRevert();
    QCOMPARE(child<ZynDoubleSpinBox>(page, "toeAngle")->value(), 0.0);

    child<QRadioButton>(page, "rearRefPt")->click();
    child<ZynDoubleSpinBox>(page, "tiltAngle")->setValue(3.0);
    page->onApply();
    QVERIFY(groundStackedLSApplied);

    child<QRadioButton>(page, "frontRefPt")->click();
    child<ZynDoubleSpinBox>(page, "tiltAngle")->setValue(7.0);
    page->on_deleteElementGroundStackLS_clicked();
    m_host->name->setText("Other");
    page->onRevert();
    QVERIFY(child<QRadioButton>(page, "rearRefPt")->isChecked());
    QVERIFY(!child<QRadioButton>(page, "frontRefPt")->isChecked());
    QCOMPARE(child<ZynDoubleSpinBox>(page, "tiltAngle")->value(), 3.0);
    QCOMPARE(m_host->name->text(), QString("Stack"));
    QCOMPARE(page->GetElementModel().rowCount(), 6);
    QCOMPARE(page->GetElementModel().index(5, Col::Model).data().toString(), kFrame);
    QCOMPARE(page->GetElementModel().index(0, Col::Id).data().toString(), QString("5"));
}

// The rear reference point: the absolute centre of gravity is taken back by
// the preview's aim vector, and a new bottom element shows the preview
// anchor's new position in the fields; the front point leaves them.
void TestGroundStackedApply::rearReferencePoint()
{
    ZynGroundStackedLSInsert* page = makePage();
    ZynSystemObject* preview
        = dynamic_cast<ZynSystemObject*>(project()->GetPreviewObject(ZynProject::GroundStackedPreview));
    QVERIFY(preview);
    auto* x = child<ZynDoubleSpinBox>(page, "xRefPos");
    auto* y = child<ZynDoubleSpinBox>(page, "yRefPos");
    auto* z = child<ZynDoubleSpinBox>(page, "zRefPos");
    const auto fields = [&] { return QList<double>({ x->value(), y->value(), z->value() }); };
    ZynLoudSpeakerModel& table = page->GetElementModel();
    const auto chooseBottom = [&](const QString& model) {
        table.setData(table.index(5, Col::Model), model, Qt::EditRole);
        page->SetModels(table.index(5, Col::Model), model);
    };

    // Every field change through the spin boxes' own signal (the placement
    // slot's trigger).
    int fieldSignals = 0;
    for (ZynDoubleSpinBox* box : { x, y, z })
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), page,
            [&fieldSignals] { ++fieldSignals; });

    chooseBottom("420-SUBRA");
    const QList<double> frontFields = fields();
    chooseBottom(kFrame);
    QCOMPARE(fields(), frontFields);
    QCOMPARE(fieldSignals, 0);

    child<QRadioButton>(page, "rearRefPt")->click();
    QCOMPARE(fieldSignals, 0);
    chooseBottom("420-SUBRA");
    const ZynSystemLoudSpeakerAnchor* anchor = preview->GetLoudSpeakerArray()->GetAnchor();
    QCOMPARE(preview->GetLoudSpeakerArray()->GetAnchor()->GetAnchorPoint(), 11);
    TARVEK_COMPARE_NEAR(x->value(), anchor->GetX(), 1e-6);
    TARVEK_COMPARE_NEAR(y->value(), anchor->GetY(), 1e-6);
    TARVEK_COMPARE_NEAR(z->value(), anchor->GetZ(), 1e-6);

    // The absolute centre of gravity with the rear point.
    const ZynInsertRiggingStatus& status = ZynGroundStackedLSInsert::GetRiggingStatus();
    page->UpdateRiggingStatus();
    double v[3];
    preview->GetAimDirection(v);
    QVERIFY(std::abs(v[0]) + std::abs(v[1]) + std::abs(v[2]) > 0.0);
    const auto fixed = [](double value) { return QString::number(value, 'f', 2); };
    QCOMPARE(child<QLabel>(page, "absCOGPosLabel")->text(),
        "(" + fixed(status.cogX - v[0] + x->value()) + "," + fixed(status.cogY - v[1] + y->value()) + ",\n"
            + fixed(status.cogZ - v[2] + z->value()) + ") m");
}

// A later Apply after the reference point was switched: the fields show the
// other corner and the system takes that corner as its anchor, so the stack
// stays where it stood.
void TestGroundStackedApply::referencePointSwitchKeepsPlacement()
{
    ZynGroundStackedLSInsert* page = makePage();
    page->onApply();
    auto* array = dynamic_cast<ZynGroundLoudSpeakerArray*>(page->GetInsertedSystem());
    QVERIFY(array && array->GetSystemObject());
    ZynSystemObject* system = array->GetSystemObject();
    const QList<QVector3D> placed = system->ElementPositions();
    QVERIFY(!placed.isEmpty());
    const auto samePlace = [&](const char* step) {
        const QList<QVector3D> now = system->ElementPositions();
        QCOMPARE(now.size(), placed.size());
        for (int i = 0; i < now.size(); ++i)
            QVERIFY2((now[i] - placed[i]).length() < 1e-4,
                qPrintable(QStringLiteral("%1: element %2 at (%3, %4, %5)")
                               .arg(step)
                               .arg(i)
                               .arg(now[i].x())
                               .arg(now[i].y())
                               .arg(now[i].z())));
    };

    child<QRadioButton>(page, "rearRefPt")->click();
    page->onApply();
    QCOMPARE(array->GetAnchor()->GetAnchorPoint(), 11);
    QVERIFY(!array->GetKindData()->IsFrontReference());
    samePlace("rear");

    child<QRadioButton>(page, "frontRefPt")->click();
    page->onApply();
    QCOMPARE(array->GetAnchor()->GetAnchorPoint(), 5);
    samePlace("front again");
}

// A later Apply whose layer name the project does not know (removed while
// the dialog was open): the system keeps its layer and nothing is recorded.
void TestGroundStackedApply::laterApplyWithUnknownLayer()
{
    ZynGroundStackedLSInsert* page = makePage();
    page->onApply();
    auto* array = dynamic_cast<ZynGroundLoudSpeakerArray*>(page->GetInsertedSystem());
    QVERIFY(array);
    const QString layerId = array->GetKindData()->GetLayerId();
    QVERIFY(!layerId.isEmpty());

    m_host->layers->clear();
    m_host->layers->addItem(QStringLiteral("Gone"));
    page->onApply();
    QCOMPARE(array->GetKindData()->GetLayerId(), layerId);
    QCOMPARE(LayerActions(), 0);
}

// The inserted system is offered only while the page's inserted flag is set
// (the dialog clears every kind's flag when it resets its pages).
void TestGroundStackedApply::insertedSystemOnlyWhileApplied()
{
    ZynGroundStackedLSInsert* page = makePage();
    QVERIFY(!page->GetInsertedSystem());
    page->onApply();
    QVERIFY(page->GetInsertedSystem());
    ClearLSAppliedFlags();
    QVERIFY(!page->GetInsertedSystem());
}

// A later Apply with new tilt and toe: the record and the object keep them,
// the stack stays where it stands, and Revert shows them.
void TestGroundStackedApply::laterApplyKeepsTypedAngles()
{
    ZynGroundStackedLSInsert* page = makePage();
    page->onApply();
    auto* array = dynamic_cast<ZynGroundLoudSpeakerArray*>(page->GetInsertedSystem());
    QVERIFY(array && array->GetSystemObject());
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    const double at[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    child<ZynDoubleSpinBox>(page, "tiltAngle")->setValue(4.0);
    child<ZynDoubleSpinBox>(page, "toeAngle")->setValue(12.0);
    page->onApply();
    TARVEK_COMPARE_NEAR(anchor->GetTilt(), 4.0, 1e-4);
    TARVEK_COMPARE_NEAR(anchor->GetToe(), 12.0, 1e-4);
    TARVEK_COMPARE_NEAR(array->GetSystemObject()->GetProperties()->GetRotationZ(), 12.0, 1e-4);
    for (int axis = 0; axis < 3; ++axis) {
        const double now[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
        QVERIFY2(std::abs(now[axis] - at[axis]) < 1e-4, qPrintable(QString::number(now[axis] - at[axis])));
    }

    child<ZynDoubleSpinBox>(page, "tiltAngle")->setValue(0.0);
    child<ZynDoubleSpinBox>(page, "toeAngle")->setValue(0.0);
    page->onRevert();
    QCOMPARE(child<ZynDoubleSpinBox>(page, "tiltAngle")->value(), 4.0);
    QCOMPARE(child<ZynDoubleSpinBox>(page, "toeAngle")->value(), 12.0);
}

int main(int argc, char** argv)
{
    ZynApplicationSetup::PrepareApplication();
    QApplication app(argc, argv);
    TestGroundStackedApply test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_groundstackedapply.moc"
