/*
 * Builds the settings form, wires it to the main window and handles its tabs, focus, keys and
 * visibility. The buttons of all tabs share the same slots: OK and Apply lead to
 * applyButtonClicked, Revert to restoreButtonClicked. Each show with an active project reloads the
 * whole form from that project, so edits that were not applied last only until then. OK closes the
 * dialog only after a successful Apply, and closing merely hides it, which keeps the widgets and
 * their connections for the next show.
 */
#include "preferences/ZynProjectPreferences.h"

#include "dialogs/loudspeakers/FocusForwarder.h"
#include "main/ZynHomePage.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "ui_ZynProjectPreferences.h"
#include "widgets/ZynCustomComboBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Tab indexes of the settings tab widget.
constexpr int UnitsTab = 0;
constexpr int SplTab = 3;
// The Development page comes after the six others, so removing it shifts none of their indexes.
constexpr int DevelopmentTab = 6;

// Run modes of a project's settings record.
constexpr int DevelopmentMode = 0;
constexpr int InHouseMode = 1;
constexpr int PublicMode = 2;

// Null while no project is open; the callers here test for that before using it.
ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

} // namespace

// The two point lists start in the units that the shown-unit members start with, Celcius and
// Millibars.
ZynProjectPreferences::ZynProjectPreferences(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_ZynProjectPreferences)
    , temperaturePoints({ -40, -30, -20, -10, 0, 10, 20, 30, 40, 50, 60, 70, 75 })
    , pressurePoints({ 500, 600, 700, 800, 900, 1000, 1100 })
{
    // Must come first: it creates the widgets used below and connects the on_... slots by name, so
    // value changes made later in this constructor already run those slots.
    ui->setupUi(this);

    ui->enableWindowCentering->setChecked(true);
    ui->MV_vtResValue->setCurrentIndex(4);
    ui->MV_ifftWinSizeValue->setCurrentIndex(1);
    for (QComboBox* box :
        { static_cast<QComboBox*>(ui->MU_distanceUnitValue),
            static_cast<QComboBox*>(ui->MU_pressureUnitValue), static_cast<QComboBox*>(ui->MU_tempUnitValue),
            static_cast<QComboBox*>(ui->MU_weightUnitValue), static_cast<QComboBox*>(ui->MV_headroomMaxValue),
            static_cast<QComboBox*>(ui->MV_htRangeValue), static_cast<QComboBox*>(ui->MV_ifftWinSizeValue),
            static_cast<QComboBox*>(ui->MV_vtRangeValue), static_cast<QComboBox*>(ui->MV_vtResValue) }) {
        // Each box gets a delegate of its own, parented to it, so no delegate is shared or
        // outlives its box.
        auto* delegate = new ZynComboBoxDelegate();
        delegate->setParent(box);
        box->setItemDelegate(delegate);
    }

    // Replaces the flags QDialog chose. With CustomizeWindowHint the title bar carries only what
    // is listed here, a title and a close button.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);

    ConnectSignals(parent);

    // Runs when control is back in the event loop, thus after this constructor has finished.
    QTimer::singleShot(0, this, &ZynProjectPreferences::TweakUi);

    for (QWidget* box : { ui->SPL_MaxValue, ui->attenuationRange, ui->SPL_Range, ui->XminValue, ui->XmaxValue,
             ui->YminValue, ui->YmaxValue, ui->ZminValue, ui->ZmaxValue, ui->NE_tempValue,
             ui->NE_humidityValue, ui->NE_pressureValue })
        box->setAttribute(Qt::WA_MacShowFocusRect, false);

    // Push buttons in a dialog are auto-default unless told otherwise, so one of these could take
    // the default role as focus moves.
    for (QPushButton* button : { ui->NE_cancel, ui->NE_ok, ui->restoreButton_2, ui->applyButton_2,
             ui->GL_cancel, ui->GL_ok, ui->restoreButton_3, ui->applyButton_3, ui->SPL_cancel, ui->SPL_ok,
             ui->restoreButton_4, ui->applyButton_4 }) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }

    FillDitherList();
    ui->widget->setFocusPolicy(Qt::ClickFocus);
    BuildFocusChains();

    // Starting values for the form. Apply copies the first two into the application settings and
    // the third into the project's record.
    ui->decimationValue->setValue(4);
    ui->chunkSize->setValue(5);
    ui->showSPLValues->setChecked(false);

    // A spin box rounds to its decimals, so two are needed to hold a pressure such as 1013.25; the
    // four boxes below work in whole numbers.
    ui->NE_pressureValue->setDecimals(2);
    for (QDoubleSpinBox* box : { ui->NE_tempValue, ui->SPL_MaxValue, ui->SPL_Range, ui->attenuationRange })
        box->setDecimals(0);
}

ZynProjectPreferences::~ZynProjectPreferences()
{
    // The form object is no QObject child and needs this delete; the widgets it points to belong
    // to the dialog.
    delete ui;
}

// The connections inside the dialog are made for any parent. Those to the main window follow the
// cast and are skipped when it fails.
void ZynProjectPreferences::ConnectSignals(QWidget* parent)
{
    using PP = ZynProjectPreferences;
    // Slider and spin box set each other. The circle ends because setting a value that is already
    // held emits no valueChanged.
    connect(this, &PP::tempSliderSignal, ui->NE_tempValue, &ZynDoubleSpinBox::setValue);
    connect(this, &PP::tempSpinBoxSignal, ui->temperatureSlider, &QAbstractSlider::setValue);
    connect(this, &PP::humiditySliderSignal, ui->NE_humidityValue, &ZynDoubleSpinBox::setValue);
    connect(this, &PP::humiditySpinBoxSignal, ui->humiditySlider, &QAbstractSlider::setValue);

    // Every tab has its own set of buttons, but each set acts on the whole form and not just on
    // the visible tab.
    for (QPushButton* ok :
        { ui->MU_ok, ui->NE_ok, ui->GL_ok, ui->SPL_ok, ui->MV_ok, ui->PS_ok, ui->devSettingsOk })
        connect(ok, &QPushButton::clicked, this, &PP::okButtonClicked);
    for (QPushButton* apply : { ui->applyButton_1, ui->applyButton_2, ui->applyButton_3, ui->applyButton_4,
             ui->MVapplyButton, ui->PS_apply, ui->devSettingsApply })
        connect(apply, &QPushButton::clicked, this, &PP::applyButtonClicked);
    for (QPushButton* cancel : { ui->MU_cancel, ui->NE_cancel, ui->GL_cancel, ui->SPL_cancel, ui->MV_cancel,
             ui->PS_cancel, ui->devSettingsCancel })
        connect(cancel, &QPushButton::clicked, this, &PP::cancelButtonClicked);
    for (QPushButton* revert : { ui->restoreButton_1, ui->restoreButton_2, ui->restoreButton_3,
             ui->restoreButton_4, ui->restoreButton_5, ui->PS_revert, ui->devSettingsRevert })
        connect(revert, &QPushButton::clicked, this, &PP::restoreButtonClicked);

    auto* home = qobject_cast<ZynHomePage*>(parent);
    if (!home)
        return;
    using HP = ZynHomePage;
    for (QPushButton* predict :
        { ui->unitsPredictBtn, ui->appearancePredictBtn, ui->naturalEnvPredictBtn, ui->splPredictBtn,
            ui->processorPredictBtn, ui->measurementPredictBtn, ui->developmentPredictBtn })
        connect(predict, &QPushButton::clicked, home, &HP::OnPredictButtonClicked);
    // Both ends are widgets of one thread, so an emit runs the main window's slot to its end
    // before the next line of Apply. Moving a store across an emit therefore changes what the slot
    // sees.
    connect(this, &PP::UpdateProjectSettings, home, &HP::ApplyProjectSettings);
    connect(this, &PP::UpdateSPLSettings, home, &HP::ApplySPLSettings);
    connect(this, &PP::UpdateGrid, home, &HP::UpdateGrid);
    connect(this, &PP::UpdateAxis, home, &HP::UpdateAxis);
    connect(this, &PP::RenderObjects, home, &HP::RenderObjects);
    connect(this, &PP::HeadRoomColorUpdate, home, &HP::HeadRoomColorUpdate);
    connect(this, &PP::MeasurementViewerUpdate, home, &HP::MeasurementViewerUpdate);
    connect(this, &PP::UpdateMeasurementViewWindowCenter, home, &HP::UpdateMeasurementViewWindowCenter);
    connect(this, &PP::ecVoltageChanged, home, &HP::ElectricalConsumptionValueChanged);
    connect(this, &PP::UpdateMeshDensity, home, &HP::UpdateMeshDensity);
    connect(this, &PP::ContrastModeUpdate, home, &HP::UpdateContrastMode);
    connect(this, &PP::ProcessorSettingsUpdate, home, &HP::ProcessorSettingsUpdate);
    connect(this, &PP::ClearPrediction, home, &HP::ClearPredictionOnProjectSettingChanges);
    connect(this, &PP::StartPrediction, home, &HP::KeyEventTriggerPrediction);
    connect(this, &PP::ProcessorHandlesUpdate, home, &HP::ProcessorHandlesUpdate);
    connect(this, &PP::applyZoom, home, &HP::onZoomToExtentBtnClicked);
}

void ZynProjectPreferences::FillDitherList()
{
    // Single precision as the stored percentages were made; 0.5 steps are
    // exact in it.
    float percent = 0.0f;
    // The step is added before the item, so the list runs from 0.5% to 15.0% in 30 entries; the
    // last pass starts at 14.5.
    while (percent < 15.0f) {
        percent += 0.5f;
        // One decimal is part of the contract: Revert selects an entry by its text, the stored
        // percentage with a percent sign appended.
        ui->ditherValue->addItem(QStringLiteral("%1%").arg(double(percent), 0, 'f', 1));
    }
    ui->ditherValue->setCurrentIndex(ui->ditherValue->findText(QStringLiteral("8.0%")));
}

// A group must not be empty, since its first and last fields are taken without a check.
void ZynProjectPreferences::BuildFocusChains()
{
    const QList<QList<QWidget*>> groups {
        { ui->NE_tempValue, ui->NE_humidityValue, ui->NE_pressureValue },
        { ui->XminValue, ui->XmaxValue, ui->YminValue, ui->YmaxValue, ui->ZminValue, ui->ZmaxValue },
        { ui->SPL_MaxValue, ui->SPL_Range },
        { ui->attenuationRange },
        { ui->lineEditPeakSpecMax, ui->lineEditRMSSpecMax, ui->lineEditPeakSpec, ui->lineEditRMSSpec },
    };
    for (const QList<QWidget*>& fields : groups) {
        QWidget* first = fields.first();
        QWidget* last = fields.last();
        // `after` is built with the first field and follows the last, while `before` is built with
        // the last field and precedes the first. Leaving the group at one end thus comes round to
        // the other. In the group of one field both refer to that same field.
        auto* after = new FocusForwarder(first, first->parentWidget());
        auto* before = new FocusForwarder(last, last->parentWidget());
        setTabOrder(before, first);
        for (int i = 1; i < fields.size(); ++i)
            setTabOrder(fields.at(i - 1), fields.at(i));
        setTabOrder(last, after);
    }
}

void ZynProjectPreferences::SetPredictButtonsEnabled(bool enabled)
{
    for (QPushButton* predict :
        { ui->unitsPredictBtn, ui->naturalEnvPredictBtn, ui->appearancePredictBtn, ui->splPredictBtn,
            ui->processorPredictBtn, ui->measurementPredictBtn, ui->developmentPredictBtn })
        predict->setEnabled(enabled);
}

void ZynProjectPreferences::ResetMeasurementViewDefaults()
{
    // Changes the form alone; the project's record follows at the next Apply.
    ui->MV_headroomMaxValue->setCurrentIndex(0);
    ui->MV_htRangeValue->setCurrentIndex(0);
    ui->MV_ifftWinSizeValue->setCurrentIndex(1);
    // The range first: choosing it refills the resolution list.
    ui->MV_vtRangeValue->setCurrentIndex(0);
    ui->MV_vtResValue->setCurrentIndex(4);
}

void ZynProjectPreferences::SelectSPLTab()
{
    ui->EC_cancel->setCurrentIndex(SplTab);
}

void ZynProjectPreferences::TweakUi()
{
    // Called once, from the timer the constructor starts.
    ui->EC_cancel->setCurrentWidget(ui->pPMUTabWidget);
}

void ZynProjectPreferences::ApplyAndClose()
{
    // A refused Apply leaves the dialog open on its current tab, so the user can correct the
    // limits.
    if (!applyButtonClicked())
        return;
    ui->EC_cancel->setCurrentIndex(UnitsTab);
    // Ends in closeEvent, which hides the dialog.
    close();
}

void ZynProjectPreferences::okButtonClicked()
{
    ApplyAndClose();
}

void ZynProjectPreferences::cancelButtonClicked()
{
    // The edited fields are left as they are here; the reload in showEvent discards them.
    ui->EC_cancel->setCurrentIndex(UnitsTab);
    close();
}

void ZynProjectPreferences::closeButtonClicked()
{
    cancelButtonClicked();
}

void ZynProjectPreferences::on_NE_tempValue_valueChanged(double arg1)
{
    emit tempSpinBoxSignal(static_cast<int>(arg1));
}

void ZynProjectPreferences::on_temperatureSlider_valueChanged(int value)
{
    emit tempSliderSignal(value);
}

void ZynProjectPreferences::on_NE_humidityValue_valueChanged(double arg1)
{
    emit humiditySpinBoxSignal(static_cast<int>(arg1));
}

void ZynProjectPreferences::on_humiditySlider_valueChanged(int value)
{
    emit humiditySliderSignal(value);
}

void ZynProjectPreferences::EndDrag()
{
    // Shared by all the highlighted slots below.
    m_dragger.EndDrag();
}

void ZynProjectPreferences::on_MU_pressureUnitValue_highlighted(const QString&)
{
    EndDrag();
}

void ZynProjectPreferences::on_MU_distanceUnitValue_highlighted(const QString&)
{
    EndDrag();
}

void ZynProjectPreferences::on_MU_weightUnitValue_highlighted(const QString&)
{
    EndDrag();
}

void ZynProjectPreferences::on_MU_tempUnitValue_highlighted(const QString&)
{
    EndDrag();
}

void ZynProjectPreferences::on_MV_vtRangeValue_highlighted(const QString&)
{
    EndDrag();
}

void ZynProjectPreferences::on_MV_vtResValue_highlighted(const QString&)
{
    EndDrag();
}

void ZynProjectPreferences::on_MV_htRangeValue_highlighted(const QString&)
{
    EndDrag();
}

void ZynProjectPreferences::on_MV_ifftWinSizeValue_highlighted(const QString&)
{
    EndDrag();
}

void ZynProjectPreferences::on_MV_headroomMaxValue_highlighted(const QString&)
{
    EndDrag();
}

void ZynProjectPreferences::on_gridOpacityCombo_highlighted(const QString&)
{
    EndDrag();
}

void ZynProjectPreferences::on_meshDensityCombo_highlighted(const QString&)
{
    EndDrag();
}

void ZynProjectPreferences::on_pressureMapOpacityCombo_highlighted(const QString&)
{
    EndDrag();
}

void ZynProjectPreferences::on_ditherValue_highlighted(const QString&)
{
    EndDrag();
}

// Also runs when code sets the value, which switches the scale to manual. restoreButtonClicked
// therefore fills the three scale fields first and sets the automatic or manual choice afterwards.
void ZynProjectPreferences::on_SPL_Range_valueChanged(double)
{
    on_SPL_rangeManualBtn_clicked();
}

void ZynProjectPreferences::on_SPL_MaxValue_valueChanged(double)
{
    on_SPL_MaxManualBtn_clicked();
}

void ZynProjectPreferences::on_attenuationRange_valueChanged(double)
{
    on_attenuationManualBtn_clicked();
}

// Events ----------------------------------------------------------------------

void ZynProjectPreferences::mousePressEvent(QMouseEvent* event)
{
    m_dragger.MousePress(event);
}

void ZynProjectPreferences::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragger.MouseRelease(event);
}

void ZynProjectPreferences::mouseMoveEvent(QMouseEvent* event)
{
    m_dragger.MouseMove(this, event);
}

void ZynProjectPreferences::keyPressEvent(QKeyEvent* event)
{
    // No key reaches QDialog: Escape does not close and Return presses no
    // default button.
    if (!activeProject())
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter, the latter with
    // KeypadModifier set. So this test can ask for no modifiers at all, while the next one looks
    // at the Shift bit alone.
    if (modifiers == Qt::NoModifier && key == Qt::Key_Return) {
        ApplyAndClose();
        return;
    }
    if ((modifiers & Qt::ShiftModifier) && key == Qt::Key_Enter) {
        ApplyAndClose();
        return;
    }
    // Only asks for a prediction; edits in the form are not applied first.
    if ((modifiers & Qt::ControlModifier) && key == Qt::Key_R)
        emit StartPrediction();
}

void ZynProjectPreferences::closeEvent(QCloseEvent* event)
{
    // Only hides: QDialog's handling would reject and emit finished.
    ZynHideOnClose(this, event);
    // Needed here too, because the title bar's close button does not pass through
    // cancelButtonClicked.
    ui->EC_cancel->setCurrentIndex(UnitsTab);
}

void ZynProjectPreferences::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ZynProject* project = activeProject();
    if (!project)
        return;
    // Fills the form on each show, so it reflects the project active now even if another was
    // active at the last show.
    restoreButtonClicked();
    QTabWidget* tabs = ui->EC_cancel;
    switch (project->GetSettings()->applicationMode) {
    case DevelopmentMode: {
        // The index is -1 after an earlier removal. removeTab does not delete the page, so
        // ui->devSettings can be inserted again when a project in mode 0 is shown.
        const int index = tabs->indexOf(ui->devSettings);
        if (index == -1)
            tabs->insertTab(DevelopmentTab, ui->devSettings, tr("Development"));
        else if (index != DevelopmentTab)
            tabs->tabBar()->moveTab(index, DevelopmentTab);
        break;
    }
    case InHouseMode:
    case PublicMode:
        // Once the page is gone, index 6 is out of range and the call does nothing, so repeated
        // shows are harmless.
        tabs->removeTab(DevelopmentTab);
        break;
    default:
        break;
    }
}
