// Entry of Tarvek 3D.
#include "main/ZynApplicationSetup.h"
#include "main/ZynHomePage.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    ZynApplicationSetup::PrepareApplication();
    QApplication app(argc, argv);
    ZynApplicationSetup::InitializeServices();

    int result = 0;
    {
        ZynHomePage window;
        window.showMaximized();
        // --smoke-test: start, show the window, then leave the event loop.
        if (QCoreApplication::arguments().contains(QStringLiteral("--smoke-test")))
            QTimer::singleShot(500, &app, &QCoreApplication::quit);
        result = app.exec();
    }
    ZynApplicationSetup::ShutdownServices();
    return result;
}
