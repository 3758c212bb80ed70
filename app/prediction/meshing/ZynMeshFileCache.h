// Face meshes read back from their files, kept from one prediction run to the
// next. A file is read as bytes on every lookup (cheap next to parsing it);
// only when they differ from the bytes its kept mesh came from is it parsed
// again, so a face meshed anew, by a run or in the background, is never
// served from an older mesh.
//
// Used by the meshing step on the prediction thread only.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vtkSmartPointer.h>

class vtkPolyData;

class ZynMeshFileCache
{
public:
    // The face mesh of a legacy VTK file as polydata: an unstructured grid
    // through its surface, polydata as read, anything else or an unreadable
    // file empty. The polydata is shared with the cache: callers copy it and
    // never change it.
    vtkSmartPointer<vtkPolyData> Read(const QString& fileName);
    // Ends a walk over the surfaces: files not read since the last call are forgotten.
    void EndWalk();
    int parses() const { return m_parses; }

    // Parses the bytes of a mesh file (as Read does on a miss).
    static vtkSmartPointer<vtkPolyData> Parse(const QByteArray& bytes);

private:
    struct Entry
    {
        QByteArray bytes;
        vtkSmartPointer<vtkPolyData> mesh;
        bool used = false;
    };
    QHash<QString, Entry> m_entries;
    int m_parses = 0;
};
