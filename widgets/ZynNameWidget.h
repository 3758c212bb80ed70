// A one-line dialog in which the user types a name and presses "Save"
// (or Enter).
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include <QDialog>

class QLineEdit;
class ZynHighlightButton;

class ZYNWIDGETS_EXPORT ZynNameWidget : public QDialog
{
    Q_OBJECT
public:
    ZynNameWidget(const QString& title, QWidget* parent = nullptr);

    QString getName() const;
    void setName(const QString& name);

    QLineEdit* lineEdit() const { return m_lineEdit; }
    ZynHighlightButton* saveButton() const { return m_saveButton; }

private:
    QLineEdit* m_lineEdit = nullptr;
    ZynHighlightButton* m_saveButton = nullptr;
};
