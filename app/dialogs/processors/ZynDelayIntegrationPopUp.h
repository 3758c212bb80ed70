// The product-integration chooser of one processor output: the user picks a
// product and one of the presets it offers; OK applies the type (product, a
// blank and the preset) or first shows the advice of the alert for it. The
// chooser changes no model: the processor settings window handles its signals.
#pragma once

#include "panels/ZynWindowBehaviour.h"

#include <QModelIndex>
#include <QString>
#include <QWidget>

class Ui_ZynDelayIntegrationPopUp;
class ZynDelayIntegrationAlert;

class ZynDelayIntegrationPopUp : public QWidget
{
    Q_OBJECT
public:
    explicit ZynDelayIntegrationPopUp(QWidget* parent = nullptr);
    ~ZynDelayIntegrationPopUp() override;

    // Checks the preset of that name ("pc63", "pc100", anything else pc125),
    // whatever the product's rule enables.
    void SelectPresetButton(const QString& preset);

    // The filter frequencies of the output the chooser opened for, when the
    // window shows it: its boxes keep the high pass below half the low pass,
    // so an advised filter may move the other one, and the advice names it.
    // Without them (another output) the advised values are set as they stand.
    void SetShownOutputFilters(double highPassFrequency, double lowPassFrequency);
    void ClearShownOutputFilters() { m_shownOutput = false; }

    ZynDelayIntegrationAlert* GetAlert() const { return m_alert; }
    QString GetProduct() const { return m_product; }
    QString GetPreset() const { return m_preset; }

    Ui_ZynDelayIntegrationPopUp* ui;

signals:
    void NoInDeviceIntPopUpClicked(QString delayOutputConcat);
    void YesInDeviceIntPopUpClicked(QString delayOutputConcat);
    void SetHighPassLowPassTextAndFreq(bool isHighPass, bool isLowPass, QString HighPassText,
        QString LowPassText, float Highfreq, float Lowfreq);
    void ApplyParametricFromDI(float parFreq, float parBW, float parGain);

public slots:
    void on_delayIntTable_clicked(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void on_PC80button_clicked(bool checked);
    void on_PC100button_clicked(bool checked);
    void on_PC120button_clicked(bool checked);
    void on_okButton_clicked(bool checked);
    void on_cancelButton_clicked();
    void NormalDelay();
    void DelayForAllChannels();

private:
    // Checks one preset button, unchecks the others and takes its text.
    void CheckPreset(int index);
    void UncheckAllPresets();
    // OK is disabled, with its reason as tool tip, while the choice has no setting.
    void RefreshOkButton();
    void ShowInformationLayout();

    ZynDelayIntegrationAlert* m_alert = nullptr;
    QString m_key;
    QString m_product = QStringLiteral("OFF");
    QString m_preset;
    bool m_highPassOn = false;
    bool m_lowPassOn = false;
    QString m_highPassType;
    QString m_lowPassType;
    double m_highPassFrequency = 0.0;
    double m_lowPassFrequency = 0.0;
    bool m_shownOutput = false;
    double m_shownHighPass = 0.0;
    double m_shownLowPass = 0.0;
    bool m_parametricAdvised = false;
    float m_parametricFrequency = 0.0f;
    float m_parametricBandwidth = 0.0f;
    float m_parametricGain = 0.0f;
    ZynWindowDragger m_dragger;
};
