/*
 * Builds tavrelctl's single command-line parser and turns what it parsed into values that commands
 * use. The constructor sets the help description and the positional entries of the usage line,
 * then registers every option member declared in the class. parse fills the parser without
 * exiting. The helpers read it afterwards: applySelection lays --model, --system and --dest over a
 * selection, timeLimitMs turns --timeout seconds into milliseconds, and presetAnswer maps --yes
 * and --no to an OperatorAnswer.
 */
#include "ctloptions.h"

#include "core/app/currentselection.h"

#include <cmath>

namespace tavrel::ctl {

namespace {
// The help text shown by --help through setApplicationDescription. Its exit status table lists 0
// to 7 with the same numbers as the Exit values in ctlexit.h, which scripts rely on, so a change
// to either side should keep the two in step.
const char *const description =
    "Reads the adjustment memory of the camcorder at the interface unit into a page data file\n"
    "(\".dat\") or standard output, or writes a page data file to it, for the current model\n"
    "selection of the Tavrel home (Tavrel.ini) or the one given by the options.\n"
    "\n"
    "  tavrelctl read [-o FILE]                 all pages of the model\n"
    "  tavrelctl read --page P [-o FILE]        one page (P as on its tab: 0..F, 17, 1A)\n"
    "  tavrelctl read --page P --address AA     one byte: prints \"05\", or \"xx\" (no data)\n"
    "  tavrelctl write FILE [--page P]          all pages of the file that the model shows,\n"
    "                                           or only page P; every page written is read\n"
    "      back and compared ([Write] Verify=0 in Tavrel.ini or --no-verify: not)\n"
    "  tavrelctl write FILE --page P --address AA  only the file's byte at P:AA, read back\n"
    "      Every write first saves the pages it changes in the destination's Backup folder\n"
    "      (--no-backup: not); backups younger than [Backup] KeepDays (30) stay, and at\n"
    "      least the newest [Backup] KeepCount (20)\n"
    "  tavrelctl diff A B | diff A --camcorder  one line per difference of two page data\n"
    "      files, or of a file and the model's pages on the camcorder:\n"
    "      \"PAGE ADDRESS A B\" (\"xx\" no data, \"-\" nothing); exit 0 equal, 6 different\n"
    "  tavrelctl adjust list [--db F]           the adjustment sequences of the database\n"
    "  tavrelctl adjust BUTNO|--title T         runs one adjustment sequence; [--db F]\n"
    "      [--report F|-] [--input-key ok|ng|stop] [--timeout S]; the database is only read\n"
    "  tavrelctl adjust export BUTNO [-o F]     the sequence as CSV (a header, 14 fields)\n"
    "  tavrelctl adjust import FILE BUTNO       replaces the sequence by a CSV file, after\n"
    "      checking every row (line and field named); any problem changes nothing\n"
    "  tavrelctl process list --db F            the buttons of a process database (\".prs\"):\n"
    "      \"PAGE BUTNO TITLE STEPS\", tab-separated, one line per button\n"
    "  tavrelctl process show BUTNO --db F      the steps of one button in step order:\n"
    "      \"No Run ModeNo Mode Page Time Data NextStep Action\", tab-separated; the\n"
    "      process database is only read\n"
    "  tavrelctl process BUTNO|--title T --db F runs one button's steps against the\n"
    "      camcorder; [--report F|-] [--input-key ok|stop] [--timeout S]; a wait for the\n"
    "      operator is asked on the terminal, else answered by --input-key, else the run\n"
    "      stops there; the process database is only read\n"
    "\n"
    "Without -o (or with -o -) the page data file goes to standard output (CR LF lines).\n"
    "Messages go to standard error, one line each, \"tavrelctl: \" first; so does the\n"
    "progress: one line rewritten in place on a terminal, else a line per page at most.\n"
    "Questions are asked on the terminal when standard input is one, else answered by --yes\n"
    "or --no; without either the command stops there. Ctrl-C, SIGTERM, SIGHUP and SIGQUIT\n"
    "stop a command safely, and so does a closed standard output or error (a reader that\n"
    "went away): the camcorder is left in normal mode with write-enable off.\n"
    "No output (-o, --report) may be a file the command works on: the sequence or process\n"
    "database, the model setting file, the simulated camcorder's image, Tavrel.ini or the\n"
    "lock.\n"
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  wrong usage (unknown command or option, a page the model does not show)\n"
    "  2  no usable selection or model setting file, Tavrel.ini cannot be read, a system\n"
    "     or port address that cannot be used, or a value of the section Interface of\n"
    "     Tavrel.ini that cannot be used; adjust: no such sequence, or one without steps;\n"
    "     process: no such button, or one whose steps are all passed over (Run \"No\")\n"
    "  3  the interface unit or the camcorder cannot be reached, Tavrel or another\n"
    "     tavrelctl is working on the same home, or the home's lock file cannot be made;\n"
    "     nothing was transferred; adjust, process --report: the report says the run did\n"
    "     not start\n"
    "  4  the transfer ran but something failed (listed on standard error), a byte\n"
    "     written read back otherwise, or the backup before a write failed; with read,\n"
    "     what was read is written to FILE.partial (FILE is left as it was) or to\n"
    "     standard output; adjust: the run failed (a unit failure ended it, a missing\n"
    "     step), or the camcorder could not be left in normal mode with write-enable off;\n"
    "     process: a step had an \"Execution error\", the run failed, or the camcorder\n"
    "     may be unsafe\n"
    "  5  the page data file cannot be read, is not a page data file, or cannot be written,\n"
    "     or an output is a file the command works on; adjust: the sequence database or a\n"
    "     CSV file cannot be read, or the report or CSV file cannot be written; process:\n"
    "     the process database cannot be read, is in use or has no button step table, or\n"
    "     the report cannot be written\n"
    "  6  the run ended and some step was judged NG (adjustment, process and check runs);\n"
    "     diff: the two sides differ\n"
    "  7  stopped (Ctrl-C or another stop signal, a closed pipe, STOP, --timeout, or a\n"
    "     question nobody answered); the camcorder was left in normal mode with\n"
    "     write-enable off; with read, what was read is kept as with status 4";
} // namespace

CtlOptions::CtlOptions()
{
    // The description is a plain byte string, so each byte is taken as one Latin-1 character.
    m_parser.setApplicationDescription(QString::fromLatin1(description));
    // Registers -h and --help (and -? on Windows); helpWanted finds this option by its name
    // "help".
    m_parser.addHelpOption();
    // Positional entries only shape the usage line of the help. The parser accepts any number of
    // arguments, so each command checks positional().size() itself: for example, export wants 3
    // and import wants 4.
    m_parser.addPositionalArgument(QStringLiteral("command"),
                                   QStringLiteral("read, write, diff, adjust or process"));
    // The third argument, "[file]", is the syntax shown in the usage line and marks the file as
    // optional there.
    m_parser.addPositionalArgument(QStringLiteral("file"),
                                   QStringLiteral("page data file (write)"),
                                   QStringLiteral("[file]"));
    // An option missing from this list is unknown to the parser: parse fails when a user gives it,
    // and isSet on it only warns and returns false.
    m_parser.addOptions({home, model, system, dest, port, page, address, output, title, retry,
                         yes, no, quiet, db, report, inputKey, timeout, noVerify, noBackup,
                         camcorder});
}

bool CtlOptions::parse(const QStringList &arguments)
{
    // Unlike QCommandLineParser::process, parse never exits the program. It returns false on an
    // unknown option or a missing value, and errorText then holds the message.
    return m_parser.parse(arguments);
}

// Only options that were given override. With --model alone, the system and destination already in
// selection stay as they were.
void CtlOptions::applySelection(CurrentSelection &selection) const
{
    if (isSet(model))
        selection.ModelName = value(model);
    if (isSet(system))
        selection.SystemName = value(system);
    if (isSet(dest))
        selection.Destination = value(dest);
}

bool CtlOptions::timeLimitMs(qint64 &ms) const
{
    // ms is 0 on every path that does not reach the end, so a caller that ignores a false result
    // still sees no limit.
    ms = 0;
    if (!isSet(timeout))
        return true;
    bool ok = false;
    const double seconds = value(timeout).toDouble(&ok);
    // The value must be a finite number above 0 and at most 864000 seconds, which is ten days.
    // "1.5" passes, while "0", "-3", "abc" and "900000" are refused.
    if (!ok || !std::isfinite(seconds) || seconds <= 0 || seconds > 864000)
        return false;
    // The conversion drops any fraction of a millisecond, so 1.2345 s gives 1234 ms.
    ms = qint64(seconds * 1000);
    return true;
}

OperatorAnswer CtlOptions::presetAnswer() const
{
    // --yes is checked first, so when both flags are set this returns Yes.
    if (isSet(yes))
        return OperatorAnswer::Yes;
    if (isSet(no))
        return OperatorAnswer::No;
    return OperatorAnswer::NoAnswer;
}

} // namespace tavrel::ctl
