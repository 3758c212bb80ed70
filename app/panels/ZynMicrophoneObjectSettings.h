// Object-settings panel of one placed microphone: name, layer and reference
// point position, with a preview copy "Preview" of the microphone in the
// borrowed view "PreviewForObjectSettings". Renames, layer moves and
// position edits go to the project and are announced to the main window;
// changes made elsewhere (inventory renames, express settings, undo) are
// followed.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

class QTimer;
class Ui_ZynMicrophoneObjectSettings;
class ZynMicrophone;
class ZynModelSpaceView;
class ZynSystemObject;

class ZynMicrophoneObjectSettings : public QWidget
{
    Q_OBJECT
public:
    explicit ZynMicrophoneObjectSettings(QWidget* parent = nullptr);
    ~ZynMicrophoneObjectSettings() override;

    // Rebuilds the preview copy from the loaded microphone's object.
    void UpdatePreview();
    // Fits the preview camera to the preview copy.
    void ResetPreviewCamera();
    // Takes the preview copy's actors out of the view; the copy stays until
    // the next rebuild.
    void ClearPreview();
    // Forgets the loaded microphone.
    void ClearSelection();
    // After undo or redo: the preview and the combo follow the object's layer.
    void RefreshAfterUndo();
    // Refills the layer combo and shows the microphone's layer in it.
    void updateLayersList();
    void UpdateUnitLabels();

    // The loaded record (null when none or when the project no longer holds it
    // under the loaded name).
    ZynMicrophone* GetRecord() const;
    QString GetCurrentName() const { return m_currentName; }
    ZynSystemObject* GetPreviewObject() const { return m_preview.get(); }
    bool HasPredictionTimer() const { return m_predictionTimer != nullptr; }

signals:
    void microphoneChanged(QString objectId, QString newName);
    void microphoneUpdated(ZynMicrophone*);
    void MicroPhoneSettingsChanged(bool flag = true);
    void ObjectLayerChanged(std::string layerName);
    void microphonePropertiesChangedFromObjectSettings(QString objectId, bool begin);
    void predictOnMicPosChange();
    // Declared and connected by the main window; Qt delivers no event on
    // which the panel would send it.
    void enableToolsForOS(bool enable = false);

public slots:
    void on_layersComboBox_activated(const QString& text);
    void on_microphoneLbl_editingFinished();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void on_xValue_valueChanged(double value);
    void on_yValue_valueChanged(double value);
    void on_zValue_valueChanged(double value);
    void updatingValues(const QString& name);
    void MicRename(const QString& name);
    void onExpressSettingsChanged();
    void MoveLoudSpeakerTodifferentLayer(int index);
    void predict();

private:
    // A position edit of one coordinate (0 x, 1 y, 2 z).
    void PositionEdited(int axis, double value);
    // Refills the combo with the insertable layers, signals blocked.
    void FillLayers();
    // Shows the layer of that name, or no entry when the combo lacks it.
    void ShowLayer(const QString& layerName);
    // The record's layer: by its GUID, else its object's layer.
    QString RecordLayerName(const ZynMicrophone* record) const;
    // The loaded record when the project's map holds it under that name.
    ZynMicrophone* RecordUnder(const QString& key) const;

    Ui_ZynMicrophoneObjectSettings* ui = nullptr;
    ZynMicrophone* m_record = nullptr;
    QString m_currentName;
    QPointer<ZynModelSpaceView> m_previewView;
    std::unique_ptr<ZynSystemObject> m_preview;
    QTimer* m_predictionTimer = nullptr;
    bool m_tabFlag = false;
};
