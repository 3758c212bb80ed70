/*
 * Copies one product's rigging rules out of a class record and hands them out by array kind. The
 * constructor passes the grid flag and safety object to the base class and keeps the product and
 * angle lists itself; the getters then read one slot for each of flown, point source, N-point
 * source and ground stack.
 */
#include "model/rigging/ZynTableRigConstraints.h"

// The base class gets an empty angle table and product list because the per-kind lists live in
// m_products and m_angles. release() gives up ownership, so the base constructor receives the sole
// pointer to the safety object.
ZynTableRigConstraints::ZynTableRigConstraints(const QString& productName, const ZynRigClassRecord& record)
    : ZynRigConstraints(
        productName, record.grid, ZynSplayAngleTable(), QStringList(), record.safety.Create().release())
    , m_products(record.compatibleProducts)
    , m_angles(record.splayAngles)
{
    SetRearHinge(record.rearHinge);
    SetLinkPlate(record.linkPlate);
    SetRearLink(record.rearLink);
    SetGridOption1(record.gridOption1);
    SetGridOption2(record.gridOption2);
    SetCurrentDraw(record.currentDraw[0], record.currentDraw[1], record.currentDraw[2]);
}

QStringList ZynTableRigConstraints::GetFlownCompatibleProducts() const
{
    return Products(ZynRigArrayKind::Flown);
}

ZynSplayAngleTable ZynTableRigConstraints::GetFlownSplayAngles() const
{
    return Angles(ZynRigArrayKind::Flown);
}

QStringList ZynTableRigConstraints::GetPointSourceCompatibleProducts() const
{
    return Products(ZynRigArrayKind::PointSource);
}

ZynSplayAngleTable ZynTableRigConstraints::GetPointSourceSplayAngles() const
{
    return Angles(ZynRigArrayKind::PointSource);
}

QStringList ZynTableRigConstraints::GetNPointSourceCompatibleProducts() const
{
    return Products(ZynRigArrayKind::NPointSource);
}

ZynSplayAngleTable ZynTableRigConstraints::GetNPointSourceSplayAngles() const
{
    return Angles(ZynRigArrayKind::NPointSource);
}

QStringList ZynTableRigConstraints::GetGroundStackCompatibleProducts() const
{
    return Products(ZynRigArrayKind::GroundStack);
}

ZynSplayAngleTable ZynTableRigConstraints::GetGroundStackSplayAngles() const
{
    return Angles(ZynRigArrayKind::GroundStack);
}
