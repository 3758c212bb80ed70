// What the point-source table rules need of the panel that shows them: the
// form's reference, position and status widgets, the array being edited and
// the panel's own notifications. The insert page edits the project's preview
// object; the object-settings panel edits a placed system. GUI thread only.
#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QComboBox;
class QLabel;
class ZynDoubleSpinBox;
class ZynPointSourceArrayData;
class ZynPointSourceLoudSpeakerArray;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;

// The form widgets the rules read and write; all owned by the panel's form.
struct ZynPointSourceTableWidgets
{
    QComboBox* referenceLS = nullptr;
    QAbstractButton* frontRefPt = nullptr;
    QAbstractButton* rearRefPt = nullptr;
    ZynDoubleSpinBox* xRefPos = nullptr;
    ZynDoubleSpinBox* yRefPos = nullptr;
    ZynDoubleSpinBox* zRefPos = nullptr;
    ZynDoubleSpinBox* rollAngle = nullptr;
    ZynDoubleSpinBox* tiltAngle = nullptr;
    ZynDoubleSpinBox* toeAngle = nullptr;
    QAbstractButton* centreLine = nullptr;
    // Rigging status.
    QLabel* RefPosLabel = nullptr;
    QLabel* totalWeightLabel = nullptr;
    QLabel* arraySpanLabel = nullptr;
    QLabel* arrayWidthLabel = nullptr;
    QLabel* arrayDepthLabel = nullptr;
    QLabel* splayAngle = nullptr;
    QLabel* ecTotals = nullptr;
    QLabel* ecTotals_30_percent = nullptr;
    QLabel* ecCountTotal = nullptr;
    QLabel* ecCountTotal_30Percent = nullptr;
    // "Current @ ... V" header of the current figures.
    QLabel* voltageHeader = nullptr;

    // The widgets of a point-source form, which names them alike; only the
    // current header's name differs between the forms.
    template <typename Form> static ZynPointSourceTableWidgets Of(const Form& ui, QLabel* header)
    {
        ZynPointSourceTableWidgets w;
        w.referenceLS = ui.referenceLS;
        w.frontRefPt = ui.frontRefPt;
        w.rearRefPt = ui.rearRefPt;
        w.xRefPos = ui.xRefPos;
        w.yRefPos = ui.yRefPos;
        w.zRefPos = ui.zRefPos;
        w.rollAngle = ui.rollAngle;
        w.tiltAngle = ui.tiltAngle;
        w.toeAngle = ui.toeAngle;
        w.centreLine = ui.centreLine;
        w.RefPosLabel = ui.RefPosLabel;
        w.totalWeightLabel = ui.totalWeightLabel;
        w.arraySpanLabel = ui.arraySpanLabel;
        w.arrayWidthLabel = ui.arrayWidthLabel;
        w.arrayDepthLabel = ui.arrayDepthLabel;
        w.splayAngle = ui.splayAngle;
        w.ecTotals = ui.ecTotals;
        w.ecTotals_30_percent = ui.ecTotals_30_percent;
        w.ecCountTotal = ui.ecCountTotal;
        w.ecCountTotal_30Percent = ui.ecCountTotal_30Percent;
        w.voltageHeader = header;
        return w;
    }
};

// Results of the latest rigging-status update of one panel class; the panel
// copies the currents (and the totals) into an anchor when it stores an array.
struct ZynPointSourceRiggingSummary
{
    double weight = 0.0; // kg
    double span = 0.0; // distance unit current at the update
    double width = 0.0;
    double depth = 0.0;
    double current100 = 0.0; // A
    double current115 = 0.0;
    double current230 = 0.0;
    double cogX = 0.0; // always 0 for a point-source array
    double cogZ = 0.0;
};

// Working state shared by every instance of one panel class.
struct ZynPointSourceClassState
{
    // One splay angle per row, taken before a model or reference change and
    // written back afterwards.
    QList<double> workingSplays;
    // Degrees; 0 until the first splay or append check.
    double maximumTotalSplay = 0.0;
};

class ZynPointSourceTableHost
{
public:
    virtual ~ZynPointSourceTableHost() = default;

    // The scene object edited: the project's insert preview object, or the
    // placed system's object. Null when there is none.
    virtual ZynSystemObject* GetShownSystem() = 0;
    // Elements, anchor and reference index of the edited array: the preview
    // object's array, or the placed array. Null when there is none.
    virtual ZynSystemLoudSpeakerArray* GetShownArray() = 0;
    // Reference text and front flag: the insert page's own preview array, or
    // the placed array. Null when there is none.
    virtual ZynPointSourceArrayData* GetReferenceData() = 0;
    // The name the status calculation gives its temporary anchor.
    virtual QString GetStatusAnchorName() const = 0;
    // Shows a refusal ("Maximum angle exceeded" and its blanks).
    virtual void ShowRefusal(const QString& text) = 0;
    // Redraws the panel's preview view.
    virtual void RenderPreview() = 0;
    // Fits the preview camera to the preview object.
    virtual void FitPreviewCamera() { }

    // --- object settings only -------------------------------------------------
    // The panel's own preview copy of the placed system.
    virtual ZynSystemObject* GetPreviewCopy() { return nullptr; }
    // The shown system's name, to find its array in the project.
    virtual QString GetPlacedSystemName() const { return QString(); }
    // Keeps an array found by name as the placed array.
    virtual void AdoptPlacedArray(ZynPointSourceLoudSpeakerArray*) { }
    // Copies the rows' centre-line flags, processors and channels into the
    // placed array's elements.
    virtual void CopyRowSettingsToElements() { }
    // An element was appended or removed.
    virtual void ElementsChanged() { }
    // The placed array changed (the main window refreshes its displays).
    virtual void ArrayUpdated() { }
    virtual void ElectricalConsumptionChanged(int voltageIndex) { Q_UNUSED(voltageIndex) }
    virtual void ModelChanged(ZynSystemLoudSpeakerArray* array, double cogX, double cogY, double cogZ)
    {
        Q_UNUSED(array)
        Q_UNUSED(cogX)
        Q_UNUSED(cogY)
        Q_UNUSED(cogZ)
    }
    // Rebuilds the placed system from the table and/or refreshes its placement.
    virtual void UpdateLSModel(bool rebuild, bool placement)
    {
        Q_UNUSED(rebuild)
        Q_UNUSED(placement)
    }
};
