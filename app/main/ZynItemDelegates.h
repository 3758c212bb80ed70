// Item delegates of the settings and element tables: buttons and on/off
// switches, combo boxes (optionally with a "Multi-Assign" button in the
// popup), integer and decimal spin boxes, colour swatches and images. They
// follow the cell convention of ZynSettingsModel: the value in the edit role,
// the choices in Options, the flags in EditorFlags and per-cell limits in
// Configuration. An edit is written back with setData; only an accepted value
// is announced with valueChanged, and the editor is then refreshed from the
// model.
#pragma once

#include "panels/models/ZynSettingsModel.h"

#include <QColor>
#include <QIcon>
#include <QItemDelegate>

#include <optional>

class ZynCustomComboBox;

// The EditorFlags value of a cell: a Flags value as it is, anything else
// through its integer conversion, 0 when that fails.
ZynSettingsModel::Flags ZynCellEditorFlags(const QVariant& value);
ZynSettingsModel::Flags ZynCellEditorFlags(const QModelIndex& index);

// Where an image cell draws: the cell shrunk by 4 pixels on every side, made
// square by its height and centred on the cell.
QRect ZynImageCellSquare(const QRect& cell);

class DelegateBase : public QItemDelegate
{
    Q_OBJECT
public:
    explicit DelegateBase(QObject* parent = nullptr);

    void setHeight(int height) { m_height = height; }
    int height() const { return m_height; }

    // Tab commits and keeps the focus; Backtab commits and moves the focus to
    // the widget before the editor.
    bool eventFilter(QObject* object, QEvent* event) override;

protected:
    // Emits commitData for an editor.
    void Commit(QWidget* editor) const;
    // Moves the editor's centre to the cell's centre; unless the width is
    // fixed, the editor gets the cell width minus 8.
    static void CentreInCell(QWidget* editor, const QRect& cell, bool fixedWidth);
    // Records what setEditorData put into an editor; an invalid value forgets
    // it.
    static void SetShown(QWidget* editor, const QVariant& value);
    // True while the editor still holds the recorded value: the user has not
    // edited it, so a commit must write nothing.
    static bool Unedited(const QWidget* editor, const QVariant& current);

private:
    int m_height = 28;
};

class ButtonDelegate : public DelegateBase
{
    Q_OBJECT
public:
    explicit ButtonDelegate(QObject* parent = nullptr);

    void setText(const QString& text) { m_text = text; }
    void setIcon(const QIcon& icon) { m_icon = icon; }
    void setWidth(int width) { m_width = width; }
    void setCheckable(bool checkable) { m_checkable = checkable; }
    void setFlat(bool flat) { m_flat = flat; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    void valueChanged(const QModelIndex& index, bool value) const;

private:
    std::optional<int> m_width;
    QString m_text;
    QIcon m_icon;
    bool m_checkable = true;
    bool m_flat = false;
};

// A checkable button showing the OFF and ON pictures, 60 pixels wide.
class SwitchDelegate : public ButtonDelegate
{
    Q_OBJECT
public:
    explicit SwitchDelegate(QObject* parent = nullptr);
};

class ComboDelegate : public DelegateBase
{
    Q_OBJECT
public:
    explicit ComboDelegate(QObject* parent = nullptr);

    void setSuffix(const QString& suffix) { m_suffix = suffix; }
    void setMinimumWidth(int width) { m_minimumWidth = width; }
    void setFixedWidth(int width) { m_fixedWidth = width; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    void valueChanged(const QModelIndex& index, const QVariant& value, int row) const;

protected:
    // Item delegate, widths, height and commit on activation.
    void SetUpCombo(ZynCustomComboBox* combo) const;

private:
    QString m_suffix;
    std::optional<int> m_minimumWidth;
    std::optional<int> m_fixedWidth;
};

class ComboWithButtonDelegate : public ComboDelegate
{
    Q_OBJECT
public:
    explicit ComboWithButtonDelegate(QObject* parent = nullptr);

    // Also reaches open editors at their next refresh.
    void setButtonVisible(bool visible) { m_buttonVisible = visible; }

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

signals:
    // The index the editor was created for; it is not updated when rows are
    // inserted or removed above it.
    void buttonClicked(const QModelIndex& index) const;

private:
    bool m_buttonVisible = true;
};

class SpinBoxDelegateBase : public DelegateBase
{
    Q_OBJECT
public:
    explicit SpinBoxDelegateBase(QObject* parent = nullptr);

    // On a spin box: Tab commits and moves the focus past the inner line edit;
    // an Up or Down release commits and passes the event on; a wheel event is
    // passed on and committed once the box has stepped, if it did. A commit of
    // a box still showing the cell's value writes nothing: that value may be
    // the cell's rounded or clamped.
    bool eventFilter(QObject* object, QEvent* event) override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class SpinBoxDelegate : public SpinBoxDelegateBase
{
    Q_OBJECT
public:
    explicit SpinBoxDelegate(QObject* parent = nullptr);

    void setMinimum(int minimum) { m_minimum = minimum; }
    void setMaximum(int maximum) { m_maximum = maximum; }
    void setStep(int step) { m_step = step; }

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void valueChanged(const QModelIndex& index, int value) const;

private:
    std::optional<int> m_minimum;
    std::optional<int> m_maximum;
    std::optional<int> m_step;
};

class DoubleSpinBoxDelegate : public SpinBoxDelegateBase
{
    Q_OBJECT
public:
    explicit DoubleSpinBoxDelegate(QObject* parent = nullptr);

    void setMinimum(double minimum) { m_minimum = minimum; }
    void setMaximum(double maximum) { m_maximum = maximum; }
    void setStep(double step) { m_step = step; }
    void setDecimals(int decimals) { m_decimals = decimals; }

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void valueChanged(const QModelIndex& index, double value) const;

private:
    std::optional<double> m_minimum;
    std::optional<double> m_maximum;
    std::optional<double> m_step;
    std::optional<int> m_decimals;
};

class ColourDelegate : public DelegateBase
{
    Q_OBJECT
public:
    explicit ColourDelegate(QObject* parent = nullptr);

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void valueChanged(const QModelIndex& index, const QColor& value) const;
};

// Draws the image named by the display role into a centred square; nothing
// else, and no editor.
class ImageDelegate : public DelegateBase
{
    Q_OBJECT
public:
    explicit ImageDelegate(QObject* parent = nullptr);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
