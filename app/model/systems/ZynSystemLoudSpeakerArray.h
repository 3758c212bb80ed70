// Array record of a loudspeaker system (minimal form: its anchor).
#pragma once

#include "model/systems/ZynSystemLoudSpeakerAnchor.h"

#include <memory>

class ZynSystemLoudSpeakerArray
{
public:
    explicit ZynSystemLoudSpeakerArray(const QString& name)
        : m_anchor(std::make_unique<ZynSystemLoudSpeakerAnchor>(name))
    { }
    virtual ~ZynSystemLoudSpeakerArray() = default;

    ZynSystemLoudSpeakerAnchor* GetAnchor() const { return m_anchor.get(); }

private:
    std::unique_ptr<ZynSystemLoudSpeakerAnchor> m_anchor;
};
