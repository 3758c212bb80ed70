// Object name to accessible name of every control of the processor settings
// form that gets one (an empty text where the form sets an empty name).
#pragma once

#include <QMap>
#include <QString>

// Builds a lookup table from a few explicit pairs, then adds groups of controls that share one
// accessible name or follow a numbered pattern. Keys are exact object names, so each name can
// occur once, and a later insert under an existing key replaces the earlier value. The map sorts
// by key, so iteration follows the object names and not the order of the groups below. Each call
// returns a fresh map that the caller may change.
inline QMap<QString, QString> ProcessorFormAccessibleNames()
{
    // The values need not be unique: both atmosphere correction boxes map to editableTextBoxes, so
    // an accessible name cannot be turned back into one control.
    QMap<QString, QString> names {
        { "deviceConfigTabWidget", "deviceConfigTabWidget" },
        { "deviceTable", "processorSettings_tableWidget" },
        { "widget_25", "processorSettings_Widget1" },
        { "secondwidgetTabs_2", "processorSettings_tabWidget2" },
        { "call_CS_MultipleChannelSelect", "deviceConfigCheckBoxes" },
        { "settingBtn", "processorSettings_editBtn" },
        { "call_CS_DelayIntegration", "processorSettings_delayIntBtn" },
        { "SeperatorLabel_2", "processorSettings_csSeperatorLabel" },
        { "call_CS_AtmosCorrectionMeters", "editableTextBoxes" },
        { "call_CS_AtmosCorrectionFeet", "editableTextBoxes" },
        { "renameBtn", "renameBtn" },
    };
    // The numbers carry no leading zero: the keys run from outputProcessingChannel1 to
    // outputProcessingChannel16.
    for (int channel = 1; channel <= 16; ++channel)
        names.insert(QStringLiteral("outputProcessingChannel%1").arg(channel), "OpEnabledButtons");
    for (const char* label : { "label_14", "label_18", "label_37", "label_19", "delayLabel", "label_20",
             "lowPassLabel", "label_22", "label_23", "label_24", "label_39" })
        names.insert(label, "labels");
    for (const char* box :
        { "call_CS_DelayTime", "call_CS_HighPass", "call_CS_LowPass", "call_CS_AtmosGainFactor" })
        names.insert(box, "OpComboBoxes");
    // QString() is a null string, which compares equal to an empty one. The key is still present,
    // so use contains() to tell an empty name from a control that is not listed.
    for (const char* button : { "call_CS_Mute", "call_CS_Polarity", "call_CS_ParametricEnabled",
             "call_CS_EqualizationEnabled", "call_CS_VelformEnabled", "call_CS_allPassEnabled",
             "call_CS_HighPassBypassed", "call_CS_LowPassBypassed", "call_CS_AtmosCorrectionBypassed" })
        names.insert(button, QString());

    // The parametric, shaping and all-pass tabs.
    for (const char* label :
        { "label", "label_25", "label_29", "label_30", "label_40", "label_26", "label_31" })
        names.insert(label, "labels");
    // Two keys per band, ten in all, from bandwidthValue6 and gainValue6 to bandwidthValue10 and
    // gainValue10.
    for (int band = 6; band <= 10; ++band) {
        names.insert(QStringLiteral("bandwidthValue%1").arg(band), "SmallerDoubleSpinBox");
        names.insert(QStringLiteral("gainValue%1").arg(band), "SmallerDoubleSpinBox");
    }
    names.insert("clarivexNT9Mode", "deviceConfigCheckBoxes");
    for (const char* slope : { "shapeSlope1", "shapeSlope2", "shapeSlope3", "shapeSlope4" })
        names.insert(slope, "slope_comboBox");
    for (const char* box :
        { "G_sliderDoubleSpinBox_35", "G_sliderDoubleSpinBox_34", "G_sliderDoubleSpinBox_33", "LMBCFreq" })
        names.insert(box, "freqSpinBox");
    for (int band = 1; band <= 10; ++band)
        names.insert(QStringLiteral("parameter%1EnabledButton").arg(band), QString());
    // Covers pushButton_3 to pushButton_19, 17 keys; the plain pushButton has no number and is in
    // the list of empty names below.
    for (int n = 3; n <= 19; ++n)
        names.insert(QStringLiteral("pushButton_%1").arg(n), QString());
    for (int n = 1; n <= 4; ++n)
        names.insert(QStringLiteral("shapeFreq%1").arg(n), QString());
    for (const char* empty : { "parametricSelectAllButton", "parametricParametricEnabledButton",
             "parametricEqualizationEnabledButton", "velformBtn", "velformEqualizationEnabled", "pushButton",
             "allPassEnabledButton", "eqEnableAllPass_2", "APFEnabledButton", "eqEnableAllPass",
             "polarityBtn", "EQLMBCBtn", "LMBCEnableBtn" })
        names.insert(empty, QString());

    // Snapshot library and the beam pages.
    for (const char* button : { "deleteBtn", "updateBtn", "recallBtn", "saveOutputChannels", "createNew" })
        names.insert(button, "Push_Btn");
    names.insert("snapShotTable", "snapShot_tableWidget");
    names.insert("refresh", "refresh_access");
    for (const char* box : { "singleBeamAngle", "singleBeamSpread", "lowerBeamAngle", "lowerBeamSpread" })
        names.insert(box, "beam_doubleSpinBox");
    names.insert("secondwidgetTabs_5", "beam_tabWidget1");
    // The _2 suffix keeps these keys apart from outputProcessingChannel1 to 3 of the first loop,
    // so both sets stay in the map.
    for (const char* button : { "outputProcessingChannel1_2", "outputProcessingChannel2_2",
             "outputProcessingChannel3_2", "beamPolarity", "BeamControlUpperMute", "BeamControlLowerMute" })
        names.insert(button, "OpEnabledButtons");
    for (const char* label : { "label_42", "label_43", "label1", "label_251", "label_291", "label_301" })
        names.insert(label, "labels");
    // Only %1 is replaced and the trailing _4 is literal text: band 3 gives
    // beamParameter3EnabledButton_4.
    for (int band = 1; band <= 5; ++band)
        names.insert(QStringLiteral("beamParameter%1EnabledButton_4").arg(band), QString());
    // widget_251 is a different key from widget_25, which has a non-empty name at the top.
    for (const char* empty : { "beamMasterMute", "beamParametricMute", "widget_251",
             "beamParametricSelectAllButton_4", "beamParametricParametricEnabledButton_2" })
        names.insert(empty, QString());
    return names;
}
