/*
 * Sends a dialog to a replaceable handler, or to its own exec while none is set; a handler stays
 * in force until replaced.
 */
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"

#include <QDialog>

#include <utility>

namespace {
ZynDialogRunner::Handler& TestHandler()
{
    static ZynDialogRunner::Handler handler;
    return handler;
}
} // namespace

int ZynDialogRunner::run(QDialog& dialog)
{
    if (const Handler& handler = TestHandler())
        return handler(dialog);
    return dialog.exec();
}

void ZynDialogRunner::setHandlerForTesting(Handler handler)
{
    TestHandler() = std::move(handler);
}
