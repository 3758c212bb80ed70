// While the main window fills an object-settings panel (loads an object,
// passes an express refresh on, rebuilds its preview), the panel's reports
// are no user edits. The scope marks the panel for that time; nested scopes
// count.
#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

class ZynPanelFillScope
{
public:
    explicit ZynPanelFillScope(QObject* panel)
        : m_panel(panel)
    {
        if (m_panel)
            m_panel->setProperty(kDepth, Depth(m_panel) + 1);
    }
    ~ZynPanelFillScope()
    {
        if (m_panel)
            m_panel->setProperty(kDepth, Depth(m_panel) - 1);
    }
    ZynPanelFillScope(const ZynPanelFillScope&) = delete;
    ZynPanelFillScope& operator=(const ZynPanelFillScope&) = delete;

    static bool IsFilling(const QObject* panel) { return panel && Depth(panel) > 0; }

private:
    static constexpr const char* kDepth = "zynPanelFillDepth";
    static int Depth(const QObject* panel) { return panel->property(kDepth).toInt(); }

    QPointer<QObject> m_panel;
};
