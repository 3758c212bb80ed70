// Object copies as far as the loudspeaker-system operations need them;
// naming and layers come with the copy/paste code.
#include "model/project/ZynProject.h"

#include "model/scene/ZynObject.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"

ZynObject* ZynProject::CreateObjectCopy(ZynObject* source, unsigned int /*mode*/)
{
    if (!source)
        return nullptr;
    ZynObject* copy = source->Clone(true);
    if (!copy)
        return nullptr;
    if (copy->GetProperties() && source->GetProperties())
        copy->GetProperties()->CopyValues(*source->GetProperties());
    copy->SetName(source->GetName());
    copy->SetSubType(source->GetSubType());
    copy->SetStateFlag(source->GetStateFlag());

    auto* system = dynamic_cast<ZynSystemObject*>(source);
    auto* systemCopy = dynamic_cast<ZynSystemObject*>(copy);
    if (system && systemCopy) {
        systemCopy->SetVeskLoudSpeaker(system->IsVeskLoudSpeaker());
        systemCopy->SetArrayElements(system->CloneArrayElementList());
        systemCopy->ElementPlacements() = system->CloneElementPlacements();
        if (ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray()) {
            std::unique_ptr<ZynSystemLoudSpeakerArray> arrayCopy
                = array->Clone(array->GetAnchor()->GetName(), {});
            arrayCopy->SetSystemObject(systemCopy);
            systemCopy->SetLoudSpeakerArray(arrayCopy.release());
        } else if (ZynMicrophone* microphone = system->GetMicrophone()) {
            auto* microphoneCopy = new ZynMicrophone(*microphone);
            microphoneCopy->SetSystemObject(systemCopy);
            systemCopy->SetMicrophone(microphoneCopy);
        }
    }
    return copy;
}
