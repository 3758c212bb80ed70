// Switching the processor settings window to another processor: the layout
// of each processor family, the page slots, the output-processing sub-tabs and
// the tabs that follow the application mode.
#include "dialogs/processors/ZynProcessorSettings.h"

#include "dialogs/processors/ZynArrayCorrectionTab.h"
#include "dialogs/processors/ZynLowMidBeamTab.h"
#include "dialogs/processors/ZynProcessorFamilies.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynArrayCorrectionTab.h"
#include "ui_ZynProcessorSettings.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// The values are tab positions in deviceConfigTabWidget, and the flag lists given to
// setPagesVisible follow the same order. Moving a tab means changing both.
enum Page {
    DeviceOverviewPage = 0,
    ArrayCorrectionPage = 1,
    LowMidBeamPage = 2,
    OutputProcessingPage = 3,
    SnapshotPage = 4,
    BeamControlPage = 5,
    BeamProcessingPage = 6
};

const QSize kBeamIconSize(61, 121);

// The result can be null while no project is open, so callers test it before use.
ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// The flag at position n belongs to tab n; tabs beyond the end of the list keep their state.
// Hiding the current tab can make Qt select another, so the page to return to has to be read
// before this call.
void setPagesVisible(QTabWidget* tabs, std::initializer_list<bool> visible)
{
    int page = 0;
    for (const bool shown : visible)
        tabs->setTabVisible(page++, shown);
}

void setWidgetsVisible(std::initializer_list<QWidget*> widgets, bool visible)
{
    for (QWidget* widget : widgets) {
        if (widget)
            widget->setVisible(visible);
    }
}

// Rebuilds a filter list with its signals blocked and selects `current`.
void fillFilterList(QComboBox* combo, const QStringList& items, const QString& current)
{
    // Clearing and refilling would otherwise emit index changes, and the combo's slots would take
    // them for a choice by the user.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const QString& item : items)
        combo->addItem(item);
    // In a combo that is not editable, a text missing from the list changes nothing. An empty or
    // unknown filter name therefore leaves the first entry selected, which Qt picks when it is
    // added.
    combo->setCurrentText(current);
}

// The ALDREN types get seven entries and the others six, as the 48 dB slope is theirs alone.
QStringList butterworthAndLinkwitzRiley(bool aldren)
{
    QStringList items { QStringLiteral("Butterworth 6 dB/oct"), QStringLiteral("Butterworth 12 dB/oct"),
        QStringLiteral("Butterworth 18 dB/oct"), QStringLiteral("Butterworth 24 dB/oct") };
    if (aldren)
        items << QStringLiteral("Butterworth 48 dB/oct");
    items << QStringLiteral("Linkwitz-Riley 12 dB/oct") << QStringLiteral("Linkwitz-Riley 24 dB/oct");
    return items;
}

// A header cell that was never set has no item, so one is created; the table takes ownership of
// it.
void setHeaderText(QTableWidget* table, int column, const QString& text)
{
    if (QTableWidgetItem* item = table->horizontalHeaderItem(column))
        item->setText(text);
    else
        table->setHorizontalHeaderItem(column, new QTableWidgetItem(text));
}

void setIcon(QAbstractButton* button, const char* resource)
{
    button->setIcon(QIcon(QString::fromLatin1(resource)));
    button->setIconSize(kBeamIconSize);
}

} // namespace

// ---------------------------------------------------------------------------
// Families

QString ZynProcessorSettings::CurrentDeviceType() const
{
    // Without a device the type is empty, and the family tests below are asked about that empty
    // text.
    return m_device ? m_device->GetDeviceType() : QString();
}

bool ZynProcessorSettings::IsAldrenType() const
{
    return ZynProcessorFamilies::IsAldrenType(CurrentDeviceType());
}

bool ZynProcessorSettings::IsOstrelType() const
{
    return ZynProcessorFamilies::IsOstrelType(CurrentDeviceType());
}

bool ZynProcessorSettings::IsMarrickType() const
{
    return ZynProcessorFamilies::IsMarrickType(CurrentDeviceType());
}

bool ZynProcessorSettings::IsVeskType() const
{
    return ZynProcessorFamilies::IsVeskType(CurrentDeviceType());
}

bool ZynProcessorSettings::IsNetworkedType() const
{
    return ZynProcessorFamilies::IsNetworkedType(CurrentDeviceType());
}

// Only 0 and 1 pass through unchanged. Any other stored value, and a missing project or missing
// settings, give 2. Mode 0 is the development mode that reveals extra sub-tabs.
int ZynProcessorSettings::ApplicationMode() const
{
    const ZynProject* project = activeProject();
    const ZynProjectSettings* settings = project ? project->GetSettings() : nullptr;
    if (!settings)
        return 2;
    return settings->applicationMode == 0 || settings->applicationMode == 1 ? settings->applicationMode : 2;
}

// ---------------------------------------------------------------------------
// The switch

void ZynProcessorSettings::on_deviceNameComboBox_currentIndexChanged(int index)
{
    // The window is used with a project only; without one it stays as it is.
    ZynProject* project = activeProject();
    if (!project)
        return;
    // The PELTO notes belong to the previous processor and are hidden before anything is loaded
    // for the new one.
    ui->PELTO_IndicationLabel->hide();
    ui->PELTO_ClarivexIndicationBtn->hide();
    // Stays false until the page has been laid out and filled. When no device is found, the method
    // returns with it still false.
    m_populated = false;

    const QString name = index < 0 ? QString() : ui->deviceNameComboBox->itemText(index);
    m_device = project->GetSignalProcessor(name);
    m_shownOutput = m_currentOutput;
    if (m_device) {
        const QString type = m_device->GetDeviceType();
        // The parametric values are applied for each walked output first; ShowOutput comes after
        // the loop, for the one output that is to be shown.
        for (int output = 0; output < ZynProcessorFamilies::WalkedOutputCount(type); ++output)
            ApplyParametricValues(output);
        // These types stop at output index 7. A selection of 11 carried over from a larger
        // processor would point past the end, so both the current and the shown output go back to
        // 0.
        if ((type == QLatin1String("Marrick 408") || type == QLatin1String("ALDREN 408"))
            && m_currentOutput > 7) {
            m_currentOutput = 0;
            m_shownOutput = 0;
        }
        ShowOutput(m_shownOutput, false);
    }
    if (!m_device)
        return;

    // Common preparation.
    ZynArrayCorrectionTab* tab = m_arrayCorrectionTab;
    // -1 marks an output that belongs to no array. The loop then writes the row number of each
    // array that holds a channel for it; if two rows held the same output, the later row would
    // stand.
    tab->m_outputAssignments.fill(-1);
    for (int row = 0; row < ZynArrayCorrectionTab::RowCount; ++row) {
        const ZynProcessorArray* array = m_device->GetProcessorArray(row);
        if (!array)
            continue;
        for (int output = 0; output < ZynProcessorArray::ChannelCount; ++output) {
            if (array->GetChannel(output))
                tab->m_outputAssignments[output] = row;
        }
    }
    // The remembered buttons belong to the previous processor's assignments and must not carry
    // over.
    tab->m_checkedAssignmentButtons.fill(nullptr);

    // Bands 6 to 10 are shown again because the layout of "Ostrel 616 AES" hides them. Without
    // this they would stay hidden after switching to a ten-band type.
    for (int band = 5; band < 10; ++band)
        setWidgetsVisible(
            { m_parametricEnableButtons[std::size_t(band)], m_parametricFreqBoxes[std::size_t(band)],
                m_parametricBandwidthBoxes[std::size_t(band)], m_parametricGainBoxes[std::size_t(band)] },
            true);
    for (std::size_t band = 0; band < m_beamParametricEnableButtons.size(); ++band)
        setWidgetsVisible({ m_beamParametricEnableButtons[band], m_beamParametricFreqBoxes[band],
                              m_beamParametricBandwidthBoxes[band], m_beamParametricGainBoxes[band] },
            true);
    setWidgetsVisible({ ui->widget_55, ui->widget_58, ui->widget_60, ui->widget_62, ui->widget_64 }, true);

    // From here on, state that one family changes is put back to a common start. Each family
    // layout then shows or hides what differs, so a new difference needs a reset here or an
    // opposite step in the other layouts.
    ui->call_CS_DelayIntegration->hide();
    ui->settingBtn->hide();
    ui->deviceTable->showColumn(3);
    ui->deviceTable->showColumn(4);

    tab->SetSizeColumnHidden(false);
    // The combos are emptied here and refilled by FillArrayTypeRows for the Ostrel and Marrick
    // types. Skipping this would append the new types behind the old ones.
    for (ZynCustomComboBox* combo : tab->m_typeCombos) {
        tab->m_activeTypeCombo = combo;
        const QSignalBlocker blocker(combo);
        combo->clear();
    }
    // Set before the family layouts, which read it to decide on sub-tabs 4 and 5.
    m_developmentMode = ApplicationMode() == 0;
    ui->secondwidgetTabs_2->setTabText(2, QStringLiteral("Velform"));
    // Read before the layouts hide pages, since hiding the current page can change the index.
    const int previousPage = ui->deviceConfigTabWidget->currentIndex();

    // The order matters: the family layout comes first, then the settings shared by networked
    // types, and last the VESK layout, which has the final word on the visible pages.
    if (IsAldrenType())
        LayOutAldren(previousPage);
    else if (IsOstrelType())
        LayOutOstrel(previousPage);
    else if (IsMarrickType())
        LayOutMarrick(previousPage);
    if (IsNetworkedType())
        LayOutNetworked();
    if (IsVeskType())
        LayOutVesk();

    // Values are loaded after the layout, when the lists and ranges they have to fit are in place.
    PopulateUIValues();

    emit processorInView(m_device->GetIdentifier());
    m_populated = true;
    ui->deviceNameComboBox->repaint();
    // The signals and the handles come last. UpdatePlotHandles reads button texts and box values,
    // so it needs the filled page.
    emit RefreshInventoryTables();
    UpdatePlotHandles(true);
}

// Covers indices 8 to 15, which are outputs 9 to 16: their channel button, overview plot and table
// row go together.
void ZynProcessorSettings::SetHighOutputsVisible(bool visible)
{
    for (int output = 8; output < 16; ++output) {
        setWidgetsVisible(
            { m_outputChannelButtons[std::size_t(output)], m_overviewPlots[std::size_t(output)] }, visible);
        ui->deviceTable->setRowHidden(output, !visible);
    }
}

void ZynProcessorSettings::LayOutAldren(int previousPage)
{
    SetHighOutputsVisible(true);
    m_arrayCorrectionTab->SetHighOutputAssignmentsVisible(true);
    // Column 3 is the one in use here; the Ostrel and Marrick layouts show column 4 instead.
    ui->deviceTable->showColumn(3);
    ui->deviceTable->hideColumn(4);
    ui->lmbcEnabledBtn->show();
    setWidgetsVisible({ ui->outputProcessingChannel2_2, ui->outputProcessingChannel3_2 }, false);
    // Array correction and both beam pages are off. The page is re-entered only after this, so
    // that it lands on a visible one.
    setPagesVisible(ui->deviceConfigTabWidget, { true, false, true, true, true, false, false });
    ReenterPage(previousPage);
    ui->call_CS_DelayIntegration->show();
    ui->delayLabel->show();
    ui->secondwidgetTabs_2->setTabVisible(3, true);
    ui->secondwidgetTabs_2->setTabVisible(4, m_developmentMode);
    ui->secondwidgetTabs_2->setTabVisible(5, m_developmentMode);
    m_lowMidBeamTab->ShowElementLocation();
    setWidgetsVisible({ ui->polarityBtn, ui->polarityLabel }, true);
    // The Ostrel layout removes the two steepest slopes of bands 3 and 4.
    for (const QString& slope : { QStringLiteral("30 dB/oct"), QStringLiteral("36 dB/oct") }) {
        // Only the first combo is tested, because the two slopes are added to and removed from
        // both combos together. The test keeps a second switch to an ALDREN type from adding
        // duplicates.
        if (ui->shapeSlope3->findText(slope) >= 0)
            continue;
        ui->shapeSlope3->addItem(slope);
        ui->shapeSlope4->addItem(slope);
    }
    UpdateAldrenNode();
}

void ZynProcessorSettings::LayOutOstrel(int previousPage)
{
    ZynArrayCorrectionTab* tab = m_arrayCorrectionTab;
    QTableWidget* table = tab->ui->arrayCorrectionTableWidget;
    setHeaderText(table, 4, QStringLiteral("Product Integration Output Assignments"));
    // The width is set back before the rows are filled, because FillArrayTypeRows only widens the
    // column. Otherwise the width of an earlier family would remain.
    table->setColumnWidth(2, 170);
    FillArrayTypeRows({ QStringLiteral("QUILL-M with GARVEN Family"), QStringLiteral("TAMSIN with BRASK"),
                          QStringLiteral("BRASK with QUILL-M"), QStringLiteral("Sorrel"),
                          QStringLiteral("VERRO"), QStringLiteral("GARVEN"), QStringLiteral("PELTO") },
        160, true);
    tab->Update_PELTO_ColumnVisibility();

    // The sub-tab at index 3 is not offered on this family, while the ALDREN and Marrick layouts
    // show it.
    ui->secondwidgetTabs_2->setTabVisible(3, false);
    ui->secondwidgetTabs_2->setTabVisible(4, m_developmentMode);
    ui->secondwidgetTabs_2->setTabVisible(5, m_developmentMode);
    m_lowMidBeamTab->HideElementLocation();
    setWidgetsVisible({ ui->polarityBtn, ui->polarityLabel, ui->settingBtn }, true);
    if (CurrentDeviceType() == QLatin1String("Ostrel 616 AES")) {
        // A five-band equaliser.
        for (std::size_t band = 5; band < 10; ++band)
            setWidgetsVisible({ m_parametricEnableButtons[band], m_parametricBandwidthBoxes[band],
                                  m_parametricGainBoxes[band] },
                false);
        // These containers go along with the controls of bands 6 to 10. The common preparation
        // shows both again on the next switch.
        setWidgetsVisible(
            { ui->widget_55, ui->widget_58, ui->widget_60, ui->widget_62, ui->widget_64 }, false);
    }
    SetHighOutputsVisible(true);
    tab->SetHighOutputAssignmentsVisible(true);
    ui->lmbcEnabledBtn->show();
    setWidgetsVisible({ ui->outputProcessingChannel2_2, ui->outputProcessingChannel3_2 }, false);
    setPagesVisible(ui->deviceConfigTabWidget, { true, true, true, true, true, false, false });
    ui->deviceConfigTabWidget->setTabText(ArrayCorrectionPage, QStringLiteral("Delay Integration"));
    ReenterPage(previousPage);
    for (QComboBox* slopes :
        { static_cast<QComboBox*>(ui->shapeSlope3), static_cast<QComboBox*>(ui->shapeSlope4) }) {
        // The higher index goes first, since removing item 4 would move item 5 into its place. On
        // a list already shortened by an earlier Ostrel switch both calls do nothing, as Qt
        // ignores an index out of range.
        slopes->removeItem(5);
        slopes->removeItem(4);
    }
    setHeaderText(ui->deviceTable, 4, QStringLiteral("Product\nIntegration"));
    ui->deviceTable->hideColumn(3);
    ui->deviceTable->showColumn(4);
    PlaceArrayCorrectionTab();
    table->hideColumn(3);
    table->show();
    ui->delayLabel->show();
    // The size column is hidden for this family only; the common preparation shows it again on
    // each switch.
    tab->SetSizeColumnHidden(true);
}

void ZynProcessorSettings::LayOutMarrick(int previousPage)
{
    ZynArrayCorrectionTab* tab = m_arrayCorrectionTab;
    QTableWidget* table = tab->ui->arrayCorrectionTableWidget;
    setHeaderText(table, 4, QStringLiteral("Array Correction Output Assignments"));
    table->setColumnWidth(2, 110);
    FillArrayTypeRows(
        { QStringLiteral("ZYK"), QStringLiteral("ZYM"), QStringLiteral("GARVEN"), QStringLiteral("ZYN"),
            QStringLiteral("VERRO"), QStringLiteral("Sorrel"), QStringLiteral("PELTO (2-5)"),
            QStringLiteral("PELTO (4-9)"), QStringLiteral("PELTO (8-12)") },
        100, false);

    // Of this family only the 408 lacks outputs 9 to 16.
    const bool highOutputs = CurrentDeviceType() != QLatin1String("Marrick 408");
    SetHighOutputsVisible(highOutputs);
    tab->SetHighOutputAssignmentsVisible(highOutputs);
    ui->delayLabel->setText(QStringLiteral("Array\nCorrection"));
    setWidgetsVisible(
        { ui->lmbcEnabledBtn, ui->outputProcessingChannel2_2, ui->outputProcessingChannel3_2 }, false);
    // Page 2 stays hidden, so showLowMidBeam sends this family to page 1 instead.
    setPagesVisible(ui->deviceConfigTabWidget, { true, true, false, true, true, false, false });
    ui->deviceConfigTabWidget->setTabText(ArrayCorrectionPage, QStringLiteral("Array Correction"));
    ReenterPage(previousPage);
    PlaceArrayCorrectionTab();
    table->show();
    table->showColumn(3);
    setHeaderText(ui->deviceTable, 4, QStringLiteral("Array\nCorrection"));
    ui->settingBtn->show();
    ui->deviceTable->hideColumn(3);
    ui->deviceTable->showColumn(4);
    ui->secondwidgetTabs_2->setTabText(2, QStringLiteral("Clarivex"));
    ui->secondwidgetTabs_2->setTabVisible(3, true);
    ui->secondwidgetTabs_2->setTabVisible(4, false);
    ui->secondwidgetTabs_2->setTabVisible(5, false);

    // The separate high-pass controls disappear because the low-pass list below offers the
    // high-pass types as entries of its own. One filter control serves both.
    setWidgetsVisible({ ui->label_20, ui->call_CS_HighPass, ui->label_24, ui->call_CS_HighPassFrequency,
                          ui->call_CS_HighPassBypassed },
        false);
    ui->highPassWidgets->setFixedHeight(50);
    fillFilterList(ui->call_CS_LowPass,
        { QStringLiteral("Low Pass"), QStringLiteral("2nd Order High Pass"),
            QStringLiteral("Elliptical High Pass") },
        ShownOutputSettingsText(false));
    // LayOutNetworked opens this range to 0 to 20000 again.
    ui->call_CS_LowPassFrequency->setRange(40.0, 2000.0);
    // Clarivex works with three corners and four gains, so the slopes and the fifth gain are not
    // needed.
    setWidgetsVisible({ ui->shapeSlope1, ui->shapeSlope2, ui->shapeSlope3, ui->shapeSlope4, ui->label_31,
                          ui->shapeGain5, ui->widget_45 },
        false);
    ui->processorNameLabel->setText(QStringLiteral("Processor Type: ") + CurrentDeviceType());
    ui->call_CS_VelformEnabled->setText(QStringLiteral("Clarivex\n Enabled"));
    // DrawShapingHandles compares this exact text and the title of sub-tab 2. Both have to read
    // Clarivex, or no shaping handles appear.
    ui->velformBtn->setText(QStringLiteral("Clarivex\n Enabled"));
    ui->clarivexNT9Mode->show();
    tab->Update_PELTO_ColumnVisibility();
}

// Expects combos that were just emptied, as it only adds items. When indexed is true, each combo
// also carries its row number as a property.
void ZynProcessorSettings::FillArrayTypeRows(const QStringList& types, int minimumWidth, bool indexed)
{
    ZynArrayCorrectionTab* tab = m_arrayCorrectionTab;
    QTableWidget* table = tab->ui->arrayCorrectionTableWidget;
    for (int row = 0; row < ZynArrayCorrectionTab::RowCount; ++row) {
        ZynCustomComboBox* combo = tab->m_typeCombos[row];
        tab->m_activeTypeCombo = combo;
        // The blocker lasts for one row, so neither adding the items nor selecting the stored type
        // runs the combo's slots.
        const QSignalBlocker blocker(combo);
        combo->addItems(types);
        // Wide enough for the longest type, and its column for the combo.
        const int width = combo->fitToLongestItem(minimumWidth);
        // The ten extra pixels leave room around the combo: a fitted width of 185 makes the column
        // at least 195. Since the larger width is kept, the widest row decides.
        table->setColumnWidth(2, qMax(table->columnWidth(2), width + 10));
        if (indexed)
            combo->setProperty("arrayCorrectionType", row);
        // A row without an array keeps the first type selected and has its PELTO controls hidden.
        const ZynProcessorArray* array = m_device->GetProcessorArray(row);
        if (array)
            combo->setCurrentText(array->GetType());
        // Only the size ranges of the Marrick list have PELTO controls.
        tab->Set_PELTO_ControlsVisible(row,
            array && !ZynArrayCorrectionTab::PeltoRange(array->GetType()).isEmpty()
                && types.contains(array->GetType()));
    }
}

void ZynProcessorSettings::PlaceArrayCorrectionTab()
{
    QWidget* page = m_arrayCorrectionTab->ui->centralwidget;
    // The page is one shared widget, and the Ostrel and Marrick layouts both ask for it. The test
    // keeps it from being added to the grid again on each switch.
    if (ui->gridLayout_5->indexOf(page) < 0)
        ui->gridLayout_5->addWidget(page);
}

// Reads the filter name from the model rather than from the combo, which is about to be rebuilt.
// An empty text comes back if the device, map, channel or settings are absent.
QString ZynProcessorSettings::ShownOutputSettingsText(bool highPass) const
{
    const ZynOutputChannelMap* map = m_device ? m_device->GetOutputMap() : nullptr;
    const ZynOutputChannel* output = map ? map->FindChannel(m_shownOutput) : nullptr;
    const ZynOutputChannelSettings* settings = output ? output->GetSettings() : nullptr;
    if (!settings)
        return QString();
    return highPass ? settings->GetHighPassFilter() : settings->GetLowPassFilter();
}

void ZynProcessorSettings::LayOutNetworked()
{
    // This and the steps below undo what the Marrick layout changes: the high-pass controls, the
    // frequency range, the slopes and the Velform texts.
    setWidgetsVisible({ ui->label_20, ui->call_CS_HighPass, ui->label_24, ui->call_CS_HighPassFrequency,
                          ui->call_CS_HighPassBypassed },
        true);
    ui->highPassWidgets->setFixedHeight(30);
    const bool aldren = IsAldrenType();
    // ALDREN types end up with nine high-pass entries and the other networked types with eight.
    fillFilterList(ui->call_CS_HighPass,
        QStringList { QStringLiteral("2nd Order"), QStringLiteral("Elliptical") }
            + butterworthAndLinkwitzRiley(aldren),
        ShownOutputSettingsText(true));
    fillFilterList(ui->call_CS_LowPass,
        QStringList { QStringLiteral("Low Pass") } + butterworthAndLinkwitzRiley(aldren),
        ShownOutputSettingsText(false));
    ui->call_CS_LowPassFrequency->setRange(0.0, 20000.0);
    ui->processorNameLabel->setText(QStringLiteral("Processor Type: ") + CurrentDeviceType());
    setWidgetsVisible({ ui->shapeSlope1, ui->shapeSlope2, ui->shapeSlope3, ui->shapeSlope4, ui->label_31,
                          ui->shapeGain5, ui->widget_45 },
        true);
    ui->delayLabel->setText(QStringLiteral("Product\nIntegration"));
    ui->call_CS_VelformEnabled->setText(QStringLiteral("Velform\n Enabled"));
    // Tab title and button text change together, because DrawShapingHandles accepts Velform only
    // when both say so.
    ui->secondwidgetTabs_2->setTabText(2, QStringLiteral("Velform"));
    ui->velformBtn->setText(QStringLiteral("Velform\n Enabled"));
    ui->clarivexNT9Mode->hide();
}

void ZynProcessorSettings::LayOutVesk()
{
    setIcon(ui->singleBeamBtn, ":/Images/singleBeam.png");
    setIcon(ui->topSplitBtn, ":/Images/topSplitNotSelected.png");
    setIcon(ui->bottomSplitBtn, ":/Images/bottomSplitNotSelected.png");
    // No beam arrangement counts as selected after a switch, so showBeamPRocessing skips its
    // preview updates until one of these flags is set.
    m_singleBeamSelected = false;
    m_topSplitSelected = false;
    m_bottomSplitSelected = false;

    const QString type = CurrentDeviceType();
    ui->singleBeamLabel->setText(QStringLiteral("Single Beam"));
    ui->outputProcessingChannel1_2->setText(QStringLiteral("Single Beam"));
    // The type decides which arrangements can be chosen: "VESK 32" has the single beam only, "VESK
    // 64" adds one split with the centre icon, and the other types offer a top and a bottom split.
    if (type == QLatin1String("VESK 32")) {
        setIcon(ui->singleBeamBtn, ":/Images/singleBeam.png");
        ui->topSplitBtn->hide();
        ui->bottomSplitBtn->hide();
    } else if (type == QLatin1String("VESK 64")) {
        ui->topSplitBtn->show();
        setIcon(ui->topSplitBtn, ":/Images/centerSplitNotSelected.png");
        ui->bottomSplitBtn->hide();
    } else {
        ui->topSplitBtn->show();
        setIcon(ui->topSplitBtn, ":/Images/topSplitNotSelected.png");
        ui->bottomSplitBtn->show();
        setIcon(ui->bottomSplitBtn, ":/Images/bottomSplitNotSelected.png");
    }
    // The window starts with a single beam, so everything for a lower beam is hidden.
    setWidgetsVisible({ ui->lowerBeamLabel, ui->lowerBeamAngleLabel, ui->lowerBeamSpreadLabel,
                          ui->lowerBeamAngle, ui->lowerBeamSpread, ui->dualBeamPlotPreview,
                          ui->outputProcessingChannel2_2, ui->outputProcessingChannel3_2 },
        false);
    ui->lmbcEnabledBtn->hide();
    // Only the two beam pages remain. The page shown before is not restored, and the window opens
    // on beam control.
    setPagesVisible(ui->deviceConfigTabWidget, { false, false, false, false, false, true, true });
    ui->processorNameLabel->setText(QStringLiteral("Processor Type: ") + type);
    ui->deviceConfigTabWidget->setCurrentIndex(BeamControlPage);
}

// Brings the user back to the page shown before the switch, or to the nearest one the new family
// has. It goes through the page slots, so the refreshes tied to a page run as well.
void ZynProcessorSettings::ReenterPage(int previousPage)
{
    switch (previousPage) {
    case ArrayCorrectionPage:
        // Page 1 exists for the Ostrel and Marrick types. showLowMidBeam picks it for Marrick and
        // page 2 for the rest, so an ALDREN type does not land on its hidden page 1.
        if (IsOstrelType()) {
            ui->deviceConfigTabWidget->setCurrentIndex(ArrayCorrectionPage);
            repaint();
        } else {
            showLowMidBeam();
        }
        break;
    case LowMidBeamPage:
        // In application mode 2 an Ostrel type falls back to the overview instead of the low-mid
        // beam page.
        if (IsOstrelType() && ApplicationMode() == 2)
            showDeviceOverview();
        else
            showLowMidBeam();
        break;
    case OutputProcessingPage:
        showOutputProcessing();
        break;
    case SnapshotPage:
        showSnapshots();
        break;
    // Coming from a VESK processor the previous page is 5 or 6, which the other families hide, so
    // the overview is shown.
    default:
        showDeviceOverview();
        break;
    }
}

// ---------------------------------------------------------------------------
// Pages

void ZynProcessorSettings::UpdateTabsForApplicationMode()
{
    if (!activeProject() || !m_device)
        return;
    // Other types keep sub-tabs 4 and 5 as their layout left them; for Marrick that is hidden.
    if (!IsNetworkedType())
        return;
    const bool development = ApplicationMode() == 0;
    ui->secondwidgetTabs_2->setTabVisible(4, development);
    ui->secondwidgetTabs_2->setTabVisible(5, development);
}

void ZynProcessorSettings::SelectOutputProcessingTab()
{
    ui->deviceConfigTabWidget->setCurrentIndex(IsVeskType() ? BeamProcessingPage : OutputProcessingPage);
}

void ZynProcessorSettings::showDeviceOverview()
{
    ui->deviceConfigTabWidget->setCurrentIndex(DeviceOverviewPage);
    // Called directly because Qt reports a page change only when the index really changes; with
    // the overview already open, OnConfigPageChanged would not run.
    RefreshOverviewDelayUnits();
    repaint();
}

void ZynProcessorSettings::OnConfigPageChanged(int page)
{
    // A unit chosen on another page reaches the overview rows.
    if (page == DeviceOverviewPage)
        RefreshOverviewDelayUnits();
}

void ZynProcessorSettings::RefreshOverviewDelayUnits()
{
    const ZynOutputChannelMap* map = m_device ? m_device->GetOutputMap() : nullptr;
    if (!map)
        return;
    for (int output = 0; output < 16; ++output) {
        QLabel* label = m_delayUnitLabels[std::size_t(output)];
        // An output the processor does not have gives no channel, and its row is left as it is.
        const ZynOutputChannel* channel = map->FindChannel(output);
        if (!label || !channel || !channel->GetSettings())
            continue;
        label->setText(DelayUnitShortLabel(channel->GetSettings()->GetDelayUnit()));
        SetRowDelayAffixes(output);
    }
}

void ZynProcessorSettings::showLowMidBeam()
{
    ui->deviceConfigTabWidget->setCurrentIndex(IsMarrickType() ? ArrayCorrectionPage : LowMidBeamPage);
    repaint();
}

// Page 1: "Delay Integration" on the Ostrel types, "Array Correction" on the
// Marrick types, whose PELTO note button leads there.
void ZynProcessorSettings::showDelayIntegration()
{
    ui->deviceConfigTabWidget->setCurrentIndex(ArrayCorrectionPage);
    repaint();
}

void ZynProcessorSettings::on_PELTO_ClarivexIndicationBtn_clicked()
{
    showDelayIntegration();
}

void ZynProcessorSettings::showOutputProcessing()
{
    SelectOutputProcessingTab();
    // The click is repeated only if the shown output differs from the current one or a reselection
    // was asked for. The range tests protect the array access below.
    if ((m_currentOutput != m_shownOutput || m_reselectCurrentOutput) && m_currentOutput >= 0
        && m_currentOutput < int(m_outputChannelButtons.size())) {
        // Emitting the signal runs the slots connected to the button without changing its checked
        // state.
        if (QPushButton* button = m_outputChannelButtons[std::size_t(m_currentOutput)])
            emit button->clicked(true);
    }
    UpdatePlotHandles(true);
    repaint();
    // Cleared last, so a request for reselection is used up by one visit to the page.
    m_reselectCurrentOutput = false;
}

void ZynProcessorSettings::showSnapshots()
{
    ui->deviceConfigTabWidget->setCurrentIndex(SnapshotPage);
    // Columns 1 and 2 of the first snapshot row are made read-only; the other flags of the items
    // are kept.
    for (int column : { 1, 2 }) {
        if (QTableWidgetItem* item = ui->snapShotTable->item(0, column))
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    }
    RefreshUpdateButton();
    repaint();
}

void ZynProcessorSettings::showBeamPRocessing()
{
    if (IsVeskType())
        ui->deviceConfigTabWidget->setCurrentIndex(BeamProcessingPage);
    const QObject* source = sender();
    // A direct call without a sender, or a sender without the property, counts as plot 0.
    const int plot = source ? source->property("plotNumber").toInt() : 0;
    // The beam buttons follow the sixteen output buttons: beams 0, 1 and 2 are elements 16, 17 and
    // 18.
    const auto clickBeam = [this](int beam) {
        if (QPushButton* button = m_outputChannelButtons[std::size_t(16 + beam)])
            emit button->clicked(true);
    };
    if (plot == 0 || plot == 1)
        clickBeam(plot);
    // The last click decides which beam stays selected. For plot 0 with a split, beam 0 is clicked
    // and then beam 1, and the previews take outputs 1 and 2. For plot 1, beam 1 is clicked and
    // then beam 2.
    if (plot == 0) {
        if (m_singleBeamSelected) {
            clickBeam(0);
            UpdateChannelPlot(m_singleBeamPreviewPlot, OutputAt(0));
        }
        if (m_topSplitSelected || m_bottomSplitSelected) {
            clickBeam(1);
            UpdateChannelPlot(m_singleBeamPreviewPlot, OutputAt(1));
            UpdateChannelPlot(m_dualBeamPreviewPlot, OutputAt(2));
        }
        ui->G_beamGraphLabel->setText(ui->singleBeamLabel->text());
        ui->outputProcessingChannel1_2->setText(ui->singleBeamLabel->text());
    } else if (plot == 1) {
        ui->G_beamGraphLabel->setText(QStringLiteral("Lower Beam"));
        clickBeam(2);
    }
    // Runs after the clicks, because it chooses the plot by the output selected in the map.
    DrawBeamParametricHandles(true);
    repaint();
}

void ZynProcessorSettings::on_settingBtn_clicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    // A call that does not come from a button falls back to the window's own settings button.
    if (!button)
        button = ui->settingBtn;
    button->setChecked(button->text() != QLatin1String("Edit"));
    ui->deviceConfigTabWidget->setCurrentIndex(ArrayCorrectionPage);
    repaint();
}

void ZynProcessorSettings::on_secondwidgetTabs_2_currentChanged(int index)
{
    // Opening sub-tab 1 or 2 first copies the channel settings controls into the project's panel.
    // Without a project the method returns before the handles are redrawn.
    if (index == 1 || index == 2) {
        ZynProject* project = activeProject();
        if (!project)
            return;
        // This is a reference, so each assignment below writes straight into the project.
        ZynChannelSettingsPanel& panel = project->GetChannelSettingsPanel();
        panel.label = ui->channelName_LineEdit->text();
        panel.polarity = ui->call_CS_Polarity->isChecked();
        panel.gain = float(ui->call_CS_Gain->value());
        panel.delay = float(ui->call_CS_Delay->value());
        panel.delayUnit = ui->call_CS_DelayTime->currentText();
        panel.multipleChannel = ui->call_CS_MultipleChannelSelect->isChecked();
        panel.parametric = ui->call_CS_ParametricEnabled->isChecked();
        panel.mute = ui->call_CS_Mute->isChecked();
        panel.velform = ui->call_CS_VelformEnabled->isChecked();
        panel.equalization = ui->call_CS_EqualizationEnabled->isChecked();
        panel.allPass = ui->call_CS_allPassEnabled->isChecked();
        panel.highPassType = ui->call_CS_HighPass->currentText();
        panel.highPassFrequency = float(ui->call_CS_HighPassFrequency->value());
        panel.highPassBypassed = ui->call_CS_HighPassBypassed->isChecked();
        panel.lowPassType = ui->call_CS_LowPass->currentText();
        panel.lowPassFrequency = float(ui->call_CS_LowPassFrequency->value());
        // This field holds a number where the matching high-pass field takes the checked state
        // directly: 1 for checked and 0 for unchecked.
        panel.lowPassBypassed = ui->call_CS_LowPassBypassed->isChecked() ? 1.0f : 0.0f;
        panel.atmosMeters = float(ui->call_CS_AtmosCorrectionMeters->value());
        panel.atmosFeet = float(ui->call_CS_AtmosCorrectionFeet->value());
        panel.atmosBypassed = ui->call_CS_AtmosCorrectionBypassed->isChecked();
        panel.atmosGainFactor = ui->call_CS_AtmosGainFactor->currentText();
    }
    // Each sub-tab draws its own handle set.
    UpdatePlotHandles(true);
}
