/*
 * Tests how a project adds, renames and removes signal processors, and what happens to the links
 * and loudspeaker arrays that refer to them by name. initTestCase() installs a message handler
 * that records texts, init() opens an empty project before each test and cleanup() closes it
 * afterwards. A refused call is judged by its return value, the exact recorded texts and an
 * unchanged list of processors.
 */
#include "common/ZynMachineKey.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "processors/ZynAldrenNode.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"

#include <QPointer>
#include <QtTest>

namespace {

namespace {
// The project is reached through the manager singleton; the returned pointer must not be used
// after CloseAllProjects().
ZynProject* NewActiveProject()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    manager->CreateProject(QString());
    return manager->GetActiveProject();
}
} // namespace

// Takes the place of the user interface, so that refusals can be compared as text.
class RecordingMessages : public ZynMessageHandlerImpl
{
public:
    // Only a warning without a title is recorded as it is. Everything else gets a prefix, so that
    // it fails the exact comparison instead of passing unnoticed.
    void ShowMessage(int, ZynMessageType type, const QString& text, const QString& title, int) override
    {
        if (type == ZYN_MESSAGE_WARNING && title.isEmpty())
            texts.append(text);
        else
            texts.append(QStringLiteral("unexpected: ") + text);
    }
    // Answers at once, so a question cannot block the test run.
    ZynMessageResponse GetReply() const override { return ZYN_RESPONSE_NO; }
    QStringList texts;
};
} // namespace

class TestProjectProcessors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addRefusals_data();
    void addRefusals();
    void renameRefusals_data();
    void renameRefusals();
    void renameKeepsPosition();
    void renameMovesAldrenLink();
    void renameLeavesOtherLinks();
    void namesWithoutColumnProcessors();
    void removeUnpatchesAndFrees();
    void renameReachesSystems();
    void createIsNotRegistered();

private:
    // The message handler keeps working with this object's address, so it is a member and lives as
    // long as the tests.
    RecordingMessages m_messages;
    // Set anew by init() for each test.
    ZynProject* m_project = nullptr;
};

// Runs once before the first init(), so the key, the settings and the message handler are in place
// when a project is created.
void TestProjectProcessors::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynMessageHandler::initialize(&m_messages);
}

void TestProjectProcessors::init()
{
    m_project = NewActiveProject();
    QVERIFY(m_project);
    // Cleared after the project is created, so messages from its creation do not count against the
    // test.
    m_messages.texts.clear();
}

// Runs after a failed test too, so the next one does not inherit its project.
void TestProjectProcessors::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestProjectProcessors::addRefusals_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // "Main" is the name that addRefusals() registers before it tries the row.
    QTest::newRow("duplicate") << "ALDREN 816"
                               << "Main"
                               << "Signal Processor with name Main already exists";
    // The name belongs to another type than the one being added, so the check covers more than the
    // processor's own type.
    QTest::newRow("type name") << "ALDREN 816"
                               << "VESK 64"
                               << "Processor name cannot be identical to processor type";
    QTest::newRow("unknown type") << "ALDREN 999"
                                  << "New"
                                  << "Processor not found";
    // Two reasons to refuse, but one message: the empty name is tested before the type.
    QTest::newRow("empty, unknown type") << "ALDREN 999"
                                         << ""
                                         << "Processor Name cannot be empty";
}

void TestProjectProcessors::addRefusals()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, message);
    ZynDeviceConfigurationSettings* main = m_project->AddSignalProcessor("ALDREN 816", "Main", 1);
    QVERIFY(main);
    QVERIFY(m_messages.texts.isEmpty());

    // A refusal means null, exactly one message, and the first processor still found by name and
    // by identifier.
    QCOMPARE(m_project->AddSignalProcessor(type, name), nullptr);
    QCOMPARE(m_messages.texts, QStringList { message });
    QCOMPARE(m_project->GetSignalProcessorNames(true), QStringList { "Main" });
    QCOMPARE(m_project->GetSignalProcessor("Main"), main);
    QCOMPARE(m_project->GetSignalProcessorById(main->GetIdentifier()), main);
}

void TestProjectProcessors::renameRefusals_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QStringList>("messages");
    // An empty new name is refused without a message, unlike an empty name when adding.
    QTest::newRow("empty") << ""
                           << "A" << QStringList();
    QTest::newRow("taken") << "B"
                           << "A" << QStringList { "Signal Processor with name B already exists" };
    // The processor being renamed is not left out of the duplicate check, so its own name counts
    // as taken.
    QTest::newRow("own name") << "A"
                              << "A" << QStringList { "Signal Processor with name A already exists" };
    // Surrounding blanks do not hide a type name: " VESK 64 " is refused like "VESK 64".
    QTest::newRow("type name with blanks")
        << " VESK 64 "
        << "A" << QStringList { "Processor name cannot be identical to processor type" };
    // An old name that does not exist is refused silently.
    QTest::newRow("unknown old name") << "C"
                                      << "X" << QStringList();
}

void TestProjectProcessors::renameRefusals()
{
    QFETCH(QString, newName);
    QFETCH(QString, oldName);
    QFETCH(QStringList, messages);
    QVERIFY(m_project->AddSignalProcessor("Marrick 616", "A"));
    QVERIFY(m_project->AddSignalProcessor("Marrick 616", "B"));
    QVERIFY(!m_project->RenameSignalProcessor(newName, oldName));
    QCOMPARE(m_messages.texts, messages);
    QCOMPARE(m_project->GetSignalProcessorNames(true), QStringList({ "A", "B" }));
    // The name stored in the configuration must stay unchanged as well, not only the key in the
    // project.
    QCOMPARE(m_project->GetSignalProcessor("A")->GetDeviceName(), QString("A"));
}

// A rename replaces the name in place: the order stays that of adding, and the new name takes the
// middle position from "B".
void TestProjectProcessors::renameKeepsPosition()
{
    for (const char* name : { "A", "B", "C" })
        QVERIFY(m_project->AddSignalProcessor("Ostrel 616", name));
    ZynDeviceConfigurationSettings* b = m_project->GetSignalProcessor("B");
    // The trailing blank is kept as part of the name; only the comparison with type names ignores
    // it.
    QVERIFY(m_project->RenameSignalProcessor("D ", "B"));
    QCOMPARE(m_project->GetSignalProcessorNames(true), QStringList({ "A", "D ", "C" }));
    // The same object as before, so pointers and identifiers held elsewhere stay valid.
    QCOMPARE(m_project->GetSignalProcessor("D "), b);
    QCOMPARE(m_project->GetSignalProcessor("B"), nullptr);
    QCOMPARE(b->GetDeviceName(), QString("D "));
    QCOMPARE(m_project->GetSignalProcessorById(b->GetIdentifier()), b);
}

void TestProjectProcessors::renameMovesAldrenLink()
{
    ZynDeviceConfigurationSettings* processor = m_project->AddSignalProcessor("ALDREN 408", "A");
    auto* link = new ZynAldrenNode(nullptr);
    QVERIFY(m_project->AddAldrenNode("A", link));
    QVERIFY(m_project->RenameSignalProcessor("Stage", "A"));
    QCOMPARE(m_project->GetAldrenNode("A"), nullptr);
    QCOMPARE(m_project->GetAldrenNode("Stage"), link);
    // The test never sets this itself, so the project connected the link to the processor in one
    // of the two calls above.
    QCOMPARE(link->GetDeviceConfiguration(), processor);
}

// For this type a link does not follow the rename: it stays under the old name and is not
// connected to a configuration.
void TestProjectProcessors::renameLeavesOtherLinks()
{
    QVERIFY(m_project->AddSignalProcessor("Marrick 616", "M"));
    auto* link = new ZynAldrenNode(nullptr);
    QVERIFY(m_project->AddAldrenNode("M", link));
    QVERIFY(m_project->RenameSignalProcessor("N", "M"));
    QCOMPARE(m_project->GetAldrenNode("M"), link);
    QCOMPARE(m_project->GetAldrenNode("N"), nullptr);
    QCOMPARE(link->GetDeviceConfiguration(), nullptr);
    // A link is refused when no processor has the given name.
    QVERIFY(!m_project->AddAldrenNode("nobody", link));
}

// With false the list leaves out the "VESK 32" processor; with true it contains both.
void TestProjectProcessors::namesWithoutColumnProcessors()
{
    QVERIFY(m_project->AddSignalProcessor("ALDREN 408", "A"));
    QVERIFY(m_project->AddSignalProcessor("VESK 32", "V"));
    QCOMPARE(m_project->GetSignalProcessorNames(false), QStringList { "A" });
    QCOMPARE(m_project->GetSignalProcessorNames(true), QStringList({ "A", "V" }));
}

// Removal must clear each reference to the processor: array elements, the rear output of a
// gradient array, the link and both lookups.
void TestProjectProcessors::removeUnpatchesAndFrees()
{
    ZynDeviceConfigurationSettings* processor = m_project->AddSignalProcessor("ALDREN 816", "P");
    QVERIFY(m_project->AddSignalProcessor("ALDREN 816", "Q"));
    // Copied now, because the processor cannot be asked for it after the removal.
    const QString id = processor->GetIdentifier();
    // A QPointer becomes null when its object is deleted, which lets the test see the moment of
    // deletion.
    QPointer<ZynAldrenNode> link = new ZynAldrenNode();
    link->SetDeviceConfiguration(processor);
    QVERIFY(m_project->AddAldrenNode("P", link));

    auto anchor = [](const QString& name) {
        return std::make_unique<ZynSystemLoudSpeakerAnchor>(
            name, "Flown Loudspeaker System", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, false, false, 1, 1);
    };
    // One element on "P" and one on "Q", to show that only the entries of the removed processor
    // are cleared.
    ZynSystemLoudSpeakerArray flown(anchor("Flown"),
        { ZynLoudSpeakerElement("BOX", 0, false, "P", "Output Channel 1"),
            ZynLoudSpeakerElement("BOX", -2, false, "Q", "Output Channel 2") },
        {});
    ZynGradientLoudSpeakerArray gradient(anchor("Gradient"),
        std::make_unique<ZynGradientArrayData>(true, false, "{l}"),
        { ZynLoudSpeakerElement("SUB", 0, false, "P", "Output Channel 3") }, {});
    // The rear output is stored apart from the elements, so it has to be cleared separately.
    gradient.SetRearProcessorName("P");
    gradient.SetRearOutputChannel("Output Channel 4");
    m_project->InsertFlownArray(&flown);
    m_project->InsertGradientArray(&gradient);

    m_project->RemoveSignalProcessor("P");

    QCOMPARE(flown.GetElements()[0].GetProcessorName(), QString());
    QCOMPARE(flown.GetElements()[0].GetOutputChannelName(), QString());
    QCOMPARE(flown.GetElements()[1].GetProcessorName(), QString("Q"));
    QCOMPARE(gradient.GetElements()[0].GetProcessorName(), QString());
    QCOMPARE(gradient.GetRearProcessorName(), QString());
    QCOMPARE(m_project->GetSignalProcessor("P"), nullptr);
    QCOMPARE(m_project->GetSignalProcessorById(id), nullptr);
    QCOMPARE(m_project->GetAldrenNode("P"), nullptr);
    QCOMPARE(m_project->GetSignalProcessorNames(true), QStringList { "Q" });
    // Until the event loop deletes it, the link points at no freed processor.
    QVERIFY(link);
    QCOMPARE(link->GetDeviceConfiguration(), nullptr);
    // No event loop runs in the test, so the pending deletion has to be carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!link);

    // The name can be used again.
    QVERIFY(m_project->AddSignalProcessor("ALDREN 816", "P"));
    // The project was given the addresses of two local arrays, so it is closed while they still
    // exist; cleanup() would come too late.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// Renaming takes two calls: the first changes the project's own list, the second the names stored
// in the arrays. Both take the new name first.
void TestProjectProcessors::renameReachesSystems()
{
    QVERIFY(m_project->AddSignalProcessor("ALDREN 816", "P"));
    auto anchor = [](const QString& name) {
        return std::make_unique<ZynSystemLoudSpeakerAnchor>(
            name, "Individual Loudspeaker", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, false, false, 1, 1);
    };
    ZynSystemLoudSpeakerArray individual(
        anchor("Single"), { ZynLoudSpeakerElement("BOX", 0, false, "P", "Output Channel 1") }, {});
    // Without elements, so the rear processor name is all that can change here.
    ZynGradientLoudSpeakerArray gradient(
        anchor("Gradient"), std::make_unique<ZynGradientArrayData>(true, false, "{l}"), {}, {});
    gradient.SetRearProcessorName("P");
    gradient.SetRearOutputChannel("Output Channel 4");
    m_project->InsertIndividualArray(&individual);
    m_project->InsertGradientArray(&gradient);

    QVERIFY(m_project->RenameSignalProcessor("R", "P"));
    m_project->RenameProcessorInSystems("R", "P");
    QCOMPARE(individual.GetElements()[0].GetProcessorName(), QString("R"));
    // Only the processor name is replaced; the output assignment survives, in contrast to a
    // removal.
    QCOMPARE(individual.GetElements()[0].GetOutputChannelName(), QString("Output Channel 1"));
    QCOMPARE(gradient.GetRearProcessorName(), QString("R"));
    QCOMPARE(gradient.GetRearOutputChannel(), QString("Output Channel 4"));
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// The caller owns the created processor, and the project does not list it.
void TestProjectProcessors::createIsNotRegistered()
{
    std::unique_ptr<ZynDeviceConfigurationSettings> processor
        = m_project->CreateSignalProcessor("VESK 96", "Loose");
    QVERIFY(processor);
    QCOMPARE(processor->GetDeviceName(), QString("Loose"));
    QVERIFY(m_project->GetSignalProcessorNames(true).isEmpty());
    QVERIFY(!m_project->CreateSignalProcessor("VESK96", "Loose"));
}

QTEST_GUILESS_MAIN(TestProjectProcessors)
#include "tst_project.moc"
