// Drives an array settings panel as the user does: its named children,
// number boxes and check lists, the persistent combo editors of its element
// table, their Multi-Assign buttons and scripted multi-assign dialogs; and a
// processor with made-up outputs.
#pragma once

#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "main/ZynItemDelegates.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynLoudSpeakerModel.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "widgets/ZynCheckList.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace ElementTableDriver {

// A processor with `count` outputs "<name> out1", "<name> out2", ...
inline ZynDeviceConfigurationSettings* AddProcessor(ZynProject* project, const QString& name, int count)
{
    ZynDeviceConfigurationSettings* processor = project->AddSignalProcessor("Marrick 408", name);
    if (!processor)
        return nullptr;
    QMap<int, ZynOutputChannel*> kept;
    const QMap<int, ZynOutputChannel*> all = processor->GetOutputMap()->GetChannels();
    for (auto it = all.begin(); it != all.end() && kept.size() < count; ++it) {
        it.value()->GetSettings()->SetLabel(QStringLiteral("%1 out%2").arg(name).arg(kept.size() + 1));
        kept.insert(it.key(), it.value());
    }
    processor->GetOutputMap()->SetChannels(kept);
    return processor;
}

template <typename T> T* Child(QWidget& parent, const char* name)
{
    return parent.findChild<T*>(QString::fromLatin1(name));
}

inline const ZynLoudSpeakerElement& Element(ZynSystemObject* system, int index)
{
    return system->GetLoudSpeakerArray()->GetElements()[size_t(index)];
}

// Types the text into a number box and commits it with Enter.
inline void Type(ZynDoubleSpinBox* box, const QString& text)
{
    auto* edit = box->findChild<QLineEdit*>();
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Presses the item of a check list as the user does in its popup.
inline void Press(ZynCheckList* list, const QString& text)
{
    const QList<QStandardItem*> items = list->checkModel()->findItems(text);
    QVERIFY(!items.isEmpty());
    list->on_itemPressed(items.first()->index());
}

inline QString Degrees(double angle)
{
    return QString::number(angle) + QChar(0x00B0);
}

template <typename Panel> QTableView* Table(Panel& panel)
{
    return panel.template findChild<QTableView*>(QStringLiteral("systemElements_tableWidget"));
}

// The row showing an element index; -1 when none does.
template <typename Panel> int RowOf(Panel& panel, int element)
{
    const ZynLoudSpeakerModel& model = panel.GetElementModel();
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, ZynLoudSpeakerModel::Id).data(ZynSettingsModel::SpeakerIndex).toInt() == element)
            return row;
    return -1;
}

// The persistent combo editor of a cell.
template <typename Panel> QComboBox* Editor(Panel& panel, int row, int column)
{
    return qobject_cast<QComboBox*>(Table(panel)->indexWidget(panel.GetElementModel().index(row, column)));
}

// Picks the item with the text in a cell's editor; false when it has none.
template <typename Panel> bool Pick(Panel& panel, int row, int column, const QString& text)
{
    QComboBox* combo = Editor(panel, row, column);
    const int item = combo ? combo->findText(text) : -1;
    if (item < 0)
        return false;
    combo->setCurrentIndex(item);
    emit combo->activated(item);
    return true;
}

template <typename Panel> QPushButton* MultiAssignButton(Panel& panel, int row, int column)
{
    auto* combo = qobject_cast<ZynComboBoxWithButton*>(Editor(panel, row, column));
    return combo && combo->header() ? combo->header()->template findChild<QPushButton*>() : nullptr;
}

// Clicks the Multi-Assign button of a cell's editor; false without one.
template <typename Panel> bool ClickMultiAssign(Panel& panel, int row, int column)
{
    QPushButton* button = MultiAssignButton(panel, row, column);
    if (!button)
        return false;
    button->click();
    return true;
}

template <typename Panel> bool MultiAssignShown(Panel& panel, int row, int column)
{
    auto* combo = qobject_cast<ZynComboBoxWithButton*>(Editor(panel, row, column));
    return combo && combo->header() && !combo->header()->isHidden();
}

// Accepts `angle` over the run from..until of the splay dialog, counting runs.
inline ZynDialogRunner::Handler SplayRun(
    double angle, const QString& from, const QString& until, int* runs = nullptr)
{
    return [=](QDialog& dialog) {
        if (runs)
            ++*runs;
        auto* angles = dialog.findChild<QComboBox*>("angleCombo");
        auto* start = dialog.findChild<QComboBox*>("startCombo");
        auto* end = dialog.findChild<QComboBox*>("endCombo");
        angles->setCurrentIndex(angles->findText(Degrees(angle)));
        emit angles->activated(angles->currentIndex());
        start->setCurrentIndex(start->findText(from));
        emit start->activated(start->currentIndex());
        end->setCurrentIndex(end->findText(until));
        emit end->activated(end->currentIndex());
        QTest::mouseClick(dialog.findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        return dialog.result();
    };
}

// Accepts `processor` over every element the processor dialog offers,
// noting the offered numbers.
inline ZynDialogRunner::Handler ProcessorRun(const QString& processor, QList<int>* offered = nullptr)
{
    return [=](QDialog& dialog) {
        auto* start = dialog.findChild<QComboBox*>("startCombo");
        for (int i = 0; offered && i < start->count(); ++i)
            *offered << start->itemText(i).toInt();
        auto* processors = dialog.findChild<QComboBox*>("processorCombo");
        processors->setCurrentIndex(processors->findText(processor));
        emit processors->activated(processors->currentIndex());
        start->setCurrentIndex(0);
        emit start->activated(0);
        auto* end = dialog.findChild<QComboBox*>("endCombo");
        end->setCurrentIndex(end->count() - 1);
        emit end->activated(end->count() - 1);
        QTest::mouseClick(dialog.findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        return dialog.result();
    };
}

} // namespace ElementTableDriver
