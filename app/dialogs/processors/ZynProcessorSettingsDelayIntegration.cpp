// Delay integration of an ALDREN or Ostrel output: the chooser opened from an
// overview row or the Channel Settings page, the key it answers with (the
// product-integration bank preset, the delay-integration polarity, the filter
// rules, a product delay and a parametric band) and the delay and polarity
// that the gradient subwoofer panels set on two outputs.
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/ZynProcessorSettingsHelpers.h"

#include "dialogs/processors/ZynDelayIntegrationPopUp.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/network/ZynAldrenNode.h"
#include "processors/responses/ZynArrayPresets.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynDelayIntegrationPopUp.h"
#include "ui_ZynProcessorSettings.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

using ZynProcessorSettingsHelpers::enabledText;

// Bands are numbered in two ways. Frequencies and Q values use 0 to 13, while the switches use 1
// to 14 with 0 for the whole bank. Loops over switches therefore run to <= this value and loops
// over bands to < this value.
constexpr int kProductIntBands = 14;
// Selector of the key's type number in the device's delay-integration block.
constexpr int kDelayIntegrationTypeLine = 3;
// Bypass blocks of the low-pass and high-pass filters.
constexpr int kLowPassBlock = 5;
constexpr int kHighPassBlock = 6;

// "OFF" is at once the stored key, the button text and the value that the code compares, so it
// must stay the same in all three places. "All Pass" has no preset: it leaves the bands to the
// user.
const char* const kOff = "OFF";
const char* const kAllPass = "All Pass";

// One band of a key preset: band number 1..14, frequency in Hz and Q. A band
// that a preset sets is also switched on.
struct PresetBand
{
    // Counts from 1. Frequency and Q are stored at band - 1, the switch at band itself.
    int band;
    float frequency;
    float q;
};

struct KeyPreset
{
    // Whole keys, product and preset with one blank between them, and compared exactly: "PYRRA-K7
    // pc125" and "PYRRA K-3 pc125" differ in more than the number.
    QStringList keys;
    // May be empty, as for the "970-SUBRA pc125" group, whose preset does nothing but reverse the
    // polarity.
    QVector<PresetBand> bands;
    // Flag 0, which stands for every band.
    bool allBands;
    // True stores the delay-integration polarity as false; a key without this keeps the true that
    // is set before the preset is applied.
    bool reversed;
};

// Bands 3 to 10 are common to both users of this table and only the first two differ. For "VERRO
// pc125" band 1 is 1980 Hz with Q 1.3 and band 2 is 3420 Hz with Q 3.0. Bands 11 to 14 are not
// listed, so they keep their factory frequency and stay off.
QVector<PresetBand> verroBands(float firstFrequency, float firstQ, float secondFrequency, float secondQ)
{
    return { { 1, firstFrequency, firstQ }, { 2, secondFrequency, secondQ }, { 3, 4830, 3.7f },
        { 4, 6516, 6.0f }, { 5, 8110, 6.0f }, { 6, 9845, 9.0f }, { 7, 11340, 10.0f }, { 8, 13000, 10.0f },
        { 9, 14340, 10.0f }, { 10, 15650, 12.0f } };
}

// The product-integration presets of the keys; keys not listed apply none.
const QVector<KeyPreset>& keyPresets()
{
    // Built once, on first use, and kept until the program ends, so the pointers that
    // findKeyPreset returns stay valid. The bands need not start at 1: "BRASK pc125" sets bands 1
    // and 2, while "BRASK pc100" sets band 2 alone at 100 Hz with Q 0.6.
    static const QVector<KeyPreset> presets {
        { { "QUILL pc125", "ZYK pc125", "WF-1P pc125", "KTW-1P pc125", "KTW-2P pc125", "KTR-1P pc125",
              "KTR-2P pc125", "KTS-1P pc125", "KTS-1XP pc125" },
            { { 1, 50, 1.0f } }, false, false },
        { { "BRASK pc125", "KTW-D1 pc125", "KTW-D2 pc125", "KTW-D3 pc125", "TAMSIN pc125" },
            { { 1, 50, 1.0f }, { 2, 100, 0.6f } }, false, false },
        { { "BRASK pc100", "KTW-D1 pc100", "KTW-D2 pc100", "KTW-D3 pc100", "TAMSIN pc100" },
            { { 2, 100, 0.6f } }, false, false },
        { { "RUNDEL pc125" }, { { 1, 50, 1.0f }, { 2, 68, 0.5f } }, false, false },
        { { "RUNDEL pc100" }, { { 2, 68, 0.5f } }, false, false },
        { { "CADDO pc125", "KT-6slim pc125" }, { { 1, 35, 0.5f }, { 2, 65, 0.5f } }, false, false },
        { { "GARVEN pc125", "ZYN pc125", "ZYN pc100" },
            { { 1, 2030, 1.3f }, { 2, 2650, 1.5f }, { 3, 3860, 3.0f }, { 4, 5200, 3.7f }, { 5, 6516, 6.0f },
                { 6, 7450, 2.0f }, { 7, 8300, 6.0f }, { 8, 9845, 9.0f }, { 9, 11340, 10.0f },
                { 10, 12100, 3.5f }, { 11, 13000, 10.0f }, { 12, 14340, 10.0f }, { 13, 15650, 12.0f },
                { 14, 16400, 12.0f } },
            true, true },
        { { "VERRO pc125" }, verroBands(1980, 1.3f, 3420, 3.0f), false, true },
        { { "Sorrel pc125" }, verroBands(2140, 0.7f, 3210, 3.0f), false, true },
        { { "PELTO pc125" },
            { { 1, 3820, 1.7f }, { 2, 6610, 2.5f }, { 3, 9280, 4.0f }, { 4, 12100, 5.0f },
                { 5, 14900, 7.0f } },
            false, true },
        { { "ZYM pc125" }, { { 1, 20, 1.0f }, { 2, 50, 1.0f }, { 13, 13500, 8.0f }, { 14, 15250, 10.0f } },
            false, false },
        { { "ZYM pc100" }, { { 1, 20, 1.0f }, { 13, 13500, 8.0f }, { 14, 15250, 10.0f } }, false, false },
        { { "RV-1 pc125", "RV-2 pc125" }, { { 1, 55, 0.6f }, { 2, 100, 0.6f } }, false, true },
        { { "RV-1 pc100", "RV-2 pc100" }, { { 1, 27, 0.5f }, { 2, 100, 0.6f } }, false, true },
        { { "KTN-1P pc125", "KTN-2P pc125", "KTN-1XP pc125", "KTN-2XP pc125" }, { { 1, 25, 0.6f } }, false,
            false },
        { { "280-KRV(=530-SUBRA) pc125", "280-KRV(=530-SUBRA) pc100" }, { { 1, 20, 2.0f } }, false, true },
        { { "TKR-4 pc125" },
            { { 11, 12250, 10.0f }, { 12, 14500, 10.0f }, { 13, 15500, 10.0f }, { 14, 18500, 10.0f } }, false,
            false },
        { { "TKR-6 pc125" },
            { { 1, 40, 3.0f }, { 2, 60, 1.0f }, { 12, 12500, 10.0f }, { 13, 14000, 10.0f },
                { 14, 15750, 10.0f } },
            false, false },
        { { "970-SUBRA pc125", "530-SUBRA pc125", "420-SUBRA pc125", "310-SUBRA pc125",
              "ZYN-Sub(=530-SUBRA) pc125", "ZYM-Sub(=420-SUBRA) pc125", "ZYK-Sub(=420-SUBRA) pc125",
              "250-KRV(=420-SUBRA) pc125", "BSR-1P(=420-SUBRA) pc125", "BTR-1P(=420-SUBRA) pc125",
              "BTR-1XP(=420-SUBRA) pc125", "BSR-112P pc125", "BSR-112P pc63", "BSR-112XP pc125",
              "BSR-112XP pc63" },
            {}, false, true },
        { { "KT6-XP pc125" }, { { 1, 50, 1.0f }, { 13, 12500, 10.0f }, { 14, 16200, 10.0f } }, false, false },
        { { "KT6-XP pc100" }, { { 13, 12500, 10.0f }, { 14, 16200, 10.0f } }, false, false },
        { { "Ebbin-8C pc125" }, { { 1, 50, 1.0f } }, false, false },
        { { "BSR-210P pc125" }, { { 1, 150, 0.5f } }, false, false },
        { { "BSR-210P pc100" }, { { 1, 100, 0.5f } }, false, false },
        { { "PYRRA-K7 pc125", "PYRRA-K9 pc125", "PYRRA-K17 pc125", "PYRRA-K19 pc125" }, { { 1, 120, 0.5f } },
            false, false },
        { { "PYRRA-K7 pc100", "PYRRA-K9 pc100", "PYRRA-K17 pc100", "PYRRA-K19 pc100", "PYRRA K-3 pc125",
              "PYRRA K-5 pc125", "PYRRA K-6 pc125", "PYRRA K-3XP pc125", "PYRRA K-5XP pc125",
              "PYRRA K-6XP pc125" },
            { { 1, 90, 0.5f } }, false, false },
        { { "PYRRA K-3 pc100", "PYRRA K-5 pc100", "PYRRA K-6 pc100", "PYRRA K-3XP pc100", "PYRRA K-5XP pc100",
              "PYRRA K-6XP pc100" },
            { { 1, 40, 0.5f } }, false, false },
        { { "KT-6slimWP pc125" }, { { 1, 35, 0.5f }, { 2, 55, 1.7f }, { 3, 65, 0.5f } }, false, false },
        { { "KT-6slimWP pc63" }, { { 2, 55, 1.7f } }, false, false },
    };
    return presets;
}

const KeyPreset* findKeyPreset(const QString& key)
{
    // The first entry that contains the key wins, so a key should stand in one entry only. Null is
    // a normal answer: the output then keeps the factory bank with all bands off.
    for (const KeyPreset& preset : keyPresets()) {
        if (preset.keys.contains(key))
            return &preset;
    }
    return nullptr;
}

// Every preset of the products, for the "both kept" rule.
QStringList allPresetsOf(const QStringList& products)
{
    // "310-SUBRA" gives "310-SUBRA pc63", "310-SUBRA pc125" and "310-SUBRA pc100", whether or not
    // the chooser offers each of them.
    QStringList keys;
    for (const QString& product : products) {
        for (const char* preset : { "pc63", "pc125", "pc100" })
            keys << product + QLatin1Char(' ') + QLatin1String(preset);
    }
    return keys;
}

// Subwoofer keys that reset both filters.
const QStringList& bothFiltersResetKeys()
{
    // Must share no key with lowPassResetKeys, because ApplyDelayIntegrationFilterRules tests both
    // lists in turn and would reset the low pass twice. The presets are listed one by one:
    // "BSR-1P(=420-SUBRA)" has a pc63 here, the others do not.
    static const QStringList keys { "ZYM-Sub(=420-SUBRA) pc100", "ZYM-Sub(=420-SUBRA) pc125",
        "ZYK-Sub(=420-SUBRA) pc100", "ZYK-Sub(=420-SUBRA) pc125", "260-R(=530-SUBRA) pc100",
        "260-R(=530-SUBRA) pc125", "BSR-1P(=420-SUBRA) pc100", "BSR-1P(=420-SUBRA) pc125",
        "BSR-1P(=420-SUBRA) pc63", "BTR-1P(=420-SUBRA) pc100", "BTR-1P(=420-SUBRA) pc125",
        "BTR-1XP(=420-SUBRA) pc100", "BTR-1XP(=420-SUBRA) pc125" };
    return keys;
}

// Subwoofer keys that reset the low pass and keep the high pass.
const QStringList& lowPassResetKeys()
{
    // Read in two places. ApplyDelayIntegrationFilterRules resets the low pass for these keys, and
    // SetHighPassLowPassFromDI keeps the output's own high pass instead of the advised one. A key
    // added here gets both.
    static const QStringList keys { "ZYN-Sub(=530-SUBRA) pc125", "ZYN-Sub(=530-SUBRA) pc100",
        "250-KRV(=420-SUBRA) pc125", "250-KRV(=420-SUBRA) pc100" };
    return keys;
}

const QStringList& lowPassKeptKeys()
{
    // For these keys SetHighPassLowPassFromDI takes the advised high pass but keeps the output's
    // own low pass.
    static const QStringList keys { "ZYN pc100", "ZYN pc125" };
    return keys;
}

const QStringList& bothFiltersKeptKeys()
{
    // Six keys are written out and seven products are listed with all three presets, 27 keys in
    // total. For these, the filter advice leaves type, frequency and switch of both filters as the
    // output has them.
    static const QStringList keys = QStringList { "TAMSIN pc63", "TAMSIN pc100", "TAMSIN pc125",
        "QUILL pc100", "QUILL pc125", "PELTO pc125" }
        + allPresetsOf(
            { "BSR-112P", "BSR-112XP", "BSR-210P", "310-SUBRA", "420-SUBRA", "530-SUBRA", "970-SUBRA" });
    return keys;
}

// Keys whose parametric band 1 is put back when the output leaves them.
const QStringList& bandOneRestoreKeys()
{
    // Compared with the key that the output had before, not with the new one.
    static const QStringList keys { "ZYN-Sub(=530-SUBRA) pc100", "ZYN-Sub(=530-SUBRA) pc125" };
    return keys;
}

// The pure delay of a product in milliseconds, or 0 for none.
float productDelay(const QString& key)
{
    // The delay depends on the product, not on the preset, yet only the listed presets match:
    // "QUILL pc63" gives 0. The caller reads 0 as "leave the delay alone", so a product cannot ask
    // for a delay of zero this way.
    if (key == QLatin1String("QUILL pc125") || key == QLatin1String("QUILL pc100"))
        return 8.05f;
    if (key == QLatin1String("TAMSIN pc125") || key == QLatin1String("TAMSIN pc100")
        || key == QLatin1String("TAMSIN pc63"))
        return 6.1f;
    if (key == QLatin1String("PELTO pc125"))
        return 0.55f;
    return 0.0f;
}

// The values to which a reset puts the filters, in Hz; the reset also switches the filter off.
const float kResetHighPassFrequency = 40.0f;
const float kResetLowPassFrequency = 160.0f;

// The first output of `processor` with that name, or -1.
int findOutputByLabel(const ZynDeviceConfigurationSettings* processor, const QString& name)
{
    // A missing processor or map gives the same -1 as an unknown name, so callers need one test
    // only.
    const ZynOutputChannelMap* map = processor ? processor->GetOutputMap() : nullptr;
    if (!map)
        return -1;
    for (int k = 0; k < processor->GetOutputCount(); ++k) {
        const ZynOutputChannel* channel = map->FindChannel(k);
        // Labels may repeat, and then the lowest output number wins. A returned number always has
        // a channel with settings, which ApplyGradientOutput relies on when it uses them without a
        // further test.
        if (channel && channel->GetSettings() && channel->GetSettings()->GetLabel() == name)
            return k;
    }
    return -1;
}

// The processor's device link when it takes edits now.
ZynAldrenNode* connectedNode(const ZynProject* project, const ZynDeviceConfigurationSettings* processor)
{
    // The type is tested first, so a processor without a device link never gets as far as the
    // lookup by name.
    if (!project || !processor || !ZynProcessorTypes::HasDeviceLink(processor->GetDeviceType()))
        return nullptr;
    ZynAldrenNode* node = project->GetAldrenNode(processor->GetDeviceName());
    return node && node->IsConnected() ? node : nullptr;
}

} // namespace

// Opening the chooser

int ZynProcessorSettings::ChooserOutput() const
{
    // The opener carries the output number in its "RowNumber" property. The answer is -1 when no
    // chooser is in use or when the property is missing or not a number, so output 0 is never
    // taken by mistake.
    if (!m_chooserOpener)
        return -1;
    bool ok = false;
    const int row = m_chooserOpener->property("RowNumber").toInt(&ok);
    return ok ? row : -1;
}

void ZynProcessorSettings::PrepareDelayIntegrationChooser(const QString& key, int output)
{
    Ui_ZynDelayIntegrationPopUp* chooser = m_delayIntegrationPopUp->ui;
    if (const ZynOutputChannelSettings* settings = OutputSettingsAt(output))
        chooser->delayIntVal->setText(settings->GetLabel());
    // For the output on the Channel Settings page the chooser gets the frequencies now in the
    // boxes. For another output these boxes belong to someone else, so the values of an earlier
    // opening are cleared.
    if (output == CurrentOutputIndex())
        m_delayIntegrationPopUp->SetShownOutputFilters(
            ui->call_CS_HighPassFrequency->value(), ui->call_CS_LowPassFrequency->value());
    else
        m_delayIntegrationPopUp->ClearShownOutputFilters();
    QTableWidget* table = chooser->delayIntTable;
    // Selecting the row below must not run the table's slots; the one handler that is wanted is
    // called by hand afterwards.
    const QSignalBlocker blocker(table);
    QString preset;
    for (const char* candidate : { "pc63", "pc100", "pc125" }) {
        if (key.contains(QLatin1String(candidate))) {
            preset = QLatin1String(candidate);
            break;
        }
    }
    // Cuts at the last blank, since product names may contain blanks: "PYRRA K-3 pc100" gives
    // "PYRRA K-3" and pc100. A key without a preset, such as "OFF", is looked up whole.
    const int blank = key.lastIndexOf(QLatin1Char(' '));
    const QString product = preset.isEmpty() || blank < 0 ? key : key.left(blank);
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, 0);
        if (!item || item->text() != product)
            continue;
        // selectRow does nothing in a single-selection table of items: the
        // row clicked in an earlier session would stay highlighted.
        table->setCurrentCell(row, 0);
        m_delayIntegrationPopUp->on_delayIntTable_clicked(table->model()->index(row, 0));
        break;
    }
    // Comes after the row handler has run for the product, so that the stored preset is the last
    // choice made in the chooser.
    if (!preset.isEmpty())
        m_delayIntegrationPopUp->SelectPresetButton(preset);
}

void ZynProcessorSettings::DIBtnClicked()
{
    // The row is known only through the sending button, so this must run as a slot of one; called
    // directly, it does nothing.
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    const int row = button->property("RowNumber").toInt();
    // The button text is the key itself, so the chooser opens on what the row shows.
    const QString key = button->text();
    m_currentOutput = row;
    m_reselectCurrentOutput = true;
    // The click toggled the button; it shows whether a key is set.
    button->setChecked(key != QLatin1String(kOff));
    if (m_device)
        PrepareDelayIntegrationChooser(key, row);
    m_delayIntegrationPopUp->show();
    // The opener decides which output the answers go to: ChooserOutput reads its "RowNumber".
    m_chooserOpener = button;
}

void ZynProcessorSettings::on_call_CS_DelayIntegration_clicked()
{
    QPushButton* button = ui->call_CS_DelayIntegration;
    const QString key = button->text();
    button->setChecked(key != QLatin1String(kOff));
    if (m_device) {
        m_chooserOpener = button;
        const int output = CurrentOutputIndex();
        // This one button serves whichever output the page shows, so its number is written again
        // at each opening. The row buttons are only read for theirs.
        button->setProperty("RowNumber", output);
        PrepareDelayIntegrationChooser(key, output);
    }
    m_delayIntegrationPopUp->show();
}

void ZynProcessorSettings::ShowRowDelayIntegrationState(int row, const QString& key)
{
    // Sets only the look of the row button and stores nothing. A row without such a button is
    // skipped.
    QPushButton* button = RowWidget(m_delayIntegrationButtons, row);
    if (!button)
        return;
    button->setText(key);
    button->setChecked(key != QLatin1String(kOff));
}

// The chooser's answers

void ZynProcessorSettings::SetApplyDIDelayValue(const QString& key)
{
    const int row = ChooserOutput();
    ZynOutputChannelSettings* settings = m_device ? OutputSettingsAt(row) : nullptr;
    const float delay = productDelay(key);
    if (settings && delay > 0.0f) {
        // The products' delays are in milliseconds, while the output may show another unit, so the
        // value is converted before it is stored or shown.
        const QString unit = settings->GetDelayUnit();
        const float converted = ConvertDelay(delay, unit, QStringLiteral("milliseconds"));
        // The shown output's box stores and sends through its own slots and
        // mirrors the row box.
        if (row == CurrentOutputIndex())
            ui->call_CS_Delay->setValue(double(converted));
        // Stored directly as well, so an output without a row box still gets the delay, then
        // unrounded.
        settings->SetDelay(converted);
        if (ZynDoubleSpinBox* box = RowWidget(m_delaySpinBoxes, row)) {
            box->setValue(double(converted));
            // As shown and sent: rounded to the unit's decimals.
            settings->SetDelay(float(box->value()));
        }
        if (QLabel* label = RowWidget(m_delayUnitLabels, row))
            label->setText(ShortDelayUnit(unit));
    }
    // Runs with or without a delay, since the key itself still has to be applied; the delay is
    // only an extra of some products.
    UpdateDelayIntegrationBasedOnType(key);
}

void ZynProcessorSettings::NoInDIPopUpClicked(const QString& key)
{
    // The same as the other answer, but the product's delay is not applied and the output keeps
    // its own.
    UpdateDelayIntegrationBasedOnType(key);
}

void ZynProcessorSettings::ResetHighPassForDelayIntegration(int output, bool shown)
{
    // The shown output is changed through its controls, so that page, settings and device stay in
    // step; any other output is written directly.
    if (shown) {
        ui->call_CS_HighPass->setCurrentIndex(0);
        ui->call_CS_HighPassFrequency->setValue(double(kResetHighPassFrequency));
        ui->call_CS_HighPassBypassed->setChecked(false);
        // setChecked does not emit clicked, so the slot has to be called by hand or the filter
        // would look bypassed without being so.
        on_call_CS_HighPassBypassed_clicked(false);
        return;
    }
    // Used without a null test: the caller must have made sure that the output has settings, as
    // UpdateDelayIntegrationBasedOnType does.
    ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    settings->SetHighPassFrequency(kResetHighPassFrequency);
    settings->SetHighPassFilter(QStringLiteral("2nd Order"));
    settings->SetHighPassEnabled(false);
}

void ZynProcessorSettings::ResetLowPassForDelayIntegration(int output, bool shown)
{
    if (shown) {
        ui->call_CS_LowPass->setCurrentIndex(0);
        // The reset keeps the high pass where it is: the box's rule that
        // moves it below half the low pass is for the user's edits.
        ZynProcessorSettingsHelpers::setBlocked(ui->call_CS_LowPassFrequency, double(kResetLowPassFrequency));
        // Because the box was set without its slots, storing and sending are done here by hand.
        // The value is stored first, as SetLowPass is given only the output and a word, not the
        // frequency. With a low pass at 160 Hz, a high pass at 100 Hz thus stays at 100 although
        // half of 160 is 80.
        if (ZynOutputChannelSettings* settings = OutputSettingsAt(output))
            settings->SetLowPassFrequency(kResetLowPassFrequency);
        if (CanPushToDevice())
            m_aldrenNode->SetLowPass(output, QStringLiteral("frequency"));
        ui->call_CS_LowPassBypassed->setChecked(false);
        on_call_CS_LowPassBypassed_clicked(false);
        return;
    }
    ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    settings->SetLowPassFrequency(kResetLowPassFrequency);
    settings->SetLowPassFilter(QStringLiteral("Low Pass"));
    settings->SetLowPassEnabled(false);
}

void ZynProcessorSettings::ApplyDelayIntegrationFilterRules(int output, bool shown, const QString& key)
{
    // A key in neither list changes no filter. For an output that is not shown the response is
    // updated here, once, after all its filters are written; for the shown one the controls have
    // already seen to it.
    if (bothFiltersResetKeys().contains(key)) {
        ResetHighPassForDelayIntegration(output, shown);
        ResetLowPassForDelayIntegration(output, shown);
        if (!shown)
            UpdateHighPassLowPass(output);
    }
    if (lowPassResetKeys().contains(key)) {
        ResetLowPassForDelayIntegration(output, shown);
        if (!shown)
            UpdateHighPassLowPass(output);
    }
}

void ZynProcessorSettings::UpdateDelayIntegrationBasedOnType(const QString& key)
{
    const int row = ChooserOutput();
    // The opener shows the new key even when no output can be found for it.
    if (m_chooserOpener)
        m_chooserOpener->setText(key);
    // The steps below use m_chooserOpener without testing it again, which holds because the
    // channel is null whenever the opener is.
    ZynOutputChannel* channel = m_chooserOpener && m_device ? OutputAt(row) : nullptr;
    ZynOutputChannelSettings* settings = channel ? channel->GetSettings() : nullptr;
    ZynAllPassSettings* bank = channel ? channel->GetDelayIntegration() : nullptr;
    if (settings && bank) {
        const bool shown = row == CurrentOutputIndex();
        const bool off = key == QLatin1String(kOff);
        // Has to be read before the new key is stored further down: the band 1 and filter rules
        // depend on the key that the output is leaving.
        const QString previous = settings->GetDelayIntegration();
        const QVector<float>& factory = DelayIntegrationDefaultFrequencies();

        // The factory bank; the shown output's boxes store and send it.
        if (shown) {
            ui->call_CS_DelayIntegration->setText(key);
            ui->call_CS_DelayIntegration->setChecked(!off);
            ShowRowDelayIntegrationState(row, key);
            // Bounded by both sizes, so a shorter factory list leaves the remaining bands as they
            // are instead of reading past its end.
            for (int k = 0; k < kProductIntBands && k < factory.size(); ++k)
                m_allPassFreqBoxes[std::size_t(k)]->setValue(double(factory[k]));
            for (QPushButton* button : m_allPassEnableButtons)
                button->setChecked(false);
            for (ZynDoubleSpinBox* box : m_allPassQBoxes)
                box->setValue(1.0);
            ShowDIPolarityState(true);
        } else {
            for (int k = 0; k < kProductIntBands && k < factory.size(); ++k)
                bank->SetFrequency(k, factory[k]);
        }

        // Puts parametric band 1 back to 32 Hz, bandwidth 1 and gain 0. It happens whenever such a
        // key is left, also for another product, and even when the same key is chosen again.
        if (bandOneRestoreKeys().contains(previous)) {
            if (shown) {
                m_parametricFreqBoxes[0]->setValue(32.0);
                m_parametricBandwidthBoxes[0]->setValue(1.0);
                m_parametricGainBoxes[0]->setValue(0.0);
            } else if (ZynParametricEqSettings* parametric = channel->GetParametric()) {
                parametric->SetBandFrequency(0, 32.0f);
                parametric->SetBandwidth(0, 1.0f);
                parametric->SetBandGain(0, 0.0f);
                UpdateParametric(row);
            }
        }

        // Only "OFF" goes on to the rules of the previous key. "OFF" itself is in no list, so at
        // most one of the two calls changes a filter.
        ApplyDelayIntegrationFilterRules(row, shown, key);
        // Leaving a subwoofer key removes its filters.
        if (off)
            ApplyDelayIntegrationFilterRules(row, shown, previous);

        // Starts the bank afresh after the boxes have run their slots: flag 0 and the 14 band
        // flags off, Q at 1. Any preset has to come after this, or its bands would be wiped again.
        for (int flag = 0; flag <= kProductIntBands; ++flag)
            bank->SetEnabled(flag, false);
        for (int k = 0; k < kProductIntBands; ++k)
            bank->SetQPoint(k, 1.0f);
        // The normal polarity is the starting point; only a preset marked as reversed turns it
        // below.
        settings->SetDiPolarity(true);
        // Stored before the filter advice is handled, because SetHighPassLowPassFromDI reads the
        // key from here to decide which filters to keep.
        settings->SetDelayIntegration(key);

        if (!off) {
            m_chooserOpener->setChecked(true);
            ShowDIPolarityState(true);
            if (const KeyPreset* preset = findKeyPreset(key)) {
                // For "BRASK pc100" the one band is number 2: 100 Hz and Q 0.6 go to index 1, and
                // flag 2 is switched on. Bands that are not listed keep the reset values from
                // above.
                for (const PresetBand& band : preset->bands) {
                    const std::size_t i = std::size_t(band.band - 1);
                    if (shown) {
                        m_allPassFreqBoxes[i]->setValue(double(band.frequency));
                        m_allPassQBoxes[i]->setValue(double(band.q));
                        m_allPassEnableButtons[i]->setChecked(true);
                    } else {
                        bank->SetFrequency(band.band - 1, band.frequency);
                        bank->SetQPoint(band.band - 1, band.q);
                    }
                    // Done for shown and hidden outputs alike, because setChecked does not run the
                    // click handling of the buttons.
                    bank->SetEnabled(band.band, true);
                }
                if (preset->allBands)
                    bank->SetEnabled(0, true);
                if (preset->reversed) {
                    settings->SetDiPolarity(false);
                    if (shown)
                        ShowDIPolarityState(false);
                }
            }
        } else {
            m_chooserOpener->setChecked(false);
            if (QPushButton* rowButton = RowWidget(m_delayIntegrationButtons, row))
                rowButton->setChecked(false);
            ui->call_CS_DelayIntegration->setChecked(false);
            for (QPushButton* button : m_allPassEnableButtons)
                button->setChecked(false);
            for (int flag = 1; flag <= kProductIntBands; ++flag)
                bank->SetEnabled(flag, false);
            settings->SetDiPolarity(true);
        }

        // The texts follow the checked states once presets and resets are done with them.
        for (QPushButton* button : m_allPassEnableButtons)
            button->setText(enabledText(button->isChecked()));
        UpdateAllPass(row);
        ShowChangedOutput(row);
        // The device is told after the bank, the polarity and the key are all stored, because the
        // call carries only the output and a selector and no values.
        if (CanPushToDevice())
            m_aldrenNode->SetDelayIntegrationType(row, kDelayIntegrationTypeLine);
        RepaintOutputPlots();
    }
    // The bands can be edited by hand only for "All Pass"; for a product key they belong to the
    // preset. This also runs when no output was found.
    SetProductIntControlsEnabled(key == QLatin1String(kAllPass));
    MarkEdited();
    UpdatePlotHandles(true);
}

void ZynProcessorSettings::SetParametricFromDI(float frequency, float bandwidth, float gain)
{
    // Needs the opener, so it has to run before SetHighPassLowPassFromDI, which forgets it.
    const int row = ChooserOutput();
    ZynOutputChannel* channel = m_device ? OutputAt(row) : nullptr;
    ZynParametricEqSettings* parametric = channel ? channel->GetParametric() : nullptr;
    if (!parametric)
        return;
    // The page shows one output only; for another one its boxes must stay as they are.
    if (row == CurrentOutputIndex()) {
        m_parametricFreqBoxes[0]->setValue(double(frequency));
        m_parametricBandwidthBoxes[0]->setValue(double(bandwidth));
        m_parametricGainBoxes[0]->setValue(double(gain));
        m_parametricEnableButtons[0]->setText(QStringLiteral("1 Enabled"));
        m_parametricEnableButtons[0]->setChecked(true);
    }
    // Written after the boxes, so the settings end up with the exact values and not with what a
    // box rounded them to. Index 0 is the first band here for the switch as well, unlike in the
    // all-pass bank.
    parametric->SetBandFrequency(0, frequency);
    parametric->SetBandwidth(0, bandwidth);
    parametric->SetBandGain(0, gain);
    parametric->SetBandEnabled(0, true);
    UpdateParametric(row);
}

void ZynProcessorSettings::SetHighPassLowPassFromDI(bool highPassOn, bool lowPassOn,
    const QString& highPassType, const QString& lowPassType, float highPassFrequency, float lowPassFrequency)
{
    // The output number is taken before the opener is cleared just below; after that ChooserOutput
    // would give -1.
    const int row = m_device ? ChooserOutput() : -1;
    ZynOutputChannelSettings* settings = OutputSettingsAt(row);
    // Ends the chooser's session, so this has to be the last of its answers: the other ones find
    // their output through the opener.
    if (m_device && m_chooserOpener)
        m_chooserOpener = nullptr;
    if (settings) {
        bool hpOn = highPassOn;
        bool lpOn = lowPassOn;
        QString hpType = highPassType;
        QString lpType = lowPassType;
        float hpFrequency = highPassFrequency;
        float lpFrequency = lowPassFrequency;
        const QString key = settings->GetDelayIntegration();
        const bool bothKept = bothFiltersKeptKeys().contains(key);
        // The advice is replaced by what the output has, filter by filter. For
        // "ZYN-Sub(=530-SUBRA) pc125" the high pass stays as it is and the low pass comes from the
        // advice; for "ZYN pc125" it is the other way round; for "QUILL pc125" both stay.
        if (bothKept || lowPassResetKeys().contains(key)) {
            hpOn = settings->GetHighPassEnabled();
            hpType = settings->GetHighPassFilter();
            hpFrequency = settings->GetHighPassFrequency();
        }
        if (bothKept || lowPassKeptKeys().contains(key)) {
            lpOn = settings->GetLowPassEnabled();
            lpType = settings->GetLowPassFilter();
            lpFrequency = settings->GetLowPassFrequency();
        }

        const bool shown = row == CurrentOutputIndex();
        // A kept high pass never moves the advised low pass: the boxes' rule
        // moves the kept filter instead, as the advice said.
        const bool highPassKept = bothKept || lowPassResetKeys().contains(key);
        if (shown) {
            if (hpOn) {
                ui->call_CS_HighPass->setCurrentText(hpType);
                ZynProcessorSettingsHelpers::setBlocked(ui->call_CS_HighPassFrequency, double(hpFrequency));
                // The low pass must lie above twice the high pass. With an advised high pass of
                // 100 Hz and a low pass box at 160, 100 is not below 80, so the low pass goes to
                // 200. lpFrequency takes that value at once, otherwise the next block would put
                // the old one back.
                if (!highPassKept && double(hpFrequency) >= ui->call_CS_LowPassFrequency->value() / 2.0) {
                    ZynProcessorSettingsHelpers::setBlocked(
                        ui->call_CS_LowPassFrequency, double(hpFrequency) * 2.0);
                    lpFrequency = float(ui->call_CS_LowPassFrequency->value());
                }
                ui->call_CS_HighPassBypassed->setChecked(true);
                ShowHighPassState(true);
            }
            if (lpOn) {
                ui->call_CS_LowPass->setCurrentText(lpType);
                ZynProcessorSettingsHelpers::setBlocked(ui->call_CS_LowPassFrequency, double(lpFrequency));
                // The same rule from the other side: with a low pass of 160 Hz and a kept high
                // pass of 100, 160 is not above 200, so the high pass goes to 80. The value is
                // read back from the box, so the settings get what it really accepted.
                if (double(lpFrequency) <= ui->call_CS_HighPassFrequency->value() * 2.0) {
                    ZynProcessorSettingsHelpers::setBlocked(
                        ui->call_CS_HighPassFrequency, double(lpFrequency) / 2.0);
                    hpFrequency = float(ui->call_CS_HighPassFrequency->value());
                }
                ui->call_CS_LowPassBypassed->setChecked(true);
                ShowLowPassState(true);
            }
        }

        // Written only now, when both frequencies are settled, since each block above may change
        // the filter of the other.
        settings->SetHighPassFilter(hpType);
        settings->SetLowPassFilter(lpType);
        settings->SetHighPassFrequency(hpFrequency);
        settings->SetLowPassFrequency(lpFrequency);
        settings->SetHighPassEnabled(hpOn);
        settings->SetLowPassEnabled(lpOn);

        if (shown) {
            // The controls follow what the output and the device now hold,
            // switched-off filters included.
            const auto blockFilterSignals = [this](bool block) {
                for (QWidget* control : std::initializer_list<QWidget*> { ui->call_CS_HighPass,
                         ui->call_CS_HighPassFrequency, ui->call_CS_LowPass, ui->call_CS_LowPassFrequency })
                    control->blockSignals(block);
            };
            // Without the block, the first box to change would apply the half-frequency rule
            // against the old value of the other one and move it.
            blockFilterSignals(true);
            ui->call_CS_HighPass->setCurrentText(hpType);
            ui->call_CS_HighPassFrequency->setValue(double(hpFrequency));
            ui->call_CS_LowPass->setCurrentText(lpType);
            ui->call_CS_LowPassFrequency->setValue(double(lpFrequency));
            blockFilterSignals(false);
            ui->call_CS_HighPassBypassed->setChecked(hpOn);
            // The switches are set by setChecked, which does not emit clicked, so their look has
            // to be updated separately.
            ShowHighPassState(hpOn);
            ui->call_CS_LowPassBypassed->setChecked(lpOn);
            ShowLowPassState(lpOn);
            UpdateHighPassLowPass(row);
        } else {
            // For a hidden output no control is touched; only its response and its plot are worked
            // out again.
            m_device->UpdateHighPassLowPassResponse(row);
            UpdateChannelPlot(row);
        }
        // The calls name the output and the block or value to send but carry no figures, so they
        // have to follow the writes to the settings above.
        if (CanPushToDevice()) {
            m_aldrenNode->SetBypass(row, kLowPassBlock);
            m_aldrenNode->SetBypass(row, kHighPassBlock);
            m_aldrenNode->SetLowPass(row, QStringLiteral("frequency"));
            m_aldrenNode->SetHighPass(row, QStringLiteral("frequency"));
        }
    }
    UpdatePlotHandles(true);
}

// Gradient subwoofers

int ZynProcessorSettings::ApplyGradientOutput(ZynDeviceConfigurationSettings* processor, const QString& name,
    bool reversed, bool setDelay, double delay)
{
    // An unknown name or a missing processor ends here with -1 and nothing changed.
    const int k = findOutputByLabel(processor, name);
    if (k < 0)
        return -1;
    ZynOutputChannelSettings* settings = processor->GetOutputMap()->FindChannel(k)->GetSettings();
    const bool shownProcessor = m_device && processor->GetDeviceName() == m_device->GetDeviceName();
    // Without setDelay the output's own delay is used, so the reversed output still goes through
    // the same storing and sending with an unchanged value. The normal output's delay is never
    // written.
    const float d = setDelay ? float(delay) : settings->GetDelay();
    if (reversed)
        settings->SetDelay(d);
    // True means normal polarity, hence the negation.
    settings->SetPolarity(!reversed);
    processor->UpdatePolarityResponse(k);
    if (shownProcessor)
        ShowOutput(k, false);
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    // The shown processor sends through the window's link, any other through its own.
    ZynAldrenNode* node = shownProcessor ? (CanPushToDevice() ? m_aldrenNode.data() : nullptr)
                                         : connectedNode(project, processor);
    // When the overview shows this processor, its row box takes the delay and must not be
    // bypassed, or box and settings would differ. Otherwise the delay is sent directly, and only
    // for the reversed output, as the other one's has not changed.
    if (ui->deviceNameComboBox->currentText() == processor->GetDeviceName()) {
        // The row box stores and sends the delay through its own slot.
        if (ZynDoubleSpinBox* box = reversed ? RowWidget(m_delaySpinBoxes, k) : nullptr)
            box->setValue(double(d));
        ShowRowPolarityState(k, !reversed);
    } else if (node && reversed) {
        node->SetDelay(k);
    }
    // Sent for both outputs, because the normal one may have been reversed before. Without a
    // connected device the change stays in the project only.
    if (node)
        node->SetPolarityReversal(k);
    if (project)
        project->SetModified(true);
    if (shownProcessor)
        MarkEdited();
    return k;
}

void ZynProcessorSettings::DelayCheckBoxClickedGradient(bool checked, double delay, const QString& processor,
    const QString& outputName, const QString& normalProcessor, const QString& normalOutputName)
{
    if (ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject()) {
        // The reversed output takes the delay if the box is checked; the second call puts its
        // partner back to normal polarity. The two are independent, so a name that is not found on
        // one side does not stop the other.
        ApplyGradientOutput(project->GetSignalProcessor(processor), outputName, true, checked, delay);
        ApplyGradientOutput(
            project->GetSignalProcessor(normalProcessor), normalOutputName, false, false, 0.0);
    }
    if (m_device) {
        // Sent for the processor in the window, whichever processors the two outputs belong to.
        emit deviceUpdated(m_device);
        emit ClearModelViewPressureMap(m_device->GetDeviceName());
    }
}
