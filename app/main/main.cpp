// Entry of Tarvek 3D.
#include "main/ZynApplicationSetup.h"
#include "main/ZynHomePage.h"
#include "main/ZynSingleInstance.h"
#include "prediction/meshing/ZynFaceMeshWorkers.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    ZynApplicationSetup::PrepareApplication();
    QApplication app(argc, argv);
    // A second start of the same user tells the running instance and ends
    // before any settings or log access.
    ZynSingleInstance instance;
    if (!instance.Acquire())
        return 0;

    int result = 0;
    {
        ZynStartup startup;
        startup.InitializeServices();
        // The first prediction's meshing helper loads while the venue is set up.
        ZynFaceMeshWorkers::PrestartHelper();
        startup.ShowMainWindow();
        // --smoke-test: start, show the window, then leave the event loop.
        if (QCoreApplication::arguments().contains(QStringLiteral("--smoke-test")))
            QTimer::singleShot(500, &app, &QCoreApplication::quit);
        result = app.exec();
    }
    ZynApplicationSetup::ShutdownServices();
    return result;
}
