// HTML pages printed into a PDF file: A4, 20 mm margins, 96 dpi, each HTML
// page starting on a new sheet and running over as many sheets as it needs.
#pragma once

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

namespace ZynPdfPages {

// Prints into a temporary file beside `path` and replaces `path` with it
// only after the printer finished; on any failure `path` is left as it was,
// the temporary file is removed and false is returned. No pages give a PDF
// with one empty sheet.
bool Print(const QList<QString>& pages, const QString& path);

// True for a PDF file that ends with its cross-reference offset and "%%EOF"
// and whose offset leads to the cross-reference table. The printer reports no
// write error (a full disk, a size limit), so a cut-off file shows only here.
bool IsCompletePdf(const QString& path);

// Where the text of every sheet starts, in pixels from the sheet's corner.
QPointF TextOffset();
// The part of a sheet of paint rectangle `paint` that holds text, from
// TextOffset() on: it keeps 10 px free at the bottom and 40 px at the right.
QRectF TextArea(const QRect& paint);

} // namespace ZynPdfPages
