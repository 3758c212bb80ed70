// The point-source rules' rigging status and the rebuild of the edited array
// from the table: the insert page's preview object, or the placed system with
// the object-settings panel's preview copy.
#include "dialogs/loudspeakers/common/ZynPointSourceTableRules.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRiggingCalculator.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynRiggingResults.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

namespace {

using Column = ZynLoudSpeakerModel::Column;

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// Factor from the unit of the position fields to metres. RigcalculatorSlot and both rebuilds
// multiply by it, since properties and anchors hold metres; UpdateRiggingStatus passes the field
// values on as they are.
double DisplayToMetres()
{
    return ZynUnitManager::DisplayToMetres();
}

} // namespace

// Dereferences the project, so the caller has to rule out null first. A project without grid
// settings falls back to a lower bound of -50 and an extent of 200.
void ZynPointSourceTableRules::UpdateMarkers(ZynSystemObject* system, const ZynProject* project)
{
    const ZynGridSettings* grid = project->GetGridSettings();
    system->UpdateSpeakerMarkers(grid ? grid->zMin() : -50.0, grid ? grid->zExtent : 200.0,
        project->GetSettings()->COGExtentionSetting, 0);
}

// Rigging status --------------------------------------------------------------------------

void ZynPointSourceTableRules::UpdateRiggingStatus()
{
    // The rows are read from the table and not from the array, so the status reflects an edit even
    // before the array is rebuilt. Without a project neither the labels nor m_summary change.
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    std::vector<ZynLoudSpeakerElement> elements;
    double splaySum = 0.0;
    for (int row = 0; row < RowCount(); ++row) {
        const double splay = SplayAt(row);
        // Just the model and angle of a row matter here. Centre-line flag, processor and channel
        // are filler, because this list serves the calculation alone.
        elements.emplace_back(ModelAt(row), splay, false, QString(), QString());
        // The sum keeps the signs, so angles on both sides of the reference cancel: -3, 0 and 4
        // add up to 1. The limit check in SetRotation adds absolute values instead.
        splaySum += splay;
    }
    const ZynPointSourceTableWidgets& w = m_widgets;
    // A temporary anchor carries the field values unconverted, in the display unit; the span,
    // width and depth that come back are printed with that same unit.
    const ZynSystemLoudSpeakerAnchor anchor(m_host.GetStatusAnchorName(),
        QStringLiteral("Point Source Array System"), w.xRefPos->value(), w.yRefPos->value(),
        w.zRefPos->value(), w.tiltAngle->value(), w.toeAngle->value(), w.rollAngle->value(),
        w.centreLine->isChecked(), true, 0, 0);

    // The calculation adds to what it is given and leaves the extents of an
    // empty list alone.
    m_summary = ZynPointSourceRiggingSummary();
    // The factory may return null; the summary then stays as just reset and the labels show those
    // values.
    if (std::unique_ptr<ZynRiggingCalculator> calculator = m_calculatorFactory()) {
        calculator->CalculatePointSourceInfo(anchor, elements, GetReferenceRow(), m_summary.weight,
            m_summary.span, m_summary.width, m_summary.depth, m_summary.current100, m_summary.current115,
            m_summary.current230);
    }

    for (QLabel* label : { w.totalWeightLabel, w.arrayDepthLabel, w.arraySpanLabel, w.arrayWidthLabel })
        label->clear();
    const QString distance = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false);
    const QString weight = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_WEIGHT, false);
    const double weightFactor = ZynUnitManager::GetUnitFactor(
        ZYN_KILOGRAMS, ZynUnitManager::GetCurrentUnit(ZYN_UNIT_WEIGHT), ZYN_UNIT_WEIGHT);
    w.RefPosLabel->setText(
        QStringLiteral("Reference Point Position ") + QStringLiteral("(") + distance + QStringLiteral(")"));
    w.totalWeightLabel->setText(
        QString::number(m_summary.weight * weightFactor, 'f', 2) + QStringLiteral(" ") + weight);
    w.arraySpanLabel->setText(QString::number(m_summary.span, 'f', 2) + QStringLiteral(" ") + distance);
    w.arrayWidthLabel->setText(QString::number(m_summary.width, 'f', 2) + QStringLiteral(" ") + distance);
    w.arrayDepthLabel->setText(QString::number(m_summary.depth, 'f', 2) + QStringLiteral(" ") + distance);
    w.splayAngle->setText(QString::number(splaySum, 'g', 6));

    w.ecTotals->clear();
    w.ecTotals_30_percent->clear();
    const int voltage = project->GetSettings()->voltageConsumed;
    const double currents[3] = { m_summary.current100, m_summary.current115, m_summary.current230 };
    static const char* const kHeaders[3] = { "Current @ 100 V", "Current @ 115 V", "Current @ 230 V" };
    // The setting is an index into both arrays: 0 is 100 V, 1 is 115 V and 2 is 230 V. Another
    // value leaves the two totals cleared and the header as it was.
    if (voltage >= 0 && voltage < 3) {
        const double current = currents[voltage];
        w.ecTotals->setText(QString::number(current, 'f', 2));
        // Adds 30 percent to the draw, so 10 is shown as 13.00.
        w.ecTotals_30_percent->setText(QString::number(current * 0.3 + current, 'f', 2));
        w.voltageHeader->setText(QString::fromLatin1(kHeaders[voltage]));
    }
    for (QLabel* label : { w.ecCountTotal, w.ecCountTotal_30Percent }) {
        label->clear();
        label->setText(QString::number(RowCount()));
    }
}

// Refreshes the status for both twins, then moves the insert page's preview to the field values.
// The elements are not rebuilt; the object's placement, centre lines, markers and camera follow.
void ZynPointSourceTableRules::RigcalculatorSlot()
{
    UpdateRiggingStatus();
    if (m_twin == Twin::Settings)
        return;
    ZynProject* project = ActiveProject();
    ZynSystemObject* preview = project ? m_host.GetShownSystem() : nullptr;
    if (!preview || !preview->GetProperties())
        return;
    const double f = DisplayToMetres();
    const ZynPointSourceTableWidgets& w = m_widgets;
    ZynPrimitiveProperties* properties = preview->GetProperties();
    // All six properties are set before SyncAnchorFromProperties, which would otherwise work on
    // old values. Positions pass through single precision here, whereas RebuildPreview writes
    // doubles to the anchor.
    properties->SetX(float(w.xRefPos->value() * f));
    properties->SetY(float(w.yRefPos->value() * f));
    properties->SetZ(float(w.zRefPos->value() * f));
    properties->SetRotationX(float(w.rollAngle->value()));
    properties->SetRotationY(float(w.tiltAngle->value()));
    properties->SetRotationZ(float(w.toeAngle->value()));
    preview->SyncAnchorFromProperties();
    preview->ApplyAnchorOrientation();
    preview->UpdateCenteralLines();
    UpdateMarkers(preview, project);
    m_host.FitPreviewCamera();
    m_host.RenderPreview();
}

// Rebuild -------------------------------------------------------------------------------------

void ZynPointSourceTableRules::RecalculateArray()
{
    if (m_twin == Twin::Insert)
        RebuildPreview();
    else
        RebuildPlacedArray();
}

// Does nothing unless there is a project, a shown system and its array. The current draws are
// copied from m_summary, so an edit of models or angles has to call UpdateRiggingStatus first.
void ZynPointSourceTableRules::RebuildPreview()
{
    ZynProject* project = ActiveProject();
    ZynSystemObject* preview = project ? m_host.GetShownSystem() : nullptr;
    ZynSystemLoudSpeakerArray* array = preview ? m_host.GetShownArray() : nullptr;
    if (!array)
        return;
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> counts;
    m_table.ReadElementsFromTable(elements, counts);

    const ZynPointSourceTableWidgets& w = m_widgets;
    const double f = DisplayToMetres();
    // The table was read into a local list above, so emptying the array loses nothing; SetElements
    // fills it again.
    array->GetElements().clear();
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    anchor->SetX(w.xRefPos->value() * f);
    anchor->SetY(w.yRefPos->value() * f);
    anchor->SetZ(w.zRefPos->value() * f);
    anchor->SetTilt(w.tiltAngle->value());
    anchor->SetToe(w.toeAngle->value());
    anchor->SetRoll(w.rollAngle->value());
    anchor->SetCenterLine(w.centreLine->isChecked());
    // ReferenceActivated compares a chosen entry with the text stored here to tell whether the
    // reference changed.
    if (ZynPointSourceArrayData* data = m_host.GetReferenceData())
        data->SetReferenceLoudSpeaker(w.referenceLS->currentText());
    array->SetElements(elements);
    array->SetModelCounts(counts);
    anchor->SetCurrentDraw100(m_summary.current100);
    anchor->SetCurrentDraw115(m_summary.current115);
    anchor->SetCurrentDraw230(m_summary.current230);

    // Worked out once, so that the build and the anchor point use the same row. The anchor point
    // follows the build because it names an element of the rebuilt array.
    const int reference = GetReferenceRow();
    preview->BuildPointSourceArray(reference);
    preview->UpdateCenteralLines();
    UpdateMarkers(preview, project);
    preview->SetAnchorPoint(GetReferenceAnchorPoint(), reference, true);
    m_host.RenderPreview();
}

// Writes the table to the placed array, then to its scene object and to the preview copy. The last
// two are optional: an array without a scene object still gets its elements, anchor and model
// counts.
void ZynPointSourceTableRules::RebuildPlacedArray()
{
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> counts;
    m_table.ReadElementsFromTable(elements, counts);

    ZynProject* project = ActiveProject();
    ZynSystemLoudSpeakerArray* array = m_host.GetShownArray();
    if (!array && project) {
        // QMap::value gives null for an absent name and dynamic_cast passes null on, so a missing
        // array and one of another type end alike. A match is adopted by the host and used below.
        const QMap<QString, ZynSystemLoudSpeakerArray*> arrays
            = project->GetArrayMap(ZYN_INVENTORY_POINT_SOURCE_ARRAY);
        if (auto* found
            = dynamic_cast<ZynPointSourceLoudSpeakerArray*>(arrays.value(m_host.GetPlacedSystemName()))) {
            m_host.AdoptPlacedArray(found);
            array = found;
        }
    }
    // Neither the panel nor the project holds the array: nothing to write.
    if (!array)
        return;

    ZynRiggingResults results;
    results.totalWeight = m_summary.weight;
    results.arraySpan = m_summary.span;
    results.arrayWidth = m_summary.width;
    results.arrayDepth = m_summary.depth;

    const ZynPointSourceTableWidgets& w = m_widgets;
    const double f = DisplayToMetres();
    // Shared by the placed array and the copy so that both get the same placement. Rigging results
    // and current draws go to the placed array's anchor alone.
    const auto writeAnchor = [&w, f](ZynSystemLoudSpeakerAnchor* anchor) {
        anchor->SetX(w.xRefPos->value() * f);
        anchor->SetY(w.yRefPos->value() * f);
        anchor->SetZ(w.zRefPos->value() * f);
        anchor->SetRoll(w.rollAngle->value());
        anchor->SetToe(w.toeAngle->value());
        anchor->SetTilt(w.tiltAngle->value());
        anchor->SetCenterLine(w.centreLine->isChecked());
    };
    array->GetElements().clear();
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    writeAnchor(anchor);
    if (ZynPointSourceArrayData* data = m_host.GetReferenceData()) {
        data->SetFrontReference(w.frontRefPt->isChecked());
        // Signed, as the status shows it.
        data->SetTopSplayAngle(w.splayAngle->text().toDouble());
    }
    array->SetElements(elements);
    array->SetModelCounts(counts);
    anchor->SetRiggingResults(results);

    // Refreshes m_summary before the three draws are copied from it, so this path, unlike
    // RebuildPreview, does not rely on the caller for them.
    UpdateRiggingStatus();
    anchor->SetCurrentDraw100(m_summary.current100);
    anchor->SetCurrentDraw115(m_summary.current115);
    anchor->SetCurrentDraw230(m_summary.current230);
    if (project)
        m_host.ElectricalConsumptionChanged(project->GetSettings()->voltageConsumed);

    QList<QList<double>> allowed;
    // A row without options still adds an empty list, which keeps list index and row number equal.
    // The sign is turned: a row that offers 0, -2 and -4 yields 0, 2 and 4.
    for (int row = 0; row < RowCount(); ++row) {
        QList<double> values;
        for (const QVariant& value : SplayOptions(row))
            values << -value.toDouble();
        allowed << values;
    }
    m_host.CopyRowSettingsToElements();

    const int reference = GetReferenceRow();
    ZynSystemObject* system = array->GetSystemObject();
    if (system) {
        // The allowed angles are handed over before the build, and the anchor point is set after
        // it, as in RebuildPreview.
        system->AllowedSplays() = allowed;
        system->BuildPointSourceArray(reference);
        system->SetAnchorPoint(GetReferenceAnchorPoint(), reference, true);
        m_host.ModelChanged(array, m_summary.cogX, 0.0, m_summary.cogZ);
    }

    ZynSystemObject* copy = m_host.GetPreviewCopy();
    ZynSystemLoudSpeakerArray* copyArray = copy ? copy->GetLoudSpeakerArray() : nullptr;
    if (!copyArray)
        return;
    writeAnchor(copyArray->GetAnchor());
    copyArray->SetElements(elements);
    // Without a scene object to take the placement from, the copy keeps the
    // fields only.
    if (!system)
        return;
    copy->ApplyTransform(system->GetTransform(), true);
    copy->BuildPointSourceArray(reference);
    copy->UpdateCenteralLines();
    if (project)
        UpdateMarkers(copy, project);
    m_host.RenderPreview();
}
