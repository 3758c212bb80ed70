// The microphone insert window and the microphone settings panel against an
// in-memory project with the preview views of a real canvas manager: default
// names, units, name rules, refusals, keys, the preview in the project's
// slot, the order of the success signals; the panel's load, position edits,
// layer moves, renames, undo refresh and the prediction timer.
#include "fixtures/PanelProjectFixture.h"

#include "panels/ZynMicrophoneInsert.h"
#include "panels/ZynMicrophoneObjectSettings.h"

#include "common/ZynUnitManager.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"
#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QVTKOpenGLNativeWidget.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QtTest>

#include <memory>
#include <string>

// ObjectLayerChanged carries a std::string. QSignalSpy stores arguments as QVariant, and
// value<std::string>() in panelHiddenLayerDeclined needs this declaration to get it back.
Q_DECLARE_METATYPE(std::string)

namespace {

// Half the edge, in metres, of the cube that init sets as the axis limits: each axis runs from -50
// to 50. The boundary tests derive their positions from it, such as 51 for a point outside.
constexpr double kLimit = 50.0;

// Searches all descendants and returns null unless both the object name and the type T match.
// Callers use the result directly, so the names given here must stay equal to those in the forms.
template <typename T> T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

// Every test runs between init and cleanup and so starts with an empty project, a new canvas,
// limits of 50 m and metres as the unit. The insert tests drive the window through open; the panel
// tests place a microphone with addMicrophone and load it by name with updatingValues.
class TestMicrophone : public QObject, private CanvasWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void insertForm();
    void defaultNames();
    void insertEntries_data();
    void insertEntries();
    void hiddenLayerDeclined();
    void insertKeys();
    void previewNeverTouchesProjectMicrophone();
    void successSignalOrder();
    void revertAndTabRule();

    void panelLoadInMillimetres();
    void panelPositionEdit();
    void panelPositionOutsideLimits();
    void panelHiddenLayerDeclined();
    void panelLockedLayerShowsNoEntry();
    void panelUndoRefresh();
    void panelRenames();
    void panelPreviewNeverTouchesProjectMicrophone();
    void panelPredictionTimer();

private:
    // Usable only between init and cleanup, since m_project is empty outside them.
    ZynProject* project() const { return m_project->project(); }
    ScriptedMessages& messages() const { return m_project->messages; }
    // The main window's opening sequence.
    void open(ZynMicrophoneInsert& window);
    // A microphone in the current layer, as a loaded project has it.
    ZynSystemObject* addMicrophone(const QString& name, double x);
    ZynLayer* addLayer(const std::string& name);
    // Compared before and after an action, to show that a declined one leaves no undo step and an
    // accepted one leaves exactly one.
    int undoCount() const { return project()->GetActionExecution()->GetHistory().GetUndoCount(); }

    std::unique_ptr<PanelProject> m_project;
};

void TestMicrophone::initTestCase()
{
    // A failure in this function makes Qt Test skip all the tests, so missing services show up
    // once and not as a row of unrelated failures.
    QVERIFY(PreparePanelServices());
    // The built-in "Microphone" model comes with the store's load.
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
    // addMicrophone places its objects with this model name, so nearly all the tests depend on it.
    QVERIFY(ZynSpeakerDataStore::GetInstance()->GetModel("Microphone"));
    qRegisterMetaType<std::string>();
}

void TestMicrophone::init()
{
    m_project = std::make_unique<PanelProject>();
    QVERIFY(project());
    // The views show the project's objects: the canvas goes before the project.
    OpenCanvasWindow(QSize(1200, 800));
    // Needs both sides ready: the project built above and the canvas just opened, whose views are
    // to show it.
    ZynCanvasManager::GetInstance()->SetActiveProject(project());
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // The limits live in a singleton that outlasts the project, so they are set again for each
    // test. The arguments are minimum and maximum for each axis in turn.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-kLimit, kLimit, -kLimit, kLimit, -kLimit, kLimit);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

void TestMicrophone::cleanup()
{
    // Qt Test calls cleanup after a failed test as well, so a test that stopped while in feet or
    // millimetres does not pass its unit on to the next.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    CloseCanvasWindow();
    m_project.reset();
}

void TestMicrophone::open(ZynMicrophoneInsert& window)
{
    window.UpdateLayersList();
    window.DefaultMicName();
    // A failed check returns from this helper only. The calling test is marked as failed but runs
    // on, with a window that was never shown.
    QVERIFY(window.IsInsideAxisLimits());
    window.UpdateUnitLabel();
    // Has to come after the layer list and the proposed name are filled in, because these are the
    // values that Revert goes back to; revertAndTabRule checks them.
    window.StoreRevertValues();
    window.ShowPreview();
    window.show();
    window.on_refresh_clicked();
}

ZynSystemObject* TestMicrophone::addMicrophone(const QString& name, double x)
{
    auto* record = new ZynMicrophone(name);
    record->x = x;
    record->layerId = project()->GetLayerManager()->GetCurrentLayer()->GetGUID();
    // The record goes into the project before the object is created. AddLoudSpeaker gets no
    // pointer to the record, only the same name, and the record hands out the linked object at the
    // end.
    project()->InsertMicrophone(record);
    const double position[3] = { x, 0.0, 0.0 }, rotation[3] = { 0.0, 0.0, 0.0 };
    bool addToLayer = true;
    project()->AddLoudSpeaker(position, rotation, { "Microphone" }, { 0.0 },
        project()->GetCurrentLayerName().toStdString(), false, name, false, { false }, 0, 0, 0, {}, false, 0,
        6, false, addToLayer, false, false);
    return record->GetSystemObject();
}

ZynLayer* TestMicrophone::addLayer(const std::string& name)
{
    ZynLayerDescription description;
    description.name = name;
    return project()->GetLayerManager()->CreateLayer(description, std::string());
}

// --- insert window ------------------------------------------------------------------------

void TestMicrophone::insertForm()
{
    ZynMicrophoneInsert window;
    QCOMPARE(window.objectName(), QString("ZynMicrophoneInsert"));
    QCOMPARE(window.windowTitle(), QString("Insert Microphone"));
    // Equal minimum and maximum sizes make the window fixed in size.
    QCOMPARE(window.minimumSize(), QSize(966, 255));
    QCOMPARE(window.maximumSize(), QSize(966, 255));
    QCOMPARE(window.windowModality(), Qt::ApplicationModal);
    auto* x = child<ZynDoubleSpinBox>(&window, "xValue");
    QCOMPARE(x->value(), 10.0);
    QCOMPARE(x->unitType(), ZYN_UNIT_DISTANCE);
    // The box accepts far more than the model space holds. The axis limits are enforced when the
    // user inserts, so an entry of 51 m stays in the field and is answered with a message, not
    // silently cut down to 50.
    QCOMPARE(x->minimum(), -999999.0);
    QCOMPARE(x->maximum(), 999999.0);
    QCOMPARE(x->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(x->accessibleName(), QString("microphoneInsert_xValue"));
    QCOMPARE(child<QPushButton>(&window, "insertButton")->accessibleName(), QString("Push_Btn"));
    // Being the default button is what lets Enter reach it; insertKeys depends on this.
    QVERIFY(child<QPushButton>(&window, "insertButton")->isDefault());
    QCOMPARE(child<QLabel>(&window, "label")->text(), QString("Reference Point Position (m)"));
    QVERIFY(!child<QPushButton>(&window, "refresh")->icon().isNull());
    QCOMPARE(child<ZynCustomComboBox>(&window, "layersComboBox")->accessibleName(),
        QString("microphoneInsert_comboBox"));

    ZynMicrophoneObjectSettings panel;
    QCOMPARE(panel.size(), QSize(900, 325));
    QCOMPARE(child<QLabel>(&panel, "label_49")->text(), QString("   Microphone"));
    QCOMPARE(child<QLabel>(&panel, "label_194")->text(), QString("1"));
    QCOMPARE(child<QWidget>(&panel, "widget")->property("name").toString(), QString("CentralWidget"));
}

void TestMicrophone::defaultNames()
{
    ZynMicrophoneInsert window;
    window.DefaultMicName();
    QCOMPARE(child<QLineEdit>(&window, "microphoneLbl")->text(), QString("Microphone 1"));
    QVERIFY(addMicrophone("Microphone 1", 0.0));
    QVERIFY(addMicrophone("Microphone 3", 1.0));
    window.DefaultMicName();
    // Number 2 is free but is passed over, and 3 is taken, so the proposal is 4.
    QCOMPARE(child<QLineEdit>(&window, "microphoneLbl")->text(), QString("Microphone 4"));
}

void TestMicrophone::insertEntries_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("x");
    // Empty: inserted under `stored`; else the one message shown.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("storedX");

    // Records hold metres whatever unit is displayed: 10 ft times 0.3048 is 3.048 m. Rounding the
    // expected value to float shifts it by far less than the 1e-6 tolerance of the comparison.
    QTest::newRow("feet") << int(ZYN_FEET) << "Feet" << 10.0 << ""
                          << "Feet" << double(3.048f);
    QTest::newRow("trimmed") << int(ZYN_METERS) << " A " << 1.0 << ""
                             << "A" << 1.0;
    // Names are trimmed before they are tested, so three spaces count as empty.
    QTest::newRow("blank") << int(ZYN_METERS) << "   " << 1.0
                           << "Microphone name cannot be empty.! or At least one layer should be unlocked!"
                           << "" << 0.0;
    // Names need to be unique among microphones only. The project already holds a loudspeaker
    // system called "Fly", and the microphone is accepted all the same.
    QTest::newRow("loudspeaker name") << int(ZYN_METERS) << "Fly" << 1.0 << ""
                                      << "Fly" << 1.0;
    QTest::newRow("microphone name") << int(ZYN_METERS) << "Taken" << 1.0
                                     << "Microphone with name Taken already exists"
                                     << "" << 0.0;
    // The point check is inclusive; the project then tests the microphone's
    // body, which reaches 5 cm past a point on the limit.
    QTest::newRow("on the limit") << int(ZYN_METERS) << "Edge" << kLimit
                                  << "Microphone cannot be inserted outside Model View Axis Limits"
                                  << "" << 0.0;
    // At 51 the point itself is outside, so the point check refuses first, with a different text
    // from the row above.
    QTest::newRow("outside") << int(ZYN_METERS) << "Far" << kLimit + 1.0
                             << "Insert position is outside Model View Axis Limits"
                             << "" << 0.0;
}

void TestMicrophone::insertEntries()
{
    QFETCH(int, unit);
    QFETCH(QString, name);
    QFETCH(double, x);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    QFETCH(double, storedX);
    // The system and the microphone give the two name rows something to meet. They are also the
    // two objects that the layer must still hold after a refusal.
    QVERIFY(m_project->AddSystem(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "Fly", { "Test L" }));
    QVERIFY(addMicrophone("Taken", -2.0));
    // Set before the window is built and opened, so that the 10 typed in the "feet" row is taken
    // as feet.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit);

    ZynMicrophoneInsert window;
    open(window);
    auto* nameField = child<QLineEdit>(&window, "microphoneLbl");
    const QString proposal = nameField->text();
    // "Microphone 1" is free, yet 2 is proposed: one microphone, "Taken", exists already, so the
    // number does not depend on the numbered names alone.
    QCOMPARE(proposal, QString("Microphone 2"));
    nameField->setText(name);
    child<ZynDoubleSpinBox>(&window, "xValue")->setValue(x);
    const int microphones = project()->GetMicrophoneNames().size();
    QSignalSpy inserted(&window, &ZynMicrophoneInsert::microPhoneInserted);
    QTest::mouseClick(child<QPushButton>(&window, "insertButton"), Qt::LeftButton);

    if (message.isEmpty()) {
        QCOMPARE(messages().texts(), QStringList());
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.first().at(0).toString(), stored);
        ZynMicrophone* record = project()->GetMicrophoneMap().value(stored);
        QVERIFY(record);
        TARVEK_COMPARE_NEAR(record->x, storedX, 1e-6);
        QCOMPARE(project()->GetMicrophoneNames().last(), stored);
        // The second argument identifies the object that stays in the project, so a listener can
        // look it up after the preview is gone.
        QCOMPARE(record->GetSystemObject()->GetGUID(), inserted.first().at(1).toString());
        QVERIFY(!window.isVisible());
        const QString unitText = unit == ZYN_FEET ? "ft" : "m";
        QCOMPARE(child<QLabel>(&window, "label")->text(), "Reference Point Position (" + unitText + ")");
    } else {
        QCOMPARE(messages().texts(), QStringList { message });
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(project()->GetMicrophoneMap().size(), 1);
        // A third object would be a refused microphone left behind in the layer. This matters most
        // for the row on the limit, where the point check passes and the project refuses only
        // later.
        QCOMPARE(project()->GetLayerManager()->GetCurrentLayer()->GetObjectCount(), 2);
        QCOMPARE(project()->GetMicrophoneNames().size(), microphones);
        QVERIFY(window.isVisible());
        // A refused name falls back to the proposal; other refusals keep the entries.
        QCOMPARE(nameField->text(), message.contains(" name ") ? proposal : name);
        // A refusal leaves the window open with its preview, while a success has hidden it
        // already. Closing it here lets the preview check below hold for both branches.
        window.close();
    }
    QVERIFY(!project()->GetPreviewObject(ZynProject::MicrophonePreview));
}

void TestMicrophone::hiddenLayerDeclined()
{
    ZynLayer* layer = project()->GetLayerManager()->GetCurrentLayer();
    project()->GetLayerManager()->ToggleLayerVisibility(layer->GetName(), false, false, std::string());
    QVERIFY(!layer->IsVisible());
    ZynMicrophoneInsert window;
    open(window);
    // Counted after opening, so that only the click on Insert can change it.
    const int undo = undoCount();
    QTest::mouseClick(child<QPushButton>(&window, "insertButton"), Qt::LeftButton);
    QCOMPARE(messages().messages.size(), size_t(1));
    // No answer is scripted, and the question then ends as a refusal. panelHiddenLayerDeclined
    // scripts a Yes to take the other path.
    QCOMPARE(messages().messages.front().type, ZYN_MESSAGE_QUESTION);
    QVERIFY(project()->GetMicrophoneMap().isEmpty());
    QVERIFY(project()->GetMicrophoneNames().isEmpty());
    // The record map, the name list, the object, the layer and the undo history are checked one by
    // one, because a refusal must not leave the microphone in some of them only.
    QVERIFY(!project()->GetMicrophoneObject("Microphone 1"));
    QCOMPARE(layer->GetObjectCount(), 0);
    QCOMPARE(undoCount(), undo);
    QVERIFY(window.isVisible());
    // Declining keeps the preview, as the user may still pick another layer; closing the window is
    // what removes it.
    QVERIFY(project()->GetPreviewObject(ZynProject::MicrophonePreview));
    window.close();
    QVERIFY(!project()->GetPreviewObject(ZynProject::MicrophonePreview));
}

void TestMicrophone::insertKeys()
{
    // The keys go where the opening sequence puts the focus: the form's
    // default Insert button, which would click itself on any Enter.
    ZynMicrophoneInsert window;
    open(window);
    QWidget* focus = window.focusWidget();
    QVERIFY(focus);
    QCOMPARE(focus->objectName(), QString("insertButton"));
    // The keypad's Enter arrives as Key_Enter with the keypad modifier, the main key as
    // Key_Return. The first does nothing here, the second inserts.
    QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(project()->GetMicrophoneMap().isEmpty());
    QVERIFY(window.isVisible());
    QTest::keyClick(focus, Qt::Key_Return);
    QCOMPARE(project()->GetMicrophoneNames(), QStringList { "Microphone 1" });

    // The insertion closed the window. The same window object is opened again and proposes
    // "Microphone 2".
    open(window);
    focus = window.focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(project()->GetMicrophoneNames(), QStringList { "Microphone 1" });
    // With Shift held the keypad's Enter does insert, so the key handling has to look at the
    // modifiers and not just at the key.
    QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier);
    QCOMPARE(project()->GetMicrophoneNames(), (QStringList { "Microphone 1", "Microphone 2" }));
    QCOMPARE(messages().texts(), QStringList());
}

void TestMicrophone::previewNeverTouchesProjectMicrophone()
{
    // This microphone has to come through the preview's whole life unchanged: showing, editing, a
    // layer choice, a refresh and closing.
    ZynSystemObject* clash = addMicrophone("MIC_PREVIEW", 3.0);
    QVERIFY(clash);
    ZynMicrophone* record = project()->GetMicrophoneMap().value("MIC_PREVIEW");
    ZynMicrophoneInsert window;
    open(window);
    auto* preview = project()->GetPreviewObject(ZynProject::MicrophonePreview);
    QVERIFY(preview);
    QVERIFY(preview != clash);
    QVERIFY(window.GetPreviewRecord() && window.GetPreviewRecord() != record);
    child<ZynDoubleSpinBox>(&window, "yValue")->setValue(4.0);
    // The edit lands in the preview's own record. The project's record of the clashing name keeps
    // y at 0, as checked after the close.
    QCOMPARE(window.GetPreviewRecord()->y, 4.0);
    child<ZynCustomComboBox>(&window, "layersComboBox")->setCurrentIndex(0);
    window.on_refresh_clicked();
    window.close();
    QVERIFY(!project()->GetPreviewObject(ZynProject::MicrophonePreview));
    // The window gives up its preview record on closing, so a pointer obtained from
    // GetPreviewRecord must not be kept beyond that.
    QVERIFY(!window.GetPreviewRecord());
    // The pointers are compared, not just the names: a record removed and inserted again under the
    // same name would not pass.
    QCOMPARE(project()->GetMicrophoneMap().value("MIC_PREVIEW"), record);
    QCOMPARE(record->GetSystemObject(), clash);
    QCOMPARE(record->x, 3.0);
    QCOMPARE(record->y, 0.0);
    QCOMPARE(project()->GetMicrophoneObject("MIC_PREVIEW"), clash);

    // Reopened after a close: a fresh preview.
    open(window);
    QVERIFY(project()->GetPreviewObject(ZynProject::MicrophonePreview));
    window.close();
}

void TestMicrophone::successSignalOrder()
{
    QVERIFY(project()->GetMeasurementViewerData());
    ZynMicrophoneInsert window;
    open(window);
    QStringList events;
    // Called inside the slots, which run directly while the signal is emitted. Each string
    // therefore shows the window, the preview and the selection as a listener finds them at that
    // moment.
    auto state = [&] {
        return QStringLiteral("visible=%1 preview=%2 picked=%3")
            .arg(window.isVisible())
            .arg(project()->GetPreviewObject(ZynProject::MicrophonePreview) != nullptr)
            .arg(project()->GetPickedObjectCount());
    };
    connect(&window, &ZynMicrophoneInsert::microPhoneInserted, this,
        [&](const QString& name, const QString&, bool visible) {
            events << "inserted " + name + (visible ? " visible " : " hidden ") + state();
        });
    connect(&window, &ZynMicrophoneInsert::micIndex, this, [&] { events << "index " + state(); });
    connect(&window, &ZynMicrophoneInsert::micInsertedFromInsertMicMenu, this,
        [&](bool predict) { events << QStringLiteral("done %1 ").arg(predict) + state(); });
    QTest::mouseClick(child<QPushButton>(&window, "insertButton"), Qt::LeftButton);
    // The first two signals come while the window and its preview are still up and nothing is
    // picked. The third comes after both are gone and the new microphone is picked, so a listener
    // that needs the selection has to use that one.
    QCOMPARE(events,
        (QStringList { "inserted Microphone 1 visible visible=1 preview=1 picked=0",
            "index visible=1 preview=1 picked=0", "done 0 visible=0 preview=0 picked=1" }));
    // The new microphone joins the prediction list although the last signal carried false.
    QVERIFY(project()->GetMicrophonesForPrediction().contains("Microphone 1"));
}

void TestMicrophone::revertAndTabRule()
{
    // Added before the window opens, because open is what fills the layer box.
    addLayer("Second");
    ZynMicrophoneInsert window;
    open(window);
    auto* name = child<QLineEdit>(&window, "microphoneLbl");
    auto* x = child<ZynDoubleSpinBox>(&window, "xValue");
    auto* layers = child<ZynCustomComboBox>(&window, "layersComboBox");
    const QString layer = layers->currentText();
    name->setText("Other");
    x->setValue(3.0);
    layers->setCurrentIndex(layers->findText("Second"));
    window.on_revertButton_clicked();
    QCOMPARE(name->text(), QString("Microphone 1"));
    QCOMPARE(x->value(), 10.0);
    QCOMPARE(layers->currentText(), layer);
    // Revert has to reach the preview as well as the fields, or the view would go on showing x at
    // 3.
    QCOMPARE(window.GetPreviewRecord()->x, 10.0);

    // Tab in the z field: the shortcut check that precedes the key press is
    // eaten and marks the flag; the press then gives the focus to the column.
    auto* z = child<ZynDoubleSpinBox>(&window, "zValue");
    auto* column = child<QWidget>(&window, "widget_6");
    // Checked beforehand, so that the comparison after the key press proves a move of the focus.
    QVERIFY(window.focusWidget() != column);
    // Sent straight to the z field, so the result does not depend on which widget holds the focus
    // at this point.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QVERIFY(QCoreApplication::sendEvent(z, &press));
    QCOMPARE(window.focusWidget(), column);
    window.close();
}

// --- settings panel ------------------------------------------------------------------------

void TestMicrophone::panelLoadInMillimetres()
{
    QVERIFY(addMicrophone("Mic", 1.5));
    // Chosen before the panel loads the microphone: 1.5 m is then shown as 1500, without decimals.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    ZynMicrophoneObjectSettings panel;
    panel.show();
    panel.updatingValues("Mic");
    auto* x = child<ZynDoubleSpinBox>(&panel, "xValue");
    QCOMPARE(x->value(), 1500.0);
    QCOMPARE(x->decimals(), 0);
    QCOMPARE(child<QLineEdit>(&panel, "microphoneLbl")->text(), QString("Mic"));
    QCOMPARE(
        child<ZynCustomComboBox>(&panel, "layersComboBox")->currentText(), project()->GetCurrentLayerName());
    QVERIFY(panel.GetPreviewObject());
    // Only the display is converted; the preview's record stays in metres.
    QCOMPARE(panel.GetPreviewObject()->GetMicrophone()->x, 1.5);
    panel.UpdateUnitLabels();
    QCOMPARE(child<QLabel>(&panel, "label")->text(), QString("Reference Point Position (mm)"));
}

void TestMicrophone::panelPositionEdit()
{
    ZynSystemObject* object = addMicrophone("Mic", 1.0);
    ZynMicrophoneObjectSettings panel;
    panel.show();
    panel.updatingValues("Mic");
    QStringList events;
    connect(&panel, &ZynMicrophoneObjectSettings::microphoneUpdated, this, [&] { events << "updated"; });
    connect(&panel, &ZynMicrophoneObjectSettings::microphonePropertiesChangedFromObjectSettings, this,
        [&](const QString& id, bool begin) {
            // Inside a lambda a failed comparison returns from the lambda only, so the event is
            // not recorded and the list comparison below fails too.
            QCOMPARE(id, object->GetGUID());
            // Reads the object's y at the moment of the signal. Both the opening and the closing
            // signal already see the new value, so a listener cannot get the old position from the
            // first one.
            events << QStringLiteral("transform %1 at %2").arg(begin).arg(object->GetProperties()->GetY());
        });
    connect(&panel, &ZynMicrophoneObjectSettings::MicroPhoneSettingsChanged, this,
        [&](bool flag) { events << QStringLiteral("settings %1").arg(flag); });
    QSignalSpy predictions(&panel, &ZynMicrophoneObjectSettings::predictOnMicPosChange);

    // Not in the prediction list: no settings change.
    child<ZynDoubleSpinBox>(&panel, "yValue")->setValue(2.0);
    QCOMPARE(events, (QStringList { "updated", "transform 1 at 2", "transform 0 at 2" }));
    QCOMPARE(project()->GetMicrophoneMap().value("Mic")->y, 2.0);
    QCOMPARE(panel.GetPreviewObject()->GetMicrophone()->y, 2.0);

    events.clear();
    // Once the microphone is in the prediction list, the same edit adds a fourth event after the
    // other three. The prediction signal itself is still not sent by the edit.
    project()->SetMicrophonesForPrediction({ "Mic" });
    child<ZynDoubleSpinBox>(&panel, "yValue")->setValue(3.0);
    QCOMPARE(events, (QStringList { "updated", "transform 1 at 3", "transform 0 at 3", "settings 0" }));
    QCOMPARE(predictions.count(), 0);
    QCOMPARE(messages().texts(), QStringList());
}

void TestMicrophone::panelPositionOutsideLimits()
{
    addMicrophone("Mic", 1.0);
    ZynMicrophoneObjectSettings panel;
    panel.show();
    panel.updatingValues("Mic");
    QSignalSpy updated(&panel, &ZynMicrophoneObjectSettings::microphoneUpdated);
    auto* x = child<ZynDoubleSpinBox>(&panel, "xValue");
    x->setValue(kLimit + 5.0);
    QCOMPARE(messages().texts(), QStringList { "Insert position is outside Model View Axis Limits" });
    // A refused value is replaced by the last accepted one, and the record and the signal count
    // show that nothing went out to the project.
    QCOMPARE(x->value(), 1.0);
    QCOMPARE(project()->GetMicrophoneMap().value("Mic")->x, 1.0);
    QCOMPARE(updated.count(), 0);

    // The point is on the limit (inside) but the body would reach past it.
    messages().messages.clear();
    ZynSystemObject* object = project()->GetMicrophoneMap().value("Mic")->GetSystemObject();
    x->setValue(kLimit);
    // The insert window has a separate text for a body that reaches past the limit; the panel
    // shows the same text for both cases.
    QCOMPARE(messages().texts(), QStringList { "Insert position is outside Model View Axis Limits" });
    QCOMPARE(x->value(), 1.0);
    // The object holds its position in float and the record in double, hence the two literals.
    // Both must be back at 1, or the view and the project data would disagree.
    QCOMPARE(object->GetProperties()->GetX(), 1.0f);
    QCOMPARE(project()->GetMicrophoneMap().value("Mic")->x, 1.0);
    QCOMPARE(updated.count(), 0);

    // Just inside: accepted.
    messages().messages.clear();
    // At 49 m the body, reaching 5 cm further, ends at 49.05 and stays inside.
    x->setValue(kLimit - 1.0);
    QCOMPARE(messages().texts(), QStringList());
    QCOMPARE(updated.count(), 1);
    QCOMPARE(object->GetProperties()->GetX(), float(kLimit - 1.0));
}

void TestMicrophone::panelHiddenLayerDeclined()
{
    ZynSystemObject* object = addMicrophone("Mic", 1.0);
    ZynLayer* home = object->GetLayer();
    ZynLayer* hidden = addLayer("Hidden");
    project()->GetLayerManager()->ToggleLayerVisibility("Hidden", false, false, std::string());
    QVERIFY(!hidden->IsVisible());
    ZynMicrophoneObjectSettings panel;
    panel.show();
    panel.updatingValues("Mic");
    QSignalSpy moved(&panel, &ZynMicrophoneObjectSettings::ObjectLayerChanged);
    const int undo = undoCount();
    auto* combo = child<ZynCustomComboBox>(&panel, "layersComboBox");
    combo->setCurrentIndex(combo->findText("Hidden"));
    // QComboBox emits activated only when a user makes a choice, not for setCurrentIndex, so the
    // test emits it itself.
    emit combo->activated(combo->currentIndex());
    QCOMPARE(messages().messages.size(), size_t(1));
    QCOMPARE(messages().messages.front().type, ZYN_MESSAGE_QUESTION);
    QCOMPARE(combo->currentText(), QString::fromStdString(home->GetName()));
    QCOMPARE(object->GetLayer(), home);
    // The layer is held twice, as the object's layer and as the record's layerId. Both have to
    // stay on the old layer after a refusal and change together after a Yes.
    QCOMPARE(project()->GetMicrophoneMap().value("Mic")->layerId, home->GetGUID());
    QCOMPARE(undoCount(), undo);
    QCOMPARE(moved.count(), 0);

    // Yes: moved, recorded.
    messages().answers = { ZYN_RESPONSE_YES };
    combo->setCurrentIndex(combo->findText("Hidden"));
    emit combo->activated(combo->currentIndex());
    QCOMPARE(object->GetLayer(), hidden);
    QCOMPARE(project()->GetMicrophoneMap().value("Mic")->layerId, hidden->GetGUID());
    // The move is a single undo step, so one undo brings the microphone back.
    QCOMPARE(undoCount(), undo + 1);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(QString::fromStdString(moved.first().at(0).value<std::string>()), QString("Hidden"));
}

void TestMicrophone::panelLockedLayerShowsNoEntry()
{
    ZynSystemObject* object = addMicrophone("Mic", 1.0);
    object->GetLayer()->SetLocked(true);
    ZynMicrophoneObjectSettings panel;
    panel.show();
    panel.updatingValues("Mic");
    auto* combo = child<ZynCustomComboBox>(&panel, "layersComboBox");
    // -1 is Qt's index for no selection. The microphone's own layer is locked, and the box stays
    // blank instead of naming another layer.
    QCOMPARE(combo->currentIndex(), -1);
    // Qt selects the first item added to an empty combo box, so a refill must not bring a
    // selection back either.
    panel.updateLayersList();
    QCOMPARE(combo->currentIndex(), -1);
}

void TestMicrophone::panelUndoRefresh()
{
    ZynSystemObject* object = addMicrophone("Mic", 1.0);
    ZynLayer* home = object->GetLayer();
    ZynLayer* other = addLayer("Other");
    ZynMicrophoneObjectSettings panel;
    panel.show();
    panel.updatingValues("Mic");
    auto* combo = child<ZynCustomComboBox>(&panel, "layersComboBox");
    combo->setCurrentIndex(combo->findText("Other"));
    emit combo->activated(combo->currentIndex());
    QCOMPARE(object->GetLayer(), other);
    // The preview is an object of its own with its own layer, so it has to follow the move
    // separately.
    panel.UpdatePreview();
    QCOMPARE(panel.GetPreviewObject()->GetLayer(), other);

    const int undo = 0;
    QVERIFY(project()->GetActionExecution()->PerfromLastOperation(&undo));
    QCOMPARE(object->GetLayer(), home);
    // The undo works on the project's object. This call then brings the preview and the layer box
    // into line with it.
    panel.RefreshAfterUndo();
    QCOMPARE(panel.GetPreviewObject()->GetLayer(), home);
    QCOMPARE(combo->currentText(), QString::fromStdString(home->GetName()));
}

void TestMicrophone::panelRenames()
{
    ZynSystemObject* object = addMicrophone("Mic", 1.0);
    addMicrophone("Other", 2.0);
    ZynMicrophoneObjectSettings panel;
    panel.show();
    panel.updatingValues("Mic");
    QSignalSpy renamed(&panel, &ZynMicrophoneObjectSettings::microphoneChanged);
    auto* field = child<QLineEdit>(&panel, "microphoneLbl");
    // Kept through all the renames below: they change the name inside the record, and the record
    // stays the same.
    ZynMicrophone* record = project()->GetMicrophoneMap().value("Mic");

    // The first two rows are refused without a message: " Mic " trims to the present name and the
    // spaces trim to nothing. The other two show one message each, compared to the letter, spaces
    // included.
    const struct
    {
        const char* text;
        const char* message;
    } refused[] = {
        { " Mic ", "" },
        { "   ", "" },
        { "Microphone", " Microphone name cannot be the same as  Microphone type!" },
        { "Other", "Microphone with name Other already exists" },
    };
    for (const auto& row : refused) {
        messages().messages.clear();
        field->setText(row.text);
        // setText does not emit editingFinished, which is what the panel acts on, so it is emitted
        // by hand.
        emit field->editingFinished();
        QCOMPARE(record->GetName(), QString("Mic"));
        QCOMPARE(
            messages().texts(), QString(row.message).isEmpty() ? QStringList() : QStringList { row.message });
        QCOMPARE(renamed.count(), 0);
    }

    field->setText(" Lead ");
    emit field->editingFinished();
    QCOMPARE(record->GetName(), QString("Lead"));
    QCOMPARE(renamed.count(), 1);
    // Listeners get the trimmed name, together with the GUID, which the rename does not change.
    QCOMPARE(renamed.first(), (QList<QVariant> { object->GetGUID(), QString("Lead") }));

    // A rename made elsewhere re-keys the map first; the next layer move finds the microphone.
    project()->RemoveMicrophoneRecord("Mic");
    // Changed while the record is out of the map. The map is keyed by name, so a change in place
    // would leave the record under its old key.
    record->name = "Vocal";
    project()->InsertMicrophone(record);
    panel.MicRename("Vocal");
    QCOMPARE(field->text(), QString("Vocal"));
    ZynLayer* other = addLayer("Other layer");
    auto* combo = child<ZynCustomComboBox>(&panel, "layersComboBox");
    // The layer was created after the panel loaded. Without a refill findText could return -1 and
    // the move would have no target.
    panel.updateLayersList();
    combo->setCurrentIndex(combo->findText("Other layer"));
    emit combo->activated(combo->currentIndex());
    QCOMPARE(object->GetLayer(), other);

    // A rename of another microphone leaves the loaded one alone.
    ZynMicrophone* second = project()->GetMicrophoneMap().value("Other");
    // "Other" exists but is not the loaded microphone, so the call must change neither the name
    // field nor the panel's record.
    panel.MicRename("Other");
    QCOMPARE(record->GetName(), QString("Vocal"));
    QCOMPARE(second->GetName(), QString("Other"));
    QCOMPARE(field->text(), QString("Vocal"));
    QCOMPARE(panel.GetRecord(), record);

    // The loaded address under another name, as when a new microphone takes
    // a freed record's address: not the loaded microphone.
    project()->RemoveMicrophoneRecord("Vocal");
    record->name = "Reused";
    project()->InsertMicrophone(record);
    // The address alone is not enough: the panel still expects "Vocal", the record there is now
    // called "Reused", and the result is null.
    QVERIFY(!panel.GetRecord());
}

void TestMicrophone::panelPreviewNeverTouchesProjectMicrophone()
{
    // Like the insert window's test, but for the panel: this project microphone must not be picked
    // up as the panel's preview.
    ZynSystemObject* clash = addMicrophone("Preview", 4.0);
    addMicrophone("Mic", 1.0);
    ZynMicrophone* record = project()->GetMicrophoneMap().value("Preview");
    ZynMicrophoneObjectSettings panel;
    panel.show();
    panel.updatingValues("Mic");
    child<ZynDoubleSpinBox>(&panel, "xValue")->setValue(2.0);
    panel.UpdatePreview();
    panel.ClearPreview();
    // ClearPreview does not destroy the preview object; the panel still has one afterwards, and it
    // is not linked to the project's record.
    QVERIFY(panel.GetPreviewObject());
    QVERIFY(panel.GetPreviewObject()->GetMicrophone() != record);
    QCOMPARE(record->GetName(), QString("Preview"));
    QCOMPARE(record->x, 4.0);
    QCOMPARE(record->GetSystemObject(), clash);
    QCOMPARE(project()->GetMicrophoneMap().value("Preview"), record);
}

void TestMicrophone::panelPredictionTimer()
{
    addMicrophone("Mic", 1.0);
    ZynMicrophoneObjectSettings panel;
    panel.show();
    panel.updatingValues("Mic");
    QSignalSpy predictions(&panel, &ZynMicrophoneObjectSettings::predictOnMicPosChange);
    // Rendering is not what this measures: without it the burst is short.
    ZynCanvasManager::GetInstance()->SetRenderLock(true);
    QElapsedTimer clock;
    clock.start();
    // Three changes 30 ms apart must end in one prediction, not three.
    for (int i = 0; i < 3; ++i) {
        panel.onExpressSettingsChanged();
        QTest::qWait(30);
    }
    const qint64 burst = clock.elapsed();
    // The delay is about a second. If the burst alone takes 900 ms, the timer could fire before
    // the last change and the count would mean nothing, so the test is skipped.
    if (burst >= 900)
        QSKIP("The machine is too busy for a burst within a second");
    QVERIFY(predictions.wait(5000));
    const qint64 elapsed = clock.elapsed();
    // Qt's coarse timers may be up to 5 percent early, which for one second gives 950 ms. The
    // upper bound leaves room for a slow machine.
    QVERIFY2(elapsed >= 950 && elapsed < 3000, qPrintable(QString::number(elapsed)));
    QVERIFY(!panel.HasPredictionTimer());
    // Longer than one full delay, so a second timer left over from the burst would fire in this
    // time and raise the count.
    QTest::qWait(1300);
    QCOMPARE(predictions.count(), 1);

    // The next change starts a new timer.
    panel.onExpressSettingsChanged();
    // The first timer was gone after firing, so this one was made by the new change.
    QVERIFY(panel.HasPredictionTimer());
    QVERIFY(predictions.wait(5000));
    QCOMPARE(predictions.count(), 2);
}

int main(int argc, char** argv)
{
    // The surface format and the context sharing must be set before the application object exists.
    // That is why main is written out here: QTEST_MAIN would create the application itself.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestMicrophone test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_microphone.moc"
