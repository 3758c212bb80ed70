// File dialogs of the main window. The default suffix of a save dialog is
// taken from the first pattern of the filter, so that a name typed without
// extension gets the right one. Tests replace the dialog with a handler.
#pragma once

#include <QString>

#include <functional>

class QWidget;

class ZynFileChooser
{
public:
    enum class Mode { Open, Save, Directory };
    struct Request
    {
        Mode mode = Mode::Open;
        QString caption;
        QString folder;
        QString filter;
    };
    using Handler = std::function<QString(const Request& request)>;

    // The chosen path, or an empty text when cancelled; a file to save into
    // a folder that does not exist is refused with a message, as cancelled.
    static QString GetOpenFileName(
        QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
    static QString GetSaveFileName(
        QWidget* parent, const QString& caption, const QString& folder, const QString& filter);

    // True, after telling the user, when the folder of `filePath` does not exist.
    static bool ReportMissingFolder(const QString& filePath);

    // An existing folder (folders only shown); empty when cancelled.
    static QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& folder);

    // "Tarvek 3D Project (*.tarvek)" gives "tarvek"; no pattern with a plain
    // extension gives an empty text.
    static QString DefaultSuffix(const QString& filter);

    // Test seam: answers in place of the dialog; an empty handler restores it.
    static void SetHandlerForTesting(Handler handler);

private:
    static QString Choose(QWidget* parent, const Request& request);
};
