// Helpers shared by the export writers.
#pragma once

#include "common/ZynCommonTypes.h"
#include "common/ZynMessageHandler.h"
#include "io/exchange/reports/ZynWorkbook.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <cmath>

namespace ZynExportSupport {

// A message with an empty title that stays until the user closes it.
inline void ShowMessage(ZynMessageType type, const QString& text)
{
    if (ZynMessageHandler* handler = ZynMessageHandler::instance())
        handler->ShowMessage(type, text, QString(), -1);
}

// Writes the whole file or nothing: false, leaving any old file as it was,
// when it cannot be opened or a write fails, with the system's reason in
// `reason` when given.
inline bool WriteTextFile(const QString& fileName, const QByteArray& content, QString* reason = nullptr)
{
    if (fileName.isEmpty())
        return false;
    QSaveFile file(fileName);
    const auto fail = [&file, reason] {
        if (reason)
            *reason = file.errorString();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return fail();
    }
    return file.commit() || fail();
}

// The cell (row, column) of the sheet, when the sheet has it.
inline void PutText(ZynWorksheet* sheet, int row, int column, const QString& text, int format = -1)
{
    if (ZynWorkbookCell* cell = sheet->Cell(row, column)) {
        cell->SetText(text);
        cell->SetFormat(format);
    }
}

inline void PutNumber(ZynWorksheet* sheet, int row, int column, double value, int format = -1)
{
    if (ZynWorkbookCell* cell = sheet->Cell(row, column)) {
        cell->SetNumber(value);
        cell->SetFormat(format);
    }
}

// A value as the program shows it: rounded to `decimals` digits, so that a
// float widened to double carries no noise into the sheet.
inline void PutShown(ZynWorksheet* sheet, int row, int column, double value, int decimals, int format = -1)
{
    const double scale = std::pow(10.0, decimals);
    PutNumber(sheet, row, column, std::isfinite(value) ? std::round(value * scale) / scale : value, format);
}

inline void PutInteger(ZynWorksheet* sheet, int row, int column, int value, int format = -1)
{
    if (ZynWorkbookCell* cell = sheet->Cell(row, column)) {
        cell->SetInteger(value);
        cell->SetFormat(format);
    }
}

// Font of every export's formats: "Arial", 10 pt, normal weight.
inline int ArialFont(ZynWorkbook& workbook)
{
    return workbook.AddFont(QStringLiteral("Arial"), 200, 400);
}

} // namespace ZynExportSupport
