// Output views: how an output becomes current (output and beam buttons,
// overview plots, clicks on the large plots), the single and four-plot views,
// the window's event filter (Tab wraps, the Control key on the snapshot
// table, right clicks) and the right-click entries into the channel and EQ
// clipboard dialogs.
#include "dialogs/processors/ZynProcessorSettings.h"

#include "dialogs/processors/ZynChannelClipboardOptions.h"
#include "dialogs/processors/ZynLowMidBeamTab.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynChannelClipboardOptions.h"
#include "ui_ZynProcessorSettings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>

namespace {

// Style sheets for the two beam output widgets. ActivateOutput gives one of them the grey and the
// other the plain one, so at most one looks selected.
const QString kHighlighted = QStringLiteral("background:#333333;");
const QString kPlain = QStringLiteral("background:none;");

// Beam layouts whose beam plots select outputs 1 and 2.
bool isSplitBeam(const ZynDeviceConfigurationSettings* device)
{
    // A missing device or missing beam settings count as no split beam, so callers need no null
    // test of their own.
    const ZynBeamSettings* beams = device ? device->GetBeamSettings() : nullptr;
    return beams && (beams->GetBeamControlType() == 1 || beams->GetBeamControlType() == 2);
}

} // namespace

// Depends on sender(), so it has to run as the slot of a button; a direct call finds no button and
// returns. The current output is stored before ActivateOutput runs, because that method uses its
// argument but does not store it.
void ZynProcessorSettings::OutputChannelBtnClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    // A button without the property reads as 0, because an invalid QVariant converts to 0, and
    // would select the first output.
    const int n = button->property("activeBtnNumber").toInt();
    if (n < 0 || n >= 16)
        return;
    m_currentOutput = n;
    button->setChecked(true);
    // The button array holds the 16 outputs at 0 to 15 and the beam buttons from 16 on. The index
    // is capped at 18: output 1 reads the text of button 17, output 7 that of button 18.
    ui->G_beamGraphLabel->setText(m_outputChannelButtons[std::size_t(16 + std::min(n, 2))]->text());
    ActivateOutput(n);
    SelectOutputProcessingTab();
    UpdatePlotHandles(true);
    SyncLmbcEnabledButton();
    if (!IsVeskType())
        emit ChannelInView(n + 1);
}

// Common end of the ways to select an output: marks the plot, checks the buttons, builds the title
// and shows the page. It leaves m_currentOutput alone, so callers set it first. With save false,
// ShowOutput is told not to write the controls back into the output shown before.
void ZynProcessorSettings::ActivateOutput(int n, bool save)
{
    if (n < 0 || n >= 16)
        return;
    m_currentOutputTitle.clear();
    if (ui->call_CS_MultipleChannelSelect->isChecked()) {
        // The four plots show one group of four outputs, so the remainder is the place in the
        // group: output 6 is container 2.
        HighlightPlotContainer(n % 4);
    } else if (IsVeskType()) {
        // Outputs other than 1 and 2 have no beam plot here, so the highlight stays where it was.
        if (n == 1 || n == 2) {
            ui->BeamOutput1->setStyleSheet(n == 1 ? kHighlighted : kPlain);
            ui->BeamOutput2->setStyleSheet(n == 2 ? kHighlighted : kPlain);
        }
    } else {
        HighlightPlotContainer1();
    }
    // The reset has to come before the checks below, or it could undo them.
    ResetChannelButtons();
    m_outputChannelButtons[std::size_t(n)]->setChecked(true);
    // The first three outputs also have a beam button, which has to agree with the output button:
    // output 2 checks buttons 2 and 18.
    if (IsVeskType() && n <= 2)
        m_outputChannelButtons[std::size_t(16 + n)]->setChecked(true);
    m_currentOutputTitle = QStringLiteral("Output %1").arg(n + 1);
    ShowOutput(n, save);
}

void ZynProcessorSettings::ShowChangedOutput(int output)
{
    // The target becomes the shown output, as its button would make it,
    // without the controls of the output shown before going back into it.
    if (!OutputAt(output))
        return;
    m_currentOutput = output;
    ActivateOutput(output, false);
}

void ZynProcessorSettings::on_call_CS_MultipleChannelSelect_clicked(bool checked)
{
    OnMultipleChannelViewChecked(checked);
}

// Switches between one plot and four. The mode is stored in the output map first, so it holds even
// when a branch below finds nothing to show. The handles of the first plot move to a parked set
// while four plots are shown and come back afterwards.
void ZynProcessorSettings::OnMultipleChannelViewChecked(bool checked)
{
    ZynOutputChannelMap* map = m_device ? m_device->GetOutputMap() : nullptr;
    if (!map)
        return;
    map->SetMultipleChannelView(checked);
    ZynPlot* plot = ui->output1_2;
    if (!checked) {
        ui->op2Container_2->hide();
        ui->op3Container_2->hide();
        ui->op4Container_2->hide();
        // The selection comes from the map here, not from m_currentOutput. If the map has no such
        // channel, the label and plot stay as they are, but the handles are still restored.
        const int current = map->GetSelectedOutput();
        if (const ZynOutputChannel* output = map->FindChannel(current)) {
            const QString label = output->GetSettings() ? output->GetSettings()->GetLabel() : QString();
            ui->G_graphLabel_1->setText(m_currentOutputTitle + QStringLiteral(": ") + label);
            ui->op1Container_2->show();
            HighlightPlotContainer1();
            ApplyParametricValues(current);
        }
        // On a second run for the same click the parked set is already empty; without this test it
        // would replace the restored handles with nothing.
        if (!plot->parkedChannelSettingsHandles.isEmpty()) {
            plot->channelSettingsHandles = plot->parkedChannelSettingsHandles;
            plot->parkedChannelSettingsHandles.clear();
        }
        return;
    }

    // The slot may run twice for one click: only a live set is parked.
    if (!plot->channelSettingsHandles.isEmpty()) {
        plot->parkedChannelSettingsHandles = plot->channelSettingsHandles;
        plot->channelSettingsHandles.clear();
    }
    // Columns count from 1 and groups from 0: column 3 of group 1 is button 4 * 1 + 3 - 1 = 6.
    const auto on = [this](int column, int group) {
        return m_outputChannelButtons[std::size_t(4 * group + column - 1)]->isChecked();
    };
    // Looks for a column whose button is the sole checked one in some group of four. With button 6
    // checked, column 3 is found in group 1. Zero means not found; it also ends the outer loop,
    // since the break leaves just the inner one.
    int column = 0;
    for (int c = 1; c <= 4 && column == 0; ++c) {
        for (int g = 0; g < 4; ++g) {
            bool alone = on(c, g);
            for (int other = 1; other <= 4 && alone; ++other)
                alone = other == c || !on(other, g);
            if (alone) {
                column = c;
                break;
            }
        }
    }
    if (column == 0)
        return;
    // The group holding the checked button decides which outputs fill the plots: for button 6 it
    // is group 1, so the labels start at output number 5.
    for (int g = 0; g < 4; ++g) {
        if (on(column, g)) {
            SetGraphLabel(4 * g + 1);
            break;
        }
    }
    for (QWidget* frame : { ui->op1Container_2, ui->op2Container_2, ui->op3Container_2, ui->op4Container_2 })
        frame->show();
    HighlightPlotContainer(column - 1);
}

// Fills the four labels and plots with consecutive outputs. The argument counts from 1 as on
// screen, while the lookups count from 0: 5 gives the labels "Output 5" to "Output 8" from indexes
// 4 to 7. A missing output gets a label without a name, and its plot is not set up.
void ZynProcessorSettings::SetGraphLabel(int first)
{
    if (!m_device)
        return;
    QLabel* const labels[]
        = { ui->G_graphLabel_1, ui->G_graphLabel_2, ui->G_graphLabel_3, ui->G_graphLabel_4 };
    for (int k = 0; k < 4; ++k) {
        const ZynOutputChannelSettings* settings = OutputSettingsAt(first - 1 + k);
        labels[k]->setText(
            QStringLiteral("Output %1: %2").arg(first + k).arg(settings ? settings->GetLabel() : QString()));
    }
    for (int j = first - 1; j <= first + 2; ++j) {
        if (ZynOutputChannel* output = OutputAt(j))
            SetupChannelPlot(output, j);
    }
}

// Turns a click on a large plot, given by its object name, into a change of output. A target of -1
// means the click selects nothing.
void ZynProcessorSettings::UpdateChannelViewButton(const QString& name)
{
    if (!m_device)
        return;
    const int current = CurrentOutputIndex();
    int target = -1;
    if (ui->call_CS_MultipleChannelSelect->isChecked()) {
        // Integer division finds the first output of the group: with output 6 current the base is
        // 4, and a click on output3_2 adds 2 to give 6. A name not listed below selects the base
        // itself.
        target = current / 4 * 4;
        if (name == QLatin1String("output2_2"))
            target += 1;
        else if (name == QLatin1String("output3_2"))
            target += 2;
        else if (name == QLatin1String("output4_2"))
            target += 3;
    } else if (IsVeskType() && isSplitBeam(m_device)) {
        // A beam plot takes over just when the other beam is current, so a click on the plot
        // already selected, or with another output current, does nothing.
        if (name == QLatin1String("beamOutput_1") && current == 2)
            target = 1;
        else if (name == QLatin1String("beamOutput_2") && current == 1)
            target = 2;
    }
    if (target < 0)
        return;
    // Showing the output page again must not go back to the previous output.
    m_currentOutput = target;
    ActivateOutput(target);
}

// The plot number is the property set in BuildOverviewRows. Without a sender it falls back to
// output 0.
void ZynProcessorSettings::OnGraphPreviewClicked()
{
    if (!m_device)
        return;
    const QObject* plot = sender();
    const int n = plot ? plot->property("plotNumber").toInt() : 0;
    if (n < 0 || n >= 16)
        return;
    ui->deviceConfigTabWidget->setCurrentIndex(3);
    // Emitting the button's signal makes the button the sender, which OutputChannelBtnClicked
    // needs. Emitting does not check the button, so that slot does it.
    emit m_outputChannelButtons[std::size_t(n)]->clicked(true);
}

// Returning true swallows an event, false lets it reach the widget. Keys go to HandleFocusKey,
// events other than keys and mouse to the base class. Of the mouse events, a left press ends angle
// editing and still passes through, and a right release opens a menu or dialog and is swallowed.
bool ZynProcessorSettings::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
        return HandleFocusKey(static_cast<QKeyEvent*>(event), watched);
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
        return QMainWindow::eventFilter(watched, event);

    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        // A click elsewhere finishes the splay angle being typed.
        for (ZynDoubleSpinBox* box : m_lowMidBeamTab->m_beamAngleSpinBoxes) {
            if (box && box->hasFocus()) {
                emit box->editingFinished();
                box->clearFocus();
            }
        }
        return false;
    }
    if (type != QEvent::MouseButtonRelease || mouse->button() != Qt::RightButton)
        return false;

    ZynPlot* const plots[] = { ui->output1_2, ui->output2_2, ui->output3_2, ui->output4_2 };
    for (int position = 0; position < 4; ++position) {
        if (watched != plots[position])
            continue;
        m_contextOutput = CurrentOutputIndex();
        // In the four-plot view the clicked plot decides: with output 6 current, the second plot
        // means 4 + 1 = 5. In the single view the current output is used.
        if (ui->call_CS_MultipleChannelSelect->isChecked())
            m_contextOutput = m_contextOutput / 4 * 4 + position;
        // The paste's target family, as the overview's context menu sets it.
        if (m_device)
            m_contextProcessorType = m_device->GetDeviceType();
        m_incompatibleFiltersWarned = false;
        showEQCopyPasteDialog();
        return true;
    }
    // The position is relative to the watched tab widget, which secondWidgetTabsRightClickEvent
    // relies on when it maps it to the tab bar.
    if (watched == ui->secondwidgetTabs_2)
        secondWidgetTabsRightClickEvent(mouse->pos());
    else
        emit InsertProcessorMenu(mouse);
    return true;
}

// Makes Tab on the last control of a page jump to the first. The first Tab event on such a
// control, normally the press, arms its wrap and is swallowed, so the focus stays; the next one,
// normally the release, moves the focus. Shift+Tab arrives as another key and is left to Qt.
bool ZynProcessorSettings::HandleFocusKey(QKeyEvent* event, QObject* watched)
{
    if (watched == ui->snapShotTable && event->key() == Qt::Key_Control) {
        m_snapshotCtrlHeld = event->type() == QEvent::KeyPress;
        return false;
    }
    if (event->key() != Qt::Key_Tab)
        return false;

    struct Wrap
    {
        QWidget* control;
        // Whether this row may arm its flag for the current processor type. The two shapeFreq rows
        // share flag 2 and the same target, and just one of them is armable at a time.
        bool armable;
        QWidget* target;
        std::size_t flag;
        // Such a wrap fires only while the focus is on the widget it was armed from and no other
        // flag of this sort is set. The others fire on the next Tab event whatever has the focus.
        bool byName;
    };
    // The Beam 1 Processing wrap ends on a label, which takes no focus: the
    // page's first control takes it.
    const Wrap wraps[] = {
        { ui->call_CS_AtmosCorrectionFeet, true, ui->secondwidgetTabs_2, 0, true },
        { ui->gainValue10, true, ui->parameter10EnabledButton, 1, true },
        { ui->shapeFreq3, IsMarrickType(), ui->velformEqualizationEnabled, 2, true },
        { ui->shapeFreq4, !IsMarrickType(), ui->velformEqualizationEnabled, 2, true },
        { ui->doubleSpinBox_17, true, ui->pushButton_17, 3, true },
        { ui->doubleSpinBox_3, true, ui->pushButton, 4, true },
        { ui->LMBCQ, true, ui->LMBCEnableBtn, 5, true },
        { ui->beamMasterGain, true, ui->beamMasterMute, 6, false },
        { ui->beamGainValue5, IsVeskType(), ui->beam_channel_gain, 7, false },
    };
    const QWidget* focus = QApplication::focusWidget();
    const QString focusName = focus ? focus->objectName() : QString();
    const auto nameWrapsArmed = [this, &wraps](std::size_t except) {
        for (const Wrap& wrap : wraps) {
            if (wrap.byName && wrap.flag != except && m_tabWraps[wrap.flag])
                return true;
        }
        return false;
    };

    // Armed wraps have to be tried before arming. In the other order the release would arm the
    // same control again and the focus would never move.
    for (const Wrap& wrap : wraps) {
        if (!m_tabWraps[wrap.flag])
            continue;
        if (wrap.byName && (focusName != m_tabWrapWidget || nameWrapsArmed(wrap.flag)))
            continue;
        m_tabWraps[wrap.flag] = false;
        wrap.target->setFocus(Qt::OtherFocusReason);
        return true;
    }
    for (const Wrap& wrap : wraps) {
        if (watched != wrap.control || !wrap.armable)
            continue;
        m_tabWrapWidget = focusName;
        // Arming forgets earlier by-name wraps that never fired, since a leftover one would block
        // the new one in nameWrapsArmed.
        for (const Wrap& other : wraps) {
            if (other.byName)
                m_tabWraps[other.flag] = false;
        }
        // Flag 6 comes earlier in the table, so if it were still set it would fire in place of 7.
        if (wrap.flag == 7)
            m_tabWraps[6] = false;
        m_tabWraps[wrap.flag] = true;
        return true;
    }
    return false;
}

// Column 0 opens the dialog for the whole channel, column 1 the one for its EQ; other columns just
// record the row as context output. An invalid index has row -1 and stops at the range test.
void ZynProcessorSettings::deviceTableRightClickEvent(const QModelIndex& index)
{
    const int row = index.row();
    m_contextOutput = row;
    m_incompatibleFiltersWarned = false;
    if (!m_device)
        return;
    m_contextProcessorType = m_device->GetDeviceType();
    if (row < 0 || row > 15)
        return;
    if (index.column() == 0) {
        Ui_ZynChannelClipboardOptions* dialog = m_channelClipboardDialog->ui;
        m_channelClipboardDialog->show();
        m_resetWholeChannel = true;
        dialog->copyButton->setText(QStringLiteral("Copy Output Channel %1").arg(row + 1));
        // Nothing to paste before a channel was copied.
        dialog->pasteButton->setEnabled(m_channelClipboardOutput != nullptr);
        // secondWidgetTabsRightClickEvent hides these two buttons in the same dialog, so they have
        // to be shown again here.
        dialog->copyButton->show();
        dialog->pasteButton->show();
        PrepareChannelClipboardDialog(row);
    } else if (index.column() == 1) {
        showEQCopyPasteDialog();
    }
}

// Offers the channel dialog for a single tab, without copy and paste. A point of exactly (0, 0) is
// null to Qt and is ignored.
void ZynProcessorSettings::secondWidgetTabsRightClickEvent(const QPoint& position)
{
    if (position.isNull())
        return;
    Ui_ZynChannelClipboardOptions* dialog = m_channelClipboardDialog->ui;
    PrepareChannelClipboardDialog(CurrentOutputIndex());
    dialog->copyButton->hide();
    dialog->pasteButton->hide();
    QTabBar* bar = ui->secondwidgetTabs_2->tabBar();
    // tabAt expects coordinates of the bar and returns -1 beside the tabs, in which case the
    // dialog is not shown.
    m_resetTabIndex = bar->tabAt(bar->mapFrom(ui->secondwidgetTabs_2, position));
    if (m_resetTabIndex < 0)
        return;
    m_channelClipboardDialog->show();
    m_resetWholeChannel = false;
    // Back through RecallEventFilter when the dialog goes.
    removeEventFilter(this);
    // Has to follow PrepareChannelClipboardDialog, which writes "Output Channel" and the number
    // into the same label.
    dialog->SettingLabel->setText(bar->tabText(m_resetTabIndex));
}

// Fills the labels shared by both uses of the dialog. The output counts from 0 and is shown from
// 1, so 3 reads "Output Channel 4". Without a device the old texts stay.
void ZynProcessorSettings::PrepareChannelClipboardDialog(int output)
{
    if (!m_device)
        return;
    Ui_ZynChannelClipboardOptions* dialog = m_channelClipboardDialog->ui;
    const ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    dialog->OutputChannelLabel->setText(settings ? settings->GetLabel() : QString());
    dialog->ChannelLabel->setText(QString::number(output + 1));
    dialog->SigProcLabel->setText(m_device->GetDeviceName());
    dialog->SettingLabel->setText(QStringLiteral("Output Channel %1").arg(output + 1));
}
