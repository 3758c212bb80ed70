// The flown, ground-stacked and gradient object-settings forms, each set up
// on a main window that carries the slots the form binds by name: objects,
// classes and parents, texts, ranges and decimals by unit, initial states,
// slot binding and the style-sheet rules of the forms' style roles.
#include "ui_ZynFlownLSObjectSettings.h"
#include "ui_ZynGradientLSObjectSettings.h"
#include "ui_ZynGroundStackedLSObjectSettings.h"

#include "common/ZynUnitManager.h"
#include "tests/support/ScriptedMessageHandler.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <memory>

// A panel stand-in that records, in order, the bound slots that run.
class SpyWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The tests compare this list as a whole, so the order of the slots and any repeated call
    // count, not just which slots ran.
    QStringList calls;

protected:
    void record(const char* slot) { calls << QString::fromLatin1(slot); }

private slots:
    // The names follow Qt's on_object_signal pattern, and the parameter list has to fit the
    // signal's as well. Binding by name goes through the meta-object, which includes inherited
    // slots, so these base slots are bound on each of the three derived windows even though they
    // are private.
    void on_insertObjectName_editingFinished() { record("insertObjectName"); }
    // A combo box emits activated when the user picks an entry, not when the code changes the
    // index, so filling the layer list can't add to the record.
    void on_layersComboBox_activated(const QString&) { record("layersComboBox"); }
    void on_frontRefPt_clicked(bool) { record("frontRefPt"); }
    void on_rearRefPt_clicked(bool) { record("rearRefPt"); }
    void on_xRefPos_valueChanged(double) { record("xRefPos"); }
    void on_yRefPos_valueChanged(double) { record("yRefPos"); }
    void on_zRefPos_valueChanged(double) { record("zRefPos"); }
    void on_rollAngle_valueChanged(double) { record("rollAngle"); }
    void on_tiltAngle_valueChanged(double) { record("tiltAngle"); }
    void on_toeAngle_valueChanged(double) { record("toeAngle"); }
    // The entry says "toggled" because the gradient window also has a clicked slot for the same
    // button, and the two have to be told apart in the record.
    void on_centreLine_toggled(bool) { record("centreLine toggled"); }
};

// Adds the slots for widgets that only the flown form has. A slot whose object is not in the form
// makes Qt warn while binding, and setupState fails on any such warning, so these can't move up to
// the shared base.
class FlownSpy : public SpyWindow
{
    Q_OBJECT
public:
    // The setup has to run in the derived constructor. While a base constructor runs, the object's
    // meta-object is still the base's, so a setup there would not find the slots declared below.
    // The recording list belongs to the base and already exists at this point.
    FlownSpy() { ui.setupUi(this); }
    Ui_ZynFlownLSObjectSettings ui;

private slots:
    void on_insertElementFlownLSOS_clicked() { record("insertElement"); }
    void on_deleteElementFlownLSOS_clicked() { record("deleteElement"); }
    // Unlike activated, currentIndexChanged is also emitted when the code changes the index,
    // including when the first item enters an empty combo. If the combo were filled after the
    // binding, this slot would run during setup and setupState would find an entry in the record.
    void on_factorOfSafetyCombo_currentIndexChanged(int) { record("factorOfSafetyCombo"); }
    void on_pickPointCombo_currentIndexChanged(int) { record("pickPointCombo"); }
};

// Has no combo slots beyond the shared ones, since this form has neither the safety factor combo
// nor the pickup point combo, as groundStackedBox checks.
class GroundSpy : public SpyWindow
{
    Q_OBJECT
public:
    GroundSpy() { ui.setupUi(this); }
    Ui_ZynGroundStackedLSObjectSettings ui;

private slots:
    void on_insertElementGroundStackLS_clicked() { record("insertElement"); }
    void on_deleteElementGroundStackLS_clicked() { record("deleteElement"); }
};

// The centre line button gets two slots here, the inherited toggled one and the clicked one below,
// and centreLineSignalsAndIcon uses them to check the order of the two signals.
class GradientSpy : public SpyWindow
{
    Q_OBJECT
public:
    GradientSpy() { ui.setupUi(this); }
    Ui_ZynGradientLSObjectSettings ui;

private slots:
    void on_centreLine_clicked(bool) { record("centreLine clicked"); }
    void on_normal_toggled(bool) { record("normal"); }
    // The slot can leave out the bool because clicked has a default argument, for which Qt also
    // registers a signature without parameters.
    void on_checkBox_clicked() { record("checkBox"); }
};

namespace {

// A Qt message handler is a plain function without a context pointer, so the collected texts have
// to live outside it. makeForm empties the list before each form and copies it out afterwards.
QStringList g_warnings;

// Keeps warnings and anything more severe. Nothing is passed on to the handler that was there
// before, so messages caught here reach the test log only if a test prints them.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << message;
}

// The form on its spy window; the warnings that setupUi and the slot
// binding raised.
std::unique_ptr<SpyWindow> makeForm(const QString& form, QStringList* warnings = nullptr)
{
    // Without this, the warnings of a form built earlier would be counted against this one.
    g_warnings.clear();
    // The handler covers just the construction below, because the spy constructors do both the
    // setup and the binding. It is put back right after, so that later messages reach the test log
    // again.
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    std::unique_ptr<SpyWindow> window;
    // Any name other than "flown" and "ground" gives the gradient form. groupsOf falls back in the
    // same way, so a new form needs a branch in both functions.
    if (form == QLatin1String("flown"))
        window = std::make_unique<FlownSpy>();
    else if (form == QLatin1String("ground"))
        window = std::make_unique<GroundSpy>();
    else
        window = std::make_unique<GradientSpy>();
    qInstallMessageHandler(previous);
    if (warnings)
        *warnings = g_warnings;
    // The window has no parent, so the caller's pointer owns it along with its widgets. Pointers
    // taken from it are valid only while that pointer lives.
    return window;
}

// A widget inside the notes, the pull-back panel, a spin box or a combo
// box: those have inner widgets with names of their own.
bool isInner(QWidget* widget, QWidget* window)
{
    // The walk starts at the parent, so a spin box is not inner itself but its line edit is: for
    // xRefPos the first parent is widget_36, which is none of the four kinds, while for the line
    // edit it is the spin box.
    for (QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<ZynNotesWidget*>(up) || qobject_cast<ZynPullBackWidget*>(up)
            || qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QComboBox*>(up))
            return true;
    }
    return false;
}

// A widget of the form by name.
template <class T = QWidget> T* child(QWidget* window, const char* name)
{
    // The search goes through all levels and takes the first match that is not inner, so an equal
    // name inside the notes, for example, is passed over. The result is null when the name is
    // absent or the widget is not a T, and groundStackedBox uses that to prove widgets absent.
    for (T* widget : window->findChildren<T*>(QLatin1String(name))) {
        if (!isInner(widget, window))
            return widget;
    }
    return nullptr;
}

// Children by parent: "name[:Class] ..." (QLabel when no class is given).
struct Group
{
    // The object name of the container. In the first group of each form it is the window itself,
    // which objects() handles apart because child() looks only below the window.
    const char* parent;
    // One string with entries separated by spaces. Long lists are written as adjacent literals,
    // which the compiler joins, so each piece but the last must end in a space or two names would
    // run together.
    const char* children;
};

// The tables are built once, on first use, and handed out by reference. A name may appear only
// once per form. A plain QWidget without a group of its own, such as onlyForBorder_5, is thereby
// declared empty, because objects() rejects any child it finds there that is not listed.
const std::vector<Group>& groupsOf(const QString& form)
{
    static const std::vector<Group> flown {
        { "ZynFlownLSObjectSettings", "centralWidget:QWidget" },
        { "centralWidget", "widget_7:QWidget flownInsertWidget:QWidget" },
        { "widget_7", "label_4 insertObjectName:QLineEdit layersComboBox:ZynCustomComboBox" },
        { "flownInsertWidget", "flownInsertWidge:QWidget" },
        { "flownInsertWidge",
            "preview_label leftSideView:QPushButton rightSideView:QPushButton onlyForBorder_5:QWidget "
            "label_179 widget_35:QWidget RefPosLabel widget_36:QWidget label_184 widget_37:QWidget label_188 "
            "label_6 widget_38:QWidget widget_43:QWidget widget_40:QWidget widget_42:QWidget "
            "widget_41:QWidget "
            "systemElements_tableWidget:QTableView notes:ZynNotesWidget label_192 label_193 label_194 "
            "label_195 "
            "label_196 label_197 label_198 label_199 label_200 label_201 label_202 label_203 label_204 "
            "label_205 "
            "label_206 label_207 label_208 label_209 label_210 label_211 label_212 label_213 label_214 "
            "label_215 "
            "ecCountTotal ecCountTotal_30Percent flownEcLabel label_219 ecTotals ecTotals_30_percent label_3 "
            "widget:QWidget pullBackWidget:ZynPullBackWidget" },
        { "widget_35", "frontRefPt:QRadioButton rearRefPt:QRadioButton" },
        { "widget_36",
            "label_181 xRefPos:ZynDoubleSpinBox label_182 yRefPos:ZynDoubleSpinBox label_183 "
            "zRefPos:ZynDoubleSpinBox" },
        { "widget_37",
            "label_185 rollAngle:ZynDoubleSpinBox label_186 tiltAngle:ZynDoubleSpinBox label_187 "
            "toeAngle:ZynDoubleSpinBox" },
        { "widget_38", "centreLine:QPushButton" },
        { "widget_43", "sectionPlane:QPushButton" },
        { "widget_40", "label_190 bottomBoxAngle" },
        { "widget_42", "label_5 distanceToBase" },
        { "widget_41", "label_191 insertElementFlownLSOS:QPushButton deleteElementFlownLSOS:QPushButton" },
        { "widget", "factorOfSafetyCombo:ZynCustomComboBox label pickPointCombo:ZynCustomComboBox label_2" },
    };
    // The central widget is spelled "centralwidget" here and "centralWidget" in the other two
    // forms, and object names are matched with case. widget_44 has no group because it has to stay
    // empty.
    static const std::vector<Group> ground {
        { "ZynGroundStackedLSObjectSettings", "centralwidget:QWidget" },
        { "centralwidget", "widget_7:QWidget groundStackedWidget:QWidget" },
        { "widget_7", "groundLsLabel insertObjectName:QLineEdit layersComboBox:ZynCustomComboBox" },
        { "groundStackedWidget",
            "preview_label leftSideView:QPushButton rightSideView:QPushButton onlyForBorder_2:QWidget "
            "label_47 "
            "widget_10:QWidget RefPosLabel widget_11:QWidget label_52 widget_17:QWidget label_56 "
            "widget_13:QWidget label_561 widget_131:QWidget widget_15:QWidget widget_16:QWidget "
            "systemElements_tableWidget:QTableView notes:ZynNotesWidget label_59 label_60 arraySpanLabel "
            "label_62 arrayDepthLabel label_64 arrayWidthLabel label_66 absCOGPosLabel label_68 "
            "relCOGPosLabel "
            "label_70 COGLabel label_72 rearRiggingLoadLabel label_74 frontRiggingLoadLabel label_76 "
            "totalWeightLabel label_78 label_79 label_80 label_81 label_82 ecCountTotal "
            "ecCountTotal_30Percent "
            "groundEcLabel label_86 ecTotals ecTotals_30_percent widget_44:QWidget" },
        { "widget_10", "frontRefPt:QRadioButton rearRefPt:QRadioButton" },
        { "widget_11",
            "label_49 xRefPos:ZynDoubleSpinBox label_50 yRefPos:ZynDoubleSpinBox label_51 "
            "zRefPos:ZynDoubleSpinBox" },
        { "widget_17",
            "label_53 rollAngle:ZynDoubleSpinBox label_54 tiltAngle:ZynDoubleSpinBox label_55 "
            "toeAngle:ZynDoubleSpinBox" },
        { "widget_13", "centreLine:QPushButton" },
        { "widget_131", "sectionPlane:QPushButton" },
        { "widget_15", "topBoxAnglelabel topBoxAngle" },
        { "widget_16",
            "label_2 insertElementGroundStackLS:QPushButton deleteElementGroundStackLS:QPushButton" },
    };
    // Equal names don't mean equal widgets across the forms: widget_7 is the title strip in the
    // other two, while here the strip is widget_9 and widget_7 sits further down. The element
    // table is a QTableWidget here, with header items of its own, and a QTableView without a model
    // in the flown form.
    static const std::vector<Group> gradient {
        { "ZynGradientLSObjectSettings", "centralWidget:QWidget" },
        { "centralWidget", "widget_9:QWidget gradientLSInsertWidget:QWidget" },
        { "widget_9", "label_9 insertObjectName:QLineEdit layersComboBox:ZynCustomComboBox" },
        { "gradientLSInsertWidget",
            "preview_label onlyForBorder:QWidget label_3 widget:QWidget RefPosLabel widget_2:QWidget "
            "label_12 "
            "widget_3:QWidget label_16 label_61 widget_4:QWidget widget_49:QWidget widget_6:QWidget "
            "widget_42:QWidget widget_8:QWidget systemElements_tableWidget:QTableWidget widget_7:QWidget "
            "notes:ZynNotesWidget label_10 label_19 arraySpanLabel label_20 arrayDepthLabel label_21 "
            "arrayWidthLabel label_22 absCOGPosLabel label_23 relCOGPosLabel label_24 COGLabel label_25 "
            "rearRiggingLoadLabel label_26 frontRiggingLoadLabel label_27 totalWeightLabel label_11 label_46 "
            "label_37 label_38 label_39 ecCountTotal ecCountTotal_30Percent gradientEcLabel label_43 "
            "ecTotals "
            "ecTotals_30_percent label_47 widget_43:QWidget" },
        { "widget", "frontRefPt:QRadioButton rearRefPt:QRadioButton" },
        { "widget_2",
            "label_5 xRefPos:ZynDoubleSpinBox label_6 yRefPos:ZynDoubleSpinBox label_7 "
            "zRefPos:ZynDoubleSpinBox" },
        { "widget_3",
            "label_13 rollAngle:ZynDoubleSpinBox label_14 tiltAngle:ZynDoubleSpinBox label_15 "
            "toeAngle:ZynDoubleSpinBox" },
        { "widget_4", "centreLine:QPushButton" },
        { "widget_49", "sectionPlane:QPushButton" },
        { "widget_6", "label_18 normal:QPushButton" },
        { "widget_42", "label_194 distanceToBase" },
        { "widget_8", "label quantityComboBox:ZynCustomComboBox" },
        { "widget_43", "label_2 checkBox:QCheckBox" },
    };
    if (form == QLatin1String("flown"))
        return flown;
    return form == QLatin1String("ground") ? ground : gradient;
}

// The form's own widgets, as the groups above list them.
QList<QWidget*> formWidgets(QWidget* window, const QString& form)
{
    // The window itself is not in the result, and a listed name that isn't found is left out
    // silently, as objects() is the test that reports missing widgets.
    QList<QWidget*> widgets;
    for (const Group& group : groupsOf(form)) {
        for (const QString& entry : QString::fromLatin1(group.children).split(' ', Qt::SkipEmptyParts)) {
            if (QWidget* widget = child(window, qPrintable(entry.section(':', 0, 0))))
                widgets << widget;
        }
    }
    return widgets;
}

// Roles the style sheet gives a look, and roles the forms carry without
// a rule of their own.
const QStringList kStyledRoles { "mainHeader_Background_Obj", "fos_label1", "preview_access", "ofbWidget",
    "table1_header", "table1_centerline_header", "table1_background", "table1_centerline_background",
    "table1_backgroundend", "table1_Label", "table1_Radio", "loudspeakerSystemElementsBackground",
    "loudspeakerSystemLabel", "rigging_Header", "header_1", "header_1end", "header_1data", "header_1dataend",
    "electrical_Consumptionheader", "electrical_consumptionheader", "electrical_consumptionheaderend",
    "electrical_consumptionheaderendbelow", "electrical_consumptiondata", "electrical_consumptiondatabottom",
    "electrical_consumptiondataend", "electrical_consumptiondataendbottom", "safetyLimitAnalysis_header",
    "safetyLimitAnalysisBackground", "gradientInsert_checkBox" };
// styleRoles demands that none of these names appears in quotes anywhere in the style sheet, so a
// role that gains a rule has to move to the list above.
const QStringList kUnstyledRoles { "refresh_access", "centerlinesBtn", "insert_deleteBtn",
    "referencePickupImg", "gradientInsert_centerlineBtn", "graos_nrmlBtn" };

// Reads the sheet from the Qt resources. A failed open gives an empty string instead of an error,
// so the caller has to check for that before drawing conclusions from the sheet.
QString applicationStyleSheet()
{
    QFile file(QStringLiteral(":/QSS/WindowsStylesheet.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

// Qt Test runs the private slots as tests, takes the rows from the slot with the _data suffix,
// calls initTestCase once at the start and cleanup after each test row. The distance unit is
// global and shared by all tests; each builds its own windows.
class TestSettingsForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void setupState_data();
    void setupState();
    // Borrows the three form rows. A test need not fetch every column: objects() leaves out the
    // size, and referencePointsExclude uses the form name alone.
    void objects_data() { setupState_data(); }
    void objects();
    void texts_data();
    void texts();
    void flownAndGradientDetails();
    void groundStackedBox();
    void referencePointsExclude_data() { setupState_data(); }
    void referencePointsExclude();
    void centreLineSignalsAndIcon();
    void decimalsByUnit_data();
    void decimalsByUnit();
    void typedValueCommitsOnEnter();
    void gradientHeightLimitInCentimetres();
    void styleRoles();
};

void TestSettingsForms::initTestCase()
{
    // Resources that are linked in from a static library are not registered by themselves, and
    // without the images the icon checks would see null pixmaps. The macro can't be used inside a
    // namespace, which is one reason to keep this class outside the unnamed one.
    Q_INIT_RESOURCE(TarvekImages);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

void TestSettingsForms::cleanup()
{
    // The reset belongs here and not at the end of the tests that change the unit, because a
    // failed QCOMPARE returns from the test at once and would skip it, leaving the next test in
    // the wrong unit.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

void TestSettingsForms::setupState_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QSize>("size");
    QTest::newRow("flown") << "flown"
                           << "ZynFlownLSObjectSettings" << QSize(1005, 559);
    QTest::newRow("ground-stacked") << "ground"
                                    << "ZynGroundStackedLSObjectSettings" << QSize(950, 559);
    QTest::newRow("gradient") << "gradient"
                              << "ZynGradientLSObjectSettings" << QSize(950, 559);
}

void TestSettingsForms::setupState()
{
    QFETCH(QString, form);
    QFETCH(QString, windowName);
    QFETCH(QSize, size);
    QStringList warnings;
    auto window = makeForm(form, &warnings);
    // Every slot found its widget and signal, and none ran while the form
    // was built (the combo items became current before the binding).
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    QVERIFY2(window->calls.isEmpty(), qPrintable(window->calls.join(", ")));

    QCOMPARE(window->objectName(), windowName);
    // The window is not shown in this test, so this is the size set by the form and no window
    // manager has had a say in it.
    QCOMPARE(window->size(), size);
    QCOMPARE(window->minimumSize(), QSize(900, 559));
    QVERIFY(window->centralWidget());

    QVERIFY(child<QRadioButton>(window.get(), "frontRefPt")->isChecked());
    QVERIFY(!child<QRadioButton>(window.get(), "rearRefPt")->isChecked());
    auto* centreLine = child<QPushButton>(window.get(), "centreLine");
    auto* sectionPlane = child<QPushButton>(window.get(), "sectionPlane");
    QVERIFY(centreLine->isCheckable() && centreLine->isChecked());
    QVERIFY(sectionPlane->isCheckable() && !sectionPlane->isChecked());
    auto* layers = child<QComboBox>(window.get(), "layersComboBox");
    QCOMPARE(layers->count(), 3);
    QCOMPARE(layers->currentText(), QStringLiteral("Layer 1"));
    QCOMPARE(layers->itemText(2), QStringLiteral("Layer 3"));
    // The entries are bare texts: no user data is attached to them at this stage.
    QVERIFY(!layers->itemData(0).isValid());
    QCOMPARE(child<QLineEdit>(window.get(), "insertObjectName")->text(), QString());

    // Ranges in metres: positions +-99999.99, angles +-360; the gradient
    // height keeps the spin box's own maximum of 99.99.
    for (const char* name : { "xRefPos", "yRefPos", "zRefPos" }) {
        auto* box = child<ZynDoubleSpinBox>(window.get(), name);
        QCOMPARE(box->unitType(), ZYN_UNIT_DISTANCE);
        QCOMPARE(box->minimum(), -99999.99);
        // The names are char pointers, so == would compare addresses; qstrcmp compares the
        // characters.
        const bool gradientHeight = form == QLatin1String("gradient") && qstrcmp(name, "zRefPos") == 0;
        QCOMPARE(box->maximum(), gradientHeight ? 99.99 : 99999.99);
        QCOMPARE(box->value(), 0.0);
        // With keyboard tracking off, valueChanged waits until the typed value is committed.
        // typedValueCommitsOnEnter depends on this.
        QVERIFY(!box->keyboardTracking());
        QCOMPARE(box->alignment(), Qt::AlignCenter);
    }
    for (const char* name : { "rollAngle", "tiltAngle", "toeAngle" }) {
        auto* box = child<ZynDoubleSpinBox>(window.get(), name);
        QCOMPARE(box->minimum(), -360.0);
        QCOMPARE(box->maximum(), 360.0);
        QCOMPARE(box->value(), 0.0);
        QCOMPARE(box->singleStep(), 1.0);
    }
    // Only the gradient form leaves the up and down buttons on yRefPos.
    for (const char* name : { "xRefPos", "yRefPos", "zRefPos", "rollAngle", "tiltAngle", "toeAngle" }) {
        const bool buttons = form == QLatin1String("gradient") && qstrcmp(name, "yRefPos") == 0;
        QCOMPARE(child<ZynDoubleSpinBox>(window.get(), name)->buttonSymbols(),
            buttons ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    }
    QCOMPARE(child<ZynDoubleSpinBox>(window.get(), "toeAngle")->maximumSize(),
        form == QLatin1String("gradient") ? QSize(50, 21) : QSize(50, 22));
    // Equal minimum and maximum pin the height, so the notes don't take part when the window
    // grows. groundStackedBox checks the effect on a shown window.
    QCOMPARE(child(window.get(), "notes")->minimumHeight(), 90);
    QCOMPARE(child(window.get(), "notes")->maximumHeight(), 90);
}

void TestSettingsForms::objects()
{
    QFETCH(QString, form);
    QFETCH(QString, windowName);
    auto window = makeForm(form);
    // Gathers the names from all groups of the form. It serves twice: to catch a name listed two
    // times, and in the second pass to recognise widgets that are not listed at all.
    QSet<QString> expected;
    for (const Group& group : groupsOf(form)) {
        const QString parentName = QString::fromLatin1(group.parent);
        QWidget* parent = parentName == windowName ? window.get() : child(window.get(), group.parent);
        QVERIFY2(parent, group.parent);
        for (const QString& entry : QString::fromLatin1(group.children).split(' ', Qt::SkipEmptyParts)) {
            const QString name = entry.section(':', 0, 0);
            // "widget_35:QWidget" splits into the name widget_35 and the class QWidget, while
            // "label_179" has no colon and is taken as a QLabel. The class is compared exactly
            // below, so a subclass doesn't pass for its base.
            const QString className = entry.contains(':') ? entry.section(':', 1) : QStringLiteral("QLabel");
            // Only direct children count, so a widget that has slipped one level deeper or into a
            // neighbouring container fails even though its name still exists in the form.
            auto* widget = parent->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
            QVERIFY2(widget, qPrintable(name + " under " + parentName));
            QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
            QVERIFY2(!expected.contains(name), qPrintable(name));
            expected.insert(name);
        }
    }
    // No other named widget sits in the form's own containers.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        QWidget* parent = widget->parentWidget();
        // Only the window and listed containers of the exact class QWidget are examined. Tables,
        // combos and the like create parts of their own, such as viewports and headers, which the
        // tables above don't list.
        const bool inForm = parent == window.get()
            || (expected.contains(parent->objectName())
                && qstrcmp(parent->metaObject()->className(), "QWidget") == 0);
        // Names that start with "qt_" are Qt's own helper widgets. A widget without a name does
        // not get past this check, since the empty name is not in the expected set.
        if (inForm && !isInner(widget, window.get())
            && !widget->objectName().startsWith(QLatin1String("qt_")))
            QVERIFY2(expected.contains(widget->objectName()), qPrintable(widget->objectName()));
    }
}

void TestSettingsForms::texts_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Names each row after the form and the widget, as in "flown/label_4", so a failure in the log
    // points straight to the label.
    auto row = [](const char* form, const char* name, const QString& text) {
        QTest::addRow("%s/%s", form, name) << form << name << text;
    };
    // The shell of a rich text with a single paragraph: the argument takes the place of %1. Texts
    // with two paragraphs are written out in full in their rows.
    const QString html = QStringLiteral("<html><head/><body><p>%1</p></body></html>");
    row("flown", "label_4", "Flown Loudspeaker System");
    row("flown", "preview_label", "Preview");
    // Texts are compared character by character, so the trailing space here and in other rows is
    // part of what is expected.
    row("flown", "frontRefPt", "Front ");
    row("flown", "RefPosLabel", "Reference Point Position (m)");
    row("flown", "label_184", QString::fromUtf8("Rotation About Reference (°)"));
    row("flown", "label_187", "z (Pan)");
    row("flown", "label_6", "Section Plane");
    row("flown", "label_5", "Distance to base");
    row("flown", "distanceToBase", "275.55 m");
    row("flown", "bottomBoxAngle", "");
    row("flown", "label_191", "Loudspeaker System Elements");
    row("flown", "label_199", html.arg("Absolute COG<br/>Position"));
    row("flown", "label_200", "(9.5,.7.1)m ");
    row("flown", "label_210", " 1.251.01kg");
    row("flown", "label_214", "Totals+30%");
    row("flown", "flownEcLabel", "Current @ 230 V");
    row("flown", "label_3", "Safety Limits Analysis");
    row("flown", "label",
        "<html><head/><body><p>Reference Pickup<br/>Point Options</p><p><br/></p></body></html>");
    row("ground", "groundLsLabel", "Groundstacked Loudspeaker System");
    row("ground", "label_561", "Section Plane");
    row("ground", "topBoxAnglelabel", "Total Splay Angle");
    row("ground", "topBoxAngle", "TextLabel");
    row("ground", "label_2", "Loudspeaker System Elements");
    row("ground", "label_66", html.arg("Absolute COG <br/>Position"));
    row("ground", "absCOGPosLabel", "(9.5,7.71)m ");
    row("ground", "groundEcLabel", "Current @ 100 V");
    row("gradient", "label_9", "Gradient Flown Subwoofer Array");
    row("gradient", "label_18", "Array Polarity");
    row("gradient", "normal", "Normal");
    row("gradient", "label_194", "Distance to Base");
    row("gradient", "distanceToBase", "");
    row("gradient", "label", "Loudspeaker System Elements");
    row("gradient", "label_24", html.arg("Center of <br/>Gravity"));
    row("gradient", "absCOGPosLabel", "(9.54,7.71)m ");
    row("gradient", "gradientEcLabel", "Current @ 230 V");
    row("gradient", "label_47", "Steering Delay");
    row("gradient", "label_2", "<html><head/><body><p>Steering Delay: 3.2 ms</p><p><br/></p></body></html>");
    row("gradient", "checkBox", "Add to Existing Assigned Processor Channel Delay ");
}

void TestSettingsForms::texts()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, text);
    auto window = makeForm(form);
    QWidget* widget = child(window.get(), qPrintable(name));
    QVERIFY(widget);
    // Rows may name labels and buttons, radio buttons and check boxes included. For any other
    // class the cast in the else branch gives null.
    if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), text);
    else
        QCOMPARE(qobject_cast<QAbstractButton*>(widget)->text(), text);
}

void TestSettingsForms::flownAndGradientDetails()
{
    auto flownWindow = makeForm(QStringLiteral("flown"));
    // The cast is valid because makeForm builds a FlownSpy for this name. The reference points
    // into the window, so flownWindow has to stay alive for as long as it is used.
    const Ui_ZynFlownLSObjectSettings& flown = static_cast<FlownSpy*>(flownWindow.get())->ui;
    QCOMPARE(flown.factorOfSafetyCombo->count(), 3);
    QCOMPARE(flown.factorOfSafetyCombo->currentText(), QStringLiteral("BGV-C1"));
    QCOMPARE(flown.factorOfSafetyCombo->itemText(1), QStringLiteral("5:1"));
    QCOMPARE(flown.factorOfSafetyCombo->itemText(2), QStringLiteral("7:1"));
    QCOMPARE(flown.pickPointCombo->count(), 4);
    QCOMPARE(flown.pickPointCombo->currentIndex(), 0);
    for (int i = 0; i < 4; ++i) {
        // The pickup points are told apart by picture alone. An icon whose image can't be loaded
        // gives a null pixmap, so the next check also proves that the images are available.
        QVERIFY(flown.pickPointCombo->itemText(i).isEmpty());
        QVERIFY(!flown.pickPointCombo->itemIcon(i).pixmap(16).isNull());
    }
    QCOMPARE(flown.leftSideView->toolTip(), QStringLiteral("Left Side View"));
    QCOMPARE(flown.rightSideView->toolTip(), QStringLiteral("Right Side View"));
    QCOMPARE(flown.leftSideView->focusPolicy(), Qt::NoFocus);
    QCOMPARE(flown.rightSideView->iconSize(), QSize(5, 11));
    QVERIFY(!flown.rightSideView->icon().pixmap(16).isNull());
    QVERIFY(!flown.insertElementFlownLSOS->icon().pixmap(16).isNull());
    QVERIFY(!flown.deleteElementFlownLSOS->icon().pixmap(16).isNull());
    QCOMPARE(flown.label_4->styleSheet(), QStringLiteral("font-size:12px;"));
    QVERIFY(flown.label_2->wordWrap());
    QCOMPARE(flown.systemElements_tableWidget->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!flown.systemElements_tableWidget->model());
    // The window was never shown, so isVisible() would be false for every widget in it. isHidden()
    // tells whether the panel itself was hidden explicitly.
    QVERIFY(!flown.pullBackWidget->isHidden());

    auto gradientWindow = makeForm(QStringLiteral("gradient"));
    const Ui_ZynGradientLSObjectSettings& gradient = static_cast<GradientSpy*>(gradientWindow.get())->ui;
    // The title lacks the final "s" that the object name has, so the one can't be derived from the
    // other.
    QCOMPARE(gradientWindow->windowTitle(), QStringLiteral("ZynGradientLSObjectSetting"));
    QVERIFY(gradient.normal->isCheckable() && !gradient.normal->isChecked());
    QVERIFY(!gradient.checkBox->isChecked());
    QCOMPARE(gradient.quantityComboBox->count(), 0);
    QCOMPARE(gradient.widget_7->styleSheet(), QStringLiteral("background:#222222;"));
    QTableWidget* table = gradient.systemElements_tableWidget;
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 7);
    QCOMPARE(table->minimumHeight(), 99);
    QCOMPARE(table->maximumHeight(), 99);
    QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QStringList headers { "ID", "Model", "Facing Orientation ", "Center Line", "Processor ",
        "Output Channel", "Polarity" };
    for (int column = 0; column < 7; ++column) {
        const QTableWidgetItem* item = table->horizontalHeaderItem(column);
        QCOMPARE(item->text(), headers[column]);
        // The first six headings have a solid black brush and the seventh, "Polarity", has none.
        // The style has to be checked as well as the colour, because a default brush without a
        // fill reports black too.
        QCOMPARE(item->foreground().style(), column < 6 ? Qt::SolidPattern : Qt::NoBrush);
        if (column < 6)
            QCOMPARE(item->foreground().color(), QColor(0, 0, 0));
        QCOMPARE(item->background().style(), column == 0 ? Qt::SolidPattern : Qt::NoBrush);
    }
    QCOMPARE(table->horizontalHeaderItem(0)->background().color(), QColor(255, 0, 0));
}

void TestSettingsForms::groundStackedBox()
{
    auto window = makeForm(QStringLiteral("ground"));
    // Widgets that one or both of the other forms have and this one does not; child() has to find
    // none of them.
    for (const char* name : { "label_3", "widget", "factorOfSafetyCombo", "label", "pickPointCombo",
             "pullBackWidget", "distanceToBase" })
        QVERIFY2(!child(window.get(), name), name);
    QWidget* box = child(window.get(), "widget_44");
    QVERIFY(box->findChildren<QWidget*>().isEmpty());

    // With the rows at their minimum heights the box is as high as the
    // electrical block beside it; as the window grows the border strip and
    // the notes keep their heights.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Asks for the smallest height the content allows. The window's own minimum of 559, checked in
    // setupState, still applies if the content would need less.
    window->resize(950, window->centralWidget()->minimumSizeHint().height());
    // The window system may apply a resize later than the call, so the check is repeated until it
    // holds or times out. The wait for the full window size further down has the same reason: the
    // heights after it mean nothing until the new layout is in place.
    QTRY_COMPARE(box->height(), 139);
    window->resize(1600, 1000);
    QTRY_COMPARE(window->size(), QSize(1600, 1000));
    QCOMPARE(child(window.get(), "onlyForBorder_2")->height(), 0);
    QCOMPARE(child(window.get(), "notes")->height(), 90);
}

void TestSettingsForms::referencePointsExclude()
{
    QFETCH(QString, form);
    auto window = makeForm(form);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* front = child<QRadioButton>(window.get(), "frontRefPt");
    auto* rear = child<QRadioButton>(window.get(), "rearRefPt");
    QVERIFY(front && rear);
    QTest::mouseClick(rear, Qt::LeftButton);
    QVERIFY(rear->isChecked());
    QVERIFY(!front->isChecked());
    QTest::mouseClick(front, Qt::LeftButton);
    QVERIFY(front->isChecked());
    QVERIFY(!rear->isChecked());
    // One entry per click: the radio button that gets switched off by the other changes its state
    // but is not clicked, so it adds nothing.
    QCOMPARE(window->calls, QStringList({ "rearRefPt", "frontRefPt" }));
}

void TestSettingsForms::centreLineSignalsAndIcon()
{
    auto window = makeForm(QStringLiteral("gradient"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* centreLine = child<QPushButton>(window.get(), "centreLine");
    // The button starts out checked, so the first click switches it off.
    QTest::mouseClick(centreLine, Qt::LeftButton);
    QVERIFY(!centreLine->isChecked());
    // A button changes its state, and emits toggled, before it emits clicked. Code in a clicked
    // slot therefore already sees the new state.
    QCOMPARE(window->calls, QStringList({ "centreLine toggled", "centreLine clicked" }));

    // One icon for both states: the off image unchecked, the on image checked.
    QIcon expected;
    expected.addFile(QStringLiteral(":/Images/Toggle_button_OFF.png"), QSize(), QIcon::Normal, QIcon::Off);
    expected.addFile(QStringLiteral(":/Images/Toggle_button_ON.png"), QSize(), QIcon::Normal, QIcon::On);
    const QSize size(66, 28);
    for (const char* name : { "centreLine", "sectionPlane" }) {
        auto* button = child<QPushButton>(window.get(), name);
        QCOMPARE(button->iconSize(), size);
        for (QIcon::State state : { QIcon::On, QIcon::Off }) {
            // Icons have no comparison of their own, so both are rendered at the same size and
            // state and their pixels are compared.
            const QImage shown = button->icon().pixmap(size, QIcon::Normal, state).toImage();
            QVERIFY(!shown.isNull());
            QCOMPARE(shown, expected.pixmap(size, QIcon::Normal, state).toImage());
        }
        // Without this, a pair of identical pictures would pass the loop above and the two states
        // would look alike.
        QVERIFY(button->icon().pixmap(size, QIcon::Normal, QIcon::On).toImage()
            != button->icon().pixmap(size, QIcon::Normal, QIcon::Off).toImage());
    }
}

void TestSettingsForms::decimalsByUnit_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");
    // The two units with the most different formats run on all three forms; the other units run on
    // the flown form only. The last column is both the value to set and the text to expect, given
    // in the current unit: "1.500" is parsed as 1.5 and must come back with three decimals.
    for (const char* form : { "flown", "ground", "gradient" }) {
        QTest::addRow("%s, millimetres", form) << form << int(ZYN_MILLIMETERS) << 0 << "1500";
        QTest::addRow("%s, metres", form) << form << int(ZYN_METERS) << 3 << "1.500";
    }
    QTest::addRow("flown, centimetres") << "flown" << int(ZYN_CENTIMETERS) << 1 << "1.5";
    QTest::addRow("flown, feet") << "flown" << int(ZYN_FEET) << 2 << "1.50";
    QTest::addRow("flown, inches") << "flown" << int(ZYN_INCHES) << 1 << "1.5";
}

void TestSettingsForms::decimalsByUnit()
{
    QFETCH(QString, form);
    QFETCH(int, unit);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    // The unit has to be set before the form is built, because the decimals and ranges checked
    // below are those the form has straight after its setup. cleanup() returns it to metres.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit);
    auto window = makeForm(form);
    for (const char* name : { "xRefPos", "yRefPos", "zRefPos" }) {
        auto* box = child<ZynDoubleSpinBox>(window.get(), name);
        QCOMPARE(box->decimals(), decimals);
        box->setValue(shown.toDouble());
        QCOMPARE(box->text(), shown);
    }
    // The metre range, scaled into the unit.
    const double factor = ZynUnitManager::GetUnitFactor(unit, ZYN_UNIT_DISTANCE);
    // xRefPos stands for the range here because zRefPos has a smaller maximum in the gradient
    // form.
    auto* x = child<ZynDoubleSpinBox>(window.get(), "xRefPos");
    // A double spin box rounds its limits to its number of decimals, so the expected value is
    // rounded the same way by formatting and parsing it. In metres the factor is 1 and three
    // decimals leave 99999.99 as it is.
    QCOMPARE(x->maximum(), QString::number(99999.99 * factor, 'f', decimals).toDouble());
    for (const char* name : { "rollAngle", "tiltAngle", "toeAngle" }) {
        auto* box = child<ZynDoubleSpinBox>(window.get(), name);
        // Angles don't follow the distance unit: two decimals and a limit of 360 hold for every
        // row.
        QCOMPARE(box->decimals(), 2);
        QCOMPARE(box->maximum(), 360.0);
    }
}

void TestSettingsForms::typedValueCommitsOnEnter()
{
    auto window = makeForm(QStringLiteral("flown"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* box = child<ZynDoubleSpinBox>(window.get(), "xRefPos");
    box->setFocus();
    // Selects the current text so that the typed digits replace it instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, "12.5");
    // Four keys have been typed and nothing is recorded yet. If each keystroke counted, the list
    // would already hold entries for intermediate values such as 1 and 12.
    QVERIFY(window->calls.isEmpty());
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(window->calls, QStringList({ "xRefPos" }));
    QCOMPARE(box->value(), 12.5);
}

void TestSettingsForms::gradientHeightLimitInCentimetres()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_CENTIMETERS);
    auto window = makeForm(QStringLiteral("gradient"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* box = child<ZynDoubleSpinBox>(window.get(), "zRefPos");
    // The height limit of 99.99 metres, scaled to centimetres: 99.99 times 100 is 9999.
    QCOMPARE(box->maximum(), 9999.0);
    box->setValue(500.0);
    QCOMPARE(box->value(), 500.0);

    // Has to exist before the value over the limit is typed, so that the warning lands in its
    // list, where the test can read it.
    ScriptedMessageHandler messages;
    box->setFocus();
    box->selectAll();
    // 10000 is one above the maximum of 9999. Committing it must raise exactly one warning and
    // leave the box at the limit, not at the earlier 500.
    QTest::keyClicks(box, "10000");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(messages.messages.size(), size_t(1));
    QCOMPARE(messages.messages[0].type, ZYN_MESSAGE_WARNING);
    // Only the end of the text is compared, which holds the upper limit in the current unit; the
    // wording before it is free to change.
    QVERIFY2(messages.messages[0].text.endsWith(QLatin1String(" and 9999")),
        qPrintable(messages.messages[0].text));
    QCOMPARE(box->value(), 9999.0);
}

void TestSettingsForms::styleRoles()
{
    const QString sheet = applicationStyleSheet();
    QVERIFY(!sheet.isEmpty());
    // Role -> widget classes its selectors name.
    QHash<QString, QSet<QString>> selectors;
    // In a selector such as QLabel[accessibleName="header_1"] the first capture is the class
    // QLabel and the second the role header_1. A selector without a class name in front of the
    // bracket is not matched. The classes go into a set because a role may be styled for several
    // of them.
    const QRegularExpression selector(QStringLiteral("(\\w+)\\[accessibleName=\"([^\"]+)\"\\]"));
    for (auto match = selector.globalMatch(sheet); match.hasNext();) {
        const auto next = match.next();
        selectors[next.captured(2)].insert(next.captured(1));
    }
    for (const QString& role : kStyledRoles)
        QVERIFY2(selectors.contains(role), qPrintable(role));
    // The role is searched for with its quotes, so it doesn't match as a part of some longer name.
    for (const QString& role : kUnstyledRoles)
        QVERIFY2(!sheet.contains(QStringLiteral("\"%1\"").arg(role)), qPrintable(role));

    // Every role the forms carry is a known one, every known role is carried,
    // and a styled role's selector names the class of each widget carrying it.
    QSet<QString> carried;
    for (const QString& form :
        { QStringLiteral("flown"), QStringLiteral("ground"), QStringLiteral("gradient") }) {
        auto window = makeForm(form);
        for (QWidget* widget : formWidgets(window.get(), form)) {
            const QString role = widget->accessibleName();
            if (role.isEmpty())
                continue;
            // Collected over all three forms, as a role may occur in just one of them. That is why
            // the check for roles nobody carries comes after the loop.
            carried.insert(role);
            const QString where = form + ": " + widget->objectName() + " " + role;
            QVERIFY2(kStyledRoles.contains(role) || kUnstyledRoles.contains(role), qPrintable(where));
            if (!kStyledRoles.contains(role))
                continue;
            bool selected = false;
            // A class selector in a style sheet also matches subclasses, so the walk goes up
            // through the base classes: a ZynCustomComboBox is covered by a rule for QComboBox.
            for (const QMetaObject* meta = widget->metaObject(); meta && !selected; meta = meta->superClass())
                selected = selectors.value(role).contains(QString::fromLatin1(meta->className()));
            QVERIFY2(selected, qPrintable(where));
        }
    }
    for (const QString& role : kStyledRoles + kUnstyledRoles)
        QVERIFY2(carried.contains(role), qPrintable(role));

    // The application sheet reaches a form's widgets by role.
    auto window = makeForm(QStringLiteral("flown"));
    window->setStyleSheet(sheet);
    QLabel* title = static_cast<FlownSpy*>(window.get())->ui.label_4;
    // Style sheet colours enter the palette when a widget is polished, which normally happens when
    // it is first shown. This window is never shown, so the polish has to be forced before the
    // palette is read.
    title->ensurePolished();
    // The label has a style sheet of its own, but that sets only the font size, so the colour has
    // to come from the application sheet.
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0xde, 0xde, 0xde));
}

// Creates the QApplication that widgets need before running the tests. The moc file is included at
// the end because the classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestSettingsForms)
#include "tst_settingsforms.moc"
