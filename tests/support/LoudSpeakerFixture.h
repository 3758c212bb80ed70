// Test products for the loudspeaker insertion: box meshes in millimetres and
// hand-chosen mechanical points written as development speaker data, and a
// small rigging table. No catalog data.
#pragma once

#include "common/ZynUISettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>

struct FixtureProduct
{
    // Key of the path map given to the store: of two products with one name, the later path
    // replaces the earlier.
    QString name;
    double depth;
    // .phy key -> point in millimetres
    QMap<QString, ZynPoint3> points;
    bool mesh = true;
    bool physical = true;
    // Stem of a shared mechanical data file the store reads for this product.
    QString sharedPhysical = QString();
    // Millimetres; written only when positive.
    double frontHeight = 0.0;
    int version = 1;
};

// Distinct points for every key the link rules read: key k sits at
// (-10·(k+1), 0, 5·(k+1)) shifted by `offset` along z.
inline QMap<QString, ZynPoint3> DistinctPoints(double offset = 0.0)
{
    const char* keys[] = { "LRP-FC-RP1", "LRP-FC-RP2", "LRP-FCT", "LRP-FCB", "LRP-RCT", "LRP-RCB",
        "LRP-RC-RP1", "LRP-RC-RP2", "LRP-DDF-RP1", "LRP-DDF-RP2", "LRP-DDF-RP3", "GRP-B-AP1", "GRP-B-AP2",
        "GRP-B-AP3", "GRP-B-AP4", "GRP-T-AP1", "GRP-T-AP2", "CRDM" };
    QMap<QString, ZynPoint3> points;
    int k = 0;
    for (const char* key : keys) {
        ++k;
        // k is already raised, so the first key gets (-10, 1, 5 + offset) and the last, CRDM,
        // (-180, 18, 90 + offset).
        points.insert(QString::fromLatin1(key), ZynPoint3 { -10.0 * k, 1.0 * k, 5.0 * k + offset });
    }
    return points;
}

// DistinctPoints plus the corner, base and cluster points of the horizontal
// and stacked kinds.
inline QMap<QString, ZynPoint3> ArrayKindPoints()
{
    QMap<QString, ZynPoint3> points = DistinctPoints();
    int k = 0;
    for (const char* key : { "LAP-FLT", "LAP-FRT", "LAP-RLT", "LAP-RRT", "LAP-FCB", "CRP-FL1", "CRP-RL1",
             "CRP-RL2", "CRP-RR2" }) {
        ++k;
        // k restarts at 1 with other factors, from (-10, 11, 4) to (-66, 99, 28), so no point
        // coincides with one of DistinctPoints.
        points.insert(QString::fromLatin1(key), ZynPoint3 { -7.0 * k - 3.0, 11.0 * k, 3.0 * k + 1.0 });
    }
    return points;
}

inline void WriteFixtureProducts(const QList<FixtureProduct>& products)
{
    const QString appData = ZynUISettings::GetInstance()->getAppDataLocalDir();
    const QString folder = appData + "/Development Speaker Data";
    // Stems restart at fixture0 on each call, so a mesh left from an earlier call would otherwise
    // stand in for one that a product with mesh = false must lack.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QHash<QString, QString> paths;
    int n = 0;
    for (const FixtureProduct& product : products) {
        const QString stem = QStringLiteral("fixture%1").arg(n++);
        if (product.mesh) {
            QFile mesh(folder + "/" + stem + ".obj");
            mesh.open(QIODevice::WriteOnly);
            mesh.write(ZynSpeakerDataGen::BoxMeshText({ product.depth, 400.0, 200.0 }));
        }
        if (product.physical) {
            QByteArray text = "phy file version : " + QByteArray::number(product.version) + "\n";
            // 17 significant digits let a double survive the trip through text; a depth of 254 mm
            // is written as 10.
            text += "Depth : " + QByteArray::number(product.depth / 25.4, 'g', 17) + "\n";
            if (product.frontHeight > 0.0)
                text += "Front Height : " + QByteArray::number(product.frontHeight / 25.4, 'g', 17) + "\n";
            for (auto it = product.points.constBegin(); it != product.points.constEnd(); ++it) {
                text += it.key().toLatin1() + " :";
                for (double v : it.value())
                    text += " " + QByteArray::number(v / 25.4, 'g', 17);
                text += "\n";
            }
            text += "# end\n";
            // A shared stem replaces fixtureN, so no .phy exists under the product's own stem.
            // Products naming the same shared stem overwrite one another and the last one written
            // stays. Leaving the block closes the file, which puts its text on disk before the
            // store loads.
            QFile phy(
                folder + "/" + (product.sharedPhysical.isEmpty() ? stem : product.sharedPhysical) + ".phy");
            phy.open(QIODevice::WriteOnly);
            phy.write(text);
        }
        // Added even when neither file was written, so a test can present a product whose data is
        // absent. The path has no extension and is relative to the application data folder.
        paths.insert(product.name, "Development Speaker Data/" + stem);
    }
    // Comes after the loop because loading needs the finished files; dropping the old instance
    // keeps products of an earlier call out.
    ZynSpeakerDataStore::DeleteInstance();
    ZynSpeakerDataStore::GetInstance()->LoadAll(paths, true);
}

inline QString RigTableText()
{
    // Both tables list the same seven classes with the same product names, so a change to one
    // needs the same change in the other. The dashes in the cells are not ASCII, hence fromUtf8.
    return QString::fromUtf8(R"(# Fixture

## Registry

| Product name | Class |
|---|---|
| "Generic Frame" | `GenericFrameRigConstraints` |
| "Transition Frame" | `TransitionFrameRigConstraints` |
| "HARL-PELTO rearward" | `PeltoRearwardRigConstraints` |
| "Box" | `BoxRigConstraints` |
| "Rear Box" | `RearBoxRigConstraints` |
| "420-SUBRA rear facing" | `Subra420RearRigConstraints` |
| "Plate Box" | `PlateBoxRigConstraints` |

## Test family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `GenericFrameRigConstraints` | "Generic Frame" | F | yes | grid option 1, grid option 2 | — | 0 / 0 / 0 |
| `TransitionFrameRigConstraints` | "Transition Frame" | F | yes | — | — | 0 / 0 / 0 |
| `PeltoRearwardRigConstraints` | "HARL-PELTO rearward" | F | yes | — | — | 0 / 0 / 0 |
| `BoxRigConstraints` | "Box" | F | no | — | — | 0 / 0 / 0 |
| `RearBoxRigConstraints` | "Rear Box" | F | no | rear hinge | — | 0 / 0 / 0 |
| `Subra420RearRigConstraints` | "420-SUBRA rear facing" | F | no | rear hinge | — | 0 / 0 / 0 |
| `PlateBoxRigConstraints` | "Plate Box" | F | no | link plate | — | 0 / 0 / 0 |
)");
}
