// Settings panel of one placed column loudspeaker on the "Object Settings"
// tab: name, layer, reference point, position and rotation, centre lines,
// model, processor output and notes. Every edit goes straight into the
// project's records of the system; position and rotation edits are
// bracketed by individualPropertiesChanged (id, true) / (id, false), which
// the main window records as one "Transform" step. The preview copy and the
// electrical cells are in ZynVESKLSObjectSettingsPreview.cpp.
#pragma once

#include "dialogs/loudspeakers/common/ZynColumnElectricalStatus.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>
#include <string>

class QComboBox;
class QEvent;
class ZynCustomComboBox;
class ZynDoubleSpinBox;
class ZynModelSpaceView;
class ZynProject;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;
class ZynVeskLoudSpeakerArray;
class Ui_ZynVESKLSObjectSettings;

class ZynVESKLSObjectSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynVESKLSObjectSettings(QWidget* parent = nullptr);
    ~ZynVESKLSObjectSettings() override;

    // Shows the column system of that name of the active project; an unknown
    // name (or one without element) keeps the fields.
    void updateObjectSettings(const QString& name);
    void BlockReferencePointSignals(bool block);
    void UpdateLSModel(bool splay, bool orientation);
    void UpdateProcessorOptions(const QHash<QString, QString>& renames);
    void UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames);
    void updateLayersList();
    // Forgets the edited system; the preview stays.
    void ClearCurrentObject();

    // Preview and electrical status.
    void UpdatePreview();
    void ResetPreviewCamera();
    void ClearPreview();
    void UpdateBeamLines();
    void RefreshAfterUndo();
    void UpdateElectricalStatus();

    ZynSystemLoudSpeakerArray* GetCurrentLoudspeaker() const { return m_current; }
    ZynSystemObject* GetPreviewCopy() const { return m_previewCopy.get(); }
    ZynModelSpaceView* GetPreviewView() const;
    ZynCustomComboBox* GetModelCombo() const;
    QComboBox* GetProcessorCombo() const;
    QComboBox* GetChannelCombo() const;
    // The shown model's electrical values, shared by the process.
    static const ZynColumnElectricalValues& GetElectricalValues() { return s_electrical; }

signals:
    void individualNameChanged(QString, QString);
    void loudspeakerUpdatedFromObjSettings(ZynVeskLoudSpeakerArray*);
    void UpdateBeamPreview();
    void UpdatePreviewBeamLines(bool);
    void IndividualSpeakerSettingsChanged(bool = true);
    void electricalConsumptionValueChanged(int);
    void SpeakerProcessorChannelChange();
    void ObjectLayerChanged(std::string);
    void individualPropertiesChanged(QString, bool);
    void veskModelChanged(QString, QString);
    void enableToolsForOS(bool = true);

public slots:
    // A rename from outside; with `oldName` given, only when it is the shown
    // system's name.
    void lsRename(const QString& newName, const QString& oldName = QString());
    void populateOutputChannels(const QString& processor);
    void onExpressSettingsChanged(ZynSystemLoudSpeakerArray* array, bool splay, bool centreLine = true);
    void MoveLoudSpeakerTodifferentLayer(int index);
    void updateOutputChannel(const QString& channel);
    void on_referencePointComboBox_currentIndexChanged(int index);
    void on_centreLine_toggled(bool checked);
    void on_insertObjectName_editingFinished();
    void on_indiLS_layersComboBox_activated(const QString& text);
    void on_xRefPos_valueChanged(double value);
    void on_yRefPos_valueChanged(double value);
    void on_zRefPos_valueChanged(double value);
    void on_tiltAngle_valueChanged(double value);
    void on_toeAngle_valueChanged(double value);
    void on_rollAngle_valueChanged(double value);
    void setModelForPreview();
    void setModels(int index);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void onNotesEdited();

private:
    ZynSystemObject* SystemObject() const;
    ZynVeskLoudSpeakerArray* CurrentColumn() const;
    QStringList ProcessorList() const;
    void PositionEdited(int axis, double value);
    void RotationEdited(int axis, double value);
    void FinishTransformEdit(ZynSystemObject* object, const QString& id);
    void ApplyModelChange();
    void BuildElementRow();
    void ShowLayer(const QString& name);
    void RenderPreview();
    // The shared preview view sits in this panel (another panel may hold it).
    bool PreviewDocked() const;
    // The copy's anchor takes the position (metres) and angle fields.
    void PreviewTakesFields();

    Ui_ZynVESKLSObjectSettings* ui;
    QPointer<ZynCustomComboBox> m_modelCombo;
    QPointer<ZynCustomComboBox> m_processorCombo;
    QPointer<ZynCustomComboBox> m_channelCombo;
    ZynSystemLoudSpeakerArray* m_current = nullptr;
    QString m_layerText;
    QString m_systemName;
    QString m_shownLayerName;
    bool m_updating = false;
    QString m_previewModel;
    QString m_elementProcessor;
    QString m_elementChannel;
    QPointer<ZynModelSpaceView> m_previewView;
    std::unique_ptr<ZynSystemObject> m_previewCopy;
    bool m_tabWrap = false;
    bool m_rowConnected = false;

    static ZynColumnElectricalValues s_electrical;
};
