// Pastes the clipboard so that its reference point (the mean of the copied
// objects' positions) lands on typed coordinates. Coordinates are shown and
// entered in the current distance unit and pasted in metres.
#pragma once

#include <QDialog>

#include <memory>

class Ui_ZynPasteToCoordinatesDialog;

class ZynPasteToCoordinatesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ZynPasteToCoordinatesDialog(QWidget* parent = nullptr);
    ~ZynPasteToCoordinatesDialog() override;

private slots:
    // Pastes at the entered point when a project is active; accepts in every case.
    void onOk();

private:
    std::unique_ptr<Ui_ZynPasteToCoordinatesDialog> m_ui;
};
