// The project-properties window: title, venue, designer, date and notes of
// the active project and, when it names a new project, its distance unit.
// One instance, owned by the main window, hidden rather than closed.
#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextEdit;
class ZynCalendar;
class ZynCustomComboBox;
class ZynProject;
class FocusForwarder;

// The window's form: the widgets under their object names.
class Ui_ZynProjectProperties
{
public:
    QLabel* ProjectTitleLabel = nullptr;
    QTextEdit* title_textEdit = nullptr;
    QLabel* Venuelabel = nullptr;
    QTextEdit* venue_textEdit = nullptr;
    QLabel* designerLabel = nullptr;
    QTextEdit* designer_textEdit = nullptr;
    QLabel* dateLabel = nullptr;
    QTextEdit* date_textEdit = nullptr;
    QPushButton* calendarButton = nullptr;
    QWidget* distanceUnitRow = nullptr;
    QLabel* label_2 = nullptr;
    ZynCustomComboBox* distanceUnitValue = nullptr;
    QLabel* notesLabel = nullptr;
    QTextEdit* notes_textEdit = nullptr;
    QWidget* creationTimeRow = nullptr;
    QLabel* label1 = nullptr;
    QTextEdit* creationTimeLabel = nullptr;
    QWidget* creationVersionRow = nullptr;
    QLabel* label = nullptr;
    QTextEdit* creationVersionLabel = nullptr;
    QWidget* lastSaveTimeRow = nullptr;
    QLabel* label2 = nullptr;
    QTextEdit* lastSaveTimeLabel = nullptr;
    QWidget* lastSaveVersionRow = nullptr;
    QLabel* label3 = nullptr;
    QTextEdit* lastSaveVersionLabel = nullptr;
    QPushButton* cancelBtn = nullptr;
    QPushButton* revertBtn = nullptr;
    QPushButton* okBtn = nullptr;

    void setupUi(QWidget* window);
};

class ZynProjectProperties : public QWidget
{
    Q_OBJECT
public:
    // The title holds at most this many characters.
    static constexpr int MaxTitleLength = 80;

    explicit ZynProjectProperties(QWidget* parent = nullptr);
    ~ZynProjectProperties() override;

    // Set by the main window before each show.
    void SetNewProjectMode(bool on) { m_newProjectMode = on; }
    bool IsNewProjectMode() const { return m_newProjectMode; }
    void SetCreateProjectOnOk(bool on) { m_createProjectOnOk = on; }
    bool IsCreateProjectOnOk() const { return m_createProjectOnOk; }

    Ui_ZynProjectProperties& Form() { return m_ui; }
    ZynCalendar* GetCalendar() const { return m_calendar; }
    QString GetSelectedDate() const { return m_selectedDate; }

signals:
    void okButtonClicked(bool newProjectMode);
    void closeButtonClicked();
    void createNewProj();
    void onDisableEditMenuTabs();

public slots:
    void on_okBtn_clicked();
    void on_cancelBtn_clicked();
    void on_revertBtn_clicked();
    void on_title_textEdit_textChanged();
    void on_calendarButton_clicked();
    void receiveDate(QDate date);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadFromProject();
    // The project the window was shown for, or null once it is closed.
    ZynProject* BoundProject() const;
    // The cancel path shared by the Cancel button and the close button.
    void LeaveWithoutChanges();

    Ui_ZynProjectProperties m_ui;
    ZynCalendar* m_calendar = nullptr; // owned, top-level pop-up
    FocusForwarder* m_forwardBefore = nullptr;
    FocusForwarder* m_forwardAfter = nullptr;
    ZynProject* m_project = nullptr; // compared with the open projects before use
    bool m_newProjectMode = false;
    bool m_createProjectOnOk = false;
    bool m_closingFromOk = false;
    QString m_selectedDate;
};
