/*
 * Finds the force in the front link above each element and sorts forces into tension, compression
 * or neutral. The force calculation walks from the bottom element to the top, carrying the load
 * and moment gathered so far. The classification takes its limits as arguments, and
 * GetLinkForceThresholds picks such limits by model name.
 */
#include "model/rigging/ZynLinkForces.h"

#include <QVector2D>

#include <cfloat>
#include <cmath>

QList<double> ComputeFrontLinkForces(const ZynRiggingResults& r)
{
    QList<double> forces;
    const int n = r.elementWeights.size();
    if (n < 2 || r.elementCogs.size() < n || r.topFrontConnections.size() < n
        || r.topRearConnections.size() < n || r.bottomFrontConnections.size() < n
        || r.bottomRearConnections.size() < n || r.elementFlags.size() < n)
        return forces;
    for (int i = 0; i < n; ++i)
        forces.append(0.0);

    // Link forces are positive in tension: x points forward, so the angle runs
    // from the rear pin to the front pin and the moment is taken about the link midpoint.
    double b = (r.bottomFrontConnections[n - 1].x() + r.bottomRearConnections[n - 1].x()) / 2.0;
    double v = 0.0;
    double s = 0.0;
    for (int i = n - 1; i >= 0; --i) {
        // The flag moves the joint to the bottom pins of the element above; the top element has
        // none and keeps its own pins.
        const bool below = i >= 1 && r.elementFlags[i];
        const QVector2D front = below ? r.bottomFrontConnections[i - 1] : r.topFrontConnections[i];
        const QVector2D rear = below ? r.bottomRearConnections[i - 1] : r.topRearConnections[i];
        // QVector2D stores floats, so the casts make the subtraction run in double.
        const double e = std::hypot(double(front.x()) - rear.x(), double(front.y()) - rear.y());
        const double phi = std::atan2(double(front.y()) - rear.y(), double(front.x()) - rear.x());
        const double g = (double(front.x()) + rear.x()) / 2.0;
        const double h = r.elementWeights[i] * 9.807;
        const double l = r.elementCogs[i].x();
        const double m = v + h;
        // Moves the moment from the previous midpoint b to g and adds this element's own load. It
        // must use the old v and b, which is why both are updated at the end of the pass.
        s += (g - l) * h + (g - b) * v;
        forces[i] = std::cos(phi) * m * 0.5 - s / e;
        b = g;
        v = m;
    }
    return forces;
}

std::pair<double, double> GetLinkForceThresholds(const QString& model)
{
    if (model.contains(QLatin1String("rundel"), Qt::CaseInsensitive))
        return { -124.0, 71.0 };
    return { DBL_MIN, DBL_MAX };
}

int ClassifyLinkForce(double force, double low, double high)
{
    // Both limits belong to the neutral band: with -124 and 71, a force of 71 gives 2, 71.5 gives
    // 0 and -130 gives 1.
    if (force > high)
        return 0;
    if (force < low)
        return 1;
    return 2;
}

bool IsRundelModel(const QString& model, int mode)
{
    if (mode < 0 || mode > 2)
        return false;
    return model.contains(QLatin1String("rundel"), Qt::CaseInsensitive);
}
