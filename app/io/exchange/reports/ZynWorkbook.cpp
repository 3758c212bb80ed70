/*
 * Holds a workbook in memory and writes it as an .xlsx file through ZynXlsxWriterLibrary. No
 * existing file is parsed: Open restores a workbook only if an earlier save in this process kept a
 * copy and the file on disk still has the same size and digest. SaveAs writes to a temporary file
 * beside the target and renames it over the target last, so a failure before that leaves the old
 * file as it was. Cells refer to formats, and formats to fonts, by index, so AddFont and AddFormat
 * only append. The kept copies and the forced-failure flag are shared by all workbooks, without a
 * lock here.
 */
#include "io/exchange/reports/ZynWorkbook.h"
#include "io/exchange/reports/ZynXlsxWriterLibrary.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// Longest text a spreadsheet cell holds.
constexpr int kMaxCellText = 32767;
// Kept workbooks: the newest per file, this many files at most.
constexpr size_t kMaxKeptWorkbooks = 8;
// General horizontal, bottom: a cell without a format of its own.
constexpr int kDefaultAlignment = 0x20;

// What a new file gets, 0666 less the process's umask, as every other file
// the program writes: the temporary file the workbook is written to is made
// private. The mask is read without changing it (umask(2) would, for every
// thread); without /proc the usual 022 is taken.
QFileDevice::Permissions newFilePermissions()
{
    unsigned mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // The mask is printed in octal, hence base 8; mid(6) drops "Umask:". A value that
                // does not parse leaves 022 in place.
                const unsigned value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = value;
                break;
            }
        }
    }
    // A mask of 027 gives 0640: the owner reads and writes, the group reads, others get nothing.
    const unsigned mode = 0666u & ~mask;
    QFileDevice::Permissions permissions;
    const std::pair<unsigned, QFileDevice::Permissions> bits[]
        = { { 0400u, QFileDevice::ReadOwner | QFileDevice::ReadUser },
              { 0200u, QFileDevice::WriteOwner | QFileDevice::WriteUser }, { 0040u, QFileDevice::ReadGroup },
              { 0020u, QFileDevice::WriteGroup }, { 0004u, QFileDevice::ReadOther },
              { 0002u, QFileDevice::WriteOther } };
    for (const auto& bit : bits) {
        if (mode & bit.first)
            permissions |= bit.second;
    }
    return permissions;
}

// A copy of a saved workbook along with the size and SHA-256 digest of the file it was written to,
// by which Open tells whether the file has changed since.
struct KeptWorkbook
{
    // Canonical, so different spellings of a path and links to the file find the same entry.
    QString path;
    qint64 size = 0;
    QByteArray digest;
    std::vector<ZynWorksheet> sheets;
    QVector<ZynWorkbook::Font> fonts;
    QVector<ZynWorkbook::Format> formats;
};

// Ordered from oldest to newest: SaveAs appends at the end and drops from the front.
std::vector<KeptWorkbook>& KeptWorkbooks()
{
    static std::vector<KeptWorkbook> kept;
    return kept;
}

void ForgetKeptWorkbook(const QString& path)
{
    // canonicalFilePath gives an empty string for a file that does not exist.
    if (path.isEmpty())
        return;
    std::vector<KeptWorkbook>& all = KeptWorkbooks();
    all.erase(std::remove_if(
                  all.begin(), all.end(), [&path](const KeptWorkbook& kept) { return kept.path == path; }),
        all.end());
}

// Returned by reference so that SaveAs can read and reset the flag in one step.
bool& FailNextSave()
{
    static bool fail = false;
    return fail;
}

// An empty result means the file could not be read, as a SHA-256 digest has 32 bytes. `size` is
// set only on success.
QByteArray FileDigest(const QString& path, qint64* size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    *size = file.size();
    return hash.result();
}

// Keeps the naming rules of spreadsheets: 1 to 31 characters, no apostrophe at either end and none
// of the characters listed below.
bool ValidSheetName(const QString& name)
{
    if (name.isEmpty() || name.size() > 31 || name.startsWith(QLatin1Char('\''))
        || name.endsWith(QLatin1Char('\'')))
        return false;
    for (const QChar c : name) {
        if (QStringLiteral("[]:*?/\\").contains(c))
            return false;
    }
    return true;
}

// `alignment` packs three values: bits 0 to 2 horizontal, bit 3 text wrap, bits 4 to 6 vertical.
// For example, 0x1A is centred (2), wrapped (8) and vertically centred (1).
lxw_format* CreateFormat(const ZynXlsxWriterLibrary& lib, lxw_workbook* workbook,
    const ZynWorkbook::Font& font, const ZynWorkbook::Format& format)
{
    static const uint8_t horizontal[8] = { LXW_ALIGN_NONE, LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT,
        LXW_ALIGN_FILL, LXW_ALIGN_JUSTIFY, LXW_ALIGN_CENTER_ACROSS, LXW_ALIGN_DISTRIBUTED };
    // Both tables have eight entries, so a three-bit index stays in range; the vertical values 5
    // to 7 fall back to bottom.
    static const uint8_t vertical[8] = { LXW_ALIGN_VERTICAL_TOP, LXW_ALIGN_VERTICAL_CENTER,
        LXW_ALIGN_VERTICAL_BOTTOM, LXW_ALIGN_VERTICAL_JUSTIFY, LXW_ALIGN_VERTICAL_DISTRIBUTED,
        LXW_ALIGN_VERTICAL_BOTTOM, LXW_ALIGN_VERTICAL_BOTTOM, LXW_ALIGN_VERTICAL_BOTTOM };
    lxw_format* result = lib.workbook_add_format(workbook);
    if (!result)
        return nullptr;
    const QByteArray fontName = font.name.toUtf8();
    lib.format_set_font_name(result, fontName.constData());
    // Font heights are in twentieths of a point: 200 is 10 points.
    lib.format_set_font_size(result, font.height / 20.0);
    if (font.weight >= 700)
        lib.format_set_bold(result);
    lib.format_set_num_format_index(result, uint8_t(format.numberFormat));
    const uint8_t h = horizontal[format.alignment & 0x07];
    if (h != LXW_ALIGN_NONE)
        lib.format_set_align(result, h);
    // The library sets both directions through this one function and stores them separately, so
    // this call does not undo the horizontal one.
    lib.format_set_align(result, vertical[(format.alignment >> 4) & 0x07]);
    if (format.alignment & 0x08)
        lib.format_set_text_wrap(result);
    return result;
}

// `format` is the cell's own format or the workbook's default; an empty cell
// is written only when it has a format of its own.
void WriteCell(const ZynXlsxWriterLibrary& lib, lxw_worksheet* sheet, int row, int column,
    const ZynWorkbookCell& cell, lxw_format* format)
{
    // A negative index marks a cell without a format of its own; `format` is then the default and
    // does not by itself justify writing a blank.
    const bool ownFormat = cell.GetFormat() >= 0;
    switch (cell.GetKind()) {
    case ZynWorkbookCell::Text:
        lib.worksheet_write_string(
            sheet, lxw_row_t(row), lxw_col_t(column), cell.GetText().toUtf8().constData(), format);
        break;
    case ZynWorkbookCell::Integer:
    case ZynWorkbookCell::Number:
        // A spreadsheet has no cell for NaN or infinity: such a value stays empty.
        if (std::isfinite(cell.GetNumber()))
            lib.worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), cell.GetNumber(), format);
        else if (ownFormat)
            lib.worksheet_write_blank(sheet, lxw_row_t(row), lxw_col_t(column), format);
        break;
    case ZynWorkbookCell::Empty:
        if (ownFormat)
            lib.worksheet_write_blank(sheet, lxw_row_t(row), lxw_col_t(column), format);
        break;
    }
}

// `formats` holds the workbook's formats and, last, the default format of
// cells without one.
bool WriteSheet(const ZynXlsxWriterLibrary& lib, lxw_workbook* workbook, const ZynWorksheet& sheet,
    const std::vector<lxw_format*>& formats)
{
    const QByteArray name = sheet.GetName().toUtf8();
    lxw_worksheet* target = lib.workbook_add_worksheet(workbook, name.constData());
    if (!target)
        return false;
    auto formatOf = [&formats](const ZynWorkbookCell* cell) -> lxw_format* {
        const int index = cell ? cell->GetFormat() : -1;
        // The last entry is reserved for the default. With three workbook formats the vector holds
        // four, so 0 to 2 select a format and any other index gets the default.
        return index >= 0 && size_t(index) + 1 < formats.size() ? formats[size_t(index)] : formats.back();
    };
    // True for the cells of a merged range except its top left one, which carries the value. A
    // merge at row 2, column 1 of 2 by 3 cells covers rows 2 to 3 and columns 1 to 3.
    auto covered = [&sheet](int row, int column) {
        for (const ZynWorksheet::Merge& merge : sheet.GetMerges()) {
            if (row >= merge.row && row < merge.row + merge.rows && column >= merge.column
                && column < merge.column + merge.columns && (row != merge.row || column != merge.column))
                return true;
        }
        return false;
    };
    // Merges must come before the cells. Merging writes a string into the first cell and blanks
    // into the rest; the loop below then puts a number back into the first cell, which the merge
    // would otherwise replace with empty text.
    for (const ZynWorksheet::Merge& merge : sheet.GetMerges()) {
        const ZynWorkbookCell* first = sheet.FindCell(merge.row, merge.column);
        const QByteArray text
            = first && first->GetKind() == ZynWorkbookCell::Text ? first->GetText().toUtf8() : QByteArray();
        // The library takes the last row and column inclusively, hence the -1.
        lib.worksheet_merge_range(target, lxw_row_t(merge.row), lxw_col_t(merge.column),
            lxw_row_t(merge.row + merge.rows - 1), lxw_col_t(merge.column + merge.columns - 1),
            text.constData(), formatOf(first));
    }
    for (const auto& entry : sheet.GetCells()) {
        const int row = entry.first.first;
        const int column = entry.first.second;
        // A write to a covered cell would replace the blank that the merge put there.
        if (!covered(row, column))
            WriteCell(lib, target, row, column, entry.second, formatOf(&entry.second));
    }
    return true;
}

} // namespace

void ZynWorkbookCell::SetText(const QString& text)
{
    m_kind = Text;
    // The writer refuses longer strings, so without the cut the cell would be lost entirely.
    m_text = text.left(kMaxCellText);
}

void ZynWorkbookCell::SetInteger(int value)
{
    m_kind = Integer;
    m_number = value;
    m_text.clear();
}

void ZynWorkbookCell::SetNumber(double value)
{
    m_kind = Number;
    // No negative zero: -0 + 0 is +0.
    m_number = value + 0.0;
    m_text.clear();
}

// Creates the cell if it is not there yet; FindCell looks one up without adding it. Callers get
// null outside the sheet's limits.
ZynWorkbookCell* ZynWorksheet::Cell(int row, int column)
{
    if (row < 0 || row > MaxRow || column < 0 || column > MaxColumn)
        return nullptr;
    return &m_cells[{ row, column }];
}

const ZynWorkbookCell* ZynWorksheet::FindCell(int row, int column) const
{
    const auto found = m_cells.find({ row, column });
    return found == m_cells.end() ? nullptr : &found->second;
}

void ZynWorksheet::MergeCells(int row, int column, int rows, int columns)
{
    if (rows < 1 || columns < 1 || row < 0 || row > MaxRow || column < 0 || column > MaxColumn)
        return;
    // MaxRow and MaxColumn are valid indexes, hence the +1: a range starting at MaxRow keeps one
    // row.
    rows = std::min(rows, MaxRow - row + 1);
    columns = std::min(columns, MaxColumn - column + 1);
    // A single cell is no range; its value is written as it is.
    if (rows * columns < 2)
        return;
    // Repeating the same merge is harmless: an identical range is not listed twice.
    for (const Merge& merge : m_merges) {
        if (merge.row == row && merge.column == column && merge.rows == rows && merge.columns == columns)
            return;
    }
    m_merges.append({ row, column, rows, columns });
}

ZynWorkbook::ZynWorkbook(int sheets)
{
    for (int i = 1; i <= sheets; ++i)
        m_sheets.push_back(std::make_unique<ZynWorksheet>(QStringLiteral("Sheet%1").arg(i)));
    // Font 0 must exist: AddFormat falls back to it, and SaveAs uses it for cells without a
    // format.
    m_fonts.append({ QStringLiteral("Arial"), 200, 400 });
}

ZynWorkbook::~ZynWorkbook() = default;

// Returns false for any file without a matching kept copy, even if it exists. The members are
// assigned only after all checks, so a failed call leaves this workbook as it was.
bool ZynWorkbook::Open(const QString& fileName)
{
    if (fileName.trimmed().isEmpty())
        return false;
    const QString target = WorkbookFileName(fileName);
    const QString path = QFileInfo(target).canonicalFilePath();
    if (path.isEmpty())
        return false;
    for (const KeptWorkbook& kept : KeptWorkbooks()) {
        if (kept.path != path)
            continue;
        qint64 size = -1;
        const QByteArray digest = FileDigest(path, &size);
        // A file that was changed or replaced since the save no longer matches the copy, and
        // restoring it would discard those changes at the next save.
        if (digest.isEmpty() || digest != kept.digest || size != kept.size)
            return false;
        // The sheets are copied, so later edits do not reach the kept workbook.
        m_sheets.clear();
        for (const ZynWorksheet& sheet : kept.sheets)
            m_sheets.push_back(std::make_unique<ZynWorksheet>(sheet));
        m_fonts = kept.fonts;
        m_formats = kept.formats;
        // Lets Save write back to the same file.
        m_fileName = target;
        return true;
    }
    return false;
}

ZynWorksheet* ZynWorkbook::GetSheet(int index)
{
    return index >= 0 && size_t(index) < m_sheets.size() ? m_sheets[size_t(index)].get() : nullptr;
}

bool ZynWorkbook::RenameSheet(int index, const QString& name)
{
    ZynWorksheet* sheet = GetSheet(index);
    if (!sheet || !ValidSheetName(name))
        return false;
    // Sheet names must differ by more than case: "Rear" and "rear" collide. The sheet itself is
    // skipped, so changing only the case of its own name works.
    for (const auto& other : m_sheets) {
        if (other.get() != sheet && other->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return false;
    }
    sheet->m_name = name;
    return true;
}

// Equal fonts share one index: in a new workbook, Arial with height 200 and weight 400 returns 0.
int ZynWorkbook::AddFont(const QString& name, int height, int weight)
{
    for (int i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].name == name && m_fonts[i].height == height && m_fonts[i].weight == weight)
            return i;
    }
    m_fonts.append({ name, height, weight });
    return m_fonts.size() - 1;
}

int ZynWorkbook::AddFormat(int font, int numberFormat, int alignment)
{
    // Replaced before the search, so that a request with an unknown font finds an existing format
    // using font 0 instead of adding a duplicate.
    if (font < 0 || font >= m_fonts.size())
        font = 0;
    for (int i = 0; i < m_formats.size(); ++i) {
        const Format& f = m_formats[i];
        if (f.font == font && f.numberFormat == numberFormat && f.alignment == alignment)
            return i;
    }
    m_formats.append({ font, numberFormat, alignment });
    return m_formats.size() - 1;
}

// Returns true only once the finished file stands under the target name. The folder must already
// exist. With `keepForUpdate` false the list of kept workbooks is left alone.
bool ZynWorkbook::SaveAs(const QString& fileName, bool keepForUpdate)
{
    if (fileName.trimmed().isEmpty())
        return false;
    const QString target = WorkbookFileName(fileName);
    const QFileInfo targetInfo(target);
    // A workbook kept for this file no longer stands for it, whether or not
    // this save succeeds.
    if (keepForUpdate)
        ForgetKeptWorkbook(targetInfo.canonicalFilePath());
    if (!targetInfo.absoluteDir().exists() || targetInfo.isDir())
        return false;

    // Created in the target's folder because a rename cannot cross file systems. Its destructor
    // removes the file on every early return below.
    QTemporaryFile temporary(targetInfo.absoluteDir().filePath(QStringLiteral(".workbook-XXXXXX.xlsx")));
    if (!temporary.open())
        return false;
    // Closing keeps the file and its name; the library opens it again by that name.
    temporary.close();
    // The rename replaces the target along with its permissions, so an existing file's permissions
    // are carried over first.
    temporary.setPermissions(targetInfo.exists() ? QFile::permissions(target) : newFilePermissions());

    const QString tempDir = ZynUISettings::GetInstance()->getAppTempDir();
    // A named variable because options.tmpdir points into its buffer. When the pointer is null,
    // the library picks its own temporary folder.
    QByteArray tempDirName = QFile::encodeName(tempDir);
    lxw_workbook_options options = {};
    options.tmpdir = !tempDir.isEmpty() && QFileInfo(tempDir).isDir() ? tempDirName.data() : nullptr;
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());
    const ZynXlsxWriterLibrary* library = ZynXlsxWriterLibrary::Get();
    if (!library)
        return false;
    const ZynXlsxWriterLibrary& lib = *library;
    lxw_workbook* workbook = lib.workbook_new_opt(temporaryName.constData(), &options);
    if (!workbook)
        return false;

    // Filled in the order of m_formats, so a cell's format index is also the index here; the
    // default must therefore come last.
    std::vector<lxw_format*> formats;
    for (const Format& format : m_formats)
        formats.push_back(CreateFormat(lib, workbook, m_fonts.value(format.font, m_fonts.first()), format));
    // Cells without a format share one in the default font, not the writer's own.
    formats.push_back(CreateFormat(lib, workbook, m_fonts.first(), { 0, 0, kDefaultAlignment }));
    bool complete = true;
    // WriteSheet stands left of && so that the remaining sheets are still written after one has
    // failed.
    for (const auto& sheet : m_sheets)
        complete = WriteSheet(lib, workbook, *sheet, formats) && complete;
    // Needed even when a sheet failed, since closing also frees the workbook; neither it nor its
    // formats may be used afterwards.
    const lxw_error error = lib.workbook_close(workbook);
    // The forced failure is tested last, so the flag is used up only by a save that would
    // otherwise have succeeded.
    if (error != LXW_NO_ERROR || !complete || std::exchange(FailNextSave(), false)) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Workbook %1 not saved: %2")
                .arg(target,
                    QString::fromUtf8(error != LXW_NO_ERROR ? lib.lxw_strerror(error) : "incomplete")));
        return false;
    }
    // std::rename replaces an existing target, which QFile::rename refuses to do.
    if (std::rename(temporaryName.constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    // The temporary name is no longer in use, so the destructor has nothing to remove.
    temporary.setAutoRemove(false);
    m_fileName = target;

    if (keepForUpdate) {
        KeptWorkbook kept;
        // Taken after the rename, because a new file has no canonical path before it exists.
        kept.path = QFileInfo(target).canonicalFilePath();
        // Read back from disk, so the digest covers the very bytes that Open will compare.
        kept.digest = FileDigest(kept.path, &kept.size);
        for (const auto& sheet : m_sheets)
            kept.sheets.push_back(*sheet);
        kept.fonts = m_fonts;
        kept.formats = m_formats;
        std::vector<KeptWorkbook>& all = KeptWorkbooks();
        // Forgotten again under the new path: if the target was a link, the rename replaced the
        // link itself, and its canonical path is now a different one.
        ForgetKeptWorkbook(kept.path);
        // Without a digest Open could not verify the file, so no copy is kept; the save still
        // counts as successful.
        if (!kept.digest.isEmpty())
            all.push_back(std::move(kept));
        // Each save adds at most one entry, so removing one is enough: the ninth workbook pushes
        // out the oldest.
        if (all.size() > kMaxKeptWorkbooks)
            all.erase(all.begin());
    }
    return true;
}

// Needs a file name from an earlier successful Open or SaveAs, and renews the kept copy so that
// the file can be opened again.
bool ZynWorkbook::Save()
{
    return !m_fileName.isEmpty() && SaveAs(m_fileName, true);
}

QString ZynWorkbook::FileFilter()
{
    return tr("Excel files (*.xlsx)");
}

// "report" and "report.xls" both become "report.xlsx", and "REPORT.XLSX" stays as it is. Other
// endings are kept: "v1.2" becomes "v1.2.xlsx".
QString ZynWorkbook::WorkbookFileName(const QString& fileName)
{
    if (fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return fileName;
    if (fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return fileName.left(fileName.size() - 4) + QStringLiteral(".xlsx");
    return fileName + QStringLiteral(".xlsx");
}

// Applies to one save of any workbook, as the flag is shared and SaveAs resets it.
void ZynWorkbook::FailNextSaveForTesting()
{
    FailNextSave() = true;
}
