// Data manager: stored responses and their look-ups, transform ownership,
// source presence and the data folders.
#include "prediction/ZynPredictionDataManager.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/measurement/ZynPredictionTraces.h"

#include <QDir>
#include <QtTest>

#include <vtkTransform.h>
#include <vtkWeakPointer.h>

namespace {

class FakeHeadroomTrace : public ZynHeadroomTraceTarget
{
public:
    explicit FakeHeadroomTrace(const QString& name)
        : m_name(name)
    { }
    QString GetName() const override { return m_name; }
    void SetFromPrediction(const QVector<float>& bands, const QVector<float>&, const QVector<float>&,
        const QVector<float>&, double levelA, double, double, double, double) override
    {
        ++calls;
        bandLevels = bands;
        this->levelA = levelA;
    }
    int calls = 0;
    QVector<float> bandLevels;
    double levelA = 0.0;

private:
    QString m_name;
};

class FakeLiveTrace : public ZynLiveTrace
{
public:
    explicit FakeLiveTrace(const QString& name)
        : m_name(name)
    { }
    QString GetName() const override { return m_name; }
    void SetFromPrediction(const ZynOutputChannel*, const ZynPredictedResponse& response) override
    {
        ++calls;
        delay = response.arrivalDelayMs;
    }
    int calls = 0;
    double delay = 0.0;

private:
    QString m_name;
};

ZynPredictedResponse Response(const QString& system, double excess)
{
    ZynPredictedResponse response;
    response.arrivalDelayMs = 29.15;
    response.bandLevels = QVector<float>(33, 80.0f);
    response.levelA = 94.5;
    response.sourceHeadroom.append(
        ZynSourceHeadroomEntry { system, QStringLiteral("P1"), QStringLiteral("Out 1"), excess, 0 });
    return response;
}

} // namespace

class TestManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dataFoldersFallBackToAppLocalFolder();
    void storedResponses();
    void newTransformsReleaseTheOldOnes();
    void hasSourcesOnlyWithDirectPositions();
};

void TestManager::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestManager::dataFoldersFallBackToAppLocalFolder()
{
    // Before the first GetInstance: one folder present, one missing.
    const QString appLocal = ZynUISettings::GetInstance()->getAppDataLocalDir();
    QDir folder(appLocal);
    QVERIFY(folder.mkpath(QStringLiteral("Speaker Data")));
    QDir(folder.filePath(QStringLiteral("Development Speaker Data"))).removeRecursively();

    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    QCOMPARE(
        manager->GetSpeakerDataDir().absolutePath(), QDir(folder.filePath("Speaker Data")).absolutePath());
    QCOMPARE(manager->GetDevelopmentSpeakerDataDir().absolutePath(), folder.absolutePath());
    QCOMPARE(ZynPredictionDataManager::GetInstance(), manager);
}

void TestManager::storedResponses()
{
    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    QVERIFY(manager->GetSourceHeadroom(QStringLiteral("never")).isEmpty());

    manager->SetPredictedResponseForTesting(QStringLiteral("Mic 1"), Response(QStringLiteral("Main L"), 2.5));
    manager->SetPredictedResponseForTesting(
        QStringLiteral("Mic 2"), Response(QStringLiteral("Main R"), -1.0));
    const QList<ZynSourceHeadroomEntry> headroom = manager->GetSourceHeadroom(QStringLiteral("Mic 2"));
    QCOMPARE(headroom.size(), 1);
    QCOMPARE(headroom[0].systemName, QStringLiteral("Main R"));
    QCOMPARE(headroom[0].excess, -1.0);
    QVERIFY(manager->GetSourceHeadroom(QStringLiteral("mic 2")).isEmpty()); // exact match only

    FakeHeadroomTrace known(QStringLiteral("Mic 1")), unknown(QStringLiteral("Mic 9"));
    manager->ApplyResponseToTrace(&known);
    manager->ApplyResponseToTrace(&unknown);
    QCOMPARE(known.calls, 1);
    QCOMPARE(known.bandLevels.size(), 33);
    QCOMPARE(known.levelA, 94.5);
    QCOMPARE(unknown.calls, 0);

    FakeLiveTrace live(QStringLiteral("Mic 2")), absent(QStringLiteral("never"));
    manager->ApplyResponseToChannel(nullptr, &live);
    manager->ApplyResponseToChannel(nullptr, &absent);
    QCOMPARE(live.calls, 1);
    QCOMPARE(live.delay, 29.15);
    QCOMPARE(absent.calls, 0);

    manager->ClearPredictedResponses();
    for (const char* name : { "Mic 1", "Mic 2", "never" })
        QVERIFY(manager->GetSourceHeadroom(QString::fromLatin1(name)).isEmpty());
    manager->ApplyResponseToTrace(&known);
    QCOMPARE(known.calls, 1);
}

void TestManager::newTransformsReleaseTheOldOnes()
{
    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    vtkWeakPointer<vtkTransform> first, second;
    {
        vtkSmartPointer<vtkTransform> a = vtkSmartPointer<vtkTransform>::New();
        vtkSmartPointer<vtkTransform> b = vtkSmartPointer<vtkTransform>::New();
        first = a;
        second = b;
        manager->SetSourceTransforms({ a });
        manager->SetImageSourceTransforms({ b });
    }
    QVERIFY(first);
    QCOMPARE(first->GetReferenceCount(), 1);
    QCOMPARE(second->GetReferenceCount(), 1);

    manager->SetSourceTransforms({ vtkSmartPointer<vtkTransform>::New() });
    QVERIFY(!first);
    QCOMPARE(manager->GetSourceTransforms().size(), 1);
    manager->SetImageSourceTransforms({});
    QVERIFY(!second);
    manager->SetSourceTransforms({});
}

void TestManager::hasSourcesOnlyWithDirectPositions()
{
    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    manager->SetSourcePositions({});
    manager->SetImageSourcePositions({ 1, 2, -3 });
    QVERIFY(!manager->HasSources());
    manager->SetSourcePositions({ 0, 0, 1 });
    QVERIFY(manager->HasSources());
    manager->SetSourcePositions({});
    manager->SetImageSourcePositions({});
}

QTEST_GUILESS_MAIN(TestManager)
#include "tst_manager.moc"
