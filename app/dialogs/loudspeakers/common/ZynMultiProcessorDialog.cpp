/*
 * Assigns one processor and a sequence of its output channels to a run of elements. A change of
 * processor reloads the channels, and a change of channel, start element or output mode recomputes
 * how long the run may be and refills the until list. That limit is what keeps the channel
 * counting in the assignments within the channel list, so the two must use the same
 * elements-per-channel rule. The results are read from the widgets on request, not stored on OK.
 */
#include "dialogs/loudspeakers/common/ZynMultiProcessorDialog.h"

#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "dialogs/loudspeakers/common/ZynMultiAssignRuns.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"

#include "ui_ZynMultiProcessorDialog.h"

ZynMultiProcessorDialog::ZynMultiProcessorDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_ZynMultiProcessorDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->okBtn, &QPushButton::clicked, this, &ZynMultiProcessorDialog::onOk);
    connect(ui->cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->startCombo, QOverload<int>::of(&QComboBox::activated), this,
        &ZynMultiProcessorDialog::updateLastAssignableElement);
    connect(ui->processorCombo, QOverload<int>::of(&QComboBox::activated), this,
        &ZynMultiProcessorDialog::populateChannelsForProcessor);
    connect(ui->channelCombo, QOverload<int>::of(&QComboBox::activated), this,
        &ZynMultiProcessorDialog::updateLastAssignableElement);
    for (QRadioButton* radio : { ui->oneOutputRadio, ui->twoOutputRadio, ui->sameOutputRadio })
        connect(radio, &QRadioButton::toggled, this, &ZynMultiProcessorDialog::updateLastAssignableElement);
    if (const ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject())
        ui->processorCombo->addItems(project->GetSignalProcessorNames(false));
    // Filling the processor list in code does not emit activated, so the channels of the initially
    // selected processor are loaded here.
    populateChannelsForProcessor();
}

ZynMultiProcessorDialog::~ZynMultiProcessorDialog()
{
    delete ui;
}

void ZynMultiProcessorDialog::setElements(const std::vector<int>& elements, int current)
{
    ZynMultiAssignRuns::AddElementItems(*ui->startCombo, elements, current);
    // Selecting the start in code does not emit activated either, so the until list is refilled by
    // hand.
    updateLastAssignableElement();
}

void ZynMultiProcessorDialog::populateChannelsForProcessor()
{
    const ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project)
        return;
    // Cleared before the lookup, so a name the project does not resolve leaves the list empty
    // instead of showing the previous processor's channels.
    ui->channelCombo->clear();
    const ZynDeviceConfigurationSettings* processor
        = project->GetSignalProcessor(ui->processorCombo->currentText());
    if (processor)
        ui->channelCombo->addItems(processor->GetOutputChannelNames());
    updateLastAssignableElement();
}

void ZynMultiProcessorDialog::updateLastAssignableElement()
{
    // An empty channel list (current index -1) counts as one channel left.
    const int channelsLeft = ui->channelCombo->count() - ui->channelCombo->currentIndex();
    // With 8 channels and the sixth selected (index 5), 8 - 5 = 3 elements fit at one per channel
    // and 6 at two per channel. Using the same output for all sets no channel limit, so the whole
    // start list counts.
    int assignable = channelsLeft;
    if (ui->twoOutputRadio->isChecked())
        assignable = 2 * channelsLeft;
    else if (ui->sameOutputRadio->isChecked())
        assignable = ui->startCombo->count();
    ZynMultiAssignRuns::FillUntilList(
        *ui->startCombo, *ui->endCombo, ui->startCombo->currentIndex(), assignable, true);
}

std::vector<ZynProcessorAssignment> ZynMultiProcessorDialog::assignments() const
{
    std::vector<ZynProcessorAssignment> result;
    QString processor = ui->processorCombo->currentText();
    if (processor.isEmpty())
        processor = ZynLSArraySettings::kSelectProcessor;
    // This is -1 for an empty channel list. The item text is then empty for the one or two
    // elements the limit still allows, and the placeholder below replaces it.
    const int first = ui->channelCombo->currentIndex();
    const std::vector<int> run = ZynMultiAssignRuns::RunIndexes(*ui->startCombo, *ui->endCombo);
    // Here n counts places in the run, not element numbers. In two-output mode the integer
    // division pairs them: n = 0 and 1 take the first channel, n = 2 and 3 the next.
    for (size_t n = 0; n < run.size(); ++n) {
        QString channel;
        if (ui->oneOutputRadio->isChecked())
            channel = ui->channelCombo->itemText(first + int(n));
        else if (ui->twoOutputRadio->isChecked())
            channel = ui->channelCombo->itemText(first + int(n) / 2);
        else
            channel = ui->channelCombo->currentText();
        if (channel.isEmpty())
            channel = ZynLSArraySettings::kSelectChannel;
        result.push_back({ ui->startCombo->itemData(run[n]).toInt(), processor, channel });
    }
    return result;
}

void ZynMultiProcessorDialog::onOk()
{
    accept();
}
