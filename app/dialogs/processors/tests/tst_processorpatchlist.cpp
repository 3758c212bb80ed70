// The whole-processor actions of the processor window: the patch-list rows
// and page, its PDF export, the Quenor export and the delete question, with
// the positional system accessors of the project they read.
#include "ProcessorWindowFixture.h"

#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "style/ZynStyle.h"
#include "tests/support/PdfProbe.h"

#include "ui_ZynProcessorSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// "Box" has rigging data, "Frame" is rigging hardware, "Bare" has none.
const QString kRigTable = QStringLiteral(R"(# Fixture

## Registry

| Product name | Class |
|---|---|
| "Frame" | `FrameRigConstraints` |
| "Box" | `BoxRigConstraints` |

## Test family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `FrameRigConstraints` | "Frame" | F | yes | — | — | 0 / 0 / 0 |
| `BoxRigConstraints` | "Box" | F | no | — | — | 0 / 0 / 0 |
)");

// A file that cannot be opened reads as an empty array, the same as an empty file. Checks that
// must prove a file was written therefore look at its content, as the "PK" test on the zip does.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A project with processor "P" (ALDREN 816) and the window showing it; the
// systems are kept here, the project's maps refer to them.
struct PatchScene
{
    // The order of these members matters: the fixture creates the project, and access wraps the
    // window, so both must be constructed after the member they use.
    ProcessorWindowFixture fixture;
    ZynProject* project = fixture.CreateProject({ { "ALDREN 816", "P" }, { "Marrick 616", "Q" } });
    ZynProcessorSettings window;
    ProcessorWindowAccess access { window };
    std::vector<std::unique_ptr<ZynSystemLoudSpeakerArray>> systems;
    // Chooser requests in the order of the clicks that caused them; the tests index this list by
    // click, so requests[3] belongs to the fourth export.
    QList<ZynFileChooser::Request> requests;

    // The handler captures this, so a scene must stay where it was built and not be copied or
    // moved. It reads fixture.chosenFile at the time of the call, so a test changes the next
    // answer by setting that field, and an empty path plays the part of a cancelled dialog.
    PatchScene()
    {
        window.AddProcessor("P", true);
        ZynFileChooser::SetHandlerForTesting([this](const ZynFileChooser::Request& request) {
            requests << request;
            return fixture.chosenFile;
        });
    }
    // Looks the name up in "P" whatever processor the caller has in mind; value() gives an empty
    // string for an index past the last output. An element added for "Q" thus carries the name of
    // an output of "P", which the row test relies on.
    QString outputName(int output) const
    {
        return project->GetSignalProcessor("P")->GetOutputMap()->GetChannelNames().value(output);
    }
    // A system of `kind` named `name` whose elements (model, output index) feed "P".
    ZynSystemLoudSpeakerArray* add(int kind, const QString& name,
        const QVector<QPair<QString, int>>& elements, const QString& processor = QStringLiteral("P"))
    {
        std::vector<ZynLoudSpeakerElement> records;
        for (const auto& element : elements)
            records.emplace_back(element.first, 0.0, false, processor, outputName(element.second));
        auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
            name, QString(), 0, 0, 0, 0, 0, 0, false, false, 0, 0);
        systems.push_back(std::make_unique<ZynSystemLoudSpeakerArray>(
            std::move(anchor), std::move(records), QMap<QString, int>()));
        // The vector holds unique_ptrs, so its growth moves the pointers and not the arrays: the
        // raw pointers given to the project and to the caller stay valid while the scene lives.
        ZynSystemLoudSpeakerArray* system = systems.back().get();
        // The kind decides which insert method, and so which group of systems in the project,
        // receives the array. Individual loudspeakers have no case of their own and go through the
        // default, as would an unlisted kind.
        switch (kind) {
        case ZYN_INVENTORY_FLOWN_ARRAY:
            project->InsertFlownArray(system);
            break;
        case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
            project->InsertGroundArray(system);
            break;
        case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
            project->InsertPointSourceArray(system);
            break;
        case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
            project->InsertNPointSourceArray(system);
            break;
        case ZYN_INVENTORY_GRADIENT_ARRAY:
            project->InsertGradientArray(system);
            break;
        case ZYN_INVENTORY_COLUMN_ARRAY:
            project->InsertVeskArray(system);
            break;
        default:
            project->InsertIndividualArray(system);
            break;
        }
        return system;
    }
};

} // namespace

// The tests build a PatchScene of their own, so projects and windows do not carry over between
// them; the rigging registry filled in initTestCase serves them all.
class TestProcessorPatchList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsFollowKindsAndRigging();
    void pageLayoutAndEscaping();
    void pdfExport();
    void quenorExport();
    void systemsByPosition();
    void deleteAsksFirst();
};

void TestProcessorPatchList::initTestCase()
{
    QVERIFY(ProcessorWindowFixture::Prepare());
    // The fixture table has to be in place before Initialize reads the registry. The lookup of
    // "Frame" below then proves that the table was parsed; if it fails, Qt Test skips the test
    // functions instead of running them on wrong rigging data.
    ZynRigConstraintsRegistry::ResetForTesting(kRigTable);
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("Frame"));
}

void TestProcessorPatchList::rowsFollowKindsAndRigging()
{
    PatchScene scene;
    // Kinds in their order, systems by name, elements in order.
    scene.add(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "I1", { { "Single", 2 }, { "Frame", 2 } });
    scene.add(ZYN_INVENTORY_FLOWN_ARRAY, "F2", { { "Box", 2 }, { "Frame", 2 }, { "Bare", 2 } });
    // Added after F2 although its name sorts first, so insertion order and name order differ. Its
    // second element is the only one on output 0, which is why row 0 below holds a single "Box".
    scene.add(ZYN_INVENTORY_FLOWN_ARRAY, "F1", { { "Box", 2 }, { "Box", 0 } });
    scene.add(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, "N1", { { "Box", 2 } });
    scene.add(ZYN_INVENTORY_GRADIENT_ARRAY, "G1", { { "Frame", 2 }, { "Box", 2 } });
    scene.add(ZYN_INVENTORY_POINT_SOURCE_ARRAY, "S1", { { "Bare", 2 } });
    scene.add(ZYN_INVENTORY_COLUMN_ARRAY, "C1", { { "Column", 2 } });
    scene.add(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "GS", { { "Box", 2 }, { "Bare", 2 } });
    // Another processor's output of the same name.
    scene.add(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "I2", { { "Other", 2 } }, "Q");

    // Output 2 of "P" is fed by five "Box", three "Frame" and three "Bare" elements, but the
    // expected row keeps four, one and one, so the row is filtered and not a plain dump of the
    // elements. Repeated models stay separate entries here; folding them into a count is left to
    // BuildPatchListHtml.
    const QMap<int, QList<QString>> rows = scene.window.CollectPatchListRows("P");
    QCOMPARE(rows.size(), scene.project->GetSignalProcessor("P")->GetOutputMap()->GetChannelCount());
    QCOMPARE(rows.value(0), QList<QString> { "Box" });
    // An output without loudspeakers still has its key. The contains() check is needed because
    // value(1) would also return an empty list for a missing key.
    QVERIFY(rows.contains(1) && rows.value(1).isEmpty());
    QCOMPARE(
        rows.value(2), (QList<QString> { "Box", "Box", "Box", "Bare", "Single", "Frame", "Column", "Box" }));
    QVERIFY(scene.window.CollectPatchListRows("missing").isEmpty());

    // A processor lists the outputs it has, not the spare entries of its
    // output map: 8 rows for a Marrick 408.
    QVERIFY(scene.project->AddSignalProcessor("Marrick 408", "M"));
    QCOMPARE(scene.window.CollectPatchListRows("M").size(), 8);
    const QString page = scene.window.BuildPatchListHtml(scene.window.CollectPatchListRows("M"), "M");
    // The head row is styled with 12px and the output rows with 13px, so this count leaves the
    // head out.
    QCOMPARE(page.count("<tr style='font-size:13px"), 8);
}

void TestProcessorPatchList::pageLayoutAndEscaping()
{
    PatchScene scene;
    ZynDeviceConfigurationSettings* device = scene.project->GetSignalProcessor("P");
    const QStringList names = device->GetOutputMap()->GetChannelNames();
    QMap<int, QList<QString>> rows;
    // A repeated model is folded into a count and a single one gets no prefix: A, B, A becomes "2
    // x A,B".
    rows[2] = { "A", "B", "A" };
    rows[3] = { "A<b>&" };
    // The widths in the expected page go with this value: the table's 703 is 723 less 20, and the
    // columns 281.2 and 369.075 are 0.4 and 0.525 of 703.
    QCOMPARE(scene.access.patchListWidth(), 723);

    QString expected = "<html><head><body><div width=''><h2 style='font-size:12px;color:black; "
                       "font-weight:bold' align='left';>P</h2></div>"
                       "<div align='center' style=\"page-break-after:always\" class='Table_1'><table "
                       "style=\"page-break-after:always\" align='center' border='1' cellspacing='0' "
                       "width='703'><tr style='font-size:12px;color:black; font-weight:bold' height='75px'>"
                       "<th width='35'>ID</th><th width='281.2'>Output Label</th><th "
                       "width='369.075'>Loudspeakers</th></tr>";
    // Outputs that have no entry in rows, here all but indexes 2 and 3, still get a table row with
    // an empty last cell. The ID column counts from 1 while the map keys count from 0.
    for (int k = 0; k < names.size(); ++k) {
        const QString third = k == 2 ? "2 x A,B" : k == 3 ? "A&lt;b&gt;&amp;" : "";
        expected += "<tr style='font-size:13px;color:black; page-break-after:always' height='50px'>"
                    "<td align='center'>"
            + QString::number(k + 1) + "</td><td align='center'>" + names.at(k) + "</td><td align='center'>"
            + third + "</td></tr>";
    }
    expected += "</table></div>";
    QCOMPARE(scene.window.BuildPatchListHtml(rows, "P"), expected);

    // Output labels and processor names are escaped as well: no markup, no
    // image loaded from a local file.
    device->GetOutputMap()->FindChannel(0)->GetSettings()->SetLabel("<img src='x'>");
    // With an empty rows map the output rows are still printed, since their number and labels come
    // from the processor's output map.
    QVERIFY(scene.window.BuildPatchListHtml({}, "P").contains("<td align='center'>&lt;img src='x'&gt;</td>"));
    // The new name comes first and the old one second.
    QVERIFY(scene.project->RenameSignalProcessor("P&<i>", "P"));
    const QString renamed = scene.window.BuildPatchListHtml({}, "P&<i>");
    QVERIFY(renamed.contains("align='left';>P&amp;&lt;i&gt;</h2>"));
    // Shows that the renamed processor was really found; an unknown name would give a page without
    // output rows.
    QVERIFY(renamed.contains("<tr style='font-size:13px"));
    // An unknown processor: the table head alone.
    QVERIFY(!scene.window.BuildPatchListHtml({}, "missing").contains("<tr style='font-size:13px"));
}

void TestProcessorPatchList::pdfExport()
{
    PatchScene scene;
    QTemporaryDir folder;
    const QString file = folder.filePath("patch.pdf");
    scene.fixture.chosenFile = file;

    scene.window.ui->exportBtn->click();
    QCOMPARE(scene.requests.size(), 1);
    QCOMPARE(scene.requests[0].caption, QString("Export Processor Patch List As"));
    QCOMPARE(scene.requests[0].filter, QString("PDF files (*.pdf)"));
    // Without an earlier export the chooser starts in the user data directory; after a successful
    // one it starts at the file last written, as the next requests show.
    QCOMPARE(scene.requests[0].folder, ZynUISettings::GetInstance()->GetUserDataDirectory());
    QCOMPARE(scene.fixture.messages.texts(), QStringList { "Patch List Saved Successfully" });
    // The trailing page break makes no blank sheet.
    QCOMPARE(PdfProbe::PageCount(readFile(file)), 1);
    // The same width as before an export, so printing must not leave a changed page width behind.
    QCOMPARE(scene.access.patchListWidth(), 723);

    // 300 models on one output run over several sheets; the file is replaced.
    QVector<QPair<QString, int>> many;
    // The names are numbered to keep them distinct; 300 equal names would fold into one short "300
    // x" entry and never fill a second sheet.
    for (int i = 0; i < 300; ++i)
        many.append({ QStringLiteral("LOUDSPEAKER-MODEL-%1").arg(i), 0 });
    scene.add(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "I", many);
    // Drops the message of the first export, so that the comparison below sees only what this
    // click causes.
    scene.fixture.messages.messages.clear();
    scene.fixture.messages.answers = { ZYN_RESPONSE_YES };
    scene.window.ui->exportBtn->click();
    QCOMPARE(scene.requests[1].folder, file);
    QCOMPARE(scene.fixture.messages.texts(),
        (QStringList { " File " + file + " already exists. Do you want to overwrite it ?",
            "Patch List Updated Successfully" }));
    QVERIFY(PdfProbe::PageCount(readFile(file)) >= 2);

    // Declined: the old file stays, nothing more is said; cancelled: nothing at all.
    const QByteArray before = readFile(file);
    scene.fixture.messages.messages.clear();
    scene.fixture.messages.answers = { ZYN_RESPONSE_NO };
    scene.window.ui->exportBtn->click();
    QCOMPARE(scene.fixture.messages.messages.size(), size_t(1));
    QCOMPARE(readFile(file), before);
    scene.fixture.chosenFile.clear();
    scene.fixture.messages.messages.clear();
    scene.window.ui->exportBtn->click();
    QVERIFY(scene.fixture.messages.messages.empty());
    // Neither the declined nor the cancelled export changes the remembered file. This is the
    // fourth request: saved, overwritten, declined, cancelled.
    QCOMPARE(scene.requests[3].folder, file);
    // Hidden files are listed too, so a temporary file left beside the PDF would fail the test.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "patch.pdf" });
}

void TestProcessorPatchList::quenorExport()
{
    PatchScene scene;
    QTemporaryDir folder;
    // Gives the project a location, because the chooser is expected to open in the folder of the
    // project file.
    scene.project->SetFilePath(folder.filePath("show.tarvek"));
    const QString zip = folder.filePath("quenor.zip");

    // Cancelled: nothing written.
    scene.window.ui->saveOutputChannels->click();
    QCOMPARE(scene.requests.size(), 1);
    QCOMPARE(scene.requests[0].caption, QString("Save Quenor Export File As"));
    QCOMPARE(scene.requests[0].filter, QString("Tarvek3D Export files (*.zip)"));
    // Both sides are resolved first, as the temporary folder may be reached through a symbolic
    // link and then differ in spelling only.
    QCOMPARE(QFileInfo(scene.requests[0].folder).canonicalFilePath(),
        QFileInfo(folder.path()).canonicalFilePath());
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    scene.fixture.chosenFile = zip;
    scene.window.ui->saveOutputChannels->click();
    QVERIFY(QFileInfo(zip).size() > 0);
    // Zip archives begin with the bytes "PK"; an unreadable file gives an empty array and fails
    // here.
    QCOMPARE(readFile(zip).left(2), QByteArray("PK"));
}

void TestProcessorPatchList::systemsByPosition()
{
    PatchScene scene;
    // B goes in before A, yet A is expected at position 0: positions follow the names and not the
    // order of insertion.
    ZynSystemLoudSpeakerArray* b = scene.add(ZYN_INVENTORY_FLOWN_ARRAY, "B", {});
    ZynSystemLoudSpeakerArray* a = scene.add(ZYN_INVENTORY_FLOWN_ARRAY, "A", {});
    ZynSystemLoudSpeakerArray* g = scene.add(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "G", {});
    ZynSystemLoudSpeakerArray* s = scene.add(ZYN_INVENTORY_POINT_SOURCE_ARRAY, "S", {});
    QCOMPARE(scene.project->GetFlownSystemAt(0), a);
    QCOMPARE(scene.project->GetFlownSystemAt(1), b);
    QCOMPARE(scene.project->GetGroundStackedSystemAt(0), g);
    QCOMPARE(scene.project->GetPointSourceSystemAt(0), s);
    // With two flown systems the valid positions are 0 and 1, so these are the nearest invalid
    // ones on either side; they must give null.
    for (int outside : { -1, 2 })
        QCOMPARE(scene.project->GetFlownSystemAt(outside), nullptr);
    QCOMPARE(scene.project->GetGroundStackedSystemAt(1), nullptr);
    QCOMPARE(scene.project->GetPointSourceSystemAt(-1), nullptr);
}

void TestProcessorPatchList::deleteAsksFirst()
{
    PatchScene scene;
    QSignalSpy deleted(&scene.window, &ZynProcessorSettings::deleteTriggered);
    ZynChoiceBox::Request asked;
    // The answer is an index into the request's buttons: 0 is Delete and 1 is Cancel. The handler
    // captures it by reference, so changing it later changes the next reply.
    int answer = 1;
    ZynChoiceBox::SetHandlerForTesting([&](const ZynChoiceBox::Request& request) {
        asked = request;
        return answer;
    });

    scene.window.ui->deleteProcessorBtn->click();
    QCOMPARE(asked.icon, QMessageBox::Question);
    QCOMPARE(asked.title, QString("Delete Processor"));
    QCOMPARE(asked.text,
        QString("Deleting a signal processor cannot be undone. \n\nAre you sure you want to delete P?"));
    QCOMPARE(asked.buttons.size(), 2);
    QCOMPARE(asked.buttons[0].text, QString("Delete"));
    QCOMPARE(asked.buttons[0].styleColor, "WarningButton"_color);
    QCOMPARE(asked.buttons[1].text, QString("Cancel"));
    QVERIFY(!asked.buttons[1].styleColor.isValid());
    QCOMPARE(deleted.count(), 0);

    answer = 0;
    scene.window.ui->deleteProcessorBtn->click();
    // Only the signal and the name it carries are checked here; the removal from the project is
    // tested on the main window by TestProcessorPatchListMainWindow.
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(0).toString(), QString("P"));
}

// The class with Q_OBJECT is defined in this source file, so the .moc file has to be included
// after it for the build to find its meta-object code.
QTEST_MAIN(TestProcessorPatchList)
#include "tst_processorpatchlist.moc"
