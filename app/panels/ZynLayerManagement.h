// The "Layer Management" window: one row per layer of the active project,
// edited as one pending batch (add, delete, merge, rename, colour, lock,
// visibility) and applied to the layer manager on OK or Return; Cancel drops
// the batch. Its memory bar stores and recalls layer memories of the
// project's layer-memory store. Created once by the main window; closing
// only hides it.
#pragma once

#include "main/ZynRename.h"
#include "model/project/ZynLayerManagementInterface.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <string>

class QCheckBox;
class QPushButton;
class QTreeWidgetItem;
class ZynColourWidget;
class ZynLayerManager;
class ZynLayerSnapshotManager;
class ZynToolButton;
struct ZynLayerState;

namespace Ui {
class ZynLayerManagement;
}

class ZynLayerManagement : public QMainWindow, public ZynLayerManagementInterface
{
    Q_OBJECT

public:
    explicit ZynLayerManagement(QWidget* parent = nullptr);
    ~ZynLayerManagement() override;

    // Binds the active project's layer manager (may be null) and attaches the
    // window to its layer-memory store.
    void SetLayerManager(ZynLayerManager* manager);
    void SetSnapshotManager(ZynLayerSnapshotManager* snapshots);
    // The layer counter that numbers new rows; taken from the layer manager
    // when the window opens.
    void SetLayerCounter(int counter) { m_counter = counter; }
    int GetLayerCounter() const { return m_counter; }

    // ZynLayerManagementInterface
    void ClearLists() override { ResetView(); }
    void AddSnapshotName(const QString& name) override;
    void ShowCurrentSnapshot(const QString& name) override;
    void AddLayer(ZynLayer* layer) override;
    void RemoveLayer(const QString& layerName) override;

    void ResetView();
    // Applies every row to the layer manager.
    void SynchExistingLayers();
    // Header lock and visibility from the rows, and the memory difference marker.
    void UpdateHeaderStates();
    // Shows the memory bar in the development and in-house modes only.
    void ApplyApplicationMode();
    void EnableSnapshotButtons(bool enable);
    void ResetSnapshotList();

signals:
    void RenderObject(bool render);
    void SynchInventory();
    void ClearPredictionOnLayerChange(std::string layer);

public slots:
    void on_addLayerButton_clicked();
    void on_deleteButton_clicked();
    void on_mergeLayerButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_checkButton_clicked();
    void on_lockButton_clicked();
    void on_visibilityButton_clicked();
    void on_treeWidget_itemChanged(QTreeWidgetItem* item, int column);
    void on_treeWidget_itemClicked(QTreeWidgetItem* item, int column);
    void on_treeWidget_itemExpanded(QTreeWidgetItem* item);
    void on_treeWidget_itemCollapsed(QTreeWidgetItem* item);
    void toggleLock();
    void toggleVisibility();
    void ColorSelected(const QColor& colour);
    void onCheckBoxStateChanged(int state);
    // Layer memories.
    void onSnapshotSelection(const QString& text);
    void on_newSnapshotButton_clicked();
    void on_updateSnapshotButton_clicked();
    void on_recallButton_clicked();
    void on_deleteSnapshotButton_clicked();
    void on_renameMemoryBtn_clicked();
    void OnRenameMemorySuccess(const QString& newName, ZYN_CUSTOM_RENAME_POP_UP kind);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AddDummyLayers();
    void UncheckAllRows();
    void AdjustColorLabelWidth();
    QString GetUniqueRowName(const QString& base) const;
    void StoreRowState(ZynLayerState& entry, QTreeWidgetItem* row) const;
    void RestoreRowState(QTreeWidgetItem* row, const ZynLayerState& entry);
    void Confirm();
    void MarkEdited();
    void SetHeaderName(const QString& text);
    // Lock and visibility half of UpdateHeaderStates.
    void UpdateHeaderButtons();
    void ToggleRowState(bool lock);
    void ApplyTreeStyle();
    void DetachFromStore();
    ZynLayerSnapshotManager* Store() const;
    bool Ask(const QString& text, const QString& title) const;

    ZynToolButton* MakeStateButton(int height);
    QTreeWidgetItem* AddRow(const QString& name, const QString& guid, bool locked, bool visible,
        const QColor* colour, const QStringList& objects, bool dxf, bool skp, int position);
    void AddSubLayerRow(QTreeWidgetItem* parent, const QString& name, bool visible, bool locked);
    QList<QTreeWidgetItem*> TopLevelRows() const;
    QTreeWidgetItem* RowOfGuid(const QString& guid) const;
    QCheckBox* CheckBoxOf(QTreeWidgetItem* row) const;
    ZynToolButton* LockButtonOf(QTreeWidgetItem* row) const;
    ZynToolButton* VisibilityButtonOf(QTreeWidgetItem* row) const;
    ZynColourWidget* SwatchOf(QTreeWidgetItem* row) const;
    QTreeWidgetItem* CurrentTopLevelRow() const;

    std::unique_ptr<Ui::ZynLayerManagement> m_ui;
    QPointer<ZynLayerManager> m_layers;
    ZynLayerSnapshotManager* m_snapshots = nullptr;
    QList<QTreeWidgetItem*> m_ticked;
    QStringList m_removed; // GUIDs of the project layers whose rows were taken out
    QStringList m_colourChanged; // GUIDs of rows whose colour changed
    int m_counter = -1;
    bool m_applying = false;
    // Layer memories.
    QString m_currentMemory;
    bool m_memorySelected = false;
    bool m_memoryButtonsEnabled = false;
    ZynRename* m_rename = nullptr;
};
