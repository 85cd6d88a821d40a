#include "processcommand.h"

#include "ctlexit.h"
#include "ctloptions.h"
#include "ctlsession.h"

#include "core/app/buttonpaging.h"
#include "core/app/settings.h"
#include "core/process/processdbreader.h"
#include "core/process/processdbschema.h"
#include "core/recorddb/recorddatabaseopener.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <optional>

namespace tavrel::ctl {

namespace {

/// One tab-separated line of standard output.
QByteArray line(const QStringList &fields)
{
    return fields.join(QLatin1Char('\t')).toLocal8Bit() + '\n';
}

/// The reader of --db; the exit status in status when it cannot be had. The home's
/// Tavrel.ini gives the database password; no camcorder and no lock are needed to read.
std::optional<ProcessDbReader> openReader(const CtlOptions &options,
                                          const RecordDatabaseOpener &databases, int &status)
{
    status = ExitOk;
    const Result<ProcessDbReader> reader = ProcessDbReader::forFile(
        databases, QFileInfo(options.value(options.db)).absoluteFilePath());
    if (!reader) {
        status = fail(ExitFile, reader.error().text);
        return std::nullopt;
    }
    return *reader;
}

int listButtons(const ProcessDbReader &reader)
{
    const Result<ProcessButtons> buttons = reader.buttons();
    if (!buttons)
        return fail(ExitFile, QStringLiteral("%1: %2").arg(reader.dbPath(),
                                                            buttons.error().text));
    QByteArray out;
    for (auto it = buttons->titles.cbegin(); it != buttons->titles.cend(); ++it) {
        out += line({QString::number(ButtonPaging::pageOf(it.key())), QString::number(it.key()),
                     it.value(), QString::number(buttons->stepCounts.value(it.key()))});
    }
    return writeStandardOutput(out);
}

int showButton(const CtlOptions &options, const ProcessDbReader &reader)
{
    bool ok = false;
    const int buttonNo = options.positional().value(2).toInt(&ok);
    if (!ok || buttonNo < 1 || buttonNo > processdb::HighestButtonNo) {
        return fail(ExitUsage,
                    QStringLiteral("the button number is 1..%1").arg(processdb::HighestButtonNo));
    }
    const Result<QList<ProcessStep>> steps = reader.steps(buttonNo);
    if (!steps)
        return fail(ExitFile, QStringLiteral("%1: %2").arg(reader.dbPath(), steps.error().text));
    if (steps->isEmpty())
        return fail(ExitSetting, QStringLiteral("no button %1 (it has no steps)").arg(buttonNo));
    QByteArray out;
    for (const ProcessStep &s : *steps) {
        out += line({QString::number(s.No), s.Run, QString::number(s.ModeNo), s.Mode, s.Page,
                     s.Time, s.Data, QString::number(s.NextStep), s.Action});
    }
    return writeStandardOutput(out);
}

/// The forms of process that only read the database, with the positional arguments each
/// takes after "process".
struct ReadingForm {
    const char *name;
    int arguments;
};

} // namespace

int processCommand(const CtlOptions &options)
{
    const QString form = options.positional().value(1);
    static const ReadingForm forms[] = {{"list", 0}, {"show", 1}};
    const ReadingForm *reading = nullptr;
    for (const ReadingForm &f : forms) {
        if (form == QLatin1String(f.name))
            reading = &f;
    }
    if (!reading)
        return fail(ExitUsage, QStringLiteral("process takes list or show BUTNO (see --help)"));
    if (options.positional().size() != 2 + reading->arguments) {
        return fail(ExitUsage, reading->arguments == 0
                                   ? QStringLiteral("process list takes no more arguments")
                                   : QStringLiteral("process show takes one button number"));
    }
    if (!options.isSet(options.db))
        return fail(ExitUsage, QStringLiteral("process %1 needs --db FILE").arg(form));

    const QDir home(ctlHome(options));
    const Settings settings(home.filePath(QStringLiteral("Tavrel.ini")));
    if (const Result<void> checked = settings.check(); !checked)
        return fail(ExitSetting, checked.error().text);
    const RecordDatabaseOpener databases(settings);
    int status = ExitOk;
    const std::optional<ProcessDbReader> reader = openReader(options, databases, status);
    if (!reader)
        return status;
    if (form == QLatin1String("list"))
        return listButtons(*reader);
    return showButton(options, *reader);
}

} // namespace tavrel::ctl
