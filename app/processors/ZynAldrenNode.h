// Network link of one processor (minimal form).
#pragma once

class ZynAldrenNode
{
public:
    virtual ~ZynAldrenNode() = default;
};
