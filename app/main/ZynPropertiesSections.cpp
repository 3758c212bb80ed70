/*
 * Looks up the side bar's widgets by object name when constructed and keeps them in guarded
 * pointers that turn null if a widget is destroyed. The visibility methods work on those pointers
 * through setShown, so a widget that was not found or has since gone is skipped.
 */
#include "main/ZynPropertiesSections.h"

#include "panels/ZynPropertiesTab.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAbstractButton>

namespace {
// Searches the tab's whole subtree. A null tab, an unknown name or a widget of another type gives
// null, not an error.
template <typename T> T* child(ZynPropertiesTab* tab, const char* name)
{
    return tab ? tab->findChild<T*>(QLatin1String(name)) : nullptr;
}

void setShown(QWidget* widget, bool shown)
{
    if (widget)
        widget->setVisible(shown);
}
} // namespace

// The strings must match the widgets' object names exactly, and the tab must be fully built by
// now, as nothing is looked up again later.
ZynPropertiesSections::ZynPropertiesSections(ZynPropertiesTab* propertiesTab)
    : tab(propertiesTab)
    , properties(child<QWidget>(propertiesTab, "propertiesWidget"))
    , rotate(child<QWidget>(propertiesTab, "RotateWidget"))
    , scale(child<QWidget>(propertiesTab, "ScaleWidget"))
    , extrude(child<QWidget>(propertiesTab, "extrudeWidget"))
    , offset(child<QWidget>(propertiesTab, "offsetWidget"))
    , freeDraw(child<QWidget>(propertiesTab, "freeDrawWidget"))
    , applyPrimitive(child<QAbstractButton>(propertiesTab, "applyPrimitive"))
    , insertPoint(child<QAbstractButton>(propertiesTab, "insertElementGeometry"))
    , deletePoint(child<QAbstractButton>(propertiesTab, "deleteElementGeometry"))
    , extrudeLength(child<ZynDoubleSpinBox>(propertiesTab, "extrudeAlongLenthLineEdit"))
    , extrudeReference { child<ZynDoubleSpinBox>(propertiesTab, "extrudeRefPointXValue"),
        child<ZynDoubleSpinBox>(propertiesTab, "extrudeRefPointYValue"),
        child<ZynDoubleSpinBox>(propertiesTab, "extrudeRefPointZValue") }
    , offsetFields { child<ZynDoubleSpinBox>(propertiesTab, "offsetXLineEdit"),
        child<ZynDoubleSpinBox>(propertiesTab, "offsetYLineEdit"),
        child<ZynDoubleSpinBox>(propertiesTab, "offsetZLineEdit") }
{ }

// Leaves the rotate and scale sections as they are.
void ZynPropertiesSections::HideAll() const
{
    if (!tab)
        return;
    for (QWidget* section : { extrude.data(), properties.data(), offset.data(), freeDraw.data() })
        setShown(section, false);
}

void ZynPropertiesSections::RestoreProperties() const
{
    setShown(properties, true);
    HideRotateAndScale();
}

void ZynPropertiesSections::HideRotateAndScale() const
{
    setShown(rotate, false);
    setShown(scale, false);
}
