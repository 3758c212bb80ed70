// The placement, name and layer edits of the flown, ground-stacked and
// gradient object-settings panels: position and angles (each one undoable
// change, bracketed by the panel's properties-changed signal), reference
// point, centre lines, the system name and the move to another layer. Each
// panel befriends this struct; its differences are constants and hooks:
// kFrontPoint, kRearPoint, kZBeginsFirst, kInventoryKind, TypeName(),
// EmitPropertiesChanged(id, before), EmitRenamed(id, name).
#pragma once

#include "dialogs/loudspeakers/settings/ZynArrayPanelFrame.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelEdits.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynMessageHandler.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "panels/models/ZynInventoryModel.h"

#include <QLineEdit>

// Carries form edits into the placed system object and the bound array's anchor. For positions and
// angles the anchor is the last accepted state: it is written only after the system passes its
// limits check, so a refused edit is undone from it. Accepted ones end in AcceptTail, which closes
// the bracket opened before the change. Lengths are converted between display and stored units,
// angles are not. NameEdited keeps systemName in step with the anchor, and MoveToLayer finds the
// array under that name. All state lives in the panel passed in.
struct ZynArrayPanelPlacement
{
    // Field index as ZynSettingsPanelEdits counts them: 0 x, 1 y, 2 z, 3 roll, 4 tilt, 5 toe.
    template <class Ui> static ZynDoubleSpinBox* Box(Ui* ui, int field)
    {
        // The order here is the field index itself, so it must match the numbering above. The
        // index is not range-checked: callers must pass 0 to 5.
        ZynDoubleSpinBox* boxes[6]
            = { ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle, ui->toeAngle };
        return boxes[field];
    }

    // The anchor's value of `field` as the field shows it.
    template <class P> static double Shown(const P& p, int field)
    {
        // Only fields 0 to 2 are lengths and get scaled. With a display factor of 1000, a stored x
        // of 2.5 shows as 2500, while a tilt of 2.5 stays 2.5.
        const double value = ZynSettingsPanelEdits::AnchorField(*p.currentArray->GetAnchor(), field);
        return field <= 2 ? value * ZynArrayPanelFrame::ToDisplay() : value;
    }

    // A bound array without a system object: the field shows the anchor again.
    template <class P> static ZynSystemObject* SystemOrRestore(P& p, int field)
    {
        // The properties are required as well as the system, because WriteAngle dereferences them.
        // Both callers return on null before they emit the begin signal, so no bracket is left
        // open by this case.
        ZynSystemObject* system = p.currentArray->GetSystemObject();
        if (!system || !system->GetProperties())
            ZynSettingsPanelEdits::ShowBlocked(Box(p.ui, field), Shown(p, field));
        return system && system->GetProperties() ? system : nullptr;
    }

    // Common end of an accepted position or angle edit. The model update runs before the closing
    // signal, so its effects fall inside the same undoable change. The settings-changed signal is
    // held back while isUpdating is set.
    template <class P> static void AcceptTail(P& p, const QString& id)
    {
        emit p.loudspeakerUpdatedFromObjSettings(p.currentArray);
        p.UpdateLSModel(false, true);
        p.EmitPropertiesChanged(id, false);
        if (!p.isUpdating)
            p.EmitSettingsChanged();
        p.ResetPreviewCamera();
    }

    // Takes the spin box value in display units. The edit must pass two gates, AcceptPoint on the
    // entered point and then the system's own limits, before the anchor is touched.
    template <class P> static void PositionEdited(P& p, int field, double value)
    {
        if (!p.currentArray)
            return;
        ZynSystemObject* system = SystemOrRestore(p, field);
        if (!system)
            return;
        const double f = 1.0 / ZynArrayPanelFrame::ToDisplay();
        const QString id = system->GetGUID();
        // The candidate point is built from the three fields, then the edited coordinate is
        // replaced by the value the signal delivered. With a factor of 1000, typing 1500 into y
        // puts 1.5 into point[1].
        double point[3]
            = { p.ui->xRefPos->value() * f, p.ui->yRefPos->value() * f, p.ui->zRefPos->value() * f };
        const double metres = value * f;
        point[field] = metres;
        // With kZBeginsFirst a z edit announces its start even if AcceptPoint then refuses it.
        // Every other position edit is announced only once the point is accepted, so exactly one
        // of the two begin calls runs for an accepted edit.
        if (field == 2 && P::kZBeginsFirst)
            p.EmitPropertiesChanged(id, true);
        // On refusal neither the system nor the anchor has been changed yet, so only the rigging
        // status needs updating.
        if (!ZynSettingsPanelEdits::AcceptPoint(
                point, Box(p.ui, field), Shown(p, field), ZynSettingsPanelEdits::InsertErrorTitle())) {
            p.UpdateRiggingStatus();
            return;
        }
        if (field != 2 || !P::kZBeginsFirst)
            p.EmitPropertiesChanged(id, true);
        // The limits check takes no argument and judges the system where it stands, so the system
        // has to be moved first and moved back on failure. Reading its position first keeps the
        // other two coordinates unchanged.
        double position[3];
        system->GetPosition(position);
        position[field] = metres;
        system->SetPosition(position[0], position[1], position[2]);
        ZynSystemLoudSpeakerAnchor* anchor = p.currentArray->GetAnchor();
        if (!system->IsPositionWithinLimits()) {
            // The edit stays begun: the main window keeps a saved transform
            // and records nothing.
            ZynSettingsPanelEdits::ShowBlocked(Box(p.ui, field), Shown(p, field));
            // The anchor still holds the old value here because it is written only further down.
            // If y goes from 2 to 50 and is refused, position[1] becomes 50 and then 2 again.
            position[field] = ZynSettingsPanelEdits::AnchorField(*anchor, field);
            system->SetPosition(position[0], position[1], position[2]);
            ZynSettingsPanelEdits::WarnOutsideLimits(ZynSettingsPanelEdits::InsertErrorTitle());
            return;
        }
        ZynSettingsPanelEdits::SetAnchorField(*anchor, field, metres);
        p.UpdateRiggingStatus();
        AcceptTail(p, id);
    }

    // Toe goes through the system's own setter, while roll and tilt go straight into the
    // properties. Meant for fields 3 to 5 only, on a system whose properties exist.
    static void WriteAngle(ZynSystemObject& system, int field, double value)
    {
        if (field == 5)
            system.SetToeAngle(value);
        else
            ZynSettingsPanelEdits::SetPropertiesField(*system.GetProperties(), field, value);
    }

    // Same pattern as PositionEdited without unit conversion or the point check. The begin signal
    // comes before the first write, so a listener can still read the old angle.
    template <class P> static void AngleEdited(P& p, int field, double value)
    {
        if (!p.currentArray)
            return;
        ZynSystemObject* system = SystemOrRestore(p, field);
        if (!system)
            return;
        const QString id = system->GetGUID();
        p.EmitPropertiesChanged(id, true);
        WriteAngle(*system, field, value);
        ZynSystemLoudSpeakerAnchor* anchor = p.currentArray->GetAnchor();
        if (!system->IsPositionWithinLimits()) {
            // The field and the system both go back to the anchor's angle, which has not been
            // overwritten yet. The closing signal is not sent on this path.
            ZynSettingsPanelEdits::ShowBlocked(Box(p.ui, field), Shown(p, field));
            WriteAngle(*system, field, ZynSettingsPanelEdits::AnchorField(*anchor, field));
            ZynSettingsPanelEdits::WarnOutsideLimits(ZynSettingsPanelEdits::InsertErrorTitle());
            p.UpdateRiggingStatus();
            return;
        }
        ZynSettingsPanelEdits::SetAnchorField(*anchor, field, value);
        p.UpdateRiggingStatus();
        if (field != 5)
            WriteAngle(*system, field, value);
        AcceptTail(p, id);
    }

    // ApplyReferencePoint: the system keeps its place, the anchor moves to the chosen point.
    template <class P> static void ApplyReferencePoint(P& p)
    {
        // Only the rear button is read, so any other state counts as front.
        const int point = p.ui->rearRefPt->isChecked() ? P::kRearPoint : P::kFrontPoint;
        ZynSystemObject* system = p.currentArray ? p.currentArray->GetSystemObject() : nullptr;
        if (system) {
            system->SetAnchorPoint(point, std::nullopt, true);
            system->UpdateElementPositions();
        }
        if (p.previewObject)
            p.previewObject->SetAnchorPoint(point, std::nullopt, true);
        if (!p.currentArray)
            return;
        {
            // The anchor's coordinates may have changed with the reference point, so the fields
            // are read again. The blockers keep setValue from arriving as a position edit, which
            // would move the system, and they are released before the signal below.
            const auto blockers = ZynArrayPanelFrame::BlockSpinBoxes(p.ui);
            const ZynSystemLoudSpeakerAnchor* anchor = p.currentArray->GetAnchor();
            const double g = ZynArrayPanelFrame::ToDisplay();
            p.ui->xRefPos->setValue(anchor->GetX() * g);
            p.ui->yRefPos->setValue(anchor->GetY() * g);
            p.ui->zRefPos->setValue(anchor->GetZ() * g);
        }
        emit p.loudspeakerUpdatedFromObjSettings(p.currentArray);
    }

    template <class P> static void ReferencePointClicked(P& p, bool rear, bool checked)
    {
        // A click that leaves the button unchecked is ignored; the button that becomes checked
        // does the work.
        if (!p.currentArray || !checked)
            return;
        ZynSystemObject* system = p.currentArray->GetSystemObject();
        if (!system)
            return;
        const int point = rear ? P::kRearPoint : P::kFrontPoint;
        const ZynSystemLoudSpeakerArray* own = system->GetLoudSpeakerArray();
        // Clicking the point already in use changes nothing. If the system has no array or anchor
        // to compare with, the change goes ahead.
        if (own && own->GetAnchor() && own->GetAnchor()->GetAnchorPoint() == point)
            return;
        if (auto* data = p.currentArray->GetKindData())
            data->SetFrontReference(!rear);
        // This reads the point from the form's radio button and not from `rear`. The two agree
        // because unchecked clicks returned above.
        ApplyReferencePoint(p);
        // Runs after the anchor point has moved, so the preview copy takes over the system's
        // resulting transform.
        if (p.previewObject)
            p.previewObject->ApplyTransform(system->GetTransform(), true);
    }

    // Steps 1, 2 and 4 of the centre-line switch; `refresh` adds step 3.
    template <class P> static void CentreLineToggled(P& p, bool checked, bool refresh)
    {
        if (!p.currentArray)
            return;
        p.currentArray->GetAnchor()->SetCenterLine(checked);
        emit p.loudspeakerUpdatedFromObjSettings(p.currentArray);
        // Without `refresh` the pointer stays null, which skips the whole redraw block; the anchor
        // flag, the signal and the model update still happen.
        ZynSystemObject* system = refresh ? p.currentArray->GetSystemObject() : nullptr;
        if (system) {
            system->RefreshCenterLines();
            if (p.previewObject) {
                // The preview copy has an array of its own, so its anchor needs the flag too
                // before its centre lines are refreshed.
                if (ZynSystemLoudSpeakerArray* copy = p.previewObject->GetLoudSpeakerArray())
                    copy->GetAnchor()->SetCenterLine(checked);
                p.previewObject->RefreshCenterLines();
                if (p.previewView)
                    p.previewView->Render();
            }
        }
        p.UpdateLSModel(false, true);
    }

    template <class P> static void NameEdited(P& p)
    {
        // A line edit also reports the end of editing when it loses focus, so a panel that has
        // been hidden must not rename anything.
        if (p.isHidden() || !p.currentArray)
            return;
        QLineEdit* field = p.ui->insertObjectName;
        ZynSystemLoudSpeakerAnchor* anchor = p.currentArray->GetAnchor();
        ZynSystemObject* system = p.currentArray->GetSystemObject();
        if (!system) {
            // Nothing in the scene carries the name: the field shows the record's.
            const QSignalBlocker blocker(field);
            field->setText(anchor->GetName());
            return;
        }
        const QString newName = field->text().trimmed();
        const QString oldName = anchor->GetName().trimmed();
        // Set before any check, so a refused name still leaves systemName equal to the anchor's
        // name. Both sides are trimmed, so blanks around the old name do not count as a rename.
        p.systemName = oldName;
        if (newName == oldName)
            return;
        if (newName.isEmpty()) {
            if (!oldName.isEmpty())
                field->setText(oldName);
            return;
        }
        ZynProject* project = ZynArrayPanelFrame::Project();
        if (!project)
            return;
        if (!project->IsNameUnique(newName, ZYN_INVENTORY_TYPE(P::kInventoryKind), true)) {
            field->setText(oldName);
            return;
        }
        // For the flown panel "Flown Loudspeaker System" is refused here, while "Flown Loudspeaker
        // System 1" passes this comparison.
        if (newName == P::TypeName()) {
            field->setText(oldName);
            if (ZynMessageHandler* messages = ZynMessageHandler::instance())
                messages->ShowMessage(ZYN_MESSAGE_WARNING,
                    QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type"), QString(),
                    -1);
            return;
        }
        // The inventory refuses its own type text for the kind, which may be
        // spelt apart from the panel's: refuse it before the anchor changes,
        // so that record, scene object and inventory keep one name.
        if (ZynInventoryModel::IsTypeName(ZYN_INVENTORY_TYPE(P::kInventoryKind), QVariant(), newName, true)) {
            field->setText(oldName);
            return;
        }
        anchor->SetName(newName);
        // The main window keys the project's map by the new name: the layer
        // move looks the system up under it.
        p.systemName = newName;
        // Sent last, when the anchor and systemName already hold the new name, so listeners see
        // both in agreement.
        p.EmitRenamed(system->GetGUID(), newName);
    }

    template <class P> static void MoveToLayer(P& p)
    {
        ZynProject* project = ZynArrayPanelFrame::Project();
        if (!project)
            return;
        // The lookup uses systemName, not the text in the name field. An entry of another array
        // type gives null through the cast and ends the move.
        auto* array
            = dynamic_cast<typename P::Array*>(project->GetArrayMap(P::kInventoryKind).value(p.systemName));
        if (!array)
            return;
        p.currentArray = array;
        ZynSystemObject* system = array->GetSystemObject();
        ZynLayerManager* layers = project->GetLayerManager();
        if (!system || !layers)
            return;
        ZynLayer* target = layers->GetLayerByName(p.ui->layersComboBox->currentText().toStdString());
        ZynLayer* current = system->GetLayer();
        // Layers are compared by pointer, so choosing the layer the system is already on records
        // nothing.
        if (!target || target == current)
            return;
        if (ZynSettingsPanelEdits::HiddenLayerDeclined(*target)) {
            // The combo already shows the declined choice and must be set back. Without a current
            // layer the last name kept in layerName is used.
            p.ui->layersComboBox->setCurrentText(
                current ? QString::fromStdString(current->GetName()) : p.layerName);
            return;
        }
        // Taken before the move because the undo record below needs the old layer's id. It is
        // empty when the system had no layer.
        const QString currentId = current ? current->GetGUID() : QString();
        array->SetLayerId(target->GetGUID());
        ZynSettingsPanelEdits::MoveToLayer(*layers, system, current, target);
        p.layerName = QString::fromStdString(target->GetName());
        emit p.ObjectLayerChanged(target->GetName());
        if (p.previewObject) {
            // The layer is read from the system again after the move, so the preview takes the new
            // layer's colour.
            ZynSettingsPanelEdits::RecolourPreview(*p.previewObject, system->GetLayer());
            if (p.previewView)
                p.previewView->Render();
        }
        ZynSettingsPanelEdits::RecordLayerMove(*project, system, currentId, target->GetGUID());
    }

    template <class P> static void LayerChosen(P& p)
    {
        // Only remembers the chosen text; the system changes layer in MoveToLayer.
        if (ZynArrayPanelFrame::Project())
            p.selectedLayerName = p.ui->layersComboBox->currentText();
    }
};
