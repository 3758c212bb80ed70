#include "dialogs/loudspeakers/ZynDefaultLSInsert.h"

#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"

#include "ui_ZynDefaultLSInsert.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <vtkRenderer.h>

namespace Preview = ZynInsertPreviewSupport;

namespace {

const QString kSelectLoudspeaker = QStringLiteral("Select Loudspeaker");
const QString kSystemType = QStringLiteral("Individual Loudspeaker");
// System kind of AddLoudSpeaker for individual loudspeakers.
constexpr int kIndividualKind = 4;
// The preview is built with its anchor on reference point 1 and shown, once
// a model is chosen, on the front of the loudspeaker.
constexpr int kBuildAnchorPoint = 1;
constexpr int kFrontAnchorPoint = 0;

ZynProject* ActiveProject()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    return manager ? manager->GetActiveProject() : nullptr;
}

ZynSystemObject* PreviewSystem(const ZynProject* project)
{
    return project ? dynamic_cast<ZynSystemObject*>(project->GetIndividualPreviewObject()) : nullptr;
}

std::vector<ZynLoudSpeakerElement> SingleElement(const QString& model)
{
    return { ZynLoudSpeakerElement(model, 0.0, false, QString(), QString()) };
}

} // namespace

ZynDefaultLSInsert* ZynDefaultLSInsert::GetInstance()
{
    static ZynDefaultLSInsert dialog;
    return &dialog;
}

ZynDefaultLSInsert::ZynDefaultLSInsert(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui_ZynDefaultLSInsert>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    // The model name comes from the project file: never rich text.
    ui->missingTextLabel->setTextFormat(Qt::PlainText);

    QComboBox* combo = ui->speakerModelComboBox;
    auto* delegate = new ZynComboBoxDelegate();
    delegate->setParent(combo);
    combo->setItemDelegate(delegate);
    ui->okButton->setFocus(Qt::OtherFocusReason);

    ZynProductNames registry;
    registry.GetObjFileNames();
    const QStringList models = registry.GetIndividualProducts();
    {
        // No project preview is touched while the list is built.
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItem(kSelectLoudspeaker);
        combo->addItems(models);
        if (combo->count() > 1)
            combo->setCurrentIndex(1);
    }
    connect(ui->okButton, &QPushButton::clicked, this, &ZynDefaultLSInsert::onOkBtnClicked);
}

ZynDefaultLSInsert::~ZynDefaultLSInsert()
{
    // The view belongs to the canvas manager.
    Preview::ReleaseView(m_previewView, this);
}

QComboBox* ZynDefaultLSInsert::GetModelComboBox() const
{
    return ui->speakerModelComboBox;
}

ZynModelSpaceView* ZynDefaultLSInsert::GetPreviewView() const
{
    return m_previewView;
}

QString ZynDefaultLSInsert::GetMissingText() const
{
    return ui->missingTextLabel->text();
}

void ZynDefaultLSInsert::SetMissingModel(const QString& model)
{
    m_missingModel = model;
    ui->missingTextLabel->setText(
        QStringLiteral("Loudspeaker model '") + model + QStringLiteral("' not found."));
    ui->speakerModelComboBox->setCurrentIndex(0);
}

void ZynDefaultLSInsert::ShowPreview()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    const QString model = ui->speakerModelComboBox->currentText();
    const std::vector<ZynLoudSpeakerElement> elements = SingleElement(model);
    const QMap<QString, int> counts { { model, 1 } };
    const double origin[3] = { 0.0, 0.0, 0.0 };
    Preview::AddCall call = Preview::PreviewCall(origin, 0.0, 0.0, 0.0, elements, QStringLiteral("Layer1"),
        QStringLiteral("Individual Loudspeaker 1"), false, origin, 0, kIndividualKind);
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        model, kSystemType, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, false, true, 0, 0);
    anchor->SetAnchorPoint(kBuildAnchorPoint);
    // A preview left in the slot by an earlier answer is deleted first.
    ZynSystemObject* preview = nullptr;
    if (!Preview::AddPreview(
            *project, call, ZynProject::IndividualPreview, std::move(anchor), elements, counts, preview)
        || !preview)
        return;
    if (!m_previewView)
        m_previewView = Preview::InsertPreviewView();
    Preview::Attach(*project, *preview, m_previewView, ui->previewLayout, origin, kBuildAnchorPoint);
    if (const ZynProjectSettings* settings = project->GetSettings())
        project->SetCogLineVisibility(settings->cogLineVisible);
    ResetPreviewCamera();
}

void ZynDefaultLSInsert::UpdatePreviewObject()
{
    ZynProject* project = ActiveProject();
    ZynSystemObject* preview = PreviewSystem(project);
    if (!preview)
        return;
    vtkRenderer* renderer = m_previewView ? m_previewView->GetRenderer() : nullptr;
    if (ui->speakerModelComboBox->currentIndex() <= 0) {
        if (renderer) {
            renderer->RemoveViewProp(preview->GetActor());
            m_previewView->Render();
        }
        return;
    }
    ZynSystemLoudSpeakerArray* array = preview->GetLoudSpeakerArray();
    if (!array)
        return;
    const QString model = ui->speakerModelComboBox->currentText();
    const double origin[3] = { 0.0, 0.0, 0.0 };
    array->GetElements().clear();
    Preview::PlaceAnchor(*array->GetAnchor(), origin, 0.0, 0.0, 0.0, false);
    array->SetElements(SingleElement(model));
    array->SetModelCounts({ { model, 1 } });
    preview->SetAnchorPoint(kFrontAnchorPoint, std::nullopt, true);
    preview->BuildIndividualLoudSpeaker();
    preview->UpdateCenteralLines();
    Preview::UpdateMarkers(*project, *preview, kFrontAnchorPoint);
    if (renderer) {
        renderer->AddViewProp(preview->GetActor());
        m_previewView->Render();
    }
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->RenderViews();
    ResetPreviewCamera();
}

void ZynDefaultLSInsert::ResetPreviewCamera()
{
    if (ZynProject* project = ActiveProject())
        Preview::ResetCamera(PreviewSystem(project), m_previewView, false);
}

void ZynDefaultLSInsert::on_cancelButton_clicked()
{
    m_chosenModel.clear();
    close();
}

void ZynDefaultLSInsert::onOkBtnClicked()
{
    if (ui->speakerModelComboBox->currentIndex() <= 0)
        return;
    m_chosenModel = ui->speakerModelComboBox->currentText();
    accept();
}

void ZynDefaultLSInsert::on_speakerModelComboBox_currentIndexChanged(int)
{
    UpdatePreviewObject();
}

void ZynDefaultLSInsert::on_refresh_clicked()
{
    ResetPreviewCamera();
}

void ZynDefaultLSInsert::on_speakerModelComboBox_highlighted(QString)
{
    m_dragger = ZynWindowDragger(); // A drag ends with the combo box popup.
}

void ZynDefaultLSInsert::closeEvent(QCloseEvent* event)
{
    m_chosenModel.clear();
    if (ActiveProject())
        Preview::RemovePreview(ZynProject::IndividualPreview, m_previewView);
    hide();
    event->ignore();
}

void ZynDefaultLSInsert::keyPressEvent(QKeyEvent* event)
{
    if (ActiveProject() && ZynIsAcceptKey(event))
        onOkBtnClicked();
}

void ZynDefaultLSInsert::mousePressEvent(QMouseEvent* event)
{
    m_dragger.MousePress(event);
}

void ZynDefaultLSInsert::mouseMoveEvent(QMouseEvent* event)
{
    m_dragger.MouseMove(this, event);
}

void ZynDefaultLSInsert::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragger.MouseRelease(event);
}
