/*
 * Lists the Windows spooler's local and connected printers, and reads and sets the user's default
 * printer; PrinterSystem::platform returns this implementation. Spooler status bits are folded
 * into three states, and failures take their text from the system message table.
 */
#include "core/printing/windowsprintersystem.h"

#ifdef _WIN32

#include <windows.h>
#include <winspool.h>

#include <vector>

namespace tavrel {

namespace {

// Pause, error or offline comes first, so a printer that is both PAUSED and PRINTING reads as
// Stopped; when none of the tested bits is set, the state is Idle.
PrinterEntry::State stateOf(DWORD status)
{
    if (status & (PRINTER_STATUS_PAUSED | PRINTER_STATUS_ERROR | PRINTER_STATUS_OFFLINE))
        return PrinterEntry::State::Stopped;
    if (status & PRINTER_STATUS_PRINTING)
        return PrinterEntry::State::Printing;
    return PrinterEntry::State::Idle;
}

QString lastErrorText()
{
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
    // buffer, hence the cast of &buffer and the LocalFree; when no message exists buffer stays
    // null and the text is empty.
    wchar_t *buffer = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                       | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, GetLastError(), 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    const QString text = buffer ? QString::fromWCharArray(buffer).trimmed() : QString();
    LocalFree(buffer);
    return text;
}

} // namespace

QList<PrinterEntry> WindowsPrinterSystem::printers() const
{
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0;
    DWORD returned = 0;
    // This is the sizing call: with no buffer it fails and sets needed to the bytes for all
    // records plus their strings.
    EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &returned);
    std::vector<BYTE> buffer(needed);
    QList<PrinterEntry> result;
    if (needed == 0
        || !EnumPrintersW(flags, nullptr, 2, buffer.data(), needed, &needed, &returned))
        return result;
    // The records' string pointers point into this same buffer, so it must outlive the loop.
    const auto *info = reinterpret_cast<const PRINTER_INFO_2W *>(buffer.data());
    for (DWORD i = 0; i < returned; ++i) {
        result.append({QString::fromWCharArray(info[i].pPrinterName),
                       info[i].pComment ? QString::fromWCharArray(info[i].pComment) : QString(),
                       stateOf(info[i].Status)});
    }
    return result;
}

QString WindowsPrinterSystem::defaultPrinter() const
{
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0)
        return {};
    std::vector<wchar_t> name(size);
    if (!GetDefaultPrinterW(name.data(), &size))
        return {};
    return QString::fromWCharArray(name.data());
}

Result<void> WindowsPrinterSystem::setDefaultPrinter(const QString &name)
{
    if (!SetDefaultPrinterW(reinterpret_cast<const wchar_t *>(name.utf16())))
        return Error{QStringLiteral("The default printer could not be changed: %1")
                         .arg(lastErrorText())};
    // Reading the default back catches a change that the system accepted but did not apply.
    const QString now = defaultPrinter();
    if (now != name)
        return Error{QStringLiteral("Windows still reports \"%1\" as the default printer.")
                         .arg(now)};
    return {};
}

std::unique_ptr<PrinterSystem> PrinterSystem::platform()
{
    return std::make_unique<WindowsPrinterSystem>();
}

} // namespace tavrel

#endif
