// Where the outside CPU test programs lie; tests skip when they are absent.
#pragma once

#include <filesystem>
#include <string>

namespace kestrel::testing {

inline std::filesystem::path cputestprogram(const std::string &name)
{
    return std::filesystem::path(KESTREL_TESTDATA_DIR) / "cpu" / name;
}

} // namespace kestrel::testing

#define KESTREL_REQUIRE_CPU_PROGRAM(path)                                                                    \
    do {                                                                                                     \
        if (!std::filesystem::exists(path))                                                                  \
            GTEST_SKIP() << "CPU test program " << (path) << " is absent; skipped";                          \
    } while (0)
