// The stored traces of a project as its "MVTraceManagement.xml" holds them:
// the trace counter and each entry's number, name and data. The file is read
// into this record once, when the project opens (or at the first use of a
// project that has no file yet); storing, renaming and deleting change the
// record and rewrite the file from it, so the file is never parsed again
// while the project is open.
#pragma once

#include "processors/responses/ZynResponseFrequencyGrid.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class ZynHeadroomTrace;
class ZynMeasurementTrace;

// The 27 values of one stored trace, as compact as the file: the impulse is
// kept as its stored window and put back into its 2^17 samples only when a
// trace record is made from it.
struct ZynStoredTraceData
{
    ZynComplexResponse resultResponse;
    ZynComplexResponse processorResponse;
    QVector<float> frequencies;
    QVector<float> resultAmplitude;
    QVector<float> resultPhase;
    QVector<float> roomAmplitude;
    QVector<float> roomPhase;
    QVector<float> processorAmplitude;
    QVector<float> processorAmplitudeInverted;
    QVector<float> processorPhase;
    // The samples around the impulse peak and the peak's index in the whole impulse.
    QVector<float> impulse;
    qint64 impulsePeak = 0;
    QString micName;
    QString procName;
    QString chanName;
    double resultValue = 0.0;
    double peakImpulse = 0.0;
    QVector<float> rmsSpectrum;
    QVector<float> peakSpectrum;
    QVector<float> rmsSpectrumMax;
    QVector<float> peakSpectrumMax;
    double splA = 0.0;
    double splC = 0.0;
    double splZ = 0.0;
    double splPeak = 0.0;
    double splPeakMax = 0.0;

    // The impulse holds 2^17 samples; the file keeps the 2^16 around its peak.
    static constexpr qint64 ImpulseLength = 131072;
    static constexpr qint64 ImpulseHalfWindow = 32768;

    // What the two records store: the impulse cut to the window around its
    // first largest value.
    static ZynStoredTraceData FromRecords(const ZynMeasurementTrace& trace, const ZynHeadroomTrace& spectra);
    // New records named `name`; the caller owns them. An empty series stays
    // empty; an impulse window that is not the whole impulse goes back to
    // its place among 2^17 samples.
    ZynMeasurementTrace* MakeTrace(const QString& name) const;
    ZynHeadroomTrace* MakeSpectra(const QString& name) const;
    // Bytes the values take here, and those a trace record made from them takes.
    qint64 MemoryBytes() const;
    qint64 RecordBytes() const;
};

class ZynStoredTraces
{
public:
    struct Entry
    {
        int number = 0;
        QString name;
        std::shared_ptr<const ZynStoredTraceData> data; // never null
    };

    // Entry numbers beyond this are not read; a counter beyond it is taken
    // as the largest entry number present.
    static constexpr int MaxEntryNumber = 1000000;
    // Most values of one series (the whole impulse); a longer one damages its trace.
    static constexpr int MaxSeriesValues = 131072;
    // Most memory the stored traces and the live traces made from them may
    // take; a file that needs more is refused, and a trace that would pass
    // it is not stored.
    static constexpr qint64 MaxMemoryBytes = qint64(512) << 20;

    // False until the file has been read, or found absent.
    bool IsLoaded() const { return m_loaded; }
    void SetLoaded(bool loaded) { m_loaded = loaded; }
    // Why the last reading left something out or repaired it; empty when
    // the file was read whole.
    QString ReadProblem() const { return m_readProblem; }
    // True when the last reading could not read the file at all, so that
    // nothing of it was taken.
    bool ReadFailed() const { return m_readFailed; }
    void SetReadProblem(const QString& problem, bool failed = false)
    {
        m_readProblem = problem;
        m_readFailed = failed;
    }

    // The number of traces ever appended; only entries 1 to the counter are traces.
    int Counter() const { return m_counter; }
    void SetCounter(int counter)
    {
        m_counter = counter;
        Reindex();
    }
    // Every entry read or added, in entry-number order (entries beyond the
    // counter included, as the file keeps them).
    const QVector<Entry>& Entries() const { return m_entries; }
    bool HasNumber(int number) const;
    // The first entry 1 to the counter named `name`, or null.
    const Entry* Find(const QString& name) const;
    // Names of entries 1 to the counter, but for entries named exactly "Live Trace".
    QVector<QString> StoredNames() const;

    // Replaces everything (the counter stays).
    void SetEntries(QVector<Entry> entries);
    void Append(const Entry& entry);
    // Removes the entries of those names; true when any went.
    bool RemoveNamed(const QStringList& names);
    // Old name to new name, each entry looked up once by its name as it was.
    void Rename(const QMap<QString, QString>& renames);
    void Clear();

    qint64 MemoryBytes() const;
    // What opening the project takes for them: their values and the records
    // of the live traces among them, which the opening makes at once.
    qint64 OpeningBytes() const;

private:
    void Reindex();

    QVector<Entry> m_entries;
    QHash<QString, int> m_firstByName; // index into m_entries, entries 1 to the counter
    int m_counter = 0;
    bool m_loaded = false;
    QString m_readProblem;
    bool m_readFailed = false;
};
