// The two short CPU diagnostics, run on the bare executor with a CP/M console.
#include "tests/engine/cpu/cpudata.h"
#include "tests/tools/cpmrunner.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

// std::remove only moves the kept characters forward, so erase has to cut off the leftover tail.
// The expected texts can then use a bare line feed.
std::string withoutcarriagereturns(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

std::string runprogram(const std::filesystem::path &path)
{
    // One machine serves every call, so loadcpm has to come before each runcpm.
    static machine m;
    loadcpm(m, readbinaryfile(path.string()));
    return withoutcarriagereturns(runcpm(m).output);
}

} // namespace

TEST(CpuPrograms, Tst8080ReportsOperational)
{
    const auto path = cputestprogram("TST8080.COM");
    // The skip returns from the test body, so an absent program is never read.
    KESTREL_REQUIRE_CPU_PROGRAM(path);
    EXPECT_EQ(runprogram(path), "MICROCOSM ASSOCIATES 8080/8085 CPU DIAGNOSTIC\n VERSION 1.0  (C) 1980\n\n CPU IS OPERATIONAL");
}

TEST(CpuPrograms, Preliminary8080TestsComplete)
{
    const auto path = cputestprogram("8080PRE.COM");
    KESTREL_REQUIRE_CPU_PROGRAM(path);
    EXPECT_EQ(runprogram(path), "8080 Preliminary tests complete");
}
