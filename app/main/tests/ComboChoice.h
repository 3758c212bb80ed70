// A user's choice in a combo box: its list opened and the entry clicked, so
// the combo emits what a real choice emits (activated included).
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

// True when the combo shows `text` afterwards; false when it has no such entry.
inline bool ChooseInComboList(QComboBox* combo, const QString& text)
{
    const int target = combo ? combo->findText(text) : -1;
    if (target < 0)
        return false;
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    const QModelIndex item = view->model()->index(target, 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    return combo->currentText() == text;
}
