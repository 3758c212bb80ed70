/*
 * Fits the ground-stacked panel to the panel logic shared through Frame: public operations hand
 * the panel itself to Frame, and small hooks supply what differs, such as the type name, the table
 * fill and the marker point. The array being edited is held in currentArray, which several paths
 * test for null first. The table runs from the top of the stack down while the element list starts
 * at the bottom, so code crossing between them reverses the order. Rigging figures are worked out
 * from the table's rows, not from the array, and land in one result shared by all panels of this
 * type.
 */
#include "dialogs/loudspeakers/settings/ZynGroundStackedLSObjectSettings.h"

#include "dialogs/loudspeakers/settings/ZynArrayElementTable.h"
#include "dialogs/loudspeakers/settings/ZynArrayPanelFrame.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelRows.h"
#include "ui_ZynGroundStackedLSObjectSettings.h"

namespace {

using Frame = ZynArrayPanelFrame;
using Column = ZynLoudSpeakerModel::Column;

// Built on the first call and then kept for the life of the program. Each calculation overwrites
// it, so a reference obtained from RiggingResults shows the latest figures, whichever panel
// produced them.
ZynInsertRiggingStatus& Results()
{
    static ZynInsertRiggingStatus results;
    return results;
}

} // namespace

ZynGroundStackedLSObjectSettings::ZynGroundStackedLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynGroundStackedLSObjectSettings)
{
    ui->setupUi(this);
    // The nine rigging cells in two rows: in one, the panel is wider than the page beside both side bars at
    // 1366 x 768.
    ZynSettingsPanelRows::SplitRow(ui->horizontalLayout_47, 5);
    // The centre-line, section and splay block under the three placement blocks, for the same reason.
    ZynSettingsPanelRows::SplitRow(ui->horizontalLayout_27, 3);
    setWindowTitle(QStringLiteral("Insert Loudspeaker"));
    setGeometry(0, 0, 950, 700);
    Frame::SetDelegate(ui->layersComboBox);
    // The view only borrows the model; setModel does not take ownership, which is why the
    // destructor detaches it.
    ui->systemElements_tableWidget->setModel(&GetElementModel());
    ZynArrayElementTable::InstallDelegates(*this);
    ui->insertObjectName->setText(QStringLiteral("Ground Stacked Loudspeaker System 1"));
    Frame::Construct(*this);
    // The slot takes no argument, so Qt drops the new value and the rigging is worked out afresh
    // from the panel. All six placement fields matter here, the angles as well as the position.
    for (ZynDoubleSpinBox* box :
        { ui->tiltAngle, ui->toeAngle, ui->rollAngle, ui->xRefPos, ui->yRefPos, ui->zRefPos })
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ZynGroundStackedLSObjectSettings::RigcalculatorSlot);
    // activated fires only when the user picks an entry, so selecting a layer from code does not
    // move the system.
    connect(ui->layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
        &ZynGroundStackedLSObjectSettings::MoveLoudSpeakerTodifferentLayer);
    connect(
        ui->leftSideView, &QPushButton::clicked, this, &ZynGroundStackedLSObjectSettings::onLeftViewClicked);
    connect(ui->rightSideView, &QPushButton::clicked, this,
        &ZynGroundStackedLSObjectSettings::onRightViewClicked);
}

ZynGroundStackedLSObjectSettings::~ZynGroundStackedLSObjectSettings()
{
    // Base classes are destroyed in reverse order: ZynLSArraySettings goes before QMainWindow
    // deletes the child table. Detaching first means the view holds no model during that stretch.
    ui->systemElements_tableWidget->setModel(nullptr);
    Frame::Release(*this);
}

QTableView* ZynGroundStackedLSObjectSettings::GetElementTable()
{
    return ui->systemElements_tableWidget;
}

QLayout* ZynGroundStackedLSObjectSettings::PreviewColumn() const
{
    return ui->verticalLayout_11;
}

QWidget* ZynGroundStackedLSObjectSettings::HeaderWidget() const
{
    return ui->widget_7;
}

const ZynInsertRiggingStatus& ZynGroundStackedLSObjectSettings::RiggingResults()
{
    return Results();
}

void ZynGroundStackedLSObjectSettings::ResetRiggingResultsForTesting()
{
    Results() = ZynInsertRiggingStatus();
}

// Frame hooks.

QString ZynGroundStackedLSObjectSettings::TypeName()
{
    return QStringLiteral("Ground Stacked Loudspeaker System");
}

void ZynGroundStackedLSObjectSettings::ShowBlockedFields(const Array& array)
{
    // Needs no blocker for the reference point slots: they listen to clicked, which setChecked
    // does not emit.
    ui->frontRefPt->setChecked(Frame::FrontReference(array.GetKindData()));
    // setChecked emits toggled, and on_centreLine_toggled would treat the value being shown as an
    // edit.
    const QSignalBlocker blocker(ui->centreLine);
    ui->centreLine->setChecked(array.GetAnchor()->IsCenterLine());
}

void ZynGroundStackedLSObjectSettings::FillTable()
{
    FillElementTable(currentArray->GetElements());
}

void ZynGroundStackedLSObjectSettings::RefreshTable(const Array& array)
{
    // The table lists the top of the stack first.
    isUpdating = false;
    ZynLoudSpeakerModel& model = GetElementModel();
    const std::vector<ZynLoudSpeakerElement>& elements = array.GetElements();
    const int count = int(elements.size());
    // Stops at the shorter of the two, since table and array may differ in length. With four
    // elements, row 0 takes elements[3] and row 3 takes elements[0]; unlike in the gradient panel,
    // index 0 is a loudspeaker here.
    for (int row = 0; row < model.rowCount() && row < count; ++row) {
        const ZynLoudSpeakerElement& element = elements[size_t(count - 1 - row)];
        model.setData(model.index(row, Column::Splay), element.GetSplayAngle(), Qt::EditRole);
        model.setData(model.index(row, Column::Processor), element.GetProcessorName(), Qt::EditRole);
        model.setData(model.index(row, Column::Output), element.GetOutputChannelName(), Qt::EditRole);
    }
}

void ZynGroundStackedLSObjectSettings::EmitSettingsChanged()
{
    emit GroundStackSpeakerSettingsChanged(true);
}

int ZynGroundStackedLSObjectSettings::MarkerAnchorPoint() const
{
    // The same codes as kRearPoint and kFrontPoint. Anything but a checked rear button counts as
    // front.
    return ui->rearRefPt->isChecked() ? 11 : 5;
}

// The system passed in is not used: the rebuild goes through the bound array, with the table as
// its source.
void ZynGroundStackedLSObjectSettings::RebuildSystem(ZynSystemObject&)
{
    UpdateArrayFromTable();
}

void ZynGroundStackedLSObjectSettings::RebuildPreview(ZynSystemObject& copy)
{
    // Builds the copy it is given and leaves the bound array and its system alone.
    copy.BuildGroundStackedArray();
}

// Main-window operations ------------------------------------------------------------

void ZynGroundStackedLSObjectSettings::updateObjectSettings(const QString& name)
{
    Frame::Bind(*this, name);
}

void ZynGroundStackedLSObjectSettings::ClearCurrentObject()
{
    Frame::ClearCurrentObject(*this);
}

void ZynGroundStackedLSObjectSettings::onExpressSettingsChanged(
    ZynSystemLoudSpeakerArray* array, bool splayUpdated, bool settingsChanged)
{
    // Accepted to match the signature but without effect: a splay change is refreshed like any
    // other.
    Q_UNUSED(splayUpdated)
    Frame::ExpressRefresh(*this, array, settingsChanged);
}

void ZynGroundStackedLSObjectSettings::UpdateLSModel(bool rebuild, bool reorient)
{
    Frame::ApplyFields(*this, rebuild, reorient);
}

void ZynGroundStackedLSObjectSettings::RefreshAfterUndo()
{
    Frame::RefreshAfterUndo(*this);
    // Tested after the shared refresh, so it sees the binding as that call left it. The table is
    // written back only when the array, its system and the preview copy all exist.
    if (currentArray && currentArray->GetSystemObject() && previewObject)
        UpdateArrayFromTable();
}

void ZynGroundStackedLSObjectSettings::updateLayersList()
{
    Frame::UpdateLayersList(*this, false);
}

void ZynGroundStackedLSObjectSettings::lsRename(const QString& newName, const QString& oldName)
{
    Frame::Rename(*this, newName, oldName, false);
}

bool ZynGroundStackedLSObjectSettings::eventFilter(QObject* watched, QEvent* event)
{
    // Frame sees each event first. If it returns true the event stops there, and the base class is
    // not asked.
    return Frame::Filter(*this, watched, event) || QMainWindow::eventFilter(watched, event);
}

void ZynGroundStackedLSObjectSettings::onNotesEdited()
{
    Frame::NotesEdited(*this);
}

void ZynGroundStackedLSObjectSettings::onSectionPlaneUpdated(bool enabled)
{
    Frame::SectionPlaneUpdated(*this, enabled);
}

// Preview ---------------------------------------------------------------------------

void ZynGroundStackedLSObjectSettings::UpdatePreview()
{
    Frame::UpdatePreview(*this);
}

void ZynGroundStackedLSObjectSettings::ResetPreviewCamera()
{
    Frame::ResetPreviewCamera(*this);
}

void ZynGroundStackedLSObjectSettings::ClearPreview()
{
    Frame::ClearPreview(*this);
}

void ZynGroundStackedLSObjectSettings::onLeftViewClicked()
{
    // Side views are taken relative to the stack's own toe angle, not the room's axes. A toe of 30
    // gives 120 for the left view and -60 for the right.
    setPreviewAngle(ui->toeAngle->value() + 90.0);
}

void ZynGroundStackedLSObjectSettings::onRightViewClicked()
{
    setPreviewAngle(ui->toeAngle->value() - 90.0);
}

void ZynGroundStackedLSObjectSettings::setPreviewAngle(double angle)
{
    ZynInsertPreviewSupport::RotateCamera(previewObject, previewView, angle);
}

// Rigging status ------------------------------------------------------------------

void ZynGroundStackedLSObjectSettings::UpdateRiggingStatus()
{
    // Bottom element first.
    const ZynLoudSpeakerModel& model = GetElementModel();
    std::vector<ZynLoudSpeakerElement> elements;
    double totalSplay = 0.0;
    // Walks the table from its last row up. Splays of 4, 2 and 0 from the top give elements with
    // 0, 2 and 4 and a total of 6. An empty table gives no elements and a total of 0, and the
    // calculation still runs.
    for (int row = model.rowCount() - 1; row >= 0; --row) {
        const QString name = model.index(row, Column::Model).data(Qt::EditRole).toString();
        const double splay = model.index(row, Column::Splay).data(Qt::EditRole).toDouble();
        // Only the model name and splay are filled in; the centre-line flag, processor and channel
        // are left at neutral values for these temporary elements.
        elements.emplace_back(name, splay, false, QString(), QString());
        totalSplay += splay;
    }

    const ZynSystemLoudSpeakerAnchor anchor = Frame::RiggingAnchor(*this);
    // A reference, so Calculate writes straight into the shared result, and Show below reads the
    // same figures.
    ZynInsertRiggingStatus& status = Results();
    {
        // The calculator lives only for this block; the figures outlast it in status.
        std::unique_ptr<ZynInsertRiggingCalculator> calculator
            = ZynInsertRiggingCalculator::Create(ZynProject::GroundStackedPreview);
        status.Calculate(*calculator, kSystemKind, anchor, elements, 0, 0, ui->relCOGPosLabel, false, true);
    }

    ZynInsertRiggingDisplay::Labels labels = Frame::SummaryLabels(ui, ui->groundEcLabel);
    labels.totalSplay = ui->topBoxAngle;
    ZynInsertRiggingDisplay::Inputs inputs = ZynInsertRiggingDisplay::InputsOf(*ui);
    // Without a bound array the display gets a null system, so the summary can be refreshed before
    // anything is bound.
    inputs.preview = currentArray ? currentArray->GetSystemObject() : nullptr;
    inputs.totalSplay = totalSplay;
    inputs.loudspeakerCount = ZynInsertRiggingDisplay::LoudspeakerRowCount(model);
    ZynInsertRiggingDisplay::Show(labels, status, inputs);
}

void ZynGroundStackedLSObjectSettings::RigcalculatorSlot()
{
    UpdateRiggingStatus();
}
