#pragma once

#include "core/app/result.h"
#include "core/unit/interfaceunit.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

namespace tavrel {

/// The interface unit driven by a shared library that exports the unit's routines with C
/// linkage (see tavrelunit_abi.h): how a real unit's own driver library is used. Until the
/// library is loaded every routine fails with -2 (unit not connected), so a missing library
/// shows as a missing unit and never as a working one.
class LibraryUnit final : public InterfaceUnit {
public:
    static constexpr VornResult ErrNotConnected = -2;

    explicit LibraryUnit(const QString &path);
    ~LibraryUnit() override;
    LibraryUnit(const LibraryUnit &) = delete;
    LibraryUnit &operator=(const LibraryUnit &) = delete;

    /// Loads the library and resolves every routine. The error names the file and, when
    /// routines are missing, each of them.
    Result<void> load();
    bool isLoaded() const { return m_loaded; }
    QString path() const { return m_path; }
    /// The error of the last load; empty when it succeeded.
    QString errorText() const { return m_error; }
    /// Makes this a unit that is not there, for a reason (a configuration that names no
    /// usable unit): every routine fails as a missing unit's and the reason is the error.
    void refuse(const QString &why);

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
    /// Why the unit is missing: errorText().
    QString lastProblem() const override { return m_error; }

private:
    using Open = VornResult (*)(std::int16_t);
    using Close = void (*)();
    using Query = VornResult (*)();
    using One = VornResult (*)(std::int16_t);
    using Two = VornResult (*)(std::int16_t, std::int16_t);
    using Three = VornResult (*)(std::int16_t, std::int16_t, std::int16_t);
    using Four = VornResult (*)(std::int16_t, std::int16_t, std::int16_t, std::int16_t);

    struct Routines {
        Open open = nullptr;
        Close close = nullptr;
        Two read = nullptr;
        Query getPage = nullptr;
        Query getAddress = nullptr;
        Query getByte = nullptr;
        Three write = nullptr;
        Three writeOnly = nullptr;
        Three set = nullptr;
        Query store = nullptr;
        Three setData = nullptr;
        One pageWrite = nullptr;
        One pageRead = nullptr;
        Two getData = nullptr;
        One directPageSet = nullptr;
        One readAddress = nullptr;
        Query version = nullptr;
        Four cmdStart = nullptr;
        Four cmdStop = nullptr;
        One status = nullptr;
    };

    QString m_path;
    QLibrary m_library;
    Routines m_routines;
    bool m_loaded = false;
    QString m_error;
};

} // namespace tavrel
