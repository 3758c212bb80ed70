// Stand-in: the constructor and the members the main window uses, until
// the real ZynGroundPlanePrediction replaces this file.
#pragma once

#include <QDialog>

class ZynGroundPlanePrediction : public QDialog
{
    Q_OBJECT
public:
    explicit ZynGroundPlanePrediction(QWidget* parent = nullptr);
    void RemoveGroundPlanes() { }

signals:
    void GroundPlanePredictBtnClicked();
    void clearPrediction();
    void predictButtonNameUpdate();
};
