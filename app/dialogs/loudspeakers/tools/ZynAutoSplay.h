// The "Auto-Splay" window: for one flown loudspeaker system at a time the
// user shares its elements among the listening surfaces in front of it, with
// an aiming factor and splay limits per surface; Apply hands the records to
// the main window, which computes the splay. The position fields move the
// system through the main window while the window is open.
#pragma once

#include "dialogs/loudspeakers/tools/ZynAutoSplayRules.h"
#include "model/scene/ListOfObjects.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class ZynCustomComboBox;
namespace Ui {
class ZynAutoSplay;
}

class ZynAutoSplay : public QWidget
{
    Q_OBJECT
public:
    explicit ZynAutoSplay(QWidget* parent = nullptr);
    ~ZynAutoSplay() override;

    void SetLastSystemName(const QString& name) { m_lastSystemName = name; }
    void SetRearReferenceNoteFlag(bool flag) { m_rearReferenceFlag = flag; }
    // The next fill of the surface table starts its rows afresh.
    void SetForgetRowChoices(bool flag) { m_forgetRowChoices = flag; }
    void LoadSelection(const ListOfObjects& systems, const SpeakerSysLSIntersectionDataMap& data);

    // The dialog's copy of the records and its rows, per system index.
    const SpeakerSysLSIntersectionDataMap& GetIntersectionData() const { return m_data; }
    const QMap<int, std::vector<AutoSplayPlaneRow>>& GetPlaneRows() const { return m_planeRows; }

signals:
    // Only direct connections: the receiver may write into the dialog's map.
    void PerformAutosplay(ListOfObjects systems, SpeakerSysLSIntersectionDataMap& data);
    void UpdateSpeakerFromAutosplay(QString name, double x, double y, double z, double rotation);
    void AutoSplayPredictBtnClicked();

public slots:
    void OnSpeakerSystemSelected(const QString& name);
    void OnPredcitionPlaneSelected(const QString& text);
    void OnAssignedElementsChanged(const QString& text);
    void OnAimingFactorChanged(const QString& text);
    void OnLargeSplayLimitChanged(const QString& text);
    void OnSmallSplayLimitChanged(const QString& text);
    void DefaultAimingFactor();
    void onCloseBtnClicked();
    void on_cancelBtn_clicked();
    void on_okBtn_clicked();
    void On_propertiesUpdated();
    void on_applyBtn_clicked();
    void on_xPos_valueChanged(double value);
    void on_yPos_valueChanged(double value);
    void on_zPos_valueChanged(double value);
    void on_zRot_valueChanged(double value);
    void on_autoSplayPredict_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum Column { PlaneColumn, AssignedColumn, FactorColumn, SmallestColumn, LargestColumn, CoverageColumn };

    // --- dialog (ZynAutoSplay.cpp)
    void BuildSystemRow();
    void ShowPlacement(int index);
    void EditStep();
    void PositionEdited();
    void Apply(bool apply);
    bool MoveShownSystem();
    void CloseAsDialog();
    ZynObject* SystemAt(int index) const;
    ZynCustomComboBox* SystemCombo() const { return m_systemCombo; }

    // --- surface table (ZynAutoSplayTable.cpp)
    void FillElementTable(int system, bool reset);
    void FillRow(int row, const QVector<LSIntersectionData>& records, int system, QList<int>& positions);
    void UpdateAssignedElements();
    void UpdatePlaneChoices(const QString& text, int row);
    ZynCustomComboBox* RowCombo(int row, int column) const;
    QLabel* CoverageLabel(int row) const;
    ZynCustomComboBox* MakeRowCombo(int row, int column);
    // The row of the sender, or -1 when its plane-row record is missing.
    int SenderRow(bool needRecord) const;
    std::vector<AutoSplayPlaneRow>* CurrentRows();
    // Refills the other limit column of a row with the candidates above (or
    // below) a limit, keeping its shown text where it is still offered.
    void RefillLimit(QComboBox* combo, double limit, bool above);

    QList<double> m_candidates;
    bool m_tabFlag = true;
    bool m_forgetRowChoices = false;
    bool m_applied = false;
    Ui::ZynAutoSplay* ui = nullptr;
    bool m_dragging = false;
    int m_currentSystem = -1;
    QPoint m_pressPosition;
    ListOfObjects m_systems;
    SpeakerSysLSIntersectionDataMap m_data;
    QMap<int, AutoSplayElementCount> m_elementCounts;
    QMap<int, std::vector<AutoSplayPlaneRow>> m_planeRows;
    QStringList m_rowPlaneNames;
    QString m_lastSystemName;
    bool m_selfClose = false;
    bool m_rearReferenceFlag = false;

    ZynCustomComboBox* m_systemCombo = nullptr;
    QLabel* m_unassignedLabel = nullptr;
    QLabel* m_totalLabel = nullptr;
};
