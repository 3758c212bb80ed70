// Where a clipboard copy of the processor window came from: the processor
// by its identifier, the output index and the processor type at copy time.
// It is looked up again at every use over the open projects, so a removed
// processor, a closed project or outputs rebuilt by a recall leave no
// dangling reference: the source is then gone and tests false.
#pragma once

#include <QString>

#include <cstddef>

class ZynDeviceConfigurationSettings;
class ZynOutputChannel;

class ZynOutputClipboardSource
{
public:
    // Remembers output `output` of `device`; a null device clears.
    void Set(const ZynDeviceConfigurationSettings* device, int output);
    void Clear();

    // The processor and output as they are now; null when gone or never set.
    ZynDeviceConfigurationSettings* Device() const;
    ZynOutputChannel* Output() const;
    // DeviceType of the processor at copy time; empty when never set.
    QString GetDeviceType() const { return m_deviceType; }
    int GetOutputIndex() const { return m_output; }

    // True while the copied output still exists.
    explicit operator bool() const { return Output() != nullptr; }
    friend bool operator==(const ZynOutputClipboardSource& source, std::nullptr_t) { return !source; }
    friend bool operator!=(const ZynOutputClipboardSource& source, std::nullptr_t) { return bool(source); }

private:
    QString m_processorId;
    QString m_deviceType;
    int m_output = -1;
};
