// Base of the inventory records (loudspeaker systems, microphones, processors):
// the inventory kind, 12 (none) until the record sets its own. Not polymorphic.
#pragma once

#include "common/ZynCommonTypes.h"

class ZynInventoriesBase
{
public:
    ZYN_INVENTORY_TYPE GetInventoryType() const { return m_inventoryType; }
    void SetInventoryType(ZYN_INVENTORY_TYPE type) { m_inventoryType = type; }

private:
    ZYN_INVENTORY_TYPE m_inventoryType = ZYN_INVENTORY_NONE;
};
