// The spreadsheet layer of the exports: a workbook of named sheets of text,
// integer and number cells with merges, fonts and cell formats, saved as an
// .xlsx file through libxlsxwriter. The sheet size keeps the classic limits
// (rows 0 to 65535, columns 0 to 255): beyond them there is no cell.
//
// libxlsxwriter cannot read, so a workbook saved with `keepForUpdate` stays
// in memory for the life of the program, keyed by the file's canonical path
// with its size and SHA-256; Open succeeds only for such a file while it is
// still unchanged.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QVector>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class ZynWorkbookCell
{
public:
    enum Kind { Empty, Text, Integer, Number };

    void SetText(const QString& text);
    void SetInteger(int value);
    void SetNumber(double value);
    // A format index of the workbook (AddFormat); -1 for none.
    void SetFormat(int format) { m_format = format; }

    Kind GetKind() const { return m_kind; }
    QString GetText() const { return m_text; }
    double GetNumber() const { return m_number; }
    int GetFormat() const { return m_format; }

private:
    Kind m_kind = Empty;
    QString m_text;
    double m_number = 0.0;
    int m_format = -1;
};

class ZynWorksheet
{
public:
    // Last row and column index of an .xlsx sheet (1,048,576 rows).
    static constexpr int MaxRow = 1048575;
    static constexpr int MaxColumn = 255;

    struct Merge
    {
        int row;
        int column;
        int rows;
        int columns;
    };

    explicit ZynWorksheet(const QString& name)
        : m_name(name)
    { }

    QString GetName() const { return m_name; }
    // The cell, created empty on first use; null outside the sheet. The
    // pointer stays valid for the sheet's life.
    ZynWorkbookCell* Cell(int row, int column);
    // The cell if it was written, else null.
    const ZynWorkbookCell* FindCell(int row, int column) const;
    // One merged cell over `rows` x `columns` from (row, column); a range of
    // fewer than one row or column, or starting outside the sheet, is ignored
    // and a range reaching past the sheet is cut at its edge.
    void MergeCells(int row, int column, int rows, int columns);
    const QVector<Merge>& GetMerges() const { return m_merges; }
    const std::map<std::pair<int, int>, ZynWorkbookCell>& GetCells() const { return m_cells; }

private:
    friend class ZynWorkbook;
    QString m_name;
    std::map<std::pair<int, int>, ZynWorkbookCell> m_cells;
    QVector<Merge> m_merges;
};

class ZynWorkbook
{
    Q_DECLARE_TR_FUNCTIONS(ZynWorkbook)

public:
    struct Font
    {
        QString name;
        int height; // twips
        int weight; // 400 normal, 700 bold
    };
    struct Format
    {
        int font;
        int numberFormat;
        // Bits 0-2 horizontal (0 general, 1 left, 2 centre, 3 right, 4 fill,
        // 5 justify, 6 centre across), bit 3 wrap, bits 4-6 vertical (0 top,
        // 1 centre, 2 bottom, 3 justify, 4 distributed).
        int alignment;
    };

    // `sheets` sheets named "Sheet1", "Sheet2", ...; font 0 is "Arial" 10 pt.
    explicit ZynWorkbook(int sheets = 1);
    ~ZynWorkbook();
    ZynWorkbook(const ZynWorkbook&) = delete;
    ZynWorkbook& operator=(const ZynWorkbook&) = delete;

    // Loads the workbook that SaveAs(name, true) kept for the file of that
    // name (mapped as in WorkbookFileName); false, changing nothing, when
    // there is none or the file changed since.
    bool Open(const QString& fileName);

    int GetSheetCount() const { return int(m_sheets.size()); }
    // Null for an index outside the workbook.
    ZynWorksheet* GetSheet(int index);
    // False for an index outside the workbook, a name another sheet already
    // has (letter case ignored) or a name a spreadsheet cannot take.
    bool RenameSheet(int index, const QString& name);

    // Registered once: the same values give the same index.
    int AddFont(const QString& name, int height, int weight);
    int AddFormat(int font, int numberFormat, int alignment);
    const QVector<Font>& GetFonts() const { return m_fonts; }
    const QVector<Format>& GetFormats() const { return m_formats; }

    // Writes the workbook to a temporary file in the target folder and renames
    // it over WorkbookFileName(fileName) once complete; false, leaving any
    // old file as it was, on failure. With `keepForUpdate` the saved workbook
    // is kept for a later Open.
    bool SaveAs(const QString& fileName, bool keepForUpdate = false);
    // Saves to the file of the last Open or SaveAs, kept for update again.
    bool Save();
    // The file of the last Open or successful SaveAs.
    QString GetFileName() const { return m_fileName; }

    // "Excel files (*.xlsx)", the filter of every workbook command.
    static QString FileFilter();
    static QString DefaultSuffix() { return QStringLiteral("xlsx"); }
    // A name ending in ".xlsx" (any case) stays; ".xls" (any case) becomes
    // ".xlsx"; any other name gets ".xlsx" appended.
    static QString WorkbookFileName(const QString& fileName);

    // Test seam: the next save fails after its temporary file was written.
    static void FailNextSaveForTesting();

private:
    std::vector<std::unique_ptr<ZynWorksheet>> m_sheets;
    QVector<Font> m_fonts;
    QVector<Format> m_formats;
    QString m_fileName;
};
