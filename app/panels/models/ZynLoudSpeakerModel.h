// Element table of the loudspeaker array panels: one row per element with its
// number, model and the models that may take its place, splay angle and the
// allowed angles, centre-line flag and the processor output that feeds it.
#pragma once

#include "panels/models/ZynSettingsModel.h"

#include <QList>
#include <QVector>

class ZynObject;
class ZynObjectAssembly;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;

class ZynLoudSpeakerModel : public ZynSettingsModel
{
    Q_OBJECT

public:
    enum Column { Id = 0, Model = 1, Splay = 2, Forces = 3, CenterLine = 4, Processor = 5, Output = 6 };

    explicit ZynLoudSpeakerModel(QObject* parent = nullptr);
    ~ZynLoudSpeakerModel() override;

    // A null array empties the table; otherwise nothing happens without an
    // active project.
    void SetArray(ZynSystemLoudSpeakerArray* array);
    // Loads the first loudspeaker system and compares the others with it:
    // false, with the table emptied, when their element layouts differ;
    // cells whose values differ show blank and Varied.
    bool LoadCommonElements(ZynObjectAssembly* group);
    bool LoadCommonElements(const QVector<ZynSystemObject*>& systems);
    // Rewrites the Splay values from the group's loudspeaker systems.
    void UpdateGroupSplayValues(ZynObjectAssembly* group);

signals:
    // Once per row filled by a load; true when the element's product is a
    // grid, frame, plate or bracket.
    void gridStatusUpdatedForRow(int row, bool isGrid);

private:
    bool LoadSystems(const QList<ZynSystemObject*>& systems);
};

// The grouped-settings entry points: forwards to the model.
bool LoadGroupElementTable(ZynLoudSpeakerModel* model, ZynObjectAssembly* group);
void RefreshGroupSplayColumn(ZynLoudSpeakerModel* model, ZynObjectAssembly* group);
