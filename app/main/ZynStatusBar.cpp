#include "main/ZynStatusBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace {
QPointer<ZynStatusBar> s_statusBar;
}

ZynStatusBar* ZynStatusBar::GetInstance()
{
    if (!s_statusBar)
        s_statusBar = new ZynStatusBar();
    return s_statusBar;
}

void ZynStatusBar::DeleteInstance()
{
    delete s_statusBar.data();
}

ZynStatusBar::ZynStatusBar()
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("ZynStatusBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(5, 0, 5, 0);
    m_left = new QLabel(this);
    m_right = new QLabel(this);
    m_right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_left, 1);
    row->addWidget(m_right, 1);
}

ZynStatusBar::~ZynStatusBar() = default;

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
