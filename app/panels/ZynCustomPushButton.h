// A large push button that paints an image and several lines of coloured
// text over the standard button: the device and command tiles of the
// processor dialogs.
#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>

class ZynCustomPushButton : public QPushButton
{
    Q_OBJECT
public:
    struct TextLine
    {
        QString text;
        int pixelSize = 12;
        QString colour; // a name QColor parses, such as "#DFDFDF"
        int alignment = 0; // Qt alignment flags; only Qt::AlignCenter centres the line
    };

    // Where the image and the text go for a button of `size` with `margins`.
    struct Layout
    {
        QRect textArea;
        bool hasImage = false;
        QPoint imageTopLeft;
    };
    static Layout ComputeLayout(
        const QSize& size, const QMargins& margins, int placement, const QSize& imageSize);

    // Fixed height and width; no parent (the owner's layout or table cell adopts it).
    ZynCustomPushButton(int height, int width);

    QString buttonId;
    QList<TextLine> textLines;
    QString imagePath;
    // 2: image in the lower half, text above; 4: image at the left, text to
    // its right; any other value: no image.
    int imagePlacement = 6;
    // A marker image follows the first text line.
    bool isVirtual = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};
