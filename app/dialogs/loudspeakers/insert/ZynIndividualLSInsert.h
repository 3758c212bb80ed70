// The individual page of the loudspeaker insert dialog: one loudspeaker of a
// model at a reference point, patched to a processor output, or (uncoupled
// mode) that loudspeaker copied into a rectangular or polar pattern of
// independent loudspeakers. A preview of the proposal follows every edit;
// Apply and OK insert it, or change the loudspeaker inserted earlier while
// the dialog stayed open. The page is laid out by two forms: the polar
// options first, then the page itself. GUI thread only.
#pragma once

#include "common/ZynCommonTypes.h"
#include "dialogs/loudspeakers/common/ZynColumnElectricalStatus.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertBase.h"
#include "model/systems/ZynLoudSpeakerElement.h"

#include <QMap>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class Ui_ZynIndividualLSInsert;
class Ui_ZynUncoupledArrayPolar;
class ZynCustomComboBox;
class ZynIndividualLoudSpeakerArray;
class ZynModelSpaceView;
class ZynSystemLoudSpeakerAnchor;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;

class ZynIndividualLSInsert : public ZynLSInsertBase
{
    Q_OBJECT

public:
    explicit ZynIndividualLSInsert(QWidget* parent);
    ~ZynIndividualLSInsert() override;

    QWidget* GetInsertWidget() override;
    // x, y, z in the current distance unit.
    void SetReferencePosition(double x, double y, double z) override;
    bool IsInsideAxisLimits() override;
    void SetPreviewLayer() override;

    void LoadDefaults() override;
    void SetUncoupledArrayMode(int mode) override;
    int UncoupledArrayMode() const { return m_mode; }
    QString GetDefaultSystemName() override;
    void RefreshModelList() override;
    void ShowPreview() override;
    void UpdateElectricalStatus() override;
    void ResetPreviewCamera() override;
    void RemovePreviewObject() override;
    void DeletePreviewObject() override;
    void UpdateProcessorOptions(const QHash<QString, QString>& renames) override;
    void UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames) override;
    ZynSystemLoudSpeakerArray* GetInsertedSystem() const override;

    // The model's electrical values, shared by the dialog's uses (process-wide).
    static const ZynColumnElectricalValues& GetElectricalValues();
    static void ResetElectricalValuesForTesting();

    Ui_ZynIndividualLSInsert* form() const { return ui; }
    Ui_ZynUncoupledArrayPolar* polarForm() const { return m_polar; }
    ZynCustomComboBox* ModelCombo() const { return m_modelCombo; }
    ZynCustomComboBox* ProcessorCombo() const { return m_processorCombo; }
    ZynCustomComboBox* ChannelCombo() const { return m_channelCombo; }
    const ZynIndividualLoudSpeakerArray* PreviewArray() const { return m_previewArray.get(); }
    // Rectangular (true) or polar array chosen.
    bool IsRectangleArray() const { return m_rectangle; }

public slots:
    void onAccept() override;
    void onCancel() override;
    void onApply() override;
    void onRevert() override;
    void PopulateOutputChannels(const QString& processorName);
    void SetModelForPreview();
    void SetModels(int index);
    void onCentreLineToggled(bool checked);
    void onReferencePointComboBoxCurrentTextChanged(const QString& arg1);
    void onRefreshClicked();
    void UpdatePreviewModelSpace();
    void onArraySelectionActivated(int index);
    void UncoupledArray();

signals:
    void individualLSInserted(QString, QString, bool, ZYN_INVENTORY_TYPE inventoryType);
    void updateLStransform(QString);
    void IndividualLSCancel();
    void UpdateApplySettings();
    void loudspeakerUpdatedFromObjSettings(ZynSystemLoudSpeakerArray* loudSpeakersettings);
    void modelsChangedUpdate(ZynSystemLoudSpeakerArray*);
    void electricalConsumptionValueChanged(int Index);
    void LoudSpeakerNameChanged(QString speakerCurrentName);
    void LoudspeakerLayerChanged(std::string layerName);
    void IndividualSpeakerNameChanged(QString inputSpeakerName, QString existingSpeakerName);
    // The object ids of the loudspeakers the next uncoupled insertion replaces.
    void IndividualSpeakerApply(QStringList ids);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The element row as read before each use.
    struct Row
    {
        std::vector<ZynLoudSpeakerElement> elements;
        QMap<QString, int> counts;
    };
    // The uncoupled parameters of an Apply, as the fields showed them.
    struct UncoupledTexts
    {
        QStringList rectangle; // xQty, yQty, zQty, xSpacing, ySpacing, zSpacing
        QStringList polar; // noOfItems, angle, xRef, yRef, zRef
        bool rotate = false;
    };

    void BuildElementRow(const ZynLoudSpeakerElement* source);
    Row ReadElementRow();
    void PositionInMetres(double position[3]) const;
    int ReferencePoint() const;
    std::unique_ptr<ZynSystemLoudSpeakerAnchor> MakeAnchor(const QString& name) const;
    static ZynSystemObject* PreviewSystem();
    void UpdatePreviewObject();
    void RefreshReferencePosition();
    void ShowDistanceUnits();

    // False when nothing was inserted.
    bool InsertLoudspeakerSystem(bool apply);
    void ApplyToInsertedSystem();
    void MoveLoudSpeakerTodifferentLayer();
    void ReapplySingle(bool accept);
    void ApplyUncoupled(bool accept);
    UncoupledTexts CurrentUncoupledTexts() const;
    // Name and layer of a repeated uncoupled insertion; a name held only by
    // the loudspeakers it replaces counts as free.
    bool CheckUncoupledReplacement();
    // The loudspeakers an uncoupled insertion made: its source and the new
    // entries of the individual map.
    QStringList UncoupledIds(const QStringList& namesBefore, const QString& source) const;

    Ui_ZynIndividualLSInsert* ui;
    Ui_ZynUncoupledArrayPolar* m_polar;
    // Cell combos; the table owns them and deletes them with their rows.
    QPointer<ZynCustomComboBox> m_modelCombo;
    QPointer<ZynCustomComboBox> m_processorCombo;
    QPointer<ZynCustomComboBox> m_channelCombo;
    // The loudspeaker each mode inserted last (single, uncoupled source); the
    // project's system object owns it.
    ZynIndividualLoudSpeakerArray* m_inserted[2] = { nullptr, nullptr };
    ZynIndividualLoudSpeakerArray*& InsertedArray() { return m_inserted[m_mode == 1 ? 1 : 0]; }
    ZynIndividualLoudSpeakerArray* InsertedArray() const { return m_inserted[m_mode == 1 ? 1 : 0]; }
    std::unique_ptr<ZynIndividualLoudSpeakerArray> m_previewArray;
    QPointer<ZynModelSpaceView> m_previewView;
    QString m_layerGuid;
    QString m_modelName;
    QString m_processorName;
    QString m_outputChannelName;
    bool m_rectangle = true;
    bool m_lastRectangle = false;
    UncoupledTexts m_lastUncoupled;
    // Object ids of the loudspeakers the last uncoupled Apply made.
    QStringList m_uncoupledIds;
    int m_mode = 0;
    bool m_tabWrap = false;

    static ZynColumnElectricalValues s_electrical;
};
