/*
 * Lays a small panel of label and buttons over the header and keeps it on the last shown section.
 * The header's own signals, its resize event and the scroll bar of the parent view all lead to
 * placeRowControls(), which recomputes the position from scratch, so these triggers may come
 * repeatedly and in any order. Clicks are passed on as signals; the header itself changes no rows.
 */
#include "widgets/ZynHeaderView.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {
QPushButton* rowButton(const QString& icon, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setFixedSize(20, 20);
    button->setIcon(QIcon(icon));
    return button;
}
} // namespace

ZynHeaderView::ZynHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_rowControls(new QWidget(this))
{
    auto* layout = new QHBoxLayout(m_rowControls);
    layout->setContentsMargins(5, 5, 20, 5);
    layout->setSpacing(5);
    layout->addWidget(new QLabel(QStringLiteral("Row"), m_rowControls));
    m_addButton = rowButton(QStringLiteral(":/Images/add.png"), m_rowControls);
    m_removeButton = rowButton(QStringLiteral(":/Images/remove.png"), m_rowControls);
    layout->addWidget(m_addButton);
    layout->addWidget(m_removeButton);
    connect(m_addButton, &QPushButton::clicked, this, &ZynHeaderView::addPressed);
    connect(m_removeButton, &QPushButton::clicked, this, &ZynHeaderView::removePressed);

    connect(this, &QHeaderView::sectionResized, this, &ZynHeaderView::placeRowControls);
    connect(this, &QHeaderView::sectionMoved, this, &ZynHeaderView::placeRowControls);
    connect(this, &QHeaderView::sectionCountChanged, this, &ZynHeaderView::placeRowControls);
    connect(this, &QHeaderView::geometriesChanged, this, &ZynHeaderView::placeRowControls);
    placeRowControls();
}

int ZynHeaderView::rowControlsWidth() const
{
    return m_rowControls->layout()->minimumSize().width();
}

bool ZynHeaderView::event(QEvent* event)
{
    // The sections scroll with the view that holds the header.
    if (event->type() == QEvent::ParentChange) {
        // Drops the link to the previous view's scroll bar, or the header would go on reacting to
        // it after a move to another view.
        disconnect(m_scrolled);
        if (auto* view = qobject_cast<QAbstractScrollArea*>(parentWidget()))
            m_scrolled = connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                &ZynHeaderView::placeRowControls);
        placeRowControls();
    }
    return QHeaderView::event(event);
}

void ZynHeaderView::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    placeRowControls();
}

void ZynHeaderView::placeRowControls()
{
    const int width = rowControlsWidth();
    const int edge = viewport()->width();
    int left = 0;
    int right = edge;
    // Walks back in visual order, since sections can be moved. With no section shown, the defaults
    // span the whole viewport.
    for (int visual = count() - 1; visual >= 0; --visual) {
        const int logical = logicalIndex(visual);
        if (!isSectionHidden(logical)) {
            left = sectionViewportPosition(logical);
            right = left + sectionSize(logical);
            break;
        }
    }
    // With a section from 300 to 500, a 400 px viewport and 120 px controls, min(500, 400) - 120
    // is 280, raised to the section start at 300.
    const int x = std::max(left, std::min(right, edge) - width);
    // Section positions count from the viewport, but the panel is a child of the header, hence the
    // added viewport x.
    m_rowControls->setGeometry(viewport()->x() + x, 0, width, height());
}
