// Front-link force above each element of a hung array and its classification
// for the element table's force indicator.
#pragma once

#include "model/systems/ZynRiggingResults.h"

#include <QList>
#include <QString>
#include <utility>

// One force per element in newtons, positive in tension; empty for fewer than
// two elements or results shorter than the element count.
QList<double> ComputeFrontLinkForces(const ZynRiggingResults& results);
// (low, high) in newtons.
std::pair<double, double> GetLinkForceThresholds(const QString& model);
// 0 tension (above high), 1 compression (below low), 2 neutral.
int ClassifyLinkForce(double force, double low, double high);
// Modes 0 to 2: whether the model name contains "rundel" in any case.
bool IsRundelModel(const QString& model, int mode);
