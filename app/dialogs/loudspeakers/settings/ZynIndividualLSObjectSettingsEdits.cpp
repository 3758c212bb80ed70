// The individual loudspeaker panel's edits: position and angles, reference
// point, centre line, model, processor output and the electrical summary.
#include "dialogs/loudspeakers/settings/ZynIndividualLSObjectSettings.h"

#include "ui_ZynIndividualLSObjectSettings.h"

#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/common/ZynColumnElectricalStatus.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelEdits.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynMicrophoneFields.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QSignalBlocker>

namespace Edits = ZynSettingsPanelEdits;

namespace {

// Used both as the text shown in the channel combo and as the value written into the element when
// no output is chosen, so both places must keep the same wording.
const QString kSelectChannel = QStringLiteral("Select Channel");

// Can be null; each caller here tests the result before using it.
ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

} // namespace

// --- position and angles -------------------------------------------------------------------

ZynDoubleSpinBox* ZynIndividualLSObjectSettings::FieldBox(Field field) const
{
    // The order must follow the Field enum, because the enum value is the index: X is 0 and picks
    // xRefPos, Toe is 5 and picks toeAngle.
    ZynDoubleSpinBox* boxes[6]
        = { ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle, ui->toeAngle };
    return boxes[field];
}

// Reads through m_array without a test, so a shown array is a precondition.
double ZynIndividualLSObjectSettings::AnchorValueShown(Field field) const
{
    const double value = Edits::AnchorField(*m_array->GetAnchor(), field);
    // X, Y and Z are 0 to 2, so this comparison picks out the lengths, which are kept in metres
    // and shown in the user's unit. The angles, 3 to 5, pass through unchanged.
    return field <= Z ? value * ZynMicrophoneFields::FromMetres() : value;
}

void ZynIndividualLSObjectSettings::on_xRefPos_valueChanged(double value)
{
    ValueEdited(X, value);
}

void ZynIndividualLSObjectSettings::on_yRefPos_valueChanged(double value)
{
    ValueEdited(Y, value);
}

void ZynIndividualLSObjectSettings::on_zRefPos_valueChanged(double value)
{
    ValueEdited(Z, value);
}

void ZynIndividualLSObjectSettings::on_rollAngle_valueChanged(double value)
{
    ValueEdited(Roll, value);
}

void ZynIndividualLSObjectSettings::on_tiltAngle_valueChanged(double value)
{
    ValueEdited(Tilt, value);
}

void ZynIndividualLSObjectSettings::on_toeAngle_valueChanged(double value)
{
    ValueEdited(Toe, value);
}

// Shared path of the six value slots. The new value goes into the scene object's properties first
// and into the anchor only once both limit checks have passed. Until then the anchor still holds
// the old value, which is what a refused edit is restored from.
void ZynIndividualLSObjectSettings::ValueEdited(Field field, double value)
{
    ZynSystemObject* object = SceneObject();
    ZynPrimitiveProperties* properties = object ? object->GetProperties() : nullptr;
    if (!properties)
        return;
    ZynDoubleSpinBox* box = FieldBox(field);
    const bool position = field <= Z;
    const double stored = position ? value * ZynMicrophoneFields::ToMetres() : value;
    // Signals are blocked because setValue would otherwise emit valueChanged and enter ValueEdited
    // again for the restored value.
    auto restoreBox = [&] {
        const QSignalBlocker blocker(box);
        box->setValue(AnchorValueShown(field));
    };

    // Checked before the undo bracket opens and before anything is written, so a refusal here only
    // has to put the box back. Angles skip this test.
    if (position) {
        double point[3];
        ZynMicrophoneFields::ReadMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, point);
        // The other two coordinates come from their boxes; the edited one is replaced by exactly
        // the value about to be stored. Editing Y, for instance, overwrites point[1] alone.
        point[field] = stored;
        if (!ZynModelViewAxisLimits::GetInstance()->IsPointInsideLimits(point[0], point[1], point[2])) {
            Edits::WarnOutsideLimits(Edits::InsertErrorTitle());
            restoreBox();
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }

    const QString id = object->GetGUID();
    // Emitted ahead of the first write, so a directly connected receiver still finds the old
    // values in the records.
    emit individualPropertiesChanged(id, true);
    Edits::SetPropertiesField(*properties, field, stored);
    // This check asks the object itself, so it can only run once the properties hold the new
    // value, and a failure has to take that value out again.
    if (!object->IsPositionWithinLimits()) {
        // The bracket stays open: the next opening replaces its start.
        restoreBox();
        // Relies on the anchor not having been written yet; moving the SetAnchorField call above
        // the check would lose the old value.
        Edits::SetPropertiesField(*properties, field, Edits::AnchorField(*m_array->GetAnchor(), field));
        Edits::WarnOutsideLimits(Edits::InsertErrorTitle());
        return;
    }
    Edits::SetAnchorField(*m_array->GetAnchor(), field, stored);
    EmitUpdated();
    // UpdateLSModel makes the same move but returns early while the panel is loading, so the move
    // is made here to cover that case too.
    if (!object->GetArrayElements())
        object->MoveToPropertiesPosition(true, false);
    UpdateLSModel(false, true);
    emit individualPropertiesChanged(id, false);
    if (!m_loading)
        emit IndividualSpeakerSettingsChanged(true);
    ResetPreviewCamera();
}

// Does nothing while the panel is loading or without a scene object. The scene object is brought
// up to date first because the preview then copies its transform.
void ZynIndividualLSObjectSettings::UpdateLSModel(bool rebuildElements, bool applyOrientation)
{
    ZynSystemObject* object = SceneObject();
    if (m_loading || !object)
        return;
    if (!object->GetArrayElements())
        object->MoveToPropertiesPosition(true, false);
    if (rebuildElements)
        object->ApplyElementSplayAngles();
    if (applyOrientation) {
        object->ApplyAnchorOrientation();
        // The orientation moves the object, not its acoustic centres.
        object->UpdateElementPositions();
    }
    // The preview is optional; by this point the scene object is already complete.
    if (!m_preview)
        return;
    if (rebuildElements)
        m_preview->BuildIndividualLoudSpeaker();
    if (applyOrientation) {
        // The transform comes from the scene object, but the anchor values come from the boxes.
        // They are written before ApplyAnchorOrientation so that the preview is oriented with the
        // values on display.
        m_preview->ApplyTransform(object->GetTransform(), true);
        if (ZynSystemLoudSpeakerArray* previewArray = m_preview->GetLoudSpeakerArray())
            WriteBoxesToAnchor(previewArray->GetAnchor());
        m_preview->ApplyAnchorOrientation();
    }
    RenderPreview();
}

// Takes the values from the boxes and not from m_array, so the boxes must be current before this
// is called. Positions are converted to metres; angles are stored as displayed.
void ZynIndividualLSObjectSettings::WriteBoxesToAnchor(ZynSystemLoudSpeakerAnchor* anchor) const
{
    double metres[3];
    ZynMicrophoneFields::ReadMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, metres);
    anchor->SetX(metres[0]);
    anchor->SetY(metres[1]);
    anchor->SetZ(metres[2]);
    anchor->SetRoll(ui->rollAngle->value());
    anchor->SetTilt(ui->tiltAngle->value());
    anchor->SetToe(ui->toeAngle->value());
}

// --- reference point and centre line ------------------------------------------------------

void ZynIndividualLSObjectSettings::on_referencePointComboBox_currentIndexChanged(int index)
{
    ZynSystemObject* object = SceneObject();
    ZynSystemLoudSpeakerArray* objectArray = object ? object->GetLoudSpeakerArray() : nullptr;
    // The combo index is itself the stored anchor point, so the order of the entries matters.
    // Selecting the point already in use stops here.
    if (!objectArray || objectArray->GetAnchor()->GetAnchorPoint() == index)
        return;
    ApplyReferencePoint();
    if (m_preview)
        m_preview->ApplyTransform(object->GetTransform(), true);
}

// Applies the chosen point to the scene object and the preview, then refills the position boxes
// from the anchor. The anchor is read last so that the boxes show the coordinates as they stand
// after the change.
void ZynIndividualLSObjectSettings::ApplyReferencePoint()
{
    const int point = ui->referencePointComboBox->currentIndex();
    ZynSystemObject* object = SceneObject();
    if (object) {
        object->SetAnchorPoint(point, std::nullopt, true);
        object->UpdateElementPositions();
    }
    if (m_preview)
        m_preview->SetAnchorPoint(point, std::nullopt, true);
    if (!m_array)
        return;
    const ZynSystemLoudSpeakerAnchor* anchor = m_array->GetAnchor();
    const double metres[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    ZynMicrophoneFields::ShowMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, metres);
    EmitUpdated();
}

void ZynIndividualLSObjectSettings::on_centreLine_toggled(bool checked)
{
    if (!m_array)
        return;
    m_array->GetAnchor()->SetCenterLine(checked);
    EmitUpdated();
    if (ZynSystemObject* object = SceneObject()) {
        object->RefreshCenterLines();
        if (m_preview) {
            // The preview reaches its centre line flag through its own array, so the flag is set
            // there as well before its lines are refreshed.
            if (ZynSystemLoudSpeakerArray* previewArray = m_preview->GetLoudSpeakerArray())
                previewArray->GetAnchor()->SetCenterLine(checked);
            m_preview->RefreshCenterLines();
            RenderPreview();
        }
    }
    UpdateLSModel(false, true);
}

// --- model --------------------------------------------------------------------------------

void ZynIndividualLSObjectSettings::setModels(int index)
{
    m_modelCombo->setCurrentIndex(index);
    const QString model = m_modelCombo->currentText();
    m_modelCombo->setToolTip(model);
    // An element that already has this model ends the call before any record or signal is touched.
    // An empty array does not stop here and still refreshes the figures.
    if (m_array && !m_array->GetElements().empty() && m_array->GetElements().front().GetModel() == model)
        return;
    if (m_array && !m_array->GetElements().empty()) {
        // Only the model is exchanged: splay angle, centre line flag, processor and output channel
        // are carried over from the old element.
        const ZynLoudSpeakerElement old = m_array->GetElements().front();
        m_array->GetElements()[0] = ZynLoudSpeakerElement(model, old.GetSplayAngle(), old.IsCenterLine(),
            old.GetProcessorName(), old.GetOutputChannelName());
    }
    // Has to precede the anchor writes below, since it fills the m_current members they copy.
    // ApplyModelChange in turn needs the new element in place, because it hands the elements to
    // the preview.
    UpdateElectricalStatus();
    ApplyModelChange();
    setModelForPreview();
    if (!m_loading)
        emit IndividualSpeakerSettingsChanged(true);
    if (m_array) {
        ZynSystemLoudSpeakerAnchor* anchor = m_array->GetAnchor();
        anchor->SetCurrentDraw100(m_current100);
        anchor->SetCurrentDraw115(m_current115);
        anchor->SetCurrentDraw230(m_current230);
    }
    ZynProject* project = ActiveProject();
    // Sent after the anchor has its new current draws, so a receiver that reads them gets the new
    // model's figures. Without a project the index sent is 0.
    emit electricalConsumptionValueChanged(project ? project->GetSettings()->voltageConsumed : 0);

    if (!SceneObject())
        return;
    // The new model's reference point goes back where the old one was: each
    // box that changes moves the loudspeaker through its own edit.
    const ZynSystemLoudSpeakerAnchor* anchor = m_array->GetAnchor();
    // Copied out because ApplyReferencePoint can change the anchor in place. With metres as the
    // unit, if X was 2.0 and the new model's point lies at 2.3, the box shows 2.3; setting it back
    // to 2.0 is a change, so ValueEdited moves the loudspeaker by -0.3.
    const double before[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    ApplyReferencePoint();
    const double g = ZynMicrophoneFields::FromMetres();
    ui->xRefPos->setValue(before[0] * g);
    ui->yRefPos->setValue(before[1] * g);
    ui->zRefPos->setValue(before[2] * g);
}

void ZynIndividualLSObjectSettings::ApplyModelChange()
{
    ZynSystemObject* object = SceneObject();
    if (!object)
        return;
    object->BuildIndividualLoudSpeaker();
    if (!m_preview)
        return;
    ZynSystemLoudSpeakerArray* previewArray = m_preview->GetLoudSpeakerArray();
    if (previewArray) {
        WriteBoxesToAnchor(previewArray->GetAnchor());
        previewArray->GetAnchor()->SetCenterLine(ui->centreLine->isChecked());
        // A preview with its own array gets a copy of the elements, and must have it before
        // BuildIndividualLoudSpeaker below. If both share one array there is nothing to copy.
        if (previewArray != m_array)
            previewArray->SetElements(m_array->GetElements());
    }
    m_preview->ApplyTransform(object->GetTransform(), true);
    m_preview->BuildIndividualLoudSpeaker();
    RenderPreview();
}

void ZynIndividualLSObjectSettings::setModelForPreview()
{
    // While the first cell holds no frame, qobject_cast yields null and the previous model name is
    // kept.
    if (qobject_cast<QFrame*>(ui->systemElements_tableWidget->cellWidget(0, 0)))
        m_modelForPreview = m_modelCombo->currentText();
}

// --- processor output ----------------------------------------------------------------------

void ZynIndividualLSObjectSettings::populateOutputChannels(const QString& processorName)
{
    // A hidden panel must not go further, because the steps below reset the element's stored
    // channel.
    if (isHidden() || !m_array)
        return;
    if (!m_loading)
        emit IndividualSpeakerSettingsChanged(true);
    auto* channels = qobject_cast<ZynCustomComboBox*>(GetCellComboBox(ui->systemElements_tableWidget, 0, 2));
    if (!channels)
        return;
    channels->clear();
    FillChannelNames(channels, processorName);
    channels->setCurrentText(kSelectChannel);
    if (m_array->GetElements().empty())
        return;
    // Written after the combo is refilled, so these values stand whatever the combo's own change
    // signals stored meanwhile. Going from "P1" with "Out 3" to "P2" ends as "P2" with "Select
    // Channel".
    ZynLoudSpeakerElement& element = m_array->GetElements().front();
    element.SetOutputChannelName(kSelectChannel);
    element.SetProcessorName(processorName);
    emit SpeakerProcessorChannelChange();
}

void ZynIndividualLSObjectSettings::updateOutputChannel(const QString& channelName)
{
    if (!m_array)
        return;
    // The processor is read back from its cell so that the element receives processor and channel
    // as a matching pair.
    QComboBox* processor = GetCellComboBox(ui->systemElements_tableWidget, 0, 1);
    if (processor && !m_array->GetElements().empty()) {
        ZynLoudSpeakerElement& element = m_array->GetElements().front();
        element.SetProcessorName(processor->currentText());
        element.SetOutputChannelName(channelName);
    }
    // An empty name, as a cleared combo reports, is still written to the element but not announced
    // as a user change.
    if (!channelName.isEmpty() && !m_loading)
        emit IndividualSpeakerSettingsChanged(true);
}

void ZynIndividualLSObjectSettings::UpdateProcessorOptions(const QHash<QString, QString>& renames)
{
    if (!ActiveProject() || !m_processorCombo || !m_channelCombo)
        return;
    const QString processor = m_processorCombo->currentText();
    const QString channel = m_channelCombo->currentText();
    // Both combos stay silent until the function returns; otherwise refilling the processors could
    // reach populateOutputChannels and reset the stored channel.
    const QSignalBlocker blockProcessor(m_processorCombo);
    const QSignalBlocker blockChannel(m_channelCombo);
    m_processorCombo->clear();
    FillProcessorNames(m_processorCombo);
    // A processor missing from the renames is looked up under its own name. With "P1" renamed to
    // "P2", a shown "P1" selects "P2" and a shown "P3" stays "P3"; a name no longer listed falls
    // back to the first entry.
    const int index = m_processorCombo->findText(renames.value(processor, processor));
    m_processorCombo->setCurrentIndex(index >= 0 ? index : 0);
    m_channelCombo->setCurrentText(channel);
}

void ZynIndividualLSObjectSettings::UpdateOutputChannelOptions(
    const QHash<QString, QHash<QString, QString>>& renames)
{
    if (!ActiveProject() || !m_processorCombo || !m_channelCombo)
        return;
    const QString processor = m_processorCombo->currentText();
    const QString channel = m_channelCombo->currentText();
    const QSignalBlocker blocker(m_channelCombo);
    m_channelCombo->clear();
    FillChannelNames(m_channelCombo, processor);
    // The current name is tried first and the rename only if it is gone. If "Out 1" of the shown
    // processor became "Main", the first search fails and the second finds "Main". Without a
    // rename the search is for the placeholder, then the first entry is taken.
    int index = m_channelCombo->findText(channel);
    if (index < 0)
        index = m_channelCombo->findText(renames.value(processor).value(channel, kSelectChannel));
    m_channelCombo->setCurrentIndex(index >= 0 ? index : 0);
}

// --- electrical summary ------------------------------------------------------------------

void ZynIndividualLSObjectSettings::UpdateElectricalStatus()
{
    // Cleared up front so that a value not set below shows as blank instead of keeping the
    // previous model's figure.
    for (QLabel* label :
        { ui->ec_Qty_Total, ui->ec_Qty_Tot_30, ui->ec_Max, ui->ec_Max_30, ui->weight, ui->refPos })
        label->clear();
    ZynProject* project = ActiveProject();
    const int voltage = project ? project->GetSettings()->voltageConsumed : 0;
    const ZynColumnElectricalValues values = ReadColumnElectricalValues(m_modelCombo->currentText());
    // Kept in members because setModels copies the currents into the anchor after this call.
    m_weight = values.weightKg;
    m_current100 = values.current100;
    m_current115 = values.current115;
    m_current230 = values.current230;
    const ZynColumnElectricalTexts texts = FormatColumnElectricalStatus(values, voltage);
    ui->weight->setText(texts.weight);
    ui->ec_Qty_Total->setText(texts.quantity);
    ui->ec_Qty_Tot_30->setText(texts.quantity);
    // With an empty caption the heading keeps its last text, and both maximum current labels stay
    // blank from the clearing above.
    if (!texts.caption.isEmpty()) {
        ui->indivEcLabel->setText(texts.caption);
        ui->ec_Max->setText(texts.maxCurrent);
        ui->ec_Max_30->setText(texts.maxCurrent30);
    }
    if (const ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr) {
        const ZynLayer* layer
            = layers->GetLayerByName(ui->indiLS_layersComboBox->currentText().toStdString());
        // A loudspeaker on a hidden layer shows no figures, though the members keep them. The
        // layer is looked up by the name shown in the combo; if none is found, the figures stay
        // visible.
        if (layer && !layer->IsVisible()) {
            for (QLabel* label :
                { ui->ec_Qty_Total, ui->ec_Qty_Tot_30, ui->ec_Max, ui->ec_Max_30, ui->weight })
                label->clear();
        }
    }
    // Set after the layer test, so this text also appears for a hidden layer.
    ui->refPos->setText(texts.refPos);
}
