// Stand-in: the individual loudspeaker page of the insert dialog with model,
// position, processor and output, until the real page replaces this file.
#pragma once

#include "common/ZynCommonTypes.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertBase.h"

class QComboBox;
class QDoubleSpinBox;

class ZynIndividualLSInsert : public ZynLSInsertBase
{
    Q_OBJECT

public:
    explicit ZynIndividualLSInsert(QWidget* parent);

    QWidget* GetInsertWidget() override { return m_content; }
    // In the display distance unit.
    void SetReferencePosition(double x, double y, double z) override;
    bool IsInsideAxisLimits() override;
    void SetPreviewLayer() override { }
    QString GetDefaultSystemName() override;
    void UpdateProcessorOptions(const QHash<QString, QString>& renames) override;
    void UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames) override;
    ZynSystemLoudSpeakerArray* GetInsertedSystem() const override { return m_inserted; }

signals:
    void individualLSInserted(QString name, QString id, bool layerVisible, ZYN_INVENTORY_TYPE kind);

public slots:
    void onApply() override;
    void onAccept() override;
    void onRevert() override { }
    void onCancel() override { }

private:
    // Enters the array and places its system; false after a refusal.
    bool Insert();
    void RefreshOutputs();
    // The position in metres.
    void PositionInMetres(double position[3]) const;

    QWidget* m_content;
    QComboBox* m_model;
    QDoubleSpinBox* m_position[3];
    QComboBox* m_processor;
    QComboBox* m_output;
    ZynSystemLoudSpeakerArray* m_inserted = nullptr;
};
