/*
 * Maps an object type to its dimension rows and its picture, and forwards three small requests to
 * the project manager, the insert page support and the message handler. A row carries a getter and
 * a setter of the properties record, so callers can read and write a dimension without their own
 * switch. Both switches handle the same six types and must be kept in step.
 */
#include "dialogs/loudspeakers/advanced/ZynAdvancedPropertiesSupport.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "dialogs/loudspeakers/insert/ZynInsertPageSupport.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynPrimitiveProperties.h"

namespace ZynAdvancedPropertiesSupport {

QList<DimensionRow> DimensionRowsOf(int type)
{
    using P = ZynPrimitiveProperties;
    const DimensionRow width { 1, "W", &P::GetWidth, &P::SetWidth, "WidthSpinBox" };
    const DimensionRow height { 2, "H", &P::GetHeight, &P::SetHeight, "heightSpinBox" };
    const DimensionRow depth { 3, "D", &P::GetDepth, &P::SetDepth, "depthSpinBox" };
    switch (type) {
    case ZYN_CUBOID:
        return { width, height, depth };
    case ZYN_CYLINDER:
        // Row numbers may have gaps: a cylinder uses rows 2 and 4, so callers must go by `row`,
        // not by list index.
        return { height, { 4, "R", &P::GetRadius, &P::SetRadius, "radiusSpinBox" } };
    case ZYN_RECTANGLE:
        return { width, depth };
    case ZYN_HALF_OCTAGON:
        return { width, height };
    case ZYN_TRAPEZOID:
        return { { 1, "W1", &P::GetWidth, &P::SetWidth, "WidthSpinBox" }, height, depth,
            { 4, "W2", &P::GetRearWidth, &P::SetRearWidth, "rearWidthSpinBox" } };
    case ZYN_ELLIPSE:
        // Row 3 holds the width here, although it holds the depth for a cuboid; the row number
        // alone doesn't tell which record field is meant.
        return { { 3, "D1", &P::GetWidth, &P::SetWidth, "segmentLenSpinBox" },
            { 4, "D2", &P::GetDepth, &P::SetDepth, "totalAngleSpinBox" } };
    default:
        return {};
    }
}

QString ImageOf(int type)
{
    switch (type) {
    case ZYN_CUBOID:
        return QStringLiteral(":/Images/3D Properties/box.png");
    case ZYN_CYLINDER:
        return QStringLiteral(":/Images/3D Properties/cylinder.png");
    case ZYN_RECTANGLE:
        return QStringLiteral(":/Images/2D properties/rectangle.png");
    case ZYN_HALF_OCTAGON:
        return QStringLiteral(":/Images/3D Properties/half_octagon.png");
    case ZYN_TRAPEZOID:
        return QStringLiteral(":/Images/3D Properties/trapezoid.png");
    case ZYN_ELLIPSE:
        return QStringLiteral(":/Images/2D properties/elipse.png");
    default:
        return {};
    }
}

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

double MetresToDisplay()
{
    return ZynInsertPageSupport::MetresToDisplay();
}

void ShowWarning(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, QString(), -1);
}

} // namespace ZynAdvancedPropertiesSupport
