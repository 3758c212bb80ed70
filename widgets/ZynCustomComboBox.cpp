/*
 * Draws and sizes combo boxes whose closed text need not be the current item's. initStyleOption
 * supplies the item's text, displayText replaces or shortens it, and paintEvent draws the frame
 * first and that text as the label after it. Two helpers measure the entries so that a box can
 * show them whole. The button variant swaps the list for a table view whose horizontal header
 * carries the button; a click closes the list and goes out as buttonClicked.
 */
#include "widgets/ZynCustomComboBox.h"

#include <QHelpEvent>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>

int ZynChooserWidthForEntries(const QComboBox& chooser)
{
    const_cast<QComboBox&>(chooser).ensurePolished();
    const QFontMetrics metrics = chooser.fontMetrics();
    int text = metrics.horizontalAdvance(chooser.currentText());
    for (int item = 0; item < chooser.count(); ++item)
        text = qMax(text, metrics.horizontalAdvance(chooser.itemText(item)));
    // The label is drawn a pixel inside the edit field on either side.
    constexpr int kProbe = 1000;
    QStyleOptionComboBox option;
    option.initFrom(&chooser);
    option.rect = QRect(0, 0, kProbe, qMax(chooser.height(), chooser.sizeHint().height()));
    const QRect field = chooser.style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &chooser);
    // What the edit field leaves of the probe width is the style's share. With a field of 970 that
    // share is 30, and a widest text of 80 gives 1000 - 968 + 2 + 80 = 114.
    return kProbe - (field.width() - 2) + 2 + text;
}

QSize ZynComboBoxDelegate::sizeHint(
    const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const
{
    return QSize(10, 25);
}

ZynCustomComboBox::ZynCustomComboBox(QWidget* parent)
    : QComboBox(parent)
{
    auto* delegate = new ZynComboBoxDelegate;
    // As a child of the box the delegate outlives a replaced list view, and ZynComboBoxWithButton
    // finds it again as a direct child.
    delegate->setParent(this);
    setItemDelegate(delegate);
}

void ZynCustomComboBox::setIsMultiple(bool isMultiple)
{
    m_isMultiple = isMultiple;
    update();
}

// Measures the items present at the call, so it has to run again after items are added or renamed.
// With no items the result is the style's frame or minimumWidth, whichever is wider.
int ZynCustomComboBox::fitToLongestItem(int minimumWidth)
{
    int widest = 0;
    for (int item = 0; item < count(); ++item)
        widest = qMax(widest, fontMetrics().horizontalAdvance(itemText(item)));
    QStyleOptionComboBox option;
    option.initFrom(this);
    // The text is drawn a pixel inside the edit field on either side.
    const QSize contents(widest + 2, fontMetrics().height());
    const int width
        = qMax(minimumWidth, style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this).width());
    setMinimumWidth(width);
    return width;
}

QString ZynCustomComboBox::displayText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QString text = option.currentText;
    if (currentIndex() < 0 && !placeholderText().isEmpty())
        text = placeholderText();
    // "Multiple" outranks both the item and the placeholder. Eliding comes last so that it works
    // on the text really shown.
    if (m_isMultiple)
        text = QStringLiteral("Multiple");
    if (m_elideMiddle) {
        const QRect field
            = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        text = fontMetrics().elidedText(text, Qt::ElideMiddle, field.width());
    }
    return text;
}

bool ZynCustomComboBox::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && Qt::mightBeRichText(toolTip())) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(
            help->globalPos(), Qt::convertFromPlainText(toolTip()), this, QRect(), toolTipDuration());
        return true;
    }
    return QComboBox::event(event);
}

// The event stays accepted, so a scroll area around the box does not scroll either.
void ZynCustomComboBox::wheelEvent(QWheelEvent* /*event*/) { }

void ZynCustomComboBox::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        // The brush is set in all three groups, so a style that draws the label in ButtonText
        // finds it whatever state the box is in.
        const QBrush placeholder = option.palette.brush(QPalette::PlaceholderText);
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            option.palette.setBrush(group, QPalette::ButtonText, placeholder);
    }
    option.currentText = displayText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

ButtonHeader::ButtonHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_button(new QPushButton(QStringLiteral("Multi-Assign"), this))
{
    m_button->setMinimumHeight(25);
}

QSize ButtonHeader::sizeHint() const
{
    // Tall enough for the button that covers it.
    return QHeaderView::sizeHint().expandedTo(QSize(0, m_button->minimumHeight()));
}

void ButtonHeader::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    m_button->setFixedWidth(width());
}

ZynComboBoxWithButton::ZynComboBoxWithButton(QWidget* parent)
    : ZynCustomComboBox(parent)
    , m_view(new QTableView)
{
    m_view->verticalHeader()->hide();
    m_header = new ButtonHeader(m_view);
    m_header->setSectionResizeMode(QHeaderView::Stretch);
    m_view->setHorizontalHeader(m_header);
    connect(m_header->button(), &QPushButton::clicked, this, &ZynComboBoxWithButton::onButtonClicked);
    setView(m_view);
    // The new view keeps the row height of the other drop-downs.
    setItemDelegate(findChild<ZynComboBoxDelegate*>(QString(), Qt::FindDirectChildrenOnly));
    // A table view takes its row heights from the vertical header, even a hidden one, so the
    // delegate's 25 pixels are repeated here.
    m_view->verticalHeader()->setDefaultSectionSize(25);
}

void ZynComboBoxWithButton::setButtonVisible(bool visible)
{
    m_header->setVisible(visible);
}

void ZynComboBoxWithButton::onButtonClicked()
{
    // The list closes first, so receivers of buttonClicked run without the pop-up open.
    hidePopup();
    emit buttonClicked();
}
