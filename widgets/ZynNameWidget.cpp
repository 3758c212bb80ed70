/*
 * Places a line edit beside a default button whose click accepts the dialog; the typed text stays
 * readable through getName() afterwards.
 */
#include "widgets/ZynNameWidget.h"

#include "widgets/ZynColoredButton.h"

#include <QHBoxLayout>
#include <QLineEdit>

ZynNameWidget::ZynNameWidget(const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_lineEdit(new QLineEdit(this))
    , m_saveButton(new ZynHighlightButton(QStringLiteral("Save"), this))
{
    setWindowTitle(title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 5, 10, 5);
    layout->addWidget(m_lineEdit);
    layout->addWidget(m_saveButton);
    m_saveButton->setHighlight(true);
    // The default button: Enter in the line edit presses it.
    m_saveButton->setDefault(true);
    // Accepts whatever the field holds, an empty text included.
    connect(m_saveButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Returns the text as typed, with surrounding spaces kept.
QString ZynNameWidget::getName() const
{
    return m_lineEdit->text();
}

void ZynNameWidget::setName(const QString& name)
{
    m_lineEdit->setText(name);
}
