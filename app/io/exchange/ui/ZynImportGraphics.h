// Stand-in: the constructor and the members the main window uses, until
// the real ZynImportGraphics replaces this file.
#pragma once

#include <QDialog>
#include <QString>

class ZynImportGraphics : public QDialog
{
    Q_OBJECT
public:
    explicit ZynImportGraphics(QWidget* parent = nullptr);

    // The drawing to import and whether it is a SketchUp model (else DXF).
    void SetDrawingPath(const QString& path) { m_drawingPath = path; }
    QString GetDrawingPath() const { return m_drawingPath; }
    void SetSketchUpMode(bool sketchUp) { m_sketchUp = sketchUp; }
    bool IsSketchUpMode() const { return m_sketchUp; }

signals:
    void ImportClicked(QString path, bool first, bool second, bool third);

private:
    QString m_drawingPath;
    bool m_sketchUp = false;
};
