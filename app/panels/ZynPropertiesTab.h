// The geometry properties panel: position, rotation and the sizes of the
// selected scene object (edited live within the model-space limits) or of a
// primitive about to be inserted. It also carries the free-draw points
// table, the extrusion and offset sub-panels, and the scale and rotate
// panels. Lengths are shown in the current distance unit and held in metres.
#pragma once

#include "model/scene/ZynObjectTypes.h"

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class ZynPropertiesTab;
}

class ZynDoubleSpinBox;
class ZynExtrudeModifierProperties;
class ZynIAdvancedProperties;
class ZynObject;
class ZynOffsetModifierProperties;
class ZynPrimitiveProperties;

class ZynPropertiesTab : public QWidget
{
    Q_OBJECT
public:
    explicit ZynPropertiesTab(QWidget* parent = nullptr);
    ~ZynPropertiesTab() override;

    // The advanced-properties window (not owned); set once before use.
    void SetAdvancedProperties(ZynIAdvancedProperties* advancedProperties);

    // Rows, captions, picture and sub-panels for an object type under the
    // active tool of the first view; `readOnly` locks X, Y and the rotations.
    void SetupForPrimitiveType(ZYN_OBJECT_TYPE type, bool readOnly);
    // Takes type and values of `properties`, shows them and emits propertiesChanged.
    void ApplyPrimitiveProperties(ZynPrimitiveProperties* properties);
    // Writes the panel record into the fields without triggering an edit.
    void LoadFieldsFromProperties();
    void UpdateUnitLabels();

    // Mouse-position feedback from the views: values in the display unit
    // (rotations in degrees); propertiesChanged only when `notify` is set.
    void SetPosition(float x, float y, float z, bool notify);
    void SetRotation(float x, float y, float z, bool notify);
    // For an ellipse (15) width takes the first diameter and depth the second.
    void SetDimensions(double depth, double width, double height, double radius, double rearWidth,
        double secondDiameter, double firstDiameter, ZYN_OBJECT_TYPE type, bool notify);

    // Blocks or unblocks the change signals of the fourteen fields.
    void BlockFieldSignals(bool block);
    // true shows propertiesWidget; false also hides the free-draw, scale and rotate panels.
    void SetPropertiesPanelVisible(bool visible);

    // Free-draw points table: points are x, y, z in the display unit unless
    // said otherwise; rows are 0-based.
    void InsertFreeDrawRow(const double point[3], int row = -1);
    int AppendFreeDrawPoint(const double point[3]);
    void ResetFreeDrawPoints(bool withFirst, const double point[3] = nullptr);
    void SetFreeDrawPoints(const QList<double>& points);
    // Distance, elevation (degrees) and width per level, metres.
    void SetMultilevelVisualAidPoints(const QList<double>& levels);
    void SetFreeDrawPoint(const double point[3], int row);
    void SetCurrentFreeDrawPoint(const double point[3]);
    void SetFreeDrawRowValues(const double point[3], int row);
    void GetFreeDrawPoint(int row, double point[3]) const;
    // The row's point in metres; false when a field is missing.
    bool GetFreeDrawRowPoint(int row, double point[3]) const;
    int GetFreeDrawRowCount() const;
    void RemoveFreeDrawRow(int row);
    void SetCurrentFreeDrawRow(const QModelIndex& index);
    void SetFreeDrawTableEnabled(bool enabled);
    void SetFreeDrawTableMode(bool freeDraw);
    void UpdateFreeDrawTabOrder();
    // Checks every row and applies them to the selected free-draw object.
    void ValidateFreeDrawPoints();
    int GetCurrentFreeDrawRow() const { return m_currentFreeDrawRow; }

    // Names the drawing code and the advanced-properties window use.
    int AddFreeDrawPoint(const double point[3]) { return AppendFreeDrawPoint(point); }
    void RemoveFreeDrawPoint(int row) { RemoveFreeDrawRow(row); }
    void UpdateCurrentFreeDrawPoint(const double point[3]) { SetCurrentFreeDrawPoint(point); }
    void SetMultiLevelPoints(const QList<double>& levels) { SetMultilevelVisualAidPoints(levels); }
    void OnAdvancedRowClicked(const QModelIndex& index) { SetCurrentFreeDrawRow(index); }

    // Free-draw sub-panel for a current object; the visual-aid layout when it is one.
    void ShowFreeDrawPanel();
    // true hides the x and y rotation rows (visual aid); false shows the usual rows.
    void UpdateRotationFields(bool visualAid);

    // Rescales the seven length fields of the extrusion and offset panels
    // from the unit they were written in to the current distance unit.
    void ConvertModifierFieldsToUnit();
    void ConvertUnits() { ConvertModifierFieldsToUnit(); }
    ZynExtrudeModifierProperties* GetExtrudeProperties() const { return m_extrudeProperties.get(); }
    ZynOffsetModifierProperties* GetOffsetProperties() const { return m_offsetProperties.get(); }

    // Scale panel: the slider factor (1 + v/100 at or below 0, 1 + v/10 above),
    // the axis steps, and the base sizes (display unit) the sliders measure from.
    static double SliderScaleFactor(int value);
    void ScaleAlongX(int value);
    void ScaleAlongY(int value);
    void ScaleAlongZ(int value);
    // Emits selectedObject(), then prepares the panel for the current object.
    void PrepareScalePanel();
    // Resets the sliders and captures the base sizes of the object (the scale
    // button hands over the object selected in the inventory tables).
    void PrepareScalePanel(ZynObject* object);
    void ShowScalePanel() { PrepareScalePanel(); }
    // Base setters of the scale button; each also restarts the slider bookkeeping.
    void SetScaleBaseDepth(double value);
    void SetScaleBaseWidth(double value);
    void SetScaleBaseHeight(double value);
    void SetScaleBaseSecondDiameter(double value);
    void SetScaleBaseFirstDiameter(double value);
    void SetScaleBaseRadius(double value);
    void SetScaleBaseRearWidth(double value);
    void SetScaleBasePoints(const QList<float>& points);
    double GetScaleBaseDepth() const { return m_scaleBaseDepth; }
    double GetScaleBaseWidth() const { return m_scaleBaseWidth; }
    double GetScaleBaseHeight() const { return m_scaleBaseHeight; }
    // The z slider with its labels (hidden for flat objects).
    bool IsScaleZRowVisible() const;
    // The insert and delete buttons of the free-draw point table.
    void SetFreeDrawPointButtonsEnabled(bool enabled);
    // True while P is held under the scale tool.
    void SetProportionalScaling(bool proportional);
    bool IsProportionalScaling() const { return m_proportionalScale; }
    // Shows only the rotate panel and resets it.
    void ShowRotatePanel();
    void Initialise() { ShowRotatePanel(); }

    // The panel record (owned; registered as the parameters of new objects).
    ZynPrimitiveProperties* GetPanelProperties() const { return m_properties.get(); }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void propertiesChanged(ZynPrimitiveProperties* properties);
    void clearPressureMap();
    void showAdvancedProperties();
    void modExtrudePropsUpdated(ZynExtrudeModifierProperties* properties);
    void modOffsetPropsUpdated(ZynOffsetModifierProperties* properties);
    void applyExtrude();
    void applyOffset();
    void selectedObject();
    void selectObject();
    void yzRotateValue(int value);
    void xyRotateValue(int value);
    void xzRotateValue(int value);
    void escKeyEnabled();

public slots:
    void onObjectPropertiesUpdated(ZynPrimitiveProperties* properties, bool flag);
    void onApplyPrimitiveClicked();

    // Free-draw points table.
    void OnInsertElementGeometryClicked();
    void OnDeleteElementGeometryClicked();
    void freeDrawFieldSelected(int row);
    void freeDrawSelectionChanged();
    void insertElementGeometry_clicked();
    void deleteElementGeometry_clicked();
    void selectFreeDrawTableRow(int row);
    void freeDrawPointsValueEdited();
    void updateFreeDrawPointValue(double value, int row, int column);
    void applyLiveEdit();

    // Scale sliders.
    void onScaleSliderXChanged(int value);
    void onScaleSliderYChanged(int value);
    void onScaleSliderZChanged(int value);

    // Linear group enabled = checked, angular group its negation.
    void onLinearExtrudeRBToggled(bool checked);

private slots:
    // The fourteen live-edit fields (connected by name).
    void on_lineEditXPos_valueChanged(double);
    void on_lineEditYPos_valueChanged(double);
    void on_lineEditZPos_valueChanged(double);
    void on_lineEditXRot_valueChanged(double);
    void on_lineEditYRot_valueChanged(double);
    void on_lineEditZRot_valueChanged(double);
    void on_WidthSpinBox_valueChanged(double);
    void on_lengthSpinBox_valueChanged(double);
    void on_heightSpinBox_valueChanged(double);
    void on_depthSpinBox_valueChanged(double);
    void on_radiusSpinBox_valueChanged(double);
    void on_totalAngleSpinBox_valueChanged(double);
    void on_rearWidthSpinBox_valueChanged(double);
    void on_segmentLenSpinBox_valueChanged(double);

    // Extrusion, offset and free-draw controls (connected by name).
    void on_extrudeAlongLenthLineEdit_valueChanged(double value);
    void on_extrudeAlongZenithalLineEdit_valueChanged(double value);
    void on_extrudeAlongAzimuthLineEdit_valueChanged(double value);
    void on_angleSpinBox_valueChanged(double value);
    void on_angularExtrusionRB_toggled(bool checked);
    void on_applyExtrude_clicked();
    void on_applyOffset_clicked();
    void on_applyFreeDraw_clicked();
    void on_ModelViewUCS_clicked(bool checked);
    void on_ObjectUCS_clicked(bool checked);
    void on_freeDrawGeometryTable_clicked(const QModelIndex& index);

private:
    // The live edit behind the fourteen fields: writes them into the panel
    // record and the current object, or restores both when the object would
    // leave the model-space limits.
    void ApplyEditedValues();
    void ApplyEditedValuesUnguarded();
    // The body of the Insert button.
    void InsertPrimitive();
    ZynObject* CurrentObject() const;
    // Active tool of the first view; -1 without a canvas or view.
    int ActiveTool() const;
    // Metres to the display unit.
    static double DisplayFactor();
    QList<ZynDoubleSpinBox*> FieldList() const;
    void RemovePressureMaps(ZynObject* object);
    void SetExtrusionKind(bool angular);
    // Enables the angular group and disables the linear one, or the reverse.
    void SetExtrusionGroupsEnabled(bool angular);
    void ApplyExtrusion();

    std::unique_ptr<Ui::ZynPropertiesTab> ui;
    std::unique_ptr<ZynPrimitiveProperties> m_properties;
    std::unique_ptr<ZynExtrudeModifierProperties> m_extrudeProperties;
    std::unique_ptr<ZynOffsetModifierProperties> m_offsetProperties;
    ZynIAdvancedProperties* m_advancedProperties = nullptr;
    QString m_storedUnit;
    int m_currentFreeDrawRow = -1;
    bool m_editingFreeDrawPoint = false;
    QPointer<QWidget> m_tabForwarders[2];
    // Relabels rows from `first` on as P(row + 1) with their "Row" property.
    void RenumberFreeDrawRows(int first, int offset = 0);
    void SelectFreeDrawRow(int row);
    // Writes the rows of `points` (three values a row) in the table's current
    // mode: existing rows are overwritten, extra ones dropped or appended.
    void LoadFreeDrawRows(const QList<double>& points);

    // Scale state: base sizes in the display unit, and per slider its previous
    // and current value and their difference.
    struct SliderTrack
    {
        int previous = 0;
        int current = 0;
        int delta = 0;
    };
    void OnScaleSliderChanged(int axis, int value);
    void ScaleAlong(int axis, int value);
    void ResetScaleBookkeeping();
    // Writes every base point x k into the table without the per-field edit
    // path, mirrors it, then validates and applies the table once.
    void ScaleFreeDrawPoints(double k);
    void SetScaleZVisible(bool visible);
    double m_scaleBaseDepth = 0.0;
    double m_scaleBaseWidth = 0.0;
    double m_scaleBaseHeight = 0.0;
    double m_scaleBaseSecondDiameter = 0.0;
    double m_scaleBaseFirstDiameter = 0.0;
    double m_scaleBaseRadius = 0.0;
    double m_scaleBaseRearWidth = 0.0;
    QList<float> m_scaleBasePoints;
    SliderTrack m_sliderTracks[3];
    int m_lastSliderValue = 0;
    int m_previousLastSliderValue = 0;
    int m_commonSliderDelta = 0;
    bool m_proportionalScale = false;

    // Tab-key wrap, one flag per section.
    bool m_propertiesWrap = false;
    bool m_angularWrap = false;
    bool m_linearWrap = false;
    bool m_offsetWrap = false;
};
