/*
 * Carries a report from the button click to a PDF on disk through a chain of asynchronous steps.
 * The click handler checks the target file and has the HTML built; RenderReport gives that HTML to
 * the scheme handler and loads a numbered URL; the load result starts the print, and the print
 * callback writes the file. The steps share m_rendering, m_renderCount and m_renderContext, which
 * decide whether an answer still counts. Success and handled failures both end in FinishRendering,
 * which closes the dialog. The static Build functions only forward to ZynSystemReport.
 */
#include "dialogs/reports/ZynLoudspeakerSystemReport.h"

#include "ui_ZynLoudspeakerSystemReport.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "dialogs/reports/ZynReportWebContent.h"
#include "io/exchange/reports/ZynSystemReport.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "panels/models/ZynSpeakerExportModel.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

void Show(ZynMessageType type, const QString& text)
{
    // Without a handler instance the message is dropped, so callers need no check of their own.
    if (ZynMessageHandler* messages = ZynMessageHandler::instance())
        messages->ShowMessage(type, text, QString(), -1);
}

// ASCII bytes with every other character as a numeric reference, so the
// document reads the same whatever encoding the engine assumes.
QByteArray AsciiDocument(const QString& html)
{
    QByteArray bytes;
    bytes.reserve(html.size());
    // Going through UCS-4 joins surrogate pairs, so a character outside the basic plane gives one
    // reference and not two invalid halves. For example, U+00E9 becomes &#233; and U+1F50A becomes
    // &#128266;.
    const QVector<uint> codes = html.toUcs4();
    for (uint code : codes) {
        // Markup characters such as < and & are ASCII and pass unchanged, so any escaping of text
        // must be done before the HTML gets here.
        if (code < 0x80)
            bytes.append(char(code));
        else
            bytes.append("&#" + QByteArray::number(code) + ';');
    }
    return bytes;
}

const QString kFailed = QStringLiteral("Failed To Generate Loudspeaker System Report");

} // namespace

ZynLoudspeakerSystemReport::ZynLoudspeakerSystemReport(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ZynLoudspeakerSystemReport>())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Loudspeaker System Report Preview"));
    // File and project names are shown as they stand, never as markup.
    ui->projectLabel->setTextFormat(Qt::PlainText);
    ui->fileLabel->setTextFormat(Qt::PlainText);

    m_model = new ZynSpeakerExportModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    // Rows are ordered by the model's edit values, which need not equal the text on display.
    m_proxy->setSortRole(Qt::EditRole);
    ui->tableView->setModel(m_proxy);
    ui->tableView->verticalHeader()->hide();
    QHeaderView* header = ui->tableView->horizontalHeader();
    // The minimum is lowered first, since a larger style default would keep the tick column from
    // shrinking to 25 pixels.
    header->setMinimumSectionSize(25);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, 25);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Enabling sorting sorts at once by the current indicator, so setting it first makes the list
    // open in ascending order of column 1.
    header->setSortIndicator(1, Qt::AscendingOrder);
    ui->tableView->setSortingEnabled(true);
    ui->tableView->setSelectionMode(QAbstractItemView::NoSelection);

    connect(ui->cancelButton, &QPushButton::clicked, this, &QDialog::close);
}

ZynLoudspeakerSystemReport::~ZynLoudspeakerSystemReport()
{
    // The page must go before its profile.
    delete m_view;
    m_view = nullptr;
    delete m_profile;
    m_profile = nullptr;
}

void ZynLoudspeakerSystemReport::SetPrintFunctionForTesting(PrintFunction print)
{
    m_print = std::move(print);
}

QPageLayout ZynLoudspeakerSystemReport::ReportPageLayout()
{
    // ExactMatch stops Qt from replacing the size with a similar standard one. The margins use the
    // layout's unit, points, not millimetres: 10 pt is about 3.5 mm, leaving roughly 83 of the 90
    // mm for content.
    return QPageLayout(QPageSize(QSizeF(90, 160), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

// Runs at every showing, so the labels and rows follow the project active at that moment. With no
// active project they keep what they had.
void ZynLoudspeakerSystemReport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project)
        return;
    ui->projectLabel->setText(project->GetProjectName());
    ui->fileLabel->setText(project->GetFilePath());
    ui->dateLabel->setText(QDate::currentDate().toString(Qt::TextDate));
    m_model->SetRows(ZynSystemReport::ListRows(project));
}

void ZynLoudspeakerSystemReport::on_generateReportBtn_clicked()
{
    // Exceptions are caught here because Qt doesn't support them passing through its event loop.
    try {
        if (m_rendering)
            return;
        const QString fileName
            = ZynFileChooser::GetSaveFileName(this, QStringLiteral("Export Loudspeaker System Report As"),
                ZynUISettings::GetInstance()->GetUserDataDirectory(), QStringLiteral("PDF files (*.pdf)"));
        // An empty name means the file dialog was cancelled; this dialog stays open with its
        // ticks.
        if (fileName.isEmpty())
            return;
        // An existing report is tested without truncating it: it stays as it
        // is until the new one is complete.
        bool replacing = false;
        const QFileInfo target(fileName);
        if (target.exists() && target.isFile()) {
            QFile probe(fileName);
            // WriteOnly by itself would empty the file on opening; adding Append prevents that, so
            // the probe changes no content.
            if (!target.isWritable() || !probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
                Show(ZYN_MESSAGE_WARNING,
                    QStringLiteral(" File ") + fileName
                        + QStringLiteral(" is in use. Unable to overwrite it"));
                return;
            }
            probe.close();
            replacing = true;
        }
        const ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        RenderReport(
            ZynSystemReport::BuildDocument(project, m_model->GetCheckedNames()), fileName, replacing);
    } catch (...) {
        ZynLogException("ZynLoudspeakerSystemReport::on_generateReportBtn_clicked");
    }
}

void ZynLoudspeakerSystemReport::EnsureWebView()
{
    if (m_view)
        return;
    // An off-the-record profile of our own: no script, no local or remote
    // URLs, nothing but the report scheme.
    m_profile = new QWebEngineProfile();
    m_schemeHandler = new ZynReportSchemeHandler(m_profile);
    m_interceptor = new ZynReportRequestInterceptor(m_profile);
    // The handler and interceptor are in place before the page exists, so they cover its very
    // first request.
    m_profile->installUrlSchemeHandler(ZynReportWebContent::SchemeName(), m_schemeHandler);
    m_profile->setUrlRequestInterceptor(m_interceptor);
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("reportWebView"));
    auto* page = new QWebEnginePage(m_profile, m_view);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    m_view->setPage(page);
    m_view->hide();
}

void ZynLoudspeakerSystemReport::RenderReport(const QString& html, const QString& fileName, bool replacing)
{
    EnsureWebView();
    // The flag and the disabled button block a second click until FinishRendering resets both.
    m_rendering = true;
    ui->generateReportBtn->setEnabled(false);
    // The document must be stored before load(), because the scheme handler reads it when the
    // engine asks for the URL.
    m_schemeHandler->SetDocument(AsciiDocument(html));
    // Deleting a leftover context also cuts its connections, so an abandoned render can't answer
    // for this one. After a completed render the pointer is already null.
    delete m_renderContext;
    m_renderContext = new QObject(this);
    QWebEnginePage* page = m_view->page();
    // Each handler remembers its own number. If render 1 answers once the count is 2, the
    // comparison fails and the signal is ignored.
    const int render = ++m_renderCount;
    connect(
        page, &QWebEnginePage::loadFinished, m_renderContext, [this, render, replacing, fileName](bool ok) {
            if (m_rendering && render == m_renderCount)
                OnPdfLoadFinished(ok, replacing, fileName);
        });
    // A crashed renderer never reports a finished load.
    connect(
        page, &QWebEnginePage::renderProcessTerminated, m_renderContext, [this, render, replacing, fileName] {
            if (m_rendering && render == m_renderCount)
                OnPdfLoadFinished(false, replacing, fileName);
        });
    // The first render loads "tarvek-report:report/1", the next "tarvek-report:report/2", so no
    // two renders of a dialog share a URL.
    const QString url = QString::fromLatin1(ZynReportWebContent::SchemeName()) + QStringLiteral(":report/")
        + QString::number(render);
    page->load(QUrl(url));
}

void ZynLoudspeakerSystemReport::OnPdfLoadFinished(bool ok, bool replacing, const QString& fileName)
{
    // One answer per render: the context and its connections go now.
    if (m_renderContext) {
        if (m_view)
            QObject::disconnect(m_view->page(), nullptr, m_renderContext, nullptr);
        // This method runs inside a handler whose context is this very object, so deletion waits
        // for the event loop. The disconnect above already stops further signals, such as a crash
        // after a finished load.
        m_renderContext->deleteLater();
        m_renderContext = nullptr;
    }
    try {
        if (!ok || !m_view) {
            Show(ZYN_MESSAGE_ERROR, kFailed);
            FinishRendering();
            return;
        }
        // Printing ends later, perhaps after the dialog has been deleted. The QPointer is null by
        // then and the callback does nothing.
        QPointer<ZynLoudspeakerSystemReport> self(this);
        auto done = [self, replacing, fileName](const QByteArray& pdf) {
            if (self)
                self->OnPdfPrinted(pdf, replacing, fileName);
        };
        if (m_print)
            m_print(m_view->page(), ReportPageLayout(), done);
        else
            m_view->page()->printToPdf(done, ReportPageLayout());
    } catch (...) {
        ZynLogException("ZynLoudspeakerSystemReport::OnPdfLoadFinished");
        Show(ZYN_MESSAGE_ERROR, kFailed);
        FinishRendering();
    }
}

void ZynLoudspeakerSystemReport::OnPdfPrinted(const QByteArray& pdf, bool replacing, const QString& fileName)
{
    bool saved = false;
    if (!pdf.isEmpty()) {
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so an
        // existing report survives a failed save.
        QSaveFile file(fileName);
        // The steps stop at the first failure. If write() takes 4096 of 5000 bytes, commit() is
        // never reached and the partial file is discarded.
        saved = file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.commit();
    }
    if (saved)
        Show(ZYN_MESSAGE_SUCCESS,
            replacing ? QStringLiteral("Loudspeaker System Report Updated Successfully")
                      : QStringLiteral("Loudspeaker System Report Saved Successfully"));
    else
        Show(ZYN_MESSAGE_ERROR, kFailed);
    FinishRendering();
}

void ZynLoudspeakerSystemReport::FinishRendering()
{
    // State is reset before closing, so a dialog that is shown again can start another render.
    m_rendering = false;
    ui->generateReportBtn->setEnabled(true);
    close();
}

// This and the functions below hold no logic or dialog state; changes to the report's content
// belong in ZynSystemReport.
QString ZynLoudspeakerSystemReport::BuildReportHtml(ZynObject* system, ZynObjectAssembly* group)
{
    return ZynSystemReport::BuildReportHtml(system, group);
}

QString ZynLoudspeakerSystemReport::BuildTitleBlock(const ZynProject* project)
{
    return ZynSystemReport::BuildTitleBlock(project);
}

QString ZynLoudspeakerSystemReport::BuildSystemNameTable(ZynObject* system, ZynObjectAssembly* group)
{
    return ZynSystemReport::BuildSystemNameTable(system, group);
}

QString ZynLoudspeakerSystemReport::BuildPositionAndWeightTable(ZynObject* system, ZynObjectAssembly* group)
{
    return ZynSystemReport::BuildPositionAndWeightTable(system, group);
}

QString ZynLoudspeakerSystemReport::BuildArrayElementsTable(ZynObject* system)
{
    return ZynSystemReport::BuildArrayElementsTable(system);
}

QString ZynLoudspeakerSystemReport::BuildProcessingPatchTable(ZynObject* system)
{
    return ZynSystemReport::BuildProcessingPatchTable(system);
}
