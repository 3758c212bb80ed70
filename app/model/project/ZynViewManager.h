// Saved views, viewports and window assignments of a project (minimal form).
#pragma once

class ZynViewManager
{
public:
    ZynViewManager() = default;
};
