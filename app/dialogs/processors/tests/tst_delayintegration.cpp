// The product-integration chooser and its alert: the presets each product
// offers, what OK applies or advises, the alert's answers, opening as the
// processor settings window does, and dragging.
#include "dialogs/processors/ZynDelayIntegrationAlert.h"
#include "dialogs/processors/ZynDelayIntegrationPopUp.h"

#include "WindowDragging.h"
#include "ui_ZynDelayIntegrationAlert.h"
#include "ui_ZynDelayIntegrationPopUp.h"
#include "widgets/tests/WidgetTestSetup.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The signals of the chooser in one list, in emission order.
struct Recorder
{
    QStringList events;

    // Connects each signal to a lambda that appends one line of text. The lambdas capture this
    // recorder and stay connected for the chooser's lifetime, so the chooser must not emit once
    // the recorder is gone.
    explicit Recorder(ZynDelayIntegrationPopUp& chooser)
    {
        QObject::connect(&chooser, &ZynDelayIntegrationPopUp::YesInDeviceIntPopUpClicked,
            [this](const QString& key) { events << "yes " + key; });
        QObject::connect(&chooser, &ZynDelayIntegrationPopUp::NoInDeviceIntPopUpClicked,
            [this](const QString& key) { events << "no " + key; });
        // The numbers are written in their shortest form: 65, 0.3 and -4 give "parametric 65 0.3
        // -4".
        QObject::connect(&chooser, &ZynDelayIntegrationPopUp::ApplyParametricFromDI,
            [this](float f, float bw, float gain) {
                events << QStringLiteral("parametric %1 %2 %3").arg(f).arg(bw).arg(gain);
            });
        // The flags are written as 0 or 1 and the types in brackets, so an absent type stays
        // visible. A low pass alone reads "filters 0 1 [] [Butterworth 24 dB/oct] 26 150".
        QObject::connect(&chooser, &ZynDelayIntegrationPopUp::SetHighPassLowPassTextAndFreq,
            [this](bool hp, bool lp, const QString& hpType, const QString& lpType, float hpHz, float lpHz) {
                events << QStringLiteral("filters %1 %2 [%3] [%4] %5 %6")
                              .arg(hp)
                              .arg(lp)
                              .arg(hpType, lpType)
                              .arg(hpHz)
                              .arg(lpHz);
            });
    }
};

// Finds the row by the full product text and returns the first match, or -1 when the table has no
// such item.
int rowOf(const ZynDelayIntegrationPopUp& chooser, const QString& product)
{
    const QList<QTableWidgetItem*> found = chooser.ui->delayIntTable->findItems(product, Qt::MatchExactly);
    return found.isEmpty() ? -1 : found.first()->row();
}

// Chooses a product with a simulated mouse click, the way a user does, so the table's own click
// handling is part of what is tested.
void choose(ZynDelayIntegrationPopUp& chooser, const QString& product)
{
    const int row = rowOf(chooser, product);
    QVERIFY2(row >= 0, qPrintable(product));
    QTableWidget* table = chooser.ui->delayIntTable;
    // The item's rectangle is in viewport coordinates. A row scrolled out of sight would put the
    // click outside the viewport, so the row is brought into view first.
    table->scrollToItem(table->item(row, 0));
    QTest::mouseClick(
        table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, 0)).center());
}

// "enabled checked" per preset button: e.g. "10 00 11".
QString presetStates(const ZynDelayIntegrationPopUp& chooser)
{
    QStringList states;
    // The order is pc63, pc100, pc125, although the first and last buttons are named PC80 and
    // PC120. "11 10 10" thus means that all three are enabled and pc63 is checked.
    for (const QPushButton* button :
        { chooser.ui->PC80button, chooser.ui->PC100button, chooser.ui->PC120button })
        states << QStringLiteral("%1%2").arg(int(button->isEnabled())).arg(int(button->isChecked()));
    return states.join(' ');
}

} // namespace

// Each test works on a new, visible chooser. A click on a row sets the product and its presets; OK
// then either emits the signals at once or opens the alert, whose answer decides which signals
// follow. Recorder and QSignalSpy catch what the chooser emits.
class TestDelayIntegration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { WidgetTestSetup::initialize(); }
    void init();
    void cleanup();
    void construction();
    void presetsByProduct_data();
    void presetsByProduct();
    void offAndAllPass();
    void okApplies_data();
    void okApplies();
    void adviceTexts();
    void cancelKeepsTheChoice();
    void openedAsTheWindowDoes();
    void alertAnswers();
    void dragging();

private:
    std::unique_ptr<ZynDelayIntegrationPopUp> m_chooser;
};

// Waits until the window is exposed, because the simulated clicks need a table that has been laid
// out.
void TestDelayIntegration::init()
{
    m_chooser = std::make_unique<ZynDelayIntegrationPopUp>();
    m_chooser->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_chooser.get()));
}

// Destroys the chooser, so that no product, preset or advice carries over to the next test.
void TestDelayIntegration::cleanup()
{
    m_chooser.reset();
}

void TestDelayIntegration::construction()
{
    const Ui_ZynDelayIntegrationPopUp& ui = *m_chooser->ui;
    QCOMPARE(m_chooser->size(), QSize(400, 480));
    QCOMPARE(m_chooser->windowModality(), Qt::ApplicationModal);
    QVERIFY(m_chooser->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(ui.delayIntTable->rowCount(), 67);
    // Row 62 has no item, so rowOf() cannot find it. offAndAllPass() clicks it by its model index
    // instead.
    QVERIFY(!ui.delayIntTable->item(62, 0));
    QCOMPARE(ui.delayIntTable->item(66, 0)->text(), QStringLiteral("BTR-1P(=420-SUBRA)"));
    QCOMPARE(ui.delayIntTable->item(57, 0)->text(), QStringLiteral("ZYN-Sub(=530-SUBRA)"));
    // Nothing is enabled or checked at the start, which fits the product "OFF" checked below.
    QCOMPARE(presetStates(*m_chooser), QStringLiteral("00 00 00"));
    // The captions differ from the button names. The presets are known by the captions, as in
    // GetPreset() and SelectPresetButton().
    QCOMPARE(ui.PC80button->text(), QStringLiteral("pc63"));
    QCOMPARE(ui.PC120button->text(), QStringLiteral("pc125"));
    // With auto-exclusive buttons, checking one preset unchecks the one before it.
    QVERIFY(ui.PC100button->autoExclusive() && ui.PC100button->isCheckable());
    QCOMPARE(m_chooser->GetProduct(), QStringLiteral("OFF"));
    // Without a parent widget, the alert is a top-level window of its own.
    QVERIFY(m_chooser->GetAlert()->parentWidget() == nullptr);
    QCOMPARE(m_chooser->GetAlert()->maximumSize(), QSize(325, 200));
    QCOMPARE(
        m_chooser->GetAlert()->ui->label_3->text(), QStringLiteral("Current settings will be overwritten. "));
    QCOMPARE(m_chooser->GetAlert()->ui->label_4->text(),
        QStringLiteral("Click \"No\" to change product integration type  without"));
}

// The states column uses the format of presetStates(), and the preset column names the button
// expected to be checked. CADDO's "11 00 10" means that pc100 is disabled and pc63 is checked;
// QUILL's "00 11 10" means that pc63 is disabled and pc100 is checked.
void TestDelayIntegration::presetsByProduct_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("states");
    QTest::addColumn<QString>("preset");
    QTest::newRow("BRASK") << "BRASK"
                           << "11 10 10"
                           << "pc63";
    QTest::newRow("CADDO") << "CADDO"
                           << "11 00 10"
                           << "pc63";
    QTest::newRow("Ebbin-5C") << "Ebbin-5C"
                              << "00 00 11"
                              << "pc125";
    QTest::newRow("QUILL") << "QUILL"
                           << "00 11 10"
                           << "pc100";
    QTest::newRow("subwoofer") << "250-KRV(=420-SUBRA)"
                               << "00 11 10"
                               << "pc100";
}

// A new chooser has no preset checked, so the preset found here comes from the click on the
// product alone.
void TestDelayIntegration::presetsByProduct()
{
    QFETCH(QString, product);
    QFETCH(QString, states);
    QFETCH(QString, preset);
    choose(*m_chooser, product);
    QCOMPARE(m_chooser->GetProduct(), product);
    QCOMPARE(presetStates(*m_chooser), states);
    QCOMPARE(m_chooser->GetPreset(), preset);
}

void TestDelayIntegration::offAndAllPass()
{
    choose(*m_chooser, "TAMSIN");
    m_chooser->ui->PC120button->click();
    QCOMPARE(m_chooser->GetPreset(), QStringLiteral("pc125"));
    choose(*m_chooser, "All Pass");
    // "All Pass" disables the presets but leaves pc125 checked, while "OFF" below unchecks it as
    // well.
    QCOMPARE(presetStates(*m_chooser), QStringLiteral("00 00 01"));
    choose(*m_chooser, "OFF");
    QCOMPARE(presetStates(*m_chooser), QStringLiteral("00 00 00"));
    // The chooser still names pc125 although no button is checked: the last preset is remembered
    // apart from the buttons.
    QCOMPARE(m_chooser->GetPreset(), QStringLiteral("pc125"));

    // The empty row and keyboard moves choose nothing.
    choose(*m_chooser, "BRASK");
    QTableWidget* table = m_chooser->ui->delayIntTable;
    // The empty row has no item to scroll to, so the row above it is brought into view and the
    // click position is taken from the model index.
    table->scrollToItem(table->item(61, 0));
    QTest::mouseClick(
        table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(62, 0)).center());
    QCOMPARE(m_chooser->GetProduct(), QStringLiteral("BRASK"));
    table->setFocus();
    // The keys move the table's current cell, and the product must stay with the row last clicked.
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(m_chooser->GetProduct(), QStringLiteral("BRASK"));

    Recorder recorder(*m_chooser);
    choose(*m_chooser, "OFF");
    m_chooser->ui->okButton->click();
    choose(*m_chooser, "All Pass");
    m_chooser->ui->okButton->click();
    // Both products go through without an alert, and their keys carry no preset, unlike "yes BRASK
    // pc125".
    QCOMPARE(recorder.events, (QStringList { "no OFF", "yes All Pass" }));
    QVERIFY(!m_chooser->isVisible());
}

// The events column holds the lines Recorder is expected to collect, in order. After a Yes, the
// product's key comes first, then a parametric if there is one, then the filters.
void TestDelayIntegration::okApplies_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("answer"); // 0 Yes, 1 No, -1 no alert expected
    QTest::addColumn<QStringList>("events");
    QTest::newRow("no advice") << "BRASK"
                               << "pc125" << -1 << QStringList { "yes BRASK pc125" };
    QTest::newRow("TAMSIN yes") << "TAMSIN"
                                << "pc100" << 0
                                << QStringList { "yes TAMSIN pc100",
                                       "filters 0 0 [2nd Order] [Low Pass] 40 160" };
    // After a No, the key is still reported, but no filter line follows it.
    QTest::newRow("TAMSIN no") << "TAMSIN"
                               << "pc100" << 1 << QStringList { "no TAMSIN pc100" };
    QTest::newRow("subwoofer with parametric")
        << "ZYN-Sub(=530-SUBRA)"
        << "pc125" << 0
        << QStringList { "yes ZYN-Sub(=530-SUBRA) pc125", "parametric 65 0.3 -4",
               "filters 0 1 [] [Butterworth 24 dB/oct] 26 150" };
    QTest::newRow("every preset advised")
        << "BSR-1P(=420-SUBRA)"
        << "pc63" << 0
        << QStringList { "yes BSR-1P(=420-SUBRA) pc63",
               "filters 1 1 [Butterworth 24 dB/oct] [Butterworth 24 dB/oct] 32 95" };
    // With a high pass alone, the low pass is reported with an empty type and a frequency of 0.
    QTest::newRow("ZYN high pass") << "ZYN"
                                   << "pc125" << 0
                                   << QStringList { "yes ZYN pc125",
                                          "filters 1 0 [Butterworth 24 dB/oct] [] 85 0" };
}

// Runs one choice from the click to the closed chooser. With an answer of -1, OK must finish at
// once; with 0 or 1, the alert must open and its button must finish.
void TestDelayIntegration::okApplies()
{
    QFETCH(QString, product);
    QFETCH(QString, preset);
    QFETCH(int, answer);
    QFETCH(QStringList, events);
    Recorder recorder(*m_chooser);
    choose(*m_chooser, product);
    // Replaces the preset that the click has just checked. BRASK, for example, comes up with pc63,
    // while its row here asks for pc125.
    m_chooser->SelectPresetButton(preset);
    m_chooser->ui->okButton->click();
    ZynDelayIntegrationAlert* alert = m_chooser->GetAlert();
    QCOMPARE(alert->isVisible(), answer >= 0);
    if (answer >= 0) {
        // The chooser stays open behind the alert and closes after the answer, as the last check
        // of this test shows.
        QVERIFY(m_chooser->isVisible());
        QCOMPARE(alert->ui->selectedButtonsText->text(), product + ' ' + preset);
        QVERIFY(!alert->ui->noBtn->isHidden());
        (answer == 0 ? alert->ui->yesBtn : alert->ui->noBtn)->click();
        QVERIFY(!alert->isVisible());
    }
    // Compared after the answer and in full, so a missing, extra or misplaced signal fails the
    // test.
    QCOMPARE(recorder.events, events);
    QVERIFY(!m_chooser->isVisible());
}

// Takes one chooser through several products in turn, so it also shows that the texts and buttons
// of one alert do not leak into the next.
void TestDelayIntegration::adviceTexts()
{
    Ui_ZynDelayIntegrationAlert* alert = m_chooser->GetAlert()->ui;
    // Shows the chooser again, since an answered alert closes it, then chooses, presses OK and
    // returns the alert's message. The text is read whether or not the alert opened, so the caller
    // checks visibility where it matters.
    const auto adviceFor = [this, alert](const QString& product, const QString& preset) {
        m_chooser->show();
        choose(*m_chooser, product);
        m_chooser->SelectPresetButton(preset);
        m_chooser->ui->okButton->click();
        return alert->customMessage->text();
    };
    // The message pads its lines with trailing blanks, and the comparison is exact: 55 after each
    // filter line here, 51 in the BSR-112P text.
    const QString blanks55(55, ' ');
    QCOMPARE(adviceFor("280-KRV(=530-SUBRA)", "pc100"),
        "High Pass Butterworth 24 dB/oct will be set at 26 Hz." + blanks55
            + "\nLow Pass Butterworth 12 dB/oct will be set at 52 Hz." + blanks55
            + "\nAdjust delay to optimize crossover.");
    QCOMPARE(adviceFor("BSR-112P", "pc63"),
        "Adjust delay to optimize crossover." + QString(51, ' ')
            + "\nModifying HPF and LPF settings will result in a different pc standard curve.");
    QCOMPARE(adviceFor("QUILL", "pc125"),
        QStringLiteral("If this is a mixed QUILL/BRASK array, add 8.05 ms to all QUILL \noutputs."));

    // The information layout: only the product line, the message and OK.
    QCOMPARE(adviceFor("530-SUBRA", "pc63"), QStringLiteral("Adjust delay to optimize crossover."));
    QVERIFY(alert->msgPart1->isHidden() && alert->msgPart2->isHidden());
    QVERIFY(alert->noBtn->isHidden() && alert->cancelBtn->isHidden());
    QCOMPARE(alert->yesBtn->text(), QStringLiteral("OK"));
    // The single OK button is the Yes button with another caption, so it must report the product
    // through the Yes signal.
    QSignalSpy yes(m_chooser.get(), &ZynDelayIntegrationPopUp::YesInDeviceIntPopUpClicked);
    alert->yesBtn->click();
    QCOMPARE(yes.size(), 1);
    QCOMPARE(yes.first().first().toString(), QStringLiteral("530-SUBRA pc63"));

    // An earlier advice is never repeated for a choice without its own.
    QCOMPARE(
        adviceFor("ZYN", "pc125"), QStringLiteral("High Pass Butterworth 24 dB/oct will be set at 85 Hz."));
    m_chooser->GetAlert()->ui->cancelBtn->click();
    // ZYN showed a high pass text for pc125 a moment ago. For pc63 the message must be empty and
    // not that earlier text.
    QVERIFY(adviceFor("ZYN", "pc63").isEmpty());
    // The parts hidden by the information layout have to come back for an alert that asks a
    // question.
    QVERIFY(!alert->msgPart1->isHidden() && !alert->noBtn->isHidden());
    QCOMPARE(alert->yesBtn->text(), QStringLiteral("Yes"));
    m_chooser->GetAlert()->hide();

    // A row without a layout: OK is off and says why; no alert, no signal,
    // the chooser stays open.
    QSignalSpy anything(m_chooser.get(), &ZynDelayIntegrationPopUp::NoInDeviceIntPopUpClicked);
    // The returned text is not used. With OK disabled, the click inside adviceFor() has no effect,
    // which the checks below confirm.
    adviceFor("ZYN-Sub(=530-SUBRA)", "pc63");
    QVERIFY(!m_chooser->ui->okButton->isEnabled());
    QCOMPARE(m_chooser->ui->okButton->toolTip(),
        QStringLiteral("ZYN-Sub(=530-SUBRA) has no pc63 setting: choose another preset."));
    QVERIFY(!m_chooser->GetAlert()->isVisible());
    QVERIFY(m_chooser->isVisible());
    QCOMPARE(anything.size(), 0);
    // Another preset for the same product has a setting, so OK is enabled again without a new
    // click on the row.
    m_chooser->SelectPresetButton("pc100");
    QVERIFY(m_chooser->ui->okButton->isEnabled());
}

// Cancel in the alert is not a No: no signal is emitted, and the chooser keeps both product and
// preset, so a second OK opens the same question.
void TestDelayIntegration::cancelKeepsTheChoice()
{
    Recorder recorder(*m_chooser);
    choose(*m_chooser, "TAMSIN");
    m_chooser->ui->PC120button->click();
    m_chooser->ui->okButton->click();
    m_chooser->GetAlert()->ui->cancelBtn->click();
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(m_chooser->isVisible());
    QCOMPARE(m_chooser->GetProduct(), QStringLiteral("TAMSIN"));
    QCOMPARE(m_chooser->GetPreset(), QStringLiteral("pc125"));
    m_chooser->ui->okButton->click();
    QVERIFY(m_chooser->GetAlert()->isVisible());
    QVERIFY(!m_chooser->GetAlert()->ui->noBtn->isHidden());
    m_chooser->GetAlert()->ui->yesBtn->click();
    QCOMPARE(recorder.events.first(), QStringLiteral("yes TAMSIN pc125"));
    m_chooser->ui->cancelButton->click();
    QVERIFY(!m_chooser->isVisible());
}

void TestDelayIntegration::openedAsTheWindowDoes()
{
    // The table's signals are blocked while the current cell is set, and the click slot is then
    // called directly. The preset comes last, because the slot checks the product's default one.
    const auto open = [this](const QString& product, const QString& preset) {
        QTableWidget* table = m_chooser->ui->delayIntTable;
        const QSignalBlocker blocker(table);
        const int row = rowOf(*m_chooser, product);
        table->setCurrentCell(row, 0);
        m_chooser->on_delayIntTable_clicked(table->model()->index(row, 0));
        m_chooser->SelectPresetButton(preset);
    };
    open("TAMSIN", "pc125");
    QCOMPARE(presetStates(*m_chooser), QStringLiteral("10 10 11"));
    open("QUILL", "pc100");
    QCOMPARE(presetStates(*m_chooser), QStringLiteral("00 11 10"));
    // A preset the product disables can still be selected by name.
    open("QUILL", "pc63");
    // The result "01 10 10" shows pc63 checked while disabled. pc100, which the slot had checked,
    // is unchecked because the buttons exclude one another.
    QCOMPARE(presetStates(*m_chooser), QStringLiteral("01 10 10"));
    QCOMPARE(m_chooser->GetPreset(), QStringLiteral("pc63"));
}

// Presses Yes, No and Cancel on one alert, showing it again each time. One emission of each signal
// after three clicks means that Cancel emits neither.
void TestDelayIntegration::alertAnswers()
{
    ZynDelayIntegrationAlert alert;
    QSignalSpy yes(&alert, &ZynDelayIntegrationAlert::applyDelayForAllChannels);
    QSignalSpy no(&alert, &ZynDelayIntegrationAlert::applyNormalDelaySettings);
    for (QPushButton* button : { alert.ui->yesBtn, alert.ui->noBtn, alert.ui->cancelBtn }) {
        alert.show();
        button->click();
        QVERIFY(!alert.isVisible());
    }
    QCOMPARE(yes.size(), 1);
    QCOMPARE(no.size(), 1);
    QVERIFY(alert.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(alert.windowModality(), Qt::ApplicationModal);
}

void TestDelayIntegration::dragging()
{
    ZynDelayIntegrationAlert alert;
    // The casts give the list one element type, since the two windows are of different classes.
    for (QWidget* window : { static_cast<QWidget*>(m_chooser.get()), static_cast<QWidget*>(&alert) }) {
        verifyWindowDragging(window);
        // A failed check inside verifyWindowDragging() returns from that helper alone, so the
        // failure is looked up here to stop before the next window.
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(TestDelayIntegration)
#include "tst_delayintegration.moc"
