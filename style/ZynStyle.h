// The application style, installed on the application object at start-up.
#pragma once

#include "style/ZynStyleExport.h"

#include <QProxyStyle>

class ZYNSTYLE_EXPORT ZynStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ZynStyle();
};
