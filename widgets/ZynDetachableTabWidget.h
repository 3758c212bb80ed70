// Pages shown as tabs that the user can pull out into windows of their own
// (double click on the tab) and put back (closing the window); a re-attached
// page returns to the place its insertion order gives it. Tracks which
// central page has the focus and tells whether the model view and the
// measurement view are visible.
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>

class QStackedLayout;
class QTabBar;
class QVBoxLayout;

// The central page in focus.
enum ZYN_CENTRAL_WIDGETS_TABS {
    ZYN_MODEL_VIEW_TAB = 0,
    ZYN_OBJECT_SETTINGS_TAB = 1,
    ZYN_PROCESSOR_SETTINGS_TAB = 2,
    ZYN_MEASUREMENT_VIEW_TAB = 3
};

// The window of one floating page; closing it (close button, title-bar
// double click, Escape) hands the page back.
class ZYNWIDGETS_EXPORT ZynDetachableDialog : public QDialog
{
    Q_OBJECT
public:
    ZynDetachableDialog(QWidget* content, QWidget* parent = nullptr);

    QWidget* contentWidget() const { return m_content; }
    // Takes the page out of the window (no parent, hidden); the window then
    // holds nothing.
    QWidget* takeContentWidget();

signals:
    void onCloseSignal(ZynDetachableDialog* dialog);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
};

class ZYNWIDGETS_EXPORT ZynDetachableTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZynDetachableTabWidget(QWidget* parent = nullptr);
    ~ZynDetachableTabWidget() override;

    void addWidget(QWidget* page);
    void insertWidget(int index, QWidget* page);
    // A removed page belongs to nobody: no parent, hidden, never re-attached.
    void removeWidget(QWidget* page);
    void attachWidget(QWidget* page);
    void detachWidget(QWidget* page);

    // True for a page that is not a tab (also for one never added).
    bool isFloating(QWidget* page) const;
    void raiseTab(QWidget* page);
    ZYN_CENTRAL_WIDGETS_TABS getCentralTabInFocus() const { return m_focus; }
    void setAutoHide(bool autoHide);
    bool autoHide() const { return m_autoHide; }

    QTabBar* tabBar() const { return m_tabBar; }

public slots:
    void onTabBarCurrentChanged(int index);
    void onTabBarDoubleClicked(int index);
    void onTabMoved(int from, int to);
    void onDetachableDialogClose(ZynDetachableDialog* dialog);
    void visibilityChanged();

signals:
    void ModelSpaceTabVisibilityChanged(bool visible);
    void MeasurementViewTabVisibilityChanged(bool current, bool visible = true);
    void applicationStateChanged(Qt::ApplicationState state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int tabInsertIndexForWidget(QWidget* page) const;
    void takeAttached(QWidget* page);
    void applyAutoHide();

    ZYN_CENTRAL_WIDGETS_TABS m_focus = ZYN_MODEL_VIEW_TAB;
    QVBoxLayout* m_layout = nullptr;
    QStackedLayout* m_stack = nullptr;
    QTabBar* m_tabBar = nullptr;
    QList<QWidget*> m_allPages;
    QList<QWidget*> m_attachedPages;
    bool m_autoHide = true;
    QList<QPointer<ZynDetachableDialog>> m_dialogs;
};
