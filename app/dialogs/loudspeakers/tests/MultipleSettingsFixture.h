// Shared set-up of the multiple-loudspeaker panel tests: the panel fixture's
// rigging products with generated mechanical data and meshes, and loudspeaker
// systems of any kind placed in the active project's current layer.
#pragma once

#include "panels/tests/fixtures/PanelProjectFixture.h"
#include "tests/support/LoudSpeakerFixture.h"

#include "model/project/ZynAddObjectRequest.h"
#include "model/systems/ZynArrayElementList.h"

#include <vtkCubeSource.h>
#include <vtkNew.h>

constexpr int kFlown = ZYN_INVENTORY_FLOWN_ARRAY;
constexpr int kGround = ZYN_INVENTORY_GROUND_STACKED_ARRAY;
constexpr int kPoint = ZYN_INVENTORY_POINT_SOURCE_ARRAY;
constexpr int kIndividual = ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER;
constexpr int kGradient = ZYN_INVENTORY_GRADIENT_ARRAY;
constexpr int kNPoint = ZYN_INVENTORY_N_POINT_SOURCE_ARRAY;

// Mechanical data and meshes of the fixture's products, so that systems build.
inline void WriteMultipleSettingsProducts()
{
    WriteFixtureProducts({ { "Test L", 300.0, ArrayKindPoints() }, { "Test M", 300.0, ArrayKindPoints() },
        { "Test Grid", 100.0, ArrayKindPoints() } });
}

// The array record of an inventory kind, entered in the project's map.
inline ZynSystemLoudSpeakerArray* InsertArray(
    ZynProject* project, int kind, const QString& name, std::vector<ZynLoudSpeakerElement> elements)
{
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0);
    switch (kind) {
    case kFlown: {
        auto* array = new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertFlownArray(array);
        return array;
    }
    case kGround: {
        auto* array = new ZynGroundLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertGroundArray(array);
        return array;
    }
    case kPoint: {
        auto* array = new ZynPointSourceLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertPointSourceArray(array);
        return array;
    }
    case kIndividual: {
        auto* array = new ZynIndividualLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertIndividualArray(array);
        return array;
    }
    case kGradient: {
        auto* array = new ZynGradientLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertGradientArray(array);
        return array;
    }
    case kNPoint: {
        auto* array
            = new ZynNPointSourceLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertNPointSourceArray(array);
        return array;
    }
    default:
        return nullptr;
    }
}

inline int SubTypeOf(int kind)
{
    switch (kind) {
    case kGround:
        return ZynSystemObject::GroundStacked;
    case kPoint:
        return ZynSystemObject::PointSource;
    case kNPoint:
        return ZynSystemObject::NPointSource;
    case kIndividual:
        return ZynSystemObject::Individual;
    case kGradient:
        return ZynSystemObject::Gradient;
    default:
        return ZynSystemObject::Flown;
    }
}

// A system placed in the project's current layer at height z, its elements
// of the models with the stored splay angles, picked after those before
// unless `pick` is false.
inline ZynSystemObject* Place(ZynProject* project, int kind, const QString& name, const QStringList& models,
    const QList<double>& splays = {}, double z = 0.0, bool pick = true)
{
    std::vector<ZynLoudSpeakerElement> elements;
    for (int i = 0; i < models.size(); ++i)
        elements.emplace_back(models[i], splays.value(i, 0.0), false, QStringLiteral("Select Processor"),
            QStringLiteral("Select Channel"));
    ZynSystemLoudSpeakerArray* array = InsertArray(project, kind, name, std::move(elements));
    if (!array)
        return nullptr;
    array->GetAnchor()->SetZ(z);
    vtkNew<vtkCubeSource> cube;
    cube->Update();
    ZynAddObjectRequest request;
    request.type = ZYN_SYSTEM_OBJECT;
    request.z = z;
    request.data = cube->GetOutput();
    request.name = name;
    request.loudspeaker = true;
    request.systemKind = SubTypeOf(kind);
    request.elements = std::make_unique<ZynArrayElementList>();
    const ZynAddObjectResult result = project->AddObject(request);
    auto* system = result.success ? dynamic_cast<ZynSystemObject*>(project->GetObject(result.id)) : nullptr;
    if (system && pick)
        project->AddPickedObject(system->GetGUID(), false);
    return system;
}
