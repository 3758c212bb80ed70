// The ground-stacked insert page reached from the real main window: the
// Loudspeaker System command, "Groundstacked Loudspeaker System", Apply gives
// one inventory row and the new system picked.
#include "GroundStackedFixture.h"

#include "dialogs/loudspeakers/insert/ZynGroundStackedLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "main/ZynFileChooser.h"
#include "main/ZynHomePage.h"
#include "model/systems/ZynSystemObject.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTableView>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

class TestGroundStackedMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void applyFromTheMainWindow();
};

void TestGroundStackedMainWindow::initTestCase()
{
    qRegisterMetaType<ZYN_INVENTORY_TYPE>();
    qRegisterMetaType<std::string>();
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>();
    QVERIFY(PrepareGroundStackServices());
}

void TestGroundStackedMainWindow::applyFromTheMainWindow()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ResetLSInsertStateForTesting();
    ZynGroundStackedLSInsert::ResetStateForTesting();
    ScriptedMessages messages;
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    {
        ZynHomePage window;
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        QVERIFY(project);
        ZynLSInsert* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* insert = qobject_cast<ZynLSInsert*>(widget))
                dialog = insert;
        }
        QVERIFY(dialog);
        window.findChild<QAction*>("actionLoudspeaker_System")->trigger();
        QVERIFY(dialog->isVisible());
        dialog->findChild<QComboBox*>("pageSwitch")->setCurrentText("Groundstacked Loudspeaker System");
        QVERIFY(qobject_cast<ZynGroundStackedLSInsert*>(dialog->GetCurrentPage()));
        QCOMPARE(dialog->findChild<QLineEdit*>("insertObjectName")->text(),
            QString("Ground Stacked Loudspeaker System 1"));

        QTest::mouseClick(dialog->findChild<QPushButton*>("applyBtn"), Qt::LeftButton);
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
        QVERIFY(dialog->isVisible());
        QCOMPARE(project->GetArrayMap(ZYN_INVENTORY_GROUND_STACKED_ARRAY).size(), 1);
        QCOMPARE(window.findChild<QTableView*>("LoudSpeakerTable")->model()->rowCount(), 1);
        ZynSystemLoudSpeakerArray* array = project->GetArrayMap(ZYN_INVENTORY_GROUND_STACKED_ARRAY)
                                               .value("Ground Stacked Loudspeaker System 1");
        QVERIFY(array && array->GetSystemObject());
        QCOMPARE(project->GetPickedObjectIds(), QList<QString>({ array->GetSystemObject()->GetGUID() }));

        // The rigging report button reaches the page: it asks for the file.
        QStringList captions;
        ZynFileChooser::SetHandlerForTesting([&captions](const ZynFileChooser::Request& request) {
            captions << request.caption;
            return QString();
        });
        auto* report = dialog->findChild<QPushButton*>("riggingReportBtn");
        QVERIFY(report->isVisible());
        QTest::mouseClick(report, Qt::LeftButton);
        ZynFileChooser::SetHandlerForTesting({});
        QCOMPARE(captions, QStringList("Export Options"));

        // OK rewrites the same system and closes the dialog.
        QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(project->GetArrayMap(ZYN_INVENTORY_GROUND_STACKED_ARRAY).size(), 1);
        QVERIFY(!project->GetPreviewObject(ZynProject::GroundStackedPreview));
        QVERIFY(!groundStackedLSApplied);
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
    }
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestGroundStackedMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_groundstacked_mainwindow.moc"
