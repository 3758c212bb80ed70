// The choices made before an older product's project is loaded: the new
// project's distance unit, the plane the older drawing lies on (plan view XY
// or section view XZ) and whether the archive's DXF drawing comes too.
// Created once by the main window and hidden between uses.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class Ui_ZynImportTarvekXT;

class ZynImportTarvekXT : public QDialog
{
    Q_OBJECT
public:
    explicit ZynImportTarvekXT(QWidget* parent = nullptr);
    ~ZynImportTarvekXT() override;

    // The archive holds a DXF drawing.
    void SetDxfAvailable(bool available) { dxfAvailable = available; }
    // Shown between "The DXF is using " and " units".
    void SetDxfUnitsText(const QString& units);
    void SetProjectUnitsText(const QString& units) { SetDxfUnitsText(units); }
    bool IsPlanView() const { return planView; }
    bool IsLoadDxfChecked() const { return loadDxf; }

    // Set by the main window when the open came from the welcome page;
    // cleared after an import or a cancel.
    bool launchedFromWelcomePage = false;
    // File name of the archive's drawing, set by the main window.
    QString dxfPath;

signals:
    void ImportTarvekXTClicked(QString unit);
    void raiseWelcomepage();

public slots:
    void on_importButton_clicked();
    void on_cancelButton_clicked();
    void onCloseBtnClicked();
    void on_DXF_clicked(bool checked);

protected slots:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui_ZynImportTarvekXT> m_ui;
    bool planView = true;
    bool loadDxf = true;
    bool dxfAvailable = false;
    bool closingBySelf = false;
};
