// One signal processor of a project: identity, outputs, beam-control and
// array-correction arrays, beam settings and snapshots.
//
// Ownership: the configuration owns everything attached to it. List getters
// return copies of the pointer lists; the list setters replace the whole list,
// keep the records that are still in the new list and free the records they
// drop. So get, edit and set back never frees a record twice; a record taken
// out of a list is gone after the set.
//
// Edited on the GUI thread only; the prediction worker reads outputs at the
// start of a run without locks.
#pragma once

#include "model/systems/ZynInventoriesBase.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class ZynBeamControlArray;
class ZynBeamSettings;
class ZynDeviceSnapshot;
class ZynOutputChannel;
class ZynOutputChannelMap;
class ZynProcessorArray;
struct ZynProcessorEnvironment;

class ZynDeviceConfigurationSettings : public ZynInventoriesBase
{
public:
    ZynDeviceConfigurationSettings();
    ~ZynDeviceConfigurationSettings();

    ZynDeviceConfigurationSettings(const ZynDeviceConfigurationSettings&) = delete;
    ZynDeviceConfigurationSettings& operator=(const ZynDeviceConfigurationSettings&) = delete;

    QString GetDeviceName() const { return m_deviceName; }
    void SetDeviceName(const QString& value) { m_deviceName = value; }
    QString GetDeviceType() const { return m_deviceType; }
    void SetDeviceType(const QString& value) { m_deviceType = value; }
    QString GetLayerName() const { return m_layerName; }
    void SetLayerName(const QString& value) { m_layerName = value; }
    // Braced QUuid text made at construction.
    QString GetIdentifier() const { return m_identifier; }

    QList<ZynBeamControlArray*> GetBeamControlArrays() const { return m_beamControlArrays; }
    void SetBeamControlArrays(const QList<ZynBeamControlArray*>& arrays);
    int GetBeamControlArrayCount() const { return m_beamControlArrays.size(); }
    // Throws std::out_of_range for an index outside the list.
    ZynBeamControlArray* GetBeamControlArray(int index) const;

    QList<ZynProcessorArray*> GetProcessorArrays() const { return m_processorArrays; }
    void SetProcessorArrays(const QList<ZynProcessorArray*>& arrays);
    int GetProcessorArrayCount() const { return m_processorArrays.size(); }
    // Null for an index outside the list.
    ZynProcessorArray* GetProcessorArray(int index) const;

    // May be null. The setter takes ownership and frees the map it replaces.
    ZynOutputChannelMap* GetOutputMap() const { return m_outputMap.get(); }
    void SetOutputMap(ZynOutputChannelMap* map);

    QList<ZynDeviceSnapshot*> GetSnapshots() const { return m_snapshots; }
    void SetSnapshots(const QList<ZynDeviceSnapshot*>& snapshots);
    int GetSnapshotCount() const { return m_snapshots.size(); }
    // Takes ownership of `snapshot` (null is ignored) and puts it at the end.
    void AppendSnapshot(ZynDeviceSnapshot* snapshot);
    // The snapshots the processor window lets a processor hold, and the
    // snapshots a project file may hold for one processor: a margin for
    // files written by other builds.
    static constexpr int MaxSnapshots = 1000;
    static constexpr int MaxStoredSnapshots = 4 * MaxSnapshots;
    // Throws std::out_of_range for an index outside the list.
    ZynDeviceSnapshot* GetSnapshot(int index) const;

    // Position -1 or a null entry gives false; any other position outside the
    // list throws std::out_of_range. Otherwise the snapshot is taken out of the
    // list and released with its copy.
    bool DeleteSnapshot(int position);

    int GetNextSnapshotNumber() const { return m_nextSnapshotNumber; }
    void SetNextSnapshotNumber(int value) { m_nextSnapshotNumber = value; }
    void IncrementNextSnapshotNumber() { ++m_nextSnapshotNumber; }
    void ResetNextSnapshotNumber() { m_nextSnapshotNumber = 1; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool value) { m_modified = value; }
    // Position of the snapshot the settings were last taken from or stored
    // in: NoCurrentSnapshot after that snapshot was deleted,
    // CurrentSnapshotUnknown for a processor read from a file. Not saved.
    static constexpr int NoCurrentSnapshot = -1;
    static constexpr int CurrentSnapshotUnknown = -2;
    int GetCurrentSnapshot() const { return m_currentSnapshot; }
    void SetCurrentSnapshot(int position) { m_currentSnapshot = position; }
    // The connected device holds part of a push only (the link broke during
    // it), until a complete push or pull. Not saved.
    bool IsDevicePartial() const { return m_devicePartial; }
    void SetDevicePartial(bool value) { m_devicePartial = value; }

    // May be null. The setter takes ownership and frees the record it replaces.
    ZynBeamSettings* GetBeamSettings() const { return m_beamSettings.get(); }
    void SetBeamSettings(ZynBeamSettings* settings);

    // 8 for "Marrick 408", 16 for the other fixed-size types, else the number
    // of outputs in the map.
    int GetOutputCount() const;
    // Labels of the outputs this processor has (map indices below
    // GetOutputCount()), in index order: what an output chooser offers.
    QStringList GetOutputChannelNames() const;
    // The output named `name` among those this processor has, or null; a
    // label of a map entry beyond GetOutputCount() is not an output.
    ZynOutputChannel* FindOutputByName(const QString& name) const;
    // Indices of the outputs whose low-mid beam control is on, ascending.
    QVector<int> GetEnabledOutputIndices() const;

    // Releases everything the configuration owns, but only when DeviceName is
    // not empty (a placeholder configuration is left untouched).
    void Clear();

    // Replaces names, outputs (with fresh response arrays), arrays and beam
    // settings by deep copies of the source's; keeps this configuration's
    // identifier, snapshots, snapshot counter, current snapshot and modified
    // flag. A null source
    // changes nothing; copying from itself is safe.
    void CopySettingsFrom(const ZynDeviceConfigurationSettings* source);
    // True at the first difference in names, beam-control arrays, processor
    // arrays, outputs (button captions included) or beam settings. Numbers
    // compare exactly (a NaN differs from everything), texts case-sensitively.
    bool IsDifferentFrom(const ZynDeviceConfigurationSettings* other) const;

    // Block updaters: each finds output `output` (nothing happens without it),
    // recomputes its block and recombines the output.
    void UpdateHighPassLowPassResponse(int output);
    void UpdateParametricEqResponse(int output);
    void UpdateAllPassResponse(int output);
    void UpdateNewAllPassResponse(int output);
    void UpdateLmbcAllPassResponse(int output);
    void UpdateVelformResponse(int output);
    void UpdateClarivexResponse(int output);
    void UpdateArrayCorrectionResponse(int output, ZynProcessorArray* array);
    void UpdateProductIntegrationResponse(int output, ZynProcessorArray* array);
    void UpdateAtmosphericResponse(int output, const ZynProcessorEnvironment& environment);
    // Recombines output `output` after a polarity change.
    void UpdatePolarityResponse(int output);

    // Runs every block updater of every output (8 on "Marrick 408", else 16)
    // after the device was read from a file.
    void BuildOutputs(const ZynProcessorEnvironment& environment);

private:
    QString m_deviceName;
    QString m_deviceType;
    QString m_layerName;
    QList<ZynBeamControlArray*> m_beamControlArrays;
    QList<ZynProcessorArray*> m_processorArrays;
    std::unique_ptr<ZynOutputChannelMap> m_outputMap;
    QList<ZynDeviceSnapshot*> m_snapshots;
    int m_nextSnapshotNumber = 0;
    bool m_modified = false;
    int m_currentSnapshot = CurrentSnapshotUnknown;
    bool m_devicePartial = false;
    std::unique_ptr<ZynBeamSettings> m_beamSettings;
    QString m_identifier;
};
