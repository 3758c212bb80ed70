// What the flown, ground-stacked and gradient object-settings panels share:
// construction steps, binding to a system by name, the express-settings
// refresh, re-applying the fields to the model, the layer list, rename,
// event filter, notes, section plane and the preview copy in the
// object-settings preview view. Each panel befriends this struct and gives
// its differences through a few hooks and constants (see the panels).
#pragma once

#include "dialogs/loudspeakers/insert/ZynInsertPageSupport.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/insert/ZynInsertRigging.h"
#include "main/ZynNotesWidget.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <vtkRenderer.h>

#include <cfloat>
#include <memory>
#include <vector>

// Static functions that work on a panel passed in as P&, so no state lives here; what they share
// (currentArray, systemName, layerName, previewView, previewObject, isUpdating, toeTabPending)
// sits in the panel. Bind and ExpressRefresh load a system into the widgets, and then bring the
// table, the rigging status and the preview up to date. ApplyFields runs the other way, through
// the panel's hooks into the bound system and from there into its preview copy. While isUpdating
// is set, ApplyFields returns at once, so filling the widgets does not write back to the model.
// Widgets show the display distance unit and anchors hold metres, so each crossing goes through
// ToDisplay.
struct ZynArrayPanelFrame
{
    // Looked up afresh on each call, so no project pointer outlives a change of project. The
    // result can be null, and the callers here test for it.
    static ZynProject* Project() { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // g: metres to the display distance unit.
    static double ToDisplay() { return ZynInsertPageSupport::MetresToDisplay(); }

    // The one list of placement boxes: Construct and BlockSpinBoxes both loop over it, so a box
    // added here is styled and signal-blocked as well.
    template <class Ui> static QList<ZynDoubleSpinBox*> SpinBoxes(Ui* ui)
    {
        return { ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->tiltAngle, ui->toeAngle, ui->rollAngle };
    }

    // Summary labels of the ground-stacked and gradient forms (named alike);
    // the centre of gravity breaks after x.
    template <class Ui> static ZynInsertRiggingDisplay::Labels SummaryLabels(Ui* ui, QLabel* volts)
    {
        ZynInsertRiggingDisplay::Labels labels;
        labels.refPos = ui->RefPosLabel;
        labels.totalWeight = ui->totalWeightLabel;
        labels.span = ui->arraySpanLabel;
        labels.depth = ui->arrayDepthLabel;
        labels.width = ui->arrayWidthLabel;
        labels.relativeCog = ui->relCOGPosLabel;
        labels.absoluteCog = ui->absCOGPosLabel;
        labels.cogPosition = ui->COGLabel;
        labels.rearLoad = ui->rearRiggingLoadLabel;
        labels.frontLoad = ui->frontRiggingLoadLabel;
        labels.count = ui->ecCountTotal;
        labels.count30 = ui->ecCountTotal_30Percent;
        // The volts label is handed in by the caller, while the others are found in the form by
        // name.
        labels.selectedVolts = volts;
        labels.totals = ui->ecTotals;
        labels.totals30 = ui->ecTotals_30_percent;
        labels.cogBreakAfterX = true;
        return labels;
    }

    // The signals stay blocked only as long as the returned vector lives, so a caller must keep it
    // in a named variable for the whole fill; a discarded result would unblock at once.
    template <class Ui> static std::vector<QSignalBlocker> BlockSpinBoxes(Ui* ui)
    {
        std::vector<QSignalBlocker> blockers;
        // Matches the six boxes of SpinBoxes, so the blockers are not moved about by a growing
        // vector.
        blockers.reserve(6);
        for (ZynDoubleSpinBox* box : SpinBoxes(ui))
            blockers.emplace_back(box);
        return blockers;
    }

    // A ZynComboBoxDelegate owned by `combo`.
    static void SetDelegate(QComboBox* combo)
    {
        // setItemDelegate does not take ownership, so the combo box is made the parent; otherwise
        // the delegate would leak.
        auto* delegate = new ZynComboBoxDelegate();
        delegate->setParent(combo);
        combo->setItemDelegate(delegate);
    }

    // Missing kind data counts as a front reference, so BindArray checks the front button for it.
    template <class Data> static bool FrontReference(const Data* data)
    {
        return !data || data->IsFrontReference();
    }

    // Construction steps 4, 7, 8 (the shared connections) and 10.
    template <class P> static void Construct(P& p)
    {
        auto* ui = p.ui;
        for (ZynDoubleSpinBox* box : SpinBoxes(ui))
            box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        ui->layersComboBox->installEventFilter(&p);
        QWidget* central = p.centralWidget();
        // Filter recognises the central widget by this property value, so the two strings must
        // stay the same.
        central->setProperty("name", QStringLiteral("CentralWidget"));
        central->setMouseTracking(true);
        central->installEventFilter(&p);
        QObject::connect(ui->sectionPlane, &QPushButton::toggled, &p, &P::onSectionPlaneUpdated);
        QObject::connect(ui->notes, &ZynNotesWidget::textEdited, &p, &P::onNotesEdited);
        // The calls form a chain and must stay in this order, each starting from the widget the
        // one before ended on. Roll comes before tilt here, unlike in SpinBoxes. After the toe
        // angle Filter takes over and sends the focus to the header widget.
        QWidget::setTabOrder(ui->insertObjectName, ui->xRefPos);
        QWidget::setTabOrder(ui->xRefPos, ui->yRefPos);
        QWidget::setTabOrder(ui->yRefPos, ui->zRefPos);
        QWidget::setTabOrder(ui->zRefPos, ui->rollAngle);
        QWidget::setTabOrder(ui->rollAngle, ui->tiltAngle);
        QWidget::setTabOrder(ui->tiltAngle, ui->toeAngle);
        ui->toeAngle->installEventFilter(&p);
    }

    // The six position and angle fields from an anchor, with their signals blocked.
    template <class Ui> static void ShowPlacement(Ui* ui, const ZynSystemLoudSpeakerAnchor& anchor)
    {
        // Lengths are scaled and angles are passed on as they are. With a factor of 1000, an
        // anchor at x = 1.5 shows 1500, and RiggingAnchor turns that back into 1.5. The blocking
        // is done by the callers through BlockSpinBoxes, not in here.
        const double g = ToDisplay();
        ui->xRefPos->setValue(anchor.GetX() * g);
        ui->yRefPos->setValue(anchor.GetY() * g);
        ui->zRefPos->setValue(anchor.GetZ() * g);
        ui->tiltAngle->setValue(anchor.GetTilt());
        ui->toeAngle->setValue(anchor.GetToe());
        ui->rollAngle->setValue(anchor.GetRoll());
    }

    // The section plane is stored as a text key, which UpdatePreview looks up in the project; the
    // button is checked when the key is not empty. Without a system both widgets keep what they
    // show.
    template <class P> static void ShowSystemExtras(P& p, ZynSystemObject* system)
    {
        if (!system)
            return;
        p.ui->sectionPlane->setChecked(!system->GetSectionPlane().isEmpty());
        p.ui->notes->setText(system->GetNotes());
    }

    // The panel's destructor: the preview view is the canvas manager's and
    // must not go with the panel.
    template <class P> static void Release(P& p)
    {
        ZynInsertPreviewSupport::ReleaseView(p.previewView, &p);
        // The panel owns the copy that UpdatePreview creates. It is null if no preview was ever
        // built, and deleting null does nothing.
        delete p.previewObject;
        delete p.ui;
    }

    template <class P> static void ClearCurrentObject(P& p)
    {
        if (ZynProject* project = Project())
            project->SetCurrentSystem(P::kSystemKind, nullptr);
        // systemName keeps its value, so ExpressRefresh still accepts a system that arrives under
        // that name.
        p.currentArray = nullptr;
    }

    // The anchor the rigging status is calculated for: the fields as shown.
    template <class P> static ZynSystemLoudSpeakerAnchor RiggingAnchor(const P& p)
    {
        auto* ui = p.ui;
        // Reads the widgets rather than the bound anchor, so values not yet applied to the model
        // are included. The factor is the inverse of the one in ShowPlacement.
        const double f = 1.0 / ToDisplay();
        return ZynSystemLoudSpeakerAnchor(ui->insertObjectName->text().trimmed(), P::TypeName(),
            ui->xRefPos->value() * f, ui->yRefPos->value() * f, ui->zRefPos->value() * f,
            ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(),
            ui->centreLine->isChecked(), true, 0, 0);
    }

    // updateObjectSettings.
    template <class P> static void Bind(P& p, const QString& name)
    {
        auto* ui = p.ui;
        // Stays set until the end of Bind, because the layer list below is cleared and refilled
        // without signal blockers and BindArray sets further widgets. A handler that reaches
        // ApplyFields in that time changes nothing.
        p.isUpdating = true;
        // The view is fetched once and then kept. If the canvas has none yet, the next Bind tries
        // again, and the PreviewViewTaken hook runs only when a view was obtained.
        if (!p.previewView) {
            ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
            p.previewView = canvas ? canvas->GetPreview(QStringLiteral("PreviewForObjectSettings")) : nullptr;
            if (p.previewView)
                p.PreviewViewTaken();
        }
        if (p.previewView) {
            // Done on each Bind, not just the first: the view is shared, and another panel may
            // have put it into its own layout since. Adding it here takes it back.
            p.PreviewColumn()->addWidget(p.previewView);
            p.previewView->show();
        }
        ZynProject* project = Project();
        if (project) {
            ui->layersComboBox->clear();
            ui->layersComboBox->addItems(project->GetInsertableLayerNames());
            auto* array
                = dynamic_cast<typename P::Array*>(project->GetArrayMap(P::kInventoryKind).value(name));
            // An array of another kind also ends up null through the cast. The panel then stays
            // bound to what it had, and only the layer text is restored, since clear() above
            // removed it.
            if (array)
                BindArray(p, *project, array);
            else
                ui->layersComboBox->setCurrentText(p.layerName);
        }
        p.isUpdating = false;
        // Forgets a Tab seen before this binding, so that the next one does not jump to the
        // header.
        p.toeTabPending = false;
    }

    template <class P> static void BindArray(P& p, ZynProject& project, typename P::Array* array)
    {
        auto* ui = p.ui;
        // This hook runs while currentArray still points to the previous system.
        p.BeforeBinding();
        p.currentArray = array;
        ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
        p.systemName = anchor->GetName();
        ZynLayerManager* layers = project.GetLayerManager();
        // Without kind data the layer id is empty.
        const QString layerId = array->GetKindData() ? array->GetKindData()->GetLayerId() : QString();
        p.layerName = layers ? layers->GetLayerNameByGuid(layerId) : QString();
        p.selectedLayerName = p.layerName;
        ui->insertObjectName->setText(anchor->GetName());
        project.SetCurrentSystem(P::kSystemKind, array->GetSystemObject());
        {
            // The inner scope ends the blocking before ShowUnblockedFields. These blockers cover
            // only the six spin boxes; for the layer box and other widgets isUpdating, set by
            // Bind, holds ApplyFields back.
            const auto blockers = BlockSpinBoxes(ui);
            ShowPlacement(ui, *anchor);
            ui->layersComboBox->setCurrentText(p.layerName);
            p.ShowBlockedFields(*array);
        }
        p.ShowUnblockedFields(*array);
        if (FrontReference(array->GetKindData())) {
            ui->frontRefPt->setChecked(true);
        } else {
            ui->rearRefPt->setChecked(true);
            emit p.loudspeakerUpdatedFromObjSettings(array);
        }
        ShowSystemExtras(p, array->GetSystemObject());
        // These steps come after the fields are filled because the status and the preview read
        // widgets: RiggingAnchor and PlacePreviewAnchor take the position and angles from the
        // boxes, and UpdatePreview reads the rear reference button.
        p.FillTable();
        p.UpdateRiggingStatus();
        p.UpdatePreview();
        p.AfterBinding(project);
    }

    // onExpressSettingsChanged: only for the bound system (the same record or
    // one re-created under its name, which is then bound).
    template <class P>
    static void ExpressRefresh(P& p, ZynSystemLoudSpeakerArray* given, bool settingsChanged)
    {
        auto* array = dynamic_cast<typename P::Array*>(given);
        if (!array || !array->GetAnchor())
            return;
        // Say "Left" is bound. A new record named "Left" has another address but passes by name
        // and replaces the old pointer below; a record named "Right" is ignored.
        if (array != p.currentArray && array->GetAnchor()->GetName() != p.systemName)
            return;
        auto* ui = p.ui;
        p.isUpdating = true;
        ZynSystemObject* system = array->GetSystemObject();
        // Must be tested before currentArray is overwritten, or a re-created system would never
        // become the project's current one.
        if (array != p.currentArray) {
            if (ZynProject* project = Project())
                project->SetCurrentSystem(P::kSystemKind, system);
        }
        p.currentArray = array;
        ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
        {
            const auto blockers = BlockSpinBoxes(ui);
            ShowPlacement(ui, *anchor);
            // The system's properties, when present, overrule the anchor's angles just shown: tilt
            // is the rotation about Y, toe about Z and roll about X.
            if (system && system->GetProperties()) {
                ui->tiltAngle->setValue(system->GetProperties()->GetRotationY());
                ui->toeAngle->setValue(system->GetProperties()->GetRotationZ());
                ui->rollAngle->setValue(system->GetProperties()->GetRotationX());
            }
            {
                const QSignalBlocker blocker(ui->centreLine);
                ui->centreLine->setChecked(anchor->IsCenterLine());
            }
            p.RefreshTable(*array);
            // A system without a layer leaves the layer name and the combo box as they were.
            if (system && system->GetLayer()) {
                p.layerName = QString::fromStdString(system->GetLayer()->GetName());
                ui->layersComboBox->setCurrentText(p.layerName);
            }
        }
        // Cleared before the signal below, so edits made in response to it can get through
        // ApplyFields.
        p.isUpdating = false;
        if (settingsChanged)
            p.EmitSettingsChanged();
        // Has to run before ShowCog, which takes its numbers from the last rigging results.
        p.UpdateRiggingStatus();
        ZynProject* project = Project();
        if (system && (project || !P::kPreviewNeedsProject)) {
            ShowCog(p, *system);
            ShowSystemExtras(p, system);
        }
        // The preview view is shared: while another panel shows it, it is not ours to redraw.
        if (p.previewView && !p.isAncestorOf(p.previewView))
            return;
        p.UpdatePreview();
        p.ResetPreviewCamera();
    }

    // Centre of gravity of the last status into `system` (millimetres) and its markers.
    template <class P> static void ShowCog(P& p, ZynSystemObject& system)
    {
        // The results belong to the panel type, not to the system passed in, so the status must
        // have been calculated for this system first. A cogX of 1.25 is stored as 1250.
        const ZynInsertRiggingStatus& results = P::RiggingResults();
        const double mm = 1000.0;
        system.SetCog(results.cogX * mm, results.cogY * mm, results.cogZ * mm);
        // Without a project the centre of gravity is still stored, but the markers are not
        // updated.
        if (ZynProject* project = Project())
            ZynInsertPreviewSupport::UpdateMarkers(*project, system, p.MarkerAnchorPoint());
    }

    // The callers run this right after ApplyTransform, and before the copy is rebuilt or oriented,
    // so that those steps start from the values in the fields. A copy without an array or anchor
    // is left alone.
    template <class Ui> static void PlacePreviewAnchor(Ui* ui, ZynSystemObject& copy)
    {
        ZynSystemLoudSpeakerArray* array = copy.GetLoudSpeakerArray();
        if (!array || !array->GetAnchor())
            return;
        const double f = 1.0 / ToDisplay();
        ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
        anchor->SetX(ui->xRefPos->value() * f);
        anchor->SetY(ui->yRefPos->value() * f);
        anchor->SetZ(ui->zRefPos->value() * f);
        anchor->SetRoll(ui->rollAngle->value());
        anchor->SetToe(ui->toeAngle->value());
        anchor->SetTilt(ui->tiltAngle->value());
    }

    // The preview copy's markers under the project's grid and COG extent.
    static void UpdateMarkers(ZynSystemObject& copy, int rearIndicator)
    {
        ZynProject* project = Project();
        // Grid and settings fall back separately: without a grid the values are -50 and 200,
        // without settings the COG extent is 1.
        const ZynGridSettings* grid = project ? project->GetGridSettings() : nullptr;
        const ZynProjectSettings* settings = project ? project->GetSettings() : nullptr;
        copy.UpdateSpeakerMarkers(grid ? grid->zMin() : -50.0, grid ? grid->zExtent : 200.0,
            settings ? settings->COGExtentionSetting : 1, rearIndicator);
    }

    template <class Ui> static void PositionElements(Ui* ui, ZynSystemObject& copy)
    {
        if (ZynArrayElementList* list = copy.GetArrayElements()) {
            const double f = 1.0 / ToDisplay();
            list->SetPosition(ui->xRefPos->value() * f, ui->yRefPos->value() * f, ui->zRefPos->value() * f);
        }
    }

    // UpdateLSModel.
    template <class P> static void ApplyFields(P& p, bool rebuild, bool reorient)
    {
        // Drops calls that come from filling the widgets, and calls made with nothing bound.
        if (p.isUpdating || !p.currentArray)
            return;
        ZynSystemObject* system = p.currentArray->GetSystemObject();
        if (!system || (P::kPreviewNeedsProject && !Project()))
            return;
        // The two flags are independent. With both set, the system is rebuilt first and then
        // oriented, and the copy follows in the same order. The system has to come first because
        // the copy takes over its transform.
        if (rebuild) {
            p.RebuildSystem(*system);
            ShowCog(p, *system);
        }
        if (reorient) {
            system->ApplyAnchorOrientation();
            ShowCog(p, *system);
        }
        ZynSystemObject* copy = p.previewObject;
        // Without a preview copy the model has still been updated; only the drawing is skipped.
        if (!copy)
            return;
        if (rebuild) {
            copy->ApplyTransform(system->GetTransform(), true);
            PlacePreviewAnchor(p.ui, *copy);
            p.RebuildPreview(*copy);
            // Follows the rebuild so that the element list is placed at the reference point in the
            // fields.
            PositionElements(p.ui, *copy);
            ShowCog(p, *copy);
        }
        if (reorient) {
            copy->ApplyTransform(system->GetTransform(), true);
            PlacePreviewAnchor(p.ui, *copy);
            copy->ApplyAnchorOrientation();
            // The centre lines are brought up to date after the orientation, which has just
            // changed.
            copy->UpdateCenteralLines();
        }
        if (p.previewView)
            p.previewView->Render();
    }

    template <class P> static void RefreshAfterUndo(P& p)
    {
        ZynSystemObject* system = p.currentArray ? p.currentArray->GetSystemObject() : nullptr;
        ZynSystemObject* copy = p.previewObject;
        if (!system || !copy)
            return;
        ZynLayer* layer = system->GetLayer();
        const QString systemLayer = layer ? layer->GetGUID() : QString();
        const QString copyLayer = copy->GetLayer() ? copy->GetLayer()->GetGUID() : QString();
        // Layers are compared by id. A copy without a layer counts as an empty id and so takes
        // over the system's layer; a system without one changes nothing.
        if (layer && systemLayer != copyLayer) {
            copy->SetLayer(layer);
            // Keeps the text change from being handled as a layer picked by the user.
            const QSignalBlocker blocker(p.ui->layersComboBox);
            p.ui->layersComboBox->setCurrentText(QString::fromStdString(layer->GetName()));
        }
        if (p.previewView)
            p.previewView->Render();
    }

    template <class P> static void UpdateLayersList(P& p, bool onlyWhenListed)
    {
        ZynProject* project = Project();
        if (!p.currentArray || !project || !project->GetLayerManager())
            return;
        const QString layerId
            = p.currentArray->GetKindData() ? p.currentArray->GetKindData()->GetLayerId() : QString();
        const QString text = project->GetLayerManager()->GetLayerNameByGuid(layerId);
        const QStringList list = project->GetInsertableLayerNames();
        // With onlyWhenListed set, an empty list leaves the present entries in place; without it
        // the box is emptied.
        if (!onlyWhenListed || !list.isEmpty()) {
            p.ui->layersComboBox->clear();
            p.ui->layersComboBox->addItems(list);
            // A layer that is not insertable is missing from the list, and its name is then not
            // selected.
            if (list.contains(text))
                p.ui->layersComboBox->setCurrentText(text);
        }
        ZynSystemObject* system = p.currentArray->GetSystemObject();
        if (p.previewObject && system && system->GetLayer()) {
            // Gives the preview the system's layer colour without rebuilding the copy; an actor of
            // another type is skipped.
            if (auto* actor = ZynActor::SafeDownCast(p.previewObject->GetActor())) {
                const ZynColour colour = system->GetLayer()->GetColour();
                actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
            }
        }
        if (p.previewView)
            p.previewView->Render();
    }

    template <class P>
    static void Rename(P& p, const QString& newName, const QString& oldName, bool trimmedTypeCompare)
    {
        if (!p.currentArray || !p.currentArray->GetAnchor())
            return;
        ZynSystemLoudSpeakerAnchor* anchor = p.currentArray->GetAnchor();
        // A null oldName renames whatever is bound. Otherwise the call counts only if it names
        // this system: with "A" bound, a rename of "B" is ignored.
        if (!oldName.isNull() && oldName != anchor->GetName())
            return;
        // A name equal to the type name is refused and the anchor keeps its old one.
        // trimmedTypeCompare decides whether surrounding blanks count in that test.
        const QString compared = trimmedTypeCompare ? newName.trimmed() : newName;
        if (compared == P::TypeName())
            return;
        anchor->SetName(newName.trimmed());
        // Must follow the anchor, because ExpressRefresh finds a re-created system by this name.
        p.systemName = anchor->GetName();
        if (p.ui->insertObjectName->isVisible())
            p.ui->insertObjectName->setText(newName.trimmed());
    }

    template <class P> static bool Filter(P& p, QObject* watched, QEvent* event)
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            // Press and release are counted alike. If Tab is pressed in the toe box, the press
            // sets the flag and the release moves the focus to the header. If Tab led into the toe
            // box, its release arrives here and sets the flag, and the next press moves on. Both
            // events are swallowed, so Qt's own tab step does not run as well.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
                if (p.toeTabPending) {
                    p.HeaderWidget()->setFocus(Qt::OtherFocusReason);
                    p.toeTabPending = false;
                    return true;
                }
                if (watched == p.ui->toeAngle) {
                    p.toeTabPending = true;
                    return true;
                }
            }
        } else if (type == QEvent::MouseButtonPress && watched == p.ui->layersComboBox) {
            // Refreshes the entries just before the list opens. The event is not swallowed, so the
            // combo box still handles the click.
            p.updateLayersList();
        } else if (type == QEvent::Enter
            && watched->property("name").toString() == QLatin1String("CentralWidget")) {
            emit p.enableToolsForOS(true);
        }
        return false;
    }

    template <class P> static void NotesEdited(P& p)
    {
        ZynSystemObject* system = p.currentArray ? p.currentArray->GetSystemObject() : nullptr;
        if (!system)
            return;
        // Goes straight to the bound system, not through ApplyFields, so isUpdating does not hold
        // it back.
        system->SetNotes(p.ui->notes->text());
        emit p.loudspeakerUpdatedFromObjSettings(p.currentArray);
    }

    template <class P> static void SectionPlaneUpdated(P& p, bool enabled)
    {
        if (!p.currentArray)
            return;
        ZynSystemObject* system = p.currentArray->GetSystemObject();
        ZynProject* project = Project();
        if (system && project) {
            // The project returns the state that really applies, which may differ from the one
            // asked for, and the button is set to it. The blocker is needed because setChecked
            // would emit toggled and call this function again.
            const bool state = project->UpdateSectionPlane(enabled, system);
            const QSignalBlocker blocker(p.ui->sectionPlane);
            p.ui->sectionPlane->setChecked(state);
        }
        emit p.loudspeakerUpdatedFromObjSettings(p.currentArray);
        p.UpdatePreview();
    }

    // UpdatePreview: a fresh copy of the bound system in the preview view.
    template <class P> static void UpdatePreview(P& p)
    {
        ZynModelSpaceView* view = p.previewView;
        if (!view)
            return;
        vtkRenderer* renderer = view->GetRenderer();
        // Comes before the early return, so the view is left empty when nothing is bound, and
        // before the old copy is deleted, so the renderer lets go of its props while they still
        // exist.
        renderer->RemoveAllViewProps();
        ZynSystemObject* system = p.currentArray ? p.currentArray->GetSystemObject() : nullptr;
        ZynProject* project = Project();
        if (!system || (P::kPreviewNeedsProject && !project))
            return;
        const bool rear = p.ui->rearRefPt->isChecked();
        // Has to be read before the delete and the new assignment: it tells whether an earlier
        // copy existed. Only then is the reference position fixed below; the first preview goes
        // without.
        const bool rebuild = p.previewObject != nullptr;
        delete p.previewObject;
        auto* copy = new ZynSystemObject;
        p.previewObject = copy;
        copy->SetInput(system->GetOutputData());
        copy->SetLayer(system->GetLayer());
        copy->CopyForPreview(system);
        // Elements and placements are cloned because the copy is moved on its own later, as in
        // PositionElements; sharing them would move those of the bound system too.
        copy->SetArrayElements(system->CloneArrayElementList());
        copy->ElementPlacements() = system->CloneElementPlacements();
        copy->UpdateCenteralLines();
        copy->Update({ view->interactor() }, true);
        if (rebuild) {
            double reference[3];
            system->GetReferencePosition(reference);
            copy->SetFixedReferencePosition(reference[0], reference[1], reference[2]);
        }
        // The order matters: the transform comes from the system, the anchor then takes the field
        // values, and the orientation is worked out from that anchor. The centre lines are updated
        // a second time because the orientation has changed since the first.
        copy->ApplyTransform(system->GetTransform(), true);
        PlacePreviewAnchor(p.ui, *copy);
        copy->ApplyAnchorOrientation();
        copy->UpdateCenteralLines();
        PositionElements(p.ui, *copy);
        UpdateMarkers(*copy, rear ? 14 : 0);
        ZynInsertPreviewSupport::AddProps(view, copy);
        const QString plane = system->GetSectionPlane();
        // The condition groups as (key not empty and project present), so the lookup runs only
        // when both hold. Without a section object nothing more is added.
        if (ZynObject* section = !plane.isEmpty() && project ? project->GetObject(plane) : nullptr) {
            for (const auto& actor : section->GetActorList(4))
                if (actor)
                    renderer->AddViewProp(actor);
            for (int id : section->GetFaceActorIds(false))
                if (ZynActor* face = section->GetFaceActorOfView(id, false, 4))
                    renderer->AddViewProp(face);
        }
        view->Render();
        if (project)
            ZynInsertPreviewSupport::ApplyDisplaySettings(*project, *copy, P::kApplyBaseMarkers);
        // Comes last, when the copy and the section plane are already in the renderer.
        p.ResetPreviewCamera();
    }

    template <class P> static void ResetPreviewCamera(P& p)
    {
        // With nothing bound the camera stays where it is.
        if (!p.currentArray || !p.currentArray->GetSystemObject())
            return;
        ZynInsertPreviewSupport::ResetCamera(p.previewObject, p.previewView, false);
    }

    template <class P> static void ClearPreview(P& p)
    {
        // Only the copy's own props are taken out; section plane props added by UpdatePreview
        // stay. The copy itself is kept, so ApplyFields and RefreshAfterUndo can still work on it.
        if (!p.previewView || !p.previewObject)
            return;
        vtkRenderer* renderer = p.previewView->GetRenderer();
        for (vtkProp* prop : ZynInsertPreviewSupport::SystemProps(p.previewObject))
            renderer->RemoveViewProp(prop);
        p.previewView->Render();
    }
};
