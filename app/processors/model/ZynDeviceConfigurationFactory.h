// Builders of new processor configurations: sixteen outputs with every block
// at the defaults of the processor family.
#pragma once

#include <QString>

#include <memory>

class ZynDeviceConfigurationSettings;

// A configuration for one of the eleven type names (exact, case-sensitive),
// with DeviceType and then DeviceName set after the builder; null otherwise.
std::unique_ptr<ZynDeviceConfigurationSettings> CreateDeviceConfiguration(
    const QString& type, const QString& name);

// ALDREN and Ostrel types; `type` only chooses the beam angle (20 for Ostrel).
std::unique_ptr<ZynDeviceConfigurationSettings> CreateAldrenDeviceConfiguration(
    bool ostrelAes, bool aldren408, const QString& type);
std::unique_ptr<ZynDeviceConfigurationSettings> CreateMarrickDeviceConfiguration();
std::unique_ptr<ZynDeviceConfigurationSettings> CreateVeskDeviceConfiguration();
