/*
 * Shows a status through the edit's own font weight and text colour; the status itself is not
 * stored.
 */
#include "widgets/ZynLineEdit.h"

#include "style/ZynStyle.h"

ZynLineEdit::ZynLineEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{ }

ZynLineEdit::ZynLineEdit(QWidget* parent)
    : QLineEdit(parent)
{ }

ZynLineEdit::ZynLineEdit()
    : QLineEdit(static_cast<QWidget*>(nullptr))
{ }

void ZynLineEdit::setStatus(Status status)
{
    // Working on copies of the current font and palette keeps the family, the size and the other
    // colour roles across status changes.
    QFont textFont = font();
    QPalette textPalette = palette();
    QColor color;
    switch (status) {
    case Warning:
        textFont.setWeight(QFont::Bold);
        color = "WarningText"_color;
        break;
    case Error:
        textFont.setWeight(QFont::Bold);
        color = "ErrorText"_color;
        break;
    default:
        textFont.setWeight(QFont::Normal);
        color = "Text"_color;
        break;
    }
    textPalette.setColor(QPalette::Text, color);
    setPalette(textPalette);
    setFont(textFont);
    update();
}
