// Simple processor table of the express settings tab: one row per output of
// a processor with its polarity, delay, gain and mute, each edited in place.
#pragma once

#include "panels/models/ZynSettingsModel.h"
#include "processors/model/ZynProcessorTypes.h"

class ZynDeviceConfigurationSettings;

class ZynSimpleProcessorModel : public ZynSettingsModel
{
    Q_OBJECT

public:
    enum Column { Id = 0, Polarity = 1, Delay = 2, Gain = 3, Mute = 4 };

    explicit ZynSimpleProcessorModel(QObject* parent = nullptr);
    ~ZynSimpleProcessorModel() override;

    // One row per output (the type's fixed count, else the outputs in its
    // map); a null processor empties the table. A row whose output is
    // missing shows only its number and has no editors.
    void SetProcessor(ZynDeviceConfigurationSettings* processor);
    // Refreshes one value of output `row` (0-based); a delay refresh also
    // gives the delay editor the range and precision of the output's unit.
    void UpdateChannel(ZynDeviceConfigurationSettings* processor, ZYN_CHANNEL_SETTINGS parameter, int row);

    // "Decimals", "Step" and "Maximum" of the delay editor for a delay unit.
    static QVariantHash DelayConfiguration(const QString& delayUnit);
};
