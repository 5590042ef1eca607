// Feeds arbitrary bytes to SimulationSettings::readSettingsFile. The reader takes a path, so each
// input is written to a file of this process first.

#include "fuzzy/SimulationSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

static std::string inputPath()
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/brindle-fuzz-settings-" + std::to_string(getpid()) + ".kb";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = inputPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        __builtin_trap(); // the harness itself failed: report it instead of fuzzing nothing
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        __builtin_trap();
    std::fclose(file);

    SimulationSettings settings;
    const bool read = settings.readSettingsFile(path);
    // A file read to its end records its path; a refused one leaves it empty.
    if (read != (settings.path == path))
        __builtin_trap();
    return 0;
}
