// What the real main window shows is what the project holds: output
// choosers offer the outputs the processor has, and a file linking a
// loudspeaker to an output its processor lacks opens with that loudspeaker
// unpatched and the link named.
#include "IndividualInsertDriver.h"
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "dialogs/loudspeakers/common/ZynMultiProcessorDialog.h"
#include "dialogs/loudspeakers/settings/ZynIndividualLSObjectSettings.h"
#include "dialogs/loudspeakers/tests/MainWindowInsertPage.h"
#include "dialogs/processors/ZynProcessorInsert.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorInsert.h"
#include "widgets/ZynCustomComboBox.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QStringList items(const QComboBox* combo)
{
    QStringList list;
    for (int i = 0; combo && i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

QStringList outputLabels(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("Output Channel %1").arg(i);
    return list;
}

} // namespace

class TestShownValues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void outputChoosersListTheProcessorsOutputs();

private:
    ZynProject* project() const { return m_window->GetActiveProject(); }
    // Insert > Signal Processor..., the type chosen, Insert.
    void insertProcessor(const QString& type, const QString& name);
    // File > Open Project on `path`, waited for.
    void open(const QString& path);

    QTemporaryDir m_appData;
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestShownValues::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    StartMainWindowTestLog();
}

void TestShownValues::init()
{
    StartMainWindowTest(m_messages);
    m_window = std::make_unique<ZynHomePage>();
    PrepareSoloBoxProject(*m_window);
    QVERIFY(ShowMainWindow(*m_window));
    m_messages->messages.clear();
}

void TestShownValues::cleanup()
{
    ZynFileChooser::SetHandlerForTesting({});
    m_window.reset();
    EndMainWindowTest(m_messages);
}

void TestShownValues::insertProcessor(const QString& type, const QString& name)
{
    m_window->GetForm()->actionSignal_Processor->trigger();
    ZynProcessorInsert* insert = m_window->GetProcessorInsert();
    QTRY_VERIFY(insert->isVisible());
    insert->ui->typeList->setCurrentText(type);
    insert->ui->processorName->setText(name);
    QTest::mouseClick(insert->ui->insertButton, Qt::LeftButton);
    QVERIFY(project()->GetSignalProcessor(name));
    QCOMPARE(project()->GetSignalProcessor(name)->GetDeviceType(), type);
}

void TestShownValues::open(const QString& path)
{
    ZynFileChooser::SetHandlerForTesting([path](const ZynFileChooser::Request&) { return path; });
    m_window->GetForm()->actionOpen_Project->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 30000);
    QCOMPARE(project()->GetFilePath(), path);
}

// A Marrick 408 has 8 outputs, though its output map holds 16 entries: the
// insert page, Object Settings and Multi-Assign offer those 8; an older file
// linking to output 11 opens with the loudspeaker unpatched.
void TestShownValues::outputChoosersListTheProcessorsOutputs()
{
    insertProcessor("Marrick 408", "Delays");
    const QStringList eight = QStringList { "Select Channel" } + outputLabels(8);

    ZynLSInsert* dialog = OpenInsertPage(*m_window, "Individual Loudspeaker");
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(ChooseIndividualModel(dialog, "Solo Box"));
    QComboBox* processors = IndividualElementCombo(dialog, 1);
    processors->setCurrentText("Delays");
    QCOMPARE(items(IndividualElementCombo(dialog, 2)), eight);
    processors->setCurrentText("ALDREN 816 1");
    QCOMPARE(items(IndividualElementCombo(dialog, 2)), QStringList { "Select Channel" } + outputLabels(16));
    processors->setCurrentText("Delays");
    IndividualElementCombo(dialog, 2)->setCurrentText("Output Channel 8");
    const QString name = dialog->findChild<QLineEdit*>("insertObjectName")->text();
    QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    ZynSystemLoudSpeakerArray* array
        = project()->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).value(name);
    QVERIFY(array);
    QCOMPARE(array->GetElements()[0].GetOutputChannelName(), QString("Output Channel 8"));

    PickInventoryRow(*m_window, *project(), 0);
    m_window->objectSettingsShortcut();
    auto* panel = FindPanel<ZynIndividualLSObjectSettings>();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->GetProcessorCombo()->currentText(), QString("Delays"));
    QCOMPARE(items(panel->GetChannelCombo()), eight);

    ZynMultiProcessorDialog assign(m_window.get());
    auto* assignProcessors = assign.findChild<QComboBox*>("processorCombo");
    assignProcessors->setCurrentText("Delays");
    emit assignProcessors->activated(assignProcessors->currentIndex());
    QCOMPARE(items(assign.findChild<QComboBox*>("channelCombo")), outputLabels(8));

    // An output the processor lacks, as an older file holds it: never
    // predicted through, and unpatched at open with the link named once.
    const ZynDeviceConfigurationSettings* delays = project()->GetSignalProcessor("Delays");
    QVERIFY(!delays->FindOutputByName("Output Channel 11"));
    QVERIFY(delays->FindOutputByName("Output Channel 8"));
    array->GetElements()[0].SetOutputChannelName("Output Channel 11");
    const QString path = m_appData.filePath("Older.tarvek");
    QVERIFY(ZynProjectManager::GetInstance()->SaveProject(path, false, false));
    m_messages->messages.clear();
    open(path);
    array = project()->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).value(name);
    QVERIFY(array);
    QCOMPARE(array->GetElements()[0].GetProcessorName(), QString("Delays"));
    QCOMPARE(array->GetElements()[0].GetOutputChannelName(), QString("Select Channel"));
    const QStringList warnings = MessageTexts(*m_messages, ZYN_MESSAGE_WARNING);
    QCOMPARE(warnings.filter("Delays: Output Channel 11").size(), 1);
    QVERIFY2(warnings.join('|').count("Output Channel 11") == 1, qPrintable(warnings.join('|')));
}

QTEST_MAIN(TestShownValues)
#include "tst_shownvalues.moc"
