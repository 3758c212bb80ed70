// The ground-stacked page's Apply, OK, Revert and Cancel: the composed stack
// inserted as a system of the active project, later Applies rewriting that
// system, and the page restored from the system or from its preview record.
#include "dialogs/loudspeakers/insert/ZynGroundStackedLSInsert.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynArrayInsertSteps.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynGroundStackedLSInsert.h"
#include "view3d/ZynCanvasManager.h"

#include <algorithm>
#include <memory>

namespace {

using Column = ZynLoudSpeakerModel::Column;

// This text has two uses: the anchor stores it as the system type, and both the insert and the
// rename path refuse it as a system name.
const QString kSystemType = QStringLiteral("Ground Stacked Loudspeaker System");

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

void Warn(const QString& text, const QString& title = QString())
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, title, -1);
}

void LogInsertion(const QString& name)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_GENERAL, QStringLiteral("Inserted Ground stacked Loudspeaker: ") + name);
}

double MetresToMillimetres()
{
    return ZynUnitManager::GetUnitFactor(ZYN_METERS, ZYN_MILLIMETERS, ZYN_UNIT_DISTANCE);
}

// Called only once a change is certain to go ahead, after the name check of a rewrite or after the
// project has accepted a new system, so a refused Apply keeps the pressure map. Without a canvas
// it does nothing.
void ClearPredictionResults()
{
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->ClearPressureMap(true);
}

} // namespace

// Gives one list of splay choices per element, bottom element first, with the sign opposite to the
// table's. Rows offering {1, 2} and then {3, 5} come out as {{-3, -5}, {-1, -2}}. Index i must
// mean the same element here as in the model and splay lists of InsertLoudspeakerSystem, so the
// row order of the two loops has to stay the same.
QList<QList<double>> ZynGroundStackedLSInsert::NegatedSplayOptions() const
{
    const ZynLoudSpeakerModel& model = GetElementModel();
    QList<QList<double>> options;
    for (int row = model.rowCount() - 1; row >= 0; --row) {
        QList<double> values;
        for (const QVariant& value : model.index(row, Column::Splay).data(ZynSettingsModel::Options).toList())
            values << -value.toDouble();
        options << values;
    }
    return options;
}

void ZynGroundStackedLSInsert::onApply()
{
    ApplyOrAccept(false);
}

void ZynGroundStackedLSInsert::onAccept()
{
    ApplyOrAccept(true);
}

// Shared by Apply and OK. The first Apply that succeeds inserts a system and ties the page to it
// through groundStackedLSApplied and insertedArray; later calls rewrite that system in place. OK
// does the same work, then drops the tie and closes the page. A position outside the limits stops
// both before anything is written.
void ZynGroundStackedLSInsert::ApplyOrAccept(bool accept)
{
    if (!IsInsideAxisLimits()) {
        Warn(QStringLiteral("Insert position is outside Model View Axis Limits"),
            QStringLiteral("Insert loudspeaker error"));
        ui->xRefPos->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!groundStackedLSApplied || !insertedArray) {
        InsertLoudspeakerSystem(!accept);
        return;
    }

    const ZynInsertRiggingStatus& status = GetRiggingStatus();
    const double mm = MetresToMillimetres();
    // Taken by value now, because status refers to the page's own state and SetCog runs only at
    // the end, after the rewrite and the rebuild.
    const double cog[3] = { status.cogX * mm, status.cogY * mm, status.cogZ * mm };
    const QString name = GetSystemName();
    // Read before ApplyToInsertedSystem overwrites the anchor's name: AcceptInsertedName compares
    // the field with it and falls back to it.
    insertedSystemName = insertedArray->GetAnchor()->GetName();
    if (accept)
        LogInsertion(insertedSystemName);
    // A refused name ends the whole call. Layer, elements and angles stay unwritten, and the page
    // remains open even on OK.
    if (!AcceptInsertedName(name))
        return;
    // The rewrite goes ahead: the prediction no longer matches the system.
    ClearPredictionResults();
    MoveLoudSpeakerTodifferentLayer();
    ApplyToInsertedSystem();

    // A record without a system object still announces its name, with an empty GUID, but there is
    // then nothing to rebuild.
    ZynSystemObject* system = insertedArray->GetSystemObject();
    emit GroundStackSpeakerNameChanged(system ? system->GetGUID() : QString(), name);
    emit LoudspeakerUpdatedFromObjSettingsGS(insertedArray);
    emit UpdateApplySettingsGS();
    if (system) {
        // The build takes no arguments and works from what ApplyToInsertedSystem has stored, so it
        // must come after it. Centre lines and centre of gravity follow the new geometry.
        system->BuildGroundStackedArray();
        system->RefreshCenterLines();
        system->SetCog(cog[0], cog[1], cog[2]);
        emit ModelsChangedUpdateGS(insertedArray);
    }
    // OK lets go of the system without deleting it, since insertedArray belongs to its system
    // object. previewArray is the page's own and is deleted here.
    if (accept) {
        groundStackedLSApplied = false;
        delete previewArray;
        previewArray = nullptr;
        insertedArray = nullptr;
        emit GroundStackedLSCancel();
    }
}

// Decides whether a rewrite may use the name in the field. An unchanged name passes at once, so
// the system's own entry in the project cannot be taken for a clash. Each refusal emits the old
// name again so that the field can go back to it, and an accepted new name is emitted as well.
bool ZynGroundStackedLSInsert::AcceptInsertedName(const QString& name)
{
    if (name == insertedSystemName)
        return true;
    if (name.isEmpty()) {
        emit LoudSpeakerNameChanged(insertedSystemName);
        return false;
    }
    if (name == kSystemType) {
        Warn(QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type"));
        emit LoudSpeakerNameChanged(insertedSystemName);
        return false;
    }
    // Without an active project the name cannot be shown to be unique, so it is refused just like
    // a duplicate.
    ZynProject* project = ActiveProject();
    if (!project || !project->IsNameUnique(name, ZYN_INVENTORY_GROUND_STACKED_ARRAY, true)) {
        emit LoudSpeakerNameChanged(insertedSystemName);
        return false;
    }
    emit LoudSpeakerNameChanged(name);
    return true;
}

// Builds a record from the table and the fields, registers it, has the system added and then hands
// the record over. The name, layer and preview checks come before InsertGroundArray, so a refusal
// there leaves nothing registered. stayOpen decides whether the page keeps hold of the new system
// for later Applies or closes.
void ZynGroundStackedLSInsert::InsertLoudspeakerSystem(bool stayOpen)
{
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> modelCounts;
    ReadElementsFromTable(elements, modelCounts);
    const QString name = GetSystemName();
    const QString layerName = GetLayerName();
    LogInsertion(name);

    // Offers the preview record's name in place of a refused one. Without a preview record the
    // typed name stays.
    const auto showPreviewName = [this] {
        if (previewArray)
            emit LoudSpeakerNameChanged(previewArray->GetAnchor()->GetName());
    };
    // Name and layer are reported separately: a page lacking both gives two warnings, while a
    // missing layer alone leaves the name field untouched.
    if (name.isEmpty() || layerName.isEmpty() || name == kSystemType) {
        if (name.isEmpty() || name == kSystemType) {
            Warn(name.isEmpty() ? QStringLiteral("Loudspeaker name cannot be empty")
                                : QStringLiteral("Loudspeaker name cannot be the same as loudspeaker type"));
            showPreviewName();
        }
        if (layerName.isEmpty())
            Warn(QStringLiteral("At least one layer should be unlocked"));
        return;
    }
    ZynProject* project = ActiveProject();
    if (!project || !project->IsNameUnique(name, ZYN_INVENTORY_GROUND_STACKED_ARRAY, true)) {
        showPreviewName();
        return;
    }
    ZynSystemObject* preview = PreviewSystem();
    const ZynSystemLoudSpeakerArray* previewRecord = preview ? preview->GetLoudSpeakerArray() : nullptr;
    if (!previewRecord)
        return;
    // The combo offers the project's layers only; one gone meanwhile builds nothing.
    const ZynLayer* layer = project->GetLayerManager()
        ? project->GetLayerManager()->GetLayerByName(layerName.toStdString())
        : nullptr;
    if (!layer)
        return;

    // The reference point as the preview placed it.
    const ZynSystemLoudSpeakerAnchor* previewAnchor = previewRecord->GetAnchor();
    // Taken from the anchor, which is in metres, and not from the spin boxes, which hold display
    // units.
    const double position[3] = { previewAnchor->GetX(), previewAnchor->GetY(), previewAnchor->GetZ() };
    const int anchorPoint = AnchorPoint();
    // Kept here until the project accepts the system, which then owns it.
    auto record = std::make_unique<ZynGroundLoudSpeakerArray>(
        std::make_unique<ZynSystemLoudSpeakerAnchor>(name, kSystemType, position[0], position[1], position[2],
            ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(),
            ui->centreLine->isChecked(), true, 0, 0),
        std::make_unique<ZynLineArrayData>(
            ui->frontRefPt->isChecked(), ui->topBoxAngle->text().toDouble(), layer->GetGUID()),
        std::move(elements), modelCounts);
    // Borrowed from record. It stays usable after release() below, which gives up ownership
    // without destroying anything.
    ZynSystemLoudSpeakerAnchor* anchor = record->GetAnchor();
    const ZynInsertRiggingStatus& status = GetRiggingStatus();
    anchor->SetCurrentDraw100(status.summary.current100);
    anchor->SetCurrentDraw115(status.summary.current115);
    anchor->SetCurrentDraw230(status.summary.current230);
    // The same index goes into call.anchorPoint, so the record and the built system agree on which
    // point of the stack the position describes.
    anchor->SetAnchorPoint(anchorPoint);

    // Table lists, bottom element first.
    const ZynLoudSpeakerModel& model = GetElementModel();
    QStringList models;
    QList<double> splays;
    QList<bool> centreLines;
    // The rows run from top to bottom, hence the backward loop: three rows are read as 2, 1, 0,
    // and a table splay of 4 is stored as -4. The three lists are parallel and must grow together.
    for (int row = model.rowCount() - 1; row >= 0; --row) {
        models << model.index(row, Column::Model).data(Qt::EditRole).toString();
        splays << -model.index(row, Column::Splay).data(Qt::EditRole).toDouble();
        centreLines << model.index(row, Column::CenterLine).data(Qt::EditRole).toBool();
    }

    ZynInsertPreviewSupport::AddCall call;
    std::copy(position, position + 3, call.position);
    // The order here is roll, tilt, toe, unlike the anchor's constructor, which takes tilt, toe,
    // roll.
    call.rotation[0] = ui->rollAngle->value();
    call.rotation[1] = ui->tiltAngle->value();
    call.rotation[2] = ui->toeAngle->value();
    call.models = models;
    call.splayAngles = splays;
    call.layerName = layerName.toStdString();
    call.name = name;
    call.anchorCentreLine = ui->centreLine->isChecked();
    call.centreLines = centreLines;
    const double mm = MetresToMillimetres();
    call.cog[0] = status.cogX * mm;
    call.cog[1] = status.cogY * mm;
    call.cog[2] = status.cogZ * mm;
    call.splayOptions = NegatedSplayOptions();
    call.isPreview = false;
    call.addToLayer = true;
    call.anchorPoint = anchorPoint;
    call.systemKind = 1;

    // Has to come before Add, whose arguments carry the name but not the record; the project is
    // what links the two.
    project->InsertGroundArray(record.get());
    const bool added = ZynInsertPreviewSupport::Add(*project, call);
    // On a refusal record still owns the array and destroys it on return, so no project entry may
    // outlive it.
    if (!added) {
        // The project's refusals after its checks take the entry out
        // themselves; its early ones do not.
        project->RemoveSystemName(name, 1, false);
        ui->xRefPos->setFocus(Qt::OtherFocusReason);
        return;
    }
    ZynGroundLoudSpeakerArray* inserted = record.release(); // owned by its system object
    insertedArray = inserted;
    ClearPredictionResults();

    ZynSystemObject* system = inserted->GetSystemObject();
    const ZynProjectSettings* settings = project->GetSettings();
    emit groundLoudspeakerInserted(anchor->GetName(), system ? system->GetGUID() : QString(),
        layer->IsVisible(), ZYN_INVENTORY_GROUND_STACKED_ARRAY);
    // The project's current display settings are applied again so that the new system's lines and
    // markers follow them too.
    project->SetCenterLineVisibility(settings->centreLinesVisible);
    project->SetFrontRPMarkerVisibility(settings->frontRPmarkerVisible);
    project->SetRearRPMarkerVisibility(settings->rearRPmarkerVisible);
    project->SetBaseRPMarkerVisibility(settings->baseRPmarkerVisible);
    project->SetCogLineVisibility(settings->cogLineVisible);
    emit updateLStransform(name);
    emit ElectricalConsumptionValueChangedGS(settings->voltageConsumed);
    if (system) {
        project->AddPickedObject(system->GetGUID(), true);
        project->HighlightPickedObjects(true);
    }
    // The flag sends the next Apply down the rewriting path and makes onRevert read this system
    // instead of the preview record.
    if (stayOpen) {
        groundStackedLSApplied = true;
    } else {
        insertedArray = nullptr;
        emit GroundStackedLSCancel();
    }
}

void ZynGroundStackedLSInsert::MoveLoudSpeakerTodifferentLayer()
{
    ZynProject* project = ActiveProject();
    if (!project || !insertedArray || !project->GetLayerManager())
        return;
    ZynLayerManager* layers = project->GetLayerManager();
    // Read before SetLayerId replaces it: both the source layer lookup and the undo entry need the
    // old id.
    const QString oldId = insertedArray->GetKindData()->GetLayerId();
    const ZynLayer* named = layers->GetLayerByName(GetLayerName().toStdString());
    // A layer name the project no longer knows leaves the system where it is.
    if (!named)
        return;
    const QString newId = named->GetGUID();
    insertedArray->SetLayerId(newId);

    ZynSystemObject* system = insertedArray->GetSystemObject();
    ZynLayer* from = layers->GetLayerByGuid(oldId);
    ZynLayer* to = layers->GetLayerByGuid(newId);
    if (!system || !from || !to)
        return;
    // Also for the same layer: one undo step per Apply.
    layers->MoveObjectToLayer(system, from, to);
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
    emit LoudspeakerLayerChanged(to->GetName());
    if (ZynActionExecution* actions = project->GetActionExecution())
        actions->RecordObjectLayerChange(system, oldId, newId);
}

// Writes the page into the inserted record but builds no geometry, which ApplyOrAccept does
// afterwards. The name is stored unchecked, so AcceptInsertedName must have passed it first.
void ZynGroundStackedLSInsert::ApplyToInsertedSystem()
{
    ZynGroundLoudSpeakerArray* array = insertedArray;
    if (!array)
        return;
    WriteArrayFromPage(*array);
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    anchor->SetName(GetSystemName());
    // The fields show the chosen reference point: the anchor takes it too, or
    // the rebuild would put the stack's other corner there.
    anchor->SetAnchorPoint(AnchorPoint());

    ZynLineArrayData* data = array->GetKindData();
    data->SetFrontReference(ui->frontRefPt->isChecked());
    data->SetBoxAngle(ui->topBoxAngle->text().toDouble());
    if (ZynProject* project = ActiveProject())
        emit ElectricalConsumptionValueChangedGS(project->GetSettings()->voltageConsumed);

    // Replaced along with the elements, so that a changed number of rows does not leave the object
    // with one list per former row.
    if (ZynSystemObject* system = array->GetSystemObject())
        system->AllowedSplays() = NegatedSplayOptions();
    ZynArrayInsertSteps::AnchorAnglesToObject(*array);
}

// Goes back to the last applied state once an Apply has succeeded, and to the preview record
// before that.
void ZynGroundStackedLSInsert::onRevert()
{
    ZynGroundLoudSpeakerArray* source
        = groundStackedLSApplied && insertedArray ? insertedArray : previewArray;
    ZynProject* project = ActiveProject();
    if (!source || !project)
        return;
    if (project->GetLayerManager())
        SetLayerName(project->GetLayerManager()->GetLayerNameByGuid(source->GetKindData()->GetLayerId()));

    const ZynSystemLoudSpeakerAnchor* anchor = source->GetAnchor();
    // Anchors hold metres and the fields display units: with feet shown, g is about 3.28 and x = 2
    // appears as 6.56.
    const double g = ZynUnitManager::MetresToDisplay();
    // Copies: the placement slot below may rebuild what the source points to.
    const double x = anchor->GetX(), y = anchor->GetY(), z = anchor->GetZ();
    const double roll = anchor->GetRoll(), toe = anchor->GetToe(), tilt = anchor->GetTilt();
    const bool centreLine = anchor->IsCenterLine();
    const QString name = anchor->GetName();
    const bool front = source->GetKindData()->IsFrontReference();
    const std::vector<ZynLoudSpeakerElement> elements = source->GetElements();

    ui->xRefPos->setValue(x * g);
    ui->yRefPos->setValue(y * g);
    ui->zRefPos->setValue(z * g);
    ui->rollAngle->setValue(roll);
    ui->toeAngle->setValue(toe);
    ui->tiltAngle->setValue(tilt);
    ui->centreLine->setChecked(centreLine);
    emit LoudSpeakerNameChanged(name);

    // Both off, then one on: the pair is exclusive.
    for (QRadioButton* button : { ui->frontRefPt, ui->rearRefPt }) {
        // Qt does not let the checked button of an exclusive group be unchecked from code, so the
        // rule is lifted for the moment of clearing.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    (front ? ui->frontRefPt : ui->rearRefPt)->setChecked(true);

    // The table is refilled first so that the rigging status and the recalculation see the
    // restored elements.
    RestoreElementTable(int(elements.size()), elements);
    UpdateRiggingStatus();
    RecalculateArray();
}

// Forgets an inserted system but leaves it in the project: Cancel after an Apply does not undo
// that Apply.
void ZynGroundStackedLSInsert::onCancel()
{
    groundStackedLSApplied = false;
    delete previewArray;
    previewArray = nullptr;
    insertedArray = nullptr;
    emit GroundStackedLSCancel();
}
