#include "dialogs/processors/ZynDelayIntegrationAlert.h"

#include "ui_ZynDelayIntegrationAlert.h"

ZynDelayIntegrationAlert::ZynDelayIntegrationAlert(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_ZynDelayIntegrationAlert)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
}

ZynDelayIntegrationAlert::~ZynDelayIntegrationAlert()
{
    delete ui;
}

void ZynDelayIntegrationAlert::on_yesBtn_clicked()
{
    emit applyDelayForAllChannels();
    close();
}

void ZynDelayIntegrationAlert::on_noBtn_clicked()
{
    emit applyNormalDelaySettings();
    close();
}

void ZynDelayIntegrationAlert::on_cancelBtn_clicked()
{
    close();
}

void ZynDelayIntegrationAlert::mousePressEvent(QMouseEvent* event)
{
    m_dragger.MousePress(event);
}

void ZynDelayIntegrationAlert::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragger.MouseRelease(event);
}

void ZynDelayIntegrationAlert::mouseMoveEvent(QMouseEvent* event)
{
    m_dragger.MouseMove(this, event);
}
