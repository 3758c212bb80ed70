// Placement and system-level state of one loudspeaker system: name, kind text,
// position (metres), angles (degrees), electrical and rigging settings and the
// last rigging results.
#pragma once

#include "model/systems/ZynRiggingResults.h"

#include <QString>

#include <memory>

// Plain value holder: setters store what they are given with no range check, so callers keep units
// and indices valid. Outside code copies an anchor through Clone, since the copy constructor is
// protected and assignment is deleted.
class ZynSystemLoudSpeakerAnchor
{
public:
    // The remaining fields take their in-class defaults: draws 0, anchor point 0, reference index
    // -1, default rigging results. The type is fixed from here on, as there is no setter for it.
    ZynSystemLoudSpeakerAnchor(const QString& name, const QString& type, double x, double y, double z,
        double tilt, double toe, double roll, bool centerLine, bool solo, int factorOfSafety,
        int pickUpPoint);
    // Virtual so that a derived anchor held as std::unique_ptr of this class is destroyed whole.
    virtual ~ZynSystemLoudSpeakerAnchor() = default;

    // Assignment would overwrite name and rigging results in place; Clone is the way to copy, and
    // it renames and resets them.
    ZynSystemLoudSpeakerAnchor& operator=(const ZynSystemLoudSpeakerAnchor&) = delete;

    // Everything under the new name except the rigging results, which start empty.
    virtual std::unique_ptr<ZynSystemLoudSpeakerAnchor> Clone(const QString& newName) const;

    QString GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    // The inventory-type text of the system's kind.
    QString GetType() const { return m_type; }

    double GetX() const { return m_x; }
    void SetX(double x) { m_x = x; }
    double GetY() const { return m_y; }
    void SetY(double y) { m_y = y; }
    double GetZ() const { return m_z; }
    void SetZ(double z) { m_z = z; }
    double GetTilt() const { return m_tilt; }
    void SetTilt(double tilt) { m_tilt = tilt; }
    double GetToe() const { return m_toe; }
    void SetToe(double toe) { m_toe = toe; }
    double GetRoll() const { return m_roll; }
    void SetRoll(double roll) { m_roll = roll; }
    bool IsCenterLine() const { return m_centerLine; }
    void SetCenterLine(bool centerLine) { m_centerLine = centerLine; }
    bool IsSolo() const { return m_solo; }
    void SetSolo(bool solo) { m_solo = solo; }
    int GetFactorOfSafety() const { return m_factorOfSafety; }
    // Takes an index, not the factor itself.
    void SetFactorOfSafety(int index) { m_factorOfSafety = index; }
    int GetPickUpPoint() const { return m_pickUpPoint; }
    void SetPickUpPoint(int index) { m_pickUpPoint = index; }
    double GetCurrentDraw100() const { return m_currentDraw100; }
    void SetCurrentDraw100(double current) { m_currentDraw100 = current; }
    double GetCurrentDraw115() const { return m_currentDraw115; }
    void SetCurrentDraw115(double current) { m_currentDraw115 = current; }
    double GetCurrentDraw230() const { return m_currentDraw230; }
    void SetCurrentDraw230(double current) { m_currentDraw230 = current; }
    int GetAnchorPoint() const { return m_anchorPoint; }
    void SetAnchorPoint(int index) { m_anchorPoint = index; }
    // Returned by value, so changing the result has no effect until it is passed to
    // SetRiggingResults.
    ZynRiggingResults GetRiggingResults() const { return m_riggingResults; }
    void SetRiggingResults(const ZynRiggingResults& results) { m_riggingResults = results; }
    int GetReferenceIndex() const { return m_referenceIndex; }
    void SetReferenceIndex(int index) { m_referenceIndex = index; }

protected:
    // Protected so that Clone and derived classes can copy; a direct copy from outside would keep
    // the old name and results.
    ZynSystemLoudSpeakerAnchor(const ZynSystemLoudSpeakerAnchor&) = default;

private:
    QString m_name;
    QString m_type;
    double m_x;
    double m_y;
    double m_z;
    double m_tilt;
    double m_toe;
    double m_roll;
    bool m_centerLine;
    bool m_solo;
    int m_factorOfSafety;
    int m_pickUpPoint;
    double m_currentDraw100 = 0.0;
    double m_currentDraw115 = 0.0;
    double m_currentDraw230 = 0.0;
    int m_anchorPoint = 0;
    ZynRiggingResults m_riggingResults;
    // -1 means none set; ZynSystemObject::GetAnchorPointPosition raises it to 0, the first
    // element.
    int m_referenceIndex = -1;
};
