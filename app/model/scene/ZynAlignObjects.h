// Moves scene objects so that their positions match a reference object's
// along the chosen axes, leaving the other coordinates alone.
#pragma once

#include <QList>
#include <QObject>

class ZynObject;

class ZynAlignObjects : public QObject
{
    Q_OBJECT
public:
    ZynAlignObjects() = default;
    ~ZynAlignObjects() override = default;

    void SetReferenceObject(ZynObject* reference) { m_reference = reference; }
    // Three factors (x, y, z), normally 0 or 1; owned by the caller.
    void SetAxisFactors(const double* factors) { m_factors = factors; }
    void SetObjects(const QList<ZynObject*>& objects) { m_objects = objects; }

    // Translates every listed object by (reference - object) scaled by the
    // factors, after its present placement; nothing without a reference,
    // factors or objects.
    void Align();

private:
    ZynObject* m_reference = nullptr;
    const double* m_factors = nullptr;
    QList<ZynObject*> m_objects;
};
