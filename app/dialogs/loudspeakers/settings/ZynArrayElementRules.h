// Rigging rules of the element tables of the flown and ground-stacked
// object-settings panels: which models may start an array or follow a model,
// and the splay angles allowed between two neighbours. GUI thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class ZynRigConstraints;

namespace ZynArrayElementRules {

const ZynRigConstraints* Constraints(const QString& model);
// Grids for the active project's application mode (flown), or the
// ground-stack products.
QStringList FirstModels(bool flown);
// The products allowed after `model` (flown: filtered by the application
// mode); empty for a model without rigging constraints.
QStringList AllowedAfter(bool flown, const QString& model);
// The angles `model`'s splay-angle table lists under `before`, in order.
QVariantList AllowedAngles(bool flown, const QString& model, const QString& before);
// "Select Processor" and the active project's processors (column-array
// processors left out).
QStringList ProcessorOptions();
// `angle` when `options` hold it, else the nearest option.
double SnappedAngle(double angle, const QVariantList& options);

} // namespace ZynArrayElementRules
