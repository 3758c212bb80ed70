// Options of the model view's DXF export: the simplification factor of the
// exported loudspeaker meshes, 0 to 10 on a slider, read as 0.0 to 1.0.
#pragma once

#include <QDialog>

#include <memory>

class Ui_ZynDXFExportDialog;

class ZynDXFExportDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ZynDXFExportDialog(QWidget* parent = nullptr);
    ~ZynDXFExportDialog() override;

    // Slider position / 10.
    double GetReductionFactor() const;

private slots:
    void onSliderMoved();

private:
    std::unique_ptr<Ui_ZynDXFExportDialog> m_ui;
};
