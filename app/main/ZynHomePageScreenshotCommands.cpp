// The main window's screenshot commands: preview images of the model views or
// the measurement plots rendered into the application's private temporary
// folder, the preview dialog filled and shown; the export overlay of the
// model views and the side panels that change its size.
#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"
#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "main/ZynScreenShotPreview.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "preferences/ZynStoredSettings.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynImageExport.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QResizeEvent>
#include <QStandardItemModel>

#include <vtkCallbackCommand.h>
#include <vtkCommand.h>
#include <vtkRenderWindow.h>

namespace {

// Only builds the path; nothing is created or checked. The names used here are fixed, so each new
// preview overwrites the pictures of the last one.
QString tempFile(const QString& name)
{
    return ZynUISettings::GetInstance()->getAppTempDir() + QLatin1Char('/') + name;
}

// Finds a child of the preview by object name and type. The result is null without a preview, or
// when no child has both that name and that type, so callers test it before use.
template <typename T> T* previewChild(QWidget* preview, const char* name)
{
    return preview ? preview->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// Sets all four labels, not just the listed ones: { 1, 3 } shows 1 and 3 and hides 2 and 4, and an
// empty list hides them all.
void showPreviewLabels(QWidget* preview, const QList<int>& shown)
{
    for (int i = 1; i <= 4; ++i) {
        const QByteArray name = "previewLabel_" + QByteArray::number(i);
        if (QLabel* label = previewChild<QLabel>(preview, name.constData()))
            label->setVisible(shown.contains(i));
    }
}

// Indexed by view number in loops that run to ZynCanvasManager::ViewCount, so there must be at
// least as many names as views.
const char* const FourViewNames[4] = { "MVTopLeft", "MVTopRight", "MVBottomLeft", "MVBottomRight" };

} // namespace

// Rebuilds the list from nothing. With development set the order is PDF, SVG, EPS, PNG, JPG;
// otherwise it is PNG, JPG. Both callers that can ask for the long list do so when applicationMode
// is 0.
void ZynHomePage::FillFormatList(bool development)
{
    auto* formats = previewChild<QComboBox>(m_screenShotPreview, "exportFileTypeCMB");
    if (!formats)
        return;
    formats->clear();
    if (development) {
        formats->addItems({ QStringLiteral("PDF"), QStringLiteral("SVG"), QStringLiteral("EPS") });
        // Offered but not yet selectable.
        if (auto* model = qobject_cast<QStandardItemModel*>(formats->model())) {
            // Rows 1 and 2 are SVG and EPS. This holds because the list was cleared first and PDF
            // took row 0; a format inserted ahead of them would shift the rows to disable.
            for (int row : { 1, 2 }) {
                QStandardItem* item = model->item(row);
                item->setBackground(Qt::darkGray);
                item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            }
        }
    }
    formats->addItems({ QStringLiteral("PNG"), QStringLiteral("JPG") });
}

void ZynHomePage::FillResolutionList()
{
    auto* resolutions = previewChild<QComboBox>(m_screenShotPreview, "resolutionCMB");
    if (!resolutions)
        return;
    // Taken before clear(), which resets the index to -1. If "300 dpi" was chosen, index 2 is put
    // back after the refill; with no earlier choice, the combo box selects its first entry by
    // itself.
    const int previous = resolutions->currentIndex();
    resolutions->clear();
    resolutions->addItems({ QStringLiteral("72 dpi"), QStringLiteral("150 dpi"), QStringLiteral("300 dpi"),
        QStringLiteral("600 dpi") });
    if (previous >= 0)
        resolutions->setCurrentIndex(previous);
}

// The folder of the project's file, or the user data directory when there is no project or it has
// never been given a file.
QString ZynHomePage::DefaultScreenshotFolder() const
{
    const QString file = m_activeProject ? m_activeProject->GetFilePath() : QString();
    if (file.isEmpty())
        return ZynUISettings::GetInstance()->GetUserDataDirectory();
    return QFileInfo(file).absolutePath();
}

// Renders every variant the preview can switch between before the dialog appears. A single view
// gives six pictures, several views give one picture per view with and one without watermark. If
// project, first view or preview is missing, no dialog is shown.
void ZynHomePage::OnMSScreenshotClick()
{
    ZynLogDebug(
        QStringLiteral("On ModelSpace screenshot export... Method ZynHomePage::OnMSScreenshotClick Start"));
    ZynProject* project = m_activeProject;
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    ZynModelSpaceView* first = canvas ? ZynCanvasWindows::ViewOf(canvas, 0) : nullptr;
    if (project && first && m_screenShotPreview) {
        const bool portrait = m_ui->actionPortrait->isChecked();
        const auto resolution = ZYN_EXPORT_SCREEN_DPI;
        if (!canvas->IsMultipleView()) {
            struct Picture
            {
                const char* name;
                bool watermark;
                // As the file names below show, 0 is the plain view, 1 is US Letter and 2 is DIN
                // A4. The multiple-view branch and the export overlay use the same numbers.
                int paper;
            };
            static const Picture pictures[] = { { "ModelSpaceView.png", true, 0 },
                { "ModelSpaceDINA4Size.png", true, 2 }, { "ModelSpaceUSLetterSize.png", true, 1 },
                { "ModelSpaceViewNoWatermark.png", false, 0 },
                { "ModelSpaceUSLetterSizeNoWatermark.png", false, 1 },
                { "ModelSpaceDINA4SizeNoWatermark.png", false, 2 } };
            for (const Picture& picture : pictures) {
                const QString path = tempFile(QString::fromLatin1(picture.name));
                first->SaveImage(path, ZYN_IMAGE_PNG, false, true, path, picture.watermark, picture.paper,
                    resolution, portrait);
            }
            m_screenShotPreview->SetPlotList({ 1 });
            FillFormatList(project->GetSettings()->applicationMode == 0);
            m_screenShotPreview->setWindowTitle(QString::fromLatin1(ZynScreenShotPreview::ModelViewTitle));
            showPreviewLabels(m_screenShotPreview, { 1 });
        } else {
            m_screenShotPreview->SetPlotList({ 1, 2, 3, 4 });
            // The paper counts only while the export overlay is on: overlay off gives 0, overlay
            // on gives 2 with DIN A4 checked and 1 otherwise.
            const int paper
                = project->GetSettings()->exportOverlayLines ? (m_ui->actionDIN_A4->isChecked() ? 2 : 1) : 0;
            m_screenShotPreview->SetPaperSize(paper);
            // The scalar bars are created and the pressure map is switched on before the first
            // SaveImage, so that the pictures are taken in that state.
            for (int i = 0; i < ZynCanvasManager::ViewCount; ++i) {
                if (ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas, i))
                    view->CreateScalarBar();
            }
            canvas->ShowPressureMap(true);
            // Several views are offered as PNG and JPG only, whatever the application mode.
            FillFormatList(false);
            for (const bool watermark : { true, false }) {
                for (int i = 0; i < ZynCanvasManager::ViewCount; ++i) {
                    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas, i);
                    if (!view)
                        continue;
                    // View 0 gives "MVTopLeft.png" in the first round and
                    // "MVTopLeftNoWatermark.png" in the second.
                    const QString path = tempFile(QString::fromLatin1(FourViewNames[i])
                        + (watermark ? QString() : QStringLiteral("NoWatermark")) + QStringLiteral(".png"));
                    view->SaveImage(
                        path, ZYN_IMAGE_PNG, false, true, path, watermark, paper, resolution, portrait);
                }
            }
            for (int i = 0; i < ZynCanvasManager::ViewCount; ++i) {
                // Reads back the watermarked picture just saved. An unreadable one is skipped and
                // its label keeps what it showed before.
                const QImage image(tempFile(QString::fromLatin1(FourViewNames[i]) + QStringLiteral(".png")));
                if (image.isNull())
                    continue;
                // The saved thumbnail keeps its proportions while the label's picture is stretched
                // to fill: a 1600 x 800 image becomes 270 x 135 in the file and 270 x 150 on the
                // label.
                image.scaled(270, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    .save(tempFile(QStringLiteral("Image_ModelSpace%1.png").arg(i + 1)));
                const QByteArray name = "previewLabel_" + QByteArray::number(i + 1);
                if (QLabel* label = previewChild<QLabel>(m_screenShotPreview, name.constData()))
                    label->setPixmap(QPixmap::fromImage(
                        image.scaled(270, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
            }
            m_screenShotPreview->setWindowTitle(QString::fromLatin1(ZynScreenShotPreview::ModelViewTitle));
        }
        if (auto* name = previewChild<QLineEdit>(m_screenShotPreview, "screenShotName"))
            name->clear();
        FillResolutionList();
        m_screenShotPreview->SetDefaultFolder(DefaultScreenshotFolder());
        m_screenShotPreview->SetSuggestedName(project->GetProjectName());
        m_screenShotPreview->SetPressureMapOptionVisible(true);
        m_screenShotPreview->show();
    }
    ZynLogDebug(QStringLiteral(
        "On ModelSpace screenshot screenshot export... Method ZynHomePage::OnMSScreenshotClick End"));
}

// Page 0 of the measurement viewer holds the plot groups; any other page is exported as the
// headroom plot. The pictures are written before the dialog is shown.
void ZynHomePage::OnMVScreenshotClick()
{
    ZynLogDebug(QStringLiteral(
        "On MeasurementView screenshot export... Method ZynHomePage::OnMVScreenshotClick Start"));
    ZynProject* project = m_activeProject;
    if (m_measurementViewer && m_screenShotPreview && project) {
        const int page = m_measurementViewer->GetPageInFocus();
        m_screenShotPreview->SetMeasurementViewPage(page);
        FillFormatList(project->GetSettings()->applicationMode == 0);
        const QString folder = ZynUISettings::GetInstance()->getAppTempDir();
        if (page == 0) {
            QList<int> plots;
            // Groups count from 1 like the preview labels, so one list serves both: with groups 2
            // and 4 visible, just those are exported and just those labels are shown.
            for (int group = 1; group <= 4; ++group) {
                if (m_measurementViewer->IsPlotGroupVisible(group))
                    plots << group;
            }
            m_screenShotPreview->SetPlotList(plots);
            showPreviewLabels(m_screenShotPreview, plots);
            // Here the target is a folder and the last argument is true, whereas ExportScreenshot
            // passes the path of one file and false.
            m_measurementViewer->ExportPlotImages(
                folder, plots, ZYN_IMAGE_PNG, true, ZYN_EXPORT_SCREEN_DPI, true);
        } else {
            m_measurementViewer->ExportHeadroomPlotImage(
                folder, ZYN_IMAGE_PNG, true, ZYN_EXPORT_SCREEN_DPI, true);
            showPreviewLabels(m_screenShotPreview, { 1 });
        }
        m_screenShotPreview->setWindowTitle(QString::fromLatin1(ZynScreenShotPreview::MeasurementViewTitle));
        if (auto* name = previewChild<QLineEdit>(m_screenShotPreview, "screenShotName"))
            name->clear();
        FillResolutionList();
        m_screenShotPreview->SetDefaultFolder(DefaultScreenshotFolder());
        m_screenShotPreview->SetPressureMapOptionVisible(false);
        m_screenShotPreview->show();
    }
    ZynLogDebug(QStringLiteral(
        "On  MeasurementView screenshot export... Method ZynHomePage::OnMVScreenshotClick End"));
}

// --- export overlay and side panels --------------------------------------------------

void ZynHomePage::UpdateExportOverlayLines()
{
    // A named local, so it lives until the method returns. The settings change below and the early
    // return without a canvas both fall within its lifetime.
    const ZynStoredSettingsEdit edit(m_activeProject);
    const int paper = m_ui->actionDIN_A4->isChecked() ? 2 : 1;
    if (m_screenShotPreview)
        m_screenShotPreview->SetPaperSize(paper);
    const bool portrait = m_ui->actionPortrait->isChecked();
    const bool shown = m_ui->actionShow_Export_Overlay->isChecked();
    // Stored before the canvas is looked up, so the choice is kept even when there is no view to
    // draw the frame in.
    if (m_activeProject && m_activeProject->GetSettings())
        m_activeProject->GetSettings()->exportOverlayLines = shown;
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    if (!canvas)
        return;
    // In single-view mode only view 0 gets the frame; the others are left as they are.
    const int views = canvas->IsMultipleView() ? ZynCanvasManager::ViewCount : 1;
    for (int i = 0; i < views; ++i) {
        // Also called with shown false, which is how a frame drawn earlier is taken away again.
        if (ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas, i))
            view->ShowExportFrame(shown, portrait, paper);
    }
}

void ZynHomePage::onLeftSliderButtonClicked()
{
    // isHidden() reports the panel's own state. isVisible() would also be false while a parent is
    // not shown, and the toggle would then go wrong.
    m_ui->InventoryExpressTab->setVisible(m_ui->InventoryExpressTab->isHidden());
    if (m_activeProject && m_activeProject->GetSettings()->exportOverlayLines)
        UpdateExportOverlayLines();
}

void ZynHomePage::onRightSliderButtonClicked()
{
    // The panel is switched first and the overlay redrawn after it, since the frame has to fit the
    // new size of the views.
    m_ui->rightWidget->setVisible(m_ui->rightWidget->isHidden());
    if (m_activeProject && m_activeProject->GetSettings()->exportOverlayLines)
        UpdateExportOverlayLines();
}

void ZynHomePage::resizeEvent(QResizeEvent* event)
{
    // The base class lays out the window first; grid, display and overlay then follow. Attaching
    // the observer here also picks up a render window that was replaced since the last resize.
    QMainWindow::resizeEvent(event);
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    if (!canvas)
        return;
    canvas->UpdateGrid();
    canvas->RefreshDisplay();
    if (m_activeProject && m_activeProject->GetSettings()->exportOverlayLines)
        UpdateExportOverlayLines();
    AttachLegendObserver();
}

// One observer on the first view's render window, moved when that window is replaced.
void ZynHomePage::AttachLegendObserver()
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    ZynModelSpaceView* first = canvas ? ZynCanvasWindows::ViewOf(canvas, 0) : nullptr;
    vtkRenderWindow* window = first ? first->renderWindow() : nullptr;
    // Makes repeated calls cheap and keeps a second observer off the same window. Without a window
    // the observer is empty, so the method goes on and returns further down.
    if (window == m_legendRenderWindow && m_legendObserver)
        return;
    // Releases the old observer before the new window is recorded. The old window is still alive
    // at this point, because the handle holds a reference to it.
    m_legendObserver.reset();
    m_legendRenderWindow = window;
    if (!window)
        return;
    // The smart pointer gives up its reference at the end of the method; the window keeps its own
    // one to the command for as long as the observer is attached.
    auto command = vtkSmartPointer<vtkCallbackCommand>::New();
    // A plain pointer without ownership, so the observer must be gone before this object is. The
    // callback cannot capture it, since VTK takes a plain function pointer.
    command->SetClientData(this);
    command->SetCallback([](vtkObject*, unsigned long, void* client, void*) {
        auto* self = static_cast<ZynHomePage*>(client);
        ++self->m_legendPlacements;
        if (ZynCanvasWindows* manager = ZynCanvasWindows::Instance())
            manager->PlaceLegends();
    });
    const unsigned long tag = window->AddObserver(vtkCommand::WindowResizeEvent, command);
    // The observer keeps the window alive until it is removed.
    window->Register(nullptr);
    // The shared pointer serves as a cleanup handle: its deleter runs on reset() or when the
    // member is destroyed. RemoveObserver has to come before UnRegister, which may drop the last
    // reference and destroy the window.
    m_legendObserver = std::shared_ptr<void>(window, [tag](void* held) {
        auto* renderWindow = static_cast<vtkRenderWindow*>(held);
        renderWindow->RemoveObserver(tag);
        renderWindow->UnRegister(nullptr);
    });
}
