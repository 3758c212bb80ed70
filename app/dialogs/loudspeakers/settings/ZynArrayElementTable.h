// The element table of the flown and ground-stacked object-settings panels:
// delegates and layout, the fill from the bound array, numbering and row
// locks, the write-back into the array, model changes carried along the
// rigging rules, inserting and deleting, splay angles, processors, output
// channels and centre lines. The flown table lists element r in row r; the
// ground-stacked table lists the stack top first (row r shows element
// n - 1 - r). Each panel befriends this struct and sets kFlownTable.
#pragma once

#include "dialogs/loudspeakers/common/ZynChooserColumns.h"
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "dialogs/loudspeakers/common/ZynMultiProcessorDialog.h"
#include "dialogs/loudspeakers/common/ZynMultiSplayDialog.h"
#include "dialogs/loudspeakers/settings/ZynArrayElementRules.h"
#include "dialogs/loudspeakers/settings/ZynArrayPanelFrame.h"
#include "dialogs/loudspeakers/settings/ZynArrayPanelPlacement.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelRows.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "main/ZynItemDelegates.h"
#include "model/rigging/ZynRigConstraints.h"
#include "model/systems/ZynRiggingResults.h"
#include "panels/models/ZynElementTableHelpers.h"

#include <QDialog>

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

// Holds no data of its own: every function is static and works on the panel P, which keeps the
// bound array, the preview, the ID counter and the isUpdating flag. P also supplies kFlownTable,
// its Array type, kInventoryKind and RiggingResults(). A user's edit reaches the table model
// first; the functions here then adjust the neighbouring rows and finish through the panel's
// UpdateArrayFromTable(). Element 0 starts the array, and the bound array is kept in element order
// for both kinds, whatever order the rows have.
struct ZynArrayElementTable
{
    using Column = ZynLoudSpeakerModel::Column;
    // Insert() adds nothing once the table has this many rows. Fill() does not apply the limit to
    // an array it loads.
    static constexpr int kMaximumRows = 40;
    // Delete() stops here, so two rows are left however often it is called.
    static constexpr int kMinimumRows = 2;
    // The narrowest ground-stack model chooser, and the cell room around an editor.
    static constexpr int kGroundStackModelWidth = 165;

    // --- construction -----------------------------------------------------------------

    template <class P> static void InstallDelegates(P& p)
    {
        // The view does not own its column delegates. Each one gets the panel as parent and is
        // destroyed with it, and the panel is also the context of the connections, which end when
        // it goes.
        QTableView* table = p.ui->systemElements_tableWidget;
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionMode(QAbstractItemView::NoSelection);
        table->setShowGrid(true);

        auto* model = new ComboDelegate(&p);
        model->setMinimumWidth(P::kFlownTable ? 140 : kGroundStackModelWidth);
        table->setItemDelegateForColumn(Column::Model, model);
        QObject::connect(model, &ComboDelegate::valueChanged, &p,
            [&p](const QModelIndex& index, const QVariant& value, int) { p.setModels(index, value); });

        // Choosing an angle calls setRotation() without an index, which is why SplayChosen() has
        // to compare the rows itself. The button does pass its index, because the multi-assign
        // dialog starts from that row.
        auto* splay = new ComboWithButtonDelegate(&p);
        splay->setButtonVisible(true);
        splay->setSuffix(QStringLiteral("\u00B0"));
        table->setItemDelegateForColumn(Column::Splay, splay);
        QObject::connect(splay, &ComboDelegate::valueChanged, &p, [&p] { p.setRotation(); });
        QObject::connect(splay, &ComboWithButtonDelegate::buttonClicked, &p,
            [&p](const QModelIndex& index) { p.onMultiAssignSplay(index); });

        if (P::kFlownTable)
            table->setItemDelegateForColumn(Column::Forces, new ImageDelegate(&p));

        auto* centreLine = new SwitchDelegate(&p);
        table->setItemDelegateForColumn(Column::CenterLine, centreLine);
        QObject::connect(
            centreLine, &ButtonDelegate::valueChanged, &p, [&p](const QModelIndex& index, bool checked) {
                p.onIndividualCenterlineToggled(index, checked);
            });

        auto* processor = new ComboDelegate(&p);
        table->setItemDelegateForColumn(Column::Processor, processor);
        QObject::connect(processor, &ComboDelegate::valueChanged, &p,
            [&p](const QModelIndex& index, const QVariant& value, int) {
                p.populateOutputChannels(index, value);
            });

        auto* output = new ComboWithButtonDelegate(&p);
        output->setButtonVisible(true);
        table->setItemDelegateForColumn(Column::Output, output);
        QObject::connect(output, &ComboDelegate::valueChanged, &p,
            [&p](const QModelIndex& index, const QVariant& value, int) {
                p.updateOutputChannel(index, value);
            });
        QObject::connect(output, &ComboWithButtonDelegate::buttonClicked, &p,
            [&p](const QModelIndex& index) { p.onMultiAssignProcessor(index); });

        table->verticalHeader()->setDefaultSectionSize(35);
        // The model row and two elements stay in view on a short page.
        ZynSettingsPanelRows::KeepRowsInView(table, 3);
        QHeaderView* header = table->horizontalHeader();
        // Two digits in the ID column; a ground stack's long base names need the room.
        const std::pair<int, int> fixed[]
            = { { Column::Id, P::kFlownTable ? 41 : 32 }, { Column::Splay, 88 }, { Column::CenterLine, 68 } };
        // The number is a lower limit. If the header's size hint for a title is 95, a column
        // listed with 68 becomes 95 wide.
        for (const auto& [column, width] : fixed) {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            // No narrower than its title ("Center Line").
            header->resizeSection(column, qMax(width, header->sectionSizeHint(column)));
        }
        // A ground stack's model column follows its shown models (FitModelColumn).
        if (!P::kFlownTable)
            header->setSectionResizeMode(Column::Model, QHeaderView::Fixed);
        // A ground stack's model column was made Fixed just above and must stay so, otherwise
        // stretching would override the width FitModelColumn() gives it. The flown model column is
        // not fixed at this point and stretches with the other two.
        for (int column : { Column::Model, Column::Processor, Column::Output }) {
            if (header->sectionResizeMode(column) != QHeaderView::Fixed)
                header->setSectionResizeMode(column, QHeaderView::Stretch);
        }
        if (P::kFlownTable) {
            header->setSectionResizeMode(Column::Forces, QHeaderView::Fixed);
            header->resizeSection(Column::Forces, 45);
        }
        // The column starts hidden for both kinds, also for the flown table, which has just given
        // it a delegate and a width.
        table->setColumnHidden(Column::Forces, true);
    }

    // --- rows and elements ------------------------------------------------------------

    template <class P> static int RowOf(P& p, int element)
    {
        // In a ground stack of five rows element 0 is row 4 and element 4 is row 0. The result
        // depends on the present row count, so a row must be worked out again after an insert or a
        // removal.
        return P::kFlownTable ? element : p.GetElementModel().rowCount() - 1 - element;
    }
    // Reads the table and not the bound array, so a model change that is still being carried along
    // the rows is already visible here.
    template <class P> static QString ModelAt(P& p, int element)
    {
        ZynLoudSpeakerModel& model = p.GetElementModel();
        return model.index(RowOf(p, element), Column::Model).data(Qt::EditRole).toString();
    }
    // Uses the index stored with the ID cell instead of counting rows, so it keeps pointing at the
    // same element when rows are added or removed above it. The shown ID is a different number,
    // because grids do not advance it.
    template <class P> static int ElementOfRow(P& p, int row)
    {
        ZynLoudSpeakerModel& model = p.GetElementModel();
        return model.index(row, Column::Id).data(ZynSettingsModel::SpeakerIndex).toInt();
    }
    // The bound array's element of a row; null without one or out of range.
    template <class P> static ZynLoudSpeakerElement* ElementAt(P& p, int element)
    {
        // The pointer leads into the array's own vector. Adding an element or running WriteBack(),
        // which clears the vector, can leave it dangling, so fetch it again after either.
        if (!p.currentArray || element < 0 || element >= int(p.currentArray->GetElements().size()))
            return nullptr;
        return &p.currentArray->GetElements()[size_t(element)];
    }
    template <class P>
    static void Set(P& p, int row, int column, const QVariant& value, int role = Qt::EditRole)
    {
        ZynLoudSpeakerModel& model = p.GetElementModel();
        model.setData(model.index(row, column), value, role);
    }
    // Returns what the cell displays, while ModelAt() reads the edit value. SplayChosen() and
    // Insert() work from this text.
    template <class P> static QVariant Shown(P& p, int row, int column)
    {
        ZynLoudSpeakerModel& model = p.GetElementModel();
        return model.index(row, column).data(Qt::DisplayRole);
    }

    // Center Line, Processor Name and Output Channel cells of a row.
    template <class P> static void SetPatchCells(P& p, int row, const ZynLoudSpeakerElement& element)
    {
        // The channel choices are looked up by the element's processor name, so the Processor and
        // Output cells must be filled from the same element.
        Set(p, row, Column::CenterLine, element.IsCenterLine());
        Set(p, row, Column::Processor, QVariant(ZynArrayElementRules::ProcessorOptions()),
            ZynSettingsModel::Options);
        Set(p, row, Column::Processor, element.GetProcessorName());
        Set(p, row, Column::Output,
            QVariant(GetOutputChannelOptions(ZynArrayPanelFrame::Project(), element.GetProcessorName())),
            ZynSettingsModel::Options);
        Set(p, row, Column::Output, element.GetOutputChannelName());
    }

    // --- fill, numbering, snapping ----------------------------------------------------

    template <class P> static void Fill(P& p, const std::vector<ZynLoudSpeakerElement>& elements)
    {
        // Rebuilds all rows from `elements`, and does nothing without a project. The loop runs in
        // element order, because each model's choices and angles depend on the element before it;
        // only the target row differs between the two tables.
        if (!ZynArrayPanelFrame::Project())
            return;
        const bool flown = P::kFlownTable;
        const int count = int(elements.size());
        p.nextElementId = 1;
        p.GetElementModel().setRowCount(count);
        for (int i = 0; i < count; ++i) {
            const int row = flown ? i : count - 1 - i;
            const ZynLoudSpeakerElement& element = elements[size_t(i)];
            // The branch is discarded at compile time for the ground stack, so that panel need not
            // have a setModelForPreview(). The other constexpr branches in this struct work the
            // same way.
            if constexpr (P::kFlownTable)
                p.setModelForPreview();
            const ZynRigConstraints* constraints = ZynArrayElementRules::Constraints(element.GetModel());
            // A model without rigging constraints ends the fill at once. Later rows stay without
            // content and the closing updates after the loop do not run.
            if (!constraints)
                return;
            const QString before = i > 0 ? elements[size_t(i - 1)].GetModel() : QString();
            // The element index has to be stored with the row, since ElementOfRow() reads it back
            // for every later edit.
            Set(p, row, Column::Id, i, ZynSettingsModel::SpeakerIndex);
            // For a ground stack this number is provisional: UpdateRowLocks() at the end of the
            // fill writes it again from the counter, which a grid does not advance.
            Set(p, row, Column::Id, QString::number(flown ? p.nextElementId : i + 1));
            Set(p, row, Column::Model,
                QVariant(i == 0 ? ZynArrayElementRules::FirstModels(flown)
                                : ZynArrayElementRules::AllowedAfter(flown, before)),
                ZynSettingsModel::Options);
            Set(p, row, Column::Model, element.GetModel());
            // The first element hangs from or stands on nothing in the table, so it has neither
            // choices nor a value for the angle. The empty option list also makes
            // SnapSplayAngles() pass over it.
            if (i == 0) {
                Set(p, row, Column::Splay, QVariantList(), ZynSettingsModel::Options);
                Set(p, row, Column::Splay, QVariant());
            } else {
                Set(p, row, Column::Splay,
                    ZynArrayElementRules::AllowedAngles(flown, element.GetModel(), before),
                    ZynSettingsModel::Options);
                Set(p, row, Column::Splay, element.GetSplayAngle());
            }
            SetPatchCells(p, row, element);
            p.SetElementRowLocked(row, constraints->IsGrid());
            // A grid leaves the counter where it is, so the first loudspeaker after a leading grid
            // gets ID 1.
            if (!constraints->IsGrid())
                ++p.nextElementId;
        }
        p.ui->systemElements_tableWidget->verticalHeader()->setDefaultSectionSize(35);
        if constexpr (P::kFlownTable) {
            p.updatePullBackVisibility();
        } else {
            p.UpdateRiggingStatus();
            UpdateRowLocks(p);
        }
    }

    // The ground stack's model column as wide as its longest model needs
    // (the base plate's names are long: "HARL-Sorrel (Ground Stack, -5 deg
    // Position)"), and no narrower than the model chooser with its cell's
    // margins, taking the room the others leave; the splay, processor and
    // output columns as wide as their longest choices need (a channel shows
    // its number).
    template <class P> static void FitModelColumn(P& p)
    {
        // The calls in this struct are all limited to the ground stack. The flown model column
        // stretches and needs no fitted width.
        ZynChooserColumns::Fit(p.ui->systemElements_tableWidget, Column::Model,
            kGroundStackModelWidth + ZynChooserColumns::kEditorMargins,
            { Column::Splay, Column::Processor, Column::Output });
    }

    template <class P> static void UpdateRowLocks(P& p)
    {
        // Renumbers the IDs and sets the row locks from the models now in the table, walking in
        // element order: in a stack of three rows k = 0 is row 2. The counter ends one past the
        // last number given, and Insert() uses it for a new ground-stack row.
        ZynLoudSpeakerModel& model = p.GetElementModel();
        const int rows = model.rowCount();
        p.nextElementId = 1;
        for (int k = 0; k < rows; ++k) {
            const int row = P::kFlownTable ? k : rows - 1 - k;
            const ZynRigConstraints* constraints = ZynArrayElementRules::Constraints(
                model.index(row, Column::Model).data(Qt::EditRole).toString());
            // Numbering stops at the first model without constraints. Leaving the loop, rather
            // than the function, still lets the ground stack's column be fitted.
            if (!constraints)
                break;
            Set(p, row, Column::Id, QString::number(p.nextElementId));
            p.SetElementRowLocked(row, constraints->IsGrid());
            if (!constraints->IsGrid())
                ++p.nextElementId;
        }
        // Every fill and edit of the models (a chosen model, Insert, Delete)
        // ends here: a ground stack's model column follows the models shown.
        if constexpr (!P::kFlownTable)
            FitModelColumn(p);
    }

    // Every Splay cell with options takes its element's angle, or the nearest option.
    template <class P> static void SnapSplayAngles(P& p)
    {
        // Starts from the angle in the bound array, not the one in the cell. It therefore has to
        // run before the table is written back: an element keeps its old angle if the new options
        // still hold it. With options 0, 2 and 4, an old angle of 2 stays 2.
        if (!p.currentArray || p.currentArray->GetElements().empty())
            return;
        ZynLoudSpeakerModel& model = p.GetElementModel();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QVariantList options
                = model.index(row, Column::Splay).data(ZynSettingsModel::Options).toList();
            const ZynLoudSpeakerElement* element = ElementAt(p, ElementOfRow(p, row));
            if (options.isEmpty() || !element)
                continue;
            Set(p, row, Column::Splay, ZynArrayElementRules::SnappedAngle(element->GetSplayAngle(), options));
        }
    }

    // --- write-back -------------------------------------------------------------------

    template <class P> static void WriteBack(P& p)
    {
        // Carries the whole table and the panel's fields into the bound array, then rebuilds the
        // system object and the preview copy from it. The elements are read into a local vector
        // first, since the array's own list is cleared further down.
        std::vector<ZynLoudSpeakerElement> elements;
        QMap<QString, int> modelCounts;
        p.ReadElementsFromTable(elements, modelCounts);
        ZynProject* project = ZynArrayPanelFrame::Project();
        // A panel that has no bound array yet looks it up by system name in the project. If that
        // finds nothing, the write ends here without touching anything.
        if (!p.currentArray && project)
            p.currentArray = dynamic_cast<typename P::Array*>(
                project->GetArrayMap(P::kInventoryKind).value(p.systemName));
        if (!p.currentArray)
            return;
        auto* ui = p.ui;
        typename P::Array* array = p.currentArray;
        // A copy, taken before UpdateRiggingStatus() runs below. The flown anchor receives these
        // earlier results, not the ones for the elements being written.
        const ZynRiggingResults previous = P::RiggingResults().Results();
        array->GetElements().clear();
        ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
        // The fields show display units and the anchor stores the project's own. With a display
        // factor of 2, a field of 5 is stored as 2.5; PositionRule() multiplies by the same factor
        // on the way back.
        const double f = 1.0 / ZynArrayPanelFrame::ToDisplay();
        anchor->SetX(ui->xRefPos->value() * f);
        anchor->SetY(ui->yRefPos->value() * f);
        anchor->SetZ(ui->zRefPos->value() * f);
        anchor->SetRoll(ui->rollAngle->value());
        anchor->SetToe(ui->toeAngle->value());
        anchor->SetTilt(ui->tiltAngle->value());
        anchor->SetCenterLine(ui->centreLine->isChecked());
        if (auto* data = array->GetKindData()) {
            data->SetFrontReference(ui->frontRefPt->isChecked());
            if constexpr (P::kFlownTable)
                data->SetBoxAngle(ui->bottomBoxAngle->text().toDouble());
        }
        array->SetElements(elements);
        array->SetModelCounts(modelCounts);
        if constexpr (P::kFlownTable)
            anchor->SetRiggingResults(previous);
        // The new elements must be in the array before this call, and the status is read after it.
        // The current draws, the centre of gravity and the signals below all use that status.
        p.UpdateRiggingStatus();
        const ZynInsertRiggingStatus& status = P::RiggingResults();
        anchor->SetCurrentDraw100(status.summary.current100);
        anchor->SetCurrentDraw115(status.summary.current115);
        anchor->SetCurrentDraw230(status.summary.current230);
        emit p.electricalConsumptionValueChanged(
            project && project->GetSettings() ? project->GetSettings()->voltageConsumed : 0);

        // One list is kept for each row, in row order and with empty lists included, so that a
        // list's position still matches its row. The sign is turned round: a table option of 5
        // goes to the system object as -5.
        QList<QList<double>> splayOptions;
        ZynLoudSpeakerModel& model = p.GetElementModel();
        for (int row = 0; row < model.rowCount(); ++row) {
            QList<double> options;
            for (const QVariant& option :
                model.index(row, Column::Splay).data(ZynSettingsModel::Options).toList())
                options.append(-option.toDouble());
            splayOptions.append(options);
        }
        ZynSystemObject* system = array->GetSystemObject();
        if (system) {
            // The allowed angles are set before the rebuild, and ModelChanged is emitted after it,
            // so receivers meet the rebuilt object.
            system->AllowedSplays() = splayOptions;
            Build<P>(*system);
            emit p.ModelChanged(array, status.cogX, status.cogY, status.cogZ);
        }
        // The preview is a second system object with its own array. It is given the same elements
        // and centre-line setting here, because the changes to the bound array do not reach it.
        ZynSystemObject* copy = p.previewObject;
        if (!copy)
            return;
        if (ZynSystemLoudSpeakerArray* copyArray = copy->GetLoudSpeakerArray()) {
            copyArray->GetAnchor()->SetCenterLine(ui->centreLine->isChecked());
            copyArray->SetElements(elements);
        }
        // The real system's transform is applied first and the anchor is then placed from the
        // panel's fields. Without a system object only the fields decide.
        if (system)
            copy->ApplyTransform(system->GetTransform(), true);
        ZynArrayPanelFrame::PlacePreviewAnchor(ui, *copy);
        Build<P>(*copy);
        if (P::kFlownTable || project) {
            // The status holds the centre of gravity in metres and the system object takes
            // millimetres: 1.25 becomes 1250. SetCogPoint() uses the same factor.
            const double mm = 1000.0;
            copy->SetCog(status.cogX * mm, status.cogY * mm, status.cogZ * mm);
            copy->UpdateCenteralLines();
            ZynArrayPanelFrame::PositionElements(ui, *copy);
            ZynArrayPanelFrame::UpdateMarkers(*copy, ui->rearRefPt->isChecked() ? 14 : 0);
        }
        if (p.previewView)
            p.previewView->Render();
    }

    // Nothing in the argument tells which panel is meant, so P cannot be deduced and callers have
    // to write Build<P>(...).
    template <class P> static void Build(ZynSystemObject& system)
    {
        if constexpr (P::kFlownTable)
            system.BuildFlownArray();
        else
            system.BuildGroundStackedArray();
    }

    // --- model change -----------------------------------------------------------------

    // Splay options of element k from the model before it (none for the first).
    template <class P> static void SetSplayOptions(P& p, int k)
    {
        // Both models are read from the table, so rows k - 1 and k must already hold their final
        // models. Only the choices change here; the shown angle keeps its old value until
        // SnapSplayAngles() runs.
        const QVariantList angles = k >= 1
            ? ZynArrayElementRules::AllowedAngles(P::kFlownTable, ModelAt(p, k), ModelAt(p, k - 1))
            : QVariantList();
        Set(p, RowOf(p, k), Column::Splay, angles, ZynSettingsModel::Options);
    }

    // Removes the rows of every element after `k`, the last element's row first.
    template <class P> static void RemoveElementsAfter(P& p, int k)
    {
        // Keeps elements 0 to k. With five rows and k = 1, three rows go: the bottom ones of a
        // flown table, or row 0 three times in a ground stack, where the last element is always on
        // top.
        ZynLoudSpeakerModel& model = p.GetElementModel();
        while (model.rowCount() > k + 1)
            model.RemoveRow(P::kFlownTable ? model.rowCount() - 1 : 0);
    }

    // At most two "BRASK-WXT" rows stay (flown).
    template <class P> static void LimitRule(P& p)
    {
        ZynLoudSpeakerModel& model = p.GetElementModel();
        // The rows are counted once, before any is removed. Four of them make the loop take two
        // rows off the end of the table.
        const int count = WxtRows(p);
        for (int k = 0; k < count - 2 && model.rowCount() > 0; ++k)
            model.RemoveRow(model.rowCount() - 1);
    }

    // Counts by exact displayed name. LimitRule() uses it to trim, and Insert() to refuse a
    // further row.
    template <class P> static int WxtRows(P& p)
    {
        ZynLoudSpeakerModel& model = p.GetElementModel();
        int count = 0;
        for (int row = 0; row < model.rowCount(); ++row)
            count += model.index(row, Column::Model).data(Qt::DisplayRole).toString()
                == QLatin1String("BRASK-WXT");
        return count;
    }

    // A changed first element with the rear reference point: the system moves
    // until the new rear point stands where the anchor stood.
    template <class P> static void PositionRule(P& p, int e0)
    {
        // Applies only while the rear reference point is checked and the edited element is the
        // first one. Otherwise the position fields are left alone.
        if (!p.ui->rearRefPt->isChecked() || e0 != 0 || !p.currentArray)
            return;
        ZynSystemObject* system = p.currentArray->GetSystemObject();
        const ZynSystemLoudSpeakerArray* own = system ? system->GetLoudSpeakerArray() : nullptr;
        if (!own)
            return;
        const ZynSystemLoudSpeakerAnchor* anchor = own->GetAnchor();
        // The coordinates are copied before ApplyReferencePoint() is called, because that call may
        // move the anchor and the old position would then be lost.
        const double before[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
        ZynArrayPanelPlacement::ApplyReferencePoint(p);
        const double g = ZynArrayPanelFrame::ToDisplay();
        p.ui->xRefPos->setValue(before[0] * g);
        p.ui->yRefPos->setValue(before[1] * g);
        p.ui->zRefPos->setValue(before[2] * g);
    }

    // How the walk in ModelChosen() ended. NothingFollows: no usable model may come after some
    // element, so the array stops there. Replaced: later elements received new models. End: the
    // last element was reached and every later model could stay.
    enum class Closing { NothingFollows, Replaced, End };

    // Finishes a model change with the steps its outcome needs. In each case the angles are
    // snapped before UpdateArrayFromTable(), while the array still holds the old angles to snap
    // from. In the flown table LimitRule() also comes before that call, so that surplus rows are
    // not written into the array.
    template <class P> static void Close(P& p, Closing closing, int e0)
    {
        if constexpr (P::kFlownTable) {
            switch (closing) {
            case Closing::NothingFollows:
                SnapSplayAngles(p);
                p.setModelForPreview();
                UpdateRowLocks(p);
                p.UpdateArrayFromTable();
                break;
            case Closing::Replaced:
                SnapSplayAngles(p);
                LimitRule(p);
                p.setModelForPreview();
                UpdateRowLocks(p);
                p.UpdateArrayFromTable();
                // Runs after the table has been written, so the reference point is worked out for
                // the new first element and not for the old one.
                PositionRule(p, e0);
                break;
            case Closing::End:
                UpdateRowLocks(p);
                SnapSplayAngles(p);
                LimitRule(p);
                p.UpdateArrayFromTable();
                p.setModelForPreview();
                break;
            }
            p.updatePullBackVisibility();
        } else {
            if (closing == Closing::End) {
                UpdateRowLocks(p);
                SnapSplayAngles(p);
            } else {
                SnapSplayAngles(p);
                UpdateRowLocks(p);
            }
            p.UpdateArrayFromTable();
            // A ground stack also checks the position after End; the flown table does so only
            // after Replaced.
            if (closing != Closing::NothingFollows)
                PositionRule(p, e0);
        }
    }

    // Carries a newly chosen model down the array. The cell must already hold the new model,
    // because the walk reads the models from the table and `value` is used only for the comparison
    // with the array. Starting at the changed element, it keeps each following model that is still
    // allowed and replaces the rest from the first one that is not.
    template <class P> static void ModelChosen(P& p, const QModelIndex& index, const QVariant& value)
    {
        ZynLoudSpeakerModel& model = p.GetElementModel();
        if (!p.currentArray || !index.isValid() || index.row() >= model.rowCount())
            return;
        const bool flown = P::kFlownTable;
        const int e0 = ElementOfRow(p, index.row());
        const ZynLoudSpeakerElement* changed = ElementAt(p, e0);
        // The bound array still has the old model at this point. If it equals the chosen one
        // nothing has changed, so a repeated signal stops here.
        if (!changed || e0 >= model.rowCount() || changed->GetModel() == value.toString())
            return;
        // While isUpdating is set the change is carried out in full but not announced. The other
        // edits guard the call in the same way.
        if (!p.isUpdating)
            p.EmitSettingsChanged();
        int k = e0;
        // At the top of each round element k has its final model. The round decides whether
        // element k + 1 may stay after it, and k moves on by one or the function returns, so the
        // loop ends at the last row at the latest.
        for (;;) {
            const QString current = ModelAt(p, k);
            if (!ZynArrayElementRules::Constraints(current))
                return;
            const int n = model.rowCount();
            if (k == n - 1) {
                SetSplayOptions(p, k);
                Close(p, Closing::End, e0);
                return;
            }
            const QStringList allowed = ZynArrayElementRules::AllowedAfter(flown, current);
            // Nothing may follow this model, so the array is cut behind it. With k = 0 all other
            // rows go and no splay choices are needed.
            if (allowed.isEmpty()) {
                RemoveElementsAfter(p, k);
                if (k >= 1)
                    SetSplayOptions(p, k);
                Close(p, Closing::NothingFollows, e0);
                return;
            }
            if (k >= 1)
                SetSplayOptions(p, k);
            const QString next = ModelAt(p, k + 1);
            // The next model may stay, but its list of choices still belongs to the old
            // predecessor and is replaced. Its splay choices follow in the next round.
            if (allowed.contains(next)) {
                Set(p, RowOf(p, k + 1), Column::Model, next);
                Set(p, RowOf(p, k + 1), Column::Model, QVariant(allowed), ZynSettingsModel::Options);
                ++k;
                continue;
            }
            // From the first misfit on, each element takes the first model allowed after its
            // predecessor, even if its old model might have fitted again further down. The
            // predecessor is read from the table, so a replacement written in one step decides the
            // choices of the next.
            for (int m = k + 1; m < model.rowCount(); ++m) {
                const QString previous = ModelAt(p, m - 1);
                const QStringList choices = ZynArrayElementRules::AllowedAfter(flown, previous);
                if (choices.isEmpty() || !ZynArrayElementRules::Constraints(choices.first())) {
                    // Nothing (with rigging rules) may follow the replacement:
                    // the array ends with it.
                    RemoveElementsAfter(p, m - 1);
                    Close(p, Closing::NothingFollows, e0);
                    return;
                }
                const int row = RowOf(p, m);
                Set(p, row, Column::Splay,
                    ZynArrayElementRules::AllowedAngles(flown, choices.first(), previous),
                    ZynSettingsModel::Options);
                // The choices and the model are written here; the shown angle is left to
                // SnapSplayAngles() in Close(), which fits the old one to the new options.
                Set(p, row, Column::Model, QVariant(choices), ZynSettingsModel::Options);
                Set(p, row, Column::Model, choices.first());
            }
            Close(p, Closing::Replaced, e0);
            return;
        }
    }

    // --- insert and delete ------------------------------------------------------------

    template <class P> static void Insert(P& p)
    {
        ZynLoudSpeakerModel& model = p.GetElementModel();
        QTableView* table = p.ui->systemElements_tableWidget;
        const bool flown = P::kFlownTable;
        const int n = model.rowCount();
        // An empty table cannot grow, because the new element takes its angle, processor and
        // channel from the last one.
        if (!p.currentArray || n == 0)
            return;
        if (n >= kMaximumRows) {
            // At the limit the view only moves to the end where a new row would have appeared.
            flown ? table->scrollToBottom() : table->scrollToTop();
            return;
        }
        // With two such rows present no further element of any model is added, which keeps the
        // table within the limit of LimitRule().
        if (flown && WxtRows(p) >= 2)
            return;
        if (!flown && !ZynArrayPanelFrame::Project())
            return;
        // The row of the last element. Its values are copied out now, because inserting at row 0
        // pushes a ground stack's rows down by one.
        const int source = flown ? n - 1 : 0;
        const QString last = Shown(p, source, Column::Model).toString();
        const double splay = Shown(p, source, Column::Splay).toDouble();
        const QString processor = Shown(p, source, Column::Processor).toString();
        const QString channel = Shown(p, source, Column::Output).toString();
        const QStringList allowed = ZynArrayElementRules::AllowedAfter(flown, last);
        if (allowed.isEmpty())
            return;
        const int row = flown ? n : 0;
        model.insertRow(row);
        // The new element is number n counted from zero, whichever end its row is at. This agrees
        // with RowOf(), where element n of n + 1 stack rows is row 0.
        Set(p, row, Column::Id, n, ZynSettingsModel::SpeakerIndex);
        Set(p, row, Column::Id, QString::number(flown ? n + 1 : p.nextElementId));
        Set(p, row, Column::Model, QVariant(allowed), ZynSettingsModel::Options);
        Set(p, row, Column::Model, allowed.first());
        const QVariantList angles = ZynArrayElementRules::AllowedAngles(flown, allowed.first(), last);
        // The new element takes over its neighbour's angle, except that a flown one starts at 0
        // whenever 0 is allowed. After a neighbour at 5, options 0, 2 and 5 give 0 in the flown
        // table and 5 in a ground stack.
        double angle = splay;
        if (flown && angles.contains(QVariant(0.0)))
            angle = 0.0;
        Set(p, row, Column::Splay, angles, ZynSettingsModel::Options);
        Set(p, row, Column::Splay, angle);
        const ZynLoudSpeakerElement element(allowed.first(), angle, true, processor, channel);
        SetPatchCells(p, row, element);
        // Appending is right for both tables, because the array is in element order even where the
        // new row is on top. It also lets ElementAt() find the new index during the calls below.
        p.currentArray->GetElements().push_back(element);
        if constexpr (P::kFlownTable)
            p.setModelForPreview();
        UpdateRowLocks(p);
        p.UpdateArrayFromTable();
        if (!p.isUpdating)
            p.EmitSettingsChanged();
        flown ? table->scrollToBottom() : table->scrollToTop();
    }

    // Removes the last element, which is the bottom row of a flown table and row 0 of a ground
    // stack. At the minimum of two rows, or without a bound array, it only scrolls.
    template <class P> static void Delete(P& p)
    {
        ZynLoudSpeakerModel& model = p.GetElementModel();
        QTableView* table = p.ui->systemElements_tableWidget;
        if (p.currentArray && model.rowCount() > kMinimumRows) {
            model.RemoveRow(P::kFlownTable ? model.rowCount() - 1 : 0);
            if constexpr (P::kFlownTable)
                p.setModelForPreview();
            // The array loses its last element together with the row, so stored row indexes and
            // array positions go on matching.
            if (!p.currentArray->GetElements().empty())
                p.currentArray->GetElements().pop_back();
            // The ground stack needs this call because it also refits the model column, which may
            // have been as wide as the removed model's name.
            if constexpr (!P::kFlownTable)
                UpdateRowLocks(p);
            p.UpdateArrayFromTable();
            if (!p.isUpdating)
                p.EmitSettingsChanged();
        }
        P::kFlownTable ? table->scrollToBottom() : table->scrollToTop();
    }

    // --- splay angles -----------------------------------------------------------------

    // The system object's centre of gravity from the last rigging status (millimetres).
    template <class P> static void SetCogPoint(P& p)
    {
        ZynSystemObject* system = p.currentArray ? p.currentArray->GetSystemObject() : nullptr;
        if (!system)
            return;
        const ZynInsertRiggingStatus& status = P::RiggingResults();
        system->SetCog(status.cogX * 1000.0, status.cogY * 1000.0, status.cogZ * 1000.0);
    }

    // The signal does not say which row was edited, so every angle is compared with the bound
    // array and nothing happens when all agree. That also absorbs signals that bring no new angle.
    template <class P> static void SplayChosen(P& p, const QString& className)
    {
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_DEBUG, QStringLiteral("Update Splay Angle... %1::setRotation Start").arg(className));
        if (!p.currentArray || p.currentArray->GetElements().empty())
            return;
        ZynLoudSpeakerModel& model = p.GetElementModel();
        bool changed = false;
        // Row 0 of a flown table is the first element, which has no angle. In a ground stack row 0
        // is the top element and does have one.
        for (int row = P::kFlownTable ? 1 : 0; row < model.rowCount(); ++row) {
            const ZynLoudSpeakerElement* element = ElementAt(p, ElementOfRow(p, row));
            if (element && Shown(p, row, Column::Splay).toDouble() != element->GetSplayAngle())
                changed = true;
        }
        if (!changed)
            return;
        // The flown panel needs the new angles in the array before its rigging status, preview and
        // centre of gravity are updated, so they are stored here first. The ground stack leaves
        // all of that to UpdateArrayFromTable().
        if constexpr (P::kFlownTable) {
            for (int row = 1; row < model.rowCount(); ++row) {
                if (ZynLoudSpeakerElement* element = ElementAt(p, ElementOfRow(p, row)))
                    element->SetSplayAngle(Shown(p, row, Column::Splay).toDouble());
            }
            p.UpdateRiggingStatus();
            p.setModelForPreview();
            SetCogPoint(p);
            emit p.loudspeakerUpdatedFromObjSettings(p.currentArray);
        }
        p.UpdateArrayFromTable();
        if (!p.isUpdating)
            p.EmitSettingsChanged();
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_DEBUG, QStringLiteral("Update Splay Angle... %1::setRotation End").arg(className));
    }

    // The row whose shown ID is `number`, searched from `from` on (flown:
    // downwards; ground-stacked: upwards); -1 when none.
    template <class P> static int FindRowById(P& p, int number, int from)
    {
        // The search includes `from` and goes only one way, following the rising IDs. In a stack
        // showing 4, 3, 2, 1 from the top, a search for 2 from row 3 checks row 3 and finds it in
        // row 2.
        ZynLoudSpeakerModel& model = p.GetElementModel();
        const QString text = QString::number(number);
        const int step = P::kFlownTable ? 1 : -1;
        for (int row = from; row >= 0 && row < model.rowCount(); row += step) {
            if (model.index(row, Column::Id).data(Qt::DisplayRole).toString() == text)
                return row;
        }
        return -1;
    }

    // The row of element 0 in either table, from where the IDs rise in the search direction.
    template <class P> static int FirstSearchRow(P& p)
    {
        return P::kFlownTable ? 0 : p.GetElementModel().rowCount() - 1;
    }

    // Gives one angle to several elements that share the same choices. The dialog offers only the
    // block of rows around the clicked one whose options match, so the chosen angle is valid for
    // each of them.
    template <class P> static void MultiAssignSplay(P& p, const QModelIndex& index)
    {
        ZynLoudSpeakerModel& model = p.GetElementModel();
        if (!p.currentArray || !index.isValid() || index.row() >= model.rowCount())
            return;
        const int current = ElementOfRow(p, index.row());
        const QModelIndex cell = model.index(index.row(), Column::Splay);
        const QVariantList angles = cell.data(ZynSettingsModel::Options).toList();
        const QVector<int> numbers = model.SameOptionsBlockValues(cell);
        // A block of one leaves nothing to assign together, so the user gets an explanation
        // instead of the dialog.
        if (numbers.size() <= 1) {
            if (ZynMessageHandler* messages = ZynMessageHandler::instance())
                messages->ShowMessage(ZYN_MESSAGE_WARNING,
                    QStringLiteral(
                        "This element has a unique set of available angles in this Loudspeaker "
                        "System, generally because it is connected to a rigging element like a "
                        "Multi-purpose Grid or a Transition Frame. Please start at the next element."),
                    QStringLiteral("Element with unique angles"), -1);
            return;
        }
        ZynMultiSplayDialog dialog(&p);
        dialog.setAngles(angles);
        dialog.setElements(std::vector<int>(numbers.begin(), numbers.end()), current);
        // Nothing has been changed up to here, so cancelling needs no undo.
        if (ZynDialogRunner::run(dialog) != QDialog::Accepted)
            return;
        const double angle = dialog.selectedAngle();
        // Each search goes on from the last row found, which relies on the selected numbers being
        // in rising order. A number that is not found ends the assignment, and the rows already
        // set keep the new angle.
        int from = FirstSearchRow(p);
        for (int number : dialog.selectedElements()) {
            const int row = FindRowById(p, number, from);
            if (row < 0)
                break;
            // The angle goes into the array as well as the cell, because the rigging status is
            // updated below before the table is written back.
            if (ZynLoudSpeakerElement* element = ElementAt(p, ElementOfRow(p, row)))
                element->SetSplayAngle(angle);
            Set(p, row, Column::Splay, angle);
            from = row;
        }
        p.UpdateRiggingStatus();
        if constexpr (P::kFlownTable)
            p.setModelForPreview();
        // Has to follow UpdateRiggingStatus(), since it copies the centre of gravity from that
        // status into the system object.
        SetCogPoint(p);
        emit p.loudspeakerUpdatedFromObjSettings(p.currentArray);
        p.UpdateArrayFromTable();
        p.EmitSettingsChanged();
    }

    // The automatic splay's angles, each snapped to its row's options (flown).
    template <class P> static void ApplyAutoSplay(P& p, ZynSystemLoudSpeakerArray* array)
    {
        if (!array)
            return;
        ZynLoudSpeakerModel& model = p.GetElementModel();
        const std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
        // Row and element numbers are the same in the flown table, so i serves for both. The
        // shorter of the two lists sets the end.
        for (int i = 0; i < int(elements.size()) && i < model.rowCount(); ++i) {
            const QVariantList options
                = model.index(i, Column::Splay).data(ZynSettingsModel::Options).toList();
            if (options.isEmpty())
                continue;
            const double angle = elements[size_t(i)].GetSplayAngle();
            // An angle that is not among the options becomes the first option: 3 with options 0, 2
            // and 4 gives 0.
            Set(p, i, Column::Splay, options.contains(QVariant(angle)) ? angle : options.first().toDouble());
        }
        if (p.currentArray) {
            // The tilt field is brought up to date before the table is written, because
            // WriteBack() sets the anchor's tilt from that field and an old value there would undo
            // the new one.
            p.ui->tiltAngle->setValue(p.currentArray->GetAnchor()->GetTilt());
            emit p.loudspeakerUpdatedFromObjSettings(p.currentArray);
        }
        p.UpdateArrayFromTable();
    }

    // --- processors, outputs, centre lines --------------------------------------------

    template <class P> static void ProcessorChosen(P& p, const QModelIndex& index, const QVariant& value)
    {
        // Signals that arrive while the panel is hidden are ignored.
        if (p.isHidden() || !index.isValid())
            return;
        // The qualified name runs the base class version even where the panel has its own. It
        // comes first because the Output cell is read afterwards to set the element's channel.
        p.ZynLSArraySettings::populateOutputChannels(index, value);
        ZynLoudSpeakerElement* element = ElementAt(p, ElementOfRow(p, index.row()));
        if (!p.currentArray)
            return;
        if (!p.isUpdating)
            p.EmitSettingsChanged();
        if (element) {
            element->SetOutputChannelName(
                p.GetElementModel().index(index.row(), Column::Output).data(Qt::EditRole).toString());
            element->SetProcessorName(value.toString());
        }
        // The new processor's channels may be longer.
        if constexpr (!P::kFlownTable)
            FitModelColumn(p);
        emit p.SpeakerProcessorChannelChange();
    }

    // Stores a chosen channel in the bound array. An empty text or the "select channel" entry is
    // not stored and sends no channel signal, but the settings change is still announced.
    template <class P> static void ChannelChosen(P& p, const QModelIndex& index, const QVariant& value)
    {
        if (!p.currentArray || !index.isValid())
            return;
        const QString channel = value.toString();
        if (!channel.isEmpty() && channel != ZynLSArraySettings::kSelectChannel) {
            if (ZynLoudSpeakerElement* element = ElementAt(p, ElementOfRow(p, index.row())))
                element->SetOutputChannelName(channel);
            emit p.SpeakerProcessorChannelChange();
        }
        if (!p.isUpdating)
            p.EmitSettingsChanged();
    }

    // Assigns processors and channels to several elements through a dialog. The bound array and
    // the cells are both written, so neither has to be rebuilt from the other.
    template <class P> static void MultiAssignProcessor(P& p, const QModelIndex& index)
    {
        ZynLoudSpeakerModel& model = p.GetElementModel();
        if (!p.currentArray || !index.isValid() || index.row() >= model.rowCount())
            return;
        const int current = model.index(index.row(), Column::Id).data(Qt::DisplayRole).toInt();
        const QVector<int> numbers = model.VisibleFirstColumnValues();
        std::vector<int> ascending(numbers.begin(), numbers.end());
        // A ground stack lists its numbers from the top down, for example 4, 3, 2, 1. Sorting
        // gives the dialog the same rising order for both tables, which is also the order the row
        // search below needs.
        std::sort(ascending.begin(), ascending.end());
        ZynMultiProcessorDialog dialog(&p);
        dialog.setElements(ascending, current);
        if (ZynDialogRunner::run(dialog) != QDialog::Accepted)
            return;
        int from = FirstSearchRow(p);
        for (const ZynProcessorAssignment& assignment : dialog.assignments()) {
            // As with the splay angles, the search continues from the last hit and a missing
            // number ends the loop.
            const int row = FindRowById(p, assignment.element, from);
            if (row < 0)
                break;
            if (ZynLoudSpeakerElement* element = ElementAt(p, ElementOfRow(p, row))) {
                element->SetProcessorName(assignment.processorName);
                element->SetOutputChannelName(assignment.outputChannelName);
            }
            Set(p, row, Column::Processor, assignment.processorName);
            Set(p, row, Column::Output, assignment.outputChannelName);
            from = row;
        }
        p.UpdateOutputChannelOptions({});
        if constexpr (!P::kFlownTable)
            FitModelColumn(p);
        emit p.SpeakerProcessorChannelChange();
        p.EmitSettingsChanged();
    }

    template <class P> static void ElementCentreLine(P& p, const QModelIndex& index, bool checked)
    {
        if (!p.currentArray || !index.isValid())
            return;
        // The element takes the switch's state directly, so the system object's lines can be
        // refreshed at once, also when there is no preview and the remaining steps are skipped.
        if (ZynLoudSpeakerElement* element = ElementAt(p, ElementOfRow(p, index.row())))
            element->SetCenterLine(checked);
        if (ZynSystemObject* system = p.currentArray->GetSystemObject())
            system->RefreshCenterLines();
        if (!p.previewObject)
            return;
        p.previewObject->RefreshCenterLines();
        if (p.previewView)
            p.previewView->Render();
        p.UpdateArrayFromTable();
    }
};
