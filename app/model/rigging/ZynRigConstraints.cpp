/*
 * Stores the rigging data of one product; the base class keeps the flown tables for derived
 * classes, which supply the public getters for them.
 */
#include "model/rigging/ZynRigConstraints.h"

ZynRigConstraints::ZynRigConstraints(const QString& productName, bool isGrid,
    const ZynSplayAngleTable& flownSplayAngles, const QStringList& flownCompatibleProducts,
    ZynFactorOfSafetyReferences* safetyReferences)
    : m_productName(productName)
    , m_isGrid(isGrid)
    , m_safetyReferences(safetyReferences)
    , m_flownCompatibleProducts(flownCompatibleProducts)
    , m_flownSplayAngles(flownSplayAngles)
{ }

ZynRigConstraints::~ZynRigConstraints() = default;

void ZynRigConstraints::SetCurrentDraw(double at100V, double at115V, double at230V)
{
    m_currentDraw[0] = at100V;
    m_currentDraw[1] = at115V;
    m_currentDraw[2] = at230V;
}

double ZynRigConstraints::GetCurrentDraw(int index) const
{
    // Currents start at 0, so a 0 can also mean that SetCurrentDraw was not called.
    if (index < 0 || index > 2)
        return 0.0;
    return m_currentDraw[index];
}
