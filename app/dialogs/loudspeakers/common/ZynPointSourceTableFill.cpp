// The element table's view and its filling from a stored array, shared by
// the point-source insert page and object-settings panel.
#include "dialogs/loudspeakers/common/ZynPointSourceTableRules.h"

#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "main/ZynItemDelegates.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/rigging/ZynRigConstraints.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "panels/models/ZynElementTableHelpers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

using Column = ZynLoudSpeakerModel::Column;

} // namespace

// Prepares the view once: it attaches the model, gives the editable columns their delegates and
// sets the column widths. In-place editing by the view is switched off, so edits reach the panel
// through the delegates' valueChanged signals and the handlers. The delegates are children of the
// owner, since a view does not take ownership of the delegates set on it.
void ZynPointSourceTableRules::SetUpElementTable(
    QTableView* table, ZynLoudSpeakerModel& model, QObject* owner, const TableHandlers& handlers)
{
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    // The model has to be attached before the per-column header calls below, because the header
    // has no sections to address until then.
    table->setModel(&model);

    // The handler is copied into the connection because the handlers struct is only a reference
    // and may be gone when the signal fires. An empty handler is not connected, as calling an
    // empty std::function throws. The signal's third argument is dropped.
    const auto combo = [owner](const std::function<void(const QModelIndex&, const QVariant&)>& handler) {
        auto* delegate = new ComboDelegate(owner);
        if (handler)
            QObject::connect(delegate, &ComboDelegate::valueChanged, owner,
                [handler](const QModelIndex& index, const QVariant& value, int) { handler(index, value); });
        return delegate;
    };
    ComboDelegate* models = combo(handlers.model);
    models->setMinimumWidth(165);
    ComboDelegate* splays = combo(handlers.splay);
    splays->setSuffix(QString(QChar(0x00B0)));
    auto* centreLines = new SwitchDelegate(owner);
    if (handlers.centreLine)
        QObject::connect(centreLines, &SwitchDelegate::valueChanged, owner, handlers.centreLine);
    table->setItemDelegateForColumn(Column::Model, models);
    table->setItemDelegateForColumn(Column::Splay, splays);
    table->setItemDelegateForColumn(Column::CenterLine, centreLines);
    table->setItemDelegateForColumn(Column::Processor, combo(handlers.processor));
    table->setItemDelegateForColumn(Column::Output, combo(handlers.output));

    table->verticalHeader()->setDefaultSectionSize(35);
    QHeaderView* header = table->horizontalHeader();
    // These three columns get fixed widths, overriding the stretch mode set for the whole header
    // above; the model, processor and output columns share the remaining width.
    for (const auto& [column, width] : { std::pair { Column::Id, 41 }, std::pair { Column::Splay, 88 },
             std::pair { Column::CenterLine, 68 } }) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, width);
    }
    for (Column column : { Column::Model, Column::Processor, Column::Output })
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    header->setSectionHidden(Column::Forces, true);
}

// Writes the stored elements into the rows, each with its values and the choices it offers, then
// restores the reference entry and adjusts the splay choices to it. Nothing changes without an
// active project, not even the row count.
void ZynPointSourceTableRules::FillTableFromArray(int rowCount, const ZynPointSourceLoudSpeakerArray& source)
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project)
        return;
    const std::vector<ZynLoudSpeakerElement>& elements = source.GetElements();
    ZynLoudSpeakerModel& model = Model();
    model.setRowCount(rowCount);
    const QStringList processors
        = QStringList { ZynLSArraySettings::kSelectProcessor } + project->GetSignalProcessorNames(false);
    // Only rows that have an element are filled. With 6 rows and 4 elements, rows 4 and 5 get no
    // values here; with 4 rows and 6 elements, the last two elements are not shown.
    const int filled = std::min(rowCount, int(elements.size()));
    for (int row = 0; row < filled; ++row) {
        const ZynLoudSpeakerElement& element = elements[size_t(row)];
        QStringList products;
        QVariantList splays;
        QVariant splay = element.GetSplayAngle();
        // The first row has no element above to constrain it, so its models come from the product
        // list and 0 is its only angle. The insert page also shows 0 as its value, whatever the
        // element stores; otherwise the stored angle is kept.
        if (row == 0) {
            products = ZynProductNames::GetPointSourceProducts();
            splays = { 0.0 };
            if (m_twin == Twin::Insert)
                splay = 0.0;
        } else {
            // A row after a model without rig constraints offers no models
            // or angles but keeps its element's values.
            const QString above = elements[size_t(row - 1)].GetModel();
            if (const ZynRigConstraints* rules = RulesOf(above)) {
                // The models offered depend on the model above, the angles on the pair of models.
                // A row's choices therefore go stale when the model above it changes.
                products = rules->GetPointSourceCompatibleProducts();
                splays = NegatedAngles(element.GetModel(), above);
            }
        }
        // Without a role the call sets the cell's value; the Options role sets the choices offered
        // for it. The Id cell holds the zero-based element index under SpeakerIndex, which the
        // table is read back by, and shows the number one higher: row 0 reads "1".
        const auto set = [&model, row](Column column, const QVariant& value, int role = Qt::EditRole) {
            model.setData(model.index(row, column), value, role);
        };
        set(Column::Id, row, ZynSettingsModel::SpeakerIndex);
        set(Column::Id, QString::number(row + 1));
        set(Column::Model, products, ZynSettingsModel::Options);
        set(Column::Model, element.GetModel());
        set(Column::Splay, splays, ZynSettingsModel::Options);
        set(Column::Splay, splay);
        set(Column::CenterLine, element.IsCenterLine());
        set(Column::Processor, element.GetProcessorName());
        set(Column::Processor, processors, ZynSettingsModel::Options);
        set(Column::Output, element.GetOutputChannelName());
        set(Column::Output, GetOutputChannelOptions(project, element.GetProcessorName()),
            ZynSettingsModel::Options);
        // A model without rig constraints leaves its row unlocked.
        const ZynRigConstraints* rules = RulesOf(element.GetModel());
        m_table.SetElementRowLocked(row, rules && rules->IsGrid());
    }
    if (QTableView* view = m_table.GetElementTable())
        view->verticalHeader()->setDefaultSectionSize(35);

    // The reference entries first: the sign of each row's choices depends on
    // the reference row being restored.
    QComboBox* combo = m_widgets.referenceLS;
    // Counts all rows of the model, including those that got no element above.
    const int rows = model.rowCount();
    FillReferenceChoices(combo, rows);
    const auto* data = source.GetKindData();
    // The stored reference text is preferred. Without a match the anchor's index is used, at two
    // entries per element: index 3 gives entry 6. A negative index counts as 0, and the entry is
    // capped at the last one, which is -1 (no selection) for an empty list.
    int entry = data ? combo->findText(data->GetReferenceLoudSpeaker(), Qt::MatchExactly) : -1;
    if (entry < 0)
        entry = 2 * std::max(source.GetAnchor()->GetReferenceIndex(), 0);
    combo->setCurrentIndex(std::min(entry, combo->count() - 1));

    // The reference row is read only now, after its entry was selected. The pass includes that row
    // itself: with reference row 2 of 6, rows 2 to 5 are handled.
    for (int row = GetReferenceRow(); row < rows; ++row)
        FlipSplayOptionsBelowReference(row);
    UpdateReferenceSplayOptions();
}
