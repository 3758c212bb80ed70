// Stand-in of the beam preview of the column-loudspeaker processors: its
// operations only trace their calls, and it has no preview view yet.
#pragma once

#include <QString>

class ZynModelSpaceView;

class ZynBeamPreview
{
public:
    void CreatePreview(const QString& processor);
    void CalculateBeamSpread(const QString& processor);
    void UpdatePreviewModel();
    void ApplyZoomToExtent();
    void SetBeamLineVisibility(bool visible);
    void SetCenterLineVisibility(bool visible);
    ZynModelSpaceView* GetPreviewView() const { return nullptr; }
    void Release() { }
};
