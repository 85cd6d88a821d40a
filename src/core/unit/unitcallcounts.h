#pragma once

#include <QtGlobal>

#include <array>
#include <cstddef>

namespace tavrel {

/// The routines of an interface unit, for call counts.
enum class UnitRoutine {
    Vorn_Open, Vorn_Close, SVorn_Read, SVorn_Get_Page, SVorn_Get_Address, SVorn_Get_Byte,
    SVorn_Write, SVorn_Write_Only, SVorn_Set, SVorn_Store, SVorn_Set_Data, SVorn_PWrite,
    SVorn_Page_Read, SVorn_Get_Data, SVorn_Direct_Page_Set, SVorn_Read_Address,
    SVorn_Version, NVorn_Cmd_Start, NVorn_Cmd_Stop, NVorn_Status, Count
};

/// The routine's name as the unit's library exports it ("SVorn_PWrite").
inline const char *routineName(UnitRoutine routine)
{
    static constexpr std::array<const char *, static_cast<std::size_t>(UnitRoutine::Count)>
        names{"Vorn_Open", "Vorn_Close", "SVorn_Read", "SVorn_Get_Page", "SVorn_Get_Address",
              "SVorn_Get_Byte", "SVorn_Write", "SVorn_Write_Only", "SVorn_Set", "SVorn_Store",
              "SVorn_Set_Data", "SVorn_PWrite", "SVorn_Page_Read", "SVorn_Get_Data",
              "SVorn_Direct_Page_Set", "SVorn_Read_Address", "SVorn_Version",
              "NVorn_Cmd_Start", "NVorn_Cmd_Stop", "NVorn_Status"};
    const auto i = static_cast<std::size_t>(routine);
    return i < names.size() ? names[i] : "?";
}

/// How often each routine of a unit was called: what a test or a benchmark asks of the
/// simulated camcorder (the calls that reached it) and of the fault wrapper (the calls the
/// program made, stopped by a fault or not).
class UnitCallCounts {
public:
    void count(UnitRoutine routine) { ++m_calls[index(routine)]; }
    qint64 of(UnitRoutine routine) const { return m_calls[index(routine)]; }
    void reset() { m_calls.fill(0); }

private:
    static std::size_t index(UnitRoutine routine) { return static_cast<std::size_t>(routine); }

    std::array<qint64, static_cast<std::size_t>(UnitRoutine::Count)> m_calls{};
};

} // namespace tavrel
