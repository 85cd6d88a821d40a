/*
 * The interface unit library as Tavrel loads it: a shared library (a DLL on Windows, a .so
 * elsewhere) that exports the routines below with C linkage and the default C calling
 * convention, undecorated names. Tavrel loads it by the path in Tavrel.ini:
 *
 *     [Interface]
 *     Unit=library
 *     Library=C:/Tavrel/unit/tavrelunit.dll
 *
 * and refuses it, naming the file and every missing routine, when one is not exported.
 *
 * Every argument and result is a 16-bit signed integer: page 0..15, address 0..255, data
 * 0..255. A negative result (bit 15 set) is a failure; Tavrel shows the codes -1..-10 with
 * these texts:
 *   -1 "Memory does not suffice."
 *   -2 "When beginning to communicate, AC of PIC does not become LOW.Unit is not connected."
 *   -3 "The error occurs by writing data while communicating with PIC."
 *   -4 "The error occurs by reading data while communicating with PIC."
 *   -5 "After data is forwarded to PIC, BUSY is not changed."
 *   -6 "After one byte is forwarded to PIC, ACK is not changed."
 *   -7 "The mistake is found in the data form."
 *   -8 "Page does not change."
 *   -9 "Address does not change."
 *  -10 "Data writes and do not change."
 *
 * What Tavrel relies on:
 *  - Vorn_Open(port) returns 0 when the unit answers at the port (0x378, 0x3BC, 0x278).
 *  - SVorn_Read returns the byte (0..255); any result from 0 to 999 counts as success, so an
 *    address without data returns a success value above 255 (Tavrel's simulator uses 0x100)
 *    and SVorn_Get_Byte then returns -1. SVorn_Get_Page/Get_Address/Get_Byte return the page,
 *    address and byte of the last read (or, after SVorn_Direct_Page_Set, the page and the
 *    two bytes the selection answered with).
 *  - SVorn_Page_Read fills the library's copy of a page; SVorn_Get_Data returns it byte by
 *    byte, -1 for an address without data. SVorn_Set_Data puts a byte into the copy (-1:
 *    leave that address alone) and SVorn_PWrite sends the page.
 *  - Sub page mode: SVorn_Write_Only of the fixed write-enable byte TAVRELUNIT_MODE_WE_*, then
 *    SVorn_Set(switch page, switch address, value) and SVorn_Store(); in sub page mode page
 *    p addresses sub page p + 0x10. SVorn_Write_Only, SVorn_Set and SVorn_Store return 0 on
 *    success, anything else is a failure.
 *  - SVorn_Version returns the firmware word: high byte major, low byte two decimal digits
 *    as nibbles (0x0202 is version 2.02).
 *  - NVorn_Cmd_Start/NVorn_Cmd_Stop(command group, code, 0, 0) start and stop a camcorder
 *    command; NVorn_Status(3) is called three times after the last stop.
 */
#pragma once

#include <stdint.h>

#if defined(_WIN32)
#define TAVRELUNIT_API __declspec(dllexport)
#else
#define TAVRELUNIT_API __attribute__((visibility("default")))
#endif

/* The fixed write-enable byte that precedes every sub page switch. */
#define TAVRELUNIT_MODE_WE_PAGE 0x0F
#define TAVRELUNIT_MODE_WE_ADDRESS 0xFF
#define TAVRELUNIT_MODE_WE_VALUE 0xA5

#ifdef __cplusplus
extern "C" {
#endif

TAVRELUNIT_API int16_t Vorn_Open(int16_t port);
TAVRELUNIT_API void Vorn_Close(void);
TAVRELUNIT_API int16_t SVorn_Read(int16_t page, int16_t address);
TAVRELUNIT_API int16_t SVorn_Get_Page(void);
TAVRELUNIT_API int16_t SVorn_Get_Address(void);
TAVRELUNIT_API int16_t SVorn_Get_Byte(void);
TAVRELUNIT_API int16_t SVorn_Write(int16_t page, int16_t address, int16_t data);
TAVRELUNIT_API int16_t SVorn_Write_Only(int16_t page, int16_t address, int16_t data);
TAVRELUNIT_API int16_t SVorn_Set(int16_t page, int16_t address, int16_t data);
TAVRELUNIT_API int16_t SVorn_Store(void);
TAVRELUNIT_API int16_t SVorn_Set_Data(int16_t page, int16_t address, int16_t data);
TAVRELUNIT_API int16_t SVorn_PWrite(int16_t page);
TAVRELUNIT_API int16_t SVorn_Page_Read(int16_t page);
TAVRELUNIT_API int16_t SVorn_Get_Data(int16_t page, int16_t address);
TAVRELUNIT_API int16_t SVorn_Direct_Page_Set(int16_t page);
TAVRELUNIT_API int16_t SVorn_Read_Address(int16_t address);
TAVRELUNIT_API int16_t SVorn_Version(void);
TAVRELUNIT_API int16_t NVorn_Cmd_Start(int16_t command, int16_t data, int16_t a, int16_t b);
TAVRELUNIT_API int16_t NVorn_Cmd_Stop(int16_t command, int16_t data, int16_t a, int16_t b);
TAVRELUNIT_API int16_t NVorn_Status(int16_t what);

/* Pointer types of the routines, for loaders. */
typedef int16_t (*TavrelUnit_Open)(int16_t port);
typedef void (*TavrelUnit_Close)(void);
typedef int16_t (*TavrelUnit_Query)(void);
typedef int16_t (*TavrelUnit_Page)(int16_t page);
typedef int16_t (*TavrelUnit_Address)(int16_t address);
typedef int16_t (*TavrelUnit_PageAddress)(int16_t page, int16_t address);
typedef int16_t (*TavrelUnit_PageAddressData)(int16_t page, int16_t address, int16_t data);
typedef int16_t (*TavrelUnit_Command)(int16_t command, int16_t data, int16_t a, int16_t b);

#ifdef __cplusplus
}
#endif
