/*
 * Turns questions for a file or folder into a request and answers it in one place, Choose, by the
 * installed handler or else by a file dialog set up for the mode. An empty text means that nothing
 * was chosen. Saving also checks the folder of the answer, whichever of the two gave it.
 */
#include "main/ZynFileChooser.h"

#include "common/ZynMessageHandler.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
ZynFileChooser::Handler& handler()
{
    static ZynFileChooser::Handler instance;
    return instance;
}
} // namespace

void ZynFileChooser::SetHandlerForTesting(Handler replacement)
{
    handler() = std::move(replacement);
}

QString ZynFileChooser::DefaultSuffix(const QString& filter)
{
    // The extension must be followed by white space, a semicolon, a closing bracket or the end.
    // "Images (*.png *.jpg)" gives "png"; "*.*" and "*.tar.gz" give nothing, as "tar" is followed
    // by a dot.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)(?=[\\s;)]|$)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString ZynFileChooser::GetOpenFileName(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return Choose(parent, { Mode::Open, caption, folder, filter });
}

QString ZynFileChooser::GetSaveFileName(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    const QString chosen = Choose(parent, { Mode::Save, caption, folder, filter });
    // A cancelled choice is tested first, so it brings up no message.
    if (!chosen.isEmpty() && ReportMissingFolder(chosen))
        return QString();
    return chosen;
}

bool ZynFileChooser::ReportMissingFolder(const QString& filePath)
{
    // A relative path is resolved against the current directory. A file that bears the folder's
    // name fails the isDir test as well.
    const QString folder = QFileInfo(filePath).absolutePath();
    if (QFileInfo(folder).isDir())
        return false;
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_ERROR,
        QStringLiteral("The folder %1 does not exist. Please choose an existing folder.")
            .arg(QDir::toNativeSeparators(folder)),
        QString(), -1);
    return true;
}

QString ZynFileChooser::GetExistingDirectory(QWidget* parent, const QString& caption, const QString& folder)
{
    return Choose(parent, { Mode::Directory, caption, folder, QString() });
}

QString ZynFileChooser::Choose(QWidget* parent, const Request& request)
{
    if (handler())
        return handler()(request);
    QFileDialog dialog(parent, request.caption, request.folder, request.filter);
    if (request.mode == Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // With an empty suffix the dialog leaves a name typed without extension as it is.
        dialog.setDefaultSuffix(DefaultSuffix(request.filter));
    } else if (request.mode == Mode::Directory) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}
