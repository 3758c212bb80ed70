// The face side of the advanced properties panel: the face table, the
// prediction, offset, through and reflective flags of each face, the master
// controls over all faces and the limits of listening surfaces. Every
// recorded change is one "Modify prediction surface" undo action.
#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "dialogs/loudspeakers/advanced/ZynAdvancedPropertiesSupport.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynTableView.h"

#include "ui_ZynAdvancedProperties.h"
#include "ui_ZynAdvancedPropertiesSwitch.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace ZynAdvancedPropertiesSupport;

namespace {

// Template for the master offset box: UpdateMasterOffset fills %1 with a background colour that
// tells a shared offset from differing ones. The zero-width up and down buttons leave plain text
// entry.
const char* const kOffsetStyle
    = "QDoubleSpinBox{background-color:%1;color:#dedede;border:1px solid #000000;} "
      "QDoubleSpinBox::up-button{width:0px;} QDoubleSpinBox::down-button{width:0px;}";

// Sums up a column of boxes for its master. With 4 boxes, 3 checked gives PartiallyChecked and 4
// gives Checked.
Qt::CheckState MasterState(const QList<QCheckBox*>& boxes)
{
    int checked = 0;
    for (const QCheckBox* box : boxes)
        checked += box->isChecked() ? 1 : 0;
    // The zero test comes first so that an empty list gives Unchecked; the comparison below would
    // find 0 equal to 0 and report Checked.
    if (checked == 0)
        return Qt::Unchecked;
    return checked == boxes.size() ? Qt::Checked : Qt::PartiallyChecked;
}

// A cell frame of the face table holding one widget.
QFrame* CellFrame(QWidget* content, int row, const QMargins& margins, QObject* filter)
{
    // The frame starts without a parent, so the caller has to hand it on, to the table as a cell
    // widget or to another parent. The layout makes the content a child of the frame, so both are
    // deleted together.
    auto* frame = new QFrame;
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignHCenter);
    layout->addWidget(content);
    // The row travels with the frame as a dynamic property, so an event filter that sees only the
    // frame can still tell which face it belongs to.
    frame->setProperty("TableRow", row);
    frame->setProperty("name", QStringLiteral("TableItem"));
    // Without tracking, Qt sends mouse moves to the frame only while a button is held, and the
    // filter would miss plain hovering.
    frame->setMouseTracking(true);
    frame->installEventFilter(filter);
    return frame;
}

} // namespace

// An empty id matches nothing, even if the shown object had an empty GUID.
bool ZynAdvancedProperties::IsShowingObject(const QString& id) const
{
    ZynObject* object = Shown();
    return object && !id.isEmpty() && object->GetGUID() == id;
}

// Compares the remembered state of each face with that of face 0. States 1, 1, 0 give true at face
// 2; an object with one face or none skips the loop and gives false.
bool ZynAdvancedProperties::HasMixedPartialStates(int kind) const
{
    ZynObject* object = Shown();
    if (!object)
        return false;
    auto state = [object, kind](int face) {
        if (kind == 1)
            return object->GetPartialPredictionState(face);
        if (kind == 2)
            return object->GetPartialThroughState(face);
        return object->GetPartialReflectiveState(face);
    };
    for (int face = 1; face < object->GetFaceCount(); ++face)
        if (state(face) != state(0))
            return true;
    return false;
}

// Finds the face a signal came from through the property set in AddFaceRow. It gives -1 when there
// is no sender, the property is missing or not a number, or the row is outside the current table,
// so callers test for a negative face before they index the box lists.
int ZynAdvancedProperties::SenderRow(const char* property) const
{
    const QObject* source = sender();
    bool ok = false;
    const int row = source ? source->property(property).toInt(&ok) : -1;
    return ok && row >= 0 && row < m_faceCount ? row : -1;
}

// Signals stay on here: a value that differs from the shown one also runs OffsetChanged for that
// face. With a display factor of 1000, 1.5 metres is written as 1500.
void ZynAdvancedProperties::SetOffsetBox(int face, double metres)
{
    if (face >= 0 && face < m_offsetBoxes.size())
        m_offsetBoxes[face]->setValue(metres * MetresToDisplay());
}

// --- the face table ----------------------------------------------------------------------

void ZynAdvancedProperties::FillFaceTable()
{
    // These lists hold plain pointers to widgets owned by the table or the holder. They are
    // emptied before the old rows go, so no entry outlives its box.
    m_predictionBoxes.clear();
    m_throughBoxes.clear();
    m_reflectiveBoxes.clear();
    m_offsetBoxes.clear();
    // The table never owned the reflective boxes, so replacing its rows doesn't delete them.
    // Deleting the holder's direct children takes each frame together with its box.
    qDeleteAll(m_reflectiveHolder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    QCheckBox* masterPrediction = m_switchUi->masterPredictionCheckBox;
    QCheckBox* masterThrough = m_switchUi->masterThroughCheckBox;
    // Both masters stay blocked until the function returns. Otherwise resetting them here, or
    // setting them after the rows are built, would run the master slots and switch the faces of
    // the object being displayed.
    const QSignalBlocker predictionBlocker(masterPrediction);
    const QSignalBlocker throughBlocker(masterThrough);
    masterPrediction->setCheckState(Qt::Unchecked);
    masterThrough->setCheckState(Qt::Unchecked);

    ZynObject* object = Shown();
    ZynTableWidget* table = m_switchUi->objectFaceTable;
    if (!object) {
        m_faceCount = 0;
        table->setRowCount(0);
        return;
    }
    auto* group = dynamic_cast<ZynObjectAssembly*>(object);
    // An assembly that is not geometry only gets no face rows. With the face count at 0, SenderRow
    // refuses each row and SyncPreviewFaces skips the boxes.
    if (group && !group->IsGeometryOnly()) {
        ui->objectName->setText(object->GetName());
        m_faceCount = 0;
        table->setRowCount(0);
        table->hide();
        ui->objectPropertyHeader2D->hide();
        m_switchUi->objectPropertyHeader3D->hide();
        return;
    }
    object->InitializeFaces();
    ui->objectName->setText(object->GetName());
    if (object->GetObjectType() == ZYN_RECTANGLE) {
        ui->objectPropertyHeader2D->show();
        m_switchUi->objectPropertyHeader3D->hide();
        ui->objectPropertyData->hide();
    } else {
        ui->objectPropertyHeader2D->hide();
        m_switchUi->objectPropertyHeader3D->show();
    }
    table->show();
    m_faceCount = object->GetFaceCount();
    table->clearContents();
    table->setRowCount(m_faceCount);
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->resizeSection(0, 190);
    for (int column = 1; column < 4; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, 89);
    }
    // Properties may be null, which counts as no section plane. On a section plane the offset and
    // through cells are disabled, while prediction stays available.
    const bool sectionPlane = object->GetProperties() && object->GetProperties()->IsSectionPlane();
    for (int face = 0; face < m_faceCount; ++face)
        AddFaceRow(face, sectionPlane);
    // One pass over the faces: the master shows the offset all faces share.
    if (m_faceCount > 0)
        UpdateMasterOffset(object, object->GetFacePredictionOffset(m_faceCount - 1));
    // The masters are derived from the boxes just built, so this has to follow the row loop.
    masterPrediction->setCheckState(MasterState(m_predictionBoxes));
    masterThrough->setCheckState(MasterState(m_throughBoxes));

    // Chains the keyboard order through the table: object name, face name 0, offset 0, face name
    // 1, offset 1 and so on. The check boxes are not placed in this chain.
    QWidget* previous = ui->objectName;
    for (int face = 0; face < m_faceCount; ++face) {
        // The cell widget is the frame from CellFrame, so the line edit has to be looked up among
        // its children.
        auto* name = qobject_cast<QLineEdit*>(table->cellWidget(face, 0)->findChild<QLineEdit*>());
        if (!name)
            continue;
        setTabOrder(previous, name);
        setTabOrder(name, m_offsetBoxes[face]);
        previous = m_offsetBoxes[face];
    }
}

// Uses m_object directly because FillFaceTable has just validated it through Shown(). Rows must be
// added in face order from 0: each box is appended to its list, and the slots use the face number
// as the list index.
void ZynAdvancedProperties::AddFaceRow(int face, bool sectionPlane)
{
    ZynObject* object = m_object;
    ZynTableWidget* table = m_switchUi->objectFaceTable;
    using A = ZynAdvancedProperties;

    auto* name = new QLineEdit(object->GetFaceName(face));
    // Dynamic property names are case-sensitive. The name field carries "row", which
    // onFaceRenamingFinished reads, while the boxes carry "Row" for SenderRow.
    name->setProperty("row", face);
    name->setAlignment(Qt::AlignCenter);
    connect(name, &QLineEdit::editingFinished, this, &A::onFaceRenamingFinished);
    table->setCellWidget(face, 0, CellFrame(name, face, QMargins(0, 0, 0, 0), this));

    auto* prediction = new QCheckBox;
    prediction->setProperty("Row", face);
    // The state is set before the signal is connected, here and for the other cells, so building a
    // row doesn't count as an edit by the user.
    prediction->setChecked(object->GetFacePredictionState(face) >= 1);
    connect(prediction, &QCheckBox::stateChanged, this, &A::PredCheckBoxChanged);
    table->setCellWidget(face, 1, CellFrame(prediction, face, QMargins(9, 0, 0, 0), this));

    auto* offset = new ZynDoubleSpinBox;
    offset->setProperty("Row", face);
    offset->setFixedSize(50, 21);
    // The range must be widened before setValue. A QDoubleSpinBox starts with 0 to 99.99 and would
    // clamp a negative or large offset.
    offset->setRange(-10000000, 10000000);
    offset->setButtonSymbols(QAbstractSpinBox::NoButtons);
    offset->setAlignment(Qt::AlignCenter);
    offset->setValue(object->GetFacePredictionOffset(face) * MetresToDisplay());
    offset->setEnabled(!sectionPlane);
    // The filter goes on the spin box as well as on its frame, because a filter on the frame
    // doesn't receive events delivered to the child.
    offset->installEventFilter(this);
    connect(offset, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &A::OffsetChanged);
    table->setCellWidget(face, 2, CellFrame(offset, face, QMargins(0, 0, 0, 0), this));

    auto* through = new QCheckBox;
    through->setProperty("Row", face);
    through->setChecked(object->GetFaceThroughState(face) >= 1);
    through->setEnabled(!sectionPlane);
    connect(through, &QCheckBox::stateChanged, this, &A::ThroughCheckBoxChanged);
    table->setCellWidget(face, 3, CellFrame(through, face, QMargins(9, 0, 0, 0), this));

    // The table has no fifth column: the reflective box stays hidden.
    auto* reflective = new QCheckBox;
    reflective->setProperty("Row", face);
    reflective->setChecked(object->GetFaceReflectiveState(face) >= 1);
    // The user can't click this box, but setChecked from code still emits stateChanged and so
    // reaches ReflectiveCheckBoxChanged.
    reflective->setEnabled(false);
    if (IsModifiedObjectType(object->GetObjectType()) || object->IsFaceNonPlanar(face))
        reflective->setStyleSheet(
            QStringLiteral("QCheckBox::indicator{image: url(:/Images/check_box_disabled.png);}"));
    connect(reflective, &QCheckBox::stateChanged, this, &A::ReflectiveCheckBoxChanged);
    QFrame* holder = CellFrame(reflective, face, QMargins(0, 0, 0, 0), this);
    // The holder becomes the owner of the frame, and the next FillFaceTable deletes it from there.
    holder->setParent(m_reflectiveHolder);

    m_predictionBoxes.append(prediction);
    m_offsetBoxes.append(offset);
    m_throughBoxes.append(through);
    m_reflectiveBoxes.append(reflective);
}

void ZynAdvancedProperties::UpdateMasterCheckbox(int kind)
{
    // Brings a master in line with its face boxes. Outside a bulk toggle it also stores the boxes
    // as the partial states, the pattern that a partially checked master restores later.
    ZynObject* object = Shown();
    if (!object)
        return;
    if (kind == 1 || kind == 2) {
        const bool through = kind == 2;
        const QList<QCheckBox*>& boxes = through ? m_throughBoxes : m_predictionBoxes;
        QCheckBox* master
            = through ? m_switchUi->masterThroughCheckBox : m_switchUi->masterPredictionCheckBox;
        const Qt::CheckState state = MasterState(boxes);
        {
            // Without the blocker, showing the new state would run the master slot, which would
            // then switch every face.
            const QSignalBlocker blocker(master);
            master->setCheckState(state);
        }
        // A bulk toggle must not overwrite the remembered pattern. If faces were set to 1, 0, 1 by
        // hand and the master then checks all, the pattern stays 1, 0, 1 and can be brought back.
        if (m_bulkToggle)
            return;
        for (int face = 0; face < boxes.size(); ++face) {
            if (through)
                object->SetPartialThroughState(face, boxes[face]->isChecked() ? 1 : 0);
            else
                object->SetPartialPredictionState(face, boxes[face]->isChecked() ? 1 : 0);
        }
        // The kind doubles as the column number. Prediction sends faceChange true and clearResults
        // false, through sends the reverse.
        emit UpdateGeometryStateInInventory(object->GetGUID(), kind, state, !through, through);
        ClearObjectPressureMaps();
    } else if (kind == 3 && !m_bulkToggle) {
        // Reflective faces have no master box, so only their partial states are kept.
        for (int face = 0; face < m_reflectiveBoxes.size(); ++face)
            object->SetPartialReflectiveState(face, m_reflectiveBoxes[face]->isChecked() ? 1 : 0);
    }
}

void ZynAdvancedProperties::UpdateCheckbox()
{
    ZynObject* object = Shown();
    if (!object)
        return;
    // The blockers live for one pass of the loop and keep the face slots from writing the states
    // back to the object. The offset boxes are not touched.
    for (int face = 0; face < m_predictionBoxes.size(); ++face) {
        const QSignalBlocker prediction(m_predictionBoxes[face]);
        m_predictionBoxes[face]->setChecked(object->GetFacePredictionState(face) == 1);
        const QSignalBlocker through(m_throughBoxes[face]);
        m_throughBoxes[face]->setChecked(object->GetFaceThroughState(face) == 1);
    }
}

// --- undo ----------------------------------------------------------------------------------

void ZynAdvancedProperties::SavePreviousStates()
{
    // Takes a snapshot for RecordFaceChange and must run before the first face changes. With
    // nothing shown the GUID stays empty, which makes the later record do nothing.
    ZynObject* object = Shown();
    m_previousPrediction.clear();
    m_previousThrough.clear();
    m_previousOffsets.clear();
    m_savedStatesOf.clear();
    if (!object)
        return;
    // The GUID is kept instead of a pointer, because a face change can reload the panel with
    // another object before the record is made.
    m_savedStatesOf = object->GetGUID();
    for (int face = 0; face < object->GetFaceCount(); ++face) {
        m_previousPrediction.append(object->GetFacePredictionState(face));
        m_previousThrough.append(object->GetFaceThroughState(face));
        m_previousOffsets.append(object->GetFacePredictionOffset(face));
    }
}

void ZynAdvancedProperties::RecordFaceChange()
{
    // Hands over the object together with only its earlier values, so it has to be called after
    // the change has been applied.
    if (m_savedStatesOf.isEmpty())
        return;
    ZynProject* project = ActiveProject();
    ZynObject* object = project ? project->GetObject(m_savedStatesOf) : nullptr;
    ZynActionExecution* actions = project ? project->GetActionExecution() : nullptr;
    // Clearing the GUID before recording uses up the snapshot: a second call does nothing until
    // SavePreviousStates runs again.
    m_savedStatesOf.clear();
    if (object && actions)
        actions->RecordPredictionSurfaceChange(
            object, m_previousPrediction, m_previousThrough, {}, m_previousOffsets);
}

// --- prediction, offset, through and reflective flags ------------------------------------

void ZynAdvancedProperties::PredCheckBoxChanged(int state)
{
    // The row is read in the slot itself, where sender() still refers to the box that changed.
    const int face = SenderRow("Row");
    ZynGuardedCall("ZynAdvancedProperties::PredCheckBoxChanged", [this, state, face] {
        ZynObject* object = Shown();
        if (!object || face < 0)
            return;
        // In a bulk toggle the snapshot was taken before the first face. Saving again here would
        // replace it with half-changed states, and undo would not return to the start.
        if (m_copy && !m_bulkToggle)
            SavePreviousStates();
        if (m_copy) {
            // The box holds display units while the model takes metres, hence the division, the
            // reverse of SetOffsetBox.
            const double value = m_offsetBoxes[face]->value() / MetresToDisplay();
            if (state == 0)
                RemoveFromPreview(m_copy->GetFaceActor(face, false));
            // The address is kept only to compare with m_copy afterwards: the object call below
            // can reload the panel, which replaces the copy and the face boxes.
            ZynObject* copy = m_copy.get();
            copy->SetFacePredictionState(face, state > 0 ? 1 : 0, value, true, false);
            object->SetFacePredictionState(face, state > 0 ? 1 : 0, value, true, true);
            if (Reloaded(object, copy)) {
                // The object changed all the same: keep its undo step.
                if (!m_bulkToggle)
                    RecordFaceChange();
                return;
            }
            if (state > 0) {
                AddToPreview(m_copy->GetFaceActor(face, false));
                // The offset is applied first and the limits are tested afterwards, since
                // IsFaceInsideModelLimits takes no offset and judges the face as it stands.
                const bool changed = object->SetFacePredictionOffset(face, value);
                if (object->IsFaceInsideModelLimits(face)) {
                    if (changed) {
                        object->SetGeometryChanged(true);
                        ClearObjectPressureMaps();
                    }
                    m_copy->SetFacePredictionOffset(face, value);
                } else {
                    ShowWarning(
                        QStringLiteral("Listening surface/s has offset beyond limits. Reseting  listening "
                                       "surface!"));
                    object->SetFacePredictionOffset(face, 0.0);
                    // If the box showed another value, this runs OffsetChanged, which handles the
                    // 0 like an entry by the user and also refreshes the master offset.
                    m_offsetBoxes[face]->setValue(0.0);
                }
            }
            RenderPreview();
            if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
                canvas->UpdateScene(false, false, false);
            if (ZynProject* project = ActiveProject())
                project->UpdateAllIntersections();
        }
        // Outside a bulk toggle this also stores the partial states and informs the inventory;
        // during one it only refreshes the master box.
        UpdateMasterCheckbox(1);
        RenderPreview();
        ClearObjectPressureMaps();
        emit AdvancedPropertiesChanged();
        if (!m_bulkToggle)
            RecordFaceChange();
    });
}

void ZynAdvancedProperties::OffsetChanged(double value)
{
    // Row and box are both taken from the sender before the guarded call; the box is needed again
    // to put back a refused value.
    const int face = SenderRow("Row");
    auto* box = qobject_cast<ZynDoubleSpinBox*>(sender());
    ZynGuardedCall("ZynAdvancedProperties::OffsetChanged", [this, value, face, box] {
        ZynObject* object = Shown();
        if (!object || face < 0 || !box)
            return;
        // The bounds and the entry are compared in metres.
        const double metres = value / MetresToDisplay();
        // Kept for the way back: the new offset has to be set on the object before the limits can
        // be tested.
        const double old = object->GetFacePredictionOffset(face);
        const bool changed = object->SetFacePredictionOffset(face, metres);
        const bool listening = m_predictionBoxes[face]->isChecked();
        // Every face has to lie inside the model limits, and a listening face must also keep
        // strictly between the Z bounds. With -50 and 150, an offset of 149.9 can stand but 150 is
        // refused; on a face without prediction the second test is skipped.
        const bool stands = object->IsFaceInsideModelLimits(face)
            && (!listening || (metres > m_zMinimum && metres < m_zMaximum));
        if (stands) {
            if (changed) {
                object->SetGeometryChanged(true);
                ClearObjectPressureMaps();
            }
            if (m_copy)
                m_copy->SetFacePredictionOffset(face, metres);
        } else {
            // The object is restored before the box. Changing the box emits valueChanged, so this
            // slot runs again inside this call, now with the earlier offset; it ends there because
            // the box then already shows that value.
            object->SetFacePredictionOffset(face, old);
            box->setValue(old * MetresToDisplay());
        }
        if (ZynProject* project = ActiveProject())
            project->UpdateAllIntersections();
        RenderPreview();
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->UpdateScene(false, false, false);
        // The master is compared with the offset that really holds now, not with the refused
        // entry.
        UpdateMasterOffset(object, stands ? metres : old);
    });
}

void ZynAdvancedProperties::UpdateMasterOffset(ZynObject* object, double offset)
{
    if (!object)
        return;
    // The comparison is exact. Offsets 1.2, 1.2, 1.2 checked against 1.2 count 3 of 3 and the
    // master shows 1.2; with one face at 0 the count is 2 of 3 and the master shows 0 on the
    // lighter background.
    int equal = 0;
    for (int face = 0; face < object->GetFaceCount(); ++face)
        equal += object->GetFacePredictionOffset(face) == offset ? 1 : 0;
    const bool all = equal == object->GetFaceCount();
    ZynDoubleSpinBox* master = m_switchUi->masterOffsetSpinBox;
    // Without the blocker, the 0 shown for differing offsets would reach the master slot and be
    // written to every face.
    const QSignalBlocker blocker(master);
    master->setStyleSheet(QString::fromLatin1(kOffsetStyle).arg(all ? "#222222" : "#6a6a6a"));
    master->setValue(all ? offset * MetresToDisplay() : 0.0);
    master->setAlignment(Qt::AlignHCenter);
}

void ZynAdvancedProperties::on_masterOffsetSpinBox_valueChanged(double value)
{
    // Bound by both forms: the second delivery finds every box at the value.
    ZynGuardedCall("ZynAdvancedProperties::on_masterOffsetSpinBox_valueChanged", [this, value] {
        if (!Shown())
            return;
        // Both sides are in display units, so nothing is converted. Each changed box runs
        // OffsetChanged, so every face is checked on its own and may fall back to its old offset.
        // Entering 2 over 0, 0, 0 shows 0 in the master after the first face, as the offsets
        // differ, and 2 after the last.
        for (ZynDoubleSpinBox* box : m_offsetBoxes)
            box->setValue(value);
    });
}

void ZynAdvancedProperties::ThroughCheckBoxChanged(int state)
{
    const int face = SenderRow("Row");
    ZynGuardedCall("ZynAdvancedProperties::ThroughCheckBoxChanged", [this, state, face] {
        ZynObject* object = Shown();
        if (!object || face < 0)
            return;
        if (m_copy && !m_bulkToggle)
            SavePreviousStates();
        if (m_copy) {
            const bool hidden = false;
            // The through actor works the other way round from prediction: it is in the preview
            // while the face is not through, so it leaves when the state is set and returns when
            // the state goes to 0.
            if (state > 0)
                RemoveFromPreview(m_copy->GetFaceActor(face, true));
            ZynObject* copy = m_copy.get();
            copy->SetFaceThroughState(face, state > 0 ? 1 : 0, true, &hidden);
            object->SetFaceThroughState(face, state > 0 ? 1 : 0, true, nullptr);
            if (Reloaded(object, copy)) {
                // The object changed all the same: keep its undo step.
                if (!m_bulkToggle)
                    RecordFaceChange();
                return;
            }
            if (state == 0)
                AddToPreview(m_copy->GetFaceActor(face, true));
            emit ThroughStateChanged();
        }
        UpdateMasterCheckbox(2);
        RenderPreview();
        if (!m_bulkToggle)
            RecordFaceChange();
    });
}

void ZynAdvancedProperties::ReflectiveCheckBoxChanged(int state)
{
    const int face = SenderRow("Row");
    // The box is kept so that its check mark can be taken back if the user declines.
    auto* box = qobject_cast<QCheckBox*>(sender());
    ZynGuardedCall("ZynAdvancedProperties::ReflectiveCheckBoxChanged", [this, state, face, box] {
        ZynProject* project = ActiveProject();
        if (!project)
            return;
        // The project holds one reflective face at a time, so choosing another gives up the stored
        // one. Unchecking a box skips the question.
        const ZynReflectiveFace* stored = project->GetReflectiveFace();
        ZynObject* holder = stored ? project->GetObject(stored->objectId) : nullptr;
        // The stored face may change under the ClearPrediction receivers.
        const int oldFace = stored ? stored->faceIndex : -1;
        if (!stored) {
            emit ClearPrediction(true);
        } else if (holder) {
            if (state != 0) {
                ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_QUESTION,
                    QStringLiteral("Previously selected ") + holder->GetName()
                        + QStringLiteral(" ,reflective face") + QString::number(oldFace + 1)
                        + QStringLiteral(" will be lost.\nDo you want to continue?"),
                    QString(), -1);
                // On any reply but yes, the box is reset without a signal and the function ends
                // before a prediction is cleared or a face state changes.
                if (ZynMessageHandler::instance()->GetReply() != ZYN_RESPONSE_YES) {
                    if (box) {
                        const QSignalBlocker blocker(box);
                        box->setChecked(false);
                    }
                    return;
                }
                // The GUID is taken before the signal because its receivers may change the
                // project; the object is then looked up again and may be null.
                const QString holderId = holder->GetGUID();
                emit ClearPrediction(true);
                holder = project->GetObject(holderId);
                // The old face has a box here only when its object is the one shown. The blocker
                // keeps unchecking it from starting this slot for the old face.
                if (holder && holder == Shown() && oldFace >= 0 && oldFace < m_reflectiveBoxes.size()) {
                    const QSignalBlocker blocker(m_reflectiveBoxes[oldFace]);
                    m_reflectiveBoxes[oldFace]->setChecked(false);
                }
                if (holder)
                    holder->SetFaceReflectiveState(oldFace, 0);
            } else {
                emit ClearPrediction(true);
            }
        }
        // Fetched only now, so that an object dropped while the prediction was being cleared is
        // not used.
        ZynObject* object = Shown();
        if (object && face >= 0) {
            object->SetFaceReflectiveState(face, state > 0 ? 1 : 0);
            if (state != 0) {
                project->SetReflectiveFace(object->GetGUID(), face);
            } else {
                // Read afresh, and cleared only if it names this very face: with face 4 stored,
                // unchecking face 2 of the same object leaves the entry in place.
                const ZynReflectiveFace* current = project->GetReflectiveFace();
                if (current && current->objectId == object->GetGUID() && current->faceIndex == face)
                    project->ClearReflectiveFace();
            }
        }
        UpdateMasterCheckbox(3);
    });
}

void ZynAdvancedProperties::onFaceRenamingFinished()
{
    auto* field = qobject_cast<QLineEdit*>(sender());
    ZynGuardedCall("ZynAdvancedProperties::onFaceRenamingFinished", [this, field] {
        ZynObject* object = Shown();
        if (!field)
            return;
        // A line edit emits editingFinished when it loses focus. If the warning below takes the
        // focus, the blocker stops the same rename from being handled twice.
        const QSignalBlocker blocker(field);
        const int face = field->property("row").toInt();
        const QString newName = field->text().trimmed();
        if (!object || face < 0 || face >= object->GetFaceCount())
            return;
        const QString oldName = object->GetFaceName(face).trimmed();
        // An empty or unchanged name is no rename. Writing the old name back also removes spaces
        // typed around it, so " Top " becomes "Top" again.
        if (newName.isEmpty() || newName == oldName) {
            field->setText(oldName);
            return;
        }
        // RenameFace decides whether the name is free; when it refuses, the field returns to the
        // name the face still has.
        if (object->RenameFace(oldName, newName)) {
            field->setText(newName);
        } else {
            ShowWarning(QStringLiteral("Object face name ") + newName + QStringLiteral(" already exists"));
            field->setText(oldName);
        }
    });
}

// --- master check boxes ------------------------------------------------------------------

bool ZynAdvancedProperties::TakeMasterToggleTurn()
{
    // Both forms bound the master slots by name: each change arrives twice in
    // a row, and only the first delivery acts.
    if (m_masterToggleCounter < 2) {
        // The counter goes from 1 to 2 on the delivery that acts and back to 1 on the next.
        // Changes made under a QSignalBlocker use no turn; a path that delivered a change only
        // once would make the next change act on the wrong delivery.
        ++m_masterToggleCounter;
        return true;
    }
    m_masterToggleCounter = 1;
    return false;
}

void ZynAdvancedProperties::on_masterPredictionCheckBox_stateChanged(int state)
{
    // The turn is taken before anything else, so the two deliveries stay paired even when no
    // object is shown.
    if (!TakeMasterToggleTurn())
        return;
    ZynGuardedCall("ZynAdvancedProperties::on_masterPredictionCheckBox_stateChanged",
        [this, state] { ApplyMasterToggle(false, state); });
}

void ZynAdvancedProperties::on_masterThroughCheckBox_stateChanged(int state)
{
    if (!TakeMasterToggleTurn())
        return;
    ZynGuardedCall("ZynAdvancedProperties::on_masterThroughCheckBox_stateChanged",
        [this, state] { ApplyMasterToggle(true, state); });
}

void ZynAdvancedProperties::ApplyMasterToggle(bool through, int state)
{
    ZynObject* object = Shown();
    if (!object)
        return;
    // Without a copy the face slots leave the object as it is: nothing to record.
    ZynObject* copy = m_copy.get();
    if (copy)
        SavePreviousStates();
    const int kind = through ? 2 : 1;
    // Partial is a real target only if the remembered faces differ. A pattern of 1, 0, 1 is
    // restored as it was; 1, 1, 1 or 0, 0, 0 turns the request into checking all faces.
    Qt::CheckState target = Qt::CheckState(state);
    if (target == Qt::PartiallyChecked && !HasMixedPartialStates(kind))
        target = Qt::Checked;
    const QList<QCheckBox*>& boxes = through ? m_throughBoxes : m_predictionBoxes;
    // While this is set the face slots neither save nor record on their own and leave the partial
    // states alone, so the whole toggle becomes one undo step.
    m_bulkToggle = true;
    for (int face = 0; face < boxes.size(); ++face) {
        if (target == Qt::PartiallyChecked) {
            const int partial
                = through ? object->GetPartialThroughState(face) : object->GetPartialPredictionState(face);
            boxes[face]->setChecked(partial == 1);
        } else {
            // Signals are on here by intent of the flow: the face slot does the work for each box
            // that changes, and a box already at the target emits nothing.
            boxes[face]->setChecked(target == Qt::Checked);
        }
        if (Reloaded(object, copy)) {
            // The boxes are gone; the faces changed so far keep their undo step.
            m_bulkToggle = false;
            RecordFaceChange();
            return;
        }
    }
    if (through)
        object->SetThroughFaceActorsVisible(true);
    else
        object->SetPredictionFaceActorsVisible(true);
    m_bulkToggle = false;

    QCheckBox* master = through ? m_switchUi->masterThroughCheckBox : m_switchUi->masterPredictionCheckBox;
    // The face slots skip this signal during a bulk toggle, so the inventory hears of the change
    // once, with the state the master now shows.
    emit UpdateGeometryStateInInventory(object->GetGUID(), kind, master->checkState(), !through, through);
    if (!through)
        ClearObjectPressureMaps();
    RenderPreview();
    if (!through)
        emit AdvancedPropertiesChanged();
    RecordFaceChange();
}

void ZynAdvancedProperties::ToggleCheckbox(int kind, Qt::CheckState state)
{
    ZynLogDebug(QStringLiteral("Begin -> ToggleCheckbox"));
    ZynGuardedCall(kind == 1 ? "ZynAdvancedProperties::ToggleCheckbox Predict"
            : kind == 2      ? "ZynAdvancedProperties::ToggleCheckbox Through"
                             : "ZynAdvancedProperties::ToggleCheckbox",
        [&] { ToggleFaces(kind, state); });
    ZynLogDebug(QStringLiteral("End -> ToggleCheckbox"));
}

void ZynAdvancedProperties::ToggleFaces(int kind, Qt::CheckState state)
{
    // Unlike the master slots, this path changes the faces itself and can't run without the
    // preview copy.
    ZynObject* object = Shown();
    if (!object || !m_copy || (kind != 1 && kind != 2))
        return;
    SavePreviousStates();
    const bool through = kind == 2;
    const QString what = through ? QStringLiteral("Through") : QStringLiteral("Prediction");
    ZynLogDebug(QStringLiteral("Start ToggleCheckbox ") + what);
    const QList<QCheckBox*>& boxes = through ? m_throughBoxes : m_predictionBoxes;
    const bool hidden = false;
    // A face change reaches the main window, which may reload this panel: the
    // copy changes before the object, and nothing of the panel is used after
    // an object call that reloaded it.
    ZynObject* copy = m_copy.get();
    bool stopped = false;
    m_bulkToggle = true;
    for (int face = 0; face < boxes.size() && !stopped; ++face) {
        QCheckBox* box = boxes[face];
        {
            // The box is only brought up to date here. With signals on, the face slot would apply
            // the same change a second time.
            const QSignalBlocker blocker(box);
            if (state == Qt::PartiallyChecked) {
                const int partial = through ? object->GetPartialThroughState(face)
                                            : object->GetPartialPredictionState(face);
                box->setChecked(partial == 1);
            } else {
                box->setChecked(state == Qt::Checked);
            }
        }
        const bool checked = box->isChecked();
        const double value = m_offsetBoxes[face]->value() / MetresToDisplay();
        if (!through) {
            // A face that already predicts is switched off first, so a face that stays checked
            // goes 1, 0, 1 and takes the offset from its box again. One that is off and stays
            // unchecked is left alone.
            if (object->GetFacePredictionState(face) == 1) {
                ZynLogDebug(QStringLiteral("Start Remove Listening Surface Prediction"));
                RemoveFromPreview(copy->GetFaceActor(face, false));
                copy->SetFacePredictionState(face, 0, value, true, false);
                object->SetFacePredictionState(face, 0, value, true, true);
                stopped = Reloaded(object, copy);
                ZynLogDebug(QStringLiteral("End Remove Listening Surface Prediction"));
            }
            if (checked && !stopped) {
                ZynLogDebug(QStringLiteral("Start Add Listening Surface Prediction"));
                copy->SetFacePredictionState(face, 1, value, true, false);
                object->SetFacePredictionState(face, 1, value, true, true);
                stopped = Reloaded(object, copy);
                if (!stopped)
                    AddToPreview(copy->GetFaceActor(face, false));
                ZynLogDebug(QStringLiteral("End Add Listening Surface Prediction"));
            }
        } else {
            // A face that is not through is set to 1 first and then to its target: unchecked it
            // goes 0, 1, 0, with its actor taken out of the preview and put back at the end.
            if (object->GetFaceThroughState(face) != 1) {
                ZynLogDebug(QStringLiteral("Start Remove Listening Surface ToggleCheckbox Through"));
                RemoveFromPreview(copy->GetFaceActor(face, true));
                copy->SetFaceThroughState(face, 1, true, &hidden);
                object->SetFaceThroughState(face, 1, true, nullptr);
                stopped = Reloaded(object, copy);
                ZynLogDebug(QStringLiteral("End Remove Listening Surface ToggleCheckbox Through"));
            }
            if (!stopped && checked) {
                ZynLogDebug(QStringLiteral("Start Add Listening Surface ToggleCheckbox Through True"));
                copy->SetFaceThroughState(face, 1, true, &hidden);
                object->SetFaceThroughState(face, 1, true, nullptr);
                stopped = Reloaded(object, copy);
                ZynLogDebug(QStringLiteral("End Add Listening Surface ToggleCheckbox Through True"));
            } else if (!stopped) {
                ZynLogDebug(QStringLiteral("Start Add Listening Surface ToggleCheckbox Through false"));
                copy->SetFaceThroughState(face, 0, true, &hidden);
                object->SetFaceThroughState(face, 0, true, nullptr);
                stopped = Reloaded(object, copy);
                if (!stopped)
                    AddToPreview(copy->GetFaceActor(face, true));
                ZynLogDebug(QStringLiteral("End Add Listening Surface ToggleCheckbox Through false"));
            }
        }
    }
    m_bulkToggle = false;
    if (stopped) {
        // The faces changed so far keep their undo step.
        RecordFaceChange();
        return;
    }
    if (through) {
        object->SetThroughFaceActorsVisible(true);
        copy->SetThroughFaceActorsVisible(true);
    } else {
        object->SetPredictionFaceActorsVisible(true);
        copy->SetPredictionFaceActorsVisible(true);
    }
    if (ZynProject* project = ActiveProject())
        project->UpdateAllIntersections();
    // Sent once for all faces; the blocked boxes kept ThroughCheckBoxChanged from sending it for
    // each one.
    if (through)
        emit ThroughStateChanged();
    QCheckBox* master = through ? m_switchUi->masterThroughCheckBox : m_switchUi->masterPredictionCheckBox;
    {
        // The master takes the requested state directly. Blocked, it neither toggles the faces
        // again nor uses a turn of the counter.
        const QSignalBlocker blocker(master);
        master->setCheckState(state);
    }
    ZynLogDebug(QStringLiteral("End ToggleCheckbox ") + what);
    RecordFaceChange();
    RenderPreview();
}

// --- synchronising and limits ------------------------------------------------------------

void ZynAdvancedProperties::SyncPreviewFaces()
{
    ZynObject* object = Shown();
    if (!object || !m_copy)
        return;
    const bool hidden = false;
    // The smaller count keeps the index valid in both objects should their face counts differ.
    const int faces = std::min(object->GetFaceCount(), m_copy->GetFaceCount());
    for (int face = 0; face < faces; ++face) {
        const int prediction = object->GetFacePredictionState(face);
        // Only faces that differ are touched. Prediction is matched with the offset the object has
        // now.
        if (prediction != m_copy->GetFacePredictionState(face)) {
            if (prediction == 0)
                RemoveFromPreview(m_copy->GetFaceActor(face, false));
            m_copy->SetFacePredictionState(
                face, prediction, object->GetFacePredictionOffset(face), true, false);
            if (prediction != 0)
                AddToPreview(m_copy->GetFaceActor(face, false));
        }
        const int through = object->GetFaceThroughState(face);
        if (through != m_copy->GetFaceThroughState(face)) {
            // Reversed against prediction: a through face loses its actor, a face at 0 gets it
            // back.
            if (through != 0)
                RemoveFromPreview(m_copy->GetFaceActor(face, true));
            m_copy->SetFaceThroughState(face, through, true, &hidden);
            if (through == 0)
                AddToPreview(m_copy->GetFaceActor(face, true));
        }
    }
    ZynLayer* layer = object->GetLayer();
    if (layer && m_copy->GetLayer() != layer) {
        m_copy->SetLayer(layer);
        // Blocked so that following the object's layer is not taken for a choice made in the
        // combo.
        const QSignalBlocker blocker(ui->layerComboBox);
        ui->layerComboBox->setCurrentText(QString::fromStdString(layer->GetName()));
    }
    if (m_faceCount > 0) {
        // The boxes come first because both masters are worked out from them. The master calls
        // also store the partial states and inform the inventory.
        UpdateCheckbox();
        UpdateMasterCheckbox(1);
        UpdateMasterCheckbox(2);
    }
    emit AdvancedPropertiesChanged();
    RenderPreview();
}

void ZynAdvancedProperties::CheckListeningSurfaceLimits()
{
    ZynObject* object = Shown();
    // The copy is tested for null before it is used. Objects without any prediction face are left
    // as they are.
    if (!m_copy || m_copy->GetObjectType() == ZYN_SYSTEM_OBJECT || !m_copy->HasPredictionFace())
        return;
    bool reset = false;
    for (int face = 0; face < m_copy->GetFaceCount(); ++face) {
        // The copy decides, and both it and the shown object get the 0, so preview and project
        // agree.
        if (m_copy->IsFaceInsideModelLimits(face))
            continue;
        reset = true;
        m_copy->SetFacePredictionOffset(face, 0.0);
        if (object)
            object->SetFacePredictionOffset(face, 0.0);
        // Brings the box in line as well. However many faces were reset, one warning follows after
        // the loop.
        SetOffsetBox(face, 0.0);
    }
    if (reset)
        ShowWarning(QStringLiteral("Listening surface/s has offset outside Model View Axis Limits. Reseting "
                                   "listening surface"));
}

void ZynAdvancedProperties::ZaxisLimitValueChanged(double zMaximum, double zMinimum)
{
    ZynLogDebug(QStringLiteral("Method ZynAdvancedProperties::ZaxisLimitValueChanged"));
    // The project settings send the bounds in metres, as they are held.
    m_zMaximum = zMaximum;
    // The maximum is the first argument, the minimum the second. OffsetChanged tests later entries
    // against the new pair.
    m_zMinimum = zMinimum;
    ZynProject* project = ActiveProject();
    ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    bool reset = false;
    if (layers) {
        for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
            // Objects on DXF and SKP layers keep their offsets.
            if ((*layer)->IsDXFLayer() || (*layer)->IsSKPLayer())
                continue;
            for (auto it = (*layer)->ObjectsBegin(); it != (*layer)->ObjectsEnd(); ++it) {
                ZynObject* object = it->second;
                if (!object || object->GetObjectType() == ZYN_SYSTEM_OBJECT || !object->HasPredictionFace())
                    continue;
                for (int face = 0; face < object->GetFaceCount(); ++face) {
                    // Checks objects on the remaining layers, not just the shown one. Each face
                    // outside the limits goes back to 0, and a single warning covers them all.
                    if (!object->IsFaceInsideModelLimits(face)) {
                        object->SetFacePredictionOffset(face, 0.0);
                        reset = true;
                    }
                }
            }
        }
    }
    if (reset)
        ShowWarning(QStringLiteral("Listening surface/s has offset outside Model View Axis Limits. Reseting "
                                   "listening surface"));
}

void ZynAdvancedProperties::ClearObjectPressureMaps()
{
    ZynObject* object = Shown();
    if (!object)
        return;
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    // Three cases follow: a single object loses its own map, a geometry-only assembly loses the
    // maps of its members and its own, and other assemblies ask for the prediction to be cleared
    // instead.
    auto* group = dynamic_cast<ZynObjectAssembly*>(object);
    if (!group) {
        if (canvas)
            canvas->RemovePressureMap(object->GetGUID());
        return;
    }
    if (!group->IsGeometryOnly()) {
        // This path needs no canvas, so it comes before the null test. The signal goes out only if
        // a member has its state flag set.
        if (group->AnyMemberStateFlag())
            emit ClearPrediction(true);
        return;
    }
    if (!canvas)
        return;
    QStringList ids;
    for (const QString& id : group->GetMemberIds())
        ids.append(id);
    // The assembly's own GUID joins those of its members so that one call removes all their maps.
    ids.append(group->GetGUID());
    canvas->RemovePressureMaps(ids);
}
