// Export dialog for screenshots of the model view and the measurement view:
// small previews of what will be written, the format, resolution, palette
// option, name and folder. Save emits SaveScreenshot, which the main window
// handles; the window only hides when closed and is shown for every export.
#pragma once

#include "common/ZynCommonTypes.h"
#include "panels/ZynWindowBehaviour.h"
#include "view3d/windows/ZynImageExport.h" // ZYN_IMAGE_TYPES

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class FocusForwarder;
class Ui_ZynScreenShotPreview;

// What a screenshot shows.
enum ZynScreenShotContents {
    ZYN_SCREENSHOT_MODEL_VIEW = 0,
    ZYN_SCREENSHOT_MEASUREMENT_PLOTS = 1,
    ZYN_SCREENSHOT_HEADROOM_PLOT = 2
};

class ZynScreenShotPreview : public QWidget
{
    Q_OBJECT
public:
    static const char* const ModelViewTitle;
    static const char* const MeasurementViewTitle;

    explicit ZynScreenShotPreview(QWidget* parent = nullptr);
    ~ZynScreenShotPreview() override;

    void SetDefaultDirectory(const QString& folder);
    void SetViewports(const QList<int>& viewports);
    QList<int> GetViewports() const { return m_viewports; }
    void SetPaletteOptionVisible(bool visible);
    // 0 the response plots, 1 the headroom plot.
    void SetMeasurementKind(int kind);
    // 0 the view's own size, 1 US Letter, 2 DIN A4.
    void SetPageSize(int size);
    int GetPageSize() const { return m_pageSize; }
    void SetSuggestedName(const QString& name);

    // The main window's names of the setters above.
    void SetDefaultFolder(const QString& folder) { SetDefaultDirectory(folder); }
    void SetPlotList(const QList<int>& plots) { SetViewports(plots); }
    void SetPressureMapOptionVisible(bool visible) { SetPaletteOptionVisible(visible); }
    void SetMeasurementViewPage(int page) { SetMeasurementKind(page); }
    void SetPaperSize(int size) { SetPageSize(size); }

    // Re-reads the preview files of the application's temporary folder.
    void RefreshPreview();
    // Rebuilds the level legends and the pressure map that the capture changed.
    void RestoreViews();

    // Test seam: replaces what RestoreViews does; an empty function restores it.
    void SetRestoreViewsForTesting(std::function<void()> restore)
    {
        m_restoreForTesting = std::move(restore);
    }

signals:
    void SaveScreenshot(const QString& path, ZYN_IMAGE_TYPES type, ZynScreenShotContents contents,
        bool includePalette = true, const QString& name = QString(), bool watermark = true,
        ZynExportResolution resolution = ZYN_EXPORT_SCREEN_DPI);

public slots:
    void on_browseBtn_clicked();
    void on_saveBtn_clicked();
    void on_cancelBtn_clicked();
    void on_exportFileTypeCMB_currentIndexChanged(int index);
    void on_screenShotName_editingFinished();
    void on_includeWatermarkCHB_stateChanged(int state);
    void on_exportFileTypeCMB_highlighted(const QString& text);
    void on_resolutionCMB_highlighted(const QString& text);
    void updatePreviewImage(
        const QImage& topLeft, const QImage& topRight, const QImage& bottomLeft, const QImage& bottomRight);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    bool IsModelView() const;
    QString PreviewFile(const QString& folder, const QString& base) const;
    void StopDragging();
    // Labels of the exported plots or viewports shown (all four when none
    // are listed), the others hidden; a single picture is label 1 alone.
    void ShowListedLabels(bool single);

    std::unique_ptr<Ui_ZynScreenShotPreview> m_ui;
    QString m_modelViewTitle;
    QString m_measurementViewTitle;
    QString m_currentPath;
    ZynWindowDragger m_dragger;
    QString m_defaultFolder;
    QString m_suggestedName;
    QList<int> m_viewports;
    QString m_lastFolder;
    QString m_chosenFolder;
    QString m_screenshotName;
    int m_pageSize = 1;
    int m_measurementKind = 0;
    FocusForwarder* m_nameForwarder = nullptr;
    FocusForwarder* m_directoryForwarder = nullptr;
    std::function<void()> m_restoreForTesting;
};
