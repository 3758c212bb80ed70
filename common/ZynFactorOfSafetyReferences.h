// Rated loads and reference values of one rigging product, read for the
// factor-of-safety report.
#pragma once

#include "common/ZynCommonExport.h"

// Pivot form of a rigging product; the values are defined by the rigging code.
enum ZynPivotForm : int { ZYN_PIVOT_FORM_0 = 0, ZYN_PIVOT_FORM_1 = 1 };

// Whether an element's links extend from its top; any non-zero value reads as true.
enum ZynLinksExtendFrom : int { ZYN_LINKS_EXTEND_FROM_DEFAULT = 0, ZYN_LINKS_EXTEND_FROM_TOP = 1 };

class ZYNCOMMON_EXPORT ZynFactorOfSafetyReferences
{
public:
    // Every value NaN, pivot form 1, links-extend-from 0.
    ZynFactorOfSafetyReferences();
    // Values 1 to 11 and 17 are product reference numbers that are only stored;
    // values 12 to 16 are the rated loads in pound-force.
    ZynFactorOfSafetyReferences(double reference1, double reference2, double reference3, double reference4,
        double reference5, double reference6, double reference7, double reference8, double reference9,
        double reference10, double reference11, double tFront, double cFront, double tRear, double cRear,
        double sTot, double reference17, ZynPivotForm pivotForm, ZynLinksExtendFrom linksExtendFrom);

    // Rated loads in pound-force: tension and compression at the front and rear, total shear.
    double getTFront() const { return m_tFront; }
    double getCfront() const { return m_cFront; }
    double getTRear() const { return m_tRear; }
    double getCRear() const { return m_cRear; }
    double getStot() const { return m_sTot; }
    void setTFront(double value) { m_tFront = value; }
    void setCfront(double value) { m_cFront = value; }
    void setTRear(double value) { m_tRear = value; }
    void setCRear(double value) { m_cRear = value; }
    void setStot(double value) { m_sTot = value; }

    ZynLinksExtendFrom getLinksExtendFrom() const { return m_linksExtendFrom; }
    void setLinksExtendFrom(ZynLinksExtendFrom value) { m_linksExtendFrom = value; }

private:
    double m_reference1;
    double m_reference2;
    double m_reference3;
    double m_reference4;
    double m_reference5;
    double m_reference6;
    double m_reference7;
    double m_reference8;
    double m_reference9;
    double m_reference10;
    double m_reference11;
    double m_tFront;
    double m_cFront;
    double m_tRear;
    double m_cRear;
    double m_sTot;
    double m_reference17;
    ZynPivotForm m_pivotForm;
    ZynLinksExtendFrom m_linksExtendFrom;
};
