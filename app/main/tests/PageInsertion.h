// A new project with one system inserted from its page with the page's
// defaults, its elements put on outputs of the project's processor as the
// user does in the page's element table, over a floor to predict: for the
// main-window tests that predict each kind of system.
#pragma once

#include "PredictionRoad.h"

#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/insert/ZynElementRowCells.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/tests/MainWindowInsertPage.h"
#include "main/ZynProjectProperties.h"
#include "model/project/ZynProject.h"
#include "ui_ZynHomePage.h"

#include <QComboBox>
#include <QString>
#include <QTableView>
#include <QTableWidget>

inline const QString kProcessor = QStringLiteral("ALDREN 816 1");

// Puts every element of the page's element table on its own output of the
// processor, as the user does in the table's processor and output cells.
// The number of elements patched.
inline int PatchElements(QWidget* page)
{
    int patched = 0;
    if (auto* table = page->findChild<QTableWidget*>("systemElements_tableWidget")) {
        // Cell combo boxes: the processor choices first, then their channels.
        QList<QComboBox*> channels;
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (QComboBox* combo = GetCellComboBox(table, row, column))
                    if (combo->findText(kProcessor) >= 0)
                        combo->setCurrentIndex(combo->findText(kProcessor));
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (QComboBox* combo = GetCellComboBox(table, row, column))
                    if (combo->itemText(0) == "Select Channel" && combo->count() > 1)
                        channels << combo;
        for (QComboBox* combo : channels)
            combo->setCurrentIndex(1 + patched++ % (combo->count() - 1));
        return patched;
    }
    auto* view = page->findChild<QTableView*>("systemElements_tableWidget");
    QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model)
        return 0;
    int processor = -1, output = -1;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString header = model->headerData(column, Qt::Horizontal).toString();
        if (header.startsWith("Processor"))
            processor = column;
        else if (header.startsWith("Output"))
            output = column;
    }
    if (processor < 0 || output < 0)
        return 0;
    const QStringList outputs = ZynElementRowCells::ChannelNames(kProcessor);
    for (int row = 0; row < model->rowCount() && !outputs.isEmpty(); ++row) {
        model->setData(model->index(row, processor), kProcessor, Qt::EditRole);
        model->setData(model->index(row, output), outputs[patched++ % outputs.size()], Qt::EditRole);
    }
    return patched;
}

// File > New Project, OK; the system of `page` with the page's defaults, its
// elements patched, Insert; a 30 x 30 m floor 1 m below the origin, where
// some pages put their system, with its Predict box. Empty on success, else
// the step that failed.
inline QString NewProjectWithSystem(ZynHomePage* window, const QString& page, int inventoryKind)
{
    window->GetForm()->actionNew_Project->trigger();
    ZynProjectProperties* properties = window->GetProjectProperties();
    if (!properties->isVisible())
        return QStringLiteral("Project Properties");
    QTest::mouseClick(properties->Form().okBtn, Qt::LeftButton);
    ZynProject* project = window->GetActiveProject();
    if (!project)
        return QStringLiteral("project");
    ZynLSInsert* dialog = OpenInsertPage(*window, page);
    if (!dialog || !dialog->isVisible())
        return QStringLiteral("insert window");
    auto* pages = dialog->findChild<QComboBox*>(QStringLiteral("pageSwitch"));
    if (!pages || pages->currentText() != page)
        return QStringLiteral("page ") + page;
    QWidget* content = dialog->GetCurrentPage() ? dialog->GetCurrentPage()->GetInsertWidget() : nullptr;
    if (!content || PatchElements(content) == 0)
        return QStringLiteral("element patching");
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okBtn")), Qt::LeftButton);
    if (!QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000))
        return QStringLiteral("insert window still open");
    if (project->GetArrayMap(inventoryKind).size() != 1)
        return QStringLiteral("inventory");
    return PredictionRoadFixture::InsertFloor(window, 30.0, 30.0, -1.0);
}

// The started window past the Project Properties window that a start
// without the welcome page opens; null when it did not show.
inline ZynHomePage* StartPastProperties(PredictionRoadFixture& road)
{
    ZynHomePage* window = road.Start();
    if (window && window->GetProjectProperties()->isVisible())
        QTest::mouseClick(window->GetProjectProperties()->Form().okBtn, Qt::LeftButton);
    if (road.messages)
        road.messages->messages.clear();
    return window;
}

// Close Project, its changes dropped; the case's messages, questions and
// directivity files go.
inline void CloseCase(PredictionRoadFixture& road, ZynHomePage* window)
{
    if (window)
        window->GetForm()->actionClose_Project->trigger();
    road.messages->messages.clear();
    road.questions.clear();
    PredictionRoadFixture::RemoveDirectivityFiles();
}
