#include "model/scene/ZynObjectPropertiesMapper.h"

ZynObjectPropertiesMapper* ZynObjectPropertiesMapper::instance = nullptr;

ZynObjectPropertiesMapper* ZynObjectPropertiesMapper::GetInstance()
{
    if (!instance)
        instance = new ZynObjectPropertiesMapper;
    return instance;
}

void ZynObjectPropertiesMapper::DeleteInstance()
{
    delete instance;
    instance = nullptr;
}
