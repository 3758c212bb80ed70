#include "main/ZynStatusBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

ZynStatusBar* ZynStatusBar::s_instance = nullptr;

ZynStatusBar* ZynStatusBar::GetInstance(QWidget* parent)
{
    if (!s_instance)
        s_instance = new ZynStatusBar(parent);
    return s_instance;
}

void ZynStatusBar::DeleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

ZynStatusBar::ZynStatusBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZynStatusBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    m_left = new QLabel(this);
    m_right = new QLabel(this);
    m_right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_left, 1);
    layout->addWidget(m_right, 1);
}

ZynStatusBar::~ZynStatusBar()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void ZynStatusBar::SetStatusText(const QString& text, bool right)
{
    (right ? m_right : m_left)->setText(text);
}

QString ZynStatusBar::GetStatusText(bool right) const
{
    return (right ? m_right : m_left)->text();
}

void ZynStatusBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        emit StatusHelp(event);
    QWidget::mousePressEvent(event);
}
