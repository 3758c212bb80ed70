// The "Project Settings" dialog: shows the active project's settings record
// in seven tabs, writes them back on Apply or OK and tells the main window
// through its signals what to bring up to date. Created once by the main
// window; closing only hides it.
#pragma once

#include "panels/ZynWindowBehaviour.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QAbstractButton;
class QLabel;
class QPushButton;
class QWidget;
class Ui_ZynProjectPreferences;
class ZynDoubleSpinBox;
class ZynProject;

class ZynProjectPreferences : public QDialog
{
    Q_OBJECT
public:
    // The parent is the main window; the connections to its slots are made
    // only when it is one, so the dialog can also stand alone.
    explicit ZynProjectPreferences(QWidget* parent);
    ~ZynProjectPreferences() override;

    // Enables or disables the Predict button of every tab.
    void SetPredictButtonsEnabled(bool enabled);
    // The measurement-view choices back to their defaults.
    void ResetMeasurementViewDefaults();
    void SelectSPLTab();

    Ui_ZynProjectPreferences* Form() const { return ui; }

    // Relabels the unit-dependent fields and converts their values from the
    // units shown to these.
    void UpdateUnitLabels(
        const QString& distanceUnit, const QString& temperatureUnit, const QString& pressureUnit);
    // Converts the temperature scale and the bounds of field and slider.
    void ConvertTemperaturePoints(const QString& fromUnit, const QString& toUnit);
    void SetAxisLimitFieldsEnabled(bool enabled);

    // Test seam: answers Apply in place of the form check.
    void SetApplyHookForTest(std::function<bool()> hook) { m_applyHook = std::move(hook); }

signals:
    void RenderObjects(bool updateDxfFlag);
    void UpdateGrid();
    void UpdateAxis(bool isVisible);
    void UpdateProjectSettings(bool reset, bool unitsUpdate, bool showLSUpdate);
    void UpdateSPLSettings(bool typeChange, bool valueChange, bool resChange);
    void tempSpinBoxSignal(int spinboxVal);
    void tempSliderSignal(double sliderVal);
    void humiditySpinBoxSignal(int spinboxVal);
    void humiditySliderSignal(double sliderVal);
    void pressureSpinBoxSignal(int spinboxVal);
    void pressureSliderSignal(double sliderVal);
    void ecVoltageChanged(int index);
    void MeasurementViewerUpdate();
    void UpdateMeasurementViewWindowCenter();
    void HeadRoomColorUpdate();
    void ProcessorSettingsUpdate();
    void ProcessorHandlesUpdate();
    void ClearPrediction();
    void UpdateMeshDensity();
    void StartPrediction();
    void ContrastModeUpdate();
    void applyZoom();
    void ZaxisLimitValueChanged(double Zmax, double Zmin);
    void measurementViewColorSchemeUpdated();

private slots:
    void TweakUi();
    void okButtonClicked();
    void cancelButtonClicked();
    // True when the form was valid and has been applied.
    bool applyButtonClicked();
    void restoreButtonClicked();
    void closeButtonClicked();
    void on_GridAuto_clicked();
    void on_GridManual_clicked();
    void on_attenuationSelect_clicked(bool checked);
    void on_splSelect_clicked(bool checked);
    void on_SPL_MaxAutoBtn_clicked();
    void on_SPL_MaxManualBtn_clicked();
    void on_SPL_rangeAutoBtn_clicked();
    void on_SPL_rangeManualBtn_clicked();
    void on_attenuationAutoBtn_clicked();
    void on_attenuationManualBtn_clicked();
    void on_NE_tempValue_valueChanged(double arg1);
    void on_temperatureSlider_valueChanged(int value);
    void on_NE_humidityValue_valueChanged(double arg1);
    void on_humiditySlider_valueChanged(int value);
    void on_NE_pressureValue_valueChanged(double arg1);
    void on_MU_weightUnitValue_activated(const QString& unitName);
    void on_MU_distanceUnitValue_activated(const QString& unitName);
    void on_MU_tempUnitValue_activated(const QString& unitName);
    void on_MU_pressureUnitValue_activated(const QString& unitName);
    void on_NE_800mtrs_clicked();
    void on_NE_800n2200mtrs_clicked();
    void on_NE_2200mtrs_clicked();
    void on_MV_vtRangeValue_currentIndexChanged(const QString& arg1);
    // Highlighting an item of an open list ends a drag of the dialog.
    void on_MU_pressureUnitValue_highlighted(const QString& arg1);
    void on_MU_distanceUnitValue_highlighted(const QString& arg1);
    void on_MU_weightUnitValue_highlighted(const QString& arg1);
    void on_MU_tempUnitValue_highlighted(const QString& arg1);
    void on_MV_vtRangeValue_highlighted(const QString& arg1);
    void on_MV_vtResValue_highlighted(const QString& arg1);
    void on_MV_htRangeValue_highlighted(const QString& arg1);
    void on_MV_ifftWinSizeValue_highlighted(const QString& arg1);
    void on_MV_headroomMaxValue_highlighted(const QString& arg1);
    void on_gridOpacityCombo_highlighted(const QString& arg1);
    void on_meshDensityCombo_highlighted(const QString& arg1);
    void on_pressureMapOpacityCombo_highlighted(const QString& arg1);
    void on_ditherValue_highlighted(const QString& arg1);
    void on_SPL_Range_valueChanged(double arg1);
    void on_SPL_MaxValue_valueChanged(double arg1);
    void on_attenuationRange_valueChanged(double arg1);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // What an Apply changed, passed on with its signals.
    struct ApplyFlags
    {
        bool reset = false;
        bool unitsUpdate = false;
        bool showLSUpdate = false;
        bool typeChange = false;
        bool valueChange = false;
        bool resChange = false;
    };

    void ConnectSignals(QWidget* parent);
    // Tab and Shift+Tab cycle inside each group of fields.
    void BuildFocusChains();
    void FillDitherList();
    // Apply, then tab 0 and close, only when Apply succeeded.
    void ApplyAndClose();
    void EndDrag();
    // Steps of Apply that need a project; false when the limits were refused.
    // `zLimits` gets the new zMax and zMin in metres.
    bool ApplyToProject(ZynProject& project, ApplyFlags& flags, double zLimits[2]);
    QList<ZynDoubleSpinBox*> LimitFields() const;
    QList<QLabel*> TemperatureScaleLabels() const;
    QList<QAbstractButton*> PaletteButtons() const;
    // The automatic limits, converted into `distanceUnit`.
    void SetDefaultLimitFields(const QString& distanceUnit);
    // Checks the altitude band 0, 1 or 2 and clears the others; -1 clears all.
    void SelectAltitudeButton(int band);
    void ApplyAltitudePreset(int band);
    // Records an automatic or manual scale value and shows it on its pair.
    void SetScaleChoice(bool& automatic, bool choice, QPushButton* autoButton, QPushButton* manualButton);
    void SetScaleDefault(bool& automatic, QPushButton* autoButton, QPushButton* manualButton,
        ZynDoubleSpinBox* field, double value);
    // Enables the SPL scale's controls, or the attenuation scale's.
    void EnableScaleControls(bool spl);

    Ui_ZynProjectPreferences* ui;
    ZynWindowDragger m_dragger;
    bool gridAuto = true;
    bool gridAutoApplied = true;
    // Set from the project by every restore before the dialog is seen.
    bool splMaxAuto = true;
    bool splRangeAuto = true;
    bool attenuationRangeAuto = true;
    double shownAlt800Value = 800.0;
    double shownAlt2200Value = 2200.0;
    double shownPressure = 1013.25;
    QString shownTemperatureUnit = QStringLiteral("Celcius");
    QString shownPressureUnit = QStringLiteral("Millibars");
    QString shownDistanceUnit;
    QList<double> temperaturePoints;
    QList<double> pressurePoints;
    std::function<bool()> m_applyHook;
};
