#include "prediction/meshing/ZynMeshFileCache.h"

#include <QFile>

#include <vtkDataObject.h>
#include <vtkGenericDataObjectReader.h>
#include <vtkGeometryFilter.h>
#include <vtkNew.h>
#include <vtkPolyData.h>

vtkSmartPointer<vtkPolyData> ZynMeshFileCache::Parse(const QByteArray& bytes)
{
    auto polyData = vtkSmartPointer<vtkPolyData>::New();
    if (bytes.isEmpty())
        return polyData;
    vtkNew<vtkGenericDataObjectReader> reader;
    reader->ReadFromInputStringOn();
    reader->SetInputString(bytes.constData(), bytes.size());
    reader->Update();
    vtkDataObject* output = reader->GetOutput();
    if (!output)
        return polyData;
    if (output->GetDataObjectType() == VTK_UNSTRUCTURED_GRID) {
        vtkNew<vtkGeometryFilter> geometry;
        geometry->SetInputConnection(reader->GetOutputPort(0));
        geometry->Update();
        polyData->DeepCopy(geometry->GetOutput());
    } else if (output->GetDataObjectType() == VTK_POLY_DATA) {
        polyData->DeepCopy(reader->GetPolyDataOutput());
    }
    return polyData;
}

vtkSmartPointer<vtkPolyData> ZynMeshFileCache::Read(const QString& fileName)
{
    QFile file(fileName);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    auto found = m_entries.find(fileName);
    if (found != m_entries.end() && found->bytes == bytes) {
        found->used = true;
        return found->mesh;
    }
    ++m_parses;
    Entry entry { bytes, Parse(bytes), true };
    const vtkSmartPointer<vtkPolyData> mesh = entry.mesh;
    m_entries.insert(fileName, std::move(entry));
    return mesh;
}

void ZynMeshFileCache::EndWalk()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->used) {
            it = m_entries.erase(it);
        } else {
            it->used = false;
            ++it;
        }
    }
}
