// The machine's load average as /proc/loadavg gives it, for the benchmarks'
// printed figures (empty where there is no such file).
#pragma once

#include <cstdio>
#include <string>

inline std::string LoadAverage()
{
    std::string text;
    if (std::FILE* load = std::fopen("/proc/loadavg", "r")) {
        char line[128] = {};
        if (std::fgets(line, sizeof line, load))
            text = line;
        std::fclose(load);
    }
    text.erase(text.find_last_not_of('\n') + 1);
    return text;
}
