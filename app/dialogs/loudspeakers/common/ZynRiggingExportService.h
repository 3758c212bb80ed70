// The rigging report of flown, gradient and ground-stacked systems: a
// workbook with one row per element and an AutoCAD script of the side view,
// written next to each other. The array pages and panels write through this
// service; tests install a recording one.
#pragma once

#include <QList>
#include <QString>
#include <QVector2D>

class ZynProject;
class ZynSystemLoudSpeakerArray;

class ZynRiggingExportService
{
public:
    // (x, z) pairs in millimetres, one per element.
    using PointList = QList<QVector2D>;

    virtual ~ZynRiggingExportService() = default;

    // Pass 1 creates the workbook with its main and older-format sheets and
    // writes the older-format one; pass 0 opens it, writes the main sheet
    // and confirms the save or shows the error. 17 without a project, 21 when
    // the workbook could not be written, else 0.
    virtual int ExportRiggingReport(
        ZynProject* project, const QString& fileName, ZynSystemLoudSpeakerArray& array, int pass)
        = 0;
    // Writes `baseName` + ".scr".
    virtual void ExportRiggingScript(const PointList& cogs, const PointList& topFront,
        const PointList& topRear, const PointList& bottomFront, const PointList& bottomRear,
        const QString& baseName)
        = 0;

    // The installed service: the test's, else the program's.
    static ZynRiggingExportService& Instance();
    // Test seam: null restores the program's service.
    static void SetInstanceForTesting(ZynRiggingExportService* service);

    // The chosen file's absolute folder, "/" and its name up to the first dot.
    static QString ScriptBaseName(const QString& fileName);
};
