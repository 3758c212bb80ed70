// The project-properties window driven through its widgets.
#include "common/ZynUISettings.h"
#include "main/ZynProjectProperties.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "panels/ZynCalendar.h"
#include "tests/support/ProjectTestFakes.h"
#include "widgets/ZynCustomComboBox.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

// Opens the project-properties window on the active project, works its fields and buttons, and
// checks what reaches the project, the UI settings and the emitted signals. Each test builds its
// own window, while init() and cleanup() give it a project manager holding one new project and a
// handler that records messages. The main window is absent, so a test that needs a project made on
// OK connects its own code to createNewProj. Modes are set before show(), because showing the
// window ties it to the project that is active at that moment.
class TestProjectProperties : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void titleIsCappedAt80();
    void blankTitleDisablesOkButReturnStores();
    void emptyTitleIsRefused();
    void newProjectOrderAndUnit();
    void okStoresIntoTheShownProject();
    void editingKeepsTheUnit();
    void cancelPaths_data();
    void cancelPaths();
    void dateAndRevert();
    void fieldKeysMoveOn();

private:
    // Asks the manager on every call, so the answer changes once a project is created or closed.
    // Tests that care about one particular project keep its pointer from before the change.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestProjectProperties::init()
{
    // Closing everything first makes the project created next the only one, with the default title
    // "Unnamed" that several tests compare against.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ZynProjectManager::GetInstance()->CreateProject(QString());
    // cleanup() has already dropped the previous handler, so no two of them exist at once.
    m_messages = std::make_unique<FakeMessageHandler>();
}

void TestProjectProperties::cleanup()
{
    m_messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestProjectProperties::titleIsCappedAt80()
{
    ZynProjectProperties window;
    window.show();
    QTextEdit* title = window.Form().title_textEdit;
    // One short of the limit: the typed "b" becomes character 80 and is kept, while "c" would be
    // number 81 and is refused.
    title->setPlainText(QString(79, QLatin1Char('a')));
    title->setFocus();
    // setPlainText() leaves the cursor at the start, so without this the letter would be typed in
    // front of the text.
    title->moveCursor(QTextCursor::End);
    QTest::keyClicks(title, QStringLiteral("b"));
    QCOMPARE(title->toPlainText(), QString(79, QLatin1Char('a')) + QLatin1Char('b'));
    QTest::keyClicks(title, QStringLiteral("c"));
    QCOMPARE(title->toPlainText().size(), 80);
    QVERIFY(!title->toPlainText().contains(QLatin1Char('c')));
    // The refused key must not move the cursor either; restoring the text with setPlainText()
    // alone would send it back to 0.
    QCOMPARE(title->textCursor().position(), 80);

    // The hidden trigger rewrites the notes field only.
    title->setPlainText(QStringLiteral("QSBrandle2864"));
    QCOMPARE(window.Form().notes_textEdit->toPlainText(),
        QStringLiteral("Just what do you think you're doing, Corwin?"));
    // One character less no longer matches, yet the notes keep their text: the rewrite is not
    // undone when the title changes again.
    title->setPlainText(QStringLiteral("QSBrandle286"));
    QCOMPARE(window.Form().notes_textEdit->toPlainText(),
        QStringLiteral("Just what do you think you're doing, Corwin?"));
}

void TestProjectProperties::blankTitleDisablesOkButReturnStores()
{
    ZynProjectProperties window;
    window.show();
    // Three spaces count as blank for the button but not as an empty title. That is why the Return
    // path below stores them, untrimmed and without an error message.
    window.Form().title_textEdit->setPlainText(QStringLiteral("   "));
    QVERIFY(!window.Form().okBtn->isEnabled());
    QSignalSpy ok(&window, &ZynProjectProperties::okButtonClicked);
    window.Form().cancelBtn->setFocus();
    // Return means OK for the whole window, even with the focus on Cancel and the OK button
    // disabled.
    QTest::keyClick(window.Form().cancelBtn, Qt::Key_Return);
    QCOMPARE(ok.count(), 1);
    QCOMPARE(project()->GetProperties()->projectTitle, QStringLiteral("   "));
    QVERIFY(!window.isVisible());
    QVERIFY(m_messages->messages.empty());
}

void TestProjectProperties::emptyTitleIsRefused()
{
    ZynProjectProperties window;
    window.show();
    window.Form().title_textEdit->clear();
    QSignalSpy ok(&window, &ZynProjectProperties::okButtonClicked);
    // The slot is called directly, so the check for an empty title is reached whether or not the
    // button is enabled.
    window.on_okBtn_clicked();
    QCOMPARE(m_messages->texts(), QStringList { QStringLiteral("Project name cannot be empty") });
    QCOMPARE(m_messages->messages.front().type, ZYN_MESSAGE_ERROR);
    // A refusal leaves the window open for a correction, emits nothing and keeps the stored title.
    QVERIFY(window.isVisible());
    QCOMPARE(ok.count(), 0);
    QCOMPARE(project()->GetProperties()->projectTitle, QStringLiteral("Unnamed"));
}

// The main window creates the project on createNewProj; the fields must land
// in that new project, with the chosen unit.
void TestProjectProperties::newProjectOrderAndUnit()
{
    ZynProjectProperties window;
    QStringList order;
    ZynProject* first = project();
    // Stands in for the main window. It notes the active project's title before creating the new
    // one, so "create:Unnamed" proves that the fields had not yet been written to the old project
    // when the signal came.
    connect(&window, &ZynProjectProperties::createNewProj, &window, [&] {
        order << QStringLiteral("create:") + project()->GetProperties()->projectTitle;
        ZynProjectManager::GetInstance()->CreateProject(QString());
    });
    connect(&window, &ZynProjectProperties::okButtonClicked, &window,
        [&](bool mode) { order << QStringLiteral("ok:%1").arg(mode); });
    connect(&window, &ZynProjectProperties::onDisableEditMenuTabs, &window,
        [&] { order << QStringLiteral("edit"); });
    window.SetNewProjectMode(true);
    window.SetCreateProjectOnOk(true);
    window.show();
    QVERIFY(window.Form().distanceUnitRow->isVisible());
    QVERIFY(!window.Form().creationTimeRow->isVisible());
    QCOMPARE(window.Form().title_textEdit->toPlainText(), QStringLiteral("Unnamed"));
    window.Form().title_textEdit->setPlainText(QStringLiteral("Road"));
    window.Form().distanceUnitValue->setCurrentText(QStringLiteral("Feet"));
    QTest::mouseClick(window.Form().okBtn, Qt::LeftButton);

    // The creation has to come first, since the values are stored in the project it makes. The
    // flag passed with okButtonClicked prints as 1 for new-project mode.
    QCOMPARE(order, (QStringList { "create:Unnamed", "ok:1", "edit" }));
    QVERIFY(project() != first);
    QCOMPARE(first->GetProperties()->projectTitle, QStringLiteral("Unnamed"));
    QCOMPARE(project()->GetProperties()->projectTitle, QStringLiteral("Road"));
    QCOMPARE(project()->GetSettings()->distanceUnit, QStringLiteral("Feet"));
    // The chosen unit goes to two places: the new project's settings and the UI settings.
    QCOMPARE(ZynUISettings::GetInstance()->getDistanceUnit(), QStringLiteral("Feet"));
    // The request to create a project is used up by one OK, so a caller has to set it again before
    // the next new project.
    QVERIFY(!window.IsCreateProjectOnOk());
}

// The window is not modal: OK stores into the project it was shown for, or
// nowhere once that project is closed or no new project was made.
void TestProjectProperties::okStoresIntoTheShownProject()
{
    ZynProjectManager* projects = ZynProjectManager::GetInstance();
    ZynProject* shown = project();
    ZynProjectProperties window;
    window.show();
    // Makes another project active while the window is open, so storing into the active project
    // would put "Hall" in the wrong place.
    projects->CreateProject(QString());
    ZynProject* other = project();
    QVERIFY(other != shown);
    window.Form().title_textEdit->setPlainText(QStringLiteral("Hall"));
    QTest::mouseClick(window.Form().okBtn, Qt::LeftButton);
    QCOMPARE(shown->GetProperties()->projectTitle, QStringLiteral("Hall"));
    QCOMPARE(other->GetProperties()->projectTitle, QStringLiteral("Unnamed"));

    // Shown for the second project, which is closed before OK.
    window.show();
    window.Form().venue_textEdit->setPlainText(QStringLiteral("Arena"));
    // With an empty name the active project is closed, as the next check confirms. The pointer
    // other must not be used from here on.
    projects->CloseProject(QString(), false);
    QCOMPARE(project(), shown);
    QSignalSpy ok(&window, &ZynProjectProperties::okButtonClicked);
    QTest::mouseClick(window.Form().okBtn, Qt::LeftButton);
    // The signal is still sent although nothing is stored, so receivers cannot take it as proof of
    // a change.
    QCOMPARE(ok.count(), 1);
    QVERIFY(shown->GetProperties()->venue.isEmpty());

    // New project refused by the main window: nothing is stored.
    window.SetNewProjectMode(true);
    window.SetCreateProjectOnOk(true);
    window.show();
    window.Form().title_textEdit->setPlainText(QStringLiteral("Refused"));
    window.Form().distanceUnitValue->setCurrentText(QStringLiteral("Inches"));
    // Nothing but this spy listens to createNewProj, so no project appears, just as when the main
    // window refuses one. The window must notice that and not fall back on the project that was
    // already there.
    QSignalSpy created(&window, &ZynProjectProperties::createNewProj);
    QTest::mouseClick(window.Form().okBtn, Qt::LeftButton);
    QCOMPARE(created.count(), 1);
    QCOMPARE(shown->GetProperties()->projectTitle, QStringLiteral("Hall"));
    QVERIFY(shown->GetSettings()->distanceUnit != QStringLiteral("Inches"));
}

void TestProjectProperties::editingKeepsTheUnit()
{
    // Set before the window is shown, since the fields are filled from the project.
    project()->GetSettings()->distanceUnit = QStringLiteral("Feet");
    project()->GetProperties()->venue = QStringLiteral("Arena");
    ZynProjectProperties window;
    window.SetNewProjectMode(false);
    window.show();
    QVERIFY(!window.Form().distanceUnitRow->isVisible());
    QVERIFY(window.Form().lastSaveVersionRow->isVisible());
    QCOMPARE(window.Form().venue_textEdit->toPlainText(), QStringLiteral("Arena"));
    // The row is hidden in this mode, but code can still change the combo box. OK must ignore it
    // and keep "Feet", while the venue edited beside it is stored.
    window.Form().distanceUnitValue->setCurrentText(QStringLiteral("Meters"));
    window.Form().venue_textEdit->setPlainText(QStringLiteral("Hall"));
    QTest::mouseClick(window.Form().okBtn, Qt::LeftButton);
    QCOMPARE(project()->GetSettings()->distanceUnit, QStringLiteral("Feet"));
    QCOMPARE(project()->GetProperties()->venue, QStringLiteral("Hall"));
}

// closeSignals is the expected number of closeButtonClicked signals. Only new-project mode without
// creation on OK gives 1, for Cancel and for closing the window alike; the other two rows give 0.
void TestProjectProperties::cancelPaths_data()
{
    QTest::addColumn<bool>("newMode");
    QTest::addColumn<bool>("createOnOk");
    QTest::addColumn<bool>("byCloseButton");
    QTest::addColumn<int>("closeSignals");
    QTest::newRow("welcome path, Cancel") << true << false << false << 1;
    QTest::newRow("welcome path, window closed") << true << false << true << 1;
    QTest::newRow("after New Project") << true << true << false << 0;
    QTest::newRow("editing") << false << false << false << 0;
}

void TestProjectProperties::cancelPaths()
{
    QFETCH(bool, newMode);
    QFETCH(bool, createOnOk);
    QFETCH(bool, byCloseButton);
    QFETCH(int, closeSignals);
    ZynProjectProperties window;
    QSignalSpy closed(&window, &ZynProjectProperties::closeButtonClicked);
    QSignalSpy created(&window, &ZynProjectProperties::createNewProj);
    window.SetNewProjectMode(newMode);
    window.SetCreateProjectOnOk(createOnOk);
    window.show();
    window.Form().title_textEdit->setPlainText(QStringLiteral("Changed"));
    // close() takes the same route as closing the window by its frame, which does not pass through
    // the Cancel button.
    if (byCloseButton)
        window.close();
    else
        QTest::mouseClick(window.Form().cancelBtn, Qt::LeftButton);
    QCOMPARE(closed.count(), closeSignals);
    // Holds for the row with createOnOk set as well: leaving without OK never asks for a project.
    // The flag is cleared too, so it cannot affect a later OK.
    QCOMPARE(created.count(), 0);
    QVERIFY(!window.isVisible());
    QVERIFY(!window.IsCreateProjectOnOk());
    QCOMPARE(project()->GetProperties()->projectTitle, QStringLiteral("Unnamed"));
}

void TestProjectProperties::dateAndRevert()
{
    project()->GetProperties()->date = QStringLiteral("2020/01/02");
    ZynProjectProperties window;
    window.show();
    // Emitting the calendar's signal by hand replaces picking a day. Month and day are padded to
    // two digits, so 9 March 2026 becomes "2026/03/09".
    emit window.GetCalendar()->dateChanged(QDate(2026, 3, 9));
    QCOMPARE(window.Form().date_textEdit->toPlainText(), QStringLiteral("2026/03/09"));
    QCOMPARE(window.GetSelectedDate(), QStringLiteral("2026/03/09"));
    // Revert brings back the date held by the project, which the picked one had not yet replaced.
    QTest::mouseClick(window.Form().revertBtn, Qt::LeftButton);
    QCOMPARE(window.Form().date_textEdit->toPlainText(), QStringLiteral("2020/01/02"));
}

void TestProjectProperties::fieldKeysMoveOn()
{
    ZynProjectProperties window;
    window.show();
    // QApplication::focusWidget() names a widget only while one of the application's windows is
    // active, so the focus checks have to wait for that.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTextEdit* title = window.Form().title_textEdit;
    title->setFocus();
    const QString before = title->toPlainText();
    // A QTextEdit would normally insert a line break here. The text must stay the same and the
    // focus move from title to venue.
    QTest::keyClick(title, Qt::Key_Return);
    QCOMPARE(title->toPlainText(), before);
    QCOMPARE(QApplication::focusWidget(), window.Form().venue_textEdit);
    // Tab likewise moves on to the designer instead of inserting a tab character.
    QTest::keyClick(window.Form().venue_textEdit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.Form().designer_textEdit);
    // Tab from the notes wraps to the title through the forwarder.
    window.Form().notes_textEdit->setFocus();
    QTest::keyClick(window.Form().notes_textEdit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), title);
}

QTEST_MAIN(TestProjectProperties)
#include "tst_projectproperties.moc"
