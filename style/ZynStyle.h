// The application style: a dark look over the platform style. Widgets name
// their colours by key ("Button", "CheckedButton", "Text" ...) and resolve them
// with the literal operator _color; the colour table comes from the resource
// ":/Style/Dark/style.ini".
#pragma once

#include "style/ZynStyleExport.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QLatin1String>
#include <QProxyStyle>
#include <QVariant>

#include <cstddef>

class ZYNSTYLE_EXPORT ZynStyle : public QProxyStyle
{
    Q_OBJECT
public:
    enum FontSize { Normal = 0, Large = 1 };

    // Fill, outline and text colour of one painted element; an invalid
    // colour means "not painted".
    struct PaintColors
    {
        QColor fill;
        QColor pen;
        QColor text;
    };

    // Name of the dynamic property through which a push button overrides
    // its bevel colour.
    static const char* BackGroundColorKey;

    // Registers the library's resources (colour file and images). Call it
    // before the first ZynStyle is built; calling it again does no harm.
    static void initResources();

    // Builds the colour and image tables and sets the application palette
    // and font; becomes the style that _color reads until it is destroyed.
    ZynStyle();
    ~ZynStyle() override;

    // Colour of a key; invalid when the key (case-sensitive) is unknown.
    QColor getColor(const QLatin1String& key) const;
    // "Arial" at 13 pixels for Large, 11 pixels otherwise.
    static QFont getFont(FontSize size);
    // The ZynStyle alive now, or null.
    static ZynStyle* instance();

    // Colour decisions of the paint code, one per element kind. State flags
    // are those of the style option.
    // Push-button bevel: the property value is the widget's BackgroundColor.
    static PaintColors pushButtonBevelColors(QStyle::State state, const QVariant& backgroundProperty);
    static QColor pushButtonLabelColor(QStyle::State state);
    static PaintColors toolButtonPanelColors(QStyle::State state);
    static PaintColors tabShapeColors(bool selected, bool highlightCurrentTab);
    static QColor tabLabelColor(bool selected);
    static QColor lineEditBackground(bool enabled);
    static PaintColors comboBoxColors(QStyle::State state);

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    QRect subElementRect(
        SubElement element, const QStyleOption* option, const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
        const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
        const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
        QStyleHintReturn* returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;

private:
    void readColors();
    void loadImages();

    QHash<int, QIcon> m_images;
    QHash<QString, QColor> m_colors;
};

// A colour key written as a literal: "CheckedButton"_color. Resolves through
// the live ZynStyle (also under an application style sheet); an invalid
// colour when none exists or the key is unknown.
ZYNSTYLE_EXPORT QColor operator""_color(const char* key, std::size_t length);
