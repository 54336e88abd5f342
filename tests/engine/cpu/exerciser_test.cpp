// The instruction exercisers: every group of instructions over many operand
// and flag combinations, each compared with an expected checksum.
#include "tests/engine/cpu/cpudata.h"
#include "tests/tools/cpmrunner.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace kestrel::testing;

namespace {

// The skip macro returns without a value, so this helper has to be void.
void expectgroupsok(const std::string &name, int groups)
{
    const auto path = cputestprogram(name);
    KESTREL_REQUIRE_CPU_PROGRAM(path);
    static kestrel::machine m;
    loadcpm(m, readbinaryfile(path.string()));
    const std::string output = runcpm(m).output;

    std::istringstream lines(output);
    int ok = 0;
    for (std::string line; std::getline(lines, line);) {
        // The carriage return must go first, or the "  OK" ending would not match.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
        // The size test keeps the position from going below zero on short lines.
        if (line.size() >= 4 && line.compare(line.size() - 4, 4, "  OK") == 0)
            ++ok;
    }
    // An exact count also catches a run that ends early, with groups missing but no ERROR line
    // printed.
    EXPECT_EQ(ok, groups) << output;
    EXPECT_NE(output.find("8085 instruction exerciser"), std::string::npos) << output;
    EXPECT_NE(output.find("Tests complete"), std::string::npos) << output;
}

} // namespace

TEST(Exerciser, DocumentedBehaviour) { expectgroupsok("8085EXER-INDEP.COM", 24); }

TEST(Exerciser, SystemRules) { expectgroupsok("8085EXER-RULES.COM", 25); }
