#include "main/ZynHomePageModifiers.h"

#include "common/ZynLogWriter.h"

ZynHomePageModifiers::ZynHomePageModifiers(Ui_ZynHomePageSideBarWidget*, ZynPropertiesTab*, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZynHomePageModifiers"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynHomePageModifiers created (stand-in)"));
}

void ZynHomePageModifiers::onExtrudeBtnClicked()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynHomePageModifiers::onExtrudeBtnClicked (stand-in)"));
}

void ZynHomePageModifiers::onTrimBtnClicked()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynHomePageModifiers::onTrimBtnClicked (stand-in)"));
}

void ZynHomePageModifiers::onOffsetBtnClicked()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynHomePageModifiers::onOffsetBtnClicked (stand-in)"));
}

void ZynHomePageModifiers::onUnionBtnClicked()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynHomePageModifiers::onUnionBtnClicked (stand-in)"));
}

void ZynHomePageModifiers::onIntersectBtnClicked()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynHomePageModifiers::onIntersectBtnClicked (stand-in)"));
}

void ZynHomePageModifiers::onSubtractBtnClicked()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynHomePageModifiers::onSubtractBtnClicked (stand-in)"));
}
