// The Insert Processor window as the user drives it: the offered types, the
// proposed names across insertions, the reported pair, the keys that insert,
// what closing resets and dragging the window by its body.
#include "ProcessorDialogProject.h"

#include "dialogs/processors/ZynProcessorInsert.h"
#include "processors/model/ZynProcessorTypes.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "ui_ZynProcessorInsert.h"
#include "widgets/ZynCustomComboBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Drives a ZynProcessorInsert window through its widgets and checks what it shows, what it emits
// and how it moves the project's processor counter. init() builds a message handler, a project and
// a window for each test, and records both of the window's signals as text in m_emitted, so a test
// can compare contents and order in one step. The tests reach the widgets through the window's ui
// pointer and read the counter from the project. A test may drop m_project to see the window
// without one; cleanup() copes with that.
class TestProcessorInsert : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first init(). m_appData belongs to the test object, so the directory
    // outlasts every test that follows.
    void initTestCase() { PrepareProcessorDialogServices(m_appData); }
    void init();
    void cleanup();

    void offersTheEightDeviceTypes();
    void proposalsFollowTheProjectCounter();
    void advanceWithoutTypeChange();
    void insertReportsTrimmedPairThenPrediction();
    void keysThatInsert_data();
    void keysThatInsert();
    void closingResetsTypeUnlessInserted();
    void leftButtonDragsTheWindow();

private:
    QStringList typeItems() const;
    // Each emission as "insert:<type>|<name>" or "predict:<flag>", in order.
    QStringList m_emitted;
    QTemporaryDir m_appData;
    std::unique_ptr<ScriptedMessageHandler> m_messages;
    std::unique_ptr<ProcessorDialogProject> m_project;
    std::unique_ptr<ZynProcessorInsert> m_window;
};

void TestProcessorInsert::init()
{
    // The handler and the project exist before the window is constructed, because the window
    // already proposes a name by the time a test starts.
    m_messages = std::make_unique<ScriptedMessageHandler>();
    m_project = std::make_unique<ProcessorDialogProject>();
    m_window = std::make_unique<ZynProcessorInsert>();
    // One test object serves all tests, so entries of the previous test would otherwise still be
    // here.
    m_emitted.clear();
    connect(m_window.get(), &ZynProcessorInsert::insertSignalProcessor, this,
        [this](const QString& type, const QString& name) { m_emitted << "insert:" + type + "|" + name; });
    // The flag is formatted as a number, so false is recorded as "predict:0".
    connect(m_window.get(), &ZynProcessorInsert::procInsertedFromInsertMicMenu, this,
        [this](bool predict) { m_emitted << QStringLiteral("predict:%1").arg(predict); });
}

void TestProcessorInsert::cleanup()
{
    // Reverse order of init(): the window goes while its project and the message handler still
    // exist. Resetting a pointer that a test has already emptied does nothing.
    m_window.reset();
    m_project.reset();
    m_messages.reset();
}

QStringList TestProcessorInsert::typeItems() const
{
    QStringList items;
    for (int i = 0; i < m_window->ui->typeList->count(); ++i)
        items << m_window->ui->typeList->itemText(i);
    return items;
}

void TestProcessorInsert::offersTheEightDeviceTypes()
{
    // The list must equal the first eight type names in the same order, so a new type placed among
    // them in TypeNames() also changes what this window offers.
    QCOMPARE(typeItems(), ZynProcessorTypes::TypeNames().mid(0, 8));
    QCOMPARE(typeItems().first(), QStringLiteral("Marrick 408"));
    QCOMPARE(typeItems().last(), QStringLiteral("ALDREN 816 AES"));
    // The default is neither the first nor the last entry; the closing and advancing tests rely on
    // this type.
    QCOMPARE(m_window->ui->typeList->currentText(), QStringLiteral("ALDREN 816"));
    QCOMPARE(m_window->ui->processorName->text(), QStringLiteral("ALDREN 816 1"));
    QCOMPARE(m_window->ui->processorName->maxLength(), 50);
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(m_window->minimumSize(), QSize(641, 309));
    QCOMPARE(m_window->maximumSize(), QSize(641, 309));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Insert Processor"));
    // Filling the list touches no project.
    QCOMPARE(m_project->project()->GetProcessorCount(), 0);
}

void TestProcessorInsert::proposalsFollowTheProjectCounter()
{
    ZynProject* project = m_project->project();
    m_window->ui->typeList->setCurrentText(QStringLiteral("ALDREN 408"));
    QCOMPARE(m_window->ui->processorName->text(), QStringLiteral("ALDREN 408 1"));
    // Choosing a type lifts a counter of 0 to 1. With the counter at 0 or 1 the proposal ends in
    // 1, and from there on it ends in the counter itself.
    QCOMPARE(project->GetProcessorCount(), 1);

    // The first insertion sends the list back to the default type.
    m_window->AdvanceProposedName();
    // Advancing counts 1 up to 2, and the new proposal takes that number.
    QCOMPARE(project->GetProcessorCount(), 2);
    QCOMPARE(m_window->ui->typeList->currentText(), QStringLiteral("ALDREN 816"));
    QCOMPARE(m_window->ui->processorName->text(), QStringLiteral("ALDREN 816 2"));

    // Later ones keep the type last chosen.
    m_window->ui->typeList->setCurrentText(QStringLiteral("Marrick 616"));
    // A type change past the first one swaps the type in the name but leaves the counter at 2.
    QCOMPARE(m_window->ui->processorName->text(), QStringLiteral("Marrick 616 2"));
    m_window->AdvanceProposedName();
    QCOMPARE(project->GetProcessorCount(), 3);
    QCOMPARE(m_window->ui->typeList->currentText(), QStringLiteral("Marrick 616"));
    QCOMPARE(m_window->ui->processorName->text(), QStringLiteral("Marrick 616 3"));

    // Without a project nothing moves.
    m_project.reset();
    m_window->AdvanceProposedName();
    m_window->ui->typeList->setCurrentText(QStringLiteral("Ostrel 616"));
    // The list does move to "Ostrel 616", but the name field keeps its last proposal because there
    // is no counter to number a new one.
    QCOMPARE(m_window->ui->processorName->text(), QStringLiteral("Marrick 616 3"));
}

void TestProcessorInsert::advanceWithoutTypeChange()
{
    // The list already stands on the default type, so going back to it changes no text. The name
    // must still move on from "ALDREN 816 1" to "ALDREN 816 2".
    m_window->AdvanceProposedName();
    QCOMPARE(m_project->project()->GetProcessorCount(), 2);
    QCOMPARE(m_window->ui->typeList->currentText(), QStringLiteral("ALDREN 816"));
    QCOMPARE(m_window->ui->processorName->text(), QStringLiteral("ALDREN 816 2"));
}

void TestProcessorInsert::insertReportsTrimmedPairThenPrediction()
{
    m_window->show();
    m_window->ui->processorName->setText(QStringLiteral("  My  Proc  "));
    QTest::mouseClick(m_window->ui->insertButton, Qt::LeftButton);
    // Blanks at both ends are cut while the double blank inside the name stays. The pair has to
    // arrive before the prediction flag.
    QCOMPARE(m_emitted, QStringList({ "insert:ALDREN 816|My  Proc", "predict:0" }));
    // The window leaves closing to the main window.
    QVERIFY(m_window->isVisible());
}

void TestProcessorInsert::keysThatInsert_data()
{
    // Key and modifiers travel as plain ints and are cast back to the Qt types in
    // keysThatInsert().
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<int>("insertions");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << 1;
    // The keypad key arrives with KeypadModifier set, so a check for "no modifiers at all" would
    // wrongly refuse it.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << 1;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true << 0;
    QTest::newRow("Shift+keypad Enter")
        << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier) << true << 0;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << 0;
    QTest::newRow("Return, no project") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << 0;
}

void TestProcessorInsert::keysThatInsert()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, withProject);
    QFETCH(int, insertions);
    if (!withProject)
        m_project.reset();
    m_window->show();
    QSignalSpy inserted(m_window.get(), &ZynProcessorInsert::insertSignalProcessor);
    // On the window and on its focused default button alike.
    for (QWidget* target :
        { static_cast<QWidget*>(m_window.get()), static_cast<QWidget*>(m_window->ui->insertButton) })
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Each key is pressed once per target, so one expected insertion gives 2 signals. The exact
    // count also catches a press on the button being handled a second time by the window.
    QCOMPARE(inserted.count(), 2 * insertions);
}

void TestProcessorInsert::closingResetsTypeUnlessInserted()
{
    QComboBox* types = m_window->ui->typeList;
    m_window->show();
    types->setCurrentText(QStringLiteral("Marrick 408"));
    m_window->close();
    // Closing without an insertion puts the default type back.
    QCOMPARE(types->currentText(), QStringLiteral("ALDREN 816"));

    // The main window closes it after an insertion: the type stays.
    m_window->show();
    types->setCurrentText(QStringLiteral("ALDREN 408"));
    QTest::mouseClick(m_window->ui->insertButton, Qt::LeftButton);
    m_window->close();
    QCOMPARE(types->currentText(), QStringLiteral("ALDREN 408"));
    // ... and once only: the next title-bar close resets again.
    m_window->show();
    m_window->close();
    QCOMPARE(types->currentText(), QStringLiteral("ALDREN 816"));

    m_window->show();
    types->setCurrentText(QStringLiteral("Ostrel 616"));
    // Cancel hides the window and resets the type just as closing it does.
    QTest::mouseClick(m_window->ui->cancelButton, Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(types->currentText(), QStringLiteral("ALDREN 816"));
    // Only the one insertion reported anything.
    QCOMPARE(m_emitted.size(), 2);
}

void TestProcessorInsert::leftButtonDragsTheWindow()
{
    m_window->show();
    m_window->move(100, 100);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The window system may apply a move late, so the position is polled before it is taken as the
    // starting point.
    QTRY_COMPARE(m_window->pos(), QPoint(100, 100));
    const QPoint start = m_window->pos();
    // Sends the event to the central widget with a global position worked out from where the
    // window stands at that moment.
    auto send
        = [this](QEvent::Type type, const QPoint& local, Qt::MouseButton button, Qt::MouseButtons held) {
              QMouseEvent event(type, local, m_window->mapToGlobal(local), button, held, Qt::NoModifier);
              QApplication::sendEvent(m_window->centralWidget(), &event);
          };
    // The body passes the press up to the window.
    send(QEvent::MouseButtonPress, QPoint(40, 40), Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, QPoint(90, 70), Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, QPoint(90, 70), Qt::RightButton, Qt::NoButton);
    // A position that must not change gives nothing to poll for, so the test waits a fixed time
    // for a stray move to show.
    QTest::qWait(50);
    QCOMPARE(m_window->pos(), start);

    send(QEvent::MouseButtonPress, QPoint(40, 40), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(90, 70), Qt::NoButton, Qt::LeftButton);
    // From (40, 40) to (90, 70) the pointer travels (50, 30), so the window goes from (100, 100)
    // to (150, 130).
    QTRY_COMPARE(m_window->pos(), start + QPoint(50, 30));
    send(QEvent::MouseButtonRelease, QPoint(90, 70), Qt::LeftButton, Qt::NoButton);
    const QPoint dropped = m_window->pos();
    send(QEvent::MouseMove, QPoint(120, 90), Qt::NoButton, Qt::NoButton);
    QTest::qWait(50);
    QCOMPARE(m_window->pos(), dropped);

    // The type list's pop-up ends a drag that never sees its release.
    send(QEvent::MouseButtonPress, QPoint(40, 40), Qt::LeftButton, Qt::LeftButton);
    // Emitted by hand in place of opening the pop-up. The following move still reports the left
    // button as held, yet the window has to stay.
    emit m_window->ui->typeList->highlighted(QStringLiteral("ALDREN 408"));
    send(QEvent::MouseMove, QPoint(90, 70), Qt::NoButton, Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(m_window->pos(), dropped);
}

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestProcessorInsert)
#include "tst_processorinsert.moc"
