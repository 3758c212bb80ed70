// The flown page's preview: the temporary "FLOWN_PREVIEW" system in the
// canvas manager's insert preview view, its camera and layer colour.
#include "dialogs/loudspeakers/insert/ZynFlownLSInsert.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynInsertPageSupport.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynFlownLSInsert.h"
#include "view3d/ZynViewTypes.h"
#include "view3d/windows/ZynModelSpaceView.h"

namespace {

// Type string given to both anchors that ShowPreview makes, the page's own and the preview's.
const QString kSystemType = QStringLiteral("Flown Loudspeaker System");
const QString kPreviewName = QStringLiteral("FLOWN_PREVIEW");

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

} // namespace

ZynSystemObject* ZynFlownLSInsert::PreviewSystem()
{
    return ZynInsertPageSupport::PreviewSystem(ZynProject::FlownPreview);
}

int ZynFlownLSInsert::AnchorPoint() const
{
    // Front is the fallback: when the rear button is not checked, the front constant is returned
    // without looking at the front button.
    return ui->rearRefPt->isChecked() ? ZYN_ANCHOR_REAR_OF_LOUDSPEAKER : ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER;
}

void ZynFlownLSInsert::ReferenceMetres(double position[3]) const
{
    ZynInsertPageSupport::FieldsInMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, position);
}

// Builds the preview once and later only puts its view back into the page. m_previewArray doubles
// as the "already built" mark, so each path that fails after creating it has to reset it, or the
// next call would re-attach a preview that does not exist.
void ZynFlownLSInsert::ShowPreview()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;

    if (m_previewArray) {
        ZynInsertPreviewSupport::Reattach(m_previewView, ui->verticalLayout_308, PreviewSystem());
        return;
    }

    // Everything from here on is read from the table and the fields as they are now. An empty
    // system or layer name ends the call before anything is created.
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> modelCounts;
    ReadElementsFromTable(elements, modelCounts);
    const QString systemName = GetSystemName();
    const QString layerName = GetLayerName();
    if (systemName.isEmpty() || layerName.isEmpty())
        return;
    // A missing layer manager and an unknown layer name both end in a null layer and so in an
    // empty GUID; the build goes on in either case.
    const ZynLayer* layer = project->GetLayerManager()
        ? project->GetLayerManager()->GetLayerByName(layerName.toStdString())
        : nullptr;
    const QString layerGuid = layer ? layer->GetGUID() : QString();

    double position[3];
    ReferenceMetres(position);
    const double tilt = ui->tiltAngle->value();
    const double toe = ui->toeAngle->value();
    const double roll = ui->rollAngle->value();
    const bool centreLine = ui->centreLine->isChecked();
    // A factory rather than one object, because two anchors with separate owners are needed: one
    // under the system name for m_previewArray, one under kPreviewName for the project's preview.
    // Position and angles are the same in both.
    const auto makeAnchor = [&](const QString& name) {
        return std::make_unique<ZynSystemLoudSpeakerAnchor>(name, kSystemType, position[0], position[1],
            position[2], tilt, toe, roll, centreLine, true, 0, 0);
    };
    // The element list is copied in, since PreviewCall and AddPreview still need the original
    // below.
    m_previewArray = std::make_unique<ZynFlownLoudSpeakerArray>(makeAnchor(systemName),
        std::make_unique<ZynLineArrayData>(
            ui->frontRefPt->isChecked(), ui->bottomBoxAngle->text().toDouble(), layerGuid),
        std::vector<ZynLoudSpeakerElement>(elements), modelCounts);
    // Both settings are stored as combo box indexes, so the order of the entries in those boxes
    // carries meaning.
    m_previewArray->GetAnchor()->SetFactorOfSafety(ui->refPointscomboBox->currentIndex());
    m_previewArray->GetAnchor()->SetPickUpPoint(ui->pickUpPointscomboBox->currentIndex());

    // The centre of gravity comes from the last rigging status; nothing is calculated here.
    const double cog[3] = { m_riggingStatus.cogX, m_riggingStatus.cogY, m_riggingStatus.cogZ };
    ZynInsertPreviewSupport::AddCall call = ZynInsertPreviewSupport::PreviewCall(
        position, roll, tilt, toe, elements, layerName, kPreviewName, centreLine, cog, AnchorPoint(), 0);
    ZynSystemObject* preview = nullptr;
    if (!ZynInsertPreviewSupport::AddPreview(*project, call, ZynProject::FlownPreview,
            makeAnchor(kPreviewName), elements, modelCounts, preview)) {
        // Refused (a locked, DXF or SketchUp layer): without its array the
        // page builds again on the next switch instead of only re-attaching.
        m_previewArray.reset();
        return;
    }
    if (!preview) {
        // Accepted but nothing in the slot: build again next time too.
        m_previewArray.reset();
        return;
    }

    // The view is fetched on the first successful build and kept. If none was available,
    // m_previewView stays null and the next build asks again. Tool and keyboard are set just once,
    // when the view is obtained.
    if (!m_previewView) {
        m_previewView = ZynInsertPreviewSupport::InsertPreviewView();
        if (m_previewView) {
            m_previewView->SetActiveTool(ZYN_TOOL_ORBIT);
            m_previewView->SetKeyboardEnabled(false);
        }
    }
    ZynInsertPreviewSupport::Attach(
        *project, *preview, m_previewView, ui->verticalLayout_308, position, AnchorPoint());
}

void ZynFlownLSInsert::ResetPreviewCamera()
{
    if (ActiveProject())
        ZynInsertPreviewSupport::ResetCamera(PreviewSystem(), m_previewView);
}

void ZynFlownLSInsert::setPreviewAngle(double angle)
{
    if (ActiveProject())
        ZynInsertPreviewSupport::RotateCamera(PreviewSystem(), m_previewView, angle);
}

void ZynFlownLSInsert::onLeftViewClicked()
{
    // The camera angle is relative to the array's toe: with a toe of 30 the left view is at 120
    // and the right view at -60.
    setPreviewAngle(ui->toeAngle->value() + 90.0);
}

void ZynFlownLSInsert::onRightViewClicked()
{
    setPreviewAngle(ui->toeAngle->value() - 90.0);
}

void ZynFlownLSInsert::SetPreviewLayer()
{
    ZynInsertPreviewSupport::FollowLayer(ZynProject::FlownPreview, GetLayerName(), m_previewView);
}

void ZynFlownLSInsert::RemovePreviewObject()
{
    ZynInsertPreviewSupport::RemovePreview(ZynProject::FlownPreview, m_previewView);
}

void ZynFlownLSInsert::DeletePreviewObject()
{
    // Drops only the page's own array. The view pointer stays, and the next ShowPreview takes the
    // full build path again because its mark is gone.
    m_previewArray.reset();
}
