// The canvas manager of the targets whose readers reach it: installed as the
// instance, it draws nothing.
#pragma once

#include "view3d/ZynCanvasManager.h"

namespace ZynFuzz {

class QuietCanvas : public ZynCanvasManager
{
public:
    QuietCanvas() { SetInstanceForTesting(this); }
};

} // namespace ZynFuzz
