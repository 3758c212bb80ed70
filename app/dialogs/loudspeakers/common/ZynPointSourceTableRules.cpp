/*
 * Keeps the element table of a point-source array consistent while models, splay angles, the
 * reference loudspeaker and centre lines are edited, either on the insert page or in the settings
 * panel. A model or reference change checks which product may follow which, renews the splay
 * options from the rig constraints, fits the angles to them and then updates status and array. The
 * index of the reference combo decides which rows have turned, halved or zero options, so after
 * rows are cut the combo is refilled before the options are derived. The working splays carry the
 * angles across such a change.
 */
#include "dialogs/loudspeakers/common/ZynPointSourceTableRules.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/rigging/ZynRigConstraints.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/rigging/ZynRiggingCalculator.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynElementTableHelpers.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace {

using Column = ZynLoudSpeakerModel::Column;

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// A joint reference splits one angle over two elements, so each of them offers half: 0, -2 and -5
// become 0, -1 and -2.5.
QVariantList Halved(const QVariantList& values)
{
    QVariantList halved;
    for (const QVariant& value : values)
        halved << value.toDouble() * 0.5;
    return halved;
}

// A fraction marks a joint: "2.5" lies between elements 2 and 3, while "2" is an element. Text
// that is no number converts to 0 and so counts as no joint.
bool IsJoint(const QString& referenceText)
{
    const double value = referenceText.toDouble();
    return value != std::floor(value);
}

} // namespace

// The result is null for a model without registered constraints. Callers test for it, and the
// pointer is not theirs to delete.
const ZynRigConstraints* ZynPointSourceTableRules::RulesOf(const QString& model)
{
    return ZynRigConstraintsRegistry::GetRigConstraints(model);
}

// Angles that the model may take next to the product named by the second argument, with the sign
// turned: an entry of 3 is offered as -3. A model without constraints gives an empty list.
QVariantList ZynPointSourceTableRules::NegatedAngles(const QString& model, const QString& above)
{
    QVariantList angles;
    const ZynRigConstraints* rules = RulesOf(model);
    if (!rules)
        return angles;
    const ZynSplayAngleTable table = rules->GetPointSourceSplayAngles();
    for (const ZynSplayAngleEntry& entry : table.value(above))
        angles << -entry.angle;
    return angles;
}

// The two texts differ in their trailing spaces alone. The second is shown when the settings panel
// refuses a splay edit, the first for the other refusals.
const QString ZynPointSourceTableRules::kMaximumAngleText = QStringLiteral("Maximum angle exceeded      ");
const QString ZynPointSourceTableRules::kMaximumAngleSettingsSplayText
    = QStringLiteral("Maximum angle exceeded       ");

// By default a new ZynRiggingCalculator is made for each status update; SetCalculatorFactory swaps
// in another source, which may also return null.
ZynPointSourceTableRules::ZynPointSourceTableRules(Twin twin, ZynLSArraySettings& table,
    ZynPointSourceTableHost& host, const ZynPointSourceTableWidgets& widgets, ZynPointSourceClassState& state,
    ZynPointSourceRiggingSummary& summary)
    : m_twin(twin)
    , m_table(table)
    , m_host(host)
    , m_widgets(widgets)
    , m_state(state)
    , m_summary(summary)
    , m_calculatorFactory([] { return std::make_unique<ZynRiggingCalculator>(); })
{ }

ZynPointSourceTableRules::~ZynPointSourceTableRules() = default;

void ZynPointSourceTableRules::SetCalculatorFactory(CalculatorFactory factory)
{
    m_calculatorFactory = std::move(factory);
}

// Entries alternate between elements and the joints below them: 3 rows give 1, 1.5, 2, 2.5 and 3.
// Even indexes are therefore elements and odd ones joints, which GetReferenceRow,
// GetReferenceAnchorPoint and the edit handlers rely on. No rows leave the combo empty.
void ZynPointSourceTableRules::FillReferenceChoices(QComboBox* combo, int rows)
{
    combo->clear();
    for (int k = 1; k <= rows; ++k) {
        combo->addItem(QString::number(k));
        if (k < rows)
            combo->addItem(QString::number(k + 0.5, 'g', 6));
    }
}

double ZynPointSourceTableRules::MaximumTotalSplay(const QString& firstModel)
{
    return GetTotalSplayLimit(firstModel);
}

// Table access ----------------------------------------------------------------------

ZynLoudSpeakerModel& ZynPointSourceTableRules::Model() const
{
    return m_table.GetElementModel();
}

int ZynPointSourceTableRules::RowCount() const
{
    return Model().rowCount();
}

QString ZynPointSourceTableRules::ModelAt(int row) const
{
    return Model().data(Model().index(row, Column::Model)).toString();
}

double ZynPointSourceTableRules::SplayAt(int row) const
{
    return Model().data(Model().index(row, Column::Splay)).toDouble();
}

void ZynPointSourceTableRules::SetSplay(int row, double value)
{
    Model().setData(Model().index(row, Column::Splay), value);
}

QVariantList ZynPointSourceTableRules::SplayOptions(int row) const
{
    return Model().data(Model().index(row, Column::Splay), ZynSettingsModel::Options).toList();
}

void ZynPointSourceTableRules::SetSplayOptions(int row, const QVariantList& options)
{
    Model().setData(Model().index(row, Column::Splay), options, ZynSettingsModel::Options);
}

// Turns an index from the view into an element row. The speaker index stored in the Id column wins
// over the position in the view, which serves as fallback. An invalid index or a row outside the
// table gives -1.
int ZynPointSourceTableRules::EditedRow(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    const QVariant speaker
        = Model().data(Model().index(index.row(), Column::Id), ZynSettingsModel::SpeakerIndex);
    const int row = speaker.isValid() ? speaker.toInt() : index.row();
    return row >= 0 && row < RowCount() ? row : -1;
}

// Keeps rows 0 to the given one. The settings panel removes rows one by one from the bottom, so
// the numbers of the remaining rows do not shift meanwhile.
void ZynPointSourceTableRules::CutRowsAfter(int row)
{
    if (m_twin == Twin::Insert) {
        Model().setRowCount(row + 1);
        return;
    }
    while (RowCount() > row + 1)
        Model().RemoveRow(RowCount() - 1);
}

void ZynPointSourceTableRules::ScrollToBottom()
{
    if (QTableView* view = m_table.GetElementTable())
        view->scrollToBottom();
}

// Reference and splay choices -----------------------------------------------------------

int ZynPointSourceTableRules::GetReferenceRow() const
{
    // With 3 rows, index 3 (entry 2.5) gives row 1, the upper element of the joint. If the table
    // has shrunk to 2 rows while the combo still stands at index 4, the formula gives 3 and the
    // clamp returns row 1. No selection or an empty table gives 0.
    const int k = m_widgets.referenceLS->currentIndex();
    const int n = RowCount();
    if (k <= 0 || n == 0)
        return 0;
    const int row = k <= 2 * n - 2 ? k / 2 : k - (n - 1);
    // An entry the combo still holds after rows were cut names no row.
    return std::min(row, n - 1);
}

int ZynPointSourceTableRules::GetReferenceAnchorPoint() const
{
    // The ALT constants stand for a joint, the plain ones for an element. Whatever is not marked
    // as rear counts as front.
    const bool joint = m_widgets.referenceLS->currentIndex() % 2 == 1;
    if (m_widgets.rearRefPt->isChecked())
        return joint ? ZYN_ANCHOR_REAR_OF_LOUDSPEAKER_ALT : ZYN_ANCHOR_REAR_OF_LOUDSPEAKER;
    return joint ? ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER_ALT : ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER;
}

// Rows below the reference carry the opposite sign: 0, -2, -4 becomes 0, 2, 4. Apply it once to a
// freshly built list, because a second call turns the signs back.
void ZynPointSourceTableRules::FlipSplayOptionsBelowReference(int row)
{
    if (row <= GetReferenceRow() || row >= RowCount())
        return;
    QVariantList flipped;
    for (const QVariant& value : SplayOptions(row))
        flipped << -value.toDouble();
    SetSplayOptions(row, flipped);
}

// Starts from the constraints each time, so repeated calls give the same list. Row 0 is left out
// because it has no row above, and a model without constraints keeps the list it has. The
// reference row gets a full list here too, so UpdateReferenceSplayOptions has to run afterwards.
void ZynPointSourceTableRules::RebuildRowSplayOptions(int row)
{
    if (row < 1 || row >= RowCount())
        return;
    const ZynRigConstraints* rules = RulesOf(ModelAt(row));
    if (!rules)
        return;
    SetSplayOptions(row, NegatedAngles(ModelAt(row), ModelAt(row - 1)));
    FlipSplayOptionsBelowReference(row);
}

// Applies the special lists around the reference. A reference element offers 0 alone, while the
// two rows of a joint offer halved angles. Rows elsewhere, apart from row 0, are left as they are.
void ZynPointSourceTableRules::UpdateReferenceSplayOptions()
{
    const int rows = RowCount();
    if (rows == 0)
        return;
    const int k = m_widgets.referenceLS->currentIndex();
    const int r = GetReferenceRow();
    const bool joint = k % 2 == 1;
    // Row 0 towards row 1; false when row 0's model has no constraints.
    const auto rebuildFirstRow = [this, rows]() {
        const ZynRigConstraints* rules = RulesOf(ModelAt(0));
        if (!rules)
            return false;
        SetSplayOptions(0, NegatedAngles(ModelAt(0), rows > 1 ? ModelAt(1) : QString()));
        return true;
    };
    // Row 0 may still hold the single 0 from when it was the reference. RebuildRowSplayOptions
    // skips that row, so its full list is brought back here.
    if (joint || r != 0)
        rebuildFirstRow();
    if (joint) {
        // Only a list rebuilt here is halved: a joint row whose model has no
        // constraints keeps its list as it is, so that a kept list is never
        // halved twice.
        for (int row : { r, r + 1 }) {
            if (row >= rows)
                continue;
            bool rebuilt = false;
            if (row == 0) {
                rebuilt = rebuildFirstRow();
            } else if (RulesOf(ModelAt(row))) {
                RebuildRowSplayOptions(row);
                rebuilt = true;
            }
            if (rebuilt)
                SetSplayOptions(row, Halved(SplayOptions(row)));
        }
    } else {
        SetSplayOptions(r, QVariantList { 0.0 });
    }
}

// Puts the remembered angles back after the options changed. An angle that is still offered is
// kept exactly, otherwise a substitute is picked from the offered ones. Rows without options and
// rows beyond the remembered list keep their value.
void ZynPointSourceTableRules::RestoreSplayAngles()
{
    if (m_twin == Twin::Settings && !m_host.GetShownArray())
        return;
    const QList<double>& working = m_state.workingSplays;
    for (int row = 0; row < RowCount() && row < working.size(); ++row) {
        const QVariantList offered = SplayOptions(row);
        if (offered.isEmpty())
            continue;
        const double previous = working.at(row);
        bool exact = false;
        for (const QVariant& value : offered)
            exact = exact || value.toDouble() == previous;
        SetSplay(row, exact ? previous : ZynCommonUtils::getAlternativeSplayAngle(previous, offered));
    }
}

// Moves the anchor to the chosen reference point but leaves the numbers in the position fields as
// they were. The three values are copied first, because ApplyReferencePoint changes the anchor and
// overwrites the fields.
void ZynPointSourceTableRules::KeepReferencePosition()
{
    ZynSystemObject* system = ActiveProject() ? m_host.GetShownSystem() : nullptr;
    ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr;
    if (!array)
        return;
    const double factor = ZynUnitManager::MetresToDisplay();
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    const double kept[3] = { anchor->GetX() * factor, anchor->GetY() * factor, anchor->GetZ() * factor };
    ApplyReferencePoint();
    m_widgets.xRefPos->setValue(kept[0]);
    m_widgets.yRefPos->setValue(kept[1]);
    m_widgets.zRefPos->setValue(kept[2]);
}

// Model and splay edits -----------------------------------------------------------------

void ZynPointSourceTableRules::SetModels(const QModelIndex& index, const QVariant& value)
{
    // The table must already hold the new model, since the walk reads its cells and uses the value
    // just to detect an unchanged choice. Rows from the edited one down are checked against the
    // followers of the row above them; rows before it stay untouched.
    const int edited = EditedRow(index);
    if (edited < 0)
        return;
    const QString model = value.toString();
    if (m_twin == Twin::Settings) {
        const ZynSystemLoudSpeakerArray* array = m_host.GetShownArray();
        if (array && edited < int(array->GetElements().size())
            && array->GetElements()[size_t(edited)].GetModel() == model)
            return;
    }
    const int rowsBefore = RowCount();
    // The angles are saved before options are replaced or rows cut, so that RestoreSplayAngles can
    // match them against the new lists.
    m_state.workingSplays.clear();
    for (int row = 0; row < rowsBefore; ++row)
        m_state.workingSplays << SplayAt(row);

    for (int j = edited; j < RowCount(); ++j) {
        const ZynRigConstraints* rules = RulesOf(ModelAt(j));
        if (!rules) {
            if (m_twin == Twin::Insert)
                return;
            ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
                QStringLiteral("ZynPointSourceLSObjectSettings::setModels: missing rig constraints for ")
                    + ModelAt(j));
            continue;
        }
        const QStringList followers = rules->GetPointSourceCompatibleProducts();
        const bool last = j == RowCount() - 1;
        if (last) {
            // The end of the table: the last row's angles under the row above.
            if (j == 0)
                SetSplayOptions(0, QVariantList());
            else
                RebuildRowSplayOptions(j);
            break;
        }
        // A model that nothing may follow ends the array, so the rows below it go.
        if (followers.isEmpty()) {
            CutRowsAfter(j);
            if (j != 0)
                RebuildRowSplayOptions(j);
            break;
        }
        if (j != 0)
            RebuildRowSplayOptions(j);
        // The next row may stay. Its model choices are renewed, and the next pass checks what
        // follows it.
        if (followers.contains(ModelAt(j + 1))) {
            Model().setData(Model().index(j + 1, Column::Model), followers, ZynSettingsModel::Options);
            continue;
        }
        // Row j + 1 may not follow: it and every row below become the chain
        // of first followers. A follower without constraints or followers
        // ends the table there.
        for (int c = j + 1; c < RowCount(); ++c) {
            const QString above = ModelAt(c - 1);
            const ZynRigConstraints* aboveRules = RulesOf(above);
            const QStringList next
                = aboveRules ? aboveRules->GetPointSourceCompatibleProducts() : QStringList();
            if (next.isEmpty()) {
                CutRowsAfter(c - 1);
                break;
            }
            const QString follower = next.first();
            // Uses the follower's name directly, since the cell still holds the old model until
            // the last line of this pass.
            SetSplayOptions(c, NegatedAngles(follower, above));
            FlipSplayOptionsBelowReference(c);
            Model().setData(Model().index(c, Column::Model), next, ZynSettingsModel::Options);
            Model().setData(Model().index(c, Column::Model), follower);
        }
        FinishModelChange(rowsBefore);
        const bool element = m_widgets.referenceLS->currentIndex() % 2 == 0;
        if (m_widgets.rearRefPt->isChecked() && edited == 0 && element)
            KeepReferencePosition();
        return;
    }
    FinishModelChange(rowsBefore);
}

void ZynPointSourceTableRules::FinishModelChange(int rowsBefore)
{
    // Rows were cut: the reference entries follow first, so that the
    // reference row names a row that is still there.
    if (RowCount() != rowsBefore)
        UpdateReferenceChoices();
    // The order matters: RestoreSplayAngles picks from the lists set here, and the preview rebuild
    // copies the current draws that the status update computes.
    UpdateReferenceSplayOptions();
    RestoreSplayAngles();
    UpdateRiggingStatus();
    RecalculateArray();
}

// Undoes a refused splay edit. The array has not been rebuilt since the edit, so it still holds
// the accepted angles.
void ZynPointSourceTableRules::RestoreRowsFromArray()
{
    const ZynSystemLoudSpeakerArray* array = m_host.GetShownArray();
    if (!array)
        return;
    const std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
    for (int row = 0; row < RowCount() && row < int(elements.size()); ++row)
        SetSplay(row, elements[size_t(row)].GetSplayAngle());
}

// Accepts or refuses a splay angle that is already in the table. The settings panel first leaves
// early if every row equals the array, which it can judge just when both have the same length.
void ZynPointSourceTableRules::SetRotation(const QModelIndex& index, const QVariant& value)
{
    const int edited = EditedRow(index);
    if (edited < 0)
        return;
    const bool settings = m_twin == Twin::Settings;
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    if (settings) {
        log->WriteLog(ZYN_LOG_DEBUG,
            QStringLiteral("Update Splay Angle... ZynPointSourceLSObjectSettings::setRotation Start"));
        const ZynSystemLoudSpeakerArray* array = m_host.GetShownArray();
        if (array && int(array->GetElements().size()) == RowCount()) {
            bool unchanged = true;
            for (int row = 0; row < RowCount(); ++row)
                unchanged = unchanged && SplayAt(row) == array->GetElements()[size_t(row)].GetSplayAngle();
            if (unchanged)
                return;
        }
    }
    const double angle = value.toDouble();
    const int r = GetReferenceRow();
    // The two rows of a joint share one angle with opposite signs. With the reference at rows 1
    // and 2, setting row 1 to -2 sets row 2 to 2, and the other way round.
    if (m_widgets.referenceLS->currentIndex() % 2 == 1) {
        if (edited == r && r + 1 < RowCount())
            SetSplay(r + 1, -angle);
        else if (edited == r + 1)
            SetSplay(r, -angle);
    }
    double total = 0.0;
    // Absolute values, because angles above and below the reference have opposite signs: -4 and 4
    // count as 8, not 0. A total exactly at the limit is accepted.
    for (int row = 0; row < RowCount(); ++row)
        total += std::abs(SplayAt(row));
    m_state.maximumTotalSplay = MaximumTotalSplay(ModelAt(0));
    if (total > m_state.maximumTotalSplay) {
        RestoreRowsFromArray();
        UpdateRiggingStatus();
        if (settings) {
            m_host.ShowRefusal(kMaximumAngleSettingsSplayText);
        } else {
            RecalculateArray();
            m_host.ShowRefusal(kMaximumAngleText);
        }
        return;
    }
    UpdateRiggingStatus();
    if (settings)
        m_host.ArrayUpdated();
    RecalculateArray();
    if (settings)
        log->WriteLog(ZYN_LOG_DEBUG,
            QStringLiteral("Update Splay Angle... ZynPointSourceLSObjectSettings::setRotation End"));
}

// Elements ----------------------------------------------------------------------------------

void ZynPointSourceTableRules::InsertElement()
{
    // Appends the first permitted follower of the last element and copies that element's processor
    // and channel. The settings panel needs an array and the insert page a project, so the project
    // is tested again further down.
    ZynProject* project = ActiveProject();
    const bool settings = m_twin == Twin::Settings;
    if (settings ? !m_host.GetShownArray() : !project)
        return;
    const int n = RowCount();
    if (n == 0)
        return;
    ZynLoudSpeakerModel& model = Model();
    const QString lastModel = ModelAt(n - 1);
    const double lastSplay = SplayAt(n - 1);
    const QString processor = model.data(model.index(n - 1, Column::Processor)).toString();
    const QString channel = model.data(model.index(n - 1, Column::Output)).toString();
    const ZynRigConstraints* lastRules = RulesOf(lastModel);
    const QStringList followers = lastRules ? lastRules->GetPointSourceCompatibleProducts() : QStringList();
    if (followers.isEmpty())
        return;

    // The new element is counted in advance with the last row's angle. Rows of 0, 3 and 3 total 6
    // and with the addition 9, so a limit of 8 refuses the insertion before the table is touched.
    m_state.maximumTotalSplay = MaximumTotalSplay(ModelAt(0));
    double total = std::abs(lastSplay);
    for (int row = 0; row < n; ++row)
        total += std::abs(SplayAt(row));
    if (total > m_state.maximumTotalSplay) {
        m_host.ShowRefusal(kMaximumAngleText);
        return;
    }

    const QString follower = followers.first();
    QVariantList splays;
    bool offersZero = false;
    if (RulesOf(follower)) {
        splays = NegatedAngles(follower, lastModel);
        for (const QVariant& angle : splays)
            offersZero = offersZero || angle.toDouble() == 0.0;
    }
    // The settings panel starts the new element straight if 0 is offered; otherwise the last angle
    // is repeated.
    const double splay = settings && offersZero ? 0.0 : lastSplay;
    QStringList processors { ZynLSArraySettings::kSelectProcessor };
    if (project)
        processors += project->GetSignalProcessorNames(false);
    const QStringList channels = project ? GetOutputChannelOptions(project, processor)
                                         : QStringList { ZynLSArraySettings::kSelectChannel };

    model.insertRow(n);
    // The stored index counts from 0 and the visible number from 1: the row added to 3 existing
    // ones has index 3 and shows 4. EditedRow reads the index back.
    model.setData(model.index(n, Column::Id), n, ZynSettingsModel::SpeakerIndex);
    model.setData(model.index(n, Column::Id), QString::number(n + 1));
    model.setData(model.index(n, Column::Model), followers, ZynSettingsModel::Options);
    model.setData(model.index(n, Column::Model), follower);
    SetSplayOptions(n, splays);
    SetSplay(n, splay);
    FlipSplayOptionsBelowReference(n);
    model.setData(model.index(n, Column::CenterLine), true);
    model.setData(model.index(n, Column::Processor), processors, ZynSettingsModel::Options);
    model.setData(model.index(n, Column::Processor), processor);
    model.setData(model.index(n, Column::Output), channels, ZynSettingsModel::Options);
    model.setData(model.index(n, Column::Output), channel);

    if (settings) {
        m_host.GetShownArray()->GetElements().emplace_back(follower, splay, true, processor, channel);
        UpdateReferenceChoices();
        // The rules are not null here, because a model without them has no followers and returned
        // above.
        m_table.SetElementRowLocked(n, lastRules->IsGrid());
    } else {
        m_table.SetElementRowLocked(n, lastRules->IsGrid());
        UpdateReferenceChoices();
    }
    UpdateRiggingStatus();
    RecalculateArray();
    if (settings)
        m_host.ElementsChanged();
    ScrollToBottom();
}

// At least two elements remain: with 3 rows the last one goes, with 2 nothing is removed and the
// view just scrolls.
void ZynPointSourceTableRules::DeleteElement()
{
    if (m_twin == Twin::Settings && !m_host.GetShownArray())
        return;
    const int n = RowCount();
    if (n > 2) {
        Model().RemoveRow(n - 1);
        UpdateReferenceChoices();
        UpdateRiggingStatus();
        if (m_twin == Twin::Settings) {
            ZynSystemLoudSpeakerArray* array = m_host.GetShownArray();
            if (!array->GetElements().empty())
                array->GetElements().pop_back();
            RecalculateArray();
            m_host.ElementsChanged();
        } else {
            RecalculateArray();
        }
    }
    ScrollToBottom();
}

// Reference loudspeaker and point ------------------------------------------------------------

bool ZynPointSourceTableRules::UpdateReferenceChoices()
{
    // Refills the combo and keeps the chosen index if it still exists. Returns true when it is
    // gone and the last element takes over: with 3 rows and entry 3 chosen, cutting one row
    // selects entry 2. The index is read first because refilling loses it.
    QComboBox* combo = m_widgets.referenceLS;
    const int chosen = combo->currentIndex();
    const int rows = RowCount();
    FillReferenceChoices(combo, rows);
    const int count = combo->count();
    if (count == 0)
        return false;
    if (chosen < count) {
        combo->setCurrentIndex(std::max(chosen, 0));
        return false;
    }
    // The chosen entry is gone: the last element becomes the reference.
    combo->setCurrentIndex(count - 1);
    // Setting the index in code does not emit QComboBox::activated, so the change of reference is
    // carried out by a direct call.
    ReferenceActivated(count - 1);
    return true;
}

// Moves the reference and re-expresses the splay angles around it. The stored text tells whether
// anything changed, and it is replaced early, so a nested call through UpdateReferenceChoices
// compares with the new choice.
void ZynPointSourceTableRules::ReferenceActivated(int index)
{
    QComboBox* combo = m_widgets.referenceLS;
    if (index < 0 || index >= combo->count())
        return;
    const bool settings = m_twin == Twin::Settings;
    if (!settings && !ActiveProject())
        return;
    ZynSystemObject* system = m_host.GetShownSystem();
    ZynSystemLoudSpeakerArray* array = m_host.GetShownArray();
    ZynPointSourceArrayData* data = m_host.GetReferenceData();
    if (!system || !array || !data)
        return;

    const int old = std::max(array->GetAnchor()->GetReferenceIndex(), 0);
    const QString chosen = combo->itemText(index);
    const QString stored = data->GetReferenceLoudSpeaker();
    if (stored == chosen)
        return;
    if (IsJoint(stored)) {
        // The lower element of the stored joint held half of its angle.
        KeepReferencePosition();
        // Truncating 2.5 gives 2, which counted from 0 is the third element, the lower one of that
        // joint. Its half angle of 1 becomes 2 again.
        const int lower = int(stored.toDouble());
        std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
        if (lower >= 0 && lower < int(elements.size()))
            elements[size_t(lower)].SetSplayAngle(elements[size_t(lower)].GetSplayAngle() * 2.0);
    }
    data->SetReferenceLoudSpeaker(chosen);

    const int reference = GetReferenceRow();
    const int point = GetReferenceAnchorPoint();
    system->SetAnchorPoint(point, reference, false);
    if (settings) {
        if (ZynSystemObject* copy = m_host.GetPreviewCopy())
            copy->SetAnchorPoint(point, reference, false);
    }

    QList<double>& list = m_state.workingSplays;
    list.clear();
    for (const ZynLoudSpeakerElement& element : array->GetElements())
        list << element.GetSplayAngle();
    // The angle of each pair between the old and the new reference moves to
    // the other element of the pair, with its sign turned.
    const int limit = std::min(RowCount(), int(list.size()));
    // Each value is read before the next step overwrites it. Moving from row 0 to row 2 turns 0,
    // 3, 4, 5 into -3, -4, 4, 5, and zeroing the reference below gives -3, -4, 0, 5. The other
    // branch walks upwards and reverses this.
    if (reference > old) {
        for (int i = old + 1; i <= reference; ++i) {
            if (i < limit)
                list[i - 1] = -list[i];
        }
    } else if (reference < old) {
        for (int i = old - 1; i >= reference; --i) {
            if (i + 1 < limit)
                list[i + 1] = -list[i];
        }
    }
    // The full angle stands in the lower row and is split with opposite signs: 4 becomes -2 above
    // and 2 below. An element reference is itself straight and gets 0.
    if (index % 2 == 1) {
        if (reference + 1 < list.size()) {
            const double half = list[reference + 1] / 2.0;
            list[reference] = -half;
            list[reference + 1] = half;
        }
    } else if (reference < list.size()) {
        list[reference] = 0.0;
    }

    const int rowsBefore = RowCount();
    if (RevalidateElementChain() || RowCount() != rowsBefore)
        UpdateReferenceChoices();
    // The preview rebuild takes its current draws from the summary, so the insert page updates the
    // status first. The placed rebuild refreshes the status itself.
    if (settings) {
        UpdateReferenceSplayOptions();
        RestoreSplayAngles();
        RecalculateArray();
        UpdateRiggingStatus();
    } else {
        RestoreSplayAngles();
        UpdateRiggingStatus();
        RecalculateArray();
    }
}

// Walks the chain like SetModels, but from the top and without saving angles or rebuilding the
// array, which is left to the caller. Returns true if rows were cut; replacing models alone gives
// false.
bool ZynPointSourceTableRules::RevalidateElementChain()
{
    for (int i = 0; i < RowCount(); ++i) {
        const ZynRigConstraints* rules = RulesOf(ModelAt(i));
        if (!rules)
            return false;
        const QStringList followers = rules->GetPointSourceCompatibleProducts();
        if (i == RowCount() - 1)
            break;
        if (followers.isEmpty()) {
            while (RowCount() > i + 1)
                Model().RemoveRow(RowCount() - 1);
            RebuildRowSplayOptions(i);
            UpdateReferenceSplayOptions();
            UpdateRiggingStatus();
            return true;
        }
        RebuildRowSplayOptions(i);
        if (followers.contains(ModelAt(i + 1))) {
            Model().setData(Model().index(i + 1, Column::Model), followers, ZynSettingsModel::Options);
            continue;
        }
        bool cut = false;
        for (int j = i; j < RowCount() - 1; ++j) {
            const ZynRigConstraints* above = RulesOf(ModelAt(j));
            const QStringList next = above ? above->GetPointSourceCompatibleProducts() : QStringList();
            if (next.isEmpty()) {
                // A first follower without followers ends the table, as an
                // empty list does above.
                while (RowCount() > j + 1)
                    Model().RemoveRow(RowCount() - 1);
                cut = true;
                break;
            }
            const QString follower = next.first();
            SetSplayOptions(j + 1, NegatedAngles(follower, ModelAt(j)));
            FlipSplayOptionsBelowReference(j + 1);
            Model().setData(Model().index(j + 1, Column::Model), next, ZynSettingsModel::Options);
            Model().setData(Model().index(j + 1, Column::Model), follower);
        }
        UpdateReferenceSplayOptions();
        UpdateRiggingStatus();
        return cut;
    }
    // The loop stops before it treats the last row, so that is done here. For an empty table the
    // row is -1, which RebuildRowSplayOptions ignores.
    RebuildRowSplayOptions(RowCount() - 1);
    UpdateReferenceSplayOptions();
    UpdateRiggingStatus();
    return false;
}

// Shows the anchor's metres in the display unit. The signals of each field are blocked while it is
// written, so that showing a position does not set off the handlers for editing one.
void ZynPointSourceTableRules::ShowAnchorPosition(const ZynSystemLoudSpeakerArray* array)
{
    if (!array)
        return;
    const double factor = ZynUnitManager::MetresToDisplay();
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    const double position[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    ZynDoubleSpinBox* fields[3] = { m_widgets.xRefPos, m_widgets.yRefPos, m_widgets.zRefPos };
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker blocker(fields[i]);
        fields[i]->setValue(position[i] * factor);
    }
}

// Sets the anchor to the front or rear of the reference and then shows the position that results,
// so the fields change. Use KeepReferencePosition where they must not.
void ZynPointSourceTableRules::ApplyReferencePoint()
{
    const int point = GetReferenceAnchorPoint();
    const int reference = GetReferenceRow();
    if (m_twin == Twin::Insert) {
        ZynSystemObject* preview = ActiveProject() ? m_host.GetShownSystem() : nullptr;
        if (!preview)
            return;
        preview->SetAnchorPoint(point, reference, true);
        ShowAnchorPosition(m_host.GetShownArray());
        return;
    }
    if (ZynSystemObject* system = m_host.GetShownSystem())
        system->SetAnchorPoint(point, reference, true);
    if (ZynSystemObject* copy = m_host.GetPreviewCopy())
        copy->SetAnchorPoint(point, reference, true);
    ShowAnchorPosition(m_host.GetShownArray());
    m_host.ArrayUpdated();
}

void ZynPointSourceTableRules::FrontReferenceClicked(bool checked)
{
    ReferencePointClicked(checked, false);
}

void ZynPointSourceTableRules::RearReferenceClicked(bool checked)
{
    ReferencePointClicked(checked, true);
}

void ZynPointSourceTableRules::ReferencePointClicked(bool checked, bool rear)
{
    if (!checked)
        return;
    const bool settings = m_twin == Twin::Settings;
    if (!settings && !ActiveProject())
        return;
    ZynSystemObject* system = m_host.GetShownSystem();
    const ZynSystemLoudSpeakerArray* array = m_host.GetShownArray();
    if (!system || !array)
        return;
    // The buttons have already changed by now, so the anchor is what still tells the previous
    // side. Element and joint variants of a side count as the same.
    const int current = array->GetAnchor()->GetAnchorPoint();
    const bool alreadyRear
        = current == ZYN_ANCHOR_REAR_OF_LOUDSPEAKER || current == ZYN_ANCHOR_REAR_OF_LOUDSPEAKER_ALT;
    const bool alreadyFront
        = current == ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER || current == ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER_ALT;
    if (rear ? alreadyRear : alreadyFront)
        return;
    if (settings) {
        if (ZynPointSourceArrayData* data = m_host.GetReferenceData())
            data->SetFrontReference(!rear);
        ApplyReferencePoint();
        // The copy takes over the transform after ApplyReferencePoint has dealt with the placed
        // system.
        if (ZynSystemObject* copy = m_host.GetPreviewCopy())
            copy->ApplyTransform(system->GetTransform(), true);
        UpdateRiggingStatus();
        return;
    }
    ApplyReferencePoint();
    UpdateRiggingStatus();
    if (rear)
        RigcalculatorSlot();
}

// Centre lines --------------------------------------------------------------------------------

void ZynPointSourceTableRules::CentreLineToggled(bool checked)
{
    if (m_twin == Twin::Insert) {
        ZynSystemObject* preview = ActiveProject() ? m_host.GetShownSystem() : nullptr;
        ZynSystemLoudSpeakerArray* array = preview ? m_host.GetShownArray() : nullptr;
        if (!array)
            return;
        // The flag is set first, because RefreshCenterLines takes no argument and has to find the
        // new state in the array.
        array->GetAnchor()->SetCenterLine(checked);
        preview->RefreshCenterLines();
        m_host.RenderPreview();
        return;
    }
    if (ZynSystemLoudSpeakerArray* array = m_host.GetShownArray()) {
        array->GetAnchor()->SetCenterLine(checked);
        m_host.ArrayUpdated();
    }
    if (ZynSystemObject* system = m_host.GetShownSystem())
        system->RefreshCenterLines();
    if (ZynSystemObject* copy = m_host.GetPreviewCopy()) {
        // The copy has an array and anchor of its own, so the flag is written there as well.
        if (ZynSystemLoudSpeakerArray* copyArray = copy->GetLoudSpeakerArray())
            copyArray->GetAnchor()->SetCenterLine(checked);
        copy->RefreshCenterLines();
        m_host.RenderPreview();
    }
    m_host.UpdateLSModel(false, true);
}

void ZynPointSourceTableRules::IndividualCentreLineToggled(const QModelIndex& index, bool checked)
{
    // The insert page rebuilds the whole preview from the table. The settings panel instead
    // changes the one element, found by its stored index and not by its place in the view.
    if (m_twin == Twin::Insert) {
        RecalculateArray();
        return;
    }
    if (!index.isValid())
        return;
    const int element
        = Model().data(Model().index(index.row(), Column::Id), ZynSettingsModel::SpeakerIndex).toInt();
    ZynSystemLoudSpeakerArray* array = m_host.GetShownArray();
    // An index outside the element list changes nothing.
    if (!array || element < 0 || element >= int(array->GetElements().size()))
        return;
    array->GetElements()[size_t(element)].SetCenterLine(checked);
    if (ZynSystemObject* system = m_host.GetShownSystem())
        system->RefreshCenterLines();
    if (ZynSystemObject* copy = m_host.GetPreviewCopy()) {
        copy->RefreshCenterLines();
        m_host.RenderPreview();
        RecalculateArray();
    }
}
