// The point-source table rules over a real element table and stand-alone
// form widgets, with a recording host in place of a panel: the object-settings
// twin on a placed system of the project, or the insert twin on a preview
// object. Status figures come from a fake speaker-data source.
#pragma once

#include "ElementTablePage.h"

#include "dialogs/loudspeakers/common/ZynPointSourceTableRules.h"
#include "model/rigging/ZynRiggingCalculator.h"
#include "model/rigging/ZynRiggingSources.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSpeakerPhysicalData.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <map>
#include <memory>

// Lets a test drive ZynPointSourceTableRules without a panel: RulesBench joins the rules to a
// table page, loose widgets, a host that records each request and speaker figures held in a map. A
// test picks a twin, enters figures and points the host at a system if it needs one, then calls
// Fill and the Edit methods. The rules answer by changing the table and widgets or by calling the
// host, whose counters and lists the test then reads. Everything the rules are given is a member
// of the bench and is declared before them, so it outlives them.
class FakeSpeakerData : public ZynRiggingDataSource
{
public:
    const ZynSpeakerPhysicalData* GetPhysicalData(const QString& model) const override
    {
        // Looking up with find keeps an unknown model from being added and gives null for it.
        // Entries of a std::map do not move, so a returned pointer stays valid while further
        // models are set.
        const auto found = data.find(model);
        return found == data.end() ? nullptr : &found->second;
    }
    vtkPolyData* GetMesh(const QString&) const override { return nullptr; }

    void Set(const QString& model, double weight, double c100, double c115, double c230)
    {
        // The first call for a model creates its entry; a later one overwrites these fields in
        // place, so pointers already handed out see the new figures.
        ZynSpeakerPhysicalData& d = data[model];
        d.name = model;
        d.Weight = weight;
        d.EC_MC100 = c100;
        d.EC_MC115 = c115;
        d.EC_MC230 = c230;
    }

    std::map<QString, ZynSpeakerPhysicalData> data;
};

class RecordingTableHost : public ZynPointSourceTableHost
{
public:
    ZynSystemObject* GetShownSystem() override { return system; }
    ZynSystemLoudSpeakerArray* GetShownArray() override { return array; }
    ZynPointSourceArrayData* GetReferenceData() override { return data; }
    QString GetStatusAnchorName() const override { return QString(); }
    void ShowRefusal(const QString& text) override { refusals << text; }
    void RenderPreview() override { ++renders; }
    ZynSystemObject* GetPreviewCopy() override { return copy; }
    QString GetPlacedSystemName() const override { return placedName; }
    // Array, data and system switch together, so the host never shows the parts of two different
    // systems. `placed` must not be null, as it is used at once.
    void AdoptPlacedArray(ZynPointSourceLoudSpeakerArray* placed) override
    {
        array = placed;
        data = placed->GetKindData();
        system = placed->GetSystemObject();
    }
    void CopyRowSettingsToElements() override { ++copiedRows; }
    void ElementsChanged() override { ++elementsChanged; }
    void ArrayUpdated() override { ++arrayUpdates; }
    void ElectricalConsumptionChanged(int index) override { voltages << index; }
    void ModelChanged(ZynSystemLoudSpeakerArray* changed, double x, double y, double z) override
    {
        // Both lists grow by one entry per call, so cogs[i] holds the coordinates that came with
        // modelChanges[i].
        modelChanges << changed;
        cogs << QList<double> { x, y, z };
    }
    void UpdateLSModel(bool rebuild, bool placement) override
    {
        lsModelUpdates << QList<bool> { rebuild, placement };
    }

    // Shows the placed system of kind 6 in `placed`.
    void Show(ZynSystemObject* placed)
    {
        system = placed;
        array = placed ? placed->GetLoudSpeakerArray() : nullptr;
        // A dynamic_cast of null gives null, so a missing system and an array of another kind both
        // end with `data` null, while `array` still shows the latter.
        auto* kind = dynamic_cast<ZynPointSourceLoudSpeakerArray*>(array);
        data = kind ? kind->GetKindData() : nullptr;
    }

    // The host borrows these four pointers and deletes none of them; the test keeps the objects
    // alive.
    ZynSystemObject* system = nullptr;
    ZynSystemLoudSpeakerArray* array = nullptr;
    ZynPointSourceArrayData* data = nullptr;
    ZynSystemObject* copy = nullptr;
    QString placedName;
    QStringList refusals;
    // Nothing here sets the counters or lists back, so calls made while a table is being filled
    // count too. A test that wants the effect of one edit compares with the value before it.
    int renders = 0;
    int copiedRows = 0;
    int elementsChanged = 0;
    int arrayUpdates = 0;
    QList<int> voltages;
    QList<ZynSystemLoudSpeakerArray*> modelChanges;
    QList<QList<double>> cogs;
    QList<QList<bool>> lsModelUpdates;
};

struct RulesBench
{
    using Twin = ZynPointSourceTableRules::Twin;
    using Column = ZynLoudSpeakerModel::Column;

    explicit RulesBench(Twin twin)
    {
        auto* layout = new QVBoxLayout(&form);
        reference = new QComboBox(&form);
        front = new QRadioButton(&form);
        rear = new QRadioButton(&form);
        // Radio buttons under one parent exclude each other, so checking `rear` later also
        // unchecks this one.
        front->setChecked(true);
        centreLine = new QPushButton(&form);
        centreLine->setCheckable(true);
        for (QWidget* widget : { static_cast<QWidget*>(reference), static_cast<QWidget*>(front),
                 static_cast<QWidget*>(rear), static_cast<QWidget*>(centreLine) })
            layout->addWidget(widget);
        // The array holds the addresses of the pointer fields, so the loop below stores each new
        // box in `w` itself and not in a copy.
        ZynDoubleSpinBox** boxes[]
            = { &w.xRefPos, &w.yRefPos, &w.zRefPos, &w.rollAngle, &w.tiltAngle, &w.toeAngle };
        for (ZynDoubleSpinBox** box : boxes) {
            *box = new ZynDoubleSpinBox(&form);
            (*box)->setRange(-99999.0, 99999.0);
        }
        QLabel** labels[] = { &w.RefPosLabel, &w.totalWeightLabel, &w.arraySpanLabel, &w.arrayWidthLabel,
            &w.arrayDepthLabel, &w.splayAngle, &w.ecTotals, &w.ecTotals_30_percent, &w.ecCountTotal,
            &w.ecCountTotal_30Percent, &w.voltageHeader };
        for (QLabel** label : labels)
            *label = new QLabel(&form);
        // A known starting text makes it visible whether the rules have rewritten the header.
        w.voltageHeader->setText("header");
        w.referenceLS = reference;
        w.frontRefPt = front;
        w.rearRefPt = rear;
        w.centreLine = centreLine;
        // The rules are built after the widget fields above are set, so their constructor can
        // already use them.
        rules = std::make_unique<ZynPointSourceTableRules>(twin, page, host, w, state, summary);
        // The factory reads the `speakers` member when it runs, so figures entered after
        // construction count. It captures `this`, which ties the bench to its address.
        rules->SetCalculatorFactory([this] {
            return std::make_unique<ZynRiggingCalculator>(ZynRiggingProjectAccess::Production(), speakers);
        });
    }

    ZynLoudSpeakerModel& model() { return page.GetElementModel(); }
    int rows() { return model().rowCount(); }
    QString modelAt(int row) { return model().data(model().index(row, Column::Model)).toString(); }
    double splayAt(int row) { return model().data(model().index(row, Column::Splay)).toDouble(); }
    QList<double> splays()
    {
        QList<double> values;
        for (int row = 0; row < rows(); ++row)
            values << splayAt(row);
        return values;
    }
    // The angles offered in a row are kept as a variant list under the Options role; a cell
    // without such a list gives an empty result.
    QList<double> options(int row)
    {
        QList<double> values;
        for (const QVariant& v :
            model().data(model().index(row, Column::Splay), ZynSettingsModel::Options).toList())
            values << v.toDouble();
        return values;
    }
    QModelIndex cell(int row, int column) { return model().index(row, column); }

    // Rows of the models and splays, their choices built as the panels build
    // them, and reference entry `entry` selected.
    void Fill(const QStringList& models, const QList<double>& splayValues, int entry = 0)
    {
        // Emptying the table first drops the rows of an earlier Fill, which FillRow alone would
        // leave behind when the new list is shorter.
        model().setRowCount(0);
        // QList::value gives 0.0 past the end, so three models with the splays {0, 5} put the
        // third row at 0.
        for (int row = 0; row < models.size(); ++row)
            page.FillRow(row, row, models[row], "P1", "A", splayValues.value(row), true);
        // The reference box needs its entries before one can be selected, and the selection is
        // made before the splay choices are built.
        rules->UpdateReferenceChoices();
        reference->setCurrentIndex(entry);
        // Row 0 has no row above it to take angles from, so the loop starts at 1.
        for (int row = 1; row < models.size(); ++row)
            rules->RebuildRowSplayOptions(row);
        rules->UpdateReferenceSplayOptions();
    }

    // The delegate's edit: the value is written, then the slot runs.
    void EditSplay(int row, double value)
    {
        // The model already holds the new value when the slot runs, so SetRotation finds the
        // edited table.
        model().setData(cell(row, Column::Splay), value);
        rules->SetRotation(cell(row, Column::Splay), value);
    }
    void EditModel(int row, const QString& value)
    {
        model().setData(cell(row, Column::Model), value);
        rules->SetModels(cell(row, Column::Model), value);
    }

    // Members are destroyed from the last to the first: the rules go before all they were given,
    // and the form, which owns the widgets that `w` and the bare pointers name, goes last.
    QWidget form;
    ElementTablePage page;
    ZynPointSourceTableWidgets w;
    QComboBox* reference = nullptr;
    QRadioButton* front = nullptr;
    QRadioButton* rear = nullptr;
    QPushButton* centreLine = nullptr;
    RecordingTableHost host;
    FakeSpeakerData speakers;
    ZynPointSourceClassState state;
    ZynPointSourceRiggingSummary summary;
    std::unique_ptr<ZynPointSourceTableRules> rules;
};
