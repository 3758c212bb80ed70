// Kind data records of the loudspeaker-system kinds. Each starts with the id of
// the layer that holds the system, so the layer id is set alike on all of them.
#pragma once

#include <QString>

class ZynArrayKindData
{
public:
    QString GetLayerId() const { return m_layerId; }
    void SetLayerId(const QString& layerId) { m_layerId = layerId; }

protected:
    explicit ZynArrayKindData(const QString& layerId)
        : m_layerId(layerId)
    { }
    ~ZynArrayKindData() = default;

private:
    QString m_layerId;
};

// Flown and ground-stacked systems; the box angle is the bottom box angle of a
// flown system and the top box angle of a ground-stacked one (degrees).
class ZynLineArrayData : public ZynArrayKindData
{
public:
    ZynLineArrayData(bool frontReference = true, double boxAngle = 0.0, const QString& layerId = QString())
        : ZynArrayKindData(layerId)
        , m_frontReference(frontReference)
        , m_boxAngle(boxAngle)
    { }

    bool IsFrontReference() const { return m_frontReference; }
    void SetFrontReference(bool front) { m_frontReference = front; }
    double GetBoxAngle() const { return m_boxAngle; }
    void SetBoxAngle(double angle) { m_boxAngle = angle; }

private:
    bool m_frontReference;
    double m_boxAngle;
};

// Individual and column loudspeakers.
class ZynIndividualArrayData : public ZynArrayKindData
{
public:
    explicit ZynIndividualArrayData(bool inverted = false, const QString& layerId = QString())
        : ZynArrayKindData(layerId)
        , m_inverted(inverted)
    { }

    bool IsInverted() const { return m_inverted; }
    void SetInverted(bool inverted) { m_inverted = inverted; }

private:
    bool m_inverted;
};

// Gradient arrays; normal is false for the reversed orientation.
class ZynGradientArrayData : public ZynArrayKindData
{
public:
    ZynGradientArrayData(bool frontReference = true, bool normal = true, const QString& layerId = QString())
        : ZynArrayKindData(layerId)
        , m_frontReference(frontReference)
        , m_normal(normal)
    { }

    bool IsFrontReference() const { return m_frontReference; }
    void SetFrontReference(bool front) { m_frontReference = front; }
    bool IsNormal() const { return m_normal; }
    void SetNormal(bool normal) { m_normal = normal; }

private:
    bool m_frontReference;
    bool m_normal;
};

// Point-source and N-point-source arrays; the reference loudspeaker is the text
// of the reference-loudspeaker choice (an element position, possibly fractional).
class ZynPointSourceArrayData : public ZynArrayKindData
{
public:
    ZynPointSourceArrayData(bool frontReference = true, double topSplayAngle = 0.0,
        const QString& layerId = QString(), const QString& referenceLoudSpeaker = QString())
        : ZynArrayKindData(layerId)
        , m_frontReference(frontReference)
        , m_topSplayAngle(topSplayAngle)
        , m_referenceLoudSpeaker(referenceLoudSpeaker)
    { }

    bool IsFrontReference() const { return m_frontReference; }
    void SetFrontReference(bool front) { m_frontReference = front; }
    double GetTopSplayAngle() const { return m_topSplayAngle; }
    void SetTopSplayAngle(double angle) { m_topSplayAngle = angle; }
    QString GetReferenceLoudSpeaker() const { return m_referenceLoudSpeaker; }
    void SetReferenceLoudSpeaker(const QString& reference) { m_referenceLoudSpeaker = reference; }

private:
    bool m_frontReference;
    double m_topSplayAngle;
    QString m_referenceLoudSpeaker;
};
