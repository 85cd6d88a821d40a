/*
 * Drives the interface unit through a shared library loaded at run time. load() resolves each of
 * the twenty exported routines by name into a local Routines set, and only when every one is found
 * does it keep that set and mark the unit loaded. Each InterfaceUnit member then forwards to its
 * resolved pointer while loaded. Until then, and after refuse(), a member fails with
 * ErrNotConnected (-2), or -1 ("no data") for the three latch queries, and Vorn_Close does
 * nothing. m_error keeps the last load or refusal reason, which lastProblem() passes on to the
 * technician.
 */
#include "core/unit/libraryunit.h"

#include "core/unit/tavrelunit_abi.h"

#include <QDir>

namespace tavrel {

// The build stops when the library header and interfaceunit.h disagree on the mode write-enable
// byte: the program recognises that byte by its page, address and value, so a mismatch would make
// a real unit and the simulated one behave differently on mode switches.
static_assert(kSubPageWriteEnable.page == TAVRELUNIT_MODE_WE_PAGE
                  && kSubPageWriteEnable.address == TAVRELUNIT_MODE_WE_ADDRESS
                  && kSubPageWriteEnable.value == TAVRELUNIT_MODE_WE_VALUE,
              "the library header and the program must agree on the mode write-enable byte");

namespace {

// Resolves one exported name into its slot, or leaves the slot null and records the name, so that
// load() can report every missing routine in one message instead of stopping at the first.
template<typename Fn>
void resolveInto(QLibrary &library, const char *name, Fn &slot, QStringList &missing)
{
    // QFunctionPointer is void (*)(), which converts to any function pointer type.
    slot = reinterpret_cast<Fn>(library.resolve(name));
    if (!slot)
        missing.append(QString::fromLatin1(name));
}

} // namespace

LibraryUnit::LibraryUnit(const QString &path)
    : m_path(path)
{
}

LibraryUnit::~LibraryUnit() = default;

// Calling it again after a good load returns success without loading a second time.
Result<void> LibraryUnit::load()
{
    if (m_loaded)
        return {};
    const QString shown = QDir::toNativeSeparators(m_path);
    // An empty path fails before QLibrary is touched, with a message that says where the path is
    // configured.
    if (m_path.isEmpty()) {
        m_error = QStringLiteral("No interface unit library is configured "
                                 "(Tavrel.ini, section Interface, key Library).");
        return Error{m_error};
    }
    m_library.setFileName(m_path);
    if (!m_library.load()) {
        m_error = QStringLiteral("Cannot load the interface unit library %1: %2")
                      .arg(shown, m_library.errorString());
        return Error{m_error};
    }

    // Resolving into a local set means m_routines is either all null or complete, never partly
    // filled.
    Routines r;
    QStringList missing;
    resolveInto(m_library, "Vorn_Open", r.open, missing);
    resolveInto(m_library, "Vorn_Close", r.close, missing);
    resolveInto(m_library, "SVorn_Read", r.read, missing);
    resolveInto(m_library, "SVorn_Get_Page", r.getPage, missing);
    resolveInto(m_library, "SVorn_Get_Address", r.getAddress, missing);
    resolveInto(m_library, "SVorn_Get_Byte", r.getByte, missing);
    resolveInto(m_library, "SVorn_Write", r.write, missing);
    resolveInto(m_library, "SVorn_Write_Only", r.writeOnly, missing);
    resolveInto(m_library, "SVorn_Set", r.set, missing);
    resolveInto(m_library, "SVorn_Store", r.store, missing);
    resolveInto(m_library, "SVorn_Set_Data", r.setData, missing);
    resolveInto(m_library, "SVorn_PWrite", r.pageWrite, missing);
    resolveInto(m_library, "SVorn_Page_Read", r.pageRead, missing);
    resolveInto(m_library, "SVorn_Get_Data", r.getData, missing);
    resolveInto(m_library, "SVorn_Direct_Page_Set", r.directPageSet, missing);
    resolveInto(m_library, "SVorn_Read_Address", r.readAddress, missing);
    resolveInto(m_library, "SVorn_Version", r.version, missing);
    resolveInto(m_library, "NVorn_Cmd_Start", r.cmdStart, missing);
    resolveInto(m_library, "NVorn_Cmd_Stop", r.cmdStop, missing);
    resolveInto(m_library, "NVorn_Status", r.status, missing);
    if (!missing.isEmpty()) {
        m_error = QStringLiteral("The interface unit library %1 does not export %2.")
                      .arg(shown, missing.join(QStringLiteral(", ")));
        // A half-usable library is not used at all.
        m_library.unload();
        return Error{m_error};
    }
    // Success also clears an earlier error, so errorText() and lastProblem() are empty once
    // loaded.
    m_routines = r;
    m_loaded = true;
    m_error.clear();
    return {};
}

// m_loaded goes false first, so every routine returns the missing-unit result and no call reaches
// the unloaded code. A later load() starts over because m_loaded is false.
void LibraryUnit::refuse(const QString &why)
{
    m_loaded = false;
    m_routines = Routines();
    m_library.unload();
    m_error = why;
}

VornResult LibraryUnit::Vorn_Open(std::int16_t port)
{
    return m_loaded ? m_routines.open(port) : ErrNotConnected;
}

void LibraryUnit::Vorn_Close()
{
    if (m_loaded)
        m_routines.close();
}

VornResult LibraryUnit::SVorn_Read(std::int16_t page, std::int16_t address)
{
    return m_loaded ? m_routines.read(page, address) : ErrNotConnected;
}

// The latch queries answer -1, the interface's "no data", rather than -2 while no library is
// loaded.
VornResult LibraryUnit::SVorn_Get_Page()
{
    return m_loaded ? m_routines.getPage() : -1;
}

VornResult LibraryUnit::SVorn_Get_Address()
{
    return m_loaded ? m_routines.getAddress() : -1;
}

VornResult LibraryUnit::SVorn_Get_Byte()
{
    return m_loaded ? m_routines.getByte() : -1;
}

VornResult LibraryUnit::SVorn_Write(std::int16_t page, std::int16_t address, std::int16_t data)
{
    return m_loaded ? m_routines.write(page, address, data) : ErrNotConnected;
}

VornResult LibraryUnit::SVorn_Write_Only(std::int16_t page, std::int16_t address,
                                         std::int16_t data)
{
    return m_loaded ? m_routines.writeOnly(page, address, data) : ErrNotConnected;
}

VornResult LibraryUnit::SVorn_Set(std::int16_t page, std::int16_t address, std::int16_t data)
{
    return m_loaded ? m_routines.set(page, address, data) : ErrNotConnected;
}

VornResult LibraryUnit::SVorn_Store()
{
    return m_loaded ? m_routines.store() : ErrNotConnected;
}

VornResult LibraryUnit::SVorn_Set_Data(std::int16_t page, std::int16_t address,
                                       std::int16_t data)
{
    return m_loaded ? m_routines.setData(page, address, data) : ErrNotConnected;
}

VornResult LibraryUnit::SVorn_PWrite(std::int16_t page)
{
    return m_loaded ? m_routines.pageWrite(page) : ErrNotConnected;
}

VornResult LibraryUnit::SVorn_Page_Read(std::int16_t page)
{
    return m_loaded ? m_routines.pageRead(page) : ErrNotConnected;
}

VornResult LibraryUnit::SVorn_Get_Data(std::int16_t page, std::int16_t address)
{
    return m_loaded ? m_routines.getData(page, address) : ErrNotConnected;
}

VornResult LibraryUnit::SVorn_Direct_Page_Set(std::int16_t page)
{
    return m_loaded ? m_routines.directPageSet(page) : ErrNotConnected;
}

VornResult LibraryUnit::SVorn_Read_Address(std::int16_t address)
{
    return m_loaded ? m_routines.readAddress(address) : ErrNotConnected;
}

VornResult LibraryUnit::SVorn_Version()
{
    return m_loaded ? m_routines.version() : ErrNotConnected;
}

VornResult LibraryUnit::NVorn_Cmd_Start(std::int16_t command, std::int16_t data, std::int16_t a,
                                        std::int16_t b)
{
    return m_loaded ? m_routines.cmdStart(command, data, a, b) : ErrNotConnected;
}

VornResult LibraryUnit::NVorn_Cmd_Stop(std::int16_t command, std::int16_t data, std::int16_t a,
                                       std::int16_t b)
{
    return m_loaded ? m_routines.cmdStop(command, data, a, b) : ErrNotConnected;
}

VornResult LibraryUnit::NVorn_Status(std::int16_t what)
{
    return m_loaded ? m_routines.status(what) : ErrNotConnected;
}

} // namespace tavrel
