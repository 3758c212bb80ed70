// Groups, mirrors and panel edits undone and redone on the real main window,
// as a user does them: the side bar's Mirror menu on a group of loudspeakers
// and Ctrl+Z, a pasted stage group ungrouped, deleted and each undone, an
// angle typed in the properties panel, a position typed in the individual
// loudspeaker panel.
#include "IndividualInsertDriver.h"
#include "MainWindowFixture.h"
#include "TableClicks.h"
#include "common/ZynMachineKey.h"
#include "dialogs/loudspeakers/settings/ZynIndividualLSObjectSettings.h"
#include "io/project/ZynProjectArchive.h"
#include "main/ZynFileChooser.h"
#include "main/ZynPasteToCoordinatesDialog.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynCustomMenu.h"
#include "panels/ZynPropertiesTab.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "prediction/tests/OmniBoxFixture.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <memory>

// Drives the real main window with clicks, menu actions, typed values and shortcuts, then checks
// that undo and redo restore the objects, their places and the inventory rows. The tests change
// the project through the window's own controls and read the result back from the project, the
// tables and the panels. Where an undo, redo or reopen may have made an object anew, they look it
// up again by its GUID instead of using an old pointer. Each test starts from a new window, which
// must be active for the shortcuts to arrive.
class TestGroupUndo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mirroredLoudspeakerGroupUndoesAndRedoes();
    void pastedStageGroupStaysWherePasted();
    void typedAngleStaysAsTyped();
    void individualPanelPositionUndoes();

private:
    ZynProject* project() const { return m_window->GetActiveProject(); }
    Ui_ZynHomePageSideBarWidget* side() const { return m_window->GetSideBarForm(); }
    ZynObject* addGeometry(ZYN_OBJECT_TYPE type, double x, double y);
    void pick(const QList<ZynObject*>& objects);
    // Ctrl is added here, so press(Qt::Key_Z) undoes and press(Qt::Key_Y) redoes.
    void press(Qt::Key key) { QTest::keyClick(m_window.get(), key, Qt::ControlModifier); }
    // The objects the layers hold, not their members.
    QList<ZynObject*> topLevel() const;
    QStringList loudspeakerRows() const;
    // The centre of the object's bounds in the model.
    static QPointF centre(ZynObject* object);

    QTemporaryDir m_appData;
    QTemporaryDir m_folder;
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestGroupUndo::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // The folder and the history size are set before init() builds the first window.
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    ZynUISettings::GetInstance()->setHistorySize(100);
    StartMainWindowTestLog();
    const QString fixtureError = WriteOmniSoloBox();
    QVERIFY2(fixtureError.isEmpty(), qPrintable(fixtureError));
    QVERIFY(QDir().mkpath(ZynUISettings::GetInstance()->getAudioDataDir()));
}

void TestGroupUndo::init()
{
    StartMainWindowTest(m_messages);
    m_window = std::make_unique<ZynHomePage>();
    PrepareSoloBoxProject(*m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Qt delivers shortcuts to the active window. A window that is merely exposed could miss the
    // Ctrl+Z of press(), so the test waits for both states.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_messages->messages.clear(); // the start-up notices
}

void TestGroupUndo::cleanup()
{
    // Two of the tests set no handler; for them this changes nothing, and for
    // typedAngleStaysAsTyped() it removes the one that still names its file.
    ZynFileChooser::SetHandlerForTesting({});
    // The window goes before the message handler is taken down, so anything it reports while
    // closing still finds the handler.
    m_window.reset();
    EndMainWindowTest(m_messages);
}

ZynObject* TestGroupUndo::addGeometry(ZYN_OBJECT_TYPE type, double x, double y)
{
    ZynAddObjectRequest request;
    request.type = type;
    request.x = x;
    request.y = y;
    // No name is passed; the project is asked for a default one, and tests that need the name read
    // it from the object.
    request.defaultName = true;
    ZynObject* object = project()->GetObject(project()->AddObject(request).id);
    // The views report the new actor: the object gets its table row.
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    return object;
}

void TestGroupUndo::pick(const QList<ZynObject*>& objects)
{
    // Emptied first, as the actions that follow take every picked object.
    project()->SetPickedObjectIds({});
    for (ZynObject* object : objects)
        project()->AddPickedObject(object->GetGUID(), false);
}

QList<ZynObject*> TestGroupUndo::topLevel() const
{
    QList<ZynObject*> objects;
    ZynLayerManager* layers = project()->GetLayerManager();
    for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
        // The walk goes layer by layer in the order the layers store their objects, so two lists
        // are equal only if the same objects stand in the same order.
        for (auto it = (*layer)->ObjectsBegin(); it != (*layer)->ObjectsEnd(); ++it)
            objects << it->second;
    }
    return objects;
}

QStringList TestGroupUndo::loudspeakerRows() const
{
    QStringList list;
    const QAbstractItemModel* speakers = m_window->GetLoudspeakerInventoryModel();
    for (int row = 0; row < speakers->rowCount(); ++row) {
        const QModelIndex index = speakers->index(row, 0);
        // The kind goes into the text next to the name, so a group and a single loudspeaker of the
        // same name still differ.
        list << QStringLiteral("%1 (%2)").arg(
            index.data().toString(), index.data(ZynInventoryModel::InventoryType).toString());
    }
    list.sort();
    return list;
}

QPointF TestGroupUndo::centre(ZynObject* object)
{
    double bounds[6] = {};
    object->GetBounds(bounds);
    // The bounds come as minimum and maximum per axis, x first, then y; the height is left out.
    // Bounds of 8 to 10 in x give 9.
    return QPointF((bounds[0] + bounds[1]) / 2.0, (bounds[2] + bounds[3]) / 2.0);
}

// Two loudspeakers at (-8, 2) and (-4, -3) grouped and mirrored through x
// with the side bar's menu: one new group of the two mirror images, their
// sources at the mirrored places; Ctrl+Z takes it away whole (and does not
// crash), Ctrl+Y brings it back, two more Ctrl+Z leave the two loudspeakers.
void TestGroupUndo::mirroredLoudspeakerGroupUndoesAndRedoes()
{
    ZynSystemObject* first = InsertSoloBoxThroughDialog(*m_window, -8.0, 2.0, 3.0);
    ZynSystemObject* second = InsertSoloBoxThroughDialog(*m_window, -4.0, -3.0, 3.0);
    QVERIFY(first && second);
    const QStringList alone = loudspeakerRows();
    pick({ first, second });
    m_window->GetForm()->actionGroup->trigger();
    auto* group = dynamic_cast<ZynObjectAssembly*>(project()->GetPickedObjects().value(0));
    QVERIFY(group);
    QList<QVector3D> sources;
    // The members' transforms are brought up to date with the group before their source positions
    // are read.
    group->UpdateMemberTransforms();
    for (ZynObject* member : group->GetMembers())
        sources << member->GetIndividualSourcePositions(project());
    // Each box has one source, so two members give two positions, and sources[i] belongs to member
    // i below.
    QCOMPARE(sources.size(), 2);
    // The rows and objects with the group but without its mirror image: the state the first Ctrl+Z
    // has to restore.
    const QStringList grouped = loudspeakerRows();
    const QList<ZynObject*> before = topLevel();

    // The click selects the group as a user would, and the side bar's Mirror button then works on
    // that selection.
    QVERIFY(ClickRow(m_window->GetForm()->LoudSpeakerTable, group->GetName()));
    side()->mirrorBtn->click();
    ZynCustomMenu* menu = nullptr;
    // The menu is a top-level widget of its own and may appear late. QTRY_VERIFY runs the lambda
    // again until a visible one with this name is found.
    QTRY_VERIFY([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("mirrorMenu") && widget->isVisible())
                menu = qobject_cast<ZynCustomMenu*>(widget);
        }
        return menu != nullptr;
    }());
    // Makes sure that entry 0 is the mirroring the test expects before it is clicked by index.
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral(" Mirror along X Axis (YZ Plane)"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(0)).center());
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));

    const QList<ZynObject*> after = topLevel();
    QCOMPARE(after.size(), before.size() + 1);
    ZynObjectAssembly* mirrored = nullptr;
    for (ZynObject* object : after) {
        // The mirror image is the one object that was not there before. The cast gives null if it
        // is not a group, and the check after the loop catches that.
        if (!before.contains(object))
            mirrored = dynamic_cast<ZynObjectAssembly*>(object);
    }
    QVERIFY(mirrored);
    // Kept because the pointer must not be used once the undo has taken the group away.
    const QString mirroredId = mirrored->GetGUID();
    QVERIFY(!mirrored->GetName().isEmpty());
    QCOMPARE(loudspeakerRows().size(), grouped.size() + 1);
    // Returns an empty text when the copy is right and a description of the first difference
    // otherwise, so the failure message names the member and its place.
    const auto mirroredSourcesAt = [&](ZynObjectAssembly* copy) {
        const QList<ZynObject*> members = copy->GetMembers();
        // Left early, since the loop below reads members 0 and 1.
        if (members.size() != 2)
            return QStringLiteral("%1 members").arg(members.size());
        copy->UpdateMemberTransforms();
        for (int i = 0; i < 2; ++i) {
            const QList<QVector3D> placed = members[i]->GetIndividualSourcePositions(project());
            // The size is tested first, so placed[0] is read only when it exists. Mirroring flips
            // the sign of x: for a source at -8 the image belongs at 8, and the sum of the two is
            // 0. The z value must stay the same.
            if (placed.size() != 1 || qAbs(placed[0].x() + sources[i].x()) > 1e-3
                || qAbs(placed[0].z() - sources[i].z()) > 1e-3)
                return QStringLiteral("member %1 has its source at x %2, not %3")
                    .arg(i)
                    .arg(placed.value(0).x())
                    .arg(-sources[i].x());
        }
        return QString();
    };
    QString wrong = mirroredSourcesAt(mirrored);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    press(Qt::Key_Z);
    // Compares the object pointers, so the undo must leave the very objects that were there, in
    // the same order.
    QCOMPARE(topLevel(), before);
    QVERIFY(!project()->GetObject(mirroredId));
    QCOMPARE(loudspeakerRows(), grouped);
    press(Qt::Key_Y);
    // Fetched again by id: redo has to bring the group back under the same GUID, but not
    // necessarily at the same address.
    mirrored = dynamic_cast<ZynObjectAssembly*>(project()->GetObject(mirroredId));
    QVERIFY(mirrored);
    wrong = mirroredSourcesAt(mirrored);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // The first undo removes the mirror image again, the second dissolves the group.
    press(Qt::Key_Z);
    press(Qt::Key_Z);
    QCOMPARE(topLevel().size(), 2);
    QCOMPARE(loudspeakerRows(), alone);
    // The two loudspeakers stand in a layer of their own right again, no longer as members.
    QVERIFY(first->GetLayer() && second->GetLayer());
}

// A cuboid at (-6, 9) and a rectangle at (-10, -8) grouped, copied and pasted
// to (7, 0); the pasted group ungrouped and that undone, deleted and that
// undone, and ungrouped again: its cuboid stands at (9, 8.5), its rectangle at
// (5, -8.5), where the paste put them.
void TestGroupUndo::pastedStageGroupStaysWherePasted()
{
    ZynObject* cuboid = addGeometry(ZYN_CUBOID, -6.0, 9.0);
    ZynObject* rectangle = addGeometry(ZYN_RECTANGLE, -10.0, -8.0);
    QVERIFY(cuboid && rectangle);
    pick({ cuboid, rectangle });
    m_window->GetForm()->actionGroup->trigger();
    // Grouping leaves the group as the single picked object, and that is what Copy takes.
    QCOMPARE(project()->GetPickedObjectCount(), 1);
    m_window->GetForm()->action_Copy->trigger();
    const QList<ZynObject*> before = topLevel();
    m_window->GetForm()->action_Paste_to_Coordinates->trigger();
    // The dialog is looked up right after the action, so the test relies on the action returning
    // while the dialog is open.
    ZynPasteToCoordinatesDialog* dialog = m_window->findChild<ZynPasteToCoordinatesDialog*>();
    QVERIFY(dialog);
    dialog->findChild<QDoubleSpinBox*>("xPaste")->setValue(7.0);
    dialog->findChild<QDoubleSpinBox*>("yPaste")->setValue(0.0);
    QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    ZynObject* pasted = nullptr;
    // The pasted group is found as the object that was not there before the paste.
    for (ZynObject* object : topLevel()) {
        if (!before.contains(object))
            pasted = object;
    }
    QVERIFY(pasted);
    const QString id = pasted->GetGUID();
    const QList<ZynObject*> members = dynamic_cast<ZynObjectAssembly*>(pasted)->GetMembers();
    QCOMPARE(members.size(), 2);
    // The members keep the order in which they were picked, cuboid first. Their ids are noted
    // while the group exists, to find them after the last ungroup.
    const QString cuboidId = members[0]->GetGUID();
    const QString rectangleId = members[1]->GetGUID();

    // Looks the group up by id at each call, because the undo steps in between may have replaced
    // the object.
    const auto ungroup = [this, &id] {
        pick({ project()->GetObject(id) });
        m_window->GetForm()->actionExplode->trigger();
    };
    ungroup();
    press(Qt::Key_Z);
    QVERIFY(project()->GetObject(id));
    // Picked again by id, as the pick after an undo is not taken for granted.
    pick({ project()->GetObject(id) });
    m_window->GetForm()->actionDelete->trigger();
    QVERIFY(!project()->GetObject(id));
    press(Qt::Key_Z);
    QVERIFY(project()->GetObject(id));
    // This last ungroup frees the members, so a place lost in one of the undo steps would show in
    // their own bounds.
    ungroup();
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));
    ZynObject* pastedCuboid = project()->GetObject(cuboidId);
    ZynObject* pastedRectangle = project()->GetObject(rectangleId);
    QVERIFY(pastedCuboid && pastedRectangle);
    // The middle of (-6, 9) and (-10, -8) is (-8, 0.5). Moving it to (7, 0) shifts everything by
    // (15, -0.5), which puts the cuboid at (9, 8.5) and the rectangle at (5, -8.5).
    const QPointF at = centre(pastedCuboid);
    QVERIFY2(qAbs(at.x() - 9.0) < 1e-3 && qAbs(at.y() - 8.5) < 1e-3,
        qPrintable(QStringLiteral("cuboid at (%1, %2)").arg(at.x()).arg(at.y())));
    const QPointF other = centre(pastedRectangle);
    QVERIFY2(qAbs(other.x() - 5.0) < 1e-3 && qAbs(other.y() + 8.5) < 1e-3,
        qPrintable(QStringLiteral("rectangle at (%1, %2)").arg(other.x()).arg(other.y())));
}

// 300 degrees typed into the properties panel is 300 again after a move is
// undone, after a group and ungroup are undone, after an undone delete, and
// in the saved and reopened project.
void TestGroupUndo::typedAngleStaysAsTyped()
{
    ZynObject* cuboid = addGeometry(ZYN_CUBOID, 4.0, 4.0);
    ZynObject* other = addGeometry(ZYN_CYLINDER, -10.0, 0.0);
    QVERIFY(cuboid && other);
    const QString id = cuboid->GetGUID();
    const QString name = cuboid->GetName();
    auto* angle = side()->propertiesWidget->findChild<ZynDoubleSpinBox*>(QStringLiteral("lineEditZRot"));
    auto* x = side()->propertiesWidget->findChild<ZynDoubleSpinBox*>(QStringLiteral("lineEditXPos"));
    QVERIFY(angle && x);
    // Clicks the object's row and then reads the angle from the panel. It gives -1 if the row
    // cannot be clicked and -2 if the click picked something else; neither value is expected
    // anywhere, so the failure tells which step went wrong.
    const auto shownAngle = [&]() {
        if (!ClickRow(m_window->GetForm()->GeometryTable, name))
            return -1.0;
        return project()->GetPickedObjectIds() == QList<QString> { id } ? angle->value() : -2.0;
    };
    // Looks the object up at each call and gives null when the project does not hold it, which
    // also serves as the check that a delete worked.
    const auto record = [this, &id]() -> const ZynPrimitiveProperties* {
        ZynObject* object = project()->GetObject(id);
        return object ? object->GetProperties() : nullptr;
    };
    // Typed into the properties panel, then a move typed there and undone.
    QCOMPARE(shownAngle(), 0.0);
    // The shownAngle() call before this has picked the cuboid, so the value typed here goes to it.
    angle->setValue(300.0);
    QVERIFY(record());
    // The record holds floats. 300 is exact as a float, and an equal turn written as -60 would
    // fail.
    QCOMPARE(record()->rotZ, 300.0f);
    QCOMPARE(shownAngle(), 300.0);
    x->setValue(6.0);
    QCOMPARE(record()->x, 6.0f);
    // Takes back the move alone: x returns from 6 to 4, and the angle typed before it stays.
    press(Qt::Key_Z);
    QVERIFY(record());
    QCOMPARE(record()->x, 4.0f);
    QCOMPARE(record()->rotZ, 300.0f);
    QCOMPARE(shownAngle(), 300.0);

    pick({ cuboid, other });
    m_window->GetForm()->actionGroup->trigger();
    m_window->GetForm()->actionExplode->trigger();
    QCOMPARE(record()->rotZ, 300.0f);
    // The first undo brings the group back, the second takes it apart again, so the cuboid is once
    // more an object with a row of its own.
    press(Qt::Key_Z);
    press(Qt::Key_Z);
    QVERIFY(record());
    QCOMPARE(record()->rotZ, 300.0f);
    QCOMPARE(shownAngle(), 300.0);
    // Deletes the cuboid, which the shownAngle() call before has just picked.
    m_window->GetForm()->actionDelete->trigger();
    QVERIFY(!record());
    press(Qt::Key_Z);
    // Checked before the next line reads through the pointer.
    QVERIFY(record());
    QCOMPARE(record()->rotZ, 300.0f);
    QCOMPARE(shownAngle(), 300.0);

    {
        ZynProjectArchive archive;
        QVERIFY(archive.SaveTarvekFile(project(), QStringLiteral("Turned.tarvek"), m_folder.path()));
    }
    const QString path = m_folder.filePath(QStringLiteral("Turned.tarvek"));
    ZynFileChooser::SetHandlerForTesting([path](const ZynFileChooser::Request&) { return path; });
    m_window->GetForm()->actionOpen_Project->trigger();
    // Loading runs in a thread; record() and the table are read after it has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
    QCOMPARE(project()->GetProjectName(), QStringLiteral("Turned"));
    // The id from before the save still finds the cuboid, so the GUID must survive the file too.
    QVERIFY(record());
    QCOMPARE(record()->rotZ, 300.0f);
    QCOMPARE(shownAngle(), 300.0);
}

// A position typed into the individual loudspeaker panel, undone with
// Ctrl+Z and redone with Ctrl+Y: anchor, record and placement follow.
void TestGroupUndo::individualPanelPositionUndoes()
{
    ZynSystemObject* system = InsertSoloBoxThroughDialog(*m_window, 2.0, 3.0, 3.0);
    QVERIFY(system);
    // Opens the settings panel for this system by calling the window's slot directly, with the
    // system's name.
    m_window->onIndividualLSAdvancedSettingsButtonClicked(true, system->GetName());
    auto* panel = m_window->findChild<ZynIndividualLSObjectSettings*>();
    QVERIFY(panel);
    auto* x = panel->findChild<QDoubleSpinBox*>(QStringLiteral("xRefPos"));
    QVERIFY(x);
    QCOMPARE(x->value(), 2.0);
    // Compares three places that hold the position: the anchor, the record, and the reference
    // point sent through the transform. The last one is computed, so it gets the wider tolerance
    // of 1e-3.
    const auto placedAt = [system](double want) {
        const ZynSystemLoudSpeakerAnchor* anchor = system->GetLoudSpeakerArray()->GetAnchor();
        double reference[3], placed[3];
        system->GetReferencePosition(reference);
        system->GetTransform()->TransformPoint(reference, placed);
        return qAbs(anchor->GetX() - want) < 1e-6 && qAbs(system->GetProperties()->x - want) < 1e-6
            && qAbs(placed[0] - want) < 1e-3;
    };
    x->setValue(5.0);
    QVERIFY(placedAt(5.0));
    press(Qt::Key_Z);
    QVERIFY(placedAt(2.0));
    // The panel is still open and has to show the undone value, not the 5 typed into it.
    QCOMPARE(x->value(), 2.0);
    press(Qt::Key_Y);
    QVERIFY(placedAt(5.0));
    QCOMPARE(x->value(), 5.0);
}

// Written out instead of QTEST_MAIN, because the surface format and the shared contexts have to be
// set before QApplication is constructed.
int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestGroupUndo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_groupundo.moc"
