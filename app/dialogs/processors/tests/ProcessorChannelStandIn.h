// Until the window's wiring builds them: the device overview rows and the
// constructor's connections that the channel-settings tests use.
#pragma once

#include "ProcessorWindowFixture.h"

#include "dialogs/processors/plot/ZynPlot.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynProcessorSettings.h"

#include <QLabel>
#include <QLineEdit>

// The overview rows and the constructor's connections that these tests use,
// as the window's wiring makes them. Unique connections: harmless once the
// window makes them itself.
inline void ConnectUntilWired(ZynProcessorSettings& w, ProcessorWindowAccess& a)
{
    using W = ZynProcessorSettings;
    // The uniqueness test covers sender, signal, receiver and slot together. It works for member
    // function slots like those below, but not for lambdas.
    const auto unique = Qt::UniqueConnection;
    // Rows count from 0 to 15, and that index goes into the properties and object names: the last
    // mute button is mute_15.
    for (int i = 0; i < 16; ++i) {
        const QString n = QString::number(i);
        // Only an empty place is filled, here and for the other widgets of the row. A widget the
        // window already made keeps its settings, and a second call creates nothing new; the
        // connections below are requested either way.
        if (!a.overviewPlots()[i]) {
            a.overviewPlots()[i] = new ZynPlot;
            a.overviewPlots()[i]->setObjectName("DeviceOverview");
        }
        if (!a.polarityButtons()[i]) {
            auto* polarity = new ZynInvertedButton("Normal");
            polarity->setCheckable(true);
            polarity->setChecked(true);
            // The clicked signal carries only the checked state, so the row index is stored on the
            // button itself.
            polarity->setProperty("NormalNumber", i);
            polarity->setObjectName("polarity_" + n);
            a.polarityButtons()[i] = polarity;
        }
        if (!a.muteButtons()[i]) {
            auto* mute = new ZynMuteButton("Mute");
            mute->setCheckable(true);
            mute->setProperty("MuteNumber", i);
            mute->setObjectName("mute_" + n);
            a.muteButtons()[i] = mute;
        }
        if (!a.delaySpinBoxes()[i]) {
            auto* delay = new ZynDoubleSpinBox;
            // Values outside the range are clamped: setting 2500 gives 2000.
            delay->setRange(0.0, 2000.0);
            delay->setDecimals(2);
            // Typing 125 then reports one change, on Return or loss of focus, instead of 1, 12 and
            // 125 in turn.
            delay->setKeyboardTracking(false);
            delay->setProperty("DelayNumber", i);
            delay->setObjectName("delayNumber_" + n);
            a.delaySpinBoxes()[i] = delay;
        }
        if (!a.delayUnitLabels()[i]) {
            a.delayUnitLabels()[i] = new QLabel;
            a.delayUnitLabels()[i]->setObjectName("delayUnit_" + n);
        }
        if (!a.gainSpinBoxes()[i]) {
            auto* gain = new ZynDoubleSpinBox;
            // The range includes 0, the start value of a spin box, so the new box is not moved by
            // it.
            gain->setRange(-89.9, 10.0);
            gain->setDecimals(1);
            gain->setProperty("GainNumber", i);
            gain->setObjectName("gain_" + n);
            a.gainSpinBoxes()[i] = gain;
        }
        if (!a.outputNameEdits()[i]) {
            // This is real text, not a placeholder, so text() returns it until a name is set.
            auto* name = new QLineEdit("Output CH name");
            name->setProperty("OutputLabel", i);
            name->setObjectName("outputChannelLabel_" + n);
            a.outputNameEdits()[i] = name;
        }
        // Connecting after the setup above keeps the starting values of a new widget from reaching
        // the window's slots.
        QObject::connect(
            a.polarityButtons()[i], &QPushButton::clicked, &w, &W::OnNormalButtonClicked, unique);
        QObject::connect(a.muteButtons()[i], &QPushButton::clicked, &w, &W::OnMuteButtonClicked, unique);
        // valueChanged also has a text overload in Qt 5, so the double version has to be picked
        // explicitly.
        QObject::connect(a.delaySpinBoxes()[i], QOverload<double>::of(&QDoubleSpinBox::valueChanged), &w,
            &W::OnDelayValueChanged, unique);
        QObject::connect(a.gainSpinBoxes()[i], QOverload<double>::of(&QDoubleSpinBox::valueChanged), &w,
            &W::OnGainValueChanged, unique);
        // Runs when editing ends, so a name written by code with setText() does not start a
        // rename.
        QObject::connect(a.outputNameEdits()[i], &QLineEdit::editingFinished, &w, &W::RenameOutputChannel, unique);
    }
    Ui_ZynProcessorSettings* ui = w.ui;
    const auto valueChanged = QOverload<double>::of(&QDoubleSpinBox::valueChanged);
    // The window listens to its own signal; within one thread the slot runs before the emit
    // returns.
    QObject::connect(&w, &W::deviceValueChanged, &w, &W::OnDeviceValueChanged, unique);
    QObject::connect(ui->call_CS_Gain, valueChanged, &w, &W::OnCSGainValueChanged, unique);
    // Two different slots hang on this one signal, which the unique flag allows. Qt calls them in
    // the order they were connected, so when both are made here this one runs before
    // onCallCSDelayValueChanged.
    QObject::connect(ui->call_CS_Delay, valueChanged, &w, &W::OnCSDelayEditingFinished, unique);
    QObject::connect(ui->call_CS_Delay, valueChanged, &w, &W::onCallCSDelayValueChanged, unique);
    QObject::connect(
        ui->call_CS_LowPassFrequency, valueChanged, &w, &W::OnCallCSLowPassFrequencyValueChanged, unique);
    QObject::connect(
        ui->call_CS_HighPassFrequency, valueChanged, &w, &W::OnCallCSHighPassFrequencyValueChanged, unique);
    // Bound to valueChanged, so it runs on each change of value, including a setValue() from code,
    // and not only when editing ends. The feet box below behaves the same, so a slot that writes
    // to the other box triggers that box's slot unless its signals are blocked.
    QObject::connect(ui->call_CS_AtmosCorrectionMeters, valueChanged, &w,
        &W::OnCSAtmosCorrectionMetersEditingFinished, unique);
    QObject::connect(ui->call_CS_AtmosCorrectionFeet, valueChanged, &w,
        &W::OnCSAtmosCorrectionFeetEditingFinished, unique);
}
