// Every loudspeaker kind of the demonstration catalogue predicts: each is
// inserted from its insert page with the page's defaults, its elements put
// on outputs of the project's processor, and predicted on a floor from the
// real main window; every element radiates along the centre line it draws.
// Deleted and brought back by Undo, the system predicts the same levels and
// is saved as before. The demonstration directivity files
// are written by the prediction and removed after each case.
#include "CentreLineLobes.h"
#include "PageInsertion.h"
#include "PredictionRoad.h"
#include "TableClicks.h"

#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/tests/MainWindowInsertPage.h"
#include "io/project/ZynProjectArchive.h"
#include "main/ZynProjectProperties.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynHomePage.h"

#include <quazip.h>
#include <quazipfile.h>

#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>
#include <vtkActor.h>

#include <cmath>

namespace {

// The loudspeaker part of the project saved as an archive in `folder`.
QByteArray SavedLoudspeakers(ZynProject* project, const QString& folder, const QString& name)
{
    {
        ZynProjectArchive archive;
        if (!archive.SaveTarvekFile(project, name + QStringLiteral(".tarvek"), folder))
            return {};
    }
    QuaZip zip(folder + QLatin1Char('/') + name + QStringLiteral(".tarvek"));
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QStringLiteral("loudspeaker.xml")))
        return {};
    QuaZipFile file(&zip);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestEveryKindPredicts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void kind_data();
    void kind();
    void cleanup();
    void cleanupTestCase();

private:
    PredictionRoadFixture m_road;
    ZynHomePage* m_window = nullptr;
};

void TestEveryKindPredicts::initTestCase()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    settings->SetShowWelcomePage(false);
    // The column page is offered in the development mode only.
    settings->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    m_road.Prepare();
    QVERIFY(m_road.probed);
    m_window = StartPastProperties(m_road);
    QVERIFY(m_window);
}

void TestEveryKindPredicts::kind_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("inventoryKind");
    QTest::newRow("individual") << "Individual Loudspeaker" << int(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    QTest::newRow("column") << "VESK Loudspeaker System" << int(ZYN_INVENTORY_COLUMN_ARRAY);
    QTest::newRow("flown") << "Flown Loudspeaker System" << int(ZYN_INVENTORY_FLOWN_ARRAY);
    QTest::newRow("ground-stacked") << "Groundstacked Loudspeaker System"
                                    << int(ZYN_INVENTORY_GROUND_STACKED_ARRAY);
    QTest::newRow("gradient") << "Gradient Flown Subwoofer Array" << int(ZYN_INVENTORY_GRADIENT_ARRAY);
    QTest::newRow("point source") << "Point Source Array System" << int(ZYN_INVENTORY_POINT_SOURCE_ARRAY);
    QTest::newRow("n-point source") << "N-Point Source Array System"
                                    << int(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY);
}

void TestEveryKindPredicts::kind()
{
    QFETCH(QString, page);
    QFETCH(int, inventoryKind);
    ZynHomePage* window = m_window;
    QVERIFY(window);

    // A new project with the system from its page, with the page's defaults.
    const QString missing = NewProjectWithSystem(window, page, inventoryKind);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    ZynProject* project = window->GetActiveProject();

    QVERIFY(PredictionRoadFixture::Predict(window, 300000));
    QVERIFY2(m_road.messages->messages.empty(), qPrintable(m_road.messages->texts().join("; ")));
    QVERIFY2(m_road.questions.isEmpty(), qPrintable(m_road.questions.join("; ")));
    const ZynSplPredictionData* record = project->GetPredictionData();
    QVERIFY(record && record->IsMapResultsValid());
    const double spread = record->GetMaxSpl() - record->GetMinSpl();
    QVERIFY2(std::isfinite(spread) && spread > 0.5 && spread < 100.0,
        qPrintable(QString("%1 .. %2").arg(record->GetMinSpl()).arg(record->GetMaxSpl())));
    QVERIFY(ViewShowsPressureMap(record));
    QVERIFY(!PredictionRoadFixture::DirectivityFiles().isEmpty());
    // Every element radiates along the centre line it draws.
    const QString lobes = CentreLineLobeFaults(project);
    QVERIFY2(lobes.isEmpty(), qPrintable(lobes));
    const double maxBefore = record->GetMaxSpl();
    const double minBefore = record->GetMinSpl();

    // Edit > Delete of its inventory row, Edit > Undo: drawn, patched and
    // saved as before, and the same levels.
    QTemporaryDir folder;
    const QByteArray saved = SavedLoudspeakers(project, folder.path(), QStringLiteral("before"));
    QVERIFY(saved.contains(project->GetArrayMap(inventoryKind).firstKey().toUtf8()));
    const QString name = project->GetArrayMap(inventoryKind).firstKey();
    Ui_ZynHomePage* form = window->GetForm();
    QVERIFY(ClickRow(form->LoudSpeakerTable, name));
    QVERIFY(form->actionDelete->isEnabled());
    form->actionDelete->trigger();
    QVERIFY(project->GetArrayMap(inventoryKind).isEmpty());
    form->actionUndo->trigger();
    QCOMPARE(project->GetArrayMap(inventoryKind).keys(), QStringList { name });
    ZynSystemLoudSpeakerArray* back = project->GetArrayMap(inventoryKind).value(name);
    QVERIFY(back && back->GetSystemObject());
    vtkActor* actor = back->GetSystemObject()->GetActor();
    QVERIFY(actor && actor->GetVisibility());
    QCOMPARE(SavedLoudspeakers(project, folder.path(), QStringLiteral("after")), saved);

    QVERIFY(PredictionRoadFixture::Predict(window, 300000));
    QVERIFY2(m_road.messages->messages.empty(), qPrintable(m_road.messages->texts().join("; ")));
    record = project->GetPredictionData();
    QVERIFY(record && record->IsMapResultsValid());
    QCOMPARE(record->GetMaxSpl(), maxBefore);
    QCOMPARE(record->GetMinSpl(), minBefore);
}

void TestEveryKindPredicts::cleanup()
{
    CloseCase(m_road, m_window);
}

void TestEveryKindPredicts::cleanupTestCase()
{
    const QStringList complaints = m_road.Finish();
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.mid(0, 20).join("\n")));
}

int main(int argc, char** argv)
{
    ZynApplicationSetup::PrepareApplication();
    QApplication app(argc, argv);
    TestEveryKindPredicts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_everykindpredicts.moc"
