// The DXF reader and geometry builder on any text. Seed besides the one of
// scripts/fuzz.sh: the faces of a mesh as the DXF export writes them, on
// layers of a table, with arcs, circles and a block reference.
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "io/exchange/dxf/ZynDxfBuilder.h"
#include "io/exchange/dxf/ZynDxfExport.h"
#include "io/exchange/dxf/ZynDxfReader.h"

#include <vtkSphereSource.h>

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <string>

#include <vtkNew.h>

namespace {
QString inputPath;

void writeSeeds()
{
    vtkNew<vtkSphereSource> sphere;
    sphere->SetThetaResolution(8);
    sphere->SetPhiResolution(6);
    sphere->Update();
    const std::string faces = ZynDxfExport::FacesText(sphere->GetOutput());
    const std::string text
        = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n6\n0\nENDSEC\n"
          "0\nSECTION\n2\nTABLES\n0\nLAYER\n2\n0\n62\n7\n0\nLAYER\n2\nWALLS\n62\n3\n0\nENDSEC\n"
          "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nSEAT\n70\n0\n0\nCIRCLE\n8\n0\n40\n0.3\n0\nENDBLK\n0\nENDSEC\n"
          "0\nSECTION\n2\nENTITIES\n"
        + faces
        + "0\nARC\n8\nWALLS\n10\n1\n20\n2\n40\n5\n50\n10\n51\n170\n0\nINSERT\n8\n0\n2\nSEAT\n10\n3\n20\n4\n"
          "0\nLINE\n8\nWALLS\n10\n0\n20\n0\n11\n10\n21\n0\n0\nENDSEC\n0\nEOF\n";
    ZynFuzz::WriteSeed("mesh.dxf", QByteArray::fromStdString(text));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_dxf");
    ZynFuzz::SeedsOnly(writeSeeds);
    inputPath = QDir::temp().filePath(QStringLiteral("fuzz.dxf"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!ZynFuzz::WriteInput(inputPath, data, size))
        return 0;
    ZynDxfModelData model;
    ZynDxfBuilder builder(&model);
    builder.SetUnitFactor(1.0);
    ZynDxfReader reader;
    reader.SetBuilder(&builder);
    reader.ReadFile(inputPath.toStdString());
    // Every entity's own polydata is made from its run of layer points.
    for (const auto& entity : builder.GetEntities()) {
        vtkPolyData* own = entity->GetPolyData();
        if (own->GetNumberOfPoints() > entity->GetPointCount())
            __builtin_trap();
    }
    return 0;
}
