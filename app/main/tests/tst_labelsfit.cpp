// Every form a user meets on the main road, walked on the real main window
// at 1366 x 768, 1600 x 1000 and 1920 x 1080: the main window with its side bar, the
// object-settings panels, each page of the loudspeaker insert dialog and
// every other window the main window owns. In each, no label, button, check
// box or radio button shows less than its whole text, and every visible
// button lies inside its window, which fits the screen.
//
// With TARVEK_SCREENSHOT_DIR set, each form walked is also saved there as a
// PNG, and TARVEK_SCREEN_SIZE ("1366x768", "1600x1000" or "1920x1080") walks one size
// only (scripts/screenshots.sh).
#include "MainWindowFixture.h"

#include "common/ZynMachineKey.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "main/ZynApplicationSetup.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynObjectSettingsHost.h"
#include "prediction/tests/OmniBoxFixture.h"
#include "ui_ZynHomePage.h"
#include "widgets/ZynDetachableTabWidget.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// The text a label or button shows, without markup; empty for none.
QString shownText(QWidget* widget)
{
    QString text;
    bool rich = false;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->wordWrap() || !label->pixmap(Qt::ReturnByValue).isNull())
            return QString();
        text = label->text();
        rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        text = button->text();
    }
    if (rich) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText().trimmed();
    }
    text.remove(QLatin1Char('&'));
    return text;
}

// The width the widget has for its text.
int roomFor(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->contentsRect().width() - qMax(label->indent(), 0) - 2 * label->margin();
    auto* button = qobject_cast<QAbstractButton*>(widget);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    int used = 0;
    if (qobject_cast<QCheckBox*>(button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<QRadioButton*>(button)) {
        contents = QStyle::SE_RadioButtonContents;
    } else if (!button->icon().isNull()) {
        used = button->iconSize().width() + 4;
    }
    return button->style()->subElementRect(contents, &option, button).width() - used;
}

// A widget hidden inside a scroll area is reached by scrolling.
bool insideScrollArea(QWidget* widget, QWidget* window)
{
    for (QWidget* parent = widget->parentWidget(); parent && parent != window;
         parent = parent->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea*>(parent))
            return true;
    }
    return false;
}

// What is cut in a shown window, one line per fault.
QStringList faultsOf(QWidget* window, const QString& form, const QSize& screen)
{
    QStringList faults;
    if (window->isWindow()
        && (window->frameGeometry().width() > screen.width()
            || window->frameGeometry().height() > screen.height()))
        faults
            << QStringLiteral("%1: window of %2 x %3").arg(form).arg(window->width()).arg(window->height());
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(window) || widget->window() != window->window())
            continue;
        const bool label = qobject_cast<QLabel*>(widget) != nullptr;
        const bool button = qobject_cast<QAbstractButton*>(widget) != nullptr;
        if (!label && !button)
            continue;
        const QString name = widget->objectName().isEmpty()
            ? QString::fromLatin1(widget->metaObject()->className())
            : widget->objectName();
        const QString text = shownText(widget);
        if (!text.isEmpty()) {
            int needed = 0;
            for (const QString& line : text.split(QLatin1Char('\n')))
                needed = qMax(needed, widget->fontMetrics().horizontalAdvance(line));
            const int room = roomFor(widget);
            if (needed > room)
                faults << QStringLiteral("%1: %2 \"%3\" needs %4 px, has %5 of %6")
                              .arg(form, name, QString(text).replace(QLatin1Char('\n'), QLatin1String(" / ")))
                              .arg(needed)
                              .arg(room)
                              .arg(widget->width());
        }
        // A text widened past its neighbour is drawn over by it.
        if (!text.isEmpty() && widget->parentWidget()) {
            const QRect own = widget->geometry();
            for (QObject* object : widget->parentWidget()->children()) {
                auto* other = qobject_cast<QWidget*>(object);
                if (!other || other == widget || !other->isVisibleTo(window) || other < widget)
                    continue;
                if ((qobject_cast<QLabel*>(other) || qobject_cast<QAbstractButton*>(other))
                    && !shownText(other).isEmpty() && own.intersects(other->geometry()))
                    faults << QStringLiteral("%1: %2 \"%3\" overlaps %4")
                                  .arg(form, name, text, other->objectName());
            }
        }
        if (button && !insideScrollArea(widget, window)) {
            // Every ancestor up to the window must show the whole button.
            QRect shown = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
            QRect visible = window->rect();
            for (QWidget* parent = widget->parentWidget(); parent && parent != window;
                 parent = parent->parentWidget())
                visible &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
            if (!visible.contains(shown))
                faults << QStringLiteral("%1: button %2 \"%3\" at %4,%5 %6x%7 lies outside %8,%9 %10x%11")
                              .arg(form, name, text)
                              .arg(shown.x())
                              .arg(shown.y())
                              .arg(shown.width())
                              .arg(shown.height())
                              .arg(visible.x())
                              .arg(visible.y())
                              .arg(visible.width())
                              .arg(visible.height());
        }
    }
    return faults;
}

void saveScreenshot(QWidget* window, const QString& form)
{
    const QString folder = qEnvironmentVariable("TARVEK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QString file = form;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    window->grab().save(QDir(folder).filePath(file + QStringLiteral(".png")));
}

} // namespace

class TestLabelsFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formsShowTheirWholeTexts();

private:
    // Shows a form, checks it, saves its picture; the faults found.
    QStringList walk(QWidget* window, const QString& form, const QSize& screen);
    // Every form with the main window filling a screen of that size.
    QStringList walkAll(const QSize& screen);

    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestLabelsFit::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // The program's style sheet, style and fonts, as the program starts.
    const ZynApplicationSetup::CrashReporting noCrashReporting { [](const std::string&) {}, [] {} };
    QVERIFY(ZynApplicationSetup::InitializeServices(noCrashReporting));
    ZynUISettings::GetInstance()->SetShowWelcomePage(false);
    const QString fixtureError = WriteOmniSoloBox();
    QVERIFY2(fixtureError.isEmpty(), qPrintable(fixtureError));
    // Questions a form asks while shown are answered with its first button.
    ZynChoiceBox::SetHandlerForTesting([](const ZynChoiceBox::Request&) { return 0; });
}

void TestLabelsFit::init()
{
    StartMainWindowTest(m_messages);
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_window = std::make_unique<ZynHomePage>();
}

void TestLabelsFit::cleanup()
{
    m_window.reset();
    EndMainWindowTest(m_messages);
}

QStringList TestLabelsFit::walk(QWidget* window, const QString& form, const QSize& screen)
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    saveScreenshot(window, form);
    return faultsOf(window, form, screen);
}

// One main window for both screens: the pictures of the two sizes come from
// the same forms.
void TestLabelsFit::formsShowTheirWholeTexts()
{
    QStringList faults;
    const QString only = qEnvironmentVariable("TARVEK_SCREEN_SIZE");
    for (const QSize& screen : { QSize(1366, 768), QSize(1600, 1000), QSize(1920, 1080) }) {
        if (only.isEmpty() || only == QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()))
            faults << walkAll(screen);
    }
    // One line each: the failure message of QtTest is cut after a kilobyte.
    for (const QString& fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(),
        qPrintable(QStringLiteral("%1 texts or buttons cut or overlapping").arg(faults.size())));
}

QStringList TestLabelsFit::walkAll(const QSize& screen)
{
    const QString size = QStringLiteral("%1x%2 ").arg(screen.width()).arg(screen.height());
    ZynHomePage* window = m_window.get();
    window->setGeometry(QRect(QPoint(0, 0), screen));
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return { QStringLiteral("the main window is not shown") };
    QStringList faults = walk(window, size + QStringLiteral("main window"), screen);

    // The object-settings panels, one at a time on their page, where the main
    // window puts them.
    ZynDetachableTabWidget* tabs = window->GetCentralTabs();
    QWidget* page = window->GetObjectSettingsPage();
    tabs->raiseTab(page);
    auto* host = page->findChild<ZynObjectSettingsHost*>();
    if (!host)
        return faults << QStringLiteral("no place for the object-settings panels");
    QList<QWidget*> panels;
    for (QWidget* candidate : QApplication::topLevelWidgets()
            + host->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (QString::fromLatin1(candidate->metaObject()->className())
                .endsWith(QLatin1String("ObjectSettings")))
            panels << candidate;
    }
    if (panels.size() < 10)
        faults << QStringLiteral("%1 object-settings panels").arg(panels.size());
    for (QWidget* panel : panels)
        host->PanelLayout()->addWidget(panel);
    for (QWidget* panel : panels) {
        for (QWidget* other : panels)
            other->setVisible(other == panel);
        faults << walk(window, size + QString::fromLatin1(panel->metaObject()->className()), screen);
        panel->hide();
    }
    tabs->raiseTab(window->GetModelViewPage());

    // Each page of the loudspeaker insert dialog.
    window->GetForm()->actionLoudspeaker_System->trigger();
    ZynLSInsert* insert = window->findChild<ZynLSInsert*>();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ZynLSInsert*>(top))
            insert = found;
    }
    if (!insert || !insert->isVisible())
        return faults << QStringLiteral("no loudspeaker insert dialog");
    auto* kinds = insert->findChild<QComboBox*>(QStringLiteral("pageSwitch"));
    for (int kind = 0; kind < kinds->count(); ++kind) {
        kinds->setCurrentIndex(kind);
        faults << walk(insert, size + QStringLiteral("Insert ") + kinds->itemText(kind), screen);
    }
    insert->hide();

    // Every other window of the main window, shown without its modal loop.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == window || top == insert || qobject_cast<QMenu*>(top) || top->windowType() == Qt::ToolTip
            || top->windowType() == Qt::Popup || !top->layout() || panels.contains(top))
            continue;
        // The properties tab lends its sections to the side bar, walked with the main window.
        if (top->inherits("ZynPropertiesTab"))
            continue;
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->setModal(false);
        top->show();
        const QString title
            = QString::fromLatin1(top->metaObject()->className()) + QLatin1Char(' ') + top->windowTitle();
        faults << walk(top, size + title, screen);
        top->hide();
    }
    return faults;
}

QTEST_MAIN(TestLabelsFit)
#include "tst_labelsfit.moc"
