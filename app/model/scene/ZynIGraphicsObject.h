// Root interface of the scene-object tree.
#pragma once

class ZynIGraphicsObject
{
public:
    virtual ~ZynIGraphicsObject() = default;
};
