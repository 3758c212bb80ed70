// Stand-in: the constructor and the members the main window uses, until
// the real ZynMeasurementViewer replaces this file.
#pragma once

#include <QMainWindow>

class ZynMeasurementViewer : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynMeasurementViewer(QWidget* parent = nullptr);
    // The processor chosen for the measurement-view prediction and its one-shot change flag.
    QString GetCurrentProcessor() const { return m_currentProcessor; }
    bool IsProcessorChanged() const { return m_processorChanged; }
    void SetProcessorChanged(bool changed) { m_processorChanged = changed; }

private:
    QString m_currentProcessor;
    bool m_processorChanged = false;
};
