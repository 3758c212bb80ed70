/*
 * Builds the processor settings window, keeps its list of processor names and brings the form in
 * line with the active project. The constructor gathers the form's widgets into arrays, gives them
 * ranges and index properties and connects them, in that order. Adding, selecting, renaming and
 * removing work on the name list, while m_device holds the processor on show and may be null.
 * RefreshFromProject() copies the project's channel panel into the controls first and then rereads
 * the processor and its selected output. The destructor cuts the connections before it deletes
 * anything.
 */
#include "dialogs/processors/ZynProcessorSettings.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "dialogs/processors/ZynArrayCorrectionTab.h"
#include "dialogs/processors/ZynBeamPreview.h"
#include "dialogs/processors/ZynChannelClipboardOptions.h"
#include "dialogs/processors/ZynDelayIntegrationPopUp.h"
#include "dialogs/processors/ZynLowMidBeamTab.h"
#include "dialogs/processors/ZynPlotClipboardOptions.h"
#include "dialogs/processors/ZynProcessorFamilies.h"
#include "dialogs/processors/ZynSaveOutputChannels.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "main/ZynRename.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputControlRanges.h"
#include "processors/network/ZynAldrenNode.h"
#include "style/ZynStyle.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynLowMidBeamTab.h"
#include "ui_ZynProcessorSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <initializer_list>

namespace {

// Stamps each widget with its position in the array plus `first`, so that a handler shared by the
// whole array can read which one sent the signal. With `first` at 1 the 14 all-pass enable buttons
// carry 1 to 14, while their frequency boxes carry 0 to 13.
template <typename Widget, std::size_t N>
void setIndexProperty(const std::array<Widget*, N>& widgets, const char* property, int first = 0)
{
    for (std::size_t i = 0; i < N; ++i)
        widgets[i]->setProperty(property, int(i) + first);
}

// A step of 0.0 keeps the step the box already has, and `centred` false keeps its alignment;
// neither can be reset through this function.
void setBox(ZynDoubleSpinBox* box, int decimals, double step = 0.0, bool centred = false)
{
    box->setDecimals(decimals);
    if (step > 0.0)
        box->setSingleStep(step);
    if (centred)
        box->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void setBox(ZynDoubleSpinBox* box, double minimum, double maximum, int decimals, double step, bool centred)
{
    box->setRange(minimum, maximum);
    setBox(box, decimals, step, centred);
}

// Labels and buttons the form gives a width in pixels, fixed or placed
// without a layout, are made as wide as their texts need in the fonts they
// are drawn in.
void WidenFixedTexts(QWidget* form)
{
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(widget);
        auto* button = qobject_cast<QPushButton*>(widget);
        // Labels that wrap can grow in height, and labels that show a pixmap have no text to fit,
        // so both are passed over. A button counts as soon as it has a text.
        const bool text = (label && !label->text().isEmpty() && !label->wordWrap()
                              && label->pixmap(Qt::ReturnByValue).isNull())
            || (button && !button->text().isEmpty());
        if (!text)
            continue;
        const int needed = widget->sizeHint().width();
        // Without a layout on the parent nothing else sets the size, so the widget is resized
        // directly and never shrunk. Inside a layout, a fixed width shows as a maximum not above
        // the minimum: 80/80 with a need of 95 becomes fixed at 95, while 80/200 is left to the
        // layout.
        if (!widget->parentWidget()->layout()) {
            if (needed > widget->width())
                widget->resize(needed, widget->height());
        } else if (widget->maximumWidth() <= widget->minimumWidth() && needed > widget->minimumWidth()) {
            widget->setFixedWidth(needed);
        }
    }
}

} // namespace

ZynProcessorSettings::ZynProcessorSettings(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynProcessorSettings)
{
    // Queued connections and signal spies carry these by value.
    qRegisterMetaType<ZYN_CHANNEL_SETTINGS>("ZYN_CHANNEL_SETTINGS");
    qRegisterMetaType<ZYN_BEAM_TYPE>("ZYN_BEAM_TYPE");
    qRegisterMetaType<QVector<float>>("QVector<float>");
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_GENERAL, QStringLiteral("Processor settings Initializing..."));
    setObjectName(QStringLiteral("ZynProcessorSettings"));
    ui->setupUi(this);
    installEventFilter(this);

    for (QComboBox* combo :
        std::initializer_list<QComboBox*> { ui->deviceNameComboBox, ui->call_CS_DelayTime, ui->BeamDelayTime,
            ui->BeamDelayTime2, ui->call_CS_HighPass, ui->call_CS_LowPass, ui->call_CS_AtmosGainFactor,
            ui->shapeSlope1, ui->shapeSlope2, ui->shapeSlope3, ui->shapeSlope4 }) {
        auto* delegate = new ZynComboBoxDelegate;
        delegate->setParent(combo);
        combo->setItemDelegate(delegate);
    }
    ui->PELTO_ClarivexIndicationBtn->setProperty(ZynStyle::BackGroundColorKey, "CheckedButton"_color);
    WidenFixedTexts(this);
    // The processor's type is named whole on a narrow window: the gap
    // before it gives way first, down to the 6 pixels between the others,
    // then the chooser and the buttons, which share the rest up to 160
    // pixels each and keep what they need themselves; the window's contents
    // are as wide as they need (not a width of their own, wider than the
    // page they are on at 1366 x 768).
    ui->horizontalSpacer_207->changeSize(6, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    QHBoxLayout* topRow = ui->horizontalLayout_71;
    for (QWidget* control : std::initializer_list<QWidget*> {
             ui->deviceNameComboBox, ui->renameBtn, ui->deleteProcessorBtn, ui->exportBtn }) {
        const int needed = std::max(control->sizeHint().width(), control->minimumSizeHint().width());
        // The need is capped by the control's own maximum: one that needs 190 pixels but may be
        // 160 wide gets a minimum of 160. Equal stretch factors then share the spare width evenly.
        control->setMinimumWidth(std::min(needed, control->maximumWidth()));
        control->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        topRow->setStretch(topRow->indexOf(control), 1);
    }
    ui->widget_47->setMinimumWidth(0);
    ui->centralwidget->setMinimumWidth(0);
    // The atmospheric row is the widest of the Output Processing frame: on a
    // narrow page its bypass button gives way, down to its text, before the
    // row runs past the frame.
    QPushButton* atmosBypass = ui->call_CS_AtmosCorrectionBypassed;
    atmosBypass->setMinimumWidth(std::min(atmosBypass->sizeHint().width(), atmosBypass->maximumWidth()));
    atmosBypass->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    DisableSnapshotButtons();
    ui->snapShotTable->installEventFilter(this);

    m_delayIntegrationPopUp = new ZynDelayIntegrationPopUp;
    m_arrayCorrectionTab = new ZynArrayCorrectionTab;
    m_lowMidBeamTab = new ZynLowMidBeamTab;
    m_saveOutputChannelsDialog = new ZynSaveOutputChannels;

    // The rename window is a shared instance. This window adds flags to it and closes it, but does
    // not own it, which is why the destructor does not delete it.
    m_renamePopup = ZynRename::GetInstance();
    m_renamePopup->setWindowFlags(m_renamePopup->windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    m_renamePopup->setAttribute(Qt::WA_TranslucentBackground);

    for (ZynPlot* plot : { ui->output1_2, ui->output2_2, ui->output3_2, ui->output4_2 })
        plot->installEventFilter(this);
    ConnectPlotHandles();

    on_deviceNameComboBox_currentIndexChanged(m_initialProcessorIndex);

    m_currentOutputTitle = QStringLiteral("Output 1 ");
    PresentMuteButtons();

    BuildOverviewRows();

    m_singleBeamPreviewPlot = ui->singleBeamPlotPreview;
    m_dualBeamPreviewPlot = ui->dualBeamPlotPreview;
    int plotNumber = 0;
    // The order of this list sets the property: the single-beam preview gets plotNumber 0 and the
    // dual-beam preview 1.
    for (ZynPlot* plot : { m_singleBeamPreviewPlot, m_dualBeamPreviewPlot }) {
        plot->setMinimumHeight(40);
        plot->SetBackgroundColor(QColor(0, 0, 0, 255));
        plot->setProperty("plotNumber", plotNumber++);
        plot->Replot(QPoint(0, 0), QString(), 0, nullptr, 1.0f);
    }
    ConnectBeamPreviewPlots();

    ConnectBeamParametricMutes();
    StylePlots();

    QHeaderView* header = ui->snapShotTable->horizontalHeader();
    header->setDefaultSectionSize(30);
    header->setVisible(true);
    // Columns 0 and 1 keep their 120 and 335 pixels whatever the window's width; column 2 takes up
    // the rest.
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, 120);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->resizeSection(1, 335);
    header->setSectionResizeMode(2, QHeaderView::Stretch);

    ui->deviceConfigTabWidget->setCurrentIndex(0);
    ui->secondwidgetTabs_2->setCurrentIndex(0);
    OnMultipleChannelViewChecked(false);
    HighlightPlotContainer1();

    // The arrays must be filled before the loops below, which call through each pointer without a
    // null check.
    FillWidgetArrays();
    m_beamPreview = new ZynBeamPreview();
    ui->pushButton_16->setText(QStringLiteral("<<<"));

    m_shownOutput = 0;
    // The contents stay hidden while the processor list is empty; AddProcessor() shows them again.
    centralWidget()->hide();
    m_parametricBandCount = 10;

    ConnectDelayIntegration();

    using namespace ZynOutputControlRanges;
    // Each shaping band has frequency limits of its own, read from tables by band index. The loop
    // bound comes from the ranges header and has to agree with the four boxes in m_shapeFreqBoxes.
    for (int i = 0; i < ShapingBandCount; ++i) {
        ZynDoubleSpinBox* box = m_shapeFreqBoxes[i];
        box->setProperty("shapeFreq", i);
        box->setRange(ShapingFrequencyMinimum[i], ShapingFrequencyMaximum[i]);
        box->setAccessibleName(QStringLiteral("shapeFreq"));
        box->setLogStep(true);
        box->setDecimals(1);
        box->installEventFilter(this);
    }
    ConnectShapeFrequencies();

    ConnectEnableButtons();

    for (int i = 0; i < int(m_outputChannelButtons.size()); ++i) {
        QPushButton* button = m_outputChannelButtons[i];
        // The array holds two groups of buttons. Entries 0 to 15 carry their own index; the second
        // group starts again at 0, so entry 17 carries 1, the same output number as entry 1.
        button->setProperty("activeBtnNumber", i < 16 ? i : i - 16);
        button->setCheckable(true);
        connect(button, &QPushButton::clicked, this, &ZynProcessorSettings::OutputChannelBtnClicked);
    }

    setIndexProperty(m_parametricGainBoxes, "ParametricGainBoxNumber");
    setIndexProperty(m_parametricBandwidthBoxes, "ParametricBandWidthNumber");
    setIndexProperty(m_parametricFreqBoxes, "ParametricFreqBoxNum");
    for (int i = 0; i < 10; ++i) {
        // Gain passes a step of 0.0 and so keeps the step the box already has; bandwidth and
        // frequency get steps of their own.
        setBox(m_parametricGainBoxes[i], EqGainMinimum, EqGainMaximum, 1, 0.0, false);
        setBox(m_parametricBandwidthBoxes[i], EqBandwidthMinimum, EqBandwidthMaximum, 2, 0.01, false);
        setBox(m_parametricFreqBoxes[i], EqFrequencyMinimum, EqFrequencyMaximum, 1, 0.1, true);
        m_parametricFreqBoxes[i]->setLogStep(true);
    }

    setIndexProperty(m_allPassFreqBoxes, "AllPassFreqDSBNo");
    setIndexProperty(m_allPassQBoxes, "AllPassQDSBNo");
    setIndexProperty(m_allPassEnableButtons, "AllPassEnableBtnNo", 1);
    setIndexProperty(m_newAllPassFreqBoxes, "AllPassFreqDSBNo");
    setIndexProperty(m_newAllPassQBoxes, "AllPassQDSBNo");
    setIndexProperty(m_newAllPassEnableButtons, "NewAllPassEnableBtnNo");
    // One setup serves both all-pass sets, so the limits of the 14 bands and of the 3 newer ones
    // cannot drift apart.
    const auto allPassBand = [](ZynDoubleSpinBox* frequency, ZynDoubleSpinBox* q) {
        setBox(frequency, AllPassFrequencyMinimum, AllPassFrequencyMaximum, 1, 0.0, false);
        frequency->setLogStep(true);
        setBox(q, AllPassQMinimum, AllPassQMaximum, 2, 0.01, true);
    };
    for (int i = 0; i < 14; ++i)
        allPassBand(m_allPassFreqBoxes[i], m_allPassQBoxes[i]);
    // The newer set has four enable buttons but only three frequency and Q boxes, so the index of
    // the last button, 3, must not be used on the box arrays.
    for (int i = 0; i < 3; ++i)
        allPassBand(m_newAllPassFreqBoxes[i], m_newAllPassQBoxes[i]);

    setIndexProperty(m_shapeGainBoxes, "ShapeGainBoxNum");
    for (ZynDoubleSpinBox* box : m_shapeGainBoxes) {
        box->setRange(ShapingGainMinimum, ShapingGainMaximum);
        box->setSingleStep(0.1);
    }
    setIndexProperty(m_shapeSlopeCombos, "ShapeSlopeBoxNum");
    setIndexProperty(m_parametricEnableButtons, "EnableBtnNumber");
    setIndexProperty(m_beamAngleBoxes, "BeamControlAngleNo");
    setIndexProperty(m_beamSpreadBoxes, "BeamControlSpreadNo");
    setIndexProperty(m_beamParametricEnableButtons, "EnableBeamBtnNumber");
    setIndexProperty(m_beamParametricGainBoxes, "ParametricBeamGainBoxNumber");
    setIndexProperty(m_beamParametricBandwidthBoxes, "ParametricBeamBandWidthNumber");
    setIndexProperty(m_beamParametricFreqBoxes, "ParametricBeamFreqBoxNum");
    for (int i = 0; i < 5; ++i) {
        setBox(m_beamParametricGainBoxes[i], EqGainMinimum, EqGainMaximum, 1, 0.0, false);
        setBox(m_beamParametricBandwidthBoxes[i], EqBandwidthMinimum, EqBandwidthMaximum, 2, 0.01, false);
        setBox(m_beamParametricFreqBoxes[i], EqFrequencyMinimum, EqFrequencyMaximum, 1, 0.1, true);
        m_beamParametricFreqBoxes[i]->setLogStep(true);
    }
    ConnectBands();

    for (ZynDoubleSpinBox* box : m_parametricFreqBoxes)
        box->installEventFilter(this);
    for (ZynDoubleSpinBox* box : m_shapeFreqBoxes)
        box->installEventFilter(this);
    for (ZynDoubleSpinBox* box : m_allPassFreqBoxes)
        box->installEventFilter(this);

    SetLimits();
    ConnectSingleControls();

    // Adding the inner widget to this layout makes it a child of the widget that carries the
    // layout, so from here on it sits in this window's widget tree and no longer in that of the
    // tab object that created it.
    ui->extraTabLayout->addWidget(m_lowMidBeamTab->ui->lowMidBeamWidget);
    ui->deviceConfigTabWidget->setCurrentIndex(0);

    repaint();
    m_lowMidBeamTab->ui->lowMidBeamWidget->show();

    m_userDataDirectory = ZynUISettings::GetInstance()->GetUserDataDirectory();
    m_patchListWidth = 723;
    m_currentOutput = 0;
    m_reselectCurrentOutput = false;
    m_currentSnapshotRow = -1;

    const QString constructing = QStringLiteral("constructing");
    // The three unit handlers are called directly instead of through a change in the combo boxes,
    // so each runs once here whatever entry its box shows.
    on_call_CS_DelayTime_currentIndexChanged(constructing);
    on_BeamDelayTime_currentIndexChanged(constructing);
    on_BeamDelayTime2_currentIndexChanged(constructing);

    ui->PELTO_IndicationLabel->hide();
    ui->PELTO_ClarivexIndicationBtn->hide();
    m_singleBeamSelected = false;
    m_topSplitSelected = false;
    m_bottomSplitSelected = false;

    // Both dialogs have this window as parent, yet the destructor deletes them itself. That causes
    // no second deletion, because a deleted child takes itself out of its parent's list.
    m_channelClipboardDialog = new ZynChannelClipboardOptions(this);
    m_plotClipboardDialog = new ZynPlotClipboardOptions(this);
    ConnectClipboardDialogs();

    ui->deviceTable->installEventFilter(this);
    ui->deviceTable->setContextMenuPolicy(Qt::NoContextMenu);
    ConnectDeviceTable();
    ui->secondwidgetTabs_2->installEventFilter(this);

    m_channelClipboardOutput.Clear();
    m_eqClipboardOutput.Clear();
    m_lmbcChangeFromCode = false;

    for (ZynDoubleSpinBox* box :
        { ui->singleBeamAngle, ui->singleBeamSpread, ui->lowerBeamAngle, ui->lowerBeamSpread }) {
        box->setDecimals(0);
        box->show();
    }
    m_aldrenNode = nullptr;
    // With this off, the Tab key leaves the table for the next control in the tab order instead of
    // walking through its cells.
    ui->deviceTable->setTabKeyNavigation(false);

    FillOutputTabIndices();
    SetupTabOrder();

    ConnectBeamMutesAndProject();
}

// Connections go first, then the table rows, the form holder, the helper windows and last the
// widgets of the overview rows. `ui` is null from the middle on, so nothing called after that
// point may read the form.
ZynProcessorSettings::~ZynProcessorSettings()
{
    // Nothing may reach a slot while the form goes: children emit while Qt
    // deletes them.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // These helpers were created without a parent, so findChildren() above does not list them and
    // they need a disconnect of their own.
    for (QObject* helper : std::initializer_list<QObject*> {
             m_delayIntegrationPopUp, m_arrayCorrectionTab, m_lowMidBeamTab, m_saveOutputChannelsDialog })
        helper->disconnect(this);
    // The null slot argument drops whatever this window has connected to the signal, so the method
    // names need not be repeated here. The test allows for a project manager that no longer
    // exists.
    if (ZynProjectManager* manager = ZynProjectManager::GetInstance())
        disconnect(manager, &ZynProjectManager::activeProjectChanged, this, nullptr);

    // The overview table lets go of the row cells before they are deleted
    // below: it would lay out the deleted cells again while the window closes.
    ui->deviceTable->setRowCount(0);
    // This frees only the object that holds the pointers. The form's widgets are children of this
    // window and are deleted by Qt's base class after this body has ended.
    delete ui;
    ui = nullptr;
    m_beamPreview->Release();
    delete m_beamPreview;
    m_beamPreview = nullptr;
    delete m_delayIntegrationPopUp;
    m_delayIntegrationPopUp = nullptr;
    delete m_arrayCorrectionTab;
    m_arrayCorrectionTab = nullptr;
    delete m_lowMidBeamTab;
    m_lowMidBeamTab = nullptr;
    delete m_saveOutputChannelsDialog;
    m_saveOutputChannelsDialog = nullptr;
    m_aldrenNode = nullptr;
    delete m_channelClipboardDialog;
    m_channelClipboardDialog = nullptr;
    delete m_plotClipboardDialog;
    m_plotClipboardDialog = nullptr;
    for (int row = 0; row < 16; ++row) {
        delete m_eqEnableButtons[row];
        delete m_editButtons[row];
        delete m_polarityButtons[row];
        delete m_muteButtons[row];
        delete m_delayIntegrationButtons[row];
        delete m_delaySpinBoxes[row];
        delete m_delayUnitLabels[row];
        delete m_gainSpinBoxes[row];
        delete m_outputNameEdits[row];
        delete m_overviewPlots[row];
        // A frame deletes its children and the layout installed on it. The row's widgets and then
        // its layouts therefore go before the frames; the other way round, the pointers here would
        // already dangle when they are deleted.
        for (OverviewCell& cell : m_overviewCells[row])
            delete cell.layout;
        for (OverviewCell& cell : m_overviewCells[row])
            delete cell.frame;
        m_overviewCells[row] = {};
    }
    m_eqEnableButtons = {};
    m_editButtons = {};
    m_polarityButtons = {};
    m_muteButtons = {};
    m_delayIntegrationButtons = {};
    m_delaySpinBoxes = {};
    m_delayUnitLabels = {};
    m_gainSpinBoxes = {};
    m_outputNameEdits = {};
    m_overviewPlots = {};
}

// Puts the form's widgets into band order: the position in a list becomes the band index that
// setIndexProperty() stamps on the widget. Object names do not follow that order; the eighth
// parametric frequency box is G_sliderDoubleSpinBox_14 and the ninth is G_sliderDoubleSpinBox_13.
// Sorting a list by name would tie controls to the wrong bands.
void ZynProcessorSettings::FillWidgetArrays()
{
    m_outputChannelButtons = { ui->outputProcessingChannel1, ui->outputProcessingChannel2,
        ui->outputProcessingChannel3, ui->outputProcessingChannel4, ui->outputProcessingChannel5,
        ui->outputProcessingChannel6, ui->outputProcessingChannel7, ui->outputProcessingChannel8,
        ui->outputProcessingChannel9, ui->outputProcessingChannel10, ui->outputProcessingChannel11,
        ui->outputProcessingChannel12, ui->outputProcessingChannel13, ui->outputProcessingChannel14,
        ui->outputProcessingChannel15, ui->outputProcessingChannel16, ui->outputProcessingChannel1_2,
        ui->outputProcessingChannel2_2, ui->outputProcessingChannel3_2 };
    m_parametricEnableButtons = { ui->parameter1EnabledButton, ui->parameter2EnabledButton,
        ui->parameter3EnabledButton, ui->parameter4EnabledButton, ui->parameter5EnabledButton,
        ui->parameter6EnabledButton, ui->parameter7EnabledButton, ui->parameter8EnabledButton,
        ui->parameter9EnabledButton, ui->parameter10EnabledButton };
    m_parametricFreqBoxes = { ui->G_sliderDoubleSpinBox_1, ui->G_sliderDoubleSpinBox_02,
        ui->G_sliderDoubleSpinBox_3, ui->G_sliderDoubleSpinBox_4, ui->G_sliderDoubleSpinBox_5,
        ui->G_sliderDoubleSpinBox_11, ui->G_sliderDoubleSpinBox_12, ui->G_sliderDoubleSpinBox_14,
        ui->G_sliderDoubleSpinBox_13, ui->G_sliderDoubleSpinBox_15 };
    m_parametricBandwidthBoxes = { ui->bandwidthValue1, ui->bandwidthValue2, ui->bandwidthValue3,
        ui->bandwidthValue4, ui->bandwidthValue5, ui->bandwidthValue6, ui->bandwidthValue7,
        ui->bandwidthValue8, ui->bandwidthValue9, ui->bandwidthValue10 };
    m_parametricGainBoxes = { ui->gainValue1, ui->gainValue2, ui->gainValue3, ui->gainValue4, ui->gainValue5,
        ui->gainValue6, ui->gainValue7, ui->gainValue8, ui->gainValue9, ui->gainValue10 };
    m_beamParametricEnableButtons = { ui->beamParameter1EnabledButton_4, ui->beamParameter2EnabledButton_4,
        ui->beamParameter3EnabledButton_4, ui->beamParameter4EnabledButton_4,
        ui->beamParameter5EnabledButton_4 };
    m_beamParametricFreqBoxes = { ui->G_sliderBeamDoubleSpinBox_1, ui->G_sliderBeamDoubleSpinBox_02,
        ui->G_sliderBeamDoubleSpinBox_3, ui->G_sliderBeamDoubleSpinBox_4, ui->G_sliderBeamDoubleSpinBox_5 };
    m_beamParametricBandwidthBoxes = { ui->beamBandwidthValue1, ui->beamBandwidthValue2,
        ui->beamBandwidthValue3, ui->beamBandwidthValue4, ui->beamBandwidthValue5 };
    m_beamParametricGainBoxes = { ui->beamGainValue1, ui->beamGainValue2, ui->beamGainValue3,
        ui->beamGainValue4, ui->beamGainValue5 };
    // The three all-pass lists run in parallel, and one index means one band in each. Index 1, for
    // example, joins pushButton_14, G_sliderDoubleSpinBox_44 and doubleSpinBox_14, so an entry
    // moved in one list has to move in the other two.
    m_allPassEnableButtons = { ui->pushButton, ui->pushButton_14, ui->pushButton_15, ui->pushButton_13,
        ui->pushButton_12, ui->pushButton_11, ui->pushButton_10, ui->pushButton_9, ui->pushButton_8,
        ui->pushButton_7, ui->pushButton_6, ui->pushButton_5, ui->pushButton_4, ui->pushButton_3 };
    m_allPassFreqBoxes = { ui->G_sliderDoubleSpinBox_31, ui->G_sliderDoubleSpinBox_44,
        ui->G_sliderDoubleSpinBox_45, ui->G_sliderDoubleSpinBox_43, ui->G_sliderDoubleSpinBox_42,
        ui->G_sliderDoubleSpinBox_41, ui->G_sliderDoubleSpinBox_40, ui->G_sliderDoubleSpinBox_39,
        ui->G_sliderDoubleSpinBox_38, ui->G_sliderDoubleSpinBox_37, ui->G_sliderDoubleSpinBox_36,
        ui->G_sliderDoubleSpinBox_35, ui->G_sliderDoubleSpinBox_34, ui->G_sliderDoubleSpinBox_33 };
    m_allPassQBoxes = { ui->doubleSpinBox, ui->doubleSpinBox_14, ui->doubleSpinBox_15, ui->doubleSpinBox_13,
        ui->doubleSpinBox_12, ui->doubleSpinBox_11, ui->doubleSpinBox_10, ui->doubleSpinBox_9,
        ui->doubleSpinBox_8, ui->doubleSpinBox_7, ui->doubleSpinBox_6, ui->doubleSpinBox_5,
        ui->doubleSpinBox_4, ui->doubleSpinBox_3 };
    m_newAllPassEnableButtons
        = { ui->pushButton_16, ui->pushButton_17, ui->pushButton_18, ui->pushButton_19 };
    m_newAllPassFreqBoxes
        = { ui->G_sliderDoubleSpinBox_32, ui->G_sliderDoubleSpinBox_46, ui->G_sliderDoubleSpinBox_47 };
    m_newAllPassQBoxes = { ui->doubleSpinBox_2, ui->doubleSpinBox_16, ui->doubleSpinBox_17 };
    // Five gain boxes stand beside four frequency boxes and four slope lists, so index 4 is valid
    // for a gain but out of range for the other two.
    m_shapeGainBoxes = { ui->shapeGain1, ui->shapeGain2, ui->shapeGain3, ui->shapeGain4, ui->shapeGain5 };
    m_shapeFreqBoxes = { ui->shapeFreq1, ui->shapeFreq2, ui->shapeFreq3, ui->shapeFreq4 };
    m_shapeSlopeCombos = { ui->shapeSlope1, ui->shapeSlope2, ui->shapeSlope3, ui->shapeSlope4 };
    // Index 0 is the single beam and index 1 the lower beam, for the angle and the spread alike.
    m_beamAngleBoxes = { ui->singleBeamAngle, ui->lowerBeamAngle };
    m_beamSpreadBoxes = { ui->singleBeamSpread, ui->lowerBeamSpread };
}

// Sets the limits of the controls that belong to no band array. New limits can clamp a value, and
// two boxes get a start value here, both of which emit change signals; the constructor therefore
// calls this before ConnectSingleControls().
void ZynProcessorSettings::SetLimits()
{
    for (ZynDoubleSpinBox* box : { ui->call_CS_Gain, ui->beam_channel_gain, ui->beam_channel_gain_2 })
        setBox(box, ZynOutputControlRanges::GainMinimum, ZynOutputControlRanges::GainMaximum, 1, 0.1, true);
    // With 0.0 as its maximum, the beam master can lower the level but never raise it.
    setBox(ui->beamMasterGain, -59.9, 0.0, 1, 0.1, true);
    for (ZynDoubleSpinBox* box : { ui->beam_channel_delay, ui->beam_channel_delay_2 })
        setBox(box, 0.0, 24000.0, 2, 0.01, true);
    setBox(ui->call_CS_Delay, 0.0, 192000.0, 2, 0.01, true);
    setBox(ui->call_CS_HighPassFrequency, ZynOutputControlRanges::HighPassMinimum,
        ZynOutputControlRanges::HighPassMaximum, 1, 0.1, true);
    ui->call_CS_HighPassFrequency->installEventFilter(this);
    setBox(ui->call_CS_LowPassFrequency, ZynOutputControlRanges::LowPassMinimum,
        ZynOutputControlRanges::LowPassMaximum, 1, 0.1, true);
    ui->channelName_LineEdit->setMaxLength(ZynOutputControlRanges::NameLength);
    ui->call_CS_LowPassFrequency->installEventFilter(this);
    setBox(ui->LMBCFreq, ZynOutputControlRanges::AllPassFrequencyMinimum,
        ZynOutputControlRanges::AllPassFrequencyMaximum, 1, 0.1, false);
    ui->LMBCFreq->setValue(2.0);
    ui->LMBCFreq->installEventFilter(this);
    setBox(ui->LMBCQ, ZynOutputControlRanges::AllPassQMinimum, ZynOutputControlRanges::AllPassQMaximum, 2,
        0.01, true);
    ui->LMBCQ->setValue(2.0);
    setBox(ui->call_CS_AtmosCorrectionMeters, ZynOutputControlRanges::AtmosDistanceMinimum,
        ZynOutputControlRanges::AtmosDistanceMaximum, 1, 0.1, false);
    setBox(ui->call_CS_AtmosCorrectionFeet, 0.0, 492.06, 2, 1.0, false);
}

// Maps tab titles to page indices. A lookup needs the exact spelling: "Low-Mid(APF)" has no space
// before the bracket, while "Product Int (APF)" has one.
void ZynProcessorSettings::FillOutputTabIndices()
{
    m_outputTabIndices = { { QStringLiteral("Channel Settings"), 0 }, { QStringLiteral("Parametric"), 1 },
        { QStringLiteral("Velform"), 2 }, { QStringLiteral("Product Int (APF)"), 3 },
        { QStringLiteral("Low-Mid(APF)"), 4 }, { QStringLiteral("All Pass"), 5 },
        { QStringLiteral("Clarivex"), 6 } };
}

void ZynProcessorSettings::StylePlots()
{
    for (ZynPlot* plot : { ui->output1_2, ui->output2_2, ui->output3_2, ui->output4_2, ui->beamOutput_1,
             ui->beamOutput_2, ui->singleBeamPlotPreview }) {
        plot->SetBackgroundColor(QColor(0, 0, 0, 255));
        for (PlotAxes axis : { PLOT_AXIS_BOTTOM, PLOT_AXIS_LEFT }) {
            plot->GetAxis(axis)->SetTextColor(Qt::white);
            plot->GetAxis(axis)->SetGridColor(QColor(85, 85, 85));
        }
    }
}

void ZynProcessorSettings::DisableSnapshotButtons()
{
    for (QPushButton* button : { ui->recallBtn, ui->updateBtn, ui->deleteBtn })
        button->setEnabled(false);
}

// Restyles all four containers on each call, so the previous highlight goes away without being
// remembered. An index outside 0 to 3 leaves none highlighted.
void ZynProcessorSettings::HighlightPlotContainer(int container)
{
    const QList<QWidget*> containers { ui->op1Container_2, ui->op2Container_2, ui->op3Container_2,
        ui->op4Container_2 };
    for (int i = 0; i < containers.size(); ++i)
        containers[i]->setStyleSheet(
            i == container ? QStringLiteral("background:#333333;") : QStringLiteral("background:none;"));
}

// The numbered variants count from 1 and the index from 0, so HighlightPlotContainer4() passes 3.
void ZynProcessorSettings::HighlightPlotContainer1()
{
    HighlightPlotContainer(0);
}

void ZynProcessorSettings::HighlightPlotContainer2()
{
    HighlightPlotContainer(1);
}

void ZynProcessorSettings::HighlightPlotContainer3()
{
    HighlightPlotContainer(2);
}

void ZynProcessorSettings::HighlightPlotContainer4()
{
    HighlightPlotContainer(3);
}

void ZynProcessorSettings::RepaintOutputPlots()
{
    if (!ui->call_CS_MultipleChannelSelect->isChecked()) {
        ui->output1_2->repaint();
        return;
    }
    for (ZynPlot* plot : { ui->output2_2, ui->output3_2, ui->output4_2 })
        plot->repaint();
}

// Takes the state from the three buttons themselves and not from the processor, so the buttons
// have to be set before this is called.
void ZynProcessorSettings::PresentMuteButtons()
{
    ShowMuteState(ui->call_CS_Mute->isChecked());
    ShowBeamMuteState(ui->beamParametricMute->isChecked());
    ShowBeamMasterMuteState(ui->beamMasterMute->isChecked());
}

namespace {

// Returns -1 when the name is not listed, which callers test for. Upper and lower case count as
// different, so "Amp 1" does not find "amp 1".
int findProcessorEntry(const QComboBox* list, const QString& name)
{
    return list->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

// Names are the keys of the list, so a name already listed is not added again, and `select` then
// has no effect either. With `select` false the selection stays where it is, except that a first
// entry becomes the current one.
void ZynProcessorSettings::AddProcessor(const QString& name, bool select)
{
    if (centralWidget()->isHidden())
        centralWidget()->show();
    QComboBox* list = ui->deviceNameComboBox;
    if (findProcessorEntry(list, name) >= 0)
        return;
    list->addItem(QIcon(), name);
    if (select || list->count() == 1)
        list->setCurrentIndex(list->count() - 1);
}

// Does nothing without a processor. Otherwise it resets the current output, the title and both
// groups of channel buttons together, so that they agree before the output is shown.
void ZynProcessorSettings::ShowFirstOutput()
{
    if (!m_device)
        return;
    // A processor just listed opens on its first output, not on the one the
    // previous processor showed; the output page re-entry keeps it.
    m_currentOutput = 0;
    m_currentOutputTitle = QStringLiteral("Output 1");
    // The buttons first: the four-plot view finds its group from them.
    ResetChannelButtons();
    ui->outputProcessingChannel1->setChecked(true);
    ui->outputProcessingChannel1_2->setChecked(true);
    ShowOutput(0, false);
    // Runs over outputs 0 to 7 on a "Marrick 408" and over 0 to 15 on the other types.
    for (int output = 0; output < ZynProcessorFamilies::WalkedOutputCount(m_device->GetDeviceType());
         ++output)
        ApplyParametricValues(output);
}

// Returns true when the named processor is the one shown. A name that is already current counts as
// success at once, with no redraw and no look at m_device; a name not in the list changes nothing
// and returns false.
bool ZynProcessorSettings::SelectProcessor(const QString& name)
{
    QComboBox* list = ui->deviceNameComboBox;
    if (list->currentText() == name)
        return true;
    const int entry = findProcessorEntry(list, name);
    if (entry < 0)
        return false;
    // The combo box reports the new index before this call returns, so the list's change handler
    // has run by the time m_device is tested.
    list->setCurrentIndex(entry);
    // A listed name the project does not hold leaves nothing to show.
    if (!m_device)
        return false;
    ShowSelectedProcessor();
    return true;
}

// Updates every overview plot, whatever number of outputs the processor has, and closes the rename
// popup, which would otherwise stay open over a different processor.
void ZynProcessorSettings::ShowSelectedProcessor()
{
    for (int output = 0; output < int(m_overviewPlots.size()); ++output)
        UpdateChannelPlot(output);
    if (m_renamePopup)
        m_renamePopup->close();
}

// Changes the entry's text in the list and leaves the project untouched. An unknown old name is
// ignored. Renaming an entry that is not current also selects it: with A shown, renaming B to C
// ends with C shown.
void ZynProcessorSettings::RenameProcessor(const QString& newName, const QString& oldName)
{
    QComboBox* list = ui->deviceNameComboBox;
    const int entry = findProcessorEntry(list, oldName);
    if (entry < 0)
        return;
    list->setItemText(entry, newName);
    // For the current entry the combo box already returns the new text here. The processor on show
    // is the same one, so nothing has to be selected or redrawn.
    if (list->currentText() == newName)
        return;
    const int renamed = findProcessorEntry(list, newName);
    if (renamed < 0)
        return;
    list->setCurrentIndex(renamed);
    if (m_device)
        ShowSelectedProcessor();
}

// Takes the entry out of the list only and returns false when the name is not there.
bool ZynProcessorSettings::RemoveProcessor(const QString& name)
{
    QComboBox* list = ui->deviceNameComboBox;
    const int entry = findProcessorEntry(list, name);
    if (entry < 0)
        return false;
    // The link of the shown processor goes with it; the switch below binds
    // the next one's.
    if (entry == list->currentIndex())
        m_aldrenNode = nullptr;
    // Removing the current entry makes the combo box move to a neighbour and report the change
    // within this call. Clearing the link after it instead of before would wipe out the one just
    // bound for the neighbour.
    list->removeItem(entry);
    if (list->count() == 0)
        centralWidget()->hide();
    return true;
}

// Both pointers are cleared before the list, because emptying it reports an index change, and a
// handler that runs then must not find the processor of a list that is going away.
void ZynProcessorSettings::ClearProcessors()
{
    m_device = nullptr;
    m_aldrenNode = nullptr;
    ui->deviceNameComboBox->clear();
}

// Loads the project's stored channel panel into the controls, then rereads the processor, whose
// selected output is shown last and so has the final say. setChecked() emits no clicked signal, so
// click handlers stay quiet and the Show...State() calls bring the looks in line instead. Without
// an active project the form is left as it is.
void ZynProcessorSettings::RefreshFromProject()
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project)
        return;
    const ZynChannelSettingsPanel& panel = project->GetChannelSettingsPanel();
    ui->channelName_LineEdit->setText(panel.label);
    ui->call_CS_Polarity->setChecked(panel.polarity);
    ShowPolarityState(panel.polarity);
    {
        // Each blocker lasts until its closing brace, so it silences its own box for this one
        // assignment and signals work again right after.
        const QSignalBlocker gain(ui->call_CS_Gain);
        ui->call_CS_Gain->setValue(panel.gain);
    }
    {
        const QSignalBlocker delay(ui->call_CS_Delay);
        ui->call_CS_Delay->setValue(panel.delay);
    }
    // Not blocked: the unit handler follows a changed unit.
    ui->call_CS_DelayTime->setCurrentText(panel.delayUnit);
    ui->call_CS_MultipleChannelSelect->setChecked(panel.multipleChannel);
    ui->call_CS_DelayIntegration->setText(panel.delayIntegration);
    // The stored text doubles as the state. Only the exact text "OFF" leaves this button
    // unchecked, while the settings button further down is unchecked for "Edit" in any mix of
    // upper and lower case.
    ui->call_CS_DelayIntegration->setChecked(panel.delayIntegration != QLatin1String("OFF"));
    ui->settingBtn->setText(panel.settingsText);
    ui->settingBtn->setChecked(panel.settingsText.compare(QLatin1String("Edit"), Qt::CaseInsensitive) != 0);
    ui->call_CS_ParametricEnabled->setChecked(panel.parametric);
    ui->beamParametricParametricEnabledButton_2->setChecked(panel.parametric);
    ShowBeamParametricState(panel.parametric);
    ShowParametricState(panel.parametric);
    ui->call_CS_allPassEnabled->setChecked(panel.allPass);
    SettingAllPassUIBtns(panel.allPass);
    // Unlike its neighbours, this look follows the button's own checked state and not a value of
    // the panel.
    ShowApfState(ui->APFEnabledButton->isChecked());
    ui->call_CS_Mute->setChecked(panel.mute);
    ShowMuteState(panel.mute);
    ui->call_CS_VelformEnabled->setChecked(panel.velform);
    const QString velformText
        = panel.velform ? QStringLiteral("Velform\n Enabled") : QStringLiteral("Velform\n Bypassed");
    ui->velformBtn->setText(velformText);
    ui->call_CS_VelformEnabled->setText(velformText);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*> { ui->call_CS_EqualizationEnabled,
             ui->parametricEqualizationEnabledButton, ui->velformEqualizationEnabled })
        button->setChecked(panel.equalization);
    {
        const QSignalBlocker type(ui->call_CS_HighPass);
        const QSignalBlocker frequency(ui->call_CS_HighPassFrequency);
        ui->call_CS_HighPass->setCurrentText(panel.highPassType);
        ui->call_CS_HighPassFrequency->setValue(panel.highPassFrequency);
    }
    ui->call_CS_HighPassBypassed->setChecked(panel.highPassBypassed);
    ShowHighPassState(panel.highPassBypassed);
    {
        const QSignalBlocker type(ui->call_CS_LowPass);
        const QSignalBlocker frequency(ui->call_CS_LowPassFrequency);
        ui->call_CS_LowPass->setCurrentText(panel.lowPassType);
        ui->call_CS_LowPassFrequency->setValue(panel.lowPassFrequency);
    }
    // The low-pass flag is stored as a number: 0 means the filter is active and any other value
    // means bypassed. The high-pass flag above is used as it stands.
    ui->call_CS_LowPassBypassed->setChecked(panel.lowPassBypassed != 0.0f);
    ShowLowPassState(panel.lowPassBypassed != 0.0f);
    {
        const QSignalBlocker meters(ui->call_CS_AtmosCorrectionMeters);
        const QSignalBlocker feet(ui->call_CS_AtmosCorrectionFeet);
        ui->call_CS_AtmosCorrectionMeters->setValue(panel.atmosMeters);
        // Feet are worked out from the stored metres: 10 m gives 32.8084, shown as 32.81 with the
        // two decimals set in SetLimits(). Both boxes are blocked, so setting one cannot start a
        // conversion that overwrites the other with a rounded value.
        ui->call_CS_AtmosCorrectionFeet->setValue(double(panel.atmosMeters) * 3.280839895013124);
    }
    ui->call_CS_AtmosCorrectionBypassed->setChecked(panel.atmosBypassed);
    ShowAtmosCorrectionState(panel.atmosBypassed);
    {
        const QSignalBlocker factor(ui->call_CS_AtmosGainFactor);
        ui->call_CS_AtmosGainFactor->setCurrentText(panel.atmosGainFactor);
    }

    // The processor re-read below is the one the list shows.
    QComboBox* list = ui->deviceNameComboBox;
    // The list moves first so that the name it shows and the processor fetched below agree. An
    // index past the end of the list leaves the selection alone.
    if (m_initialProcessorIndex < list->count() && list->currentIndex() != m_initialProcessorIndex)
        list->setCurrentIndex(m_initialProcessorIndex);
    m_device = project->GetSignalProcessor(list->itemText(m_initialProcessorIndex));
    PopulateUIValues();
    if (ZynOutputChannelMap* map = m_device ? m_device->GetOutputMap() : nullptr) {
        // The output selected in the processor's own map decides what is shown here, not
        // m_currentOutput. Without a processor or a map this step is skipped.
        const int current = map->GetSelectedOutput();
        ShowOutput(current, false);
        ApplyParametricValues(current);
    }
    UpdatePlotHandles(true);
    if (project->GetSettings()->applicationMode != 0)
        RefreshAllPassFilters();
}

void ZynProcessorSettings::ShowDeviceOverviewTab()
{
    ui->deviceConfigTabWidget->setCurrentIndex(0);
}

// Only stores the number and redraws nothing. The output on show is tracked apart in
// m_shownOutput, which GetShownOutput() returns, so the two can differ after this call.
void ZynProcessorSettings::SetCurrentOutput(int output)
{
    m_currentOutput = output;
}

int ZynProcessorSettings::GetShownOutput() const
{
    return m_shownOutput;
}

int ZynProcessorSettings::GetProcessorCount() const
{
    return ui->deviceNameComboBox->count();
}

// `n` counts from 1 and the array from 0: 1 presses the first button and 17 the first one of the
// second group. Numbers outside the array are ignored.
void ZynProcessorSettings::ClickOutputChannelButton(int n)
{
    // The viewer's entry 0 is not an output.
    if (n < 1 || n > int(m_outputChannelButtons.size()))
        return;
    // Emitting the signal by hand runs the click handlers even on a disabled button and does not
    // change its checked state; the handlers are simply told that it is checked.
    if (QPushButton* button = m_outputChannelButtons[std::size_t(n - 1)])
        emit button->clicked(true);
}
