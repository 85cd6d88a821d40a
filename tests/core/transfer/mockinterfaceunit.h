/*
 * Gives tests a gMock InterfaceUnit: every routine the transfer code calls is overridden by a mock
 * method. A test answers a call with ON_CALL and checks it with EXPECT_CALL, and a NiceMock
 * wrapper lets the other calls pass quietly. All arguments are std::int16_t, so matchers compare
 * against 16-bit values.
 */
#pragma once

#include "core/unit/interfaceunit.h"

#include <gmock/gmock.h>

namespace tavrel::test {

/// An interface unit whose calls a test scripts and checks.
class MockInterfaceUnit : public InterfaceUnit {
public:
    MOCK_METHOD(VornResult, Vorn_Open, (std::int16_t), (override));
    MOCK_METHOD(void, Vorn_Close, (), (override));
    MOCK_METHOD(VornResult, SVorn_Read, (std::int16_t, std::int16_t), (override));
    MOCK_METHOD(VornResult, SVorn_Get_Page, (), (override));
    MOCK_METHOD(VornResult, SVorn_Get_Address, (), (override));
    MOCK_METHOD(VornResult, SVorn_Get_Byte, (), (override));
    // Tests log these arguments as page, address and data, e.g. (2, 0x10, 0x55) for write-enable
    // entry 2:10:55.
    MOCK_METHOD(VornResult, SVorn_Write, (std::int16_t, std::int16_t, std::int16_t), (override));
    MOCK_METHOD(VornResult, SVorn_Write_Only, (std::int16_t, std::int16_t, std::int16_t),
                (override));
    MOCK_METHOD(VornResult, SVorn_Set, (std::int16_t, std::int16_t, std::int16_t), (override));
    MOCK_METHOD(VornResult, SVorn_Store, (), (override));
    MOCK_METHOD(VornResult, SVorn_Set_Data, (std::int16_t, std::int16_t, std::int16_t),
                (override));
    // Takes a single number; for sub page 17 the tests expect 7 here.
    MOCK_METHOD(VornResult, SVorn_PWrite, (std::int16_t), (override));
    MOCK_METHOD(VornResult, SVorn_Page_Read, (std::int16_t), (override));
    // Arguments are page and address; the tests treat a negative result as no byte.
    MOCK_METHOD(VornResult, SVorn_Get_Data, (std::int16_t, std::int16_t), (override));
    MOCK_METHOD(VornResult, SVorn_Direct_Page_Set, (std::int16_t), (override));
    MOCK_METHOD(VornResult, SVorn_Read_Address, (std::int16_t), (override));
    MOCK_METHOD(VornResult, SVorn_Version, (), (override));
    MOCK_METHOD(VornResult, NVorn_Cmd_Start, (std::int16_t, std::int16_t, std::int16_t,
                                               std::int16_t), (override));
    MOCK_METHOD(VornResult, NVorn_Cmd_Stop, (std::int16_t, std::int16_t, std::int16_t,
                                              std::int16_t), (override));
    MOCK_METHOD(VornResult, NVorn_Status, (std::int16_t), (override));
};

} // namespace tavrel::test
