// Stand-in: the constructor and the members the main window uses, until
// the real ZynProcessorSettings replaces this file.
#pragma once

#include <QMainWindow>

class ZynProcessorSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynProcessorSettings(QWidget* parent = nullptr);
    void AddProcessor(const QString& name, bool last)
    {
        Q_UNUSED(name)
        Q_UNUSED(last)
    }
    void RefreshCurrentProcessor() { }
    void RemoveProcessor(const QString& name) { Q_UNUSED(name) }
    bool SelectProcessor(const QString& name)
    {
        Q_UNUSED(name)
        return false;
    }
    void ClickOutputButton(int index) { Q_UNUSED(index) }
    int GetSelectedOutputIndex() const { return 0; }
    void UpdateAtmosphericCorrection(int output) { Q_UNUSED(output) }
};
