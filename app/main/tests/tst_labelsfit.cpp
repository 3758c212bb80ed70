// Every form a user meets on the main road, walked on the real main window
// at 1366 x 768, 1600 x 1000 and 1920 x 1080: the main window with its side bar, the
// object-settings panels, each page of the loudspeaker insert dialog and
// every other window the main window owns. In each, no label, button, check
// box or radio button shows less than its whole text, no wrapped label is
// lower than its lines, no combo box narrower than its current entry, no
// form scrolls sideways, and every visible button lies inside its window,
// which fits the screen. A flown array picked in the window shows its panel
// with each load status the rigging check writes.
//
// With TARVEK_SCREENSHOT_DIR set, each form walked is also saved there as a
// PNG, and TARVEK_SCREEN_SIZE ("1366x768", "1600x1000" or "1920x1080") walks one size
// only (scripts/screenshots.sh).
#include "MainWindowFixture.h"

#include "common/ZynMachineKey.h"
#include "common/ZynMessageHandler.h"
#include "dialogs/loudspeakers/insert/ZynInsertRigging.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroundStackedLSObjectSettings.h"
#include "dialogs/loudspeakers/tests/MainWindowInsertPage.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "dialogs/processors/tests/ProcessorMainWindowSteps.h"
#include "main/ZynApplicationSetup.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynMessageBox.h"
#include "main/ZynObjectSettingsHost.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "prediction/tests/OmniBoxFixture.h"
#include "processors/model/ZynProcessorTypes.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorSettings.h"
#include "widgets/ZynDetachableTabWidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The forms are walked in the program's fonts made a tenth wider (stretched
// glyphs), as a machine whose font metrics differ (another font for the
// family, hinting, another build of the font) would draw them: a room that
// follows its text grows with it, a room set in pixels must have the
// difference to spare. Pictures for the screenshots script are taken in the
// program's own fonts.
constexpr int kWiderFont = 110;

bool takingPictures()
{
    return !qEnvironmentVariableIsEmpty("TARVEK_SCREENSHOT_DIR");
}

// Whether the font is the walk's wider one; a font of its own is not.
bool stretched(const QFont& font)
{
    return takingPictures() || font.stretch() == QApplication::font().stretch();
}

// The width a text of this width needs in this font: a text in a font of its
// own, not stretched, needs a tenth to spare in addition.
int withSpare(const QFont& font, int width)
{
    return stretched(font) ? width : width + (width + 9) / 10;
}

// The width a wrapped text of this font may use of the room it has.
int wrapRoom(const QFont& font, int room)
{
    return qMax(stretched(font) ? room : room * 10 / 11, 1);
}

// The font a fault was measured in: family, style, pixel size and the file
// fontconfig gives for them.
QString fontNote(const QFont& font)
{
    const QFontInfo info(font);
    // Qt names a family found twice with its foundry ("Nimbus Sans [urw]"),
    // which fontconfig does not know.
    QString family = info.family();
    family.remove(QRegularExpression(QStringLiteral("\\s*\\[[^\\]]*\\]$")));
    const QString pattern
        = QStringLiteral("%1:style=%2:pixelsize=%3").arg(family, info.styleName()).arg(info.pixelSize());
    QProcess match;
    match.start(QStringLiteral("fc-match"), { QStringLiteral("-f"), QStringLiteral("%{file}"), pattern });
    const QString file = match.waitForFinished(5000) ? QString::fromLocal8Bit(match.readAllStandardOutput())
                                                     : QStringLiteral("(fc-match gave no answer)");
    return QStringLiteral("[%1 %2 %3 px, stretch %4 %, %5]")
        .arg(info.family(), info.styleName())
        .arg(info.pixelSize())
        .arg(font.stretch())
        .arg(file);
}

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

// A label's text without markup.
QString shownPlainText(QLabel* label)
{
    const QString text = label->text();
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText().trimmed();
    }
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

// The cuts that only live content shows: a wrapped label lower than its
// lines, a combo box narrower than its current entry, a form that scrolls
// sideways.
QStringList cutsOf(QWidget* widget, const QString& where)
{
    QStringList faults;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->wordWrap() && !label->text().isEmpty() && label->pixmap(Qt::ReturnByValue).isNull()) {
            const int width = label->contentsRect().width() - qMax(label->indent(), 0) - 2 * label->margin();
            const int wrapped = wrapRoom(label->font(), width);
            const QRect needed = label->fontMetrics().boundingRect(
                QRect(0, 0, wrapped, 100000), Qt::TextWordWrap, shownPlainText(label));
            const int height = label->contentsRect().height() - 2 * label->margin();
            if (needed.height() > height || needed.width() > wrapped)
                faults << QStringLiteral("%1 \"%2\" needs %3 x %4 px with room to spare, has %5 x %6 %7")
                              .arg(where, shownPlainText(label))
                              .arg(withSpare(label->font(), needed.width()))
                              .arg(needed.height())
                              .arg(width)
                              .arg(height)
                              .arg(fontNote(label->font()));
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (!combo->currentText().isEmpty() && !combo->isEditable()) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.currentText = combo->currentText();
            option.currentIcon = combo->itemIcon(combo->currentIndex());
            option.iconSize = combo->iconSize();
            QRect field = combo->style()->subControlRect(
                QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            // The label is drawn one pixel inside the field on either side.
            int room = field.width() - 2;
            if (!option.currentIcon.isNull())
                room -= option.iconSize.width() + 4;
            const int needed
                = withSpare(combo->font(), combo->fontMetrics().horizontalAdvance(combo->currentText()));
            if (needed > room)
                faults << QStringLiteral("%1 shows \"%2\" in %3 px, needs %4 with room to spare %5")
                              .arg(where, combo->currentText())
                              .arg(room)
                              .arg(needed)
                              .arg(fontNote(combo->font()));
        }
    } else if (auto* plot = qobject_cast<ZynPlot*>(widget)) {
        // Axis titles and tick labels as last drawn: none over another, none
        // past the plot's edges.
        const QVector<ZynPlot::AxisText> texts = plot->GetAxisTexts();
        for (int i = 0; i < texts.size(); ++i) {
            if (!plot->rect().contains(texts[i].rect))
                faults << QStringLiteral("%1 axis text \"%2\" at %3,%4 %5x%6 leaves the plot of %7 x %8")
                              .arg(where, texts[i].text)
                              .arg(texts[i].rect.x())
                              .arg(texts[i].rect.y())
                              .arg(texts[i].rect.width())
                              .arg(texts[i].rect.height())
                              .arg(plot->width())
                              .arg(plot->height());
            for (int j = i + 1; j < texts.size(); ++j) {
                if (texts[i].rect.intersects(texts[j].rect))
                    faults << QStringLiteral("%1 axis text \"%2\" overlaps \"%3\"")
                                  .arg(where, texts[i].text, texts[j].text);
            }
        }
    } else if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        if (!qobject_cast<QAbstractItemView*>(area) && area->horizontalScrollBar()->isVisible())
            faults << QStringLiteral("%1 scrolls sideways by %2 px")
                          .arg(where)
                          .arg(area->horizontalScrollBar()->maximum());
    }
    return faults;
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
        const QString name = widget->objectName().isEmpty()
            ? QString::fromLatin1(widget->metaObject()->className())
            : widget->objectName();
        faults << cutsOf(widget, form + QStringLiteral(": ") + name);
        const bool label = qobject_cast<QLabel*>(widget) != nullptr;
        const bool button = qobject_cast<QAbstractButton*>(widget) != nullptr;
        if (!label && !button)
            continue;
        const QString text = shownText(widget);
        if (!text.isEmpty()) {
            int needed = 0;
            for (const QString& line : text.split(QLatin1Char('\n')))
                needed
                    = qMax(needed, withSpare(widget->font(), widget->fontMetrics().horizontalAdvance(line)));
            const int room = roomFor(widget);
            if (needed > room)
                faults << QStringLiteral("%1: %2 \"%3\" needs %4 px with room to spare, has %5 of %6 %7")
                              .arg(form, name, QString(text).replace(QLatin1Char('\n'), QLatin1String(" / ")))
                              .arg(needed)
                              .arg(room)
                              .arg(widget->width())
                              .arg(fontNote(widget->font()));
        }
        // A text widened past its neighbour is drawn over by it.
        if (!text.isEmpty() && widget->parentWidget()) {
            const QRect own = widget->geometry();
            for (QObject* object : widget->parentWidget()->children()) {
                auto* other = qobject_cast<QWidget*>(object);
                if (!other || other == widget || !other->isVisibleTo(window) || other < widget)
                    continue;
                auto* otherButton = qobject_cast<QAbstractButton*>(other);
                const bool shows
                    = !shownText(other).isEmpty() || (otherButton && !otherButton->icon().isNull());
                if ((qobject_cast<QLabel*>(other) || otherButton) && shows
                    && own.intersects(other->geometry()))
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

// The column titles of a table that its columns cut, the widest line of a
// title measured.
QStringList titleCuts(const QTableView* table, const QString& where)
{
    QStringList faults;
    const QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        const QString title = table->model()->headerData(column, Qt::Horizontal).toString();
        int text = 0;
        for (const QString& line : title.split(QLatin1Char('\n')))
            text = qMax(text, header->fontMetrics().horizontalAdvance(line));
        const int needed = header->sectionSizeHint(column) + withSpare(header->font(), text) - text;
        if (!header->isSectionHidden(column) && header->sectionSize(column) < needed)
            faults << QStringLiteral("%1 title \"%2\" has %3 px, needs %4 with room to spare %5")
                          .arg(where, QString(title).replace(QLatin1Char('\n'), QLatin1Char(' ')))
                          .arg(header->sectionSize(column))
                          .arg(needed)
                          .arg(fontNote(header->font()));
        // Controls the header holds (a row count's buttons) lie beside the titles.
        const QRect section(
            header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
        for (const QWidget* control : header->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!title.isEmpty() && !header->isSectionHidden(column) && control->isVisible()
                && control != header->viewport() && control->geometry().intersects(section))
                faults << QStringLiteral("%1 title \"%2\" lies under the header's %3")
                              .arg(where, QString(title).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                  QString::fromLatin1(control->metaObject()->className()));
        }
    }
    return faults;
}

// Each entry of a chooser shown as its current one: the cuts of each.
QStringList entryCuts(QComboBox* combo, const QString& where)
{
    QStringList faults;
    const QSignalBlocker blocker(combo);
    const int current = combo->currentIndex();
    for (int item = 0; item < combo->count(); ++item) {
        combo->setCurrentIndex(item);
        faults << cutsOf(combo, where);
    }
    combo->setCurrentIndex(current);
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
    void cleanupTestCase();
    void init();
    void cleanup();

    void formsShowTheirWholeTexts();
    void flownSettingsShowTheirWholeTexts();
    void groundStackedSettingsShowWholeModels();
    void delayIntegrationTypesShowWhole();
    void processorPagesShowWholeTexts_data();
    void processorPagesShowWholeTexts();
    void measurementPlotTitlesShowWhole();
    void inventoryShowsWholeNamesAndTypes();

private:
    // Shows a form, checks it, saves its picture; the faults found.
    QStringList walk(QWidget* window, const QString& form, const QSize& screen);
    // Every form with the main window filling a screen of that size.
    QStringList walkAll(const QSize& screen);
    // Fails on every fault but the known cuts, which are expected to fail.
    void verifyNoFaults(const QStringList& faults);

    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
    // The program's message box, made by the services' start.
    std::unique_ptr<ZynMessageBox> m_messageBox;
};

void TestLabelsFit::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // The program's style sheet, style and fonts, as the program starts.
    const ZynApplicationSetup::CrashReporting noCrashReporting { [](const std::string&) {}, [] {} };
    m_messageBox.reset(ZynApplicationSetup::InitializeServices(noCrashReporting));
    QVERIFY(m_messageBox);

    ZynUISettings::GetInstance()->SetShowWelcomePage(false);
    const QString fixtureError = WriteOmniSoloBox();
    QVERIFY2(fixtureError.isEmpty(), qPrintable(fixtureError));
    // Questions a form asks while shown are answered with its first button.
    ZynChoiceBox::SetHandlerForTesting([](const ZynChoiceBox::Request&) { return 0; });
}

void TestLabelsFit::cleanupTestCase()
{
    // Messages after this point are only logged.
    ZynMessageHandler::initialize(nullptr);
    m_messageBox.reset();
}

void TestLabelsFit::init()
{
    if (!takingPictures()) {
        QFont wider = QApplication::font();
        wider.setStretch(kWiderFont);
        QApplication::setFont(wider);
    }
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
    verifyNoFaults(faults);
}

// Cuts not mended yet: expected to fail until their forms make room.
static const QStringList& stillCut()
{
    // None at present; a form that cannot make room yet is listed here by
    // the start of its fault line.
    static const QStringList cuts {};
    return cuts;
}

void TestLabelsFit::verifyNoFaults(const QStringList& faults)
{
    QStringList known, others;
    for (const QString& fault : faults) {
        const bool still = std::any_of(
            stillCut().begin(), stillCut().end(), [&](const QString& cut) { return fault.contains(cut); });
        (still ? known : others) << fault;
    }
    // One line each: the failure message of QtTest is cut after a kilobyte.
    for (const QString& fault : others + known)
        qWarning().noquote() << fault;
    if (!faults.isEmpty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        qWarning().noquote() << QStringLiteral(
            "Measured on %1, screen %2 x %3 at %4 dpi, device pixel ratio %5")
                                    .arg(QGuiApplication::platformName())
                                    .arg(screen->geometry().width())
                                    .arg(screen->geometry().height())
                                    .arg(screen->logicalDotsPerInch())
                                    .arg(screen->devicePixelRatio());
    }
    QVERIFY2(others.isEmpty(),
        qPrintable(QStringLiteral("%1 texts or buttons cut or overlapping").arg(others.size())));
    if (!known.isEmpty()) {
        QEXPECT_FAIL("", "forms that still cut their texts", Continue);
        QVERIFY2(known.isEmpty(), qPrintable(QStringLiteral("%1 known cuts").arg(known.size())));
    }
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

// A flown array of three boxes picked in the real main window: its panel
// with the load status the rigging check writes, the longest it has.
void TestLabelsFit::flownSettingsShowTheirWholeTexts()
{
    ZynHomePage* window = m_window.get();
    const QSize screen(1366, 768);
    window->setGeometry(QRect(QPoint(0, 0), screen));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The window's start reloads the speaker data.
    const QString fixtureError = WriteOmniSoloBox();
    QVERIFY2(fixtureError.isEmpty(), qPrintable(fixtureError));
    ZynProject* project = window->GetActiveProject();
    std::vector<ZynLoudSpeakerElement> elements;
    for (int i = 0; i < 3; ++i)
        elements.emplace_back("Solo Box", 0.0, false, "", "");
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        "Flown Loudspeaker System 1", QString(), 0, 0, 10, 0, 0, 0, false, true, 0, 0);
    auto* array = new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
    project->InsertFlownArray(array);
    const double position[3] = { 0, 0, 10 }, rotation[3] = { 0, 0, 0 };
    bool addToLayer = true;
    QVERIFY(project->AddLoudSpeaker(position, rotation, { "Solo Box", "Solo Box", "Solo Box" },
        { 0.0, 0.0, 0.0 }, std::string(), true, "Flown Loudspeaker System 1", false, { false, false, false },
        0, 0, 0, {}, false, 0, 0, false, addToLayer, false, false));
    ZynSystemObject* system = array->GetSystemObject();
    QVERIFY(system);
    window->HighlightObject(system->GetGUID(), true, false, false, true, false);
    window->UpdateObjectSettings(false);
    window->GetCentralTabs()->raiseTab(window->GetObjectSettingsPage());
    auto* panel = window->findChild<ZynFlownLSObjectSettings*>();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    auto* status = panel->findChild<QLabel*>(QStringLiteral("label_2"));
    QVERIFY(status);
    QStringList faults;
    for (int state = 0; state <= 3; ++state) {
        status->setText(ZynInsertRiggingDisplay::LoadStatusText(state));
        faults << walk(window, QStringLiteral("1366x768 flown Object Settings %1").arg(state), screen);
    }
    verifyNoFaults(faults);
    // The element table is the panel's main content: on this short page it
    // keeps its model row and two elements in view and the page scrolls.
    auto* table = panel->findChild<QTableView*>(QStringLiteral("systemElements_tableWidget"));
    QVERIFY(table);
    QTRY_VERIFY(table->isVisible());
    QVERIFY2(table->viewport()->height() >= 3 * table->verticalHeader()->defaultSectionSize(),
        qPrintable(QStringLiteral("element table shows %1 px of rows").arg(table->viewport()->height())));
}

// A ground stack inserted and picked in the window: its panel shows every
// element's choosers whole, the long base "HARL-TAMSIN (Ground Stack)"
// among them, also once the user has chosen the longest base, and every
// column title of its element table whole.
void TestLabelsFit::groundStackedSettingsShowWholeModels()
{
    ZynHomePage* window = m_window.get();
    const QSize screen(1366, 768);
    window->setGeometry(QRect(QPoint(0, 0), screen));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    ZynProject* project = window->GetActiveProject();
    QVERIFY(project);
    // A processor for the elements' outputs.
    window->onInsertSignalProcessor(QStringLiteral("Ostrel 616"), QStringLiteral("P"));
    ZynLSInsert* dialog = OpenInsertPage(*window, QStringLiteral("Groundstacked Loudspeaker System"));
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okBtn")), Qt::LeftButton);
    PickInventoryRow(*window, *project, 0);
    window->GetCentralTabs()->raiseTab(window->GetObjectSettingsPage());
    auto* panel = FindPanel<ZynGroundStackedLSObjectSettings>();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    QTableView* table = panel->GetElementTable();
    const QAbstractItemModel* model = table->model();
    QVERIFY(model->rowCount() > 1);
    QCOMPARE(model->index(model->rowCount() - 1, ZynLoudSpeakerModel::Model).data(Qt::EditRole).toString(),
        QStringLiteral("HARL-TAMSIN (Ground Stack)"));
    QStringList faults;
    // The top of the stack, then its base.
    const auto walkStack = [&](const QString& form) {
        for (bool base : { false, true }) {
            base ? table->scrollToBottom() : table->scrollToTop();
            QCoreApplication::processEvents();
            faults << walk(window, form, screen);
        }
    };
    walkStack(QStringLiteral("1366x768 ground-stacked Object Settings"));
    // The longest base, typed into the base's chooser, widens the column too.
    const QString longest = QStringLiteral("HARL-Sorrel (Ground Stack, -5 deg Position)");
    auto* chooser = qobject_cast<QComboBox*>(
        table->indexWidget(model->index(model->rowCount() - 1, ZynLoudSpeakerModel::Model)));
    QVERIFY(chooser && chooser->findText(longest) >= 0);
    // Arrow keys, one entry a key: typed letters would start a new search
    // whenever the keys come slower than the search interval.
    chooser->setFocus();
    const int target = chooser->findText(longest);
    while (chooser->currentIndex() != target)
        QTest::keyClick(chooser, chooser->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(panel->GetCurrentArray()->GetElements().front().GetModel(), longest);
    walkStack(QStringLiteral("1366x768 ground-stacked Object Settings, the longest base chosen"));
    // The top element patched to the processor: its output chooser shows the
    // whole channel name, number included.
    const auto choose = [&](int column) {
        auto* cell = qobject_cast<QComboBox*>(table->indexWidget(model->index(0, column)));
        QVERIFY(cell);
        cell->setFocus();
        QTest::keyClick(cell, Qt::Key_Down);
    };
    table->scrollToTop();
    choose(ZynLoudSpeakerModel::Processor);
    QCOMPARE(
        model->index(0, ZynLoudSpeakerModel::Processor).data(Qt::EditRole).toString(), QStringLiteral("P"));
    choose(ZynLoudSpeakerModel::Output);
    const QString channel = model->index(0, ZynLoudSpeakerModel::Output).data(Qt::EditRole).toString();
    QVERIFY2(channel.contains(QRegularExpression(QStringLiteral("\\d$"))), qPrintable(channel));
    walkStack(QStringLiteral("1366x768 ground-stacked Object Settings, an output chosen"));
    faults << titleCuts(table, QStringLiteral("element table"));
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    verifyNoFaults(faults);
}

// The delay-integration page of a processor opened from the inventory: each
// array type its choosers offer, shown as the current one.
void TestLabelsFit::delayIntegrationTypesShowWhole()
{
    ZynHomePage* window = m_window.get();
    window->setGeometry(QRect(QPoint(0, 0), QSize(1366, 768)));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->onInsertSignalProcessor(QStringLiteral("Ostrel 616"), QStringLiteral("P"));
    QVERIFY(OpenProcessorFromInventory(*window, QStringLiteral("P")));
    QTabWidget* pages = window->GetProcessorSettings()->ui->deviceConfigTabWidget;
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->tabText(i) == QLatin1String("Delay Integration"))
            pages->setCurrentIndex(i);
    }
    QCOMPARE(pages->tabText(pages->currentIndex()), QStringLiteral("Delay Integration"));
    QCoreApplication::processEvents();
    QStringList faults;
    int choosers = 0;
    for (QComboBox* combo : pages->currentWidget()->findChildren<QComboBox*>()) {
        if (!combo->isVisibleTo(window) || combo->findText(QStringLiteral("QUILL-M with GARVEN Family")) < 0)
            continue;
        ++choosers;
        const QSignalBlocker blocker(combo);
        const int current = combo->currentIndex();
        for (int item = 0; item < combo->count(); ++item) {
            combo->setCurrentIndex(item);
            faults << cutsOf(combo, QStringLiteral("1366x768 delay integration type"));
        }
        combo->setCurrentIndex(current);
    }
    QVERIFY(choosers > 0);
    saveScreenshot(window, QStringLiteral("1366x768 delay integration"));

    // The Channel Settings page in its Multiple Channel View: the axis texts
    // of every plot.
    QCheckBox* multiple = window->GetProcessorSettings()->ui->call_CS_MultipleChannelSelect;
    // Its page and the page that holds it ("Output Processing").
    for (QWidget* page = multiple; page; page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
    }
    QCoreApplication::processEvents();
    QVERIFY(multiple->isVisible());
    if (!multiple->isChecked())
        QTest::mouseClick(multiple, Qt::LeftButton, {}, QPoint(8, multiple->height() / 2));
    QVERIFY(multiple->isChecked());
    QCoreApplication::processEvents();
    int plots = 0;
    for (ZynPlot* plot : pages->findChildren<ZynPlot*>()) {
        if (!plot->isVisible())
            continue;
        ++plots;
        plot->repaint();
        faults << cutsOf(plot, QStringLiteral("1366x768 Multiple Channel View ") + plot->objectName());
    }
    QVERIFY(plots > 0);
    saveScreenshot(window, QStringLiteral("1366x768 Multiple Channel View"));
    verifyNoFaults(faults);
}

void TestLabelsFit::processorPagesShowWholeTexts_data()
{
    QTest::addColumn<QString>("type");
    for (const QString& type : ZynProcessorTypes::TypeNames())
        QTest::newRow(qPrintable(type)) << type;
}

// A processor of each type opened from the inventory: every page of its
// window, its type named whole above them.
void TestLabelsFit::processorPagesShowWholeTexts()
{
    QFETCH(QString, type);
    ZynHomePage* window = m_window.get();
    const QSize screen(1366, 768);
    window->setGeometry(QRect(QPoint(0, 0), screen));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->onInsertSignalProcessor(type, QStringLiteral("P"));
    QVERIFY(OpenProcessorFromInventory(*window, QStringLiteral("P")));
    ZynProcessorSettings* settings = window->GetProcessorSettings();
    QCOMPARE(settings->ui->processorNameLabel->text(), QStringLiteral("Processor Type: ") + type);
    QTabWidget* pages = settings->ui->deviceConfigTabWidget;
    QStringList faults;
    QLabel* name = settings->ui->processorNameLabel;
    for (int page = 0; page < pages->count(); ++page) {
        if (!pages->isTabVisible(page))
            continue;
        pages->setCurrentIndex(page);
        const QString form = QStringLiteral("1366x768 %1 %2").arg(type, pages->tabText(page));
        faults << walk(window, form, screen);
        if (settings->centralWidget()->width() > settings->width())
            faults << QStringLiteral("%1: contents %2 px wide on a page of %3")
                          .arg(form)
                          .arg(settings->centralWidget()->width())
                          .arg(settings->width());
        // The name's text, where its label draws it, lies inside every
        // ancestor up to the window: none of them cuts it off.
        const QRect text = QStyle::alignedRect(name->layoutDirection(), name->alignment(),
            QSize(name->fontMetrics().horizontalAdvance(name->text()), name->fontMetrics().height()),
            name->contentsRect());
        const QRect drawn(name->mapTo(window, text.topLeft()), text.size());
        for (QWidget* parent = name->parentWidget(); parent && parent != window;
             parent = parent->parentWidget()) {
            const QRect room(parent->mapTo(window, QPoint(0, 0)), parent->size());
            if (!room.contains(drawn))
                faults << QStringLiteral("%1: \"%2\" drawn at %3,%4 %5x%6, %7 shows %8,%9 %10x%11")
                              .arg(form, name->text())
                              .arg(drawn.x())
                              .arg(drawn.y())
                              .arg(drawn.width())
                              .arg(drawn.height())
                              .arg(parent->objectName())
                              .arg(room.x())
                              .arg(room.y())
                              .arg(room.width())
                              .arg(room.height());
        }
    }
    verifyNoFaults(faults);
}

// The Measurement View's plot titles: each curve a title chooser offers,
// shown as its current one.
void TestLabelsFit::measurementPlotTitlesShowWhole()
{
    ZynHomePage* window = m_window.get();
    window->setGeometry(QRect(QPoint(0, 0), QSize(1366, 768)));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTabBar* tabs = window->GetCentralTabs()->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == QLatin1String("Measurement View"))
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    }
    QWidget* viewer = window->GetMeasurementViewer();
    QTRY_VERIFY(viewer->isVisible());
    QStringList faults;
    for (const char* name :
        { "comboBoxPhase", "comboBoxImpulse", "comboBoxRoomProcessor", "comboBoxResult" }) {
        auto* combo = viewer->findChild<QComboBox*>(QLatin1String(name));
        QVERIFY2(combo && combo->isVisible(), name);
        faults << entryCuts(combo, QStringLiteral("1366x768 Measurement View ") + QLatin1String(name));
    }
    saveScreenshot(window, QStringLiteral("1366x768 Measurement View"));
    // The trace table on both pages of the view, with a microphone to choose
    // in the live row: each column title whole, and each entry of each of its
    // choosers.
    window->AddMicrophoneToInventory(QStringLiteral("Microphone 1"),
        QStringLiteral("{00000000-0000-0000-0000-000000000001}"), true, ZYN_INVENTORY_MICROPHONE);
    auto* traces = viewer->findChild<QTableView*>(QStringLiteral("tableViewStoreTrace"));
    auto* pages = viewer->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    QVERIFY(traces && pages);
    for (int page = 0; page < pages->count(); ++page) {
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(page).center());
        QCOMPARE(pages->currentIndex(), page);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QString where = QStringLiteral("1366x768 trace table, ") + pages->tabText(page);
        faults << titleCuts(traces, where);
        int choosers = 0;
        for (QComboBox* combo : traces->findChildren<QComboBox*>()) {
            if (combo->isVisibleTo(window)) {
                ++choosers;
                faults << entryCuts(combo, where);
            }
        }
        QVERIFY(choosers > 0);
        saveScreenshot(window, where);
    }
    // The axis texts of every plot, on each page of the view.
    int plots = 0;
    for (QTabWidget* pages : viewer->findChildren<QTabWidget*>()) {
        if (!pages->isVisible())
            continue;
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            for (ZynPlot* plot : viewer->findChildren<ZynPlot*>()) {
                if (!plot->isVisible())
                    continue;
                ++plots;
                plot->repaint();
                faults << cutsOf(plot,
                    QStringLiteral("1366x768 Measurement View %1 %2")
                        .arg(pages->tabText(page), plot->objectName()));
            }
        }
    }
    QVERIFY(plots > 0);
    verifyNoFaults(faults);
}

// The loudspeaker inventory with a system of every kind, enough of them for
// its scroll bar: each name and type cell shows its whole text on the lines
// its row has, as the view wraps it.
void TestLabelsFit::inventoryShowsWholeNamesAndTypes()
{
    ZynHomePage* window = m_window.get();
    window->setGeometry(QRect(QPoint(0, 0), QSize(1366, 768)));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const std::pair<ZYN_INVENTORY_TYPE, const char*> kinds[] = {
        { ZYN_INVENTORY_FLOWN_ARRAY, "Flown Loudspeaker System" },
        { ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Ground Stacked Loudspeaker System" },
        { ZYN_INVENTORY_GRADIENT_ARRAY, "Gradient Flown Subwoofer Array" },
        { ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "Individual Loudspeaker" },
        { ZYN_INVENTORY_POINT_SOURCE_ARRAY, "Point Source Array System" },
        { ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, "N-Point Source Array System" },
        { ZYN_INVENTORY_COLUMN_ARRAY, "VESK Loudspeaker" },
        { ZYN_INVENTORY_GROUPED_LOUDSPEAKERS, "Grouped Loudspeaker" },
    };
    int id = 0;
    for (int copy = 1; copy <= 2; ++copy) {
        for (const auto& [kind, name] : kinds)
            window->AddLoudSpeakerToInventory(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(copy),
                QStringLiteral("{00000000-0000-0000-0000-%1}").arg(++id, 12, 10, QLatin1Char('0')), true,
                kind);
    }
    QCoreApplication::processEvents();
    QTableView* table = window->GetForm()->LoudSpeakerTable;
    QCOMPARE(table->model()->rowCount(), 2 * int(std::size(kinds)));
    QVERIFY(table->verticalScrollBar()->isVisible());
    const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    QStringList faults;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        for (int column : { 0, 1 }) {
            const QModelIndex index = table->model()->index(row, column);
            const QString text = index.data().toString();
            const QRect cell = table->visualRect(index);
            const int wrapped = wrapRoom(table->font(), cell.width() - margin);
            const QRect needed
                = table->fontMetrics().boundingRect(QRect(0, 0, wrapped, 100000), Qt::TextWordWrap, text);
            if (needed.width() > wrapped || needed.height() > cell.height())
                faults << QStringLiteral("1366x768 loudspeaker inventory \"%1\" needs %2 x %3 px with room "
                                         "to spare, has %4 x %5 %6")
                              .arg(text)
                              .arg(withSpare(table->font(), needed.width()))
                              .arg(needed.height())
                              .arg(cell.width() - margin)
                              .arg(cell.height())
                              .arg(fontNote(table->font()));
        }
    }
    saveScreenshot(window, QStringLiteral("1366x768 loudspeaker inventory"));
    verifyNoFaults(faults);
}

QTEST_MAIN(TestLabelsFit)
#include "tst_labelsfit.moc"
