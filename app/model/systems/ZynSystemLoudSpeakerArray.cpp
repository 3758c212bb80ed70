/*
 * Implements the base record's construction, copying and the transfer of settings between two
 * systems. A clone takes over anchor, model counts and elements, but not the scene object or the
 * kind data pointer, so a kind has to register its own. The transfer methods pair elements by
 * index and leave surplus elements of a longer list untouched.
 */
#include "model/systems/ZynSystemLoudSpeakerArray.h"

#include "model/systems/ZynArrayKindData.h"

#include <algorithm>

ZynSystemLoudSpeakerArray::ZynSystemLoudSpeakerArray(std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor,
    std::vector<ZynLoudSpeakerElement>&& elements, const QMap<QString, int>& modelCounts)
    : m_anchor(std::move(anchor))
    , m_modelCounts(modelCounts)
    , m_elements(std::move(elements))
{
    // Keeps the promise that the caller's vector ends up empty.
    elements.clear();
}

ZynSystemLoudSpeakerArray::ZynSystemLoudSpeakerArray(
    const ZynSystemLoudSpeakerArray& source, const QString& newName)
    : ZynInventoriesBase(source)
    , m_anchor(source.m_anchor ? source.m_anchor->Clone(newName) : nullptr)
    , m_modelCounts(source.m_modelCounts)
{
    m_elements.reserve(source.m_elements.size());
    for (const ZynLoudSpeakerElement& element : source.m_elements)
        m_elements.push_back(element);
}

ZynSystemLoudSpeakerArray::~ZynSystemLoudSpeakerArray() = default;

std::unique_ptr<ZynSystemLoudSpeakerArray> ZynSystemLoudSpeakerArray::Clone(
    const QString& newName, const QString& /*newLayerId*/) const
{
    return std::unique_ptr<ZynSystemLoudSpeakerArray>(new ZynSystemLoudSpeakerArray(*this, newName));
}

void ZynSystemLoudSpeakerArray::SetLayerId(const QString& layerId)
{
    if (m_kindData)
        m_kindData->SetLayerId(layerId);
}

void ZynSystemLoudSpeakerArray::SetSystemObject(ZynSystemObject* object)
{
    if (object)
        m_systemObject = object;
}

void ZynSystemLoudSpeakerArray::CopyOutputAssignments(const ZynSystemLoudSpeakerArray& source)
{
    const size_t count = std::min(m_elements.size(), source.m_elements.size());
    for (size_t i = 0; i < count; ++i) {
        m_elements[i].SetProcessorName(source.m_elements[i].GetProcessorName());
        m_elements[i].SetOutputChannelName(source.m_elements[i].GetOutputChannelName());
    }
}

void ZynSystemLoudSpeakerArray::CopySplayAngles(
    const ZynSystemLoudSpeakerArray& source, const QList<QList<double>>& allowedAngles)
{
    const size_t count = std::min({ m_elements.size(), source.m_elements.size(),
        static_cast<size_t>(std::max(0, allowedAngles.size())) });
    for (size_t i = 0; i < count; ++i) {
        // Stored angles have the opposite sign of the allowed, shown ones, hence the negations
        // here and below.
        const double stored = source.m_elements[i].GetSplayAngle();
        const QList<double>& allowed = allowedAngles.at(static_cast<int>(i));
        if (allowed.contains(-stored)) {
            m_elements[i].SetSplayAngle(stored);
            continue;
        }
        // Next larger allowed angle, found by binary search, so the list must be ascending. With
        // allowed 0, 1, 2, 4 and stored -3, the search for 3 gives 4 and -4 is set; a stored -5
        // finds nothing.
        const auto above = std::upper_bound(allowed.cbegin(), allowed.cend(), -stored);
        if (above != allowed.cend())
            m_elements[i].SetSplayAngle(-*above);
    }
}
