#include "main/ZynLicenseAgreement.h"

#include "common/ZynLogWriter.h"

ZynLicenseAgreement::ZynLicenseAgreement(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZynLicenseAgreement"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynLicenseAgreement created (stand-in)"));
}
