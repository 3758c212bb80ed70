// Lines that a networked processor sends while the processor settings window
// shows it: split into control points by the node, written into the model by
// its parser and shown by the window (its coalesced refresh included, run by
// the event loop after each input). Seeds: the lines the program sends for a
// whole configuration (the device answers on the same paths) and the pong.
#include "FuzzSetup.h"
#include "ProtocolSeeds.h"

#include "common/ZynUISettings.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/network/ZynAldrenNode.h"
#include "style/ZynStyle.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "widgets/ZynWidgets.h"

#include <QApplication>
#include <QLocale>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
ZynAldrenNode* g_node = nullptr;
} // namespace

// Font configuration, set up once by the widgets' first text, keeps blocks
// to the end of the process; for this target alone LeakSanitizer passes over them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::PrepareEnvironment();
    static int argc = 1;
    static char* argv[] = { const_cast<char*>("fuzz_device_reports"), nullptr };
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    QLocale::setDefault(locale);
    ZynStyle::initResources();
    ZynWidgets::initResources();
    ZynUISettings::GetInstance();
    new ScriptedMessageHandler;
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    if (manager->CreateProject(QString()) <= 0)
        std::abort();
    ZynProject* project = manager->GetActiveProject();
    ZynFuzz::SeedsOnly([project] { ZynFuzz::WriteProtocolSeeds(*project); });
    ZynDeviceConfigurationSettings* processor
        = project->AddSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("P1"));
    auto* window = new ZynProcessorSettings;
    window->AddProcessor(QStringLiteral("P1"), true);
    g_node = new ZynAldrenNode;
    g_node->SetDeviceConfiguration(processor);
    if (!project->AddAldrenNode(QStringLiteral("P1"), g_node))
        std::abort();
    window->UpdateAldrenNode();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_node->ReadControlPoints(QString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
    QCoreApplication::processEvents();
    return 0;
}
