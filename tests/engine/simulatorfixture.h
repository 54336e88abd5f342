// A simulator over recording fakes, with a program loader and event-loop waits.
#pragma once

#include "engine/simulator.h"
#include "tests/support/fakefrontend.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace kestrel::testing {

class SimulatorTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    recordingdialogs dialogs;
    recordingviews views;
    std::unique_ptr<simulator> sim = std::make_unique<simulator>(dialogs, views);

    SimulatorTest() { sim->datafolder = folder.path() + '/'; }

    machinestate &state() { return sim->m.state; }

    void load(uint16_t address, std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            sim->m.memory[address++] = static_cast<uint8_t>(b);
    }

    // Runs the event loop until the condition holds (or a generous time-out).
    template <class condition>
    bool waitfor(condition done, int milliseconds = 10000)
    {
        return QTest::qWaitFor(done, milliseconds);
    }

    bool waitstopped() { return waitfor([this] { return !sim->run.simulationrunning; }); }
};

} // namespace kestrel::testing
