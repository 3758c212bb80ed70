/*
 * Builds the cell editors and carries values between them and the model. An editor's own signal
 * leads to Commit, which emits commitData; the view answers by calling setModelData, which writes
 * the edit role, emits valueChanged if the model accepts, and reloads the widget through
 * setEditorData. Spin boxes, swatches and, in one case, combo boxes remember in a widget property
 * what they were loaded with, and setModelData compares against it so that an untouched editor
 * does not overwrite the cell. That record has to be made after the widget has been filled, since
 * ranges and decimals can alter the value shown.
 */
#include "main/ZynItemDelegates.h"

#include "widgets/ZynColourWidget.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <cmath>

namespace {

// Added without item data as row 0 of a varied combo. ComboDelegate::setModelData recognises the
// entry by this text and writes nothing for it, so both places must use the same string.
const QString kMultiple = QStringLiteral("Multiple");
// A dynamic property on the editor itself: one delegate can serve several open editors, and the
// record goes away with its widget.
const char* const kShownProperty = "zynShownValue";

// A Configuration entry if the cell has it, else the delegate's value if set,
// else the default.
template <typename T>
T Limit(const QVariantHash& configuration, const QString& key, const std::optional<T>& own, T fallback)
{
    // With a Configuration entry of 5 and a delegate value of 2 the result is 5; without the entry
    // it is 2; with neither it is the fallback. An entry that cannot be converted to T yields T's
    // default value, not the fallback.
    const auto entry = configuration.constFind(key);
    if (entry != configuration.constEnd())
        return entry->value<T>();
    return own.value_or(fallback);
}

} // namespace

ZynSettingsModel::Flags ZynCellEditorFlags(const QVariant& value)
{
    using Flags = ZynSettingsModel::Flags;
    // Both forms occur: ComboDelegate::setModelData stores a Flags variant, while a model may also
    // hand out a plain integer.
    if (value.userType() == qMetaTypeId<Flags>())
        return value.value<Flags>();
    bool ok = false;
    const int bits = value.toInt(&ok);
    // A cell without flag data arrives as an invalid variant, fails the conversion and so counts
    // as neither varied nor read-only.
    return ok ? Flags(bits) : Flags(ZynSettingsModel::Flag::None);
}

ZynSettingsModel::Flags ZynCellEditorFlags(const QModelIndex& index)
{
    return ZynCellEditorFlags(index.data(ZynSettingsModel::EditorFlags));
}

QRect ZynImageCellSquare(const QRect& cell)
{
    // A cell of 100 by 40 shrinks to 92 by 32 and then to 32 by 32. Setting the width keeps the
    // left edge, so the square must be moved back to the cell's centre afterwards. A cell no
    // higher than 8 pixels leaves an empty square.
    QRect square = cell.adjusted(4, 4, -4, -4);
    square.setWidth(square.height());
    square.moveCenter(cell.center());
    return square;
}

// DelegateBase

DelegateBase::DelegateBase(QObject* parent)
    : QItemDelegate(parent)
{ }

bool DelegateBase::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab) {
            emit commitData(editor);
            // Swallowing the key keeps QItemDelegate from seeing it; its own Tab handling would
            // close the editor and go on to the next item.
            return true;
        }
        if (key == Qt::Key_Backtab) {
            emit commitData(editor);
            if (QWidget* previous = editor->previousInFocusChain())
                previous->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    // Return, Escape and loss of focus keep the standard QItemDelegate handling.
    return QItemDelegate::eventFilter(object, event);
}

void DelegateBase::Commit(QWidget* editor) const
{
    // Editors are created by the const createEditor; their commit signal
    // belongs to the delegate.
    emit const_cast<DelegateBase*>(this)->commitData(editor);
}

void DelegateBase::CentreInCell(QWidget* editor, const QRect& cell, bool fixedWidth)
{
    // Only the width and the position change; the height stays what the editor already has. A cell
    // 120 wide gives an editor 112 wide, with 4 pixels free on either side.
    QRect geometry = editor->geometry();
    if (!fixedWidth)
        geometry.setWidth(cell.width() - 8);
    geometry.moveCenter(cell.center());
    editor->setGeometry(geometry);
}

void DelegateBase::SetShown(QWidget* editor, const QVariant& value)
{
    editor->setProperty(kShownProperty, value);
}

bool DelegateBase::Unedited(const QWidget* editor, const QVariant& current)
{
    // Without a valid record the editor counts as edited, so a commit goes through.
    const QVariant shown = editor->property(kShownProperty);
    return shown.isValid() && shown == current;
}

// ButtonDelegate

ButtonDelegate::ButtonDelegate(QObject* parent)
    : DelegateBase(parent)
{ }

QSize ButtonDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = DelegateBase::sizeHint(option, index);
    size.setHeight(height());
    // Without a set width the column keeps the width the base class worked out from the cell's
    // contents.
    if (m_width)
        size.setWidth(*m_width);
    return size;
}

QWidget* ButtonDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* button = new QPushButton(parent);
    button->setCheckable(m_checkable);
    button->setFlat(m_flat);
    if (m_width)
        button->setFixedWidth(*m_width);
    button->setFixedHeight(height());
    if (!m_icon.isNull()) {
        button->setIcon(m_icon);
        // The icon may fill the whole button: 60 by 28 for a SwitchDelegate at the default height.
        button->setIconSize(sizeHint(option, index));
    }
    button->setText(m_text);
    // Only a checkable button emits toggled, so after setCheckable(false) a click commits nothing
    // through this connection.
    connect(button, &QPushButton::toggled, this, [this, button] { Commit(button); });
    return button;
}

void ButtonDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* button = qobject_cast<QPushButton*>(editor);
    if (!button)
        return;
    // Showing the model's state is not an edit.
    const QSignalBlocker blocker(button);
    button->setChecked(index.data(Qt::EditRole).toBool());
}

void ButtonDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* button = qobject_cast<QPushButton*>(editor);
    if (!button)
        return;
    // Taken before the write, because setData can make the view reload this button from the model
    // and change its state.
    const bool checked = button->isChecked();
    if (model->setData(index, checked, Qt::EditRole))
        emit valueChanged(index, checked);
    // Also runs when the model refused the value, which puts the button back to the state the
    // model kept. The signal blocker in setEditorData keeps this from starting another commit.
    setEditorData(editor, index);
}

void ButtonDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    CentreInCell(editor, option.rect, m_width.has_value());
}

// SwitchDelegate

SwitchDelegate::SwitchDelegate(QObject* parent)
    : ButtonDelegate(parent)
{
    QIcon icon;
    // A checkable button draws its icon in the On state while checked, so the picture follows
    // setChecked with no further code.
    icon.addFile(QStringLiteral(":/Images/Toggle_button_OFF.png"), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QStringLiteral(":/Images/Toggle_button_ON.png"), QSize(), QIcon::Normal, QIcon::On);
    setIcon(icon);
    setWidth(60);
}

// ComboDelegate

ComboDelegate::ComboDelegate(QObject* parent)
    : DelegateBase(parent)
{ }

QSize ComboDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = DelegateBase::sizeHint(option, index);
    size.setHeight(height());
    if (m_fixedWidth) {
        size.setWidth(*m_fixedWidth);
    } else if (m_minimumWidth) {
        // Room for the editor showing its longest option, in the cell's margins.
        int text = 0;
        // The suffix is measured too, because the entries in the editor carry it.
        for (const QVariant& choice : index.data(ZynSettingsModel::Options).toList())
            text = qMax(text, option.fontMetrics.horizontalAdvance(choice.toString() + m_suffix));
        QStyleOptionComboBox combo;
        if (option.widget)
            combo.initFrom(option.widget);
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        // The style adds its frame and arrow to the bare text width; without a widget in the
        // option the application's style is asked.
        const int editor
            = style->sizeFromContents(QStyle::CT_ComboBox, &combo, QSize(text, height()), option.widget)
                  .width();
        // The 8 pixels are those CentreInCell takes off again: an editor that needs 100 asks for a
        // column of 108 and is then given 100.
        size.setWidth(qMax(*m_minimumWidth, editor + 8));
    }
    return size;
}

void ComboDelegate::SetUpCombo(ZynCustomComboBox* combo) const
{
    auto* itemDelegate = new ZynComboBoxDelegate;
    // A combo box does not take ownership of a delegate set on it, so the combo is made its parent
    // and deletes it.
    itemDelegate->setParent(combo);
    combo->setItemDelegate(itemDelegate);
    if (m_fixedWidth)
        combo->setFixedWidth(*m_fixedWidth);
    else if (m_minimumWidth)
        combo->setMinimumWidth(*m_minimumWidth);
    combo->setFixedHeight(height());
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, combo] {
        SetShown(combo, QVariant());
        Commit(combo);
    });
}

QWidget* ComboDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new ZynCustomComboBox(parent);
    SetUpCombo(combo);
    return combo;
}

void ComboDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    using Flag = ZynSettingsModel::Flag;
    const QVariant value = index.data(Qt::EditRole);
    const QVariantList options = index.data(ZynSettingsModel::Options).toList();
    const ZynSettingsModel::Flags flags = ZynCellEditorFlags(index);
    const bool varied = flags.testFlag(Flag::Varied);

    // Clearing and refilling moves the current row, which must not look like a change to anyone
    // listening to the combo.
    const QSignalBlocker blocker(combo);
    combo->clear();
    if (varied)
        combo->addItem(kMultiple);
    combo->setEnabled(!flags.testFlag(Flag::Readonly));
    // The suffix is for display only. The option itself goes into the item data, so 10 with the
    // suffix " ms" reads "10 ms" but is written back as 10.
    for (const QVariant& option : options)
        combo->addItem(option.toString() + m_suffix, option);
    // With options 10, 20 and 30, the value 20 finds row 1 and nothing is recorded. The value 25
    // finds no row, so row 0 is shown and recorded, and an untouched commit does not turn 25 into
    // 10. A varied cell skips the search and rests on its first entry. With no options at all the
    // index stays -1, which setModelData refuses.
    int row = varied ? -1 : combo->findData(value, Qt::UserRole, Qt::MatchExactly);
    combo->setCurrentIndex(row < 0 ? 0 : row);
    // Row 0 stands in for a value matching no option until the user picks.
    SetShown(combo, !varied && row < 0 ? QVariant(combo->currentIndex()) : QVariant());
}

void ComboDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    // Nothing is written without a current row, for the entry of a varied cell, or while row 0
    // merely stands in for an unlisted value. A row that did match has no record, so committing it
    // writes the same value again.
    if (!combo || combo->currentIndex() < 0 || combo->currentText() == kMultiple
        || Unedited(combo, combo->currentIndex()))
        return;
    // Read before writing: every accepted setData rebuilds an open persistent
    // editor through the view.
    const QVariant value = combo->currentData();
    // The row counts the extra entry of a varied cell: its first option is announced as row 1,
    // that of any other cell as row 0.
    const int row = combo->currentIndex();
    if (model->setData(index, value, Qt::EditRole)) {
        ZynSettingsModel::Flags flags = ZynCellEditorFlags(index);
        // The cell now holds one value. With the flag left set, the reload below would add the
        // extra entry again and select it instead of the choice just made. The other flags are
        // kept.
        flags &= ~ZynSettingsModel::Flags(ZynSettingsModel::Flag::Varied);
        model->setData(index, QVariant::fromValue(flags), ZynSettingsModel::EditorFlags);
        emit valueChanged(index, value, row);
    }
    setEditorData(editor, index);
}

void ComboDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    CentreInCell(editor, option.rect, m_fixedWidth.has_value());
}

// ComboWithButtonDelegate

ComboWithButtonDelegate::ComboWithButtonDelegate(QObject* parent)
    : ComboDelegate(parent)
{ }

QWidget* ComboWithButtonDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* combo = new ZynComboBoxWithButton(parent);
    SetUpCombo(combo);
    combo->setButtonVisible(m_buttonVisible);
    // The lambda lives as long as the combo, so it needs its own copy of the index.
    const QModelIndex cell = index;
    connect(combo, &ZynComboBoxWithButton::buttonClicked, this, [this, cell] { emit buttonClicked(cell); });
    return combo;
}

void ComboWithButtonDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // An editor is created once but reloaded many times, so the visibility is applied here as
    // well.
    if (auto* combo = qobject_cast<ZynComboBoxWithButton*>(editor))
        combo->setButtonVisible(m_buttonVisible);
    ComboDelegate::setEditorData(editor, index);
}

// SpinBoxDelegateBase

SpinBoxDelegateBase::SpinBoxDelegateBase(QObject* parent)
    : DelegateBase(parent)
{ }

bool SpinBoxDelegateBase::eventFilter(QObject* object, QEvent* event)
{
    auto* spinBox = qobject_cast<QAbstractSpinBox*>(object);
    if (!spinBox)
        return DelegateBase::eventFilter(object, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
            emit commitData(spinBox);
            // The line edit inside the box has its own place in the focus chain. Starting from it
            // steps out of the box; starting from the box could land on its own line edit.
            QWidget* inner = spinBox->findChild<QLineEdit*>();
            if (QWidget* next = (inner ? inner : static_cast<QWidget*>(spinBox))->nextInFocusChain())
                next->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Backtab and the remaining keys go on to DelegateBase.
        break;
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The box steps on the key press, which this filter sees before the box does. By the
        // release the new value is in place and can be committed.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            emit commitData(spinBox);
            return false;
        }
        break;
    }
    case QEvent::Wheel: {
        // The box steps only when it handles the event, after this filter:
        // commit once it has, so that the stepped value is written.
        const QPointer<QAbstractSpinBox> box(spinBox);
        // Read as a property because QAbstractSpinBox has no value getter, while the integer and
        // the decimal box both have a property of this name.
        const QVariant before = spinBox->property("value");
        QMetaObject::invokeMethod(
            this,
            [this, box, before] {
                // The box may have been deleted before the queued call runs, hence the guarded
                // pointer. A wheel turn at the limit, say upwards at 99 of 99, leaves the value
                // equal and commits nothing.
                if (box && box->property("value") != before)
                    emit commitData(box);
            },
            Qt::QueuedConnection);
        return false;
    }
    default:
        break;
    }
    return DelegateBase::eventFilter(object, event);
}

QSize SpinBoxDelegateBase::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = DelegateBase::sizeHint(option, index);
    size.setHeight(height());
    return size;
}

void SpinBoxDelegateBase::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    CentreInCell(editor, option.rect, false);
}

// SpinBoxDelegate

SpinBoxDelegate::SpinBoxDelegate(QObject* parent)
    : SpinBoxDelegateBase(parent)
{ }

QWidget* SpinBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* spinBox = new QSpinBox(parent);
    spinBox->setFixedHeight(height());
    spinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spinBox->setAlignment(Qt::AlignHCenter);
    spinBox->setKeyboardTracking(true);
    // These limits only hold until setEditorData runs, which sets all of them again for the cell
    // at hand.
    if (m_minimum)
        spinBox->setMinimum(*m_minimum);
    if (m_maximum)
        spinBox->setMaximum(*m_maximum);
    if (m_step)
        spinBox->setSingleStep(*m_step);
    // Typing alone does not commit; editingFinished comes with Return or when the box loses focus.
    connect(spinBox, &QSpinBox::editingFinished, this, [this, spinBox] { Commit(spinBox); });
    return spinBox;
}

void SpinBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* spinBox = qobject_cast<QSpinBox*>(editor);
    if (!spinBox)
        return;
    const QVariantHash configuration = index.data(ZynSettingsModel::Configuration).toHash();
    // The range must be set before the value, since setValue clamps to the range in force. Left
    // over from another load, it could cut off a valid value.
    spinBox->setMinimum(Limit(configuration, QStringLiteral("Minimum"), m_minimum, 0));
    spinBox->setMaximum(Limit(configuration, QStringLiteral("Maximum"), m_maximum, 99));
    spinBox->setSingleStep(Limit(configuration, QStringLiteral("Step"), m_step, 1));
    // Fractions are cut towards zero, not rounded: 7.9 shows as 7, and -2.7 as -2 if the minimum
    // allows it.
    spinBox->setValue(static_cast<int>(std::trunc(index.data(Qt::EditRole).toDouble())));
    // Recorded from the box, not from the model. A cell holding 120 under a maximum of 99 shows
    // and records 99, so an untouched commit leaves the 120 in place.
    SetShown(spinBox, spinBox->value());
}

void SpinBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* spinBox = qobject_cast<QSpinBox*>(editor);
    if (!spinBox)
        return;
    const int value = spinBox->value();
    if (Unedited(spinBox, value))
        return;
    if (model->setData(index, value, Qt::EditRole))
        emit valueChanged(index, value);
    // Shows what the model now holds, which after a refusal is the old value, and renews the
    // record for the next commit.
    setEditorData(editor, index);
}

// DoubleSpinBoxDelegate

DoubleSpinBoxDelegate::DoubleSpinBoxDelegate(QObject* parent)
    : SpinBoxDelegateBase(parent)
{ }

QWidget* DoubleSpinBoxDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* spinBox = new ZynDoubleSpinBox(parent);
    spinBox->setFixedHeight(height());
    spinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spinBox->setAlignment(Qt::AlignHCenter);
    spinBox->setKeyboardTracking(true);
    if (m_decimals)
        spinBox->setDecimals(*m_decimals);
    if (m_minimum)
        spinBox->setMinimum(*m_minimum);
    if (m_maximum)
        spinBox->setMaximum(*m_maximum);
    if (m_step)
        spinBox->setSingleStep(*m_step);
    connect(spinBox, &QDoubleSpinBox::editingFinished, this, [this, spinBox] { Commit(spinBox); });
    return spinBox;
}

void DoubleSpinBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* spinBox = qobject_cast<ZynDoubleSpinBox*>(editor);
    if (!spinBox)
        return;
    const QVariantHash configuration = index.data(ZynSettingsModel::Configuration).toHash();
    // Decimals first: the range is rounded to them.
    spinBox->setDecimals(Limit(configuration, QStringLiteral("Decimals"), m_decimals, 1));
    // The fallback range of 0.0 to 99.9 fits the fallback of one decimal; a cell or delegate that
    // needs negative values must set its own minimum.
    spinBox->setMinimum(Limit(configuration, QStringLiteral("Minimum"), m_minimum, 0.0));
    spinBox->setMaximum(Limit(configuration, QStringLiteral("Maximum"), m_maximum, 99.9));
    spinBox->setSingleStep(Limit(configuration, QStringLiteral("Step"), m_step, 1.0));
    spinBox->setValue(index.data(Qt::EditRole).toDouble());
    // With one decimal, 3.14159 is shown and recorded as 3.1, so leaving the box untouched keeps
    // the full 3.14159 in the model.
    SetShown(spinBox, spinBox->value());
}

void DoubleSpinBoxDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* spinBox = qobject_cast<ZynDoubleSpinBox*>(editor);
    if (!spinBox)
        return;
    const double value = spinBox->value();
    if (Unedited(spinBox, value))
        return;
    if (model->setData(index, value, Qt::EditRole))
        emit valueChanged(index, value);
    setEditorData(editor, index);
}

// ColourDelegate

ColourDelegate::ColourDelegate(QObject* parent)
    : DelegateBase(parent)
{ }

QWidget* ColourDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* swatch = new ZynColourWidget(parent, ColourSwatch);
    swatch->setDims(0, 0, 34, 18);
    connect(swatch, &ZynColourWidget::colorSelected, this, [this, swatch] { Commit(swatch); });
    return swatch;
}

void ColourDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* swatch = qobject_cast<ZynColourWidget*>(editor);
    if (!swatch)
        return;
    QVariant value = index.data(Qt::EditRole);
    QColor colour;
    // The conversion changes the local variant in place, so a colour given as text is accepted
    // too. If it fails, the colour stays invalid.
    if (value.userType() == QMetaType::QColor || value.convert(QMetaType::QColor))
        colour = value.value<QColor>();
    swatch->setColor(colour);
    SetShown(swatch, colour);
}

void ColourDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* swatch = qobject_cast<ZynColourWidget*>(editor);
    if (!swatch)
        return;
    const QColor colour = swatch->color();
    // An invalid colour, as loaded for a cell without a usable one, is never written back.
    if (!colour.isValid() || Unedited(swatch, colour))
        return;
    if (model->setData(index, colour, Qt::EditRole))
        emit valueChanged(index, colour);
    setEditorData(editor, index);
}

// ImageDelegate

ImageDelegate::ImageDelegate(QObject* parent)
    : DelegateBase(parent)
{ }

void ImageDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect square = ZynImageCellSquare(option.rect);
    const QPixmap pixmap
        = QIcon(index.data(Qt::DisplayRole).toString()).pixmap(square.size(), QIcon::Normal, QIcon::Off);
    // An icon does not enlarge its picture, so the pixmap can be smaller than the square; drawing
    // into the rectangle scales it to fit. Without a pixmap the cell stays blank, as the base
    // class is not called.
    if (!pixmap.isNull())
        painter->drawPixmap(square, pixmap);
}
