// Shared set-up of the automatic splay window tests: flown systems in the
// active project with a grid and loudspeaker entries in their element list,
// their allowed splay angles, and hand-made listening-surface records.
#pragma once

#include "dialogs/loudspeakers/tests/MultipleSettingsFixture.h"

#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ListOfObjects.h"
#include "model/systems/ZynArrayElement.h"
#include "model/systems/ZynArrayElementList.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>

// The allowed splays of a loudspeaker, held negated.
inline QList<double> HeldAngles(const QList<double>& displayed)
{
    QList<double> held;
    for (double value : displayed)
        held << -value;
    return held;
}

// A flown system with a grid and `loudspeakers` elements at height z (m).
inline ZynSystemObject* AddSplaySystem(ZynProject* project, const QString& name, int loudspeakers,
    const QList<QList<double>>& allowed, double z = 5.0)
{
    ZynSystemObject* system = Place(project, kFlown, name, { "Test Grid", "Test L" }, {}, z, false);
    if (!system)
        return nullptr;
    auto list = std::make_unique<ZynArrayElementList>();
    ZynArrayElement grid;
    grid.SetName("Test Grid");
    list->AddElement(grid);
    for (int i = 0; i < loudspeakers; ++i) {
        ZynArrayElement element;
        element.SetName("Test L");
        list->AddElement(element);
    }
    system->SetArrayElements(std::move(list));
    system->AllowedSplays() = allowed;
    return system;
}

// A surface record whose cut segment runs `length` metres along x.
inline LSIntersectionData SurfaceRecord(const QString& surface, double length)
{
    LSIntersectionData record;
    record.startX = length;
    record.endX = 0.0;
    record.smallestSplayLimit = -0.5;
    record.largestSplayLimit = -0.5;
    record.surfaceName = surface;
    return record;
}

inline QVector<LSIntersectionData> SurfaceRecords(const QStringList& surfaces, double length = 12.0)
{
    QVector<LSIntersectionData> records;
    for (const QString& surface : surfaces)
        records << SurfaceRecord(surface, length);
    return records;
}

// The combo box of a surface-table cell.
inline QComboBox* RowCell(QWidget& dialog, int row, int column)
{
    auto* table = dialog.findChild<QTableWidget*>("predictionPlaneTable");
    QWidget* frame = table ? table->cellWidget(row, column) : nullptr;
    return frame ? frame->findChild<QComboBox*>() : nullptr;
}

inline QStringList Entries(const QComboBox* combo)
{
    QStringList entries;
    for (int i = 0; combo && i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

inline QStringList Counts(int last)
{
    QStringList counts;
    for (int i = 0; i <= last; ++i)
        counts << QString::number(i);
    return counts;
}

inline void UseEnglishLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}
