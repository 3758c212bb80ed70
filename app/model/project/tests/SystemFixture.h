// A loudspeaker-system scene object with its array record entered in the
// project's map of an inventory kind; not placed in a layer.
#pragma once

#include "common/ZynCommonTypes.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"

#include <memory>
#include <vector>

// Null for a kind without an array record here.
inline ZynSystemObject* MakeSystemOfInventoryKind(
    ZynProject* project, int inventoryType, const QString& name, std::vector<ZynLoudSpeakerElement> elements)
{
    // The anchor is built before the kind is looked at. Each known case moves it into exactly one
    // array; in the default branch nothing takes it and the unique_ptr frees it on return, so an
    // unknown kind leaves no entry in the project.
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0);
    ZynSystemLoudSpeakerArray* array = nullptr;
    switch (inventoryType) {
    case ZYN_INVENTORY_FLOWN_ARRAY:
        array = new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertFlownArray(array);
        break;
    case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
        array = new ZynPointSourceLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertPointSourceArray(array);
        break;
    case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
        array = new ZynIndividualLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertIndividualArray(array);
        break;
    case ZYN_INVENTORY_COLUMN_ARRAY:
        array = new ZynVeskLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertVeskArray(array);
        break;
    case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
        array = new ZynGroundLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertGroundArray(array);
        break;
    case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
        array = new ZynNPointSourceLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertNPointSourceArray(array);
        break;
    case ZYN_INVENTORY_GRADIENT_ARRAY:
        array = new ZynGradientLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertGradientArray(array);
        break;
    default:
        return nullptr;
    }
    // The record is already in the project's map at this point, while its scene object comes into
    // being only here. Between the two steps the record has no object from this function.
    auto* system = new ZynSystemObject;
    system->SetObjectType(ZYN_SYSTEM_OBJECT);
    system->SetStateFlag(true);
    system->SetName(name);
    // The link is made in both directions: the object reaches its record through
    // GetLoudSpeakerArray, and the record reaches its object through GetSystemObject. Setting just
    // one side leaves the other lookup without a partner.
    system->SetLoudSpeakerArray(array);
    array->SetSystemObject(system);
    return system;
}

// A microphone record with its scene object of the given shape at (x, 0, 0),
// added to the current layer; null when refused.
inline ZynSystemObject* AddTestMicrophone(
    ZynProject* project, const QString& name, double x, vtkPolyData* shape)
{
    auto* record = new ZynMicrophone(name);
    record->x = x;
    project->InsertMicrophone(record);
    // The request holds no pointer to the record. The two share the name and x, so both must be
    // filled from the same arguments, and the record is entered before the object is asked for.
    ZynAddObjectRequest request;
    request.type = ZYN_SYSTEM_OBJECT;
    request.x = x;
    request.data = shape;
    request.name = name;
    request.systemKind = 6;
    request.elements = std::make_unique<ZynArrayElementList>();
    project->AddObject(request);
    // The outcome is read back from the record and not from AddObject: a record that was given no
    // object yields the null result.
    return record->GetSystemObject();
}
