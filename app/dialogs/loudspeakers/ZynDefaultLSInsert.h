// Stand-in: the missing-model replacement dialog (the members the main
// window uses), until the real ZynDefaultLSInsert replaces this file.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;

class ZynDefaultLSInsert : public QDialog
{
    Q_OBJECT
public:
    // The one dialog, built on first use.
    static ZynDefaultLSInsert* GetInstance();

    void ShowPreview();
    // "Loudspeaker model '<model>' not found." and the first entry selected.
    void SetMissingModel(const QString& model);
    QString GetMissingText() const;
    // The combo's current model; empty while "Select Loudspeaker" is current.
    QString GetChosenModel() const;
    QComboBox* GetModelComboBox() const { return m_models; }

private:
    explicit ZynDefaultLSInsert(QWidget* parent = nullptr);

    QLabel* m_missingText = nullptr;
    QComboBox* m_models = nullptr;
};
