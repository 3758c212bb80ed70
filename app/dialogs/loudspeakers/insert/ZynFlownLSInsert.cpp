/*
 * Runs the insert page for flown loudspeaker arrays: a table of elements with a grid on top,
 * placement fields and a preview. The constructor attaches the element model and its column
 * delegates, then fills the rows through LoadDefaults. Edits in a cell come back as delegate
 * signals, and edits of the placement fields as valueChanged; both lead to handlers that
 * recalculate the array or its rigging. The product chosen in one row limits what the next row
 * offers, so rows are filled from top to bottom. The project's application mode decides which
 * grids and frames can be chosen.
 */
#include "dialogs/loudspeakers/insert/ZynFlownLSInsert.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynPullBackWidget.h"
#include "dialogs/loudspeakers/insert/ZynInsertPageSupport.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "main/ZynItemDelegates.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "ui_ZynFlownLSInsert.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

using Column = ZynLoudSpeakerModel::Column;

// Both names are compared with the text of the model column, so they must match the product names
// character for character.
const QString kPullBackFrame = QStringLiteral("NYST-TAMSIN");
const QString kWxt = QStringLiteral("BRASK-WXT");
// Row 0 for the grid and twelve rows below it.
constexpr int kDefaultRows = 13;

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

} // namespace

ZynFlownLSInsert::ZynFlownLSInsert(QWidget* host)
    : ZynLSInsertBase(host)
    , ui(new Ui_ZynFlownLSInsert)
{
    // The on_..._clicked and on_..._currentIndexChanged handlers have no connect call in the
    // constructor; setupUi ties them to widgets by object name, so a renamed widget loses its
    // handler.
    ui->setupUi(this);

    for (ZynCustomComboBox* combo : { ui->refPointscomboBox, ui->pickUpPointscomboBox }) {
        auto* delegate = new ZynComboBoxDelegate;
        delegate->setParent(combo);
        combo->setItemDelegate(delegate);
    }

    // In a dialog, an auto-default button can be triggered by Enter. Switching this off keeps
    // Enter in a field from adding or deleting an element.
    ui->insertElementFlownLS->setAutoDefault(false);
    ui->deleteElementFlownLS->setAutoDefault(false);
    ui->pullBackWidget->hide();
    m_elementCounter = 1;
    for (ZynDoubleSpinBox* box :
        { ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->tiltAngle, ui->toeAngle, ui->rollAngle })
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);

    setWindowTitle(tr("Insert Loudspeaker"));

    QTableView* table = ui->systemElements_tableWidget;
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    // The model goes in before the per-column settings below, because the header has no sections
    // to size or hide until a model supplies columns.
    table->setModel(&GetElementModel());
    CreateDelegates();

    ui->flownInsertWidget->setFocusPolicy(Qt::ClickFocus);

    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(35);
    QHeaderView* header = table->horizontalHeader();
    // The call without a column applies to all sections, so it must precede the fixed ones or it
    // would undo them. The visible fixed columns take 41 + 88 + 68 = 197 pixels, and the stretched
    // ones share the rest.
    header->setSectionResizeMode(QHeaderView::Stretch);
    const std::pair<int, int> fixedWidths[]
        = { { Column::Id, 41 }, { Column::Splay, 88 }, { Column::CenterLine, 68 }, { Column::Forces, 45 } };
    for (const auto& [column, width] : fixedWidths) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        table->setColumnWidth(column, width);
    }
    table->setColumnHidden(Column::Forces, true);

    for (ZynDoubleSpinBox* box :
        { ui->tiltAngle, ui->toeAngle, ui->rollAngle, ui->xRefPos, ui->yRefPos, ui->zRefPos })
        connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &ZynFlownLSInsert::RigcalculatorSlot);
    connect(ui->leftSideView, &QPushButton::clicked, this, &ZynFlownLSInsert::onLeftViewClicked);
    connect(ui->rightSideView, &QPushButton::clicked, this, &ZynFlownLSInsert::onRightViewClicked);

    // Runs after the model and delegates are in place, as it writes straight into the model the
    // table shows.
    LoadDefaults();

    m_previewArray.reset();
    m_riggingBusy = false;
    m_tabWrap = false;

    setTabOrder(ui->xRefPos, ui->yRefPos);
    setTabOrder(ui->yRefPos, ui->zRefPos);
    setTabOrder(ui->zRefPos, ui->rollAngle);
    setTabOrder(ui->rollAngle, ui->tiltAngle);
    setTabOrder(ui->tiltAngle, ui->toeAngle);
    // toeAngle ends the Tab chain set above, so leaving it with Tab is handled in eventFilter.
    ui->toeAngle->installEventFilter(this);
}

ZynFlownLSInsert::~ZynFlownLSInsert()
{
    // The preview view is the canvas manager's: it must not go with the form.
    ZynInsertPreviewSupport::ReleaseView(m_previewView, this);
    // The view may be parented to the page or to the insert widget, so it is released from both
    // before the child widgets are destroyed.
    ZynInsertPreviewSupport::ReleaseView(m_previewView, ui->flownInsertWidget);
    // The table does not own the element model; detaching it leaves the view no pointer to the
    // model during the rest of the teardown.
    ui->systemElements_tableWidget->setModel(nullptr);
    // Frees only the structure of pointers; the widgets themselves are children of the page and go
    // with it.
    delete ui;
}

void ZynFlownLSInsert::CreateDelegates()
{
    // The view does not take ownership of column delegates, so each gets the page as parent and
    // lives as long as it does.
    QTableView* table = ui->systemElements_tableWidget;

    auto* model = new ComboDelegate(this);
    model->setMinimumWidth(140);
    table->setItemDelegateForColumn(Column::Model, model);
    connect(model, &ComboDelegate::valueChanged, this,
        [this](const QModelIndex& index, const QVariant& value, int) { SetModels(index, value); });

    auto* splay = new ComboWithButtonDelegate(this);
    splay->setButtonVisible(true);
    splay->setSuffix(QStringLiteral("\u00B0"));
    table->setItemDelegateForColumn(Column::Splay, splay);
    // SetRotation takes no arguments; Qt drops those of the signal.
    connect(splay, &ComboDelegate::valueChanged, this, &ZynFlownLSInsert::SetRotation);
    connect(splay, &ComboWithButtonDelegate::buttonClicked, this, &ZynFlownLSInsert::onMultiAssignSplay);

    table->setItemDelegateForColumn(Column::Forces, new ImageDelegate(this));

    auto* centreLine = new SwitchDelegate(this);
    table->setItemDelegateForColumn(Column::CenterLine, centreLine);
    connect(
        centreLine, &ButtonDelegate::valueChanged, this, &ZynFlownLSInsert::onIndividualCenterlineToggled);

    auto* processor = new ComboDelegate(this);
    table->setItemDelegateForColumn(Column::Processor, processor);
    // A new processor changes which channels exist, so the row's output cell is filled again from
    // here.
    connect(processor, &ComboDelegate::valueChanged, this,
        [this](
            const QModelIndex& index, const QVariant& value, int) { populateOutputChannels(index, value); });

    auto* output = new ComboWithButtonDelegate(this);
    output->setButtonVisible(true);
    table->setItemDelegateForColumn(Column::Output, output);
    // Only the button is connected: choosing another channel in the cell calls no handler of this
    // page.
    connect(output, &ComboWithButtonDelegate::buttonClicked, this, &ZynFlownLSInsert::onMultiAssignProcessor);
}

int ZynFlownLSInsert::ActiveMode()
{
    ZynProject* project = ActiveProject();
    // Without a project the mode is -1, which matches no real mode test: FilterModelList then
    // drops the pull-back frame and its panel stays hidden.
    return project ? project->GetSettings()->applicationMode : -1;
}

// Defaults ------------------------------------------------------------------------

void ZynFlownLSInsert::LoadDefaults()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    // The registry has to be ready before the loop looks up constraints by product name.
    ZynRigConstraintsRegistry::Initialize();
    ZynLoudSpeakerModel& model = GetElementModel();
    m_elementCounter = 1;
    model.setRowCount(kDefaultRows);

    QStringList processors { ZynLSArraySettings::kSelectProcessor };
    processors += project->GetSignalProcessorNames(false);
    // Entry 0 is the prompt. With at least one processor in the project the list has two or more
    // entries and index 1 picks the first real one; otherwise the prompt is the default. The
    // channels below follow the same rule.
    const QString defaultProcessor = processors.value(processors.size() > 1 ? 1 : 0);
    QStringList channels { ZynLSArraySettings::kSelectChannel };
    if (ZynDeviceConfigurationSettings* settings = project->GetSignalProcessor(defaultProcessor))
        channels += settings->GetOutputChannelNames();
    const QString defaultChannel = channels.value(channels.size() > 1 ? 1 : 0);

    const auto set = [&model](int row, int column, const QVariant& value, int role = Qt::EditRole) {
        model.setData(model.index(row, column), value, role);
    };
    const int mode = project->GetSettings()->applicationMode;
    // Carries the constraints of the row above. Row 0 offers the grids of the mode, and each later
    // row offers what the product above accepts in a flown array, so the order of the rows
    // matters.
    const ZynRigConstraints* previous = nullptr;
    for (int row = 0; row < kDefaultRows; ++row) {
        QStringList models;
        if (row == 0)
            models = ZynProductNames::GetGridNames(mode);
        else
            models = FilterModelList(previous ? previous->GetFlownCompatibleProducts() : QStringList());
        const QString name = models.value(0);
        const ZynRigConstraints* constraints = ZynRigConstraintsRegistry::GetRigConstraints(name);
        // A product without constraints ends the fill: the remaining rows keep what setRowCount
        // gave them, and the panel update at the end is not reached. Row 0 may go on without
        // constraints, so later uses test the pointer.
        if (row > 0 && !constraints)
            return;

        set(row, Column::Id, row, ZynSettingsModel::SpeakerIndex);
        set(row, Column::Id, QString::number(m_elementCounter));
        set(row, Column::Model, QVariant(models), ZynSettingsModel::Options);
        set(row, Column::Model, name);
        set(row, Column::CenterLine, true);
        // The grid has no splay, processor or channel. Values and options are both cleared, so
        // nothing from an earlier fill stays in the row.
        if (row == 0) {
            set(row, Column::Splay, QVariant());
            set(row, Column::Processor, QVariant());
            set(row, Column::Processor, QVariantList(), ZynSettingsModel::Options);
            set(row, Column::Output, QVariant());
            set(row, Column::Output, QVariantList(), ZynSettingsModel::Options);
        } else {
            QVariantList angles;
            // The table is keyed by product name; the first angle listed for this product becomes
            // the default.
            const ZynSplayAngleTable table = constraints->GetFlownSplayAngles();
            for (const ZynSplayAngleEntry& entry : table.value(name))
                angles.append(entry.angle);
            set(row, Column::Splay, angles, ZynSettingsModel::Options);
            // A model without angles under its own name keeps no splay.
            set(row, Column::Splay, angles.isEmpty() ? QVariant() : angles.first());
            set(row, Column::Processor, QVariant(processors), ZynSettingsModel::Options);
            set(row, Column::Processor, defaultProcessor);
            set(row, Column::Output, QVariant(channels), ZynSettingsModel::Options);
            set(row, Column::Output, defaultChannel);
        }
        const bool accessory = constraints && constraints->IsGrid();
        // The number is written before it is raised, and grids do not raise it. With a grid in row
        // 0 and speakers below, row 0 and row 1 both get 1, row 2 gets 2 and row 12 gets 12.
        if (!accessory)
            ++m_elementCounter;
        SetElementRowLocked(row, accessory);
        previous = constraints;
    }
    updatePullBackVisibility();
}

void ZynFlownLSInsert::ApplyProjectMode(int mode)
{
    // Both combos return to fixed entries in every mode, and an index that really changes also
    // runs UpdateRiggingStatus. Only the reference point can be chosen again, in modes 0 and 1;
    // the pick-up point stays locked.
    ui->refPointscomboBox->setCurrentIndex(1);
    ui->refPointscomboBox->setEnabled(false);
    ui->pickUpPointscomboBox->setCurrentIndex(3);
    ui->pickUpPointscomboBox->setEnabled(false);
    if (mode == 0 || mode == 1)
        ui->refPointscomboBox->setEnabled(true);
}

QString ZynFlownLSInsert::GetDefaultSystemName()
{
    ZynProject* project = ActiveProject();
    return project ? project->GetNextSystemName(ZYN_INVENTORY_FLOWN_ARRAY) : QString();
}

void ZynFlownLSInsert::RefreshGridOptions()
{
    ZynProject* project = ActiveProject();
    ZynLoudSpeakerModel& model = GetElementModel();
    if (!project || model.rowCount() == 0)
        return;
    const QStringList grids = ZynProductNames::GetGridNames(project->GetSettings()->applicationMode);
    const QModelIndex cell = model.index(0, Column::Model);
    QString name = cell.data(Qt::EditRole).toString();
    // A grid the mode still offers is kept; otherwise the first of the new list replaces it.
    if (!grids.contains(name))
        name = grids.value(0);
    model.setData(cell, name, Qt::EditRole);
    model.setData(cell, QVariant(grids), ZynSettingsModel::Options);
    // Writing to the model does not pass through the column delegate, whose signal normally calls
    // SetModels, so it is called here by hand.
    SetModels(cell, name);
}

// Model lists -----------------------------------------------------------------------

QStringList ZynFlownLSInsert::FilterModelList(QStringList models)
{
    // The pull-back frame is offered in mode 0 only; in other modes each occurrence is removed
    // from the copied list.
    if (ActiveMode() != 0 && !models.isEmpty())
        models.removeAll(kPullBackFrame);
    return models;
}

int ZynFlownLSInsert::CountWxtElements() const
{
    const ZynLoudSpeakerModel& model = GetElementModel();
    int count = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, Column::Model).data(Qt::DisplayRole).toString() == kWxt)
            ++count;
    }
    return count;
}

void ZynFlownLSInsert::StoreSplayAngles()
{
    const ZynLoudSpeakerModel& model = GetElementModel();
    // One entry is kept per row, so the list index equals the row. A cell without an angle, such
    // as the grid's, is stored as 0 to keep the later rows aligned.
    m_storedSplayAngles.clear();
    for (int row = 0; row < model.rowCount(); ++row)
        m_storedSplayAngles.append(model.index(row, Column::Splay).data(Qt::EditRole).toDouble());
}

void ZynFlownLSInsert::RestoreSplayAngles()
{
    ZynLoudSpeakerModel& model = GetElementModel();
    // Bounded by both sizes: rows added since the angles were stored keep their present angle, and
    // stored angles of removed rows are ignored.
    for (int row = 0; row < model.rowCount() && row < m_storedSplayAngles.size(); ++row) {
        const QModelIndex cell = model.index(row, Column::Splay);
        const QVariantList options = cell.data(ZynSettingsModel::Options).toList();
        // Rows that offer no angles, such as the grid, are left untouched instead of receiving the
        // stored 0.
        if (options.isEmpty())
            continue;
        const double stored = m_storedSplayAngles.at(row);
        bool offered = false;
        // Exact comparison suits values that were themselves picked from such a list. A stored 2
        // is kept when the options are 0, 1 and 2; with 0 and 4 it is not offered, and
        // getAlternativeSplayAngle supplies the value.
        for (const QVariant& option : options)
            offered = offered || option.toDouble() == stored;
        model.setData(
            cell, offered ? stored : ZynCommonUtils::getAlternativeSplayAngle(stored, options), Qt::EditRole);
    }
}

void ZynFlownLSInsert::updatePullBackVisibility()
{
    bool show = false;
    if (ActiveMode() == 0) {
        const ZynLoudSpeakerModel& model = GetElementModel();
        // Stops at the first row holding the frame; one is enough to show the panel.
        for (int row = 0; row < model.rowCount() && !show; ++row)
            show = model.index(row, Column::Model).data(Qt::EditRole).toString() == kPullBackFrame;
    }
    ui->pullBackWidget->setVisible(show);
}

// Reference point -------------------------------------------------------------------

void ZynFlownLSInsert::UpdateReferencePointUI()
{
    // Only the rear button is read: if it is not checked, the front point is meant.
    ZynInsertPageSupport::ApplyReferencePoint(ZynInsertPageSupport::PreviewSystem(ZynProject::FlownPreview),
        ui->rearRefPt->isChecked(), ui->xRefPos, ui->yRefPos, ui->zRefPos);
}

void ZynFlownLSInsert::ReferencePointClicked(bool checked, int anchorPoint)
{
    // Both radio buttons come through here with their own anchor point, and the fields are
    // rewritten only when the helper reports a need.
    if (ZynInsertPageSupport::ReferencePointNeedsUpdate(checked, ZynProject::FlownPreview, anchorPoint))
        UpdateReferencePointUI();
}

void ZynFlownLSInsert::on_frontRefPt_clicked(bool checked)
{
    ReferencePointClicked(checked, ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER);
}

void ZynFlownLSInsert::on_rearRefPt_clicked(bool checked)
{
    ReferencePointClicked(checked, ZYN_ANCHOR_REAR_OF_LOUDSPEAKER);
}

// Host operations -------------------------------------------------------------------

QWidget* ZynFlownLSInsert::GetInsertWidget()
{
    return ui->flownInsertWidget;
}

void ZynFlownLSInsert::SetReferencePosition(double x, double y, double z)
{
    // Each setValue that changes its box emits valueChanged and so calls RigcalculatorSlot. A move
    // on all three axes calls it three times, the first time with the old y and z still in place.
    ui->xRefPos->setValue(x);
    ui->yRefPos->setValue(y);
    ui->zRefPos->setValue(z);
}

bool ZynFlownLSInsert::IsInsideAxisLimits()
{
    return ZynInsertPageSupport::IsInsideAxisLimits(ui->xRefPos, ui->yRefPos, ui->zRefPos);
}

QTableView* ZynFlownLSInsert::GetElementTable()
{
    return ui->systemElements_tableWidget;
}

bool ZynFlownLSInsert::eventFilter(QObject* watched, QEvent* event)
{
    // The Tab handling comes first, and an event it consumes never reaches the base class;
    // everything else does.
    return ZynInsertPageSupport::FilterPanTab(m_tabWrap, watched, event, ui->toeAngle, ui->widget_36)
        || ZynLSInsertBase::eventFilter(watched, event);
}

void ZynFlownLSInsert::on_pickUpPointscomboBox_currentIndexChanged(int)
{
    // The index is ignored here and in the reference point handler below; both only ask for a new
    // rigging status.
    UpdateRiggingStatus();
}

void ZynFlownLSInsert::on_refPointscomboBox_currentIndexChanged(int)
{
    UpdateRiggingStatus();
}

void ZynFlownLSInsert::SetRotation()
{
    // No cell is passed on: one changed splay recalculates the whole array, not just its row.
    RecalculateArray();
}

void ZynFlownLSInsert::SetModelForPreview() { }

void ZynFlownLSInsert::SetLayers(int)
{
    UpdateRiggingStatus();
}

void ZynFlownLSInsert::on_refresh_clicked()
{
    ResetPreviewCamera();
}

void ZynFlownLSInsert::onIndividualCenterlineToggled(const QModelIndex&, bool)
{
    // As with a splay change, the toggled cell is not used and the whole array is recalculated.
    RecalculateArray();
}
