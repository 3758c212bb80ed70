// The workbook layer: sheet limits, registration of fonts and formats, file
// names, the saved .xlsx read back, failed saves, and the kept workbooks that
// Open updates.
#include "XlsxTestReader.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "io/exchange/reports/ZynWorkbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Qt Test runs initTestCase first and then the other slots in declaration order. A slot with a
// _data partner runs once for each row of it. A failed QVERIFY or QCOMPARE returns from the slot
// at once, so clean-up that must happen cannot wait behind a check.
class TestWorkbook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheetLimitsAndRegistration();
    void savedWorkbookReadsBack();
    void fileNames_data();
    void fileNames();
    void failedSaveLeavesOldFile();
    void newWorkbookFollowsTheUmask_data();
    void newWorkbookFollowsTheUmask();
    void openFindsOnlyUnchangedKeptWorkbooks();

private:
    // Used for the read-back test only. Tests that list a directory or change permissions make
    // their own, so that files from another test cannot disturb them.
    QTemporaryDir m_dir;
};

void TestWorkbook::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    QVERIFY(m_dir.isValid());
}

void TestWorkbook::sheetLimitsAndRegistration()
{
    ZynWorkbook workbook(2);
    QCOMPARE(workbook.GetSheetCount(), 2);
    QCOMPARE(workbook.GetSheet(0)->GetName(), QString("Sheet1"));
    QCOMPARE(workbook.GetSheet(1)->GetName(), QString("Sheet2"));
    // Sheet indices run from 0, so index 2 is one past the end of two sheets and gives null.
    QVERIFY(!workbook.GetSheet(2));
    ZynWorksheet* sheet = workbook.GetSheet(0);
    // The .xlsx bounds: 1,048,576 rows.
    QVERIFY(sheet->Cell(65536, 0));
    // The last cell that exists: rows run from 0 to 1048575 and columns from 0 to 255. One step
    // past either bound, or a negative row, gives null.
    QVERIFY(sheet->Cell(1048575, 255));
    QVERIFY(!sheet->Cell(1048576, 0));
    QVERIFY(!sheet->Cell(0, 256));
    QVERIFY(!sheet->Cell(-1, 0));

    // A rename is refused for a name another sheet has, also when only the case differs, for a
    // name with a slash, and for an index without a sheet.
    QVERIFY(!workbook.RenameSheet(1, "Sheet1"));
    QVERIFY(!workbook.RenameSheet(1, "sheet1"));
    QVERIFY(!workbook.RenameSheet(1, "a/b"));
    QVERIFY(!workbook.RenameSheet(5, "Other"));
    QVERIFY(workbook.RenameSheet(1, "Other"));
    // A sheet may be given the name it already has, so the duplicate check must leave out the
    // sheet being renamed.
    QVERIFY(workbook.RenameSheet(0, "Sheet1"));
    QCOMPARE(workbook.GetSheet(1)->GetName(), QString("Other"));

    // Fonts are numbered from 0 in the order they are added; a difference in the last argument
    // alone makes a new one.
    const int font = workbook.AddFont("Arial", 200, 400);
    QCOMPARE(font, 0);
    QCOMPARE(workbook.AddFont("Arial", 200, 700), 1);
    const int format = workbook.AddFormat(font, 0, 0x1A);
    // Equal arguments return the existing index, so the three AddFormat calls leave two formats.
    QCOMPARE(workbook.AddFormat(font, 0, 0x1A), format);
    QVERIFY(workbook.AddFormat(font, 0, 0x02) != format);
    QCOMPARE(workbook.GetFormats().size(), 2);
}

void TestWorkbook::savedWorkbookReadsBack()
{
    ZynWorkbook workbook(2);
    QVERIFY(workbook.RenameSheet(1, "Data"));
    const int header = workbook.AddFormat(0, 0, 0x1A);
    ZynWorksheet* sheet = workbook.GetSheet(1);
    sheet->Cell(0, 0)->SetText(QString::fromUtf8("Schallpegel \xc3\xa4"));
    sheet->Cell(0, 0)->SetFormat(header);
    // The arguments are first row, first column, row count and column count: 0, 0, 1, 4 reads back
    // as A1:D1.
    sheet->MergeCells(0, 0, 1, 4);
    sheet->Cell(1, 0)->SetInteger(7);
    sheet->Cell(1, 1)->SetNumber(-0.25);
    sheet->Cell(1, 2)->SetNumber(std::nan(""));
    // Negative zero must be written without its sign; it reads back as "0".
    sheet->Cell(1, 3)->SetNumber(-0.0);
    sheet->Cell(2, 3)->SetText("alone");
    sheet->MergeCells(2, 3, 1, 1);
    // Covers rows 3 to 4 and columns 250 to 269. Cut at column 255 this is IQ4:IV5, since column
    // 250 is IQ and 255 is IV.
    sheet->MergeCells(3, 250, 2, 20);
    sheet->Cell(65535, 255)->SetText("corner");

    const QString file = m_dir.filePath("layer.xlsx");
    QVERIFY(workbook.SaveAs(file));
    const XlsxBook book = XlsxTestReader::Read(file);
    QVERIFY(book.ok);
    QCOMPARE(book.sheets.size(), 2);
    QCOMPARE(book.sheets[0].name, QString("Sheet1"));
    const XlsxSheet& data = book.sheets[1];
    QCOMPARE(data.name, QString("Data"));
    QCOMPARE(data.Cell(0, 0), QString::fromUtf8("Schallpegel \xc3\xa4"));
    QCOMPARE(data.Cell(1, 0), QString("7"));
    QCOMPARE(data.Number(1, 1), -0.25);
    // No cell for a value a spreadsheet cannot hold.
    QVERIFY(!data.Has(1, 2));
    QCOMPARE(data.Cell(1, 3), QString("0"));
    QCOMPARE(data.Cell(2, 3), QString("alone"));
    QCOMPARE(data.Cell(65535, 255), QString("corner"));
    // The single cell is no merge; the range past the last column is cut.
    QCOMPARE(data.merges, QStringList({ "A1:D1", "IQ4:IV5" }));
}

void TestWorkbook::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");
    // A suffix .xls in any case becomes .xlsx, and .xlsx in any case stays as typed. Any other
    // name gets .xlsx appended, so "r.v2.csv" loses nothing.
    QTest::newRow("xls") << "r.xls"
                         << "r.xlsx";
    QTest::newRow("XLS") << "r.XLS"
                         << "r.xlsx";
    QTest::newRow("XLSX") << "r.XLSX"
                          << "r.XLSX";
    QTest::newRow("none") << "r"
                          << "r.xlsx";
    QTest::newRow("other") << "r.v2.csv"
                           << "r.v2.csv.xlsx";
}

void TestWorkbook::fileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, saved);
    QCOMPARE(ZynWorkbook::WorkbookFileName(name), saved);
    // A new directory for each row, so the listing below must hold exactly the one saved file.
    // Hidden files are listed too, which would show a leftover temporary file.
    QTemporaryDir dir;
    ZynWorkbook workbook;
    QVERIFY(workbook.SaveAs(dir.filePath(name)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { saved });
    // The workbook reports the name it wrote, not the name it was asked for.
    QCOMPARE(workbook.GetFileName(), dir.filePath(saved));
    QCOMPARE(ZynWorkbook::FileFilter(), QString("Excel files (*.xlsx)"));
    QCOMPARE(ZynWorkbook::DefaultSuffix(), QString("xlsx"));
}

void TestWorkbook::newWorkbookFollowsTheUmask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    // Octal values: the mode is 0666 without the bits of the mask, so 027 gives 0640.
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("027") << 027 << 0640;
    QTest::newRow("002") << 002 << 0664;
    QTest::newRow("077") << 077 << 0600;
}

// A new workbook gets the permissions of any new file, as projects and text
// exports do; one that replaces a file keeps that file's.
void TestWorkbook::newWorkbookFollowsTheUmask()
{
    QFETCH(int, mask);
    QFETCH(int, mode);
    // The umask belongs to the whole process. Results are only collected until it is restored,
    // because a check failing earlier would return and leave this mask to the later tests.
    const mode_t before = ::umask(mode_t(mask));
    QTemporaryDir dir;
    const QString file = dir.filePath("mode.xlsx");
    ZynWorkbook workbook(1);
    workbook.GetSheet(0)->Cell(0, 0)->SetText("x");
    const bool saved = workbook.SaveAs(file);
    struct stat info = {};
    const int found = ::stat(QFile::encodeName(file).constData(), &info);
    // An ordinary file made under the same mask serves as the reference for the workbook's mode.
    QFile plain(dir.filePath("plain.txt"));
    const bool opened = plain.open(QIODevice::WriteOnly);
    plain.close();
    struct stat plainInfo = {};
    ::stat(QFile::encodeName(plain.fileName()).constData(), &plainInfo);
    ::umask(before);
    QVERIFY(saved && found == 0 && opened);
    QCOMPARE(int(info.st_mode & 0777), mode);
    QCOMPARE(int(info.st_mode & 0777), int(plainInfo.st_mode & 0777));

    // 0660 differs from the mode in every row, so a second save that reset the permissions would
    // be noticed.
    QVERIFY(QFile::setPermissions(
        file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
    QVERIFY(workbook.SaveAs(file));
    QVERIFY(::stat(QFile::encodeName(file).constData(), &info) == 0);
    QCOMPARE(int(info.st_mode & 0777), 0660);
}

void TestWorkbook::failedSaveLeavesOldFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("old.xlsx");
    {
        // The inner scope closes the file, so its content is on disk before the save is tried.
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    ZynWorkbook workbook;
    workbook.GetSheet(0)->Cell(0, 0)->SetText("new");
    ZynWorkbook::FailNextSaveForTesting();
    // The second argument asks for the workbook to be kept for a later Open; a failed save must
    // not do that either.
    QVERIFY(!workbook.SaveAs(file, true));
    QFile old(file);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old content"));
    // No temporary file is left behind, and nothing was kept for update.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "old.xlsx" });
    ZynWorkbook reopened;
    QVERIFY(!reopened.Open(file));

    // A missing directory and an empty name fail by themselves, without the forced failure.
    QVERIFY(!workbook.SaveAs(dir.filePath("missing/r.xlsx")));
    QVERIFY(!workbook.SaveAs(QString()));
    // The next save works again.
    QVERIFY(workbook.SaveAs(file));
    QCOMPARE(XlsxTestReader::Read(file).sheets.value(0).Cell(0, 0), QString("new"));
}

void TestWorkbook::openFindsOnlyUnchangedKeptWorkbooks()
{
    QTemporaryDir dir;
    // The chosen name ends in .xls while the file on disk is r.xlsx, so Open has to map the name
    // as SaveAs does.
    const QString chosen = dir.filePath("r.xls");
    {
        ZynWorkbook workbook(2);
        workbook.GetSheet(1)->Cell(3, 1)->SetText("kept");
        workbook.GetSheet(1)->MergeCells(0, 0, 1, 3);
        QVERIFY(workbook.SaveAs(chosen, true));
    }
    ZynWorkbook opened;
    QVERIFY(opened.Open(chosen));
    QCOMPARE(opened.GetSheetCount(), 2);
    QCOMPARE(opened.GetSheet(1)->FindCell(3, 1)->GetText(), QString("kept"));
    opened.GetSheet(0)->Cell(0, 0)->SetText("updated");
    // Save takes no name: it writes back to the file that Open found.
    QVERIFY(opened.Save());
    const XlsxBook book = XlsxTestReader::Read(dir.filePath("r.xlsx"));
    QCOMPARE(book.sheets[0].Cell(0, 0), QString("updated"));
    QCOMPARE(book.sheets[1].Cell(3, 1), QString("kept"));
    QCOMPARE(book.sheets[1].merges, QStringList { "A1:C1" });
    // The saved update is kept in turn.
    QVERIFY(ZynWorkbook().Open(chosen));

    // Not written by this program, or saved without keeping.
    ZynWorkbook other;
    QVERIFY(!other.Open(dir.filePath("unknown.xlsx")));
    QVERIFY(other.SaveAs(dir.filePath("plain.xlsx")));
    QVERIFY(!ZynWorkbook().Open(dir.filePath("plain.xlsx")));

    // Changed elsewhere: one byte more.
    QFile file(dir.filePath("r.xlsx"));
    // Appending leaves the saved bytes as they were and changes the file only by its extra byte;
    // closing it writes that byte out before Open looks.
    QVERIFY(file.open(QIODevice::Append));
    file.write("x");
    file.close();
    ZynWorkbook changed;
    QVERIFY(!changed.Open(chosen));
    // A refused Open leaves the workbook as new. FindCell gives null for a cell that was never
    // set, so the "updated" text of the kept workbook was not loaded.
    QCOMPARE(changed.GetSheet(0)->GetName(), QString("Sheet1"));
    QVERIFY(!changed.GetSheet(0)->FindCell(0, 0));
}

QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
