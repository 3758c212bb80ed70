// Rigging rules of one product: compatible neighbours and splay angles per array
// kind, rigging-point flags, rated loads and current draw.
#pragma once

#include "model/rigging/ZynSplayAngleEntry.h"

#include "common/ZynFactorOfSafetyReferences.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// Neighbour product name -> splay angles allowed under that neighbour.
using ZynSplayAngleTable = QHash<QString, QList<ZynSplayAngleEntry>>;

class ZynRigConstraints
{
public:
    // Takes ownership of safetyReferences (may be null).
    ZynRigConstraints(const QString& productName, bool isGrid, const ZynSplayAngleTable& flownSplayAngles,
        const QStringList& flownCompatibleProducts, ZynFactorOfSafetyReferences* safetyReferences);
    virtual ~ZynRigConstraints();

    ZynRigConstraints(const ZynRigConstraints&) = delete;
    ZynRigConstraints& operator=(const ZynRigConstraints&) = delete;

    QString GetProductName() const { return m_productName; }
    bool IsGrid() const { return m_isGrid; }

    bool HasRearHinge() const { return m_rearHinge; }
    bool HasLinkPlate() const { return m_linkPlate; }
    bool HasRearLink() const { return m_rearLink; }
    bool GetGridOption1() const { return m_gridOption1; }
    bool GetGridOption2() const { return m_gridOption2; }

    // Null when the product has no rated loads; callers then use 0 for every load.
    const ZynFactorOfSafetyReferences* GetSafetyReferences() const { return m_safetyReferences.get(); }

    void SetCurrentDraw(double at100V, double at115V, double at230V);
    // Index 0: 100 V, 1: 115 V, 2: 230 V; any other index gives 0.
    double GetCurrentDraw(int index) const;

    virtual QStringList GetFlownCompatibleProducts() const = 0;
    virtual ZynSplayAngleTable GetFlownSplayAngles() const = 0;
    virtual QStringList GetPointSourceCompatibleProducts() const { return {}; }
    virtual ZynSplayAngleTable GetPointSourceSplayAngles() const { return {}; }
    virtual QStringList GetNPointSourceCompatibleProducts() const { return {}; }
    virtual ZynSplayAngleTable GetNPointSourceSplayAngles() const { return {}; }
    virtual QStringList GetGroundStackCompatibleProducts() const { return {}; }
    virtual ZynSplayAngleTable GetGroundStackSplayAngles() const { return {}; }

protected:
    void SetRearHinge(bool value) { m_rearHinge = value; }
    void SetLinkPlate(bool value) { m_linkPlate = value; }
    void SetRearLink(bool value) { m_rearLink = value; }
    void SetGridOption1(bool value) { m_gridOption1 = value; }
    void SetGridOption2(bool value) { m_gridOption2 = value; }

    // The flown data given to the constructor.
    const QStringList& FlownCompatibleProductsMember() const { return m_flownCompatibleProducts; }
    const ZynSplayAngleTable& FlownSplayAnglesMember() const { return m_flownSplayAngles; }

private:
    QString m_productName;
    bool m_isGrid = false;
    bool m_rearHinge = false;
    bool m_linkPlate = false;
    bool m_rearLink = false;
    bool m_gridOption1 = false;
    bool m_gridOption2 = false;
    std::unique_ptr<ZynFactorOfSafetyReferences> m_safetyReferences;
    double m_currentDraw[3] = { 0.0, 0.0, 0.0 };
    QStringList m_flownCompatibleProducts;
    ZynSplayAngleTable m_flownSplayAngles;
};
