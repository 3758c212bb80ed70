#include "main/ZynToolBar.h"

#include "common/ZynLogWriter.h"
#include "widgets/ZynColoredButton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

ZynToolBar::ZynToolBar(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto combo = [this, layout](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEnabled(false);
        layout->addWidget(box);
        return box;
    };
    splWidget = new QWidget(this);
    splWidget->setObjectName(QStringLiteral("splWidget"));
    layout->addWidget(splWidget);
    freqRange = combo("freqRange");
    bandwidth = combo("bandwidth");
    predictionFreq = combo("predictionFreq");
    predict = new ZynHighlightButton(this);
    predict->setObjectName(QStringLiteral("predict"));
    predict->setText(tr("Predict"));
    predict->setEnabled(false);
    layout->addWidget(predict);
    clearSpacer = new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    layout->addItem(clearSpacer);
    clear = new QPushButton(tr("Clear"), this);
    clear->setObjectName(QStringLiteral("clear"));
    layout->addWidget(clear);
    layout->addStretch(1);
}

void ZynToolBar::ECValuesInHomePg(int index)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynToolBar::ECValuesInHomePg %1 (stand-in)").arg(index));
}

void ZynToolBar::EcValuesInHomePgConvertToIndividual(int index)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("ZynToolBar::EcValuesInHomePgConvertToIndividual %1 (stand-in)").arg(index));
}
