// Sets one prediction offset on every face of the picked objects, or of all
// objects, so that levels are predicted that far above the surfaces. The
// value is entered in the current distance unit and stored in metres; faces
// the offset would push out of the model-space limits keep their offset.
#pragma once

#include <QDialog>

#include <memory>

class Ui_ZynGlobalOffsetDialog;

class ZynGlobalOffsetDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ZynGlobalOffsetDialog(QWidget* parent = nullptr);
    ~ZynGlobalOffsetDialog() override;

private slots:
    void onSitting();
    void onStanding();
    void onReset();
    void onOk();
    void onApply();
    void onCancel();

private:
    std::unique_ptr<Ui_ZynGlobalOffsetDialog> m_ui;
};
