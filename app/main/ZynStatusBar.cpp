/*
 * Shows two texts and a progress bar in one shared status bar. SetStatusText only fills m_leftText
 * or m_rightText, and the repeating timer started in the constructor copies both into the labels,
 * so of several texts set between two ticks just the last one is seen. The progress bar takes its
 * values directly, without the timer. GetInstance builds the bar on its first call, and
 * DestroyInstance or the deletion of the parent ends it.
 */
#include "main/ZynStatusBar.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTimer>

ZynStatusBar* ZynStatusBar::s_instance = nullptr;

namespace {
const char* const kStyleSheet = "QStatusBar::item {border:2px solid #404040;}                        "
                                "QStatusBar{background:#404040;border-top:2px solid #222222;}"
                                "                        ";
} // namespace

ZynStatusBar* ZynStatusBar::GetInstance(QWidget* parent)
{
    if (!s_instance)
        s_instance = new ZynStatusBar(parent);
    return s_instance;
}

void ZynStatusBar::DestroyInstance()
{
    // The destructor clears s_instance as well, and deleting a null pointer does nothing, so a
    // second call has no effect.
    delete s_instance;
    s_instance = nullptr;
}

ZynStatusBar::ZynStatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("ZynStatusBar"));
    m_leftLabel = new QLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("leftLabel"));
    addPermanentWidget(m_leftLabel, 1);

    m_updateTimer = new QTimer(this);
    connect(m_updateTimer, &QTimer::timeout, this, &ZynStatusBar::StatusBarUpdateTask);
    m_updateTimer->setInterval(10);
    m_updateTimer->start();

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setTextVisible(false);
    m_progressBar->setRange(0, 100);
    addPermanentWidget(m_progressBar, 1);
    m_progressBar->hide();

    m_rightLabel = new QLabel(this);
    m_rightLabel->setObjectName(QStringLiteral("rightLabel"));
    // Both texts can carry project names and titles from project files:
    // shown as they stand, never as markup.
    m_leftLabel->setTextFormat(Qt::PlainText);
    m_rightLabel->setTextFormat(Qt::PlainText);
    m_rightLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addPermanentWidget(m_rightLabel, 0);

    // Both labels send their events through eventFilter, which acts on the left one alone.
    m_rightLabel->installEventFilter(this);
    m_leftLabel->installEventFilter(this);
    setContentsMargins(0, 0, 0, 0);
    setFixedHeight(25);
    setStyleSheet(QString::fromLatin1(kStyleSheet));
}

ZynStatusBar::~ZynStatusBar()
{
    // Each child deleted here removes itself from its parent, so the QWidget destructor does not
    // delete it a second time.
    m_updateTimer->stop();
    delete m_rightLabel;
    delete m_progressBar;
    delete m_updateTimer;
    delete m_leftLabel;
    // Deleted with its parent rather than through DestroyInstance.
    if (s_instance == this)
        s_instance = nullptr;
}

void ZynStatusBar::SetStatusText(const QString& text, bool right)
{
    (right ? m_rightText : m_leftText) = text;
}

void ZynStatusBar::SetProgressValue(int value)
{
    m_progressBar->setValue(value);
}

void ZynStatusBar::UpdateProgress(double value)
{
    m_progressBar->setValue(int(value));
}

void ZynStatusBar::StatusBarUpdateTask()
{
    m_leftLabel->setText(m_leftText);
    // The blanks keep the right text off the window edge.
    m_rightLabel->setText(m_rightText + QStringLiteral("     "));
}

bool ZynStatusBar::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_leftLabel && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The event ends with its delivery, so a receiver of the signal must not keep the pointer.
        if (mouse->button() == Qt::RightButton)
            emit StatusHelp(mouse);
    }
    return false;
}
