/*
 * Holds the checks and follow-up steps that insert pages run when a loudspeaker array is added or
 * applied again. Input checks report through Warn and hand a bool or NameCheck back, and the
 * caller decides whether to go on. The later steps change the project, the array or the canvas
 * directly and keep no state of their own. Page widgets are reached through the callbacks passed
 * in, apart from the one spin box that can receive the focus.
 */
#include "dialogs/loudspeakers/insert/ZynArrayInsertSteps.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynDoubleSpinBox.h"

namespace ZynArrayInsertSteps {

void Warn(const QString& text, const QString& title)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, title, -1);
}

void LogInsertion(const QString& prefix, const QString& name)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL, prefix + name);
}

bool CheckInsertPosition(bool inside, ZynDoubleSpinBox* x)
{
    if (inside)
        return true;
    Warn(QStringLiteral("Insert position is outside Model View Axis Limits"),
        QStringLiteral("Insert loudspeaker error"));
    // The single verdict does not say which coordinate failed, so the focus goes to x in each
    // case.
    x->setFocus(Qt::OtherFocusReason);
    return false;
}

bool CheckInsertionInput(const QString& name, const QString& layerName, const QString& typeName,
    const std::function<void()>& restoreName, const QString& typeWarning)
{
    // The callback may rewrite the page's name field, but `name` is read again for the result
    // below. It must therefore not refer to a string that restoreName changes.
    if (name.isEmpty() || name == typeName) {
        Warn(name.isEmpty() ? QStringLiteral("Loudspeaker name cannot be empty") : typeWarning);
        restoreName();
    }
    if (layerName.isEmpty())
        Warn(QStringLiteral("At least one layer should be unlocked"));
    // Judged on the name as entered: a restored name does not rescue this attempt, and the user
    // has to confirm again. With an empty name and no layer, both warnings appear before false is
    // returned.
    return !name.isEmpty() && name != typeName && !layerName.isEmpty();
}

NameCheck CheckReapplyName(
    const QString& name, const QString& current, const QString& typeName, ZYN_INVENTORY_TYPE kind)
{
    // Tested first, so an unchanged name passes without a uniqueness check, even when it equals
    // the type name.
    if (name == current)
        return NameCheck::Same;
    if (name.isEmpty())
        return NameCheck::Refused;
    if (name == typeName) {
        // The leading blank is the message's own.
        Warn(QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type"));
        return NameCheck::Refused;
    }
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    // Without an active project the name counts as refused, as no uniqueness check can be made.
    return project && project->IsNameUnique(name, kind, true) ? NameCheck::Renamed : NameCheck::Refused;
}

bool AcceptReapplyName(const QString& name, const QString& current, const QString& typeName,
    ZYN_INVENTORY_TYPE kind, const std::function<void(const QString&)>& showName)
{
    // An unchanged name leaves the field alone and still returns true; only the other two outcomes
    // call showName.
    switch (CheckReapplyName(name, current, typeName, kind)) {
    case NameCheck::Refused:
        showName(current);
        return false;
    case NameCheck::Renamed:
        showName(name);
        return true;
    case NameCheck::Same:
        break;
    }
    return true;
}

void ClearResults()
{
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->ClearPressureMap(true);
}

void MoveToLayer(ZynProject& project, ZynSystemLoudSpeakerArray& array, const QString& layerName,
    bool redrawFirst, const std::function<void(const std::string&)>& announce)
{
    ZynLayerManager* layers = project.GetLayerManager();
    if (!layers || !array.GetKindData())
        return;
    // Copied before SetLayerId below replaces it; the move and the recorded action both need the
    // layer the array came from.
    const QString oldId = array.GetKindData()->GetLayerId();
    const ZynLayer* named = layers->GetLayerByName(layerName.toStdString());
    if (!named)
        return;
    const QString newId = named->GetGUID();
    // Set before the checks that follow, so an array without a system object still gets its new
    // layer, though nothing is then moved, announced or recorded.
    array.SetLayerId(newId);

    ZynSystemObject* system = array.GetSystemObject();
    ZynLayer* from = layers->GetLayerByGuid(oldId);
    ZynLayer* to = layers->GetLayerByGuid(newId);
    if (!system || !from || !to)
        return;
    // No comparison of the layers: every re-apply is one undo step.
    layers->MoveObjectToLayer(system, from, to);
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    // This test and its counterpart after announce exclude each other, so the views are redrawn
    // once at most, on the side of the announcement the caller asked for.
    if (redrawFirst && canvas)
        canvas->UpdateScene(false, false, false);
    announce(to->GetName());
    if (!redrawFirst && canvas)
        canvas->UpdateScene(false, false, false);
    if (ZynActionExecution* actions = project.GetActionExecution())
        actions->RecordObjectLayerChange(system, oldId, newId);
}

void AnchorAnglesToObject(ZynSystemLoudSpeakerArray& array)
{
    ZynSystemObject* system = array.GetSystemObject();
    // An array without a system object, or an object without properties, is left unchanged.
    ZynPrimitiveProperties* properties = system ? system->GetProperties() : nullptr;
    if (!properties)
        return;
    const ZynSystemLoudSpeakerAnchor* anchor = array.GetAnchor();
    properties->SetRotationX(float(anchor->GetRoll()));
    properties->SetRotationY(float(anchor->GetTilt()));
    properties->SetRotationZ(float(anchor->GetToe()));
}

void ForgetRefusedArray(ZynProject& project, const QString& name, int systemKind)
{
    project.RemoveSystemName(name, systemKind, false);
}

void PickAndHighlight(ZynProject& project, const ZynSystemObject& system)
{
    // The pick comes first because the highlight works on the project's picked objects.
    project.AddPickedObject(system.GetGUID(), true);
    project.HighlightPickedObjects(true);
}

void ReapplyDisplaySettings(ZynProject& project, bool centreLinesOnly)
{
    const ZynProjectSettings* settings = project.GetSettings();
    // Applied in both modes, hence ahead of the early return.
    project.SetCenterLineVisibility(settings->centreLinesVisible);
    if (centreLinesOnly)
        return;
    project.SetFrontRPMarkerVisibility(settings->frontRPmarkerVisible);
    project.SetRearRPMarkerVisibility(settings->rearRPmarkerVisible);
    project.SetBaseRPMarkerVisibility(settings->baseRPmarkerVisible);
    project.SetCogLineVisibility(settings->cogLineVisible);
}

} // namespace ZynArrayInsertSteps
