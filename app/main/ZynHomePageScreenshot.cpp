// The main window's screenshot export: resolves overwriting, has the model
// view or the measurement viewer render the picture into a temporary file
// beside the target, and replaces the target only with a non-empty result.
#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "main/ZynFileChooser.h"
#include "main/ZynScreenShotPreview.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDetachableTabWidget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace {

ZynHomePage::ScreenshotRenderer& screenshotRenderer()
{
    static ZynHomePage::ScreenshotRenderer renderer;
    return renderer;
}

// A new empty file in the target's folder whose name ends with the target's
// extension (the vector exporter cuts the last four characters and the plot
// writers take the format from the suffix); empty when none could be made.
QString CreateTemporarySibling(const QString& path)
{
    const QFileInfo target(path);
    const QString suffix = target.suffix();
    QTemporaryFile file(target.absoluteDir().filePath(QStringLiteral(".tarvek-screenshot-XXXXXX")
        + (suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix)));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    return file.fileName();
}

// Replaces `target` with `source` in one step, also over an existing file.
bool ReplaceFile(const QString& source, const QString& target)
{
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

} // namespace

void ZynHomePage::SetScreenshotRenderer(ScreenshotRenderer renderer)
{
    screenshotRenderer() = std::move(renderer);
}

void ZynHomePage::ExportScreenshot(const QString& path, ZYN_IMAGE_TYPES type, ZynScreenShotContents contents,
    bool exportPressureMap, const QString& fileName, bool includeWatermark, ZynExportResolution resolution)
{
    ZynMessageHandler* messages = ZynMessageHandler::instance();
    const QString inUse
        = QStringLiteral(" File ") + fileName + QStringLiteral(" is in use. Unable to overwrite it");

    // A folder typed in the preview that does not exist is not "in use".
    if (ZynFileChooser::ReportMissingFolder(path))
        return;

    // 1. Overwriting: asked, then probed without truncating the file.
    bool replaces = false;
    if (QFileInfo::exists(path)) {
        messages->ShowMessage(ZYN_MESSAGE_QUESTION,
            QStringLiteral(" File ") + fileName
                + QStringLiteral(" already exists. Do you want to overwrite it ?"),
            QString(), -1);
        if (messages->GetReply() == ZYN_RESPONSE_NO)
            return;
        QFile probe(path);
        if (!QFileInfo(path).isFile() || !probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
            messages->ShowMessage(ZYN_MESSAGE_ERROR, inUse, QString(), -1);
            return;
        }
        probe.close();
        replaces = true;
    }

    // 2. Render into a sibling temporary file.
    const QString temporary = CreateTemporarySibling(path);
    if (temporary.isEmpty()) {
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_ERROR, QStringLiteral("Screenshot not exported: no temporary file beside ") + path);
        messages->ShowMessage(ZYN_MESSAGE_ERROR, inUse, QString(), -1);
        return;
    }
    // The measurement plots report a picture they could not write completely.
    bool rendered = true;
    if (screenshotRenderer()) {
        screenshotRenderer()(temporary, type, contents);
    } else {
        const QList<int> selection = m_screenShotPreview ? m_screenShotPreview->GetViewports() : QList<int>();
        const int paper = m_screenShotPreview ? m_screenShotPreview->GetPageSize() : 1;
        const bool portrait = m_ui->actionPortrait->isChecked();
        switch (contents) {
        case ZYN_SCREENSHOT_MODEL_VIEW:
            if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance()) {
                if (ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas, 0)) {
                    if (canvas->IsMultipleView()) {
                        const std::vector<int> views(selection.begin(), selection.end());
                        view->ExportViewImages(temporary, views, type, m_centralTabs->width(),
                            m_centralTabs->height(), exportPressureMap, includeWatermark, resolution, paper,
                            portrait);
                    } else {
                        view->SaveImage(temporary, type, false, exportPressureMap, fileName, includeWatermark,
                            paper, resolution, portrait);
                    }
                }
            }
            break;
        case ZYN_SCREENSHOT_MEASUREMENT_PLOTS:
            if (m_measurementViewer)
                rendered = m_measurementViewer->ExportPlotImages(
                    temporary, selection, type, includeWatermark, resolution, false);
            break;
        case ZYN_SCREENSHOT_HEADROOM_PLOT:
            if (m_measurementViewer)
                rendered = m_measurementViewer->ExportHeadroomPlotImage(
                    temporary, type, includeWatermark, resolution, false);
            break;
        }
    }
    // A vector export may arrive compressed under the name + ".gz".
    if (contents == ZYN_SCREENSHOT_MODEL_VIEW && QFileInfo::exists(temporary + QStringLiteral(".gz"))) {
        QFile::remove(temporary);
        QFile::rename(temporary + QStringLiteral(".gz"), temporary);
    }

    // 3. The target changes only for a picture that was written.
    const QFileInfo result(temporary);
    const bool written = rendered && result.isFile() && result.size() > 0;
    // The temporary file is private to the user; the picture gets the
    // replaced file's permissions, or those of a normal new file.
    if (written) {
        QFile::setPermissions(temporary,
            replaces ? QFile::permissions(path)
                     : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                    | QFile::ReadGroup | QFile::ReadOther);
    }
    if (written && ReplaceFile(temporary, path)) {
        messages->ShowMessage(ZYN_MESSAGE_SUCCESS,
            replaces ? QStringLiteral("Screenshot Updated") : QStringLiteral("Screenshot Saved"), QString(),
            -1);
    } else {
        QFile::remove(temporary);
        if (written)
            messages->ShowMessage(ZYN_MESSAGE_ERROR, inUse, QString(), -1);
    }

    // 4.
    if (m_screenShotPreview)
        m_screenShotPreview->close();
}
