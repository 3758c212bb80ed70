#include "main/ZynRename.h"

ZynRename* ZynRename::s_instance = nullptr;

ZynRename* ZynRename::GetInstance()
{
    if (!s_instance)
        s_instance = new ZynRename();
    return s_instance;
}

void ZynRename::DeleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

ZynRename::ZynRename()
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("ZynRename"));
}

ZynRename::~ZynRename()
{
    if (s_instance == this)
        s_instance = nullptr;
}
