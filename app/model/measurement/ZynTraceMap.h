// A name-keyed map that owns its trace records (case-sensitive names).
#pragma once

#include <QMap>
#include <QString>

#include <map>
#include <memory>

template <typename Trace> class ZynTraceMap
{
public:
    // Takes ownership of trace under name when no entry has that name and
    // returns true; otherwise nothing changes and the caller keeps (and frees)
    // trace. A null trace is refused.
    bool Insert(const QString& name, Trace* trace)
    {
        if (!trace || m_traces.count(name))
            return false;
        m_traces.emplace(name, std::unique_ptr<Trace>(trace));
        return true;
    }
    bool Contains(const QString& name) const { return m_traces.count(name) != 0; }
    // Null when absent.
    Trace* Find(const QString& name) const
    {
        const auto entry = m_traces.find(name);
        return entry == m_traces.end() ? nullptr : entry->second.get();
    }
    // Removes and frees the entry; an absent name changes nothing.
    void Remove(const QString& name) { m_traces.erase(name); }
    // The records by name, still owned here.
    QMap<QString, Trace*> View() const
    {
        QMap<QString, Trace*> view;
        for (const auto& entry : m_traces)
            view.insert(entry.first, entry.second.get());
        return view;
    }

private:
    std::map<QString, std::unique_ptr<Trace>> m_traces;
};
