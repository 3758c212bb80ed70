// Per-type creation counters of a project; deletions never lower them.
#pragma once

#include "model/scene/ZynObjectTypes.h"

#include <QMap>

class ZynObjectTypeCounters
{
public:
    ZynObjectTypeCounters()
    {
        for (int type : { 1, 2, 5, 6, 9, 11, 15, 18, 19, 20, 23, 25, 26, 27, 28 })
            m_counts.insert(type, 0);
    }
    // Type 20 is skipped when `skipSystems` is set; types without a counter are ignored.
    void Increment(int type, bool skipSystems)
    {
        if (!m_counts.contains(type) || (type == ZYN_SYSTEM_OBJECT && skipSystems))
            return;
        ++m_counts[type];
    }
    int Get(int type) const { return m_counts.value(type, 0); }

private:
    QMap<int, qint32> m_counts;
};
