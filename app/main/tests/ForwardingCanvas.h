// A canvas that records the pressure-map and free-draw-preview calls of the
// commands and passes everything the views must still do on to the window's
// own canvas; it can also report another device-pixel ratio. Installed while
// it lives.
#pragma once

#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"

#include <QStringList>

class ForwardingCanvas : public ZynCanvasWindows
{
public:
    explicit ForwardingCanvas(ZynCanvasManager* real)
        : m_real(real)
    {
        SetInstanceForTesting(this);
    }
    ~ForwardingCanvas() override { SetInstanceForTesting(nullptr); }
    ZynModelSpaceView* GetView(int index) override { return ZynCanvasWindows::ViewOf(m_real, index); }
    void UpdateScene(bool a, bool b, bool c) override { m_real->UpdateScene(a, b, c); }
    void RenderViews() override { m_real->RenderViews(); }
    void RemoveObjectsFromViews(const QStringList& ids) override { m_real->RemoveObjectsFromViews(ids); }
    void RemovePropFromViews(ZynObject* object) override { m_real->RemovePropFromViews(object); }
    void RefreshLayerObjects(const QString& layer) override { m_real->RefreshLayerObjects(layer); }
    void ClearPressureMap(bool reset) override { calls << QStringLiteral("clearMaps:%1").arg(reset); }
    void RemovePressureMap(const QString& id) override { calls << QStringLiteral("removeMap:") + id; }
    void RemovePressureMaps(const QStringList& ids) override
    {
        calls << QStringLiteral("removeMaps:") + ids.join(',');
    }
    void CancelFreeDrawPreview() override
    {
        ++previewCancels;
        m_real->CancelFreeDrawPreview();
    }
    // 0 keeps the window canvas's ratio.
    int DevicePixelRatioOf(ZynModelSpaceView* view) const override
    {
        ZynCanvasWindows* real = ZynCanvasWindows::Of(m_real);
        return pixelRatio > 0 ? pixelRatio : real ? real->DevicePixelRatioOf(view) : 1;
    }
    QStringList calls;
    int previewCancels = 0;
    int pixelRatio = 0;

private:
    ZynCanvasManager* m_real;
};
