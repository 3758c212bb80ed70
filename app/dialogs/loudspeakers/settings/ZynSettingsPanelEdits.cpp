/*
 * Turns a placement field index, a refused position or a chosen layer into calls on the anchor,
 * property record, spin box, layer manager and preview object handed in by a panel. The functions
 * keep no state between calls; besides their arguments they reach only the singletons for
 * messages, axis limits and canvas. A layer change is split into separate steps, consent, move,
 * preview recolouring and undo record, and none of them calls another, so the panel has to
 * sequence them.
 */
#include "dialogs/loudspeakers/settings/ZynSettingsPanelEdits.h"

#include "common/ZynMessageHandler.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"

#include <QDoubleSpinBox>
#include <QSignalBlocker>

#include <vtkProperty.h>

namespace ZynSettingsPanelEdits {

double AnchorField(const ZynSystemLoudSpeakerAnchor& anchor, int field)
{
    // Indices outside 0 to 4 all fall to toe, so a wrong index reads an angle instead of failing;
    // the two setters below fall through the same way.
    switch (field) {
    case 0:
        return anchor.GetX();
    case 1:
        return anchor.GetY();
    case 2:
        return anchor.GetZ();
    case 3:
        return anchor.GetRoll();
    case 4:
        return anchor.GetTilt();
    default:
        return anchor.GetToe();
    }
}

void SetAnchorField(ZynSystemLoudSpeakerAnchor& anchor, int field, double value)
{
    switch (field) {
    case 0:
        anchor.SetX(value);
        break;
    case 1:
        anchor.SetY(value);
        break;
    case 2:
        anchor.SetZ(value);
        break;
    case 3:
        anchor.SetRoll(value);
        break;
    case 4:
        anchor.SetTilt(value);
        break;
    default:
        anchor.SetToe(value);
        break;
    }
}

void SetPropertiesField(ZynPrimitiveProperties& properties, int field, double value)
{
    // Narrowing means the record can differ slightly from the anchor's double: 0.1 is stored as
    // about 0.100000001, so compare the two with a tolerance.
    const float v = float(value);
    switch (field) {
    case 0:
        properties.SetX(v);
        break;
    case 1:
        properties.SetY(v);
        break;
    case 2:
        properties.SetZ(v);
        break;
    case 3:
        properties.SetRotationX(v);
        break;
    case 4:
        properties.SetRotationY(v);
        break;
    default:
        properties.SetRotationZ(v);
        break;
    }
}

QString InsertErrorTitle()
{
    return QStringLiteral("Insert loudspeaker error");
}

void WarnOutsideLimits(const QString& title)
{
    if (ZynMessageHandler* messages = ZynMessageHandler::instance())
        messages->ShowMessage(ZYN_MESSAGE_WARNING,
            QStringLiteral("Insert position is outside Model View Axis Limits"), title, -1);
}

void ShowBlocked(QDoubleSpinBox* field, double value)
{
    // Unblocked, setValue would emit valueChanged and run the edit slot again for a value the user
    // did not enter.
    const QSignalBlocker blocker(field);
    field->setValue(value);
}

bool AcceptPoint(const double point[3], QDoubleSpinBox* field, double shown, const QString& title)
{
    if (ZynModelViewAxisLimits::GetInstance()->IsPointInsideLimits(point[0], point[1], point[2]))
        return true;
    // With 12 shown before and 60 typed past a limit of 50, the warning appears, the field returns
    // to 12 and the caller gets false; the model is not touched here.
    WarnOutsideLimits(title);
    ShowBlocked(field, shown);
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

bool HiddenLayerDeclined(const ZynLayer& target)
{
    if (target.IsVisible())
        return false;
    // Without a message facade nobody can agree: the move is declined.
    ZynMessageHandler* messages = ZynMessageHandler::instance();
    if (!messages)
        return true;
    messages->showHiddenLyerChangeWarning();
    // Any reply other than yes counts as declining. The reply is read only after the warning call,
    // since it answers that question.
    return messages->GetReply() != ZYN_RESPONSE_YES;
}

void MoveToLayer(ZynLayerManager& layers, ZynSystemObject* object, ZynLayer* from, ZynLayer* to)
{
    layers.MoveObjectToLayer(object, from, to);
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
}

void RecolourPreview(ZynSystemObject& preview, ZynLayer* layer)
{
    preview.SetLayer(layer);
    for (const auto& item : preview.GetActorList(0)) {
        auto* actor = ZynActor::SafeDownCast(item);
        if (!actor)
            continue;
        // Actors with a colour of their own keep it, and a null layer leaves every colour as it
        // was.
        if (actor->GetFollowsLayerColour() && layer) {
            const ZynColour colour = layer->GetColour();
            actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
        }
        if (actor->GetActorKind() == 1)
            preview.UpdateCenteralLines();
    }
}

std::unique_ptr<ZynSystemObject> PreviewCopyOf(ZynSystemObject* source)
{
    auto copy = std::make_unique<ZynSystemObject>();
    copy->SetPreview(true);
    copy->SetInput(source->GetOutputData());
    copy->SetLayer(source->GetLayer());
    copy->CopyForPreview(source);
    // Cloned elements and placements let the preview change without altering those of the placed
    // system.
    copy->SetArrayElements(source->CloneArrayElementList());
    copy->ElementPlacements() = source->CloneElementPlacements();
    return copy;
}

void RecordLayerMove(ZynProject& project, ZynSystemObject* object, const QString& fromId, const QString& toId)
{
    // This only records; without an action execution the move itself stands but gets no undo entry
    // here.
    if (ZynActionExecution* actions = project.GetActionExecution())
        actions->RecordObjectLayerChange(object, fromId, toId);
}

} // namespace ZynSettingsPanelEdits
