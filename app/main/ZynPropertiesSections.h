// The sections and boxes of the properties tab that the side-bar controllers
// show, hide and fill. They are looked up once, while the tab still owns
// them: the main window later moves the sections into the side bar.
#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class ZynDoubleSpinBox;
class ZynPropertiesTab;

struct ZynPropertiesSections
{
    explicit ZynPropertiesSections(ZynPropertiesTab* tab);

    // Hides the primitive sizes, extrude, offset and free-draw sections.
    void HideAll() const;
    // Shows `propertiesWidget` and hides the rotate and scale sections.
    void RestoreProperties() const;
    // Hides the rotate and scale sections.
    void HideRotateAndScale() const;

    QPointer<ZynPropertiesTab> tab;
    QPointer<QWidget> properties;
    QPointer<QWidget> rotate;
    QPointer<QWidget> scale;
    QPointer<QWidget> extrude;
    QPointer<QWidget> offset;
    QPointer<QWidget> freeDraw;
    QPointer<QAbstractButton> applyPrimitive;
    QPointer<QAbstractButton> insertPoint;
    QPointer<QAbstractButton> deletePoint;
    QPointer<ZynDoubleSpinBox> extrudeLength;
    QPointer<ZynDoubleSpinBox> extrudeReference[3];
    QPointer<ZynDoubleSpinBox> offsetFields[3];
};
