// The real main window started as the program starts: an object moved
// through its own settings panel to a hidden layer takes its panel with it
// (every loudspeaker kind, a group, a microphone, a geometry object's
// advanced properties), and a microphone leaves no stored delay behind,
// whichever way it is removed.
#include "PredictionRoad.h"
#include "TableClicks.h"

#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/tests/MainWindowInsertPage.h"
#include "main/ZynProjectProperties.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/measurement/ZynMeasurementViewerSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "panels/ZynMicrophoneInsert.h"
#include "ui_ZynHomePage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace {

// Drives one main window, kept for the whole run, through its own menus, tables and dialogs. init
// gives each data row a new project and cleanup closes it, so no row sees another's objects or
// layers. One test moves an object to a hidden layer by way of its settings panel and expects that
// panel to vanish; the other removes one of two microphones and compares the stored delays before
// and after. The insert helpers return the new object's name, or an empty string on failure, and
// the tests use that name for every later lookup.
const QString kHidden = QStringLiteral("Hidden");

// Chooses `text` in a combo box with the keyboard, as the user does.
bool ChooseByKeys(QComboBox* combo, const QString& text)
{
    // A null combo box and a text that is not listed both give -1, and so false.
    const int target = combo ? combo->findText(text) : -1;
    if (target < 0)
        return false;
    combo->setFocus(Qt::OtherFocusReason);
    // Each key press moves one entry towards the target: from index 0 to 2 takes two Downs. The
    // limit of count() presses ends the loop if the selection refuses to move, and the return
    // value then tells whether the target was reached.
    for (int step = 0; step < combo->count() && combo->currentIndex() != target; ++step)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    return combo->currentIndex() == target;
}

// The layer list of the visible object-settings panel, and that panel.
QComboBox* ShownLayerList(ZynHomePage* window, QWidget** panel)
{
    // Without a settings page the list is empty and the result is null.
    QWidget* page = window->GetObjectSettingsPage();
    const QList<QComboBox*> combos = page ? page->findChildren<QComboBox*>() : QList<QComboBox*>();
    for (QComboBox* combo : combos) {
        const QString name = combo->objectName();
        if (!combo->isVisible()
            || (name != "layersComboBox" && name != "indiLS_layersComboBox" && name != "layerComboBox"))
            continue;
        // Climbs from the list to the panel around it, recognised by its class name. A list with
        // no such ancestor is passed over, and panel is written only on a match, so the caller
        // must set it to null beforehand.
        for (QWidget* up = combo->parentWidget(); up; up = up->parentWidget()) {
            const QByteArray type = up->metaObject()->className();
            if (type.endsWith("ObjectSettings") || type == "ZynAdvancedProperties") {
                *panel = up;
                return combo;
            }
        }
    }
    return nullptr;
}

ZynMicrophoneInsert* MicrophoneInsertWindow()
{
    // Hidden windows are among the top-level widgets too, so the insert window is found before the
    // Microphone command has shown it.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* insert = qobject_cast<ZynMicrophoneInsert*>(widget))
            return insert;
    return nullptr;
}

} // namespace

class TestHiddenLayerPanels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void panelFollowsItsObjectToAHiddenLayer_data();
    void panelFollowsItsObjectToAHiddenLayer();
    void removedMicrophoneLeavesNoDelay_data();
    void removedMicrophoneLeavesNoDelay();

private:
    // Asked for anew on each call, because the active project changes during a test when projects
    // are created or closed.
    ZynProject* project() const { return m_window->GetActiveProject(); }
    QString insertLoudspeaker(const QString& page);
    QString insertMicrophone();
    ZynMicrophoneDelays delays() const;

    PredictionRoadFixture m_road;
    // Comes from m_road.Start() and is null until then; this class never deletes it.
    ZynHomePage* m_window = nullptr;
};

void TestHiddenLayerPanels::initTestCase()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    settings->SetShowWelcomePage(false);
    // The column page is offered in the development mode only.
    settings->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    m_road.Prepare();
    m_window = m_road.Start();
    QVERIFY(m_window);
    // Accepts the project properties if the start left them open, so that init can begin with its
    // own New Project.
    if (m_window->GetProjectProperties()->isVisible())
        QTest::mouseClick(m_window->GetProjectProperties()->Form().okBtn, Qt::LeftButton);
}

void TestHiddenLayerPanels::init()
{
    // Runs for every data row, not just for every test function. New Project opens the properties
    // dialog, and OK in it must leave an active project behind.
    m_window->GetForm()->actionNew_Project->trigger();
    ZynProjectProperties* properties = m_window->GetProjectProperties();
    QVERIFY(properties->isVisible());
    QTest::mouseClick(properties->Form().okBtn, Qt::LeftButton);
    QVERIFY(project());
    m_road.messages->messages.clear();
}

void TestHiddenLayerPanels::cleanup()
{
    if (m_window)
        m_window->GetForm()->actionClose_Project->trigger();
    // Answers left in the queue by a row that ended early would otherwise reply to a question of
    // the next row.
    m_road.messages->messages.clear();
    m_road.messages->answers.clear();
    m_road.questions.clear();
}

void TestHiddenLayerPanels::cleanupTestCase()
{
    // Finish returns the complaints gathered over the whole run; at most the first 20 are printed
    // on failure.
    const QStringList complaints = m_road.Finish();
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.mid(0, 20).join("\n")));
}

// The system the page inserts with its defaults; its name, empty on failure.
QString TestHiddenLayerPanels::insertLoudspeaker(const QString& page)
{
    // The dialog does not hand back the new object's name, so it is found by comparison: the first
    // name present afterwards that was not in this list.
    const QStringList before = project()->GetLoudspeakerObjects().keys();
    ZynLSInsert* dialog = OpenInsertPage(*m_window, page);
    if (!dialog || !dialog->isVisible())
        return QString();
    QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    // Keeps events running for up to 5 s while the dialog closes; one still open after that counts
    // as a failed insertion.
    if (!QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000))
        return QString();
    for (const QString& name : project()->GetLoudspeakerObjects().keys())
        if (!before.contains(name))
            return name;
    return QString();
}

// A microphone from the Microphone command's window; its name.
QString TestHiddenLayerPanels::insertMicrophone()
{
    ZynMicrophoneInsert* insert = MicrophoneInsertWindow();
    if (!insert)
        return QString();
    m_window->GetForm()->actionMicrophone->trigger();
    // Read between opening the window and clicking Insert, when the field holds the name this
    // microphone will get. The lookup below confirms that it did.
    const QString name = insert->findChild<QLineEdit*>("microphoneLbl")->text();
    QTest::mouseClick(insert->findChild<QPushButton*>("insertButton"), Qt::LeftButton);
    return project()->GetMicrophoneObject(name) ? name : QString();
}

ZynMicrophoneDelays TestHiddenLayerPanels::delays() const
{
    return project()->GetMeasurementViewerData()->GetSettings()->GetMicrophoneDelays();
}

void TestHiddenLayerPanels::panelFollowsItsObjectToAHiddenLayer_data()
{
    QTest::addColumn<QString>("kind");
    // Most values are insert page names and go to insertLoudspeaker unchanged. The last three,
    // group, microphone and geometry, are key words that choose a branch in the test.
    QTest::newRow("flown") << "Flown Loudspeaker System";
    QTest::newRow("ground-stacked") << "Groundstacked Loudspeaker System";
    QTest::newRow("point source") << "Point Source Array System";
    QTest::newRow("n-point source") << "N-Point Source Array System";
    QTest::newRow("gradient") << "Gradient Flown Subwoofer Array";
    QTest::newRow("individual") << "Individual Loudspeaker";
    QTest::newRow("column") << "VESK Loudspeaker System";
    QTest::newRow("group") << "group";
    QTest::newRow("microphone") << "microphone";
    QTest::newRow("advanced properties") << "geometry";
}

void TestHiddenLayerPanels::panelFollowsItsObjectToAHiddenLayer()
{
    QFETCH(QString, kind);
    Ui_ZynHomePage* form = m_window->GetForm();

    // The object, and its row clicked with Object Settings in front.
    QAbstractItemView* table = form->LoudSpeakerTable;
    QString name;
    if (kind == "microphone") {
        name = insertMicrophone();
        table = form->microPhonesTableWidget;
    } else if (kind == "geometry") {
        QVERIFY(PredictionRoadFixture::InsertFloor(m_window, 10.0, 10.0, 0.0).isEmpty());
        table = form->GeometryTable;
        // The project is new, so the floor just inserted is expected in the first row.
        name = form->GeometryTable->item(0, 0)->text();
    } else if (kind == "group") {
        const QString first = insertLoudspeaker("Individual Loudspeaker");
        const QString second = insertLoudspeaker("Individual Loudspeaker");
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        // The Group command works on the picked objects, so both are picked by id first.
        // Afterwards the pick holds the group, whose name is read from its first entry; the group
        // is then found in the loudspeaker table.
        project()->SetPickedObjectIds({ project()->GetLoudspeakerObject(first)->GetGUID(),
            project()->GetLoudspeakerObject(second)->GetGUID() });
        form->actionGroup->trigger();
        name = project()->GetPickedObjects().value(0)->GetName();
    } else {
        name = insertLoudspeaker(kind);
    }
    QVERIFY2(!name.isEmpty(), qPrintable(kind));
    // A hidden layer beside the object's own.
    ZynLayerManager* layers = project()->GetLayerManager();
    const std::string current = layers->GetCurrentLayerName();
    ZynLayerDescription description;
    description.name = kHidden.toStdString();
    QVERIFY(layers->CreateLayer(description, current));
    layers->ToggleLayerVisibility(kHidden.toStdString(), false, false, std::string());
    // Confirms the layer is hidden before the move, since a visible one would give the panel no
    // reason to go.
    QVERIFY(!layers->GetLayerByName(kHidden.toStdString())->IsVisible());
    // The settings commands below act on the selected row, so the click has to come first.
    QVERIFY(ClickRow(table, name));
    if (kind == "geometry") {
        // As a double click on it in a view does.
        m_window->objectSettingsShortcut();
    } else if (kind == "microphone") {
        m_window->MicrophoneAdvancedSettings();
    } else {
        m_window->on_LSAdvancedSettingsButton_clicked();
    }
    QWidget* panel = nullptr;
    QComboBox* layerList = ShownLayerList(m_window, &panel);
    QVERIFY2(layerList && panel, qPrintable(name));
    // Makes the last check meaningful: the panel must have been in sight before it can disappear.
    QVERIFY(panel->isVisible());

    // Moved there, after Yes to the hidden-layer question: the object and
    // its panel are gone from sight.
    m_road.messages->answers = { ZYN_RESPONSE_YES };
    QVERIFY(ChooseByKeys(layerList, kHidden));
    // Looked up again by name in the store for its kind; groups are kept with the loudspeakers.
    const ZynObject* object = kind == "microphone" ? project()->GetMicrophoneObject(name)
        : kind == "geometry"                       ? project()->GetGeometryByName(name)
                                                   : project()->GetLoudspeakerObject(name);
    QVERIFY(object && object->GetLayer());
    QCOMPARE(QString::fromStdString(object->GetLayer()->GetName()), kHidden);
    // Read through the pointer taken before the move, so the panel must be hidden and not deleted.
    // The class name tells which panel stayed.
    QVERIFY2(!panel->isVisible(), panel->metaObject()->className());
}

void TestHiddenLayerPanels::removedMicrophoneLeavesNoDelay_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("Edit > Delete of the picked object") << "pick";
    QTest::newRow("Edit > Delete of its table row") << "table";
    QTest::newRow("Undo of its insertion") << "undo";
}

void TestHiddenLayerPanels::removedMicrophoneLeavesNoDelay()
{
    QFETCH(QString, route);
    Ui_ZynHomePage* form = m_window->GetForm();
    // This microphone stays throughout and its delay must survive each removal. The other is
    // inserted second, so that it is the one a single Undo takes away.
    const QString kept = insertMicrophone();
    const QString name = insertMicrophone();
    QVERIFY(!kept.isEmpty() && !name.isEmpty());
    ZynMeasurementViewerSettings* settings = project()->GetMeasurementViewerData()->GetSettings();
    settings->SetMicrophoneDelays({ { kept, 1.5 }, { name, 4.25 } });

    if (route == "pick") {
        project()->SetPickedObjectIds({ project()->GetMicrophoneObject(name)->GetGUID() });
        // Setting the picked ids directly does not go through a click, so the edit actions are
        // refreshed by hand before Delete is checked. The table route gets there by its row click
        // alone.
        m_window->EnableSelectionEditActions();
        QVERIFY(form->actionDelete->isEnabled());
        form->actionDelete->trigger();
    } else if (route == "table") {
        QVERIFY(ClickRow(form->microPhonesTableWidget, name));
        QVERIFY(form->actionDelete->isEnabled());
        form->actionDelete->trigger();
    } else {
        QVERIFY(form->actionUndo->isEnabled());
        form->actionUndo->trigger();
    }
    QVERIFY(!project()->GetMicrophoneObject(name));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. With 1.5 and 4.25 stored, only the pair with 1.5 may remain.
    QCOMPARE(delays(), (ZynMicrophoneDelays { { kept, 1.5 } }));
    // This route deleted nothing, so there is no delete to undo.
    if (route == "undo")
        return;

    // Undo of the delete brings the microphone back with its delay.
    QVERIFY(form->actionUndo->isEnabled());
    form->actionUndo->trigger();
    QVERIFY(project()->GetMicrophoneObject(name));
    const ZynMicrophoneDelays both { { kept, 1.5 }, { name, 4.25 } };
    QCOMPARE(delays(), both);

    // Another project's microphones keep theirs when the views empty for it.
    if (route == "pick") {
        // Kept so the first project's delays can still be read once another project is active.
        ZynProject* first = project();
        form->actionNew_Project->trigger();
        QTest::mouseClick(m_window->GetProjectProperties()->Form().okBtn, Qt::LeftButton);
        QVERIFY(project() != first);
        QCOMPARE(first->GetMeasurementViewerData()->GetSettings()->GetMicrophoneDelays(), both);
        // Closes the added project, which is the active one, so cleanup is left with the first.
        form->actionClose_Project->trigger();
    }
}

int main(int argc, char** argv)
{
    ZynApplicationSetup::PrepareApplication();
    QApplication app(argc, argv);
    // Declared after the application and therefore destroyed before it, so the fixture it holds
    // goes while QApplication still exists.
    TestHiddenLayerPanels test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hiddenlayerpanels.moc"
