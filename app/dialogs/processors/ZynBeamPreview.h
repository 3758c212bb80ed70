// The beam preview of the processor settings window: a copy of the column
// loudspeaker whose built-in processor is edited, with its beam, in the
// canvas manager's beam-control preview view. The loudspeaker is found by
// the processor's name in the active project's column loudspeakers, looked
// up again on every use (the loudspeaker may be deleted meanwhile).
#pragma once

#include <QPointer>
#include <QString>

#include <memory>

class ZynModelSpaceView;
class ZynSystemObject;

class ZynBeamPreview
{
public:
    ZynBeamPreview();
    ~ZynBeamPreview();

    ZynBeamPreview(const ZynBeamPreview&) = delete;
    ZynBeamPreview& operator=(const ZynBeamPreview&) = delete;

    // Builds the copy of the column loudspeaker named `processorName` and
    // shows it in the preview view (fetched on the first call).
    void CreatePreview(const QString& processorName);
    void CalculateBeamSpread(const QString& processorName);
    // The copy follows the loudspeaker's placement.
    void UpdatePreviewModel();
    void ApplyZoomToExtent();
    void SetBeamLineVisibility(bool visible);
    // Centre lines show when the project's setting and `visible` are both on.
    void SetCenterLineVisibility(bool visible);
    ZynModelSpaceView* GetPreviewView() const { return m_view; }
    // Deletes the copy; the view's renderer is left alone.
    void Release();

    // The copy shown, null before the first successful CreatePreview.
    ZynSystemObject* GetPreviewObject() const { return m_preview.get(); }
    // The column loudspeaker's scene object, null when it is gone.
    ZynSystemObject* GetCurrentSource() const;

private:
    void Render() const;

    // Name of the column loudspeaker of the last CreatePreview that found one.
    QString m_columnName;
    QPointer<ZynModelSpaceView> m_view;
    std::unique_ptr<ZynSystemObject> m_preview;
};
