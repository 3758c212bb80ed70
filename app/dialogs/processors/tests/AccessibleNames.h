// Object name to accessible name of the processor settings form's controls
// built so far (an empty text where the form sets an empty name).
#pragma once

#include <QMap>
#include <QString>

inline QMap<QString, QString> ProcessorFormAccessibleNames()
{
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
    for (int channel = 1; channel <= 16; ++channel)
        names.insert(QStringLiteral("outputProcessingChannel%1").arg(channel), "OpEnabledButtons");
    for (const char* label : { "label_14", "label_18", "label_37", "label_19", "delayLabel", "label_20",
             "lowPassLabel", "label_22", "label_23", "label_24", "label_39" })
        names.insert(label, "labels");
    for (const char* box :
        { "call_CS_DelayTime", "call_CS_HighPass", "call_CS_LowPass", "call_CS_AtmosGainFactor" })
        names.insert(box, "OpComboBoxes");
    for (const char* button : { "call_CS_Mute", "call_CS_Polarity", "call_CS_ParametricEnabled",
             "call_CS_EqualizationEnabled", "call_CS_VelformEnabled", "call_CS_allPassEnabled",
             "call_CS_HighPassBypassed", "call_CS_LowPassBypassed", "call_CS_AtmosCorrectionBypassed" })
        names.insert(button, QString());
    return names;
}
