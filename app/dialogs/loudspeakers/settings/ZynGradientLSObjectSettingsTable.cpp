// Element table of the gradient panel: one row per facing group, with the
// group's centre lines, processor and output channel, and the two rows'
// output lists kept apart.
#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"

#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/common/ZynGradientOutputRows.h"
#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "dialogs/loudspeakers/insert/ZynGradientLSInsert.h"
#include "dialogs/loudspeakers/settings/ZynArrayPanelFrame.h"
#include "model/systems/ZynGradientComposition.h"
#include "model/systems/ZynProductNames.h"
#include "ui_ZynGradientLSObjectSettings.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

using Frame = ZynArrayPanelFrame;
namespace Rows = ZynGradientOutputRows;

const char* const kToggleStyle = "QPushButton{background: url(:/Images/Toggle_button_OFF.png);border:none;}"
                                 "QPushButton:checked{background: url(:/Images/Toggle_button_ON.png);}";

// `widget` in a frame with a horizontal layout, as every cell holds it.
QFrame* InFrame(QWidget* widget, const QMargins& margins, Qt::Alignment alignment = {})
{
    // The frame starts without a parent. Adding the widget to its layout makes the frame the
    // widget's parent, and setCellWidget later hands the frame to the table, so removing the cell
    // deletes both.
    auto* frame = new QFrame;
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(margins);
    layout->addWidget(widget, 0, alignment);
    return frame;
}

QFrame* LabelCell(QLabel* label)
{
    return InFrame(label, QMargins(), Qt::AlignHCenter);
}

ZynCustomComboBox* CellCombo()
{
    auto* combo = new ZynCustomComboBox(nullptr);
    Frame::SetDelegate(combo);
    combo->setFixedHeight(28);
    return combo;
}

QFrame* ComboCell(QComboBox* combo)
{
    return InFrame(combo, QMargins(4, 0, 4, 0), Qt::AlignVCenter);
}

QLabel* PolarityLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFixedSize(60, 28);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// A cell without a combo box gives an empty string, so callers cannot tell it from a combo whose
// text is empty.
QString ZynGradientLSObjectSettings::CellText(int row, int column) const
{
    QComboBox* combo = GetCellComboBox(ui->systemElements_tableWidget, row, column);
    return combo ? combo->currentText() : QString();
}

bool ZynGradientLSObjectSettings::CentreLineChecked(int row) const
{
    QWidget* cell = ui->systemElements_tableWidget->cellWidget(row, Rows::CentreLineColumn);
    // The button sits inside the frame made by InFrame, so it has to be searched for among the
    // cell's children. A row that is not built yet reads as unchecked.
    auto* button = cell ? cell->findChild<QPushButton*>() : nullptr;
    return button && button->isChecked();
}

// Rows are inserted at 0 and 1, so rows already in the table would be pushed down, not replaced.
// Without a project or any elements the table is left as it is.
void ZynGradientLSObjectSettings::FillElementTable(const Array& array)
{
    if (!Frame::Project() || array.GetElements().empty())
        return;
    // While this is set, the processor and output slots do not emit
    // GradientSpeakerSettingsChanged, so showing an array is not reported as an edit.
    isUpdating = true;
    for (elementRowCount = 0; elementRowCount < 2; ++elementRowCount)
        BuildElementRow(elementRowCount, array);

    QTableWidget* table = ui->systemElements_tableWidget;
    // Both rows share one number and one model. BuildElementRow puts these two widgets in row 0
    // only, and the spans stretch them over row 1.
    table->setSpan(0, Rows::IdColumn, 2, 1);
    table->setSpan(0, Rows::ModelColumn, 2, 1);

    const std::vector<ZynLoudSpeakerElement>& elements = array.GetElements();
    // Index 0 is passed over throughout this panel: the first loudspeaker is elements[1]. With
    // only elements[0] present the model is empty.
    const QString model = elements.size() > 1 ? elements[1].GetModel() : QString();
    {
        // Clearing and refilling would otherwise signal a quantity change for each step, although
        // the array's own quantity is only being shown.
        const QSignalBlocker blocker(ui->quantityComboBox);
        ui->quantityComboBox->clear();
        ui->quantityComboBox->addItems(ZynGradientLSInsert::QuantityChoices(model));
        ui->quantityComboBox->setCurrentText(array.GetQuantity());
    }
    ShowSteeringDelay();
}

// Each cell widget gets its value and connection before it goes into the
// table: until the row's output cell is in place, the processor and output
// slots find no counterpart, so the fill changes nothing in the array.
void ZynGradientLSObjectSettings::BuildElementRow(int row, const Array& array)
{
    ZynProject* project = Frame::Project();
    QTableWidget* table = ui->systemElements_tableWidget;
    table->insertRow(row);

    const std::vector<ZynLoudSpeakerElement>& elements = array.GetElements();
    const ZynLoudSpeakerElement* first = elements.size() > 1 ? &elements[1] : nullptr;
    // The front row reads its values from elements[1], the rear row from separate rear fields on
    // the array. WriteRowOutput fills those same rear fields, so a rebuilt table shows the last
    // choice.
    const bool centreLine = row == 0 ? first && first->IsCenterLine() : array.IsRearCenterLine();
    const QString processorName
        = row == 0 ? (first ? first->GetProcessorName() : QString()) : array.GetRearProcessorName();
    const QString channelName
        = row == 0 ? (first ? first->GetOutputChannelName() : QString()) : array.GetRearOutputChannel();
    const bool reversedFront = ui->normal->isChecked();

    if (row == 0) {
        auto* number = new QLabel(tr("%1").arg(row + 1));
        table->setCellWidget(row, Rows::IdColumn, LabelCell(number));
        ZynCustomComboBox* models = CellCombo();
        models->setFixedSize(140, 28);
        models->addItems(ZynProductNames::GetGradientSubwoofers());
        models->setCurrentText(first ? first->GetModel() : QString());
        models->setToolTip(models->currentText());
        // Connected after the current model is set, so filling the combo does not count as a
        // change of model. currentTextChanged also fires on later changes from code, while
        // activated fires only when the user picks an entry.
        connect(models, &QComboBox::currentTextChanged, this,
            &ZynGradientLSObjectSettings::GradientModelComboTextChanged);
        connect(models, qOverload<int>(&QComboBox::activated), this, &ZynGradientLSObjectSettings::setModels);
        modelComboBox = models;
        table->setCellWidget(row, Rows::ModelColumn, ComboCell(models));
    }
    table->setCellWidget(row, Rows::FacingColumn, LabelCell(new QLabel(row == 0 ? tr("Front") : tr("Rear"))));

    auto* button = new QPushButton;
    button->setCheckable(true);
    button->setFixedSize(60, 28);
    button->setStyleSheet(QString::fromLatin1(kToggleStyle));
    // Set before the connection below, so showing a stored centre line does not run the toggled
    // slots.
    button->setChecked(centreLine);
    if (row == 0) {
        button->setProperty("id", 0);
        connect(button, &QPushButton::toggled, this,
            &ZynGradientLSObjectSettings::onFrontIndividualCenterlineToggled);
    } else {
        connect(button, &QPushButton::toggled, this,
            &ZynGradientLSObjectSettings::onRearIndividualCenterlineToggled);
    }
    table->setCellWidget(row, Rows::CentreLineColumn, InFrame(button, QMargins()));

    ZynCustomComboBox* processor = CellCombo();
    // The row number travels on the combo itself: populateOutputChannels serves both rows and
    // reads it back through sender().
    processor->setProperty("processorName", row);
    processor->addItems(Rows::ProcessorList(project));
    connect(processor, &QComboBox::currentTextChanged, this,
        &ZynGradientLSObjectSettings::populateOutputChannels);
    processor->setCurrentText(processorName);
    table->setCellWidget(row, Rows::ProcessorColumn, ComboCell(processor));

    const auto addPolarity = [&] {
        // Exactly one of the two rows reads Reversed. With reversedFront true, row 0 compares true
        // with true and gets Reversed, while row 1 compares false with true and gets Normal; with
        // it false the labels swap.
        QLabel* label = PolarityLabel(
            (row == 0) == reversedFront ? QStringLiteral("Reversed") : QStringLiteral("Normal"));
        (row == 0 ? frontPolarityLabel : rearPolarityLabel) = label;
        table->setCellWidget(row, Rows::PolarityColumn, InFrame(label, QMargins()));
    };
    if (row == 1)
        addPolarity();

    ZynCustomComboBox* output = CellCombo();
    output->setProperty("outputChannel", row);
    // The channels follow the text the processor combo really shows, not processorName, so the
    // list still fits when the stored name is not among the entries.
    output->addItems(Rows::ChannelList(project, processor->currentText()));
    connect(output, &QComboBox::currentTextChanged, this, &ZynGradientLSObjectSettings::updateOutputChannel);
    output->setCurrentText(channelName);
    table->setCellWidget(row, Rows::OutputColumn, ComboCell(output));

    if (row == 0)
        addPolarity();
}

void ZynGradientLSObjectSettings::ExcludeAssignedChannels()
{
    Rows::ExcludeAssignedChannels(Frame::Project(), ui->systemElements_tableWidget);
}

// Choosing a processor resets the row's output: the channel list is rebuilt for the new processor,
// the placeholder is selected, and both are written to the array. Changes made while the panel is
// hidden or unbound are ignored.
void ZynGradientLSObjectSettings::populateOutputChannels(const QString& processorName)
{
    if (!isVisible() || !currentArray)
        return;
    // Only a combo carrying the property names a row. A direct call, with no sender, gets no
    // further than the change signal.
    const QVariant row = sender() ? sender()->property("processorName") : QVariant();
    if (!isUpdating)
        emit GradientSpeakerSettingsChanged(true);
    if (!row.isValid())
        return;
    QComboBox* output = GetCellComboBox(ui->systemElements_tableWidget, row.toInt(), Rows::OutputColumn);
    if (!output)
        return;
    // Not blocked: the output slot keeps the other row's list in line.
    output->clear();
    output->addItems(Rows::ChannelList(Frame::Project(), processorName));
    output->setCurrentText(ZynLSArraySettings::kSelectChannel);
    // Checked again because the unblocked changes above run updateOutputChannel and the signals it
    // emits, and a receiver may have dropped the binding meanwhile. This write is the one that
    // stores the processor; the nested ones pass none.
    if (currentArray)
        WriteRowOutput(row.toInt(), ZynLSArraySettings::kSelectChannel, &processorName);
}

void ZynGradientLSObjectSettings::updateOutputChannel(const QString&)
{
    QTableWidget* table = ui->systemElements_tableWidget;
    // Both rows must be complete, because each list is adjusted against the other row's choice.
    // During the fill this ends the slot early.
    if (!GetCellComboBox(table, 0, Rows::OutputColumn) || !GetCellComboBox(table, 1, Rows::OutputColumn))
        return;
    if (!isUpdating)
        emit GradientSpeakerSettingsChanged(true);
    const QVariant property = sender() ? sender()->property("outputChannel") : QVariant();
    // A call that does not come from an output combo gets -1: the lists are still separated, but
    // no row is written.
    const int row = property.isValid() ? property.toInt() : -1;
    Rows::SeparateAfterOutputChange(Frame::Project(), table, row);
    // The panel may outlive its binding: the lists still follow, the array
    // is left alone.
    if (currentArray && (row == 0 || row == 1))
        WriteRowOutput(row, CellText(row, Rows::OutputColumn), nullptr);
    EmitPolarityAssignment();
}

// Stores a row's channel, and its processor when one is given, in every element facing that way. A
// null processor leaves the stored one untouched.
void ZynGradientLSObjectSettings::WriteRowOutput(int row, const QString& channel, const QString* processor)
{
    if (!currentArray)
        return;
    const bool front = row == 0;
    if (!front) {
        currentArray->SetRearOutputChannel(channel);
        if (processor)
            currentArray->SetRearProcessorName(*processor);
    }
    std::vector<ZynLoudSpeakerElement>& elements = currentArray->GetElements();
    // Flag i belongs to elements[i + 1]. With four elements the count passed is 3; if the flags
    // were front, rear, front, the front row would write elements 1 and 3 and the rear row element
    // 2.
    const QList<bool> facing = GradientFrontFacing(int(elements.size()) - 1);
    for (int i = 0; i < facing.size(); ++i) {
        if (facing[i] != front)
            continue;
        ZynLoudSpeakerElement& element = elements[size_t(i + 1)];
        if (processor)
            element.SetProcessorName(*processor);
        element.SetOutputChannelName(channel);
    }
}

// The outer key is a processor, the inner map leads from old to new channel names. If P1 maps Out
// 1 to Sub L, a row showing P1 and Out 1 ends on Sub L, while a row on P2 keeps its channel name.
void ZynGradientLSObjectSettings::UpdateOutputChannelOptions(
    const QHash<QString, QHash<QString, QString>>& renames)
{
    const Rows::Combos combos(ui->systemElements_tableWidget);
    for (int row = 0; row < 2; ++row) {
        QComboBox* output = combos.output[row];
        if (!combos.processor[row] || !output)
            continue;
        const QString processor = combos.processor[row]->currentText();
        const QString channel = output->currentText();
        // The selection is read before the list is cleared, and signals are blocked so that the
        // rebuild neither writes to the array nor reports an edit.
        const QSignalBlocker blocker(output);
        output->clear();
        output->addItems(Rows::ChannelList(Frame::Project(), processor));
        // Looked up by the name the processor combo shows at this moment, so the keys must match
        // that name, whether old or new.
        const auto renamed = renames.constFind(processor);
        const bool hasNewName = renamed != renames.constEnd() && renamed->contains(channel);
        output->setCurrentText(hasNewName ? renamed->value(channel) : channel);
    }
}

void ZynGradientLSObjectSettings::UpdateProcessorOptions(const QHash<QString, QString>& renames)
{
    const Rows::Combos combos(ui->systemElements_tableWidget);
    const QStringList processors = Rows::ProcessorList(Frame::Project());
    for (int row = 0; row < 2; ++row) {
        QComboBox* processor = combos.processor[row];
        QComboBox* output = combos.output[row];
        if (!processor || !output)
            continue;
        const QString name = processor->currentText();
        const QString channel = output->currentText();
        // Unblocked, the new text would run populateOutputChannels, which resets the output to the
        // placeholder. A mere rename must keep the chosen channel.
        const QSignalBlocker processorBlocker(processor);
        const QSignalBlocker outputBlocker(output);
        processor->clear();
        processor->addItems(processors);
        // The second argument is the fallback: a processor that was not renamed keeps its name.
        processor->setCurrentText(renames.value(name, name));
        output->setCurrentText(channel);
    }
}
