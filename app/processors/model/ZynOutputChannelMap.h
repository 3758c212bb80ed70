// The outputs of a processor by 0-based index (owned).
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class ZynOutputChannel;

class ZynOutputChannelMap
{
public:
    ZynOutputChannelMap() = default;
    ~ZynOutputChannelMap();

    ZynOutputChannelMap(const ZynOutputChannelMap&) = delete;
    ZynOutputChannelMap& operator=(const ZynOutputChannelMap&) = delete;

    int GetSelectedOutput() const { return m_selectedOutput; }
    void SetSelectedOutput(int value) { m_selectedOutput = value; }
    bool GetMultipleChannelView() const { return m_multipleChannelView; }
    void SetMultipleChannelView(bool value) { m_multipleChannelView = value; }
    bool GetClarivexNt9Mode() const { return m_clarivexNt9Mode; }
    void SetClarivexNt9Mode(bool value) { m_clarivexNt9Mode = value; }

    // Copy of the index-to-output map; the outputs stay owned here.
    QMap<int, ZynOutputChannel*> GetChannels() const { return m_channels; }
    // Replaces the map and takes the outputs over; outputs of the old map that
    // are not in the new one are freed.
    void SetChannels(const QMap<int, ZynOutputChannel*>& channels);
    // Takes ownership; an output already under `index` is freed.
    void InsertChannel(int index, ZynOutputChannel* channel);
    int GetChannelCount() const { return m_channels.size(); }

    // The output under `index`, or null.
    ZynOutputChannel* FindChannel(int index) const;
    // The first output, in index order, whose label equals `name` exactly;
    // "Single Beam", "Upper Beam" and "Lower Beam" stand for outputs 1 to 3.
    // Null when none matches. Also read by the prediction worker.
    ZynOutputChannel* FindChannelByName(const QString& name) const;
    // Labels in index order; null entries are skipped.
    QStringList GetChannelNames() const;

private:
    int m_selectedOutput = 0;
    QMap<int, ZynOutputChannel*> m_channels;
    bool m_multipleChannelView = false;
    bool m_clarivexNt9Mode = false;
};
