#include "common/ZynFactorOfSafetyReferences.h"

#include <limits>

namespace {
const double kUnset = std::numeric_limits<double>::quiet_NaN();
}

ZynFactorOfSafetyReferences::ZynFactorOfSafetyReferences()
    : ZynFactorOfSafetyReferences(kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset,
        kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, ZYN_PIVOT_FORM_1,
        ZYN_LINKS_EXTEND_FROM_DEFAULT)
{ }

ZynFactorOfSafetyReferences::ZynFactorOfSafetyReferences(double reference1, double reference2,
    double reference3, double reference4, double reference5, double reference6, double reference7,
    double reference8, double reference9, double reference10, double reference11, double tFront,
    double cFront, double tRear, double cRear, double sTot, double reference17, ZynPivotForm pivotForm,
    ZynLinksExtendFrom linksExtendFrom)
    : m_reference1(reference1)
    , m_reference2(reference2)
    , m_reference3(reference3)
    , m_reference4(reference4)
    , m_reference5(reference5)
    , m_reference6(reference6)
    , m_reference7(reference7)
    , m_reference8(reference8)
    , m_reference9(reference9)
    , m_reference10(reference10)
    , m_reference11(reference11)
    , m_tFront(tFront)
    , m_cFront(cFront)
    , m_tRear(tRear)
    , m_cRear(cRear)
    , m_sTot(sTot)
    , m_reference17(reference17)
    , m_pivotForm(pivotForm)
    , m_linksExtendFrom(linksExtendFrom)
{ }
