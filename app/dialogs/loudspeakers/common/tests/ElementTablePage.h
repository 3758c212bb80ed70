// An insert page with an element table, as the array pages are built: a
// ZynLSInsertBase and a ZynLSArraySettings whose model a real QTableView
// shows. Rows are filled directly, as a panel fills them.
#pragma once

#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertBase.h"

#include <QTableView>
#include <QVBoxLayout>

// Places a table view over the element model that comes with ZynLSArraySettings, so the inherited
// table code runs against a live view. A test writes rows with FillRow, calls an inherited
// operation and reads the outcome with Cell, which looks at the same model. The apply, accept,
// revert and cancel hooks do nothing here, so they leave the rows alone. The view is given the
// model on construction and loses it again in the destructor.
class ElementTablePage : public ZynLSInsertBase, public ZynLSArraySettings
{
public:
    explicit ElementTablePage(QWidget* host = nullptr)
        : ZynLSInsertBase(host)
        , m_content(new QWidget(this))
        , m_table(new QTableView(m_content))
    {
        auto* layout = new QVBoxLayout(m_content);
        layout->addWidget(m_table);
        m_table->setModel(&GetElementModel());
    }
    // Bases are destroyed in reverse order, so the ZynLSArraySettings part goes before the widget
    // base that deletes the view as a child. Detaching here keeps the view from reaching for the
    // model in between.
    ~ElementTablePage() override { m_table->setModel(nullptr); }

    using ZynLSArraySettings::UpdateOutputChannelOptions;
    using ZynLSArraySettings::UpdateProcessorOptions;

    QWidget* GetInsertWidget() override { return m_content; }
    void SetReferencePosition(double, double, double) override { }
    bool IsInsideAxisLimits() override { return true; }
    void SetPreviewLayer() override { }
    void onApply() override { }
    void onAccept() override { }
    void onRevert() override { }
    void onCancel() override { }
    QTableView* GetElementTable() override { return m_table; }

    // Row `row` shows element `speakerIndex`.
    void FillRow(int row, int speakerIndex, const QString& model, const QString& processor = QString(),
        const QString& channel = QString(), double splay = 0.0, bool centreLine = false)
    {
        ZynLoudSpeakerModel& table = GetElementModel();
        // The table only grows, so rows can be filled in any order and refilled in place.
        if (table.rowCount() <= row)
            table.setRowCount(row + 1);
        auto set = [&](int column, const QVariant& value) {
            table.setData(table.index(row, column), value, Qt::EditRole);
        };
        // The element index sits under its own role beside the visible number: FillRow(0, 2, ...)
        // writes "1" in the Id cell but stands for element 2.
        table.setData(
            table.index(row, ZynLoudSpeakerModel::Id), speakerIndex, ZynSettingsModel::SpeakerIndex);
        set(ZynLoudSpeakerModel::Id, QString::number(row + 1));
        set(ZynLoudSpeakerModel::Model, model);
        set(ZynLoudSpeakerModel::Splay, splay);
        set(ZynLoudSpeakerModel::CenterLine, centreLine);
        set(ZynLoudSpeakerModel::Processor, processor);
        set(ZynLoudSpeakerModel::Output, channel);
    }

    QVariant Cell(int row, int column, int role = Qt::EditRole) const
    {
        const ZynLoudSpeakerModel& table = GetElementModel();
        return table.data(table.index(row, column), role);
    }

private:
    QWidget* m_content;
    QTableView* m_table;
};
