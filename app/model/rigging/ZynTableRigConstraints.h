// Rigging rules of one product, filled from its class's record in the rigging data file.
#pragma once

#include "model/rigging/ZynRigConstraints.h"
#include "model/rigging/ZynRigConstraintsData.h"

// Holds the lists by value, so the record may go away once the constructor has returned. The
// overrides differ only in the kind they pass to Products() or Angles().
class ZynTableRigConstraints : public ZynRigConstraints
{
public:
    ZynTableRigConstraints(const QString& productName, const ZynRigClassRecord& record);

    QStringList GetFlownCompatibleProducts() const override;
    ZynSplayAngleTable GetFlownSplayAngles() const override;
    QStringList GetPointSourceCompatibleProducts() const override;
    ZynSplayAngleTable GetPointSourceSplayAngles() const override;
    QStringList GetNPointSourceCompatibleProducts() const override;
    ZynSplayAngleTable GetNPointSourceSplayAngles() const override;
    QStringList GetGroundStackCompatibleProducts() const override;
    ZynSplayAngleTable GetGroundStackSplayAngles() const override;

private:
    // The kind is used as an index without a range check, so its values must lie in 0 to 3 and
    // match the slot order of the record's arrays.
    QStringList Products(ZynRigArrayKind kind) const { return m_products[static_cast<int>(kind)]; }
    ZynSplayAngleTable Angles(ZynRigArrayKind kind) const { return m_angles[static_cast<int>(kind)]; }

    std::array<QStringList, 4> m_products;
    std::array<ZynSplayAngleTable, 4> m_angles;
};
