// A viewport window: a header bar (saved-view box, "Save View", the view
// buttons of the one-window layout, expand and four-pane buttons) above a
// model-space view. Also the two small item delegates used by panels.
#pragma once

#include "view3d/ZynViewTypes.h"

#include <QStyledItemDelegate>
#include <QWidget>

#include <array>
#include <functional>

class QAbstractItemModel;
class QPushButton;
class ZynCustomComboBox;
class ZynHighlightButton;
class ZynModelSpaceView;
class ZynViewButton;
class ZynViewport;

class ZynModelSpaceHeader : public QWidget
{
    Q_OBJECT
public:
    ZynModelSpaceHeader(QAbstractItemModel* viewportsModel, QWidget* parent = nullptr);

    // The box shows the view; "Save View" shows exactly for an unsaved view.
    void SelectViewport(const ZynViewport* view);
    void SetSaveViewVisible(bool visible);
    // View button N is on exactly when the name is "Viewport N".
    void SetActiveViewport(const QString& viewportName);
    // One-window layout: view buttons and four-pane button instead of expand.
    void SetSingleViewMode(bool single);

    ZynCustomComboBox* GetViewBox() const { return m_viewBox; }
    ZynHighlightButton* GetSaveViewButton() const { return m_saveView; }
    ZynViewButton* GetViewButton(int index) const { return m_viewButtons[size_t(index)]; }
    QPushButton* GetExpandButton() const { return m_expand; }
    QPushButton* GetFourPaneButton() const { return m_fourPane; }

signals:
    void viewSelected(QString id);
    void saveViewClicked();
    void viewPortRequested(ZYN_VIEWPORT layout);
    void expandViewClicked();

public slots:
    void onViewSelectionChanged(int row);

private:
    ZynCustomComboBox* m_viewBox = nullptr;
    ZynHighlightButton* m_saveView = nullptr;
    std::array<ZynViewButton*, 4> m_viewButtons {};
    QPushButton* m_expand = nullptr;
    QPushButton* m_fourPane = nullptr;
};

class ZynModelSpaceWidget : public QWidget
{
    Q_OBJECT
public:
    // Asks for a name with a title and a proposal; false when cancelled.
    using NamePrompt = std::function<bool(const QString& title, const QString& proposal, QString& name)>;

    ZynModelSpaceWidget(int windowIndex, int cameraType, const QString& name,
        QAbstractItemModel* viewportsModel, QWidget* parent = nullptr);

    ZynModelSpaceHeader* GetHeader() const { return m_header; }
    ZynModelSpaceView* GetView() const { return m_view; }
    int GetWindowIndex() const { return m_windowIndex; }

    void SetViewport(ZynViewport* view);
    void ClearViewport();

    // Replaces the modal name dialog of Save View (tests); an empty function
    // restores the dialog.
    static void SetNamePrompt(NamePrompt prompt);
    // Asks for a name through the installed prompt, else the modal name
    // dialog under `parent`; false when cancelled.
    static bool AskName(
        const QString& title, const QString& proposal, QString& name, QWidget* parent = nullptr);

public slots:
    void onSaveView();

private:
    int m_windowIndex = 0;
    ZynModelSpaceHeader* m_header = nullptr;
    ZynModelSpaceView* m_view = nullptr;
};

// Fills the row under the pointer of a ZynTableWidget before painting the item.
class HoverDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Paints the item's icon 24 x 24 pixels, centred.
class IconDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
