// The elements of a gradient subwoofer array: the rigging accessory that
// carries the model, then the subwoofers from the top down, each facing
// forward or rearward. Quantities 6, 9, 12 and 15 hang in groups of three
// with the rear-facing subwoofer in the middle; other quantities alternate
// front, rear, front ...
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

struct ZynGradientComposition
{
    QString accessory;
    QString model;
    // One flag per subwoofer, top down: true when it faces forward.
    QList<bool> frontFacing;

    // The accessory followed by one model entry per subwoofer.
    QStringList Models() const;
    // Element count per model name, as the insertion records it.
    QMap<QString, int> ModelCounts() const;
};

// One flag per subwoofer of a gradient array of `quantity` subwoofers, top
// down (element 1 first): true when it faces forward. Every loop over the
// subwoofers of a gradient array takes their facing from here.
QList<bool> GradientFrontFacing(int quantity);

// The composition of `quantity` subwoofers of `model` (no subwoofer for a
// quantity below 1).
ZynGradientComposition ComposeGradientArray(const QString& model, int quantity);
