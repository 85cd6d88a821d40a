#pragma once

#include "core/context/appcontext.h"
#include "core/app/recordingrunhost.h"
#include "core/modelcfg/modelsession.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"
#include "core/transfer/pagetransfer.h"
#include "core/unit/faultinjectingunit.h"
#include "core/unit/simulatedcamcorder.h"

#include "support/fakeclock.h"
#include "support/scriptedmessageservice.h"
#include "support/temphome.h"

#include <gtest/gtest.h>

namespace tavrel::test {

/// The data screen's state over the simulated camcorder, without a screen: model KQZ with
/// the pages 0, 1, A and sub page 17, the write-enable byte 1:10:55 and the sub page switch
/// at F:F0, in the destination folder Model/KQZ/NTSC/J of a temporary home, the unit open
/// behind the fault wrapper and the grids filled by a READ of all pages.
struct SimulatedKqz {
    static constexpr const char *setting =
        "Version=3.1\r\nNo1,KQZ\r\nNo2,00.01\r\n00:00-FF\r\n01:00-FF\r\nNo3,0A.17\r\n"
        "0A:00-FF\r\n17:00-FF\r\nNo4,1\r\n1:10:55\r\nNo5,0F,F0,01:00\r\nNo10,..\r\n";

    SimulatedKqz()
    {
        home.write(QStringLiteral("Model/KQZ/NTSC/J/KQZ-J.cfg"), setting);
        openKqz(home, context, tabs, unit, faults, clock);
        EXPECT_EQ(transfer.readCommand(TransferScope::AllPages, {}), CommandOutcome::Done);
    }

    /// Selects KQZ/NTSC/J of home (its setting file already there) as the data screen does:
    /// the model session loaded, the grids on its tabs, the camcorder following the selection
    /// and open behind faults, the clock at a fixed time.
    static void openKqz(const TempHome &home, AppContext &context, PageTabs &tabs,
                        SimulatedCamcorder &unit, FaultInjectingUnit &faults, FakeClock &clock)
    {
        CurrentSelection &sel = context.selection;
        sel.ModelName = QStringLiteral("KQZ");
        sel.Destination = QStringLiteral("J");
        sel.PortAddress = QStringLiteral("378");
        sel.Language = 2;
        sel.DestinationFolder = home.file(QStringLiteral("Model/KQZ/NTSC/J"));
        sel.SettingFilePath = sel.DestinationFolder + QStringLiteral("/KQZ-J.cfg");
        EXPECT_TRUE(context.modelSession.load(sel.SettingFilePath).ok());
        tabs.setTabPages(context.modelSession.tabPageTexts());
        unit.setSelection(&sel);
        unit.setModelSession(&context.modelSession);
        EXPECT_EQ(faults.Vorn_Open(0x378), 0);
        clock.set(QDateTime(QDate(2026, 12, 13), QTime(18, 15, 0)));
    }

    TempHome home;
    ScriptedMessageService messages;
    FakeClock clock;
    SimulatedCamcorder unit;
    FaultInjectingUnit faults{unit, clock};
    AppContext context{messages, clock, faults, home.path()};
    PageStore store;
    PageTabs tabs;
    RecordingRunHost view{clock};
    PageTransfer transfer{context.camcorder(), store, tabs, view};
};

} // namespace tavrel::test
