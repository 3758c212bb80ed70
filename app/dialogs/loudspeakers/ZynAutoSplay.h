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

signals:
    void PerformAutosplay(ListOfObjects objects, SpeakerSysLSIntersectionDataMap& intersections);
    void UpdateSpeakerFromAutosplay(QString name, double first, double second, double third, double fourth);
    void AutoSplayPredictBtnClicked();
};
