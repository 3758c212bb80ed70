// One-line strip across the main window with pending notices (new versions,
// new loudspeaker data ...): the most important is shown first, the next
// comes up when the user closes it. A notice may carry a "Don't show again"
// check box whose state reaches the poster's callback when it is closed.
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include <QVector>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class ZynToolButton;

class ZYNWIDGETS_EXPORT ZynUpdateBanner : public QWidget
{
    Q_OBJECT
public:
    explicit ZynUpdateBanner(QWidget* parent = nullptr);

    // Queues a notice (rich text; links are passed on by linkActivated).
    // Higher priorities show first; equal ones keep their arrival order.
    void showUpdateMessage(
        const QString& text, int priority, std::function<void(bool)> callback, bool showCheckBox);

public slots:
    // Closes the shown notice: its callback gets the check-box state.
    void dismiss();

signals:
    void dismissed();
    void linkActivated(const QString& link);

private:
    struct Notice
    {
        QString text;
        int priority = 0;
        std::function<void(bool)> callback;
        bool showCheckBox = false;
    };

    void showFirst();

    QVector<Notice> m_queue;
    QLabel* m_message = nullptr;
    QCheckBox* m_checkBox = nullptr;
    ZynToolButton* m_closeButton = nullptr;
};
