// Asked while a project opens that names a loudspeaker model the speaker data
// lacks: the user picks an available individual model in its place, with a
// preview of it. One dialog, built on first use and reused.
#pragma once

#include "panels/ZynWindowBehaviour.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class QComboBox;
class Ui_ZynDefaultLSInsert;
class ZynModelSpaceView;

class ZynDefaultLSInsert : public QDialog
{
    Q_OBJECT
public:
    // The one dialog, built on first use.
    static ZynDefaultLSInsert* GetInstance();
    ~ZynDefaultLSInsert() override;

    // Builds the project's individual preview object from the current model.
    void ShowPreview();
    // "Loudspeaker model '<model>' not found." and "Select Loudspeaker" current.
    void SetMissingModel(const QString& model);
    void UpdatePreviewObject();
    void ResetPreviewCamera();

    QString GetMissingText() const;
    QString GetMissingModel() const { return m_missingModel; }
    // Set by OK; empty after Cancel or closing.
    QString GetChosenModel() const { return m_chosenModel; }
    QComboBox* GetModelComboBox() const;
    ZynModelSpaceView* GetPreviewView() const;

private slots:
    void on_cancelButton_clicked();
    void onOkBtnClicked();
    void on_speakerModelComboBox_currentIndexChanged(int index);
    void on_refresh_clicked();
    void on_speakerModelComboBox_highlighted(QString text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    explicit ZynDefaultLSInsert(QWidget* parent = nullptr);

    std::unique_ptr<Ui_ZynDefaultLSInsert> ui;
    QString m_chosenModel;
    ZynWindowDragger m_dragger;
    QString m_missingModel;
    // The canvas manager's insert preview view, taken by the first preview.
    QPointer<ZynModelSpaceView> m_previewView;
};
