// Pressure-map display: the results' representation and the opacity of the
// prediction and through face actors.
#include "model/project/ZynProject.h"

#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectTypes.h"
#include "model/scene/vtk/ZynActor.h"

#include <vtkProperty.h>

namespace {

// Tells imported drawings and models apart, so that both opacity methods can leave them unchanged.
bool isImportedModel(const ZynObject& object)
{
    return object.GetObjectType() == ZYN_DXF_OBJECT || object.GetObjectType() == ZYN_SKP_OBJECT;
}

// Sets the opacity of the face's actor of one kind in every view; false when
// the face has no such actor.
bool setFaceActorOpacity(const ZynObject& object, int face, bool through, double opacity)
{
    // The actor found without naming a view decides the result; a view lacking its own actor is
    // skipped and does not turn it into false.
    if (!object.GetFaceActor(face, through))
        return false;
    for (int view = 0; view < ZynObject::ViewCount; ++view)
        if (ZynActor* actor = object.GetFaceActorOfView(face, through, view))
            actor->GetProperty()->SetOpacity(opacity);
    return true;
}

void applyFaceOpacity(ZynObject& object, double opacity, bool record)
{
    for (int face = 0; face < object.GetFaceCount(); ++face) {
        // The actor call stands first, so the opacity is applied even when record is false. The
        // value is stored just for faces that have a non-through actor.
        if (setFaceActorOpacity(object, face, false, opacity) && record)
            object.SetFaceOpacity(face, opacity);
        setFaceActorOpacity(object, face, true, opacity);
    }
}

} // namespace

void ZynProject::UpdatePressureMapActors()
{
    if (m_predictionData)
        m_predictionData->SetResultsSurfaceRepresentation();
}

// Hidden layers are passed over, so their objects keep the earlier opacity, both shown and stored.
void ZynProject::SetFaceOpacity(double opacity)
{
    for (auto it = m_layerManager->LayersBegin(); it != m_layerManager->LayersEnd(); ++it) {
        const ZynLayer* layer = it->get();
        if (!layer->IsVisible())
            continue;
        for (const QString& id : layer->GetObjectIds()) {
            ZynObject* object = layer->GetObject(id);
            if (object && !isImportedModel(*object))
                applyFaceOpacity(*object, opacity, true);
        }
    }
}

// Changes the actors of one object without storing the value, and does not look at the visibility
// of its layer. An unknown id has no effect.
void ZynProject::SetObjectFaceOpacity(double opacity, const QString& id)
{
    ZynObject* object = m_layerManager->GetObject(id);
    if (object && !isImportedModel(*object))
        applyFaceOpacity(*object, opacity, false);
}
