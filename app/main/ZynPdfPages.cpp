#include "main/ZynPdfPages.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "main/ZynFileChooser.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

QPageLayout sheetLayout()
{
    return QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
}

constexpr int kResolution = 96;

// Sheets up to the bottom of the content: a page break after the last block
// or table makes pageCount() count an empty sheet more.
int contentSheets(QTextDocument& document, double sheetHeight)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    QTextFrame* root = document.rootFrame();
    double bottom = 0.0;
    for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it) {
        const QRectF box = it.currentFrame() ? layout->frameBoundingRect(it.currentFrame())
                                             : layout->blockBoundingRect(it.currentBlock());
        if (it.currentFrame() || !it.currentBlock().text().isEmpty())
            bottom = std::max(bottom, box.bottom());
    }
    const int sheets = sheetHeight > 0.0 ? int(std::ceil(bottom / sheetHeight - 1e-6)) : 1;
    return std::max(1, std::min(sheets, document.pageCount()));
}

// Draws one HTML page from the painter's current sheet on; false when a
// further sheet could not be started.
bool drawPage(QPrinter& printer, QPainter& painter, const QString& html, const QRectF& area)
{
    QTextDocument document;
    // The text width first: setting it resets the page height.
    document.setTextWidth(area.width());
    document.setPageSize(area.size());
    document.setHtml(html);
    const int sheets = contentSheets(document, area.height());
    for (int sheet = 0; sheet < sheets; ++sheet) {
        if (sheet > 0 && !printer.newPage())
            return false;
        painter.save();
        painter.translate(ZynPdfPages::TextOffset());
        // Bring this sheet's part of the document to the printable area.
        const QRectF part(0, sheet * area.height(), area.width(), area.height());
        painter.translate(0, -part.top());
        document.drawContents(&painter, part);
        painter.restore();
    }
    return true;
}

} // namespace

// The printer reports no write errors (a full disk, a size limit): a written
// file ends with its cross-reference offset and "%%EOF", and that offset
// leads to the cross-reference table.
bool ZynPdfPages::IsCompletePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 64)
        return false;
    if (!file.seek(file.size() - 64))
        return false;
    static const QRegularExpression trailer(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch match = trailer.match(QString::fromLatin1(file.read(64)));
    bool number = false;
    const qint64 offset = match.hasMatch() ? match.captured(1).toLongLong(&number) : -1;
    return number && offset >= 0 && offset < file.size() && file.seek(offset) && file.read(4) == "xref";
}

QPointF ZynPdfPages::TextOffset()
{
    return QPointF(30, 50);
}

QRectF ZynPdfPages::TextArea(const QRect& paint)
{
    // Each sheet shows exactly one area's height of the document, so the
    // area must end on the sheet or rows are lost at every sheet break.
    const QPointF offset = TextOffset();
    return QRectF(0, 0, paint.width() - 70, paint.height() - offset.y() - 10);
}

int ZynPdfPages::TextWidth()
{
    QPageLayout layout = sheetLayout();
    layout.setMode(QPageLayout::FullPageMode);
    return int(TextArea(layout.paintRectPixels(kResolution)).width());
}

QString ZynPdfPages::ExportPatchList(
    QWidget* parent, const QList<QString>& pages, const QString& startPath, bool* replaced)
{
    if (replaced)
        *replaced = false;
    const auto tr = [](const char* text) { return QCoreApplication::translate("ZynPdfPages", text); };
    const QString file = ZynFileChooser::GetSaveFileName(
        parent, tr("Export Processor Patch List As"), startPath, tr("PDF files (*.pdf)"));
    if (file.isEmpty())
        return file;
    ZynMessageHandler* messages = ZynMessageHandler::instance();
    const auto report = [messages](ZynMessageType type, const QString& text) {
        messages->ShowMessage(type, text, QString(), -1);
    };
    bool overwrite = false;
    if (QFileInfo::exists(file)) {
        messages->ShowMessage(ZYN_MESSAGE_QUESTION,
            QStringLiteral(" File ") + file
                + QStringLiteral(" already exists. Do you want to overwrite it ?"),
            QString(), -1);
        if (messages->GetReply() != ZYN_RESPONSE_YES)
            return file;
        // Probed without truncating: the old file stays until the new one is complete.
        QFile probe(file);
        if (!QFileInfo(file).isFile() || !probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
            report(ZYN_MESSAGE_WARNING,
                QStringLiteral(" File ") + file + QStringLiteral(" is in use. Unable to overwrite it"));
            return file;
        }
        probe.close();
        overwrite = true;
        if (replaced)
            *replaced = true;
    }
    if (!Print(pages, file))
        report(ZYN_MESSAGE_ERROR, QStringLiteral("Patch List export failed"));
    else
        report(ZYN_MESSAGE_SUCCESS,
            overwrite ? QStringLiteral("Patch List Updated Successfully")
                      : QStringLiteral("Patch List Saved Successfully"));
    return file;
}

bool ZynPdfPages::Print(const QList<QString>& pages, const QString& path)
{
    const QFileInfo target(path);
    QString temporary;
    {
        QTemporaryFile file(target.absoluteDir().filePath(QStringLiteral(".tarvek-pdf-XXXXXX.pdf")));
        file.setAutoRemove(false);
        if (!file.open()) {
            ZynLog(ZYN_LOG_ERROR, QStringLiteral("PDF not printed: no temporary file beside ") + path);
            return false;
        }
        temporary = file.fileName();
    }

    bool printed = false;
    {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(temporary);
        printer.setFullPage(true);
        const QPageLayout layout = sheetLayout();
        printer.setPageSize(layout.pageSize());
        printer.setPageMargins(layout.margins(), layout.units());
        printer.setResolution(kResolution);

        QPainter painter;
        if (painter.begin(&printer)) {
            const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
            const QRectF area = TextArea(paint);
            printed = true;
            for (int i = 0; i < pages.size() && printed; ++i) {
                if (i > 0 && !printer.newPage())
                    printed = false;
                else
                    printed = drawPage(printer, painter, pages.at(i), area);
            }
            printed = painter.end() && printed;
        }
    }
    if (printed && IsCompletePdf(temporary)) {
        // The new file keeps the permissions of the one it replaces.
        QFile::setPermissions(temporary,
            target.exists() ? QFile::permissions(path)
                            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                    | QFile::ReadGroup | QFile::ReadOther);
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0)
            return true;
    }
    ZynLog(ZYN_LOG_ERROR, QStringLiteral("PDF not printed: ") + path);
    QFile::remove(temporary);
    return false;
}
