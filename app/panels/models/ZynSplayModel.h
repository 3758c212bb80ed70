// Splay table of the express settings tab: one row per element of the shown
// array with its number and its splay angle, offering the angles the rigging
// allows next to its neighbour. Also the splay rules that the element table
// (ZynLoudSpeakerModel) shares.
#pragma once

#include "panels/models/ZynSettingsModel.h"

#include <QList>
#include <QVariantList>
#include <QVector>

class ZynObject;
class ZynObjectAssembly;
class ZynRigConstraints;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;

class ZynSplayModel : public ZynSettingsModel
{
    Q_OBJECT

public:
    enum Column { Id = 0, Splay = 1 };

    explicit ZynSplayModel(QObject* parent = nullptr);
    ~ZynSplayModel() override;

    // A null array empties the table.
    void SetArray(ZynSystemLoudSpeakerArray* array);
    // Loads the loudspeaker systems among the objects (or the group's
    // members); false, with the table emptied, when their element layouts
    // differ. Splay angles that differ between systems show blank and Varied.
    bool LoadCommonElements(const QList<ZynObject*>& objects);
    bool LoadCommonElements(const QVector<ZynSystemObject*>& systems);
    bool LoadCommonElements(ZynObjectAssembly* group);
    // Rewrites the splay values when the table has a row per element.
    void UpdateSplayValues(ZynSystemLoudSpeakerArray* array);

    // The splay angles element `index` may take (shown sign). A cluster plate
    // in an N-point-source array advances `idCounter`, as it takes a number
    // that it does not show.
    static QVariantList SplayChoices(const ZynSystemLoudSpeakerArray& array, int index,
        const ZynRigConstraints& constraints, int& idCounter);
    // After the per-element choices: the reference element's choice 0,
    // element 0's choices next to element 1, the sign of the choices from the
    // reference element on, and the shown splay values, on `column`.
    static void ApplyReferenceSplays(
        ZynSettingsModel& model, int column, const ZynSystemLoudSpeakerArray& array);
    // The reference element's index, -1 for none or one outside the array
    // (project files are not checked for it).
    static int ReferenceIndex(const ZynSystemLoudSpeakerArray& array);
    // The splay angle as the tables show it: negated for N-point-source arrays.
    static double ShownSplay(const ZynSystemLoudSpeakerArray& array, double storedAngle);
    // 0.0 - x: no "-0".
    static double Negated(double value) { return 0.0 - value; }
    // Marks `index` blank and Varied unless its edit value is the number `value`.
    static void MarkVariedUnlessEqual(ZynSettingsModel& model, const QModelIndex& index, double value);

private:
    bool LoadSystems(const QList<ZynSystemObject*>& systems);
};
