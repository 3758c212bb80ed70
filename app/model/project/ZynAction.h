// One undo record (minimal form).
#pragma once

class ZynAction
{
public:
    virtual ~ZynAction() = default;
};
