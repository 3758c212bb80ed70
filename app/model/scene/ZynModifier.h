// A pending boolean modifier operation of a project (minimal form).
#pragma once

#include <QString>

class ZynModifier
{
public:
    virtual ~ZynModifier() = default;

    QString name;
};
