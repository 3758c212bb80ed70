// The missing-model replacement dialog on a real project with synthetic
// speaker data, offscreen and without views: the question's texts, OK and
// Cancel, closing, keys, the preview object it leaves in the project, and a
// question asked from another thread through a blocking queued call.
#include "dialogs/loudspeakers/ZynDefaultLSInsert.h"
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"

#include "model/project/ZynModelViewAxisLimits.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QtTest>

#include <vtkActor.h>
#include <vtkWeakPointer.h>

#include <thread>

namespace {

// Asks as the main window's slot does.
class Asker : public QObject
{
    Q_OBJECT
public:
    // Invokable by name, so another thread can reach it through a queued call; it then runs on the
    // thread the Asker lives on.
    Q_INVOKABLE QString ask(QString model)
    {
        ZynDefaultLSInsert* dialog = ZynDefaultLSInsert::GetInstance();
        dialog->ShowPreview();
        dialog->SetMissingModel(model);
        // With a test handler set, run hands the dialog to it in place of a modal loop.
        if (ZynDialogRunner::run(*dialog) == QDialog::Accepted)
            return dialog->GetChosenModel();
        return QString();
    }
};

} // namespace

class TestDefaultLSInsert : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Has to stay the first test, as slots run in declaration order: it checks the combo box
    // before a question has changed its selection.
    void questionAndAnswers();
    void keys();
    void askedFromTheLoadThread();
    void modelNameIsPlainText();
    void previewObjectIsReplaced();

private:
    // One dialog instance serves all the tests, so its selection and result carry over from one to
    // the next.
    ZynDefaultLSInsert* dialog() const { return ZynDefaultLSInsert::GetInstance(); }
    QComboBox* combo() const { return dialog()->GetModelComboBox(); }
    QPushButton* button(const char* name) const
    {
        return dialog()->findChild<QPushButton*>(QLatin1String(name));
    }
    ZynProject* project() const { return m_project->project(); }
    // Chooses the first model.
    void chooseModel() { combo()->setCurrentIndex(1); }

    std::unique_ptr<PanelProject> m_project;
    QString m_model;
};

void TestDefaultLSInsert::initTestCase()
{
    QVERIFY(PreparePanelServices());
    // As the main window does at start.
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestDefaultLSInsert::init()
{
    m_project = std::make_unique<PanelProject>();
    QVERIFY(project());
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

void TestDefaultLSInsert::cleanup()
{
    // The handlers capture locals of their test by reference, so none may stay set once the test
    // has returned.
    ZynDialogRunner::setHandlerForTesting(nullptr);
    // The dialog outlives the project, so it is hidden before the project goes.
    dialog()->hide();
    m_project.reset();
}

void TestDefaultLSInsert::questionAndAnswers()
{
    QCOMPARE(dialog()->windowTitle(), QString("Default Loudspeaker"));
    QCOMPARE(dialog()->minimumSize(), QSize(850, 240));
    QCOMPARE(dialog()->maximumSize(), QSize(850, 245));
    // Entry 0 is the prompt, so more than one entry means there is at least one model for
    // chooseModel to pick.
    QVERIFY(combo()->count() > 1);
    QCOMPARE(combo()->itemText(0), QString("Select Loudspeaker"));
    // The first model is current before the first question.
    QCOMPARE(combo()->currentIndex(), 1);
    m_model = combo()->itemText(1);

    dialog()->ShowPreview();
    QVERIFY(project()->GetIndividualPreviewObject());
    dialog()->SetMissingModel("X");
    QCOMPARE(dialog()->GetMissingText(), QString("Loudspeaker model 'X' not found."));
    QCOMPARE(combo()->currentText(), QString("Select Loudspeaker"));
    dialog()->show();
    // With the prompt still selected OK is no answer: the dialog stays open and its result stays
    // Rejected.
    button("okButton")->click();
    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialog()->result(), int(QDialog::Rejected));

    chooseModel();
    button("okButton")->click();
    QVERIFY(dialog()->isHidden());
    QCOMPARE(dialog()->result(), int(QDialog::Accepted));
    QCOMPARE(dialog()->GetChosenModel(), m_model);
    // OK keeps the preview filed in the project.
    QVERIFY(project()->GetIndividualPreviewObject());

    // Cancel and the title bar's close answer nothing and drop the preview.
    for (int way = 0; way < 2; ++way) {
        dialog()->ShowPreview();
        dialog()->SetMissingModel("X");
        chooseModel();
        // Plants a result of Accepted, so that an answer left over from it would show if the
        // closing did not replace it.
        dialog()->setResult(QDialog::Accepted);
        dialog()->show();
        // Way 0 presses Cancel, way 1 closes the window as the title bar would.
        if (way == 0)
            button("cancelButton")->click();
        else
            dialog()->close();
        QVERIFY(dialog()->isHidden());
        QCOMPARE(dialog()->GetChosenModel(), QString());
        QVERIFY(!project()->GetIndividualPreviewObject());
    }
}

void TestDefaultLSInsert::keys()
{
    dialog()->SetMissingModel("X");
    chooseModel();
    dialog()->show();
    // Escape and the plain keypad Enter are both sent before the one check: neither may close the
    // dialog, even with a model chosen.
    QTest::keyClick(dialog(), Qt::Key_Escape);
    QTest::keyClick(dialog(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(dialog()->isVisible());
    // Shift changes the outcome: with it the keypad Enter answers as OK does.
    QTest::keyClick(dialog(), Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier);
    QVERIFY(dialog()->isHidden());
    QCOMPARE(dialog()->GetChosenModel(), combo()->itemText(1));

    dialog()->SetMissingModel("X");
    chooseModel();
    dialog()->show();
    QTest::keyClick(dialog(), Qt::Key_Return);
    QVERIFY(dialog()->isHidden());
    QCOMPARE(dialog()->result(), int(QDialog::Accepted));
}

void TestDefaultLSInsert::askedFromTheLoadThread()
{
    bool onGuiThread = false;
    QString shownText;
    // Stands in for the user: notes the thread and the text, then answers through the real OK
    // button, so the result comes from the dialog's own handling.
    ZynDialogRunner::setHandlerForTesting([&](QDialog& shown) {
        onGuiThread = QThread::currentThread() == qApp->thread();
        shownText = dialog()->GetMissingText();
        chooseModel();
        button("okButton")->click();
        return shown.result();
    });
    // Created here, so it belongs to the GUI thread, and the loader's queued call is carried out
    // there.
    Asker asker;
    QString answer;
    std::atomic<bool> finished { false };
    std::thread loader([&] {
        // Blocks the loader until ask has returned, so the answer is filled in before finished is
        // set.
        QMetaObject::invokeMethod(&asker, "ask", Qt::BlockingQueuedConnection, Q_RETURN_ARG(QString, answer),
            Q_ARG(QString, QStringLiteral("Gone")));
        finished = true;
    });
    // The wait keeps processing events, and the queued question needs that to run. Joining at once
    // would hang: this thread would wait for the loader and the loader for this thread.
    QTRY_VERIFY(finished.load());
    loader.join();
    QVERIFY(onGuiThread);
    QCOMPARE(shownText, QString("Loudspeaker model 'Gone' not found."));
    QCOMPARE(answer, combo()->itemText(1));
}

void TestDefaultLSInsert::modelNameIsPlainText()
{
    // Markup in a name must appear as typed; read as rich text, the tags would vanish and the X
    // turn bold.
    dialog()->SetMissingModel("<b>X</b>");
    auto* label = dialog()->findChild<QLabel*>("missingTextLabel");
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QString("Loudspeaker model '<b>X</b>' not found."));
}

void TestDefaultLSInsert::previewObjectIsReplaced()
{
    ZynDialogRunner::setHandlerForTesting([&](QDialog& shown) {
        chooseModel();
        button("okButton")->click();
        return shown.result();
    });
    Asker asker;
    // The question after an answered one previews the answered model.
    QCOMPARE(asker.ask("X"), combo()->itemText(1));
    QCOMPARE(asker.ask("Y"), combo()->itemText(1));
    ZynObject* old = project()->GetIndividualPreviewObject();
    QVERIFY(old);
    // The object holds its main actor: the actor goes when the object does.
    const vtkWeakPointer<vtkActor> oldActor = old->GetActor();
    QVERIFY(oldActor);
    // The next question deletes that preview before it builds its own.
    QCOMPARE(asker.ask("Z"), combo()->itemText(1));
    ZynObject* next = project()->GetIndividualPreviewObject();
    QVERIFY(next);
    QVERIFY(next->GetActor() != nullptr);
    // The weak pointer turns null when the actor is deleted. Comparing addresses would prove less,
    // since the new actor could be given the old one's memory.
    QVERIFY(!oldActor);
}

QTEST_MAIN(TestDefaultLSInsert)
#include "tst_defaultlsinsert.moc"
