/*
 * Shows a summary of the checked rows on the closed face of a combo box and lets the rows be
 * toggled in its popup. A press in the view reaches on_itemPressed(), which changes check states
 * in m_model; the model's dataChanged signal then makes updateText() rewrite the line edit. The
 * check states live in the model items, so each query walks the rows afresh. Rows without the
 * checkable flag act as commands when their text is "All" or "None".
 */
#include "widgets/ZynCheckList.h"

#include "widgets/ZynCustomComboBox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {
// Items toggle on press only (on_itemPressed), which also reports the change.
// The item delegate's own check handling would swallow a press on the box
// and toggle on release without checkedOptionsChanged.
class CheckListDelegate : public ZynComboBoxDelegate
{
public:
    bool editorEvent(QEvent* /*event*/, QAbstractItemModel* /*model*/, const QStyleOptionViewItem& /*option*/,
        const QModelIndex& /*index*/) override
    {
        return false;
    }
};
} // namespace

ZynCheckList::ZynCheckList(QWidget* parent)
    : QComboBox(parent)
    , m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    // setEditable(true) creates the line edit, so it has to come before any use of lineEdit().
    setEditable(true);
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
    auto* delegate = new CheckListDelegate;
    delegate->setParent(this);
    setItemDelegate(delegate);
    QLineEdit* edit = lineEdit();
    connect(edit, &QLineEdit::selectionChanged, edit, &QLineEdit::deselect);
    connect(view(), &QAbstractItemView::pressed, this, &ZynCheckList::on_itemPressed);
    // After the combo box's own connection: the face text wins over the
    // item text the combo box puts into the line edit.
    connect(m_model, &QStandardItemModel::dataChanged, this, &ZynCheckList::on_modelDataChanged);
    // With no rows yet, 0 checked equals 0 total, so the face starts as "All".
    updateText();
}

void ZynCheckList::addCheckItem(const QString& text, Qt::CheckState state)
{
    auto* item = new QStandardItem(text);
    // Without ItemIsSelectable, releasing the mouse on a row does not make it the current item,
    // and the popup stays open for more toggles.
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setData(state, Qt::CheckStateRole);
    m_model->appendRow(item);
    // The item got its state before it joined the model, so no dataChanged was emitted for it and
    // the face has to be refreshed here.
    updateText();
}

QStringList ZynCheckList::checkedOptions() const
{
    QStringList options;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem* item = m_model->item(row);
        if (item->isCheckable() && item->checkState() == Qt::Checked)
            options.append(item->text());
    }
    return options;
}

void ZynCheckList::setCheckState(const QString& text, Qt::CheckState state)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem* item = m_model->item(row);
        if (item->isCheckable() && item->text() == text)
            item->setCheckState(state);
    }
}

// A PartiallyChecked item counts in total only. With 3 checkable rows, 1 checked and 2 unchecked,
// neither count equals 3 and the result is PartiallyChecked.
Qt::CheckState ZynCheckList::globalCheckState() const
{
    int total = 0;
    int checked = 0;
    int unchecked = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem* item = m_model->item(row);
        if (!item->isCheckable())
            continue;
        ++total;
        if (item->checkState() == Qt::Checked)
            ++checked;
        else if (item->checkState() == Qt::Unchecked)
            ++unchecked;
    }
    if (checked == total)
        return Qt::Checked;
    if (unchecked == total)
        return Qt::Unchecked;
    return Qt::PartiallyChecked;
}

void ZynCheckList::updateText()
{
    QString text;
    switch (globalCheckState()) {
    case Qt::Unchecked:
        text = QStringLiteral("None");
        break;
    case Qt::Checked:
        text = QStringLiteral("All");
        break;
    default:
        text = checkedOptions().join(QStringLiteral(", "));
        break;
    }
    lineEdit()->setText(text);
}

// Lets a click on the text open the popup; returning true keeps the release from the line edit.
bool ZynCheckList::eventFilter(QObject* object, QEvent* event)
{
    if (object == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        showPopup();
        return true;
    }
    return QComboBox::eventFilter(object, event);
}

void ZynCheckList::setAllCheckable(Qt::CheckState state)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem* item = m_model->item(row);
        if (item->isCheckable())
            item->setCheckState(state);
    }
}

void ZynCheckList::on_itemPressed(const QModelIndex& index)
{
    QStandardItem* item = m_model->itemFromIndex(index);
    if (!item)
        return;
    if (item->isCheckable()) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    } else if (item->text() == QLatin1String("All")) {
        setAllCheckable(Qt::Checked);
    } else if (item->text() == QLatin1String("None")) {
        setAllCheckable(Qt::Unchecked);
    } else {
        return;
    }
    // Sent once per press, even when setAllCheckable() changed many rows, and after the model, so
    // a slot reading checkedOptions() gets the new choice.
    emit checkedOptionsChanged();
}

void ZynCheckList::on_modelDataChanged()
{
    updateText();
}
