// Settings panel of one placed individual loudspeaker: name, layer,
// reference point, position and rotation about it, centre line, model,
// processor output and notes, with the model's weight and current draw and a
// preview copy in the borrowed view "PreviewForObjectSettings". Every edit
// goes straight into the loudspeaker's records in the active project and is
// announced to the main window; position and angle edits are bracketed for
// its undo history.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>
#include <string>

class QFrame;
class QHBoxLayout;
class Ui_ZynIndividualLSObjectSettings;
class ZynCustomComboBox;
class ZynDoubleSpinBox;
class ZynIndividualLoudSpeakerArray;
class ZynModelSpaceView;
class ZynProject;
class ZynSystemLoudSpeakerAnchor;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;

class ZynIndividualLSObjectSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynIndividualLSObjectSettings(QWidget* parent = nullptr);
    ~ZynIndividualLSObjectSettings() override;

    // Shows the individual loudspeaker of that name (exact key); an unknown
    // name keeps the loudspeaker shown before.
    void updateObjectSettings(const QString& name);
    // Rebuilds the preview copy from the shown loudspeaker.
    void UpdatePreview();
    void ResetPreviewCamera();
    // Takes the preview copy's actors out of the view; the copy stays.
    void ClearPreview();
    // Weight and current draw of the chosen model at the project's voltage.
    void UpdateElectricalStatus();
    // Brings the scene object and the preview in line with the anchor.
    void UpdateLSModel(bool rebuildElements, bool applyOrientation);
    // Processor renames (old -> new) and output renames (processor -> old
    // -> new) applied to the two choices; the element is not written.
    void UpdateProcessorOptions(const QHash<QString, QString>& renames);
    void UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames);
    // Forgets the shown array; fields, loudspeaker name and preview stay.
    void ClearCurrentObject();
    void RefreshAfterUndo();
    void updateLayersList();

    ZynSystemLoudSpeakerArray* GetShownArray() const { return m_array; }
    QString GetLoudSpeakerName() const { return m_loudSpeakerName; }
    ZynSystemObject* GetPreviewObject() const { return m_preview.get(); }
    ZynModelSpaceView* GetPreviewView() const;
    ZynCustomComboBox* GetModelCombo() const;
    ZynCustomComboBox* GetProcessorCombo() const;
    ZynCustomComboBox* GetChannelCombo() const;
    QString GetModelForPreview() const { return m_modelForPreview; }

signals:
    void individualNameChanged(QString objectId, QString newName);
    void loudspeakerUpdatedFromObjSettings(ZynIndividualLoudSpeakerArray* array);
    void IndividualSpeakerSettingsChanged(bool changed = true);
    void electricalConsumptionValueChanged(int voltageIndex);
    void SpeakerProcessorChannelChange();
    void ObjectLayerChanged(std::string layerName);
    void individualPropertiesChanged(QString objectId, bool begin);
    void enableToolsForOS(bool enable = true);

public slots:
    void onExpressSettingsChanged(ZynSystemLoudSpeakerArray* array, bool first, bool resultsChanged = true);
    // The inventory renamed an individual loudspeaker from `oldName`; only
    // the shown one is followed.
    void lsRename(const QString& newName, const QString& oldName);

    void on_insertObjectName_editingFinished();
    void on_indiLS_layersComboBox_activated(const QString& text);
    void on_referencePointComboBox_currentIndexChanged(int index);
    void on_xRefPos_valueChanged(double value);
    void on_yRefPos_valueChanged(double value);
    void on_zRefPos_valueChanged(double value);
    void on_rollAngle_valueChanged(double value);
    void on_tiltAngle_valueChanged(double value);
    void on_toeAngle_valueChanged(double value);
    void on_centreLine_toggled(bool checked);

    void populateOutputChannels(const QString& processorName);
    void updateOutputChannel(const QString& channelName);
    void MoveLoudSpeakerTodifferentLayer(int index);
    void onNotesEdited();
    void setModels(int index);
    void setModelForPreview();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The six value fields of the position and angle family.
    enum Field { X = 0, Y, Z, Roll, Tilt, Toe };

    ZynCustomComboBox* MakeCellCombo(int column, QPointer<QFrame>& frame);
    void FillProcessorNames(ZynCustomComboBox* combo) const;
    void FillChannelNames(ZynCustomComboBox* combo, const QString& processorName) const;
    void FillLayers(ZynProject* project);
    void ShowLoudSpeaker(ZynSystemLoudSpeakerArray* array, ZynProject* project);
    void ValueEdited(Field field, double value);
    ZynDoubleSpinBox* FieldBox(Field field) const;
    // The anchor's value of the field as the box shows it.
    double AnchorValueShown(Field field) const;
    void ApplyReferencePoint();
    void ApplyModelChange();
    void EmitUpdated();
    void RenderPreview();
    // True while the shared preview view sits in this panel.
    bool PreviewDocked() const;
    // The anchor's position and angles into the six boxes (signals blocked).
    void ShowAnchorValues(const ZynSystemLoudSpeakerAnchor* anchor);
    // The six boxes into an anchor of the preview copy.
    void WriteBoxesToAnchor(ZynSystemLoudSpeakerAnchor* anchor) const;
    ZynSystemObject* SceneObject() const;

    Ui_ZynIndividualLSObjectSettings* ui = nullptr;
    // Cell widgets: Qt owns them through the table.
    QPointer<ZynCustomComboBox> m_modelCombo;
    QPointer<ZynCustomComboBox> m_processorCombo;
    QPointer<ZynCustomComboBox> m_channelCombo;
    QPointer<QFrame> m_modelFrame;
    QPointer<QFrame> m_processorFrame;
    QPointer<QFrame> m_channelFrame;

    ZynSystemLoudSpeakerArray* m_array = nullptr;
    QString m_loudSpeakerName;
    QString m_layerName;
    QString m_processorName;
    QString m_outputChannelName;
    QString m_modelForPreview;
    bool m_loading = false;
    bool m_tabPending = false;
    bool m_modelsConnected = false;

    QPointer<ZynModelSpaceView> m_previewView;
    std::unique_ptr<ZynSystemObject> m_preview;

    double m_weight = 0.0;
    double m_current100 = 0.0;
    double m_current115 = 0.0;
    double m_current230 = 0.0;
};
