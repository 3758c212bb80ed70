/*
 * Lets the user put together a ground-stacked loudspeaker system row by row and see it in a
 * preview. The table holds the base in its last row, and the rows above take their choices from
 * the model below them. Changes in the cells and placement fields lead to slots that recalculate.
 * ShowPreview keeps two sets of data, the page's own array, which also marks the preview as built,
 * and a system in the project's preview slot with copied elements; they are dropped separately.
 * Fields show the display unit, while the model works in metres.
 */
#include "dialogs/loudspeakers/insert/ZynGroundStackedLSInsert.h"

#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynUnitManager.h"
#include "main/ZynItemDelegates.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynElementTableHelpers.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include "ui_ZynGroundStackedLSInsert.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <vtkProp.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <memory>

namespace {

using Column = ZynLoudSpeakerModel::Column;

const QString kSystemType = QStringLiteral("Ground Stacked Loudspeaker System");
// The preview has two names: this one goes to the project's add call, and kPreviewArrayName is set
// on the anchor of the array that is put into the slot afterwards.
const QString kPreviewName = QStringLiteral("Ground_Preview");
const QString kPreviewArrayName = QStringLiteral("GROUND_PREVIEW");
const QString kPreviewViewName = QStringLiteral("PreviewForObjectInsert");
// LoadDefaults makes this many rows even when fewer of them can be filled.
constexpr int kDefaultRows = 6;
constexpr int kSystemKind = 5;

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// Shown distance to metres, and back.
double ToMetres()
{
    return ZynUnitManager::DisplayToMetres();
}

double FromMetres()
{
    return ZynUnitManager::MetresToDisplay();
}

// The order is kept, because LoadDefaults takes the first angle as the default choice.
QVariantList AnglesOf(const QList<ZynSplayAngleEntry>& entries)
{
    QVariantList angles;
    for (const ZynSplayAngleEntry& entry : entries)
        angles.append(entry.angle);
    return angles;
}

using ZynInsertPreviewSupport::SystemProps;

} // namespace

// Rigging results --------------------------------------------------------------------

ZynInsertRiggingStatus& ZynGroundStackedLSInsert::GetRiggingStatus()
{
    // Being static, the status is shared by every instance of the page and outlives them all. The
    // figures may therefore stem from another stack until they are calculated again for this one.
    static ZynInsertRiggingStatus status;
    return status;
}

// Construction -----------------------------------------------------------------------

ZynGroundStackedLSInsert::ZynGroundStackedLSInsert(QWidget* parent)
    : ZynLSInsertBase(parent)
    , ui(new Ui_ZynGroundStackedLSInsert)
{
    ui->setupUi(this);
    // A Return meant for the dialog must not press these.
    ui->insertElementGroundStackLS->setAutoDefault(false);
    ui->deleteElementGroundStackLS->setAutoDefault(false);
    nextElementId = 1;

    for (ZynDoubleSpinBox* box :
        { ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->tiltAngle, ui->toeAngle, ui->rollAngle })
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);

    setWindowTitle(QStringLiteral("Insert Loudspeaker"));

    QTableView* table = ui->systemElements_tableWidget;
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    // The destructor detaches this model from the table again.
    table->setModel(&GetElementModel());

    // The delegates get the page as parent, because a view does not take ownership of the
    // delegates set on it.
    auto* modelDelegate = new ComboDelegate(this);
    modelDelegate->setMinimumWidth(165);
    table->setItemDelegateForColumn(ZynLoudSpeakerModel::Model, modelDelegate);
    connect(modelDelegate, &ComboDelegate::valueChanged, this, &ZynGroundStackedLSInsert::SetModels);

    auto* splayDelegate = new ComboWithButtonDelegate(this);
    splayDelegate->setButtonVisible(true);
    splayDelegate->setSuffix(QString(QChar(0x00B0)));
    table->setItemDelegateForColumn(ZynLoudSpeakerModel::Splay, splayDelegate);
    connect(splayDelegate, &ComboDelegate::valueChanged, this, &ZynGroundStackedLSInsert::SetRotation);
    connect(splayDelegate, &ComboWithButtonDelegate::buttonClicked, this,
        &ZynGroundStackedLSInsert::onMultiAssignSplay);

    auto* centreLineDelegate = new SwitchDelegate(this);
    table->setItemDelegateForColumn(ZynLoudSpeakerModel::CenterLine, centreLineDelegate);
    connect(centreLineDelegate, &ButtonDelegate::valueChanged, this,
        &ZynGroundStackedLSInsert::onIndividualCenterlineToggled);

    auto* processorDelegate = new ComboDelegate(this);
    table->setItemDelegateForColumn(ZynLoudSpeakerModel::Processor, processorDelegate);
    connect(processorDelegate, &ComboDelegate::valueChanged, this,
        [this](const QModelIndex& index, const QVariant& value) {
            // The channels on offer depend on the processor, so they are refilled first; the
            // columns are fitted afterwards, when the new texts are in place.
            populateOutputChannels(index, value);
            FitColumns();
        });

    auto* outputDelegate = new ComboWithButtonDelegate(this);
    outputDelegate->setButtonVisible(true);
    table->setItemDelegateForColumn(ZynLoudSpeakerModel::Output, outputDelegate);
    connect(outputDelegate, &ComboWithButtonDelegate::buttonClicked, this,
        &ZynGroundStackedLSInsert::onMultiAssignProcessor);

    ui->groundStackedWidget->setFocusPolicy(Qt::ClickFocus);

    table->verticalHeader()->setDefaultSectionSize(35);
    QHeaderView* header = table->horizontalHeader();
    // Two digits in the ID column: the long base names need the room.
    const std::pair<int, int> fixedColumns[] = { { ZynLoudSpeakerModel::Id, 32 },
        { ZynLoudSpeakerModel::Splay, 88 }, { ZynLoudSpeakerModel::CenterLine, 68 } };
    for (const auto& [column, width] : fixedColumns) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, width);
    }
    // The model column as wide as its longest model; the others share the rest (FitColumns).
    header->setSectionResizeMode(ZynLoudSpeakerModel::Model, QHeaderView::Fixed);
    for (int column : { ZynLoudSpeakerModel::Processor, ZynLoudSpeakerModel::Output })
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    table->setColumnHidden(ZynLoudSpeakerModel::Forces, true);

    // All six placement fields run the same slot, once for each value that changes. Code that sets
    // several of them together should block their signals if it does not want a run in between.
    for (ZynDoubleSpinBox* box :
        { ui->tiltAngle, ui->toeAngle, ui->rollAngle, ui->xRefPos, ui->yRefPos, ui->zRefPos })
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ZynGroundStackedLSInsert::RigcalculatorSlot);
    connect(ui->leftSideView, &QPushButton::clicked, this, &ZynGroundStackedLSInsert::onLeftViewClicked);
    connect(ui->rightSideView, &QPushButton::clicked, this, &ZynGroundStackedLSInsert::onRightViewClicked);

    // Cleared before the first fill and recalculation below, which run while no preview has been
    // built.
    previewArray = nullptr;
    previewView = nullptr;
    toeTabPending = false;
    LoadDefaults();
    UpdateRowLocks();
    RecalculateArray();

    // Tab walks through the position, then roll, tilt and toe. The event filter takes care of the
    // step out of the toe field.
    setTabOrder(ui->xRefPos, ui->yRefPos);
    setTabOrder(ui->yRefPos, ui->zRefPos);
    setTabOrder(ui->zRefPos, ui->rollAngle);
    setTabOrder(ui->rollAngle, ui->tiltAngle);
    setTabOrder(ui->tiltAngle, ui->toeAngle);
    ui->toeAngle->installEventFilter(this);
}

ZynGroundStackedLSInsert::~ZynGroundStackedLSInsert()
{
    // The preview view belongs to the canvas manager: give it back rather
    // than let it go with this page's widgets (the insert widget may live on
    // in the dialog that took it).
    for (QWidget* parent = previewView ? previewView->parentWidget() : nullptr; parent;
         parent = parent->parentWidget()) {
        // The view counts as sitting in this page if the page or its insert widget is among the
        // ancestors. The second test matters once a dialog has taken the insert widget out of the
        // page, as the page is then no longer an ancestor. A view that has moved elsewhere is left
        // alone.
        if (parent == this || parent == ui->groundStackedWidget) {
            previewView->hide();
            previewView->setParent(nullptr);
            break;
        }
    }
    // Must come before ui is deleted, since the table is reached through it.
    ui->systemElements_tableWidget->setModel(nullptr);
    // This frees the struct of pointers, not the widgets, which go with their parents. Nothing
    // after it may use ui, and DeletePreviewObject does not.
    delete ui;
    // The preview's array is this page's own (the project holds copies).
    DeletePreviewObject();
}

// Dialog operations ------------------------------------------------------------------

QWidget* ZynGroundStackedLSInsert::GetInsertWidget()
{
    return ui->groundStackedWidget;
}

QTableView* ZynGroundStackedLSInsert::GetElementTable()
{
    return ui->systemElements_tableWidget;
}

// Null until the applied flag is set, even if insertedArray already holds a pointer.
ZynSystemLoudSpeakerArray* ZynGroundStackedLSInsert::GetInsertedSystem() const
{
    return groundStackedLSApplied ? insertedArray : nullptr;
}

// The values are in the shown unit, not metres. Each field that changes triggers RigcalculatorSlot
// by itself, so a run can see the new x together with the old y and z.
void ZynGroundStackedLSInsert::SetReferencePosition(double x, double y, double z)
{
    ui->xRefPos->setValue(x);
    ui->yRefPos->setValue(y);
    ui->zRefPos->setValue(z);
}

bool ZynGroundStackedLSInsert::IsInsideAxisLimits()
{
    const ZynModelViewAxisLimits* limits = ZynModelViewAxisLimits::GetInstance();
    // Without a limits object there is nothing to violate, so every position is accepted.
    if (!limits)
        return true;
    const double f = ToMetres();
    return limits->IsPointInsideLimits(
        ui->xRefPos->value() * f, ui->yRefPos->value() * f, ui->zRefPos->value() * f);
}

// The name is empty when no project is active.
QString ZynGroundStackedLSInsert::GetDefaultSystemName()
{
    const ZynProject* project = ActiveProject();
    return project ? project->GetNextSystemName(kSystemKind) : QString();
}

void ZynGroundStackedLSInsert::RefreshModelList()
{
    RefreshBaseModelOptions();
}

// Fills the stack from the bottom up, because the choices for a row depend on the model below it.
// With six rows, element 0 lands in row 5 and element 5 in row 0. The first option is taken as the
// default each time.
void ZynGroundStackedLSInsert::LoadDefaults()
{
    const ZynProject* project = ActiveProject();
    if (!project)
        return;
    nextElementId = 1;
    ZynLoudSpeakerModel& table = GetElementModel();
    // A reload starts from empty rows: rows above an early stop stay empty.
    table.setRowCount(0);
    table.setRowCount(kDefaultRows);

    const QStringList processors
        = QStringList { ZynLSArraySettings::kSelectProcessor } + project->GetSignalProcessorNames(false);
    // Entry 0 is the placeholder, so entry 1 is the first real processor. With no processors in
    // the project, the placeholder itself is chosen; the channel is picked in the same way.
    const QString processor = processors.size() > 1 ? processors[1] : ZynLSArraySettings::kSelectProcessor;
    const QStringList channels = GetOutputChannelOptions(project, processor);
    const QString channel = channels.size() > 1 ? channels[1] : ZynLSArraySettings::kSelectChannel;

    const auto set = [&table](int row, int column, const QVariant& value, int role = Qt::EditRole) {
        table.setData(table.index(row, column), value, role);
    };

    QString below;
    for (int element = 0; element < kDefaultRows; ++element) {
        const int row = kDefaultRows - 1 - element;
        QStringList models;
        if (element == 0) {
            models = ZynProductNames::GetGroundStackProducts();
        } else if (const ZynRigConstraints* belowConstraints
            = ZynRigConstraintsRegistry::GetRigConstraints(below)) {
            models = belowConstraints->GetGroundStackCompatibleProducts();
        }
        // Empty when nothing is offered for standing on the model below, or when that model has no
        // constraints. The stack ends there.
        if (models.isEmpty())
            break;
        const QString model = models.first();

        set(row, ZynLoudSpeakerModel::Id, element, ZynSettingsModel::SpeakerIndex);
        set(row, ZynLoudSpeakerModel::Id, QString::number(nextElementId));
        set(row, ZynLoudSpeakerModel::Model, models, ZynSettingsModel::Options);
        set(row, ZynLoudSpeakerModel::Model, model);
        const ZynRigConstraints* constraints = ZynRigConstraintsRegistry::GetRigConstraints(model);
        // Neither the splay angles nor the grid flag can be read without constraints, so the fill
        // ends with this row.
        if (!constraints)
            break;

        QVariantList splays;
        // The base gets no angles and an empty splay cell. The element directly on it has fixed
        // choices: -2, -5 and -8 degrees for the two named models, with -2 as default, and 0 for
        // others. From element 2 upwards the angles come from the constraints of the row's own
        // model, looked up by the model below.
        if (element == 1) {
            if (model == QLatin1String("TAMSIN") || model == QLatin1String("TAMSIN-M80"))
                splays = { -2.0, -5.0, -8.0 };
            else
                splays = { 0.0 };
        } else if (element > 1) {
            splays = AnglesOf(constraints->GetGroundStackSplayAngles().value(below));
        }
        set(row, ZynLoudSpeakerModel::Splay, splays, ZynSettingsModel::Options);
        set(row, ZynLoudSpeakerModel::Splay, splays.isEmpty() ? QVariant() : splays.first());
        set(row, ZynLoudSpeakerModel::CenterLine, true);
        set(row, ZynLoudSpeakerModel::Processor, processors, ZynSettingsModel::Options);
        set(row, ZynLoudSpeakerModel::Processor, processor);
        set(row, ZynLoudSpeakerModel::Output, channels, ZynSettingsModel::Options);
        set(row, ZynLoudSpeakerModel::Output, channel);
        SetElementRowLocked(row, constraints->IsGrid());
        // A grid shows the current number without using it up. With a grid as the base, the base
        // and the loudspeaker on it both show 1 and the next loudspeaker shows 2. The SpeakerIndex
        // role, by contrast, counts every row from 0.
        if (!constraints->IsGrid())
            ++nextElementId;
        below = model;
    }
}

void ZynGroundStackedLSInsert::RefreshBaseModelOptions()
{
    if (!ActiveProject())
        return;
    ZynLoudSpeakerModel& table = GetElementModel();
    if (table.rowCount() == 0)
        return;
    // The base is the last row, the only one whose choices come straight from the product list.
    const QModelIndex cell = table.index(table.rowCount() - 1, ZynLoudSpeakerModel::Model);
    const QStringList products = ZynProductNames::GetGroundStackProducts();
    QString model = table.data(cell, Qt::DisplayRole).toString();
    // A base model that is not on offer gives way to the first product. If the list is empty,
    // value(0) yields an empty string instead of reading out of range.
    if (!products.contains(model, Qt::CaseSensitive))
        model = products.value(0);
    table.setData(cell, model, Qt::EditRole);
    table.setData(cell, products, ZynSettingsModel::Options);
    // SetModels is connected to the delegate's signal, which a setData call from here does not
    // send, so it is called directly.
    SetModels(cell, model);
}

// Reference point --------------------------------------------------------------------

void ZynGroundStackedLSInsert::on_frontRefPt_clicked(bool checked)
{
    OnReferencePointClicked(checked, ZYN_ANCHOR_FRONT_CENTER_BOTTOM);
}

void ZynGroundStackedLSInsert::on_rearRefPt_clicked(bool checked)
{
    OnReferencePointClicked(checked, ZYN_ANCHOR_REAR_CENTER_BOTTOM);
}

// The point argument serves only to recognise a click on the anchor point already in use, where
// nothing has to change. For the real update, UpdateReferencePointUI reads the buttons itself.
void ZynGroundStackedLSInsert::OnReferencePointClicked(bool checked, int point)
{
    ZynSystemObject* preview = PreviewSystem();
    if (!preview)
        return;
    const ZynSystemLoudSpeakerArray* array = preview->GetLoudSpeakerArray();
    if (checked && array && array->GetAnchor()->GetAnchorPoint() == point)
        return;
    UpdateReferencePointUI();
}

void ZynGroundStackedLSInsert::UpdateReferencePointUI()
{
    ZynSystemObject* preview = PreviewSystem();
    if (!preview)
        return;
    const int point
        = ui->rearRefPt->isChecked() ? ZYN_ANCHOR_REAR_CENTER_BOTTOM : ZYN_ANCHOR_FRONT_CENTER_BOTTOM;
    // The anchor point is set first and the coordinates are read from the anchor afterwards, so
    // the fields show the position that belongs to the new point.
    preview->SetAnchorPoint(point, std::nullopt, true);
    const ZynSystemLoudSpeakerArray* array = preview->GetLoudSpeakerArray();
    if (!array)
        return;
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    const double g = FromMetres();
    // Without the blockers, each setValue could run RigcalculatorSlot while the other fields still
    // hold the old position. They lift by themselves at the end of the method.
    const QSignalBlocker blockX(ui->xRefPos);
    const QSignalBlocker blockY(ui->yRefPos);
    const QSignalBlocker blockZ(ui->zRefPos);
    ui->xRefPos->setValue(anchor->GetX() * g);
    ui->yRefPos->setValue(anchor->GetY() * g);
    ui->zRefPos->setValue(anchor->GetZ() * g);
}

void ZynGroundStackedLSInsert::SetPreviewLayer()
{
    ZynProject* project = ActiveProject();
    if (!project || !project->GetLayerManager())
        return;
    ZynLayerManager* layers = project->GetLayerManager();
    const ZynLayer* named = layers->GetLayerByName(GetLayerName().toStdString());
    // The lookup by name is held as const, but SetLayer needs a layer it may change, so the same
    // layer is fetched again by its GUID.
    ZynLayer* layer = named ? layers->GetLayerByGuid(named->GetGUID()) : nullptr;
    ZynSystemObject* preview = PreviewSystem();
    if (preview && layer) {
        preview->SetLayer(layer);
        const ZynColour colour = layer->GetColour();
        bool centreLinesRebuilt = false;
        for (vtkProp* prop : SystemProps(preview)) {
            auto* actor = ZynActor::SafeDownCast(prop);
            if (!actor)
                continue;
            // Actors that do not follow the layer keep their own colour.
            if (actor->GetFollowsLayerColour())
                actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
            // The rebuild works on the whole system, so the flag limits it to once per call, at
            // the first system part found.
            if (actor->GetActorKind() == ZynActor::SystemPart && !centreLinesRebuilt) {
                preview->UpdateCenteralLines();
                centreLinesRebuilt = true;
            }
        }
    }
    if (previewView)
        previewView->Render();
}

// Moves the focus out of the toe field in two steps. The first Tab event there, press or release,
// is swallowed and only sets toeTabPending; the next one moves the focus to widget_11 and clears
// the flag. After a click into the field these are the press and release of one keystroke. When
// Tab led into the field, the release of that key can be the first step, and the next press the
// second.
bool ZynGroundStackedLSInsert::eventFilter(QObject* watched, QEvent* event)
{
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // The event type is tested first, so the cast is applied to key events only.
    if (!keyEvent || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Tab)
        return ZynLSInsertBase::eventFilter(watched, event);
    if (toeTabPending) {
        ui->widget_11->setFocus(Qt::OtherFocusReason);
        toeTabPending = false;
        return true;
    }
    if (watched == ui->toeAngle) {
        toeTabPending = true;
        return true;
    }
    return ZynLSInsertBase::eventFilter(watched, event);
}

// Preview ----------------------------------------------------------------------------

ZynSystemObject* ZynGroundStackedLSInsert::PreviewSystem() const
{
    // Null when no project is active, when the slot is empty or when its object is not a system,
    // so callers have to check the result.
    const ZynProject* project = ActiveProject();
    return project
        ? dynamic_cast<ZynSystemObject*>(project->GetPreviewObject(ZynProject::GroundStackedPreview))
        : nullptr;
}

// Builds in a fixed order: the page's own array, the system added to the project, the array record
// for that system, then placement and display settings, and last the view. The view is optional,
// and the steps that need it are skipped when there is none.
void ZynGroundStackedLSInsert::ShowPreview()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;

    // An existing array means that the preview was built, so only the view goes back into the
    // layout. DeletePreviewObject has to clear the array before a new build.
    if (previewArray) {
        ZynInsertPreviewSupport::Reattach(previewView, ui->verticalLayout_11, PreviewSystem());
        return;
    }

    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> modelCounts;
    ReadElementsFromTable(elements, modelCounts);
    const QString systemName = GetSystemName();
    const QString layerName = GetLayerName();
    // Both names are needed; leaving here keeps previewArray null, so the next call tries again.
    if (systemName.isEmpty() || layerName.isEmpty())
        return;
    const ZynLayer* layer = project->GetLayerManager()
        ? project->GetLayerManager()->GetLayerByName(layerName.toStdString())
        : nullptr;
    const QString layerGuid = layer ? layer->GetGUID() : QString();
    const double f = ToMetres();
    const double x = ui->xRefPos->value() * f;
    const double y = ui->yRefPos->value() * f;
    const double z = ui->zRefPos->value() * f;
    const double tilt = ui->tiltAngle->value();
    const double toe = ui->toeAngle->value();
    const double roll = ui->rollAngle->value();
    const bool centreLine = ui->centreLine->isChecked();
    // Each array takes over its own anchor, so every call makes a new one with the same placement
    // and only the name differs.
    const auto makeAnchor = [&](const QString& name) {
        return std::make_unique<ZynSystemLoudSpeakerAnchor>(
            name, kSystemType, x, y, z, tilt, toe, roll, centreLine, true, 0, 0);
    };

    // A preview left behind by an earlier build would be lost: remove it.
    RemovePreviewObject();

    // The elements are moved into this array, so the code below reads them from previewArray and
    // no longer from the local list.
    previewArray = new ZynGroundLoudSpeakerArray(makeAnchor(systemName),
        std::make_unique<ZynLineArrayData>(
            ui->frontRefPt->isChecked(), ui->topBoxAngle->text().toDouble(), layerGuid),
        std::move(elements), modelCounts);

    QStringList models;
    QList<bool> centreLines;
    QList<double> splays;
    for (const ZynLoudSpeakerElement& element : previewArray->GetElements()) {
        models.append(element.GetModel());
        centreLines.append(element.IsCenterLine());
        // The add call gets the angle with its sign reversed: an element at -2 is passed as 2.
        splays.append(-element.GetSplayAngle());
    }
    const double position[3] = { x, y, z };
    // The order here is roll, tilt, toe, unlike the tilt, toe, roll of the anchor's constructor.
    const double rotation[3] = { roll, tilt, toe };
    // The add call gets the centre of gravity in millimetres but the position in metres: a cogX of
    // 0.5 goes in as 500.
    const double mm = ZynUnitManager::GetUnitFactor(ZYN_METERS, ZYN_MILLIMETERS, ZYN_UNIT_DISTANCE);
    const ZynInsertRiggingStatus& rigging = GetRiggingStatus();
    bool addToLayer = true;
    if (!project->AddGSLoudSpeaker(position, rotation, models, splays, layerName.toStdString(), true,
            kPreviewName, centreLine, centreLines, rigging.cogX * mm, rigging.cogY * mm, rigging.cogZ * mm,
            {}, true, addToLayer, 0, false, false)) {
        // Refused (a locked or drawing layer): the next page switch builds again.
        delete previewArray;
        // Has to be null again, or the check at the top would take the preview for built and never
        // retry.
        previewArray = nullptr;
        return;
    }

    // The record gets its own copy of the elements, because previewArray stays with the page and
    // is freed separately.
    std::vector<ZynLoudSpeakerElement> copies = previewArray->GetElements();
    auto record = std::make_unique<ZynSystemLoudSpeakerArray>(
        makeAnchor(kPreviewName), std::move(copies), previewArray->GetModelCounts());
    record->GetAnchor()->SetName(kPreviewArrayName);

    ZynSystemObject* preview = PreviewSystem();
    if (!preview)
        return;
    // Released into a plain pointer, as the array is still needed further down after the system
    // has received it.
    ZynSystemLoudSpeakerArray* array = record.release();
    preview->SetLoudSpeakerArray(array);

    // The view is looked up by name once and then kept. It can remain null, which is why each
    // later use is guarded.
    if (!previewView) {
        if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
            previewView = canvas->GetPreview(kPreviewViewName);
    }
    if (previewView) {
        ui->verticalLayout_11->addWidget(previewView);
        // Clears whatever was last drawn in this view, so that only the new preview appears in it.
        previewView->GetRenderer()->RemoveAllViewProps();
        previewView->show();
    }

    // Without a view the list stays empty, and the system is updated all the same.
    QList<vtkRenderWindowInteractor*> interactors;
    if (previewView)
        interactors.append(previewView->interactor());
    preview->Update(interactors, true);

    // Written after Update, so the orientation and anchor point steps below start from the typed
    // position in metres.
    array->GetAnchor()->SetX(x);
    array->GetAnchor()->SetY(y);
    array->GetAnchor()->SetZ(z);

    // The project's display switches walk its layers only: set the preview's own.
    ZynInsertPreviewSupport::ApplyDisplaySettings(*project, *preview);

    preview->ApplyAnchorOrientation();
    preview->UpdateCenteralLines();

    const int anchorPoint
        = ui->rearRefPt->isChecked() ? ZYN_ANCHOR_REAR_CENTER_BOTTOM : ZYN_ANCHOR_FRONT_CENTER_BOTTOM;
    // Applied after the coordinates are set, and before the markers, which are given the same
    // anchor point.
    preview->SetAnchorPoint(anchorPoint, std::nullopt, true);

    ZynInsertPreviewSupport::UpdateMarkers(*project, *preview, anchorPoint);

    if (previewView) {
        vtkRenderer* renderer = previewView->GetRenderer();
        // The props are collected last, after the centre lines and markers have been updated, so
        // the renderer gets the parts as they stand now.
        for (vtkProp* prop : SystemProps(preview))
            renderer->AddViewProp(prop);
        previewView->Render();
    }
}

void ZynGroundStackedLSInsert::ResetPreviewCamera()
{
    ZynInsertPreviewSupport::ResetCamera(PreviewSystem(), previewView);
}

void ZynGroundStackedLSInsert::setPreviewAngle(double angle)
{
    ZynInsertPreviewSupport::RotateCamera(PreviewSystem(), previewView, angle);
}

void ZynGroundStackedLSInsert::onLeftViewClicked()
{
    // The angle is measured from the toe angle, so the view turns with the array: a toe of 30
    // gives 120 here and -60 for the right side.
    setPreviewAngle(ui->toeAngle->value() + 90.0);
}

void ZynGroundStackedLSInsert::onRightViewClicked()
{
    setPreviewAngle(ui->toeAngle->value() - 90.0);
}

void ZynGroundStackedLSInsert::on_refresh_clicked()
{
    ResetPreviewCamera();
}

// Takes the system out of the view and the project but leaves previewArray as it is. It does
// nothing when the slot is empty, so ShowPreview can call it before every build.
void ZynGroundStackedLSInsert::RemovePreviewObject()
{
    ZynProject* project = ActiveProject();
    ZynSystemObject* preview = PreviewSystem();
    if (!project || !preview)
        return;
    // The props leave the renderer before the system is deleted, because the renderer holds its
    // own references and would go on drawing them.
    if (previewView) {
        vtkRenderer* renderer = previewView->GetRenderer();
        for (vtkProp* prop : SystemProps(preview))
            renderer->RemoveViewProp(prop);
    }
    // The slot is emptied before the delete, so the project is not left pointing at a deleted
    // system.
    project->SetPreviewObject(ZynProject::GroundStackedPreview, nullptr);
    delete preview;
    if (previewView)
        previewView->Render();
}

void ZynGroundStackedLSInsert::DeletePreviewObject()
{
    // Deleting a null pointer does nothing, so this may be called repeatedly. Setting it to null
    // afterwards is what lets ShowPreview build again.
    delete previewArray;
    previewArray = nullptr;
}

// Element table, rigging status, insert and apply ------------------------------------------

void ZynGroundStackedLSInsert::SetRotation()
{
    // The delegate's index and value are not taken; the slot recalculates the whole array instead
    // of a single row.
    RecalculateArray();
}

void ZynGroundStackedLSInsert::onIndividualCenterlineToggled()
{
    // As with the splay angle, one changed switch leads to a recalculation of the whole array.
    RecalculateArray();
}
