#include "dialogs/processors/ZynDelayIntegrationPopUp.h"

#include "dialogs/processors/ZynDelayIntegrationAlert.h"
#include "ui_ZynDelayIntegrationAlert.h"
#include "ui_ZynDelayIntegrationPopUp.h"

#include <QStringList>

#include <array>

namespace {

enum Preset { Pc63 = 1, Pc100 = 2, Pc125 = 4, AnyPreset = 7 };

// Which presets a product offers and which one a click on it selects.
struct PresetRule
{
    int enabled;
    int selected; // button index 0..2
    QStringList products;
};

const std::array<PresetRule, 4>& presetRules()
{
    static const std::array<PresetRule, 4> rules { {
        { AnyPreset, 0,
            { "BRASK", "TAMSIN", "970-SUBRA", "530-SUBRA", "420-SUBRA", "310-SUBRA", "BSR-1P(=420-SUBRA)",
                "BSR-210P", "KTW-D1", "KTW-D2", "KTW-D3", "PYRRA-K7", "PYRRA-K9", "PYRRA K-3", "PYRRA K-5",
                "PYRRA K-6", "PYRRA K-3XP", "PYRRA K-5XP", "PYRRA K-6XP", "BSR-112P", "BSR-112XP", "RUNDEL",
                "PYRRA-K17", "PYRRA-K19" } },
        { Pc63 | Pc125, 0, { "CADDO", "KT-6slim", "KT-6slimWP" } },
        { Pc125, 2,
            { "GARVEN", "VERRO", "Sorrel", "PELTO", "KTSmini-XP", "DX-7XP", "TKR-6", "TKR-4", "KTSmini",
                "DX-7XPD", "Ebbin-5C" } },
        { Pc100 | Pc125, 1,
            { "QUILL", "KT6-XP", "Ebbin-8C", "ZYN", "ZYM", "ZYK", "RV-1", "RV-2", "WF-1P", "KTN-1P", "KTN-2P",
                "KTN-1XP", "KTN-2XP", "KTW-1P", "KTW-2P", "KTR-1P", "KTR-2P", "KTS-1P", "KTS-1XP",
                "280-KRV(=530-SUBRA)", "ZYN-Sub(=530-SUBRA)", "ZYM-Sub(=420-SUBRA)", "ZYK-Sub(=420-SUBRA)",
                "260-R(=530-SUBRA)", "250-KRV(=420-SUBRA)", "BTR-1P(=420-SUBRA)", "BTR-1XP(=420-SUBRA)" } },
    } };
    return rules;
}

enum class Layout { Confirm, Information, Nothing };

// The advice shown before a type is applied. Lines of a message are separated
// by '|' and end, but the last, with `blanks` blanks before the line feed;
// other messages are taken as written. Without filters the reset values stay.
struct Advice
{
    const char* product;
    int presets;
    Layout layout;
    const char* message;
    // A row gives the fields up to the last it needs.
    int blanks = 0;
    bool filters = false;
    bool highPassOn = false;
    const char* highPassType = "";
    double highPassFrequency = 0.0;
    bool lowPassOn = false;
    const char* lowPassType = "";
    double lowPassFrequency = 0.0;
    bool parametric = false;
    float parametricFrequency = 0.0f;
    float parametricBandwidth = 0.0f;
    float parametricGain = 0.0f;
};

#define ZYN_ADJUST "Adjust delay to optimize crossover."
#define ZYN_HP24(hz) "High Pass Butterworth 24 dB/oct will be set at " hz " Hz."
#define ZYN_LP24(hz) "Low Pass Butterworth 24 dB/oct will be set at " hz " Hz."
#define ZYN_LP12(hz) "Low Pass Butterworth 12 dB/oct will be set at " hz " Hz."

const char* const kBw24 = "Butterworth 24 dB/oct";
const char* const kBw18 = "Butterworth 18 dB/oct";
const char* const kBw12 = "Butterworth 12 dB/oct";

// Rows for one product are tried in order; the first whose presets hold the
// chosen one applies. The QUILL and ZYN pc63 rows clear the message, so the
// alert never repeats the advice of an earlier choice.
const Advice kAdvice[] = {
    { "QUILL", Pc125 | Pc100, Layout::Confirm,
        "If this is a mixed QUILL/BRASK array, add 8.05 ms to all QUILL \noutputs.", 0, false },
    { "QUILL", Pc63, Layout::Confirm, "", 0, false },
    { "TAMSIN", AnyPreset, Layout::Confirm,
        "If this is a mixed BRASK/TAMSIN array, add 6.10 ms to all TAMSIN \noutputs.", 0, false },
    { "ZYN", Pc125, Layout::Confirm, ZYN_HP24("85"), 0, true, true, kBw24, 85, false, "", 0 },
    { "ZYN", Pc100, Layout::Confirm, "High Pass Butterworth 18 dB/oct will be set at 60 Hz.", 0, true, true,
        kBw18, 60, false, "", 0 },
    { "ZYN", Pc63, Layout::Confirm, "", 0, false },
    { "530-SUBRA", AnyPreset, Layout::Information, ZYN_ADJUST, 0, false },
    { "970-SUBRA", AnyPreset, Layout::Information, ZYN_ADJUST, 0, false },
    { "BSR-210P", AnyPreset, Layout::Information, ZYN_ADJUST, 0, false },
    { "420-SUBRA", Pc100 | Pc125, Layout::Information, ZYN_ADJUST, 0, false },
    { "420-SUBRA", Pc63, Layout::Information,
        "If this is a mixed 420-SUBRA/TAMSIN array, delay time is matched.|If not, adjust delay to optimize "
        "crossover.",
        55, false },
    { "310-SUBRA", Pc100 | Pc125, Layout::Information, ZYN_ADJUST, 0, false },
    { "310-SUBRA", Pc63, Layout::Information,
        "If this is a mixed 310-SUBRA/CADDO array, delay time is matched.|If not, adjust delay to optimize "
        "crossover.",
        55, false },
    { "280-KRV(=530-SUBRA)", Pc100 | Pc125, Layout::Confirm, ZYN_HP24("26") "|" ZYN_LP12("52") "|" ZYN_ADJUST,
        55, true, true, kBw24, 26, true, kBw12, 52 },
    { "ZYN-Sub(=530-SUBRA)", Pc100 | Pc125, Layout::Confirm,
        ZYN_LP24("150") "|Parametric band 1 will be set at Freq=65Hz, BW=0.3, Gain=-4 dB.|" ZYN_ADJUST, 55,
        true, false, "", 26, true, kBw24, 150, true, 65.0f, 0.3f, -4.0f },
    { "ZYM-Sub(=420-SUBRA)", Pc100 | Pc125, Layout::Confirm,
        ZYN_HP24("37") "|" ZYN_LP24("110") "|" ZYN_ADJUST, 55, true, true, kBw24, 37, true, kBw24, 110 },
    { "ZYK-Sub(=420-SUBRA)", Pc100 | Pc125, Layout::Confirm,
        ZYN_HP24("30") "|" ZYN_LP24("100") "|" ZYN_ADJUST, 55, true, true, kBw24, 30, true, kBw24, 100 },
    { "260-R(=530-SUBRA)", Pc100 | Pc125, Layout::Confirm, ZYN_HP24("27") "|" ZYN_LP12("54") "|" ZYN_ADJUST,
        55, true, true, kBw24, 27, true, kBw12, 54 },
    { "250-KRV(=420-SUBRA)", Pc100 | Pc125, Layout::Confirm, ZYN_LP12("115") "|" ZYN_ADJUST, 55, true, false,
        "", 0, true, kBw12, 115 },
    { "BSR-1P(=420-SUBRA)", AnyPreset, Layout::Confirm, ZYN_HP24("32") "|" ZYN_LP24("95") "|" ZYN_ADJUST, 51,
        true, true, kBw24, 32, true, kBw24, 95 },
    { "BSR-112P", AnyPreset, Layout::Information,
        ZYN_ADJUST "|Modifying HPF and LPF settings will result in a different pc standard curve.", 51,
        false },
    { "BSR-112XP", AnyPreset, Layout::Information,
        ZYN_ADJUST "|Modifying HPF and LPF settings will result in a different pc standard curve.", 51,
        false },
    { "PELTO", AnyPreset, Layout::Confirm,
        "If this is a mixed CADDO/PELTO array, add 0.55 ms to all PELTO outputs.", 0, false },
    { "BTR-1P(=420-SUBRA)", Pc100 | Pc125, Layout::Confirm, ZYN_HP24("36") "|" ZYN_LP24("110") "|" ZYN_ADJUST,
        55, true, true, kBw24, 36, true, kBw24, 110 },
    { "BTR-1XP(=420-SUBRA)", Pc100 | Pc125, Layout::Confirm,
        ZYN_HP24("36") "|" ZYN_LP24("110") "|" ZYN_ADJUST, 55, true, true, kBw24, 36, true, kBw24, 110 },
    { "280-KRV(=530-SUBRA)", Pc63, Layout::Nothing, "", 0, false },
    { "ZYN-Sub(=530-SUBRA)", Pc63, Layout::Nothing, "", 0, false },
    { "ZYM-Sub(=420-SUBRA)", Pc63, Layout::Nothing, "", 0, false },
    { "ZYK-Sub(=420-SUBRA)", Pc63, Layout::Nothing, "", 0, false },
    { "260-R(=530-SUBRA)", Pc63, Layout::Nothing, "", 0, false },
    { "250-KRV(=420-SUBRA)", Pc63, Layout::Nothing, "", 0, false },
    { "BTR-1P(=420-SUBRA)", Pc63, Layout::Nothing, "", 0, false },
    { "BTR-1XP(=420-SUBRA)", Pc63, Layout::Nothing, "", 0, false },
};

#undef ZYN_ADJUST
#undef ZYN_HP24
#undef ZYN_LP24
#undef ZYN_LP12

int presetBit(const QString& preset)
{
    if (preset == QLatin1String("pc63"))
        return Pc63;
    if (preset == QLatin1String("pc100"))
        return Pc100;
    if (preset == QLatin1String("pc125"))
        return Pc125;
    return 0;
}

const Advice* findAdvice(const QString& product, const QString& preset)
{
    const int bit = presetBit(preset);
    for (const Advice& advice : kAdvice) {
        if (product == QLatin1String(advice.product) && (advice.presets & bit))
            return &advice;
    }
    return nullptr;
}

// `moved` lines are added after the advice's own, before its last line.
QString adviceMessage(const Advice& advice, const QStringList& moved)
{
    const QString text = QString::fromLatin1(advice.message);
    if (advice.blanks == 0 && moved.isEmpty())
        return text;
    QStringList lines = text.split(QLatin1Char('|'));
    if (!moved.isEmpty()) {
        const bool lastIsAdvice = lines.size() > 1;
        const int at = lastIsAdvice ? lines.size() - 1 : lines.size();
        for (int i = 0; i < moved.size(); ++i)
            lines.insert(at + i, moved[i]);
    }
    if (advice.blanks == 0)
        return lines.join(QLatin1Char('\n'));
    return lines.join(QString(advice.blanks, QLatin1Char(' ')) + QLatin1Char('\n'));
}

// The filter the advice leaves that the shown output's boxes move to keep
// the high pass below half the low pass.
QStringList movedFilters(const Advice& advice, double highPass, double lowPass)
{
    QStringList lines;
    if (!advice.filters)
        return lines;
    if (advice.lowPassOn && !advice.highPassOn && highPass * 2.0 >= advice.lowPassFrequency)
        lines << QStringLiteral("High Pass will be set at %1 Hz.").arg(advice.lowPassFrequency / 2.0);
    if (advice.highPassOn && !advice.lowPassOn && advice.highPassFrequency >= lowPass / 2.0)
        lines << QStringLiteral("Low Pass will be set at %1 Hz.").arg(advice.highPassFrequency * 2.0);
    return lines;
}

} // namespace

ZynDelayIntegrationPopUp::ZynDelayIntegrationPopUp(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_ZynDelayIntegrationPopUp)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    m_alert = new ZynDelayIntegrationAlert();
    connect(m_alert, &ZynDelayIntegrationAlert::applyNormalDelaySettings, this,
        &ZynDelayIntegrationPopUp::NormalDelay);
    connect(m_alert, &ZynDelayIntegrationAlert::applyDelayForAllChannels, this,
        &ZynDelayIntegrationPopUp::DelayForAllChannels);
}

ZynDelayIntegrationPopUp::~ZynDelayIntegrationPopUp()
{
    delete m_alert;
    delete ui;
}

void ZynDelayIntegrationPopUp::CheckPreset(int index)
{
    QPushButton* const buttons[] = { ui->PC80button, ui->PC100button, ui->PC120button };
    for (int i = 0; i < 3; ++i)
        buttons[i]->setChecked(i == index);
    m_preset = buttons[index]->text();
    RefreshOkButton();
}

void ZynDelayIntegrationPopUp::RefreshOkButton()
{
    // A product and preset without a setting would make OK do nothing.
    const bool preset = m_product != QLatin1String("OFF") && m_product != QLatin1String("All Pass");
    const Advice* advice = preset ? findAdvice(m_product, m_preset) : nullptr;
    const bool none = advice && advice->layout == Layout::Nothing;
    ui->okButton->setEnabled(!none);
    ui->okButton->setToolTip(none ? m_product + QStringLiteral(" has no ") + m_preset
                + QStringLiteral(" setting: choose another preset.")
                                  : QString());
}

void ZynDelayIntegrationPopUp::UncheckAllPresets()
{
    // An auto-exclusive set keeps its checked button: lift the rule meanwhile.
    for (QPushButton* button : { ui->PC80button, ui->PC100button, ui->PC120button }) {
        button->setAutoExclusive(false);
        button->setChecked(false);
    }
    for (QPushButton* button : { ui->PC80button, ui->PC100button, ui->PC120button })
        button->setAutoExclusive(true);
}

void ZynDelayIntegrationPopUp::on_delayIntTable_clicked(const QModelIndex& index)
{
    const QTableWidgetItem* item = ui->delayIntTable->item(index.row(), 0);
    if (!item)
        return;
    m_product = item->text();
    QPushButton* const buttons[] = { ui->PC80button, ui->PC100button, ui->PC120button };
    if (m_product == QLatin1String("OFF") || m_product == QLatin1String("All Pass")) {
        for (QPushButton* button : buttons)
            button->setEnabled(false);
        if (m_product == QLatin1String("OFF"))
            UncheckAllPresets();
        RefreshOkButton();
        return;
    }
    for (const PresetRule& rule : presetRules()) {
        if (!rule.products.contains(m_product))
            continue;
        ui->PC80button->setEnabled(rule.enabled & Pc63);
        ui->PC100button->setEnabled(rule.enabled & Pc100);
        ui->PC120button->setEnabled(rule.enabled & Pc125);
        CheckPreset(rule.selected);
        return;
    }
    RefreshOkButton();
}

void ZynDelayIntegrationPopUp::on_PC80button_clicked(bool checked)
{
    if (checked)
        CheckPreset(0);
}

void ZynDelayIntegrationPopUp::on_PC100button_clicked(bool checked)
{
    if (checked)
        CheckPreset(1);
}

void ZynDelayIntegrationPopUp::on_PC120button_clicked(bool checked)
{
    if (checked)
        CheckPreset(2);
}

void ZynDelayIntegrationPopUp::SelectPresetButton(const QString& preset)
{
    if (preset == QLatin1String("pc63"))
        CheckPreset(0);
    else if (preset == QLatin1String("pc100"))
        CheckPreset(1);
    else
        CheckPreset(2);
}

void ZynDelayIntegrationPopUp::ShowInformationLayout()
{
    Ui_ZynDelayIntegrationAlert* alert = m_alert->ui;
    alert->msgPart1->hide();
    alert->msgPart2->hide();
    alert->noBtn->hide();
    alert->cancelBtn->hide();
    alert->yesBtn->setText(QStringLiteral("OK"));
}

void ZynDelayIntegrationPopUp::on_okButton_clicked(bool)
{
    m_highPassOn = false;
    m_lowPassOn = false;
    m_highPassType = QStringLiteral("2nd Order");
    m_lowPassType = QStringLiteral("Low Pass");
    m_highPassFrequency = 40.0;
    m_lowPassFrequency = 160.0;
    m_parametricAdvised = false;

    Ui_ZynDelayIntegrationAlert* alert = m_alert->ui;
    for (QWidget* widget : { static_cast<QWidget*>(alert->msgPart1), static_cast<QWidget*>(alert->msgPart2),
             static_cast<QWidget*>(alert->noBtn), static_cast<QWidget*>(alert->cancelBtn) })
        widget->show();
    alert->yesBtn->setText(QStringLiteral("Yes"));

    if (m_product == QLatin1String("OFF")) {
        emit NoInDeviceIntPopUpClicked(QStringLiteral("OFF"));
        close();
        return;
    }
    if (m_product == QLatin1String("All Pass")) {
        emit YesInDeviceIntPopUpClicked(QStringLiteral("All Pass"));
        close();
        return;
    }
    m_key = m_product + QLatin1Char(' ') + m_preset;
    alert->selectedButtonsText->setText(m_key);
    for (QWidget* label : { alert->label_2, alert->label_3, alert->label_4, alert->label_5 })
        label->show();
    alert->optimiseText->hide();

    const Advice* advice = findAdvice(m_product, m_preset);
    if (!advice) {
        emit YesInDeviceIntPopUpClicked(m_key);
        close();
        return;
    }
    if (advice->layout == Layout::Nothing)
        return;
    alert->customMessage->setText(adviceMessage(
        *advice, m_shownOutput ? movedFilters(*advice, m_shownHighPass, m_shownLowPass) : QStringList()));
    if (advice->filters) {
        m_highPassOn = advice->highPassOn;
        m_highPassType = QString::fromLatin1(advice->highPassType);
        m_highPassFrequency = advice->highPassFrequency;
        m_lowPassOn = advice->lowPassOn;
        m_lowPassType = QString::fromLatin1(advice->lowPassType);
        m_lowPassFrequency = advice->lowPassFrequency;
    }
    m_parametricAdvised = advice->parametric;
    if (advice->parametric) {
        m_parametricFrequency = advice->parametricFrequency;
        m_parametricBandwidth = advice->parametricBandwidth;
        m_parametricGain = advice->parametricGain;
    }
    if (advice->layout == Layout::Information)
        ShowInformationLayout();
    m_alert->show();
}

void ZynDelayIntegrationPopUp::SetShownOutputFilters(double highPassFrequency, double lowPassFrequency)
{
    m_shownOutput = true;
    m_shownHighPass = highPassFrequency;
    m_shownLowPass = lowPassFrequency;
}

void ZynDelayIntegrationPopUp::on_cancelButton_clicked()
{
    close();
}

void ZynDelayIntegrationPopUp::DelayForAllChannels()
{
    close();
    emit YesInDeviceIntPopUpClicked(m_key);
    if (m_parametricAdvised)
        emit ApplyParametricFromDI(m_parametricFrequency, m_parametricBandwidth, m_parametricGain);
    emit SetHighPassLowPassTextAndFreq(m_highPassOn, m_lowPassOn, m_highPassType, m_lowPassType,
        float(m_highPassFrequency), float(m_lowPassFrequency));
}

void ZynDelayIntegrationPopUp::NormalDelay()
{
    close();
    emit NoInDeviceIntPopUpClicked(m_key);
}

void ZynDelayIntegrationPopUp::mousePressEvent(QMouseEvent* event)
{
    m_dragger.MousePress(event);
}

void ZynDelayIntegrationPopUp::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragger.MouseRelease(event);
}

void ZynDelayIntegrationPopUp::mouseMoveEvent(QMouseEvent* event)
{
    m_dragger.MouseMove(this, event);
}
