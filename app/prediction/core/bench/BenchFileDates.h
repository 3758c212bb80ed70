// Dates a benchmark's freshly written data files back, so that the directivity
// cache treats them as it treats a user's installed files: a file modified
// within the last seconds is read again by every run (its size and time may
// still change within the file system's clock tick), which would time reads
// that no user's later Predict makes.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

inline void DateBenchmarkFilesBack(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_time_type then = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored))
            fs::last_write_time(it->path(), then, ignored);
    }
}
