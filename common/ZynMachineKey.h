// The per-machine key that enciphers the settings file.
#pragma once

#include "common/ZynCommonExport.h"

#include <QByteArray>

namespace ZynMachineKey {
// SHA-256 of the machine's unique id; empty when the machine has none.
ZYNCOMMON_EXPORT QByteArray key();
// Test seam: replaces the key for this process (empty restores the machine's).
ZYNCOMMON_EXPORT void setKeyForTesting(const QByteArray& key);
} // namespace ZynMachineKey
