// Writes a large valid shape file as the program writes a modified object's
// shape: a terrain of many triangles (the default: 2 x 280 x 280 faces,
// about 150 MB) or one finely meshed sphere.
// Usage: make_large_shape OUT.brep [terrain N | sphere DEFLECTION]
#include "LargeShape.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.brep [terrain N | sphere DEFLECTION]\n", argv[0]);
        return 2;
    }
    const bool sphere = argc > 2 && std::strcmp(argv[2], "sphere") == 0;
    const TopoDS_Shape shape = sphere ? LargeShape::MeshedSphere(argc > 3 ? std::atof(argv[3]) : 0.0001)
                                      : LargeShape::Terrain(argc > 3 ? std::atoi(argv[3]) : 280);
    if (!LargeShape::Write(shape, argv[1])) {
        std::fprintf(stderr, "%s: not written\n", argv[1]);
        return 1;
    }
    return 0;
}
