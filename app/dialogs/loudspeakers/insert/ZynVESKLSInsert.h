// The column loudspeaker page of the "Insert Loudspeaker" dialog: one column
// model, its processor output (or "Direct"), reference point, position and
// rotation, with a live preview and the model's electrical consumption and
// weight. The first Apply or OK inserts a column system and asks the main
// window for its own column processor; while the dialog stays open later
// ones edit that system. The preview operations are in
// ZynVESKLSInsertPreview.cpp.
#pragma once

#include "common/ZynCommonTypes.h"
#include "dialogs/loudspeakers/common/ZynColumnElectricalStatus.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertBase.h"

#include <QMap>
#include <QPointer>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class ZynCustomComboBox;
class ZynLoudSpeakerElement;
class ZynModelSpaceView;
class ZynProject;
class ZynSystemLoudSpeakerAnchor;
class ZynSystemObject;
class ZynVeskLoudSpeakerArray;

namespace Ui {
class ZynVESKLSInsert;
}

class ZynVESKLSInsert : public ZynLSInsertBase
{
    Q_OBJECT

public:
    explicit ZynVESKLSInsert(QWidget* parent);
    ~ZynVESKLSInsert() override;

    QWidget* GetInsertWidget() override;
    void SetReferencePosition(double x, double y, double z) override;
    bool IsInsideAxisLimits() override;
    void SetPreviewLayer() override;

    void LoadDefaults() override;
    void RemovePreviewObject() override;
    void DeletePreviewObject() override;
    QString GetDefaultSystemName() override;
    void ShowPreview() override;
    void UpdateElectricalStatus() override;
    void ResetPreviewCamera() override;
    void UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames) override;
    void UpdateProcessorOptions(const QHash<QString, QString>& renames) override;
    ZynSystemLoudSpeakerArray* GetInsertedSystem() const override;

    // Rewrites the preview object's array from the fields and rebuilds it.
    void UpdatePreviewObject();
    // The view showing the preview, once the first preview was built.
    ZynModelSpaceView* GetPreviewView() const;

    // The chosen model's electrical values, shared by the process.
    static const ZynColumnElectricalValues& GetElectricalValues() { return s_electrical; }
    static void ResetElectricalValuesForTesting() { s_electrical = ZynColumnElectricalValues(); }

public slots:
    void onAccept() override;
    void onCancel() override;
    void onApply() override;
    void onRevert() override;
    void PopulateOutputChannels(const QString& processorName);
    void SetModelForPreview();
    void SetModels(int index);
    void on_centreLine_toggled(bool checked);
    void on_referencePointComboBox_currentTextChanged(const QString& text);
    void on_refresh_clicked();
    void UpdatePreviewModelSpace();

signals:
    void individualLSInserted(QString, QString, bool, ZYN_INVENTORY_TYPE);
    void updateLStransform(QString);
    void IndividualLSCancel();
    void UpdateApplySettings();
    void loudspeakerUpdatedFromObjSettings(ZynSystemLoudSpeakerArray*);
    void modelsChangedUpdate(ZynSystemLoudSpeakerArray*);
    void electricalConsumptionValueChanged(int);
    void LoudSpeakerNameChanged(QString);
    void LoudspeakerLayerChanged(std::string);
    void IndividualSpeakerNameChanged(QString, QString);
    void insertVESKSignalProcessor(QString, QString);
    void ModelsChangedUpdateVesk(QString, QString);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The one element and the model count map of the element row; the row's
    // texts are kept in the model, processor and channel members.
    struct RowRecord
    {
        std::vector<ZynLoudSpeakerElement> elements;
        QMap<QString, int> counts;
    };
    RowRecord ReadElementRow();
    // (Re)builds row 0 of the element table; `source` null is the
    // constructor's row, otherwise the row rebuild of Revert.
    void BuildElementRow(const ZynLoudSpeakerElement* source);
    QStringList ProcessorList(bool withDirect) const;
    void FillProcessorCombo(bool withDirect);
    QComboBox* ModelCombo() const;
    QComboBox* ProcessorCombo() const;
    QComboBox* ChannelCombo() const;

    // Anchor of the fields under `name` and `type` (position in metres).
    std::unique_ptr<ZynSystemLoudSpeakerAnchor> MakeAnchor(const QString& name, const QString& type) const;
    void PositionInMetres(double position[3]) const;
    void Rotation(double rotation[3]) const;

    bool InsertLoudspeakerSystem();
    // Name checks of a later Apply (`accept` false) or OK; false stops it.
    bool CheckNewName(bool accept);
    void EditInsertedSystem(bool accept);
    void MoveLoudSpeakerTodifferentLayer();
    void ApplyToInsertedSystem();
    void CheckProcessorModel(const QString& model);
    void RevertToDefaults(const ZynLoudSpeakerElement& element);
    bool CheckAxisLimitsWithWarning();

    // Preview helpers (ZynVESKLSInsertPreview.cpp).
    ZynSystemObject* PreviewObject() const;
    void AttachPreviewActors(ZynSystemObject* object);
    void ApplyPreviewDisplaySettings(ZynSystemObject* object, ZynProject* project);
    void UpdatePreviewMarkers(ZynSystemObject* object, ZynProject* project);
    void RenderPreview();

    Ui::ZynVESKLSInsert* ui;
    ZynVeskLoudSpeakerArray* m_insertedSystem = nullptr;
    std::unique_ptr<ZynVeskLoudSpeakerArray> m_previewRecord;
    QPointer<ZynModelSpaceView> m_previewView;
    QPointer<ZynCustomComboBox> m_modelCombo;
    QPointer<ZynCustomComboBox> m_processorCombo;
    QPointer<ZynCustomComboBox> m_channelCombo;
    QString m_modelName;
    QString m_processorName;
    QString m_outputChannelName;
    QString m_currentName;
    QString m_scratch;
    bool m_tabPressed = false;

    static ZynColumnElectricalValues s_electrical;
};
