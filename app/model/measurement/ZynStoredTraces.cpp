/*
 * Turns a measurement trace and its spectra into compact stored data and back, and keeps the
 * numbered, named entries that hold such data. FromRecords cuts the impulse to a window around its
 * peak, and MakeTrace puts the window back into a full-length series. Entries stay sorted by
 * number, and a name index holds positions in that list, so it is rebuilt or emptied whenever
 * entries, names or the counter change. Lookup by name, the name list and renaming stop at the
 * counter, while removal and the memory total cover the whole list.
 */
#include "model/measurement/ZynStoredTraces.h"

#include "model/measurement/ZynHeadroomTrace.h"
#include "model/measurement/ZynMeasurementTrace.h"

#include <algorithm>

namespace {

qint64 seriesBytes(const QVector<float>& values)
{
    // Widened before multiplying, so the product is computed in 64 bits.
    return qint64(values.size()) * qint64(sizeof(float));
}

qint64 seriesBytes(const ZynComplexResponse& values)
{
    return qint64(values.size()) * qint64(sizeof(ZynComplex));
}

qint64 textBytes(const QString& text)
{
    return qint64(text.size()) * 2;
}

} // namespace

ZynStoredTraceData ZynStoredTraceData::FromRecords(
    const ZynMeasurementTrace& trace, const ZynHeadroomTrace& spectra)
{
    ZynStoredTraceData data;
    data.resultResponse = trace.GetResultFrequencyResponse();
    data.processorResponse = trace.GetProcessorChannelResponse();
    // One x series stands for all the frequency curves; MakeTrace hands it back to them.
    data.frequencies = trace.ResultAmplitude().x;
    data.resultAmplitude = trace.ResultAmplitude().y;
    data.resultPhase = trace.ResultPhase().y;
    data.roomAmplitude = trace.RoomAmplitude().y;
    data.roomPhase = trace.RoomPhase().y;
    data.processorAmplitude = trace.ProcessorAmplitude().y;
    data.processorAmplitudeInverted = trace.ProcessorAmplitudeInverted().y;
    data.processorPhase = trace.ProcessorPhase().y;
    const QVector<float>& impulse = trace.IFFTAmplitude().y;
    const qint64 count = impulse.size();
    const qint64 peak
        = impulse.isEmpty() ? 0 : std::max_element(impulse.begin(), impulse.end()) - impulse.begin();
    // Both ends are clipped to the series, so a peak near an edge gives a shorter window: in a
    // full impulse, peak 1000 keeps samples 0 to 33767 and peak 100000 keeps 67232 to 131071.
    const qint64 first = std::max<qint64>(peak - ImpulseHalfWindow, 0);
    const qint64 end = std::min<qint64>(peak + ImpulseHalfWindow, count);
    data.impulse = impulse.mid(int(first), int(end - first));
    // Counts from the start of the whole impulse, not of the window; MakeTrace needs it to find
    // the window's place.
    data.impulsePeak = peak;
    data.micName = trace.GetMicName();
    data.procName = trace.GetProcName();
    data.chanName = trace.GetChanName();
    data.resultValue = trace.GetResultValue();
    data.peakImpulse = trace.GetPeakImpulse();
    data.rmsSpectrum = spectra.RMSSpectrum().y;
    data.peakSpectrum = spectra.PeakSpectrum().y;
    data.rmsSpectrumMax = spectra.RMSSpectrumMax().y;
    data.peakSpectrumMax = spectra.PeakSpectrumMax().y;
    data.splA = spectra.GetSPL_A();
    data.splC = spectra.GetSPL_C();
    data.splZ = spectra.GetSPL_Z();
    data.splPeak = spectra.GetSPL_Peak();
    data.splPeakMax = spectra.GetSPL_Peak_max();
    return data;
}

ZynMeasurementTrace* ZynStoredTraceData::MakeTrace(const QString& name) const
{
    auto* trace = new ZynMeasurementTrace;
    trace->SetTraceName(name);
    trace->ResultAmplitude().SetX(frequencies);
    trace->ResultPhase().SetX(frequencies);
    trace->ResultAmplitude().SetY(resultAmplitude);
    trace->ResultPhase().SetY(resultPhase);
    trace->RoomAmplitude().SetY(roomAmplitude);
    // The room and processor curves share the frequencies only when the
    // room amplitude holds more than one value.
    const QVector<float> roomX = roomAmplitude.size() > 1 ? frequencies : QVector<float>();
    for (ZynTraceCurve* curve : { &trace->RoomAmplitude(), &trace->RoomPhase(), &trace->ProcessorAmplitude(),
             &trace->ProcessorPhase(), &trace->ProcessorAmplitudeInverted() })
        curve->SetX(roomX);
    trace->RoomPhase().SetY(roomPhase);
    trace->ProcessorAmplitude().SetY(processorAmplitude);
    trace->ProcessorAmplitudeInverted().SetY(processorAmplitudeInverted);
    trace->ProcessorPhase().SetY(processorPhase);

    // A full-length series needs no placing, so its peak index is ignored.
    if (impulse.isEmpty() || impulse.size() == ImpulseLength) {
        trace->IFFTAmplitude().SetY(impulse);
    } else {
        // The peak index comes from the file: bounded first (any index beyond
        // the series leaves the same empty window), so the bounds cannot overflow.
        const qint64 peak = std::clamp<qint64>(impulsePeak, -ImpulseLength, 2 * ImpulseLength);
        // The same clipping as in FromRecords, so a window returns to where it was cut: peak
        // 100000 gives first 67232 and end 131072, room for 63840 samples.
        const qint64 first = std::clamp<qint64>(peak - ImpulseHalfWindow, 0, ImpulseLength);
        const qint64 end = std::clamp<qint64>(peak + ImpulseHalfWindow, 0, ImpulseLength);
        QVector<float> whole(int(ImpulseLength), 0.0f);
        // The smaller of the target range and the stored series limits the copy, so neither is
        // overrun; samples outside it stay 0.
        const qint64 copied = std::min<qint64>(std::max<qint64>(end - first, 0), impulse.size());
        std::copy_n(impulse.constBegin(), copied, whole.begin() + first);
        trace->IFFTAmplitude().SetY(whole);
    }
    trace->SetResultFrequencyResponse(resultResponse);
    trace->SetProcessorChannelResponse(processorResponse);
    trace->SetMicName(micName);
    trace->SetChanName(chanName);
    trace->SetProcName(procName);
    trace->SetResultValue(resultValue);
    trace->SetPeakImpulse(peakImpulse);
    return trace;
}

ZynHeadroomTrace* ZynStoredTraceData::MakeSpectra(const QString& name) const
{
    auto* spectra = new ZynHeadroomTrace;
    spectra->SetTraceName(name);
    // Only the y series are stored; the x series stay as the new record has them.
    spectra->RMSSpectrum().SetY(rmsSpectrum);
    spectra->PeakSpectrum().SetY(peakSpectrum);
    spectra->RMSSpectrumMax().SetY(rmsSpectrumMax);
    spectra->PeakSpectrumMax().SetY(peakSpectrumMax);
    spectra->SetMicName(micName);
    spectra->SetSPL_A(splA);
    spectra->SetSPL_C(splC);
    spectra->SetSPL_Z(splZ);
    spectra->SetSPL_Peak(splPeak);
    spectra->SetSPL_Peak_max(splPeakMax);
    return spectra;
}

qint64 ZynStoredTraceData::MemoryBytes() const
{
    qint64 bytes = qint64(sizeof(ZynStoredTraceData)) + seriesBytes(resultResponse)
        + seriesBytes(processorResponse) + textBytes(micName) + textBytes(procName) + textBytes(chanName);
    for (const QVector<float>* series : { &frequencies, &resultAmplitude, &resultPhase, &roomAmplitude,
             &roomPhase, &processorAmplitude, &processorAmplitudeInverted, &processorPhase, &impulse,
             &rmsSpectrum, &peakSpectrum, &rmsSpectrumMax, &peakSpectrumMax })
        bytes += seriesBytes(*series);
    return bytes;
}

qint64 ZynStoredTraceData::RecordBytes() const
{
    // The frequencies go to up to seven x series; the impulse to its whole length.
    const qint64 impulseBytes
        = impulse.isEmpty() ? 0 : std::max<qint64>(impulse.size(), ImpulseLength) * qint64(sizeof(float));
    // MemoryBytes already counts the frequencies once, so six more make seven. A cut impulse
    // counts in both forms: 65536 samples take 262144 bytes there and 524288 more here.
    return MemoryBytes() + 6 * seriesBytes(frequencies) + impulseBytes + qint64(sizeof(ZynMeasurementTrace))
        + qint64(sizeof(ZynHeadroomTrace));
}

bool ZynStoredTraces::HasNumber(int number) const
{
    // The binary search relies on the number order SetEntries keeps. Entries beyond the counter
    // are found too, so their numbers count as taken.
    const auto found = std::lower_bound(m_entries.cbegin(), m_entries.cend(), number,
        [](const Entry& entry, int wanted) { return entry.number < wanted; });
    return found != m_entries.cend() && found->number == number;
}

const ZynStoredTraces::Entry* ZynStoredTraces::Find(const QString& name) const
{
    const auto found = m_firstByName.constFind(name);
    // Points into the entry list, so the result must not be kept across a change of the entries.
    return found == m_firstByName.constEnd() ? nullptr : &m_entries.at(found.value());
}

QVector<QString> ZynStoredTraces::StoredNames() const
{
    QVector<QString> names;
    for (const Entry& entry : m_entries) {
        // The list is sorted by number, so no later entry can be within the counter.
        if (entry.number > m_counter)
            break;
        // Compares the whole name: "Live Trace 1" is still listed, unlike in OpeningBytes, which
        // goes by the prefix.
        if (entry.name != QLatin1String("Live Trace"))
            names << entry.name;
    }
    return names;
}

void ZynStoredTraces::SetEntries(QVector<Entry> entries)
{
    // Stable, so entries with equal numbers keep their given order and the first of them stays
    // first for Find.
    std::stable_sort(
        entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
    m_entries = std::move(entries);
    Reindex();
}

void ZynStoredTraces::Append(const Entry& entry)
{
    m_entries.append(entry);
    // The list is passed by value, so sorting works on a copy. The counter is untouched: an entry
    // numbered above it stays hidden from Find until SetCounter raises it.
    SetEntries(m_entries);
}

bool ZynStoredTraces::RemoveNamed(const QStringList& names)
{
    const int before = m_entries.size();
    // Takes every entry with a listed name, duplicates and those beyond the counter included. The
    // others keep their numbers and order, so no sorting is needed, but their positions shift and
    // the index must follow.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                        [&names](const Entry& entry) { return names.contains(entry.name); }),
        m_entries.end());
    Reindex();
    return m_entries.size() != before;
}

void ZynStoredTraces::Rename(const QMap<QString, QString>& renames)
{
    for (Entry& entry : m_entries) {
        if (entry.number > m_counter)
            break;
        // One lookup per entry lets names be swapped: with A to B and B to A, each entry changes
        // once.
        const auto renamed = renames.constFind(entry.name);
        if (renamed != renames.constEnd())
            entry.name = renamed.value();
    }
    Reindex();
}

void ZynStoredTraces::Clear()
{
    m_entries.clear();
    m_firstByName.clear();
    m_counter = 0;
    m_readProblem.clear();
    m_readFailed = false;
}

qint64 ZynStoredTraces::MemoryBytes() const
{
    // Shared data is counted with each entry: an upper bound.
    qint64 bytes = 0;
    for (const Entry& entry : m_entries)
        bytes += qint64(sizeof(Entry)) + entry.data->MemoryBytes() + textBytes(entry.name);
    return bytes;
}

qint64 ZynStoredTraces::OpeningBytes() const
{
    qint64 bytes = MemoryBytes();
    for (const Entry& entry : m_entries) {
        // Only live traces within the counter add a record; their stored values are then counted
        // twice, once as the entry and once within RecordBytes.
        if (entry.number <= m_counter && entry.name.startsWith(QLatin1String("Live Trace")))
            bytes += entry.data->RecordBytes();
    }
    return bytes;
}

void ZynStoredTraces::Reindex()
{
    m_firstByName.clear();
    // With numbers 1, 2, 5 and counter 3, positions 0 and 1 are indexed and the loop ends at 5.
    for (int i = 0; i < m_entries.size() && m_entries.at(i).number <= m_counter; ++i) {
        // QHash::insert would replace the earlier position, so this check is what makes Find
        // return the lowest-numbered entry of a repeated name.
        if (!m_firstByName.contains(m_entries.at(i).name))
            m_firstByName.insert(m_entries.at(i).name, i);
    }
}
