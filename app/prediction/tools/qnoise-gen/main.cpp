// zyn-qnoise-gen FILE: writes the Q-Noise excitation signal to FILE.
#include "prediction/tools/qnoise-gen/ZynQNoiseGenerator.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char* argv[])
{
    // Exit code 2 marks a wrong argument count, so a build script can tell it from 1, a failed
    // generation or write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: zyn-qnoise-gen FILE\n");
        return 2;
    }
    try {
        std::string error;
        // A limiter failure arrives as an exception, file errors through `error`.
        if (!ZynQNoise::WriteQNoiseFile(ZynQNoise::GenerateQNoise(), argv[1], error)) {
            std::fprintf(stderr, "zyn-qnoise-gen: %s\n", error.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zyn-qnoise-gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
