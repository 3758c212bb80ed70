#include "dialogs/processors/ZynBeamPreview.h"

#include "common/ZynLogWriter.h"

namespace {

void trace(const char* operation)
{
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> ") + QLatin1String(operation));
    log->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- ") + QLatin1String(operation));
}

} // namespace

void ZynBeamPreview::CreatePreview(const QString&)
{
    trace("CreatePreview");
}

void ZynBeamPreview::CalculateBeamSpread(const QString&)
{
    trace("CalculateBeamSpread");
}

void ZynBeamPreview::UpdatePreviewModel()
{
    trace("UpdatePreviewModel");
}

void ZynBeamPreview::ApplyZoomToExtent()
{
    trace("ApplyZoomToExtent");
}

void ZynBeamPreview::SetBeamLineVisibility(bool)
{
    trace("SetBeamLineVisibility");
}

void ZynBeamPreview::SetCenterLineVisibility(bool)
{
    trace("SetCenterLineVisibility");
}
