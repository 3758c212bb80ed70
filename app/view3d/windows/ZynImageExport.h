// Image formats of the view export and the tile layout of the composite
// page of up to four viewport pictures.
#pragma once

#include <QPoint>
#include <QSize>
#include <QVector>

enum ZYN_IMAGE_TYPES {
    ZYN_IMAGE_PNG = 0,
    ZYN_IMAGE_JPEG = 1,
    ZYN_IMAGE_EPS = 2,
    ZYN_IMAGE_NONE = 3,
    ZYN_IMAGE_PDF = 4,
    ZYN_IMAGE_SVG = 5
};

// Paper of the export frame: 1 US Letter, 2 A4; anything else none.
enum ZYN_PAPER_TYPE { ZYN_PAPER_NONE = 0, ZYN_PAPER_LETTER = 1, ZYN_PAPER_A4 = 2 };

struct ZynExportTiles
{
    QSize tile;
    QVector<QPoint> positions;
    bool keepAspect = false;
};

namespace ZynImageExport {

// The composite page of ExportViewImages.
constexpr int PageWidth = 1189;
constexpr int PageHeight = 674;

// Tiles of a page of 1-4 pictures; the aspect ratio is also kept while the
// export frame is on. Other counts give no tiles.
ZynExportTiles TileLayout(int views, bool exportFrameOn);

// Short and long side of a paper type in millimetres; false for no paper.
bool PaperSize(int paper, int& shortSide, int& longSide);

} // namespace ZynImageExport
