// Stand-in: the constructor and the members the main window uses, until
// the real ZynLicenseAgreement replaces this file.
#pragma once

#include <QWidget>

class ZynLicenseAgreement : public QWidget
{
    Q_OBJECT
public:
    explicit ZynLicenseAgreement(QWidget* parent = nullptr);
};
