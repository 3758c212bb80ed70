// Delay integration and the gradient panels in the real main window: a
// processor opened from the inventory and the express settings, a chooser
// answer for an overview row and a gradient panel's delay check box.
#include "main/tests/MainWindowFixture.h"

#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"
#include "dialogs/processors/ZynDelayIntegrationPopUp.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/tests/ProcessorMainWindowSteps.h"
#include "dialogs/processors/tests/ProcessorWindowFixture.h"
#include "model/project/ZynProject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorSettings.h"

#include <QtTest>

namespace {

// Looks among the window's own descendants first and then among the application's top-level
// widgets, because a panel opened as a window of its own need not be a child of the main window.
// The first match wins; null means there is no such panel.
template <class T> T* findPanel(ZynHomePage& window)
{
    if (T* child = window.findChild<T*>())
        return child;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (T* panel = qobject_cast<T*>(widget))
            return panel;
    }
    return nullptr;
}

} // namespace

class TestProcessorDelayIntegrationMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartMainWindowTestLog(); }
    void init() { StartMainWindowTest(m_messages); }
    void cleanup() { EndMainWindowTest(m_messages); }
    void chooserAndGradientPanelReachTheOutputs();

private:
    // Both init() and cleanup() work on this pointer, so the handler outlives the window, which is
    // local to the test function.
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestProcessorDelayIntegrationMainWindow::chooserAndGradientPanelReachTheOutputs()
{
    ZynHomePage window;
    ZynProject* project = ShowMainWindow(window);
    QVERIFY(project);
    ZynProcessorSettings* settings = window.GetProcessorSettings();
    ProcessorWindowAccess access(*settings);
    window.onInsertSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("Rack"));

    QVERIFY(OpenProcessorFromInventory(window, "Rack"));
    ZynDeviceConfigurationSettings* device = project->GetSignalProcessor("Rack");
    QCOMPARE(access.device(), device);
    // Looks the channel up afresh at each call. Indices count from 0, so output(2) belongs to the
    // third row.
    const auto output = [device](int i) { return device->GetOutputMap()->FindChannel(i)->GetSettings(); };

    settings->ShowDeviceOverviewTab();
    QPushButton* rowButton = access.delayIntegrationButtons()[2];
    QTRY_VERIFY(rowButton->isVisible());
    QTest::mouseClick(rowButton, Qt::LeftButton);
    ZynDelayIntegrationPopUp* chooser = access.delayIntegrationPopUp();
    QVERIFY(chooser->isVisible());
    // Emitting the chooser's signal stands in for a user picking the entry. The checks follow
    // without waiting, so the answer has to be handled synchronously.
    emit chooser->YesInDeviceIntPopUpClicked(QStringLiteral("TAMSIN pc125"));
    chooser->close();
    QCOMPARE(rowButton->text(), QStringLiteral("TAMSIN pc125"));
    QVERIFY(rowButton->isChecked());
    QCOMPARE(output(2)->GetDelayIntegration(), QStringLiteral("TAMSIN pc125"));
    QCOMPARE(output(2)->GetDelay(), 6.1f);
    // The model keeps a float and the box a double. 6.1f widened is about 6.0999999, which a
    // double comparison with 6.1 refuses, so the match relies on the box rounding to its decimals.
    QCOMPARE(access.delaySpinBoxes()[2]->value(), 6.1);

    auto* gradient = findPanel<ZynGradientLSObjectSettings>(window);
    QVERIFY(gradient);
    // The delay goes to the first named output, which also gets its polarity reversed. The second
    // one keeps its normal polarity, for which GetPolarity() is true.
    emit gradient->DelayCheckBoxClicked(
        true, 2.5, "Rack", output(5)->GetLabel(), "Rack", output(6)->GetLabel());
    QCOMPARE(output(5)->GetDelay(), 2.5f);
    QVERIFY(!output(5)->GetPolarity());
    QVERIFY(output(6)->GetPolarity());
    QCOMPARE(access.polarityButtons()[5]->text(), QStringLiteral("Reversed"));
    QVERIFY(project->IsModified());
}

QTEST_MAIN(TestProcessorDelayIntegrationMainWindow)
#include "tst_processordelayintegration_mainwindow.moc"
