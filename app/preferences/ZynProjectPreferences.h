// Stand-in: the constructor and the members the main window uses, until
// the real ZynProjectPreferences replaces this file.
#pragma once

#include <QDialog>

class ZynProjectPreferences : public QDialog
{
    Q_OBJECT
public:
    explicit ZynProjectPreferences(QWidget* parent = nullptr);
    // The measurement-view choices back to their defaults (stand-in: nothing).
    void ResetMeasurementViewDefaults() { }

signals:
    void ecVoltageChanged(int index);
    void ZaxisLimitValueChanged(double minimum, double maximum);
    void measurementViewColorSchemeUpdated();
};
