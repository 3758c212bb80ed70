// Rigging results of a flown, ground-stacked or gradient system, as the rigging
// calculation delivers them. Per-element lists are indexed by element position.
#pragma once

#include <QList>
#include <QVector2D>

struct ZynRiggingResults
{
    // Pull-back cases of the two safety-factor lists, in list order.
    enum PullBackCase { PullBackMinus10 = 0, PullBack0 = 1, PullBackPlus10 = 2, PullBackCaseCount = 3 };

    // Index in fosFrontRear and fosOverallShear of element `element` in pull-back
    // case `pullBackCase` for an array of `elementCount` elements.
    static int SafetyFactorIndex(int element, int pullBackCase, int elementCount)
    {
        return element + pullBackCase * elementCount;
    }

    double totalWeight = 0.0; // kg
    double arraySpan = 0.0; // m
    double arrayWidth = 0.0; // m
    double arrayDepth = 0.0; // m
    QList<double> elementWeights; // kg
    QList<double> frontTensionCapacities; // N
    QList<double> frontCompressionCapacities; // N
    QList<double> rearTensionCapacities; // N
    QList<double> rearCompressionCapacities; // N
    QList<double> totalShearCapacities; // N
    QList<QVector2D> elementCogs; // (x, z) in the array's local frame
    QList<QVector2D> topFrontConnections;
    QList<QVector2D> topRearConnections;
    QList<QVector2D> bottomFrontConnections;
    QList<QVector2D> bottomRearConnections;
    QList<bool> elementFlags;
    QList<double> elementAngles; // degrees, splay-angle sign
    // Two further per-element lists filled by the rigging calculation.
    QList<double> extraValues1;
    QList<double> extraValues2;
    QList<bool> linksExtendFromTop;
    QList<QVector2D> fosFrontRear; // (front, rear) per element and pull-back case
    QList<QVector2D> fosOverallShear; // (overall, shear) per element and pull-back case
};
