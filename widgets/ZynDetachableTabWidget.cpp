/*
 * Keeps pages as tabs and lets each float in a window of its own. m_allPages holds the pages in
 * their home order, while m_attachedPages, the tab row and the stack hold the attached ones and
 * must agree index by index. A double click on a tab runs detachWidget, which moves the page into
 * a ZynDetachableDialog; closing that window signals onDetachableDialogClose, which attaches the
 * page again. A change of the current tab ends in visibilityChanged, which updates m_focus and
 * emits the visibility signals.
 */
#include "widgets/ZynDetachableTabWidget.h"

#include "common/ZynConstants.h"
#include "common/ZynTrace.h"

#include <QCloseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QStyleOption>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// Central pages are known by window title alone, so a page has to keep its title to be treated as
// one.
bool isCentralTitle(const QString& title)
{
    return title == kModelViewTab || title == kObjectSettingsTab || title == kProcessorSettingsTab
        || title == kMeasurementViewTab;
}

} // namespace

ZynDetachableDialog::ZynDetachableDialog(QWidget* content, QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_layout(new QVBoxLayout(this))
    , m_content(content)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    if (m_content) {
        m_layout->addWidget(m_content);
        setWindowTitle(m_content->windowTitle());
        // The stack hides pages that are not current, and such a page would stay hidden in its new
        // window.
        m_content->show();
        resize(m_content->width(), m_content->height());
    }
}

// Clears m_content, so a later close of the window hands back a null page, which attachWidget
// ignores. Without a parent the page survives the deletion of the window.
QWidget* ZynDetachableDialog::takeContentWidget()
{
    QWidget* content = m_content;
    m_content = nullptr;
    if (content) {
        m_layout->removeWidget(content);
        content->hide();
        content->setParent(nullptr);
    }
    return content;
}

bool ZynDetachableDialog::event(QEvent* event)
{
    if (event->type() == QEvent::NonClientAreaMouseButtonDblClick) {
        event->accept();
        close();
    }
    return QDialog::event(event);
}

void ZynDetachableDialog::closeEvent(QCloseEvent* event)
{
    // The signal goes out while the window still holds the page, so that the slot can fetch it
    // through contentWidget.
    emit onCloseSignal(this);
    QDialog::closeEvent(event);
}

void ZynDetachableDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape would only hide the window and strand the page in it: close it
    // like the close button, which hands the page back.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ZynDetachableDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
}

ZynDetachableTabWidget::ZynDetachableTabWidget(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_stack(new QStackedLayout)
    , m_tabBar(new QTabBar(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // Tabs can be dragged, so onTabMoved has to repeat each move in the list and the stack.
    m_tabBar->setMovable(true);
    m_layout->addWidget(m_tabBar);
    m_layout->addLayout(m_stack);
    connect(m_tabBar, &QTabBar::currentChanged, this, &ZynDetachableTabWidget::onTabBarCurrentChanged);
    connect(m_tabBar, &QTabBar::tabBarDoubleClicked, this, &ZynDetachableTabWidget::onTabBarDoubleClicked);
    connect(m_tabBar, &QTabBar::tabMoved, this, &ZynDetachableTabWidget::onTabMoved);
}

ZynDetachableTabWidget::~ZynDetachableTabWidget()
{
    // A floating page belongs to its window, which has no parent: the
    // windows go with this widget.
    for (const QPointer<ZynDetachableDialog>& dialog : qAsConst(m_dialogs)) {
        // The pointer is null once a closed window has been deleted.
        if (dialog) {
            disconnect(dialog, nullptr, this, nullptr);
            delete dialog;
        }
    }
}

void ZynDetachableTabWidget::addWidget(QWidget* page)
{
    insertWidget(m_allPages.size(), page);
}

// The index counts places in m_allPages, floating pages included, and is not a tab index. It is
// clamped: 9 with three pages means 3. A null page or one already added is ignored.
void ZynDetachableTabWidget::insertWidget(int index, QWidget* page)
{
    if (!page || m_allPages.contains(page))
        return;
    m_allPages.insert(qBound(0, index, m_allPages.size()), page);
    attachWidget(page);
}

void ZynDetachableTabWidget::removeWidget(QWidget* page)
{
    if (!page || !m_allPages.contains(page))
        return;
    // The page leaves this list first, because attachWidget refuses a page that is not in it.
    m_allPages.removeAll(page);
    if (m_attachedPages.contains(page)) {
        takeAttached(page);
        page->hide();
        page->setParent(nullptr);
        applyAutoHide();
        return;
    }
    // The page leaves its window before the window goes, so that deleting
    // the window does not delete the page.
    if (auto* dialog = qobject_cast<ZynDetachableDialog*>(page->parentWidget())) {
        dialog->takeContentWidget();
        // The window is empty by now: its close signal attaches nothing and only schedules it for
        // deletion.
        dialog->close();
    }
}

void ZynDetachableTabWidget::attachWidget(QWidget* page)
{
    if (!page || !m_allPages.contains(page) || m_attachedPages.contains(page))
        return;
    const int index = tabInsertIndexForWidget(page);
    m_attachedPages.insert(index, page);
    // The page enters the stack before its tab: a first tab becomes current
    // at once and the stack must already hold its page.
    m_stack->insertWidget(index, page);
    m_tabBar->insertTab(index, page->windowTitle());
    // The widget may have been hidden when its last tab left.
    show();
    // m_focus is read after insertTab, since a first tab becomes current there and
    // visibilityChanged may already have moved the focus.
    emit ModelSpaceTabVisibilityChanged(m_focus == ZYN_MODEL_VIEW_TAB);
}

void ZynDetachableTabWidget::detachWidget(QWidget* page)
{
    if (!page || m_attachedPages.isEmpty() || !m_attachedPages.contains(page))
        return;
    // A central page that is the only tab left cannot be pulled out; any other last page can, and
    // leaves the row empty.
    if (isCentralTitle(page->windowTitle()) && m_attachedPages.size() == 1)
        return;
    takeAttached(page);
    auto* dialog = new ZynDetachableDialog(page);
    // Entries of windows deleted since the last call are dropped, so the list does not grow with
    // every detach.
    m_dialogs.removeAll(nullptr);
    m_dialogs.append(dialog);
    connect(
        dialog, &ZynDetachableDialog::onCloseSignal, this, &ZynDetachableTabWidget::onDetachableDialogClose);
    dialog->show();
    if (m_autoHide && m_attachedPages.isEmpty())
        hide();
}

// The page must be attached, which both callers check: the index is used without a test for -1.
void ZynDetachableTabWidget::takeAttached(QWidget* page)
{
    // List and stack first, then the tab: removing the current tab makes
    // another current, and the stack must already match the tab row.
    const int index = m_attachedPages.indexOf(page);
    m_attachedPages.removeAt(index);
    m_stack->removeWidget(page);
    m_tabBar->removeTab(index);
}

bool ZynDetachableTabWidget::isFloating(QWidget* page) const
{
    return !m_attachedPages.contains(page);
}

void ZynDetachableTabWidget::raiseTab(QWidget* page)
{
    const int index = m_attachedPages.indexOf(page);
    // Only the tab bar is switched; its currentChanged signal brings the stack and m_focus along.
    if (page && index >= 0)
        m_tabBar->setCurrentIndex(index);
}

void ZynDetachableTabWidget::setAutoHide(bool autoHide)
{
    m_autoHide = autoHide;
    applyAutoHide();
}

void ZynDetachableTabWidget::applyAutoHide()
{
    // Without auto-hide the visibility is left alone, so switching it off does not bring back a
    // hidden widget.
    if (!m_autoHide)
        return;
    setVisible(!m_attachedPages.isEmpty());
}

int ZynDetachableTabWidget::tabInsertIndexForWidget(QWidget* page) const
{
    const int position = m_allPages.indexOf(page);
    if (position < 0)
        return -1;
    // The page goes in front of the first attached page that follows it in home order, or to the
    // end if there is none. With home order A, B, C, D and tabs dragged to D, A, C, page B gets
    // index 2, which gives D, A, B, C.
    for (int i = position + 1; i < m_allPages.size(); ++i) {
        const int attached = m_attachedPages.indexOf(m_allPages.at(i));
        if (attached >= 0)
            return attached;
    }
    return m_attachedPages.size();
}

void ZynDetachableTabWidget::onTabBarCurrentChanged(int index)
{
    m_stack->setCurrentIndex(index);
    visibilityChanged();
}

void ZynDetachableTabWidget::onTabBarDoubleClicked(int index)
{
    // A double click beside the tabs gives index -1; value() then returns null, which detachWidget
    // ignores.
    detachWidget(m_attachedPages.value(index));
}

void ZynDetachableTabWidget::onTabMoved(int from, int to)
{
    if (from == to)
        return;
    // The bar has already moved its tab, and the list and stack follow. A move from 0 to 2 turns
    // A, B, C into B, C, A in both.
    m_attachedPages.move(from, to);
    QWidget* page = m_stack->widget(from);
    m_stack->removeWidget(page);
    m_stack->insertWidget(to, page);
    // Taking the page out and putting it back can change the stack's current page, so it is set
    // again from the bar.
    m_stack->setCurrentIndex(m_tabBar->currentIndex());
    visibilityChanged();
}

void ZynDetachableTabWidget::onDetachableDialogClose(ZynDetachableDialog* dialog)
{
    // A second close before the deferred deletion must not run this slot again.
    disconnect(
        dialog, &ZynDetachableDialog::onCloseSignal, this, &ZynDetachableTabWidget::onDetachableDialogClose);
    // Entering the stack gives the page this widget as its parent, so it does not go down with the
    // window.
    attachWidget(dialog->contentWidget());
    // The slot runs inside the window's own closeEvent, so the window cannot be deleted at once.
    dialog->deleteLater();
}

void ZynDetachableTabWidget::visibilityChanged()
{
    ZynLogDebug(
        QStringLiteral("Visibility Changed.. Method ZynDetachableTabWidget::visibilityChanged Start"));
    QWidget* modelView = nullptr;
    QWidget* measurementView = nullptr;
    for (QWidget* page : qAsConst(m_attachedPages)) {
        const QString title = page->windowTitle();
        if (title == kModelViewTab)
            modelView = page;
        else if (title != kObjectSettingsTab && title != kProcessorSettingsTab)
            measurementView = page;
    }
    const int current = m_tabBar->currentIndex();
    // With no tab left m_focus keeps its last value and nothing is emitted.
    if (current < 0)
        return;
    QWidget* page = m_attachedPages.value(current);
    const QString title = page ? page->windowTitle() : QString();

    if (title == kModelViewTab) {
        // m_focus holds the page last reported, so a call that finds the same page in front emits
        // nothing.
        if (m_focus != ZYN_MODEL_VIEW_TAB) {
            m_focus = ZYN_MODEL_VIEW_TAB;
            emit ModelSpaceTabVisibilityChanged(true);
        }
    } else if (title == kObjectSettingsTab || title == kProcessorSettingsTab) {
        const ZYN_CENTRAL_WIDGETS_TABS focus
            = title == kObjectSettingsTab ? ZYN_OBJECT_SETTINGS_TAB : ZYN_PROCESSOR_SETTINGS_TAB;
        if (m_focus != focus) {
            m_focus = focus;
            // With a settings page in front, a model view that is not among the tabs, for example
            // one in its own window, is reported visible. If only the measurement view is missing
            // from the tabs, that one is reported visible but not current. With both behind the
            // settings page, both are reported hidden.
            if (!modelView) {
                emit ModelSpaceTabVisibilityChanged(true);
            } else if (!measurementView) {
                emit MeasurementViewTabVisibilityChanged(false, true);
            } else {
                emit ModelSpaceTabVisibilityChanged(false);
                emit MeasurementViewTabVisibilityChanged(false, false);
            }
        }
    } else if (page && page == measurementView) {
        if (m_focus != ZYN_MEASUREMENT_VIEW_TAB) {
            m_focus = ZYN_MEASUREMENT_VIEW_TAB;
            emit MeasurementViewTabVisibilityChanged(true, true);
        }
    }
    ZynLogDebug(QStringLiteral("Method ZynDetachableTabWidget::visibilityChanged End"));
}

void ZynDetachableTabWidget::paintEvent(QPaintEvent* /*event*/)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass has to ask the style for this itself, or a style sheet background would
    // not be drawn.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
