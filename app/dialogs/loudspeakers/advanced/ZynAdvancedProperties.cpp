// Construction, showing an object, its fields, renaming, layers, the preview
// and keyboard handling of the advanced properties panel.
#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "dialogs/loudspeakers/advanced/ZynAdvancedPropertiesSupport.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynModifiedObject.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectFactory.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynShapeUtils.h"
#include "model/scene/vtk/ZynActor.h"
#include "panels/ZynPropertiesTab.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "view3d/windows/ZynModelSpaceWidget.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynTableView.h"

#include "ui_ZynAdvancedProperties.h"
#include "ui_ZynAdvancedPropertiesSwitch.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <TopoDS_Shape.hxx>

#include <vtkDataSet.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <limits>

using namespace ZynAdvancedPropertiesSupport;

namespace {

// True for a group that is not geometry only; LoadPrimitive then leaves the copy's faces out of
// the preview. Null and any other object type give false.
bool IsGroupHoldingSystem(ZynObject* object)
{
    auto* group = object && object->GetObjectType() == ZYN_GROUP_OBJECT
        ? dynamic_cast<ZynObjectAssembly*>(object)
        : nullptr;
    return group && !group->IsGeometryOnly();
}

// Reads the object without a null check, so the caller must pass a real one; BuildPreviewCopy
// passes group members.
bool IsOpenFreeDraw(const ZynObject* object)
{
    return object->GetObjectType() == ZYN_FREE_DRAW && !object->IsClosed();
}

} // namespace

// Both forms are set up on this one window, then the helpers move the switch form's blocks across,
// wire the fields and fetch the shared preview view. No object is shown until LoadPrimitive is
// called.
ZynAdvancedProperties::ZynAdvancedProperties(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::ZynAdvancedProperties>())
    , m_switchUi(std::make_unique<Ui::ZynAdvancedPropertiesSwitch>())
{
    // Set before the forms, because setupUi gives the window a name only when it has none;
    // otherwise the switch form's name would stick.
    setObjectName(QStringLiteral("ZynAdvancedProperties"));
    // The switch form first; the main form's central widget replaces its own.
    m_switchUi->setupUi(this);
    // QMainWindow schedules the switch form's central widget for deletion when this one takes its
    // place. The blocks still needed from it must therefore get a new parent in AdoptSwitchBlocks
    // before the event loop runs again.
    ui->setupUi(this);
    AdoptSwitchBlocks();
    ConnectFields();
    SetUpPointTable();
    TakePreviewView();

    ui->centralwidget->setProperty("name", QStringLiteral("CentralWidget"));
    ui->centralwidget->setMouseTracking(true);
    // The filter on the central widget lets eventFilter see the pointer enter the form and emit
    // enableToolsForOS.
    ui->centralwidget->installEventFilter(this);
    for (QObject* watched : std::initializer_list<QObject*> { ui->dimensionSpinbox2, ui->dimensionSpinbox1,
             ui->dimensionSpinbox4, ui->toe, ui->objectName, m_switchUi->freeDrawGeometryTable })
        watched->installEventFilter(this);
    // The order runs toe, 3, 1, 4, 2, and Qt skips hidden fields. HandleTabKey depends on it to
    // know the last field of a type: with box 2 hidden and box 4 shown the block ends on box 4,
    // with both hidden on box 1. Change the two together.
    setTabOrder(ui->toe, ui->dimensionSpinbox3);
    setTabOrder(ui->dimensionSpinbox3, ui->dimensionSpinbox1);
    setTabOrder(ui->dimensionSpinbox1, ui->dimensionSpinbox4);
    setTabOrder(ui->dimensionSpinbox4, ui->dimensionSpinbox2);

    QTableWidget* points = m_switchUi->freeDrawGeometryTable;
    // Tab then leaves the table instead of walking from cell to cell.
    points->setTabKeyNavigation(false);
    points->setShowGrid(true);
    points->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Column 0 keeps its 40 pixels while columns 1 to 3 share the remaining width. All four
    // columns must exist by now.
    points->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    points->horizontalHeader()->resizeSection(0, 40);
    for (int column = 1; column < 4; ++column)
        points->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);

    // An invisible parent for widgets that have no place in the layout; ForgetShownObject deletes
    // its direct children, and the holder itself goes with the panel.
    m_reflectiveHolder = new QWidget(this);
    m_reflectiveHolder->setObjectName(QStringLiteral("reflectiveBoxes"));
    m_reflectiveHolder->hide();
}

// The highlight and the copy's actors leave the renderer while the view is still at hand; the copy
// itself is freed later with the other members. The view is released last, since a view still
// parented here would be deleted by Qt along with the panel.
ZynAdvancedProperties::~ZynAdvancedProperties()
{
    DropHoverHighlight();
    RemoveCopyFromPreview(true);
    // The view belongs to the canvas manager.
    ZynInsertPreviewSupport::ReleaseView(m_previewView, this);
}

// Moves the face table, the 3D header and the free draw block into the main form's layouts. Adding
// a widget to a layout there reparents it, which saves it from being deleted with the switch
// form's central widget. The table and the header start hidden, and ShowPrimitivePage shows them
// by type.
void ZynAdvancedProperties::AdoptSwitchBlocks()
{
    ZynTableWidget* faces = m_switchUi->objectFaceTable;
    faces->setMouseTracking(true);
    // The view does not take ownership of a delegate, so the table is also passed as its parent to
    // have it freed.
    faces->setItemDelegate(new HoverDelegate(faces));
    ui->objectPropertyDataLayout->addWidget(faces);
    faces->hide();
    faces->verticalHeader()->hide();
    faces->verticalHeader()->setDefaultSectionSize(31);
    faces->setEditTriggers(QAbstractItemView::NoEditTriggers);
    faces->setSelectionMode(QAbstractItemView::NoSelection);
    faces->setShowGrid(true);
    faces->setTabKeyNavigation(false);
    QHeaderView* header = faces->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->resizeSection(0, 190);
    // The three state columns stay at 89 pixels each, 267 together, and column 0 takes the width
    // that is left.
    for (int column = 1; column < 4; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, 89);
    }
    ui->objectPropertyHeaderLayout->addWidget(m_switchUi->objectPropertyHeader3D);
    m_switchUi->objectPropertyHeader3D->hide();
    ui->dimensionLayout->addWidget(m_switchUi->freeDrawWidget);
}

// Called once from the constructor; a second call would connect each slot twice.
void ZynAdvancedProperties::ConnectFields()
{
    using A = ZynAdvancedProperties;
    // This signal also fires when code changes the current text, so the methods here that refill
    // or set the combo box block its signals first. Otherwise layerSelection would take the change
    // for a choice by the user.
    connect(ui->layerComboBox, &QComboBox::currentTextChanged, this, &A::layerSelection);
    connect(ui->objectName, &QLineEdit::editingFinished, this, &A::onObjectNameEditingFinished);
    // Pairs each spin box with its slot so that one loop can connect them. QOverload picks the
    // double version where valueChanged is overloaded.
    const std::pair<ZynDoubleSpinBox*, void (A::*)(double)> fields[] = { { ui->xPos, &A::onXPosValueChanged },
        { ui->yPos, &A::onYPosValueChanged }, { ui->zPos, &A::onZPosValueChanged },
        { ui->roll, &A::onRollValueChanged }, { ui->tilt, &A::onTiltValueChanged },
        { ui->toe, &A::onToeValueChanged }, { ui->dimensionSpinbox1, &A::onDimensionSpinbox1ValueChanged },
        { ui->dimensionSpinbox2, &A::onDimensionSpinbox2ValueChanged },
        { ui->dimensionSpinbox3, &A::onDimensionSpinbox3ValueChanged },
        { ui->dimensionSpinbox4, &A::onDimensionSpinbox4ValueChanged } };
    for (const auto& field : fields)
        connect(field.first, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, field.second);
}

// The view is fetched by name from the canvas windows rather than created here. Without a canvas
// or a view the pointer stays null, PreviewRenderer gives null and the preview helpers do nothing,
// while the fields go on working.
void ZynAdvancedProperties::TakePreviewView()
{
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    m_previewView = canvas ? canvas->GetPreview(QStringLiteral("PreviewForObjectSettings")) : nullptr;
    if (!m_previewView)
        return;
    // The preview can only be turned, and its keyboard handling is off.
    m_previewView->SetActiveTool(ZYN_TOOL_ORBIT);
    m_previewView->SetKeyboardEnabled(false);
    ui->modelSpaceLayout->addWidget(m_previewView);
}

ZynModelSpaceView* ZynAdvancedProperties::GetPreviewView() const
{
    return m_previewView;
}

// Null while no face row is hovered.
ZynActor* ZynAdvancedProperties::GetHoverHighlight() const
{
    return m_highlight.Get();
}

// Gives the shown object only if the project still holds the same pointer under the remembered id.
// m_object is compared and not dereferenced, so an object deleted elsewhere yields null instead of
// a dangling pointer. Use this rather than m_object wherever the object may have gone in the
// meantime.
ZynObject* ZynAdvancedProperties::Shown() const
{
    if (!m_object)
        return nullptr;
    ZynProject* project = ActiveProject();
    return project && project->GetObject(m_objectId) == m_object ? m_object : nullptr;
}

// --- showing an object -----------------------------------------------------------------

void ZynAdvancedProperties::LoadPrimitive(ZynObject* object)
{
    m_positionWrap = false;
    m_nameWrap = false;
    // Null and system objects have no page here: the panel closes, and the copy is dropped
    // together with the remembered pointer and id.
    if (!object || object->GetObjectType() == ZYN_SYSTEM_OBJECT) {
        hide();
        RemovePreviewActors(true);
        ForgetShownObject();
        return;
    }
    ZynProject* project = ActiveProject();
    // A copy that is still held is kept, so RemovePreviewActors(true) or Reset has to run before a
    // different object is loaded; otherwise the preview goes on using the earlier copy.
    if (!m_copy && project)
        BuildPreviewCopy(object, project);

    if (m_previewView) {
        // The view can have been moved to another parent since the last call, so it is taken back
        // when it no longer sits inside this form.
        if (!ui->centralwidget->isAncestorOf(m_previewView))
            ui->modelSpaceLayout->addWidget(m_previewView);
        // Props left from an earlier use would otherwise be drawn together with the new copy.
        PreviewRenderer()->RemoveAllViewProps();
        m_previewView->show();
    }
    // Pointer and id are set as a pair, since Shown checks one against the other. It must happen
    // before the page is chosen and the copy is filled, because ShowMultiLevelPage reads m_object
    // and the later steps call Shown.
    m_object = object;
    m_objectId = object->GetGUID();
    const int type = object->GetObjectType();
    ShowPrimitivePage(type);
    SetSectionPlaneLocks(object->GetProperties() && object->GetProperties()->IsSectionPlane());

    if (m_copy) {
        vtkActor* main = m_copy->GetActor();
        AddToPreview(main);
        // The copy's own indicator, in the preview only.
        auto* actor = ZynActor::SafeDownCast(main);
        if (ZynAxesIndicator* indicator = actor ? actor->GetAxesIndicator() : nullptr) {
            indicator->SetEnabled(1);
            indicator->Refresh();
        }
    }
    {
        // Selecting the object's own layer is not a user's choice, so layerSelection must not run.
        const QSignalBlocker blocker(ui->layerComboBox);
        if (ZynLayer* layer = object->GetLayer())
            ui->layerComboBox->setCurrentText(QString::fromStdString(layer->GetName()));
    }
    // The fields are filled first, because CopyDimensionsToPreview further down reads the
    // dimensions back from them.
    UpdatePositionAndDimensions(object->GetProperties());
    FillFaceTable();

    if (m_copy) {
        CopyDimensionsToPreview();
        // A group's copy is placed twice, any other copy once.
        RefreshCopyGeometry(type == ZYN_GROUP_OBJECT ? 2 : 1);
        if (!IsGroupHoldingSystem(object))
            LoadCopyFaces();
    }
    ResetPreviewCamera();
    // BuildPreviewCopy disables the box for a group made only of open drawings. A tick left from
    // the previous object is cleared without running its slot.
    if (!m_switchUi->masterPredictionCheckBox->isEnabled()) {
        const QSignalBlocker blocker(m_switchUi->masterPredictionCheckBox);
        m_switchUi->masterPredictionCheckBox->setCheckState(Qt::Unchecked);
    }
    if (m_previewView && m_previewView->GetInteractorStyle())
        m_previewView->GetInteractorStyle()->UpdateGridSpacing();
    if (m_copy)
        m_copy->UpdateAxesIndicators();
}

// Builds an independent object of the same type that the preview can change without touching the
// original. Geometry and record come first, then the shape by type, then reference point, position
// and faces. The result goes into m_copy only at the end, so if the factory returns nothing m_copy
// stays as it was.
void ZynAdvancedProperties::BuildPreviewCopy(ZynObject* object, ZynProject* project)
{
    const ZYN_OBJECT_TYPE type = object->GetObjectType();
    std::unique_ptr<ZynObject> copy(ZynObjectFactory::CreateObjectForProject(project, type, false));
    if (!copy)
        return;
    vtkDataSet* output = object->GetOutputData();
    if (output) {
        double centre[3];
        // GetCenter returns the middle of the bounding box: an output reaching from 0 to 4 in x
        // gives 2.
        output->GetCenter(centre);
        copy->SetCenterPosition(centre[0], centre[1], centre[2]);
    }
    copy->CreateGeometry();
    if (output)
        copy->SetInput(output);
    // The values pass through a local record, so the copy does not share the object's own record
    // and later edits of one leave the other alone.
    ZynPrimitiveProperties record;
    record.SetType(type);
    if (object->GetProperties())
        record.CopyValues(*object->GetProperties());
    copy->SetProperties(record);
    copy->SetLayer(object->GetLayer());
    // An earlier group may have left these disabled, so they are enabled for every type before the
    // group branch decides anew.
    for (QWidget* master : std::initializer_list<QWidget*> { m_switchUi->masterPredictionCheckBox,
             m_switchUi->masterThroughCheckBox, m_switchUi->masterOffsetSpinBox })
        master->setEnabled(true);

    if (IsModifiedObjectType(type)) {
        // The mesh is made from the current shape, while the base shape is handed over below,
        // before BuildShape runs.
        if (object->HasOccShape()) {
            copy->SetOccShape(object->GetOccShape());
            vtkNew<vtkPolyData> data;
            ConvertShapeToPolyData(object->GetOccShape(), data, 0.5);
            copy->SetInput(data);
        }
        auto* source = dynamic_cast<ZynModifiedObject*>(object);
        auto* target = dynamic_cast<ZynModifiedObject*>(copy.get());
        if (source && target)
            target->SetModifiedShape(source->GetBaseShape());
        copy->BuildShape();
    } else if (type == ZYN_FREE_DRAW) {
        auto* source = dynamic_cast<ZynFreeDraw*>(object);
        auto* target = dynamic_cast<ZynFreeDraw*>(copy.get());
        if (source && target)
            target->CopyFrom(*source);
    } else if (type == ZYN_GROUP_OBJECT) {
        // The copy shows the group's combined output: members cannot be
        // handed over, a group owns its members.
        auto* group = dynamic_cast<ZynObjectAssembly*>(object);
        if (group && group->IsGeometryOnly()) {
            // An empty group counts as not all open and keeps the master controls. Two open
            // drawings disable them; one open and one closed drawing leave them enabled, since one
            // member that is not open is enough.
            bool allOpen = group->GetMemberCount() > 0;
            for (const ZynObject* member : group->GetMembers())
                allOpen = allOpen && IsOpenFreeDraw(member);
            m_switchUi->masterPredictionCheckBox->setEnabled(!allOpen);
            m_switchUi->masterThroughCheckBox->setEnabled(!allOpen);
            m_switchUi->masterOffsetSpinBox->setEnabled(!allOpen);
        }
    } else {
        if (object->HasOccShape())
            copy->SetOccShape(object->GetOccShape());
        copy->BuildShape();
    }

    // The reference point is set before the copy is placed further down.
    copy->SetReferencePointId(object->GetReferencePointId());
    if (object->HasFixedReferencePosition()) {
        double fixed[3];
        object->GetFixedReferencePosition(fixed);
        copy->SetFixedReferencePosition(fixed[0], fixed[1], fixed[2]);
    }
    // The object's actual position overrides the x, y and z copied with the record, and the copy
    // is then placed from these values.
    double position[3];
    object->GetPosition(position);
    copy->GetProperties()->SetX(float(position[0]));
    copy->GetProperties()->SetY(float(position[1]));
    copy->GetProperties()->SetZ(float(position[2]));
    copy->PlaceAtPropertiesPosition(true);
    // Without a preview view the list stays empty and the copy is updated with no interactor.
    QList<vtkRenderWindowInteractor*> interactors;
    if (m_previewView)
        interactors << m_previewView->interactor();
    copy->SetRepresentationValue(object->GetRepresentationValue());
    copy->Update(interactors, true);
    copy->SetRepresentation(object->GetRepresentationValue());
    // The faces are set up only after the shape is built, placed and updated; LoadCopyFaces later
    // relies on them.
    copy->InitializeFaces();
    copy->ComputeFaceNormals();
    m_copy = std::move(copy);
}

// Brings the copy's geometry in line with its record, so SetProperties has to come first. The copy
// is placed as many times as asked, rebuilt, and its faces are remeshed with the resulting
// transform. Groups and free drawings skip the rebuild, and a copy without an OCC shape skips the
// remeshing.
void ZynAdvancedProperties::RefreshCopyGeometry(int moves)
{
    if (!m_copy)
        return;
    for (int i = 0; i < moves; ++i)
        m_copy->PlaceAtPropertiesPosition(true);
    if (m_copy->GetObjectType() != ZYN_GROUP_OBJECT && m_copy->GetObjectType() != ZYN_FREE_DRAW)
        m_copy->BuildShape();
    if (m_copy->HasOccShape())
        m_copy->RemeshFaces(m_copy->GetTransform());
}

// Carries each face's reflective, through and prediction state from the object to the copy and the
// check boxes, then adds both actors of the face to the preview. It changes nothing on the object.
void ZynAdvancedProperties::LoadCopyFaces()
{
    ZynObject* object = Shown();
    if (!object || !m_copy)
        return;
    const bool hidden = false;
    // The two can differ in face count; with 6 on the copy and 5 on the object, only faces 0 to 4
    // are handled.
    const int faces = std::min(m_copy->GetFaceCount(), object->GetFaceCount());
    for (int face = 0; face < faces; ++face) {
        m_copy->SetFaceReflectiveState(face, object->GetFaceReflectiveState(face));
        m_copy->SetFaceThroughState(face, object->GetFaceThroughState(face), true, &hidden);
        m_copy->SetFacePredictionState(
            face, object->GetFacePredictionState(face), object->GetFacePredictionOffset(face), true, false);
        // Faces without a row are skipped. The through box is read under the same test, so both
        // lists must have equal length.
        if (face < m_predictionBoxes.size()) {
            // Showing a stored state must not look like a click, so both boxes are blocked while
            // they are set.
            const QSignalBlocker prediction(m_predictionBoxes[face]);
            m_predictionBoxes[face]->setChecked(object->GetFacePredictionState(face) != 0);
            const QSignalBlocker through(m_throughBoxes[face]);
            m_throughBoxes[face]->setChecked(object->GetFaceThroughState(face) != 0);
        }
        AddToPreview(m_copy->GetFaceActor(face, false));
        AddToPreview(m_copy->GetFaceActor(face, true));
    }
}

// Clears all that refers to the shown object but leaves m_copy alone; callers drop that
// themselves. The box lists are emptied before the table rows and the holder's children are
// destroyed, so BlockFieldSignals and HandleTabKey cannot reach a deleted box.
void ZynAdvancedProperties::ForgetShownObject()
{
    m_object = nullptr;
    m_objectId.clear();
    m_faceCount = 0;
    m_predictionBoxes.clear();
    m_throughBoxes.clear();
    m_reflectiveBoxes.clear();
    m_offsetBoxes.clear();
    m_switchUi->objectFaceTable->setRowCount(0);
    // Direct children are enough, as each deletes its own children; a recursive list could delete
    // a nested widget twice.
    qDeleteAll(m_reflectiveHolder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// Hides the type-dependent parts first, then shows what the type needs. LoadPrimitive sets
// m_object before the call, because the group and free draw pages look at it.
void ZynAdvancedProperties::ShowPrimitivePage(int type)
{
    ResetDimensionFields(m_keepFormHidden);
    if (!m_keepFormHidden)
        ui->centralwidget->show();
    // ShowMultiLevelPage may have hidden the roll and tilt fields for the previous object.
    for (QWidget* widget : std::initializer_list<QWidget*> { ui->label_10, ui->roll, ui->label_9, ui->tilt })
        widget->show();

    switch (type) {
    case ZYN_CUBOID:
    case ZYN_CYLINDER:
    case ZYN_RECTANGLE:
    case ZYN_HALF_OCTAGON:
    case ZYN_TRAPEZOID:
    case ZYN_ELLIPSE: {
        FixPositionBlockHeights();
        ui->objectImage->setIcon(QIcon(ImageOf(type)));
        ui->objectImage->show();
        QWidget* rows[]
            = { ui->dimensionWidget1, ui->dimensionWidget2, ui->dimensionWidget3, ui->dimensionWidget4 };
        QLabel* labels[]
            = { ui->dimensionLabel1, ui->dimensionLabel2, ui->dimensionLabel3, ui->dimensionLabel4 };
        // Row numbers start at 1 and the arrays at 0, so row 3 uses rows[2]. Rows the type does
        // not list stay hidden from the reset above.
        for (const DimensionRow& row : DimensionRowsOf(type)) {
            rows[row.row - 1]->show();
            labels[row.row - 1]->setText(QString::fromLatin1(row.label));
        }
        // Rectangle and ellipse are flat and use the 2D header; the other types of this case use
        // the 3D one.
        if (type == ZYN_RECTANGLE || type == ZYN_ELLIPSE) {
            ui->objectPropertyHeader2D->show();
            ui->objectPropertyData->show();
        } else {
            m_switchUi->objectPropertyHeader3D->show();
        }
        m_switchUi->objectFaceTable->show();
        ui->label_11->show();
        ui->DimensionWidgetTable->show();
        m_switchUi->freeDrawWidget->hide();
        break;
    }
    case 13: // a line
        FixPositionBlockHeights();
        ui->objectPropertyHeader2D->show();
        ui->objectPropertyData->show();
        ui->label_11->show();
        ui->DimensionWidgetTable->show();
        m_switchUi->freeDrawWidget->hide();
        break;
    case ZYN_MODIFIED_OBJECT:
    case ZYN_ANGULAR_EXTRUSION:
    case ZYN_LINEAR_EXTRUSION:
        m_switchUi->freeDrawWidget->hide();
        ui->label_11->hide();
        ui->objectImage->hide();
        ui->DimensionWidgetTable->show();
        break;
    case ZYN_GROUP_OBJECT:
        m_switchUi->objectFaceTable->show();
        ui->DimensionWidgetTable->show();
        ui->objectImage->hide();
        ui->label_11->hide();
        m_switchUi->freeDrawWidget->hide();
        // Has to come last, since for a multilevel visual aid it reverses what this case has just
        // shown and hidden.
        ShowMultiLevelPage();
        break;
    case ZYN_FREE_DRAW:
        ui->DimensionWidgetTable->hide();
        ui->label_11->hide();
        ui->objectImage->hide();
        m_switchUi->freeDrawWidget->show();
        ShowMultiLevelPage();
        break;
    default:
        break;
    }
}

// Replaces the dimension table, roll and tilt with the free draw block, but only for a multilevel
// visual aid. For other objects the page stays as ShowPrimitivePage left it.
void ZynAdvancedProperties::ShowMultiLevelPage()
{
    if (!m_object || !m_object->IsMultilevelVisualAid())
        return;
    ui->DimensionWidgetTable->hide();
    for (QWidget* widget : std::initializer_list<QWidget*> { ui->label_10, ui->roll, ui->label_9, ui->tilt })
        widget->hide();
    m_switchUi->freeDrawWidget->show();
}

void ZynAdvancedProperties::FixPositionBlockHeights()
{
    ui->positionDataWidget->setFixedHeight(119);
    ui->rotationDataWidget->setFixedHeight(119);
}

// A section plane can only be moved along z here, so the other position and rotation fields become
// read-only and its layer cannot be changed. Passing false unlocks them again for the next object.
void ZynAdvancedProperties::SetSectionPlaneLocks(bool sectionPlane)
{
    for (ZynDoubleSpinBox* field : { ui->xPos, ui->yPos, ui->roll, ui->tilt, ui->toe })
        field->setReadOnly(sectionPlane);
    ui->zPos->setReadOnly(false);
    ui->layerComboBox->setEnabled(!sectionPlane);
}

// Returns to the state without an object: headers and dimension rows hidden, and the first three
// labels back to their defaults, because ShowPrimitivePage rewrites labels by type.
void ZynAdvancedProperties::ResetDimensionFields(bool hideForm)
{
    ui->objectPropertyHeader2D->hide();
    m_switchUi->objectPropertyHeader3D->hide();
    ui->objectPropertyData->hide();
    for (QWidget* row :
        { ui->dimensionWidget1, ui->dimensionWidget2, ui->dimensionWidget3, ui->dimensionWidget4 })
        row->hide();
    ui->dimensionLabel1->setText(QStringLiteral("W"));
    ui->dimensionLabel2->setText(QStringLiteral("H"));
    ui->dimensionLabel3->setText(QStringLiteral("D"));
    if (hideForm)
        ui->centralwidget->hide();
}

// --- fields --------------------------------------------------------------------------------

void ZynAdvancedProperties::BlockFieldSignals(bool block)
{
    // blockSignals keeps no count: passing false lifts the block even if an outer caller had set
    // it. Calls must therefore not be nested.
    for (ZynDoubleSpinBox* field : { ui->xPos, ui->yPos, ui->zPos, ui->roll, ui->tilt, ui->toe,
             ui->dimensionSpinbox1, ui->dimensionSpinbox2, ui->dimensionSpinbox3, ui->dimensionSpinbox4 })
        field->blockSignals(block);
    for (ZynDoubleSpinBox* box : m_offsetBoxes)
        box->blockSignals(block);
}

// Writes a record into the fields and, if there is a copy, into the copy as well. Lengths are
// stored in metres and scaled to the display unit, so with a factor of 3.28 a stored 2 shows as
// 6.56. Angles are not scaled. A null record changes nothing.
void ZynAdvancedProperties::UpdatePositionAndDimensions(const ZynPrimitiveProperties* properties)
{
    if (!properties)
        return;
    // Without the block the first setValue would start ApplyPropertyEdits, which reads the whole
    // form and would write fields not yet loaded back into the object.
    BlockFieldSignals(true);
    // Labels and values are refreshed together so that the unit shown fits the numbers.
    UpdateUnitLabels();
    const double f = MetresToDisplay();
    ui->xPos->setValue(properties->GetX() * f);
    ui->yPos->setValue(properties->GetY() * f);
    ui->zPos->setValue(properties->GetZ() * f);
    ui->roll->setValue(properties->GetRotationX());
    ui->tilt->setValue(properties->GetRotationY());
    ui->toe->setValue(properties->GetRotationZ());
    ZynDoubleSpinBox* boxes[]
        = { ui->dimensionSpinbox1, ui->dimensionSpinbox2, ui->dimensionSpinbox3, ui->dimensionSpinbox4 };
    // The shown object decides which rows apply; the record's own type is used only when no object
    // is set.
    const int type = m_object ? int(m_object->GetObjectType()) : int(properties->GetType());
    for (const DimensionRow& row : DimensionRowsOf(type))
        boxes[row.row - 1]->setValue((properties->*row.get)() * f);
    if (m_copy) {
        ZynPrimitiveProperties record;
        // The record keeps the copy's type and takes over only the values.
        record.SetType(m_copy->GetObjectType());
        record.CopyValues(*properties);
        m_copy->SetProperties(record);
        RefreshCopyGeometry();
        CheckListeningSurfaceLimits();
    }
    BlockFieldSignals(false);
}

void ZynAdvancedProperties::UpdateUnitLabels()
{
    const QString unit = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false);
    ui->PosLabel->setText(QStringLiteral("Position (%1)").arg(unit));
    ui->label_11->setText(QStringLiteral("Dimension (%1)").arg(unit));
}

// The reverse of the scaling in UpdatePositionAndDimensions: 6.56 at a factor of 3.28 goes back to
// 2. Only the rows of the object's type are written, the record's other sizes stay. m_object must
// not be null.
void ZynAdvancedProperties::WriteDimensionsToRecord(ZynPrimitiveProperties& record) const
{
    const double g = 1.0 / MetresToDisplay();
    ZynDoubleSpinBox* boxes[]
        = { ui->dimensionSpinbox1, ui->dimensionSpinbox2, ui->dimensionSpinbox3, ui->dimensionSpinbox4 };
    for (const DimensionRow& row : DimensionRowsOf(m_object->GetObjectType()))
        (record.*row.set)(float(boxes[row.row - 1]->value() * g));
}

void ZynAdvancedProperties::CopyDimensionsToPreview()
{
    // Only the copy takes the shown values: the object's own record keeps its
    // exact sizes, which the fields show rounded to the unit's decimals.
    ZynObject* object = Shown();
    if (!object || !m_copy || !m_propertiesTab || !object->GetProperties())
        return;
    // Starting from the object's full record keeps position and rotation exact; only the sizes are
    // then replaced by the field values.
    ZynPrimitiveProperties record;
    record.SetType(m_copy->GetObjectType());
    record.CopyValues(*object->GetProperties());
    WriteDimensionsToRecord(record);
    m_copy->SetProperties(record);
}

// Copies the field values into the properties tab, whose spin boxes are looked up by object name;
// one that is not found is skipped. Values go over without conversion, so both sides must use the
// same unit. The caller checks the tab and the object and blocks the tab's signals, as
// ApplyPropertyEditsUnguarded does.
void ZynAdvancedProperties::MirrorFieldsIntoTab()
{
    auto tabField = [this](const char* name) { return m_propertiesTab->findChild<ZynDoubleSpinBox*>(name); };
    const std::pair<const char*, ZynDoubleSpinBox*> fields[]
        = { { "lineEditXPos", ui->xPos }, { "lineEditYPos", ui->yPos }, { "lineEditZPos", ui->zPos },
              { "lineEditXRot", ui->roll }, { "lineEditYRot", ui->tilt }, { "lineEditZRot", ui->toe } };
    for (const auto& field : fields)
        if (ZynDoubleSpinBox* target = tabField(field.first))
            target->setValue(field.second->value());
    ZynDoubleSpinBox* boxes[]
        = { ui->dimensionSpinbox1, ui->dimensionSpinbox2, ui->dimensionSpinbox3, ui->dimensionSpinbox4 };
    for (const DimensionRow& row : DimensionRowsOf(m_object->GetObjectType()))
        if (ZynDoubleSpinBox* target = tabField(row.tabField))
            target->setValue(boxes[row.row - 1]->value());
}

// This slot and the nine below ignore the value they receive, because ApplyPropertyEdits reads the
// whole form again.
void ZynAdvancedProperties::onXPosValueChanged(double)
{
    ApplyPropertyEdits();
}
void ZynAdvancedProperties::onYPosValueChanged(double)
{
    ApplyPropertyEdits();
}
void ZynAdvancedProperties::onZPosValueChanged(double)
{
    ApplyPropertyEdits();
}
void ZynAdvancedProperties::onRollValueChanged(double)
{
    ApplyPropertyEdits();
}
void ZynAdvancedProperties::onTiltValueChanged(double)
{
    ApplyPropertyEdits();
}
void ZynAdvancedProperties::onToeValueChanged(double)
{
    ApplyPropertyEdits();
}
void ZynAdvancedProperties::onDimensionSpinbox1ValueChanged(double)
{
    ApplyPropertyEdits();
}
void ZynAdvancedProperties::onDimensionSpinbox2ValueChanged(double)
{
    ApplyPropertyEdits();
}
void ZynAdvancedProperties::onDimensionSpinbox3ValueChanged(double)
{
    ApplyPropertyEdits();
}
void ZynAdvancedProperties::onDimensionSpinbox4ValueChanged(double)
{
    ApplyPropertyEdits();
}

void ZynAdvancedProperties::ApplyPropertyEdits()
{
    ZynGuardedCall("ZynAdvancedProperties::ApplyPropertyEdits", [this] { ApplyPropertyEditsUnguarded(); });
}

// Writes the form into the object's record and tries the move. If the object refuses, record,
// fields, tab and copy all return to the old values; if it accepts, the copy, shape, faces, tab
// and scene follow. It needs a shown object with a record, a copy, the tab and a project, and
// otherwise does nothing.
void ZynAdvancedProperties::ApplyPropertyEditsUnguarded()
{
    ZynObject* object = Shown();
    ZynProject* project = ActiveProject();
    if (!object || !m_copy || !m_propertiesTab || !project || !object->GetProperties())
        return;
    ZynPrimitiveProperties& record = *object->GetProperties();
    // The record is the object's own, changed in place below, so the old values have to be saved
    // before the first write.
    ZynPrimitiveProperties backup;
    backup.SetType(record.GetType());
    backup.CopyValues(record);

    // The tab is blocked while it is filled, so that its own change handling does not run for
    // values coming from here.
    m_propertiesTab->BlockFieldSignals(true);
    MirrorFieldsIntoTab();
    m_propertiesTab->BlockFieldSignals(false);

    // Converts display units back to metres. The angles below are written as they are.
    const double g = 1.0 / MetresToDisplay();
    record.SetX(float(ui->xPos->value() * g));
    record.SetY(float(ui->yPos->value() * g));
    record.SetZ(float(ui->zPos->value() * g));
    record.SetRotationX(float(ui->roll->value()));
    record.SetRotationY(float(ui->tilt->value()));
    record.SetRotationZ(float(ui->toe->value()));
    WriteDimensionsToRecord(record);

    const QString id = object->GetGUID();
    const bool hideFaces = false;
    // Must come before the move, while the object still has its old transform.
    project->SaveObjectTransform(id, hideFaces);
    ZynPrimitiveProperties* tabRecord = m_propertiesTab->GetPanelProperties();
    if (!object->MoveToPropertiesPosition(true, false)) {
        // Refused without a message: everything takes the values it had.
        record.CopyValues(backup);
        UpdatePositionAndDimensions(&backup);
        if (tabRecord) {
            // The tab already received the refused values through MirrorFieldsIntoTab, so its
            // record and its fields both have to be reset.
            tabRecord->CopyValues(backup);
            m_propertiesTab->BlockFieldSignals(true);
            m_propertiesTab->LoadFieldsFromProperties();
            m_propertiesTab->BlockFieldSignals(false);
        }
        m_copy->SetProperties(backup);
        RefreshCopyGeometry();
        return;
    }

    m_copy->SetProperties(record);
    RefreshCopyGeometry();
    // The shape is rebuilt before the remeshing, which works on the new shape and the transform
    // the move has left.
    object->BuildShape();
    object->RemeshFaces(object->GetTransform());
    if (object->HasPredictionFace())
        object->SetGeometryChanged(true);
    CheckListeningSurfaceLimits();
    if (auto* drawing = dynamic_cast<ZynFreeDraw*>(object)) {
        // The scaling works on a local list, so the drawing keeps its points in metres while the
        // tab gets them in the display unit.
        QList<double> points = drawing->GetFreeDrawPoints();
        const double f = MetresToDisplay();
        for (double& value : points)
            value *= f;
        if (points.isEmpty())
            m_propertiesTab->ResetFreeDrawPoints(false);
        else
            m_propertiesTab->SetFreeDrawPoints(points);
    }
    if (tabRecord)
        tabRecord->CopyValues(record);
    // Pressure maps belong to the old position and size, so they are cleared when the object has a
    // prediction face.
    if (object->HasPredictionFace())
        ClearObjectPressureMaps();
    RenderPreview();
    ResetPreviewCamera();
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
    // The project is told last, once the object, copy and tab agree.
    project->ModifyObject(id, false, true, true, true, false);
}

// --- renaming --------------------------------------------------------------------------------

QString ZynAdvancedProperties::GetObjectName() const
{
    return ui->objectName->text();
}

// Follows a rename made elsewhere. A field that shows another name is left alone. setText does not
// emit editingFinished, so this starts no second rename.
void ZynAdvancedProperties::OnObjectRenamed(const QString& oldName, const QString& newName)
{
    if (ui->objectName->text() == oldName)
        ui->objectName->setText(newName.trimmed());
}

// Validates the typed name, announces it and renames the object in the project. Both names are
// trimmed first, so adding only spaces counts as no change. An empty or already used name puts the
// old one back into the field.
void ZynAdvancedProperties::onObjectNameEditingFinished()
{
    ZynGuardedCall("ZynAdvancedProperties::onObjectNameEditingFinished", [this] {
        ZynObject* object = Shown();
        ZynProject* project = ActiveProject();
        if (!object || !project)
            return;
        const QString oldName = object->GetName().trimmed();
        const QString newName = ui->objectName->text().trimmed();
        if (newName == oldName)
            return;
        if (newName.isEmpty()) {
            ui->objectName->setText(oldName);
            return;
        }
        if (!project->IsNameUnique(newName, ZYN_INVENTORY_GEOMETRY, true)) {
            ui->objectName->setText(oldName);
            return;
        }
        // The new name comes first here, while OnObjectRenamed takes the old one first.
        emit nameChanged(newName, oldName);
        // The inventory may have renamed it already; the project keeps one entry.
        if (object->GetName() != newName && !project->RenameObject(object, newName)) {
            // When the project cannot rename in place, the object is taken out under its old name
            // and inserted again under the new one, so SetName has to stand between the two calls.
            project->RemoveGeometry(object, false);
            object->SetName(newName);
            project->InsertGeometry(object);
        }
        ui->objectName->setText(newName);
    });
}

// --- layers ------------------------------------------------------------------------------------

void ZynAdvancedProperties::Reset()
{
    // Highlight and actors leave the renderer before the copy is freed, since
    // RemoveCopyFromPreview needs the copy to find them. The layer list is then filled from the
    // active project, or left empty without one.
    DropHoverHighlight();
    RemoveCopyFromPreview(true);
    m_copy.reset();
    ForgetShownObject();
    FillLayerCombo(ActiveProject());
}

// Locked layers and those marked as DXF or SKP are left out, so objects cannot be moved onto them
// from this panel.
void ZynAdvancedProperties::FillLayerCombo(ZynProject* project)
{
    const QSignalBlocker blocker(ui->layerComboBox);
    ui->layerComboBox->clear();
    ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    if (!layers)
        return;
    for (auto it = layers->LayersBegin(); it != layers->LayersEnd(); ++it) {
        const ZynLayer* layer = it->get();
        if (!layer->IsLocked() && !layer->IsDXFLayer() && !layer->IsSKPLayer())
            ui->layerComboBox->addItem(QIcon(), QString::fromStdString(layer->GetName()));
    }
}

// Moves the shown object to the chosen layer and lets the copy, the scene and the action record
// follow. An unknown name or the object's present layer changes nothing.
void ZynAdvancedProperties::layerSelection(const QString& name)
{
    ZynGuardedCall("ZynAdvancedProperties::layerSelection", [this, &name] {
        ZynObject* object = Shown();
        ZynProject* project = ActiveProject();
        ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
        if (!object || !layers)
            return;
        ZynLayer* target = layers->GetLayerByName(name.toStdString());
        ZynLayer* current = object->GetLayer();
        if (!target || target == current)
            return;
        // A hidden target has to be confirmed. Any reply other than yes returns the combo box to
        // the current layer, with signals blocked so that this slot does not run again.
        if (!target->IsVisible()) {
            ZynMessageHandler::instance()->showHiddenLyerChangeWarning();
            if (ZynMessageHandler::instance()->GetReply() != ZYN_RESPONSE_YES) {
                const QSignalBlocker blocker(ui->layerComboBox);
                if (current)
                    ui->layerComboBox->setCurrentText(QString::fromStdString(current->GetName()));
                return;
            }
        }
        // Read before the move, because the action record needs the old layer's id; it is empty if
        // the object had no layer.
        const QString from = current ? current->GetGUID() : QString();
        layers->MoveObjectToLayer(object, current, target);
        if (m_copy)
            m_copy->SetLayer(target);
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->UpdateScene(false, false, false);
        emit ObjectLayerChanged(target->GetName());
        if (ZynActionExecution* actions = project->GetActionExecution())
            actions->RecordObjectLayerChange(object, from, target->GetGUID());
    });
}

void ZynAdvancedProperties::OnLayerAdded(const QString& name)
{
    // The first item added to an empty combo box becomes current and would otherwise trigger
    // layerSelection.
    const QSignalBlocker blocker(ui->layerComboBox);
    ui->layerComboBox->addItem(QIcon(), name);
}

void ZynAdvancedProperties::OnLayerWillBeRemoved(const QString& name)
{
    // The project deletes the layer's objects with it: a shown object there
    // (or one already gone) is forgotten before its pointer dangles, and the
    // panel closes.
    const ZynObject* shown = Shown();
    const bool onLayer
        = shown && shown->GetLayer() && QString::fromStdString(shown->GetLayer()->GetName()) == name;
    // m_object set while Shown gives null means that the object is already gone. That case is
    // cleaned up like an object on the removed layer.
    if (m_object && (!shown || onLayer)) {
        RemovePreviewActors(true);
        ForgetShownObject();
        ResetDimensionFields(true);
        RenderPreview();
        // Nothing is left to show.
        hide();
    }
    // Another layer only loses its item; the current item (the object's layer) stays.
    const QSignalBlocker blocker(ui->layerComboBox);
    // The match is exact and case-sensitive, so removing Stage leaves an item named stage in
    // place.
    const int index = ui->layerComboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        ui->layerComboBox->removeItem(index);
}

// The renamed layer is not passed in, so the list is rebuilt from the project and the object's
// layer selected again. Without a shown object or project the list stays empty.
void ZynAdvancedProperties::OnLayerRenamed()
{
    ZynObject* object = Shown();
    ZynProject* project = ActiveProject();
    const QSignalBlocker blocker(ui->layerComboBox);
    ui->layerComboBox->clear();
    if (!object || !project)
        return;
    ui->layerComboBox->addItems(project->GetInsertableLayerNames());
    if (ZynLayer* layer = object->GetLayer()) {
        const QString name = QString::fromStdString(layer->GetName());
        // The object's layer can be missing from the insertable ones; the selection is then left
        // alone.
        if (ui->layerComboBox->findText(name) >= 0)
            ui->layerComboBox->setCurrentText(name);
        // The copy's main actor takes the layer's colour again.
        if (m_copy) {
            if (auto* actor = dynamic_cast<ZynActor*>(m_copy->GetActor())) {
                const ZynColour colour = layer->GetColour();
                actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
            }
        }
    }
    RenderPreview();
}

// --- preview ---------------------------------------------------------------------------------

vtkRenderer* ZynAdvancedProperties::PreviewRenderer() const
{
    // Null without a view. AddToPreview and RemoveFromPreview test for it, so their callers need
    // not.
    return m_previewView ? m_previewView->GetRenderer() : nullptr;
}

// Adding a prop that is already there, or a null one, does nothing. LoadCopyFaces and
// ShowPreviewActors can therefore both offer the same face actors.
void ZynAdvancedProperties::AddToPreview(vtkProp* prop)
{
    if (vtkRenderer* renderer = PreviewRenderer(); renderer && prop && !renderer->HasViewProp(prop))
        renderer->AddViewProp(prop);
}

void ZynAdvancedProperties::RemoveFromPreview(vtkProp* prop)
{
    if (vtkRenderer* renderer = PreviewRenderer(); renderer && prop)
        renderer->RemoveViewProp(prop);
}

// A hidden view is not rendered; callers may ask after any change.
void ZynAdvancedProperties::RenderPreview()
{
    if (m_previewView && m_previewView->renderWindow() && m_previewView->isVisible())
        m_previewView->Render();
}

// Puts the copy's actors back after RemovePreviewActors(false). The main actor is added only while
// the object still exists in the project.
void ZynAdvancedProperties::ShowPreviewActors()
{
    if (!m_copy)
        return;
    for (int face = 0; face < m_copy->GetFaceCount(); ++face) {
        AddToPreview(m_copy->GetFaceActor(face, false));
        AddToPreview(m_copy->GetFaceActor(face, true));
    }
    if (Shown())
        AddToPreview(m_copy->GetActor());
    RenderPreview();
}

// With false only the face actors leave, and the copy stays for ShowPreviewActors. With true the
// highlight, the main actor and the copy go too, and the actors must be out of the renderer before
// the copy is reset.
void ZynAdvancedProperties::RemovePreviewActors(bool deleteCopy)
{
    if (deleteCopy)
        DropHoverHighlight();
    RemoveCopyFromPreview(deleteCopy);
    if (deleteCopy)
        m_copy.reset();
    RenderPreview();
}

// Does not render, so that the destructor and Reset can use it during teardown;
// RemovePreviewActors renders afterwards.
void ZynAdvancedProperties::RemoveCopyFromPreview(bool withMainActor)
{
    if (!m_copy)
        return;
    for (int face = 0; face < m_copy->GetFaceCount(); ++face) {
        RemoveFromPreview(m_copy->GetFaceActor(face, false));
        RemoveFromPreview(m_copy->GetFaceActor(face, true));
    }
    if (!withMainActor)
        return;
    vtkActor* main = m_copy->GetActor();
    // The indicator switched on in the preview holds the preview's renderer and
    // the actor; left on, both would outlive the copy until the view's teardown.
    if (auto* actor = ZynActor::SafeDownCast(main); actor && actor->GetAxesIndicator())
        actor->GetAxesIndicator()->SetEnabled(0);
    RemoveFromPreview(main);
}

void ZynAdvancedProperties::ResetPreviewCamera()
{
    ZynObject* object = Shown();
    if (!object || !m_previewView)
        return;
    // The box starts inside out, each minimum at the largest double and each maximum at its
    // negative, so that the first real extent replaces both. An object reaching from -1 to 1 in x
    // turns the first pair into -1 and 1.
    const double big = std::numeric_limits<double>::max();
    double bounds[6] = { big, -big, big, -big, big, -big };
    object->ExpandBounds(bounds);
    m_previewView->ResetPreviewCamera(PreviewRenderer(), bounds, false, false);
    RenderPreview();
}

// Draws one face of the copy as a faint overlay in the colour of the main actor. The row is used
// as the face index. An earlier highlight is dropped first, so at most one exists.
void ZynAdvancedProperties::ShowHoverHighlight(int row)
{
    DropHoverHighlight();
    if (!m_copy || !PreviewRenderer())
        return;
    // New returns an object that already holds one reference; Take adopts it, whereas a plain
    // assignment would add a second and leak the actor.
    m_highlight = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
    m_copy->RebuildFaceActorGeometry(row, m_highlight);
    if (vtkActor* main = m_copy->GetActor())
        m_highlight->GetProperty()->SetColor(main->GetProperty()->GetColor());
    m_highlight->GetProperty()->SetOpacity(0.1);
    AddToPreview(m_highlight);
    RenderPreview();
}

// The renderer holds its own reference, so the actor must be removed there before the pointer is
// cleared, or it would stay visible. Calling this without a highlight does nothing.
void ZynAdvancedProperties::DropHoverHighlight()
{
    if (!m_highlight)
        return;
    RemoveFromPreview(m_highlight);
    RenderPreview();
    m_highlight = nullptr;
}

// --- events ------------------------------------------------------------------------------------

bool ZynAdvancedProperties::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // Cells of the face table are recognised by the dynamic properties name and TableRow, not
        // by pointer, so widgets that should highlight a face must carry both and have this filter
        // installed.
        if (watched->property("name").toString() == QLatin1String("TableItem"))
            ShowHoverHighlight(watched->property("TableRow").toInt());
        else if (watched == ui->centralwidget)
            emit enableToolsForOS(true);
        break;
    case QEvent::Leave:
        if (watched->property("name").toString() == QLatin1String("TableItem"))
            DropHoverHighlight();
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        // Only a plain Tab is handled; Shift+Tab arrives from Qt as Key_Backtab and keeps its
        // normal behaviour.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab
            && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier)
            return HandleTabKey(watched, event->type() == QEvent::KeyPress);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool ZynAdvancedProperties::HandleTabKey(QObject* watched, bool press)
{
    // A Tab on the last field of a block goes back to the top of the block.
    // The shortcut override that precedes the key press marks the wrap; the
    // press moves the focus and is consumed.
    ZynObject* object = Shown();
    QWidget* target = nullptr;
    bool* wrap = nullptr;
    if (object) {
        const int type = object->GetObjectType();
        // The last field depends on which rows the type shows and on the tab order set in the
        // constructor. Cuboids and others without a special case end on box 2, a rectangle on box
        // 1 and an ellipse on box 4. Types without dimension fields end on toe.
        QObject* last = ui->dimensionSpinbox2;
        if (type == ZYN_RECTANGLE)
            last = ui->dimensionSpinbox1;
        else if (type == ZYN_ELLIPSE)
            last = ui->dimensionSpinbox4;
        else if (type == ZYN_FREE_DRAW || type == ZYN_GROUP_OBJECT
            || IsModifiedObjectType(ZYN_OBJECT_TYPE(type)))
            last = ui->toe;
        if (watched == last) {
            target = ui->positionDataWidget;
            wrap = &m_positionWrap;
        } else if (type == ZYN_FREE_DRAW && watched == ui->objectName) {
            // For a free drawing, Tab in the name field is consumed and the focus stays there.
            if (press)
                ui->objectName->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    // Checked without regard to the object, after the type cases: Tab on the last offset box leads
    // to widget_3.
    if (!m_offsetBoxes.isEmpty() && watched == m_offsetBoxes.last()) {
        target = ui->widget_3;
        wrap = &m_nameWrap;
    }
    // Any other field keeps Qt's normal Tab order.
    if (!target)
        return false;
    if (!press) {
        // The override passes on, so that the key press follows.
        *wrap = true;
        return false;
    }
    target->setFocus(Qt::OtherFocusReason);
    *wrap = false;
    return true;
}
