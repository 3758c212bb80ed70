/*
 * Turns three designer forms into one main window and rewrites its menu texts. Apply creates the
 * widgets and actions, AdoptSections then re-parents some of those widgets into the main form, and
 * ApplyShownMenuTexts edits the menus and fills projectActions, so Apply has to run before the
 * other two. ApplyShownMenuTexts is meant for a single run: it reads the current text and puts
 * blanks before it, so a second run would indent ordinary entries by eight.
 */
#include "main/ZynHomePageForms.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QMenu>

void ZynHomePageForms::Apply(QMainWindow* window)
{
    express.setupUi(window);
    sideBar.setupUi(window);
    main.setupUi(window);
}

void ZynHomePageForms::AdoptSections()
{
    // The title is set before the page is handed over, so it is already in place when addWidget
    // runs.
    const auto adopt = [](ZynDetachableTabWidget* target, QWidget* page, const QString& title) {
        page->setWindowTitle(title);
        target->addWidget(page);
    };
    adopt(main.toolsWidget, sideBar.toolsWidget, QStringLiteral("Tools"));
    adopt(main.PrimModWidget, sideBar.primitivesWidget, QStringLiteral("Primitives"));
    adopt(main.PrimModWidget, sideBar.modifiersWidget, QStringLiteral("Modifiers"));
    main.propLayerWidget->setAutoHide(false);
    adopt(main.propLayerWidget, sideBar.propertiesWidget, QStringLiteral("Properties"));
    adopt(main.propLayerWidget, sideBar.layersWidget, QStringLiteral("Layers"));

    main.blankwidget->hide();
    // Adding a panel to the layout re-parents it to the main form. The explicit hide afterwards
    // keeps it hidden when the window itself is shown.
    for (QWidget* panel : { express.processorWidget, express.LoudspeakerWidget, express.microphoneWidget }) {
        main.verticalLayoutESSpeakers->addWidget(panel);
        panel->hide();
    }
    // The stretch goes in last and takes the free height, which keeps a shown panel at the top.
    main.verticalLayoutESSpeakers->addStretch();
}

QString ZynHomePageForms::ShownMenuText(const QString& objectName, const QString& formText)
{
    static const QHash<QString, QString> exceptions {
        { QStringLiteral("actionConvert_to_individual_Loudspeakers"),
            QStringLiteral("Convert to Individual Loudspeakers") },
        { QStringLiteral("actionZoom_Extents"), QStringLiteral("Zoom to Extents") },
        { QStringLiteral("actionInventory_to_Excel"), QStringLiteral("Inventory to Excel") },
        { QStringLiteral("actionAuto_Splay"), QStringLiteral("Auto Splay...") },
        { QStringLiteral("actionProcessor_Patch_List"), QStringLiteral("Processor Patch list") },
    };
    // The lookup goes by object name, so an exception wins whatever the form text says. Trailing
    // blanks are then cut from either source: "Open  " becomes "    Open".
    QString text = exceptions.value(objectName, formText);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return QStringLiteral("    ") + text;
}

void ZynHomePageForms::IndentMenu(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // An action that opens a sub-menu is renamed through the menu's title, and its entries are
        // handled by the recursion.
        if (QMenu* sub = action->menu()) {
            sub->setTitle(ShownMenuText(sub->objectName(), sub->title()));
            // The recent-file and template entries are paths the window
            // fills in itself; their texts stay as they are.
            if (sub->objectName() != QLatin1String("menu_Open_Recent")
                && sub->objectName() != QLatin1String("menu_Open_Template"))
                IndentMenu(sub);
            continue;
        }
        action->setText(ShownMenuText(action->objectName(), action->text()));
    }
}

void ZynHomePageForms::ApplyShownMenuTexts()
{
    for (QMenu* menu :
        { main.menuFile, main.menuEdit, main.menuView, main.menuInsert, main.menuTools, main.menuHelp })
        IndentMenu(menu);
    // Set after the menus were indented, so these texts replace whatever that pass gave the five
    // entries. Slot 1 is element 0 and reads "    1 | <empty>".
    projectActions = { main.actionProject_1, main.actionProject_2, main.actionProject_3, main.actionProject_4,
        main.actionProject_5 };
    for (int slot = 1; slot <= projectActions.size(); ++slot)
        projectActions[slot - 1]->setText(QStringLiteral("    %1 | <empty>").arg(slot));
}
