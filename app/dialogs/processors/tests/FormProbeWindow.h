// Stands in for the processor settings window in the form tests: the form
// built on a bare QMainWindow whose by-name slots only count their calls.
#pragma once

#include "ui_ZynProcessorSettings.h"

#include <QMainWindow>
#include <QStringList>

class FormProbeWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit FormProbeWindow(const QString& name = QString())
    {
        if (!name.isEmpty())
            setObjectName(name);
        ui.setupUi(this);
    }

    Ui_ZynProcessorSettings ui;
    QStringList calls;

private slots:
    void on_deviceNameComboBox_currentIndexChanged(int index)
    {
        calls << QStringLiteral("device %1").arg(index);
    }
    void on_renameBtn_clicked() { calls << QStringLiteral("rename"); }
    void on_deleteProcessorBtn_clicked() { calls << QStringLiteral("delete"); }
    void on_exportBtn_clicked() { calls << QStringLiteral("export"); }
    void on_secondwidgetTabs_2_currentChanged(int index) { calls << QStringLiteral("subtab %1").arg(index); }
    void on_channelName_LineEdit_editingFinished() { calls << QStringLiteral("label"); }
    void on_call_CS_MultipleChannelSelect_clicked(bool on) { calls << QStringLiteral("multiple %1").arg(on); }
    void on_call_CS_Mute_clicked(bool on) { calls << QStringLiteral("mute %1").arg(on); }
    void on_call_CS_Polarity_clicked(bool on) { calls << QStringLiteral("polarity %1").arg(on); }
    void on_call_CS_DelayTime_currentIndexChanged(const QString& unit)
    {
        calls << QStringLiteral("delay unit ") + unit;
    }
    void on_settingBtn_clicked() { calls << QStringLiteral("edit"); }
    void on_call_CS_DelayIntegration_clicked() { calls << QStringLiteral("delay integration"); }
    void on_call_CS_HighPass_currentIndexChanged(const QString& type)
    {
        calls << QStringLiteral("high pass ") + type;
    }
    void on_call_CS_HighPassBypassed_clicked(bool on)
    {
        calls << QStringLiteral("high pass bypass %1").arg(on);
    }
    void on_call_CS_LowPass_currentIndexChanged(const QString& type)
    {
        calls << QStringLiteral("low pass ") + type;
    }
    void on_call_CS_LowPassBypassed_clicked(bool on)
    {
        calls << QStringLiteral("low pass bypass %1").arg(on);
    }
    void on_call_CS_AtmosCorrectionBypassed_clicked(bool on)
    {
        calls << QStringLiteral("atmos bypass %1").arg(on);
    }
    void on_call_CS_AtmosGainFactor_currentTextChanged(const QString& factor)
    {
        calls << QStringLiteral("atmos gain ") + factor;
    }
    void on_lmbcEnabledBtn_clicked() { calls << QStringLiteral("lmbc"); }
};
