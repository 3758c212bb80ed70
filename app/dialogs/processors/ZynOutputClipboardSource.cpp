/*
 * Set() keeps no pointer, only the identifier, type and output index. Device() turns the
 * identifier back into a processor by walking the open projects in the manager's order, and
 * Output() looks the index up in that processor's channel map.
 */
#include "dialogs/processors/ZynOutputClipboardSource.h"

#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"

void ZynOutputClipboardSource::Set(const ZynDeviceConfigurationSettings* device, int output)
{
    if (!device) {
        Clear();
        return;
    }
    m_processorId = device->GetIdentifier();
    m_deviceType = device->GetDeviceType();
    m_output = output;
}

void ZynOutputClipboardSource::Clear()
{
    m_processorId.clear();
    m_deviceType.clear();
    m_output = -1;
}

ZynDeviceConfigurationSettings* ZynOutputClipboardSource::Device() const
{
    // An empty identifier marks a source that is unset or cleared, so no project is searched.
    if (m_processorId.isEmpty())
        return nullptr;
    const ZynProjectManager* manager = ZynProjectManager::GetInstance();
    for (int i = 0; i < manager->GetProjectCount(); ++i) {
        const ZynProject* project = manager->GetProject(i);
        // Null projects are skipped; the first project that knows the identifier ends the search.
        if (ZynDeviceConfigurationSettings* device
            = project ? project->GetSignalProcessorById(m_processorId) : nullptr)
            return device;
    }
    return nullptr;
}

ZynOutputChannel* ZynOutputClipboardSource::Output() const
{
    const ZynDeviceConfigurationSettings* device = Device();
    const ZynOutputChannelMap* map = device ? device->GetOutputMap() : nullptr;
    return map ? map->FindChannel(m_output) : nullptr;
}
