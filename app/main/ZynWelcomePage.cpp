/*
 * Start dialog that shows recent projects or templates in one table. Showing the page or switching
 * the tab refills m_shownList, rebuilds the table and stores one frame per row in m_rowFrames; the
 * row number ties the three together, so they are renewed as one. Recent projects appear in
 * reverse list order, which on_chooseBtn_clicked undoes. The page opens no project itself but
 * reports choices by signals. A close that does not come through CloseByProgram also emits
 * closeApp.
 */
#include "main/ZynWelcomePage.h"

#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "style/ZynStyle.h"
#include "ui_ZynWelcomePage.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

constexpr int kRecentRows = 10;
constexpr int kRowHeight = 60;
const char* const kRowStyle = "background: #6a6a6a;";
const char* const kSelectedRowStyle = "background:#5a85d6;";
const char* const kNameStyle = "color:#FFFFFF;font-family:'Helvetica Neue';font: 13pt;";
const char* const kFolderStyle = "color:#DEDEDE;font-family:'Helvetica Neue';font: 11pt;";

// File names and folders are shown as they are, never as markup.
QLabel* plainLabel(const QString& text, const char* style)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QLatin1String(style));
    return label;
}

} // namespace

ZynWelcomePage::ZynWelcomePage(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_ZynWelcomePage>())
{
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Welcome Page Launched..."));
    // Besides creating the widgets this binds on_chooseBtn_clicked by its name, which is why it
    // has no connect below; renaming the slot or the button would cut the link.
    m_ui->setupUi(this);
    doNotShowWelcomePage = m_ui->doNotShowWelcomePage;
    setWindowFlags(
        Qt::Dialog | Qt::FramelessWindowHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    // CurrentTabChanged and on_chooseBtn_clicked rely on this order: 0 is recent projects, 1 is
    // templates. Adding the first tab makes it current, but currentChanged is connected later, so
    // no list is loaded before showEvent.
    m_ui->projectsTabBar->addTab(QStringLiteral("Recent Projects"));
    m_ui->projectsTabBar->addTab(QStringLiteral("Templates"));

    connect(m_ui->createNewBtn, &QPushButton::clicked, this, &ZynWelcomePage::createNewBtnClicked);
    connect(m_ui->openBtn, &QPushButton::clicked, this, &ZynWelcomePage::OnOpenBtnClicked);
    connect(m_ui->projectsTabBar, &QTabBar::currentChanged, this, &ZynWelcomePage::CurrentTabChanged);
    connect(m_ui->clearRecent, &QPushButton::clicked, this, &ZynWelcomePage::OnClearRecentClicked);
    // Follows the selection, not the click, so keyboard moves and the clearing by Escape also
    // update the highlight and the choose button.
    connect(m_ui->tableWidget, &QTableWidget::itemSelectionChanged, this,
        &ZynWelcomePage::onTableWidgetItemClicked);

    m_ui->tableWidget->hide();
    m_ui->tableWidget->setStyleSheet(QStringLiteral("background:#404040;border: 1px solid #222222"));
    m_ui->tableWidget->horizontalHeader()->setStretchLastSection(true);
    m_ui->chooseBtn->setProperty(ZynStyle::BackGroundColorKey, "CheckedButton"_color);
    // Enter presses no button.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    m_ui->logoBtn->setIcon(QIcon(QStringLiteral(":/Images/AboutTarvek3DLogo.png")));
}

ZynWelcomePage::~ZynWelcomePage() = default;

void ZynWelcomePage::createNewBtnClicked()
{
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("User creating new project from Welcome Page..."));
    emit WelcomePageCreateNewProject();
    // A plain close() would make closeEvent emit closeApp right after the request for a new
    // project.
    CloseByProgram();
}

void ZynWelcomePage::OnOpenBtnClicked()
{
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("User opening an existing project from system storage..."));
    // Unlike createNewBtnClicked, this leaves the page open.
    emit OnWelcomePageOpenClicked();
}

void ZynWelcomePage::CurrentTabChanged(int index)
{
    if (index == 0)
        OnRecentBtnClicked();
    else if (index == 1)
        OnTemplateBtnClicked();
}

// Expects m_shownList to be filled already. Returns with the table hidden and its signals blocked,
// so that filling rows reports no selection; OnRecentBtnClicked and OnTemplateBtnClicked show and
// unblock it when they are done.
void ZynWelcomePage::ResetListTable(bool allRows)
{
    QTableWidget* table = m_ui->tableWidget;
    table->blockSignals(true);
    table->hide();
    table->clearContents();
    table->setRowCount(0);
    // The frames are destroyed with their rows, so the stored pointers must go before new rows are
    // made.
    m_rowFrames.clear();
    const int count = m_shownList.size();
    table->setColumnCount(1);
    // With 25 entries the recent list gets 10 rows and the template list 25; with 4 entries both
    // get 4.
    table->setRowCount(allRows || count <= kRecentRows ? count : kRecentRows);
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setStyleSheet(QStringLiteral("background:#404040;border:1px;border-color: rgb(0, 0, 0);"));
    table->clearSelection();
    // Blocked signals keep onTableWidgetItemClicked from running, so the button is disabled by
    // hand.
    m_ui->chooseBtn->setEnabled(false);
    table->setColumnWidth(0, table->width());
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only a recent list with entries can be cleared; templates are listed with `allRows` set.
    m_ui->clearRecent->setEnabled(!m_shownList.isEmpty() && !allRows);
}

QFrame* ZynWelcomePage::NewRowFrame(int row)
{
    m_ui->tableWidget->setRowHeight(row, kRowHeight);
    auto* frame = new QFrame();
    frame->setStyleSheet(QLatin1String(kRowStyle));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The position in m_rowFrames has to equal the row number, so this method must be called once
    // per row, in ascending order from 0.
    m_rowFrames << frame;
    return frame;
}

void ZynWelcomePage::OnRecentBtnClicked()
{
    ZynLogDebug(QStringLiteral("Begin -> ZynWelcomePage::OnRecentBtnClicked() - Load recent project list"));
    m_shownList = ZynUISettings::GetInstance()->GetRecentProjectList();
    ResetListTable(false);
    const QFontMetrics metrics(font());
    for (int row = 0; row < m_ui->tableWidget->rowCount(); ++row) {
        // The last entry comes first: of 12 entries row 0 shows entry 11 and row 9 entry 2, while
        // 0 and 1 stay hidden. The row count never exceeds the list size, so the index stays in
        // range.
        const QFileInfo file(m_shownList.at(m_shownList.size() - row - 1));
        QFrame* frame = NewRowFrame(row);
        frame->setContentsMargins(0, 0, 0, 8);
        QLabel* name = plainLabel(file.completeBaseName(), kNameStyle);
        name->setFixedHeight(30);
        name->setContentsMargins(8, 0, 0, 0);
        const QString folder = QDir::toNativeSeparators(file.absolutePath());
        // Cut at the left, so that the folders nearest to the project stay readable.
        QLabel* path = plainLabel(
            metrics.elidedText(folder, Qt::ElideLeft, m_ui->dynamicWidget->width()), kFolderStyle);
        path->setFixedHeight(30);
        path->setContentsMargins(8, 0, 0, 8);
        frame->layout()->addWidget(name);
        frame->layout()->addWidget(path);
        m_ui->tableWidget->setCellWidget(row, 0, frame);
    }
    m_ui->tableWidget->show();
    m_ui->tableWidget->blockSignals(false);
    ZynLogDebug(QStringLiteral("End -> ZynWelcomePage::OnRecentBtnClicked()"));
}

void ZynWelcomePage::OnTemplateBtnClicked()
{
    ZynLog(
        ZYN_LOG_GENERAL, QStringLiteral("User opening an existing template project from template list ..."));
    // A template source set on the page takes precedence over the settings.
    m_shownList = m_templateList ? m_templateList() : ZynUISettings::GetInstance()->GetTemplateList();
    ResetListTable(true);
    for (int row = 0; row < m_shownList.size(); ++row) {
        QFrame* frame = NewRowFrame(row);
        // Keeps the text before the first dot, so "Hall.v2.x" shows as "Hall"; the recent list
        // drops only the last suffix and would show "Hall.v2".
        QLabel* name = plainLabel(m_shownList.at(row).section(QLatin1Char('.'), 0, 0), kNameStyle);
        name->setContentsMargins(8, 8, 0, 8);
        frame->layout()->addWidget(name);
        m_ui->tableWidget->setCellWidget(row, 0, frame);
    }
    m_ui->tableWidget->show();
    m_ui->tableWidget->blockSignals(false);
}

void ZynWelcomePage::OnClearRecentClicked()
{
    // ResetListTable sizes the table from this list and does not read the settings again, so it is
    // emptied along with them.
    m_shownList.clear();
    ZynUISettings::GetInstance()->RemoveAllfromRecentList();
    ResetListTable(false);
    m_ui->tableWidget->show();
}

void ZynWelcomePage::ClearRowHighlights()
{
    for (QFrame* frame : qAsConst(m_rowFrames))
        frame->setStyleSheet(QLatin1String(kRowStyle));
}

void ZynWelcomePage::onTableWidgetItemClicked()
{
    ClearRowHighlights();
    const QModelIndexList rows = m_ui->tableWidget->selectionModel()->selectedRows();
    // No selection gives -1, which falls through to disabling the choose button.
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    if (row >= 0 && row < m_rowFrames.size()) {
        m_rowFrames.at(row)->setStyleSheet(QLatin1String(kSelectedRowStyle));
        m_ui->chooseBtn->setEnabled(true);
    } else {
        m_ui->chooseBtn->setEnabled(false);
    }
}

void ZynWelcomePage::on_chooseBtn_clicked()
{
    const QModelIndexList rows = m_ui->tableWidget->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.first().row();
    // The tab decides how a row maps to the list: directly for templates, reversed for recent
    // projects.
    if (m_ui->projectsTabBar->currentIndex() == 1) {
        if (row >= m_shownList.size())
            return;
        // The settings give the folder with a trailing separator.
        const QString folder = QDir::cleanPath(ZynUISettings::GetInstance()->getTemporaryTemplatesPath());
        emit openTemplate1ProjectClicked(folder + QLatin1Char('/') + m_shownList.at(row));
    } else {
        // Inverse of the order used in OnRecentBtnClicked: with 12 entries row 0 gives 11. A row
        // beyond the list gives a negative number and is ignored.
        const int entry = m_shownList.size() - row - 1;
        if (entry >= 0)
            emit recentProjectClicked(m_shownList.at(entry));
    }
}

void ZynWelcomePage::on_cancelBtn_clicked()
{
    // Not marked as closed by the program, so closeEvent emits closeApp.
    close();
}

void ZynWelcomePage::onCloseBtnClicked()
{
    emit closeApp();
    // closeApp has been emitted already; the mark keeps closeEvent from emitting it a second time.
    CloseByProgram();
}

void ZynWelcomePage::hideDynamicWidgets()
{
    m_ui->tableWidget->hide();
}

void ZynWelcomePage::CloseByProgram()
{
    // Must be set before close(), which runs closeEvent before it returns.
    m_closedByProgram = true;
    close();
}

void ZynWelcomePage::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!m_closedByProgram)
        emit closeApp();
    // Reset so that the next close, after the page has been shown again, is judged afresh.
    m_closedByProgram = false;
}

void ZynWelcomePage::keyPressEvent(QKeyEvent* event)
{
    // Escape only clears the highlight; no key closes the page or presses a button.
    if (event->key() == Qt::Key_Escape) {
        m_ui->tableWidget->clearSelection();
        ClearRowHighlights();
    }
}

void ZynWelcomePage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Kept in window coordinates, as the offset of the grip from the window's corner.
        m_pressPosition = event->pos();
    }
}

void ZynWelcomePage::mouseMoveEvent(QMouseEvent* event)
{
    // The window moves by the pointer's distance from the grip: pressed at (10, 10), now at (15,
    // 12), a window at (100, 100) goes to (105, 102).
    if (m_dragging)
        move(event->pos() + pos() - m_pressPosition);
}

void ZynWelcomePage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = false;
        m_pressPosition = QPoint(0, 0);
    }
}

void ZynWelcomePage::showEvent(QShowEvent* event)
{
    // Has to come before the list is loaded: it enables the choose button too, which
    // ResetListTable then disables until a row is selected.
    for (QWidget* widget : { static_cast<QWidget*>(m_ui->createNewBtn), static_cast<QWidget*>(m_ui->openBtn),
             static_cast<QWidget*>(m_ui->chooseBtn), static_cast<QWidget*>(m_ui->doNotShowWelcomePage),
             static_cast<QWidget*>(m_ui->projectsTabBar) })
        widget->setEnabled(true);
    // Showing the page does not change the tab, so no signal would load the list; the direct call
    // also picks up entries added since the last time.
    CurrentTabChanged(m_ui->projectsTabBar->currentIndex());
    QDialog::showEvent(event);
}
