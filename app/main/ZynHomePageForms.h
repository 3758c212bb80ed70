// The three designer forms of the main window and the steps that finish
// them: applied to the window in the order express settings, side bar, main
// form; the side-bar sections and express panels moved out of the replaced
// central widgets; menu texts, action groups and table selection.
#pragma once

#include "ui_ZynExpressSettings.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"

#include <QVector>

class QAction;
class QMainWindow;
class QMenu;

class ZynHomePageForms
{
public:
    Ui_ZynExpressSettings express;
    Ui_ZynHomePageSideBarWidget sideBar;
    Ui_ZynHomePage main;

    // Runs the three setupUi on the window. Each installs its own central
    // widget; the replaced ones are deleted once the event loop runs, so
    // AdoptSections must follow before control returns to it.
    void Apply(QMainWindow* window);
    // Moves the five side-bar sections into the detachable tab widgets and
    // the three express panels (hidden) into `verticalLayoutESSpeakers`.
    void AdoptSections();
    // The menu steps after setup: Beam Lines and Prediction Plane SPL only in
    // application mode 0 (DEVELOPMENT); the welcome check from the setting;
    // exclusive paper and orientation groups; the insert actions' dynamic
    // properties; the Convert entries disabled; the shown menu texts; the
    // Project entries.
    void FinishMenus(QMainWindow* window, int applicationMode, bool showWelcomePage);
    // Single selection on the four inventory tables, rows on the processor
    // and geometry tables.
    void FinishTables();

    // The shown text of a menu entry: four blanks before the form text
    // without its trailing blanks, or the fixed text of the five exceptions.
    static QString ShownMenuText(const QString& objectName, const QString& formText);

    // The five Project entries, slot 1 to 5.
    QVector<QAction*> projectActions;

private:
    static void IndentMenu(QMenu* menu);
};
