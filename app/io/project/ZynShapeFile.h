// Reading of shape files (OpenCASCADE's BRep text format) that come from
// outside the program. The reader refuses what would make the BRep reader
// loop for ever or allocate without bound (counts beyond the file's size, a
// file cut short, a read past its time), files on which the BRep reader
// itself crashes (each file is read in a child process first, which hands a
// sound shape over in OCCT's binary form, so the text is parsed once), and
// shapes that the meshing and saving code cannot handle (a face without a surface,
// an edge without a curve, a solid holding anything but shells, more faces
// than can be shown).
#pragma once

#include <QString>

class TopoDS_Shape;

namespace ZynShapeFile {

// Far above any shape the program's modelling makes.
constexpr qint64 MaxFaceOccurrences = 1000000;
// The longest a single shape file may take to read.
constexpr int ReadTimeLimitMs = 60000;

// Reads `path` into `shape`. False, with `shape` null and the reason in
// `error`, when the file is not a shape the program can use.
bool Read(const QString& path, TopoDS_Shape& shape, QString* error = nullptr);
// The structural checks alone, for a shape already in memory; an empty text
// when the shape can be meshed and saved.
QString Problem(const TopoDS_Shape& shape);
// Test seam: how many shape texts this process has parsed itself (the
// child's parse, which hands the shape over, is not one of them).
int TextParsesForTesting();

} // namespace ZynShapeFile
