#include "main/ZynToolBar.h"

#include "common/ZynLogWriter.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

ZynToolBar::ZynToolBar(QWidget* parent)
    : QFrame(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    predictSpacerBefore = new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    row->addItem(predictSpacerBefore);
    predict = new ZynHighlightButton(this);
    predict->setObjectName(QStringLiteral("predict"));
    predict->setText(tr("Predict"));
    predict->setFixedSize(100, 28);
    row->addWidget(predict);
    clearSpacer = new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    row->addItem(clearSpacer);
    clear = new QPushButton(tr("Clear"), this);
    clear->setObjectName(QStringLiteral("clear"));
    clear->setFixedSize(100, 28);
    row->addWidget(clear);

    const auto addLabel = [this, row](const char* name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        row->addWidget(label);
        return label;
    };
    const auto addCombo = [this, row](const char* name, const QStringList& items) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(name));
        combo->addItems(items);
        row->addWidget(combo);
        return combo;
    };
    noiseCaption = addLabel("noiseCaption", tr("Generator Noise Type"));
    NoiseComboBox
        = addCombo("NoiseComboBox", { tr("Pink Noise - dB(V)"), tr("R-Noise - dB"), tr("Music-Noise - dB") });
    levelCaption = addLabel("levelCaption", tr("Level"));
    genLevelValue = new ZynDoubleSpinBox(this);
    genLevelValue->setObjectName(QStringLiteral("genLevelValue"));
    row->addWidget(genLevelValue);
    bandwidth = addCombo("bandwidth",
        { tr("1 Octave"), tr("1/3 Octave"), tr("1/6 Octave"), tr("1/12 Octave"), tr("1/24 Octave") });
    freqRange = addCombo("freqRange", {});
    predictionFreq = addCombo("predictionFreq", {});
    splWidget = new QWidget(this);
    splWidget->setObjectName(QStringLiteral("splWidget"));
    auto* splRow = new QHBoxLayout(splWidget);
    splRow->setContentsMargins(0, 0, 0, 0);
    row->addWidget(splWidget);
    maxSPLValue = addLabel("maxSPLValue", QString());
    minSPLValue = addLabel("minSPLValue", QString());
    deltaSPLValue = addLabel("deltaSPLValue", QString());
    for (QLabel* label : { maxSPLValue, minSPLValue, deltaSPLValue })
        splRow->addWidget(label);
    headroomWarning = new QWidget(this);
    headroomWarning->setObjectName(QStringLiteral("headroomWarning"));
    headroomWarning->hide();
    row->addWidget(headroomWarning);
    electricalConsumption = addCombo("electricalConsumption", { tr("100 V"), tr("115 V"), tr("230 V") });
    ecMaxValue = addLabel("ecMaxValue", QStringLiteral("0.00"));
    ecMaxVal_Plus_30Percent = addLabel("ecMaxVal_Plus_30Percent", QStringLiteral("0.00"));
    row->addStretch(1);

    connect(bandwidth, qOverload<int>(&QComboBox::currentIndexChanged), this, &ZynToolBar::BandwidthChanged);
    connect(
        freqRange, qOverload<int>(&QComboBox::currentIndexChanged), this, &ZynToolBar::OctaveRangeChanged);
    connect(
        NoiseComboBox, &QComboBox::currentTextChanged, this, &ZynToolBar::onNoiseComboBoxCurrentIndexChanged);
    connect(genLevelValue, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
        [this](double value) { emit onGenLevelValueChanged(static_cast<float>(value)); });
    connect(electricalConsumption, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &ZynToolBar::UpdateLsOnEcIndexChanged);
}

void ZynToolBar::ECValuesInHomePg(int voltageIndex)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynToolBar::ECValuesInHomePg %1").arg(voltageIndex));
}

void ZynToolBar::EcValuesInHomePgConvertToIndividual(int voltageIndex)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Method ZynToolBar::EcValuesInHomePgConvertToIndividual %1").arg(voltageIndex));
}

void ZynToolBar::UpdateElectricalConsumption(const QString& voltage)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynToolBar::UpdateElectricalConsumption ") + voltage);
}

void ZynToolBar::UpdateFrequencyList(double frequency)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynToolBar::UpdateFrequencyList %1").arg(frequency));
}
