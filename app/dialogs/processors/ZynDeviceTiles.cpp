#include "dialogs/processors/ZynDeviceTiles.h"

#include "panels/ZynCustomPushButton.h"
#include "processors/network/ZynDiscoveredDevice.h"

namespace ZynDeviceTiles {

void SetTwoLines(ZynCustomPushButton* button, const QString& first, const QString& second)
{
    button->textLines = {
        { first, 18, QStringLiteral("#DFDFDF"), int(Qt::AlignLeft) },
        { second, 12, QStringLiteral("#9A9A9A"), int(Qt::AlignLeft) },
    };
}

void SetDeviceLines(ZynCustomPushButton* button, const ZynDiscoveredDevice& device)
{
    SetTwoLines(button, device.GetMarrickName(),
        device.GetModel() + QStringLiteral(" | ") + QStringLiteral("IP: ") + device.GetContactIp());
    button->isVirtual = device.IsNonDefaultPort();
}

} // namespace ZynDeviceTiles
