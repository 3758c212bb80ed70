#include "main/ZynMoveAxisDialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>

ZynMoveAxisDialog::ZynMoveAxisDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Move Axis Reference Point"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Move model center point along each axis"), this));
    const char* names[3] = { "xOffset", "yOffset", "zOffset" };
    const char* labels[3] = { "X", "Y", "Z" };
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(new QLabel(QString::fromLatin1(labels[i]), this));
        m_offsets[i] = new QDoubleSpinBox(this);
        m_offsets[i]->setObjectName(QString::fromLatin1(names[i]));
        m_offsets[i]->setRange(-1000.0, 1000.0);
        m_offsets[i]->setDecimals(2);
        layout->addWidget(m_offsets[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void ZynMoveAxisDialog::SetOffsets(const double point[3])
{
    for (int i = 0; i < 3; ++i)
        m_offsets[i]->setValue(point[i]);
}
