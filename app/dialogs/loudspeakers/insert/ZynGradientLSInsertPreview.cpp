// The gradient page's preview: the temporary "GRADIENT_PREVIEW" system in
// the canvas manager's insert preview view, its camera and layer colour.
#include "dialogs/loudspeakers/insert/ZynGradientLSInsert.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/common/ZynGradientOutputRows.h"
#include "dialogs/loudspeakers/insert/ZynInsertPageSupport.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynGradientLSInsert.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLayout>

namespace {

namespace Rows = ZynGradientOutputRows;

const QString kSystemType = QStringLiteral("Gradient Flown Subwoofer Array");
// This name goes only to the system in the project's preview slot; the page's own array is built
// with the name from GetSystemName.
const QString kPreviewName = QStringLiteral("GRADIENT_PREVIEW");

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// The toggle button inside a cell frame.
QAbstractButton* CellButton(QTableWidget* table, int row, int column)
{
    QWidget* cell = table->cellWidget(row, column);
    if (!cell)
        return nullptr;
    // The cell widget can be the button itself or a frame around it, so the cast is tried first
    // and the child search second. The result is null when neither finds a button.
    if (auto* button = qobject_cast<QAbstractButton*>(cell))
        return button;
    return cell->findChild<QAbstractButton*>();
}

} // namespace

ZynSystemObject* ZynGradientLSInsert::PreviewSystem()
{
    return ZynInsertPageSupport::PreviewSystem(ZynProject::GradientPreview);
}

// Front is the fallback: anything but a checked rear button gives the front anchor.
int ZynGradientLSInsert::AnchorPoint() const
{
    return ui->rearRefPt->isChecked() ? ZYN_ANCHOR_REAR_OF_LOUDSPEAKER : ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER;
}

void ZynGradientLSInsert::ReferenceMetres(double position[3]) const
{
    ZynInsertPageSupport::FieldsInMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, position);
}

// A cell without its button or combo box is skipped, and that field of the patch stays as it was
// constructed.
ZynGradientLSInsert::RowPatch ZynGradientLSInsert::ReadRow(int row) const
{
    RowPatch patch;
    QTableWidget* table = ui->systemElements_tableWidget;
    if (QAbstractButton* toggle = CellButton(table, row, Rows::CentreLineColumn))
        patch.centreLine = toggle->isChecked();
    if (QComboBox* processor = GetCellComboBox(table, row, Rows::ProcessorColumn))
        patch.processor = processor->currentText();
    if (QComboBox* output = GetCellComboBox(table, row, Rows::OutputColumn))
        patch.channel = output->currentText();
    return patch;
}

// Worked out afresh from the two combo boxes on each call, so the preview and the rigging status
// agree as long as both ask here. Until the model combo exists, the model is an empty string.
ZynGradientComposition ZynGradientLSInsert::Composition() const
{
    return ComposeGradientArray(m_modelCombo ? m_modelCombo->currentText() : QString(),
        getSpeakerval(ui->quantityComboBox->currentText()));
}

// The accessory comes first and takes no row settings. After it comes one element per entry of
// frontFacing, in the same order: true, false, true gives four elements, namely the accessory and
// then three patched from row 0, row 1 and row 0. The list is therefore one longer than the
// loudspeaker count.
std::vector<ZynLoudSpeakerElement> ZynGradientLSInsert::ComposedElements() const
{
    const ZynGradientComposition composition = Composition();
    const RowPatch front = ReadRow(0);
    const RowPatch rear = ReadRow(1);
    std::vector<ZynLoudSpeakerElement> elements;
    elements.emplace_back(composition.accessory, 0.0, false, QString(), QString());
    for (bool forward : composition.frontFacing) {
        const RowPatch& patch = forward ? front : rear;
        elements.emplace_back(composition.model, 0.0, patch.centreLine, patch.processor, patch.channel);
    }
    return elements;
}

void ZynGradientLSInsert::ShowPreview()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;

    // The array doubles as the mark that a preview was built. While it is set, the existing system
    // is only put back into the layout and no field is read again.
    if (m_previewArray) {
        ZynInsertPreviewSupport::Reattach(m_previewView, ui->verticalLayout_10, PreviewSystem());
        return;
    }

    const QString model = m_modelCombo ? m_modelCombo->currentText() : QString();
    const RowPatch rear = ReadRow(1);
    const QString systemName = GetSystemName();
    const QString layerName = GetLayerName();
    // Returning before m_previewArray is set lets the next call try again, once both names are
    // there.
    if (systemName.isEmpty() || layerName.isEmpty())
        return;
    const ZynLayer* layer = project->GetLayerManager()
        ? project->GetLayerManager()->GetLayerByName(layerName.toStdString())
        : nullptr;
    // A layer name that is not found does not stop the build here; the GUID is then empty.
    m_layerGuid = layer ? layer->GetGUID() : QString();

    double position[3];
    ReferenceMetres(position);
    const double tilt = ui->tiltAngle->value();
    const double toe = ui->toeAngle->value();
    const double roll = ui->rollAngle->value();
    const bool centreLine = ui->centreLine->isChecked();
    // Two anchors are needed, with the same placement but different names, and each is given away
    // with its unique_ptr, so every call makes a new one.
    const auto makeAnchor = [&](const QString& name) {
        return std::make_unique<ZynSystemLoudSpeakerAnchor>(name, kSystemType, position[0], position[1],
            position[2], tilt, toe, roll, centreLine, true, 0, 0);
    };
    const std::vector<ZynLoudSpeakerElement> elements = ComposedElements();
    const QMap<QString, int> modelCounts { { model, 1 } };
    // The element list is copied rather than moved, because the add call and the slot's system
    // need it again below.
    m_previewArray = std::make_unique<ZynGradientLoudSpeakerArray>(makeAnchor(systemName),
        std::make_unique<ZynGradientArrayData>(
            ui->frontRefPt->isChecked(), ui->normal->isChecked(), m_layerGuid),
        std::vector<ZynLoudSpeakerElement>(elements), modelCounts);
    m_previewArray->SetRearProcessorName(rear.processor);
    m_previewArray->SetRearOutputChannel(rear.channel);
    m_previewArray->SetRearCenterLine(rear.centreLine);
    m_previewArray->SetQuantity(ui->quantityComboBox->currentText());

    // Nothing here recalculates the centre of gravity; it is whatever m_riggingStatus holds at
    // this moment.
    const double cog[3] = { m_riggingStatus.cogX, m_riggingStatus.cogY, m_riggingStatus.cogZ };
    // Mind the order of the angles: this call takes roll, tilt, toe, while the anchor takes tilt,
    // toe, roll.
    ZynInsertPreviewSupport::AddCall call = ZynInsertPreviewSupport::PreviewCall(
        position, roll, tilt, toe, elements, layerName, kPreviewName, centreLine, cog, AnchorPoint(), 5);
    ZynSystemObject* preview = nullptr;
    if (!ZynInsertPreviewSupport::AddPreview(*project, call, ZynProject::GradientPreview,
            makeAnchor(kPreviewName), elements, modelCounts, preview)) {
        // Refused: without its array the page builds again on the next switch.
        m_previewArray.reset();
        return;
    }
    if (!preview) {
        // Accepted but nothing in the slot: build again next time too.
        m_previewArray.reset();
        return;
    }

    // Fetched once and kept, since the camera, layer and removal methods work on the same pointer.
    if (!m_previewView)
        m_previewView = ZynInsertPreviewSupport::InsertPreviewView();
    ZynInsertPreviewSupport::Attach(
        *project, *preview, m_previewView, ui->verticalLayout_10, position, AnchorPoint());
}

void ZynGradientLSInsert::ResetPreviewCamera()
{
    if (ActiveProject())
        ZynInsertPreviewSupport::ResetCamera(PreviewSystem(), m_previewView);
}

void ZynGradientLSInsert::SetPreviewLayer()
{
    ZynInsertPreviewSupport::FollowLayer(ZynProject::GradientPreview, GetLayerName(), m_previewView);
}

// Leaves m_previewArray alone, so ShowPreview would still take its reattach path afterwards. A
// full rebuild needs DeletePreviewObject as well.
void ZynGradientLSInsert::RemovePreviewObject()
{
    ZynInsertPreviewSupport::RemovePreview(ZynProject::GradientPreview, m_previewView);
}

// Frees the page's own array and so makes ShowPreview build again; the system in the project's
// slot is not touched.
void ZynGradientLSInsert::DeletePreviewObject()
{
    m_previewArray.reset();
}
