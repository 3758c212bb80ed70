// Stand-in: the constructor and the members the main window uses, until
// the real ZynLayerManagement replaces this file.
#pragma once

#include <QMainWindow>

#include <string>

class ZynLayerManagement : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynLayerManagement(QWidget* parent = nullptr);

signals:
    void RenderObject(bool render);
    void SynchInventory();
    void ClearPredictionOnLayerChange(std::string layer);
};
