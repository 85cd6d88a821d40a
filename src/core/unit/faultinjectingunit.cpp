/*
 * Wraps an InterfaceUnit, borrowed or owned, and passes every routine to it while injecting the
 * faults set in UnitFaults: a missing unit, a camcorder that is off, a cable pulled after some
 * calls, one call failing after some calls, failing addresses, a delay, and seeded random read and
 * write failures. Most routines first go through beginCall, which counts and records the call,
 * waits, and advances both countdowns before deciding on a gate failure. Then address and random
 * checks apply only to in-range calls on an open unit. It also mirrors unit state that the answers
 * depend on. It clears the latch after failed reads, follows sub page mode from the write-enable
 * latch, Set and Store, drops a byte staged for a failed Store, and loses the direct page after a
 * failed selection.
 */
#include "core/unit/faultinjectingunit.h"

#include "core/app/clock.h"

#include <QList>

namespace tavrel {

namespace {

constexpr int kPages = 16;
constexpr int kAddresses = 256;
// Returned by a Store whose staged byte an earlier injected Store failure used up.
constexpr VornResult kBadData = -7;

bool validPage(int page)
{
    return page >= 0 && page < kPages;
}

bool validAddress(int address)
{
    return address >= 0 && address < kAddresses;
}

/// A byte call the unit will take as to its arguments: only those can fail at an address.
bool validCell(int page, int address, int data)
{
    // Calls outside these ranges skip injection and go to the inner unit, so its own argument
    // errors come back unchanged.
    return validPage(page) && validAddress(address) && data >= 0 && data <= 0xFF;
}

bool isModeWriteEnable(int page, int address, int data)
{
    return page == kSubPageWriteEnable.page && address == kSubPageWriteEnable.address
        && data == kSubPageWriteEnable.value;
}

} // namespace

bool UnitFaults::any() const
{
    // The seed and openError alone count as no fault, since neither acts without another setting.
    return unitAbsent || camcorderOff || cablePulledAfter >= 0 || callFailsAfter >= 0
        || !failingAddresses.isEmpty() || delayMs > 0 || readFailureRate > 0.0 || writeFailureRate > 0.0;
}

FaultInjectingUnit::FaultInjectingUnit(InterfaceUnit &unit, Clock &clock)
    : m_inner(&unit), m_clock(clock), m_random(m_faults.seed)
{
}

FaultInjectingUnit::FaultInjectingUnit(std::unique_ptr<InterfaceUnit> unit, Clock &clock)
    : m_owned(std::move(unit)), m_inner(m_owned.get()), m_clock(clock),
      m_random(m_faults.seed)
{
}

FaultInjectingUnit::~FaultInjectingUnit() = default;

// ---- the gate every camcorder call passes ----

std::optional<VornResult> FaultInjectingUnit::beginCall(UnitRoutine routine, Need need)
{
    // Counting, recording and the delay happen on every gated call, including ones that then fail.
    m_calls.count(routine);
    if (m_recording)
        m_record.append(routine);
    if (m_faults.delayMs > 0)
        m_clock.sleepMs(m_faults.delayMs);
    // With cablePulledAfter 2 the counter goes 2→1→0 on two passing calls; the third call sets
    // m_cableOut, and every call after it fails until the cable is set again.
    if (!m_cableOut && m_callsBeforeCable >= 0) {
        if (m_callsBeforeCable == 0)
            m_cableOut = true;
        else
            --m_callsBeforeCable;
    }
    bool failsNow = false;
    // With callFailsAfter 1 the first call takes the counter to 0 and passes, and the second fails
    // and takes it to -1. Exactly one call fails, and the setting is cleared.
    if (m_callsBeforeFailure >= 0) {
        failsNow = m_callsBeforeFailure == 0;
        --m_callsBeforeFailure;
        if (failsNow)
            m_faults.callFailsAfter = -1;
    }
    // Both countdowns have already moved, so a call failing for the cable still uses up the
    // one-call failure's turn.
    if (m_cableOut)
        return ErrNotConnected;
    // After a fault closed the unit, only Vorn_Open gets past until it succeeds.
    if (routine != UnitRoutine::Vorn_Open && m_closedByFault)
        return ErrNotConnected;
    // A closed unit answers for itself: it is not connected, whatever the camcorder does.
    if (need == Need::Camcorder && m_faults.camcorderOff && m_open)
        return ErrNoAnswer;
    // The one-call failure ranks below a pulled cable and an absent camcorder, whose errors are
    // returned instead.
    if (failsNow)
        return callError(routine);
    return std::nullopt;
}

bool FaultInjectingUnit::randomFailure(double rate)
{
    if (rate <= 0.0)
        return false;
    // Compared on the raw 32-bit draw so that a seed gives the same run everywhere.
    const double draw = static_cast<double>(m_random()) / 4294967296.0;
    return draw < rate;
}

int FaultInjectingUnit::camcorderPage(int libraryPage) const
{
    // Failing addresses are kept by camcorder page: library page 2 in sub page mode is 0x12.
    return m_subPageMode ? libraryPage + 0x10 : libraryPage;
}

bool FaultInjectingUnit::addressFails(int libraryPage, int address) const
{
    // contains() is reached only when some address is set, so an empty set costs no lookup.
    return !m_faults.failingAddresses.isEmpty()
        && m_faults.failingAddresses.contains(
            UnitFaults::addressKey(camcorderPage(libraryPage), address));
}

void FaultInjectingUnit::emptyBufferPage(int page)
{
    // Sets all 256 cells of the page to -1, the value the page routines here use for a cell that
    // holds no data.
    for (int address = 0; address < kAddresses; ++address)
        m_inner->SVorn_Set_Data(static_cast<std::int16_t>(page),
                                static_cast<std::int16_t>(address), -1);
}

// ---- routines ----

VornResult FaultInjectingUnit::Vorn_Open(std::int16_t port)
{
    std::optional<VornResult> failed = beginCall(UnitRoutine::Vorn_Open, Need::Unit);
    // Checked after beginCall, so an absent unit still counts the call and moves the countdowns;
    // it answers with openError.
    if (!failed && m_faults.unitAbsent)
        failed = m_faults.openError;
    if (failed) {
        m_open = false;
        // Every other routine then fails as not connected until an open gets through.
        m_closedByFault = true;
        return *failed;
    }
    const VornResult result = m_inner->Vorn_Open(port);
    m_open = result == 0;
    // The fault flag is cleared even when the inner open fails; m_open is set only on 0.
    m_closedByFault = false;
    return result;
}

void FaultInjectingUnit::Vorn_Close()
{
    // Close passes no gate: it never fails, never waits, and moves no countdown. It leaves
    // m_closedByFault as it is.
    m_calls.count(UnitRoutine::Vorn_Close);
    m_open = false;
    m_inner->Vorn_Close();
}

VornResult FaultInjectingUnit::SVorn_Read(std::int16_t page, std::int16_t address)
{
    if (const auto failed = beginCall(UnitRoutine::SVorn_Read, Need::Camcorder)) {
        clearLatch();
        return *failed;
    }
    // A failing address is checked first, so a random draw is used only for cells not marked
    // failing; this keeps a seed's sequence tied to the same calls.
    if (m_open && validPage(page) && validAddress(address)
        && (addressFails(page, address) || randomFailure(m_faults.readFailureRate))) {
        clearLatch();
        return ErrRead;
    }
    m_latchCleared = false; // the unit latches every read, failed or not
    return m_inner->SVorn_Read(page, address);
}

VornResult FaultInjectingUnit::SVorn_Get_Page()
{
    m_calls.count(UnitRoutine::SVorn_Get_Page);
    const VornResult result = m_inner->SVorn_Get_Page();
    // The inner routine is still called and counted; -1 replaces its answer while m_latchCleared
    // is set, until a read or a page selection gets through.
    return m_latchCleared ? VornResult(-1) : result;
}

VornResult FaultInjectingUnit::SVorn_Get_Address()
{
    m_calls.count(UnitRoutine::SVorn_Get_Address);
    const VornResult result = m_inner->SVorn_Get_Address();
    return m_latchCleared ? VornResult(-1) : result;
}

VornResult FaultInjectingUnit::SVorn_Get_Byte()
{
    m_calls.count(UnitRoutine::SVorn_Get_Byte);
    const VornResult result = m_inner->SVorn_Get_Byte();
    return m_latchCleared ? VornResult(-1) : result;
}

VornResult FaultInjectingUnit::SVorn_Write(std::int16_t page, std::int16_t address,
                                           std::int16_t data)
{
    if (const auto failed = beginCall(UnitRoutine::SVorn_Write, Need::Camcorder))
        return *failed;
    // Data must also lie in 0..0xFF for a write to fail by address or chance.
    if (m_open && validCell(page, address, data)
        && (addressFails(page, address) || randomFailure(m_faults.writeFailureRate)))
        return ErrWrite;
    return m_inner->SVorn_Write(page, address, data);
}

VornResult FaultInjectingUnit::SVorn_Write_Only(std::int16_t page, std::int16_t address,
                                                std::int16_t data)
{
    if (const auto failed = beginCall(UnitRoutine::SVorn_Write_Only, Need::Camcorder))
        return *failed;
    // The write-enable latch is never failed by address or chance. A success arms the next Store
    // as a mode switch.
    if (isModeWriteEnable(page, address, data)) {
        // A latch of the camcorder, not memory: it cannot fail at an address.
        const VornResult result = m_inner->SVorn_Write_Only(page, address, data);
        if (result == 0)
            m_switchArmed = true;
        return result;
    }
    if (m_open && validCell(page, address, data)
        && (addressFails(page, address) || randomFailure(m_faults.writeFailureRate)))
        return ErrWrite;
    return m_inner->SVorn_Write_Only(page, address, data);
}

VornResult FaultInjectingUnit::SVorn_Set(std::int16_t page, std::int16_t address,
                                         std::int16_t data)
{
    if (const auto failed = beginCall(UnitRoutine::SVorn_Set, Need::Camcorder))
        return *failed;
    const VornResult result = m_inner->SVorn_Set(page, address, data);
    // Only a stage the inner unit took is kept, and a new stage ends the dropped state.
    if (result == 0) {
        m_staged = UnitByte{page, address, data};
        m_stageDropped = false;
    }
    return result;
}

VornResult FaultInjectingUnit::SVorn_Store()
{
    if (const auto failed = beginCall(UnitRoutine::SVorn_Store, Need::Camcorder))
        return *failed;
    // The armed latch and the staged byte are used by any Store past the gate, whether it succeeds
    // or fails. A gate failure returns before this point and leaves both in place.
    const bool modeSwitch = m_switchArmed;
    m_switchArmed = false;
    const std::optional<UnitByte> staged = m_staged;
    m_staged.reset();
    // For example, Set then a Store failing with ErrWrite, then another Store without a new Set,
    // gives kBadData.
    if (m_open && !staged && m_stageDropped)
        return kBadData; // the byte of a store failed here is used up, as the unit's would be
    // A mode-switch Store is never failed by address or chance.
    if (m_open && staged && !modeSwitch
        && (addressFails(staged->page, staged->address)
            || randomFailure(m_faults.writeFailureRate))) {
        m_stageDropped = true;
        return ErrWrite;
    }
    m_stageDropped = false;
    const VornResult result = m_inner->SVorn_Store();
    // Sub page mode changes only when an armed Store of a staged byte succeeds and that byte
    // equals one of m_switch's two values. Any other value leaves the mode as it was.
    if (result == 0 && modeSwitch && staged) {
        if (staged->value == m_switch.subValue)
            m_subPageMode = true;
        else if (staged->value == m_switch.normalValue)
            m_subPageMode = false;
    }
    return result;
}

VornResult FaultInjectingUnit::SVorn_Set_Data(std::int16_t page, std::int16_t address,
                                              std::int16_t data)
{
    m_calls.count(UnitRoutine::SVorn_Set_Data);
    // Buffer access passes no gate: it never fails by injection and moves no countdown.
    return m_inner->SVorn_Set_Data(page, address, data);
}

VornResult FaultInjectingUnit::SVorn_PWrite(std::int16_t page)
{
    if (const auto failed = beginCall(UnitRoutine::SVorn_PWrite, Need::Camcorder))
        return *failed;
    // Unchecked pages and a closed unit go straight to the inner unit, which answers for itself.
    if (!m_open || !validPage(page))
        return m_inner->SVorn_PWrite(page);
    // A random failure rejects the whole page before anything is sent.
    if (randomFailure(m_faults.writeFailureRate))
        return ErrWrite;
    // The failing addresses are kept out of the transfer and put back into the buffer
    // afterwards: the program's page is as it left it.
    QList<std::pair<std::int16_t, std::int16_t>> heldBack;
    for (std::int16_t address = 0; address < kAddresses; ++address) {
        if (!addressFails(page, address))
            continue;
        const VornResult value = m_inner->SVorn_Get_Data(page, address);
        // A failing cell that is already empty is not held back. A page whose failing cells are
        // all empty therefore returns the inner result.
        if (value < 0)
            continue;
        heldBack.append({address, value});
        m_inner->SVorn_Set_Data(page, address, -1);
    }
    const VornResult result = m_inner->SVorn_PWrite(page);
    for (const auto &[address, value] : std::as_const(heldBack))
        m_inner->SVorn_Set_Data(page, address, value);
    // Any held-back cell makes the call ErrWrite even when the inner transfer succeeded.
    return heldBack.isEmpty() ? result : ErrWrite;
}

VornResult FaultInjectingUnit::SVorn_Page_Read(std::int16_t page)
{
    if (const auto failed = beginCall(UnitRoutine::SVorn_Page_Read, Need::Camcorder)) {
        // A failed read must not leave the previous page's bytes looking fresh.
        if (validPage(page))
            emptyBufferPage(page);
        return *failed;
    }
    if (!m_open || !validPage(page))
        return m_inner->SVorn_Page_Read(page);
    // A random failure empties the whole page instead of reading it.
    if (randomFailure(m_faults.readFailureRate)) {
        emptyBufferPage(page);
        return ErrRead;
    }
    VornResult result = m_inner->SVorn_Page_Read(page);
    for (std::int16_t address = 0; address < kAddresses; ++address) {
        if (!addressFails(page, address))
            continue;
        // Failing cells are emptied after the real read. ErrRead replaces only a success, so an
        // inner error is returned as it came.
        m_inner->SVorn_Set_Data(page, address, -1);
        if (result == 0)
            result = ErrRead;
    }
    return result;
}

VornResult FaultInjectingUnit::SVorn_Get_Data(std::int16_t page, std::int16_t address)
{
    m_calls.count(UnitRoutine::SVorn_Get_Data);
    return m_inner->SVorn_Get_Data(page, address);
}

VornResult FaultInjectingUnit::SVorn_Direct_Page_Set(std::int16_t page)
{
    if (const auto failed = beginCall(UnitRoutine::SVorn_Direct_Page_Set, Need::Camcorder)) {
        // Every Read_Address then gets ErrBadPage until a Direct_Page_Set gets through.
        m_directPageLost = true;
        clearLatch();
        return *failed;
    }
    const VornResult result = m_inner->SVorn_Direct_Page_Set(page);
    m_latchCleared = false;
    m_directPageLost = false;
    // After an inner refusal there is no page to check, so Read_Address skips injection and the
    // inner unit answers.
    m_directPage = result == 0 ? page : -1;
    return result;
}

VornResult FaultInjectingUnit::SVorn_Read_Address(std::int16_t address)
{
    if (const auto failed = beginCall(UnitRoutine::SVorn_Read_Address, Need::Camcorder))
        return *failed;
    if (m_open && m_directPageLost)
        return ErrBadPage; // the selection failed: no page is selected
    if (m_open && m_directPage >= 0 && validAddress(address)
        && (addressFails(m_directPage, address) || randomFailure(m_faults.readFailureRate))) {
        clearLatch();
        return ErrRead;
    }
    const VornResult result = m_inner->SVorn_Read_Address(address);
    // Only a read that succeeded restores the latch.
    if (result >= 0)
        m_latchCleared = false;
    return result;
}

VornResult FaultInjectingUnit::SVorn_Version()
{
    // The version needs only the unit, so a camcorder that is off does not fail it.
    if (const auto failed = beginCall(UnitRoutine::SVorn_Version, Need::Unit))
        return *failed;
    return m_inner->SVorn_Version();
}

VornResult FaultInjectingUnit::NVorn_Cmd_Start(std::int16_t command, std::int16_t data,
                                               std::int16_t a, std::int16_t b)
{
    if (const auto failed = beginCall(UnitRoutine::NVorn_Cmd_Start, Need::Camcorder))
        return *failed;
    return m_inner->NVorn_Cmd_Start(command, data, a, b);
}

VornResult FaultInjectingUnit::NVorn_Cmd_Stop(std::int16_t command, std::int16_t data,
                                              std::int16_t a, std::int16_t b)
{
    if (const auto failed = beginCall(UnitRoutine::NVorn_Cmd_Stop, Need::Camcorder))
        return *failed;
    return m_inner->NVorn_Cmd_Stop(command, data, a, b);
}

VornResult FaultInjectingUnit::NVorn_Status(std::int16_t what)
{
    if (const auto failed = beginCall(UnitRoutine::NVorn_Status, Need::Camcorder))
        return *failed;
    return m_inner->NVorn_Status(what);
}

// ---- control ----

void FaultInjectingUnit::setFaults(const UnitFaults &faults)
{
    // Replaces every fault, reseeds the generator and restarts both countdowns from the new
    // values.
    m_faults = faults;
    m_random.seed(faults.seed);
    pullCableAfter(faults.cablePulledAfter);
    failCallAfter(faults.callFailsAfter);
}

void FaultInjectingUnit::setUnitAbsent(bool absent, VornResult openError)
{
    m_faults.unitAbsent = absent;
    m_faults.openError = openError;
    // Marking the unit absent closes it at once. Clearing the mark does not reopen it; that needs
    // a Vorn_Open.
    if (absent) {
        m_open = false;
        m_closedByFault = true;
    }
}

void FaultInjectingUnit::pullCableAfter(int calls)
{
    m_faults.cablePulledAfter = calls;
    m_cableOut = false;
    // The cable is plugged in again, and any negative count turns the countdown off.
    m_callsBeforeCable = calls < 0 ? -1 : calls;
}

void FaultInjectingUnit::reconnectCable()
{
    pullCableAfter(-1);
}

void FaultInjectingUnit::failCallAfter(int calls)
{
    m_faults.callFailsAfter = calls;
    // With 0, the next gated call fails.
    m_callsBeforeFailure = calls < 0 ? -1 : calls;
}

VornResult FaultInjectingUnit::callError(UnitRoutine routine) const
{
    // Direct_Page_Set is a selection but fails as a read; routines not listed fail with
    // ErrNoAnswer.
    switch (routine) {
    case UnitRoutine::Vorn_Open:
        return m_faults.openError;
    case UnitRoutine::SVorn_Read:
    case UnitRoutine::SVorn_Page_Read:
    case UnitRoutine::SVorn_Read_Address:
    case UnitRoutine::SVorn_Direct_Page_Set:
        return ErrRead;
    case UnitRoutine::SVorn_Write:
    case UnitRoutine::SVorn_Write_Only:
    case UnitRoutine::SVorn_Set:
    case UnitRoutine::SVorn_Store:
    case UnitRoutine::SVorn_PWrite:
        return ErrWrite;
    default:
        return ErrNoAnswer;
    }
}

void FaultInjectingUnit::recordCalls(bool on)
{
    m_recording = on;
    // Turning recording on starts an empty record. Turning it off keeps what was recorded.
    if (on)
        m_record.clear();
}

void FaultInjectingUnit::setFailingAddress(int page, int address, bool failing)
{
    // The page is a camcorder page, matching addressFails: for sub page mode add 0x10.
    const int key = UnitFaults::addressKey(page, address);
    if (failing)
        m_faults.failingAddresses.insert(key);
    else
        m_faults.failingAddresses.remove(key);
}

void FaultInjectingUnit::setRandomFailures(double readRate, double writeRate, quint32 seed)
{
    m_faults.readFailureRate = readRate;
    m_faults.writeFailureRate = writeRate;
    m_faults.seed = seed;
    // Reseeding restarts the random sequence; the other faults stay as they are.
    m_random.seed(seed);
}

} // namespace tavrel
