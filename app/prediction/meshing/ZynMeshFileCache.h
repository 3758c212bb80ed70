// Face meshes read back from their files, kept from one prediction run to the
// next. The files lie in the project's working folder and may have come in
// an archive: they are read by a strict reader of the legacy text the meshing
// writes (VTK's own reader crashes on some damaged files), and a mesh whose
// cells are not surface cells or refer to points it does not have is refused.
// A file is read as bytes on a lookup and parsed again only when they differ
// from the bytes its kept mesh came from, so a face meshed anew, by a run or
// in the background, is never served from an older mesh. The read is skipped
// when the file's identity (device, inode, size, modification and change
// times) is the one recorded at the last read and the file had then been
// unchanged for `settledSeconds`: a later write gets a later time stamp even
// on a file system with a coarse clock (2 s on FAT), while a file written
// within that time of a read might be written again within one tick of its
// clock, so its bytes are compared.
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
    explicit ZynMeshFileCache(double settledSeconds = 2.0)
        : m_settledSeconds(settledSeconds)
    { }

    // The face mesh of a legacy VTK text file as polydata: an unstructured
    // grid through its surface, polydata as read, anything else or an
    // unreadable file empty. The polydata is shared with the cache: callers copy it and
    // never change it.
    vtkSmartPointer<vtkPolyData> Read(const QString& fileName);
    // The mesh as Read gives it, or null when the file holds a mesh that is
    // refused (cells that are not surface cells, point indices outside its
    // points): the face is to be meshed again. A missing or empty file is not
    // refused.
    vtkSmartPointer<vtkPolyData> UsableMesh(const QString& fileName);
    // Ends a walk over the surfaces: files not read since the last call are forgotten.
    void EndWalk();
    int parses() const { return m_parses; }

    // Parses the bytes of a mesh file (as Read does on a miss). A refused
    // mesh gives an empty polydata and clears `usable`.
    static vtkSmartPointer<vtkPolyData> Parse(const QByteArray& bytes, bool* usable = nullptr);

private:
    // What stat says of a file; `known` is false when it could not be asked.
    struct Stamp
    {
        bool known = false;
        quint64 device = 0, inode = 0;
        qint64 size = 0, modified = 0, changed = 0; // times in nanoseconds since the epoch
        bool operator==(const Stamp& other) const;
    };
    static Stamp StampOf(const QString& fileName);

    struct Entry
    {
        Stamp stamp; // taken before the bytes were read
        bool settled = false; // the file had not changed for m_settledSeconds at that read
        QByteArray bytes;
        vtkSmartPointer<vtkPolyData> mesh;
        bool usable = true;
        bool used = false;
    };
    Entry& Lookup(const QString& fileName);
    double m_settledSeconds;
    QHash<QString, Entry> m_entries;
    int m_parses = 0;
};
