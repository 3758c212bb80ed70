/*
 * Builds the history dialog's widgets in code and fills its table from the active project's undo
 * list. Clearing and resizing follow one path: the change goes to the project's action execution,
 * then loadHistory reads the whole list again and hands it to the model. The project is looked up
 * anew on each call, so no pointer to it is kept that a project switch could leave dangling.
 * Without a project the table is empty.
 */
#include "main/ZynHistoryWidget.h"

#include "common/ZynUISettings.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

// The widgets belong to their Qt parents, so deleting this struct frees none of them. It must be
// complete before the dialog's destructor is compiled, because the unique_ptr member deletes it
// there.
class Ui_ZynHistoryWidget
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QTableView* tableView = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    // Groups the label and the spin box, so the constructor can hide both with one call.
    QWidget* limitsWidget = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* label = nullptr;
    QSpinBox* historySize = nullptr;
    QPushButton* clear = nullptr;
    QPushButton* close = nullptr;

    void setupUi(QDialog* dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("ZynHistoryWidget"));
        dialog->resize(400, 300);
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        tableView = new QTableView(dialog);
        tableView->setObjectName(QStringLiteral("tableView"));
        verticalLayout->addWidget(tableView);

        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(20);
        horizontalLayout->setContentsMargins(20, 10, 10, 10);
        limitsWidget = new QWidget(dialog);
        limitsWidget->setObjectName(QStringLiteral("limitsWidget"));
        horizontalLayout_2 = new QHBoxLayout(limitsWidget);
        horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
        label = new QLabel(limitsWidget);
        label->setObjectName(QStringLiteral("label"));
        label->setFixedWidth(80);
        horizontalLayout_2->addWidget(label);
        historySize = new QSpinBox(limitsWidget);
        historySize->setObjectName(QStringLiteral("historySize"));
        historySize->setFixedWidth(60);
        historySize->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // Trimming the history is final: apply the size once it is entered,
        // not at every digit typed.
        historySize->setKeyboardTracking(false);
        // The range has to come before the value: a new QSpinBox ends at 99, so setting 100 first
        // would be cut to 99.
        historySize->setRange(0, 1000);
        historySize->setValue(100);
        horizontalLayout_2->addWidget(historySize);
        horizontalLayout->addWidget(limitsWidget);
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        clear = new QPushButton(dialog);
        clear->setObjectName(QStringLiteral("clear"));
        clear->setFixedWidth(80);
        horizontalLayout->addWidget(clear);
        close = new QPushButton(dialog);
        close->setObjectName(QStringLiteral("close"));
        close->setFixedWidth(80);
        horizontalLayout->addWidget(close);
        verticalLayout->addLayout(horizontalLayout);
        // Last, since it sets texts on the label and both buttons, which must exist by then.
        retranslateUi(dialog);
    }

    void retranslateUi(QDialog* dialog)
    {
        const char* context = "ZynHistoryWidget";
        dialog->setWindowTitle(QCoreApplication::translate(context, "History"));
        label->setText(QCoreApplication::translate(context, "Max items:"));
        clear->setText(QCoreApplication::translate(context, "Clear"));
        close->setText(QCoreApplication::translate(context, "Close"));
    }
};

namespace {

// Null when there is no manager or no active project, so callers have to test the result before
// using it.
ZynActionExecution* activeExecution()
{
    ZynProjectManager* projects = ZynProjectManager::GetInstance();
    ZynProject* project = projects ? projects->GetActiveProject() : nullptr;
    return project ? project->GetActionExecution() : nullptr;
}

} // namespace

ZynHistoryWidget::ZynHistoryWidget(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_ZynHistoryWidget>())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_ui->setupUi(this);

    QTableView* table = m_ui->tableView;
    table->setModel(&m_model);
    table->verticalHeader()->setDefaultSectionSize(28);
    table->verticalHeader()->hide();
    // Per-column modes need the model set first, because the header has no sections before a model
    // supplies columns. The first column takes the spare width and the second fits its content.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table->horizontalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);

    connect(m_ui->clear, &QPushButton::clicked, this, &ZynHistoryWidget::clearHistory);
    connect(m_ui->close, &QPushButton::clicked, this, &QDialog::close);

    ZynUISettings* settings = ZynUISettings::GetInstance();
    if (settings)
        m_ui->historySize->setValue(settings->getHistorySize());
    // Connected only after the stored size is shown. Otherwise setValue above would emit
    // valueChanged for a size other than the preset 100, and opening the dialog would already run
    // setHistorySize and trim the history.
    connect(m_ui->historySize, QOverload<int>::of(&QSpinBox::valueChanged), this,
        &ZynHistoryWidget::setHistorySize);
    // The size controls are hidden only when the settings exist and report the public mode;
    // without settings they stay visible.
    m_ui->limitsWidget->setVisible(!settings || settings->getApplicationMode() != QLatin1String("PUBLIC"));

    loadHistory();
}

ZynHistoryWidget::~ZynHistoryWidget()
{
    // The model member dies before the view, a child widget.
    m_ui->tableView->setModel(nullptr);
}

void ZynHistoryWidget::loadHistory()
{
    ZynActionExecution* execution = activeExecution();
    m_model.SetActions(execution ? ZynActionHistory::GetHistoryEntries(execution->GetHistory().GetUndoList())
                                 : ZynActionModel::Entries());
}

// The table is read again even when there was nothing to clear, so it ends up matching whatever
// project is active now.
void ZynHistoryWidget::clearHistory()
{
    if (ZynActionExecution* execution = activeExecution())
        execution->ClearHistory();
    loadHistory();
}

// TrimToHistorySize takes no size, so the new one is written to the settings before the call; keep
// this order. Without an active project the size is still stored, and only the trimming is left
// out.
void ZynHistoryWidget::setHistorySize(int size)
{
    if (ZynUISettings* settings = ZynUISettings::GetInstance())
        settings->setHistorySize(size);
    if (ZynActionExecution* execution = activeExecution())
        execution->GetHistory().TrimToHistorySize();
    loadHistory();
}
