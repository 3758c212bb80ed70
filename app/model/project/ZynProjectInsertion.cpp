// Insertion of scene objects into a project and the naming services around it.
#include "model/project/ZynProject.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynSceneObservers.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObjectFactory.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"

#include <vtkPolyData.h>

namespace {

// Shows a warning through the shared message handler. The text is read as Latin-1, so a literal
// passed here must not contain other characters.
void warn(const char* text)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, QString::fromLatin1(text), QString(), -1);
}

// System kind 4 covers individual loudspeakers and columns alike, so the model name has to tell
// them apart: a model found in the VESK product list is a column.
bool isColumnModel(const QString& model)
{
    return ZynProductNames::GetVeskProducts().contains(model);
}

// Inventory map of a system kind (0 flown .. 5 gradient; 4 individual or column).
int inventoryKindOfSystem(int systemKind, bool column)
{
    // The column flag matters for kind 4 alone. A kind outside 0 to 5 gives -1, which
    // RemoveSystemName tests for before it uses kind - 1 as an index into m_arrays.
    switch (systemKind) {
    case 0:
        return ZYN_INVENTORY_FLOWN_ARRAY;
    case 1:
        return ZYN_INVENTORY_GROUND_STACKED_ARRAY;
    case 2:
        return ZYN_INVENTORY_POINT_SOURCE_ARRAY;
    case 3:
        return ZYN_INVENTORY_N_POINT_SOURCE_ARRAY;
    case 4:
        return column ? ZYN_INVENTORY_COLUMN_ARRAY : ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER;
    case 5:
        return ZYN_INVENTORY_GRADIENT_ARRAY;
    default:
        return -1;
    }
}

} // namespace

// Takes ownership of the executor and gives it a pointer back to this project. Null is accepted
// and turns recording off, because AddObject and FinishFreeDraw test m_actionExecution before they
// record.
void ZynProject::SetActionExecution(std::unique_ptr<ZynActionExecution> execution)
{
    m_actionExecution = std::move(execution);
    if (m_actionExecution)
        m_actionExecution->SetProject(this);
}

// Keeps the new object in a unique_ptr while it is registered, shaped and checked, and releases it
// to the layer only after the last check, so a refusal on the way destroys it. The element list is
// moved out of the request at the start, so the request no longer holds it afterwards, even when
// the insertion is refused.
ZynAddObjectResult ZynProject::AddObject(ZynAddObjectRequest& request)
{
    // The id and the success flag are filled in by the last lines of the method; each early return
    // hands back this default-constructed result.
    ZynAddObjectResult result;
    // Whatever is not handed to the object is freed when this returns.
    std::unique_ptr<ZynArrayElementList> elements = std::move(request.elements);
    const bool isSystem = request.type == ZYN_SYSTEM_OBJECT;
    const bool isSpeaker = isSystem && request.loudspeaker;

    // Only systems and microphones may stay out of a layer: their callers take
    // them from map 10 or 11. Any other object would be owned by nobody.
    if (!request.addToLayerAndRecord && !request.preview && !isSystem) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("An object of type %1 must be added to its layer; not inserted")
                .arg(int(request.type)));
        return result;
    }

    // 1-2: the layer.
    if (!m_layerManager)
        return result;
    // An unknown layer name is no error: the current layer is the next choice, and a new layer
    // made from an empty description the last.
    ZynLayer* layer = m_layerManager->GetLayerByName(request.layerName);
    if (!layer)
        layer = m_layerManager->GetCurrentLayer();
    if (!layer)
        layer = m_layerManager->CreateLayer(ZynLayerDescription(), std::string());
    if (!layer)
        return result;
    // DXF and SKP layers refuse the object whatever the request says; ignoreLayerLock overrides
    // only the lock test further down.
    if (layer->IsDXFLayer()) {
        warn("Objects cannot be inserted in DXF layer");
        return result;
    }
    if (layer->IsSKPLayer()) {
        warn("Objects cannot be inserted in SKP layer");
        return result;
    }
    if (layer->IsLocked() && !request.ignoreLayerLock) {
        warn("Objects cannot be inserted in Locked layer");
        return result;
    }

    // 3-4: the object.
    std::unique_ptr<ZynObject> object(ZynObjectFactory::CreateObjectForProject(this, request.type, false));
    if (!object)
        return result;
    // Types other than systems and free draws start from the values currently held by the
    // properties mapper. Position, and optionally rotation and dimensions, are overwritten from
    // the request later.
    if (request.type != ZYN_SYSTEM_OBJECT && request.type != ZYN_FREE_DRAW) {
        if (ZynPrimitiveProperties* typed = ZynObjectPropertiesMapper::GetInstance()->GetCurrentProperties())
            object->SetProperties(*typed);
    }
    ZynPrimitiveProperties* properties = object->GetProperties();
    auto* system = dynamic_cast<ZynSystemObject*>(object.get());

    // Records pointed at the object; cleared again when the insertion is refused.
    QList<ZynSystemLoudSpeakerArray*> linkedArrays;
    ZynMicrophone* linkedMicrophone = nullptr;
    // Undoes the registrations made so far. It captures by reference, so arrays and the microphone
    // linked after this point are covered too. The back pointers have to be cleared before
    // object.reset(), or the records would go on pointing at a destroyed object. It does not touch
    // m_freeDrawObject; the refusal branches reset that themselves.
    const auto discard = [&]() {
        if (isSpeaker && !request.preview)
            RemoveSystemName(request.name, request.systemKind, system && system->IsVeskLoudSpeaker());
        if (isSystem && !request.loudspeaker && !request.preview)
            m_groupedMicrophones.remove(request.name);
        for (ZynSystemLoudSpeakerArray* array : linkedArrays)
            array->ClearSystemObject();
        if (linkedMicrophone)
            linkedMicrophone->SetSystemObject(nullptr);
        if (system)
            system->ReleaseRecords();
        object.reset();
    };

    double position[3] = { request.x, request.y, request.z };
    // 5: loudspeaker systems and microphones.
    if (isSystem && system) {
        // A loudspeaker system stays at the requested position: the anchor
        // orientation below puts its reference point there, and every later
        // rebuild does the same. Lowering it by half the mesh height here
        // would move it by that much on its first rebuild.
        if (elements && properties) {
            properties->SetRotationX(float(elements->GetRotation()[0]));
            properties->SetRotationY(float(elements->GetRotation()[1]));
            properties->SetRotationZ(float(elements->GetRotation()[2]));
        }
        // The most recently added list of rigging points supplies the element centres. The
        // emptiness test must stay, since last() requires a non-empty list.
        if (request.loudspeaker && !m_riggingPointLists.isEmpty()) {
            QList<ZynObject::CentrePoint> centres;
            for (const QVector3D& p : m_riggingPointLists.last())
                centres.append({ p.x(), p.y(), p.z() });
            system->SetElementCentres(centres);
        }
        system->SetStateFlag(request.loudspeaker);
        system->SetName(request.name);
        system->SetPreview(request.preview);
        if (request.loudspeaker) {
            system->SetSubType(request.systemKind);
            if (request.preview) {
                // The table is indexed by systemKind, so its order must match kinds 0 to 5: kind 3
                // picks NPointSourcePreview. A kind outside that range uses IndividualPreview
                // instead of reading past the table.
                static const PreviewSlot kindSlots[6] = { FlownPreview, GroundStackedPreview,
                    PointSourcePreview, NPointSourcePreview, IndividualPreview, GradientPreview };
                PreviewSlot slot = request.systemKind >= 0 && request.systemKind <= 5
                    ? kindSlots[request.systemKind]
                    : IndividualPreview;
                // Kind 4 is refined by the model of the first element. This has to happen before
                // the element list is moved into the system below, after which elements is null.
                if (request.systemKind == 4 && elements && elements->GetElementCount() > 0
                    && isColumnModel(elements->GetElementName(0))) {
                    slot = VeskPreview;
                    system->SetVeskLoudSpeaker(true);
                }
                SetPreviewObject(slot, system);
            } else {
                // Looks the name up in every loudspeaker map instead of only the one for
                // systemKind. Each array found is pointed at the system and remembered for
                // discard; the first one, from the lowest inventory kind, becomes the system's own
                // array.
                for (int kind = ZYN_INVENTORY_FLOWN_ARRAY; kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY;
                     ++kind) {
                    if (ZynSystemLoudSpeakerArray* array = m_arrays[size_t(kind - 1)].value(request.name)) {
                        array->SetSystemObject(system);
                        linkedArrays.append(array);
                    }
                }
                if (!linkedArrays.isEmpty())
                    system->SetLoudSpeakerArray(linkedArrays.first());
                ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
                // Without an array there is nothing for the system to represent. The insertion is
                // refused without a message, so the caller learns of it only from the result.
                if (!array) {
                    discard();
                    return result;
                }
                array->SetSystemObject(system);
                // Only flown systems are checked for rear-facing elements; the answer comes from
                // the models of the array's elements, collected in their order.
                if (request.systemKind == 0) {
                    QStringList models;
                    for (const ZynLoudSpeakerElement& element : array->GetElements())
                        models.append(element.GetModel());
                    QList<bool> flags;
                    system->SetHasRearFacingElements(GetRearFacingElements(models, flags));
                } else if (request.systemKind == 4) {
                    // A column has one element as well: its own map decides.
                    const ZynSystemLoudSpeakerArray* record
                        = m_arrays[size_t(ZYN_INVENTORY_COLUMN_ARRAY - 1)].value(request.name);
                    if (!record)
                        record
                            = m_arrays[size_t(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER - 1)].value(request.name);
                    // A missing record or one without elements counts as an individual
                    // loudspeaker. The flag also matters on refusal: discard passes it on to
                    // choose between the column map and the individual map.
                    system->SetVeskLoudSpeaker(record && !record->GetElements().empty()
                        && isColumnModel(record->GetElements().front().GetModel()));
                }
                // Previews never reach this registration, so their names do not block
                // GetNextSystemName or show up in GetInventoryType.
                m_groupedLoudspeakers.insert(request.name, system);
            }
        }
        if (request.loudspeaker) {
            // The lock object lives to the end of this block, so it spans the element, centre of
            // gravity, anchor and marker updates together.
            const ZynObject::GeometryLock lock = system->LockGeometry();
            // Ownership of the elements passes to the system here. From now on they must be read
            // through GetArrayElements, as the limit check further down does.
            system->SetArrayElements(std::move(elements));
            if (request.centreLines)
                system->ElementPlacements() = *request.centreLines;
            system->SetCog(request.cog[0], request.cog[1], request.cog[2]);
            system->SetLimitsExempt(request.limitsExempt);
            if (!request.preview)
                system->ApplyAnchorOrientation();
            if (system->AllowedSplays() != request.splayOptions)
                system->AllowedSplays() = request.splayOptions;
            system->UpdateElementPositions();
            if (ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray()) {
                // Without grid settings the markers use a lower limit of -50 and an extent of 200;
                // without project settings the extension setting is taken as 1.
                const ZynGridSettings* grid = GetGridSettings();
                system->UpdateSpeakerMarkers(grid ? grid->zMin() : -50.0, grid ? grid->zExtent : 200.0,
                    m_settings ? m_settings->COGExtentionSetting : 1, array->GetAnchor()->GetAnchorPoint());
            }
        } else {
            // Sub-type 6 marks a microphone, the same number that RemoveSystemName tests for as
            // its systemKind.
            system->SetSubType(6);
            if (request.preview) {
                SetPreviewObject(MicrophonePreview, system);
            } else {
                // Remembered so that discard can cut the microphone's link if the position or the
                // hidden-layer question ends the insertion.
                linkedMicrophone = system->GetMicrophone();
                m_groupedMicrophones.insert(request.name, system);
            }
        }
    }
    // 6: microphones and every other type sit at the requested position.
    if (properties) {
        properties->SetX(float(position[0]));
        properties->SetY(float(position[1]));
        properties->SetZ(float(position[2]));
    }

    // 7: common set-up.
    object->SetLayer(layer);
    if (m_settings) {
        object->SetUseLayerColour(m_settings->showLayerColour);
        object->SetLabelVisibility(m_settings->showAnnotations);
    }
    if (request.data)
        object->SetInput(request.data);
    if (m_settings)
        object->SetRepresentationValue(
            isSystem ? m_settings->objectRepresentation : m_settings->geometryRepresentation);
    object->CreateGeometry();

    // 8-10.
    if (request.applyRotationAndDimensions && properties) {
        // Rotation and dimensions are separate options within this step: a null pointer leaves the
        // object's present values in place.
        if (request.rotation) {
            properties->SetRotationX(float(request.rotation[0]));
            properties->SetRotationY(float(request.rotation[1]));
            properties->SetRotationZ(float(request.rotation[2]));
        }
        if (request.dimensions) {
            // Every size in the current distance unit; an ellipse takes its
            // width and depth from the last pair.
            const ZynPrimitiveProperties& d = *request.dimensions;
            const double values[7] = { d.GetDepth(), d.GetWidth(), d.GetHeight(), d.GetRadius(),
                d.GetRearWidth(), d.GetWidth(), d.GetDepth() };
            object->SetDimensionsFromDisplayUnits(values, request.type);
        }
        // The return value is not used here, because the limit check that can refuse the object is
        // made by the second call below.
        object->MoveToPropertiesPosition(true, false);
        object->BuildShape();
        object->UpdateMapper();
    }
    // Individual loudspeakers and columns get the requested coordinates written once more, after
    // geometry, rotation and resizing, so that the final move below works from the request's own
    // position.
    if (isSystem && request.systemKind == 4 && properties) {
        properties->SetX(float(request.x));
        properties->SetY(float(request.y));
        properties->SetZ(float(request.z));
    }
    // The pointer is set before the limit check because drawing starts here. Both refusal branches
    // below therefore reset it when it refers to this object; otherwise it would outlive the
    // object that discard destroys.
    if (request.type == ZYN_FREE_DRAW) {
        m_freeDrawObject = object.get();
        if (auto* drawing = dynamic_cast<ZynFreeDraw*>(object.get()); drawing && !request.doNotStartDrawing)
            drawing->AddPoint(request.x, request.y, request.z, ZYN_FREE_DRAW_ADD_POINT);
    }

    // 11-13: placement, limits and the hidden-layer question.
    if (request.preview) {
        // A preview is placed without a limit check or a question, so it cannot be refused from
        // here on.
        object->PlaceAtPropertiesPosition(true);
    } else {
        if (!object->MoveToPropertiesPosition(true, false)) {
            // One case may stay outside the limits: a kind 4 loudspeaker marked limitsExempt that
            // has no element list. It passes on to the hidden-layer question like an object that
            // was moved successfully.
            const bool exempt
                = isSpeaker && request.systemKind == 4 && request.limitsExempt && !system->GetArrayElements();
            if (!exempt) {
                const char* text = isSpeaker ? "Loudspeaker cannot be inserted outside Model View Axis Limits"
                    : isSystem               ? "Microphone cannot be inserted outside Model View Axis Limits"
                                             : "Primitives cannot be inserted outside Model View Axis Limits";
                if (!isSystem)
                    m_primitiveRefused = true;
                ZynMessageHandler::instance()->ShowMessage(
                    ZYN_MESSAGE_ERROR, QString::fromLatin1(text), QString(), -1);
                if (m_freeDrawObject == object.get())
                    m_freeDrawObject = nullptr;
                discard();
                return result;
            }
        }
        // Replays and array operations insert into hidden layers without asking, and systems can
        // opt out through noHiddenLayerQuestion. In these cases the object is inserted as if the
        // answer had been yes.
        if (!layer->IsVisible() && !m_replaying && !m_arrayOperation
            && !(isSystem && request.noHiddenLayerQuestion)) {
            ZynMessageHandler* messages = ZynMessageHandler::instance();
            messages->ShowMessage(ZYN_MESSAGE_QUESTION,
                QStringLiteral(
                    "You are trying to insert an object in the hidden layer.\n Do you want to proceed?"),
                QString(), -1);
            // Any reply other than yes counts as a refusal and rolls the insertion back in the
            // same way as a position outside the limits.
            if (messages->GetReply() != ZYN_RESPONSE_YES) {
                if (m_freeDrawObject == object.get())
                    m_freeDrawObject = nullptr;
                discard();
                return result;
            }
        }
    }

    // The raw pointer stays usable after object.release() below; naming, face set-up, recording
    // and the returned id all go through it.
    ZynObject* inserted = object.get();
    // Named before it enters the geometry map, which is keyed by name.
    if (!request.name.trimmed().isEmpty())
        inserted->SetName(request.name);
    else if (request.defaultName && !isSystem && !request.preview)
        inserted->SetName(GetNextObjectName(request.type));
    // Previews belong to the insert pages; a system or microphone kept out of
    // its layer to whoever takes it from map 10 or 11.
    if (request.addToLayerAndRecord && !request.preview) {
        // Systems and system groups stay out of the geometry map, so a geometry lookup by name
        // cannot return one inserted here.
        if (!isSystem && request.type != ZYN_SYSTEM_GROUP_OBJECT)
            InsertGeometry(inserted);
        // The layer becomes the owner through release(). No refusal may be added after this line
        // that relies on discard, since object is empty by then.
        m_layerManager->InsertObjectInLayer(layer, object.release());
    } else
        object.release();

    // 14-16.
    if (!isSystem) {
        inserted->InitializeFaces();
        inserted->ComputeFaceNormals();
    }
    if (system) {
        // Centre lines and markers carry their own visibility flags. They are matched to the layer
        // so that a system accepted into a hidden layer does not leave them showing.
        const bool shown = layer->IsVisible();
        system->SetCenterLineLayerVisibility(shown);
        system->SetBaseRPMarkerLayerVisibility(shown);
        system->SetFrontRPMarkerLayerVisibility(shown);
        system->SetRearRPMarkerLayerVisibility(shown);
        system->SetCogMarkerLayerVisibility(shown);
        system->SetCogLineLayerVisibility(shown);
    }

    // 17: the Add action.
    if (m_actionExecution && request.type != ZYN_FREE_DRAW && !request.preview
        && request.addToLayerAndRecord) {
        // The operand is built after naming and layer insertion, so it is taken from the object in
        // its final state. Free draws are left out because FinishFreeDraw records them once the
        // outline is complete.
        std::vector<ZynObjectPropertiesRecord*> operands;
        m_actionExecution->CreateOperandFromObject(inserted, operands, false);
        if (!operands.empty()) {
            m_actionExecution->RecordAction(1, operands);
            // The counter moves only together with a recorded action, so previews and objects kept
            // out of their layer do not use up a number in GetNextObjectName.
            m_typeCounters.Increment(request.type, false);
        }
    }
    result.id = inserted->GetGUID();
    result.success = true;
    return result;
}

// Indices 0 to 3 select 1, 3, 6 and 12 as the octave fraction and any other index selects 24:
// index 2 gives 6, while 4 and -1 both give 24. The index is stored even when there is no
// prediction data to update.
void ZynProject::SetBandwidth(int index)
{
    m_bandwidthRangeIndex = index;
    static const int fractions[] = { 1, 3, 6, 12 };
    if (m_predictionData)
        m_predictionData->SetOctaveFraction(index >= 0 && index < 4 ? fractions[index] : 24);
}

// Unlike SetBandwidth, this stores nothing without prediction data, so index and frequency keep
// their former values. The project keeps the frequency as a float; the prediction data receives
// the full double.
void ZynProject::SetFrequency(double hertz, int index)
{
    if (!m_predictionData)
        return;
    m_frequencyIndex = index;
    m_predictionFrequency = float(hertz);
    m_predictionData->SetFrequency(hertz);
}

// Ends the drawing that AddObject began. It does nothing when no free draw is active, and clears
// m_freeDrawObject in both the recorded and the unrecorded case, so a second call has no effect.
void ZynProject::FinishFreeDraw(const std::vector<double>& points, bool closed, bool doNotRecord)
{
    auto* drawing = dynamic_cast<ZynFreeDraw*>(m_freeDrawObject);
    if (!drawing)
        return;
    std::vector<ZynFreeDraw::Point> outline;
    // The points arrive as a flat list of x, y, z values. An incomplete triple at the end is
    // dropped: seven values give two points.
    for (size_t i = 0; i + 2 < points.size(); i += 3)
        outline.push_back({ points[i], points[i + 1], points[i + 2] });
    drawing->FinishWithPoints(outline, closed);
    // Asks the drawing itself instead of the closed argument, so the reference point follows the
    // state that finishing actually produced.
    if (!drawing->IsClosed())
        drawing->SetReferencePointId(0);

    // Recorded after FinishWithPoints so that the operand holds the finished output. With
    // doNotRecord set, both the action and the selection of the outline below are skipped.
    if (m_actionExecution && !doNotRecord) {
        ZynObjectPropertiesRecord* operand = MakeFreeDrawRecord(drawing, false);
        operand->outputData = drawing->CopyOutputData();
        operand->freeDrawFinished = true;
        m_actionExecution->RecordAction(1, { operand });
    }
    m_freeDrawObject = nullptr;
    if (!doNotRecord) {
        // The finished outline becomes the single pick.
        AddPickedObject(drawing->GetGUID(), true);
        HighlightPickedObjects(true);
        ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    }
}

// An empty string means the type has no default name. GetNextObjectName relies on this to turn
// such types away before it touches m_usedNames.
QString ZynProject::GetDefaultObjectName(int type, int number)
{
    const char* pattern = nullptr;
    switch (type) {
    case ZYN_CUBOID:
        pattern = "Cuboid %1";
        break;
    case ZYN_CYLINDER:
        pattern = "Cylinder %1";
        break;
    case ZYN_RECTANGLE:
        pattern = "Rectangle %1";
        break;
    case ZYN_HALF_OCTAGON:
        pattern = "Half Octagon %1";
        break;
    case ZYN_TRAPEZOID:
        pattern = "Trapezoid %1";
        break;
    case ZYN_ELLIPSE:
        pattern = "Ellipse %1";
        break;
    case ZYN_MODIFIED_OBJECT:
        pattern = "Modified %1";
        break;
    case ZYN_GROUP_OBJECT:
    case ZYN_SYSTEM_GROUP_OBJECT:
        pattern = "Grouped Object %1";
        break;
    case ZYN_SYSTEM_OBJECT:
        pattern = "SystemObject %1";
        break;
    case ZYN_FREE_DRAW:
        pattern = "Free draw %1";
        break;
    case ZYN_ANGULAR_EXTRUSION:
        pattern = "Ang Extrusion %1";
        break;
    case ZYN_LINEAR_EXTRUSION:
        pattern = "Lin Extrusion %1";
        break;
    case ZYN_MULTILEVEL_VISUAL_AID:
        pattern = "Multilevel Visual Aid %1";
        break;
    default:
        return QString();
    }
    return QString::fromLatin1(pattern).arg(number);
}

// Picks the next free default name and reserves it in m_usedNames at once, so asking twice gives
// two different names even if no object is created in between.
QString ZynProject::GetNextObjectName(ZYN_OBJECT_TYPE type)
{
    if (GetDefaultObjectName(type, 1).isEmpty())
        return QString();
    auto entry = m_usedNames.find(type);
    if (entry == m_usedNames.end()) {
        const QString name = GetDefaultObjectName(type, 1);
        m_usedNames.insert(type, { name });
        return name;
    }
    const bool group = type == ZYN_GROUP_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT;
    // Both group types share the pattern "Grouped Object %1", so their counters are added: two
    // groups and one system group start the search at 4.
    int number = (group ? m_typeCounters.Get(ZYN_GROUP_OBJECT) + m_typeCounters.Get(ZYN_SYSTEM_GROUP_OBJECT)
                        : m_typeCounters.Get(type))
        + 1;
    QString name = GetDefaultObjectName(type, number);
    // The counter is only a starting point, since a rename may have taken a later number. With a
    // counter of 2 and "Cuboid 3" in the list, the result is "Cuboid 4".
    while (entry->contains(name))
        name = GetDefaultObjectName(type, ++number);
    entry->append(name);
    return name;
}

// Proposes a name without reserving it: two calls in a row return the same name unless a system is
// registered in between. A kind outside the loudspeaker range yields "SystemObjects 1" or the next
// free number.
QString ZynProject::GetNextSystemName(int inventoryKind) const
{
    static const char* const bases[] = { "Flown Loudspeaker System", "Individual Loudspeaker",
        "VESK Loudspeaker", "Gradient Flown Subwoofer Array", "Ground Stacked Loudspeaker System",
        "Point Source Array System", "N-Point Source Array System" };
    QString base = QStringLiteral("SystemObjects");
    int count = 0;
    if (inventoryKind >= ZYN_INVENTORY_FLOWN_ARRAY && inventoryKind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY) {
        // The same kind - 1 indexes bases and m_arrays, so the order of the names must follow the
        // inventory enumeration.
        base = QString::fromLatin1(bases[inventoryKind - 1]);
        count = m_arrays[size_t(inventoryKind - 1)].size();
    }
    // Counting starts above the number of arrays of this kind: with two flown arrays, 3 is tried
    // first, then 4 if a grouped loudspeaker already uses that name.
    QString name;
    do
        name = QStringLiteral("%1 %2").arg(base).arg(++count);
    while (m_groupedLoudspeakers.contains(name));
    return name;
}

// Works like GetNextSystemName: with three microphones it tries "Microphone 4" first and counts up
// past names in the grouped map. Nothing is reserved.
QString ZynProject::GetNextMicrophoneName() const
{
    int count = m_microphones.size();
    QString name;
    do
        name = QStringLiteral("Microphone ") + QString::number(++count);
    while (m_groupedMicrophones.contains(name));
    return name;
}

// The first map that holds the name decides. A loudspeaker system registered both as an array and
// as a grouped loudspeaker is therefore reported by its array kind; the grouped kinds appear only
// when the earlier maps lack the name.
ZYN_INVENTORY_TYPE ZynProject::GetInventoryType(const QString& name) const
{
    if (m_microphones.contains(name))
        return ZYN_INVENTORY_MICROPHONE;
    for (int kind = ZYN_INVENTORY_FLOWN_ARRAY; kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY; ++kind) {
        if (m_arrays[size_t(kind - 1)].contains(name))
            return ZYN_INVENTORY_TYPE(kind);
    }
    if (m_processors.contains(name))
        return ZYN_INVENTORY_PROCESSOR;
    if (m_geometries.contains(name))
        return ZYN_INVENTORY_GEOMETRY;
    if (m_groupedLoudspeakers.contains(name))
        return ZYN_INVENTORY_GROUPED_LOUDSPEAKERS;
    if (m_groupedMicrophones.contains(name))
        return ZYN_INVENTORY_GROUPED_MICROPHONES;
    return ZYN_INVENTORY_NONE;
}

bool ZynProject::IsNameUnique(const QString& name, ZYN_INVENTORY_TYPE type, bool warn) const
{
    ZYN_INVENTORY_TYPE existing = GetInventoryType(name);
    // A column's processor carries its system's name, which the lookup finds
    // first: a new or renamed processor must not replace (and lose) it.
    if (type == ZYN_INVENTORY_PROCESSOR && m_processors.contains(name))
        existing = ZYN_INVENTORY_PROCESSOR;
    // Names clash only within one group string, so the same name may be used by two kinds whose
    // group strings differ.
    if (existing == ZYN_INVENTORY_NONE
        || ZynCommonUtils::groupStringForType(existing) != ZynCommonUtils::groupStringForType(type))
        return true;
    if (warn)
        ZynMessageHandler::instance()->showExistingObjectWarning(existing, name);
    return false;
}

// Works only for names reserved in m_usedNames under the object's type; for any other object it
// returns false and changes nothing. The new name is taken as given: whether it is free is a
// separate question, answered by IsNameUnique.
bool ZynProject::RenameObject(ZynObject* object, const QString& newName)
{
    if (!object)
        return false;
    auto entry = m_usedNames.find(object->GetObjectType());
    if (entry == m_usedNames.end())
        return false;
    const int index = entry->indexOf(object->GetName());
    if (index < 0)
        return false;
    // The geometry map is keyed by name, so the entry must be removed under the old name before
    // SetName and inserted again afterwards. Comparing the pointer keeps another object stored
    // under the same name from being removed.
    const bool geometry = m_geometries.value(object->GetName()) == object;
    if (geometry)
        m_geometries.remove(object->GetName());
    object->SetName(newName);
    (*entry)[index] = newName;
    if (geometry)
        InsertGeometry(object);
    return true;
}

// Takes a system's name out of the maps. Kind 6 is a microphone and also leaves the ordered name
// list; for loudspeakers, column only matters with kind 4.
void ZynProject::RemoveSystemName(const QString& name, int systemKind, bool column)
{
    if (systemKind == 6) {
        m_groupedMicrophones.remove(name);
        m_microphones.remove(name);
        m_microphoneNames.removeAll(name);
        return;
    }
    const int kind = inventoryKindOfSystem(systemKind, column);
    // An unknown kind skips the array maps but is still removed from the grouped loudspeakers.
    if (kind > 0)
        m_arrays[size_t(kind - 1)].remove(name);
    m_groupedLoudspeakers.remove(name);
}

ZynObject* ZynProject::GetObject(const QString& id) const
{
    return m_layerManager ? m_layerManager->GetObject(id) : nullptr;
}

QString ZynProject::GetCurrentLayerName() const
{
    return m_layerManager ? QString::fromStdString(m_layerManager->GetCurrentLayerName()) : QString();
}

// Applies the same three tests that make AddObject refuse a layer. Hidden layers are included,
// since AddObject asks about those instead of refusing them.
QStringList ZynProject::GetInsertableLayerNames() const
{
    QStringList names;
    if (!m_layerManager)
        return names;
    for (int i = 0; i < m_layerManager->GetLayerCount(); ++i) {
        const ZynLayer* layer = m_layerManager->GetLayerAt(i);
        if (!layer->IsLocked() && !layer->IsDXFLayer() && !layer->IsSKPLayer())
            names.append(QString::fromStdString(layer->GetName()));
    }
    return names;
}

// Returns 0 on success and 11 when there is no layer manager or the layer could not be created.
int ZynProject::CreateDefaultLayer()
{
    if (!m_layerManager || !m_layerManager->CreateLayer(ZynLayerDescription(), std::string()))
        return 11;
    return 0;
}
