// Tab rows with an optional fixed tab width and an optional highlighted
// current tab (an outline round the bar; the style fills the current tab
// with "Selected").
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include <QTabBar>
#include <QTabWidget>

class ZYNWIDGETS_EXPORT ZynCustomTabBar : public QTabBar
{
    Q_OBJECT
    // Read by the style when it paints a tab.
    Q_PROPERTY(bool highlightCurrentTab READ highlightCurrentTab WRITE setHighlightCurrentTab)
public:
    explicit ZynCustomTabBar(QWidget* parent = nullptr);

    // Every tab this wide: the bar asks for the visible tabs times the width.
    // Without one the bar asks for at least its parent's width.
    void setFixedTabWidth(int width);
    int fixedTabWidth() const { return m_fixedTabWidth; }
    bool hasFixedTabWidth() const { return m_hasFixedTabWidth; }
    void setHighlightCurrentTab(bool highlight) { m_highlightCurrentTab = highlight; }
    bool highlightCurrentTab() const { return m_highlightCurrentTab; }
    // Tabs for which isTabVisible is true.
    int visibleCount() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_fixedTabWidth = 0;
    bool m_hasFixedTabWidth = false;
    bool m_highlightCurrentTab = false;
};

class ZYNWIDGETS_EXPORT ZynCustomTabWidget : public QTabWidget
{
    Q_OBJECT
    Q_PROPERTY(bool highlightCurrentTab READ highlightCurrentTab WRITE setHighlightCurrentTab)
    Q_PROPERTY(int fixedTabWidth READ fixedTabWidth WRITE setFixedTabWidth)
public:
    explicit ZynCustomTabWidget(QWidget* parent = nullptr);

    ZynCustomTabBar* customTabBar() const { return m_tabBar; }
    // Forwarded to the bar; none repaints.
    void setFixedTabWidth(int width) { m_tabBar->setFixedTabWidth(width); }
    int fixedTabWidth() const { return m_tabBar->fixedTabWidth(); }
    void setHighlightCurrentTab(bool highlight) { m_tabBar->setHighlightCurrentTab(highlight); }
    bool highlightCurrentTab() const { return m_tabBar->highlightCurrentTab(); }

private:
    ZynCustomTabBar* m_tabBar = nullptr;
};
