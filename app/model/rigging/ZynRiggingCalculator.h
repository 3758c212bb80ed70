// Short-lived rigging calculation of one loudspeaker system: element placement
// through the hinge rules of each product, centre of gravity, pick-up loads,
// link factors of safety, current totals and the flown-array pull-back check.
// Internal lengths are millimetres; x forward, y sideways, z up.
//
// Use one calculator and one fresh ZynArraySummary per summary (one per edit or
// report), then drop both: the current-draw lists and totals accumulate by
// design, so a reused calculator adds every earlier element's current again, and
// a reused summary adds to its weight and appends to its lists.
#pragma once

#include "model/rigging/ZynPullBackStatus.h"
#include "model/systems/ZynSpeakerPhysicalData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector2D>
#include <QVector3D>

#include <memory>
#include <vector>

class PullBackAngleSolver;
class ZynLoudSpeakerElement;
class ZynRigConstraints;
class ZynRiggingDataSource;
class ZynRiggingProjectAccess;
class ZynSystemLoudSpeakerAnchor;
class ZynSystemLoudSpeakerArray;

// Per-element point lists of a flown, gradient or ground-stacked array (mm, (x, z) pairs).
struct ZynArrayElementPoints
{
    double span = 0.0;
    double depth = 0.0;
    double width = 0.0;
    double lowestZ = 0.0;
    QList<QVector3D> cogPoints;
    QList<QVector2D> cogPairs;
    QList<QVector2D> topRear;
    QList<QVector2D> topFront;
    QList<QVector2D> bottomRear;
    QList<QVector2D> bottomFront;
    QList<bool> linkFlags;
    QList<double> absoluteAngles;
};

// What the panels show under the table of a flown, gradient or ground-stacked system.
struct ZynArraySummary
{
    double totalWeight = 0.0; // kg, accumulated into the value given
    double cogX = 0.0, cogY = 0.0, cogZ = 0.0; // m
    double rearLoad = 0.0, frontLoad = 0.0; // kg
    double current100 = 0.0, current115 = 0.0, current230 = 0.0;
    ZynArrayElementPoints points; // dimensions in the current distance unit
    QStringList models;
    QList<double> weights;
    QList<double> shownAngles;
    QList<double> frontTension, frontCompression, rearTension, rearCompression, totalShear; // N
    QList<bool> linksExtendFrom;
    int loadStatus = 0;
    ZynPullBackStatus safetyStatus;
    QList<QVector2D> fosFrontRear;
    QList<QVector2D> fosOverallShear;
};

class ZynRiggingCalculator
{
public:
    ZynRiggingCalculator();
    // Test seam: the sources must outlive the calculator.
    ZynRiggingCalculator(ZynRiggingProjectAccess& project, ZynRiggingDataSource& data);
    ~ZynRiggingCalculator();

    ZynRiggingCalculator(const ZynRiggingCalculator&) = delete;
    ZynRiggingCalculator& operator=(const ZynRiggingCalculator&) = delete;

    static const QStringList& GridNames();

    // kind: 0 flown, 1 ground-stacked, 5 gradient; other kinds write nothing.
    void CalculateArrayElements(const QString& systemName, int kind, double& cogX, double& cogY, double& cogZ,
        int& status, double& rearLoad, double& frontLoad, bool currentObject, bool splayOnly);

    // anchorPosition in the current distance unit; anchorAngles (roll, tilt, toe)
    // in degrees; angles are shown splay angles.
    void ComputeFlownElements(const double anchorPosition[3], const double anchorAngles[3],
        const QStringList& models, const QList<double>& angles, ZynArrayElementPoints& out);
    void ComputeGroundStackElements(const double anchorPosition[3], const double anchorAngles[3],
        const QStringList& models, const QList<double>& angles, ZynArrayElementPoints& out);
    // Extents along z, y and x; the reference index must lie in the list.
    void ComputePointSourceElements(const double anchorPosition[3], const double anchorAngles[3],
        const QStringList& models, const QList<double>& angles, double& extentZ, double& extentY,
        double& extentX, int referenceIndex);

    // pickUpChoice and safetyChoice are the anchor's "Pick_Up_Point" and "Factor_Of_Safety" indexes.
    void CalculateFlownInfo(const ZynSystemLoudSpeakerAnchor& anchor,
        const std::vector<ZynLoudSpeakerElement>& elements, int pickUpChoice, int safetyChoice,
        ZynArraySummary& summary);
    void CalculateGroundStackInfo(const ZynSystemLoudSpeakerAnchor& anchor,
        const std::vector<ZynLoudSpeakerElement>& elements, int pickUpChoice, int safetyChoice,
        ZynArraySummary& summary);
    void CalculatePointSourceInfo(const ZynSystemLoudSpeakerAnchor& anchor,
        const std::vector<ZynLoudSpeakerElement>& elements, int referenceIndex, double& totalWeight,
        double& extentZ, double& extentY, double& extentX, double& current100, double& current115,
        double& current230);

    // Each call adds its current-draw list to the running total again.
    double GetTotalCurrentDrawText100();
    double GetTotalCurrentDrawText115();
    double GetTotalCurrentDrawText230();

    // kinds 0, 1, 2, 5; other kinds only add the weight.
    void GetRiggingTableData(const ZynSystemLoudSpeakerArray& array, int kind, double& dimension1,
        double& dimension2, double& dimension3, double& lowestZ, double& totalWeight);

    double CalculatePullBack(const ZynSystemLoudSpeakerArray& array, QList<QVector2D>& listA,
        QList<QVector2D>& listB, ZynPullBackStatus& status, const double* rearLoad, const double* frontLoad,
        int safetyChoice);
    static double SolvePullBack(PullBackAngleSolver& solver, const ZynSystemLoudSpeakerArray& array,
        QList<QVector2D>& listA, QList<QVector2D>& listB, ZynPullBackStatus& status, const double* rearLoad,
        const double* frontLoad, int safetyChoice);

    static double RequiredSafetyFactor(int choice);

private:
    friend class TestRiggingCalculator;

    const ZynSpeakerPhysicalData* Data(const QStringList& models, int i) const;
    static ZynRigConstraints* Rig(const QStringList& models, int i);

    ZynPoint3 GetFlownGridHinge(QStringList models, QList<double> angles);
    ZynPoint3 GetFlownUpperHinge(QStringList models, QList<double> angles, int i, ZynPoint3& midRear);
    ZynPoint3 GetFlownLowerHinge(QStringList models, QList<double> angles, int i);
    ZynPoint3 GetGroundStackBaseHinge(QStringList models, QList<double> angles);
    ZynPoint3 GetGroundStackLowerHinge(QStringList models, QList<double> angles, int i, ZynPoint3& midRear);
    ZynPoint3 GetGroundStackUpperHinge(QStringList models, QList<double> angles, int i);
    static void RotatePickupPoint(ZynPoint3& point, double angle, const double axis[3]);

    void ComputeElements(const double anchorPosition[3], const double anchorAngles[3],
        const QStringList& models, const QList<double>& angles, ZynArrayElementPoints& out, bool ground);
    void CalculateInfo(const ZynSystemLoudSpeakerAnchor& anchor,
        const std::vector<ZynLoudSpeakerElement>& elements, int pickUpChoice, int safetyChoice,
        ZynArraySummary& summary, bool ground);
    void ComputeCentreOfGravityAndLoads(const QStringList& models, double totalWeight,
        const QList<QVector3D>& cogPoints, ZynArraySummary& summary) const;
    static void GetLoadStatus(double rearLoad, double frontLoad, int& status);
    void CalculateFactorOfSafety(int pickUpChoice, int safetyChoice, ZynArraySummary& summary) const;
    void CalculateGridFactorOfSafety(int pickUpChoice, int safetyChoice, ZynArraySummary& summary) const;
    ZynPullBackStatus ComputeElementSafetyFactors(double required, ZynArraySummary& summary) const;
    void CheckQuillTransitionGridLoads(int pickUpChoice, ZynArraySummary& summary) const;
    QList<bool> RearFacing(const QStringList& models, bool& anyRear) const;

    ZynRiggingProjectAccess& m_project;
    ZynRiggingDataSource& m_data;
    std::unique_ptr<PullBackAngleSolver> m_solver;
    QList<double> m_current100, m_current115, m_current230;
    double m_total100 = 0.0, m_total115 = 0.0, m_total230 = 0.0;
    bool m_transition = false;
};
