// The layer list of the side bar: one row per layer of the active project's
// layer manager, the sub-layers of imported drawings as child rows. Adds,
// deletes, makes current, locks, hides and colours layers; every change goes
// to the layer manager, directly or through the layer model.
#pragma once

#include <QPointer>
#include <QTreeView>

class QMouseEvent;
class ZynLayer;
class ZynLayerManager;
class ZynLayerModel;

class ZynTreeWidget : public QTreeView
{
    Q_OBJECT
public:
    explicit ZynTreeWidget(QWidget* parent = nullptr);
    ~ZynTreeWidget() override;

    // Shows the layers of `manager` (not owned; null for none) and follows
    // its current layer with the selection.
    void SetLayerManager(ZynLayerManager* manager);
    void ClearLayerManager();
    // Asks the manager to make the named layer current; `showLayerColour`
    // chooses the layer or the inactive colour for the repainted objects.
    void SetCurrentLayerByName(const QString& name, bool showLayerColour);
    ZynLayerModel* GetLayerModel() const { return m_model; }

    int sizeHintForColumn(int column) const override;

public slots:
    void deleteSelectedLayer();
    void AddNewLayer();

signals:
    void layerHelpClicked(QMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SelectLayerRow(const QString& guid);
    void ExpandInsertedRows(const QModelIndex& parent, int first, int last);
    // The layer of a row; a sub-layer row stands for its parent layer. Null
    // for a row outside the manager's list.
    ZynLayer* LayerOfIndex(const QModelIndex& index) const;
    void MakeLayerCurrent(const QModelIndex& index);
    // Writes the negated value of a lock or visibility cell; asks first when
    // `question` is given, the row is the current layer and `confirm` holds.
    // False when the user answers No to the question.
    bool ToggleCell(const QModelIndex& index, bool confirm, const QString& question);
    void OpenColourPalette(const QModelIndex& index, const QPoint& globalPosition);

    ZynLayerModel* m_model = nullptr;
    QPointer<ZynLayerManager> m_manager;
    QMetaObject::Connection m_currentLayerConnection;
};
