// Stands in for the processor settings window in the form tests: the form
// built on a bare QMainWindow whose by-name slots only count their calls.
#pragma once

#include "ui_ZynProcessorSettings.h"

#include <QMainWindow>
#include <QStringList>

// Records, as short texts in one list, which signals of the form's controls fire and with what
// argument. The constructor builds the form on the window, and setupUi ends by connecting each
// slot named on_object_signal to the child of that name. From then on a click, edit or selection
// appends one entry to the list, in the order the signals arrive. A test works the controls
// through the public form member and compares the list. Renaming a slot or changing its parameter
// type breaks its connection without a compile error.
class FormProbeWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit FormProbeWindow(const QString& name = QString())
    {
        // Must come before setupUi, which gives the window the form's own object name only when it
        // has none yet.
        if (!name.isEmpty())
            setObjectName(name);
        // The by-name connections are made at the end of this call, so values set while the form
        // is being built leave no entries.
        ui.setupUi(this);
    }

    Ui_ZynProcessorSettings ui;
    // Nothing in this class empties the list; a test that wants only the calls of its next step
    // has to clear it first.
    QStringList calls;

private slots:
    // The int parameter selects the index overload of the signal. Clearing a combo box that had a
    // current item reports -1, recorded as "device -1".
    void on_deviceNameComboBox_currentIndexChanged(int index)
    {
        calls << QStringLiteral("device %1").arg(index);
    }
    void on_renameBtn_clicked() { calls << QStringLiteral("rename"); }
    void on_deleteProcessorBtn_clicked() { calls << QStringLiteral("delete"); }
    void on_exportBtn_clicked() { calls << QStringLiteral("export"); }
    void on_secondwidgetTabs_2_currentChanged(int index) { calls << QStringLiteral("subtab %1").arg(index); }
    // Fires on Return or loss of focus, not on each typed letter and not on setText().
    void on_channelName_LineEdit_editingFinished() { calls << QStringLiteral("label"); }
    // A bool is formatted as a number here: checking the box gives "multiple 1", unchecking it
    // "multiple 0". The other slots with a bool do the same.
    void on_call_CS_MultipleChannelSelect_clicked(bool on) { calls << QStringLiteral("multiple %1").arg(on); }
    void on_call_CS_Mute_clicked(bool on) { calls << QStringLiteral("mute %1").arg(on); }
    void on_call_CS_Polarity_clicked(bool on) { calls << QStringLiteral("polarity %1").arg(on); }
    // The QString parameter selects the text overload of currentIndexChanged, so the entry holds
    // the item's text, not its position.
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
    void on_parametricSelectAllButton_clicked(bool on) { calls << QStringLiteral("select all %1").arg(on); }
    void on_parametricParametricEnabledButton_clicked(bool on)
    {
        calls << QStringLiteral("parametric %1").arg(on);
    }
    void on_clarivexNT9Mode_clicked(bool on) { calls << QStringLiteral("nt9 %1").arg(on); }
    void on_PELTO_ClarivexIndicationBtn_clicked() { calls << QStringLiteral("indication"); }
    // The two equalizer buttons differ only by _2 in their object names, so the texts differ too:
    // "all pass eq" here, "apf eq" for eqEnableAllPass.
    void on_eqEnableAllPass_2_clicked(bool on) { calls << QStringLiteral("all pass eq %1").arg(on); }
    void on_polarityBtn_clicked() { calls << QStringLiteral("apf polarity"); }
    void on_eqEnableAllPass_clicked(bool on) { calls << QStringLiteral("apf eq %1").arg(on); }
    void on_EQLMBCBtn_clicked(bool on) { calls << QStringLiteral("low-mid eq %1").arg(on); }
    void on_LMBCEnableBtn_clicked(bool on) { calls << QStringLiteral("low-mid band %1").arg(on); }
    void on_createNew_clicked() { calls << QStringLiteral("create new"); }
    void on_saveOutputChannels_clicked() { calls << QStringLiteral("save output channels"); }
    void on_updateBtn_clicked() { calls << QStringLiteral("update"); }
    void on_recallBtn_clicked() { calls << QStringLiteral("recall"); }
    void on_deleteBtn_clicked() { calls << QStringLiteral("delete snapshot"); }
    // Rows count from zero, so a click in the top row gives "clicked 0".
    void on_snapShotTable_clicked(const QModelIndex& index)
    {
        calls << QStringLiteral("clicked %1").arg(index.row());
    }
    // Also fires when code changes an item's text, check state or other data, so filling the table
    // from a test adds entries.
    void on_snapShotTable_itemChanged(QTableWidgetItem*) { calls << QStringLiteral("item changed"); }
    void on_snapShotTable_itemDoubleClicked(QTableWidgetItem*) { calls << QStringLiteral("double clicked"); }
    // Comes from selection made in code as well as by mouse; a click on an unselected row can
    // therefore leave both "selection" and "clicked".
    void on_snapShotTable_itemSelectionChanged() { calls << QStringLiteral("selection"); }
    void on_singleBeamBtn_clicked() { calls << QStringLiteral("single beam"); }
    void on_topSplitBtn_clicked() { calls << QStringLiteral("top split"); }
    void on_bottomSplitBtn_clicked() { calls << QStringLiteral("bottom split"); }
    void on_refresh_clicked() { calls << QStringLiteral("refresh"); }
    void on_beamMasterMute_clicked(bool on) { calls << QStringLiteral("beam mute %1").arg(on); }
    void on_beamPolarity_clicked(bool on) { calls << QStringLiteral("beam polarity %1").arg(on); }
    void on_BeamDelayTime_currentIndexChanged(const QString& unit)
    {
        calls << QStringLiteral("beam unit ") + unit;
    }
    // The prefix "lower" tells this combo box from BeamDelayTime, whose entries start with "beam
    // unit".
    void on_BeamDelayTime2_currentIndexChanged(const QString& unit)
    {
        calls << QStringLiteral("lower unit ") + unit;
    }
    // Fires only when the value really changes. The number is written in short form, without
    // trailing zeros: 12.50 gives "beam delay 12.5".
    void on_beam_channel_delay_valueChanged(double delay)
    {
        calls << QStringLiteral("beam delay %1").arg(delay);
    }
    void on_beam_channel_delay_2_valueChanged(double delay)
    {
        calls << QStringLiteral("lower delay %1").arg(delay);
    }
    void on_beamParametricSelectAllButton_4_clicked(bool on)
    {
        calls << QStringLiteral("beam all %1").arg(on);
    }
    void on_beamParametricParametricEnabledButton_2_clicked(bool on)
    {
        calls << QStringLiteral("beam parametric %1").arg(on);
    }
};

// The window's gain slot whose object the form does not have: Qt warns and
// the form is built all the same.
class GainSlotProbeWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Sets no object name first, so the window takes the one from the form.
    GainSlotProbeWindow() { ui.setupUi(this); }

    Ui_ZynProcessorSettings ui;
    // Stays empty while the form is used, since no child named beam_gain can emit the signal; only
    // a direct call of the slot adds an entry.
    QStringList calls;

private slots:
    void on_beam_gain_valueChanged(double) { calls << QStringLiteral("beam gain"); }
};
