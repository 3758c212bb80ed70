// The shared test seams: the scripted message handler on the facade, the
// choice box of the main window and the file chooser, each with its real
// dialog driven through the event loop.
#include "main/ZynChoiceBox.h"
#include "main/ZynFileChooser.h"
#include "tests/support/ScriptedMessageHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QtTest>

#include <functional>

class TestSeams : public QObject
{
    Q_OBJECT
private slots:
    void scriptedHandlerAnswersInOrder();
    void choiceBoxReturnsTheButtonIndex();
    void choiceBoxHandlerReplacesTheBox();
    void defaultSuffix_data();
    void defaultSuffix();
    void saveDialogTakesTheSuffixFromTheFilter();
};

namespace {
// Runs `act` on the modal widget once the dialog's own loop runs.
void whenModal(std::function<void(QWidget*)> act)
{
    // Call this before the blocking call: the zero timer fires only once an event loop runs, which
    // is the dialog's. `act` is copied, since whenModal() has returned by then.
    QTimer::singleShot(0, qApp, [act] {
        // Keeps processing events until the dialog has become modal. If it never does, the lambda
        // returns here and `act` is not run.
        QTRY_VERIFY(QApplication::activeModalWidget());
        act(QApplication::activeModalWidget());
    });
}
} // namespace

void TestSeams::scriptedHandlerAnswersInOrder()
{
    // Constructing the handler installs it, so instance() below must be called after this line.
    ScriptedMessageHandler messages;
    messages.answers = { ZYN_RESPONSE_YES, ZYN_RESPONSE_NO };
    ZynMessageHandler* facade = ZynMessageHandler::instance();
    facade->ShowMessage(ZYN_MESSAGE_QUESTION, "First?", "Q", -1);
    QCOMPARE(facade->GetReply(), ZYN_RESPONSE_YES);
    facade->ShowMessageWithId(7, ZYN_MESSAGE_WARNING, "Note", QString(), 3000);
    // Only questions use up an answer. The warning in between leaves the earlier YES in place, and
    // the scripted NO waits for the second question.
    QCOMPARE(facade->GetReply(), ZYN_RESPONSE_YES);
    facade->ShowMessage(ZYN_MESSAGE_QUESTION, "Second?", "Q", -1);
    QCOMPARE(facade->GetReply(), ZYN_RESPONSE_NO);
    // Script used up: the reply stays as set.
    messages.reply = ZYN_RESPONSE_YES;
    facade->ShowMessage(ZYN_MESSAGE_QUESTION, "Third?", "Q", -1);
    QCOMPARE(facade->GetReply(), ZYN_RESPONSE_YES);
    QCOMPARE(messages.texts(), QStringList({ "First?", "Note", "Second?", "Third?" }));
    QCOMPARE(messages.messages[1].id, 7);
    QCOMPARE(messages.messages[1].timeout, 3000);
    // A message shown without an id is recorded with -1.
    QCOMPARE(messages.messages[0].id, -1);
}

void TestSeams::choiceBoxReturnsTheButtonIndex()
{
    // The result is the position in this list (Save 0, Discard 1, Cancel 2), whatever order the
    // platform gives the buttons on screen.
    const ZynChoiceBox::Request request { QMessageBox::Warning, "Unsaved", "<b>Project</b> changed",
        { { "Save", QMessageBox::AcceptRole }, { "Discard", QMessageBox::DestructiveRole },
            { "Cancel", QMessageBox::RejectRole } } };
    QStringList seen;
    whenModal([&seen](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        // Plain text keeps markup in a message from being interpreted: "<b>Project</b>" must
        // appear with its tags.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        seen << box->windowTitle() << box->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == "Discard")
                button->click();
    });
    QCOMPARE(ZynChoiceBox::Ask(request), 1);
    QCOMPARE(seen, QStringList({ "Unsaved", "<b>Project</b> changed" }));

    // Escape picks the button with the reject role, here Cancel at index 2.
    whenModal([](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Escape); });
    QCOMPARE(ZynChoiceBox::Ask(request), 2);
}

void TestSeams::choiceBoxHandlerReplacesTheBox()
{
    QString asked;
    ZynChoiceBox::SetHandlerForTesting([&asked](const ZynChoiceBox::Request& request) {
        asked = request.text;
        // The handler's value is returned as the answer: two buttons give 2 - 1 = 1.
        return request.buttons.size() - 1;
    });
    QCOMPARE(ZynChoiceBox::Ask({ QMessageBox::Question, "T", "Which?",
                 { { "A", QMessageBox::YesRole }, { "B", QMessageBox::NoRole } } }),
        1);
    QCOMPARE(asked, QString("Which?"));
    // The handler refers to the local `asked`, so it is removed before that goes out of scope.
    ZynChoiceBox::SetHandlerForTesting({});
}

// The suffix comes from the first pattern of the first filter: "(*.xlsx *.xls)" gives "xlsx", and
// of PNG and JPEG the first gives "png". A bare "*" has no extension and gives an empty suffix, as
// does an empty filter.
void TestSeams::defaultSuffix_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("project") << "Tarvek 3D Project (*.tarvek)"
                             << "tarvek";
    QTest::newRow("first of several") << "Workbook (*.xlsx *.xls)"
                                      << "xlsx";
    QTest::newRow("first filter") << "PNG (*.png);;JPEG (*.jpg)"
                                  << "png";
    QTest::newRow("any file") << "All files (*)"
                              << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSeams::defaultSuffix()
{
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QCOMPARE(ZynFileChooser::DefaultSuffix(filter), suffix);
}

void TestSeams::saveDialogTakesTheSuffixFromTheFilter()
{
    QString suffix;
    whenModal([&suffix](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY(dialog);
        // Read while the dialog is still open. Rejecting it then ends the blocking call, which
        // must return an empty name.
        suffix = dialog->defaultSuffix();
        dialog->reject();
    });
    QCOMPARE(
        ZynFileChooser::GetSaveFileName(nullptr, "Save", QDir::tempPath(), "Tarvek 3D Project (*.tarvek)"),
        QString());
    QCOMPARE(suffix, QString("tarvek"));

    // Answers only in Open mode, so getting "/a.tarvek" back also proves that GetOpenFileName
    // sends that mode.
    ZynFileChooser::SetHandlerForTesting([](const ZynFileChooser::Request& request) {
        return request.mode == ZynFileChooser::Mode::Open ? "/a.tarvek" : "";
    });
    QCOMPARE(ZynFileChooser::GetOpenFileName(nullptr, "Open", QString(), "*.tarvek"), QString("/a.tarvek"));
    ZynFileChooser::SetHandlerForTesting({});
}

QTEST_MAIN(TestSeams)
#include "tst_seams.moc"
