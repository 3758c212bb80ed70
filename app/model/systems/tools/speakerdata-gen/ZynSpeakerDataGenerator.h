// Synthetic loudspeaker data: box meshes, mechanical data consistent with
// the box, "catalog.json" and optional directivity files, so the program has
// loudspeakers to place without downloaded data.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ZynSpeakerDataGen {

// Version of the generated data, marked in every file the generator writes.
// 1: the first generator (lobe on the local z axis, no travel time, limits out
// of reach, hinges off the centre line), whose files carry no mark.
// 2: directivity phases holding the travel time, which smeared the impulse.
// 3: the same flat response from 12 Hz to 20 kHz and the same limits for every
// product of a class.
constexpr int kDataVersion = 4;

enum class KeyClass { LineModule, Subwoofer, Grid, Frame, Plate, Bracket, Column, PointSource, Omni };
enum class Pol3dMode { None, Omni, Directional };

// Box x in [-depth, 0], y in +-width/2, z in +-height/2, millimetres.
struct BoxSize
{
    double depth;
    double width;
    double height;
};

// Every data-file key the generator writes, in a fixed order.
QStringList GeneratedKeys();
// The keys of loudspeakers (not rigging parts).
QStringList LoudspeakerKeys();
// The directivity files written by default.
QStringList DefaultPol3dKeys();
KeyClass ClassOf(const QString& key);
BoxSize SizeOf(KeyClass keyClass);
// Product name that "catalog.json" gives the key.
QString CatalogName(const QString& key);

QByteArray BoxMeshText(const BoxSize& size);
QByteArray PhysicalDataText(const QString& key);
// Data version of mechanical data or mesh text (deciphered) of the key:
// kDataVersion and older for this generator's, 0 for text it did not write.
int PhysicalDataVersion(const QByteArray& text, const QString& key);
int MeshDataVersion(const QByteArray& text);
// Octahedron (microphone) and cube (default object) meshes.
QByteArray MicrophoneMeshText();
QByteArray DefaultMeshText();

struct Options
{
    QString outDir; // the application-data folder to fill
    bool plain = false; // "Development Speaker Data", not enciphered
    Pol3dMode pol3d = Pol3dMode::None;
    QStringList pol3dKeys; // empty: DefaultPol3dKeys()
    QByteArray passphrase; // enciphers the .obj and .phy files
    bool writeCatalog = true; // false leaves "catalog.json" alone
};

// Writes every file; on failure gives false and a message in error.
bool Generate(const Options& options, QString* error);
// Enciphered "Mic_Object.obj" and "Default_Object.obj" into dir.
bool WriteBuiltInMeshes(const QString& dir, const QByteArray& passphrase, QString* error);
// Fills the "Speaker Data" folder of appDataDir when it holds no file, with
// the passphrase in force, and writes "catalog.json" only when there is none.
// A folder that holds files is brought up to date instead
// (UpgradeSyntheticSpeakerData). True when the folder holds data afterwards;
// written tells whether this call wrote the set or part of it.
bool EnsureSyntheticSpeakerData(const QString& appDataDir, bool* written = nullptr);
// Rewrites the mechanical data that an earlier version of this generator
// wrote into the "Speaker Data" folder of appDataDir, and the set's own
// catalog; files of any other origin are left as they are. Directivity files
// are rewritten when a prediction needs them (DirectivityNeedsWriting).
// True when something was rewritten.
bool UpgradeSyntheticSpeakerData(const QString& appDataDir);
// The data version "catalog.json" of appDataDir carries, 0 without one.
int CatalogDataVersion(const QString& appDataDir);

// True when "catalog.json" of appDataDir carries this generator's marker: the
// data in use is the synthetic set, not downloaded data.
bool IsSyntheticDataSet(const QString& appDataDir);
// The "Speaker Data" folder of appDataDir when the directivity file fileName
// ("<key>.pol3d") belongs to the synthetic set there: the catalog carries the
// mark, the key is a generated loudspeaker's and its mechanical data is in
// that folder. Empty otherwise, so other data is never written.
QString DemonstrationFolder(const QString& appDataDir, const QString& fileName);
// True when folder (a DemonstrationFolder) lacks the key's directivity file or
// holds one that an earlier version of this generator wrote.
bool DirectivityNeedsWriting(const QString& folder, const QString& key);
// Writes the key's directivity file (about 133 MB) into folder, under a
// temporary name renamed into place.
bool WriteDemonstrationDirectivity(const QString& folder, const QString& key, QString* error);

} // namespace ZynSpeakerDataGen
