// Large DXF drawings written on the fly (never kept in the repository): many
// circles, arcs or lines, a mix of every curve kind, or references to one
// block (a seat: an arc and a line), spread over a few layers on a grid of
// 1.5 m cells (100,000 entities fit the 1 km that the model-space limits
// allow); or lines each on a layer of its own (as many layers as lines).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cmath>

namespace DxfLargeDrawings {

enum class Kind { Circles, Arcs, Lines, Mix, Inserts, Layers };

inline const char* NameOf(Kind kind)
{
    switch (kind) {
    case Kind::Circles:
        return "circles";
    case Kind::Arcs:
        return "arcs";
    case Kind::Lines:
        return "lines";
    case Kind::Inserts:
        return "inserts";
    case Kind::Layers:
        return "layers";
    case Kind::Mix:
        break;
    }
    return "mix";
}

constexpr int Layers = 4;

// Spans of 10 to 34 degrees: 100,000 such arcs stay within the drawing's
// arc point budget, so every one of them is drawn.
inline double ArcSpan(int i)
{
    return 10.0 + i % 25;
}

// Writes `count` entities of `kind`; false when the file cannot be written.
inline bool Write(const QString& path, Kind kind, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text;
    auto pair = [&text](int code, const QByteArray& value) {
        text += QByteArray::number(code);
        text += '\n';
        text += value;
        text += '\n';
    };
    auto number = [&pair](int code, double value) { pair(code, QByteArray::number(value, 'g', 9)); };
    auto flush = [&file, &text]() {
        const bool ok = file.write(text) == text.size();
        text.clear();
        return ok;
    };
    const int layers = kind == Kind::Layers ? count : Layers;
    pair(0, "SECTION");
    pair(2, "TABLES");
    for (int l = 0; l < layers; ++l) {
        pair(0, "LAYER");
        pair(2, "L" + QByteArray::number(l));
        pair(70, "0");
        pair(62, QByteArray::number(l % 255 + 1));
    }
    pair(0, "ENDSEC");
    if (kind == Kind::Inserts) {
        pair(0, "SECTION");
        pair(2, "BLOCKS");
        pair(0, "BLOCK");
        pair(2, "SEAT");
        pair(70, "0");
        pair(0, "ARC");
        pair(8, "L0");
        number(10, 0.0), number(20, 0.0), number(30, 0.0);
        number(40, 0.4);
        number(50, 0.0), number(51, 30.0);
        number(210, 0.0), number(220, 0.0), number(230, 1.0);
        pair(0, "LINE");
        pair(8, "L0");
        number(10, -0.4), number(20, 0.0), number(30, 0.0);
        number(11, 0.4), number(21, 0.0), number(31, 0.0);
        pair(0, "ENDBLK");
        pair(0, "ENDSEC");
    }
    pair(0, "SECTION");
    pair(2, "ENTITIES");
    const int side = int(std::ceil(std::sqrt(double(count))));
    for (int i = 0; i < count; ++i) {
        const double x = 1.5 * (i % side), y = 1.5 * (i / side);
        const double r = 0.3 + 0.1 * (i % 5);
        const QByteArray layer = "L" + QByteArray::number(i % layers);
        const Kind entity = kind == Kind::Mix ? Kind(i % 3) : kind;
        if (kind == Kind::Inserts) {
            pair(0, "INSERT");
            pair(8, layer);
            pair(2, "SEAT");
            number(10, x), number(20, y), number(30, 0.0);
            number(50, double(i % 360));
        } else if (kind == Kind::Mix && i % 7 == 6) {
            pair(0, "ELLIPSE");
            pair(8, layer);
            number(10, x), number(20, y), number(30, 0.0);
            number(11, r), number(21, 0.0), number(31, 0.0);
            number(40, 0.5);
        } else if (entity == Kind::Circles) {
            pair(0, "CIRCLE");
            pair(8, layer);
            number(10, x), number(20, y), number(30, 0.0);
            number(40, r);
        } else if (entity == Kind::Arcs) {
            const double start = (i * 37) % 360;
            pair(0, "ARC");
            pair(8, layer);
            number(10, x), number(20, y), number(30, 0.0);
            number(40, r);
            number(50, start), number(51, std::fmod(start + ArcSpan(i), 360.0));
            number(210, 0.0), number(220, 0.0), number(230, 1.0);
        } else {
            pair(0, "LINE");
            pair(8, layer);
            number(10, x), number(20, y), number(30, 0.0);
            number(11, x + r), number(21, y + 1.0), number(31, 0.0);
        }
        if (text.size() > (1 << 20) && !flush())
            return false;
    }
    pair(0, "ENDSEC");
    pair(0, "EOF");
    return flush();
}

} // namespace DxfLargeDrawings
