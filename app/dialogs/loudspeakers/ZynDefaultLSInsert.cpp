#include "dialogs/loudspeakers/ZynDefaultLSInsert.h"

#include "common/ZynLogWriter.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

ZynDefaultLSInsert* ZynDefaultLSInsert::GetInstance()
{
    static ZynDefaultLSInsert dialog;
    return &dialog;
}

ZynDefaultLSInsert::ZynDefaultLSInsert(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZynDefaultLSInsert"));
    setWindowTitle(QStringLiteral("Default Loudspeaker"));
    auto* layout = new QVBoxLayout(this);
    m_missingText = new QLabel(this);
    m_missingText->setObjectName(QStringLiteral("missingTextLabel"));
    m_models = new QComboBox(this);
    m_models->setObjectName(QStringLiteral("speakerModelComboBox"));
    m_models->addItem(QStringLiteral("Select Loudspeaker"));
    layout->addWidget(m_missingText);
    layout->addWidget(m_models);
}

void ZynDefaultLSInsert::ShowPreview()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynDefaultLSInsert::ShowPreview"));
}

void ZynDefaultLSInsert::SetMissingModel(const QString& model)
{
    m_missingText->setText(QStringLiteral("Loudspeaker model '") + model + QStringLiteral("' not found."));
    m_models->setCurrentIndex(0);
}

QString ZynDefaultLSInsert::GetMissingText() const
{
    return m_missingText->text();
}

QString ZynDefaultLSInsert::GetChosenModel() const
{
    return m_models->currentIndex() > 0 ? m_models->currentText() : QString();
}
