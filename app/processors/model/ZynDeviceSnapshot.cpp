/*
 * Ties a configuration's lifetime to its snapshot: Clear runs first, then the unique_ptr frees the
 * object.
 */
#include "processors/model/ZynDeviceSnapshot.h"

#include "processors/model/ZynDeviceConfigurationSettings.h"

ZynDeviceSnapshot::ZynDeviceSnapshot(ZynDeviceConfigurationSettings* configuration)
    : m_configuration(configuration)
{ }

ZynDeviceSnapshot::~ZynDeviceSnapshot()
{
    if (m_configuration)
        m_configuration->Clear();
}
