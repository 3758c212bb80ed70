// Application style: colour keys, the colour decisions of the paint code,
// resources and the geometry overrides.
#include "style/ZynStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QtTest>

namespace {
// Gives the tests the style option a button paints with.
class OptionButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    // initStyleOption is protected in Qt's widgets, so a derived class has to pass its result on.
    // The option reflects the widget's state at the moment of the call.
    QStyleOptionButton option() const
    {
        QStyleOptionButton opt;
        initStyleOption(&opt);
        return opt;
    }
};

class OptionCombo : public QComboBox
{
public:
    QStyleOptionComboBox option() const
    {
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        return opt;
    }
};

class OptionSpinBox : public QDoubleSpinBox
{
public:
    QStyleOptionSpinBox option() const
    {
        QStyleOptionSpinBox opt;
        initStyleOption(&opt);
        return opt;
    }
};
} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot ending in
// _data first to supply the rows of its namesake. All tests share the one application style, so a
// test that replaces it has to install a ZynStyle again before it ends.
class TestStyle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mappedColors_data();
    void mappedColors();
    void unknownKeys();
    void colorUnderStyleSheetAndWithoutStyle();
    void resources();
    void bevelColors_data();
    void bevelColors();
    void comboBoxGeometry();
    void comboBoxFitsItsText();
    void headerArrowIgnoresTop();
    void spinBoxWithoutButtons();
    void lineEditContents();
    void minimumSizes();
    void fonts();
    void disabledMenuEntriesLookDisabled();
};

void TestStyle::initTestCase()
{
    // The resources have to be registered before the constructor reads the colour file.
    // QApplication takes ownership of the style, so it is not deleted here.
    ZynStyle::initResources();
    QApplication::setStyle(new ZynStyle());
}

void TestStyle::mappedColors_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const QList<QPair<const char*, const char*>> table
        = { { "Background", "#555555" }, { "Button", "#6a6a6a" }, { "ButtonBorder", "#404040" },
              { "CheckedButton", "#5a85d6" }, { "DisabledButton", "#404040" }, { "PressedButton", "#4d4d4d" },
              { "LineEditBorder", "#000000" }, { "LineEditBackGround", "#222222" },
              { "DisabledLineEditBackGround", "#404040" }, { "Selected", "#5a85d6" }, { "Text", "#dedede" },
              { "SelectedText", "#ffffff" }, { "DisabledText", "#6a6a6a" }, { "TabBorder", "#000000" },
              { "Tab", "#404040" }, { "SelectedTab", "#555555" }, { "Slider", "#909090" },
              { "SliderOutline", "#000000" }, { "Header", "#404040" }, { "HeaderOutline", "#000000" },
              { "GridLine", "#222222" }, { "Bypassed", "#ffff00" }, { "WarningButton", "#ff0000" },
              { "ActiveToolButton", "#262626" }, { "Border", "#222222" }, { "BypassedText", "#000000" },
              { "DarkerText", "#909090" }, { "Error", "#ff0000" }, { "ErrorText", "#F44336" },
              { "Warning", "#ffff00" }, { "WarningText", "#FFB300" } };
    // The count catches a row lost or added by accident when the table is edited.
    QCOMPARE(table.size(), 31);
    for (const auto& row : table)
        QTest::newRow(row.first) << row.first << row.second;
}

void TestStyle::mappedColors()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    // QLatin1String only points at its characters. The temporary byte array lives until the end of
    // the full expression, which is long enough because the lookup happens within it.
    const QColor color = ZynStyle::instance()->getColor(QLatin1String(key.toLatin1()));
    // Checked on its own so that a missing key is reported as such and not as a wrong colour.
    QVERIFY(color.isValid());
    QCOMPARE(color, QColor(value));
}

void TestStyle::unknownKeys()
{
    QCOMPARE("ErrorText"_color, QColor("#F44336"));
    // The lookup is case-sensitive: the same letters in lower case find nothing.
    QVERIFY(!"errortext"_color.isValid());
    QVERIFY(!"OffWhite"_color.isValid()); // a name of the first group, not a key
    QVERIFY(!""_color.isValid());
}

void TestStyle::colorUnderStyleSheetAndWithoutStyle()
{
    QCOMPARE("Text"_color, QColor("#dedede"));
    qApp->setStyleSheet("QLabel { color: red; }");
    // With an application style sheet Qt wraps the style in one of its own, so a cast of
    // QApplication::style() fails. The ZynStyle lives on as the base of the wrapper, and _color
    // still finds it through its own pointer.
    QVERIFY(!qobject_cast<ZynStyle*>(QApplication::style()));
    QCOMPARE("Text"_color, QColor("#dedede"));
    qApp->setStyleSheet(QString());

    // Replacing the application style destroys the ZynStyle.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // The destructor has cleared the pointer, so the literal now gives an invalid colour instead
    // of reading a destroyed object.
    QVERIFY(!ZynStyle::instance());
    QVERIFY(!"Text"_color.isValid());
    // Puts the style back for the tests that follow. The constructor also sets the palette again,
    // which the last comparison checks.
    QApplication::setStyle(new ZynStyle());
    QCOMPARE("Text"_color, QColor("#dedede"));
    QCOMPARE(qApp->palette().color(QPalette::Window), QColor("#555555"));
}

void TestStyle::resources()
{
    // An .ini path passes this check by its ending, since no pixmap can be made from it. The light
    // file is tested for existence below, and the dark one shows through the colour values in the
    // other tests.
    for (const char* path : { ":/Style/Dark/style.ini", ":/Style/Light/style.ini",
             ":/Images/check_box_without_tick.png", ":/Images/Checkbox-selected.png",
             ":/Images/Checkbox-tristate.png", ":/Images/radial-button-inactive.png",
             ":/Images/radial-button-active.png", ":/Images/drop_down_arrow.png", ":/Images/up_arrow.png",
             ":/Images/splitter_horizontal.png", ":/Images/splitter_vertical.png" })
        QVERIFY2(!QIcon(path).pixmap(16, 16).isNull() || QString(path).endsWith(".ini"), path);
    // Nothing in the style loads the light colour file, so this is the one place that notices when
    // it is absent from the resources.
    QVERIFY(QFile::exists(":/Style/Light/style.ini"));
    for (QStyle::StandardPixmap icon : { QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
             QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion })
        QVERIFY(!QApplication::style()->standardIcon(icon).pixmap(32, 32).isNull());
}

void TestStyle::bevelColors_data()
{
    // The rows follow the order of precedence in pushButtonBevelColors. The widget's own colour is
    // #ff0000 throughout, so a fill of #5a85d6 proves that checked overrides it.
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    QTest::newRow("enabled") << true << false << false << QColor("#ff0000") << QColor("#dedede");
    // Pressing divides the brightness by 1.5, so #ff0000 is expected as #aa0000, while the label
    // colour stays as it was.
    QTest::newRow("pressed") << true << false << true << QColor("#ff0000").darker(150) << QColor("#dedede");
    QTest::newRow("checked") << true << true << false << QColor("#5a85d6") << QColor("#ffffff");
    QTest::newRow("checked and pressed")
        << true << true << true << QColor("#5a85d6").darker(150) << QColor("#ffffff");
    // The widget's own colour is set in this row too, but it counts only for enabled buttons, so
    // the grey of DisabledButton is expected.
    QTest::newRow("disabled") << false << false << false << QColor("#404040") << QColor("#6a6a6a");
}

void TestStyle::bevelColors()
{
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(bool, pressed);
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    OptionButton button("Mute");
    button.setProperty(ZynStyle::BackGroundColorKey, "WarningButton"_color);
    // setChecked has no effect on a button that is not checkable, so this call has to come first.
    button.setCheckable(true);
    button.setChecked(checked);
    button.setDown(pressed);
    button.setEnabled(enabled);
    // Taken after all setters, because the option is a snapshot and does not follow later changes.
    // The button never has to be shown.
    const QStyleOptionButton option = button.option();
    const ZynStyle::PaintColors colors
        = ZynStyle::pushButtonBevelColors(option.state, button.property(ZynStyle::BackGroundColorKey));
    QCOMPARE(colors.fill, fill);
    QCOMPARE(colors.pen, QColor("#404040"));
    QCOMPARE(ZynStyle::pushButtonLabelColor(option.state), text);

    // Without the property the enabled bevel is the plain button colour.
    if (enabled && !checked && !pressed)
        QCOMPARE(ZynStyle::pushButtonBevelColors(option.state, QVariant()).fill, QColor("#6a6a6a"));
}

void TestStyle::comboBoxGeometry()
{
    OptionCombo combo;
    combo.resize(100, 25);
    const QStyleOptionComboBox option = combo.option();
    QStyle* style = combo.style();
    // The last pixel of the box is 99, so the arrow ends at 95 and, being 12 wide, starts at 84.
    // Its top is (25 - 5) / 2, rounded down to 10.
    QCOMPARE(style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &combo),
        QRect(84, 10, 12, 5));
    // The field is 100 - 14 - 15 = 71 wide and 25 - 4 - 4 = 17 high.
    QCOMPARE(style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo),
        QRect(14, 4, 71, 17));
    QCOMPARE(style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxListBoxPopup, &combo),
        QRect(0, 0, 100, 25));
}

// A combo box sized to its contents shows its longest text whole in the
// label room of its edit field (one pixel inside on either side).
void TestStyle::comboBoxFitsItsText()
{
    for (const QString& text : { QStringLiteral("Front of Loudspeaker"), QStringLiteral("W"),
             QStringLiteral("HARL-TAMSIN (Ground Stack)") }) {
        // A new combo box for each text keeps the size hint from being influenced by an earlier,
        // longer entry.
        OptionCombo combo;
        combo.addItem(text);
        combo.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo.resize(combo.sizeHint());
        const QStyleOptionComboBox option = combo.option();
        const QRect field = combo.style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
        // The 2 stands for the label inset of one pixel on either side. The text is measured in
        // the combo box's own font, so the check holds for whatever font replaces Arial.
        QVERIFY2(field.width() - 2 >= combo.fontMetrics().horizontalAdvance(text), qPrintable(text));
    }
}

void TestStyle::headerArrowIgnoresTop()
{
    QStyleOptionHeader option;
    // The top of 40 is there to show that it has no influence: y is (30 - 5) / 2 = 12 and not 52.
    // The last pixel on the right is 10 + 100 - 1 = 109.
    option.rect = QRect(10, 40, 100, 30);
    QStyle* style = QApplication::style();
    // The margin comes from the base style and varies with the platform, so it is asked for and
    // not written as a number.
    const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, &option);
    QCOMPARE(style->subElementRect(QStyle::SE_HeaderArrow, &option), QRect(109 - margin - 11, 12, 11, 5));
}

void TestStyle::spinBoxWithoutButtons()
{
    OptionSpinBox spin;
    spin.setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin.resize(60, 22);
    const QStyleOptionSpinBox option = spin.option();
    QStyle* style = spin.style();
    QCOMPARE(style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, &spin),
        QRect(0, 0, 60, 22));
    // QRect() has no area, so neither button can be drawn or hit.
    QVERIFY(style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &spin).isEmpty());
    QVERIFY(style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, &spin).isEmpty());
}

void TestStyle::lineEditContents()
{
    QLineEdit plain;
    QDoubleSpinBox spin;
    // A spin box creates its editor as a child, which makes it a line edit with a QAbstractSpinBox
    // ancestor.
    QLineEdit* inner = spin.findChild<QLineEdit*>();
    QVERIFY(inner);
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 80, 20);
    option.lineWidth = 1;
    QStyle* style = QApplication::style();
    QCOMPARE(style->subElementRect(QStyle::SE_LineEditContents, &option, &plain), QRect(2, 0, 78, 20));
    // Both calls use the same option, so the parent alone makes the difference. The exact
    // rectangle depends on the base style, hence only the comparison with the special inset.
    QVERIFY(style->subElementRect(QStyle::SE_LineEditContents, &option, inner) != QRect(2, 0, 78, 20));
}

void TestStyle::minimumSizes()
{
    QPushButton loose("OK");
    // Shows first that an ordinary button is smaller than 80 x 28 in at least one direction.
    // Otherwise the checks below could pass without the minimum being applied.
    QVERIFY(loose.sizeHint().width() < 80 || loose.sizeHint().height() < 28);
    QDialogButtonBox box;
    QPushButton* inBox = box.addButton("OK", QDialogButtonBox::AcceptRole);
    QVERIFY(inBox->sizeHint().width() >= 80);
    QVERIFY(inBox->sizeHint().height() >= 28);

    QTabBar tabs;
    tabs.addTab("A");
    // Polishing sets the tab bar's font to 13 pixels, so it has to be over before the tiny font is
    // set, or it would overwrite it.
    tabs.ensurePolished();
    QFont tiny = tabs.font();
    // Text of 4 pixels needs far less than 22 in height, so the tab reaches that height through
    // the minimum in sizeFromContents.
    tiny.setPixelSize(4);
    tabs.setFont(tiny);
    QVERIFY(tabs.tabRect(0).height() >= 22);
}

void TestStyle::fonts()
{
    QCOMPARE(ZynStyle::getFont(ZynStyle::Large).pixelSize(), 13);
    QCOMPARE(ZynStyle::getFont(ZynStyle::Normal).pixelSize(), 11);
    // The constructor of the style sets the application font, so this holds without any widget
    // being polished.
    QCOMPARE(qApp->font().pixelSize(), 11);
    QTabBar tabs;
    // The tab bar is never shown, so polishing has to be requested for its font to be set.
    tabs.ensurePolished();
    QCOMPARE(tabs.font().pixelSize(), 13);
}

// A menu as the Edit menu shows it: the disabled entry's text is drawn in
// the disabled text colour only, never brighter (no etched highlight), and
// dimmer than the enabled one.
void TestStyle::disabledMenuEntriesLookDisabled()
{
    QMenu menu;
    QAction* enabled = menu.addAction(QStringLiteral("Undo"));
    QAction* disabled = menu.addAction(QStringLiteral("Redo"));
    disabled->setEnabled(false);
    menu.show();
    // The menu has to be on screen before it is captured, so that its entries are laid out and
    // painted.
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QImage picture = menu.grab().toImage();
    // Finds the lightest pixel in an entry's area. The intersection with the picture keeps
    // pixelColor from being asked for positions outside the image.
    const auto brightest = [&](QAction* action) {
        const QRect area = menu.actionGeometry(action) & picture.rect();
        int lightness = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                lightness = qMax(lightness, picture.pixelColor(x, y).lightness());
        }
        return lightness;
    };
    const int disabledText = ("DisabledText"_color).lightness();
    // The text is #6a6a6a with a lightness of 106 and the background #555555 with 85, so the text
    // should be the lightest thing in the entry. A bright etched copy would exceed the limit of
    // 108.
    QVERIFY2(brightest(disabled) <= disabledText + 2,
        qPrintable(QStringLiteral("disabled entry %1, disabled text %2")
                       .arg(brightest(disabled))
                       .arg(disabledText)));
    // Enabled text is #dedede with a lightness of 222. The required gap of 40 leaves room for
    // thin, smoothed glyphs that do not reach the full colour.
    QVERIFY(brightest(enabled) > brightest(disabled) + 40);
}

// Creates the QApplication that the style needs for palette, font and widgets, then runs the
// slots. The class with Q_OBJECT is defined in a source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestStyle)
#include "tst_style.moc"
