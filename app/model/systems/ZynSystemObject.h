// Scene object of a loudspeaker system or microphone (object type 20);
// minimal form: identity, sub-kind, section-plane name and actors.
#pragma once

#include "model/scene/ZynObject.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <vtkDataSetMapper.h>

class ZynSystemObject : public ZynObject
{
public:
    ZynSystemObject()
    {
        m_objectType = ZYN_SYSTEM_OBJECT;
        m_hasLabel = true;
        SetPropertiesRecords(ZynPrimitiveProperties::CreateDefault(ZYN_SYSTEM_OBJECT),
            ZynPrimitiveProperties::CreateDefault(ZYN_SYSTEM_OBJECT));
    }

    bool CreateGeometry() override { return true; }
    void Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly) override
    {
        if (!m_outlineMapper) {
            m_outlineMapper = vtkSmartPointer<vtkDataSetMapper>::New();
            m_outlineMapper->SetInputData(m_outline);
        }
        BuildViewActors(interactors, previewOnly, m_outlineMapper);
    }

    virtual void AutoSplay() { }

    // A system of sub-kind 4 that is a column loudspeaker.
    bool IsVeskLoudSpeaker() const { return m_subType == 4 && m_column; }
    void SetColumn(bool column) { m_column = column; }

    QString GetSectionPlane() const { return m_sectionPlane; }
    void SetSectionPlane(const QString& name) { m_sectionPlane = name; }

private:
    QString m_sectionPlane;
    bool m_column = false;
};
