// The "Object Settings" page's place for its panels: a scroll area whose
// content is never narrower or lower than the shown panel's own layout needs,
// so that a panel larger than the page scrolls instead of being squeezed into
// overlapping fields (a panel's fixed minimum size would otherwise let the
// page lay it out below what its rows require).
#pragma once

#include <QScrollArea>

class QVBoxLayout;

class ZynObjectSettingsHost : public QScrollArea
{
public:
    explicit ZynObjectSettingsHost(QWidget* parent = nullptr);

    // The vertical layout (margin 0) the panels are added to.
    QVBoxLayout* PanelLayout() const { return m_panelLayout; }

private:
    QVBoxLayout* m_panelLayout = nullptr;
};
