/*
 * Lists the CUPS queues, reads and sets the user's default printer and reports the status of the
 * last request, all through libcups. Each call fetches a fresh destination list in a Dests, which
 * frees it on leaving, so nothing is kept between calls. setDefaultPrinter writes the edited list
 * back, then reads the default again and explains any mismatch.
 */
#include "core/printing/cupsprintersystem.h"

#ifndef _WIN32

#include <cups/cups.h>

#include <QByteArray>

namespace tavrel {

namespace {

/// The destinations of the server, freed when it goes.
class Dests {
public:
    // m_dests must stay declared before m_count: its nullptr default is set first, and
    // cupsGetDests2 then fills it while m_count is initialized.
    Dests() : m_count(cupsGetDests2(CUPS_HTTP_DEFAULT, &m_dests)) {}
    ~Dests() { cupsFreeDests(m_count, m_dests); }
    Dests(const Dests &) = delete;
    Dests &operator=(const Dests &) = delete;

    int count() const { return m_count; }
    // begin and end hand out non-const pointers even on a const Dests, which lets
    // setDefaultPrinter change is_default in place.
    cups_dest_t *begin() const { return m_dests; }
    cups_dest_t *end() const { return m_dests + m_count; }
    cups_dest_t *data() const { return m_dests; }

private:
    cups_dest_t *m_dests = nullptr;
    int m_count = 0;
};

PrinterEntry::State stateOf(const cups_dest_t &dest)
{
    const char *state = cupsGetOption("printer-state", dest.num_options, dest.options);
    // A missing printer-state counts as 0 and falls to Unknown; the IPP values are 3 idle, 4
    // processing and 5 stopped.
    switch (state ? QByteArray(state).toInt() : 0) {
    case IPP_PSTATE_IDLE:
        return PrinterEntry::State::Idle;
    case IPP_PSTATE_PROCESSING:
        return PrinterEntry::State::Printing;
    case IPP_PSTATE_STOPPED:
        return PrinterEntry::State::Stopped;
    default:
        return PrinterEntry::State::Unknown;
    }
}

/// The variable of the environment that names the default printer, if one does.
QString environmentDefault(QString *value)
{
    // LPDEST is checked before PRINTER. The name of the first one set is returned and its value
    // stored in value; an empty name means neither is set.
    for (const char *name : {"LPDEST", "PRINTER"}) {
        const QString set = qEnvironmentVariable(name);
        if (!set.isEmpty()) {
            *value = set;
            return QString::fromLatin1(name);
        }
    }
    return {};
}

} // namespace

QList<PrinterEntry> CupsPrinterSystem::printers() const
{
    const Dests dests;
    QList<PrinterEntry> result;
    for (const cups_dest_t &dest : dests) {
        // Instances are option sets of a queue, not printers of their own.
        if (dest.instance != nullptr)
            continue;
        const char *info = cupsGetOption("printer-info", dest.num_options, dest.options);
        result.append({QString::fromUtf8(dest.name), QString::fromUtf8(info ? info : ""),
                       stateOf(dest)});
    }
    return result;
}

QString CupsPrinterSystem::defaultPrinter() const
{
    const Dests dests;
    for (const cups_dest_t &dest : dests) {
        if (dest.is_default)
            return QString::fromUtf8(dest.name);
    }
    return {};
}

Result<void> CupsPrinterSystem::setDefaultPrinter(const QString &name)
{
    {
        // This scope ends before the check below, so the edited list is freed and defaultPrinter()
        // reads a fresh one from the server.
        const Dests dests;
        const QByteArray wanted = name.toUtf8();
        bool known = false;
        // Every queue loses is_default except the matching one that is not an instance, so at most
        // one stays marked.
        for (cups_dest_t &dest : dests) {
            dest.is_default = dest.instance == nullptr && wanted == dest.name;
            known = known || dest.is_default;
        }
        if (!known)
            return Error{QStringLiteral("The printer \"%1\" is not known to the print system.")
                             .arg(name)};
        if (cupsSetDests2(CUPS_HTTP_DEFAULT, dests.count(), dests.data()) != 0)
            return Error{QStringLiteral("The default printer could not be stored: %1")
                             .arg(QString::fromUtf8(cupsLastErrorString()))};
    }
    // What the system reports now decides, not what was asked for.
    const QString now = defaultPrinter();
    if (now == name)
        return {};
    QString named;
    const QString variable = environmentDefault(&named);
    if (!variable.isEmpty())
        return Error{QStringLiteral("%1 in the environment names \"%2\": it wins over the "
                                    "default printer.")
                         .arg(variable, named)};
    if (now.isEmpty())
        return Error{QStringLiteral("The print system reports no default printer.")};
    return Error{QStringLiteral("The print system still reports \"%1\" as the default printer.")
                     .arg(now)};
}

void CupsPrinterSystem::jobStarting()
{
    // Fetching the destinations is a request of its own; when it succeeds, the status libcups
    // remembers is reset for the next job.
    const Dests dests;
}

Result<void> CupsPrinterSystem::jobOutcome() const
{
    // Every status up to IPP_STATUS_OK_EVENTS_COMPLETE is a successful one.
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    return Error{QString::fromUtf8(cupsLastErrorString())};
}

std::unique_ptr<PrinterSystem> PrinterSystem::platform()
{
    return std::make_unique<CupsPrinterSystem>();
}

} // namespace tavrel

#endif
