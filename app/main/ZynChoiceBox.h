// Boxes the main window builds itself (choices beyond yes and no): an icon, a
// title, a plain text and buttons in order, each with its role. The answer is
// the index of the chosen button; Escape and the close button choose the
// button with the reject role (-1 when there is none). Tests replace the box
// with a handler that answers at once.
#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QVector>

#include <functional>

class ZynChoiceBox
{
public:
    struct Button
    {
        QString text;
        QMessageBox::ButtonRole role;
        // Style background of the button (ZynStyle::BackGroundColorKey); none when invalid.
        QColor styleColor = QColor();
    };
    struct Request
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QVector<Button> buttons;
    };
    using Handler = std::function<int(const Request& request)>;

    static int Ask(const Request& request, QWidget* parent = nullptr);

    // Test seam: answers every request in place of the box; an empty handler
    // restores the box.
    static void SetHandlerForTesting(Handler handler);
};
