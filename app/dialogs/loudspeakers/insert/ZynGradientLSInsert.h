// The gradient page of the loudspeaker insert dialog: a flown column of
// subwoofers of one model, some facing forward and some rearward, the two
// groups with their own processor outputs and opposite polarity, and the
// steering delay that the model and quantity call for. The element table is
// a QTableWidget of two rows of cell widgets (front and rear group), each in
// a frame that the table owns. GUI thread only.
#pragma once

#include "common/ZynCommonTypes.h"
#include "dialogs/loudspeakers/insert/ZynInsertRigging.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertBase.h"
#include "model/systems/ZynGradientComposition.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "widgets/ZynCustomComboBox.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <array>
#include <memory>
#include <string>

class QComboBox;
class Ui_ZynGradientLSInsert;
class ZynGradientLoudSpeakerArray;
class ZynModelSpaceView;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;

class ZynGradientLSInsert : public ZynLSInsertBase
{
    Q_OBJECT

public:
    explicit ZynGradientLSInsert(QWidget* host);
    ~ZynGradientLSInsert() override;

    QWidget* GetInsertWidget() override;
    // x, y, z already in the current distance unit.
    void SetReferencePosition(double x, double y, double z) override;
    bool IsInsideAxisLimits() override;
    void SetPreviewLayer() override;

    // Builds row 0 (front group, with the model combo) or row 1 (rear group).
    void CreateElementRow(int row);
    void LoadDefaults() override;
    QString GetDefaultSystemName() override;
    // Refills the model combo for the project's mode, keeping its text.
    void RefreshModelOptions();
    void RefreshModelList() override { RefreshModelOptions(); }
    // Steering delay in milliseconds for the model and quantity shown.
    double GetSteeringDelay() const;
    void UpdateProcessorOptions(const QHash<QString, QString>& renames) override;
    void UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames) override;
    // Moves the gradient preview system's anchor to the chosen reference
    // point and shows its position.
    void UpdateReferencePointUI();

    // The number formed by the decimal digits that end `text` ("Quantity 12"
    // gives 12, "Quantity -5" gives 5); 0 when it ends in no digit.
    static int getSpeakerval(const QString& text);

    // Preview (ZynGradientLSInsertPreview.cpp): builds the preview system
    // the first time, later only docks the view and re-adds its actors.
    void ShowPreview() override;
    void ResetPreviewCamera() override;
    void RemovePreviewObject() override;
    void DeletePreviewObject() override;
    const ZynGradientLoudSpeakerArray* PreviewArray() const { return m_previewArray.get(); }

    // Rigging status, report and the element list (ZynGradientLSInsertRigging.cpp).
    void UpdateRiggingStatus() override;
    void RecalculateArray() override;
    const ZynInsertRiggingStatus& RiggingStatus() const { return m_riggingStatus; }
    // The composition of the model and quantity shown.
    ZynGradientComposition Composition() const;

    // Apply, OK, Revert and Cancel (ZynGradientLSInsertApply.cpp). The first
    // Apply or OK inserts the composed array (`keepOpen` false closes the
    // dialog on success); later ones write the page into that array.
    void InsertLoudspeakerSystem(bool keepOpen);
    void ApplyToInsertedSystem();
    void MoveLoudSpeakerTodifferentLayer();
    // The two rows, the polarity and the quantity choices from `array`.
    void FillElementTable(const ZynGradientLoudSpeakerArray& array);
    // The array of the last insertion (the project owns it), or null.
    ZynGradientLoudSpeakerArray* InsertedArray() const { return m_insertedArray; }
    ZynSystemLoudSpeakerArray* GetInsertedSystem() const override;
    // The quantities offered for a subwoofer model.
    static QStringList QuantityChoices(const QString& model);

    Ui_ZynGradientLSInsert* form() const { return ui; }
    ZynCustomComboBox* ModelCombo() const { return m_modelCombo; }
    QLabel* PolarityLabel(int row) const;

public slots:
    void onAccept() override;
    void onCancel() override;
    void onRiggingReport() override;
    void onApply() override;
    void onRevert() override;
    void setspeakercount();
    void on_quantityComboBox_currentIndexChanged(int index);
    void populateOutputChannels(const QString& processor);
    void setModelForPreview();
    void setModels(int index);
    void RigcalculatorSlot();
    void updateOutputChannel(const QString& text);
    void GradientModelComboTextChanged(const QString& text);
    void onIndividualCenterlineToggled(bool checked);
    void on_centreLine_toggled(bool checked);
    void on_normal_toggled(bool checked);
    void on_refresh_clicked();
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);

signals:
    void gradientLoudspeakerInserted(QString, QString, bool, ZYN_INVENTORY_TYPE);
    void updateLStransform(QString);
    void GradientLSCancel();
    void LoudspeakerUpdatedFromObjSettingsGradient(ZynSystemLoudSpeakerArray*);
    void UpdateApplySettingsGradient();
    void ModelsChangedUpdateGradient(ZynSystemLoudSpeakerArray*);
    void ElectricalConsumptionValueChangedGradient(int);
    void LoudspeakerLayerChanged(std::string);
    void GradientSpeakerSettingsChanged(bool);
    void LoudSpeakerNameChanged(QString);
    void GradientSpeakerNameChanged(QString, QString);
    void DelayCheckBoxClicked(bool, double, QString, QString, QString, QString);
    // Declared for the host's signal table; the page does not emit them.
    void GradientSpeakerSettingsChanged();
    void UpdateGradientName(QString);
    void SetNormalButton(bool, int, int);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The processor and output-channel combos of a row that has both.
    struct PatchRow
    {
        int row;
        QComboBox* processor;
        QComboBox* output;
    };
    QVector<PatchRow> PatchCombos() const;
    void UpdateSteeringDelayLabel();
    void ApplyOrAccept(bool accept);
    // Which outputs play reversed and normal, and the delay to add.
    void EmitSteeringDelay();
    // Rear patching, quantity, flags, composition, counts, current draw and
    // anchor point from the page.
    void WriteComposition(ZynGradientLoudSpeakerArray& array) const;
    void ReferencePointClicked(bool checked, int anchorPoint);

    // Centre line, processor and output of a table row.
    struct RowPatch
    {
        bool centreLine = true;
        QString processor;
        QString channel;
    };
    RowPatch ReadRow(int row) const;
    // The composition's elements, front-facing ones patched like row 0 and
    // rear-facing ones like row 1; every splay 0.
    std::vector<ZynLoudSpeakerElement> ComposedElements() const;
    static ZynSystemObject* PreviewSystem();
    int AnchorPoint() const;
    void ReferenceMetres(double position[3]) const;
    ZynInsertRiggingDisplay::Labels StatusLabels() const;

    Ui_ZynGradientLSInsert* ui;
    ZynGradientLoudSpeakerArray* m_insertedArray = nullptr;
    std::unique_ptr<ZynGradientLoudSpeakerArray> m_previewArray;
    QString m_layerGuid;
    QPointer<ZynModelSpaceView> m_previewView;
    ZynInsertRiggingStatus m_riggingStatus;
    // Cell widgets; the table owns them and deletes them with their rows.
    QPointer<ZynCustomComboBox> m_modelCombo;
    std::array<QPointer<QLabel>, 2> m_polarityLabels;
    QString m_rememberedModel;
    bool m_tabWrap = false;
    // Set last in the constructor.
    bool m_isConstructed = false;
};
