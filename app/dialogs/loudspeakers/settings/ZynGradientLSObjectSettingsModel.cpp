// Gradient panel: subwoofer model, quantity, polarity, group centre lines
// and steering delay, and the rebuild of the bound array from the panel.
#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"

#include "dialogs/loudspeakers/common/ZynGradientOutputRows.h"
#include "dialogs/loudspeakers/insert/ZynGradientLSInsert.h"
#include "dialogs/loudspeakers/settings/ZynArrayPanelFrame.h"
#include "model/systems/ZynGradientComposition.h"
#include "ui_ZynGradientLSObjectSettings.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

namespace Rows = ZynGradientOutputRows;

using Frame = ZynArrayPanelFrame;

} // namespace

// The quantity matters for 530-SUBRA alone: 6 gives 3.4 ms, 9 gives 3.45 and 12 gives 3.37. The
// other models have one fixed delay.
double ZynGradientLSObjectSettings::GetSteeringDelay() const
{
    const int quantity = getSpeakerval(ui->quantityComboBox->currentText());
    // Without a model box the text is empty, matches no model below and ends at the final 3.3.
    const QString model = modelComboBox ? modelComboBox->currentText() : QString();
    if (model == QLatin1String("420-SUBRA"))
        return 3.2;
    if (model == QLatin1String("530-SUBRA")) {
        switch (quantity) {
        case 3:
        case 5:
        case 6:
        case 7:
            return 3.4;
        case 9:
        case 15:
            return 3.45;
        case 12:
            return 3.37;
        default:
            // A 530-SUBRA count not listed above, such as 4, gets no delay.
            return 0.0;
        }
    }
    if (model == QLatin1String("970-SUBRA"))
        return 3.4;
    return 3.3;
}

void ZynGradientLSObjectSettings::ShowSteeringDelay()
{
    ui->label_2->clear();
    // The 'g' format drops trailing zeros, so 3.4 shows as "Steering Delay: 3.4 ms".
    ui->label_2->setText(QStringLiteral("Steering Delay: ") + QString::number(GetSteeringDelay(), 'g', 6)
        + QStringLiteral(" ms"));
}

// Reads the table and the form, writes them into the bound array, then builds the system object
// and the preview copy from the same element list. The old elements are discarded, so a value held
// in them but not shown in the panel does not survive a call.
void ZynGradientLSObjectSettings::UpdateArrayFromFields()
{
    ZynProject* project = Frame::Project();
    // Binds late, by system name, if no array is set yet. The cast gives null for an array of
    // another kind, and the method then returns with nothing changed.
    if (!currentArray && project)
        currentArray = dynamic_cast<Array*>(project->GetArrayMap(kInventoryKind).value(systemName));
    if (!currentArray)
        return;
    Array& array = *currentArray;

    const QString model = CellText(0, Rows::ModelColumn);
    const bool frontCentreLine = CentreLineChecked(0);
    const QString frontProcessor = CellText(0, Rows::ProcessorColumn);
    const QString frontChannel = CellText(0, Rows::OutputColumn);
    array.GetElements().clear();

    // Turns displayed lengths back into stored ones; with a display factor of 2, a field at 10 is
    // stored as 5. Angles are stored as shown.
    const double f = 1.0 / Frame::ToDisplay();
    ZynSystemLoudSpeakerAnchor* anchor = array.GetAnchor();
    anchor->SetX(ui->xRefPos->value() * f);
    anchor->SetY(ui->yRefPos->value() * f);
    anchor->SetZ(ui->zRefPos->value() * f);
    anchor->SetToe(ui->toeAngle->value());
    anchor->SetTilt(ui->tiltAngle->value());
    anchor->SetRoll(ui->rollAngle->value());
    anchor->SetCenterLine(ui->centreLine->isChecked());

    // Must run before the results are read: they are shared and may still hold figures for another
    // model, quantity or panel.
    UpdateRiggingStatus();
    const ZynInsertRiggingStatus& results = RiggingResults();
    anchor->SetCurrentDraw100(results.summary.current100);
    anchor->SetCurrentDraw115(results.summary.current115);
    anchor->SetCurrentDraw230(results.summary.current230);
    // Reports voltage index 0 when there is no project or it has no settings.
    emit ElectricalConsumptionValueChangedGradientObjectSettings(
        project && project->GetSettings() ? project->GetSettings()->voltageConsumed : 0);

    if (ZynGradientArrayData* data = array.GetKindData()) {
        data->SetFrontReference(ui->frontRefPt->isChecked());
        data->SetNormal(ui->normal->isChecked());
    }
    // The rear group's output and centre line are kept on the array as well as in its elements.
    // They are set before the element loop because the loop reads them back from the array.
    array.SetRearProcessorName(CellText(1, Rows::ProcessorColumn));
    array.SetRearOutputChannel(CellText(1, Rows::OutputColumn));
    array.SetRearCenterLine(CentreLineChecked(1));
    array.SetQuantity(ui->quantityComboBox->currentText());

    const int quantity = getSpeakerval(array.GetQuantity());
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> counts;
    // The grid takes element 0, so subwoofer i sits at i + 1. SetGroupCentreLines relies on this
    // layout.
    elements.emplace_back(GridOf(model), 0.0, false, QString(), QString());
    // One element per flag, in the order of the list; the flag decides which table row supplies
    // processor, channel and centre line.
    for (bool front : GradientFrontFacing(quantity)) {
        if (front)
            elements.emplace_back(model, 0.0, frontCentreLine, frontProcessor, frontChannel);
        else
            elements.emplace_back(model, 0.0, array.IsRearCenterLine(), array.GetRearProcessorName(),
                array.GetRearOutputChannel());
    }
    // The grid is counted too: six flags with 530-SUBRA give VRAK-530 1 and 530-SUBRA 6.
    for (const ZynLoudSpeakerElement& element : elements)
        ++counts[element.GetModel()];
    array.SetElements(elements);
    array.SetModelCounts(counts);

    ZynSystemObject* system = array.GetSystemObject();
    if (system) {
        system->BuildGradientArray(true, quantity, array.IsRearCenterLine());
        emit ModelChangedGradient(currentArray, results.cogX, results.cogY, results.cogZ);
    }

    // The array and its system are complete at this point; what follows concerns the preview copy.
    if (!previewObject)
        return;
    ZynSystemObject& copy = *previewObject;
    auto* copyArray = dynamic_cast<Array*>(copy.GetLoudSpeakerArray());
    if (copyArray) {
        copyArray->SetElements(elements);
        copyArray->SetModelCounts(counts);
        copyArray->SetQuantity(array.GetQuantity());
        copyArray->SetRearCenterLine(array.IsRearCenterLine());
    }
    // Without a system object the copy keeps the transform it has.
    if (system)
        copy.ApplyTransform(system->GetTransform(), true);
    Frame::PlacePreviewAnchor(ui, copy);
    copy.BuildGradientArray(true, quantity, array.IsRearCenterLine());
    // The copy takes the centre of gravity scaled by 1000, so 1.25 becomes 1250, while
    // ModelChangedGradient above sends the unscaled figures.
    const double mm = 1000.0;
    copy.SetCog(results.cogX * mm, results.cogY * mm, results.cogZ * mm);
    copy.UpdateCenteralLines();
    Frame::PositionElements(ui, copy);
    Frame::UpdateMarkers(copy, ui->rearRefPt->isChecked() ? kRearPoint : kFrontPoint);
    if (previewView)
        previewView->Render();
}

void ZynGradientLSObjectSettings::setModels(int index)
{
    if (!currentArray || !modelComboBox)
        return;
    modelComboBox->setCurrentIndex(index);
    const QString model = modelComboBox->currentText();
    const QString quantity = ui->quantityComboBox->currentText();
    {
        // Clearing and refilling the box changes its text, and each change would run
        // setspeakercount and rebuild the array with a passing quantity.
        const QSignalBlocker blocker(ui->quantityComboBox);
        ui->quantityComboBox->clear();
        ui->quantityComboBox->addItems(ZynGradientLSInsert::QuantityChoices(model));
        // Restores the earlier quantity if the new model offers it. In a non-editable box an
        // unknown text changes nothing, so the first choice stays selected.
        ui->quantityComboBox->setCurrentText(quantity);
    }
    modelComboBox->setToolTip(model);
    ShowSteeringDelay();
    previewModelName = model;
    // Called once both boxes have settled, since it reads model and quantity from the panel.
    UpdateArrayFromFields();

    // With the rear reference point the rear of the new model goes where the
    // rear of the old one was: re-place the anchor, then move the system back
    // through the position edits.
    ZynSystemObject* system = currentArray ? currentArray->GetSystemObject() : nullptr;
    const ZynSystemLoudSpeakerArray* own = system ? system->GetLoudSpeakerArray() : nullptr;
    if (!ui->rearRefPt->isChecked() || !own || !own->GetAnchor())
        return;
    // Saved before ApplyReferencePoint, which moves the anchor; read afterwards, they would be the
    // new position and the system would stay put.
    const double x = own->GetAnchor()->GetX();
    const double y = own->GetAnchor()->GetY();
    const double z = own->GetAnchor()->GetZ();
    ApplyReferencePoint();
    const double g = Frame::ToDisplay();
    // Setting the fields is what triggers the position edits. setValue signals just a change, so
    // an axis whose field already shows the saved value causes no edit.
    ui->xRefPos->setValue(x * g);
    ui->yRefPos->setValue(y * g);
    ui->zRefPos->setValue(z * g);
}

void ZynGradientLSObjectSettings::setspeakercount()
{
    ShowSteeringDelay();
    UpdateArrayFromFields();
    // isUpdating holds back the signal alone; the array has been rebuilt either way.
    if (!isUpdating)
        emit GradientSpeakerSettingsChanged(true);
}

void ZynGradientLSObjectSettings::on_normal_toggled(bool checked)
{
    {
        const QSignalBlocker blocker(ui->normal);
        ui->normal->setText(checked ? QStringLiteral("Reversed") : QStringLiteral("Normal"));
    }
    if (frontPolarityLabel) {
        frontPolarityLabel->setText(checked ? QStringLiteral("Reversed") : QStringLiteral("Normal"));
        frontPolarityLabel->setAlignment(Qt::AlignCenter);
    }
    if (rearPolarityLabel) {
        // The rear label shows the opposite of the switch, as the two groups play in opposite
        // polarity.
        rearPolarityLabel->setText(checked ? QStringLiteral("Normal") : QStringLiteral("Reversed"));
        rearPolarityLabel->setAlignment(Qt::AlignCenter);
    }
    if (currentArray && currentArray->GetKindData())
        currentArray->GetKindData()->SetNormal(checked);
    // Has to come after the text is set, because EmitDelayAssignment picks the rows by what the
    // switch reads.
    EmitDelayAssignment(false, GetSteeringDelay());
}

void ZynGradientLSObjectSettings::on_checkBox_clicked()
{
    const bool apply = ui->checkBox->isChecked();
    // Unticking sends false with a delay of 0.0, whereas a polarity change sends false with the
    // real delay.
    EmitDelayAssignment(apply, apply ? GetSteeringDelay() : 0.0);
}

void ZynGradientLSObjectSettings::EmitPolarityAssignment()
{
    EmitDelayAssignment(false, GetSteeringDelay());
}

void ZynGradientLSObjectSettings::EmitDelayAssignment(bool applyDelay, double delay)
{
    // While the switch reads "Normal" the rear-facing group plays reversed.
    const int reversed = ui->normal->text() == QLatin1String("Normal") ? 1 : 0;
    // Row 0 is the front group, row 1 the rear. If the switch reads "Reversed", reversed is 0 and
    // normal is 1, so the front row's processor and channel are sent first.
    const int normal = 1 - reversed;
    emit DelayCheckBoxClicked(applyDelay, delay, CellText(reversed, Rows::ProcessorColumn),
        CellText(reversed, Rows::OutputColumn), CellText(normal, Rows::ProcessorColumn),
        CellText(normal, Rows::OutputColumn));
}

void ZynGradientLSObjectSettings::SetGroupCentreLines(Array& array, bool front, bool checked)
{
    std::vector<ZynLoudSpeakerElement>& elements = array.GetElements();
    // The grid is left out of the count and skipped by the i + 1 below: with 7 elements, 6 flags
    // are requested and facing[0] belongs to elements[1].
    const QList<bool> facing = GradientFrontFacing(int(elements.size()) - 1);
    for (int i = 0; i < facing.size(); ++i) {
        if (facing[i] == front)
            elements[size_t(i + 1)].SetCenterLine(checked);
    }
}

void ZynGradientLSObjectSettings::onFrontIndividualCenterlineToggled(bool checked)
{
    // Acts on a signal from a push button; a direct call has no sender and does nothing.
    if (!qobject_cast<QPushButton*>(sender()) || !currentArray)
        return;
    SetGroupCentreLines(*currentArray, true, checked);
    // An array may have no system object to show it.
    if (ZynSystemObject* system = currentArray->GetSystemObject())
        system->RefreshCenterLines();
    if (previewObject) {
        if (auto* copy = dynamic_cast<Array*>(previewObject->GetLoudSpeakerArray()))
            SetGroupCentreLines(*copy, true, checked);
        previewObject->RefreshCenterLines();
        if (previewView)
            previewView->Render();
    }
    // Reads the centre line again from row 0's button, so that button must already hold the new
    // state or the change made above is overwritten.
    UpdateArrayFromFields();
}

void ZynGradientLSObjectSettings::onRearIndividualCenterlineToggled(bool checked)
{
    if (!currentArray)
        return;
    // The state comes from row 1's button, the same source that UpdateArrayFromFields reads at the
    // end.
    const bool rear = CentreLineChecked(1);
    currentArray->SetRearCenterLine(rear);
    SetGroupCentreLines(*currentArray, false, rear);
    if (ZynSystemObject* system = currentArray->GetSystemObject())
        system->RefreshCenterLines();
    if (previewObject) {
        if (auto* copy = dynamic_cast<Array*>(previewObject->GetLoudSpeakerArray()))
            SetGroupCentreLines(*copy, false, checked);
        previewObject->RefreshCenterLines();
        if (previewView)
            previewView->Render();
    }
    UpdateArrayFromFields();
}

void ZynGradientLSObjectSettings::GradientModelComboTextChanged(const QString&)
{
    // While isUpdating is set, a change of model text is not reported as an edit.
    if (!isUpdating)
        emit GradientSpeakerSettingsChanged(true);
}

void ZynGradientLSObjectSettings::setModelForPreview()
{
    // Without a model box the previous preview name is kept.
    if (modelComboBox)
        previewModelName = modelComboBox->currentText();
}
