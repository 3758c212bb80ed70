// Object copies of every kind (duplicate, clipboard, paste, array tools and
// the offset modifier) and the completion or discarding of a placed copy.
#include "model/project/ZynProject.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynInventoryRecorder.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynSceneObservers.h"
#include "model/scene/ZynExtrusionPrimitive.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynModifiedObject.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectFactory.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynTrapezoid.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynGradientComposition.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"

#include <TopoDS_Shape.hxx>

namespace {

ZynObjectPropertiesMapper* hub()
{
    return ZynObjectPropertiesMapper::GetInstance();
}

bool isGroupType(int type)
{
    return type == ZYN_GROUP_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT;
}

} // namespace

// Fills the three parallel lists for a gradient array from its composition, overwriting what they
// held. Slot 0 of the angle and centre line lists is a fixed lead entry (0.0, false), followed by
// one entry per loudspeaker. Facings front, rear, front with the front line on and the rear off
// give four zero angles and the flags false, true, false, true.
void ZynProject::BuildGradientCopyLists(const QString& quantity, bool rearCentreLine, const QString& model,
    bool frontCentreLine, QStringList& models, QList<double>& splay, QList<bool>& centreLines)
{
    const ZynGradientComposition composition
        = ComposeGradientArray(model, ZynGradientLoudSpeakerArray::QuantityFromText(quantity));
    models = composition.Models();
    splay = QList<double> { 0.0 };
    centreLines = QList<bool> { false };
    for (bool front : composition.frontFacing) {
        splay.append(0.0);
        centreLines.append(front ? frontCentreLine : rearCentreLine);
    }
}

// Clones the array record under a new name, then runs the insertion method of its kind with the
// values read back from the clone, so a copy is built the same way as a newly placed system. The
// scene object is afterwards fetched by that name. Returns null when the array or its anchor is
// absent or the build fails; the layer and the properties are left to CreateObjectCopy.
ZynObject* ZynProject::CopySystemObject(ZynSystemObject* source, unsigned int mode, ZynLayer* layer)
{
    ZynSystemLoudSpeakerArray* array = source->GetLoudSpeakerArray();
    if (!array || !array->GetAnchor())
        return nullptr;
    // A subtype outside 0 to 4 becomes 5, the gradient path: both -1 and 7 end in the default case
    // of the switch below.
    int kind = source->GetSubType();
    if (kind < 0 || kind > 4)
        kind = 5;
    const int inventoryType = array->GetInventoryType();
    const bool column = inventoryType == ZYN_INVENTORY_COLUMN_ARRAY;

    // Mode 1 numbers its names from a private counter ("SystemObjects 0", "SystemObjects 1"). The
    // other modes draw the next regular system name, which mode 2 gives back at the end.
    const QString name = mode == 1 ? QStringLiteral("SystemObjects %1").arg(m_copyCounter++)
                                   : GetNextSystemName(inventoryType);
    std::unique_ptr<ZynSystemLoudSpeakerArray> clone = array->Clone(name, layer->GetGUID());
    if (!clone)
        return nullptr;
    const ZynSystemLoudSpeakerAnchor* anchor = clone->GetAnchor();
    const double position[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    const double rotation[3] = { anchor->GetRoll(), anchor->GetTilt(), anchor->GetToe() };
    const bool anchorCentreLine = anchor->IsCenterLine();
    const int anchorPoint = anchor->GetAnchorPoint();
    const int reference = anchor->GetReferenceIndex();
    QStringList models;
    // Two sign conventions run side by side: a stored splay of 5 is shown as -5. Most insertion
    // methods are handed the shown angles; the kind 2 case mixes both.
    QList<double> shown;
    QList<double> stored;
    QList<bool> centreLines;
    for (const ZynLoudSpeakerElement& element : clone->GetElements()) {
        models.append(element.GetModel());
        stored.append(element.GetSplayAngle());
        shown.append(-element.GetSplayAngle());
        centreLines.append(element.IsCenterLine());
    }
    if (kind == 5) {
        if (auto* gradient = dynamic_cast<ZynGradientLoudSpeakerArray*>(clone.get())) {
            // Entry 1 supplies the model and the front centre line, since slot 0 is the lead
            // entry. Both are taken by value in the call, before BuildGradientCopyLists overwrites
            // the same lists.
            const QString model = models.value(1);
            BuildGradientCopyLists(gradient->GetQuantity(), gradient->IsRearCenterLine(), model,
                centreLines.value(1, false), models, shown, centreLines);
        }
    }
    double cog[3] = { 0.0, 0.0, 0.0 };
    // Only x and z of the centre of gravity are carried over, and only for kinds 0, 1 and 5; y and
    // the other kinds stay at 0.
    if (kind == 0 || kind == 1 || kind == 5) {
        cog[0] = source->GetCog()[0];
        cog[2] = source->GetCog()[2];
    }

    // The address is kept past release(): it identifies the record in the check after the build
    // and is needed to free it if the build fails.
    ZynSystemLoudSpeakerArray* record = clone.get();
    InsertArray(inventoryType, clone.release());
    const std::string layerName = layer->GetName();
    const QList<QList<double>> options = source->AllowedSplays();
    const bool exempt = source->IsLimitsExempt();
    const bool paste = mode == 3;
    // The insertion reports back through this flag, but its value is not read here:
    // CreateObjectCopy puts the copy in its layer.
    bool addToLayer = false;
    bool built = false;
    switch (kind) {
    // Kinds 0 and 4 share one insertion method and are told apart by the kind argument.
    case 0:
    case 4:
        built = AddLoudSpeaker(position, rotation, models, shown, layerName, true, name, anchorCentreLine,
            centreLines, cog[0], cog[1], cog[2], options, exempt, anchorPoint, kind, false, addToLayer, false,
            paste);
        break;
    case 1:
        built = AddGSLoudSpeaker(position, rotation, models, shown, layerName, true, name, anchorCentreLine,
            centreLines, cog[0], cog[1], cog[2], options, false, addToLayer, anchorPoint, false, paste);
        break;
    case 2: {
        QList<double> splay;
        // Elements before the reference keep the stored sign, the reference and those after it
        // take the shown one. With reference 2, stored angles 0, 3, 4, 5 are passed as 0, 3, -4,
        // -5.
        for (int i = 0; i < stored.size(); ++i)
            splay.append(i < reference ? stored.at(i) : shown.at(i));
        built = AddPSLoudSpeaker(position, rotation, models, splay, layerName, true, name, anchorCentreLine,
            centreLines, cog[0], cog[1], cog[2], options, reference, false, addToLayer, anchorPoint, false,
            paste);
        break;
    }
    case 3:
        built = AddNPSLoudSpeaker(position, rotation, models, shown, layerName, true, name, anchorCentreLine,
            centreLines, cog[0], cog[1], cog[2], options, reference, false, addToLayer, anchorPoint, false,
            paste);
        break;
    default:
        built = AddGradientLoudSpeaker(position, rotation, models, shown, layerName, true, name,
            anchorCentreLine, centreLines, cog[0], cog[1], cog[2], options, exempt, anchorPoint, 5, false,
            addToLayer, false, paste);
        break;
    }
    // A true result is not enough: the object found under the name must also hold this very
    // record, otherwise the name belongs to something else and the copy counts as failed.
    auto* copy = dynamic_cast<ZynSystemObject*>(m_groupedLoudspeakers.value(name));
    if (!built || !copy || copy->GetLoudSpeakerArray() != record) {
        // The record was never taken by a scene object.
        RemoveSystemName(name, kind, column);
        // If an object did take the record, the object is deleted and not the record under it; the
        // record is deleted directly only when no object found here holds it.
        if (copy && copy->GetLoudSpeakerArray() == record)
            delete copy;
        else
            delete record;
        return nullptr;
    }
    copy->SetVeskLoudSpeaker(source->IsVeskLoudSpeaker());
    // A clipboard copy lives outside the project, so its name is taken out of the registers again.
    // This has to follow the lookup above, which finds the copy by that name.
    if (mode == 1 || mode == 2)
        RemoveSystemName(name, kind, column);
    return copy;
}

// Counterpart of CopySystemObject for a microphone. The record is made afresh from the position
// alone, with no rotation, and is built through AddLoudSpeaker as a one-entry system of kind 6
// with the loudspeaker flag off.
ZynObject* ZynProject::CopyMicrophoneObject(ZynSystemObject* source, unsigned int mode, ZynLayer* layer)
{
    const ZynMicrophone* microphone = source->GetMicrophone();
    if (!microphone)
        return nullptr;
    const QString name
        = mode == 1 ? QStringLiteral("SystemObjects %1").arg(m_copyCounter++) : GetNextMicrophoneName();
    auto* record = new ZynMicrophone(name);
    record->x = microphone->x;
    record->y = microphone->y;
    record->z = microphone->z;
    record->kind = 2;
    record->layerId = layer->GetGUID();
    // Registered before the build, as with arrays; the check below then requires the scene object
    // to hold this record.
    InsertMicrophone(record);
    const double position[3] = { microphone->x, microphone->y, microphone->z };
    const double rotation[3] = { 0.0, 0.0, 0.0 };
    bool addToLayer = false;
    const bool built = AddLoudSpeaker(position, rotation, { QStringLiteral("Microphone") }, { 0.0 },
        layer->GetName(), false, name, false, { false }, 0.0, 0.0, 0.0, {}, false, 0, 6, false, addToLayer,
        false, mode == 3);
    auto* copy = dynamic_cast<ZynSystemObject*>(m_groupedMicrophones.value(name));
    if (!built || !copy || copy->GetMicrophone() != record) {
        RemoveSystemName(name, 6, false);
        // Same ownership rule as for arrays: delete the object if it holds the record, otherwise
        // the record itself, so that one path frees it.
        if (copy && copy->GetMicrophone() == record)
            delete copy;
        else
            delete record;
        return nullptr;
    }
    if (mode == 1 || mode == 2)
        RemoveSystemName(name, 6, false);
    return copy;
}

// Creates an object of the source's type and gives it the source's shape data. Layer, turn and
// face states are not handled here; CreateObjectCopy adds them afterwards. Returns null when the
// factory makes no object.
ZynObject* ZynProject::CopyGeometryObject(ZynObject* source, bool defaultName)
{
    const ZYN_OBJECT_TYPE type = source->GetObjectType();
    ZynObject* copy = ZynObjectFactory::CreateObjectForProject(this, type, defaultName);
    if (!copy)
        return nullptr;
    // A free draw is copied from its outline and returns early, past the mesh and solid steps
    // below. Placing it comes last because the properties and the reference point have to be in by
    // then.
    if (type == ZYN_FREE_DRAW) {
        auto* outline = dynamic_cast<ZynFreeDraw*>(copy);
        auto* original = dynamic_cast<ZynFreeDraw*>(source);
        if (outline && original) {
            outline->CopyFrom(*original);
            if (source->GetProperties())
                outline->SetProperties(*source->GetProperties());
            outline->SetReferencePointId(source->GetReferencePointId());
            if (source->HasFixedReferencePosition()) {
                double p[3];
                source->GetFixedReferencePosition(p);
                outline->SetFixedReferencePosition(p[0], p[1], p[2]);
            }
            outline->PlaceAtPropertiesPosition(true);
        }
        return copy;
    }
    // Mesh and solid are both handed over before UpdateMapper, so the mapper is updated on the
    // copied shape and not on the factory's default one.
    if (vtkSmartPointer<vtkPolyData> data = source->CopyOutputData())
        copy->SetInput(data);
    if (source->HasOccShape())
        copy->SetOccShape(source->GetOccShape());
    copy->UpdateMapper();
    if (auto* extrusion = dynamic_cast<ZynExtrusionPrimitive*>(copy)) {
        const auto* original = dynamic_cast<const ZynExtrusionPrimitive*>(source);
        // Both parts are dereferenced, so an extrusion lacking its profile or its extrude
        // properties passes on neither.
        if (original && original->GetBaseProfile() && original->GetExtrudeProperties())
            extrusion->SetBaseProfile(*original->GetBaseProfile(), *original->GetExtrudeProperties());
    }
    if (auto* modified = dynamic_cast<ZynModifiedObject*>(copy)) {
        if (const auto* original = dynamic_cast<const ZynModifiedObject*>(source)) {
            // The base shape and the properties go in before BuildShape, which has to work from
            // the copied values. A null shape is skipped, but the build still runs.
            const TopoDS_Shape shape = original->GetBaseShape();
            if (!shape.IsNull())
                modified->SetModifiedShape(shape);
        }
        if (source->GetProperties())
            copy->SetProperties(*source->GetProperties());
        copy->BuildShape();
    }
    return copy;
}

// Copies one object of any type. Modes 1 and 2 make clipboard copies, mode 3 pastes into the
// current layer, and other modes put the copy in the source's own layer. Type-specific methods
// create the object; the completion below then applies what they share. Null comes back when there
// is no source, layer manager or usable layer, or when creation fails.
ZynObject* ZynProject::CreateObjectCopy(ZynObject* source, unsigned int mode)
{
    if (!source || !m_layerManager)
        return nullptr;
    const bool clipboardCopy = mode == 1 || mode == 2;
    const bool defaultName = !clipboardCopy;
    // A clipboard object has no layer: pasting always takes the current one.
    ZynLayer* layer = mode == 3 ? m_layerManager->GetCurrentLayer() : source->GetLayer();
    // A source without a layer falls back to the current one. Clipboard modes need a layer too,
    // although the finished copy is detached from it, because the system copies write its GUID
    // into their records.
    if (!layer)
        layer = m_layerManager->GetCurrentLayer();
    if (!layer)
        return nullptr;

    const int type = source->GetObjectType();
    // Groups leave here: GetGroupedObjectDuplicate calls this method again for each member, so a
    // nested group recurses, and it does its own completion for the group object.
    if (isGroupType(type))
        return GetGroupedObjectDuplicate(source, mode);

    ZynObject* copy = nullptr;
    if (type == ZYN_SYSTEM_OBJECT) {
        auto* system = dynamic_cast<ZynSystemObject*>(source);
        if (!system)
            return nullptr;
        copy = system->IsLoudspeaker() ? CopySystemObject(system, mode, layer)
                                       : CopyMicrophoneObject(system, mode, layer);
    } else {
        copy = CopyGeometryObject(source, defaultName);
    }
    if (!copy)
        return nullptr;

    // Completion.
    if (clipboardCopy) {
        // The clipboard outlives the project: no layer, no callbacks into it.
        copy->SetClipboardCopy(true);
        copy->SetPickable(false);
        copy->SetLayer(nullptr);
        copy->SetTransformCallback({});
        copy->SetUpdateCallback({});
    } else {
        m_layerManager->InsertObjectInLayer(layer, copy);
        copy->SetLayer(layer);
    }
    copy->SetReferencePointId(source->GetReferencePointId());
    if (source->HasFixedReferencePosition()) {
        double p[3];
        source->GetFixedReferencePosition(p);
        copy->SetFixedReferencePosition(p[0], p[1], p[2]);
    }
    double position[3];
    source->GetPosition(position);
    copy->SetPosition(position[0], position[1], position[2]);
    if (source->GetProperties() && copy->GetProperties()) {
        // The type is set after the values are copied, and the section plane is switched off, so
        // the copy does not start with the source's section active.
        copy->GetProperties()->CopyValues(*source->GetProperties());
        copy->GetProperties()->SetType(source->GetProperties()->GetType());
        copy->GetProperties()->SetSectionPlane(false);
    }
    // A trapezoid builds its corners in its constructor, at the default
    // size, and keeps a unit scale: they are built again at the copied size.
    if (auto* trapezoid = dynamic_cast<ZynTrapezoid*>(copy)) {
        trapezoid->ApplyScaleToTransform(nullptr);
        trapezoid->BuildPoints();
    }
    if (m_settings) {
        copy->ShowLayerColour(m_settings->showLayerColour);
        copy->SetLabelVisibility(m_settings->showAnnotations);
    }
    copy->SetReferencePointId(source->GetReferencePointId());
    copy->SetMultilevelVisualAid(source->IsMultilevelVisualAid());
    copy->SetMultilevelVisualAidPoints(source->GetMultilevelVisualAidPoints());

    if (type != ZYN_SYSTEM_OBJECT) {
        // Placed as the source is: the copy holds the source's output, and the
        // position alone lost the turn (a group member is placed no further).
        copy->ApplyTransform(source->GetTransform(), true);
        // Placing the copy rebuilt its solid before it had the source's turn;
        // the source's solid is the copy's at this placement.
        if (source->HasOccShape())
            copy->SetOccShape(source->GetOccShape());
        // The faces must exist before any state is written to them, and the normals are computed
        // after the transform so that they follow the copied turn.
        copy->InitializeFaces();
        copy->ComputeFaceNormals();
        // Only mode 0 refreshes while the states are written. Other copies just store them;
        // FinalizePlacedCopy writes them once more with refreshing on.
        const bool refresh = mode == 0;
        // The smaller count keeps the index valid on both objects: with 6 faces on the source and
        // 5 on the copy, faces 0 to 4 are carried over.
        const int faces = std::min(copy->GetFaceCount(), source->GetFaceCount());
        for (int face = 0; face < faces; ++face) {
            copy->SetFaceReflectiveState(face, source->GetFaceReflectiveState(face));
            const int through = source->GetFaceThroughState(face);
            copy->SetFaceThroughState(face, through, refresh, nullptr);
            copy->SetFacePredictionState(face, source->GetFacePredictionState(face),
                source->GetFacePredictionOffset(face), refresh, refresh);
            copy->SetPartialPredictionState(face, source->GetPartialPredictionState(face));
            copy->SetPartialThroughState(face, source->GetPartialThroughState(face));
            copy->SetPartialReflectiveState(face, source->GetPartialReflectiveState(face));
        }
    }
    return copy;
}

// Copies the members first and creates the group object last. It is all or nothing: one member
// that cannot be copied makes the whole duplicate fail. Null is also returned when the source is
// no assembly or has no members to copy.
ZynObject* ZynProject::GetGroupedObjectDuplicate(ZynObject* source, unsigned int mode)
{
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Duplicate grouped objects... Method ZynProject::GetGroupedObjectDuplicate Start"));
    auto* group = dynamic_cast<ZynObjectAssembly*>(source);
    const bool defaultName = mode != 1 && mode != 2;
    ZynObject* result = nullptr;
    if (group) {
        QString baseName;
        // Only a multilevel visual aid outside the clipboard gets a base name. For other groups it
        // stays empty, and the later naming steps that test it are skipped.
        if (defaultName && group->IsMultilevelVisualAid()) {
            auto entry = m_usedNames.find(ZYN_MULTILEVEL_VISUAL_AID);
            if (entry == m_usedNames.end()) {
                baseName = GetDefaultObjectName(ZYN_MULTILEVEL_VISUAL_AID, 1);
                m_usedNames.insert(ZYN_MULTILEVEL_VISUAL_AID, { baseName });
            } else {
                // The search starts one past the counter and goes on until a name is free: at
                // counter 2, with the name for 3 in use, 4 is taken. The counter itself is not
                // moved here; FinalizePlacedCopy advances it.
                int number = m_typeCounters.Get(ZYN_MULTILEVEL_VISUAL_AID) + 1;
                baseName = GetDefaultObjectName(ZYN_MULTILEVEL_VISUAL_AID, number);
                while (entry->contains(baseName))
                    baseName = GetDefaultObjectName(ZYN_MULTILEVEL_VISUAL_AID, ++number);
                entry->append(baseName);
            }
        }
        QList<ZynObject*> members;
        bool complete = true;
        int k = 0;
        for (ZynObject* member : group->GetMembers()) {
            if (!member)
                continue;
            ZynObject* copy = CreateObjectCopy(member, mode);
            if (!copy) {
                // The loop runs on after a failure; the copies gathered so far and later are
                // released together at the end.
                complete = false;
                continue;
            }
            // The group owns its members: a copy placed in a layer leaves it.
            if (ZynLayer* layer = copy->GetLayer())
                layer->RemoveObject(copy->GetGUID());
            const int type = copy->GetObjectType();
            if (type == ZYN_SYSTEM_OBJECT) {
                if (m_settings)
                    copy->SetRepresentationValue(m_settings->objectRepresentation);
            } else if (type == ZYN_ANGULAR_EXTRUSION || type == ZYN_LINEAR_EXTRUSION) {
                // Extrusions are rebuilt and keep the name they have, while the remaining types,
                // nested groups included, take a new object name.
                copy->BuildShape();
                copy->UpdateMapper();
            } else {
                copy->SetName(GetNextObjectName(copy->GetObjectType()));
                if (m_settings)
                    copy->SetRepresentationValue(m_settings->geometryRepresentation);
            }
            copy->SetGrouped(true);
            if (!baseName.isEmpty())
                copy->SetName(QStringLiteral("%1_%2").arg(baseName).arg(k));
            // Counts copies, not positions in the source: a null member is skipped without a gap,
            // so the names run base_0, base_1, base_2.
            ++k;
            members.append(copy);
        }
        if (complete && !members.isEmpty()) {
            const ZYN_OBJECT_TYPE type = source->GetObjectType();
            auto* copy = dynamic_cast<ZynObjectAssembly*>(
                ZynObjectFactory::CreateObjectForProject(this, type, defaultName));
            if (copy) {
                // From here the group holds the members. Nothing after this can fail, so the
                // result is set and the clean-up below cannot delete members of a living group.
                copy->SetMembers(members);
                if (m_settings)
                    copy->SetRepresentationValue(type == ZYN_SYSTEM_GROUP_OBJECT
                            ? m_settings->objectRepresentation
                            : m_settings->geometryRepresentation);
                if (!baseName.isEmpty())
                    copy->SetName(baseName);
                // Registration reads the group's name, so it comes after the name is set.
                // Clipboard groups are not registered.
                if (type == ZYN_SYSTEM_GROUP_OBJECT && defaultName)
                    RegisterSystemGroupName(copy);
                ZynLayer* layer = mode == 3 ? m_layerManager->GetCurrentLayer() : source->GetLayer();
                if (!layer)
                    layer = m_layerManager->GetCurrentLayer();
                if (mode == 1 || mode == 2) {
                    copy->SetClipboardCopy(true);
                    copy->SetPickable(false);
                    copy->SetTransformCallback({});
                    copy->SetUpdateCallback({});
                } else if (layer) {
                    m_layerManager->InsertObjectInLayer(layer, copy);
                    copy->SetLayer(layer);
                }
                double position[3];
                source->GetPosition(position);
                if (source->GetProperties() && copy->GetProperties())
                    copy->GetProperties()->CopyValues(*source->GetProperties());
                copy->SetMultilevelVisualAid(source->IsMultilevelVisualAid());
                copy->SetMultilevelVisualAidPoints(source->GetMultilevelVisualAidPoints());
                result = copy;
            }
        }
        // Reached with copies in hand when a member failed or the group could not be created.
        // System objects are forgotten first, while they still exist, so that the project does not
        // keep pointers to deleted ones.
        if (!result) {
            for (ZynObject* member : members) {
                if (member->GetObjectType() == ZYN_SYSTEM_OBJECT)
                    ForgetSystemObject(member);
                delete member;
            }
        }
    }
    log->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynProject::GetGroupedObjectDuplicate End"));
    return result;
}

void ZynProject::RegisterSystemGroupName(ZynObject* group)
{
    const auto* assembly = dynamic_cast<const ZynObjectAssembly*>(group);
    if (!assembly)
        return;
    // One member with its state flag set is enough to file the whole group under the loudspeakers;
    // otherwise it goes to the microphones.
    if (assembly->AnyMemberStateFlag())
        m_groupedLoudspeakers.insert(group->GetName(), group);
    else
        m_groupedMicrophones.insert(group->GetName(), group);
}

void ZynProject::ApplyCopyRepresentation(ZynObject* copy) const
{
    if (!m_settings || !copy)
        return;
    const int type = copy->GetObjectType();
    // Being a system group is not enough for the system representation: a group without any system
    // object in it is drawn like geometry.
    bool system = type == ZYN_SYSTEM_OBJECT;
    if (type == ZYN_SYSTEM_GROUP_OBJECT) {
        const auto* group = dynamic_cast<const ZynObjectAssembly*>(copy);
        system = group && group->ContainsSystemObject();
    }
    copy->SetRepresentation(system ? m_settings->objectRepresentation : m_settings->geometryRepresentation);
}

// Completes a copy once it has been placed: representation and shape first, then the audio record
// brought in line with the properties, then naming, scene notification and face states. Null is
// ignored.
void ZynProject::FinalizePlacedCopy(ZynObject* copy)
{
    if (!copy)
        return;
    const int type = copy->GetObjectType();
    ApplyCopyRepresentation(copy);
    // The order differs by type: a modified object updates its mapper before building, as in
    // CopyGeometryObject, the others build first.
    if (IsModifiedObjectType(ZYN_OBJECT_TYPE(type))) {
        copy->UpdateMapper();
        copy->BuildShape();
    } else {
        copy->BuildShape();
        copy->UpdateMapper();
    }

    auto* system = dynamic_cast<ZynSystemObject*>(copy);
    if (system && system->IsLoudspeaker()) {
        // The placement changed the properties, so the anchor is synchronised from them first; the
        // orientation, centre of gravity and markers that follow work from the anchor.
        system->SyncAnchorFromProperties();
        system->ApplyAnchorOrientation();
        ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
        ZynSystemLoudSpeakerAnchor* anchor = array ? array->GetAnchor() : nullptr;
        const int kind = system->GetSubType();
        if (anchor && !array->GetElements().empty() && (kind == 0 || kind == 1 || kind == 5)) {
            // Rig kind by the anchor's type: 0 flown, 5 gradient, 1 ground-stacked.
            UpdateRiggedCog(system, anchor);
        }
        system->UpdateElementPositions();
        if (anchor) {
            // Without grid settings the markers use a lower limit of -50 and an extent of 200, and
            // without project settings an extension setting of 1.
            const ZynGridSettings* grid = GetGridSettings();
            system->UpdateSpeakerMarkers(grid ? grid->zMin() : -50.0, grid ? grid->zExtent : 200.0,
                m_settings ? m_settings->COGExtentionSetting : 1, anchor->GetAnchorPoint());
        }
        if (system->IsVeskLoudSpeaker() && array && !array->GetElements().empty())
            hub()->RequestInsertVeskProcessor(array->GetElements().front().GetModel(), anchor->GetName());
        // The clone got its layer id when it was copied; this replaces it with the layer the
        // object is in now.
        if (array && copy->GetLayer())
            array->SetLayerId(copy->GetLayer()->GetGUID());
    } else if (system) {
        // As for the anchor: the record takes the placed values before the position is updated
        // from it.
        system->SyncMicrophoneFromProperties();
        system->UpdateMicrophonePosition();
        if (ZynMicrophone* microphone = system->GetMicrophone(); microphone && copy->GetLayer())
            microphone->layerId = copy->GetLayer()->GetGUID();
    }

    copy->SetPickable(true);
    if (copy->IsMultilevelVisualAid()) {
        // The counter moves on after the name is drawn, so the next duplicate in
        // GetGroupedObjectDuplicate starts its search one number higher.
        copy->SetName(GetNextObjectName(ZYN_MULTILEVEL_VISUAL_AID));
        m_typeCounters.Increment(ZYN_MULTILEVEL_VISUAL_AID, false);
    }
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    if (type != ZYN_SYSTEM_OBJECT && type != ZYN_SYSTEM_GROUP_OBJECT) {
        copy->InitializeFaces();
        for (int face = 0; face < copy->GetFaceCount(); ++face) {
            // Each state is written back unchanged; the purpose is the refresh arguments, which
            // are on here and were off in CreateObjectCopy for modes other than 0.
            copy->SetFaceReflectiveState(face, copy->GetFaceReflectiveState(face));
            copy->SetFaceThroughState(face, copy->GetFaceThroughState(face), true, nullptr);
            copy->SetFacePredictionState(
                face, copy->GetFacePredictionState(face), copy->GetFacePredictionOffset(face), true, true);
        }
        // Asked after the loop, when the prediction states are in place, so that only a copy with
        // a prediction face is announced for the mesh list.
        if (copy->HasPredictionFace())
            hub()->EmitAddObjToMeshList(copy);
    }
}

// Removes a copy whose placement is given up. Inventory and scene are told first, while the GUID,
// name and pointer are still valid; then the regular deletion is tried, and after that a direct
// one.
void ZynProject::DiscardPlacedCopy(ZynObject* copy)
{
    if (!copy)
        return;
    // The type comes from the inventory recorder if there is one, otherwise from the project's own
    // lookup by name.
    const ZYN_INVENTORY_TYPE type = m_inventoryRecorder
        ? ZYN_INVENTORY_TYPE(m_inventoryRecorder->GetInventoryType(copy->GetName()))
        : GetInventoryType(copy->GetName());
    hub()->EmitLoudspeakerFromInventoryAndExpSettingsRemoved(copy->GetGUID(), copy->GetName(), type);
    ZynSceneObservers::OfModel().OnObjectActorsReleased(copy);
    ZynLayer* layer = copy->GetLayer();
    // On success the copy is gone, so the method must return without touching it again.
    if (layer && !layer->IsLocked() && DeleteObject(copy, false, true))
        return;
    // Not deletable through its layer (locked, or none): the copy still goes.
    if (copy->GetObjectType() == ZYN_SYSTEM_OBJECT)
        ForgetSystemObject(copy);
    else if (copy->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT)
        ForgetGroupName(copy);
    // The id is read from the copy, so it leaves the picked list before the deletion below.
    m_pickedObjectIds.removeAll(copy->GetGUID());
    // The layer deletes the copy if it can; the direct delete runs only without a layer or when
    // the layer reports failure, so the copy is freed once.
    if (!layer || !layer->DeleteObject(copy->GetGUID()))
        delete copy;
}
