// The two-line tiles of the device dialogs: a processor or a discovered
// device as a name line and a detail line, all plain text.
#pragma once

#include <QString>

class ZynCustomPushButton;
class ZynDiscoveredDevice;

namespace ZynDeviceTiles {

// Line 1 in 18 px "#DFDFDF", line 2 in 12 px "#9A9A9A", both left-aligned.
void SetTwoLines(ZynCustomPushButton* button, const QString& first, const QString& second);
// The device's name over "<model> | IP: <contact address>", with the virtual
// marker when the device listens on a non-default port.
void SetDeviceLines(ZynCustomPushButton* button, const ZynDiscoveredDevice& device);

} // namespace ZynDeviceTiles
