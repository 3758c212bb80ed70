// Stand-in: the constructor and the members the main window uses, until
// the real ZynImportTarvekXT replaces this file.
#pragma once

#include <QDialog>
#include <QString>

class ZynImportTarvekXT : public QDialog
{
    Q_OBJECT
public:
    explicit ZynImportTarvekXT(QWidget* parent = nullptr);

    // What the open commands tell the dialog and read back from it.
    void SetDrawingExists(bool exists) { m_drawingExists = exists; }
    bool HasDrawing() const { return m_drawingExists; }
    void SetProjectUnitsText(const QString& units) { m_unitsText = units; }
    QString GetProjectUnitsText() const { return m_unitsText; }
    void SetOpenedFromWelcome(bool fromWelcome) { m_openedFromWelcome = fromWelcome; }
    bool IsOpenedFromWelcome() const { return m_openedFromWelcome; }
    void SetDrawingName(const QString& name) { m_drawingName = name; }
    QString GetDrawingName() const { return m_drawingName; }
    // The user's choice to import the archive's drawing as well.
    void SetDrawingImportChosen(bool chosen) { m_importDrawing = chosen; }
    bool IsDrawingImportChosen() const { return m_importDrawing; }

signals:
    void ImportTarvekXTClicked(QString path);
    void raiseWelcomepage();

private:
    bool m_drawingExists = false;
    bool m_openedFromWelcome = false;
    bool m_importDrawing = false;
    QString m_unitsText;
    QString m_drawingName;
};
