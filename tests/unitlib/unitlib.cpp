// An interface unit library for the tests and benchmarks: exports the unit's routines with
// C linkage and hands every call to the unit attached with TavrelTest_Attach (a simulated
// camcorder in the loading program). Without an attached unit it behaves as a missing unit.
// Built a second time without SVorn_Version to check that the loader names what is missing.

#include "core/unit/interfaceunit.h"
#include "core/unit/tavrelunit_abi.h"

namespace {

tavrel::InterfaceUnit *g_unit = nullptr;
constexpr int16_t kNotConnected = -2;

} // namespace

extern "C" {

/// Attaches the unit every routine goes to (a tavrel::InterfaceUnit *); nullptr detaches.
TAVRELUNIT_API void TavrelTest_Attach(void *unit)
{
    g_unit = static_cast<tavrel::InterfaceUnit *>(unit);
}

int16_t Vorn_Open(int16_t port)
{
    return g_unit ? g_unit->Vorn_Open(port) : kNotConnected;
}

void Vorn_Close(void)
{
    if (g_unit)
        g_unit->Vorn_Close();
}

int16_t SVorn_Read(int16_t page, int16_t address)
{
    return g_unit ? g_unit->SVorn_Read(page, address) : kNotConnected;
}

int16_t SVorn_Get_Page(void)
{
    return g_unit ? g_unit->SVorn_Get_Page() : -1;
}

int16_t SVorn_Get_Address(void)
{
    return g_unit ? g_unit->SVorn_Get_Address() : -1;
}

int16_t SVorn_Get_Byte(void)
{
    return g_unit ? g_unit->SVorn_Get_Byte() : -1;
}

int16_t SVorn_Write(int16_t page, int16_t address, int16_t data)
{
    return g_unit ? g_unit->SVorn_Write(page, address, data) : kNotConnected;
}

int16_t SVorn_Write_Only(int16_t page, int16_t address, int16_t data)
{
    return g_unit ? g_unit->SVorn_Write_Only(page, address, data) : kNotConnected;
}

int16_t SVorn_Set(int16_t page, int16_t address, int16_t data)
{
    return g_unit ? g_unit->SVorn_Set(page, address, data) : kNotConnected;
}

int16_t SVorn_Store(void)
{
    return g_unit ? g_unit->SVorn_Store() : kNotConnected;
}

int16_t SVorn_Set_Data(int16_t page, int16_t address, int16_t data)
{
    return g_unit ? g_unit->SVorn_Set_Data(page, address, data) : kNotConnected;
}

int16_t SVorn_PWrite(int16_t page)
{
    return g_unit ? g_unit->SVorn_PWrite(page) : kNotConnected;
}

int16_t SVorn_Page_Read(int16_t page)
{
    return g_unit ? g_unit->SVorn_Page_Read(page) : kNotConnected;
}

int16_t SVorn_Get_Data(int16_t page, int16_t address)
{
    return g_unit ? g_unit->SVorn_Get_Data(page, address) : kNotConnected;
}

int16_t SVorn_Direct_Page_Set(int16_t page)
{
    return g_unit ? g_unit->SVorn_Direct_Page_Set(page) : kNotConnected;
}

int16_t SVorn_Read_Address(int16_t address)
{
    return g_unit ? g_unit->SVorn_Read_Address(address) : kNotConnected;
}

#ifndef TAVREL_TEST_WITHOUT_VERSION
int16_t SVorn_Version(void)
{
    return g_unit ? g_unit->SVorn_Version() : kNotConnected;
}
#endif

int16_t NVorn_Cmd_Start(int16_t command, int16_t data, int16_t a, int16_t b)
{
    return g_unit ? g_unit->NVorn_Cmd_Start(command, data, a, b) : kNotConnected;
}

int16_t NVorn_Cmd_Stop(int16_t command, int16_t data, int16_t a, int16_t b)
{
    return g_unit ? g_unit->NVorn_Cmd_Stop(command, data, a, b) : kNotConnected;
}

int16_t NVorn_Status(int16_t what)
{
    return g_unit ? g_unit->NVorn_Status(what) : kNotConnected;
}

} // extern "C"
