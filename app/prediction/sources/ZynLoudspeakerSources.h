// Loudspeaker sources of a prediction run: every acoustic element (or column
// beam) of the project's loudspeaker systems becomes one point source with a
// source record and response entry in the prediction record, and a position
// and orientation transform in the worker, all four in the same order.
//
// Runs on the prediction thread; reads the project's objects, layers, arrays
// and processors without locks, but copies each system's element positions and
// transforms under the system's geometry lock (the GUI thread may rebuild it).
#pragma once

#include "processors/responses/ZynResponseFrequencyGrid.h"

#include <QMap>
#include <QString>

#include <optional>

class ZynDeviceConfigurationSettings;
class ZynObject;
class ZynPredictionWorkerThread;
class ZynProject;
class ZynSplPredictionData;
class ZynSystemLoudSpeakerArray;
class vtkTransform;

class ZynLoudspeakerSources
{
public:
    explicit ZynLoudspeakerSources(ZynPredictionWorkerThread& worker);

    // Sources of the picked objects, in pick order; true when at least one
    // source position was collected. False on abort.
    bool CollectSelectedSources();
    // Sources of every visible layer but drawing layers, in layer order.
    bool CollectAllSources();
    // Records, positions and transforms of one loudspeaker system; `parent`
    // (may be null) goes before the object transform. False only on abort.
    bool PrepareObjectForPrediction(ZynObject* object, vtkTransform* parent);
    // Source records and responses of one system of `kind` (ZynSystemObject::Kind).
    void AddLoudspeakerSources(const QString& systemName, int kind, bool column);

    // Inventory map of a system kind; ZYN_INVENTORY_NONE for an unknown kind.
    static int InventoryType(int kind, bool column);

private:
    // Takes the worker's project and its record (made when missing) and
    // reads the product file keys once; false without a project.
    bool Attach();
    // Step shared by both collections: empties the record's sources and
    // responses and the worker's keys, positions and transforms.
    bool BeginCollection();
    // One candidate object: a loudspeaker system or a group holding one.
    bool VisitObject(ZynObject* object);
    ZynSystemLoudSpeakerArray* FindArray(const QString& systemName, int kind, bool column) const;
    // Response and settings of one processor output.
    struct OutputData
    {
        ZynComplexResponse response; // an empty chain counts as unity
        bool muted = false;
        bool polarity = false;
        bool delayIntegrationPolarity = false;
        double delayMs = 0.0;
        double gainDb = 0.0;
    };
    // Null for a missing processor or output.
    static std::optional<OutputData> ReadOutput(
        const ZynDeviceConfigurationSettings* processor, const QString& outputName);
    // A source without a processor output: index -1, unit response.
    void AddUnitSource(
        const QString& output, const QString& processor, const QString& model, const QString& systemName);
    // A source on the shared entry of (processor, keyOutput), made when new;
    // the record names `recordOutput`.
    void AddSharedSource(const QString& recordOutput, const QString& processorName, const QString& keyOutput,
        const OutputData& data, const QString& model, const QString& systemName);
    // A source on an entry of its own (a response shaped by a column beam).
    void AddPrivateSource(const QString& output, const QString& processorName,
        const ZynComplexResponse& response, const OutputData& data, const QString& model,
        const QString& systemName);
    // Sources of a column element on its own beams (output "N/A").
    void AddColumnBeamSources(const QString& processorName, const ZynDeviceConfigurationSettings& processor,
        const QString& model, const QString& systemName);
    // A column model on an outside processor: its own processor's beams shape
    // the response. False when no beam applies (the plain source is added then).
    bool AddBeamShapedSources(const QString& output, const QString& processorName, const OutputData& data,
        const QString& model, const QString& systemName);

    ZynPredictionWorkerThread& m_worker;
    ZynProject* m_project = nullptr;
    ZynSplPredictionData* m_record = nullptr;
    QMap<QString, QString> m_fileKeys;
    bool m_fileKeysRead = false;
};
