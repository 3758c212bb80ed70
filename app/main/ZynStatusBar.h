// Stand-in: the status-bar singleton with its left and right texts, until the
// real ZynStatusBar replaces this file.
#pragma once

#include <QWidget>

class QLabel;
class QMouseEvent;

class ZynStatusBar : public QWidget
{
    Q_OBJECT
public:
    // Created with `parent` on first use.
    static ZynStatusBar* GetInstance(QWidget* parent = nullptr);
    // Null when none exists.
    static ZynStatusBar* Instance() { return s_instance; }
    static void DeleteInstance();

    // right: the right-hand text, else the left one.
    void SetStatusText(const QString& text, bool right);
    QString GetStatusText(bool right) const;

signals:
    // A right-click on the status bar.
    void StatusHelp(QMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    explicit ZynStatusBar(QWidget* parent);
    ~ZynStatusBar() override;

    static ZynStatusBar* s_instance;
    QLabel* m_left = nullptr;
    QLabel* m_right = nullptr;
};
