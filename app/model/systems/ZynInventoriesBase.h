// Common base of the inventory records of a project (loudspeaker systems,
// microphones, processors): the inventory kind of the record.
#pragma once

#include "common/ZynCommonTypes.h"

class ZynInventoriesBase
{
public:
    ZynInventoriesBase() = default;

    ZYN_INVENTORY_TYPE GetInventoryType() const { return m_inventoryType; }
    void SetInventoryType(ZYN_INVENTORY_TYPE type) { m_inventoryType = type; }

protected:
    ~ZynInventoriesBase() = default;

private:
    ZYN_INVENTORY_TYPE m_inventoryType = ZYN_INVENTORY_NONE;
};
