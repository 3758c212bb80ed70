/*
 * Paints and measures Qt widgets in a flat dark look by answering the virtual calls of QStyle.
 * Construction fills a colour table and an icon table from resources, and painting afterwards only
 * reads them. A draw call turns the option's state flags into colours through the static colour
 * functions, which look their keys up through the live style pointer, and then paints. Where a
 * call is passed on, QCommonStyle leaves the platform style out, while QProxyStyle brings it in.
 * Geometry and sizes have to agree: the combo box width is built from the same margins as its edit
 * field.
 */
#include "style/ZynStyle.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFocusFrame>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSettings>
#include <QStyleOption>
#include <QTabBar>

namespace {

// A combo box's edit field inside its frame: left and right of it the frame
// and the arrow, above and below it the frame.
constexpr int kComboEditLeft = 14;
// subControlRect takes these margins off the frame and sizeFromContents adds them to the text
// width, so a changed value moves the edit field and the requested width together.
constexpr int kComboEditRight = 15;
constexpr int kComboEditVertical = 4;
// The label is drawn one pixel inside the edit field on either side.
constexpr int kComboLabelInset = 1;

// The one style that _color reads; set by the constructor, cleared by the destructor.
ZynStyle* liveStyle = nullptr;

// Keys of the image table.
enum ImageKey {
    // The values are keys into m_images: loadImages fills the entries and the paint code looks
    // them up by the same number. A key without an entry yields an empty QIcon, which draws
    // nothing, so a new key needs its line in loadImages.
    CheckBoxImage = 0,
    CheckBoxPartialImage = 1,
    RadioButtonImage = 2,
    DownArrowImage = 3,
    UpArrowImage = 4,
    HorizontalGripImage = 5,
    VerticalGripImage = 6,
    SuccessImage = 7,
    ErrorImage = 8,
    WarningImage = 9,
    QuestionImage = 10,
    InformationImage = 11
};

const QString kFontFamily = QStringLiteral("Arial");

// Moves each edge inwards by the given amount. With 0.5 a one-pixel outline is centred on the
// middle of the border pixels and stays inside the widget: 100 x 25 at (0, 0) becomes 99 x 24 at
// (0.5, 0.5).
QRectF shrunk(const QRect& rect, qreal by)
{
    return QRectF(rect).adjusted(by, by, -by, -by);
}

// Walks up the parent chain and stops at the first widget of type T. The search begins at the
// parent, so a widget that is itself a T does not count, and a null widget gives false.
template <typename T> bool hasAncestor(const QWidget* widget)
{
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (qobject_cast<const T*>(w))
            return true;
    }
    return false;
}

QPen outlinePen(const QColor& color, qreal width)
{
    // The square cap carries a line half the pen width past both end points, so thick lines reach
    // fully into the corners.
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

void drawRoundedPanel(QPainter* painter, const QRect& rect, const ZynStyle::PaintColors& colors)
{
    // The painter belongs to the caller and is used again for the next element, so pen, brush and
    // antialiasing are put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(colors.pen);
    painter->setBrush(colors.fill);
    painter->drawRoundedRect(shrunk(rect, 0.5), 3, 3, Qt::AbsoluteSize);
    painter->restore();
}

// Sets one colour for all three groups, so that neither a window losing focus nor a disabled
// widget switches to another shade by itself.
void setAllGroups(QPalette& palette, QPalette::ColorRole role, const QColor& color)
{
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, role, color);
}

} // namespace

const char* ZynStyle::BackGroundColorKey = "BackgroundColor";

static void initZynStyleResources()
{
    // Q_INIT_RESOURCE declares an external function where it stands, so it has to be used outside
    // any namespace. Moved into the anonymous namespace above, it would name a function that does
    // not exist.
    Q_INIT_RESOURCE(ZynStyle);
}

void ZynStyle::initResources()
{
    initZynStyleResources();
}

ZynStyle::ZynStyle()
{
    // The colours have to be read first, as the palette below is built from them. Until liveStyle
    // is set at the end, _color does not see this object, which is why the constructor calls
    // getColor directly.
    readColors();

    QPalette palette;
    setAllGroups(palette, QPalette::Window, getColor(QLatin1String("Background")));
    setAllGroups(palette, QPalette::Base, getColor(QLatin1String("Background")));
    setAllGroups(palette, QPalette::Text, getColor(QLatin1String("Text")));
    setAllGroups(palette, QPalette::ButtonText, getColor(QLatin1String("Text")));
    setAllGroups(palette, QPalette::Highlight, getColor(QLatin1String("Selected")));
    setAllGroups(palette, QPalette::HighlightedText, getColor(QLatin1String("SelectedText")));
    setAllGroups(palette, QPalette::Link, getColor(QLatin1String("Text")));
    setAllGroups(palette, QPalette::LinkVisited, getColor(QLatin1String("Text")));
    // Palette and font belong to the whole application and are set when the style is built, not
    // when it is installed. The destructor does not put the former ones back.
    QApplication::setPalette(palette);
    QApplication::setFont(getFont(Normal));

    loadImages();
    liveStyle = this;
}

ZynStyle::~ZynStyle()
{
    // A new style is normally built before the old one is destroyed, as in setStyle(new
    // ZynStyle()). By then the pointer already names the new object, and clearing it without this
    // test would leave _color without a style.
    if (liveStyle == this)
        liveStyle = nullptr;
}

void ZynStyle::readColors()
{
    // QSettings reports a missing resource file as an empty one. Without initResources both loops
    // find no keys, and every later colour lookup gives an invalid colour.
    QSettings file(QStringLiteral(":/Style/Dark/style.ini"), QSettings::IniFormat);
    // Colours are resolved in two steps: the first group gives names to colour values, the second
    // maps the keys used by the paint code to those names. Only the second table is kept, so a
    // name from the first group is not a valid key for getColor.
    QHash<QString, QColor> named;
    file.beginGroup(QStringLiteral("Colors"));
    for (const QString& name : file.childKeys()) {
        const QVariant value = file.value(name);
        // An INI entry can hold a serialised QColor or plain text such as "#5a85d6". Both forms
        // are accepted, and text that is no colour gives an invalid one.
        named.insert(
            name, value.userType() == QMetaType::QColor ? value.value<QColor>() : QColor(value.toString()));
    }
    file.endGroup();

    file.beginGroup(QStringLiteral("MappedColors"));
    // A key that refers to an undefined name is still inserted, with an invalid colour. It then
    // looks to callers just like an unknown key.
    for (const QString& key : file.childKeys())
        m_colors.insert(key, named.value(file.value(key).toString()));
    file.endGroup();
}

void ZynStyle::loadImages()
{
    // The index operator creates the icon on first use, so two calls with the same key add the Off
    // and the On picture to one QIcon. Only Normal pictures are added; the greyed version for
    // disabled indicators is derived by Qt.
    auto add = [this](int key, const QString& file, QIcon::State state) {
        m_images[key].addFile(file, QSize(), QIcon::Normal, state);
    };
    add(CheckBoxImage, QStringLiteral(":/Images/check_box_without_tick.png"), QIcon::Off);
    add(CheckBoxImage, QStringLiteral(":/Images/Checkbox-selected.png"), QIcon::On);
    // The partial mark has a picture for On alone, and drawPrimitive asks for it with that state.
    add(CheckBoxPartialImage, QStringLiteral(":/Images/Checkbox-tristate.png"), QIcon::On);
    add(RadioButtonImage, QStringLiteral(":/Images/radial-button-inactive.png"), QIcon::Off);
    add(RadioButtonImage, QStringLiteral(":/Images/radial-button-active.png"), QIcon::On);
    add(DownArrowImage, QStringLiteral(":/Images/drop_down_arrow.png"), QIcon::Off);
    add(UpArrowImage, QStringLiteral(":/Images/up_arrow.png"), QIcon::Off);
    add(HorizontalGripImage, QStringLiteral(":/Images/splitter_horizontal.png"), QIcon::Off);
    add(VerticalGripImage, QStringLiteral(":/Images/splitter_vertical.png"), QIcon::Off);
    m_images.insert(SuccessImage, QIcon(QStringLiteral(":/Images/Success.svg")));
    m_images.insert(ErrorImage, QIcon(QStringLiteral(":/Images/Error.svg")));
    m_images.insert(WarningImage, QIcon(QStringLiteral(":/Images/Warning.svg")));
    m_images.insert(QuestionImage, QIcon(QStringLiteral(":/Images/Question.svg")));
    m_images.insert(InformationImage, QIcon(QStringLiteral(":/Images/Information.svg")));
}

QColor ZynStyle::getColor(const QLatin1String& key) const
{
    return m_colors.value(QString(key));
}

QFont ZynStyle::getFont(FontSize size)
{
    QFont font(kFontFamily);
    // Sizes are in pixels, not points, so the text does not grow with the screen's logical DPI.
    font.setPixelSize(size == Large ? 13 : 11);
    return font;
}

ZynStyle* ZynStyle::instance()
{
    return liveStyle;
}

QColor operator""_color(const char* key, std::size_t length)
{
    // The style is looked up at each use and no colour is cached, so a literal follows a replaced
    // style at once. The price is one hash lookup with a temporary string per colour.
    const ZynStyle* style = ZynStyle::instance();
    return style ? style->getColor(QLatin1String(key, int(length))) : QColor();
}

ZynStyle::PaintColors ZynStyle::pushButtonBevelColors(QStyle::State state, const QVariant& backgroundProperty)
{
    PaintColors colors;
    // Later tests override earlier ones: disabled colour, enabled colour, the widget's own colour,
    // checked colour, and last the darkening for a pressed button.
    colors.fill = "DisabledButton"_color;
    if (state & State_Enabled) {
        colors.fill = "Button"_color;
        if (backgroundProperty.isValid())
            colors.fill = backgroundProperty.value<QColor>();
    }
    // This stands outside the enabled branch, so the checked colour replaces the widget's own
    // colour and also applies to a checked button that is disabled.
    if (state & State_On)
        colors.fill = "CheckedButton"_color;
    // Darkens whatever was chosen so far, so this has to stay last. A factor of 150 divides the
    // brightness by 1.5: #ff0000 becomes #aa0000.
    if (state & State_Sunken)
        colors.fill = colors.fill.darker(150);
    colors.pen = "ButtonBorder"_color;
    return colors;
}

QColor ZynStyle::pushButtonLabelColor(QStyle::State state)
{
    // Disabled wins over checked here, so a checked button that is disabled keeps the dimmed
    // label.
    if (!(state & State_Enabled))
        return "DisabledText"_color;
    return (state & State_On) ? "SelectedText"_color : "Text"_color;
}

ZynStyle::PaintColors ZynStyle::toolButtonPanelColors(QStyle::State state)
{
    PaintColors colors;
    colors.fill = "DisabledButton"_color;
    if (state & State_Enabled) {
        colors.fill = "Button"_color;
        // Nested in the enabled branch, so a disabled tool button is never darkened. State_On is
        // not looked at, which gives a checked tool button the same fill as an unchecked one.
        if (state & State_Sunken)
            colors.fill = colors.fill.darker(150);
    }
    colors.pen = "ButtonBorder"_color;
    return colors;
}

ZynStyle::PaintColors ZynStyle::tabShapeColors(bool selected, bool highlightCurrentTab)
{
    PaintColors colors;
    colors.fill = "Tab"_color;
    // The highlight choice matters for the current tab only. Its plain colour, SelectedTab, is
    // also the fill of the tab bar base, so the current tab merges with the strip below it.
    if (selected)
        colors.fill = highlightCurrentTab ? "Selected"_color : "SelectedTab"_color;
    colors.pen = "TabBorder"_color;
    return colors;
}

QColor ZynStyle::tabLabelColor(bool selected)
{
    return selected ? "SelectedText"_color : "Text"_color;
}

QColor ZynStyle::lineEditBackground(bool enabled)
{
    return enabled ? "LineEditBackGround"_color : "DisabledLineEditBackGround"_color;
}

ZynStyle::PaintColors ZynStyle::comboBoxColors(QStyle::State state)
{
    PaintColors colors;
    colors.fill = (state & State_Enabled) ? "Button"_color : "DisabledButton"_color;
    colors.pen = "ButtonBorder"_color;
    return colors;
}

void ZynStyle::polish(QWidget* widget)
{
    // Tab bars get 13 pixels in place of the application's 11. Polishing happens when the widget
    // is first shown or the style changes, and it overwrites a font set on the tab bar before
    // that.
    if (auto* tabBar = qobject_cast<QTabBar*>(widget)) {
        QFont font(kFontFamily);
        font.setPixelSize(13);
        tabBar->setFont(font);
    }
    QProxyStyle::polish(widget);
}

void ZynStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // A case that paints returns. A case whose option has an unexpected type breaks out of the
    // switch and reaches the QProxyStyle call at the end, so the element is still drawn by the
    // base style.
    switch (element) {
    case CE_PushButton:
    case CE_CheckBox:
    case CE_CheckBoxLabel:
    case CE_RadioButton:
    case CE_RadioButtonLabel:
    case CE_Header:
    case CE_ComboBoxLabel:
    case CE_ItemViewItem:
        // QCommonStyle splits these elements into parts, such as bevel and label, and sends the
        // parts back through the proxy. They arrive here again as separate calls, without the
        // platform style painting the whole widget.
        QCommonStyle::drawControl(element, option, painter, widget);
        return;
    case CE_PushButtonBevel:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            // A flat button has no bevel at all, so returning without painting is the complete
            // result, even while it is pressed.
            if (button->features & QStyleOptionButton::Flat)
                return;
            // Styles may be called without a widget. The empty variant then stands for "no own
            // colour", the same as a property that was never set.
            const QVariant property = widget ? widget->property(BackGroundColorKey) : QVariant();
            drawRoundedPanel(painter, option->rect, pushButtonBevelColors(option->state, property));
            return;
        }
        break;
    case CE_MenuItem:
        // A disabled entry in the disabled text colour, drawn flat (no
        // etched shadow, which makes it look brighter and bolder).
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            if (!(item->state & State_Enabled)) {
                QStyleOptionMenuItem copy(*item);
                // Which role a base style uses for menu text differs, so all three text roles get
                // the disabled colour. The change is made on a copy because the option is const.
                for (QPalette::ColorRole role :
                    { QPalette::Text, QPalette::ButtonText, QPalette::WindowText })
                    setAllGroups(copy.palette, role, "DisabledText"_color);
                // Styles that etch disabled text draw a shifted copy in the Light role. In the
                // window colour that copy disappears into the background.
                copy.palette.setColor(QPalette::Light, copy.palette.color(QPalette::Window));
                QProxyStyle::drawControl(element, &copy, painter, widget);
                return;
            }
        }
        break;
    case CE_PushButtonLabel:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton copy(*button);
            // QCommonStyle draws the label in the ButtonText role, so overriding that role in a
            // copy is enough to colour the text. Icon and alignment stay with the common code.
            setAllGroups(copy.palette, QPalette::ButtonText, pushButtonLabelColor(option->state));
            QCommonStyle::drawControl(element, &copy, painter, widget);
            return;
        }
        break;
    case CE_TabBarTabShape:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            const bool selected = tab->state & State_Selected;
            // An unset property is an invalid variant and converts to false, so tab bars have to
            // opt in to the highlight colour.
            const bool highlight = widget && widget->property("highlightCurrentTab").toBool();
            const PaintColors colors = tabShapeColors(selected, highlight);
            QRectF r(tab->rect);
            if (!selected)
                r.adjust(0, 0, 0, -0.5);
            QPainterPath outline;
            outline.moveTo(r.bottomLeft());
            // Middle and last tabs draw their left edge. For a first or only tab the path jumps to
            // the top left corner instead, which leaves that edge open.
            if (tab->position == QStyleOptionTab::Middle || tab->position == QStyleOptionTab::End)
                outline.lineTo(r.topLeft());
            else
                outline.moveTo(r.topLeft());
            outline.lineTo(r.topRight());
            outline.lineTo(r.bottomRight());
            // The bottom line separates the other tabs from the page. The selected tab leaves it
            // out and so appears joined to the page.
            if (!selected)
                outline.lineTo(r.bottomLeft());
            painter->save();
            painter->fillRect(r, colors.fill);
            painter->setPen(colors.pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(outline);
            painter->restore();
            return;
        }
        break;
    case CE_TabBarTabLabel:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            QStyleOptionTab copy(*tab);
            // The common code draws tab text in the WindowText role, hence this role and not
            // ButtonText.
            setAllGroups(copy.palette, QPalette::WindowText, tabLabelColor(tab->state & State_Selected));
            QCommonStyle::drawControl(element, &copy, painter, widget);
            return;
        }
        break;
    case CE_HeaderSection:
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
            const QRect& r = header->rect;
            painter->save();
            painter->fillRect(r, "Header"_color);
            // Separator lines are drawn for horizontal headers with several sections. Vertical
            // headers and a single section get the plain fill.
            if (header->orientation == Qt::Horizontal
                && header->position != QStyleOptionHeader::OnlyOneSection) {
                painter->setPen("HeaderOutline"_color);
                if (header->position != QStyleOptionHeader::End)
                    painter->drawLine(r.right(), r.top() + 1, r.right(), r.bottom() + 1);
                painter->drawLine(r.left(), r.bottom() + 1, r.right(), r.bottom() + 1);
            }
            painter->restore();
            return;
        }
        break;
    case CE_Splitter: {
        const QRect& rect = option->rect;
        const bool horizontal = option->state & State_Horizontal;
        painter->save();
        painter->fillRect(rect, "Slider"_color);
        painter->setPen(outlinePen("SliderOutline"_color, 2));
        // A pen two pixels wide covers one pixel on either side of its coordinate. Moving left and
        // top in by one keeps it inside: for a handle 6 wide at x 0 the lines run at 1 and 5 and
        // cover pixels 0-1 and 4-5.
        const QRect r = rect.adjusted(1, 1, 0, 0);
        if (horizontal) {
            painter->drawLine(r.topLeft(), r.bottomLeft());
            painter->drawLine(r.topRight(), r.bottomRight());
        } else {
            painter->drawLine(r.topLeft(), r.topRight());
            painter->drawLine(r.bottomLeft(), r.bottomRight());
        }
        // In a horizontal splitter the panes lie side by side, so the handle is an upright bar:
        // the lines run along its left and right edges and the grip is taller than it is wide.
        const QSize gripSize = horizontal ? QSize(5, 25) : QSize(25, 5);
        const QPixmap grip = m_images.value(horizontal ? HorizontalGripImage : VerticalGripImage)
                                 .pixmap(gripSize, QIcon::Normal, QIcon::Off);
        QRect target(QPoint(), gripSize);
        target.moveCenter(rect.center());
        painter->drawPixmap(target, grip);
        painter->restore();
        return;
    }
    case CE_FocusFrame:
        // QFocusFrame draws around another widget. When that widget is a push button nothing is
        // painted; for others the base style draws the frame.
        if (const auto* frame = qobject_cast<const QFocusFrame*>(widget)) {
            if (qobject_cast<const QPushButton*>(frame->widget()))
                return;
        }
        break;
    case CE_ShapedFrame:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            // Only the Box shape is drawn here, with the frame's own line width. Other shapes,
            // such as separator lines, go to the base style.
            if (frame->frameShape == QFrame::Box) {
                painter->save();
                painter->setPen(outlinePen("Border"_color, frame->lineWidth));
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(shrunk(frame->rect, 0.5));
                painter->restore();
                return;
            }
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ZynStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        // Item views show the current cell without a focus rectangle; other widgets get the one of
        // the base style.
        if (qobject_cast<const QAbstractItemView*>(widget))
            return;
        break;
    case PE_FrameLineEdit:
        if (qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            painter->save();
            painter->setPen("LineEditBorder"_color);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(shrunk(option->rect, 0.5));
            painter->restore();
            return;
        }
        break;
    case PE_FrameTabWidget:
        return;
    case PE_FrameTabBarBase:
        // The strip is painted only for the matching option type, but the return applies either
        // way, so the base style never adds its own line.
        if (qstyleoption_cast<const QStyleOptionTabBarBase*>(option))
            painter->fillRect(option->rect, "SelectedTab"_color);
        return;
    case PE_PanelButtonTool:
        drawRoundedPanel(painter, option->rect, toolButtonPanelColors(option->state));
        return;
    case PE_PanelLineEdit:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            const auto* lineEdit = qobject_cast<const QLineEdit*>(widget);
            // A read-only field gets neither background nor border and shows what lies behind it.
            if (lineEdit && lineEdit->isReadOnly())
                return;
            painter->fillRect(option->rect, lineEditBackground(option->state & State_Enabled));
            // Line edits embedded in another control are usually given a line width of 0, and then
            // only the background is filled. The border comes last, as the fill would cover it.
            if (frame->lineWidth > 0)
                drawPrimitive(PE_FrameLineEdit, option, painter, widget);
            return;
        }
        break;
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton:
        if (qstyleoption_cast<const QStyleOptionButton*>(option)) {
            // The check box rectangle serves radio buttons as well, so both kinds of indicator are
            // drawn at 13 x 13 pixels.
            const QRect target = subElementRect(SE_CheckBoxIndicator, option, widget);
            const QIcon::Mode mode = (option->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled;
            int image = element == PE_IndicatorCheckBox ? CheckBoxImage : RadioButtonImage;
            QIcon::State state = (option->state & State_On) ? QIcon::On : QIcon::Off;
            // A partly checked box carries State_NoChange, so the image chosen from State_On has
            // to be replaced. Radio buttons have no such state and are left out.
            if (element == PE_IndicatorCheckBox && (option->state & State_NoChange)) {
                image = CheckBoxPartialImage;
                state = QIcon::On;
            }
            painter->drawPixmap(target, m_images.value(image).pixmap(target.size(), mode, state));
            return;
        }
        break;
    case PE_IndicatorHeaderArrow:
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
            // QHeaderView reports ascending order as SortDown, so an ascending column shows the up
            // arrow.
            const int image
                = header->sortIndicator == QStyleOptionHeader::SortDown ? UpArrowImage : DownArrowImage;
            painter->drawPixmap(
                option->rect, m_images.value(image).pixmap(option->rect.size(), QIcon::Normal, QIcon::Off));
        }
        return;
    case PE_PanelItemViewItem:
    case PE_PanelItemViewRow:
        // Selected items are filled from the option's palette, which carries the Selected colour
        // set by the constructor, instead of the platform's own selection look.
        QCommonStyle::drawPrimitive(element, option, painter, widget);
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ZynStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    // Only combo boxes are painted here; every other complex control is left
    // to the application style sheet.
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (control != CC_ComboBox || !combo)
        return;
    const PaintColors colors = comboBoxColors(option->state);
    painter->save();
    painter->setPen(colors.pen);
    painter->setBrush(colors.fill);
    painter->drawRect(shrunk(option->rect, 0.5));
    // A disabled combo box loses its arrow along with its normal fill. The arrow is also left out
    // when the caller does not ask for that part.
    if ((option->subControls & SC_ComboBoxArrow) && (option->state & State_Enabled)) {
        const QRect arrow = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
        painter->drawPixmap(
            arrow, m_images.value(DownArrowImage).pixmap(arrow.size(), QIcon::Normal, QIcon::Off));
    }
    painter->restore();
}

QRect ZynStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
    SubControl subControl, const QWidget* widget) const
{
    const QRect& rect = option->rect;
    if (control == CC_SpinBox) {
        const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
        // Without buttons the edit field takes the whole widget, and the empty rectangles leave
        // the buttons no area to be drawn or clicked in.
        if (spin && spin->buttonSymbols == QAbstractSpinBox::NoButtons) {
            if (subControl == SC_SpinBoxUp || subControl == SC_SpinBoxDown)
                return QRect();
            if (subControl == SC_SpinBoxEditField)
                return rect;
        }
    } else if (control == CC_ComboBox) {
        switch (subControl) {
        case SC_ComboBoxEditField:
            // A combo box of 120 x 30 at the origin gets an edit field at (14, 4) with 91 x 22
            // pixels: 120 - 14 - 15 and 30 - 4 - 4.
            return rect.adjusted(kComboEditLeft, kComboEditVertical, -kComboEditRight, -kComboEditVertical);
        case SC_ComboBoxArrow: {
            const int width = 12;
            const int height = 5;
            // QRect::right() is the last pixel inside, so the + 1 below is needed for a width of
            // exactly 12. At 120 x 30 the arrow ends at 119 - 4 = 115, starts at 104 and sits at y
            // = (30 - 5) / 2 = 12.
            const int right = rect.right() - 4;
            return QRect(right - width + 1, rect.top() + (rect.height() - height) / 2, width, height);
        }
        case SC_ComboBoxListBoxPopup:
            return rect;
        default:
            break;
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QRect ZynStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    switch (element) {
    case SE_PushButtonContents:
    case SE_PushButtonFocusRect:
    case SE_CheckBoxIndicator:
    case SE_CheckBoxContents:
    case SE_CheckBoxFocusRect:
    case SE_CheckBoxClickRect:
    case SE_RadioButtonIndicator:
    case SE_RadioButtonContents:
    case SE_RadioButtonFocusRect:
    case SE_RadioButtonClickRect:
    case SE_TabWidgetTabBar:
    case SE_CheckBoxLayoutItem:
    case SE_ComboBoxLayoutItem:
    case SE_PushButtonLayoutItem:
    case SE_RadioButtonLayoutItem:
    case SE_PushButtonBevel:
        // These rectangles depend on pixelMetric, which the common code asks through the proxy.
        // The 13 pixel indicator size therefore reaches the layout of check boxes.
        return QCommonStyle::subElementRect(element, option, widget);
    case SE_HeaderArrow: {
        const QRect& rect = option->rect;
        const int margin = proxy()->pixelMetric(PM_HeaderMargin, option, widget);
        // The height offset is taken from the rect's size alone, not its top.
        return QRect(rect.right() - margin - 11, (rect.height() - 5) / 2, 11, 5);
    }
    case SE_TabWidgetTabPane:
    case SE_TabWidgetTabContents:
        // The page begins where the tab bar ends: with a bar 22 high, a tab widget of 200 x 100
        // leaves a pane of 200 x 78 at y = 22.
        if (const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option))
            return frame->rect.adjusted(0, frame->tabBarSize.height(), 0, 0);
        break;
    case SE_LineEditContents:
        // A free-standing line edit gets two pixels of room on the left. The editor inside a spin
        // box is excluded and keeps the base style's rectangle.
        if (qstyleoption_cast<const QStyleOptionFrame*>(option) && !hasAncestor<QAbstractSpinBox>(widget))
            return option->rect.adjusted(2, 0, 0, 0);
        break;
    default:
        break;
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

int ZynStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
    case PM_TabBarBaseOverlap:
        // With no shift the label of a pressed button stays in place, so the darker fill alone
        // shows the press.
        return 0;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return 13;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return QCommonStyle::pixelMetric(metric, option, widget);
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize ZynStyle::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& contentsSize, const QWidget* widget) const
{
    switch (type) {
    case CT_PushButton:
    case CT_CheckBox:
    case CT_RadioButton:
    case CT_ComboBox: {
        QSize size = QCommonStyle::sizeFromContents(type, option, contentsSize, widget);
        // Wide enough for the text in the edit field the combo box gets.
        if (type == CT_ComboBox)
            size.setWidth(qMax(size.width(),
                contentsSize.width() + kComboEditLeft + kComboEditRight + 2 * kComboLabelInset));
        // Buttons in message boxes and dialog button boxes get a common minimum of 80 x 28.
        // expandedTo only enlarges, so a longer label keeps its width.
        if (hasAncestor<QMessageBox>(widget) || hasAncestor<QDialogButtonBox>(widget))
            size = size.expandedTo(QSize(80, 28));
        return size;
    }
    case CT_TabBarTab:
        return QCommonStyle::sizeFromContents(type, option, contentsSize, widget).expandedTo(QSize(0, 22));
    default:
        return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    }
}

int ZynStyle::styleHint(
    StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_TabBar_Alignment:
        return Qt::AlignJustify;
    case SH_ComboBox_Popup:
    case SH_ComboBox_PopupFrameStyle:
    case SH_ComboBox_UseNativePopup:
        return QCommonStyle::styleHint(hint, option, widget, returnData);
    case SH_GroupBox_TextLabelColor:
        // The hint is an int, so the colour travels as its packed ARGB value. An opaque colour
        // sets the top bit and comes out negative; the receiver converts it back to QRgb.
        return int("Text"_color.rgba());
    case SH_Table_GridLineColor:
        return int("GridLine"_color.rgba());
    case SH_Button_FocusPolicy:
        // Buttons take the keyboard focus by the Tab key but not by a click, so clicking one
        // leaves the focus where it was.
        return Qt::TabFocus;
    case SH_ItemView_ShowDecorationSelected:
        return 1;
    case SH_SpinBox_ClickAutoRepeatThreshold:
        return -1;
    case SH_ItemView_DrawDelegateFrame:
    case SH_EtchDisabledText:
        // Switching off etching here covers text drawn by code that asks for the hint; the menu
        // case in drawControl deals with the Light colour on its own.
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QIcon ZynStyle::standardIcon(
    StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    switch (standardIcon) {
    case SP_MessageBoxInformation:
        // Message boxes fetch their icons through these four values; other standard icons come
        // from the base style.
        return m_images.value(InformationImage);
    case SP_MessageBoxWarning:
        return m_images.value(WarningImage);
    case SP_MessageBoxCritical:
        return m_images.value(ErrorImage);
    case SP_MessageBoxQuestion:
        return m_images.value(QuestionImage);
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}
