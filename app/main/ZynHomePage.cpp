#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"

#include <QLabel>

ZynHomePage::ZynHomePage(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynHomePage"));
    setWindowTitle(QStringLiteral("Tarvek 3D"));
    auto* placeholder = new QLabel(QStringLiteral("Tarvek 3D"), this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynHomePage::ZynHomePage End"));
}

ZynHomePage::~ZynHomePage() = default;
