/*
 * Drives a side panel that shows, edits, inserts, extrudes, offsets and scales scene objects
 * through spin boxes, sliders and buttons. The central state is m_properties, a record holding
 * lengths in metres, while the fields show them in the current display unit;
 * LoadFieldsFromProperties carries the record to the fields and ApplyEditedValues carries the
 * fields back. Typed values and slider moves take the same path: a slider writes a field, the
 * field's change signal runs ApplyEditedValues, and the result is checked against the limits
 * before propertiesChanged goes out. Code that fills fields must block their signals first, or
 * filling them would count as an edit. Extrusion and offset keep separate records, which leave the
 * panel through their own signals.
 */
#include "panels/ZynPropertiesTab.h"

#include "panels/ZynIAdvancedProperties.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "main/ZynRotateWidget.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynExtrudeModifierProperties.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynOffsetModifierProperties.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"

#include "ui_ZynPropertiesTab.h"
#include "view3d/windows/ZynCanvasWindows.h"

#include <QHeaderView>
#include <QIcon>
#include <QItemDelegate>
#include <QKeyEvent>

// The program's images live in the engine library.
static void initImages()
{
    // The macro declares a function of the global namespace, so this helper has to stay outside
    // the anonymous namespace below.
    Q_INIT_RESOURCE(TarvekImages);
}

namespace {

using Widgets = std::initializer_list<QWidget*>;

// These strings are matched exactly, case and spelling included, against the names in the resource
// file. A path that isn't found gives an empty icon without any error.
const char* const kBoxImage = ":/Images/3D Properties/box.png";
const char* const kCylinderImage = ":/Images/3D Properties/cylinder.png";
const char* const kRectangleImage = ":/Images/2D properties/rectangle.png";
const char* const kHalfOctagonImage = ":/Images/3D Properties/half_octagon.png";
const char* const kTrapezoidImage = ":/Images/3D Properties/trapezoid.png";
const char* const kEllipseImage = ":/Images/2D properties/elipse.png";

// Editors of the points table sit inside their cell's border.
class FreedrawDelegate : public QItemDelegate
{
public:
    using QItemDelegate::QItemDelegate;

    // The base class places the editor first and the result is then shrunk: an editor of 60 by 30
    // pixels becomes 56 by 20. Column 0, the narrow fixed one, keeps the full cell.
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QItemDelegate::updateEditorGeometry(editor, option, index);
        if (index.column() != 0)
            editor->setGeometry(editor->geometry().adjusted(2, 5, -2, -5));
    }
};

void ShowWarning(const QString& text, const QString& title = QString())
{
    ZynMessageHandler::instance()->ShowMessageWithId(-1, ZYN_MESSAGE_WARNING, text, title, -1);
}

} // namespace

// The order of the steps matters: the form must exist before any field is touched, and the three
// records before LoadFieldsFromProperties, UpdateUnitLabels and SetExtrusionKind, which
// dereference them.
ZynPropertiesTab::ZynPropertiesTab(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ZynPropertiesTab>())
{
    // Comes before setupUi so that the resources are registered by the time the form is built.
    initImages();
    // 1. The form (with its by-name connections).
    ui->setupUi(this);
    ui->linearExtrudeRB->setItemDelegate(new ZynComboBoxDelegate());
    // A view doesn't own the delegate it is given, so the combo box is made its parent and deletes
    // it along with itself.
    ui->linearExtrudeRB->itemDelegate()->setParent(ui->linearExtrudeRB);
    // Position and the seven visible sizes show lengths in the display unit.
    for (ZynDoubleSpinBox* field : { ui->lineEditXPos, ui->lineEditYPos, ui->lineEditZPos, ui->WidthSpinBox,
             ui->rearWidthSpinBox, ui->heightSpinBox, ui->depthSpinBox, ui->radiusSpinBox,
             ui->totalAngleSpinBox, ui->segmentLenSpinBox })
        field->setUnitType(ZYN_UNIT_DISTANCE);

    // 2.
    for (QWidget* widget : Widgets { ui->positionNrotation, ui->lengthWidget, ui->widthWidget,
             ui->heightWidget, ui->rearWidthWidget, ui->radiusWidget, ui->segmentWidget, ui->triTypeWidget,
             ui->totAngleWidget, ui->depthWidget, ui->xyzWidget, ui->freeDrawWidget, ui->imageWidget })
        widget->hide();

    // 3.
    m_properties = std::make_unique<ZynPrimitiveProperties>();
    // The mapper gets a bare pointer while the tab keeps ownership; the destructor takes the
    // pointer back.
    ZynObjectPropertiesMapper::GetInstance()->SetCurrentProperties(m_properties.get());
    m_extrudeProperties = std::make_unique<ZynExtrudeModifierProperties>();
    m_offsetProperties = std::make_unique<ZynOffsetModifierProperties>();

    // 4.
    ui->label_31->hide();
    // The Z part of the reference point is only hidden. ApplyExtrusion still reads its value, and
    // ConvertModifierFieldsToUnit still rescales it.
    ui->extrudeRefPointZValue->hide();
    ui->extrudeRefPointZLabel->hide();

    // 5.
    LoadFieldsFromProperties();

    // 6.
    connect(ZynObjectPropertiesMapper::GetInstance(), &ZynObjectPropertiesMapper::objectPropertiesUpdated,
        this, &ZynPropertiesTab::onObjectPropertiesUpdated);
    connect(ui->insertElementGeometry, &QPushButton::clicked, this,
        &ZynPropertiesTab::OnInsertElementGeometryClicked);
    connect(ui->deleteElementGeometry, &QPushButton::clicked, this,
        &ZynPropertiesTab::OnDeleteElementGeometryClicked);
    connect(ui->applyPrimitive, &QPushButton::clicked, this, &ZynPropertiesTab::onApplyPrimitiveClicked);

    // 7.
    UpdateUnitLabels();

    // 8.
    SetExtrusionKind(false);

    // 9.
    m_currentFreeDrawRow = -1;
    // These flags are eventFilter's memory between one Tab event and the next, one for each
    // section of the panel.
    m_propertiesWrap = m_angularWrap = m_linearWrap = m_offsetWrap = false;

    // 10.
    for (QWidget* widget : Widgets { ui->heightSpinBox, ui->totalAngleSpinBox, ui->WidthSpinBox,
             ui->lineEditZRot, ui->extrudeRefPointYValue, ui->extrudeAlongAzimuthLineEdit,
             ui->offsetZLineEdit, ui->freeDrawGeometryTable })
        widget->installEventFilter(this);
    // With this off, Tab leaves the table instead of stepping from cell to cell.
    ui->freeDrawGeometryTable->setTabKeyNavigation(false);

    // 11.
    m_storedUnit = QStringLiteral("Meters");
    // The modifier fields count as metres until ConvertModifierFieldsToUnit first runs, since it
    // converts from the unit stored here.
    ui->RotateWidget->hide();
    ui->ScaleWidget->hide();

    // 12.
    connect(ui->ScaleSliderX, &QSlider::valueChanged, this, &ZynPropertiesTab::onScaleSliderXChanged);
    connect(ui->ScaleSliderY, &QSlider::valueChanged, this, &ZynPropertiesTab::onScaleSliderYChanged);
    connect(ui->ScaleSliderZ, &QSlider::valueChanged, this, &ZynPropertiesTab::onScaleSliderZChanged);
    m_proportionalScale = false;

    // 13.
    QTableWidget* table = ui->freeDrawGeometryTable;
    connect(table, &QTableWidget::itemSelectionChanged, this, &ZynPropertiesTab::freeDrawSelectionChanged);
    // The signal also carries the column and the previous cell; only the new row is passed on.
    connect(table, &QTableWidget::currentCellChanged, this,
        [this](int currentRow, int, int, int) { freeDrawFieldSelected(currentRow); });
    table->setItemDelegate(new FreedrawDelegate(table));
    table->setShowGrid(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Column 0 stays 15 pixels wide and the three others share the remaining width.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    table->horizontalHeader()->resizeSection(0, 15);
    for (int column = 1; column < 4; ++column)
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
}

ZynPropertiesTab::~ZynPropertiesTab()
{
    // New objects must not read the panel record once it is gone.
    auto* mapper = ZynObjectPropertiesMapper::GetInstance();
    // The record is destroyed after this body ends, so the mapper must let go of it now. If the
    // mapper has meanwhile been given a different record, that one stays in place.
    if (mapper->GetCurrentProperties() == m_properties.get())
        mapper->SetCurrentProperties(nullptr);
}

void ZynPropertiesTab::SetAdvancedProperties(ZynIAdvancedProperties* advancedProperties)
{
    m_advancedProperties = advancedProperties;
}

// Null when no advanced properties have been set, or when they report no object. Callers have to
// check before using the result.
ZynObject* ZynPropertiesTab::CurrentObject() const
{
    return m_advancedProperties ? m_advancedProperties->GetCurrentObject() : nullptr;
}

// Reads the tool from view 0 of the canvas. Without a canvas or without that view the result is
// -1, so callers need no null checks of their own.
int ZynPropertiesTab::ActiveTool() const
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    ZynModelSpaceView* view = canvas ? ZynCanvasWindows::ViewOf(canvas, 0) : nullptr;
    return view ? int(view->GetActiveTool()) : -1;
}

// Display units per metre. Multiply a stored length by it to show it, divide a shown length by it
// to store it: with a factor of 100, 2.5 m is shown as 250 and 250 is stored as 2.5.
double ZynPropertiesTab::DisplayFactor()
{
    return ZynUnitManager::MetresToDisplay();
}

// Holds the fourteen fields whose valueChanged slots call ApplyEditedValues. A new live-edit field
// must be added here too, or loading it from the record would start an edit.
QList<ZynDoubleSpinBox*> ZynPropertiesTab::FieldList() const
{
    return { ui->lineEditXPos, ui->lineEditYPos, ui->lineEditZPos, ui->lineEditXRot, ui->lineEditYRot,
        ui->lineEditZRot, ui->lengthSpinBox, ui->WidthSpinBox, ui->rearWidthSpinBox, ui->heightSpinBox,
        ui->depthSpinBox, ui->radiusSpinBox, ui->totalAngleSpinBox, ui->segmentLenSpinBox };
}

// Blocking is not counted: one call with false ends it, however many calls with true came before.
// LoadFieldsFromProperties ends with such a call, so a caller's own block does not outlast it.
void ZynPropertiesTab::BlockFieldSignals(bool block)
{
    for (ZynDoubleSpinBox* field : FieldList())
        field->blockSignals(block);
}

// Hiding also closes the free-draw, scale and rotate panels. Showing brings back only the
// properties panel; the others are opened by SetupForPrimitiveType, ShowFreeDrawPanel or
// ShowRotatePanel.
void ZynPropertiesTab::SetPropertiesPanelVisible(bool visible)
{
    if (visible) {
        ui->propertiesWidget->show();
        return;
    }
    ui->propertiesWidget->hide();
    ui->freeDrawWidget->hide();
    ui->ScaleWidget->hide();
    ui->RotateWidget->hide();
}

// Starts from a neutral layout with the dimension rows hidden, picks the panel for the active
// tool, then shows the rows that the type needs. Two cases return before step 6 and so leave the
// read-only state and the unit labels as they were: a system type under ZYN_TOOL_MOVE and a type
// the switch doesn't know.
void ZynPropertiesTab::SetupForPrimitiveType(ZYN_OBJECT_TYPE type, bool readOnly)
{
    // 1.
    for (QWidget* row : Widgets { ui->lengthWidget, ui->widthWidget, ui->heightWidget, ui->rearWidthWidget,
             ui->radiusWidget, ui->segmentWidget, ui->triTypeWidget, ui->totAngleWidget, ui->depthWidget })
        row->hide();
    ui->positionNrotation->show();
    // The free-draw case below may have disabled this group for an earlier object, so it is
    // enabled again here.
    ui->positionNrotation->setEnabled(true);
    ui->extrudeWidget->hide();
    ui->offsetWidget->hide();
    ui->freeDrawWidget->hide();
    ui->propertyImage->show();

    // 2.
    ui->widthLabel->setText(QStringLiteral("W"));
    // An earlier trapezoid may have left "W1" on the width label, so the default texts are set
    // again before the switch.
    ui->rearWidthLabel->setText(QStringLiteral("W2"));
    ui->depthlabel->setText(QStringLiteral("D"));
    // The record's type decides which fields LoadFieldsFromProperties fills, what InsertPrimitive
    // creates, which field ends the Tab order and what the sliders scale.
    m_properties->SetType(type);

    // 3.
    for (QWidget* widget : Widgets {
             ui->label_7, ui->label_8, ui->label_9, ui->lineEditXRot, ui->lineEditYRot, ui->lineEditZPos })
        widget->show();

    // 4.
    const int tool = ActiveTool();
    const bool system = type == ZYN_SYSTEM_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT;
    // ZYN_TOOL_ROTATE and ZYN_TOOL_MOVE each swap the properties panel for a panel of their own.
    // With any other tool the properties panel is shown, except for the two system types.
    if (tool == ZYN_TOOL_ROTATE) {
        ui->RotateWidget->show();
        ui->propertiesWidget->hide();
        ui->ScaleWidget->hide();
    } else if (tool == ZYN_TOOL_MOVE) {
        ui->ScaleWidget->show();
        ui->propertiesWidget->hide();
        ui->RotateWidget->hide();
    } else {
        ui->propertiesWidget->setVisible(!system);
        ui->RotateWidget->hide();
        ui->ScaleWidget->hide();
    }

    // 5.
    auto showPrimitive = [this](Widgets rows, const char* image) {
        for (QWidget* row : rows)
            row->show();
        ui->imageWidget->show();
        ui->xyzWidget->show();
        ui->propertyImage->setIcon(QIcon(QString::fromUtf8(image)));
        ui->propertyImage->setIconSize(QSize(75, 75));
    };
    // Rows were hidden in step 1, so each case only has to show its own.
    switch (type) {
    case ZYN_CUBOID:
        showPrimitive({ ui->depthWidget, ui->widthWidget, ui->heightWidget }, kBoxImage);
        break;
    case ZYN_CYLINDER:
        showPrimitive({ ui->heightWidget, ui->radiusWidget }, kCylinderImage);
        break;
    case ZYN_RECTANGLE:
        showPrimitive({ ui->widthWidget, ui->depthWidget }, kRectangleImage);
        break;
    case ZYN_HALF_OCTAGON:
        showPrimitive({ ui->widthWidget, ui->heightWidget }, kHalfOctagonImage);
        break;
    case ZYN_TRAPEZOID:
        showPrimitive(
            { ui->widthWidget, ui->heightWidget, ui->rearWidthWidget, ui->depthWidget }, kTrapezoidImage);
        // A trapezoid has two widths, so the plain "W" becomes "W1" beside "W2".
        ui->widthLabel->setText(QStringLiteral("W1"));
        ui->rearWidthLabel->setText(QStringLiteral("W2"));
        break;
    case ZYN_ELLIPSE:
        // An ellipse borrows the segment length and total angle rows for its two diameters: D1 is
        // kept as the record's width and D2 as its depth.
        showPrimitive({ ui->segmentWidget, ui->totAngleWidget }, kEllipseImage);
        ui->segmentLenlabel->setText(QStringLiteral("D1"));
        ui->totalAngleLabel->setText(QStringLiteral("D2"));
        break;
    // These types have no dimension rows here; only position and rotation are left to edit.
    case ZYN_MODIFIED_OBJECT:
    case ZYN_ANGULAR_EXTRUSION:
    case ZYN_LINEAR_EXTRUSION:
        ui->propertyImage->hide();
        ui->xyzWidget->hide();
        break;
    case ZYN_GROUP_OBJECT:
        ui->propertiesWidget->show();
        ShowFreeDrawPanel();
        break;
    case ZYN_SYSTEM_OBJECT:
    case ZYN_SYSTEM_GROUP_OBJECT:
        // The warning stands in for the scale panel's use: nothing more is set up, and
        // escKeyEnabled tells the listeners.
        if (tool == ZYN_TOOL_MOVE) {
            ShowWarning(QStringLiteral("Scaling for system object is not available"));
            emit escKeyEnabled();
            return;
        }
        break;
    case ZYN_FREE_DRAW:
        if (tool != ZYN_TOOL_MOVE && tool != ZYN_TOOL_ROTATE) {
            // While the shape is still being drawn, its position and rotation can't be typed in.
            if (tool == ZYN_TOOL_FREE_DRAW || tool == ZYN_TOOL_FREE_DRAWING)
                ui->positionNrotation->setEnabled(false);
            ui->propertiesWidget->show();
            ui->freeDrawWidget->show();
            ui->positionNrotation->show();
            ui->propertyImage->hide();
            ui->xyzWidget->hide();
        }
        ShowFreeDrawPanel();
        break;
    default:
        // A type without a layout of its own gets no properties panel, even if the tool step above
        // has just shown it.
        ui->propertiesWidget->hide();
        return;
    }

    // 6.
    for (ZynDoubleSpinBox* field :
        { ui->lineEditXPos, ui->lineEditYPos, ui->lineEditXRot, ui->lineEditYRot, ui->lineEditZRot })
        field->setReadOnly(readOnly);
    UpdateUnitLabels();
}

// Takes over the given values and announces them. What goes out is the panel's own record, not the
// caller's, so listeners get a pointer that the tab owns. Null is ignored. Unlike
// onObjectPropertiesUpdated, this leaves the row layout alone.
void ZynPropertiesTab::ApplyPrimitiveProperties(ZynPrimitiveProperties* properties)
{
    if (!properties)
        return;
    m_properties->SetType(properties->GetType());
    m_properties->CopyValues(*properties);
    LoadFieldsFromProperties();
    emit propertiesChanged(m_properties.get());
}

// Follows a change reported by the mapper, so it refreshes the layout and fields without emitting
// propertiesChanged. A section plane gets read-only position and rotation fields.
void ZynPropertiesTab::onObjectPropertiesUpdated(ZynPrimitiveProperties* properties, bool /*flag*/)
{
    if (!properties)
        return;
    m_properties->SetType(properties->GetType());
    m_properties->CopyValues(*properties);
    SetupForPrimitiveType(m_properties->GetType(), m_properties->IsSectionPlane());
    // SetupForPrimitiveType can return before its own refresh, so the fields are loaded here in
    // every case.
    LoadFieldsFromProperties();
}

// Copies the record into the fields, lengths converted to the display unit and angles as they are.
// Signals are blocked because a field's slot would run ApplyEditedValues, which reads back all the
// fields, and those not yet filled would overwrite the record with old values.
void ZynPropertiesTab::LoadFieldsFromProperties()
{
    BlockFieldSignals(true);
    const double f = DisplayFactor();
    const ZynPrimitiveProperties& p = *m_properties;
    ui->lineEditXPos->setValue(p.GetX() * f);
    ui->lineEditYPos->setValue(p.GetY() * f);
    ui->lineEditZPos->setValue(p.GetZ() * f);
    ui->lengthSpinBox->setValue(p.GetLength() * f);
    // An ellipse shows its width and depth in the two diameter fields. The ordinary width and
    // depth fields then keep what they last showed, so code that reads fields has to make the same
    // choice by type.
    if (p.GetType() == ZYN_ELLIPSE) {
        ui->segmentLenSpinBox->setValue(p.GetWidth() * f);
        ui->totalAngleSpinBox->setValue(p.GetDepth() * f);
    } else {
        ui->WidthSpinBox->setValue(p.GetWidth() * f);
        ui->depthSpinBox->setValue(p.GetDepth() * f);
    }
    ui->rearWidthSpinBox->setValue(p.GetRearWidth() * f);
    ui->heightSpinBox->setValue(p.GetHeight() * f);
    ui->radiusSpinBox->setValue(p.GetRadius() * f);
    ui->lineEditXRot->setValue(p.GetRotationX());
    ui->lineEditYRot->setValue(p.GetRotationY());
    ui->lineEditZRot->setValue(p.GetRotationZ());
    BlockFieldSignals(false);
}

// Writes the unit's name beside the fields, then reloads the values from the record. Since the
// record stays in metres, switching units back and forth does not pile up rounding errors. The
// extrusion and offset fields are only relabelled here; ConvertModifierFieldsToUnit rescales their
// values.
void ZynPropertiesTab::UpdateUnitLabels()
{
    const QString unit = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false);
    ui->label_10->setText(QStringLiteral("Position") + QStringLiteral(" (") + unit + QStringLiteral(")"));
    for (QLabel* label :
        { ui->lengthUnitLabel, ui->widthUnitLabel, ui->heightUnitLabel, ui->rearWidthUnitLabel,
            ui->segmentLengthUnitLabel, ui->depthUnitLabel, ui->radiusUnitLabel, ui->totalAngleUnitLabel,
            ui->extrudeAlongLenthLabel, ui->offsetXLabel, ui->offsetYLabel, ui->offsetZLabel,
            ui->extrudeRefPointXLabel, ui->extrudeRefPointYLabel, ui->extrudeRefPointZLabel })
        label->setText(unit);
    BlockFieldSignals(true);
    LoadFieldsFromProperties();
    BlockFieldSignals(false);
}

// Expects display units: with a factor of 100, an x of 250 is stored as 2.5. The call is ignored
// while ZYN_TOOL_FREE_DRAWING is active. Listeners are told before the fields are refreshed, so
// they must read the record they are handed and not the fields.
void ZynPropertiesTab::SetPosition(float x, float y, float z, bool notify)
{
    if (ActiveTool() == ZYN_TOOL_FREE_DRAWING)
        return;
    const double g = 1.0 / DisplayFactor();
    m_properties->SetX(float(x * g));
    m_properties->SetY(float(y * g));
    m_properties->SetZ(float(z * g));
    if (notify)
        emit propertiesChanged(m_properties.get());
    LoadFieldsFromProperties();
}

// Angles are stored as given, with no unit factor. As in SetPosition, the signal precedes the
// refresh of the fields.
void ZynPropertiesTab::SetRotation(float x, float y, float z, bool notify)
{
    m_properties->SetRotationX(x);
    m_properties->SetRotationY(y);
    m_properties->SetRotationZ(z);
    if (notify)
        emit propertiesChanged(m_properties.get());
    LoadFieldsFromProperties();
}

// Sizes come in display units. For an ellipse the first diameter is stored as width and the second
// as depth, and the width and depth arguments are ignored. The type argument makes only that
// choice; it does not set the record's type, by which LoadFieldsFromProperties later picks the
// fields, so the two should agree. Mind the argument order: depth comes before width, and the
// second diameter before the first.
void ZynPropertiesTab::SetDimensions(double depth, double width, double height, double radius,
    double rearWidth, double secondDiameter, double firstDiameter, ZYN_OBJECT_TYPE type, bool notify)
{
    const double g = 1.0 / DisplayFactor();
    const bool ellipse = type == ZYN_ELLIPSE;
    m_properties->SetWidth(float((ellipse ? firstDiameter : width) * g));
    m_properties->SetDepth(float((ellipse ? secondDiameter : depth) * g));
    m_properties->SetHeight(float(height * g));
    m_properties->SetRadius(float(radius * g));
    m_properties->SetRearWidth(float(rearWidth * g));
    if (notify)
        emit propertiesChanged(m_properties.get());
    LoadFieldsFromProperties();
}

void ZynPropertiesTab::ApplyEditedValues()
{
    ZynGuardedCall("ZynPropertiesTab::ApplyEditedValues", [this] { ApplyEditedValuesUnguarded(); });
}

// Reads all the fields into the record, whichever one changed, and tries the result on the current
// object. Within the limits, the object gets its old values back and propertiesChanged carries the
// new ones; outside them, a warning appears and the earlier values return to the fields.
void ZynPropertiesTab::ApplyEditedValuesUnguarded()
{
    // 1.
    ZynObject* object = CurrentObject();
    // Without an object there is nothing to edit. The typed values simply stay in the fields,
    // where InsertPrimitive picks them up.
    if (!object || !object->GetProperties())
        return;
    const ZYN_OBJECT_TYPE type = object->GetObjectType();

    // 2.
    ZynPrimitiveProperties backup(*m_properties);
    // The copy is taken before any field is read, so it still holds the values from before this
    // edit.
    backup.SetType(type);

    // 3.
    const double g = 1.0 / DisplayFactor();
    // Lengths go back to metres: 250 in a field with a factor of 100 becomes 2.5. The rotations
    // further down are stored unscaled.
    ZynPrimitiveProperties& p = *m_properties;
    p.SetHeight(float(ui->heightSpinBox->value() * g));
    if (type == ZYN_ELLIPSE) {
        p.SetWidth(float(ui->segmentLenSpinBox->value() * g));
        p.SetDepth(float(ui->totalAngleSpinBox->value() * g));
    } else {
        p.SetWidth(float(ui->WidthSpinBox->value() * g));
        p.SetDepth(float(ui->depthSpinBox->value() * g));
    }
    p.SetLength(float(ui->lengthSpinBox->value() * g));
    p.SetRearWidth(float(ui->rearWidthSpinBox->value() * g));
    p.SetRadius(float(ui->radiusSpinBox->value() * g));
    p.SetX(float(ui->lineEditXPos->value() * g));
    p.SetY(float(ui->lineEditYPos->value() * g));
    p.SetZ(float(ui->lineEditZPos->value() * g));
    p.SetRotationX(float(ui->lineEditXRot->value()));
    p.SetRotationY(float(ui->lineEditYRot->value()));
    p.SetRotationZ(float(ui->lineEditZRot->value()));

    // 4.
    const ZynPrimitiveProperties previous(*object->GetProperties());
    // The limit check takes no arguments and judges the object itself, so the object has to carry
    // the new values for the moment.
    object->GetProperties()->CopyValues(p);

    // 5.
    if (object->IsPositionWithinLimits()) {
        // The project applies the edit and records it for undo from the
        // object's values before it.
        object->GetProperties()->CopyValues(previous);
        emit propertiesChanged(m_properties.get());
        // Runs after the signal, when directly connected listeners have already dealt with the
        // edit.
        RemovePressureMaps(object);
        if (m_advancedProperties)
            m_advancedProperties->RenderPreview();
        return;
    }

    // 6.
    ShowWarning(QStringLiteral("The selected value would exceed the defined boundaries. Please choose a "
                               "different value or extend the axis limits within the Project Settings."),
        QStringLiteral("Object out of bounds"));
    // The record must be restored before the fields are loaded from it. That load blocks signals,
    // so putting the old numbers back neither starts another edit nor repeats the warning.
    m_properties->CopyValues(backup);
    object->GetProperties()->CopyValues(backup);
    LoadFieldsFromProperties();
}

// Chooses how to drop an edited object's pressure maps. A group holding a system object only emits
// clearPressureMap, and only if a member's state flag is set. Any other object goes through the
// canvas and is skipped if there is no canvas or the object has no prediction face.
void ZynPropertiesTab::RemovePressureMaps(ZynObject* object)
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    // Null for anything but a group, and also if the cast fails; such an object is then treated as
    // a single one.
    auto* group
        = object->GetObjectType() == ZYN_GROUP_OBJECT ? dynamic_cast<ZynObjectAssembly*>(object) : nullptr;
    if (group && group->ContainsSystemObject()) {
        if (group->AnyMemberStateFlag())
            emit clearPressureMap();
        return;
    }
    if (!canvas || !object->HasPredictionFace())
        return;
    if (group) {
        QStringList ids;
        for (const QString& id : group->GetMemberIds())
            ids.append(id);
        // The group's own id goes in with those of its members, so one canvas call covers them
        // all.
        ids.append(group->GetGUID());
        canvas->RemovePressureMaps(ids);
    } else {
        canvas->RemovePressureMap(object->GetGUID());
    }
}

void ZynPropertiesTab::onApplyPrimitiveClicked()
{
    ZynGuardedCall("ZynPropertiesTab::onApplyPrimitiveClicked", [this] { InsertPrimitive(); });
}

// Builds a new object from what the fields show and hands it to the active project. The object
// type comes from the panel record, as last set there, and the values come straight from the
// fields, since ApplyEditedValues leaves the record alone when no object is current.
void ZynPropertiesTab::InsertPrimitive()
{
    // 1. Position in metres; the sizes stay in the display unit, which the
    // project converts when it applies the dimension record.
    const double g = 1.0 / DisplayFactor();
    const double position[3]
        = { ui->lineEditXPos->value() * g, ui->lineEditYPos->value() * g, ui->lineEditZPos->value() * g };
    const double rotation[3]
        = { ui->lineEditXRot->value(), ui->lineEditYRot->value(), ui->lineEditZRot->value() };
    const ZYN_OBJECT_TYPE type = m_properties->GetType();
    ZynPrimitiveProperties dimensions;
    dimensions.SetType(type);
    // Same choice as in LoadFieldsFromProperties: an ellipse has its diameters in the two borrowed
    // fields.
    if (type == ZYN_ELLIPSE) {
        dimensions.SetWidth(float(ui->segmentLenSpinBox->value()));
        dimensions.SetDepth(float(ui->totalAngleSpinBox->value()));
    } else {
        dimensions.SetWidth(float(ui->WidthSpinBox->value()));
        dimensions.SetDepth(float(ui->depthSpinBox->value()));
    }
    dimensions.SetHeight(float(ui->heightSpinBox->value()));
    dimensions.SetRadius(float(ui->radiusSpinBox->value()));
    dimensions.SetRearWidth(float(ui->rearWidthSpinBox->value()));

    // 2.
    int code = 0;
    // The position is checked before the project is involved, so a refusal here leaves the scene
    // as it was.
    if (!ZynModelViewAxisLimits::GetInstance()->CountAxesInsideLimits(position, code)) {
        ShowWarning(QStringLiteral("Primitives cannot be inserted outside Model View Axis Limits"));
        return;
    }

    // 3.
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project)
        return;
    // The request points at the local dimension record, so it must not be used after this function
    // returns.
    ZynAddObjectRequest request;
    request.type = type;
    request.x = position[0];
    request.y = position[1];
    request.z = position[2];
    request.rotation = rotation;
    request.dimensions = &dimensions;
    request.applyRotationAndDimensions = true;
    // The project names the object ("Rectangle 1", ...) once it accepts it: a
    // nameless object would share the empty key of the geometry map with every
    // other one.
    request.defaultName = true;
    const ZynAddObjectResult result = project->AddObject(request);

    // 4. A refused insert (locked or drawing layer, hidden layer declined)
    // selects nothing.
    if (!result.success)
        return;
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
    emit selectObject();
    // Loaded last, so the fields show the record as the listeners of selectObject have left it.
    LoadFieldsFromProperties();
}

// Opens the properties and free-draw panels together for the current object; with no object the
// panels stay as they are. The free-draw apply button appears only for a multilevel visual aid,
// which also loses its X and Y rotation fields.
void ZynPropertiesTab::ShowFreeDrawPanel()
{
    ZynObject* object = CurrentObject();
    if (!object)
        return;
    const bool visualAid = object->IsMultilevelVisualAid();
    ui->propertiesWidget->show();
    ui->applyPrimitive->hide();
    ui->positionNrotation->show();
    ui->freeDrawWidget->show();
    ui->applyFreeDraw->setVisible(visualAid);
    UpdateRotationFields(visualAid);
}

// A visual aid keeps the Z rotation, as only the X and Y fields are hidden. The other branch shows
// them again, because the same widgets serve the next object.
void ZynPropertiesTab::UpdateRotationFields(bool visualAid)
{
    if (visualAid) {
        for (QWidget* widget : Widgets { ui->label_7, ui->label_8, ui->lineEditXRot, ui->lineEditYRot })
            widget->hide();
        return;
    }
    for (QWidget* widget : Widgets {
             ui->label_7, ui->label_8, ui->label_9, ui->lineEditXRot, ui->lineEditYRot, ui->lineEditZPos })
        widget->show();
}

// Makes Tab in the last field of a section return to that section's start. The first Tab press
// sets the section's flag. The properties section then jumps at the release of that same key, the
// other three at the next press. For instance, Tab in extrudeRefPointYValue sets m_angularWrap,
// and a second press moves to angleSpinBox, which isn't watched, so its key release can't set the
// flag again.
bool ZynPropertiesTab::eventFilter(QObject* watched, QEvent* event)
{
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // The cast is reached only for key events, thanks to the short circuit. Shift+Tab arrives as
    // Key_Backtab and therefore keeps its normal backward step.
    if (!keyEvent || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Tab)
        return QWidget::eventFilter(watched, event);

    struct Section
    {
        // A reference, so that clearing it in the loop below clears the member itself.
        bool& flag;
        QWidget* first;
    };
    const Section pressSections[] = { { m_angularWrap, ui->angleSpinBox },
        { m_linearWrap, ui->extrudeAlongLenthLineEdit }, { m_offsetWrap, ui->offsetXLineEdit } };
    // 1. The other three sections wrap at the next press.
    if (event->type() == QEvent::KeyPress) {
        for (const Section& section : pressSections) {
            if (section.flag) {
                // Cleared before the jump, so that one wrap is done only once.
                section.flag = false;
                section.first->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    // 2. The properties section wraps at the release.
    if (m_propertiesWrap) {
        m_propertiesWrap = false;
        ui->propertiesWidget->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // 3.
    const ZYN_OBJECT_TYPE type = m_properties->GetType();
    // The height field ends the section whenever it has the focus. Types that don't show it end
    // elsewhere: a rectangle at its width, an ellipse at its second diameter, groups and modified
    // objects at the Z rotation.
    const bool propertiesLast = watched == ui->heightSpinBox
        || (type == ZYN_RECTANGLE && watched == ui->WidthSpinBox)
        || (type == ZYN_ELLIPSE && watched == ui->totalAngleSpinBox)
        || ((type == ZYN_GROUP_OBJECT || IsModifiedObjectType(type)) && watched == ui->lineEditZRot);
    bool* flag = propertiesLast                      ? &m_propertiesWrap
        : watched == ui->extrudeRefPointYValue       ? &m_angularWrap
        : watched == ui->extrudeAlongAzimuthLineEdit ? &m_linearWrap
        : watched == ui->offsetZLineEdit             ? &m_offsetWrap
                                                     : nullptr;
    if (!flag)
        return QWidget::eventFilter(watched, event);
    *flag = true;
    // Reporting the event as handled keeps Qt from moving the focus to the next widget in its own
    // order.
    return true;
}

// Sets both the enabled fields and the type in the record, 1 for angular and 0 for linear. The
// radio button's slot changes only the fields; ApplyExtrusion writes the type when the extrusion
// is applied.
void ZynPropertiesTab::SetExtrusionKind(bool angular)
{
    SetExtrusionGroupsEnabled(angular);
    m_extrudeProperties->SetExtrusionType(angular ? 1 : 0);
}

// The two sets of fields are exact opposites, so one of them is enabled at any time and the other
// is not.
void ZynPropertiesTab::SetExtrusionGroupsEnabled(bool angular)
{
    for (QWidget* widget : Widgets { ui->label_12, ui->angleSpinBox, ui->extrudeAngleLabel, ui->label_30,
             ui->extrudeRefPointXValue, ui->extrudeRefPointXLabel, ui->label_26, ui->extrudeRefPointYValue,
             ui->extrudeRefPointYLabel, ui->label_31, ui->extrudeRefPointZValue, ui->extrudeRefPointZLabel })
        widget->setEnabled(angular);
    for (QWidget* widget : Widgets { ui->label_15, ui->extrudeAlongLenthLineEdit, ui->extrudeAlongLenthLabel,
             ui->label_13, ui->extrudeAlongZenithalLineEdit, ui->extrudeAlongZenithalLabel, ui->label_17,
             ui->extrudeAlongAzimuthLineEdit, ui->extrudeAlongAzimuthLabel })
        widget->setEnabled(!angular);
}

// The fourteen live-edit fields.
void ZynPropertiesTab::on_lineEditXPos_valueChanged(double)
{
    ApplyEditedValues();
}
void ZynPropertiesTab::on_lineEditYPos_valueChanged(double)
{
    ApplyEditedValues();
}
void ZynPropertiesTab::on_lineEditZPos_valueChanged(double)
{
    ApplyEditedValues();
}
void ZynPropertiesTab::on_lineEditXRot_valueChanged(double)
{
    ApplyEditedValues();
}
void ZynPropertiesTab::on_lineEditYRot_valueChanged(double)
{
    ApplyEditedValues();
}
void ZynPropertiesTab::on_lineEditZRot_valueChanged(double)
{
    ApplyEditedValues();
}
void ZynPropertiesTab::on_WidthSpinBox_valueChanged(double)
{
    ApplyEditedValues();
}
void ZynPropertiesTab::on_lengthSpinBox_valueChanged(double)
{
    ApplyEditedValues();
}
void ZynPropertiesTab::on_heightSpinBox_valueChanged(double)
{
    ApplyEditedValues();
}
void ZynPropertiesTab::on_depthSpinBox_valueChanged(double)
{
    ApplyEditedValues();
}
void ZynPropertiesTab::on_radiusSpinBox_valueChanged(double)
{
    ApplyEditedValues();
}
void ZynPropertiesTab::on_totalAngleSpinBox_valueChanged(double)
{
    ApplyEditedValues();
}
void ZynPropertiesTab::on_rearWidthSpinBox_valueChanged(double)
{
    ApplyEditedValues();
}
void ZynPropertiesTab::on_segmentLenSpinBox_valueChanged(double)
{
    ApplyEditedValues();
}

// Free-draw points table, extrusion, offset and scale.

// Extrusion and offset.
void ZynPropertiesTab::on_extrudeAlongLenthLineEdit_valueChanged(double value)
{
    // Kept in metres, unlike the angles in the slots below, which are stored as shown.
    // ApplyExtrusion later takes the length and angles from the record, not from the fields.
    m_extrudeProperties->SetLength(value / DisplayFactor());
}

void ZynPropertiesTab::on_extrudeAlongZenithalLineEdit_valueChanged(double value)
{
    m_extrudeProperties->SetZenithalAngle(value);
}

void ZynPropertiesTab::on_extrudeAlongAzimuthLineEdit_valueChanged(double value)
{
    m_extrudeProperties->SetAzimuthAngle(value);
}

void ZynPropertiesTab::on_angleSpinBox_valueChanged(double value)
{
    m_extrudeProperties->SetAngle(value);
}

void ZynPropertiesTab::on_angularExtrusionRB_toggled(bool checked)
{
    SetExtrusionGroupsEnabled(checked);
}

void ZynPropertiesTab::onLinearExtrudeRBToggled(bool checked)
{
    SetExtrusionGroupsEnabled(!checked);
}

// This slot and the next write the same flag from opposite sides. on_applyOffset_clicked sets it
// once more from the ObjectUCS button, so that button's state is what finally counts.
void ZynPropertiesTab::on_ModelViewUCS_clicked(bool checked)
{
    m_offsetProperties->SetUseObjectAxes(!checked);
}

void ZynPropertiesTab::on_ObjectUCS_clicked(bool checked)
{
    m_offsetProperties->SetUseObjectAxes(checked);
}

void ZynPropertiesTab::on_applyExtrude_clicked()
{
    ZynGuardedCall("ZynPropertiesTab::on_applyExtrude_clicked", [this] { ApplyExtrusion(); });
}

// Checks the chosen kind of extrusion, completes the record and sends it out. A refusal shows a
// warning and emits nothing. modExtrudePropsUpdated must come before applyExtrude, so that
// listeners have the record before they are told to use it.
void ZynPropertiesTab::ApplyExtrusion()
{
    ZynExtrudeModifierProperties& record = *m_extrudeProperties;
    if (ui->angularExtrusionRB->isChecked()) {
        // A tolerant comparison, since the angle is a floating-point value that may be only nearly
        // zero. The angle reached the record through its field's own slot.
        if (ZynCommonUtils::IsEqual(record.GetAngle(), 0.0)) {
            ShowWarning(QStringLiteral("Extrusion sweep angle cannot be zero"));
            return;
        }
        record.SetExtrusionType(1);
        const double g = 1.0 / DisplayFactor();
        // The reference point is converted only now, as its fields have no slot here that stores
        // them.
        const double point[3] = { ui->extrudeRefPointXValue->value() * g,
            ui->extrudeRefPointYValue->value() * g, ui->extrudeRefPointZValue->value() * g };
        int code = 0;
        if (!ZynModelViewAxisLimits::GetInstance()->CountAxesInsideLimits(point, code)) {
            ShowWarning(QStringLiteral("Modified object is outside Model View Axis Limits"),
                QStringLiteral("Angular Extrusion error"));
            // Code 6: X and Z inside, only Y outside.
            (code == 6 ? ui->extrudeRefPointYValue : ui->extrudeRefPointXValue)
                ->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Stored only after the limit check, so a refused point never replaces the last accepted
        // one.
        record.SetRotationPoint(point);
        emit modExtrudePropsUpdated(m_extrudeProperties.get());
        emit applyExtrude();
        return;
    }

    if (ZynCommonUtils::IsEqual(record.GetLength(), 0.0)) {
        ShowWarning(QStringLiteral("Extrusion length cannot be zero"));
        return;
    }
    // The combo box entries must read exactly like these three strings. With any other text the
    // record keeps the axis it had before.
    const QString axis = ui->linearExtrudeRB->currentText();
    if (axis == QLatin1String("X_Axis"))
        record.SetAxis(0);
    else if (axis == QLatin1String("Y_Axis"))
        record.SetAxis(1);
    else if (axis == QLatin1String("Z_Axis"))
        record.SetAxis(2);
    record.SetExtrusionType(0);
    emit modExtrudePropsUpdated(m_extrudeProperties.get());
    emit applyExtrude();
}

// Reads all the offset fields at once, since no slot keeps the record up to date while they are
// typed. The record is sent out before applyOffset, the same order as for extrusion.
void ZynPropertiesTab::on_applyOffset_clicked()
{
    const double g = 1.0 / DisplayFactor();
    m_offsetProperties->SetOffsetX(ui->offsetXLineEdit->value() * g);
    m_offsetProperties->SetOffsetY(ui->offsetYLineEdit->value() * g);
    m_offsetProperties->SetOffsetZ(ui->offsetZLineEdit->value() * g);
    m_offsetProperties->SetUseObjectAxes(ui->ObjectUCS->isChecked());
    emit modOffsetPropsUpdated(m_offsetProperties.get());
    emit applyOffset();
}

// Rescales the extrusion and offset lengths after a change of unit; they have no record in metres
// to reload from. Call it once the unit manager has the new unit, because the length field's slot
// divides by the new factor. A second call with the unit unchanged converts from the unit to
// itself.
void ZynPropertiesTab::ConvertModifierFieldsToUnit()
{
    const QString current = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, true);
    const double k = ZynUnitManager::GetUnitFactor(m_storedUnit, current, ZYN_UNIT_DISTANCE);
    m_storedUnit = current;
    // The length field's own slot stores the rescaled length in metres again.
    for (ZynDoubleSpinBox* field :
        { ui->extrudeAlongLenthLineEdit, ui->extrudeRefPointXValue, ui->extrudeRefPointYValue,
            ui->extrudeRefPointZValue, ui->offsetXLineEdit, ui->offsetYLineEdit, ui->offsetZLineEdit })
        field->setValue(field->value() * k);
}

// Scale and rotate panels.
double ZynPropertiesTab::SliderScaleFactor(int value)
{
    // Shrinking is finer than growing: -50 gives 0.5, while 5 already gives 1.5 and 10 gives 2.0.
    // Both formulas give 1.0 at 0, so there is no jump in the middle.
    return value <= 0 ? 1.0 + value / 100.0 : 1.0 + value / 10.0;
}

void ZynPropertiesTab::ScaleAlongX(int value)
{
    ScaleAlong(0, value);
}

void ZynPropertiesTab::ScaleAlongY(int value)
{
    ScaleAlong(1, value);
}

void ZynPropertiesTab::ScaleAlongZ(int value)
{
    ScaleAlong(2, value);
}

// Multiplies the stored base size by the slider's factor and writes the product into the matching
// field. Starting from the base and not from the current field keeps slider moves from
// compounding: with a base of 200, slider value 5 gives 300, and going back to 0 gives 200 again.
// PrepareScalePanel or the SetScaleBase methods must have set the bases first.
void ZynPropertiesTab::ScaleAlong(int axis, int value)
{
    const double k = SliderScaleFactor(value);
    // Each write raises the field's change signal, which applies it live.
    const auto write = [k](ZynDoubleSpinBox* field, double base) { field->setValue(base * k); };
    switch (m_properties->GetType()) {
    case ZYN_CUBOID:
    case ZYN_MODIFIED_OBJECT:
    case ZYN_GROUP_OBJECT:
    case ZYN_ANGULAR_EXTRUSION:
    case ZYN_LINEAR_EXTRUSION:
    case ZYN_RECTANGLE:
    case ZYN_TRAPEZOID:
        // Axis 0 drives the depth, axis 1 the width and axis 2 the height. A trapezoid's two
        // widths change together, which keeps their ratio, and a rectangle ignores axis 2 because
        // it has no height.
        if (axis == 0) {
            write(ui->depthSpinBox, m_scaleBaseDepth);
        } else if (axis == 1) {
            write(ui->WidthSpinBox, m_scaleBaseWidth);
            if (m_properties->GetType() == ZYN_TRAPEZOID)
                write(ui->rearWidthSpinBox, m_scaleBaseRearWidth);
        } else if (m_properties->GetType() != ZYN_RECTANGLE) {
            write(ui->heightSpinBox, m_scaleBaseHeight);
        }
        break;
    case ZYN_CYLINDER:
        // X and Y both drive the one radius, so the cross-section stays round.
        if (axis == 2)
            write(ui->heightSpinBox, m_scaleBaseHeight);
        else
            write(ui->radiusSpinBox, m_scaleBaseRadius);
        break;
    case ZYN_HALF_OCTAGON:
        // X and Y both drive the width; the type shows no separate depth field.
        if (axis == 2)
            write(ui->heightSpinBox, m_scaleBaseHeight);
        else
            write(ui->WidthSpinBox, m_scaleBaseWidth);
        break;
    case ZYN_ELLIPSE:
        if (axis == 0)
            write(ui->segmentLenSpinBox, m_scaleBaseFirstDiameter);
        else if (axis == 1)
            write(ui->totalAngleSpinBox, m_scaleBaseSecondDiameter);
        break;
    case ZYN_FREE_DRAW:
        // Either flat axis scales the whole points table by the same factor, and Z does nothing.
        if (axis != 2)
            ScaleFreeDrawPoints(k);
        break;
    default:
        break;
    }
}

void ZynPropertiesTab::onScaleSliderXChanged(int value)
{
    OnScaleSliderChanged(0, value);
}

void ZynPropertiesTab::onScaleSliderYChanged(int value)
{
    OnScaleSliderChanged(1, value);
}

void ZynPropertiesTab::onScaleSliderZChanged(int value)
{
    OnScaleSliderChanged(2, value);
}

// Scales along the moved axis, records the movement, and then, when scaling is uniform, applies
// the same value to the other two axes and moves their sliders along.
void ZynPropertiesTab::OnScaleSliderChanged(int axis, int value)
{
    // 1.
    ScaleAlong(axis, value);
    // 2.
    SliderTrack& track = m_sliderTracks[axis];
    // The old position must be saved before the new one overwrites it. A track follows one slider,
    // while the three members below follow whichever slider moved last.
    track.previous = track.current;
    track.current = value;
    track.delta = value - track.previous;
    // 3.
    m_previousLastSliderValue = m_lastSliderValue;
    m_lastSliderValue = value;
    m_commonSliderDelta = value - m_previousLastSliderValue;
    // 4. Proportional scaling, and modified objects and groups, which always
    // scale uniformly: the other two axes follow.
    const ZYN_OBJECT_TYPE type = m_properties->GetType();
    const bool uniform = type == ZYN_MODIFIED_OBJECT || type == ZYN_GROUP_OBJECT
        || type == ZYN_ANGULAR_EXTRUSION || type == ZYN_LINEAR_EXTRUSION;
    if (!m_proportionalScale && !uniform)
        return;
    QSlider* sliders[3] = { ui->ScaleSliderX, ui->ScaleSliderY, ui->ScaleSliderZ };
    const int others[2] = { (axis + 1) % 3, (axis + 2) % 3 };
    // A free draw's table already scaled as a whole; scaling it again would
    // apply it twice.
    if (type != ZYN_FREE_DRAW) {
        for (int other : others)
            ScaleAlong(other, value);
    }
    int step = m_commonSliderDelta;
    if (m_proportionalScale) {
        // If both other sliders stand where the last moved one stood, all three have been moving
        // as one, and the shared step applies. With all at 5 and Y dragged to 8, the step is 3 and
        // X and Z follow to 8. Otherwise they move by the dragged slider's own last step.
        const bool together = sliders[others[0]]->value() == m_previousLastSliderValue
            && sliders[others[1]]->value() == m_previousLastSliderValue;
        step = together ? m_commonSliderDelta : track.delta;
    }
    for (int other : others) {
        // Without the blocker, moving these sliders would call this method again for each of them,
        // and each call would move the others in turn.
        const QSignalBlocker blocker(sliders[other]);
        sliders[other]->setValue(sliders[other]->value() + step);
    }
}

// Makes the next slider move count from 0. It leaves the sliders' positions and the bases alone.
void ZynPropertiesTab::ResetScaleBookkeeping()
{
    for (SliderTrack& track : m_sliderTracks)
        track = SliderTrack();
    m_lastSliderValue = m_previousLastSliderValue = m_commonSliderDelta = 0;
}

void ZynPropertiesTab::SetScaleZVisible(bool visible)
{
    for (QWidget* widget : Widgets {
             ui->ScaleSliderZ, ui->ZAxisTitle_2, ui->xAxisLabel_16, ui->xAxisLabel_17, ui->xAxisLabel_18 })
        widget->setVisible(visible);
}

// isHidden tells only whether the row itself was hidden. isVisible would also be false whenever
// the surrounding panel is closed.
bool ZynPropertiesTab::IsScaleZRowVisible() const
{
    return !ui->ScaleSliderZ->isHidden();
}

void ZynPropertiesTab::SetFreeDrawPointButtonsEnabled(bool enabled)
{
    ui->insertElementGeometry->setEnabled(enabled);
    ui->deleteElementGeometry->setEnabled(enabled);
}

void ZynPropertiesTab::PrepareScalePanel()
{
    // 1.
    emit selectedObject();
    PrepareScalePanel(CurrentObject());
}

// Takes the object's present size as the new base and puts the sliders back to 0, where the factor
// is 1.0. Null and types without a scale layout change nothing.
void ZynPropertiesTab::PrepareScalePanel(ZynObject* object)
{
    // 2.
    if (!object)
        return;
    const double f = DisplayFactor();
    // The panel record is the current object's; another object brings its own.
    const ZynPrimitiveProperties& p
        = object == CurrentObject() || !object->GetProperties() ? *m_properties : *object->GetProperties();
    // 3. Bases come from the record at full precision, not from the rounded fields.
    const auto resetSliders = [this](bool withZ) {
        for (QSlider* slider : { ui->ScaleSliderX, ui->ScaleSliderY, ui->ScaleSliderZ }) {
            if (slider == ui->ScaleSliderZ && !withZ)
                continue;
            // Setting a slider to 0 would otherwise run the scaling handler while the bases still
            // belong to the object before.
            const QSignalBlocker blocker(slider);
            slider->setValue(0);
        }
    };
    switch (object->GetObjectType()) {
    case ZYN_CUBOID:
    case ZYN_MODIFIED_OBJECT:
    case ZYN_GROUP_OBJECT:
    case ZYN_ANGULAR_EXTRUSION:
    case ZYN_LINEAR_EXTRUSION:
    case ZYN_TRAPEZOID:
        resetSliders(true);
        // Bases are kept in display units because ScaleAlong writes its products straight into the
        // fields.
        m_scaleBaseDepth = p.GetDepth() * f;
        m_scaleBaseWidth = p.GetWidth() * f;
        m_scaleBaseHeight = p.GetHeight() * f;
        if (object->GetObjectType() == ZYN_TRAPEZOID)
            m_scaleBaseRearWidth = p.GetRearWidth() * f;
        SetScaleZVisible(true);
        break;
    case ZYN_CYLINDER:
        resetSliders(true);
        m_scaleBaseRadius = p.GetRadius() * f;
        m_scaleBaseHeight = p.GetHeight() * f;
        SetScaleZVisible(true);
        break;
    case ZYN_HALF_OCTAGON:
        resetSliders(true);
        // One width serves both flat axes, so the depth base gets the same value.
        m_scaleBaseDepth = m_scaleBaseWidth = p.GetWidth() * f;
        m_scaleBaseHeight = p.GetHeight() * f;
        SetScaleZVisible(true);
        break;
    case ZYN_RECTANGLE:
        resetSliders(false);
        m_scaleBaseDepth = p.GetDepth() * f;
        m_scaleBaseWidth = p.GetWidth() * f;
        SetScaleZVisible(false);
        break;
    case ZYN_ELLIPSE:
        resetSliders(false);
        // The second diameter is taken as shown (display unit).
        m_scaleBaseFirstDiameter = p.GetWidth() * f;
        m_scaleBaseSecondDiameter = ui->totalAngleSpinBox->value();
        SetScaleZVisible(false);
        break;
    case ZYN_FREE_DRAW:
        resetSliders(false);
        m_scaleBasePoints.clear();
        // The points lie in one flat list, three numbers to a row: row 2 starts at index 6.
        for (int row = 0; row < GetFreeDrawRowCount(); ++row) {
            double point[3] = { 0.0, 0.0, 0.0 };
            GetFreeDrawPoint(row, point);
            for (double value : point)
                m_scaleBasePoints.append(float(value));
        }
        SetScaleZVisible(false);
        break;
    default:
        return;
    }
    // The sliders were reset with their signals blocked, so the handler didn't notice. Were the
    // last value still 7, a move to 2 would count as a step of -5 instead of 2.
    ResetScaleBookkeeping();
}

// Like the other SetScaleBase methods, this replaces one base, given in display units, and
// restarts the step counting without touching the sliders or the fields.
void ZynPropertiesTab::SetScaleBaseDepth(double value)
{
    m_scaleBaseDepth = value;
    ResetScaleBookkeeping();
}

void ZynPropertiesTab::SetScaleBaseWidth(double value)
{
    m_scaleBaseWidth = value;
    ResetScaleBookkeeping();
}

void ZynPropertiesTab::SetScaleBaseHeight(double value)
{
    m_scaleBaseHeight = value;
    ResetScaleBookkeeping();
}

void ZynPropertiesTab::SetScaleBaseSecondDiameter(double value)
{
    m_scaleBaseSecondDiameter = value;
    ResetScaleBookkeeping();
}

void ZynPropertiesTab::SetScaleBaseFirstDiameter(double value)
{
    m_scaleBaseFirstDiameter = value;
    ResetScaleBookkeeping();
}

void ZynPropertiesTab::SetScaleBaseRadius(double value)
{
    m_scaleBaseRadius = value;
    ResetScaleBookkeeping();
}

void ZynPropertiesTab::SetScaleBaseRearWidth(double value)
{
    m_scaleBaseRearWidth = value;
    ResetScaleBookkeeping();
}

// The list must have the layout that PrepareScalePanel builds, three numbers for each point.
void ZynPropertiesTab::SetScaleBasePoints(const QList<float>& points)
{
    m_scaleBasePoints = points;
    ResetScaleBookkeeping();
}

void ZynPropertiesTab::SetProportionalScaling(bool proportional)
{
    // Takes effect at the next slider move; sliders that stand apart are not brought together
    // here. Modified objects and groups scale uniformly whatever this flag says.
    m_proportionalScale = proportional;
}

// Closes the other panels before opening the rotate panel, then resets it so that it doesn't start
// with what was left from its last use.
void ZynPropertiesTab::ShowRotatePanel()
{
    ui->propertiesWidget->hide();
    ui->freeDrawWidget->hide();
    ui->ScaleWidget->hide();
    ui->RotateWidget->show();
    ui->RotateWidget->ResetPanel();
}
