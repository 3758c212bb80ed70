// The loudspeaker system report dialog: lists the project's loudspeaker
// systems and groups to tick, asks for the PDF file, renders the report
// document in a hidden web view of its own and prints it to PDF.
#pragma once

#include <QDialog>
#include <QPageLayout>
#include <QPointer>

#include <functional>
#include <memory>

class QSortFilterProxyModel;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class ZynObject;
class ZynObjectAssembly;
class ZynProject;
class ZynReportRequestInterceptor;
class ZynReportSchemeHandler;
class ZynSpeakerExportModel;

namespace Ui {
class ZynLoudspeakerSystemReport;
}

class ZynLoudspeakerSystemReport : public QDialog
{
    Q_OBJECT
public:
    explicit ZynLoudspeakerSystemReport(QWidget* parent = nullptr);
    ~ZynLoudspeakerSystemReport() override;

    // Prints the loaded page with the layout and hands the PDF bytes (empty
    // on failure) to the callback.
    using PrintFunction = std::function<void(
        QWebEnginePage* page, const QPageLayout& layout, std::function<void(const QByteArray&)> done)>;
    // Test seam: replaces the web engine's print; an empty function restores it.
    void SetPrintFunctionForTesting(PrintFunction print);

    // 90 x 160 mm, portrait, 10 pt margins.
    static QPageLayout ReportPageLayout();

    // Renders the document and prints it into fileName; `replacing` chooses
    // the success text. The dialog closes once the render has finished or failed.
    void RenderReport(const QString& html, const QString& fileName, bool replacing);
    bool IsRendering() const { return m_rendering; }

    ZynSpeakerExportModel* GetModel() const { return m_model; }

    // The parts of the report (see ZynSystemReport).
    static QString BuildReportHtml(ZynObject* system, ZynObjectAssembly* group);
    static QString BuildTitleBlock(const ZynProject* project);
    static QString BuildSystemNameTable(ZynObject* system, ZynObjectAssembly* group);
    static QString BuildPositionAndWeightTable(ZynObject* system, ZynObjectAssembly* group);
    static QString BuildArrayElementsTable(ZynObject* system);
    static QString BuildProcessingPatchTable(ZynObject* system);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_generateReportBtn_clicked();

private:
    void EnsureWebView();
    void OnPdfLoadFinished(bool ok, bool replacing, const QString& fileName);
    void OnPdfPrinted(const QByteArray& pdf, bool replacing, const QString& fileName);
    void FinishRendering();

    std::unique_ptr<Ui::ZynLoudspeakerSystemReport> ui;
    ZynSpeakerExportModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    // Created on the first render, kept for the dialog's life.
    QWebEngineProfile* m_profile = nullptr;
    QWebEngineView* m_view = nullptr;
    ZynReportSchemeHandler* m_schemeHandler = nullptr;
    ZynReportRequestInterceptor* m_interceptor = nullptr;
    // Holds the connections of one render; deleted when it ends.
    QPointer<QObject> m_renderContext;
    PrintFunction m_print;
    bool m_rendering = false;
    int m_renderCount = 0;
};
