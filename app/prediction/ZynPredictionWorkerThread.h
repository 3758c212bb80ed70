// The worker object of a prediction: moved onto a thread of its own, its slot
// PredictionThreadStart runs one prediction (sources, microphones, meshing,
// environment, pass) and reports progress, errors and the end by signals. A
// worker in the background mesh thread meshes edited objects from its queue
// (GenerateMesh).
//
// Threads: the GUI thread creates and configures the worker, cancels it and
// edits the queue; the worker's thread runs the slots. The queue mutex guards
// the queue and the status text; the abort flags are atomics.
#pragma once

#include "prediction/ZynPredictionProgress.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <atomic>
#include <memory>

class ZynObject;
class ZynPredictionSteps;
class ZynProject;
class ZynSplPredictionData;

class ZynPredictionWorkerThread : public QObject
{
    Q_OBJECT

public:
    explicit ZynPredictionWorkerThread(QObject* parent = nullptr);
    ~ZynPredictionWorkerThread() override;

    void SetProject(ZynProject* project) { m_project = project; }
    ZynProject* GetProject() const { return m_project; }
    void SetModelViewPrediction(bool modelView) { m_modelView = modelView; }
    bool IsModelViewPrediction() const { return m_modelView; }
    void SetMeshSize(double size) { m_meshSize = size; }
    double GetMeshSize() const { return m_meshSize; }
    void SetMeshType(int type) { m_meshType = type; }
    int GetMeshType() const { return m_meshType; }
    void SetAbortMeshing(bool abort) { m_abortMeshing.store(abort); }
    bool IsAbortMeshing() const { return m_abortMeshing.load(); }
    // Collection, meshing and the pass; without them a run collects nothing.
    void SetSteps(std::shared_ptr<ZynPredictionSteps> steps) { m_steps = std::move(steps); }

    // Mesh queue; GetObjectBeingMeshed is null when no object is being meshed.
    void AddtoMeshObjectList(ZynObject* object);
    void RemoveFromMeshObjectList(ZynObject* object);
    QList<ZynObject*> GetMeshObjectList();
    // Empties the queue and answers what it held, in one step.
    QList<ZynObject*> TakeMeshObjectList();
    // Removes the object's first occurrence from the queue; true when it was queued.
    bool TakeFromMeshQueue(ZynObject* object);
    void SetMeshObjectList(const QList<ZynObject*>& objects);

    // Asks the running prediction to end: the data manager's flag first, then the worker's.
    void CancelPrediction();
    // Clears both cancel flags; called while the run is set up, before its thread
    // starts, so a cancel made later (also while the run waits for the mesh
    // thread) stays in force.
    void ResetCancel();
    bool IsAbortRequested() const { return m_abort.load(); }
    bool IsEndedEarly() const { return m_endedEarly; }
    QString GetStatusText() const;
    void SetStatusText(const QString& text);
    // Seconds on the run timer (single precision); 0 outside a run.
    float RunSeconds() const
    {
        return m_runTimer.isValid() ? static_cast<float>(m_runTimer.elapsed()) / 1000.0f : 0.0f;
    }

    // Run state filled by source collection.
    QVector<double>& SourcePositions() { return m_sourcePositions; }
    QVector<vtkSmartPointer<vtkTransform>>& SourceTransforms() { return m_sourceTransforms; }
    // Keys of the record's response entries: (processor, output) pairs.
    QList<QPair<QString, QString>>& ResponseKeys() { return m_responseKeys; }
    // Index of the entry of a processor output; -1 when there is none.
    int FindResponseKey(const QString& processor, const QString& output) const
    {
        return m_responseKeys.indexOf(qMakePair(processor, output));
    }
    bool IsTwoBeam() const { return m_twoBeam; }
    void SetTwoBeam(bool twoBeam) { m_twoBeam = twoBeam; }
    ZynObject* GetObjectBeingMeshed() const { return m_objectBeingMeshed.load(); }

    // Progress callback of the prediction code: emits Progress on the active
    // worker (the one whose run started last). Always true.
    static bool ReportProgress(int* percentage, QString* text);

signals:
    void Finished();
    void Progress(double percentage, QString text);
    void Started();
    void AbortMeshProcess();
    void ErrorMessage(QString message);

public slots:
    void PredictionThreadStart();
    void GenerateMesh();

private:
    void Run();
    void MeshQueue();
    ZynSplPredictionData* Record() const;
    // Clears the results, marks the run as ended early and emits Finished.
    void EndEarly(bool clearResults);
    void EmitFinished();
    // Step 22: the normal end of a run.
    void FinishRun();
    QString ElapsedSeconds(float offset = 0.0f) const;

    double m_meshSize = 0.4;
    int m_meshType = 2;
    bool m_started = false;
    QList<QPair<QString, QString>> m_responseKeys;
    mutable QMutex m_queueMutex;
    QVector<double> m_sourcePositions;
    QVector<vtkSmartPointer<vtkTransform>> m_sourceTransforms;
    QElapsedTimer m_runTimer;
    QString m_statusText;
    bool m_modelView = true;
    ZynProject* m_project = nullptr;
    std::atomic<bool> m_abort { false };
    bool m_endedEarly = false;
    std::atomic<ZynObject*> m_objectBeingMeshed { nullptr };
    QList<ZynObject*> m_meshQueue;
    std::atomic<bool> m_abortMeshing { false };
    bool m_twoBeam = false;

    // A run begins once per worker; later starts return at once.
    std::atomic<bool> m_runBegun { false };
    bool m_finishedEmitted = false;
    std::shared_ptr<ZynPredictionSteps> m_steps;
};
