/*
 * Runs the form as a Qt::Popup window; a clicked date is emitted first, then the window closes.
 */
#include "panels/ZynCalendar.h"

#include "ui_ZynCalendar.h"

ZynCalendar::ZynCalendar(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ZynCalendar>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Popup);
}

ZynCalendar::~ZynCalendar() = default;

void ZynCalendar::on_calendarWidget_clicked(const QDate& date)
{
    emit dateChanged(date);
    close();
}
