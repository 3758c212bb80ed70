// The generated demonstration products hang as rigging does: every
// loudspeaker hung straight from a grid that carries it lies within the grid's
// pick-up points with its centre of gravity on the array's centre line, and
// the rated grids give their factor of safety and refuse an array past their
// rating. Real rigging data, the generated mechanical data, the real calculator.
#include "model/project/ZynProjectManager.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/rigging/ZynRiggingCalculator.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "model/systems/ZynProductTables.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"

#include <QtTest>

#include <cmath>
#include <vector>

namespace {

std::vector<ZynLoudSpeakerElement> Array(const QString& grid, const QString& box, int count, double splay)
{
    std::vector<ZynLoudSpeakerElement> elements { { grid, 0.0, false, QString(), QString() } };
    for (int i = 0; i < count; ++i)
        elements.emplace_back(box, i == 0 ? 0.0 : splay, false, QString(), QString());
    return elements;
}

ZynArraySummary Summary(const std::vector<ZynLoudSpeakerElement>& elements, int safetyChoice)
{
    const ZynSystemLoudSpeakerAnchor anchor(QStringLiteral("Array"),
        QStringLiteral("Flown Loudspeaker System"), 0, 0, 8, 0, 0, 0, false, true, 0, 0);
    ZynRiggingCalculator calculator;
    ZynArraySummary summary;
    calculator.CalculateFlownInfo(anchor, elements, 0, safetyChoice, summary);
    return summary;
}

} // namespace

class TestDemonstrationRigging : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void straightArraysHangWithinTheirPickUps();
    void ratedGridGivesItsFactorOfSafety();
};

void TestDemonstrationRigging::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynLogWriter::GetWriter()->Init();
    QVERIFY(
        ZynSpeakerDataGen::EnsureSyntheticSpeakerData(ZynUISettings::GetInstance()->getAppDataLocalDir()));
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints(QStringLiteral("VRAK-QUILL-Forward")));
    // The facing of the elements is the active project's question.
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QStringLiteral("Rigging")),
        int(ZynProjectManager::Created));
}

void TestDemonstrationRigging::cleanupTestCase()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ZynSpeakerDataStore::DeleteInstance();
}

void TestDemonstrationRigging::straightArraysHangWithinTheirPickUps()
{
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    int arrays = 0;
    QStringList failures;
    for (const QString& grid : ZynProductTables::FixedProductNames()) {
        const ZynRigConstraints* gridRig = ZynRigConstraintsRegistry::GetRigConstraints(grid);
        if (!gridRig || !gridRig->IsGrid() || !store->GetPhysicalData(grid))
            continue;
        for (const QString& box : gridRig->GetFlownCompatibleProducts()) {
            const ZynRigConstraints* boxRig = ZynRigConstraintsRegistry::GetRigConstraints(box);
            if (!boxRig || boxRig->IsGrid() || !store->GetPhysicalData(box))
                continue;
            ++arrays;
            const ZynArraySummary s = Summary(Array(grid, box, 8, 0.0), 1);
            const QString at = QStringLiteral("%1 under %2: cog (%3, %4), loads rear %5 front %6")
                                   .arg(box, grid)
                                   .arg(s.cogX)
                                   .arg(s.cogY)
                                   .arg(s.rearLoad)
                                   .arg(s.frontLoad);
            if (s.loadStatus != 1 || s.rearLoad < 0 || s.frontLoad < 0 || std::abs(s.cogY) > 1e-9)
                failures << at;
        }
    }
    QVERIFY(arrays > 10);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
}

void TestDemonstrationRigging::ratedGridGivesItsFactorOfSafety()
{
    const QString grid = QStringLiteral("VRAK-QUILL-Forward"), box = QStringLiteral("QUILL-M");
    QVERIFY(ZynRiggingCalculator::GridNames().contains(grid));
    // Twelve boxes straight: within the pick-up points, with the factor of
    // safety of each standard.
    for (int choice : { 0, 1, 2 }) {
        const ZynArraySummary s = Summary(Array(grid, box, 12, 0.0), choice);
        const QString at = QStringLiteral("choice %1: cog %2, rear %3, front %4, factor %5")
                               .arg(choice)
                               .arg(s.cogX)
                               .arg(s.rearLoad)
                               .arg(s.frontLoad)
                               .arg(s.safetyStatus.GetValue());
        QVERIFY2(s.loadStatus == 1 && s.safetyStatus.GetState() == 1, qPrintable(at));
        // BGV-C1 rates this grid by its load limits alone; the others give the factor.
        QVERIFY2(choice == 0
                || (std::isfinite(s.safetyStatus.GetValue())
                    && s.safetyStatus.GetValue() >= ZynRiggingCalculator::RequiredSafetyFactor(choice)),
            qPrintable(at));
        QVERIFY2(std::abs(s.cogY) < 1e-9 && std::abs(s.rearLoad + s.frontLoad - s.totalWeight) < 1e-6,
            qPrintable(at));
    }
    // Twenty-four boxes splayed to the table's largest angle: past what the
    // grid is rated for.
    const ZynArraySummary heavy = Summary(Array(grid, box, 24, 5.0), 0);
    QVERIFY2(heavy.safetyStatus.GetState() == 3,
        qPrintable(QStringLiteral("state %1, rear %2, front %3")
                       .arg(heavy.safetyStatus.GetState())
                       .arg(heavy.rearLoad)
                       .arg(heavy.frontLoad)));
    // A grid the rigging data does not rate has no factor of safety.
    const ZynArraySummary unrated
        = Summary(Array(QStringLiteral("VRAK-530"), QStringLiteral("530-SUBRA front facing"), 4, 0.0), 1);
    QCOMPARE(unrated.safetyStatus.GetState(), 0);
}

QTEST_GUILESS_MAIN(TestDemonstrationRigging)
#include "tst_demonstration_rigging.moc"
