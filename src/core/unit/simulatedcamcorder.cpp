/*
 * Simulates a camcorder behind the interface unit, kept in memory as camcorder pages of bytes
 * where -1 marks an address the camcorder lacks. A page buffer serves the page calls, a latch
 * holds the last read, and sub page mode shifts library pages by SubPageOffset. Write-enable bytes
 * gate writes, and pressed keys override what reads see. Vorn_Open follows the current selection,
 * loading the model's image file from the image folder and the write-enable list and mode switch
 * from its setting file. Every write runs beginWrite, writeByte and finishWrite in that order:
 * finishWrite saves the image and undoes the write when the save fails. Calls are counted whether
 * they succeed or not.
 */
#include "core/unit/simulatedcamcorder.h"

#include "core/app/currentselection.h"
#include "core/app/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tavrel {

namespace {

// Only these three port values open the unit; any other port fails Vorn_Open.
bool isPort(int port)
{
    return port == 0x378 || port == 0x3BC || port == 0x278;
}

// Library page numbers run 0..NormalPages-1. Higher camcorder pages are reached only through sub
// page mode, via camcorderPage().
bool validPage(int page)
{
    return page >= 0 && page < SimulatedCamcorder::NormalPages;
}

bool validAddress(int address)
{
    return address >= 0 && address < SimulatedCamcorder::AddressCount;
}

/// Why an image is not this camcorder: it holds data for a page the camcorder does not have,
/// which its memory could not keep, nor a save give back. Empty when it fits.
QString imageMisfit(const CamcorderImage &image)
{
    // Scans only the pages beyond the camcorder's, from CamcorderPages up to the image format's
    // PageCount. The hex helper pads to two upper-case digits, so 10 shows as "0A".
    for (int page = SimulatedCamcorder::CamcorderPages; page < CamcorderImage::PageCount;
         ++page) {
        if (image.pageHasData(page)) {
            const auto hex = [](int n) {
                return QStringLiteral("%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
            };
            return QStringLiteral("it holds data for page %1; the camcorder has the pages 00 "
                                  "to %2")
                .arg(hex(page), hex(SimulatedCamcorder::CamcorderPages - 1));
        }
    }
    return {};
}

bool validByte(int data)
{
    return data >= 0 && data <= 0xFF;
}

/// The error of a byte call's page, address and data, checked in that order; 0 when all fit.
VornResult cellError(int page, int address, int data)
{
    // Page is checked first, then address, then data, so page 99 with address 999 gives
    // ErrBadPage.
    if (!validPage(page))
        return SimulatedCamcorder::ErrBadPage;
    if (!validAddress(address))
        return SimulatedCamcorder::ErrBadAddress;
    if (!validByte(data))
        return SimulatedCamcorder::ErrBadData;
    return 0;
}

/// A model name is a folder name; anything that could leave the image folder is refused.
bool usableFileName(const QString &name)
{
    // Rejecting separators, NUL, "." and ".." keeps model name + ".dat" inside the image folder. A
    // rejected name makes imagePath() empty, which turns off image loading and saving.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

} // namespace

SimulatedCamcorder::SimulatedCamcorder()
{
    // setImage marks memory dirty; clearing m_dirty makes the made-up default memory count as
    // unchanged. The buffer starts as -1, meaning no data.
    resetMemory();
    m_dirty = false;
    for (auto &page : m_buffer)
        page.fill(-1);
}

SimulatedCamcorder::~SimulatedCamcorder()
{
    // The save result is dropped: a destructor has nowhere to report it.
    saveImage();
}

// ---- routines ----

std::optional<VornResult> SimulatedCamcorder::beginCall(Routine routine)
{
    // The call is counted before the check, so refused calls show in the counts too. Every routine
    // except Vorn_Open fails with ErrNotConnected while closed.
    count(routine);
    if (routine != Routine::Vorn_Open && !m_open)
        return ErrNotConnected;
    return std::nullopt;
}

VornResult SimulatedCamcorder::Vorn_Open(std::int16_t port)
{
    count(Routine::Vorn_Open);
    // A bad port also closes a unit that was open.
    if (!isPort(port)) {
        m_open = false;
        return ErrNotConnected;
    }
    // The unit is marked open before followModel, which may still reset it when the model's image
    // is unusable.
    m_open = true;
    m_port = port;
    if (!followModel()) {
        m_open = false; // a camcorder whose memory cannot be read is not on the cable
        return ErrNotConnected;
    }
    return 0;
}

void SimulatedCamcorder::Vorn_Close()
{
    count(Routine::Vorn_Close);
    m_open = false;
    // Closing writes pending changes to the image; a failed save is not reported here.
    saveImage();
}

VornResult SimulatedCamcorder::SVorn_Read(std::int16_t page, std::int16_t address)
{
    // Both failure paths clear the latch, so the Get_ queries read -1 afterwards, not the previous
    // read.
    if (const auto failed = beginCall(Routine::SVorn_Read)) {
        latch(-1, -1, -1);
        return *failed;
    }
    if (!validPage(page) || !validAddress(address)) {
        latch(-1, -1, -1);
        return validPage(page) ? ErrBadAddress : ErrBadPage;
    }
    return readLatched(page, address);
}

VornResult SimulatedCamcorder::SVorn_Get_Page()
{
    count(Routine::SVorn_Get_Page);
    // The three latch queries, Set_Data and Get_Data skip beginCall, so they answer even while the
    // unit is closed.
    return static_cast<VornResult>(m_lastPage);
}

VornResult SimulatedCamcorder::SVorn_Get_Address()
{
    count(Routine::SVorn_Get_Address);
    return static_cast<VornResult>(m_lastAddress);
}

VornResult SimulatedCamcorder::SVorn_Get_Byte()
{
    count(Routine::SVorn_Get_Byte);
    return static_cast<VornResult>(m_lastByte);
}

VornResult SimulatedCamcorder::SVorn_Write(std::int16_t page, std::int16_t address,
                                      std::int16_t data)
{
    if (const auto failed = beginCall(Routine::SVorn_Write))
        return *failed;
    if (const VornResult bad = cellError(page, address, data))
        return bad;
    beginWrite();
    // A refused byte gives ErrNotWritten; a byte the image file could not keep gives ErrWrite and
    // is undone.
    return finishWrite(writeChecked(camcorderPage(page), address, data));
}

VornResult SimulatedCamcorder::SVorn_Write_Only(std::int16_t page, std::int16_t address,
                                           std::int16_t data)
{
    if (const auto failed = beginCall(Routine::SVorn_Write_Only))
        return *failed;
    if (const VornResult bad = cellError(page, address, data))
        return bad;
    // The mode write-enable byte only arms the next store; it is a latch and never touches memory.
    if (page == kSubPageWriteEnable.page && address == kSubPageWriteEnable.address
        && data == kSubPageWriteEnable.value) {
        m_switchArmed = true;
        return 0;
    }
    // Write without read-back: a failed transfer is noticed, a write the camcorder refuses
    // goes unnoticed.
    beginWrite();
    const VornResult r = finishWrite(writeChecked(camcorderPage(page), address, data));
    return r == ErrWrite ? r : 0;
}

VornResult SimulatedCamcorder::SVorn_Set(std::int16_t page, std::int16_t address, std::int16_t data)
{
    if (const auto failed = beginCall(Routine::SVorn_Set))
        return *failed;
    if (const VornResult bad = cellError(page, address, data))
        return bad;
    // A second Set before Store replaces the staged byte.
    m_staged = UnitByte{page, address, data};
    return 0;
}

VornResult SimulatedCamcorder::SVorn_Store()
{
    if (const auto failed = beginCall(Routine::SVorn_Store))
        return *failed;
    // Store with nothing staged fails with ErrBadData, including a second Store after one that
    // succeeded.
    if (!m_staged)
        return ErrBadData;
    const UnitByte staged = *m_staged;
    m_staged.reset();
    // Any Store disarms, so the write-enable byte must come right before the Set and Store of the
    // switch. For example, Write_Only(enable), Set(switch, subValue), Store enters sub page mode,
    // while a Store in between would use up the arming.
    const bool armed = m_switchArmed;
    m_switchArmed = false;

    // The switch byte is addressed as sent, whatever the mode: otherwise sub page mode could
    // never be left.
    if (staged.page == m_switch.page && staged.address == m_switch.address) {
        // An unarmed store to the switch is refused. A value matching neither mode gives
        // ErrBadData and leaves the mode unchanged.
        if (!armed)
            return ErrNotWritten;
        if (staged.value == m_switch.normalValue)
            m_subPageMode = false;
        else if (staged.value == m_switch.subValue)
            m_subPageMode = true;
        else
            return ErrBadData;
        return 0;
    }
    beginWrite();
    return finishWrite(writeChecked(camcorderPage(staged.page), staged.address, staged.value));
}

VornResult SimulatedCamcorder::SVorn_Set_Data(std::int16_t page, std::int16_t address,
                                         std::int16_t data)
{
    // The buffer is indexed by library page and holds -1 or 0..255. Mode is applied only when
    // PWrite sends the page.
    count(Routine::SVorn_Set_Data);
    if (!validPage(page))
        return ErrBadPage;
    if (!validAddress(address))
        return ErrBadAddress;
    if (data != -1 && !validByte(data))
        return ErrBadData;
    m_buffer[static_cast<std::size_t>(page)][static_cast<std::size_t>(address)] = data;
    return 0;
}

VornResult SimulatedCamcorder::SVorn_PWrite(std::int16_t page)
{
    if (const auto failed = beginCall(Routine::SVorn_PWrite))
        return *failed;
    if (!validPage(page))
        return ErrBadPage;
    // The buffer's page is mapped to a camcorder page by the mode current at send time.
    const int physical = camcorderPage(page);
    const auto &buffer = m_buffer[static_cast<std::size_t>(page)];
    // A page goes over as one transfer: the camcorder checks write-enable once, before it,
    // so a page that carries a write-enable byte is written whole even when that byte
    // changes on the way.
    const bool enabled = writeEnabled();
    // The first error is kept and later bytes are still written. Because the page is one write for
    // finishWrite, a failed save undoes every byte of the page.
    VornResult result = 0;
    beginWrite();
    for (int address = 0; address < AddressCount; ++address) {
        const int value = buffer[static_cast<std::size_t>(address)];
        // -1 in the buffer means "leave this address alone".
        if (value < 0)
            continue;
        const VornResult r = writeByte(physical, address, value, enabled);
        if (r != 0 && result == 0)
            result = r;
    }
    return finishWrite(result);
}

VornResult SimulatedCamcorder::SVorn_Page_Read(std::int16_t page)
{
    // When the call fails, a valid page of the buffer is emptied; an invalid page touches nothing.
    if (const auto failed = beginCall(Routine::SVorn_Page_Read)) {
        // A failed read must not leave the previous page's bytes looking fresh.
        if (validPage(page))
            m_buffer[static_cast<std::size_t>(page)].fill(-1);
        return *failed;
    }
    if (!validPage(page))
        return ErrBadPage;
    auto &buffer = m_buffer[static_cast<std::size_t>(page)];
    const int physical = camcorderPage(page);
    // Copies what reads would see: pressed keys over memory, and -1 for addresses the camcorder
    // lacks.
    for (int address = 0; address < AddressCount; ++address) {
        buffer[static_cast<std::size_t>(address)] =
            static_cast<std::int16_t>(visibleByte(physical, address));
    }
    return 0;
}

VornResult SimulatedCamcorder::SVorn_Get_Data(std::int16_t page, std::int16_t address)
{
    // Returns -1 where the buffer holds no data, the same as the interface's "no data".
    count(Routine::SVorn_Get_Data);
    if (!validPage(page))
        return ErrBadPage;
    if (!validAddress(address))
        return ErrBadAddress;
    return m_buffer[static_cast<std::size_t>(page)][static_cast<std::size_t>(address)];
}

VornResult SimulatedCamcorder::SVorn_Direct_Page_Set(std::int16_t page)
{
    // Any failure also forgets the selected page, so a later Read_Address fails with ErrBadPage.
    if (const auto failed = beginCall(Routine::SVorn_Direct_Page_Set)) {
        m_directPage = -1;
        latch(-1, -1, -1);
        return *failed;
    }
    if (!validPage(page)) {
        m_directPage = -1;
        latch(-1, -1, -1);
        return ErrBadPage;
    }
    m_directPage = page;
    // The selection answers with the page's first two bytes (a two-byte value: high byte
    // at address 00 as the "address", low byte at 01 as the "byte").
    const int physical = camcorderPage(page);
    latch(page, visibleByte(physical, 0), visibleByte(physical, 1));
    return 0;
}

VornResult SimulatedCamcorder::SVorn_Read_Address(std::int16_t address)
{
    if (const auto failed = beginCall(Routine::SVorn_Read_Address))
        return *failed;
    // Needs an earlier successful Direct_Page_Set. The stored page is a library page and is mapped
    // through the mode current at the read.
    if (m_directPage < 0)
        return ErrBadPage;
    if (!validAddress(address))
        return ErrBadAddress;
    return readLatched(m_directPage, address);
}

VornResult SimulatedCamcorder::SVorn_Version()
{
    if (const auto failed = beginCall(Routine::SVorn_Version))
        return *failed;
    return m_firmware;
}

VornResult SimulatedCamcorder::NVorn_Cmd_Start(std::int16_t command, std::int16_t data,
                                          std::int16_t, std::int16_t)
{
    if (const auto failed = beginCall(Routine::NVorn_Cmd_Start))
        return *failed;
    // Every command is logged. m_running holds each (command, data) pair once, and the arguments a
    // and b are ignored.
    m_commands.append({SimulatedCommand::Kind::Start, command, data});
    const std::pair<int, int> running{command, data};
    if (!m_running.contains(running))
        m_running.append(running);
    return 0;
}

VornResult SimulatedCamcorder::NVorn_Cmd_Stop(std::int16_t command, std::int16_t data,
                                         std::int16_t, std::int16_t)
{
    if (const auto failed = beginCall(Routine::NVorn_Cmd_Stop))
        return *failed;
    m_commands.append({SimulatedCommand::Kind::Stop, command, data});
    // Stopping a command that is not running is only logged.
    m_running.removeAll(std::pair<int, int>{command, data});
    return 0;
}

VornResult SimulatedCamcorder::NVorn_Status(std::int16_t what)
{
    if (const auto failed = beginCall(Routine::NVorn_Status))
        return *failed;
    // Status calls are logged and always answer 0 while open.
    m_commands.append({SimulatedCommand::Kind::Status, what, 0});
    return 0;
}

// ---- camcorder memory ----

int SimulatedCamcorder::camcorderPage(int libraryPage) const
{
    // Library page 3 is camcorder page 3 in normal mode and 3 + SubPageOffset in sub page mode.
    return m_subPageMode ? libraryPage + SubPageOffset : libraryPage;
}

int SimulatedCamcorder::visibleByte(int camcorderPage, int address) const
{
    // A pressed key wins over memory; the isEmpty check skips the lookup when no key is pressed.
    if (!m_keys.isEmpty()) {
        const auto key = m_keys.constFind(keyOf(camcorderPage, address));
        if (key != m_keys.constEnd())
            return key.value();
    }
    return m_memory[cell(camcorderPage, address)];
}

bool SimulatedCamcorder::isWriteEnableByte(int camcorderPage, int address) const
{
    // A write-enable byte itself can be written even while writes are disabled, otherwise writing
    // could never be enabled again.
    return std::any_of(m_writeEnable.cbegin(), m_writeEnable.cend(),
                       [&](const WriteEnableEntry &e) {
                           return *e.pageNumber() == camcorderPage
                                  && *e.addressNumber() == address;
                       });
}

bool SimulatedCamcorder::writeEnabled() const
{
    // all_of on an empty list is true, so a model without write-enable bytes is always writable.
    // It reads memory directly, so pressed keys never enable writing.
    return std::all_of(m_writeEnable.cbegin(), m_writeEnable.cend(),
                       [this](const WriteEnableEntry &e) {
                           return m_memory[cell(*e.pageNumber(), *e.addressNumber())]
                                  == *e.onValue();
                       });
}

VornResult SimulatedCamcorder::readLatched(int libraryPage, int address)
{
    const int byte = visibleByte(camcorderPage(libraryPage), address);
    latch(libraryPage, address, byte);
    // A missing address reads NoDataRead and latches -1 as the byte.
    return byte < 0 ? NoDataRead : static_cast<VornResult>(byte);
}

VornResult SimulatedCamcorder::writeChecked(int camcorderPage, int address, int value)
{
    return writeByte(camcorderPage, address, value, writeEnabled());
}

VornResult SimulatedCamcorder::writeByte(int camcorderPage, int address, int value, bool enabled)
{
    std::int16_t &byte = m_memory[cell(camcorderPage, address)];
    // Only bytes that change go into m_undo. Writing the value already there leaves the undo list
    // empty, so finishWrite skips the save.
    if (byte < 0)
        return ErrNotWritten; // the address does not exist on this camcorder
    if (!enabled && !isWriteEnableByte(camcorderPage, address))
        return ErrNotWritten;
    if (byte != value) {
        m_undo.append({cell(camcorderPage, address), byte});
        byte = static_cast<std::int16_t>(value);
        m_dirty = true;
    }
    return 0;
}

void SimulatedCamcorder::beginWrite()
{
    // Remembering the dirty flag lets a failed save restore it along with the bytes.
    m_undo.clear();
    m_dirtyBeforeWrite = m_dirty;
}

VornResult SimulatedCamcorder::finishWrite(VornResult result)
{
    // Nothing changed means nothing to save; the write's own result passes through.
    if (m_undo.isEmpty())
        return result;
    if (saveImage()) {
        m_undo.clear();
        return result;
    }
    // A camcorder does not take what it cannot keep: reading the byte back must show the
    // old value, as the failure says.
    for (auto it = m_undo.crbegin(); it != m_undo.crend(); ++it)
        m_memory[it->first] = it->second;
    m_undo.clear();
    m_dirty = m_dirtyBeforeWrite;
    return ErrWrite;
}

void SimulatedCamcorder::makeWriteEnableBytesExist()
{
    // The write-enable bytes are registers every camcorder of the model has.
    for (const WriteEnableEntry &e : std::as_const(m_writeEnable)) {
        // A missing write-enable byte is created as 0; existing values are kept.
        std::int16_t &byte = m_memory[cell(*e.pageNumber(), *e.addressNumber())];
        if (byte < 0)
            byte = 0;
    }
}

void SimulatedCamcorder::latch(int page, int address, int byte)
{
    m_lastPage = page;
    m_lastAddress = address;
    m_lastByte = byte;
}

int SimulatedCamcorder::byteAt(int page, int address) const
{
    // The control API takes camcorder pages, sub pages included, and shows keys like a read does.
    if (page < 0 || page >= CamcorderPages || !validAddress(address))
        return -1;
    return visibleByte(page, address);
}

void SimulatedCamcorder::setByte(int page, int address, int value)
{
    if (page < 0 || page >= CamcorderPages || !validAddress(address))
        return;
    // A value outside 0..255 makes the address missing (-1). The change only marks memory dirty;
    // it is saved at the next successful write, Vorn_Close or destruction.
    const auto v = static_cast<std::int16_t>(value < 0 || value > 0xFF ? -1 : value);
    std::int16_t &byte = m_memory[cell(page, address)];
    if (byte != v) {
        byte = v;
        m_dirty = true;
    }
}

CamcorderImage SimulatedCamcorder::defaultImage()
{
    CamcorderImage image;
    for (int page = 0; page < CamcorderPages; ++page) {
        // Pages 0x17 and 0x18 are filled only up to address 0xEF. Each byte is address XOR page
        // shifted left four bits, so page 2 address 0x35 holds 0x35 ^ 0x20 = 0x15.
        const bool exists = page < NormalPages || page == 0x17 || page == 0x18 || page >= 0x1A;
        if (!exists)
            continue;
        const int lastAddress = (page == 0x17 || page == 0x18) ? 0xEF : 0xFF;
        for (int address = 0; address <= lastAddress; ++address)
            image.set(page, address, static_cast<std::int16_t>((address ^ (page << 4)) & 0xFF));
    }
    return image;
}

void SimulatedCamcorder::resetMemory()
{
    setImage(defaultImage());
}

CamcorderImage SimulatedCamcorder::image() const
{
    // Copies every camcorder page, -1 addresses included, from memory itself, so pressed keys are
    // not part of the image.
    CamcorderImage image;
    image.setTitle(m_modelName);
    for (int page = 0; page < CamcorderPages; ++page) {
        for (int address = 0; address < AddressCount; ++address)
            image.set(page, address, m_memory[cell(page, address)]);
    }
    return image;
}

void SimulatedCamcorder::setImage(const CamcorderImage &image)
{
    for (int page = 0; page < CamcorderPages; ++page) {
        for (int address = 0; address < AddressCount; ++address)
            m_memory[cell(page, address)] = image.at(page, address);
    }
    // An image without the write-enable bytes still gets them as 0.
    makeWriteEnableBytesExist();
    m_dirty = true;
}

// ---- configuration ----

void SimulatedCamcorder::setWriteEnableList(const QList<WriteEnableEntry> &list)
{
    m_writeEnable.clear();
    for (const WriteEnableEntry &e : list) {
        // Only byte entries are kept. The list stays fixed until followSettingFile, so followModel
        // leaves it alone.
        if (e.isByte())
            m_writeEnable.append(e);
    }
    m_writeEnableFixed = true;
    makeWriteEnableBytesExist();
}

void SimulatedCamcorder::followSettingFile()
{
    // Takes effect at the next followModel, that is the next Vorn_Open.
    m_writeEnableFixed = false;
    m_switchFixed = false;
}

void SimulatedCamcorder::setSubPageSwitch(const SubPageSwitch &sw)
{
    m_switch = sw;
    m_switchFixed = true;
}

void SimulatedCamcorder::pressKey(int page, int address, int value)
{
    // Values out of range are ignored. A key lasts until released or the model changes.
    if (page >= 0 && page < CamcorderPages && validAddress(address) && validByte(value))
        m_keys.insert(keyOf(page, address), value);
}

void SimulatedCamcorder::releaseKey(int page, int address)
{
    m_keys.remove(keyOf(page, address));
}

// ---- model and image ----

bool SimulatedCamcorder::followModel()
{
    // Without a selection, memory and settings stay as they are.
    if (!m_selection)
        return true;
    if (!m_modelLoaded || m_selection->ModelName != m_modelName) {
        // The old model's changes are saved before another model's image replaces them.
        saveImage();
        loadModelImage(m_selection->ModelName);
    } else if (m_imageUnusable || imageChangedOnDisk()) {
        // Repaired, or written by another program meanwhile: the camcorder now on the cable
        // is the one on disk. Control API changes not saved yet give way to it.
        readImageFile();
    }
    // An unusable image keeps the unit closed instead of showing a made-up camcorder.
    if (m_imageUnusable)
        return false;
    // The session reads the setting file once per selection; an unreadable one leaves the
    // memory ungated.
    ModelSession &session = m_session ? *m_session : m_ownSession;
    session.follow(m_selection->SettingFilePath);
    const bool known = session.fileRead();
    if (!m_writeEnableFixed)
        m_writeEnable = known ? session.writeEnableBytes() : QList<WriteEnableEntry>();
    if (!m_switchFixed)
        m_switch = known ? session.subPageSwitch() : SubPageSwitch();
    makeWriteEnableBytesExist();
    return true;
}

void SimulatedCamcorder::loadModelImage(const QString &modelName)
{
    m_modelName = modelName;
    m_modelLoaded = true;
    // Mode, arming, staged byte and keys belong to the previous camcorder and are dropped.
    m_subPageMode = false; // another camcorder is on the cable
    m_switchArmed = false;
    m_staged.reset();
    m_keys.clear();
    readImageFile();
}

void SimulatedCamcorder::readImageFile()
{
    m_imageError.clear();
    m_imageUnusable = false;
    m_keepImage = false;
    m_imageOnDisk.reset();
    m_undo.clear();
    // Memory starts from the default image. With no usable path it stays there, and with
    // m_keepImage false it is never saved.
    resetMemory();
    m_dirty = false;

    const QString path = imagePath();
    if (path.isEmpty())
        return;
    const Result<std::optional<QByteArray>> onDisk = imageOnDisk();
    QString why = onDisk.error().text;
    const std::optional<QByteArray> bytes = onDisk.value_or(std::nullopt);
    std::optional<CamcorderImage> image;
    if (bytes) {
        Result<CamcorderImage> parsed = CamcorderImage::fromBytes(*bytes);
        if (parsed)
            image = std::move(*parsed);
        else
            why = parsed.error().text;
    }
    // The pages are checked only when the bytes parsed, so a parse error's reason is kept.
    if (image)
        why = imageMisfit(*image);
    if (!why.isEmpty()) {
        // Neither a made-up camcorder in its place nor a save over it: the technician's
        // camcorder is in that file.
        m_imageUnusable = true;
        m_imageError = QStringLiteral("The simulated camcorder's image %1 cannot be used: %2. "
                                      "Repair or remove the file; it is not overwritten.")
                           .arg(QDir::toNativeSeparators(path), why);
        return;
    }
    m_keepImage = true;
    // m_imageOnDisk is what the next change check compares the file against.
    m_imageOnDisk = bytes; // none: a new camcorder, written at its first change
    if (image) {
        setImage(*image);
        // A file that loaded matches memory, so nothing is dirty.
        m_dirty = false;
    }
}

Result<std::optional<QByteArray>> SimulatedCamcorder::imageOnDisk() const
{
    using OnDisk = std::optional<QByteArray>;
    const QString path = imagePath();
    const QFileInfo info(path);
    // A missing file is no error: it gives an empty optional, a camcorder not saved yet.
    if (path.isEmpty() || !info.exists())
        return OnDisk();
    if (info.isDir())
        return Error{QStringLiteral("it is a folder, not a file")};
    // Opening a pipe waits for a writer, a device may never end: neither is a camcorder.
    if (!info.isFile())
        return Error{QStringLiteral("it is not a plain file (a pipe or a device)")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error{QStringLiteral("it cannot be read (%1)").arg(file.errorString())};
    // At most one byte beyond the limit: a device or a runaway file is refused unread.
    QByteArray bytes = file.read(kPageFileLimit + 1);
    if (bytes.size() > kPageFileLimit)
        return Error{QStringLiteral("it is larger than 4 MB")};
    if (file.error() != QFileDevice::NoError)
        return Error{QStringLiteral("it cannot be read (%1)").arg(file.errorString())};
    return OnDisk(std::move(bytes));
}

bool SimulatedCamcorder::imageChangedOnDisk() const
{
    if (!m_keepImage)
        return false;
    const Result<std::optional<QByteArray>> now = imageOnDisk();
    // A read error counts as a change. A file that appeared or disappeared since it was last read
    // or written also differs.
    return !now || *now != m_imageOnDisk;
}

QString SimulatedCamcorder::imagePath() const
{
    if (m_imageFolder.isEmpty() || !usableFileName(m_modelName))
        return {};
    return QDir(m_imageFolder).filePath(m_modelName + QStringLiteral(".dat"));
}

Result<void> SimulatedCamcorder::saveImage()
{
    // Saves only changed memory of an image this camcorder owns; one that failed to load is never
    // overwritten.
    if (!m_dirty || !m_keepImage)
        return {};
    const QString path = imagePath();
    if (path.isEmpty())
        return {};
    if (imageChangedOnDisk()) {
        // Writing memory back would undo what the other program wrote to the camcorder.
        m_imageError = QStringLiteral("The simulated camcorder's image %1 was changed by "
                                      "another program; it is not overwritten and the write "
                                      "was not taken. The changed image is used from the "
                                      "next time the unit is opened.")
                           .arg(QDir::toNativeSeparators(path));
        return Error{m_imageError};
    }
    if (!QDir().mkpath(m_imageFolder)) {
        m_imageError = QStringLiteral("The simulated camcorder cannot keep what is written to "
                                      "it: the folder %1 cannot be made.")
                           .arg(QDir::toNativeSeparators(m_imageFolder));
        return Error{m_imageError};
    }
    const QByteArray bytes = image().bytes();
    const Result<void> written = CamcorderImage::writeBytes(path, bytes);
    if (!written) {
        m_imageError = QStringLiteral("The simulated camcorder cannot keep what is written to "
                                      "it: %1.").arg(written.error().text);
        return Error{m_imageError};
    }
    // Remembering the written bytes keeps this save from looking like another program's change.
    m_imageOnDisk = bytes;
    m_dirty = false;
    m_imageError.clear();
    return {};
}

Result<void> SimulatedCamcorder::loadImage(const QString &path)
{
    // Replaces memory without changing the model or the image path; the image is marked dirty and
    // written by the next save.
    const Result<CamcorderImage> image = CamcorderImage::read(path);
    if (!image)
        return image.error();
    if (const QString misfit = imageMisfit(*image); !misfit.isEmpty())
        return Error{QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), misfit)};
    setImage(*image);
    return {};
}

} // namespace tavrel
