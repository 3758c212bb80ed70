// Stand-in: the constructor and the members the main window uses, until
// the real ZynWelcomePage replaces this file.
#pragma once

#include <QCheckBox>
#include <QDialog>

class QCheckBox;

class ZynWelcomePage : public QDialog
{
    Q_OBJECT
public:
    explicit ZynWelcomePage(QWidget* parent = nullptr);
    // Button check marks and the optional widgets reset (stand-ins: nothing).
    void BtnCheckedSetter() { }
    void hideDynamicWidgets() { }
    // The form's "do not show" check box.
    QCheckBox* doNotShowWelcomePage = nullptr;

    // Members the project commands use.
    void SetClosedByProgram(bool byProgram) { m_closedByProgram = byProgram; }

protected:
    // A close by the program clears the flag and lets the application go on.
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_closedByProgram = false;

signals:
    void WelcomePageCreateNewProject();
    void recentProjectClicked(QString path);
    void OnWelcomePageOpenClicked();
    void openTemplate1ProjectClicked(QString path);
    void closeApp();
};
