// Small DXF drawings written by the tests themselves, pair by pair.
#pragma once

#include "common/ZynMessageHandler.h"
#include "io/exchange/dxf/ZynDxfRecords.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

#include <vector>

namespace DxfTestFiles {

// Records the messages shown through the facade while it lives.
class Messages : public ZynMessageHandlerImpl
{
public:
    // Registers this object as the handler; the destructor then sets null, not the handler from
    // before, so the lifetimes of two of these should not overlap.
    Messages() { ZynMessageHandler::initialize(this); }
    ~Messages() override { ZynMessageHandler::initialize(nullptr); }
    void ShowMessage(
        int, ZynMessageType type, const QString& text, const QString& title, int timeout) override
    {
        shown.push_back({ type, text, title, timeout });
    }
    // Every question is answered with No, so a test runs on without a user.
    ZynMessageResponse GetReply() const override { return ZYN_RESPONSE_NO; }

    struct Message
    {
        ZynMessageType type;
        QString text;
        QString title;
        int timeout;
    };
    // In the order shown, oldest first.
    std::vector<Message> shown;
};

// Group-code / value pairs of a drawing.
class Dxf
{
public:
    Dxf& Pair(int code, const QByteArray& value)
    {
        m_text += QByteArray::number(code) + "\n" + value + "\n";
        return *this;
    }
    // Integers come here too: colour 7 is written as "7". 17 significant digits bring a double
    // back unchanged when read.
    Dxf& Pair(int code, double value) { return Pair(code, QByteArray::number(value, 'g', 17)); }
    // Appended as it stands: the text needs its own line ends, and an odd number of lines shifts
    // every later code and value.
    Dxf& Raw(const QByteArray& text)
    {
        m_text += text;
        return *this;
    }
    Dxf& Layer(const QByteArray& name, int colour)
    {
        return Pair(0, "LAYER").Pair(2, name).Pair(70, 0).Pair(62, colour);
    }
    Dxf& Line(const QByteArray& layer, double x1, double y1, double x2, double y2, int colour = 256)
    {
        Pair(0, "LINE").Pair(8, layer);
        // 256 (BYLAYER) is what ZynDxfAttributes starts with, so the pair is left out.
        if (colour != 256)
            Pair(62, colour);
        return Pair(10, x1).Pair(20, y1).Pair(30, 0.0).Pair(11, x2).Pair(21, y2).Pair(31, 0.0);
    }
    Dxf& Arc(const QByteArray& layer, double r, double start, double end)
    {
        // The extrusion is written out because ZynDxfArcData, unlike the circle, starts with a
        // zero one.
        return Pair(0, "ARC")
            .Pair(8, layer)
            .Pair(10, 0.0)
            .Pair(20, 0.0)
            .Pair(30, 0.0)
            .Pair(40, r)
            .Pair(50, start)
            .Pair(51, end)
            .Pair(210, 0.0)
            .Pair(220, 0.0)
            .Pair(230, 1.0);
    }
    Dxf& Face(const QByteArray& layer)
    {
        Pair(0, "3DFACE").Pair(8, layer);
        // Corners 0 to 3 are (0,0), (1,0), (0,1), (1,1); corner 2, for example, uses codes 12, 22
        // and 32.
        for (int c = 0; c < 4; ++c)
            Pair(10 + c, double(c & 1)).Pair(20 + c, double(c >> 1)).Pair(30 + c, 0.0);
        return *this;
    }
    // Ends the entities and the file.
    QByteArray End() const { return m_text + "0\nENDSEC\n0\nEOF\n"; }
    // Without ENDSEC and EOF, like a drawing cut short.
    QByteArray Text() const { return m_text; }

private:
    QByteArray m_text = "0\nSECTION\n2\nENTITIES\n";
};

inline bool Write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A partial write counts as failure, as does the -1 of an error.
    return file.write(text) == text.size();
}

// The polydata of one kind of one layer, or null.
inline vtkPolyData* Kind(const ZynDxfModelData& data, const std::string& layer, const std::string& kind)
{
    auto record = data.layers.find(layer);
    if (record == data.layers.end() || !record->second)
        return nullptr;
    auto it = record->second->kinds.find(kind);
    // The model keeps ownership: the pointer is good only while its record holds the polydata.
    return it == record->second->kinds.end() ? nullptr : it->second.Get();
}

// Null counts as 0, so a missing layer or kind compares like an empty one.
inline vtkIdType Cells(vtkPolyData* data)
{
    return data ? data->GetNumberOfCells() : 0;
}

} // namespace DxfTestFiles
