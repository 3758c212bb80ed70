// The output plots of the processor settings window inside the real main
// window: the parametric handles after a drag with the mouse, and the phase
// trace read back through the phase axis on the large, beam and overview
// plots.
#include "main/tests/MainWindowFixture.h"

#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "dialogs/processors/tests/ProcessorMainWindowSteps.h"
#include "dialogs/processors/tests/ProcessorWindowFixture.h"
#include "model/project/ZynProject.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorSettings.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

const QPoint kHidden(-10, -10);

QPoint PixelOf(const ZynPlot* plot, double frequency, double gain)
{
    return QPoint(int(plot->TransformX(float(frequency))), int(plot->TransformY(float(gain))));
}

// Types a value into a spin box as a user does: select, type, Enter.
void TypeInto(ZynDoubleSpinBox* box, double value)
{
    box->setFocus();
    QLineEdit* edit = box->findChild<QLineEdit*>();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QString::number(value));
    QTest::keyClick(edit, Qt::Key_Return);
}

// The largest difference between the phase the plot shows, read back through
// its phase axis at the pixels the trace is drawn at, and the output's phase.
double PlottedPhaseError(ZynPlot* plot, const ZynOutputChannel* output, QString* why)
{
    const ZynPlotTrace* trace = plot->GetTrace(QStringLiteral("ProcessorPhase"));
    const QVector<float> phase = output->GetPhaseDeg();
    if (!trace || trace->yData.size() != phase.size() || phase.isEmpty()) {
        *why = plot->objectName() + ": no phase trace";
        return 1e9;
    }
    QVector<float> x;
    QVector<float> y;
    plot->MapTraceToPixels(trace->kind, trace, trace->yData, x, y);
    const ZynPlotAxis* phaseAxis = plot->GetAxis(PLOT_AXIS_RIGHT);
    double worst = 0.0;
    for (int i = 0; i < y.size(); ++i) {
        QRect onPlot;
        const double shown = double(phaseAxis->PixelToValue(y[i], onPlot));
        worst = std::max(worst, std::abs(shown - double(phase[i])));
    }
    *why = QStringLiteral("%1: phase off by up to %2 degrees").arg(plot->objectName()).arg(worst);
    return worst;
}

} // namespace

class TestProcessorPlotsMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartMainWindowTestLog(); }
    void init() { StartMainWindowTest(m_messages); }
    void cleanup()
    {
        m_window.reset();
        EndMainWindowTest(m_messages);
    }
    void handlesStayAfterADrag();
    void phaseOnThePhaseAxis();
    void beamPhaseOnThePhaseAxis();

private:
    // The real window, at a size where the plots have room.
    bool ShowWindow();
    // A new ALDREN 816 "Rack" with its first output's parametric page shown,
    // reached as a user does: Ctrl+3, the output's overview plot, the tab.
    ZynDeviceConfigurationSettings* OpenParametricPage();
    ZynProcessorSettings* settings() const { return m_window->GetProcessorSettings(); }

    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

bool TestProcessorPlotsMainWindow::ShowWindow()
{
    m_window = std::make_unique<ZynHomePage>();
    m_window->resize(1600, 1000);
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window.get());
}

ZynDeviceConfigurationSettings* TestProcessorPlotsMainWindow::OpenParametricPage()
{
    if (!ShowWindow())
        return nullptr;
    m_window->onInsertSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("Rack"));
    QTest::keyClick(m_window.get(), Qt::Key_3, Qt::ControlModifier);
    ProcessorWindowAccess access(*settings());
    QTest::mouseClick(access.overviewPlots()[0], Qt::LeftButton);
    Ui_ZynProcessorSettings* ui = settings()->ui;
    QTabBar* subTabs = ui->secondwidgetTabs_2->tabBar();
    QTest::mouseClick(subTabs, Qt::LeftButton, {}, subTabs->tabRect(1).center());
    const bool shown = settings()->isVisible() && ui->deviceConfigTabWidget->currentIndex() == 3
        && subTabs->tabText(ui->secondwidgetTabs_2->currentIndex()) == QLatin1String("Parametric");
    return shown ? m_window->GetActiveProject()->GetSignalProcessor("Rack") : nullptr;
}

void TestProcessorPlotsMainWindow::handlesStayAfterADrag()
{
    ZynDeviceConfigurationSettings* device = OpenParametricPage();
    QVERIFY(device);
    ProcessorWindowAccess access(*settings());
    Ui_ZynProcessorSettings* ui = settings()->ui;
    ZynPlot* plot = ui->output1_2;
    QCOMPARE(plot->GetLastRenderMode(), QStringLiteral("PARAMETRIC"));
    QCOMPARE(plot->parametricHandles.size(), 10);
    ZynDoubleSpinBox* frequency = access.parametricFreqBoxes()[5];
    QCOMPARE(frequency->value(), 1000.0);
    QCOMPARE(ui->gainValue6->value(), 0.0);
    const QPoint from = plot->parametricHandles.value(6);
    QCOMPARE(from, PixelOf(plot, 1000.0, 0.0));

    // Band 6 from (1 kHz, 0 dB) to (1.46 kHz, +6 dB), in steps, then let go.
    // QTest's moves of Qt 5 move the cursor only: the held button's moves are sent.
    const QPoint to = PixelOf(plot, 1460.0, 6.0);
    QTest::mousePress(plot, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        QMouseEvent move(
            QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(plot, &move);
    }
    QTest::mouseRelease(plot, Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();

    QVERIFY2(std::abs(frequency->value() - 1460.0) < 20.0, qPrintable(QString::number(frequency->value())));
    TARVEK_COMPARE_NEAR(ui->gainValue6->value(), 6.0, 0.25);
    // Every handle is still drawn, band 6 where it was let go.
    QCOMPARE(plot->GetLastRenderMode(), QStringLiteral("PARAMETRIC"));
    QCOMPARE(plot->parametricHandles.size(), 10);
    for (int band = 1; band <= 10; ++band)
        QVERIFY2(plot->parametricHandles.value(band) != kHidden, qPrintable(QString::number(band)));
    QCOMPARE(plot->parametricHandles.value(6), PixelOf(plot, frequency->value(), ui->gainValue6->value()));
    // The window's next resize places them again for the new size.
    m_window->resize(1500, 950);
    QTRY_COMPARE(
        plot->parametricHandles.value(6), PixelOf(plot, frequency->value(), ui->gainValue6->value()));
    QCOMPARE(plot->GetLastRenderMode(), QStringLiteral("PARAMETRIC"));
}

void TestProcessorPlotsMainWindow::phaseOnThePhaseAxis()
{
    ZynDeviceConfigurationSettings* device = OpenParametricPage();
    QVERIFY(device);
    ProcessorWindowAccess access(*settings());
    Ui_ZynProcessorSettings* ui = settings()->ui;

    // A +10 dB band at 791 Hz on the first output.
    TypeInto(access.parametricFreqBoxes()[0], 791.0);
    TypeInto(ui->gainValue1, 10.0);
    const ZynOutputChannel* output = device->GetOutputMap()->FindChannel(0);
    const QVector<float> f = output->GetFrequencies();
    const QVector<float> phase = output->GetPhaseDeg();
    QCOMPARE(f.size(), phase.size());
    const int at6k4 = int(std::lower_bound(f.cbegin(), f.cend(), 6400.0f) - f.cbegin());
    // The band turns the phase by several degrees there, so that the test
    // tells the phase axis from the gain axis.
    QVERIFY(std::abs(phase[at6k4]) > 5.0f);

    QString why;
    QVERIFY2(PlottedPhaseError(ui->output1_2, output, &why) < 1.0, qPrintable(why));
    QVERIFY2(PlottedPhaseError(access.overviewPlots()[0], output, &why) < 1.0, qPrintable(why));
}

void TestProcessorPlotsMainWindow::beamPhaseOnThePhaseAxis()
{
    QVERIFY(ShowWindow());
    Ui_ZynProcessorSettings* ui = settings()->ui;
    m_window->onInsertVESKSignalProcessor(QStringLiteral("VESK 64"), QStringLiteral("Column"));
    ZynDeviceConfigurationSettings* column = m_window->GetActiveProject()->GetSignalProcessor("Column");
    QVERIFY(column);
    // Opened from its row of the processor inventory, on its beam page.
    QVERIFY(ClickProcessorRow(*m_window, "Column"));
    QCOMPARE(ui->deviceConfigTabWidget->currentIndex(), 5);

    // A +10 dB band of the beam's equalizer.
    TypeInto(ui->beamGainValue1, 10.0);
    const ZynOutputChannel* beam = column->GetOutputMap()->FindChannel(0);
    QVERIFY(beam);
    const QVector<float> phase = beam->GetPhaseDeg();
    QVERIFY(std::any_of(phase.cbegin(), phase.cend(), [](float value) { return std::abs(value) > 5.0f; }));
    QString why;
    QVERIFY2(PlottedPhaseError(ui->beamOutput_1, beam, &why) < 1.0, qPrintable(why));
    auto* preview = settings()->findChild<ZynPlot*>(QStringLiteral("singleBeamPlotPreview"));
    QVERIFY(preview);
    QVERIFY2(PlottedPhaseError(preview, beam, &why) < 1.0, qPrintable(why));
}

QTEST_MAIN(TestProcessorPlotsMainWindow)
#include "tst_processorplots_mainwindow.moc"
