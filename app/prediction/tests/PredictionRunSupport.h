// Steps of the tests that run a whole prediction on the test's thread: the
// worker's run with its checks, and the stored response of a microphone as
// the measurement viewer receives it.
#pragma once

#include "model/measurement/ZynPredictionTraces.h"
#include "model/results/ZynPredictedResponse.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/ZynProjectPredictionSteps.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// A live trace that keeps what the data manager hands it.
class StoredLive : public ZynLiveTrace
{
public:
    explicit StoredLive(const QString& name)
        : m_name(name)
    { }
    QString GetName() const override { return m_name; }
    void SetFromPrediction(const ZynOutputChannel*, const ZynPredictedResponse& stored) override
    {
        response = stored;
    }
    ZynPredictedResponse response;

private:
    QString m_name;
};

// The stored result of the named microphone.
inline ZynPredictedResponse StoredResponse(const QString& microphone)
{
    StoredLive trace(microphone);
    ZynPredictionDataManager::GetInstance()->ApplyResponseToChannel(nullptr, &trace);
    return trace.response;
}

// One run of `worker` over `project` with the program's steps: no error,
// one Finished, not ended early.
inline void RunWorker(ZynPredictionWorkerThread& worker, ZynProject* project, bool modelView, double meshSize)
{
    worker.SetProject(project);
    worker.SetSteps(std::make_shared<ZynProjectPredictionSteps>());
    worker.SetMeshType(0);
    worker.SetMeshSize(meshSize);
    worker.SetModelViewPrediction(modelView);
    QSignalSpy errors(&worker, &ZynPredictionWorkerThread::ErrorMessage);
    QSignalSpy finished(&worker, &ZynPredictionWorkerThread::Finished);
    worker.PredictionThreadStart();
    QCOMPARE(errors.count(), 0);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!worker.IsEndedEarly());
}
