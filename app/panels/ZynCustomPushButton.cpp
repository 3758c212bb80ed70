/*
 * Paints the standard button first, then an optional image and the text lines over it.
 * ComputeLayout is pure geometry, and paintEvent feeds it the current size, margins and image size
 * on each repaint.
 */
#include "panels/ZynCustomPushButton.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

// The program's images live in the engine library.
static void initImages()
{
    // Kept outside any namespace, as Q_INIT_RESOURCE requires.
    Q_INIT_RESOURCE(TarvekImages);
}

namespace {
constexpr int kMargin = 20;
constexpr int kLineGap = 4;
constexpr int kVirtualOffset = 10;
const char* const kVirtualImage = ":/Images/virtual.png";
} // namespace

ZynCustomPushButton::ZynCustomPushButton(int height, int width)
    : QPushButton(nullptr)
{
    initImages();
    setFixedHeight(height);
    setFixedWidth(width);
    setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    QFont buttonFont(QStringLiteral("Arial"));
    buttonFont.setWeight(QFont::Normal);
    // Marks just family and weight as explicitly set, so other font attributes can still be
    // inherited.
    buttonFont.resolve(QFont::FamilyResolved | QFont::WeightResolved);
    setFont(buttonFont);
}

// For a 200 by 100 button with margins of 20 and a 40 by 40 image, placement 2 puts the text in
// the top 200 by 50 and the image at (80, 50). Placement 4 puts the image at (10, 30) and the text
// at (60, 20), 120 by 60.
ZynCustomPushButton::Layout ZynCustomPushButton::ComputeLayout(
    const QSize& size, const QMargins& margins, int placement, const QSize& imageSize)
{
    Layout layout;
    layout.textArea = QRect(QPoint(0, 0), size).marginsRemoved(margins);
    if (placement == 2) {
        layout.textArea = QRect(0, 0, size.width(), size.height() / 2);
        layout.hasImage = true;
        layout.imageTopLeft = QPoint(size.width() / 2 - imageSize.width() / 2, size.height() / 2);
    } else if (placement == 4) {
        layout.hasImage = true;
        layout.imageTopLeft = QPoint(margins.left() / 2, size.height() / 2 - imageSize.height() / 2);
        layout.textArea = QRect(margins.left() + imageSize.width(), margins.top(),
            layout.textArea.width() - imageSize.width(), layout.textArea.height());
    }
    return layout;
}

void ZynCustomPushButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);

    QPainter painter(this);
    const bool placed = imagePlacement == 2 || imagePlacement == 4;
    const QPixmap image = placed && !imagePath.isEmpty() ? QPixmap(imagePath) : QPixmap();
    const Layout layout = ComputeLayout(size(), contentsMargins(), imagePlacement, image.size());
    if (layout.hasImage && !image.isNull())
        painter.drawPixmap(layout.imageTopLeft, image);

    // Baseline distance from the top of the text area. Line heights of 15 and 12 give 19, then 35;
    // centred lines leave it unchanged.
    int offset = 0;
    for (int i = 0; i < textLines.size(); ++i) {
        const TextLine& line = textLines.at(i);
        painter.save();
        painter.setPen(QColor(line.colour));
        QFont lineFont = font();
        // QFont rejects pixel sizes of zero or less, hence the floor of 1.
        lineFont.setPixelSize(qMax(1, line.pixelSize));
        painter.setFont(lineFont);
        // Plain text only: device names from the network end up here.
        if (line.alignment == int(Qt::AlignCenter)) {
            painter.drawText(layout.textArea, Qt::AlignCenter | Qt::TextSingleLine, line.text);
        } else {
            const QRect bounds = QFontMetrics(lineFont).boundingRect(line.text);
            offset += bounds.height() + kLineGap;
            painter.drawText(QPoint(layout.textArea.left(), layout.textArea.top() + offset), line.text);
            // Reached only when the first line is not centred, since the marker's position depends
            // on that line's measured width.
            if (i == 0 && isVirtual)
                painter.drawPixmap(QPoint(layout.textArea.left() + bounds.width() + kVirtualOffset,
                                       layout.textArea.top() + kVirtualOffset),
                    QPixmap(QString::fromLatin1(kVirtualImage)));
        }
        painter.restore();
    }
}
