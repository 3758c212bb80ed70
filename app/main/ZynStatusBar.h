// The main window's status bar: one instance, a left text for hints and
// warnings, a right text for the active project and a progress bar. Texts
// are only stored by SetStatusText; a 10 ms timer copies them into the labels.
#pragma once

#include <QStatusBar>
#include <QString>

class QLabel;
class QMouseEvent;
class QProgressBar;
class QTimer;

class ZynStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    // The instance; the first call creates it on `parent`, later calls ignore it.
    static ZynStatusBar* GetInstance(QWidget* parent = nullptr);
    // Null when none exists.
    static ZynStatusBar* Instance() { return s_instance; }
    // Deletes the instance and clears the pointer.
    static void DestroyInstance();
    static void DeleteInstance() { DestroyInstance(); }

    // Stores `text` as the right text (right true) or the left one; the labels
    // follow at the next timer tick.
    void SetStatusText(const QString& text, bool right);
    // The stored text, which the labels show from the next tick on.
    QString GetStatusText(bool right) const { return right ? m_rightText : m_leftText; }

signals:
    // A right-button press on the left label.
    void StatusHelp(QMouseEvent* event);

public slots:
    void SetProgressValue(int value);
    // The value truncated toward zero.
    void UpdateProgress(double value);
    void StatusBarUpdateTask();
    // Reports right presses on the left label; never consumes an event.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    explicit ZynStatusBar(QWidget* parent);
    ~ZynStatusBar() override;

    static ZynStatusBar* s_instance;
    QString m_leftText;
    QString m_rightText;
    QLabel* m_leftLabel = nullptr;
    QLabel* m_rightLabel = nullptr;
    QTimer* m_updateTimer = nullptr;
    QProgressBar* m_progressBar = nullptr;
};
