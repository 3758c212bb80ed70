/*
 * Builds the export window by hand, shows pictures read from PNG files in the temporary folder,
 * and turns the user's choices into one SaveScreenshot signal. The window title decides between
 * model view and measurement view, so the caller sets it, with the viewports, measurement kind and
 * page size, before showing the window. showEvent then fills in the folder, picks a format and
 * calls RefreshPreview, which later changes of format or watermark also call. Save, Cancel and
 * closing each go through RestoreViews.
 */
#include "main/ZynScreenShotPreview.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynUISettings.h"
#include "dialogs/loudspeakers/FocusForwarder.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

// Holds raw pointers only. The widgets belong to their Qt parents, so deleting this object deletes
// none of them.
class Ui_ZynScreenShotPreview
{
public:
    QGridLayout* gridLayout = nullptr;
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* previewLabel_1 = nullptr;
    QLabel* previewLabel_2 = nullptr;
    QLabel* previewLabel_3 = nullptr;
    QLabel* previewLabel_4 = nullptr;
    QCheckBox* exportPressureMapCHB = nullptr;
    QWidget* widget_21 = nullptr;
    QCheckBox* includeWatermarkCHB = nullptr;
    QLabel* exportTypeLabel = nullptr;
    ZynCustomComboBox* exportFileTypeCMB = nullptr;
    QLabel* resolutionTypeLabel = nullptr;
    ZynCustomComboBox* resolutionCMB = nullptr;
    QLabel* label = nullptr;
    QLineEdit* screenShotName = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* screenShotPathTB = nullptr;
    QPushButton* browseBtn = nullptr;
    QPushButton* cancelBtn = nullptr;
    QPushButton* saveBtn = nullptr;

    // Builds the window top to bottom in one vertical layout: pictures, palette option, watermark
    // option, format row, name, folder, buttons. The texts come last, from retranslateUi.
    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("ZynScreenShotPreview"));
        form->resize(602, 560);
        // Equal minimum and maximum sizes keep the window at 602 by 560, whatever the size of the
        // pictures.
        form->setMinimumSize(602, 560);
        form->setMaximumSize(602, 560);
        gridLayout = new QGridLayout(form);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setContentsMargins(0, 0, 0, 0);
        widget = new QWidget(form);
        widget->setObjectName(QStringLiteral("widget"));
        widget->setMinimumSize(602, 560);
        widget->setMaximumHeight(560);
        gridLayout->addWidget(widget, 0, 0);
        verticalLayout = new QVBoxLayout(widget);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setContentsMargins(1, 20, 1, 20);

        gridLayout_2 = new QGridLayout();
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        gridLayout_2->setSpacing(20);
        gridLayout_2->setContentsMargins(20, 0, 20, 0);
        previewLabel_1 = previewLabel(widget, "previewLabel_1");
        previewLabel_2 = previewLabel(widget, "previewLabel_2");
        previewLabel_3 = previewLabel(widget, "previewLabel_3");
        previewLabel_4 = previewLabel(widget, "previewLabel_4");
        gridLayout_2->addWidget(previewLabel_1, 0, 0);
        gridLayout_2->addWidget(previewLabel_2, 0, 1);
        gridLayout_2->addWidget(previewLabel_3, 1, 0);
        gridLayout_2->addWidget(previewLabel_4, 1, 1);
        // Stretch 1 gives the spare height to the pictures; the rows below are added without
        // stretch.
        verticalLayout->addLayout(gridLayout_2, 1);

        verticalLayout->addItem(spacer(10));
        auto* paletteRow = new QHBoxLayout();
        // The fixed 90 pixels match the left margin of the watermark row, so that both check boxes
        // line up.
        paletteRow->addItem(new QSpacerItem(90, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        exportPressureMapCHB = new QCheckBox(widget);
        exportPressureMapCHB->setObjectName(QStringLiteral("exportPressureMapCHB"));
        exportPressureMapCHB->setFixedHeight(25);
        exportPressureMapCHB->setChecked(true);
        paletteRow->addWidget(exportPressureMapCHB);
        paletteRow->addStretch();
        verticalLayout->addLayout(paletteRow);

        verticalLayout->addItem(spacer(10));
        // The watermark row is a widget of its own because a layout cannot be hidden; hiding this
        // widget removes the whole row with its fixed height.
        widget_21 = new QWidget(widget);
        widget_21->setObjectName(QStringLiteral("widget_21"));
        widget_21->setFixedHeight(28);
        auto* watermarkRow = new QHBoxLayout(widget_21);
        watermarkRow->setContentsMargins(90, 0, 0, 0);
        includeWatermarkCHB = new QCheckBox(widget_21);
        includeWatermarkCHB->setObjectName(QStringLiteral("includeWatermarkCHB"));
        includeWatermarkCHB->setFixedHeight(25);
        includeWatermarkCHB->setChecked(false);
        watermarkRow->addWidget(includeWatermarkCHB);
        watermarkRow->addStretch();
        verticalLayout->addWidget(widget_21);

        verticalLayout->addItem(spacer(15));
        auto* formatRow = new QHBoxLayout();
        exportTypeLabel = rightLabel(widget, "exportTypeLabel", 70, 25);
        formatRow->addWidget(exportTypeLabel);
        exportFileTypeCMB = combo(widget, "exportFileTypeCMB", 80, "sspreview_comboBox");
        formatRow->addWidget(exportFileTypeCMB);
        resolutionTypeLabel = rightLabel(widget, "resolutionTypeLabel", 75, 28);
        formatRow->addWidget(resolutionTypeLabel);
        resolutionCMB = combo(widget, "resolutionCMB", 85, "resolution_comboBox");
        formatRow->addWidget(resolutionCMB);
        formatRow->addStretch();
        verticalLayout->addLayout(formatRow);

        verticalLayout->addItem(spacer(20));
        auto* nameRow = new QHBoxLayout();
        label = rightLabel(widget, "label", 70, 25);
        nameRow->addWidget(label);
        screenShotName = new QLineEdit(widget);
        screenShotName->setObjectName(QStringLiteral("screenShotName"));
        screenShotName->setMinimumWidth(450);
        screenShotName->setMaximumWidth(500);
        screenShotName->setFixedHeight(28);
        nameRow->addWidget(screenShotName);
        nameRow->addStretch();
        verticalLayout->addLayout(nameRow);

        verticalLayout->addItem(spacer(20));
        auto* folderRow = new QHBoxLayout();
        label_2 = rightLabel(widget, "label_2", 70, 25);
        folderRow->addWidget(label_2);
        screenShotPathTB = new QLineEdit(widget);
        screenShotPathTB->setObjectName(QStringLiteral("screenShotPathTB"));
        screenShotPathTB->setMinimumWidth(357);
        screenShotPathTB->setFixedHeight(28);
        screenShotPathTB->setReadOnly(true);
        folderRow->addWidget(screenShotPathTB);
        browseBtn = button(widget, "browseBtn");
        browseBtn->setMinimumSize(80, 28);
        folderRow->addWidget(browseBtn);
        folderRow->addStretch();
        verticalLayout->addLayout(folderRow);

        auto* buttonRow = new QHBoxLayout();
        buttonRow->addStretch();
        cancelBtn = button(widget, "cancelBtn");
        cancelBtn->setMinimumSize(80, 28);
        buttonRow->addWidget(cancelBtn);
        saveBtn = button(widget, "saveBtn");
        saveBtn->setFixedSize(80, 28);
        buttonRow->addWidget(saveBtn);
        verticalLayout->addLayout(buttonRow);

        retranslateUi(form);
        // Connects slots named on_<object name>_<signal> to the children with those object names.
        // It must follow the creation and naming of the widgets, and renaming an object or a slot
        // silently cuts the link at run time.
        QMetaObject::connectSlotsByName(form);
    }

    // Dereferences the widgets, so it may run only after setupUi has created them all.
    void retranslateUi(QWidget* form)
    {
        const char* context = "ZynScreenShotPreview";
        auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
        // Until the caller sets another title, this one makes IsModelView return false.
        form->setWindowTitle(tr("Form"));
        form->setAccessibleName(QStringLiteral("sspreview_Widget1"));
        widget->setAccessibleName(QStringLiteral("sspreview_Widget2"));
        // Placeholder text; setPixmap replaces it when a picture is loaded.
        for (QLabel* preview : { previewLabel_1, previewLabel_2, previewLabel_3, previewLabel_4 })
            preview->setText(tr("TextLabel"));
        exportPressureMapCHB->setText(tr("Include SPL Palette"));
        includeWatermarkCHB->setText(tr("Include Watermark"));
        exportTypeLabel->setText(tr("Format:"));
        resolutionTypeLabel->setText(tr("Resolution:"));
        label->setText(tr("Save As:"));
        screenShotName->setAccessibleName(QStringLiteral("sspreview_lineEdit"));
        label_2->setText(tr("Directory:"));
        browseBtn->setText(tr("Browse"));
        cancelBtn->setText(tr("Cancel"));
        saveBtn->setText(tr("Save"));
        for (QPushButton* push : { browseBtn, cancelBtn, saveBtn })
            push->setAccessibleName(QStringLiteral("Push_Btn"));
    }

private:
    // The spacer has no parent. The caller must add it to a layout, which then owns it.
    static QSpacerItem* spacer(int height)
    {
        return new QSpacerItem(20, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    static QLabel* previewLabel(QWidget* parent, const char* name)
    {
        auto* label = new QLabel(parent);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    static QLabel* rightLabel(QWidget* parent, const char* name, int width, int height)
    {
        auto* label = new QLabel(parent);
        label->setObjectName(QString::fromLatin1(name));
        label->setFixedSize(width, height);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    }
    static ZynCustomComboBox* combo(QWidget* parent, const char* name, int width, const char* accessible)
    {
        auto* box = new ZynCustomComboBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setFixedSize(width, 28);
        box->setAccessibleName(QString::fromLatin1(accessible));
        return box;
    }
    static QPushButton* button(QWidget* parent, const char* name)
    {
        auto* push = new QPushButton(parent);
        push->setObjectName(QString::fromLatin1(name));
        return push;
    }
};

// Besides being shown to the user, these titles select the mode: IsModelView compares the window
// title with the first one, so the caller must set exactly this text, untranslated.
const char* const ZynScreenShotPreview::ModelViewTitle = "Export Model View Screenshot";
const char* const ZynScreenShotPreview::MeasurementViewTitle = "Export Measurement View Screenshot";

namespace {

// Null both when there is no project manager and when no project is active.
ZynProject* activeProject()
{
    ZynProjectManager* projects = ZynProjectManager::GetInstance();
    return projects ? projects->GetActiveProject() : nullptr;
}

// Compares with the upper-case texts of the format box and is case-sensitive: "PNG" matches, "png"
// does not.
bool isRasterFormat(const QString& format)
{
    return format == QLatin1String("PNG") || format == QLatin1String("JPG");
}

// A missing or unreadable file gives a null image, shown as an empty picture.
QImage readPreview(const QString& path, const QSize& fit)
{
    // A default-constructed QSize is invalid and means "keep the original size". With a valid one
    // the picture is scaled up or down to fit inside it: 1600 by 800 in a 270 by 150 box becomes
    // 270 by 135.
    QImage image(path);
    if (image.isNull() || !fit.isValid())
        return image;
    return image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

ZynScreenShotPreview::ZynScreenShotPreview(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui_ZynScreenShotPreview>())
    , m_modelViewTitle(QString::fromLatin1(ModelViewTitle))
    , m_measurementViewTitle(QString::fromLatin1(MeasurementViewTitle))
{
    m_ui->setupUi(this);
    // Save stays disabled until the first showEvent has put a folder in the directory field.
    m_ui->saveBtn->setEnabled(false);
    // Qt applies a change of modality only to a window that is not yet visible, so this belongs
    // here and not in showEvent.
    setWindowModality(Qt::ApplicationModal);
    m_viewports.clear();
    m_ui->screenShotPathTB->setText(m_defaultFolder);
    m_lastFolder.clear();
    m_ui->exportFileTypeCMB->setCurrentIndex(0);
    m_ui->screenShotPathTB->installEventFilter(this);
    m_ui->screenShotName->installEventFilter(this);
    m_ui->resolutionTypeLabel->hide();
    m_ui->resolutionCMB->hide();
    m_ui->screenShotPathTB->setReadOnly(true);
    // Qt::Window makes this a separate window even when it has a parent. CustomizeWindowHint drops
    // the default decorations, leaving the title and the close button named here.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_ui->screenShotName->setFocus();
    // Hidden but still read: its unchecked state makes PreviewFile choose the "NoWatermark"
    // pictures and is passed on by Save.
    m_ui->includeWatermarkCHB->hide();
    m_ui->widget_21->hide();

    // Tab and Backtab cycle between the name and the directory field.
    m_directoryForwarder = new FocusForwarder(m_ui->screenShotPathTB, m_ui->widget);
    m_directoryForwarder->setObjectName(QStringLiteral("directoryForwarder"));
    m_nameForwarder = new FocusForwarder(m_ui->screenShotName, m_ui->widget);
    m_nameForwarder->setObjectName(QStringLiteral("nameForwarder"));
    // The chain is directory forwarder, name, directory, name forwarder. Tab from the directory
    // field thus reaches the name forwarder, and Backtab from the name reaches the directory
    // forwarder. The calls must keep this order, each starting from the widget that the previous
    // one placed.
    QWidget::setTabOrder(m_directoryForwarder, m_ui->screenShotName);
    QWidget::setTabOrder(m_ui->screenShotName, m_ui->screenShotPathTB);
    QWidget::setTabOrder(m_ui->screenShotPathTB, m_nameForwarder);
}

// Defined here because unique_ptr needs the complete Ui_ZynScreenShotPreview to delete it, and the
// header only declares that class.
ZynScreenShotPreview::~ZynScreenShotPreview() = default;

// Fills m_lastFolder only while that is empty, so a folder the user has browsed to is not replaced
// by a new default.
void ZynScreenShotPreview::SetDefaultDirectory(const QString& folder)
{
    m_defaultFolder = folder;
    if (m_lastFolder.isEmpty())
        m_lastFolder = folder;
}

// The numbers count from 1 to 4, in the order of the preview labels. Like the measurement kind and
// page size, they are only stored here and show at the next refresh, so set them before the window
// is shown.
void ZynScreenShotPreview::SetViewports(const QList<int>& viewports)
{
    m_viewports = viewports;
}

void ZynScreenShotPreview::SetPaletteOptionVisible(bool visible)
{
    m_ui->exportPressureMapCHB->setVisible(visible);
}

void ZynScreenShotPreview::SetMeasurementKind(int kind)
{
    m_measurementKind = kind;
}

void ZynScreenShotPreview::SetPageSize(int size)
{
    m_pageSize = size;
}

void ZynScreenShotPreview::SetSuggestedName(const QString& name)
{
    m_suggestedName = name;
}

bool ZynScreenShotPreview::IsModelView() const
{
    return windowTitle() == m_modelViewTitle;
}

// With the watermark box unchecked, folder "C:/tmp" and base "MVTopLeft" give
// "C:/tmp/MVTopLeftNoWatermark.png"; checked, they give "C:/tmp/MVTopLeft.png".
QString ZynScreenShotPreview::PreviewFile(const QString& folder, const QString& base) const
{
    const QString suffix = m_ui->includeWatermarkCHB->isChecked() ? QString() : QStringLiteral("NoWatermark");
    return folder + QLatin1Char('/') + base + suffix + QStringLiteral(".png");
}

// Only loads and shows files that already exist; it renders nothing. The capture must therefore
// have written them to the temporary folder before the window is shown.
void ZynScreenShotPreview::RefreshPreview()
{
    const QString format = m_ui->exportFileTypeCMB->currentText();
    // Hidden first and shown again at the end for PNG and JPG only, so changing to a vector format
    // removes the resolution choice.
    m_ui->resolutionTypeLabel->hide();
    m_ui->resolutionCMB->hide();
    ZynUISettings* settings = ZynUISettings::GetInstance();
    const QString folder = settings ? settings->getAppTempDir() : QString();

    if (IsModelView()) {
        ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
        if (canvas && canvas->IsMultipleView()) {
            const QSize fit(270, 150);
            updatePreviewImage(readPreview(PreviewFile(folder, QStringLiteral("MVTopLeft")), fit),
                readPreview(PreviewFile(folder, QStringLiteral("MVTopRight")), fit),
                readPreview(PreviewFile(folder, QStringLiteral("MVBottomLeft")), fit),
                readPreview(PreviewFile(folder, QStringLiteral("MVBottomRight")), fit));
        } else {
            static const char* const pages[3]
                = { "ModelSpaceView", "ModelSpaceUSLetterSize", "ModelSpaceDINA4Size" };
            // The clamp keeps the index inside the table: a page size of 5 reads entry 2, and -1
            // reads entry 0.
            const QString base = QString::fromLatin1(pages[qBound(0, m_pageSize, 2)]);
            const QImage image = readPreview(PreviewFile(folder, base), QSize(750, 250));
            m_ui->previewLabel_1->setPixmap(QPixmap::fromImage(image));
            // A single picture uses label 1. The other labels may still hold pictures from an
            // earlier showing, so they are hidden rather than cleared.
            ShowListedLabels(true);
            m_ui->verticalLayout->setAlignment(Qt::AlignCenter);
        }
    } else if (m_measurementKind == 0) {
        // These plot pictures are shown at their stored size, since the invalid QSize turns
        // scaling off.
        updatePreviewImage(readPreview(PreviewFile(folder, QStringLiteral("ResultFilePreview")), QSize()),
            readPreview(PreviewFile(folder, QStringLiteral("RoomProcessorPreview")), QSize()),
            readPreview(PreviewFile(folder, QStringLiteral("PhaseFilePreview")), QSize()),
            readPreview(PreviewFile(folder, QStringLiteral("ImpulseFilePreview")), QSize()));
    } else if (m_measurementKind == 1) {
        const QImage image = readPreview(PreviewFile(folder, QStringLiteral("HeadRoomPreview")), QSize());
        m_ui->previewLabel_1->setPixmap(QPixmap::fromImage(image));
        ShowListedLabels(true);
    }

    if (isRasterFormat(format)) {
        m_ui->resolutionTypeLabel->show();
        m_ui->resolutionCMB->show();
    }
}

// The arguments follow the grid positions of labels 1 to 4. A null image empties its label, and
// the viewport list then decides which labels stay visible.
void ZynScreenShotPreview::updatePreviewImage(
    const QImage& topLeft, const QImage& topRight, const QImage& bottomLeft, const QImage& bottomRight)
{
    m_ui->previewLabel_1->setPixmap(QPixmap::fromImage(topLeft));
    m_ui->previewLabel_2->setPixmap(QPixmap::fromImage(topRight));
    m_ui->previewLabel_3->setPixmap(QPixmap::fromImage(bottomLeft));
    m_ui->previewLabel_4->setPixmap(QPixmap::fromImage(bottomRight));
    ShowListedLabels(false);
}

void ZynScreenShotPreview::ShowListedLabels(bool single)
{
    QLabel* labels[4]
        = { m_ui->previewLabel_1, m_ui->previewLabel_2, m_ui->previewLabel_3, m_ui->previewLabel_4 };
    for (int i = 0; i < 4; ++i) {
        // Labels count from 0 here and viewports from 1, hence i + 1: the list {1, 3} shows labels
        // 0 and 2 of the array. With `single` the list is ignored.
        const bool listed = single ? i == 0 : (m_viewports.isEmpty() || m_viewports.contains(i + 1));
        labels[i]->setVisible(listed);
    }
}

void ZynScreenShotPreview::RestoreViews()
{
    // An injected function replaces the whole restore, so a test can run without any canvas
    // windows.
    if (m_restoreForTesting) {
        m_restoreForTesting();
        return;
    }
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    if (!canvas)
        return;
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i) {
        // A view may be missing; it is skipped and the remaining ones are still restored.
        if (ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas, i))
            view->CreateScalarBar();
    }
    canvas->ShowPressureMap(false);
}

// Each showing starts with an empty name and a freshly chosen format, while the folder carries
// over through m_lastFolder.
void ZynScreenShotPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A default folder of "." (an unsaved project) shows the user data folder.
    QString folder = m_lastFolder;
    // Only the local copy takes the fallback; m_lastFolder keeps its value.
    if (folder.isEmpty() || folder == QLatin1String(".")) {
        ZynUISettings* settings = ZynUISettings::GetInstance();
        folder = settings ? settings->GetUserDataDirectory() : QString();
    }
    m_currentPath = folder;
    m_ui->screenShotPathTB->setText(m_currentPath);
    m_ui->screenShotName->clear();
    m_ui->saveBtn->setEnabled(true);
    ZynProject* project = activeProject();
    if (!project)
        return;
    // Missing settings count as not being in development mode, which selects the first format of
    // the list.
    const bool development = project->GetSettings() && project->GetSettings()->applicationMode == 0;
    if (development && IsModelView()) {
        const int png = m_ui->exportFileTypeCMB->findText(QStringLiteral("PNG"));
        // findText returns -1 when the entry is absent, and passing that to setCurrentIndex would
        // clear the selection.
        if (png >= 0)
            m_ui->exportFileTypeCMB->setCurrentIndex(png);
    } else {
        m_ui->exportFileTypeCMB->setCurrentIndex(0);
    }
    // Needed although setCurrentIndex can trigger a refresh through its slot: when the index does
    // not change no signal comes, and the pictures of the previous export would remain.
    RefreshPreview();
}

void ZynScreenShotPreview::on_browseBtn_clicked()
{
    const QString folder
        = ZynFileChooser::GetExistingDirectory(this, QStringLiteral("Export image"), m_lastFolder);
    // An empty result means the user cancelled, so the folders stay as they were.
    if (folder.isEmpty())
        return;
    m_chosenFolder = folder;
    m_lastFolder = folder;
    m_defaultFolder = folder;
    m_ui->screenShotPathTB->setText(folder);
}

// Also called by eventFilter for Return and Enter. It does not close the window itself, so several
// exports can follow one another.
void ZynScreenShotPreview::on_saveBtn_clicked()
{
    // A name of blanks only counts as empty after trimming and is refused before any state
    // changes.
    const QString name = m_ui->screenShotName->text().trimmed();
    if (name.isEmpty()) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            QStringLiteral("Please enter the screenshot name"), QStringLiteral("Export image error"), -1);
        return;
    }
    const QString format = m_ui->exportFileTypeCMB->currentText();
    // Folder "D:/out", name "hall" and format "PNG" give "D:/out/hall.png".
    m_currentPath
        = m_ui->screenShotPathTB->text() + QLatin1Char('/') + name + QLatin1Char('.') + format.toLower();
    m_screenshotName = name;

    ZynScreenShotContents contents = ZYN_SCREENSHOT_MODEL_VIEW;
    if (!IsModelView()) {
        if (m_measurementKind == 0)
            contents = ZYN_SCREENSHOT_MEASUREMENT_PLOTS;
        else if (m_measurementKind == 1)
            contents = ZYN_SCREENSHOT_HEADROOM_PLOT;
    }
    // Read even when SetPaletteOptionVisible has hidden the box, which starts out checked.
    const bool includePalette = m_ui->exportPressureMapCHB->checkState() == Qt::Checked;

    ZynExportResolution resolution = ZYN_EXPORT_SCREEN_DPI;
    // isHidden tells whether the box itself was hidden; isVisible would also be false whenever the
    // window is not on screen.
    if (!m_ui->resolutionCMB->isHidden() && isRasterFormat(format)) {
        static const char* const texts[4] = { "72 dpi", "150 dpi", "300 dpi", "600 dpi" };
        const QString text = m_ui->resolutionCMB->currentText();
        for (int i = 0; i < 4; ++i) {
            if (text == QLatin1String(texts[i]))
                resolution = static_cast<ZynExportResolution>(i);
        }
    }

    static const struct
    {
        const char* text;
        ZYN_IMAGE_TYPES type;
    } types[] = { { "PNG", ZYN_IMAGE_PNG }, { "JPG", ZYN_IMAGE_JPEG }, { "EPS", ZYN_IMAGE_EPS },
        { "PDF", ZYN_IMAGE_PDF }, { "SVG", ZYN_IMAGE_SVG } };
    const bool watermark = m_ui->includeWatermarkCHB->isChecked();
    for (const auto& entry : types) {
        if (format == QLatin1String(entry.text)) {
            // Directly connected slots finish before emit returns, so the capture is over by the
            // time RestoreViews runs below.
            emit SaveScreenshot(
                m_currentPath, entry.type, contents, includePalette, m_screenshotName, watermark, resolution);
            break;
        }
    }
    RestoreViews();
}

// close() leads to closeEvent, which restores again, so the restore must bear being run twice in a
// row.
void ZynScreenShotPreview::on_cancelBtn_clicked()
{
    RestoreViews();
    close();
}

void ZynScreenShotPreview::closeEvent(QCloseEvent* event)
{
    RestoreViews();
    ZynHideOnClose(this, event);
}

// Runs for changes made by the user and also for those that showEvent makes with setCurrentIndex.
void ZynScreenShotPreview::on_exportFileTypeCMB_currentIndexChanged(int)
{
    m_ui->exportPressureMapCHB->setEnabled(true);
    RefreshPreview();
}

void ZynScreenShotPreview::on_screenShotName_editingFinished()
{
    m_suggestedName = m_ui->screenShotName->text().trimmed();
}

void ZynScreenShotPreview::on_includeWatermarkCHB_stateChanged(int)
{
    RefreshPreview();
}

void ZynScreenShotPreview::on_exportFileTypeCMB_highlighted(const QString&)
{
    StopDragging();
}

void ZynScreenShotPreview::on_resolutionCMB_highlighted(const QString&)
{
    StopDragging();
}

// Ends a window drag while the user moves through an open list, by handing the dragger a
// left-button release built here at position (0, 0). Without a drag it does nothing.
void ZynScreenShotPreview::StopDragging()
{
    if (!m_dragger.IsDragging())
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    m_dragger.MouseRelease(&release);
}

// Return or Enter in either field saves, even in the read-only directory field. Returning true
// keeps the key from the field; Tab is likewise used up here after moving the focus along the
// chain set in the constructor.
bool ZynScreenShotPreview::eventFilter(QObject* object, QEvent* event)
{
    if ((object == m_ui->screenShotName || object == m_ui->screenShotPathTB)
        && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            on_saveBtn_clicked();
            return true;
        }
        if (key == Qt::Key_Tab) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(object, event);
}

// Qt passes a mouse event up to this window only when the child under the pointer has not accepted
// it, so presses on buttons and fields do not start a drag.
void ZynScreenShotPreview::mousePressEvent(QMouseEvent* event)
{
    m_dragger.MousePress(event);
}

void ZynScreenShotPreview::mouseMoveEvent(QMouseEvent* event)
{
    m_dragger.MouseMove(this, event);
}

void ZynScreenShotPreview::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragger.MouseRelease(event);
}
