// One curve of a trace: a value series y over x (frequencies in Hz or times
// in ms), held in implicitly shared float series.
#pragma once

#include <QVector>

struct ZynTraceCurve
{
    QVector<float> x;
    QVector<float> y;

    QVector<float> GetX() const { return x; }
    QVector<float> GetY() const { return y; }
    void SetX(const QVector<float>& values) { x = values; }
    // An empty series empties y.
    void SetY(const QVector<float>& values) { y = values; }
    // Empties both series.
    void Clear()
    {
        x.clear();
        y.clear();
    }
};
