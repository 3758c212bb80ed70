// Program start-up as the entry routine runs it: the services, the style
// sheet and locale, the main window with its title, the welcome decision on
// "settings.xml", crash reporting shut down on every way out, and the
// express-settings buttons reaching the window by name.
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "main/ZynApplicationSetup.h"
#include "main/ZynHomePage.h"
#include "main/ZynHomePageForms.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynWelcomePage.h"
#include "style/ZynStyle.h"

#include <QDir>
#include <QGroupBox>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <stdexcept>

// Takes one ZynStartup through its life across the test slots, which Qt Test runs in the order
// they are declared, and that order matters. The first start must find no settings file and leaves
// an empty one behind; the later start and the check of the defaults depend on that file. The
// tests after them work on the window and the services of the second start, held in m_startup.
// Crash reporting is replaced by two counters shared by each ZynStartup made here, so the tests
// compare shutdowns with a count taken beforehand.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstStartCreatesTheSettingsFile();
    void laterStartShowsTheWelcomeDecision();
    void emptySettingsFileReadsAsDefaults();
    void expressButtonsReachTheWindow();
    void windowFinishesTheForms();
    void localeRejectsGroupSeparators();
    void styleSheetStylesTheControls();
    void styleSheetReading();
    void operatingSystemLine_data();
    void operatingSystemLine();
    void viewportMetaType();
    void crashReportingEndsOnEveryWayOut();
    void cleanupTestCase();

private:
    int m_initialized = 0;
    int m_shutdowns = 0;
    // The callbacks capture this test object, so a ZynStartup made with them must not outlive it.
    ZynApplicationSetup::CrashReporting fakeCrashReporting()
    {
        return { [this](const std::string&) { ++m_initialized; }, [this] { ++m_shutdowns; } };
    }
    // Emptied and refilled by laterStartShowsTheWelcomeDecision, so a window pointer from the
    // first start must not be kept across tests.
    std::unique_ptr<ZynStartup> m_startup;
};

namespace {
QString settingsPath()
{
    return QDir(ZynUISettings::GetInstance()->getAppDataLocalDir()).filePath("settings.xml");
}

// Reads the whole log from its beginning on each call, so counts taken from it include earlier
// tests. A file that cannot be opened gives an empty string.
QString logText()
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QList<QWidget*> visibleTopLevels()
{
    QList<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            shown << widget;
    return shown;
}
} // namespace

void TestStartup::initTestCase()
{
    // A settings file from an earlier run would send the first start down the later-start path.
    // The result is ignored because the file may not exist.
    QFile::remove(settingsPath());
    m_startup = std::make_unique<ZynStartup>(fakeCrashReporting());
    m_startup->InitializeServices();
    QCOMPARE(m_initialized, 1);
    // Debug lines are written from here on (memory only).
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
}

void TestStartup::firstStartCreatesTheSettingsFile()
{
    // Starting the services must not create the file; that happens while the main window is shown.
    QVERIFY(!QFileInfo::exists(settingsPath()));
    ZynHomePage* window = m_startup->ShowMainWindow();
    QVERIFY(window);
    // The main window and what the welcome decision shows beside it.
    QList<QWidget*> shown = visibleTopLevels();
    // removeOne returns false when the window is not in the list, so this also checks that the
    // window is visible, and it leaves only what is shown beside it.
    QVERIFY(shown.removeOne(window));
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.front() == static_cast<QWidget*>(window->GetWelcomePage())
        || shown.front() == static_cast<QWidget*>(window->GetProjectProperties()));
    QCOMPARE(window->metaObject()->className(), "ZynHomePage");
    QCOMPARE(window->objectName(), QString("ZynExpressSettings"));
    QCOMPARE(window->accessibleName(), QString("expressSettingsBackground"));
    QCOMPARE(window->windowTitle(), ZynUISettings::GetInstance()->GetDetailedVersionString());
    QVERIFY(window->windowState() & Qt::WindowMaximized);

    QFileInfo settings(settingsPath());
    QVERIFY(settings.exists());
    // Created but left empty, which emptySettingsFileReadsAsDefaults relies on.
    QCOMPARE(settings.size(), 0);
    const QString log = logText();
    QVERIFY(log.contains("Settings XML file does not exists."));
    QVERIFY(log.contains("ZynHomePage::ShowWelcomeOnLaunch"));
    // This line marks a start that found the settings file; the next test expects it.
    QVERIFY(!log.contains("In main() -> Show Welcome Dialog."));
    // The system lines of the start.
    QVERIFY(log.contains("Logging level: General"));
    QVERIFY(log.contains("Software and Hardware Information..."));
    QVERIFY(log.contains("Operating system: Linux"));
    QVERIFY(log.contains("CPU arch: " + QSysInfo::buildCpuArchitecture()));
}

void TestStartup::laterStartShowsTheWelcomeDecision()
{
    QVERIFY(QFileInfo::exists(settingsPath()));
    // One main window at a time, as in the program (the views' canvas manager
    // belongs to one window): the first start ends before the later one
    // builds its window, which the remaining tests use.
    const int shutdowns = m_shutdowns;
    // Reset before the new object is made: a plain assignment would construct the second
    // ZynStartup while the first one still existed.
    m_startup.reset();
    QCOMPARE(m_shutdowns, shutdowns + 1);
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<ZynHomePage*>(widget));
    m_startup = std::make_unique<ZynStartup>(fakeCrashReporting());
    m_startup->InitializeServices();
    QVERIFY(m_startup->ShowMainWindow());
    QVERIFY(logText().contains("In main() -> Show Welcome Dialog."));
    // One line from each start, 1 + 1 = 2, as both write to the same log.
    QCOMPARE(logText().count("Begin -> ZynHomePage::ShowWelcomeOnLaunch()"), 2);
}

// The empty file of a first start (or of a crash) gives the defaults.
void TestStartup::emptySettingsFileReadsAsDefaults()
{
    QCOMPARE(QFileInfo(settingsPath()).size(), 0);
    // The instance is dropped so that the values checked are not ones the earlier starts left in
    // memory.
    ZynUISettings::resetInstanceForTesting();
    ZynUISettings* settings = ZynUISettings::GetInstance();
    QCOMPARE(settings->getApplicationMode(), QString("PUBLIC"));
    QCOMPARE(int(settings->getDefaultMeshType()), 2);
    QCOMPARE(settings->GetShowWelcomePage(), true);
    QVERIFY(settings->GetRecentProjectList().isEmpty());
    // The flag set in initTestCase belonged to the dropped instance. It is set again for the tests
    // that follow.
    settings->SetEnableDebugLogs(true);
}

void TestStartup::expressButtonsReachTheWindow()
{
    // Each click reaches its slot exactly once, though every form's by-name
    // pass connected it.
    ZynHomePageForms& forms = m_startup->Window()->Forms();
    const QString lsLine("ZynHomePage::on_LSAdvancedSettingsButton_clicked");
    const QString processorLine("ZynHomePage::on_processorAdvancedSettingsButton_clicked");
    // The log is cumulative, so the test checks the increase: one click must add exactly 1, where
    // a slot connected twice would add 2.
    const int lsBefore = logText().count(lsLine);
    const int processorBefore = logText().count(processorLine);
    forms.express.LSAdvancedSettingsButton->click();
    forms.express.processorAdvancedSettingsButton->click();
    const QString log = logText();
    QCOMPARE(log.count(lsLine), lsBefore + 1);
    QCOMPARE(log.count(processorLine), processorBefore + 1);
}

// What the constructor does to the forms: menu groups and properties, shown
// texts, single selection, the sections alive after the event loop.
void TestStartup::windowFinishesTheForms()
{
    ZynHomePage* window = m_startup->Window();
    const Ui_ZynHomePage& ui = window->Forms().main;
    // Triggering one action of an exclusive group must uncheck its partner; the paper sizes below
    // are checked the same way.
    ui.actionLandscape->trigger();
    QVERIFY(ui.actionLandscape->isChecked());
    QVERIFY(!ui.actionPortrait->isChecked());
    ui.actionDIN_A4->trigger();
    QVERIFY(!ui.actionUS_Letter->isChecked());
    QVERIFY(!ui.actionShow_Export_Overlay->isChecked());
    QCOMPARE(ui.actionNew_Project->text(), QString("    New Project..."));
    QCOMPARE(ui.actionZoom_Extents->text(), QString("    Zoom to Extents"));
    QCOMPARE(ui.actionProject_3->text(), QString("    3 | <empty>"));
    QCOMPARE(
        ui.actionLoudspeaker_System->property("LoudSpeakerAction").toString(), QString("   Loudspeaker..."));
    QCOMPARE(ui.actionMicrophone->property("MicrophoneAction").toString(), QString("Microphone"));
    for (QAbstractItemView* table : std::initializer_list<QAbstractItemView*> {
             ui.GeometryTable, ui.SignalProcessorTable, ui.LoudSpeakerTable, ui.microPhonesTableWidget })
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(ui.GeometryTable->columnCount(), 3);
    QCOMPARE(ui.GeometryTable->rowCount(), 0);

    const ZynHomePageForms& forms = window->Forms();
    // Outside a running event loop, processEvents alone does not carry out deleteLater requests,
    // so they are delivered explicitly. A section still owned by a discarded form would be
    // destroyed here, before the ancestor check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    for (QWidget* section : { forms.sideBar.toolsWidget, forms.sideBar.primitivesWidget,
             forms.sideBar.modifiersWidget, forms.sideBar.propertiesWidget, forms.sideBar.layersWidget,
             forms.express.LoudspeakerWidget, forms.express.processorWidget, forms.express.microphoneWidget })
        QVERIFY(window->isAncestorOf(section));
    QCOMPARE(window->centralWidget(), ui.centralwidget);
}

// main() sets LANG to German before the application object exists.
void TestStartup::localeRejectsGroupSeparators()
{
    // The system locale is German, so the results below can only come from the default locale set
    // at start-up. "1,234.5" fails on its group separator, "1.234,5" fails as German notation, and
    // "1234.5" is read as 1234.5.
    QCOMPARE(QLocale::system().language(), QLocale::German);
    bool ok = true;
    QLocale().toDouble("1,234.5", &ok);
    QVERIFY(!ok);
    QLocale().toDouble("1.234,5", &ok);
    QVERIFY(!ok);
    QCOMPARE(QLocale().toDouble("1234.5", &ok), 1234.5);
    QVERIFY(ok);
}

// The controls that the style leaves alone take their look from the sheet.
void TestStartup::styleSheetStylesTheControls()
{
    // Under the application style sheet the style is the base of the sheet's style.
    QVERIFY(QApplication::style()->findChild<ZynStyle*>() || qobject_cast<ZynStyle*>(QApplication::style()));
    const QString sheet = qApp->styleSheet();
    // The name must begin the sheet, a line or an item of a comma list, and be followed by a
    // colon, space, brace or comma. "QGroupBox::title" counts; a longer name that merely starts
    // with "QGroupBox" does not.
    for (const char* selector :
        { "QScrollBar", "QSlider", "QSpinBox", "QDoubleSpinBox", "QToolButton", "QGroupBox" })
        QVERIFY2(
            sheet.contains(QRegularExpression(QString("(^|\\n|,\\s*)%1[:\\s{,]").arg(selector))), selector);

    QWidget host;
    auto* bar = new QScrollBar(Qt::Vertical, &host);
    auto* slider = new QSlider(Qt::Horizontal, &host);
    auto* spin = new QSpinBox(&host);
    auto* doubleSpin = new QDoubleSpinBox(&host);
    auto* tool = new QToolButton(&host);
    auto* group = new QGroupBox(&host);
    // The host is never shown, so polishing, which applies the sheet's rules to each widget, has
    // to be requested by hand.
    host.ensurePolished();
    for (QWidget* widget : host.findChildren<QWidget*>())
        widget->ensurePolished();
    QCOMPARE(bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar), 12);
    slider->resize(200, 30);
    QStyleOptionSlider option;
    // initFrom copies the slider's rectangle, so the resize has to come first.
    option.initFrom(slider);
    option.orientation = Qt::Horizontal;
    option.maximum = 100;
    // The sheet's 12 px handle (the slider maps it onto whole pixels); the
    // style's own handle is 15 px.
    const int handle = slider->style()
                           ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
                           .width();
    // Accepts 11 to 13, which still rules out the style's own 15.
    QVERIFY2(qAbs(handle - 12) <= 1, qPrintable(QString::number(handle)));
    QCOMPARE(spin->palette().color(QPalette::Base), QColor("#222222"));
    QCOMPARE(doubleSpin->palette().color(QPalette::Base), QColor("#222222"));
    QCOMPARE(tool->palette().color(QPalette::ButtonText), QColor("#e6e6e6"));
    QCOMPARE(group->palette().color(QPalette::WindowText), QColor("#d0d0d0"));
}

void TestStartup::styleSheetReading()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.qss");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The length is given because the text holds a zero byte: 34 bytes of sheet, the zero, then
    // "gar". Reading must stop at the zero and take byte E9 as Latin-1, since alone it is not
    // valid UTF-8.
    file.write(QByteArray("QLabel { color: #ff0000; } /* \xe9 */\0garbage", 38));
    file.close();
    QCOMPARE(ZynApplicationSetup::ReadStyleSheet(path),
        QString::fromLatin1("QLabel { color: #ff0000; } /* \xe9 */"));
    QCOMPARE(ZynApplicationSetup::ReadStyleSheet(dir.filePath("missing.qss")), QString());
    QVERIFY(ZynApplicationSetup::ReadStyleSheet().contains("QScrollBar"));
    QVERIFY(!ZynApplicationSetup::ReadStyleSheet(":/QSS/MacStylesheet.qss").isEmpty());
}

void TestStartup::operatingSystemLine_data()
{
    QTest::addColumn<QString>("kernel");
    QTest::addColumn<QString>("line");
    QTest::newRow("windows") << "winnt"
                             << "Operating system: Windows";
    QTest::newRow("linux") << "linux"
                           << "Operating system: Linux";
    QTest::newRow("darwin") << "darwin"
                            << "Operating system: Mac";
    // Matching is case-sensitive: "WinNT" is not "winnt" and ends at the Mac line.
    QTest::newRow("case") << "WinNT"
                          << "Operating system: Mac";
}

void TestStartup::operatingSystemLine()
{
    QFETCH(QString, kernel);
    QFETCH(QString, line);
    QCOMPARE(ZynApplicationSetup::OperatingSystemLine(kernel), line);
}

void TestStartup::viewportMetaType()
{
    const int id = registerViewportMetaType();
    QVERIFY(id > 0);
    // Registering again must return the same id, not add a second type.
    QCOMPARE(registerViewportMetaType(), id);
    QCOMPARE(QMetaType::type("ZynViewport*"), id);
    // The registered type is the pointer, 8 bytes on a 64-bit build, not the viewport itself.
    QCOMPARE(QMetaType::sizeOf(id), 8);
}

void TestStartup::crashReportingEndsOnEveryWayOut()
{
    const int before = m_shutdowns;
    {
        // Destroyed without InitializeServices, so crash reporting never started and must not be
        // shut down.
        ZynStartup unstarted(fakeCrashReporting());
    }
    QCOMPARE(m_shutdowns, before);
    try {
        ZynStartup startup(fakeCrashReporting());
        startup.InitializeServices();
        // Unwinding destroys startup before the handler is entered, so the shutdown is already
        // counted when the check below runs.
        throw std::runtime_error("after crash reporting started");
    } catch (const std::runtime_error&) { }
    QCOMPARE(m_shutdowns, before + 1);
}

void TestStartup::cleanupTestCase()
{
    const int before = m_shutdowns;
    m_startup.reset();
    QCOMPARE(m_shutdowns, before + 1);
}

// Written out instead of QTEST_MAIN, which would leave no place for steps before the application
// object. Both variables are set because LC_ALL takes precedence over LANG. The test object is
// declared after the application and so is destroyed before it.
int main(int argc, char* argv[])
{
    qputenv("LANG", "de_DE.UTF-8");
    qputenv("LC_ALL", "de_DE.UTF-8");
    ZynApplicationSetup::PrepareApplication();
    QApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
