#pragma once

#include <QString>

#include <cstdint>

namespace tavrel {

/// Result of an interface unit routine: 16-bit signed, negative (bit 15 set) on failure.
using VornResult = std::int16_t;

/// A byte sent to the camcorder as page, address and value.
struct UnitByte {
    std::int16_t page;
    std::int16_t address;
    std::int16_t value;
};

/// The fixed write-enable byte sent with SVorn_Write_Only before every sub page switch
/// (SVorn_Set + SVorn_Store of the switch byte): the camcorder takes a mode change only
/// right after it. It is a latch of the camcorder, not a byte of its adjustment memory.
inline constexpr UnitByte kSubPageWriteEnable{0x0F, 0xFF, 0xA5};

/// The interface unit between the PC and the camcorder: one member per routine of the unit's
/// driver library, with the same arguments and results. All arguments are 16-bit values:
/// page 0..15, address 0..255, data 0..255.
class InterfaceUnit {
public:
    virtual ~InterfaceUnit() = default;

    /// Opens the unit at a port address; 0 on success, -1..-10 on failure.
    virtual VornResult Vorn_Open(std::int16_t port) = 0;
    virtual void Vorn_Close() = 0;

    /// Reads one byte: 0..255, or negative on failure.
    virtual VornResult SVorn_Read(std::int16_t page, std::int16_t address) = 0;
    /// Page, address and data of the last read or direct page selection; -1 = no data.
    virtual VornResult SVorn_Get_Page() = 0;
    virtual VornResult SVorn_Get_Address() = 0;
    virtual VornResult SVorn_Get_Byte() = 0;

    virtual VornResult SVorn_Write(std::int16_t page, std::int16_t address, std::int16_t data) = 0;
    virtual VornResult SVorn_Write_Only(std::int16_t page, std::int16_t address,
                                        std::int16_t data) = 0;
    /// Sets the sub page switch; committed by SVorn_Store. 0 on success.
    virtual VornResult SVorn_Set(std::int16_t page, std::int16_t address, std::int16_t data) = 0;
    virtual VornResult SVorn_Store() = 0;

    /// Page buffer: data -1 marks an address without data.
    virtual VornResult SVorn_Set_Data(std::int16_t page, std::int16_t address,
                                      std::int16_t data) = 0;
    /// Writes the buffered page to the camcorder.
    virtual VornResult SVorn_PWrite(std::int16_t page) = 0;
    /// Reads a whole page into the buffer.
    virtual VornResult SVorn_Page_Read(std::int16_t page) = 0;
    /// Buffered byte, or -1 when the address holds no data.
    virtual VornResult SVorn_Get_Data(std::int16_t page, std::int16_t address) = 0;

    /// Selects the page for SVorn_Read_Address.
    virtual VornResult SVorn_Direct_Page_Set(std::int16_t page) = 0;
    virtual VornResult SVorn_Read_Address(std::int16_t address) = 0;

    /// Firmware version word: high byte major, low byte two decimal digits as nibbles.
    virtual VornResult SVorn_Version() = 0;

    virtual VornResult NVorn_Cmd_Start(std::int16_t command, std::int16_t data, std::int16_t a,
                                       std::int16_t b) = 0;
    virtual VornResult NVorn_Cmd_Stop(std::int16_t command, std::int16_t data, std::int16_t a,
                                      std::int16_t b) = 0;
    virtual VornResult NVorn_Status(std::int16_t what) = 0;

    /// Why the unit cannot be used or cannot keep what is written to it right now, in words
    /// for the technician (the file and the reason); empty when nothing is known. A caller
    /// shows it after the message of a failed open or write: the error codes alone cannot
    /// say what to repair.
    virtual QString lastProblem() const { return {}; }
};

} // namespace tavrel
