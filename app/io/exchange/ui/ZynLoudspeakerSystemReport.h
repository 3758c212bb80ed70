// Stand-in: the constructor and the members the main window uses, until
// the real ZynLoudspeakerSystemReport replaces this file.
#pragma once

#include <QDialog>

class ZynLoudspeakerSystemReport : public QDialog
{
    Q_OBJECT
public:
    explicit ZynLoudspeakerSystemReport(QWidget* parent = nullptr);
};
