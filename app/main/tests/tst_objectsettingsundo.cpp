// The real main window started as the program starts: Object Settings
// keeps showing the selected object through Undo and Redo; a new flown array
// below the floor is named in the status bar; a cancelled processor delete keeps the level map
// and its Clear button.
#include "PredictionRoad.h"
#include "TableClicks.h"

#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/tests/MainWindowInsertPage.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynStatusBar.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynHomePage.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

class TestObjectSettingsUndo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void panelStaysThroughUndoAndRedo();
    void flownArrayBelowTheFloorSaysSo();
    void clearStaysAfterCancelledProcessorDelete();

private:
    ZynProject* project() const { return m_window->GetActiveProject(); }

    PredictionRoadFixture m_road;
    ZynHomePage* m_window = nullptr;
};

void TestObjectSettingsUndo::initTestCase()
{
    ZynUISettings::GetInstance()->SetShowWelcomePage(false);
    m_road.Prepare();
    m_window = m_road.Start();
    QVERIFY(m_window);
    if (m_window->GetProjectProperties()->isVisible())
        QTest::mouseClick(m_window->GetProjectProperties()->Form().okBtn, Qt::LeftButton);
}

void TestObjectSettingsUndo::init()
{
    m_window->GetForm()->actionNew_Project->trigger();
    ZynProjectProperties* properties = m_window->GetProjectProperties();
    QVERIFY(properties->isVisible());
    QTest::mouseClick(properties->Form().okBtn, Qt::LeftButton);
    QVERIFY(project());
    m_road.messages->messages.clear();
}

void TestObjectSettingsUndo::cleanup()
{
    if (m_window)
        m_window->GetForm()->actionClose_Project->trigger();
    m_road.messages->messages.clear();
    m_road.questions.clear();
    PredictionRoadFixture::RemoveDirectivityFiles();
}

void TestObjectSettingsUndo::cleanupTestCase()
{
    const QStringList complaints = m_road.Finish();
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.mid(0, 20).join("\n")));
}

void TestObjectSettingsUndo::panelStaysThroughUndoAndRedo()
{
    Ui_ZynHomePage* form = m_window->GetForm();
    ZynLSInsert* dialog = OpenInsertPage(*m_window, "Flown Loudspeaker System");
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000));
    const QString name = project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).firstKey();
    QVERIFY(ClickRow(form->LoudSpeakerTable, name));
    m_window->on_LSAdvancedSettingsButton_clicked();
    QWidget* panel = m_window->PanelCalls().PanelWidget(ZYN_INVENTORY_FLOWN_ARRAY);
    QVERIFY(panel && panel->isVisible());

    // A move in the panel's x field, then Undo and Redo.
    auto* x = panel->findChild<QDoubleSpinBox*>("xRefPos");
    QVERIFY(x && x->isVisible());
    x->setFocus();
    x->selectAll();
    QTest::keyClicks(x, "3");
    QTest::keyClick(x, Qt::Key_Return);
    QVERIFY(panel->isVisible());
    const auto anchorX = [this, &name] {
        const ZynSystemLoudSpeakerArray* array
            = project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value(name);
        return array && array->GetAnchor() ? array->GetAnchor()->GetX() : -1.0;
    };
    QCOMPARE(anchorX(), 3.0);
    const QStringList shown { name };
    for (const bool undo : { true, false }) {
        (undo ? form->actionUndo : form->actionRedo)->trigger();
        QCOMPARE(anchorX(), undo ? 0.0 : 3.0);
        QVERIFY2(panel->isVisible(), undo ? "after Undo" : "after Redo");
        QCOMPARE(m_window->PanelCalls().ShownObjectNames(ZYN_INVENTORY_FLOWN_ARRAY), shown);
        QCOMPARE(x->value(), undo ? 0.0 : 3.0);
        QCOMPARE(form->LoudSpeakerTable->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(project()->GetPickedObjectIds().size(), 1);
    }
}

// A new flown array starts at the insert position, (0, 0, 0) unless a point
// was picked, so it hangs below the floor: the status bar names it.
void TestObjectSettingsUndo::flownArrayBelowTheFloorSaysSo()
{
    ZynStatusBar* status = ZynStatusBar::Instance();
    QVERIFY(status);
    // The page's z typed, Return taking it and inserting as OK does.
    const auto insert = [this](const QString& height) {
        ZynLSInsert* dialog = OpenInsertPage(*m_window, "Flown Loudspeaker System");
        QWidget* page
            = dialog && dialog->GetCurrentPage() ? dialog->GetCurrentPage()->GetInsertWidget() : nullptr;
        auto* z = page ? page->findChild<QDoubleSpinBox*>("zRefPos") : nullptr;
        if (!z)
            return false;
        z->setFocus();
        z->selectAll();
        QTest::keyClicks(z, height);
        QTest::keyClick(z, Qt::Key_Return);
        return QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000);
    };
    // A new page starts at the origin.
    ZynLSInsert* first = OpenInsertPage(*m_window, "Flown Loudspeaker System");
    QVERIFY(first && first->GetCurrentPage());
    QCOMPARE(first->GetCurrentPage()->GetInsertWidget()->findChild<QDoubleSpinBox*>("zRefPos")->value(), 0.0);
    status->SetStatusText(QString(), true);
    QVERIFY(insert("12"));
    QCOMPARE(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).size(), 1);
    const ZynSystemLoudSpeakerArray* raised = project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).first();
    QCOMPARE(raised->GetAnchor()->GetZ(), 12.0);
    QCOMPARE(status->GetStatusText(true), QString());

    QVERIFY(insert("0"));
    const QStringList names = project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).keys();
    QCOMPARE(names.size(), 2);
    QCOMPARE(status->GetStatusText(true),
        QStringLiteral("Flown Loudspeaker System 2 hangs below the floor: Distance to Base -4.25 m"));
}

// With a level map shown, a processor delete the user cancels, from the
// Edit menu or from the processor window, leaves the map and its Clear
// button.
void TestObjectSettingsUndo::clearStaysAfterCancelledProcessorDelete()
{
    Ui_ZynHomePage* form = m_window->GetForm();
    m_window->modelSpaceShortcut();
    ZynLSInsert* dialog = OpenInsertPage(*m_window, "Flown Loudspeaker System");
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000));
    const QString missing = PredictionRoadFixture::InsertFloor(m_window, 30.0, 30.0, -8.0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    QVERIFY(PredictionRoadFixture::Predict(m_window, 300000));
    QVERIFY2(ViewShowsPressureMap(project()->GetPredictionData()),
        qPrintable((m_road.messages->texts() + m_road.questions).join("; ")));
    QPushButton* clear = m_window->GetToolBar()->clear;
    QVERIFY(clear->isVisible() && clear->isEnabled());
    const QString processor = project()->GetSignalProcessorNames(false).value(0);
    QVERIFY(!processor.isEmpty());

    // Edit > Delete on its row, Cancel (the road answers every question so).
    QVERIFY(ClickRow(form->SignalProcessorTable, processor));
    form->actionDelete->trigger();
    QCOMPARE(m_road.questions.size(), 1);
    // The processor window's Delete, Cancel, and back to the model view.
    m_window->deviceConfigurationShortcut();
    auto* button = m_window->findChild<QPushButton*>("deleteProcessorBtn");
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_road.questions.size(), 2);
    m_window->modelSpaceShortcut();

    QCOMPARE(project()->GetSignalProcessorNames(false), QStringList { processor });
    QVERIFY(ViewShowsPressureMap(project()->GetPredictionData()));
    QVERIFY(clear->isVisible() && clear->isEnabled());
}

int main(int argc, char** argv)
{
    ZynApplicationSetup::PrepareApplication();
    QApplication app(argc, argv);
    TestObjectSettingsUndo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_objectsettingsundo.moc"
