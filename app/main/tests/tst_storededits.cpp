// Every edit of the real main window that the project file stores marks the
// project modified: Close Project then asks, Yes saves, and the reopened
// file shows the edit. An action that changes nothing leaves the mark alone.
#include "MainWindowFixture.h"
#include "common/ZynUnitManager.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynFileChooser.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynToolBar.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "preferences/ZynProjectPreferences.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProjectPreferences.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Edit = std::function<void(ZynHomePage&)>;
using Stored = std::function<bool(const ZynProject&)>;

// One edit and the check that proves it was stored. The two run against different ZynProject
// objects: `edit` changes the project that is then closed, `stored` looks at the one loaded from
// the file.
struct Case
{
    Edit edit;
    // True when the reopened project shows the edit; empty when the file
    // does not hold that value.
    Stored stored;
};

// trigger() returns after the connected slots have run, so the dialog must exist below the window
// by then. findChild searches all descendants and gives null when there is no such dialog.
ZynProjectPreferences* preferences(ZynHomePage& window)
{
    window.GetForm()->actionPreferences->trigger();
    return window.findChild<ZynProjectPreferences*>();
}

// Takes the dialog from preferences(), so whatever the caller put into its form in between is what
// the click applies. With nothing put in, it is an Apply without a change.
void applyPreferences(ZynProjectPreferences* dialog)
{
    QTest::mouseClick(dialog->Form()->applyButton_1, Qt::LeftButton);
    dialog->hide();
}

// The action must return with the dialog still open, because the form is filled after the trigger
// and before OK is clicked. An empty `fill` therefore means pressing OK on unchanged fields.
void propertiesOk(ZynHomePage& window, const std::function<void(Ui_ZynProjectProperties&)>& fill)
{
    window.GetForm()->actionProject_Properties->trigger();
    ZynProjectProperties* properties = window.GetProjectProperties();
    fill(properties->Form());
    QTest::mouseClick(properties->Form().okBtn, Qt::LeftButton);
}

const QMap<QString, Case>& cases()
{
    // Built on the first call and then kept, so the row names and the later lookups use the same
    // table. The key serves both as row name and as lookup key and must stay unique.
    static const QMap<QString, Case> table {
        { "properties title",
            { [](ZynHomePage& w) {
                 propertiesOk(w, [](Ui_ZynProjectProperties& f) { f.title_textEdit->setPlainText("Arena"); });
             },
                [](const ZynProject& p) { return p.GetProperties()->projectTitle == "Arena"; } } },
        { "properties venue, designer, date, notes",
            { [](ZynHomePage& w) {
                 propertiesOk(w, [](Ui_ZynProjectProperties& f) {
                     f.venue_textEdit->setPlainText("Hall");
                     f.designer_textEdit->setPlainText("Ann");
                     f.date_textEdit->setPlainText("2026/01/02");
                     f.notes_textEdit->setPlainText("Two hangs");
                 });
             },
                [](const ZynProject& p) {
                    const ZynProjectPropertiesRecord* r = p.GetProperties();
                    // One condition for four fields: losing a single one on the way through the
                    // file fails the row.
                    return r->venue == "Hall" && r->designer == "Ann" && r->date == "2026/01/02"
                        && r->notes == "Two hangs";
                } } },
        { "settings temperature",
            { [](ZynHomePage& w) {
                 ZynProjectPreferences* dialog = preferences(w);
                 // The value has to differ from the one the project starts with. Otherwise the
                 // spin box reports no change and the project would stay unmodified.
                 dialog->Form()->NE_tempValue->setValue(27.0);
                 applyPreferences(dialog);
             },
                [](const ZynProject& p) { return qFuzzyCompare(p.GetSettings()->temperature, 27.0f); } } },
        { "settings distance unit",
            { [](ZynHomePage& w) {
                 ZynProjectPreferences* dialog = preferences(w);
                 Ui_ZynProjectPreferences& ui = *dialog->Form();
                 ui.MU_distanceUnitValue->setCurrentText("Feet");
                 // Qt emits activated for a choice by the user, not for setCurrentText, so the
                 // signal is raised by name here. The QString argument selects the overload that
                 // carries the text.
                 QMetaObject::invokeMethod(ui.MU_distanceUnitValue, "activated", Q_ARG(QString, "Feet"));
                 applyPreferences(dialog);
             },
                [](const ZynProject& p) { return p.GetSettings()->distanceUnit == "Feet"; } } },
        { "tool bar voltage",
            { [](ZynHomePage& w) { w.GetToolBar()->electricalConsumption->setCurrentIndex(0); },
                [](const ZynProject& p) { return p.GetSettings()->voltageConsumed == 0; } } },
        { "tool bar frequency",
            { [](ZynHomePage& w) {
                 QComboBox* frequencies = w.GetToolBar()->predictionFreq;
                 // findText needs the exact entry text. If the list had no "1 kHz" it would return
                 // -1, and setting that index would clear the selection instead of choosing 1000
                 // Hz.
                 frequencies->setCurrentIndex(frequencies->findText("1 kHz"));
             },
                [](const ZynProject& p) { return qFuzzyCompare(p.GetFrequency(), 1000.0f); } } },
        { "tool bar generator level",
            { [](ZynHomePage& w) { w.GetToolBar()->genLevelValue->setValue(10.0); }, Stored() } },
        { "view grid",
            { [](ZynHomePage& w) { w.GetForm()->actionGrid_On_Off->trigger(); },
                [](const ZynProject& p) { return !p.GetGridSettings()->showGrid; } } },
        { "view centre lines",
            { [](ZynHomePage& w) { w.GetForm()->actionCenter_Lines_On_Off->trigger(); },
                [](const ZynProject& p) { return p.GetSettings()->centreLinesVisible; } } },
        { "view rear rig point marker",
            { [](ZynHomePage& w) { w.GetForm()->actionRear_Rig_Point_Marker_On_Off->trigger(); },
                [](const ZynProject& p) { return p.GetSettings()->rearRPmarkerVisible; } } },
    };
    return table;
}

} // namespace

class TestStoredEdits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void editMarksModifiedAndSurvivesCloseAndReopen_data();
    void editMarksModifiedAndSurvivesCloseAndReopen();
    void actionsThatChangeNothingKeepTheMark();

private:
    // Saves the active project as "Show.tarvek" in the folder; unmodified after.
    void saveFirst(ZynHomePage& window);

    std::unique_ptr<FakeMessageHandler> m_messages;
    // Deleted with its contents when the test object goes.
    QTemporaryDir m_folder;
    // The file chooser handler gives this path to save and open alike, which is how the reopened
    // file is the one just saved.
    QString m_path;
    // The questions asked since init(), in order. Its size tells whether closing asked at all.
    QList<ZynChoiceBox::Request> m_questions;
    SharedMainWindow m_shared;
};

// One window for every test (m_shared): each starts from its Close All.
void TestStoredEdits::initTestCase()
{
    StartMainWindowTestLog();
    StartMainWindowTest(m_messages);
}

void TestStoredEdits::cleanupTestCase()
{
    m_shared.End();
    EndMainWindowTest(m_messages);
}

// Qt Test calls this before each data row, not just once per test function, so no row sees the
// file or the questions of the row before.
void TestStoredEdits::init()
{
    // The handler leaves its place before the next one takes it.
    m_messages.reset();
    // Assigning alone would not do: make_unique constructs the new handler before the assignment
    // destroys the old one, so two would exist at once.
    m_messages = std::make_unique<FakeMessageHandler>();
    m_path = m_folder.filePath(QStringLiteral("Show.tarvek"));
    // A file left by the previous row would let the exists check in saveFirst() pass without a
    // save.
    QFile::remove(m_path);
    m_questions.clear();
    ZynFileChooser::SetHandlerForTesting([this](const ZynFileChooser::Request&) { return m_path; });
    ZynChoiceBox::SetHandlerForTesting([this](const ZynChoiceBox::Request& request) {
        m_questions << request;
        return 0; // Yes
    });
}

void TestStoredEdits::cleanup()
{
    // Both handlers capture `this`, so they must not stay installed beyond the test object.
    ZynFileChooser::SetHandlerForTesting({});
    ZynChoiceBox::SetHandlerForTesting({});
    // These two hold the distance unit outside the project, in a singleton and a static manager.
    // Without the reset the row that picks Feet could change the unit for the rows after it.
    ZynUISettings::GetInstance()->SetDistanceUnit(QStringLiteral("Meters"));
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, QStringLiteral("Meters"));
}

// Gives the project a path and a known unmodified state, so a mark seen later comes from the edit.
// A failing QVERIFY returns from this helper alone: the test counts as failed, but the caller goes
// on.
void TestStoredEdits::saveFirst(ZynHomePage& window)
{
    QVERIFY(window.onActionSaveProjectTriggered());
    QVERIFY(QFile::exists(m_path));
    QVERIFY(!window.GetActiveProject()->IsModified());
}

void TestStoredEdits::editMarksModifiedAndSurvivesCloseAndReopen_data()
{
    // The column carries the name, since the functions of a Case are no type known to QVariant.
    // keys() of a QMap is sorted, so rows run in alphabetical order, not in table order.
    QTest::addColumn<QString>("edit");
    for (const QString& name : cases().keys())
        QTest::newRow(qPrintable(name)) << name;
}

void TestStoredEdits::editMarksModifiedAndSurvivesCloseAndReopen()
{
    QFETCH(QString, edit);
    // value() returns a copy, which the const reference keeps alive to the end of the function. An
    // unknown name would give a Case with an empty `edit`, and calling that throws.
    const Case& c = cases().value(edit);
    ZynHomePage& window = m_shared.Get(*m_messages);
    QVERIFY(ShowMainWindow(window));
    saveFirst(window);
    // Valid up to the close below; after that the active project has to be asked for again.
    ZynProject* project = window.GetActiveProject();

    c.edit(window);
    QVERIFY(project->IsModified());
    window.GetForm()->actionClose_Project->trigger();
    // The question is asked and answered inside trigger(), so it is already recorded here.
    QCOMPARE(m_questions.size(), 1);
    QCOMPARE(m_questions.first().title, QStringLiteral("Close project"));
    // A new, never saved project takes its place (the closed one's address
    // may well be reused for it).
    QVERIFY(window.GetActiveProject()->GetLastSavedPath().isEmpty());
    // An empty std::function tests false. The generator level row ends here, with the mark and the
    // question shown.
    if (!c.stored)
        return;

    window.GetForm()->actionOpen_Project->trigger();
    // Loading runs in a thread. The macro keeps the event loop going until the thread pointer is
    // null, and fails after 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);
    // Shows that the file's project is active, not the new one that replaced the closed project,
    // before the edit is looked for in it.
    QCOMPARE(window.GetActiveProject()->GetProjectName(), QStringLiteral("Show"));
    QVERIFY(c.stored(*window.GetActiveProject()));
    // Loading sets the same values an edit does, yet must leave the project unmodified.
    QVERIFY(!window.GetActiveProject()->IsModified());
}

void TestStoredEdits::actionsThatChangeNothingKeepTheMark()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    QVERIFY(ShowMainWindow(window));
    saveFirst(window);
    ZynProject* project = window.GetActiveProject();

    propertiesOk(window, [](Ui_ZynProjectProperties&) {});
    QVERIFY(!project->IsModified());
    applyPreferences(preferences(window));
    QVERIFY(!project->IsModified());
    // The voltage already shown, chosen again.
    QComboBox* voltage = window.GetToolBar()->electricalConsumption;
    // QComboBox emits no index change when the index stays the same, so nothing connected to it
    // runs.
    voltage->setCurrentIndex(voltage->currentIndex());
    QVERIFY(!project->IsModified());
    window.GetForm()->actionClose_Project->trigger();
    // An unmodified project closes without a question, which also proves that none of the three
    // actions above asked one.
    QVERIFY(m_questions.isEmpty());

    // An edit made before is not cleared by an empty one.
    project = window.GetActiveProject();
    // Set by hand on the project that replaced the closed one, so the OK below is the one step
    // that could clear it.
    project->SetModified(true);
    propertiesOk(window, [](Ui_ZynProjectProperties&) {});
    QVERIFY(project->IsModified());
}

int main(int argc, char** argv)
{
    // The format and the context sharing must be set before the QApplication exists. QTEST_MAIN
    // would construct it first, hence the main written out here.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestStoredEdits test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storededits.moc"
