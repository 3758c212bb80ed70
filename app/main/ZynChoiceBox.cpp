/*
 * Puts a question with several answers to the user through a message box, or to an installed
 * handler instead, and returns the position of the chosen button.
 */
#include "main/ZynChoiceBox.h"

#include "style/ZynStyle.h"

#include <QAbstractButton>
#include <QPushButton>

namespace {
ZynChoiceBox::Handler& handler()
{
    static ZynChoiceBox::Handler instance;
    return instance;
}
} // namespace

void ZynChoiceBox::SetHandlerForTesting(Handler replacement)
{
    handler() = std::move(replacement);
}

int ZynChoiceBox::Ask(const Request& request, QWidget* parent)
{
    if (handler())
        return handler()(request);
    QMessageBox box(request.icon, request.title, request.text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QVector<QAbstractButton*> buttons;
    for (const Button& button : request.buttons) {
        QPushButton* added = box.addButton(button.text, button.role);
        if (button.styleColor.isValid())
            added->setProperty(ZynStyle::BackGroundColorKey, button.styleColor);
        buttons.append(static_cast<QAbstractButton*>(added));
    }
    box.exec();
    // The list was filled in request order, so its index is the request's index; a null
    // clickedButton() is not in it and gives -1.
    return buttons.indexOf(box.clickedButton());
}
