// Combo boxes with one row height: the wheel never changes the selection,
// "Multiple" can stand in for the text, long texts can be elided in the
// middle; a variant adds a "Multi-Assign" button at the top of its list.
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemDelegate>

class QPushButton;
class QTableView;

// The width a chooser needs to show its current text and each of its entries
// whole in the font this machine draws them with (a width in pixels fits one
// machine's font only): its style's frame, padding and arrow around the
// widest text, and a pixel either side for the rounding of the style's parts.
ZYNWIDGETS_EXPORT int ZynChooserWidthForEntries(const QComboBox& chooser);

// Every list row 25 pixels high.
class ZYNWIDGETS_EXPORT ZynComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    ZynComboBoxDelegate() = default;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class ZYNWIDGETS_EXPORT ZynCustomComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool elideMiddle READ elideMiddle WRITE setElideMiddle)
public:
    explicit ZynCustomComboBox(QWidget* parent = nullptr);

    bool isMultiple() const { return m_isMultiple; }
    void setIsMultiple(bool isMultiple);
    bool elideMiddle() const { return m_elideMiddle; }
    void setElideMiddle(bool elideMiddle) { m_elideMiddle = elideMiddle; }

    // The text the closed box shows: the current item's, the placeholder
    // when nothing is current, or "Multiple"; elided to the edit field when
    // elideMiddle is set.
    QString displayText() const;

    // Keeps the box, at the least minimumWidth, as wide as its longest item
    // needs to show whole; the width set.
    int fitToLongestItem(int minimumWidth = 0);

protected:
    // A tool tip that Qt would take for markup is shown as the text it is:
    // tool tips repeat the current choice, which can be a name from a
    // project file or the speaker data.
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_elideMiddle = false;
    bool m_isMultiple = false;
};

// Horizontal header of the drop-down list, covered by one button.
class ZYNWIDGETS_EXPORT ButtonHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit ButtonHeader(QWidget* parent = nullptr);

    QPushButton* button() const { return m_button; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* m_button = nullptr;
};

class ZYNWIDGETS_EXPORT ZynComboBoxWithButton : public ZynCustomComboBox
{
    Q_OBJECT
public:
    explicit ZynComboBoxWithButton(QWidget* parent = nullptr);

    void setButtonVisible(bool visible);
    ButtonHeader* header() const { return m_header; }

public slots:
    void onButtonClicked();

signals:
    void buttonClicked();

private:
    QTableView* m_view = nullptr;
    ButtonHeader* m_header = nullptr;
};
