// Face meshes read back from their files, kept from one prediction run to the
// next. The files lie in the project's working folder and may have come in
// an archive: they are read by a strict reader of the legacy text the meshing
// writes (VTK's own reader crashes on some damaged files), and a mesh whose
// cells are not surface cells or refer to points it does not have is refused. A file is read as bytes on
// every lookup (cheap next to parsing it); only when they differ from the bytes its kept mesh came from is it
// parsed again, so a face meshed anew, by a run or in the background, is never served from an older mesh.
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
    // The face mesh of a legacy VTK text file as polydata: an unstructured
    // grid through its surface, polydata as read, anything else or an
    // unreadable file empty. The polydata is shared with the cache: callers copy it and
    // never change it.
    vtkSmartPointer<vtkPolyData> Read(const QString& fileName);
    // False when the file holds a mesh that is refused (cells that are not
    // surface cells, point indices outside its points): the face is to be
    // meshed again. A missing or empty file is not refused.
    bool IsUsable(const QString& fileName);
    // Ends a walk over the surfaces: files not read since the last call are forgotten.
    void EndWalk();
    int parses() const { return m_parses; }

    // Parses the bytes of a mesh file (as Read does on a miss). A refused
    // mesh gives an empty polydata and clears `usable`.
    static vtkSmartPointer<vtkPolyData> Parse(const QByteArray& bytes, bool* usable = nullptr);

private:
    struct Entry
    {
        QByteArray bytes;
        vtkSmartPointer<vtkPolyData> mesh;
        bool usable = true;
        bool used = false;
    };
    Entry& Lookup(const QString& fileName);
    QHash<QString, Entry> m_entries;
    int m_parses = 0;
};
