#include "widgets/ZynHeaderView.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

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
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 20, 5);
    layout->setSpacing(5);
    layout->addStretch();
    layout->addWidget(new QLabel(QStringLiteral("Row"), this));
    m_addButton = rowButton(QStringLiteral(":/Images/add.png"), this);
    m_removeButton = rowButton(QStringLiteral(":/Images/remove.png"), this);
    layout->addWidget(m_addButton);
    layout->addWidget(m_removeButton);
    connect(m_addButton, &QPushButton::clicked, this, &ZynHeaderView::addPressed);
    connect(m_removeButton, &QPushButton::clicked, this, &ZynHeaderView::removePressed);
}
