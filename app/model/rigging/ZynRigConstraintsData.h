// Rigging rules of every product class, read from the tables of the rigging data
// file: the registry (product name -> class), Table A (one row per class),
// Table B (compatible products) and Table C (splay angles). The reader accepts
// nothing but the notation of those tables; any other cell fails with its line, and
// so does a registry row whose class has no Table A row.
#pragma once

#include "model/rigging/ZynRigConstraints.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

// Array kinds, in the order of the rigging operations.
enum class ZynRigArrayKind : int { Flown = 0, PointSource = 1, NPointSource = 2, GroundStack = 3 };

struct ZynRigSafetyRecord
{
    enum Form { None, Default, Values };
    Form form = None;
    std::array<double, 17> values {}; // reference values 1 to 17
    int pivotForm = 0;
    int linksExtendFrom = 0;

    // A new record for the class, or null when it has none.
    std::unique_ptr<ZynFactorOfSafetyReferences> Create() const;
};

struct ZynRigClassRecord
{
    QString className;
    QStringList productNames;
    std::array<bool, 4> servesKind {};
    bool instanceData = false;
    bool grid = false;
    bool rearHinge = false;
    bool rearLink = false;
    bool linkPlate = false;
    bool gridOption1 = false;
    bool gridOption2 = false;
    ZynRigSafetyRecord safety;
    std::array<double, 3> currentDraw {};
    std::array<QStringList, 4> compatibleProducts;
    std::array<ZynSplayAngleTable, 4> splayAngles;
};

struct ZynRigRegistryRow
{
    QString productName;
    QString className;
    int line = 0;
};

class ZynRigConstraintsData
{
public:
    // Reads the whole text; on failure returns false, keeps nothing and sets ErrorString
    // ("line L, cell C: reason").
    bool Parse(const QString& text);
    QString ErrorString() const { return m_error; }

    // Registry rows in file order.
    const QList<ZynRigRegistryRow>& RegistryRows() const { return m_registry; }
    // The Table A record of a class, or null.
    const ZynRigClassRecord* FindClass(const QString& className) const;

private:
    QList<ZynRigRegistryRow> m_registry;
    QHash<QString, ZynRigClassRecord> m_classes;
    QString m_error;
};
