// A model-space view of the canvas (stand-in: only the active tool, which the
// undo of a free drawing resets; the view itself comes with the interactor
// style and camera).
#pragma once

// Active tools of the model-space views (values used so far).
enum ZynTools : int {
    ZYN_TOOL_NONE = 0,
    ZYN_TOOL_FREE_DRAW = 20, // free draw: the next click starts an outline
    ZYN_TOOL_FREE_DRAWING = 21 // free drawing in progress
};

class ZynModelSpaceView
{
public:
    ZynTools GetActiveTool() const { return m_activeTool; }
    void SetActiveTool(ZynTools tool) { m_activeTool = tool; }

private:
    ZynTools m_activeTool = ZYN_TOOL_NONE;
};
