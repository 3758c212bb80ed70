// The confirmation window of product integration: shows the chosen product
// and preset with the advice the chooser gives for it, and reports Yes (or
// OK) and No. The chooser fills it and switches it between its confirm
// layout (Yes, No, Cancel) and its information layout (OK only).
#pragma once

#include "panels/ZynWindowBehaviour.h"

#include <QWidget>

class Ui_ZynDelayIntegrationAlert;

class ZynDelayIntegrationAlert : public QWidget
{
    Q_OBJECT
public:
    explicit ZynDelayIntegrationAlert(QWidget* parent = nullptr);
    ~ZynDelayIntegrationAlert() override;

    // The form; the chooser writes its labels and buttons directly.
    Ui_ZynDelayIntegrationAlert* ui;

signals:
    void applyNormalDelaySettings();
    void applyDelayForAllChannels();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void on_yesBtn_clicked();
    void on_noBtn_clicked();
    void on_cancelBtn_clicked();

private:
    ZynWindowDragger m_dragger;
};
