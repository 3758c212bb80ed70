// Runs the modal dialogs that the loudspeaker panels open (the multi-assign
// dialogs): QDialog::exec unless a test replaced it, so that tests can
// accept or reject a dialog without a blocking event loop.
#pragma once

#include <functional>

class QDialog;

namespace ZynDialogRunner {
// The dialog's result: QDialog::Accepted or QDialog::Rejected.
int run(QDialog& dialog);

// Test seam: replaces QDialog::exec; an empty function restores it.
using Handler = std::function<int(QDialog& dialog)>;
void setHandlerForTesting(Handler handler);
} // namespace ZynDialogRunner
