// Scene objects the inventory tests put into a project.
#pragma once

#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynMicrophone.h"

#include <vtkCubeSource.h>
#include <vtkNew.h>

#include <string>

// A microphone with its scene object on the named layer; null when refused.
inline ZynObject* addMicrophone(ZynProject* project, const QString& name, const std::string& layer)
{
    vtkNew<vtkCubeSource> cube;
    cube->Update();
    project->InsertMicrophone(new ZynMicrophone(name)); // its object owns it
    ZynAddObjectRequest request;
    request.type = ZYN_SYSTEM_OBJECT;
    request.layerName = layer;
    request.data = cube->GetOutput();
    request.name = name;
    return project->AddObject(request).success ? project->GetMicrophoneObject(name) : nullptr;
}
