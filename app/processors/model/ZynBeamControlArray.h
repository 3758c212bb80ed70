// One low-mid beam-control array of a processor.
#pragma once

#include <QString>

// Holds the settings of one array as plain values. The constructor takes ten of them, the end
// output comes later through SetEndOutput, and the getters hand out copies. Nothing is validated
// or derived here, so code that changes the start output or the element count must also see to the
// end output.
class ZynBeamControlArray
{
public:
    ZynBeamControlArray(const QString& name, bool enabled, const QString& controlType, int elementsPerOutput,
        int startOnOutput, int numberOfElements, int elementLocation, const QString& productType,
        float beamAngle, const QString& associatedOutputs)
        : m_name(name)
        , m_enabled(enabled)
        , m_controlType(controlType)
        , m_elementsPerOutput(elementsPerOutput)
        , m_startOnOutput(startOnOutput)
        , m_numberOfElements(numberOfElements)
        , m_elementLocation(elementLocation)
        , m_productType(productType)
        , m_beamAngle(beamAngle)
        , m_associatedOutputs(associatedOutputs)
    { }

    QString GetName() const { return m_name; }
    void SetName(const QString& value) { m_name = value; }
    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }
    QString GetControlType() const { return m_controlType; }
    void SetControlType(const QString& value) { m_controlType = value; }
    int GetElementsPerOutput() const { return m_elementsPerOutput; }
    void SetElementsPerOutput(int value) { m_elementsPerOutput = value; }
    // 1-based
    int GetStartOnOutput() const { return m_startOnOutput; }
    // Stores the number as given, so a caller that counts from 0 must add 1 first: index 0 is
    // output 1.
    void SetStartOnOutput(int value) { m_startOnOutput = value; }
    int GetNumberOfElements() const { return m_numberOfElements; }
    void SetNumberOfElements(int value) { m_numberOfElements = value; }
    int GetElementLocation() const { return m_elementLocation; }
    void SetElementLocation(int value) { m_elementLocation = value; }
    QString GetProductType() const { return m_productType; }
    void SetProductType(const QString& value) { m_productType = value; }
    float GetBeamAngle() const { return m_beamAngle; } // degrees
    void SetBeamAngle(float value) { m_beamAngle = value; }
    QString GetAssociatedOutputs() const { return m_associatedOutputs; }
    void SetAssociatedOutputs(const QString& value) { m_associatedOutputs = value; }
    // Last output of the array, kept for the processor window; not stored in files.
    int GetEndOutput() const { return m_endOutput; }
    // Independent of the other setters: moving the start from 1 to 5 leaves the end output where
    // it was until this is called.
    void SetEndOutput(int value) { m_endOutput = value; }

private:
    QString m_name;
    bool m_enabled = false;
    QString m_controlType;
    int m_elementsPerOutput = 1;
    int m_startOnOutput = 1;
    int m_numberOfElements = 12;
    int m_elementLocation = 1;
    QString m_productType;
    float m_beamAngle = 15.0f;
    QString m_associatedOutputs;
    // Not a constructor argument, so a new array starts with 12 here whatever its start output and
    // element count, and a copy has to carry the value over separately.
    int m_endOutput = 12;
};
