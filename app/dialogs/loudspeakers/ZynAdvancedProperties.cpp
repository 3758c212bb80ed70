#include "dialogs/loudspeakers/ZynAdvancedProperties.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynLayer.h"
#include "model/scene/ZynObject.h"

ZynAdvancedProperties::ZynAdvancedProperties(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynAdvancedProperties"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynAdvancedProperties created (stand-in)"));
}

void ZynAdvancedProperties::ZaxisLimitValueChanged(double minimum, double maximum)
{
    Q_UNUSED(minimum)
    Q_UNUSED(maximum)
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynAdvancedProperties::ZaxisLimitValueChanged"));
}

bool ZynAdvancedProperties::HasMixedFaceStates(int kind) const
{
    if (!m_object)
        return false;
    const int count = m_object->GetFaceCount();
    for (int face = 1; face < count; ++face) {
        const bool differs = kind == 1
            ? m_object->GetFacePredictionState(face) != m_object->GetFacePredictionState(0)
            : m_object->GetFaceThroughState(face) != m_object->GetFaceThroughState(0);
        if (differs)
            return true;
    }
    return false;
}

void ZynAdvancedProperties::ToggleCheckbox(int kind, Qt::CheckState state)
{
    // The face updates reach the inventory, which may load another object here.
    ZynObject* object = m_object;
    if (!object || state == Qt::PartiallyChecked)
        return;
    const int value = state == Qt::Checked ? 1 : 0;
    for (int face = 0; face < object->GetFaceCount(); ++face) {
        if (kind == 1)
            object->SetFacePredictionState(face, value, object->GetFacePredictionOffset(face), true, true);
        else if (kind == 2)
            object->SetFaceThroughState(face, value, true, nullptr);
    }
}

void ZynAdvancedProperties::RenameShownObject(const QString& oldName, const QString& newName)
{
    Q_UNUSED(oldName)
    m_shownName = newName;
}

void ZynAdvancedProperties::OnLayerWillBeRemoved(const QString& layerName)
{
    if (m_object && m_object->GetLayer()
        && QString::fromStdString(m_object->GetLayer()->GetName()) == layerName)
        Reset();
}
