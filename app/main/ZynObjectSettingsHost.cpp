#include "main/ZynObjectSettingsHost.h"

#include <QLayout>
#include <QVBoxLayout>

namespace {

// The panels' holder: its minimum is what the shown panels' layouts need,
// not the smaller minimum size a panel's form sets on itself.
class PanelHolder : public QWidget
{
public:
    QSize minimumSizeHint() const override
    {
        QSize needed(0, 0);
        const QLayout* panels = layout();
        for (int i = 0; panels && i < panels->count(); ++i) {
            const QWidget* panel = panels->itemAt(i)->widget();
            if (panel && !panel->isHidden())
                needed = needed.expandedTo(panel->minimumSizeHint()).expandedTo(panel->minimumSize());
        }
        return needed;
    }
};

} // namespace

ZynObjectSettingsHost::ZynObjectSettingsHost(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("objectSettingsScrollArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // Keys stay with the panels and the page, as without the scroll area.
    setFocusPolicy(Qt::NoFocus);
    auto* holder = new PanelHolder;
    holder->setObjectName(QStringLiteral("objectSettingsPanels"));
    m_panelLayout = new QVBoxLayout(holder);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    // The holder's minimum is its own (above), not one the layout sets.
    m_panelLayout->setSizeConstraint(QLayout::SetNoConstraint);
    setWidget(holder);
}
