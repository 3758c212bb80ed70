/*
 * Copies the project's climate settings into a processor environment, converting temperature and
 * pressure to fixed units and passing humidity and altitude on unchanged.
 */
#include "model/project/ZynProjectEnvironment.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"

ZynProcessorEnvironment environmentOf(const ZynProject& project)
{
    const ZynProjectSettings* settings = project.GetSettings();
    ZynProcessorEnvironment environment;
    if (!settings)
        return environment;
    environment.temperature = float(ZynUnitManager::ConvertTemperature(
        settings->temperatureUnit, QStringLiteral("Celcius"), settings->temperature));
    environment.relativeHumidity = settings->relativeHumidity;
    // A plain factor is enough for pressure, whereas temperature scales also differ in their zero
    // point and need ConvertTemperature.
    environment.pressure = float(settings->pressure
        * ZynUnitManager::GetUnitFactor(
            settings->pressureUnit, QStringLiteral("Millibars"), ZYN_UNIT_PRESSURE));
    environment.altitude = settings->altitude;
    return environment;
}
