// The "Insert Microphone" window: name, layer and reference point position
// of one new microphone, with a live preview "MIC_PREVIEW" that the active
// project keeps in its microphone-preview slot. Insert checks the entries,
// enters the record and has the project build the microphone object, then
// reports it to the main window and hides. Closing only hides the window.
#pragma once

#include "panels/ZynWindowBehaviour.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

class QCloseEvent;
class QKeyEvent;
class QMouseEvent;
class Ui_ZynMicrophoneInsert;
class ZynMicrophone;
class ZynModelSpaceView;
class ZynSystemObject;

class ZynMicrophoneInsert : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynMicrophoneInsert(QWidget* parent = nullptr);
    ~ZynMicrophoneInsert() override;

    // Writes a point in metres, in the display unit, into the position
    // fields with their signals blocked.
    void SetReferencePosition(double x, double y, double z);
    // Writes 0 into the position fields with their signals blocked.
    void ResetReferencePosition();
    // True when the fields' point lies inside the model-space limits; the
    // fields then take the decimals of the current unit.
    bool IsInsideAxisLimits();
    void UpdateUnitLabel();
    // Keeps the fields, the trimmed name and the layer for a revert; the
    // name is also what a refused name falls back to.
    void StoreRevertValues();
    // Builds the preview in the project's microphone-preview slot and shows it.
    void ShowPreview();
    // Takes the preview out of the view, deletes it and empties the slot.
    void RemovePreviewObject();

    // Puts the kept values back into the fields and the preview. Not a slot:
    // the form has no "revertButton", and its connection by name would warn.
    void on_revertButton_clicked();

    // The private record attached to the preview; null without a preview.
    ZynMicrophone* GetPreviewRecord() const { return m_previewRecord; }

signals:
    void microPhoneInserted(QString name, QString objectId, bool layerVisible);
    // Emitted right after microPhoneInserted.
    void micIndex();
    void micInsertedFromInsertMicMenu(bool predict = false);

public slots:
    void UpdateLayersList();
    void DefaultMicName();
    void UpdatePreview();
    void on_cancelButton_clicked();
    void on_insertButton_clicked();
    void on_layersComboBox_currentIndexChanged(int index);
    void on_refresh_clicked();
    void on_layersComboBox_highlighted(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The preview object of the active project's slot, or null.
    ZynSystemObject* PreviewObject() const;
    // Withdraws a record the project did not take: map and list entries, then the record.
    void WithdrawRecord(ZynMicrophone* record);

    Ui_ZynMicrophoneInsert* ui = nullptr;
    double m_revertX = 0.0;
    double m_revertY = 0.0;
    double m_revertZ = 0.0;
    QString m_revertName;
    QString m_revertLayer;
    QPointer<ZynModelSpaceView> m_previewView;
    ZynMicrophone* m_previewRecord = nullptr;
    bool m_tabFlag = false;
    ZynWindowDragger m_dragger;
};
