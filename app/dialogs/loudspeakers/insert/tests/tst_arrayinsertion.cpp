// Apply, OK, Revert and Cancel of the flown and gradient insert pages under
// an X display, with the project's add recorded and a fixed rigging status:
// the first insertion and its signals, re-applies (layer action, renames,
// moves in three units), the name and position checks, refused and
// impossible insertions, the gradient composition and steering-delay
// request, Revert, Cancel, and the buttons of the real insert dialog.
#include "dialogs/loudspeakers/tests/GroundStackedFixture.h"

#include "InsertPageFixture.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynFlownLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynGradientLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/insert/ZynInsertRigging.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "main/ZynApplicationSetup.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "ui_ZynFlownLSInsert.h"
#include "ui_ZynGradientLSInsert.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"

#include "tests/support/NearCompare.h"
#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using Add = ZynInsertPreviewSupport::AddCall;

namespace {

// Records every add call and lets the project build the system.
struct RecordingAdder
{
    QList<Add> calls;

    void Install()
    {
        ZynInsertPreviewSupport::SetAdderForTesting([this](ZynProject& project, Add& call) {
            calls.append(call);
            return ZynInsertPreviewSupport::ProjectAdd(project, call);
        });
    }
    // The calls that inserted, not previews.
    QList<Add> Insertions() const
    {
        QList<Add> list;
        for (const Add& call : calls) {
            if (!call.isPreview)
                list << call;
        }
        return list;
    }
};

// A rigging status with the centre of gravity (0.25, 0, -1.2) m.
class FixedCalculator : public ZynInsertRiggingCalculator
{
public:
    void CalculateFlownInfo(const ZynSystemLoudSpeakerAnchor&, const std::vector<ZynLoudSpeakerElement>&, int,
        int, ZynArraySummary&) override
    { }
    void CalculateArrayElements(const QString&, int, double& x, double& y, double& z, int& status, double&,
        double&, bool, bool) override
    {
        x = 0.25;
        y = 0.0;
        z = -1.2;
        status = 1;
    }
    double CalculatePullBack(const ZynSystemLoudSpeakerArray&, QList<QVector2D>&, QList<QVector2D>&,
        ZynPullBackStatus&, const double*, const double*, int) override
    {
        return 0.0;
    }
};

// Appends the signal's name to `log` whenever `page` emits it.
#define LOG_SIGNAL(log, page, Signal)                                                                        \
    QObject::connect(page, &std::remove_pointer_t<decltype(page)>::Signal, page,                             \
        [&log](auto&&...) { log << QStringLiteral(#Signal); })

ZynSystemObject* Preview(ZynProject* project, ZynProject::PreviewSlot slot)
{
    return dynamic_cast<ZynSystemObject*>(project->GetPreviewObject(slot));
}

int LayerActions(ZynProject* project)
{
    int count = 0;
    for (const ZynAction* action : project->GetActionExecution()->GetHistory().GetUndoList())
        count += action->GetType() == ZYN_ACTION_CHANGE_LAYER ? 1 : 0;
    return count;
}

} // namespace

class TestArrayInsertion : public QObject, private CanvasWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void flownFirstApplyThenReapply();
    void insertionNames();
    void reapplyNames();
    void outsideTheLimits();
    void refusedAddOnLockedLayer();
    void withoutPreviewNothingIsInserted();
    void okInsertsOrReappliesAndCloses();
    void flownReapplyMovesOnlyTypedPositions();
    void flownRefusedMoveShowsWhereItStands();
    void reapplyKeepsTypedAngles();
    void reapplyWithUnknownLayer();
    void gradientInsertionAndReapply();
    void revertAndCancel();
    void gradientRevertRebuildsRows();
    void buttonsOfTheInsertDialog();

private:
    ZynProject* project() const { return m_project->project(); }
    ScriptedMessages& messages() const { return m_project->messages; }
    template <class Page> Page* makePage(const QString& name)
    {
        m_host = std::make_unique<FakeInsertHost>();
        m_host->Fill(project(), name);
        auto* page = new Page(m_host.get());
        page->hide();
        m_host->layout()->addWidget(page->GetInsertWidget());
        m_host->resize(1000, 700);
        m_host->show();
        page->ShowPreview();
        return page;
    }
    // The flown page's system of `name`, or null.
    ZynSystemObject* System(const QString& name, int kind = ZYN_INVENTORY_FLOWN_ARRAY) const
    {
        ZynSystemLoudSpeakerArray* array = project()->GetArrayMap(kind).value(name);
        return array ? array->GetSystemObject() : nullptr;
    }

    template <class Page> void checkReapplyAngles(const QString& name);
    template <class Page> void checkUnknownLayer(const QString& name);

    std::unique_ptr<PanelProject> m_project;
    std::unique_ptr<FakeInsertHost> m_host;
    // Outlives the project, which keeps it in its map without owning it.
    std::unique_ptr<ZynMicrophone> m_microphone;
    RecordingAdder m_adder;
};

void TestArrayInsertion::initTestCase()
{
    QVERIFY(PrepareGroundStackServices());
}

void TestArrayInsertion::init()
{
    ClearLSAppliedFlags();
    OpenCanvasWindow();
    m_project = std::make_unique<PanelProject>();
    ZynCanvasManager::GetInstance()->SetActiveProject(project());
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    m_adder = RecordingAdder();
    m_adder.Install();
    ZynInsertRiggingCalculator::SetFactoryForTesting(
        [](ZynProject::PreviewSlot) { return std::make_unique<FixedCalculator>(); });
    project()->GetPredictionData()->SetMapsShown(true);
}

void TestArrayInsertion::cleanup()
{
    // Previews belong to the dialog's use, not to the project.
    for (ZynProject::PreviewSlot slot : { ZynProject::FlownPreview, ZynProject::GradientPreview })
        ZynInsertPreviewSupport::RemovePreview(slot, nullptr);
    m_host.reset();
    ZynInsertPreviewSupport::SetAdderForTesting({});
    ZynInsertRiggingCalculator::SetFactoryForTesting({});
    // A highlighted system keeps axes in the views' renderers: released
    // before the project and the views go.
    if (project())
        project()->HighlightPickedObjects(false);
    CloseCanvasWindow();
    m_project.reset();
    m_microphone.reset();
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ClearLSAppliedFlags();
}

// First Apply: one add with negated splays and allowed angles and the centre
// of gravity in millimetres, the insertion signals in order, the flag set.
// An unchanged second Apply re-applies: one layer action, one system, the
// re-apply signals in order.
void TestArrayInsertion::flownFirstApplyThenReapply()
{
    auto* page = makePage<ZynFlownLSInsert>("Main L");
    ZynLoudSpeakerModel& model = page->GetElementModel();
    const QVariantList options
        = model.index(2, ZynLoudSpeakerModel::Splay).data(ZynSettingsModel::Options).toList();
    QVERIFY(options.size() > 1);
    const double splay = options.at(1).toDouble();
    model.setData(model.index(2, ZynLoudSpeakerModel::Splay), splay, Qt::EditRole);
    page->UpdateRiggingStatus();
    QStringList log;
    LOG_SIGNAL(log, page, FlownLoudspeakerInserted);
    LOG_SIGNAL(log, page, updateLStransform);
    LOG_SIGNAL(log, page, ElectricalConsumptionValueChanged);
    LOG_SIGNAL(log, page, LoudspeakerLayerChanged);
    LOG_SIGNAL(log, page, flownSpeakerNameChanged);
    LOG_SIGNAL(log, page, loudspeakerUpdatedFromObjSettings);
    LOG_SIGNAL(log, page, UpdateApplySettings);
    LOG_SIGNAL(log, page, modelsChangedUpdate);
    LOG_SIGNAL(log, page, FlownLSCancel);
    QSignalSpy inserted(page, &ZynFlownLSInsert::FlownLoudspeakerInserted);

    page->onApply();
    QCOMPARE(m_adder.Insertions().size(), 1);
    const Add call = m_adder.Insertions().first();
    QCOMPARE(call.splayAngles.value(2), -splay);
    QCOMPARE(call.splayOptions.value(2).value(1), -splay);
    QCOMPARE(call.cog[0], 250.0);
    QCOMPARE(call.cog[1], 0.0);
    QCOMPARE(call.cog[2], -1200.0);
    QCOMPARE(call.name, QString("Main L"));
    QCOMPARE(call.systemKind, 0);
    QVERIFY(!call.isPreview);
    QCOMPARE(log,
        (QStringList {
            "FlownLoudspeakerInserted", "updateLStransform", "ElectricalConsumptionValueChanged" }));
    QVERIFY(flownLSApplied);
    ZynSystemObject* system = System("Main L");
    QVERIFY(system);
    QCOMPARE(page->InsertedArray(), system->GetLoudSpeakerArray());
    QCOMPARE(page->InsertedArray()->GetElements()[2].GetSplayAngle(), splay);
    QCOMPARE(inserted.first().at(1).toString(), system->GetGUID());
    QCOMPARE(project()->GetPickedObjects(), QList<ZynObject*> { system });
    QVERIFY(!project()->GetPredictionData()->IsMapsShown());

    const int undo = project()->GetActionExecution()->GetHistory().GetUndoCount();
    log.clear();
    project()->GetPredictionData()->SetMapsShown(true);
    page->onApply();
    QCOMPARE(m_adder.Insertions().size(), 1);
    QCOMPARE(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).size(), 1);
    QCOMPARE(project()->GetActionExecution()->GetHistory().GetUndoCount(), undo + 1);
    QCOMPARE(LayerActions(project()), 1);
    QCOMPARE(log,
        (QStringList { "LoudspeakerLayerChanged", "ElectricalConsumptionValueChanged",
            "flownSpeakerNameChanged", "loudspeakerUpdatedFromObjSettings", "UpdateApplySettings",
            "modelsChangedUpdate" }));
    QVERIFY(flownLSApplied);
    QVERIFY(!project()->GetPredictionData()->IsMapsShown());
    QCOMPARE(system->GetLoudSpeakerArray()->GetElements()[2].GetSplayAngle(), splay);
}

// Insertion names: empty (also blanks) and the type name are refused with
// their warning and the preview's name back; other letter case and a
// processor's name pass; another flown system's name gets the project's
// warning; a microphone's name passes too; no name and no layer give two
// warnings, the name first.
void TestArrayInsertion::insertionNames()
{
    m_project->AddSystem(ZYN_INVENTORY_FLOWN_ARRAY, "Taken", { "VRAK-Wendral", "TAMSIN" });
    QVERIFY(AddTestProcessor(project(), "Proc", 2));
    m_microphone = std::make_unique<ZynMicrophone>("Mic");
    project()->InsertMicrophone(m_microphone.get());
    auto* page = makePage<ZynFlownLSInsert>("Preview name");
    struct Case
    {
        QString name;
        QString warning; // empty: inserted
    };
    const Case cases[] = {
        { "", "Loudspeaker name cannot be empty" },
        { "   ", "Loudspeaker name cannot be empty" },
        { "Flown Loudspeaker System", "Loudspeaker name cannot be the same as loudspeaker type" },
        { "Taken", "" },
        { "flown loudspeaker system", QString() },
        { "Proc", QString() },
        { "Mic", QString() },
    };
    for (const Case& each : cases) {
        messages().messages.clear();
        ClearLSAppliedFlags();
        const int before = m_adder.Insertions().size();
        m_host->name->setText(each.name);
        page->onApply();
        if (each.warning.isNull()) {
            QVERIFY2(messages().messages.empty(), qPrintable(each.name));
            QCOMPARE(m_adder.Insertions().size(), before + 1);
            QVERIFY(System(each.name));
            continue;
        }
        QCOMPARE(m_adder.Insertions().size(), before);
        QVERIFY(!flownLSApplied);
        QCOMPARE(messages().messages.size(), size_t(1));
        if (!each.warning.isEmpty()) {
            QCOMPARE(messages().texts().first(), each.warning);
            QCOMPARE(messages().messages.front().title, QString());
        }
        QCOMPARE(m_host->name->text(), QString("Preview name"));
    }

    messages().messages.clear();
    ClearLSAppliedFlags();
    m_host->name->clear();
    m_host->layers->clear();
    page->onApply();
    QCOMPARE(messages().texts(),
        (QStringList { "Loudspeaker name cannot be empty", "At least one layer should be unlocked" }));
}

// Re-apply names: empty restores silently; the type name has its own text
// with a leading blank; a taken name gets the project's warning; each time
// the old name comes back and nothing is re-applied.
void TestArrayInsertion::reapplyNames()
{
    m_project->AddSystem(ZYN_INVENTORY_FLOWN_ARRAY, "Taken", { "VRAK-Wendral", "TAMSIN" });
    auto* page = makePage<ZynFlownLSInsert>("Mine");
    page->onApply();
    QVERIFY(flownLSApplied);
    QStringList log;
    LOG_SIGNAL(log, page, flownSpeakerNameChanged);
    const int actions = LayerActions(project());
    const QStringList expected[] = { {}, { " Loudspeaker name cannot be the same as loudspeaker type" },
        { "Loudspeaker system with name Taken already exists" } };
    const QString names[] = { "  ", "Flown Loudspeaker System", "Taken" };
    for (int i = 0; i < 3; ++i) {
        messages().messages.clear();
        m_host->name->setText(names[i]);
        page->onApply();
        if (i < 2)
            QCOMPARE(messages().texts(), expected[i]);
        else
            QCOMPARE(messages().messages.size(), size_t(1));
        QCOMPARE(m_host->name->text(), QString("Mine"));
    }
    QVERIFY(log.isEmpty());
    QCOMPARE(LayerActions(project()), actions);

    m_host->name->setText("Renamed");
    page->onApply();
    QCOMPARE(log, QStringList { "flownSpeakerNameChanged" });
    QCOMPARE(page->InsertedArray()->GetAnchor()->GetName(), QString("Renamed"));
}

// Outside the axis limits: one titled warning, the focus on x, nothing
// inserted and the pressure maps kept.
void TestArrayInsertion::outsideTheLimits()
{
    auto* page = makePage<ZynFlownLSInsert>("Far");
    ZynModelViewAxisLimits* limits = ZynModelViewAxisLimits::GetInstance();
    double box[6];
    limits->GetLimits(box);
    limits->SetLimits(100.0, 200.0, 100.0, 200.0, 100.0, 200.0);
    page->onApply();
    limits->SetLimits(box);
    QCOMPARE(messages().messages.size(), size_t(1));
    QCOMPARE(messages().messages.front().text, QString("Insert position is outside Model View Axis Limits"));
    QCOMPARE(messages().messages.front().title, QString("Insert loudspeaker error"));
    QCOMPARE(messages().messages.front().timeout, -1);
    // The window's focus widget: other windows of the display may be active.
    QCOMPARE(m_host->focusWidget(), static_cast<QWidget*>(page->form()->xRefPos));
    QVERIFY(m_adder.Insertions().isEmpty());
    QVERIFY(project()->GetPredictionData()->IsMapsShown());
}

// The layer locked after the preview was built: the project refuses the
// add; no map entry, nothing emitted, the flag clear, the maps kept.
void TestArrayInsertion::refusedAddOnLockedLayer()
{
    auto* page = makePage<ZynFlownLSInsert>("Locked");
    QVERIFY(Preview(project(), ZynProject::FlownPreview));
    project()->GetLayerManager()->GetCurrentLayer()->SetLocked(true);
    QStringList log;
    LOG_SIGNAL(log, page, FlownLoudspeakerInserted);
    LOG_SIGNAL(log, page, updateLStransform);
    LOG_SIGNAL(log, page, FlownLSCancel);
    page->onApply();
    QCOMPARE(m_adder.Insertions().size(), 1);
    QCOMPARE(messages().texts(), QStringList { "Objects cannot be inserted in Locked layer" });
    QVERIFY(!project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).contains("Locked"));
    QVERIFY(log.isEmpty());
    QVERIFY(!flownLSApplied);
    QVERIFY(!page->InsertedArray());
    QVERIFY(project()->GetPredictionData()->IsMapsShown());
}

// Without the preview system the insertion is refused with a warning; a
// second Apply does the same, and OK keeps the dialog open.
void TestArrayInsertion::withoutPreviewNothingIsInserted()
{
    auto* page = makePage<ZynFlownLSInsert>("No preview");
    page->RemovePreviewObject();
    QSignalSpy closed(page, &ZynFlownLSInsert::FlownLSCancel);
    page->onApply();
    page->onApply();
    page->onAccept();
    QCOMPARE(messages().texts(),
        (QStringList { "Loudspeaker could not be inserted", "Loudspeaker could not be inserted",
            "Loudspeaker could not be inserted" }));
    QVERIFY(!flownLSApplied);
    QVERIFY(m_adder.Insertions().isEmpty());
    QCOMPARE(closed.count(), 0);
    QVERIFY(project()->GetPredictionData()->IsMapsShown());

    auto* gradient = makePage<ZynGradientLSInsert>("No preview either");
    gradient->RemovePreviewObject();
    gradient->onApply();
    QVERIFY(!gradientLSApplied);
    QCOMPARE(messages().texts().last(), QString("Loudspeaker could not be inserted"));
}

// OK on a fresh page inserts and asks to close; after an Apply it
// re-applies, removes the preview and asks to close.
void TestArrayInsertion::okInsertsOrReappliesAndCloses()
{
    auto* page = makePage<ZynFlownLSInsert>("At once");
    QSignalSpy closed(page, &ZynFlownLSInsert::FlownLSCancel);
    page->onAccept();
    QCOMPARE(closed.count(), 1);
    QVERIFY(System("At once"));
    QVERIFY(!flownLSApplied);
    QVERIFY(!page->PreviewArray());

    page->RemovePreviewObject();
    page->ShowPreview();
    m_host->name->setText("Later");
    page->onApply();
    QVERIFY(flownLSApplied);
    const int actions = LayerActions(project());
    page->onAccept();
    QCOMPARE(closed.count(), 2);
    QCOMPARE(LayerActions(project()), actions + 1);
    QVERIFY(!flownLSApplied);
    QVERIFY(!Preview(project(), ZynProject::FlownPreview));
    QCOMPARE(m_adder.Insertions().size(), 2);
    QVERIFY(!page->GetInsertedSystem());
}

// A typed move of 2 m reaches the system; an unchanged re-apply in
// millimetres and in feet leaves it where it stands.
void TestArrayInsertion::flownReapplyMovesOnlyTypedPositions()
{
    auto* page = makePage<ZynFlownLSInsert>("Mover");
    page->onApply();
    ZynSystemLoudSpeakerAnchor* anchor = page->InsertedArray()->GetAnchor();
    const double x = anchor->GetX();
    const double y = anchor->GetY();
    page->form()->xRefPos->setValue(page->form()->xRefPos->value() + 2.0);
    page->onApply();
    TARVEK_COMPARE_NEAR(anchor->GetX(), x + 2.0, 1e-4);
    TARVEK_COMPARE_NEAR(anchor->GetY(), y, 1e-4);

    for (int unit : { int(ZYN_MILLIMETERS), int(ZYN_FEET) }) {
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit);
        // The fields take the unit's decimals, as after a unit change.
        for (ZynDoubleSpinBox* box : { page->form()->xRefPos, page->form()->yRefPos, page->form()->zRefPos })
            box->setUnitType(ZYN_UNIT_DISTANCE);
        const double factor = ZynUnitManager::GetUnitFactor(ZYN_METERS, unit, ZYN_UNIT_DISTANCE);
        page->form()->xRefPos->setValue(anchor->GetX() * factor);
        page->form()->yRefPos->setValue(anchor->GetY() * factor);
        page->form()->zRefPos->setValue(anchor->GetZ() * factor);
        const double before[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
        const float properties = page->InsertedArray()->GetSystemObject()->GetProperties()->x;
        page->onApply();
        QCOMPARE(anchor->GetX(), before[0]);
        QCOMPARE(anchor->GetY(), before[1]);
        QCOMPARE(anchor->GetZ(), before[2]);
        QCOMPARE(page->InsertedArray()->GetSystemObject()->GetProperties()->x, properties);
    }
}

// A typed move the system cannot make (its body would leave the axis
// limits while the typed point stays inside): the axis-limit warning, the
// system and its record stay, and the fields show where it stands.
void TestArrayInsertion::flownRefusedMoveShowsWhereItStands()
{
    auto* page = makePage<ZynFlownLSInsert>("Boxed");
    page->onApply();
    ZynSystemLoudSpeakerAnchor* anchor = page->InsertedArray()->GetAnchor();
    const double at[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    const double x = at[0] + 0.5;
    ZynModelViewAxisLimits* limits = ZynModelViewAxisLimits::GetInstance();
    double box[6];
    limits->GetLimits(box);
    limits->SetLimits(x - 0.01, x + 0.01, at[1] - 0.01, at[1] + 0.01, at[2] - 0.01, at[2] + 0.01);
    page->form()->xRefPos->setValue(x);
    messages().messages.clear();
    page->onApply();
    limits->SetLimits(box);
    QCOMPARE(messages().texts(), QStringList { "Insert position is outside Model View Axis Limits" });
    TARVEK_COMPARE_NEAR(anchor->GetX(), at[0], 1e-4);
    TARVEK_COMPARE_NEAR(page->form()->xRefPos->value(), at[0], 1e-3);
    QCOMPARE(m_host->focusWidget(), static_cast<QWidget*>(page->form()->xRefPos));
}

// A re-apply with new tilt and toe: the record and the object keep them,
// the system stays where it stands, Revert shows them and a further
// unchanged Apply neither un-tilts nor moves it.
template <class Page> void TestArrayInsertion::checkReapplyAngles(const QString& name)
{
    auto* page = makePage<Page>(name);
    page->onApply();
    QVERIFY(page->InsertedArray());
    ZynSystemLoudSpeakerAnchor* anchor = page->InsertedArray()->GetAnchor();
    ZynPrimitiveProperties* properties = page->InsertedArray()->GetSystemObject()->GetProperties();
    const double at[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    const auto check = [&](const char* step) {
        QVERIFY2(std::abs(anchor->GetTilt() - 10.0) < 1e-4, step);
        QVERIFY2(std::abs(anchor->GetToe() - 5.0) < 1e-4, step);
        QVERIFY2(std::abs(properties->GetRotationY() - 10.0) < 1e-4, step);
        QVERIFY2(std::abs(properties->GetRotationZ() - 5.0) < 1e-4, step);
        QVERIFY2(std::abs(anchor->GetX() - at[0]) < 1e-4, step);
        QVERIFY2(std::abs(anchor->GetY() - at[1]) < 1e-4, step);
        QVERIFY2(std::abs(anchor->GetZ() - at[2]) < 1e-4, step);
    };
    page->form()->tiltAngle->setValue(10.0);
    page->form()->toeAngle->setValue(5.0);
    page->onApply();
    check("re-apply");

    page->form()->tiltAngle->setValue(0.0);
    page->form()->toeAngle->setValue(0.0);
    page->onRevert();
    QCOMPARE(page->form()->tiltAngle->value(), 10.0);
    QCOMPARE(page->form()->toeAngle->value(), 5.0);
    page->onApply();
    check("after Revert");
}

void TestArrayInsertion::reapplyKeepsTypedAngles()
{
    checkReapplyAngles<ZynFlownLSInsert>("Aimed");
    if (QTest::currentTestFailed())
        return;
    checkReapplyAngles<ZynGradientLSInsert>("Aimed subs");
}

// A re-apply whose layer name the project does not know: the system keeps
// its layer and no layer action is recorded.
template <class Page> void TestArrayInsertion::checkUnknownLayer(const QString& name)
{
    auto* page = makePage<Page>(name);
    page->onApply();
    QVERIFY(page->InsertedArray());
    const QString layerId = page->InsertedArray()->GetKindData()->GetLayerId();
    QVERIFY(!layerId.isEmpty());
    const int actions = LayerActions(project());
    m_host->layers->clear();
    m_host->layers->addItem(QStringLiteral("Gone"));
    page->onApply();
    QCOMPARE(page->InsertedArray()->GetKindData()->GetLayerId(), layerId);
    QCOMPARE(LayerActions(project()), actions);
}

void TestArrayInsertion::reapplyWithUnknownLayer()
{
    checkUnknownLayer<ZynFlownLSInsert>("Layered");
    if (QTest::currentTestFailed())
        return;
    checkUnknownLayer<ZynGradientLSInsert>("Layered subs");
}

// "530-SUBRA", "Quantity 9": the accessory and nine subwoofers with zero
// splays; the steering-delay request follows the polarity button and the
// delay box; a "Quantity 12" re-apply regenerates the elements and counts; a
// new layer reaches the kind data; the type name is refused.
void TestArrayInsertion::gradientInsertionAndReapply()
{
    QVERIFY(AddTestProcessor(project(), "Proc", 4));
    auto* page = makePage<ZynGradientLSInsert>("Subs");
    page->setModels(page->ModelCombo()->findText("530-SUBRA"));
    page->form()->quantityComboBox->setCurrentText("Quantity 9");
    QTableWidget* table = page->form()->systemElements_tableWidget;
    const auto combo
        = [table](int row, int column) { return table->cellWidget(row, column)->findChild<QComboBox*>(); };
    combo(0, 4)->setCurrentText("Proc");
    combo(0, 5)->setCurrentText("ch1");
    combo(1, 4)->setCurrentText("Proc");
    combo(1, 5)->setCurrentText("ch2");
    page->form()->checkBox->setChecked(true);
    QSignalSpy delay(page, &ZynGradientLSInsert::DelayCheckBoxClicked);

    page->onApply();
    QCOMPARE(m_adder.Insertions().size(), 1);
    const Add call = m_adder.Insertions().first();
    QCOMPARE(call.systemKind, 5);
    QCOMPARE(call.models.size(), 10);
    QCOMPARE(call.models.first(), QString("VRAK-530"));
    QCOMPARE(call.splayAngles.size(), 10);
    for (double splay : call.splayAngles)
        QCOMPARE(splay, 0.0);
    QCOMPARE(call.centreLines.size(), 10);
    QVERIFY(!call.centreLines.first());
    QVERIFY(call.splayOptions.isEmpty());
    QVERIFY(gradientLSApplied);
    ZynGradientLoudSpeakerArray* array = page->InsertedArray();
    QVERIFY(array && System("Subs", ZYN_INVENTORY_GRADIENT_ARRAY));
    QCOMPARE(array->GetQuantity(), QString("Quantity 9"));
    QCOMPARE(array->GetModelCounts(), (QMap<QString, int> { { "VRAK-530", 1 }, { "530-SUBRA", 9 } }));
    QCOMPARE(delay.count(), 1);
    QCOMPARE(
        delay.last(), (QList<QVariant> { true, page->GetSteeringDelay(), "Proc", "ch2", "Proc", "ch1" }));

    page->form()->normal->toggle();
    page->form()->quantityComboBox->setCurrentText("Quantity 12");
    ZynLayer* second = project()->GetLayerManager()->CreateLayer(ZynLayerDescription(), std::string());
    QVERIFY(second);
    m_host->layers->addItem(QString::fromStdString(second->GetName()));
    m_host->SetLayerName(QString::fromStdString(second->GetName()));
    page->onApply();
    QCOMPARE(
        delay.last(), (QList<QVariant> { true, page->GetSteeringDelay(), "Proc", "ch1", "Proc", "ch2" }));
    QCOMPARE(int(array->GetElements().size()), 13);
    QCOMPARE(array->GetModelCounts(), (QMap<QString, int> { { "VRAK-530", 1 }, { "530-SUBRA", 12 } }));
    QCOMPARE(array->GetKindData()->GetLayerId(), second->GetGUID());
    QVERIFY(array->GetKindData()->IsNormal());

    page->form()->checkBox->setChecked(false);
    page->onApply();
    QCOMPARE(delay.last().at(0).toBool(), false);
    QCOMPARE(delay.last().at(1).toDouble(), 0.0);

    // The type name is refused on the gradient page too; its name returns
    // through the host.
    const int requests = delay.count();
    // As the dialog connects it.
    connect(page, &ZynGradientLSInsert::LoudSpeakerNameChanged, m_host->name, &QLineEdit::setText);
    m_host->name->setText("Gradient Flown Subwoofer Array");
    page->onApply();
    QCOMPARE(messages().texts().last(), QString(" Loudspeaker name cannot be the same as loudspeaker type"));
    QCOMPARE(m_host->name->text(), QString("Subs"));
    QCOMPARE(delay.count(), requests);
}

// Revert after an Apply and edits brings back that Apply's values and
// table; before any insertion, the preview's. Cancel after an insertion
// closes and leaves the system and its undo entry.
void TestArrayInsertion::revertAndCancel()
{
    auto* page = makePage<ZynFlownLSInsert>("Back");
    const double x = page->form()->xRefPos->value();
    page->form()->xRefPos->setValue(x + 1.0);
    page->onRevert();
    QCOMPARE(page->form()->xRefPos->value(), x);

    page->onApply();
    const int rows = page->GetElementModel().rowCount();
    const int undo = project()->GetActionExecution()->GetHistory().GetUndoCount();
    page->form()->deleteElementFlownLS->click();
    page->form()->xRefPos->setValue(x + 3.0);
    m_host->name->setText("Edited");
    QCOMPARE(page->GetElementModel().rowCount(), rows - 1);
    page->onRevert();
    QCOMPARE(page->GetElementModel().rowCount(), rows);
    QCOMPARE(page->form()->xRefPos->value(), x);
    QCOMPARE(m_host->name->text(), QString("Back"));
    QCOMPARE(page->GetElementModel().index(rows - 1, ZynLoudSpeakerModel::Model).data().toString(),
        page->InsertedArray()->GetElements().back().GetModel());

    QSignalSpy closed(page, &ZynFlownLSInsert::FlownLSCancel);
    page->onCancel();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!flownLSApplied);
    QVERIFY(!page->GetInsertedSystem());
    QVERIFY(System("Back"));
    QCOMPARE(project()->GetActionExecution()->GetHistory().GetUndoCount(), undo);
}

// The gradient rows come back from the array; "420-SUBRA" offers at most
// "Quantity 12"; the page goes cleanly after two Reverts.
void TestArrayInsertion::gradientRevertRebuildsRows()
{
    auto* page = makePage<ZynGradientLSInsert>("Subs");
    page->setModels(page->ModelCombo()->findText("420-SUBRA"));
    page->form()->quantityComboBox->setCurrentText("Quantity 12");
    page->onApply();
    page->setModels(page->ModelCombo()->findText("530-SUBRA"));
    page->form()->quantityComboBox->setCurrentText("Quantity 15");
    page->onRevert();
    QCOMPARE(page->ModelCombo()->currentText(), QString("420-SUBRA"));
    QComboBox* quantity = page->form()->quantityComboBox;
    QCOMPARE(quantity->currentText(), QString("Quantity 12"));
    QCOMPARE(quantity->itemText(quantity->count() - 1), QString("Quantity 12"));
    QCOMPARE(page->form()->systemElements_tableWidget->rowCount(), 2);
    QVERIFY(page->form()->label_2->text().startsWith("Steering Delay: "));
    page->onRevert();
    QCOMPARE(page->form()->systemElements_tableWidget->rowCount(), 2);
    delete page;
}

// The dialog's Apply reaches the flown page and re-emits its insertion;
// Cancel closes the dialog and leaves the system.
void TestArrayInsertion::buttonsOfTheInsertDialog()
{
    ZynLSInsert dialog;
    dialog.ApplyProjectMode(0);
    dialog.RefreshLayers();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QComboBox*>("pageSwitch")->setCurrentText("Flown Loudspeaker System");
    QSignalSpy inserted(&dialog, &ZynLSInsert::loudspeakerInserted);
    QSignalSpy layer(&dialog, &ZynLSInsert::ObjectLayerChanged);
    dialog.findChild<QPushButton*>("applyBtn")->click();
    QCOMPARE(inserted.count(), 1);
    QVERIFY(flownLSApplied);
    dialog.findChild<QPushButton*>("applyBtn")->click();
    QCOMPARE(layer.count(), 1);
    dialog.findChild<QPushButton*>("cancelBtn")->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(!flownLSApplied);
    QCOMPARE(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).size(), 1);
}

int main(int argc, char** argv)
{
    ZynApplicationSetup::PrepareApplication();
    QApplication app(argc, argv);
    TestArrayInsertion test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_arrayinsertion.moc"
