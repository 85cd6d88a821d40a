// Run by cups_test.sh against a print server of its own (CUPS_SERVER, CUPS_SERVERROOT and HOME
// set) with the queues PDF and PDF2: the default printer is set and read back through the
// printer system and Qt alike, refused settings and jobs are told, and one sheet is printed to
// PDF2.
// Usage: cups_printing_check MODEL

#include "core/app/clock.h"
#include "core/printing/cupsprintersystem.h"
#include "core/printing/papertable.h"
#include "core/printing/sheetlayout.h"
#include "core/transfer/pagetabs.h"
#include "gui/printing/sheetprinter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdio>
#include <unistd.h>

namespace {

int failures = 0;

void check(bool ok, const QString &what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", qPrintable(what));
    if (!ok)
        ++failures;
}

class FixedClock final : public tavrel::Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)); }
    void sleepMs(int) override {}
};

/// The lpoptions file that holds the running user's default: $HOME/.cups/lpoptions (libcups
/// 2.4 writes there for root too when HOME is set), else for root the server root's.
QString lpoptionsHolding(const QByteArray &line)
{
    QStringList candidates{QDir::homePath() + QStringLiteral("/.cups/lpoptions")};
    if (getuid() == 0)
        candidates << qEnvironmentVariable("CUPS_SERVERROOT") + QStringLiteral("/lpoptions");
    for (const QString &path : candidates) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(line))
            return path;
    }
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2 || qEnvironmentVariable("CUPS_SERVERROOT").isEmpty()) {
        std::fputs("usage: CUPS_SERVERROOT=... cups_printing_check MODEL\n", stderr);
        return 2;
    }
    const QString model = QString::fromLocal8Bit(argv[1]);
    tavrel::CupsPrinterSystem system;

    QStringList names;
    for (const tavrel::PrinterEntry &printer : system.printers())
        names << printer.name;
    check(names == QStringList{"PDF", "PDF2"}, QStringLiteral("printers: ") + names.join(' '));

    const tavrel::Result<void> made = system.setDefaultPrinter(QStringLiteral("PDF2"));
    check(made.ok(), QStringLiteral("PDF2 made the default ") + made.error().text);
    check(system.defaultPrinter() == QLatin1String("PDF2"),
          QStringLiteral("default read back: ") + system.defaultPrinter());
    const QString qtDefault = QPrinterInfo::defaultPrinter().printerName();
    check(qtDefault == QLatin1String("PDF2"), QStringLiteral("Qt's default: ") + qtDefault);
    const QString options = lpoptionsHolding("Default PDF2");
    check(!options.isEmpty(), QStringLiteral("the default is stored in ") + options);

    const tavrel::Result<void> unknown = system.setDefaultPrinter(QStringLiteral("Nowhere"));
    check(!unknown.ok() && unknown.error().text.contains(QStringLiteral("Nowhere")),
          QStringLiteral("an unknown printer is refused: ") + unknown.error().text);

    qputenv("LPDEST", "PDF");
    const tavrel::Result<void> overridden = system.setDefaultPrinter(QStringLiteral("PDF2"));
    check(!overridden.ok() && overridden.error().text.contains(QStringLiteral("LPDEST")),
          QStringLiteral("LPDEST wins and is told: ") + overridden.error().text);
    qunsetenv("LPDEST");

    tavrel::PageTabs tabs;
    tabs.setTabPages({QStringLiteral("0")});
    tabs.grid(0).setCell(0x12, tavrel::StoreCell::byte(0xA7));
    const FixedClock clock;
    const tavrel::Paper &paper = tavrel::PaperTable::byCode(QStringLiteral("A4"));
    const QList<tavrel::Sheet> sheets =
        tavrel::SheetLayout::sheets(tabs, model, QStringLiteral("J"), paper, clock);
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Tavrel ") + model + QStringLiteral(" J"));
    const tavrel::Result<void> printed = tavrel::SheetPrinter::print(printer, sheets, paper);
    check(printed.ok(), QStringLiteral("a sheet printed to PDF2 ") + printed.error().text);

    // The script made PDF refuse jobs: Qt says nothing of it, the print system does.
    system.jobStarting();
    QPrinter refused(QPrinterInfo::printerInfo(QStringLiteral("PDF")), QPrinter::HighResolution);
    refused.setDocName(QStringLiteral("Tavrel refused"));
    const tavrel::Result<void> sent = tavrel::SheetPrinter::print(refused, sheets, paper);
    const tavrel::Result<void> outcome = system.jobOutcome();
    check(sent.ok() && !outcome.ok() && outcome.error().text.contains(QStringLiteral("PDF")),
          QStringLiteral("a queue that refuses jobs is told: ") + outcome.error().text);
    system.jobStarting();
    check(system.jobOutcome().ok(), QStringLiteral("a new job starts without the old refusal"));
    return failures == 0 ? 0 : 1;
}
