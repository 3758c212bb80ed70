// The two measurement-viewer parts of a project's working folder:
// "MVTraceManagement.xml", the stored traces (edited in place whenever a trace
// is stored, deleted or renamed, and read when a project opens), and
// "measurementviewer.xml", the viewer's state (written at every save and when
// the main window leaves a project, read last when a project opens).
// Stateless; the program uses the one instance that GetInstance returns.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

class QDomElement;
class ZynHeadroomTrace;
class ZynMeasurementTrace;
class ZynProject;

class ZynMeasurementViewerXMLParser
{
public:
    static ZynMeasurementViewerXMLParser* GetInstance();

    // The file name of the stored traces in a project's working folder.
    static QString StoredTraceFileName();

    // Appends the trace and its spectra under the trace's name. False, with
    // the file left as it was, when the file could not be replaced.
    bool AddTrace(ZynProject* project, const ZynMeasurementTrace* trace, const ZynHeadroomTrace* spectra);
    // The name, then the 27 element texts of a stored trace in file order.
    QStringList FormatTraceData(const ZynMeasurementTrace* trace, const ZynHeadroomTrace* spectra) const;
    // Removes every stored trace with one of the names; the trace counter stays.
    // True without a file; false when an existing file could not be read or replaced.
    bool DeleteTraces(ZynProject* project, const QStringList& names);
    // Old name to new name; each entry is looked up once, so A->B with B->A swaps.
    // False when the file could not be read or replaced.
    bool RenameTraces(ZynProject* project, const QMap<QString, QString>& renames);
    // Stored-trace names in entry order, without an entry named exactly "Live Trace".
    QVector<QString> GetStoredTraceList(ZynProject* project);
    // Loads the stored trace into the project's viewer data; true when both of
    // its records were found.
    bool GetStoredTrace(ZynProject* project, const QString& name);
    // At opening: loads the traces whose names begin with "Live Trace".
    bool ReadStoredTraces(ZynProject* project, const QString& path);
    // New records from a data element; the caller owns them.
    ZynMeasurementTrace* ReadTraceResponse(const QDomElement& element, const QString& name) const;
    ZynHeadroomTrace* ReadTraceSpectra(const QDomElement& element, const QString& name) const;

    // "measurementviewer.xml". False when the file could not be written completely.
    bool WriteXMLData(ZynProject* project, const QString& path);
    // A missing or unreadable file changes nothing.
    void ReadXMLData(ZynProject* project, const QString& path);

private:
    ZynMeasurementViewerXMLParser() = default;

    static ZynMeasurementViewerXMLParser s_instance;
};
