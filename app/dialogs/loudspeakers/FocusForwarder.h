// A 1 x 1 pixel widget in a tab chain that passes the focus on to its target,
// so that Tab can wrap from the end of a table back to its start.
#pragma once

#include <QPointer>
#include <QWidget>

class QTableWidget;

class FocusForwarder : public QWidget
{
    Q_OBJECT
public:
    FocusForwarder(QWidget* target, QWidget* parent);

    QWidget* Target() const { return m_target; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QPointer<QWidget> m_target;
};

// Tab order over the spin boxes of a point table (columns 1 to 3, row by row),
// wrapped at both ends by a new pair of forwarders kept in `forwarders`; the
// previous pair is deleted first, as it may name fields that are gone.
void ChainPointTableFields(QTableWidget* table, QPointer<QWidget> (&forwarders)[2]);
