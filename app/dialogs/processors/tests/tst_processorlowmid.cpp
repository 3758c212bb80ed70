// Low-mid beam control in the processor settings window: the array records
// behind the tab's rows, the outputs' low-mid all-pass values that valid rows
// give them and errors take away, the manual editor of the current output and
// what a connected ALDREN device is sent.
#include "LinkedProcessorScene.h"

#include "dialogs/processors/ZynLowMidBeamTab.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/network/ZynAldrenNode.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynLineEdit.h"

#include "ui_ZynLowMidBeamTab.h"
#include "ui_ZynProcessorSettings.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

constexpr float kQ = 0.64f;

// One ALDREN processor "P" (or the given ones, the first shown), populated,
// optionally linked to a fake device; lines are counted after the connect.
struct Scene : LinkedProcessorScene
{
    explicit Scene(const QVector<QPair<QString, QString>>& processors = { { "ALDREN 816", "P" } })
        : LinkedProcessorScene(processors)
    {
        for (const auto& processor : processors.mid(1))
            window.AddProcessor(processor.second, false);
    }

    ZynLowMidBeamTab* tab() const { return access.lowMidBeamTab(); }
    ZynLowMidBeamSettings* LowMid(int output) const
    {
        return device->GetOutputMap()->FindChannel(output)->GetLowMid();
    }
    ZynBeamControlArray* Array(int row) const { return device->GetBeamControlArray(row); }
    // A row's values through its widgets; the status last.
    void SetRow(int row, int start, int elements, int perOut = 1, int location = 1)
    {
        const std::size_t r = std::size_t(row);
        tab()->m_elementsPerOutCombos[r]->setCurrentText(QString::number(perOut));
        tab()->m_startOnOutputCombos[r]->setCurrentText(QString::number(start));
        tab()->m_noOfElementsCombos[r]->setCurrentText(QString::number(elements));
        tab()->m_elementLocationCombos[r]->setCurrentText(QString::number(location));
        if (!tab()->m_statusButtons[r]->isChecked())
            tab()->m_statusButtons[r]->click();
    }
    void ShowOutput(int output)
    {
        // The per-output fill of an output button, without storing the shown controls.
        device->GetOutputMap()->SetSelectedOutput(output);
        access.showOutput(output, false);
        access.populated() = true;
    }
};

bool IsReset(const ZynLowMidBeamSettings* lowMid)
{
    return lowMid->GetFrequency() == 400.0f && lowMid->GetQ() == kQ && !lowMid->GetEnabled();
}

QStringList AllPassLines(const QStringList& lines)
{
    return lines.filter("beam_control_allpass");
}

} // namespace

class TestProcessorLowMid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(ProcessorWindowFixture::Prepare()); }

    void validRowsGiveTheirOutputsFrequencies()
    {
        Scene scene;
        QVERIFY(scene.device);
        QVERIFY(scene.Connect());
        scene.SetRow(0, 5, 16, 2, 3);
        const ZynBeamControlArray* array = scene.Array(0);
        QVERIFY(array->GetEnabled());
        QCOMPARE(array->GetStartOnOutput(), 5);
        QCOMPARE(array->GetElementsPerOutput(), 2);
        QCOMPARE(array->GetElementLocation(), 3);
        QCOMPARE(array->GetNumberOfElements(), 16);
        QCOMPARE(array->GetEndOutput(), 11);

        const QVector<float> expected = ZynLowMidAllPass::Compute(
            16, 15.0f, 2, ZynLowMidAllPass::ElementSpacing("RUNDEL"), "Beam Spread")
                                            .frequencies;
        for (int output = 0; output < 16; ++output) {
            const ZynLowMidBeamSettings* lowMid = scene.LowMid(output);
            if (output >= 4 && output <= 10) {
                QCOMPARE(lowMid->GetFrequency(), expected[output - 3]);
                QCOMPARE(lowMid->GetQ(), kQ);
                QVERIFY(lowMid->GetEnabled());
            } else {
                QVERIFY2(IsReset(lowMid), qPrintable(QString::number(output)));
            }
        }
        // The responses follow the model; nothing of it goes to the device
        // but the array's parameters and, last, its status.
        QVERIFY(scene.device->GetOutputMap()->FindChannel(4)->GetLowMidAllPassResponse()
            != scene.device->GetOutputMap()->FindChannel(0)->GetLowMidAllPassResponse());
        const QStringList sent = scene.Sent(5);
        QVERIFY(AllPassLines(sent).isEmpty());
        QVERIFY(sent.contains("/processing/beam_control_array/1/starting_output_number=5"));
        QCOMPARE(sent.filter("/processing/beam_control_array/1/").size(), 5);
        QCOMPARE(sent.last(), QString("/processing/beam_control_array/1/bypass=false"));
    }

    void editsResetTheOldRangeAndErrorsResetAll()
    {
        Scene scene;
        scene.SetRow(0, 1, 12);
        for (int output = 0; output < 12; ++output)
            QVERIFY(scene.LowMid(output)->GetEnabled());
        QVERIFY(!scene.LowMid(12)->GetEnabled());

        // Outputs 1..12 reset first, then the new range 3..14 computed.
        scene.tab()->m_startOnOutputCombos[0]->setCurrentText("3");
        QCOMPARE(scene.Array(0)->GetEndOutput(), 14);
        QVERIFY(IsReset(scene.LowMid(0)));
        QVERIFY(IsReset(scene.LowMid(1)));
        for (int output = 2; output < 14; ++output)
            QVERIFY(scene.LowMid(output)->GetEnabled());

        // A bypassed row's edit leaves the outputs another row gave values.
        scene.tab()->m_startOnOutputCombos[1]->setCurrentText("3");
        scene.tab()->m_noOfElementsCombos[1]->setCurrentText("16");
        QVERIFY(scene.LowMid(2)->GetEnabled());

        // Any error, here in a row clear of row 0: all sixteen reset, row 0's
        // outputs too.
        scene.SetRow(2, 15, 11, 2);
        QVERIFY(!scene.tab()->ui->errorLabel->isHidden());
        for (int output = 0; output < 16; ++output)
            QVERIFY2(IsReset(scene.LowMid(output)), qPrintable(QString::number(output)));

        // Bypassing the row in error brings row 0's values back.
        scene.tab()->m_statusButtons[2]->click();
        QVERIFY(scene.tab()->ui->errorLabel->isHidden());
        for (int output = 2; output < 14; ++output)
            QVERIFY(scene.LowMid(output)->GetEnabled());
    }

    void arrayParametersAreStoredAndSent()
    {
        Scene scene;
        QVERIFY(scene.Connect());
        const int marksBefore = scene.access.editMarks();
        QLineEdit* name = scene.tab()->m_arrayNameEdits[0];
        name->setText("Main");
        emit name->editingFinished();
        scene.tab()->m_productTypeCombos[1]->setCurrentText("BRASK");
        scene.tab()->m_controlTypeCombos[1]->setCurrentText("Steer Up");
        scene.tab()->m_beamAngleSpinBoxes[1]->setValue(20.0);
        scene.tab()->m_elementLocationCombos[1]->setCurrentText("2");
        QCOMPARE(scene.Array(0)->GetName(), QString("Main"));
        QCOMPARE(scene.Array(1)->GetProductType(), QString("BRASK"));
        QCOMPARE(scene.Array(1)->GetControlType(), QString("Steer Up"));
        QCOMPARE(scene.Array(1)->GetBeamAngle(), 20.0f);
        QCOMPARE(scene.Array(1)->GetElementLocation(), 2);
        QCOMPARE(scene.access.editMarks(), marksBefore + 5);
        const QStringList sent = scene.Sent(5);
        QCOMPARE(sent.first(), QString("/processing/beam_control_array/1/name='Main'"));
        QCOMPARE(sent.filter("/processing/beam_control_array/2/").size(), 4);

        // The end output and the field text are kept, neither marked nor sent.
        scene.Rebase();
        scene.SetRow(0, 1, 12);
        QCOMPARE(scene.Sent(1), QStringList { "/processing/beam_control_array/1/bypass=false" });
        scene.Rebase();
        const int marks = scene.access.editMarks();
        emit scene.tab()->OnEndOutputChanged(9, 3);
        QCOMPARE(scene.Array(3)->GetEndOutput(), 9);
        emit scene.tab()->m_associatedOutputsEdits[0]->editingFinished();
        QVERIFY(scene.Array(0)->GetAssociatedOutputs().startsWith("Outputs 1-12, Fill Sys APF Freq:"));
        QCOMPARE(scene.access.editMarks(), marks);
        QVERIFY(scene.Sent().isEmpty());
    }

    void manualEditsOfTheCurrentOutput()
    {
        Scene scene;
        QVERIFY(scene.Connect());
        scene.SetRow(0, 1, 12);
        scene.ShowOutput(0);
        QLabel* warning = scene.tab()->ui->lmbcWarningLabel;
        QVERIFY(warning->isHidden());
        QCOMPARE(scene.ui()->lmbcEnabledBtn->text(), QString("LMBC Enabled"));
        scene.Rebase();

        // On the low-mid page: the model only.
        scene.ui()->deviceConfigTabWidget->setCurrentIndex(2);
        scene.ui()->LMBCFreq->setValue(321.5);
        QCOMPARE(scene.LowMid(0)->GetFrequency(), 321.5f);
        QVERIFY(AllPassLines(scene.Sent()).isEmpty());
        QVERIFY(!warning->isHidden());
        scene.tab()->ValidateOutputRanges(0, true);
        QVERIFY(warning->isHidden());

        // On Output Processing: the frequency, Q and bypass lines of output 1.
        scene.ui()->deviceConfigTabWidget->setCurrentIndex(3);
        scene.Rebase();
        scene.ui()->LMBCFreq->setValue(500.0);
        scene.ui()->LMBCQ->setValue(1.25);
        QVERIFY(!warning->isHidden());
        scene.ui()->LMBCEnableBtn->click();
        QVERIFY(!scene.LowMid(0)->GetEnabled());
        QCOMPARE(scene.ui()->LMBCEnableBtn->text(), QString("Bypassed"));
        QCOMPARE(AllPassLines(scene.Sent(3)),
            QStringList({ "/processing/output/1/beam_control_allpass/frequency=500",
                "/processing/output/1/beam_control_allpass/q=1.25",
                "/processing/output/1/beam_control_allpass/band_bypass=true" }));

        // The indicator shows the model and keeps it on a click.
        scene.window.ui->lmbcEnabledBtn->setChecked(true);
        scene.ui()->lmbcEnabledBtn->click();
        QVERIFY(!scene.ui()->lmbcEnabledBtn->isChecked());
        QCOMPARE(scene.ui()->lmbcEnabledBtn->text(), QString("LMBC Bypassed"));
        QCOMPARE(scene.ui()->deviceConfigTabWidget->currentIndex(), 2);
    }

    void loadsAreNoManualChange()
    {
        Scene scene({ { "ALDREN 816", "P" }, { "ALDREN 816", "Q" } });
        QVERIFY(scene.Connect());
        scene.SetRow(0, 1, 12);
        scene.LowMid(1)->SetFrequency(777.0f);
        scene.LowMid(1)->SetQ(2.5f);
        scene.ShowOutput(0);
        scene.ui()->deviceConfigTabWidget->setCurrentIndex(3);
        QLabel* warning = scene.tab()->ui->lmbcWarningLabel;
        scene.Rebase();

        // Output 1 to output 2, both enabled, both values differ.
        scene.ShowOutput(1);
        QCOMPARE(scene.ui()->LMBCFreq->value(), 777.0);
        QVERIFY(warning->isHidden());
        // Another ALDREN processor whose current output differs so.
        ZynDeviceConfigurationSettings* other = scene.project->GetSignalProcessor("Q");
        other->GetOutputMap()->FindChannel(0)->GetLowMid()->SetFrequency(222.0f);
        other->GetOutputMap()->FindChannel(0)->GetLowMid()->SetQ(3.0f);
        other->GetOutputMap()->FindChannel(0)->GetLowMid()->SetEnabled(true);
        QVERIFY(scene.window.SelectProcessor("Q"));
        QCOMPARE(scene.ui()->LMBCQ->value(), 3.0);
        QVERIFY(warning->isHidden());
        QVERIFY(AllPassLines(scene.Sent()).isEmpty());

        // Back to P on this page: its validation rewrites the current output
        // without a line either.
        QVERIFY(scene.window.SelectProcessor("P"));
        QVERIFY(AllPassLines(scene.Sent()).isEmpty());
        // A load that changes nothing leaves the next manual edit a manual one.
        scene.ShowOutput(1);
        scene.ShowOutput(1);
        QVERIFY(warning->isHidden());
        scene.ui()->LMBCQ->setValue(1.5);
        QVERIFY(!warning->isHidden());
    }

    void deviceReportsAndEditButtons()
    {
        Scene scene({ { "ALDREN 816", "P" }, { "Ostrel 616", "O" } });
        scene.SetRow(0, 1, 12);
        scene.ShowOutput(0);
        scene.LowMid(0)->SetFrequency(612.0f);
        scene.access.applyDeviceLmbcUpdate(0, "frequency");
        QCOMPARE(scene.ui()->LMBCFreq->value(), 612.0);
        scene.LowMid(0)->SetEnabled(false);
        scene.access.applyDeviceLmbcUpdate(0, "band_bypass");
        QVERIFY(!scene.ui()->LMBCEnableBtn->isChecked());
        QCOMPARE(scene.ui()->LMBCEnableBtn->text(), QString("Bypassed"));
        QVERIFY(scene.tab()->ui->lmbcWarningLabel->isHidden());
        // Another output's report only redraws.
        scene.LowMid(3)->SetQ(4.0f);
        scene.access.applyDeviceLmbcUpdate(3, "q");
        QCOMPARE(float(scene.ui()->LMBCQ->value()), kQ);

        // Edit buttons: the low-mid page on the Aldren types, page 1 elsewhere.
        QPushButton* edit = scene.access.editButtons()[2];
        edit->setText("Edit");
        edit->click();
        QVERIFY(!edit->isChecked());
        QCOMPARE(scene.ui()->deviceConfigTabWidget->currentIndex(), 2);
        QVERIFY(scene.window.SelectProcessor("O"));
        scene.ui()->deviceConfigTabWidget->setCurrentIndex(0);
        edit = scene.access.editButtons()[4];
        edit->setText("Sorrel");
        edit->setChecked(true);
        edit->click();
        QVERIFY(edit->isChecked());
        QCOMPARE(scene.ui()->deviceConfigTabWidget->currentIndex(), 1);
    }
};

QTEST_MAIN(TestProcessorLowMid)
#include "tst_processorlowmid.moc"
