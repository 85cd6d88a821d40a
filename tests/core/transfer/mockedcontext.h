#pragma once

#include "core/context/appcontext.h"

#include "mockinterfaceunit.h"
#include "support/fakeclock.h"
#include "support/scriptedmessageservice.h"
#include "support/temphome.h"

#include <gmock/gmock.h>

namespace tavrel::test {

/// A program context whose messages are scripted, whose clock is fake and whose camcorder
/// calls go to a mock unit that answers 0 unless a test scripts it. Fixtures derive from it
/// to use the members by name.
struct MockedContext {
    ScriptedMessageService messages;
    FakeClock clock;
    ::testing::NiceMock<MockInterfaceUnit> unit;
    /// The context's own home: empty, so nothing of the user's home is read.
    TempHome contextHome;
    AppContext context{messages, clock, unit, contextHome.path()};
};

} // namespace tavrel::test
