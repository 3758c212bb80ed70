// A date-picker pop-up: a click on a date emits dateChanged and closes it;
// a click outside closes it without a signal.
#pragma once

#include <QDate>
#include <QWidget>

#include <memory>

namespace Ui {
class ZynCalendar;
}

class ZynCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit ZynCalendar(QWidget* parent = nullptr);
    ~ZynCalendar() override;

signals:
    void dateChanged(QDate date);

private slots:
    void on_calendarWidget_clicked(const QDate& date);

private:
    std::unique_ptr<Ui::ZynCalendar> ui;
};
