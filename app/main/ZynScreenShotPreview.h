// Stand-in: the constructor and the members the main window uses, until
// the real ZynScreenShotPreview replaces this file.
#pragma once

#include "common/ZynCommonTypes.h"
#include "view3d/ZynImageExport.h"

#include <QList>
#include <QWidget>

class ZynScreenShotPreview : public QWidget
{
    Q_OBJECT
public:
    explicit ZynScreenShotPreview(QWidget* parent = nullptr);

    // The viewport numbers (1 to 4) combined for the model view.
    QList<int> GetSelectionList() const { return m_selection; }
    void SetSelectionList(const QList<int>& selection) { m_selection = selection; }
    // 1 US Letter, 2 DIN A4.
    int GetPaperSize() const { return m_paperSize; }
    void SetPaperSize(int paper) { m_paperSize = paper; }

signals:
    void SaveScreenshot(QString path, ZYN_IMAGE_TYPES type, ZynScreenShotContents contents,
        bool exportPressureMap, QString fileName, bool includeWatermark, ZynExportResolution resolution);

private:
    QList<int> m_selection { 1 };
    int m_paperSize = ZYN_PAPER_LETTER;
};
