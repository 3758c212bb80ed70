// Every loudspeaker kind of the demonstration catalogue predicts: each is
// inserted from its insert page with the page's defaults, its elements put
// on outputs of the project's processor, and predicted on a floor from the
// real main window; every element radiates along the centre line it draws.
// Deleted and brought back by Undo, the system predicts the same levels and
// is saved as before. The demonstration directivity files
// are written by the prediction and removed after each case.
#include "CentreLineLobes.h"
#include "PredictionRoad.h"
#include "TableClicks.h"

#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/insert/ZynElementRowCells.h"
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
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <vtkActor.h>

#include <cmath>

namespace {

const QString kProcessor = QStringLiteral("ALDREN 816 1");

// Puts every element of the page's element table on its own output of the
// processor, as the user does in the table's processor and output cells.
// The number of elements patched.
int PatchElements(QWidget* page)
{
    int patched = 0;
    if (auto* table = page->findChild<QTableWidget*>("systemElements_tableWidget")) {
        // Cell combo boxes: the processor choices first, then their channels.
        QList<QComboBox*> channels;
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (QComboBox* combo = GetCellComboBox(table, row, column))
                    if (combo->findText(kProcessor) >= 0)
                        combo->setCurrentIndex(combo->findText(kProcessor));
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (QComboBox* combo = GetCellComboBox(table, row, column))
                    if (combo->itemText(0) == "Select Channel" && combo->count() > 1)
                        channels << combo;
        for (QComboBox* combo : channels)
            combo->setCurrentIndex(1 + patched++ % (combo->count() - 1));
        return patched;
    }
    auto* view = page->findChild<QTableView*>("systemElements_tableWidget");
    QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model)
        return 0;
    int processor = -1, output = -1;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString header = model->headerData(column, Qt::Horizontal).toString();
        if (header.startsWith("Processor"))
            processor = column;
        else if (header.startsWith("Output"))
            output = column;
    }
    if (processor < 0 || output < 0)
        return 0;
    const QStringList outputs = ZynElementRowCells::ChannelNames(kProcessor);
    for (int row = 0; row < model->rowCount() && !outputs.isEmpty(); ++row) {
        model->setData(model->index(row, processor), kProcessor, Qt::EditRole);
        model->setData(model->index(row, output), outputs[patched++ % outputs.size()], Qt::EditRole);
    }
    return patched;
}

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
    m_window = m_road.Start();
    QVERIFY(m_window);
    if (m_window->GetProjectProperties()->isVisible())
        QTest::mouseClick(m_window->GetProjectProperties()->Form().okBtn, Qt::LeftButton);
    m_road.messages->messages.clear();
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

    // A new project with its processor.
    window->GetForm()->actionNew_Project->trigger();
    ZynProjectProperties* properties = window->GetProjectProperties();
    QVERIFY(properties->isVisible());
    QTest::mouseClick(properties->Form().okBtn, Qt::LeftButton);
    ZynProject* project = window->GetActiveProject();
    QVERIFY(project);

    // The system from its page, with the page's defaults.
    ZynLSInsert* dialog = OpenInsertPage(*window, page);
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->findChild<QComboBox*>("pageSwitch")->currentText(), page);
    QWidget* content = dialog->GetCurrentPage() ? dialog->GetCurrentPage()->GetInsertWidget() : nullptr;
    QVERIFY(content);
    QVERIFY(PatchElements(content) > 0);
    QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000));
    QCOMPARE(project->GetArrayMap(inventoryKind).size(), 1);

    // A 30 x 30 m floor 1 m below the origin, where some pages put their system.
    const QString missing = PredictionRoadFixture::InsertFloor(window, 30.0, 30.0, -1.0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));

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
    // Close Project, its changes dropped; the files of this case go.
    if (m_window)
        m_window->GetForm()->actionClose_Project->trigger();
    m_road.messages->messages.clear();
    m_road.questions.clear();
    PredictionRoadFixture::RemoveDirectivityFiles();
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
