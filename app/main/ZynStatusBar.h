// Status bar of the main window: a left and a right text.
// Stand-in until the status bar proper; keeps the singleton interface.
#pragma once

#include <QWidget>

class QLabel;
class QMouseEvent;

class ZynStatusBar : public QWidget
{
    Q_OBJECT
public:
    static ZynStatusBar* GetInstance();
    // Deletes the singleton; GetInstance builds a new one afterwards.
    static void DeleteInstance();

    void SetStatusText(const QString& text, bool right);
    QString GetStatusText(bool right) const;

signals:
    void StatusHelp(QMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    ZynStatusBar();
    ~ZynStatusBar() override;

    QLabel* m_left = nullptr;
    QLabel* m_right = nullptr;
};
