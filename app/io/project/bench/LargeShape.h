// Large valid shapes for the open benchmarks, written as the program writes
// a modified object's shape file (BRepTools, with its triangulation).
#pragma once

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pnt.hxx>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace LargeShape {

// A terrain of 2 x n x n planar triangles in one shell, its vertices and
// edges shared as a modelled surface shares them, meshed as the model view
// meshes it.
inline TopoDS_Shape Terrain(int n)
{
    std::vector<TopoDS_Vertex> vertices;
    vertices.reserve(size_t(n + 1) * size_t(n + 1));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            vertices.push_back(BRepBuilderAPI_MakeVertex(
                gp_Pnt(i * 0.5, j * 0.5, 0.8 * std::sin(i * 0.11) * std::cos(j * 0.07))));
    std::map<std::pair<int, int>, TopoDS_Edge> edges;
    const auto edge = [&](int a, int b) {
        const std::pair<int, int> key(std::min(a, b), std::max(a, b));
        auto found = edges.find(key);
        if (found != edges.end())
            return a < b ? found->second : TopoDS::Edge(found->second.Reversed());
        const TopoDS_Edge made
            = BRepBuilderAPI_MakeEdge(vertices[size_t(key.first)], vertices[size_t(key.second)]);
        edges.emplace(key, made);
        return a < b ? made : TopoDS::Edge(made.Reversed());
    };
    const auto index = [n](int i, int j) { return j * (n + 1) + i; };
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    const auto triangle = [&](int a, int b, int c) {
        BRepBuilderAPI_MakeWire wire(edge(a, b), edge(b, c), edge(c, a));
        builder.Add(shell, BRepBuilderAPI_MakeFace(wire.Wire(), Standard_True).Face());
    };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            triangle(index(i, j), index(i + 1, j), index(i + 1, j + 1));
            triangle(index(i, j), index(i + 1, j + 1), index(i, j + 1));
        }
    }
    BRepMesh_IncrementalMesh(shell, 0.05);
    return shell;
}

// One sphere meshed finely: the text is mostly its triangulation.
inline TopoDS_Shape MeshedSphere(double deflection)
{
    TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(10.0).Shape();
    BRepMesh_IncrementalMesh(sphere, deflection);
    return sphere;
}

inline bool Write(const TopoDS_Shape& shape, const std::string& path)
{
    return BRepTools::Write(shape, path.c_str());
}

} // namespace LargeShape
