// Insert page of N-point-source arrays: up to three loudspeakers side by
// side (no top rigging) or hung one below the other from a top bracket,
// neighbours joined by a pair of cluster plates that fix their splay angle.
// The whole grid is one table of combo boxes in frames; the grid walk turns
// it into element records for the preview system and the insertion.
// ZynNPointSourceLSInsert.cpp holds the grid, ZynNPointSourceLSInsertion.cpp
// the preview, insertion and revert.
#pragma once

#include "common/ZynCommonTypes.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertBase.h"
#include "model/systems/ZynLoudSpeakerElement.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class ZynCustomComboBox;
class ZynModelSpaceView;
class ZynNPointSourceLoudSpeakerArray;
class ZynProject;
class ZynRigConstraints;
class ZynSystemLoudSpeakerAnchor;
class ZynSystemObject;

namespace Ui {
class ZynNPointSourceLSInsert;
}

// What one walk over the grid gives: the element records (the top bracket's
// first), the count of each name and, for the preview and insertion, the
// per-record names, shown splay angles, loudspeaker flags and the splay list
// as it stood after each record.
struct ZynNPointSourceGridWalk
{
    std::vector<ZynLoudSpeakerElement> records;
    QMap<QString, int> modelCounts;
    QStringList names;
    QList<double> splays;
    QList<bool> loudspeakerFlags;
    QList<QList<double>> snapshots;
};

class ZynNPointSourceLSInsert : public ZynLSInsertBase
{
    Q_OBJECT

public:
    explicit ZynNPointSourceLSInsert(QWidget* parent);
    ~ZynNPointSourceLSInsert() override;

    QWidget* GetInsertWidget() override;
    void SetReferencePosition(double x, double y, double z) override;
    bool IsInsideAxisLimits() override;
    void SetPreviewLayer() override;

    void LoadDefaults() override;
    void UpdateProcessorOptions(const QHash<QString, QString>& renames) override;
    void UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames) override;
    void UpdateRiggingStatus() override;
    QString GetDefaultSystemName() override;
    void ShowPreview() override;
    void RecalculateArray() override;
    void ResetPreviewCamera() override;
    void RemovePreviewObject() override;
    void DeletePreviewObject() override;
    ZynSystemLoudSpeakerArray* GetInsertedSystem() const override;

    // Builds the system from the grid; with `stayOpen` the page then works on
    // the inserted system (the inserted state) instead of closing.
    void InsertLoudspeakerSystem(bool stayOpen);
    void MoveLoudSpeakerTodifferentLayer();
    // Rebuilds the grid from `count` records (the top bracket's first).
    void RestoreGrid(int count, const std::vector<ZynLoudSpeakerElement>& records);
    // Walks the grid; the four lists are filled only `withLists`.
    ZynNPointSourceGridWalk CollectElements(bool withLists);

    int GetLoudspeakerCount() const { return m_speakerCount; }
    int GetJointCount() const { return m_jointCount; }
    // The page's preview array (owned by the page until OK or cancel).
    ZynNPointSourceLoudSpeakerArray* GetPreviewArray() const { return m_previewArray.get(); }

    // Process-wide current totals (amperes at 100 V, 115 V and 230 V) of the
    // last rigging status, read by the insertion.
    static double GetCurrentTotal(int voltageIndex);
    static void ResetCurrentTotalsForTesting();

signals:
    void nPointSourceLSCancel();
    void LoudspeakerLayerChanged(std::string);
    void LoudSpeakerNameChanged(QString);
    void LoudspeakerUpdatedFromObjSettingsNPS(ZynSystemLoudSpeakerArray*);
    void UpdateApplySettingsNPS();
    void ModelsChangedUpdateNPS(ZynSystemLoudSpeakerArray*);
    void nPointSourceInserted(QString, QString, bool, ZYN_INVENTORY_TYPE);
    void NPointSourceSpeakerNameChanged(QString, QString);
    void ElectricalConsumptionValueChangedNPS(int);

public slots:
    void onAccept() override;
    void onCancel() override;
    void onApply() override;
    void onRevert() override;
    void on_addColumnButton_clicked();
    void on_removeColumnButton_clicked();
    void on_addRowButton_clicked();
    void on_removeRowButton_clicked();
    void PopulateOutputChannels(const QString& name);
    void SetModels(int index);
    void SetSplayAngle(int index);
    void RigcalculatorSlot();
    void on_refresh_clicked();
    void SetRotation(int index);
    void on_referenceLS_activated(int index);
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);
    void on_centreLine_toggled(bool checked);
    void UpdateRiggingModels(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Grid building (ZynNPointSourceLSInsert.cpp).
    void BuildHorizontalGrid();
    void AddColumnCells(int column, bool joint);
    void RemoveLastColumn();
    void BuildTopBracketGrid();
    void AddRowSection(bool joint);
    void AppendTitledRow(const QString& title, const QString& first);
    void AddClusterCells(int row);
    void AddLoudspeakerCells(int row);
    void ClearGrid();
    // Column buttons from the layout and the counts: off in the vertical layout.
    void UpdateColumnButtons();
    void UpdateReferenceChoices();
    void ApplyTopBracketRestrictions();
    void RestrictFirstJoint(int maximum, bool keep);
    void RestrictSecondJoint(int maximum, bool restrict);
    QFrame* MakeTextCell(const QString& text);
    ZynCustomComboBox* MakeComboCell(int row, int column, const char* role);
    ZynCustomComboBox* MakeProcessorCombo(int row, int column, int channelRow);
    QComboBox* CellCombo(int row, int column) const;
    QComboBox* RoleCombo(int row, int column, const char* role) const;
    QString CellText(int row, int column, const QString& fallback) const;
    bool IsVertical() const;
    QComboBox* ModelCombo(int speaker) const;
    QComboBox* ProcessorCombo(int speaker) const;
    QComboBox* ChannelCombo(int speaker) const;
    QComboBox* JointSplayCombo(int joint) const;

    // Preview and insertion (ZynNPointSourceLSInsertion.cpp).
    ZynSystemObject* PreviewObject() const;
    int AnchorPointChoice() const;
    void PositionInMetres(double position[3]) const;
    std::unique_ptr<ZynSystemLoudSpeakerAnchor> MakeAnchor(
        const QString& name, const double position[3]) const;
    bool CallAddNPSLoudSpeaker(ZynProject* project, const ZynNPointSourceGridWalk& walk,
        const double position[3], const QString& name, bool preview);
    void AttachPreviewToView(ZynProject* project);
    void RenderPreview();
    void ApplyReferencePoint();
    void InsertedStateApply();
    void WarnUser(const QString& text, const QString& title = QString()) const;

    Ui::ZynNPointSourceLSInsert* ui;
    std::unique_ptr<ZynSystemLoudSpeakerAnchor> m_insertedAnchor;
    std::unique_ptr<ZynSystemLoudSpeakerAnchor> m_previewAnchor;
    // Handed to the project's map on insertion: owned by the system object
    // once it is built.
    ZynNPointSourceLoudSpeakerArray* m_insertedArray = nullptr;
    std::unique_ptr<ZynNPointSourceLoudSpeakerArray> m_previewArray;
    // The canvas manager's shared preview: it may be gone before the page.
    QPointer<ZynModelSpaceView> m_previewView;

    int m_speakerCount = 0;
    int m_jointCount = 0;
    QString m_riggingText;
    ZynRigConstraints* m_firstModelRules = nullptr;
    double m_maxTotalAngle = 0.0;
    QString m_layerGuid;

    // Working values of the grid walk, carried from one walk to the next.
    QString m_currentName;
    double m_currentSplay = 0.0;
    QString m_currentProcessor;
    QString m_currentChannel;
    bool m_currentCentreLine = false;

    bool m_tabPending = false;
};
