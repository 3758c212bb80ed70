/*
 * Fills a settings table from the elements of a loudspeaker array and can fold several arrays into
 * one table. SetArray writes the first array in full, then LoadSystems walks the others and blanks
 * and marks Varied the cells that disagree. Both LoadCommonElements overloads and
 * LoadGroupElementTable lead into that path. UpdateGroupSplayValues rewrites only the splay
 * column, so it relies on rows created by an earlier load.
 */
#include "panels/models/ZynLoudSpeakerModel.h"

#include "common/ZynCommonTypes.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynElementTableHelpers.h"
#include "panels/models/ZynSplayModel.h"

namespace {
// A blanked cell reads as empty text, so disagreement sticks: with models A, B, A the second
// system blanks the cell, and the third compares A with empty text and marks it again. If a later
// text is itself empty, the early return leaves the flag as it is.
void MarkVariedUnlessText(ZynSettingsModel& model, const QModelIndex& index, const QString& text)
{
    if (model.data(index, Qt::EditRole).toString() == text)
        return;
    model.setData(index, QVariant(), Qt::EditRole);
    model.SetFlag(index, true, ZynSettingsModel::Flag::Varied);
}
} // namespace

ZynLoudSpeakerModel::ZynLoudSpeakerModel(QObject* parent)
    : ZynSettingsModel(7, parent)
{
    SetHeaderLabels({ QStringLiteral("ID"), QStringLiteral("Model"), QStringLiteral("Splay"),
        QStringLiteral("Forces"), QStringLiteral("Center Line"), QStringLiteral("Processor Name"),
        QStringLiteral("Output Channel") });
}

ZynLoudSpeakerModel::~ZynLoudSpeakerModel() = default;

void ZynLoudSpeakerModel::SetArray(ZynSystemLoudSpeakerArray* array)
{
    if (!array) {
        setRowCount(0);
        return;
    }
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project)
        return;
    const int mode = project->GetSettings() ? project->GetSettings()->applicationMode : 2;
    const auto& elements = array->GetElements();
    const int n = int(elements.size());
    const int kind = array->GetInventoryType();
    // The prompt takes the first place in the list, ahead of the project's processor names.
    QStringList processors { QStringLiteral("Select Processor") };
    processors << project->GetSignalProcessorNames(false);

    // Rows that already exist keep their old values and flags, which is why the loop below clears
    // flags such as Varied on the splay cell itself.
    setRowCount(n);
    // Numbers only the elements that are not grids: a grid followed by two boxes shows blank, 1,
    // 2.
    int idCounter = 1;
    const ZynRigConstraints* previous = nullptr;
    for (int i = 0; i < n; ++i) {
        const ZynLoudSpeakerElement& element = elements[size_t(i)];
        const ZynRigConstraints* constraints
            = ZynRigConstraintsRegistry::GetRigConstraints(element.GetModel());
        const bool isGrid = constraints && constraints->IsGrid();
        const int row = GetElementRow(i, n, kind);
        auto cell = [&](Column column) { return index(row, column); };

        SetFlag(cell(Id), false, Flag::Editable);
        // The row comes from GetElementRow and need not equal i, so the element's index is stored
        // with the row as the way back to the array.
        setData(cell(Id), i, SpeakerIndex);
        setData(cell(Id), isGrid ? QVariant() : QVariant(QString::number(idCounter++)), Qt::EditRole);

        // The options depend on the element before this one, so the loop must run in array order,
        // not row order. The first element, and one that follows a model without registered
        // constraints, gets the general product list instead.
        setData(cell(Model),
            previous ? GetFollowingProductOptions(previous, kind) : GetProductOptions(kind, mode), Options);
        setData(cell(Model), element.GetModel(), Qt::EditRole);

        SetFlag(cell(Splay), false, Flag::Varied);
        if (constraints) {
            // idCounter has already moved past this element if it is not a grid, so the first such
            // element passes 2 here.
            const QVariantList choices = ZynSplayModel::SplayChoices(*array, i, *constraints, idCounter);
            setData(cell(Splay), choices, Options);
            // Both flags switch together. With choices present the angle disappears from
            // DisplayRole but can still be read through EditRole.
            SetFlag(cell(Splay), !choices.isEmpty(), Flag::Hidden | Flag::Editable);
            setData(cell(Splay), element.GetSplayAngle(), Qt::EditRole);
        }

        setData(cell(CenterLine), element.IsCenterLine(), Qt::EditRole);
        SetFlag(cell(CenterLine), false, Flag::Varied);

        setData(cell(Processor), element.GetProcessorName(), Qt::EditRole);
        setData(cell(Processor), processors, Options);
        SetFlag(cell(Processor), false, Flag::Varied);

        // The channels on offer depend on the element's own processor, so they are worked out per
        // row.
        setData(cell(Output), GetOutputChannelOptions(project, element.GetProcessorName()), Options);
        setData(cell(Output), element.GetOutputChannelName(), Qt::EditRole);
        SetFlag(cell(Output), false, Flag::Varied);

        // Sent once the row's cells are written, so a listener can read this row, but rows of
        // later elements may still hold old content.
        emit gridStatusUpdatedForRow(row, isGrid);
        previous = constraints;
    }
    ZynSplayModel::ApplyReferenceSplays(*this, Splay, *array);
}

// An empty list counts as success and leaves the table untouched.
bool ZynLoudSpeakerModel::LoadSystems(const QList<ZynSystemObject*>& systems)
{
    if (systems.isEmpty())
        return true;
    ZynSystemLoudSpeakerArray* first = systems.first()->GetLoudSpeakerArray();
    const std::vector<ZynLoudSpeakerElement> reference = first->GetElements();
    SetArray(first);
    for (int s = 1; s < systems.size(); ++s) {
        ZynSystemLoudSpeakerArray* array = systems[s]->GetLoudSpeakerArray();
        const auto& elements = array->GetElements();
        // Checked before any cell is compared with this system. A mismatch in a later system also
        // discards what earlier ones have merged.
        if (!IsSameElementLayout(reference, elements)) {
            setRowCount(0);
            return false;
        }
        const int n = int(elements.size());
        for (int i = 0; i < n; ++i) {
            const ZynLoudSpeakerElement& element = elements[size_t(i)];
            const int row = GetElementRow(i, n, array->GetInventoryType());
            const QModelIndex model = index(row, Model);
            SetFlag(model, n > 1, Flag::Readonly);
            MarkVariedUnlessText(*this, model, element.GetModel());
            // Compares the angle in the form ShownSplay gives for this array, not the raw element
            // angle.
            ZynSplayModel::MarkVariedUnlessEqual(
                *this, index(row, Splay), ZynSplayModel::ShownSplay(*array, element.GetSplayAngle()));
            MarkVariedUnlessText(*this, index(row, Processor), element.GetProcessorName());
            const QModelIndex output = index(row, Output);
            // Must follow the processor comparison, whose flag it reads. The same channel name on
            // two different processors is not the same output, so the output is blanked along with
            // its options even when the names match.
            if (TestFlag(index(row, Processor), Flag::Varied)) {
                setData(output, QVariant(), Qt::EditRole);
                setData(output, QVariant(), Options);
                SetFlag(output, true, Flag::Varied);
            } else {
                MarkVariedUnlessText(*this, output, element.GetOutputChannelName());
            }
        }
    }
    return true;
}

// A null group returns true and keeps the current rows.
bool ZynLoudSpeakerModel::LoadCommonElements(ZynObjectAssembly* group)
{
    return group ? LoadSystems(LoudSpeakerSystemsOf(group->GetMembers())) : true;
}

bool ZynLoudSpeakerModel::LoadCommonElements(const QVector<ZynSystemObject*>& systems)
{
    QList<ZynObject*> objects;
    for (ZynSystemObject* system : systems)
        objects.append(system);
    return LoadSystems(LoudSpeakerSystemsOf(objects));
}

void ZynLoudSpeakerModel::UpdateGroupSplayValues(ZynObjectAssembly* group)
{
    if (!group)
        return;
    const QList<ZynSystemObject*> systems = LoudSpeakerSystemsOf(group->GetMembers());
    // Order matters: the first system writes the angles that the later ones are compared with.
    for (int s = 0; s < systems.size(); ++s) {
        ZynSystemLoudSpeakerArray* array = systems[s]->GetLoudSpeakerArray();
        const auto& elements = array->GetElements();
        const int n = int(elements.size());
        if (s == 0 && rowCount() != n)
            continue;
        for (int i = 0; i < n; ++i) {
            const QModelIndex cell = index(GetElementRow(i, n, array->GetInventoryType()), Splay);
            const double shown = ZynSplayModel::ShownSplay(*array, elements[size_t(i)].GetSplayAngle());
            if (s == 0)
                setData(cell, shown, Qt::EditRole);
            else
                ZynSplayModel::MarkVariedUnlessEqual(*this, cell, shown);
        }
    }
}

// A null model gives false, whereas a null group gives true because there is nothing to load.
bool LoadGroupElementTable(ZynLoudSpeakerModel* model, ZynObjectAssembly* group)
{
    return model ? model->LoadCommonElements(group) : false;
}

void RefreshGroupSplayColumn(ZynLoudSpeakerModel* model, ZynObjectAssembly* group)
{
    if (model)
        model->UpdateGroupSplayValues(group);
}
