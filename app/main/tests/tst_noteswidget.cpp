// The notes field: at most three laid-out lines however the text arrives,
// the cursor at the end after a cut, and one textEdited per edit session.
#include "main/ZynNotesWidget.h"

#include <QFocusEvent>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

class TestNotesWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedFourthLineIsDropped();
    void longPasteKeepsTheLongestFittingPrefix();
    void setTextKeepsThreeLines();
    void hiddenFieldKeepsTheWholeNoteUntilShown_data();
    void hiddenFieldKeepsTheWholeNoteUntilShown();
    void textEditedOncePerEditedFocus();

private:
    // Measures a text the way the field does: its own font, and its text width less the margin on
    // both sides. A width of 280 with a margin of 4, for instance, leaves 272 for the text.
    int lines(const QString& text) const
    {
        const QTextDocument* document = m_field->document();
        return ZynNotesWidget::LaidOutLines(
            text, document->defaultFont(), document->textWidth() - 2 * document->documentMargin());
    }
    // Delivers the event straight to the field, so the tests do not depend on the window system
    // giving the window focus.
    void focus(QEvent::Type type)
    {
        QFocusEvent event(type, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(m_field, &event);
    }

    ZynNotesWidget* m_notes = nullptr;
    QTextEdit* m_field = nullptr;
};

void TestNotesWidget::init()
{
    m_notes = new ZynNotesWidget(nullptr);
    m_notes->resize(300, 200);
    m_notes->show();
    // The three-line limit needs a laid-out width, which the field has once it is on screen. The
    // check on textWidth() below makes sure of it.
    QVERIFY(QTest::qWaitForWindowExposed(m_notes));
    m_field = m_notes->findChild<QTextEdit*>("textEdit");
    QVERIFY(m_field);
    QVERIFY(m_field->document()->textWidth() > 50);
}

// The field is a child of the notes widget and is deleted with it; m_field is set again by the
// next init().
void TestNotesWidget::cleanup()
{
    delete m_notes;
    m_notes = nullptr;
}

void TestNotesWidget::typedFourthLineIsDropped()
{
    m_notes->setText(QStringLiteral("one\ntwo\nthree"));
    m_field->moveCursor(QTextCursor::End);
    // Return would open a fourth, empty line. The text must stay as it was, with the cursor after
    // its last character.
    QTest::keyClick(m_field, Qt::Key_Return);
    QCOMPARE(m_notes->text(), QStringLiteral("one\ntwo\nthree"));
    QCOMPARE(m_field->textCursor().position(), m_notes->text().size());
    // A long line wraps and counts by its laid-out lines.
    m_notes->setText(QStringLiteral("one\ntwo"));
    m_field->moveCursor(QTextCursor::End);
    QTest::keyClick(m_field, Qt::Key_Return);
    QTest::keyClicks(m_field, QString(200, QLatin1Char('x')));
    QVERIFY(m_notes->text().startsWith(QStringLiteral("one\ntwo\nx")));
    // "one\ntwo\n" is 8 characters long, so anything below 208 shows that some of the 200 typed
    // letters were dropped once the third line was full.
    QVERIFY(m_notes->text().size() < 8 + 200);
    QCOMPARE(lines(m_notes->text()), 3);
}

void TestNotesWidget::longPasteKeepsTheLongestFittingPrefix()
{
    QString text;
    // Five characters at a time reach 50000 exactly; the truncation matters if either the word or
    // the length is changed.
    while (text.size() < 50000)
        text += QStringLiteral("word ");
    text.truncate(50000);
    m_field->textCursor().insertText(text);
    const QString kept = m_notes->text();
    QVERIFY(!kept.isEmpty());
    QVERIFY(text.startsWith(kept));
    QVERIFY(lines(kept) <= 3);
    // One more character would already need a fourth line, which proves that no longer beginning
    // of the text would have fitted.
    QVERIFY(lines(text.left(kept.size() + 1)) > 3);
    QCOMPARE(m_field->textCursor().position(), kept.size());
}

void TestNotesWidget::setTextKeepsThreeLines()
{
    m_notes->setText(QStringLiteral("1\n2\n3\n4\n5"));
    QCOMPARE(m_notes->text(), QStringLiteral("1\n2\n3"));
}

void TestNotesWidget::hiddenFieldKeepsTheWholeNoteUntilShown_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("shown");
    const QString fits = QStringLiteral("Stage left hang: check the rear pickup chain and the "
                                        "motor numbering before the afternoon soundcheck.");
    // Each row gives the note as set and as expected on screen. The first must survive being shown
    // unchanged at the width used below, the second loses its last two lines.
    QTest::newRow("fits when shown") << fits << fits;
    QTest::newRow("too long when shown") << QStringLiteral("1\n2\n3\n4\n5") << QStringLiteral("1\n2\n3");
}

void TestNotesWidget::hiddenFieldKeepsTheWholeNoteUntilShown()
{
    QFETCH(QString, note);
    QFETCH(QString, shown);
    // Built but never shown: the field has no laid-out width yet.
    ZynNotesWidget notes;
    notes.setText(note);
    // Without a width the lines cannot be counted, so nothing may be cut yet; cutting now could
    // lose text that fits later.
    QCOMPARE(notes.text(), note);

    notes.resize(400, 200);
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    QCOMPARE(notes.text(), shown);
    const QTextDocument* document = notes.findChild<QTextEdit*>("textEdit")->document();
    QVERIFY(ZynNotesWidget::LaidOutLines(
                shown, document->defaultFont(), document->textWidth() - 2 * document->documentMargin())
        <= ZynNotesWidget::MaxLines);
}

void TestNotesWidget::textEditedOncePerEditedFocus()
{
    m_notes->setText(QStringLiteral("old"));
    QSignalSpy edited(m_notes, &ZynNotesWidget::textEdited);
    // Gaining and losing focus without typing is no edit and must not be reported.
    focus(QEvent::FocusIn);
    focus(QEvent::FocusOut);
    QCOMPARE(edited.count(), 0);

    focus(QEvent::FocusIn);
    // Two key presses in one session are reported once, when focus leaves the field.
    QTest::keyClicks(m_field, QStringLiteral("er"));
    focus(QEvent::FocusOut);
    QCOMPARE(edited.count(), 1);
    // The report must not be repeated for the earlier edit, so the total stays at 1.
    focus(QEvent::FocusIn);
    focus(QEvent::FocusOut);
    QCOMPARE(edited.count(), 1);
}

QTEST_MAIN(TestNotesWidget)
#include "tst_noteswidget.moc"
