// The HTML of the loudspeaker system report, written from gathered values.
// Every inserted text is escaped and stands only in element content.
#pragma once

#include "io/exchange/reports/ZynSystemReportData.h"

#include <QString>

namespace ZynSystemReportHtml {

// The document head with the report's style rules; the body stays open.
QString StyleHead();
// The project title, file path and date above the first system.
QString TitleBlock(const QString& title, const QString& filePath, const QString& date);

QString SystemNameTable(const ZynSystemReportData& data);
QString PositionAndWeightTable(const ZynSystemReportData& data);
QString NotesTable(const ZynSystemReportData& data);
QString ArrayElementsTable(const ZynSystemReportData& data);
QString ProcessingPatchTable(const ZynSystemReportData& data);
// The pages of one system: one for individual and column loudspeakers
// (kind 4), two for the other kinds.
QString SystemPages(const ZynSystemReportData& data);

// Per element: its loudspeaker number (0 for accessories and unknown
// models), face text and whether its row is shaded.
struct ElementRow
{
    int id = 0;
    QString face;
    bool grey = false;
};
QVector<ElementRow> ElementRows(const ZynSystemReportData& data);

// Escaped text for element content.
QString Text(const QString& text);
// A number in fixed notation with two decimals.
QString Number(double value);

} // namespace ZynSystemReportHtml
