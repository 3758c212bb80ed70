/*
 * Compares a project's settings and grid records field by field to decide whether an edit should
 * mark the project modified. The constructor copies both records; the destructor reads them from
 * the project again and hands the two pairs to Differ. The edit therefore has to write into the
 * project's records between those two moments, and the project must still exist when the scope
 * ends.
 */
#include "preferences/ZynStoredSettings.h"

#include "model/project/ZynProject.h"

#include <QString>

#include <tuple>

namespace {

// The tuple holds references, so the record must outlive the comparison. A field missing here can
// change without marking the project; verticalAxisResolution is missing because Differ compares it
// through dbPerDivision.
auto storedFields(const ZynProjectSettings& s)
{
    return std::tie(s.distanceUnit, s.temperatureUnit, s.weightUnit, s.pressureUnit, s.temperature,
        s.pressure, s.relativeHumidity, s.alt800Value, s.alt2200Value, s.altitude, s.useAirAttenuation,
        s.SplorAtt, s.splMaxValue, s.splRange, s.colorPalette, s.attenuationRange, s.SPLMaxValueAuto,
        s.SPLRangeAuto, s.AttenuationRangeAuto, s.appliedSplRange, s.appliedSplMax, s.verticalAxisRange,
        s.horizontalAxisRange, s.ifftWindowSize, s.headroomMaxSPL, s.enableWindowCentering,
        s.windowCenterRange, s.voltageConsumed, s.atmosCorrResponse, s.useDithering, s.ditherPercent,
        s.headroomColours, s.dxfUnits, s.viewProjection, s.geometryRepresentation, s.objectRepresentation,
        s.COGExtentionSetting, s.applicationMode, s.meshType, s.centreLinesVisible, s.exportOverlayLines,
        s.beamLinesVisible, s.frontRPmarkerVisible, s.rearRPmarkerVisible, s.showLayerColour,
        s.showCentreLineColour, s.showListeningSurface, s.showAnnotations, s.cameraPoint,
        s.baseRPmarkerVisible, s.cogLineVisible, s.enableReflectiveProperty, s.groundPlaneVisibility,
        s.groundPlaneRow, s.sizeOfTriangle, s.opacity, s.backgroundMode, s.showSplValues);
}

// The measurement view reads the resolution's leading number: "10" and the
// form's "10 dB" are the same setting.
int dbPerDivision(const QString& resolution)
{
    // Text before the first space that isn't an integer gives 0, so two such texts count as equal.
    return resolution.section(QLatin1Char(' '), 0, 0).toInt();
}

auto storedFields(const ZynGridSettings& g)
{
    return std::tie(g.showGrid, g.showAxis, g.showGridScale, g.divisionSize, g.resolutionType, g.AutoGrid,
        g.xOrigin, g.yOrigin, g.cornerHeight, g.xExtent, g.yExtent, g.zExtent, g.zOrigin, g.gridOpacity);
}

} // namespace

// A project lacking either record counts as no project, so m_project is set only when both could
// be copied.
ZynStoredSettingsEdit::ZynStoredSettingsEdit(ZynProject* project)
    : m_project(project && project->GetSettings() && project->GetGridSettings() ? project : nullptr)
{
    if (m_project) {
        m_settings = *m_project->GetSettings();
        m_grid = *m_project->GetGridSettings();
    }
}

ZynStoredSettingsEdit::~ZynStoredSettingsEdit()
{
    if (m_project && Differ(m_settings, m_grid, *m_project->GetSettings(), *m_project->GetGridSettings()))
        m_project->SetModified(true);
}

bool ZynStoredSettingsEdit::Differ(const ZynProjectSettings& before, const ZynGridSettings& gridBefore,
    const ZynProjectSettings& after, const ZynGridSettings& gridAfter)
{
    return storedFields(before) != storedFields(after)
        || dbPerDivision(before.verticalAxisResolution) != dbPerDivision(after.verticalAxisResolution)
        || storedFields(gridBefore) != storedFields(gridAfter);
}
