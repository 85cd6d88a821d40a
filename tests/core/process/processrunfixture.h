#pragma once

#include "core/app/currentselection.h"
#include "core/modelcfg/modelsession.h"
#include "core/process/processrun.h"
#include "core/unit/currentcamcorder.h"
#include "core/unit/faultinjectingunit.h"
#include "core/unit/simulatedcamcorder.h"

#include "processtesthost.h"
#include "support/fakeclock.h"
#include "support/temphome.h"

#include <gtest/gtest.h>

namespace tavrel::test {

/// The demo models' write-enable bytes and the byte the tests write and judge.
constexpr int WePage = 0;
constexpr int WeF0 = 0xF0;
constexpr int WeF1 = 0xF1;
constexpr int TestPage = 1;
constexpr int TestAddress = 0x30;
constexpr int TestByteBefore = 0x11;

/// A model whose write-enable list is 0:F0 = 5A and 0:F1 = A5, as the demo models', on the
/// simulated camcorder behind the fault wrapper at port 378, English, the write-enable
/// bytes at 00 and the test byte 1:30 at 11.
struct ProcessRunFixture {
    static constexpr const char *setting =
        "Version=3.1\r\nNo1,PRC\r\nNo2,00.01\r\n00:00-FF\r\n01:00-FF\r\nNo3,0A.17\r\n"
        "0A:00-FF\r\n17:00-FF\r\nNo4,2\r\n0:F0:5A\r\n0:F1:A5\r\nNo5,0F,F0,01:00\r\n"
        "No10,..\r\n";

    ProcessRunFixture()
    {
        home.write(QStringLiteral("Model/PRC/PRC.cfg"), setting);
        selection.ModelName = QStringLiteral("PRC");
        selection.PortAddress = QStringLiteral("378");
        selection.Language = 2;
        selection.SettingFilePath = home.file(QStringLiteral("Model/PRC/PRC.cfg"));
        EXPECT_TRUE(session.load(selection.SettingFilePath).ok()) << session.error().toStdString();
        sim.setSelection(&selection);
        sim.setModelSession(&session);
        // The first open loads the model's camcorder: the bytes are set after it.
        EXPECT_EQ(sim.Vorn_Open(0x378), 0);
        sim.setByte(WePage, WeF0, 0x00);
        sim.setByte(WePage, WeF1, 0x00);
        sim.setByte(TestPage, TestAddress, TestByteBefore);
    }

    CurrentCamcorder camcorder() { return {faults, selection, session, readRetry}; }

    ProcessResult run(const QList<ProcessStep> &steps)
    {
        ProcessRun r(steps, camcorder(), host);
        return r.run();
    }

    bool writeEnabled() const
    {
        return sim.byteAt(WePage, WeF0) != 0 || sim.byteAt(WePage, WeF1) != 0;
    }

    TempHome home;
    CurrentSelection selection;
    ModelSession session;
    bool readRetry = false;
    FakeClock clock;
    SimulatedCamcorder sim;
    FaultInjectingUnit faults{sim, clock};
    ProcessTestHost host{clock};
};

} // namespace tavrel::test
