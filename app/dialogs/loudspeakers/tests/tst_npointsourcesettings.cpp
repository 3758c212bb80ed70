// The N-point-source object-settings panel offscreen without a canvas: its
// form, loading a system, position and rotation edits with their undo
// bracket, renames, reference point and loudspeaker, layer moves, the
// processor and channel refreshes, express refreshes and the Tab rule.
#include "NPointSourceSettingsFixture.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/insert/ZynNPointSourceGridCells.h"
#include "dialogs/loudspeakers/settings/ZynNPointSourceLSObjectSettings.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynNPointSourceLSObjectSettings.h"

#include "tests/support/NearCompare.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

using Panel = ZynNPointSourceLSObjectSettings;
using ZynNPointSourceGrid::kChannelName;
using ZynNPointSourceGrid::kProcessorName;
using ZynNPointSourceGrid::kSplayAngle;
using ZynNPointSourceGrid::RoleCombo;

// A panel shown over the fixture's project.
struct PanelFixture
{
    // The panel is shown because several tests need an active window, keyboard focus or mouse
    // clicks.
    PanelFixture() { panel.show(); }

    template <class T> T* widget(const char* name) const { return panel.findChild<T*>(name); }
    ZynDoubleSpinBox* field(const char* name) const { return widget<ZynDoubleSpinBox>(name); }
    // The array must not be null; the tests verify the result of Place before they come here.
    ZynSystemObject* system(ZynNPointSourceLoudSpeakerArray* array) const { return array->GetSystemObject(); }

    // Declared first, so the project exists before the panel and is destroyed after it.
    NPointSourceProject project;
    Panel panel;
};

// A chooser in a frame at a grid cell, as the element grid builds them.
QComboBox* PlaceChooser(QTableWidget* table, int row, int column, const char* role, const QStringList& items)
{
    // The table only ever grows here: cells that are already there keep their place.
    table->setRowCount(std::max(table->rowCount(), row + 1));
    table->setColumnCount(std::max(table->columnCount(), column + 1));
    auto* frame = new QFrame();
    auto* combo = new QComboBox(frame);
    (new QHBoxLayout(frame))->addWidget(combo);
    // The role is marked on the frame, not on the chooser, because the frame is the widget the
    // table holds for the cell. setCellWidget hands the frame to the table, and the chooser goes
    // with it as its child.
    frame->setProperty(role, true);
    combo->addItems(items);
    table->setCellWidget(row, column, frame);
    return combo;
}

// Turns each announcement into "id true" for the start of an edit or "id false" for its end, so a
// complete undo bracket is the two in that order.
QStringList BracketOf(const QSignalSpy& spy)
{
    QStringList list;
    for (const QList<QVariant>& call : spy)
        list << QString("%1 %2").arg(call.at(0).toString(), call.at(1).toBool() ? "true" : "false");
    return list;
}

} // namespace

// Every test slot that needs a panel builds its own fixture. The distance unit is shared by the
// whole process and is put back after each test.
class TestNPointSourceSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void form();
    void showingARearArray();
    void positionEdits();
    void rotationLeavingTheLimits();
    void rename_data();
    void rename();
    void renameFromTheInventory();
    void referencePointAndLoudspeaker();
    void layerMoves();
    void processorAndChannelRefreshes();
    void processorChoiceRefillsItsChannels();
    void expressRefresh();
    void tabLeavesThePanFieldForTheHeader();
    void pressOnTheLayerChoiceRefillsIt();
    void aSystemTheProjectNoLongerHoldsIsLeftAlone();
};

void TestNPointSourceSettings::initTestCase()
{
    QVERIFY(PrepareNPointSourceServices());
}

void TestNPointSourceSettings::cleanup()
{
    // Runs after a failed test as well, so a test that switched to feet cannot change the numbers
    // of the next one.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

// Checks the generated form by itself first, then the panel built on it, because the panel changes
// some of the form's defaults.
void TestNPointSourceSettings::form()
{
    {
        QMainWindow host;
        Ui_ZynNPointSourceLSObjectSettings ui;
        ui.setupUi(&host);
        QCOMPARE(host.objectName(), QString("ZynNPointSourceLSObjectSettings"));
        // The bare form has the column buttons on. In the panel all four buttons are off until a
        // system is loaded, as the loop further down checks.
        QVERIFY(ui.addColumnButton->isEnabled() && ui.removeColumnButton->isEnabled());
        QVERIFY(!ui.addRowButton->isEnabled() && !ui.removeRowButton->isEnabled());
        QCOMPARE(ui.layersComboBox->count(), 3);
        QCOMPARE(ui.notes->minimumHeight(), 90);
        QCOMPARE(ui.notes->maximumHeight(), 90);
        // Sizes given as a height alone leave the width unlimited.
        const struct
        {
            QWidget* widget;
            QSize minimum, maximum;
        } sizes[] = {
            { ui.referenceLS, { 128, 28 }, { QWIDGETSIZE_MAX, 28 } },
            { ui.label_3, { 0, 22 }, { QWIDGETSIZE_MAX, 22 } },
            { ui.widget, { 0, 51 }, { QWIDGETSIZE_MAX, 51 } },
            { ui.widget_9, { 0, 35 }, { QWIDGETSIZE_MAX, 35 } },
            { ui.label_18, { 95, 0 }, { QWIDGETSIZE_MAX, QWIDGETSIZE_MAX } },
            { ui.widget_43, { 489, 139 }, { QWIDGETSIZE_MAX, 139 } },
        };
        for (const auto& size : sizes) {
            // Turned into a named byte array so that the failure message names the widget whose
            // size is off.
            const QByteArray name = size.widget->objectName().toLatin1();
            QVERIFY2(size.widget->minimumSize() == size.minimum, name);
            QVERIFY2(size.widget->maximumSize() == size.maximum, name);
        }
        QCOMPARE(ui.widget_43->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(ui.widget_43->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(ui.widget_43->layout()->contentsMargins(), QMargins(10, 0, 10, 5));
    }
    PanelFixture f;
    Panel& panel = f.panel;
    QCOMPARE(panel.minimumWidth(), 900);
    QCOMPARE(panel.windowTitle(), QString("Insert Loudspeaker"));
    QCOMPARE(f.widget<QLabel>("label_9")->text(), QString("N-Point Source Array System"));
    QCOMPARE(f.widget<QLineEdit>("insertObjectName")->text(), QString("N-Point Source Array System 1"));
    // With no system loaded the reference list already holds the single entry "1".
    auto* reference = f.widget<QComboBox>("referenceLS");
    QCOMPARE(reference->count(), 1);
    QCOMPARE(reference->itemText(0), QString("1"));
    QVERIFY(reference->isEnabled());
    QCOMPARE(reference->styleSheet(),
        QString("QComboBox::disabled{\nbackground-color : #404040;\nborder: 1px solid black;\n}"));
    for (const char* name : { "addColumnButton", "removeColumnButton", "addRowButton", "removeRowButton" })
        QVERIFY2(!f.widget<QPushButton>(name)->isEnabled(), name);
    auto* table = f.widget<QTableWidget>("systemElements_tableWidget");
    // The form gives the table no rows or columns; the grid is built only when a system is loaded.
    // Its cells hold choosers, so editing and selecting table items is turned off.
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 0);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
    for (const char* name : { "arraySpanLabel", "arrayDepthLabel", "arrayWidthLabel", "absCOGPosLabel",
             "relCOGPosLabel", "COGLabel", "rearRiggingLoadLabel", "frontRiggingLoadLabel",
             "totalWeightLabel", "restrictionsLabel", "splayAngle" })
        QVERIFY2(f.widget<QLabel>(name)->text().isEmpty(), name);
    QCOMPARE(f.widget<QLabel>("pointSrcEcLabel")->text(), QString("Current @ 230 V"));
    QCOMPARE(f.widget<QLabel>("label_43")->text(), QString("Max Continuous (A)"));
    QCOMPARE(f.widget<QLabel>("label_38")->text(), QString("Totals+30"));
    auto* notes = f.widget<QLabel>("restrictionsLabel");
    QCOMPARE(notes->minimumHeight(), 80);
    QCOMPARE(notes->maximumHeight(), 120);
    QVERIFY(notes->wordWrap());
    // The mask keeps just the two wanted bits, so both have to be set, while any other alignment
    // flag is ignored.
    QCOMPARE(notes->alignment() & (Qt::AlignLeft | Qt::AlignTop), Qt::AlignLeft | Qt::AlignTop);
}

void TestNPointSourceSettings::showingARearArray()
{
    PanelFixture f;
    // The unit is set before the load because the fields are filled in the current unit. The
    // system is placed in metres: 3.048, 6.096 and 0.3048 m show as 10, 20 and 1 ft.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    ZynNPointSourceLoudSpeakerArray* array = f.project.Place("N1", false, true, 3.048, 6.096, 0.3048);
    QVERIFY(array);
    QSignalSpy updated(&f.panel, &Panel::loudspeakerUpdatedFromObjSettings);
    QSignalSpy changed(&f.panel, qOverload<bool>(&Panel::nPointSourceSpeakerSettingsChanged));
    QSignalSpy bracket(&f.panel, &Panel::nPointSourcePropertiesChanged);

    f.panel.updateObjectSettings("N1");
    QCOMPARE(f.panel.GetEditedArray(), array);
    // Loading announces the shown system once, but it is not an edit: no settings change is
    // reported and no undo bracket is opened.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.first().first().value<ZynNPointSourceLoudSpeakerArray*>(), array);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(bracket.count(), 0);
    QCOMPARE(f.widget<QLineEdit>("insertObjectName")->text(), QString("N1"));
    QCOMPARE(f.field("xRefPos")->value(), 10.0);
    QCOMPARE(f.field("yRefPos")->value(), 20.0);
    QCOMPARE(f.field("zRefPos")->value(), 1.0);
    QVERIFY(f.widget<QRadioButton>("rearRefPt")->isChecked());
    QVERIFY(f.widget<QPushButton>("centreLine")->isChecked());
    QCOMPARE(f.widget<QComboBox>("layersComboBox")->currentText(), QString("L1"));
    QCOMPARE(f.widget<QLabel>("RefPosLabel")->text(), QString("Reference Point Position (ft)"));

    // An unknown name: the grid is emptied, the edited array stays.
    auto* table = f.widget<QTableWidget>("systemElements_tableWidget");
    // One more chooser is planted in the grid, to be cleared away together with those of the
    // system.
    PlaceChooser(table, 4, 2, ZynNPointSourceGrid::kSplayAngle, { "0" });
    f.panel.updateObjectSettings("nothing");
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(f.panel.GetEditedArray(), array);
}

void TestNPointSourceSettings::positionEdits()
{
    PanelFixture f;
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    ZynNPointSourceLoudSpeakerArray* array = f.project.Place("N1");
    QVERIFY(array);
    f.panel.updateObjectSettings("N1");
    // Keyboard focus is only reported inside an active window, and the refused edit below is
    // checked by where the focus went.
    QVERIFY(QTest::qWaitForWindowActive(&f.panel));
    const QString id = f.system(array)->GetGUID();
    QSignalSpy bracket(&f.panel, &Panel::nPointSourcePropertiesChanged);
    QSignalSpy changed(&f.panel, qOverload<bool>(&Panel::nPointSourceSpeakerSettingsChanged));
    QSignalSpy updated(&f.panel, &Panel::loudspeakerUpdatedFromObjSettings);
    // The order of the announcements: the update lies inside the undo bracket.
    QStringList order;
    // A spy sees only its own signal, so the order between the three signals is collected in one
    // shared list.
    connect(&f.panel, &Panel::nPointSourcePropertiesChanged, this,
        [&](const QString&, bool begin) { order << (begin ? "begin" : "end"); });
    connect(&f.panel, &Panel::loudspeakerUpdatedFromObjSettings, this, [&] { order << "updated"; });
    connect(&f.panel, qOverload<bool>(&Panel::nPointSourceSpeakerSettingsChanged), this,
        [&] { order << "changed"; });
    ZynDoubleSpinBox* x = f.field("xRefPos");
    // Read from the field instead of worked out from 1 m, so rounding to the field's decimals does
    // not matter.
    const double shown = x->value();

    // Outside the axis limits: a warning, the field back and focused, no bracket.
    x->setValue(1000.0);
    QCOMPARE(f.project.project.messages.texts(),
        QStringList { "Insert position is outside Model View Axis Limits" });
    QCOMPARE(f.project.project.messages.messages.front().title, QString("Insert loudspeaker error"));
    QCOMPARE(x->value(), shown);
    QCOMPARE(QApplication::focusWidget(), x);
    QCOMPARE(bracket.count(), 0);
    QCOMPARE(array->GetAnchor()->GetX(), 1.0);

    // Accepted in feet: bracketed, stored in metres, the element positions follow.
    const QList<QVector3D> before = f.system(array)->ElementPositions();
    QVERIFY(!before.isEmpty());
    // 10 ft are 3.048 m. The edit sends begin, updated, end and then changed; the update has to
    // come before the end so that it belongs to the undo step.
    x->setValue(10.0);
    QCOMPARE(BracketOf(bracket), QStringList({ id + " true", id + " false" }));
    QCOMPARE(order, QStringList({ "begin", "updated", "end", "changed" }));
    QCOMPARE(updated.first().first().value<ZynNPointSourceLoudSpeakerArray*>(), array);
    QVERIFY(qFuzzyCompare(array->GetAnchor()->GetX(), 3.048));
    const QList<QVector3D> after = f.system(array)->ElementPositions();
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        // The system stood at x = 1.0 m, so each element moves by 3.048 - 1.0 = 2.048 m, and y
        // stays as it was.
        QVERIFY2(qAbs(after[i].x() - before[i].x() - 2.048f) < 1e-3f, qPrintable(QString::number(i)));
        TARVEK_COMPARE_NEAR(after[i].y(), before[i].y(), 1e-3f);
    }
    // Still the one warning from the refused edit: the accepted one shows none.
    QCOMPARE(f.project.project.messages.messages.size(), size_t(1));
}

// A rotation is tested against the limits in its turned state, so it can be refused although the
// position never changed.
void TestNPointSourceSettings::rotationLeavingTheLimits()
{
    PanelFixture f;
    ZynNPointSourceLoudSpeakerArray* array = f.project.Place("N1", true, false, 0, 0, 0);
    QVERIFY(array);
    ZynSystemObject* system = f.system(array);
    // Limits just around the system as it stands: turned on its side it leaves them.
    double bounds[6] = { DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX };
    system->GetTransformedOutput()->GetBounds(bounds);
    // A margin of 0.01 on each side lets the untilted system fit and leaves no room for the tilted
    // one.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(bounds[0] - 0.01, bounds[1] + 0.01, bounds[2] - 0.01,
        bounds[3] + 0.01, bounds[4] - 0.01, bounds[5] + 0.01);
    f.panel.updateObjectSettings("N1");
    QSignalSpy bracket(&f.panel, &Panel::nPointSourcePropertiesChanged);
    QSignalSpy changed(&f.panel, qOverload<bool>(&Panel::nPointSourceSpeakerSettingsChanged));

    f.field("tiltAngle")->setValue(90.0);
    // A refused rotation has already sent the opening signal and sends no closing one, while a
    // refused position sends neither.
    QCOMPARE(BracketOf(bracket), QStringList { system->GetGUID() + " true" });
    QCOMPARE(changed.count(), 0);
    // Field, scene properties and anchor all have to be back at 0. If one kept the 90°, the next
    // edit would start from a tilt that the system does not have.
    QCOMPARE(f.field("tiltAngle")->value(), 0.0);
    QCOMPARE(double(system->GetProperties()->rotY), 0.0);
    QCOMPARE(array->GetAnchor()->GetTilt(), 0.0);
    QCOMPARE(f.project.project.messages.texts(),
        QStringList { "Insert position is outside Model View Axis Limits" });
}

void TestNPointSourceSettings::rename_data()
{
    // "typed" goes into the field, "stored" is the anchor's name afterwards, "shown" the field's
    // text, and "signalled" the name announced, empty when no signal may come.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("signalled");
    QTest::addColumn<QStringList>("warnings");
    // Blanks are trimmed for the stored and the announced name, but the field keeps what was
    // typed.
    QTest::newRow("blanks around") << " N2 "
                                   << "N2"
                                   << " N2 "
                                   << "N2" << QStringList();
    // Trimmed, this is the present name, so nothing is renamed and nothing announced.
    QTest::newRow("same name") << "  N1 "
                               << "N1"
                               << "  N1 "
                               << "" << QStringList();
    // An empty name brings the old one back without a warning; the type name brings it back with
    // one. The blank at the start of that warning is part of its text.
    QTest::newRow("empty") << ""
                           << "N1"
                           << "N1"
                           << "" << QStringList();
    QTest::newRow("type name") << "N-Point Source Array System"
                               << "N1"
                               << "N1"
                               << ""
                               << QStringList { " Loudspeaker name cannot be the same as loudspeaker type" };
}

void TestNPointSourceSettings::rename()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, signalled);
    QFETCH(QStringList, warnings);
    PanelFixture f;
    ZynNPointSourceLoudSpeakerArray* array = f.project.Place("N1");
    QVERIFY(array);
    f.panel.updateObjectSettings("N1");
    QSignalSpy renamed(&f.panel, &Panel::nPointSourceNameChanged);
    auto* name = f.widget<QLineEdit>("insertObjectName");
    name->setText(typed);
    // setText alone does not emit editingFinished, the signal that starts the rename, so it is
    // emitted by hand.
    emit name->editingFinished();
    QCOMPARE(array->GetAnchor()->GetName(), stored);
    QCOMPARE(name->text(), shown);
    QCOMPARE(f.project.project.messages.texts(), warnings);
    if (signalled.isEmpty()) {
        QCOMPARE(renamed.count(), 0);
    } else {
        QCOMPARE(renamed.count(), 1);
        // The signal names the system by its GUID, which stays the same while the name changes.
        QCOMPARE(renamed.first().at(0).toString(), f.system(array)->GetGUID());
        QCOMPARE(renamed.first().at(1).toString(), signalled);
    }
}

// lsRename takes the new name first and the old one second. It acts only if the old name is that
// of the shown system and the new one is neither the type name nor already taken.
void TestNPointSourceSettings::renameFromTheInventory()
{
    PanelFixture f;
    ZynNPointSourceLoudSpeakerArray* array = f.project.Place("N1");
    QVERIFY(f.project.Place("N2"));
    f.panel.updateObjectSettings("N1");
    auto* name = f.widget<QLineEdit>("insertObjectName");
    f.panel.lsRename("N-Point Source Array System", "N1");
    f.panel.lsRename("X", "other system");
    f.panel.lsRename("N2", "N1"); // another system's name
    QCOMPARE(array->GetAnchor()->GetName(), QString("N1"));
    QCOMPARE(name->text(), QString("N1"));
    // The map re-keyed first, as the main window does.
    QVERIFY(f.project.model()->MoveInventoryNameKeys(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, "N1", " Main "));
    f.panel.lsRename(" Main ", "N1");
    QCOMPARE(array->GetAnchor()->GetName(), QString("Main"));
    QCOMPARE(name->text(), QString("Main"));
    // Refusals on this path are silent, even for the type name, which brings a warning when it is
    // typed into the field.
    QVERIFY(f.project.project.messages.messages.empty());
}

void TestNPointSourceSettings::referencePointAndLoudspeaker()
{
    PanelFixture f;
    ZynNPointSourceLoudSpeakerArray* array = f.project.Place("N1");
    QVERIFY(array);
    f.panel.updateObjectSettings("N1");
    QSignalSpy updated(&f.panel, &Panel::loudspeakerUpdatedFromObjSettings);
    QSignalSpy changed(&f.panel, qOverload<bool>(&Panel::nPointSourceSpeakerSettingsChanged));

    // The front reference is anchor point 0 and the rear one 14. Choosing the front announces no
    // update here, while choosing the rear announces one.
    QTest::mouseClick(f.widget<QRadioButton>("frontRefPt"), Qt::LeftButton);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(array->GetAnchor()->GetAnchorPoint(), 0);
    QVERIFY(array->GetKindData()->IsFrontReference());

    // Stale fields: the rear reference shows the recomputed anchor again.
    for (const char* name : { "xRefPos", "yRefPos", "zRefPos" }) {
        // The blocker keeps the made-up 42 from acting as an edit, so only the fields are stale
        // and the anchor is not.
        const QSignalBlocker blocker(f.field(name));
        f.field(name)->setValue(42.0);
    }
    QTest::mouseClick(f.widget<QRadioButton>("rearRefPt"), Qt::LeftButton);
    QCOMPARE(array->GetAnchor()->GetAnchorPoint(), 14);
    QVERIFY(!array->GetKindData()->IsFrontReference());
    QCOMPARE(updated.count(), 1);
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    // The fields round to their decimals, so they are compared with the anchor within 0.01.
    QVERIFY(qAbs(f.field("xRefPos")->value() - anchor->GetX()) < 0.01);
    QVERIFY(qAbs(f.field("yRefPos")->value() - anchor->GetY()) < 0.01);
    QVERIFY(qAbs(f.field("zRefPos")->value() - anchor->GetZ()) < 0.01);

    // An index that no loudspeaker has is stored first, to show that choosing "1" really writes.
    // The chooser counts from one and the stored reference from zero, hence "0".
    array->GetKindData()->SetReferenceLoudSpeaker("7");
    Pick(f.widget<QComboBox>("referenceLS"), "1");
    QCOMPARE(array->GetKindData()->GetReferenceLoudSpeaker(), QString("0"));
    // Counted from before the two clicks: only the loudspeaker choice reports a settings change,
    // the reference point buttons do not.
    QCOMPARE(changed.count(), 1);
}

void TestNPointSourceSettings::layerMoves()
{
    PanelFixture f;
    ZynNPointSourceLoudSpeakerArray* array = f.project.Place("N1");
    QVERIFY(array);
    ZynSystemObject* system = f.system(array);
    ZynActionHistory& history = f.project.model()->GetActionExecution()->GetHistory();
    f.panel.updateObjectSettings("N1");
    QSignalSpy moved(&f.panel, &Panel::ObjectLayerChanged);
    auto* layers = f.widget<QComboBox>("layersComboBox");
    // Taken as a baseline, so steps already in the history do not matter.
    const int steps = history.GetUndoCount();

    // The layer the system is already on: nothing is asked, moved or recorded.
    Pick(layers, "L1");
    QCOMPARE(moved.count(), 0);

    // The answer is set up before the choice because the question comes up while Pick runs. "No"
    // has to put the chooser back to L1 and leave system and history alone.
    f.project.project.messages.answers = { ZYN_RESPONSE_NO };
    Pick(layers, "L2");
    QCOMPARE(f.project.project.messages.messages.size(), size_t(1));
    QCOMPARE(layers->currentText(), QString("L1"));
    QCOMPARE(system->GetLayer(), f.project.l1);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(history.GetUndoCount(), steps);

    f.project.project.messages.answers = { ZYN_RESPONSE_YES };
    Pick(layers, "L2");
    QCOMPARE(system->GetLayer(), f.project.l2);
    // The layer is held twice, by the scene system and by id in the kind data, and a move has to
    // change both.
    QCOMPARE(array->GetKindData()->GetLayerId(), f.project.l2->GetGUID());
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.first().first().value<std::string>(), std::string("L2"));
    QCOMPARE(history.GetUndoCount(), steps + 1);
    QCOMPARE(history.GetUndoList().first()->GetDescription().first, QString("Change object layer"));

    // After a rename the system is found under its new key.
    Pick(layers, "L1");
    QCOMPARE(system->GetLayer(), f.project.l1);
    auto* name = f.widget<QLineEdit>("insertObjectName");
    name->setText("Main");
    emit name->editingFinished();
    // The rename in the panel does not move the key in the inventory map, so the test does it.
    // Otherwise the panel would look for "Main" while the map still said "N1".
    QVERIFY(f.project.model()->MoveInventoryNameKeys(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, "N1", "Main"));
    moved.clear();
    f.project.project.messages.answers = { ZYN_RESPONSE_YES };
    Pick(layers, "L2");
    QCOMPARE(system->GetLayer(), f.project.l2);
    QCOMPARE(moved.count(), 1);
}

// Processors and channels that were renamed or deleted elsewhere reach the choosers through these
// refreshes. Only the shown texts change: no signal is sent and the elements keep their stored
// names.
void TestNPointSourceSettings::processorAndChannelRefreshes()
{
    PanelFixture f;
    ZynNPointSourceLoudSpeakerArray* array = f.project.Place("N1");
    QVERIFY(array);
    f.panel.updateObjectSettings("N1");
    // Two loudspeakers of the column layout: processor row 2, channel row 3.
    QComboBox* p0 = f.panel.ProcessorChoice(0);
    QComboBox* c0 = f.panel.ChannelChoice(0);
    QComboBox* p1 = f.panel.ProcessorChoice(1);
    QComboBox* c1 = f.panel.ChannelChoice(1);
    QVERIFY(p0 && c0 && p1 && c1);
    QCOMPARE(RoleCombo(f.widget<QTableWidget>("systemElements_tableWidget"), 2, 4, kProcessorName), p1);
    QCOMPARE(RoleCombo(f.widget<QTableWidget>("systemElements_tableWidget"), 3, 4, kChannelName), c1);
    // The processor goes before the channel, because choosing it refills the channel list and puts
    // it back to the placeholder.
    p0->setCurrentText("P1");
    c0->setCurrentText("A");
    p1->setCurrentText("P1");
    c1->setCurrentText("B");
    QCOMPARE(array->GetElements().back().GetOutputChannelName(), QString("B"));
    // A copy, not a reference, so that the loop at the end can compare the array with its state
    // before the refreshes.
    const std::vector<ZynLoudSpeakerElement> elements = array->GetElements();
    QSignalSpy changed(&f.panel, qOverload<bool>(&Panel::nPointSourceSpeakerSettingsChanged));
    QSignalSpy p0Changed(p0, &QComboBox::currentTextChanged);
    QSignalSpy c0Changed(c0, &QComboBox::currentTextChanged);

    // A renamed to C; B vanished (renamed to D without an entry).
    ZynOutputChannelMap* outputs = f.project.model()->GetSignalProcessor("P1")->GetOutputMap();
    outputs->FindChannelByName("A")->GetSettings()->SetLabel("C");
    outputs->FindChannelByName("B")->GetSettings()->SetLabel("D");
    // The map goes from processor to old and new channel name. "A" has an entry and its chooser
    // follows to "C". "B" has none and is gone from the list, so its chooser falls back to "Select
    // Channel".
    f.panel.UpdateOutputChannelOptions({ { "P1", { { "A", "C" } } } });
    QCOMPARE(c0->currentText(), QString("C"));
    QCOMPARE(c1->currentText(), QString("Select Channel"));

    // The new name comes first in this call, while the map given to the panel goes from old to
    // new. The channel choice has to survive the rename.
    QVERIFY(f.project.model()->RenameSignalProcessor("Q", "P1"));
    f.panel.UpdateProcessorOptions({ { "P1", "Q" } });
    QCOMPARE(p0->currentText(), QString("Q"));
    QCOMPARE(c0->currentText(), QString("C"));
    QCOMPARE(p0->itemText(0), QString("Select Processor"));

    f.project.model()->RemoveSignalProcessor("Q");
    // "Q" is neither in the project nor in the map, so both processor choosers fall back to the
    // placeholder, while the channel text stays.
    f.panel.UpdateProcessorOptions({});
    QCOMPARE(p0->currentText(), QString("Select Processor"));
    QCOMPARE(p1->currentText(), QString("Select Processor"));
    QCOMPARE(c0->currentText(), QString("C"));

    // The spies on the choosers show that the refreshes set the texts with signals blocked;
    // otherwise each one would count as a choice and be written to the array.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(p0Changed.count(), 0);
    QCOMPARE(c0Changed.count(), 0);
    QCOMPARE(array->GetElements().size(), elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        QCOMPARE(array->GetElements()[i].GetProcessorName(), elements[i].GetProcessorName());
        QCOMPARE(array->GetElements()[i].GetOutputChannelName(), elements[i].GetOutputChannelName());
    }
}

void TestNPointSourceSettings::expressRefresh()
{
    PanelFixture f;
    ZynNPointSourceLoudSpeakerArray* shown = f.project.Place("N1");
    ZynNPointSourceLoudSpeakerArray* other = f.project.Place("N2", true, false, 7, 8, 9);
    QVERIFY(shown && other);
    f.panel.updateObjectSettings("N1");
    QSignalSpy changed(&f.panel, qOverload<bool>(&Panel::nPointSourceSpeakerSettingsChanged));

    // The other system is turned and its change announced. The panel shows "N1", so it has to
    // ignore the call and keep its fields.
    f.system(other)->GetProperties()->SetRotationZ(45.0f);
    f.panel.onExpressSettingsChanged(other, false, true);
    QCOMPARE(f.panel.GetEditedArray(), shown);
    QCOMPARE(f.field("xRefPos")->value(), 1.0);
    QCOMPARE(f.field("toeAngle")->value(), 0.0);
    QCOMPARE(changed.count(), 0);

    // The junction's splay chooser (column layout, row 1) follows the
    // element; its tool tip is left as it is.
    const QString splay = shown->GetElements().at(1).GetSplayAngleText();
    QComboBox* splayChooser
        = RoleCombo(f.widget<QTableWidget>("systemElements_tableWidget"), 1, 3, kSplayAngle);
    QVERIFY(splayChooser);
    // Setting the text this way reports no settings change, so chooser and element now disagree
    // until the refresh.
    splayChooser->setCurrentText("40°");
    QVERIFY(splayChooser->currentText() != splay);
    splayChooser->setToolTip("kept");

    // The values are written straight to the scene properties and the anchor, past the panel.
    // Rotation about Z shows as toe, about Y as tilt, and the position is read from the anchor.
    f.system(shown)->GetProperties()->SetRotationZ(33.0f);
    f.system(shown)->GetProperties()->SetRotationY(-5.0f);
    shown->GetAnchor()->SetX(2.5);
    f.panel.onExpressSettingsChanged(shown, false, true);
    QCOMPARE(f.field("toeAngle")->value(), 33.0);
    QCOMPARE(f.field("tiltAngle")->value(), -5.0);
    QCOMPARE(f.field("xRefPos")->value(), 2.5);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(splayChooser->currentText(), splay);
    QCOMPARE(splayChooser->toolTip(), QString("kept"));

    // The system deleted and forgotten: a new one under the same name is
    // never adopted.
    f.panel.ClearCurrentObject();
    f.project.model()->RemoveSystemName("N1", ZynSystemObject::NPointSource, false);
    ZynNPointSourceLoudSpeakerArray* successor = f.project.Place("N1", true, false, 5, 6, 7);
    QVERIFY(successor);
    f.panel.onExpressSettingsChanged(successor, false, true);
    // An equal name is not enough to take up a system. The field still shows 2.5, the value of the
    // forgotten one, and not the 5 of its successor.
    QVERIFY(!f.panel.GetEditedArray());
    QCOMPARE(f.field("xRefPos")->value(), 2.5);
    QCOMPARE(changed.count(), 1);
}

void TestNPointSourceSettings::tabLeavesThePanFieldForTheHeader()
{
    PanelFixture f;
    QVERIFY(f.project.Place("N1"));
    f.panel.updateObjectSettings("N1");
    // Without an active window the focus checks below would not see the field.
    f.panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.panel));
    ZynDoubleSpinBox* pan = f.field("toeAngle");
    pan->setFocus();
    QCOMPARE(QApplication::focusWidget(), pan);
    QTest::keyClick(pan, Qt::Key_Tab);
    // Tab follows a fixed rule of the panel here: from the last rotation field the focus goes to
    // the header widget.
    QCOMPARE(QApplication::focusWidget(), f.widget<QWidget>("widget_10"));
}

void TestNPointSourceSettings::processorChoiceRefillsItsChannels()
{
    PanelFixture f;
    QVERIFY(f.project.Place("N1"));
    f.panel.updateObjectSettings("N1");
    // The grid's own choosers; "P2" stands for a processor deleted since.
    QComboBox* processor = f.panel.ProcessorChoice(0);
    QComboBox* channel = f.panel.ChannelChoice(0);
    QVERIFY(processor && channel);
    // The RowNumber property is one more than the table row: 3 for the processor in table row 2.
    // ColumnNumber is the table column as it is.
    QCOMPARE(processor->property("RowNumber").toInt(), 3);
    QCOMPARE(processor->property("ColumnNumber").toInt(), 2);
    // Added to the list by hand, since the project has no such processor and the chooser would
    // ignore a text it does not hold.
    processor->addItem("P2");
    QSignalSpy changed(&f.panel, qOverload<bool>(&Panel::nPointSourceSpeakerSettingsChanged));

    processor->setCurrentText("P1");
    QCOMPARE(processor->toolTip(), QString("P1"));
    const QStringList outputs
        = f.project.model()->GetSignalProcessor("P1")->GetOutputMap()->GetChannelNames();
    // The channel list is "Select Channel" followed by the processor's outputs, so the first
    // output has index 1.
    QCOMPARE(channel->count(), outputs.size() + 1);
    QCOMPARE(channel->itemText(1), QString("A"));
    QCOMPARE(channel->itemText(2), QString("B"));
    QCOMPARE(channel->currentText(), QString("Select Channel"));
    // The processor choice also refills the channel list, but both together report one change.
    QCOMPARE(changed.count(), 1);

    channel->setCurrentText("B");
    QCOMPARE(channel->toolTip(), QString("B"));
    QCOMPARE(changed.count(), 2);

    // A processor the project does not have: only "Select Channel".
    processor->setCurrentText("P2");
    QCOMPARE(channel->count(), 1);
    QCOMPARE(changed.count(), 3);
}

// The layer list is not kept up to date while it is closed; it is filled again on the press that
// opens it.
void TestNPointSourceSettings::pressOnTheLayerChoiceRefillsIt()
{
    PanelFixture f;
    QVERIFY(f.project.Place("N1"));
    f.panel.updateObjectSettings("N1");
    auto* layers = f.widget<QComboBox>("layersComboBox");
    ZynLayerDescription third;
    third.name = "L3";
    QVERIFY(f.project.model()->GetLayerManager()->CreateLayer(third, "L2"));
    QCOMPARE(layers->findText("L3"), -1);
    QTest::mousePress(layers, Qt::LeftButton);
    QVERIFY(layers->findText("L3") >= 0);
    // Refilling must not change the choice, or opening the list would count as a move to another
    // layer.
    QCOMPARE(layers->currentText(), QString("L1"));
    // Closes the list that the press opened, so no popup is left when the fixture goes away.
    QTest::keyClick(layers, Qt::Key_Escape);
}

void TestNPointSourceSettings::aSystemTheProjectNoLongerHoldsIsLeftAlone()
{
    PanelFixture f;
    ZynNPointSourceLoudSpeakerArray* array = f.project.Place("N1");
    QVERIFY(array);
    f.panel.updateObjectSettings("N1");
    // Only the name is taken out of the project. The array is still there, so the checks below can
    // read its anchor.
    f.project.model()->RemoveSystemName("N1", ZynSystemObject::NPointSource, false);
    QSignalSpy bracket(&f.panel, &Panel::nPointSourcePropertiesChanged);
    QSignalSpy updated(&f.panel, &Panel::loudspeakerUpdatedFromObjSettings);
    // Position, rotation and reference point each take their own way through the panel, so each
    // has to notice that the project no longer holds the system. Nothing is written, announced or
    // warned about.
    f.field("xRefPos")->setValue(5.0);
    f.field("toeAngle")->setValue(5.0);
    QTest::mouseClick(f.widget<QRadioButton>("rearRefPt"), Qt::LeftButton);
    QCOMPARE(bracket.count(), 0);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(array->GetAnchor()->GetX(), 1.0);
    QCOMPARE(array->GetAnchor()->GetAnchorPoint(), 0);
    QVERIFY(f.project.project.messages.messages.empty());
}

QTEST_MAIN(TestNPointSourceSettings)
#include "tst_npointsourcesettings.moc"
