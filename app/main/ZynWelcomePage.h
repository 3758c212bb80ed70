// The frameless welcome dialog of the start-up: create an empty project,
// open a file, reopen a recent project or start from a template, and the
// "Show this window on launch" choice. It does no project work: its signals
// reach the main window.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class Ui_ZynWelcomePage;

class ZynWelcomePage : public QDialog
{
    Q_OBJECT
public:
    explicit ZynWelcomePage(QWidget* parent = nullptr);
    ~ZynWelcomePage() override;

    Ui_ZynWelcomePage* GetForm() const { return m_ui.get(); }
    // The form's launch check box (the main window keeps it in step).
    QCheckBox* doNotShowWelcomePage = nullptr;

    // Set before the program closes the page, so that the close does not
    // end the application.
    void SetClosedByProgram(bool byProgram) { m_closedByProgram = byProgram; }
    bool IsClosedByProgram() const { return m_closedByProgram; }
    // Tab check marks reset (nothing to reset: the tab bar keeps its tab).
    void BtnCheckedSetter() { }
    // The entries listed now (recent paths oldest first, or template names).
    QStringList GetShownList() const { return m_shownList; }
    // Where the templates tab reads its names (tests feed a list); null
    // restores the settings' template list.
    using TemplateListProvider = std::function<QStringList()>;
    void SetTemplateListProvider(TemplateListProvider provider) { m_templateList = std::move(provider); }

public slots:
    void createNewBtnClicked();
    void OnOpenBtnClicked();
    void CurrentTabChanged(int index);
    void OnRecentBtnClicked();
    void OnTemplateBtnClicked();
    void OnClearRecentClicked();
    void onTableWidgetItemClicked();
    void on_chooseBtn_clicked();
    void on_cancelBtn_clicked();
    void onCloseBtnClicked();
    void hideDynamicWidgets();

signals:
    void closeApp();
    void recentProjectClicked(QString path);
    void OnWelcomePageOpenClicked();
    void openTemplate1ProjectClicked(QString path);
    void WelcomePageCreateNewProject();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Empties the table and sizes it for the list (all rows, or at most 10).
    void ResetListTable(bool allRows);
    // A row frame of the list; its layout holds the labels.
    QFrame* NewRowFrame(int row);
    void ClearRowHighlights();
    void CloseByProgram();

    std::unique_ptr<Ui_ZynWelcomePage> m_ui;
    QStringList m_shownList;
    QList<QFrame*> m_rowFrames;
    bool m_dragging = false;
    QPoint m_pressPosition;
    bool m_closedByProgram = false;
    TemplateListProvider m_templateList;
};
