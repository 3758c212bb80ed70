// The camera glyph that marks a saved view in the 3D scene (thin stand-in:
// it keeps its visibility and the name of its view; no actor yet).
#pragma once

#include <QString>

class ZynViewpointGlyph
{
public:
    explicit ZynViewpointGlyph(const QString& viewName)
        : m_viewName(viewName)
    { }

    void SetVisibility(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }
    QString GetViewName() const { return m_viewName; }

private:
    QString m_viewName;
    bool m_visible = true;
};
