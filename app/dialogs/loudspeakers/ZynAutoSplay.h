// Stand-in: the constructor and the members the main window uses, until
// the real ZynAutoSplay replaces this file.
#pragma once

#include "model/scene/LSIntersectionData.h"

#include <QString>
#include <QWidget>

#include <vector>

class ZynObject;

using ListOfObjects = std::vector<ZynObject*>;

class ZynAutoSplay : public QWidget
{
    Q_OBJECT
public:
    explicit ZynAutoSplay(QWidget* parent = nullptr);
    // The system name, the project's flag and the second flag, and the
    // systems with their intersections (stand-ins: nothing).
    void SetSystemName(const QString& name) { Q_UNUSED(name) }
    void SetProjectFlag(int flag) { Q_UNUSED(flag) }
    void SetSecondFlag(int flag) { Q_UNUSED(flag) }
    void LoadSelection(const ListOfObjects& systems, const SpeakerSysLSIntersectionDataMap& intersections)
    {
        Q_UNUSED(systems)
        Q_UNUSED(intersections)
    }

signals:
    void PerformAutosplay(ListOfObjects objects, SpeakerSysLSIntersectionDataMap& intersections);
    void UpdateSpeakerFromAutosplay(QString name, double first, double second, double third, double fourth);
    void AutoSplayPredictBtnClicked();
};
