/*
 * Edits several picked loudspeaker systems together through one set of fields. Fill collects the
 * picked systems into m_systems, and the slots then loop over that list, writing one value into
 * each system, marking the project modified and redrawing. A field or cell stands for all systems,
 * so it has to cope with values that differ between them. Fill must run before the preview is
 * drawn, because the preview draws m_systems. The m_updating flag, set during Fill, keeps values
 * that are merely being shown from being treated as edits.
 */
#include "dialogs/loudspeakers/settings/ZynMultipleLSObjectSettings.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "dialogs/loudspeakers/common/ZynMultiProcessorDialog.h"
#include "dialogs/loudspeakers/common/ZynMultiSplayDialog.h"
#include "dialogs/loudspeakers/common/ZynSharedElementTable.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "main/ZynItemDelegates.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynElementTableHelpers.h"
#include "ui_ZynMultipleLSObjectSettings.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QDialog>
#include <QEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableView>

#include <vtkActor.h>
#include <vtkRenderer.h>

#include <limits>

namespace {

namespace Table = ZynSharedElementTable;
using Column = ZynLoudSpeakerModel::Column;
using Table::ElementOf;
using Flag = ZynSettingsModel::Flag;

// Used both to look up the borrowed view and to ask systems and planes for their actors. The two
// uses must agree, or the view would be given actors meant for another view.
constexpr int kPreviewView = 4;

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

double MetresToDisplay()
{
    return ZynUnitManager::MetresToDisplay();
}

double DisplayToMetres()
{
    return ZynUnitManager::DisplayToMetres();
}

// Null when there is no system, no array or no anchor, so callers test the result once instead of
// each step on the way.
ZynSystemLoudSpeakerAnchor* AnchorOf(ZynSystemObject* system)
{
    ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr;
    return array ? array->GetAnchor() : nullptr;
}

// For cells whose value has just been made the same in the systems, so that they no longer count
// as differing.
void ClearVaried(ZynSettingsModel& model, const QModelIndex& cell)
{
    model.SetFlag(cell, false, Flag::Varied);
}

} // namespace

ZynMultipleLSObjectSettings::ZynMultipleLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynMultipleLSObjectSettings)
{
    ui->setupUi(this);
    for (QAbstractSpinBox* box : { ui->xRefPos, ui->yRefPos, ui->zRefPos })
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ui->referencePointComboBox->setEnabled(false);

    ZynLoudSpeakerModel& model = GetElementModel();
    // The shared setup creates the column editors, and this panel connects its own slots to them.
    // The splay and output editors are kept in members because Fill shows or hides their buttons
    // for each selection.
    const Table::Editors editors = Table::SetUp(ui->systemElements_tableWidget, model, this);
    connect(&model, &ZynLoudSpeakerModel::gridStatusUpdatedForRow, this,
        &ZynMultipleLSObjectSettings::onGridStatusUpdated);
    connect(editors.model, &ComboDelegate::valueChanged, this, &ZynMultipleLSObjectSettings::modelUpdated);
    m_splayDelegate = editors.splay;
    connect(m_splayDelegate, &ComboDelegate::valueChanged, this, &ZynMultipleLSObjectSettings::splayUpdated);
    connect(m_splayDelegate, &ComboWithButtonDelegate::buttonClicked, this,
        &ZynMultipleLSObjectSettings::onMultiAssignSplay);
    // The lambda calls the two-argument populateOutputChannels by name, which writes the processor
    // together with the channel that goes with it.
    connect(editors.processor, &ComboDelegate::valueChanged, this,
        [this](const QModelIndex& index, const QVariant& value) { populateOutputChannels(index, value); });
    m_outputDelegate = editors.output;
    connect(m_outputDelegate, &ComboDelegate::valueChanged, this,
        &ZynMultipleLSObjectSettings::updateOutputChannel);
    connect(m_outputDelegate, &ComboWithButtonDelegate::buttonClicked, this,
        &ZynMultipleLSObjectSettings::onMultiAssignProcessor);

    // The filter recognises this widget by the value of its "name" property, so the text here and
    // the one compared in eventFilter must stay the same.
    QWidget* central = centralWidget();
    central->setProperty("name", QStringLiteral("CentralWidget"));
    central->setAttribute(Qt::WA_MouseTracking);
    central->installEventFilter(this);
}

// The view was put into this panel's layout and so became its child. It has to be released in this
// body, before the QWidget destructor runs and deletes the remaining children.
ZynMultipleLSObjectSettings::~ZynMultipleLSObjectSettings()
{
    // The canvas manager owns the borrowed preview view.
    ZynInsertPreviewSupport::ReleaseView(m_previewView, this);
    delete ui;
}

QTableView* ZynMultipleLSObjectSettings::GetElementTable()
{
    return ui->systemElements_tableWidget;
}

// Acts when the mouse enters the central widget and then passes the event on, so nothing is
// swallowed here.
bool ZynMultipleLSObjectSettings::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter && watched
        && watched->property("name").toString() == QLatin1String("CentralWidget"))
        emit enableToolsForOS(true);
    return QMainWindow::eventFilter(watched, event);
}

// Filling ---------------------------------------------------------------------------

void ZynMultipleLSObjectSettings::updateObjectSettings()
{
    // Fill comes first because the preview is drawn from the list it collects. By the time the
    // preview is refreshed, m_updating has its earlier value back.
    ZynTraceScope("ZynMultipleLSObjectSettings::updateObjectSettings").Guard([this] {
        Fill();
        RefreshPreview();
    });
}

// Rebuilds the panel from the project's current picks. The rollback object restores m_updating on
// each way out, including the early return without a project.
void ZynMultipleLSObjectSettings::Fill()
{
    // The edit handlers neither rebuild nor signal while the panel fills.
    const QScopedValueRollback<bool> updating(m_updating, true);
    // Looked up while no view is held yet, so a panel filled before the canvas manager exists can
    // still get its view at a later fill.
    if (!m_previewView) {
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            m_previewView = ZynCanvasWindows::ViewOf(canvas, kPreviewView);
    }
    if (m_previewView) {
        // Adding the view to the layout also makes it a child of this panel, taking it from
        // whichever widget held it. Its old contents are removed next, and it is shown explicitly
        // because a reparented widget can be left hidden.
        ui->verticalLayout_10->addWidget(m_previewView);
        m_previewView->GetRenderer()->RemoveAllViewProps();
        m_previewView->show();
    }

    m_systems.clear();
    ZynProject* project = ActiveProject();
    if (!project) {
        // Nothing to show: neither the table nor the warning.
        GetElementModel().setRowCount(0);
        // m_systems is already empty here, so the check lists are refilled from an empty list and
        // keep no names from the previous selection.
        updateSectionPlanesAndCenterLines();
        ui->elementsWidget->hide();
        ui->incompatibleWarning->hide();
        return;
    }
    for (ZynObject* object : project->GetPickedObjects()) {
        // The type and state flag are checked before the cast, and the cast result is checked too,
        // so m_systems never holds null. The loops over it rely on that and use its entries
        // without a test.
        if (object && object->GetObjectType() == ZYN_SYSTEM_OBJECT && object->GetStateFlag())
            if (auto* system = dynamic_cast<ZynSystemObject*>(object))
                m_systems.append(system);
    }
    if (!m_systems.isEmpty()) {
        updateSectionPlanesAndCenterLines();
        ShowCommonPlacement();
        ui->incompatibleWarning->hide();
        ui->elementsWidget->hide();
        // Decides both the buttons and the columns. The multi-assign buttons appear for flown and
        // ground-stacked systems of one kind; point sources, individual loudspeakers and mixed
        // selections get none.
        const bool fit = SystemsFit();
        const int kind = m_systems.first()->GetSubType();
        const bool buttons
            = fit && (kind == ZynSystemObject::Flown || kind == ZynSystemObject::GroundStacked);
        // Set before the rows are filled, so that the new editors show them.
        m_splayDelegate->setButtonVisible(buttons);
        m_outputDelegate->setButtonVisible(buttons);
        LoadElementTable();
        if (fit) {
            QTableView* table = ui->systemElements_tableWidget;
            // Both columns are set on each fitting fill, not just hidden, so they come back when a
            // selection of individual loudspeakers is followed by one of arrays.
            const bool individual = kind == ZynSystemObject::Individual;
            table->setColumnHidden(Column::Id, individual);
            table->setColumnHidden(Column::Splay, individual);
        }
    }
}

// Refreshes the panel after a change made elsewhere, keeping the current m_systems instead of
// reading the picks again. The table is reloaded only when splayUpdated is true; the placement
// fields and the preview are refreshed either way.
void ZynMultipleLSObjectSettings::onExpressSettingsChanged(bool splayUpdated, bool second)
{
    Q_UNUSED(second)
    ZynTraceScope("ZynMultipleLSObjectSettings::onExpressSettingsChanged").Guard([this, splayUpdated] {
        if (m_systems.isEmpty())
            return;
        updateSectionPlanesAndCenterLines();
        ShowCommonPlacement();
        if (splayUpdated) {
            // Both are hidden first because LoadElementTable shows one of the two and does not
            // hide the other.
            ui->incompatibleWarning->hide();
            ui->elementsWidget->hide();
            LoadElementTable();
        }
        RefreshPreview();
    });
}

// True when the systems can share one element table: at least one system, a supported kind, and
// the same kind throughout. Two flown systems fit; a flown one beside a point source does not, and
// neither does an empty list.
bool ZynMultipleLSObjectSettings::SystemsFit() const
{
    if (m_systems.isEmpty())
        return false;
    const int kind = m_systems.first()->GetSubType();
    if (kind != ZynSystemObject::Flown && kind != ZynSystemObject::GroundStacked
        && kind != ZynSystemObject::PointSource && kind != ZynSystemObject::Individual)
        return false;
    for (ZynSystemObject* system : m_systems) {
        if (system->GetSubType() != kind)
            return false;
    }
    return true;
}

void ZynMultipleLSObjectSettings::LoadElementTable()
{
    ZynLoudSpeakerModel& model = GetElementModel();
    // The kind check runs first, so the model is not asked to merge systems of different kinds.
    // Systems of one kind can still be turned down by the model, and then the warning appears with
    // an empty table.
    if (SystemsFit() && model.LoadCommonElements(m_systems)) {
        ui->elementsWidget->show();
        return;
    }
    model.setRowCount(0);
    ui->incompatibleWarning->show();
}

// Shows Z and tilt where all systems agree, and otherwise disables the box and shows 0. The
// disabled state matters beyond looks: the two valueChanged slots read it to tell a placeholder
// from a value to apply. Z and tilt are judged separately, so one may stay editable while the
// other is not.
void ZynMultipleLSObjectSettings::ShowCommonPlacement()
{
    if (m_systems.isEmpty())
        return;
    const ZynPrimitiveProperties* first = m_systems.first()->GetProperties();
    bool sameZ = first != nullptr;
    bool sameTilt = first != nullptr;
    for (ZynSystemObject* system : m_systems) {
        const ZynPrimitiveProperties* properties = system->GetProperties();
        // One system without properties makes both values incomparable, so both boxes are disabled
        // and the remaining systems need no check.
        if (!properties || !first) {
            sameZ = sameTilt = false;
            break;
        }
        // The comparison is exact, so heights of 2.0 and 2.001 count as different. With a display
        // factor of 100, two systems at 2.0 show 200 in an enabled box, while 2.0 and 3.0 show 0
        // in a disabled one.
        sameZ = sameZ && properties->GetZ() == first->GetZ();
        sameTilt = sameTilt && properties->GetRotationY() == first->GetRotationY();
    }
    // The box has no unit type: its range and value follow the display unit here.
    const double factor = MetresToDisplay();
    {
        // Changing the range or the value can emit valueChanged, which would write the shown
        // number back into the systems. The blocker holds until the end of this block.
        const QSignalBlocker blocker(ui->zRefPos);
        ui->zRefPos->setEnabled(sameZ);
        // The range is set before the value, because a spin box clamps a value to the range it has
        // at that moment, which may still belong to the previous unit.
        ui->zRefPos->setRange(-99999.99 * factor, 99999.99 * factor);
        ui->zRefPos->setValue(sameZ ? double(first->GetZ()) * factor : 0.0);
    }
    {
        const QSignalBlocker blocker(ui->tiltAngleMember);
        ui->tiltAngleMember->setEnabled(sameTilt);
        ui->tiltAngleMember->setValue(sameTilt ? double(first->GetRotationY()) : 0.0);
    }
}

void ZynMultipleLSObjectSettings::updateSectionPlanesAndCenterLines()
{
    ui->sectionPlaneWidget->setVisible(Table::FillCheckLists(ui->centerLines, ui->sectionPlane, m_systems));
}

// Preview ---------------------------------------------------------------------------

void ZynMultipleLSObjectSettings::RefreshPreview()
{
    ZynTraceScope("ZynMultipleLSObjectSettings::RefreshPreview").Guard([this] {
        if (!m_previewView)
            return;
        vtkRenderer* renderer = m_previewView->GetRenderer();
        renderer->RemoveAllViewProps();
        if (ZynProject* project = ActiveProject()) {
            for (ZynSystemObject* system : m_systems) {
                for (const auto& actor : system->GetActorList(kPreviewView))
                    renderer->AddViewProp(actor);
                // An empty id means the system has no section plane. An id that the project cannot
                // resolve is treated the same way, and the loop goes on with the next system.
                const QString planeId = system->GetSectionPlane();
                ZynObject* plane = planeId.isEmpty() ? nullptr : project->GetObject(planeId);
                if (!plane)
                    continue;
                for (const auto& actor : plane->GetActorList(kPreviewView))
                    renderer->AddViewProp(actor);
                // Only the first face is added, and only if it has an actor for this view.
                const QList<int> faces = plane->GetFaceActorIds(false);
                if (!faces.isEmpty()) {
                    if (ZynActor* face = plane->GetFaceActorOfView(faces.first(), false, kPreviewView))
                        renderer->AddViewProp(face);
                }
            }
        }
        ResetPreviewCamera();
    });
}

// Frames all systems at once. The box starts inverted, so the first system's bounds replace the
// start values: one reaching from -1 to 2 in x turns the first pair into -1 and 2. If the pair is
// still inverted after the loop, no system added any bounds.
void ZynMultipleLSObjectSettings::ResetPreviewCamera()
{
    if (!m_previewView)
        return;
    const double big = std::numeric_limits<double>::max();
    double box[6] = { big, -big, big, -big, big, -big };
    for (ZynSystemObject* system : m_systems)
        system->ExpandBounds(box);
    if (box[0] > box[1]) {
        // Nothing to frame.
        m_previewView->Render();
        return;
    }
    m_previewView->ResetPreviewCamera(m_previewView->GetRenderer(), box, false, false);
}

// Empties the view but leaves m_systems alone, so a later RefreshPreview can draw the same systems
// again.
void ZynMultipleLSObjectSettings::ClearPreview()
{
    if (!m_previewView)
        return;
    m_previewView->GetRenderer()->RemoveAllViewProps();
    m_previewView->Render();
}

void ZynMultipleLSObjectSettings::RenderPreview()
{
    if (m_previewView)
        m_previewView->Render();
}

// The list holds plain pointers that this panel does not own. Once it is empty, the loops in the
// slots have nothing to touch, while the fields and the preview stay as they are.
void ZynMultipleLSObjectSettings::ClearCurrentObject()
{
    m_systems.clear();
}

void ZynMultipleLSObjectSettings::RefreshAfterUndo()
{
    RenderPreview();
}

void ZynMultipleLSObjectSettings::UpdateUnitLabels()
{
    ui->refPosLabel->setText(QStringLiteral("Reference Point Position (%1)")
                                 .arg(ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false)));
    // The Z box carries its number and range in the display unit, so both must be computed again
    // along with the label.
    ShowCommonPlacement();
}

// Placement -------------------------------------------------------------------------

void ZynMultipleLSObjectSettings::UpdateLSModel(bool rebuild, bool unused)
{
    Q_UNUSED(unused)
    ZynTraceScope("ZynMultipleLSObjectSettings::UpdateLSModel").Guard([this, rebuild] {
        if (m_updating)
            return;
        for (ZynSystemObject* system : m_systems) {
            // Without a rebuild the systems are only moved. With one, the move follows it, so that
            // the new model is placed as the properties say.
            if (rebuild)
                system->BuildArrayModel();
            system->MoveToPropertiesPosition(false, false);
        }
        RenderPreview();
    });
}

// Does nothing while the panel fills, so that selecting systems does not mark the project as
// changed.
void ZynMultipleLSObjectSettings::MarkProjectModified()
{
    if (m_updating)
        return;
    if (ZynProject* project = ActiveProject())
        project->SetModified(true);
}

// Takes the systems as an argument because a refused splay edit rebuilds only the first part of
// m_systems.
void ZynMultipleLSObjectSettings::RebuildSystems(const QVector<ZynSystemObject*>& systems)
{
    if (m_updating)
        return;
    for (ZynSystemObject* system : systems) {
        system->BuildArrayModel();
        system->MoveToPropertiesPosition(false, false);
    }
    RenderPreview();
}

void ZynMultipleLSObjectSettings::on_zRefPos_valueChanged(double z)
{
    ZynTraceScope("ZynMultipleLSObjectSettings::on_zRefPos_valueChanged").Guard([this, z] {
        // A disabled box means the systems differ in height and shows a placeholder 0. Applying
        // that would move them all to one height.
        if (!ui->zRefPos->isEnabled())
            return;
        // Systems store metres while the box holds display units: with a factor of 0.01, an entry
        // of 250 becomes 2.5. X and Y are read from each system and written back, so only the
        // height changes.
        const double metres = z * DisplayToMetres();
        for (ZynSystemObject* system : m_systems) {
            double position[3];
            system->GetPosition(position);
            system->SetPosition(position[0], position[1], metres);
            if (ZynSystemLoudSpeakerAnchor* anchor = AnchorOf(system))
                anchor->SetZ(metres);
            // The move places the object, not its acoustic centres.
            system->UpdateElementPositions();
        }
        MarkProjectModified();
        ResetPreviewCamera();
    });
}

void ZynMultipleLSObjectSettings::on_tiltAngleMember_valueChanged(double tilt)
{
    ZynTraceScope("ZynMultipleLSObjectSettings::on_tiltAngleMember_valueChanged").Guard([this, tilt] {
        if (!ui->tiltAngleMember->isEnabled())
            return;
        for (ZynSystemObject* system : m_systems) {
            // The tilt is held both in the properties and in the anchor. Both are set before the
            // orientation is applied and the element positions are computed from it.
            if (ZynPrimitiveProperties* properties = system->GetProperties())
                properties->SetRotationY(float(tilt));
            if (ZynSystemLoudSpeakerAnchor* anchor = AnchorOf(system))
                anchor->SetTilt(tilt);
            system->ApplyAnchorOrientation();
            system->UpdateElementPositions();
        }
        MarkProjectModified();
        ResetPreviewCamera();
    });
}

// Centre lines and section planes -----------------------------------------------------

void ZynMultipleLSObjectSettings::on_centerLines_checkedOptionsChanged()
{
    ZynTraceScope("ZynMultipleLSObjectSettings::on_centerLines_checkedOptionsChanged").Guard([this] {
        // Systems are matched to the list by their exact name. Those already in the wanted state
        // are skipped, so the signal and the modified mark follow real changes only.
        const QStringList checked = ui->centerLines->checkedOptions();
        bool changed = false;
        for (ZynSystemObject* system : m_systems) {
            ZynSystemLoudSpeakerAnchor* anchor = AnchorOf(system);
            if (!anchor)
                continue;
            const bool wanted = checked.contains(system->GetName(), Qt::CaseSensitive);
            if (wanted == anchor->IsCenterLine())
                continue;
            anchor->SetCenterLine(wanted);
            system->RefreshCenterLines();
            changed = true;
            emit loudspeakerUpdatedFromObjSettings(system->GetLoudSpeakerArray());
        }
        if (changed)
            MarkProjectModified();
        RenderPreview();
    });
}

void ZynMultipleLSObjectSettings::on_sectionPlane_checkedOptionsChanged()
{
    ZynTraceScope("ZynMultipleLSObjectSettings::on_sectionPlane_checkedOptionsChanged").Guard([this] {
        ZynProject* project = ActiveProject();
        if (!project)
            return;
        // Read once before the loop, because the loop sets check states itself and later systems
        // must still see what the user chose.
        const QStringList checked = ui->sectionPlane->checkedOptions();
        for (ZynSystemObject* system : m_systems) {
            const bool has
                = project->UpdateSectionPlane(checked.contains(system->GetName(), Qt::CaseSensitive), system);
            // Shows the outcome reported by the project instead of the request, so a system that
            // did not get its plane goes back to unchecked.
            ui->sectionPlane->setCheckState(system->GetName(), has ? Qt::Checked : Qt::Unchecked);
            emit loudspeakerUpdatedFromObjSettings(system->GetLoudSpeakerArray());
        }
        MarkProjectModified();
        // A full refresh is needed, since plane actors may have to be added or removed and a plain
        // render would keep the old set.
        RefreshPreview();
    });
}

// Element table ---------------------------------------------------------------------

void ZynMultipleLSObjectSettings::onGridStatusUpdated(int row, bool locked)
{
    SetElementRowLocked(row, locked);
}

// Writes the chosen model to the same element of the systems, signalling through the callback, and
// then rebuilds them because a different model changes the array's shape.
void ZynMultipleLSObjectSettings::modelUpdated(const QModelIndex& index, const QVariant& value)
{
    ZynTraceScope("ZynMultipleLSObjectSettings::modelUpdated").Guard([this, index, value] {
        if (!index.isValid())
            return;
        Table::WriteModel(m_systems, Table::ElementOfRow(GetElementModel(), index.row()), value.toString(),
            [this](ZynSystemObject* system) {
                emit loudspeakerUpdatedFromObjSettings(system->GetLoudSpeakerArray());
            });
        MarkProjectModified();
        RebuildSystems(m_systems);
    });
}

// Applies one splay angle to the same element in each system, one system after another. For point
// source arrays the total is checked before anything in that system is written, so a refused
// system stays as it was. The edit ends at the first refusal: if the second of three systems
// refuses, the first keeps the new angle and the third is never reached.
void ZynMultipleLSObjectSettings::splayUpdated(const QModelIndex& index, const QVariant& value)
{
    ZynTraceScope("ZynMultipleLSObjectSettings::splayUpdated").Guard([this, index, value] {
        if (!index.isValid())
            return;
        ZynLoudSpeakerModel& model = GetElementModel();
        const int element = Table::ElementOfRow(GetElementModel(), index.row());
        const double angle = value.toDouble();
        const QModelIndex cell = model.index(index.row(), Column::Splay);
        bool changed = false;
        for (int s = 0; s < m_systems.size(); ++s) {
            ZynSystemObject* system = m_systems[s];
            ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
            ZynLoudSpeakerElement* current = ElementOf(system, element);
            // Systems that lack the element or already have this angle are skipped, without a
            // check, a signal or a modified mark.
            if (!current || current->GetSplayAngle() == angle)
                continue;
            // The two elements around a mid anchor open symmetrically.
            const int partner = Table::MirroredPartner(array, element);
            if (array->GetInventoryType() == ZYN_INVENTORY_POINT_SOURCE_ARRAY) {
                if (!Table::WithinTotalSplay(*array, element, partner, angle)) {
                    ZynMessageHandler::instance()->ShowMessage(
                        ZYN_MESSAGE_WARNING, tr("Maximum angle exceeded"), QString(), -1);
                    // When the first system refuses, nothing has been written, so the cell simply
                    // returns to that system's angle.
                    if (s == 0) {
                        model.setData(cell, current->GetSplayAngle(), Qt::EditRole);
                    } else {
                        // Earlier systems may now hold the new angle while this one holds its old
                        // one. No single number is right, so the cell is emptied and flagged as
                        // varied.
                        model.setData(cell, QVariant(), Qt::EditRole);
                        model.SetFlag(cell, true, Flag::Varied);
                        MarkProjectModified();
                    }
                    // The systems already changed keep the angle and are rebuilt.
                    RebuildSystems(m_systems.mid(0, s));
                    return;
                }
                if (partner >= 0) {
                    const int row = Table::RowOfElement(GetElementModel(), partner);
                    // The partner may have no row in the table. Its element is still set below;
                    // only the cell update is skipped.
                    if (row >= 0) {
                        const QModelIndex mirrored = model.index(row, Column::Splay);
                        model.setData(mirrored, -angle, Qt::EditRole);
                        ClearVaried(model, mirrored);
                    }
                }
            }
            current->SetSplayAngle(angle);
            // The partner gets the opposite sign, so an angle of 3 on one side of the mid anchor
            // gives -3 on the other.
            if (ZynLoudSpeakerElement* other = ElementOf(system, partner))
                other->SetSplayAngle(-angle);
            changed = true;
            emit loudspeakerUpdatedFromObjSettings(array);
        }
        if (changed)
            MarkProjectModified();
        RebuildSystems(m_systems);
    });
}

// The base class goes first, because it resets the row's channel for the new processor. The
// channel is then read back from the table and written with the processor, so the systems match
// what the row shows.
void ZynMultipleLSObjectSettings::populateOutputChannels(const QModelIndex& index, const QVariant& value)
{
    ZynTraceScope("ZynMultipleLSObjectSettings::populateOutputChannels").Guard([this, index, value] {
        if (isHidden() || !index.isValid())
            return;
        ZynLSArraySettings::populateOutputChannels(index, value);
        if (!m_updating)
            emit ObjectSettingsChanged(true);
        ZynLoudSpeakerModel& model = GetElementModel();
        const QModelIndex output = model.index(index.row(), Column::Output);
        // The reset channel is the same in every system now.
        ClearVaried(model, output);
        const QString channel = model.data(output, Qt::DisplayRole).toString();
        Table::WriteRouting(m_systems, Table::ElementOfRow(model, index.row()), value.toString(), channel);
        MarkProjectModified();
        emit SpeakerProcessorChannelChange();
    });
}

void ZynMultipleLSObjectSettings::updateOutputChannel(const QModelIndex& index, const QVariant& value)
{
    ZynTraceScope("ZynMultipleLSObjectSettings::updateOutputChannel").Guard([this, index, value] {
        const QString channel = value.toString();
        // Empty text and the select prompt are not channels, so they are not stored; the settings
        // signal below is still sent unless the panel is filling.
        if (index.isValid() && !channel.isEmpty() && channel != kSelectChannel) {
            Table::WriteChannel(m_systems, Table::ElementOfRow(GetElementModel(), index.row()), channel);
            MarkProjectModified();
            emit SpeakerProcessorChannelChange();
        }
        if (!m_updating)
            emit ObjectSettingsChanged(true);
    });
}

// Multi-assign ----------------------------------------------------------------------

void ZynMultipleLSObjectSettings::onMultiAssignSplay(const QModelIndex& index)
{
    ZynTraceScope("ZynMultipleLSObjectSettings::onMultiAssignSplay").Guard([this, index] {
        if (!index.isValid())
            return;
        ZynLoudSpeakerModel& model = GetElementModel();
        const int element = Table::ElementOfRow(GetElementModel(), index.row());
        const QModelIndex cell = model.index(index.row(), Column::Splay);
        const QVariantList angles = cell.data(ZynSettingsModel::Options).toList();
        // The dialog offers the elements from the block of rows that share this cell's options, so
        // an angle picked there is available to each of them.
        const QVector<int> block = model.SameOptionsBlockValues(cell);
        if (Table::WarnIfUniqueAngles(block))
            return;
        ZynMultiSplayDialog dialog(nullptr);
        dialog.setAngles(angles);
        dialog.setElements(std::vector<int>(block.begin(), block.end()), element);
        // Nothing has been written up to here, so cancelling leaves the table and the systems
        // unchanged.
        if (ZynDialogRunner::run(dialog) != QDialog::Accepted)
            return;
        Table::WriteSplayRun(model, m_systems, dialog.selectedElements(), dialog.selectedAngle(),
            [this](ZynSystemObject* system) {
                emit loudspeakerUpdatedFromObjSettings(system->GetLoudSpeakerArray());
            });
        MarkProjectModified();
        RebuildSystems(m_systems);
    });
}

// Assigns processors and channels to several elements in one step. Only visible rows are offered,
// and the clicked row's Id is passed along as the current element.
void ZynMultipleLSObjectSettings::onMultiAssignProcessor(const QModelIndex& index)
{
    ZynTraceScope("ZynMultipleLSObjectSettings::onMultiAssignProcessor").Guard([this, index] {
        if (!index.isValid())
            return;
        ZynLoudSpeakerModel& model = GetElementModel();
        const int current = model.data(model.index(index.row(), Column::Id), Qt::DisplayRole).toInt();
        const QVector<int> visible = model.VisibleFirstColumnValues();
        ZynMultiProcessorDialog dialog(nullptr);
        dialog.setElements(std::vector<int>(visible.begin(), visible.end()), current);
        if (ZynDialogRunner::run(dialog) != QDialog::Accepted)
            return;
        Table::WriteAssignments(model, m_systems, dialog.assignments());
        // Runs after the assignments are written, so that the channel choices are worked out from
        // the new routing. The systems are not rebuilt, since routing leaves their geometry alone.
        UpdateOutputChannelOptions({});
        MarkProjectModified();
        emit SpeakerProcessorChannelChange();
        emit ObjectSettingsChanged(true);
    });
}
