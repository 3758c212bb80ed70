// The three designer forms of the main window and the steps that finish
// them: applied to the window in the order express settings, side bar, main
// form; the side-bar sections and express panels moved out of the replaced
// central widgets; the shown menu texts.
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
    // The shown menu texts: every entry of the File, Edit, View, Insert,
    // Tools and Help menus and their sub-menus (but not the entries of Open
    // Recent and Open Template), and the sub-menu titles, get four blanks
    // before the form text; the five Project entries read
    // "    %1 | <empty>" and are kept in `projectActions`.
    void ApplyShownMenuTexts();

    // The shown text of a menu entry: four blanks before the form text
    // without its trailing blanks, or the fixed text of the five exceptions.
    static QString ShownMenuText(const QString& objectName, const QString& formText);

    // The five Project entries, slot 1 to 5.
    QVector<QAction*> projectActions;

private:
    static void IndentMenu(QMenu* menu);
};
