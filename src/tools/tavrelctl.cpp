// tavrelctl: reads and writes a camcorder's adjustment memory from the command line, with the
// same transfers, page data files and messages as the data screen, runs adjustment
// sequences and shows process auto-tests. Each command has a file of its own; the options,
// the session (home, lock, selection, unit) and the exit statuses are shared.

#include "adjustcommand.h"
#include "ctlexit.h"
#include "ctloptions.h"
#include "diffcommand.h"
#include "processcommand.h"
#include "readcommand.h"
#include "stderrline.h"
#include "stopsignal.h"
#include "writecommand.h"

#include <QCoreApplication>

namespace {

using namespace tavrel::ctl;

struct Command {
    const char *name;
    int (*run)(const CtlOptions &options);
};

const Command commands[] = {
    {"read", readCommand},
    {"write", writeCommand},
    {"diff", diffCommand},
    {"adjust", adjustCommand},
    {"process", processCommand},
};

int run(const QStringList &arguments)
{
    CtlOptions options;
    if (!options.parse(arguments))
        return fail(ExitUsage, options.errorText());
    if (options.helpWanted()) {
        return writeStandardOutput(options.helpText().toLocal8Bit());
    }
    const QString name = options.positional().value(0);
    for (const Command &command : commands) {
        if (name == QLatin1String(command.name))
            return command.run(options);
    }
    return fail(ExitUsage,
                QStringLiteral("give a command: read, write, diff, adjust or process (see --help)"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavrelctl"));
    installStopSignal();
    const int status = run(QCoreApplication::arguments());
    endProgressLine();
    return status;
}
