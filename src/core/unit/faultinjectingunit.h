#pragma once

#include "core/unit/interfaceunit.h"
#include "core/modelcfg/modelsetting.h"
#include "core/unit/unitcallcounts.h"

#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>

namespace tavrel {

class Clock;

/// The faults a FaultInjectingUnit shows; all off by default.
struct UnitFaults {
    /// Vorn_Open fails with openError: no unit at the port.
    bool unitAbsent = false;
    VornResult openError = -2;
    /// The unit answers but the camcorder does not: camcorder calls fail with -5.
    bool camcorderOff = false;
    /// Camcorder calls that still succeed before the cable comes out (-1: it stays in). Once
    /// out, every call fails with -2, Vorn_Open included, until the cable is reconnected.
    int cablePulledAfter = -1;
    /// Camcorder calls that still succeed before one call fails with the error that call
    /// gives (callError()); the calls after it go through again. -1: none.
    int callFailsAfter = -1;
    /// Addresses (camcorder page 0..1F, address) whose reads fail with -4, writes with -3.
    QSet<int> failingAddresses;
    /// Wait before every camcorder call, through the Clock.
    int delayMs = 0;
    /// Chance (0..1) of a read or a write failing (-4 / -3), from a seeded generator so that a
    /// run can be repeated exactly.
    double readFailureRate = 0.0;
    double writeFailureRate = 0.0;
    quint32 seed = 1;

    /// True when any fault is switched on.
    bool any() const;

    /// The key of an address in failingAddresses.
    static int addressKey(int page, int address) { return page * 256 + address; }
};

/// An interface unit in front of another one (the simulated camcorder or a real unit's
/// library) that injects the faults of a broken unit, cable or camcorder: for training, and
/// for trying the error paths of the program against any unit.
///
/// Every call goes to the unit behind it unless a fault stops it first. The camcorder calls
/// (all but Vorn_Close and the buffer calls SVorn_Get_Page/Address/Byte, SVorn_Set_Data and
/// SVorn_Get_Data) wait the delay, count towards the pulled cable and fail while the unit is
/// absent or the camcorder off. A call stopped here leaves what the unit would have left: a
/// failed byte read or page selection clears the latched page, address and byte, a failed
/// page read empties that page of the buffer (through SVorn_Set_Data of the unit behind).
///
/// Failing addresses are camcorder pages: the sub page mode is followed from the mode switch
/// sent through here (SVorn_Write_Only of kSubPageWriteEnable, then SVorn_Set and SVorn_Store
/// of the switch byte): the switch's sub page value selects sub pages, its normal value the
/// normal pages (setSubPageSwitch; the default switch has 01 and 00). A byte read or write at
/// a failing address fails without reaching the unit. A page read is made whole and the
/// failing addresses are then emptied in the buffer (-4); a page write sends the page without
/// the failing addresses and then fails with -3, the rest of the page written. A store right
/// after the mode write-enable byte is a mode switch and never fails at an address.
class FaultInjectingUnit final : public InterfaceUnit {
public:
    static constexpr VornResult ErrNotConnected = -2;
    static constexpr VornResult ErrWrite = -3;
    static constexpr VornResult ErrRead = -4;
    static constexpr VornResult ErrNoAnswer = -5;
    static constexpr VornResult ErrBadPage = -8;

    /// In front of unit, which must outlive it.
    FaultInjectingUnit(InterfaceUnit &unit, Clock &clock);
    /// In front of unit, which it keeps.
    FaultInjectingUnit(std::unique_ptr<InterfaceUnit> unit, Clock &clock);
    ~FaultInjectingUnit() override;
    FaultInjectingUnit(const FaultInjectingUnit &) = delete;
    FaultInjectingUnit &operator=(const FaultInjectingUnit &) = delete;

    /// The unit behind the faults.
    InterfaceUnit &inner() const { return *m_inner; }

    VornResult Vorn_Open(std::int16_t port) override;
    void Vorn_Close() override;
    VornResult SVorn_Read(std::int16_t page, std::int16_t address) override;
    VornResult SVorn_Get_Page() override;
    VornResult SVorn_Get_Address() override;
    VornResult SVorn_Get_Byte() override;
    VornResult SVorn_Write(std::int16_t page, std::int16_t address, std::int16_t data) override;
    VornResult SVorn_Write_Only(std::int16_t page, std::int16_t address,
                                std::int16_t data) override;
    VornResult SVorn_Set(std::int16_t page, std::int16_t address, std::int16_t data) override;
    VornResult SVorn_Store() override;
    VornResult SVorn_Set_Data(std::int16_t page, std::int16_t address,
                              std::int16_t data) override;
    VornResult SVorn_PWrite(std::int16_t page) override;
    VornResult SVorn_Page_Read(std::int16_t page) override;
    VornResult SVorn_Get_Data(std::int16_t page, std::int16_t address) override;
    VornResult SVorn_Direct_Page_Set(std::int16_t page) override;
    VornResult SVorn_Read_Address(std::int16_t address) override;
    VornResult SVorn_Version() override;
    VornResult NVorn_Cmd_Start(std::int16_t command, std::int16_t data, std::int16_t a,
                               std::int16_t b) override;
    VornResult NVorn_Cmd_Stop(std::int16_t command, std::int16_t data, std::int16_t a,
                              std::int16_t b) override;
    VornResult NVorn_Status(std::int16_t what) override;
    /// The unit's own.
    QString lastProblem() const override { return m_inner->lastProblem(); }

    // ---- Control API ----

    void setFaults(const UnitFaults &faults);
    const UnitFaults &faults() const { return m_faults; }
    /// No unit at the port: Vorn_Open fails with openError and an open unit is closed.
    void setUnitAbsent(bool absent, VornResult openError = ErrNotConnected);
    void setCamcorderOn(bool on) { m_faults.camcorderOff = !on; }
    /// The cable comes out after calls more camcorder calls (0: now).
    void pullCableAfter(int calls);
    void reconnectCable();
    bool cablePulled() const { return m_cableOut; }
    /// The camcorder call after calls more camcorder calls (0: the next one) fails once with
    /// callError(); -1: none.
    void failCallAfter(int calls);
    /// The error a camcorder call gives when it fails on its own: the unit's open error for
    /// Vorn_Open, -4 for a read, -3 for a write, -5 (no answer) for the others.
    VornResult callError(UnitRoutine routine) const;
    void setFailingAddress(int page, int address, bool failing = true);
    void setCallDelayMs(int ms) { m_faults.delayMs = ms; }
    void setRandomFailures(double readRate, double writeRate, quint32 seed);
    /// The mode switch whose values tell sub page mode from normal mode.
    void setSubPageSwitch(const SubPageSwitch &sw) { m_switch = sw; }
    /// Sub page mode as followed from the switches sent through here.
    bool subPageMode() const { return m_subPageMode; }

    /// How often the program called a routine, whether a fault stopped it or not.
    qint64 callCount(UnitRoutine routine) const { return m_calls.of(routine); }
    void resetCallCounts() { m_calls.reset(); }
    /// While on, every camcorder call (those that count towards the pulled cable) is
    /// recorded in order; switching it on starts a new record.
    void recordCalls(bool on);
    const QList<UnitRoutine> &recordedCalls() const { return m_record; }

private:
    enum class Need { Unit, Camcorder };

    /// Waits, counts towards the cable and checks absence and power; nullopt when the call
    /// may go on to the unit.
    std::optional<VornResult> beginCall(UnitRoutine routine, Need need);
    bool randomFailure(double rate);
    bool addressFails(int libraryPage, int address) const;
    int camcorderPage(int libraryPage) const;
    /// Makes the latched page, address and byte read -1 until the next latching call.
    void clearLatch() { m_latchCleared = true; }
    /// Empties a page of the unit's buffer, as a failed page read leaves it.
    void emptyBufferPage(int page);

    std::unique_ptr<InterfaceUnit> m_owned;
    InterfaceUnit *m_inner;
    Clock &m_clock;

    UnitFaults m_faults;
    UnitCallCounts m_calls;
    bool m_cableOut = false;
    qint64 m_callsBeforeCable = -1; ///< camcorder calls left before the cable comes out
    qint64 m_callsBeforeFailure = -1; ///< camcorder calls left before one fails
    bool m_recording = false;
    QList<UnitRoutine> m_record;
    std::mt19937 m_random;

    /// The unit as opened through here; a fault that closed it keeps it closed until the
    /// next good Vorn_Open, whatever the unit behind it thinks.
    bool m_open = false;
    bool m_closedByFault = false;
    bool m_latchCleared = false;
    bool m_directPageLost = false;
    int m_directPage = -1;

    /// Without a switch of its own a mode switch to 01 selects sub pages, to 00 normal ones.
    SubPageSwitch m_switch{0, 0, 0x01, 0x00};
    bool m_subPageMode = false;
    bool m_switchArmed = false;
    std::optional<UnitByte> m_staged;
    bool m_stageDropped = false; ///< a store failed here: the unit still holds its byte
};

} // namespace tavrel
