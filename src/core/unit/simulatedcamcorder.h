#pragma once

#include "core/unit/camcorderimage.h"
#include "core/unit/interfaceunit.h"
#include "core/modelcfg/modelsession.h"
#include "core/unit/unitcallcounts.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace tavrel {

struct CurrentSelection;

/// One command call the camcorder received.
struct SimulatedCommand {
    enum class Kind { Start, Stop, Status };
    Kind kind = Kind::Start;
    int command = 0;
    int data = 0;
    friend bool operator==(const SimulatedCommand &, const SimulatedCommand &) = default;
};

/// A virtual camcorder behind a virtual interface unit: the unit the program uses when no
/// real one is configured, and the one the tests run against. It never fails by itself
/// beyond what a healthy camcorder does (closed unit, bad arguments, refused writes, an image
/// it cannot keep); the faults of a broken unit or cable come from FaultInjectingUnit, which
/// the program puts in front of it (and can put in front of a real unit too).
///
/// The camcorder has 16 normal pages and the sub pages 10..1F (reached in sub page mode: page
/// p then addresses sub page p + 10), 256 addresses each; an address holds a byte or reports
/// no data. A sub page switch is SVorn_Write_Only of kSubPageWriteEnable, then SVorn_Set and
/// SVorn_Store of the switch byte with the value of the wanted mode. Writes to the adjustment
/// memory take effect only while the model's write-enable bytes hold their values.
///
/// When a selection is attached, Vorn_Open takes the write-enable list and the sub page switch
/// from the model session of the selection's setting file (unless the control API fixed them)
/// and, when the model changed, loads the model's camcorder image
/// <image folder>/<ModelName>.dat (a default camcorder when there is none, whose file is made
/// at its first change). Without an image folder or a model the camcorder lives in memory
/// only.
///
/// The image is the camcorder: a write is taken only once it is on disk. Every routine that
/// changes the memory saves the image before it returns; when that fails the change is undone
/// and the routine fails with -3, and lastProblem() names the file and the reason. An image
/// that exists but cannot be read or parsed, or holds data for a page after 1F (another
/// camcorder's memory), is never used nor overwritten: Vorn_Open fails
/// with -2 (unit not connected) until it is repaired or removed. An image another program
/// changed since it was loaded or saved is never overwritten either: Vorn_Open loads it again
/// (the camcorder is what is on disk now), and a write before that fails with -3. Changes
/// made through the control API are saved at Vorn_Close, on a change of model and when the
/// unit goes away.
///
/// Error codes: -2 unit not connected (closed, or an image that cannot be used), -3 write
/// failed (the image cannot keep it), -7 value out of range or nothing to store, -8 page
/// out of range, -9 address out of range, -10 the write did not take (write-protected, an
/// address without data, or a mode switch without the write-enable byte).
class SimulatedCamcorder final : public InterfaceUnit {
public:
    static constexpr int NormalPages = 16;
    /// Camcorder pages 00..1F: the normal pages and the sub pages.
    static constexpr int CamcorderPages = 32;
    static constexpr int SubPageOffset = 0x10;
    static constexpr int AddressCount = 256;
    /// SVorn_Read / SVorn_Read_Address result for an address without data (a success: the
    /// byte itself, SVorn_Get_Byte, is -1).
    static constexpr VornResult NoDataRead = 0x100;
    static constexpr VornResult DefaultFirmware = 0x0202;

    static constexpr VornResult ErrNotConnected = -2;
    static constexpr VornResult ErrWrite = -3;
    /// Read failure and no answer: never given by the camcorder itself, only by the faults
    /// in front of it; kept here so that tests name every code in one place.
    static constexpr VornResult ErrRead = -4;
    static constexpr VornResult ErrNoAnswer = -5;
    static constexpr VornResult ErrBadData = -7;
    static constexpr VornResult ErrBadPage = -8;
    static constexpr VornResult ErrBadAddress = -9;
    static constexpr VornResult ErrNotWritten = -10;

    using Routine = UnitRoutine;

    /// A unit with the default camcorder in memory, nothing attached and nothing saved.
    SimulatedCamcorder();
    /// Saves a changed image.
    ~SimulatedCamcorder() override;
    SimulatedCamcorder(const SimulatedCamcorder &) = delete;
    SimulatedCamcorder &operator=(const SimulatedCamcorder &) = delete;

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
    /// imageError().
    QString lastProblem() const override { return m_imageError; }

    // ---- Control API: what a test or the demo does to the camcorder from outside ----

    /// The selection whose model the camcorder is (read at every Vorn_Open); nullptr: none.
    void setSelection(const CurrentSelection *selection) { m_selection = selection; }
    /// The session that holds the model's settings (the program's, AppContext::modelSession),
    /// so the file is parsed once for the program; Vorn_Open has it follow the selection.
    /// nullptr: a session of the camcorder's own.
    void setModelSession(ModelSession *session) { m_session = session; }
    /// Folder of the camcorder images; empty (the default): images are not loaded or saved.
    void setImageFolder(const QString &folder) { m_imageFolder = folder; }
    QString imageFolder() const { return m_imageFolder; }
    /// The image file of the current model; empty when images are not kept.
    QString imagePath() const;
    /// Saves a changed image now (success when nothing is kept). An image changed on disk by
    /// another program is not overwritten (an error).
    Result<void> saveImage();
    /// Replaces the memory by an image file. An image with data beyond page 1F is another
    /// camcorder's and is refused, as at Vorn_Open.
    Result<void> loadImage(const QString &path);
    /// What is wrong with the image file now (unusable image, failed save, changed on disk),
    /// naming the file and the reason; empty when none. Cleared by a good load or save.
    QString imageError() const { return m_imageError; }
    /// The memory as an image (camcorder pages 00..1F).
    CamcorderImage image() const;
    /// Replaces the memory by an image (pages beyond 1F are ignored).
    void setImage(const CamcorderImage &image);
    /// Puts the default camcorder into memory.
    void resetMemory();
    /// The default camcorder: every normal page and the sub pages 17, 18 and 1A..1F hold
    /// data, byte = address XOR (page << 4) in the low 8 bits; the other sub pages and the
    /// addresses F0..FF of the sub pages 17 and 18 have no data.
    static CamcorderImage defaultImage();

    /// Byte of camcorder page (00..1F) and address as the camcorder shows it (a pressed key
    /// included); -1 for no data.
    int byteAt(int page, int address) const;
    /// Sets a byte of the memory (-1: no data), bypassing every gate.
    void setByte(int page, int address, int value);
    /// True when the memory changed since the image was loaded or saved.
    bool imageChanged() const { return m_dirty; }

    /// Fixes the write-enable list (entries that are no camcorder byte are left out); the
    /// setting file no longer sets it.
    void setWriteEnableList(const QList<WriteEnableEntry> &list);
    /// Lets the setting file set the write-enable list again at the next Vorn_Open.
    void followSettingFile();
    QList<WriteEnableEntry> writeEnableList() const { return m_writeEnable; }
    /// True while every write-enable byte holds its value (always with an empty list).
    bool writeEnabled() const;

    /// Fixes the sub page switch; the setting file no longer sets it.
    void setSubPageSwitch(const SubPageSwitch &sw);
    SubPageSwitch subPageSwitch() const { return m_switch; }
    bool subPageMode() const { return m_subPageMode; }
    /// True while the write-enable byte of a mode switch has been sent and not yet used.
    bool modeSwitchArmed() const { return m_switchArmed; }

    /// A key pressed: the byte at page/address reads as value until the key is released.
    void pressKey(int page, int address, int value);
    void releaseKey(int page, int address);
    void releaseAllKeys() { m_keys.clear(); }

    /// Every command start, stop and status call, in order.
    const QList<SimulatedCommand> &commandLog() const { return m_commands; }
    void clearCommandLog() { m_commands.clear(); }
    /// Commands started and not stopped, as (command, data).
    QList<std::pair<int, int>> runningCommands() const { return m_running; }

    void setFirmwareVersion(VornResult version) { m_firmware = version; }

    bool isOpen() const { return m_open; }
    /// Port of the last successful Vorn_Open.
    int port() const { return m_port; }
    /// How often a routine reached the camcorder.
    qint64 callCount(Routine routine) const { return m_calls.of(routine); }
    void resetCallCounts() { m_calls.reset(); }

private:
    /// Counts a call and checks that the unit is open; nullopt when the call may go on.
    std::optional<VornResult> beginCall(Routine routine);
    void count(Routine routine) { m_calls.count(routine); }
    /// The key of a pressed key's address.
    static int keyOf(int page, int address) { return page * AddressCount + address; }
    /// Camcorder page of a library page in the current mode.
    int camcorderPage(int libraryPage) const;
    int visibleByte(int camcorderPage, int address) const;
    /// Reads one byte of a library page and latches page, address and byte for the getters.
    VornResult readLatched(int libraryPage, int address);
    /// Writes one byte through the write-enable gate: 0 or ErrNotWritten.
    VornResult writeChecked(int camcorderPage, int address, int value);
    VornResult writeByte(int camcorderPage, int address, int value, bool enabled);
    bool isWriteEnableByte(int camcorderPage, int address) const;
    void makeWriteEnableBytesExist();
    void latch(int page, int address, int byte);
    using Memory = std::array<std::int16_t, CamcorderPages * AddressCount>;

    /// Takes the model of the attached selection: setting file and, when it changed, image;
    /// false when the image cannot be used.
    bool followModel();
    void loadModelImage(const QString &modelName);
    /// Puts the current model's image file into memory (the default camcorder when there is
    /// none); an unusable file sets m_imageUnusable.
    void readImageFile();
    /// The image file as it is on disk now (nullopt: there is none); an error when it exists
    /// but cannot be read.
    Result<std::optional<QByteArray>> imageOnDisk() const;
    /// True when the image file differs from what was last loaded or saved.
    bool imageChangedOnDisk() const;
    /// Starts a routine that may change the memory: its changes can be undone.
    void beginWrite();
    /// Ends such a routine: saves what it changed; when the save fails undoes the changes and
    /// returns ErrWrite, otherwise result.
    VornResult finishWrite(VornResult result);

    static std::size_t cell(int page, int address)
    {
        return static_cast<std::size_t>(page) * AddressCount + static_cast<std::size_t>(address);
    }

    const CurrentSelection *m_selection = nullptr;
    ModelSession *m_session = nullptr;
    ModelSession m_ownSession;
    QString m_imageFolder;
    QString m_modelName;        ///< model whose image is in memory
    bool m_modelLoaded = false;
    bool m_keepImage = false;   ///< false when the image file must not be written
    bool m_imageUnusable = false;
    bool m_dirty = false;
    QString m_imageError;
    /// The image file as last loaded or saved; nullopt when there was none.
    std::optional<QByteArray> m_imageOnDisk;
    /// Cells the running routine changed, with their old values, and the dirty flag before.
    QList<std::pair<std::size_t, std::int16_t>> m_undo;
    bool m_dirtyBeforeWrite = false;

    Memory m_memory{};
    QHash<int, int> m_keys;
    std::array<std::array<std::int16_t, AddressCount>, NormalPages> m_buffer{};

    /// Camcorder bytes only (WriteEnableEntry::isByte()).
    QList<WriteEnableEntry> m_writeEnable;
    bool m_writeEnableFixed = false;
    SubPageSwitch m_switch;
    bool m_switchFixed = false;
    bool m_subPageMode = false;
    bool m_switchArmed = false;
    std::optional<UnitByte> m_staged;

    bool m_open = false;
    int m_port = 0;
    VornResult m_firmware = DefaultFirmware;
    int m_lastPage = -1;
    int m_lastAddress = -1;
    int m_lastByte = -1;
    int m_directPage = -1;      ///< library page of the last direct page selection

    QList<SimulatedCommand> m_commands;
    QList<std::pair<int, int>> m_running;

    UnitCallCounts m_calls;
};

} // namespace tavrel
