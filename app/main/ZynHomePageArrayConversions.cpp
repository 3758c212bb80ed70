// The main window's array conversions: a gradient subwoofer array becomes a
// flown system with front- and rear-facing subwoofers, and flown,
// ground-stacked, gradient and point-source arrays become one individual
// loudspeaker per element.
#include "main/ZynHomePage.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynConstants.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraints.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSpeakerPhysicalData.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"

#include <vtkTransform.h>

#include <QSet>

#include <algorithm>
#include <memory>

namespace {

// The facing variants a gradient grid carries; `copySplay` keeps each
// subwoofer's own splay angle.
struct GradientGrid
{
    // Model names given to the odd and even positions behind the grid: position 1 takes front, 2
    // rear, 3 front.
    QString front;
    QString rear;
    // When false, BuildGradientElementList writes a splay of 0.0 for the subwoofers; the grid
    // element itself is copied whole in either case.
    bool copySplay;
};

// Matches the grid by its exact model name and fills `out` only on a match. On false `out` keeps
// what it held, so a caller must not read it; `copySplay` would then still be uninitialised in a
// freshly declared GradientGrid.
bool LookUpGradientGrid(const QString& grid, GradientGrid& out)
{
    if (grid == kProduct_VRAK_530)
        out = { kProduct_530_SUBRA_front_facing, kProduct_530_SUBRA_rear_facing, true };
    else if (grid == kProduct_VRAK_970)
        out = { kProduct_970_SUBRA_front_facing, kProduct_970_SUBRA_rear_facing, true };
    else if (grid == kProduct_HARL_TAMSIN_420_420_forward)
        out = { kProduct_420_SUBRA_front_facing, kProduct_420_SUBRA_rear_facing, false };
    else if (grid == kProduct_HARL_PELTO_TOVA_310_310_forward)
        out = { kProduct_310_SUBRA_front_facing, kProduct_310_SUBRA_rear_facing, false };
    else if (grid == kProduct_HARL_Sorrel_forward)
        out = { QString(), QString(), false };
    else
        return false;
    return true;
}

} // namespace

// Turns a gradient list, grid first, into the element list of a flown array and counts each model
// in `models`. Both outputs are appended to, so the caller passes them in empty. An empty source
// or an unknown grid adds nothing, which ConvertGradientToFlown takes as a refusal.
void ZynHomePage::BuildGradientElementList(const std::vector<ZynLoudSpeakerElement>& source,
    std::vector<ZynLoudSpeakerElement>& elements, QMap<QString, int>& models)
{
    if (source.empty())
        return;
    GradientGrid grid;
    if (!LookUpGradientGrid(source.front().GetModel(), grid))
        return;
    // Grows with each skipped position below, so that `i` can run past the source size while `s`
    // still stops at the last source element.
    int n = int(source.size());
    // Six or more subwoofers behind the grid hang in groups of three, each
    // group starting the front/rear pattern again.
    const bool grouped = n == 7 || n == 10 || n == 13 || n == 16;
    // Positions passed over so far. `i` decides front or rear, and `s = i - skipped` is the
    // element read from the source.
    int skipped = 0;
    for (int i = 0; i < n; ++i) {
        int s = i - skipped;
        // Skips one position at each group border so that a group starts on an odd `i`, which
        // means front. With 7 elements, positions 1, 2, 3 give front, rear, front; at i == 4 the
        // skip makes i 5 and s 4, so source elements 4, 5, 6 again give front, rear, front.
        // Without it element 4 would be a rear one. Later groups start at source elements 7, 10
        // and 13.
        if (grouped && (i == 4 || s == 7 || s == 10 || s == 13)) {
            ++skipped;
            // Raising the limit along with `i` keeps the last elements: a source of 10 ends with n
            // == 12 after two skips, and i == 11 reads source element 9.
            ++n;
            ++i;
            s = i - skipped;
        }
        const ZynLoudSpeakerElement& from = source[size_t(s)];
        // The grid keeps its own model, splay and outputs; the subwoofers after it change model
        // but keep centre line, processor and output channel.
        if (i == 0) {
            elements.push_back(from);
        } else {
            const QString model = i % 2 == 1 ? grid.front : grid.rear;
            elements.emplace_back(model, grid.copySplay ? from.GetSplayAngle() : 0.0, from.IsCenterLine(),
                from.GetProcessorName(), from.GetOutputChannelName());
        }
        // Counted from the element just added, so the key is the new facing variant and not the
        // source model; a first occurrence starts from 0.
        models[elements.back().GetModel()] += 1;
    }
}

// Maps the facing and slot variants of a subwoofer to its plain model, for example
// kProduct_530_SUBRA_rear_facing to kProduct_530_SUBRA. A model that isn't listed comes back
// unchanged, so full-range loudspeakers pass through. A new variant has to be added here, or it
// would keep its facing name as an individual loudspeaker.
QString ZynHomePage::ReducedModelName(const QString& model)
{
    // Built once, on the first call, and only read afterwards.
    static const QMap<QString, QString> reductions = [] {
        QMap<QString, QString> map;
        for (const QString& name : { kProduct_530_SUBRA_front_facing, kProduct_530_SUBRA_rear_facing })
            map.insert(name, kProduct_530_SUBRA);
        for (const QString& name : { kProduct_MAXSUBRA_front_facing, kProduct_MAXSUBRA_rear_facing })
            map.insert(name, kProduct_MAXSUBRA);
        for (const QString& name : { kProduct_970_SUBRA_front_facing, kProduct_970_SUBRA_rear_facing })
            map.insert(name, kProduct_970_SUBRA);
        for (const QString& name :
            { kProduct_310_SUBRA_front_facing, kProduct_310_SUBRA_front_facing_CADDO_Forward,
                kProduct_310_SUBRA_rear_facing, kProduct_310_SUBRA_front_facing_middle_slot,
                kProduct_310_SUBRA_front_facing_middle_slot_CADDO_forward,
                kProduct_310_SUBRA_rear_facing_middle_slot })
            map.insert(name, kProduct_310_SUBRA);
        for (const QString& name : { kProduct_420_SUBRA_front_facing_TAMSIN_forward,
                 kProduct_420_SUBRA_front_facing, kProduct_420_SUBRA_rear_facing })
            map.insert(name, kProduct_420_SUBRA);
        return map;
    }();
    return reductions.value(model, model);
}

namespace {

void warn(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, QString(), -1);
}

void succeed(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_SUCCESS, text, QString(), -1);
}

// Accessories (grids, frames) have no individual form and are left out.
bool convertsToIndividual(const ZynLoudSpeakerElement& element)
{
    // A model for which the registry has no constraints is treated like an accessory.
    // ConvertToIndividual asks this both when it checks names and when it builds, so the two loops
    // leave out the same elements.
    const ZynRigConstraints* rig = ZynRigConstraintsRegistry::GetRigConstraints(element.GetModel());
    return rig && !rig->IsGrid();
}

// The index follows the order in which ConvertToIndividual stores the values: 0 for the 100
// setter, 1 for 115, 2 for 230. A model without rig constraints counts as 0.0.
double currentDraw(const QString& model, int index)
{
    const ZynRigConstraints* rig = ZynRigConstraintsRegistry::GetRigConstraints(model);
    return rig ? rig->GetCurrentDraw(index) : 0.0;
}

} // namespace

// Pushes the stored visibility flags through the project once more, so that systems built by a
// conversion show the same centre lines, markers and centre of gravity lines as the settings ask
// for.
void ZynHomePage::ReapplySystemDisplaySettings()
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    const ZynProjectSettings* settings = project->GetSettings();
    project->SetCenterLineVisibility(settings->centreLinesVisible);
    project->SetFrontRPMarkerVisibility(settings->frontRPmarkerVisible);
    project->SetRearRPMarkerVisibility(settings->rearRPmarkerVisible);
    project->SetBaseRPMarkerVisibility(settings->baseRPmarkerVisible);
    project->SetCogLineVisibility(settings->cogLineVisible);
}

// Deletes the source system and then its inventory entry. It is called only once the replacements
// exist, since nothing here can be undone.
void ZynHomePage::RemoveConvertedSource(const QString& name, ZYN_INVENTORY_TYPE kind)
{
    ZynSystemLoudSpeakerArray* array
        = m_activeProject ? m_activeProject->GetArrayMap(kind).value(name) : nullptr;
    ZynSystemObject* object = array ? array->GetSystemObject() : nullptr;
    // The GUID is copied out before the deletion, because the object can't be asked for it
    // afterwards. If there is no object the GUID stays empty and the inventory is left alone.
    const QString guid = object ? object->GetGUID() : QString();
    RemoveSystemObject(name);
    if (!guid.isEmpty())
        removeLoudspeakerFromInventoryAndExpSettings(guid, name, kind);
}

// Works out the new element list and checks that it can be hung before CreateFlownFromGradient
// changes the project. An unknown name returns without a message.
void ZynHomePage::ConvertGradientToFlown(const QString& name)
{
    ZynProject* project = m_activeProject;
    const ZynSystemLoudSpeakerArray* gradient
        = project ? project->GetArrayMap(ZYN_INVENTORY_GRADIENT_ARRAY).value(name) : nullptr;
    if (!gradient)
        return;
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> models;
    BuildGradientElementList(gradient->GetElements(), elements, models);
    // A grid without facing variants gives elements without a model: nothing
    // could be hung from them, so the gradient array stays as it is.
    const bool unnamed = std::any_of(elements.begin(), elements.end(),
        [](const ZynLoudSpeakerElement& element) { return element.GetModel().isEmpty(); });
    if (elements.empty() || unnamed) {
        warn(QStringLiteral("N/A"));
        return;
    }
    CreateFlownFromGradient(std::move(elements), std::move(models), name);
}

// Builds the flown array beside the gradient one and removes the gradient only after the new
// system stands. An early return therefore leaves the source in place, and after InsertFlownArray
// it must also take the new name out again.
void ZynHomePage::CreateFlownFromGradient(
    std::vector<ZynLoudSpeakerElement> elements, QMap<QString, int> models, const QString& name)
{
    ZynProject* project = m_activeProject;
    auto* gradient = project ? dynamic_cast<ZynGradientLoudSpeakerArray*>(
                         project->GetArrayMap(ZYN_INVENTORY_GRADIENT_ARRAY).value(name))
                             : nullptr;
    if (!gradient || !gradient->GetAnchor()) {
        warn(QStringLiteral("Loudspeaker array not found"));
        return;
    }
    // The conversion records no undo action (the history is cleared on
    // success) and so leaves the modified flag as it was.
    const ZynActionRecordingBlocker blocker(project->GetActionExecution());
    const QString newName = name + QStringLiteral("_Converted");
    // An existing system of that name would be replaced in the maps: refuse.
    if (!project->IsNameUnique(newName, ZYN_INVENTORY_FLOWN_ARRAY, true))
        return;
    // This anchor and the kind data belong to the gradient array and are read until the new system
    // is built. They must not be used after RemoveConvertedSource near the end.
    const ZynSystemLoudSpeakerAnchor* source = gradient->GetAnchor();
    const ZynGradientArrayData* sourceData = gradient->GetKindData();

    // 2. A rear-referenced array hangs from the rear of its cabinets.
    double offset[3] = { 0.0, 0.0, 0.0 };
    int anchorPoint = 0;
    // With a front reference the offset stays zero and the new anchor sits exactly where the old
    // one did.
    if (!sourceData->IsFrontReference()) {
        anchorPoint = ZYN_ANCHOR_REAR_OF_LOUDSPEAKER;
        ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
        // Held to the end of this block, because `physical` points into the shared store and its
        // depth is read further down.
        const ZynSpeakerDataStore::ReadGuard guard(store);
        const ZynSpeakerPhysicalData* physical = gradient->GetElements().empty()
            ? nullptr
            : store->GetPhysicalData(gradient->GetElements().front().GetModel());
        ZynSystemObject* object = gradient->GetSystemObject();
        if (physical && object && object->GetTransform()) {
            double point[3];
            object->GetReferencePosition(point);
            // The step back is made in the object's own coordinates, before the transform, so it
            // follows the array's rotation. A Depth of 800 moves the point by 0.8 along the local
            // x axis.
            point[0] += physical->Depth / 1000.0;
            double world[3];
            object->GetTransform()->TransformPoint(point, world);
            // Kept as a difference from the old anchor; adding it to the source position below
            // gives the transformed point again. Without physical data or a transform it stays
            // zero.
            offset[0] = world[0] - source->GetX();
            offset[1] = world[1] - source->GetY();
            offset[2] = world[2] - source->GetZ();
        }
    }

    // 3-5.
    auto data
        = std::make_unique<ZynLineArrayData>(sourceData->IsFrontReference(), 0.0, sourceData->GetLayerId());
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(newName, QStringLiteral("Flown Loudspeaker System"),
            source->GetX() + offset[0], source->GetY() + offset[1], source->GetZ() + offset[2],
            source->GetTilt(), source->GetToe(), source->GetRoll(), source->IsCenterLine(), true, 0, 0);
    anchor->SetCurrentDraw100(source->GetCurrentDraw100());
    anchor->SetCurrentDraw115(source->GetCurrentDraw115());
    anchor->SetCurrentDraw230(source->GetCurrentDraw230());
    anchor->SetFactorOfSafety(0);
    anchor->SetPickUpPoint(0);
    anchor->SetAnchorPoint(anchorPoint);
    // Position is read back from the new anchor, offset included, while `anchor` still owns it;
    // the pointer is moved into the array below and is null from then on.
    const double position[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    // The order here is roll, tilt, toe, whereas the anchor constructor above takes tilt, toe,
    // roll. Swapping them would turn the array about the wrong axes.
    const double rotation[3] = { source->GetRoll(), source->GetTilt(), source->GetToe() };
    const bool centreLine = source->IsCenterLine();

    // 6.
    QStringList modelNames;
    QList<double> splayAngles;
    QList<bool> centreLineFlags;
    QList<QList<double>> splayOptions;
    for (size_t i = 0; i < elements.size(); ++i) {
        modelNames << elements[i].GetModel();
        // The splay passed to the scene is zero for every element; the angle copied from the
        // gradient array stays in the element itself.
        splayAngles << 0.0;
        // The grid at index 0 gets no centre line, whatever its own flag says.
        centreLineFlags << (i == 0 ? false : elements[i].IsCenterLine());
        splayOptions << QList<double> { 0.0 };
    }
    auto flown = std::make_unique<ZynFlownLoudSpeakerArray>(
        std::move(anchor), std::move(data), std::move(elements), models);
    // The project now holds a plain pointer while `flown` still owns the array. Each failure path
    // below has to remove the name before returning, or the map would point to an array destroyed
    // with `flown`.
    project->InsertFlownArray(flown.get());

    // 7. Rigging lengths in millimetres.
    double lengths[3] = { 0.0, 0.0, 0.0 };
    project->RunRiggingCalculation(lengths, source);
    const double toMillimetres = ZynUnitManager::GetUnitFactor(2, 0, ZYN_UNIT_DISTANCE);
    for (double& length : lengths)
        length *= toMillimetres;

    // 8. The new entry goes again when the layer is missing, as when the
    // system cannot be built.
    ZynLayerManager* layers = project->GetLayerManager();
    // The layer is looked up by GUID to get its name, and by name to get the layer, as
    // AddLoudSpeaker takes the name. A missing manager or an empty name ends in the same null
    // `layer`.
    const QString layerName = layers ? layers->GetLayerNameByGuid(sourceData->GetLayerId()) : QString();
    ZynLayer* layer
        = layers && !layerName.isEmpty() ? layers->GetLayerByName(layerName.toStdString()) : nullptr;
    if (!layer) {
        project->RemoveSystemName(newName, 0, false);
        warn(QStringLiteral("Layer Not found"));
        return;
    }

    // 9-10. The source already stands on the layer: no hidden-layer question.
    bool addToLayer = true;
    const bool added = project->AddLoudSpeaker(position, rotation, modelNames, splayAngles,
        layerName.toStdString(), true, newName, centreLine, centreLineFlags, lengths[0], lengths[1],
        lengths[2], splayOptions, false, anchorPoint, 0, false, addToLayer, false, true);
    ZynSystemObject* system = flown->GetSystemObject();
    // Both are needed: without a scene object nothing would take over the array, so `flown` must
    // keep it and destroy it on return.
    if (!added || !system) {
        project->RemoveSystemName(newName, 0, false);
        warn(QStringLiteral("N/A"));
        return;
    }
    flown.release(); // its scene object owns it

    // 11.
    AddLoudSpeakerToInventory(newName, system->GetGUID(), layer->IsVisible(), ZYN_INVENTORY_FLOWN_ARRAY);
    ReapplySystemDisplaySettings();
    RemoveConvertedSource(name, ZYN_INVENTORY_GRADIENT_ARRAY);
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
    EnablePredictButton(true);
    UpdateLsTransform(newName);
    const ZynSystemLoudSpeakerArray* converted
        = project->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value(newName);
    // The new system becomes the picked one, looked up afresh by its name.
    if (converted && converted->GetSystemObject()) {
        project->AddPickedObject(converted->GetSystemObject()->GetGUID(), true);
        project->HighlightPickedObjects(true);
    }
    // Older undo steps could refer to the gradient array, whose removal was not recorded, so none
    // of them may remain.
    if (ZynActionExecution* actions = project->GetActionExecution())
        actions->GetHistory().Clear();
    succeed(QStringLiteral("Converted gradient to flown"));
}

// The three lists run parallel to the array's elements, accessories included: entry i belongs to
// element i. A grid at index 0 therefore needs its entries too, even though they go unused.
void ZynHomePage::ConvertFlownToIndividual(const QString& name, const QList<QVector3D>& positions,
    const QStringList& names, const QList<QVector3D>& rotations)
{
    ConvertToIndividual(ZYN_INVENTORY_FLOWN_ARRAY, name, positions, names, rotations);
}

void ZynHomePage::ConvertGroundStackedToIndividual(const QString& name, const QList<QVector3D>& positions,
    const QStringList& names, const QList<QVector3D>& rotations)
{
    ConvertToIndividual(ZYN_INVENTORY_GROUND_STACKED_ARRAY, name, positions, names, rotations);
}

void ZynHomePage::ConvertGradientToIndividual(const QString& name, const QList<QVector3D>& positions,
    const QStringList& names, const QList<QVector3D>& rotations)
{
    ConvertToIndividual(ZYN_INVENTORY_GRADIENT_ARRAY, name, positions, names, rotations);
}

void ZynHomePage::ConvertPointSourceToIndividual(const QString& name, const QList<QVector3D>& positions,
    const QStringList& names, const QList<QVector3D>& rotations)
{
    ConvertToIndividual(ZYN_INVENTORY_POINT_SOURCE_ARRAY, name, positions, names, rotations);
}

// Every element is converted before anything of the source goes: when one
// cannot be built, the new loudspeakers are taken out again and the source
// array and the undo history stay.
void ZynHomePage::ConvertToIndividual(ZYN_INVENTORY_TYPE kind, const QString& name,
    const QList<QVector3D>& positions, const QStringList& names, const QList<QVector3D>& rotations)
{
    ZynProject* project = m_activeProject;
    const ZynSystemLoudSpeakerArray* source = project ? project->GetArrayMap(kind).value(name) : nullptr;
    if (!source || !source->GetKindData()) {
        warn(QStringLiteral("Loudspeaker array not found"));
        return;
    }
    // Nothing is recorded: a rollback leaves the history as it was, a success clears it.
    const ZynActionRecordingBlocker blocker(project->GetActionExecution());
    // Flown and ground-stacked elements may carry facing variants, which are reduced to the plain
    // model. Gradient and point-source elements keep their model name as it is.
    const bool reduce = kind == ZYN_INVENTORY_FLOWN_ARRAY || kind == ZYN_INVENTORY_GROUND_STACKED_ARRAY;
    const bool keepSplay = kind == ZYN_INVENTORY_GRADIENT_ARRAY;

    // 1.
    ZynLayerManager* layers = project->GetLayerManager();
    // A copy, because each new array stores this id, which puts the loudspeakers on the same layer
    // as their source.
    const QString layerId = source->GetKindData()->GetLayerId();
    ZynLayer* layer = layers ? layers->GetLayerByGuid(layerId) : nullptr;
    if (!layer) {
        warn(QStringLiteral("Error: Corresponding layer is missing"));
        return;
    }
    const std::string layerName = layer->GetName();
    const int voltage = project->GetSettings()->voltageConsumed;

    // 2.
    const std::vector<ZynLoudSpeakerElement> elements = source->GetElements();
    // The shortest list sets the limit, so no index runs past an end: 8 elements with 8 positions,
    // 8 rotations and 7 names give 7.
    const int count
        = std::min({ int(elements.size()), int(positions.size()), int(names.size()), int(rotations.size()) });
    // Every new name is checked before anything changes: an existing system
    // of that name would be replaced in the maps and lost.
    QSet<QString> newNames;
    for (int i = 0; i < count; ++i) {
        if (!convertsToIndividual(elements[size_t(i)]))
            continue;
        if (!project->IsNameUnique(names[i], ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, true))
            return;
        // The project can't report this clash, since none of the new names is in it yet. With A,
        // B, B both B's pass the check above, and the second one stops here with the project
        // unchanged.
        if (newNames.contains(names[i])) {
            ZynMessageHandler::instance()->showExistingObjectWarning(
                ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, names[i]);
            return;
        }
        newNames.insert(names[i]);
    }
    QList<QPair<QString, QString>> converted; // name, GUID
    QStringList failed;
    // Builds one single-element array per loudspeaker. A failure doesn't end the loop; it is
    // noted, and everything built is rolled back afterwards.
    for (int i = 0; i < count; ++i) {
        const ZynLoudSpeakerElement& element = elements[size_t(i)];
        if (!convertsToIndividual(element))
            continue;
        const QString model = reduce ? ReducedModelName(element.GetModel()) : element.GetModel();
        const QString newName = names[i];
        const QVector3D& p = positions[i];
        const QVector3D& o = rotations[i];
        // Processor and output channel come along, so the loudspeaker keeps its patching. Only a
        // gradient element keeps its splay angle.
        std::vector<ZynLoudSpeakerElement> one { ZynLoudSpeakerElement(model,
            keepSplay ? element.GetSplayAngle() : 0.0, element.IsCenterLine(), element.GetProcessorName(),
            element.GetOutputChannelName()) };
        // The anchor starts with zero angles; the element's rotation goes to AddLoudSpeaker below.
        auto anchor
            = std::make_unique<ZynSystemLoudSpeakerAnchor>(newName, QStringLiteral("Individual Loudspeaker"),
                p.x(), p.y(), p.z(), 0.0, 0.0, 0.0, element.IsCenterLine(), true, 0, 0);
        anchor->SetCurrentDraw100(currentDraw(model, 0));
        anchor->SetCurrentDraw115(currentDraw(model, 1));
        anchor->SetCurrentDraw230(currentDraw(model, 2));
        auto array = std::make_unique<ZynIndividualLoudSpeakerArray>(std::move(anchor),
            std::make_unique<ZynIndividualArrayData>(true, layerId), std::move(one),
            QMap<QString, int> { { element.GetModel(), 1 } });
        // A plain pointer again: until the release below, `array` owns the object, and a failure
        // must take the name out before this pass of the loop ends.
        project->InsertIndividualArray(array.get());
        // Sent after each insertion, and once more after a rollback, when the loudspeakers have
        // gone again.
        emit electricalConsumptionConvertToIndividual(voltage);

        const double position[3] = { p.x(), p.y(), p.z() };
        // Same order as in the flown conversion, so x, y and z of a rotation entry stand for roll,
        // tilt and toe.
        const double rotation[3] = { o.x(), o.y(), o.z() };
        // On the source's own layer: no hidden-layer question (nor one per element).
        bool addToLayer = true;
        const bool added = project->AddLoudSpeaker(position, rotation, QStringList { model },
            QList<double> { 0.0 }, layerName, true, newName, element.IsCenterLine(),
            QList<bool> { element.IsCenterLine() }, 0.0, 0.0, 0.0,
            QList<QList<double>> { QList<double> { 0.0 } }, false, 0, 4, false, addToLayer, false, true);
        ZynSystemObject* system = array->GetSystemObject();
        if (!added || !system) {
            project->RemoveSystemName(newName, 4, false);
            failed << newName;
            continue;
        }
        array.release(); // its scene object owns it
        // Name and GUID are all the later steps need: a rollback removes by name, and the
        // inventory entry takes both.
        converted.append({ newName, system->GetGUID() });
    }

    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    // One failure undoes the whole conversion. The failed names are already out of the project, so
    // only the systems in `converted` are left to remove.
    if (!failed.isEmpty()) {
        // The new systems go again (nothing of them reached the inventory);
        // no undo record, the history stays as it was.
        for (const auto& system : converted)
            RemoveSystemObject(system.first);
        emit electricalConsumptionConvertToIndividual(voltage);
        if (canvas)
            canvas->UpdateScene(false, false, false);
        warn(QStringLiteral("Conversion to individual Loudspeakers failed"));
        return;
    }
    // Reached only when no element failed, so the inventory doesn't see a loudspeaker that a
    // rollback would take away.
    for (const auto& system : converted) {
        ReapplySystemDisplaySettings();
        UpdateLsTransform(system.first);
        AddLoudSpeakerToInventory(
            system.first, system.second, layer->IsVisible(), ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    }

    // 3.
    RemoveConvertedSource(name, kind);
    if (canvas)
        canvas->UpdateScene(false, false, false);
    EnablePredictButton(true);
    // The loudspeakers were added unrecorded, so the project is marked
    // modified here whether or not it had a history to clear.
    if (ZynActionExecution* actions = project->GetActionExecution())
        actions->GetHistory().Clear();
    project->SetModified(true);
    succeed(QStringLiteral("Successfully converted to individual Loudspeakers"));
}

// Takes the system's actors out of the views and deletes it from the project
// (its names leave the project's maps with it); no undo record.
void ZynHomePage::RemoveSystemObject(const QString& name)
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    // Walks the kinds by number, which relies on the enumerators between these two being
    // consecutive. An array without a scene object is passed over.
    for (int kind = ZYN_INVENTORY_FLOWN_ARRAY; kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY; ++kind) {
        const ZynSystemLoudSpeakerArray* array = project->GetArrayMap(kind).value(name);
        ZynSystemObject* object = array ? array->GetSystemObject() : nullptr;
        if (!object)
            continue;
        // The views let go of the object first, while it still exists; DeleteObject comes after.
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->RemovePropFromViews(object);
        project->DeleteObject(object, false, true);
        // Only the first match is deleted. A system of the same name in a later kind would stay,
        // so callers count on names being unique across kinds.
        return;
    }
}
