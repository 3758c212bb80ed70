// A drop-down of check boxes whose closed face summarises the choice: "All",
// "None" or the checked texts joined by ", ".
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include <QComboBox>

class QStandardItemModel;

class ZYNWIDGETS_EXPORT ZynCheckList : public QComboBox
{
    Q_OBJECT
public:
    explicit ZynCheckList(QWidget* parent = nullptr);

    void addCheckItem(const QString& text, Qt::CheckState state);
    // Texts of the checked items in row order.
    QStringList checkedOptions() const;
    // Sets every checkable item with exactly this text; emits no
    // checkedOptionsChanged.
    void setCheckState(const QString& text, Qt::CheckState state);
    // Over the checkable items: Checked when all are (or there are none),
    // Unchecked when none is, PartiallyChecked otherwise.
    Qt::CheckState globalCheckState() const;

    QStandardItemModel* checkModel() const { return m_model; }

    bool eventFilter(QObject* object, QEvent* event) override;

public slots:
    void on_itemPressed(const QModelIndex& index);
    void on_modelDataChanged();

signals:
    void checkedOptionsChanged();

private:
    void updateText();
    void setAllCheckable(Qt::CheckState state);

    QStandardItemModel* m_model = nullptr;
};
