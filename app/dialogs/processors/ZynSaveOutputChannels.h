// The save-output-channels window: a snapshot (the active one or one of
// eleven stored ones) and any of sixteen output channels, with Select All.
// It only collects the choices; Save, Cancel and its close button close it.
#pragma once

#include "panels/ZynWindowBehaviour.h"

#include <QWidget>

class Ui_ZynSaveOutputChannels;

class ZynSaveOutputChannels : public QWidget
{
    Q_OBJECT
public:
    explicit ZynSaveOutputChannels(QWidget* parent = nullptr);
    ~ZynSaveOutputChannels() override;
    ZynSaveOutputChannels(const ZynSaveOutputChannels&) = delete;
    ZynSaveOutputChannels& operator=(const ZynSaveOutputChannels&) = delete;

    Ui_ZynSaveOutputChannels* ui;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void on_popUpCloseBtn_clicked();
    void on_saveBtn_clicked(bool checked);
    void on_CancelBtn_clicked(bool checked);
    void on_snapshotSelectAllBtn_clicked();

private:
    ZynWindowDragger m_dragger;
};
