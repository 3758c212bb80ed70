/*
 * Queues notices by priority and shows them one at a time in a strip that is hidden while the
 * queue is empty. The head of the queue is always the shown notice: a new one that lands there
 * takes over the label and check box at once, others wait. Dismissing takes the head off, reports
 * the check box to its callback, then shows the next notice or hides the strip.
 */
#include "widgets/ZynUpdateBanner.h"

#include "style/ZynStyle.h"
#include "widgets/ZynPaintedButtons.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

ZynUpdateBanner::ZynUpdateBanner(QWidget* parent)
    : QWidget(parent)
    , m_message(new QLabel(this))
    , m_checkBox(new QCheckBox(QStringLiteral("Don't show again"), this))
    , m_closeButton(new ZynToolButton(this))
{
    QPalette background = palette();
    // Set for each colour group, so the strip keeps its colour when the window loses focus or is
    // disabled.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        background.setColor(group, QPalette::Window, "Selected"_color);
    setPalette(background);
    setAutoFillBackground(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/Images/Alert.png")));
    layout->addWidget(icon);
    m_message->setTextFormat(Qt::RichText);
    // The label only reports links; the main window decides what to open.
    m_message->setOpenExternalLinks(false);
    connect(m_message, &QLabel::linkActivated, this, &ZynUpdateBanner::linkActivated);
    layout->addWidget(m_message);
    layout->addStretch();
    layout->addWidget(m_checkBox);
    m_closeButton->setNoBackground(true);
    m_closeButton->setIcon(QIcon(QStringLiteral(":/Images/close_icon.png")));
    connect(m_closeButton, &QPushButton::clicked, this, &ZynUpdateBanner::dismiss);
    layout->addWidget(m_closeButton);

    m_checkBox->hide();
    hide();
}

void ZynUpdateBanner::showUpdateMessage(
    const QString& text, int priority, std::function<void(bool)> callback, bool showCheckBox)
{
    // Before the first notice of lower priority: equal priorities stay in order.
    const auto place = std::upper_bound(m_queue.begin(), m_queue.end(), priority,
        [](int newPriority, const Notice& queued) { return newPriority > queued.priority; });
    // Compared before the insert, which may reallocate the vector and make the iterator invalid.
    // With priorities 3 and 1 queued, a new 3 goes to index 1 and the shown notice stays.
    const bool first = place == m_queue.begin();
    m_queue.insert(place, Notice { text, priority, std::move(callback), showCheckBox });
    if (first)
        showFirst();
    show();
}

void ZynUpdateBanner::dismiss()
{
    if (!m_queue.isEmpty()) {
        // Taken off before the callback runs, so a callback that posts a notice finds the queue
        // without the closed one.
        const Notice closed = m_queue.takeFirst();
        if (closed.callback)
            closed.callback(m_checkBox->isChecked());
        emit dismissed();
    }
    if (m_queue.isEmpty()) {
        hide();
        return;
    }
    showFirst();
}

void ZynUpdateBanner::showFirst()
{
    const Notice& notice = m_queue.first();
    // A tick made for one notice must not be reported for the next.
    m_checkBox->setChecked(false);
    m_checkBox->setVisible(notice.showCheckBox);
    m_message->setText(notice.text);
}
