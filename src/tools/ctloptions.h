/*
 * Declares CtlOptions, which owns one QCommandLineParser and exposes each option as a public const
 * QCommandLineOption member. Commands pass these members to isSet and value and never build
 * options of their own. The constructor registers every member with the parser, and parse must run
 * before any reader: positional, presetAnswer, timeLimitMs and applySelection all read what the
 * parser stored.
 */
#pragma once

#include "core/app/runhost.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace tavrel {
// A forward declaration is enough here, because applySelection takes the selection by reference
// and only the .cpp uses its fields.
struct CurrentSelection;
}

namespace tavrel::ctl {

/// The options every command of tavrelctl understands, parsed once. A command reads what it
/// needs; options that belong to another command are refused by that command's check.
class CtlOptions {
public:
    // Registers the description, the positional entries and every option member; nothing is parsed
    // yet.
    CtlOptions();

    /// Parses arguments (the program name first); false with the parser's text on error.
    bool parse(const QStringList &arguments);
    // The help text combines the description with the text of every option registered in the
    // constructor.
    QString helpText() const { return m_parser.helpText(); }
    // The text is empty until parse has failed.
    QString errorText() const { return m_parser.errorText(); }

    // Asking about an option that was never registered logs a Qt warning and gives false.
    bool isSet(const QCommandLineOption &option) const { return m_parser.isSet(option); }
    // When an option is given more than once, its last value wins. None of these options declares
    // a default, so callers check isSet first, as applySelection does.
    QString value(const QCommandLineOption &option) const { return m_parser.value(option); }
    // The help option is not a member, so it is looked up by the name that addHelpOption
    // registers.
    bool helpWanted() const { return m_parser.isSet(QStringLiteral("help")); }
    /// The command and its arguments.
    QStringList positional() const { return m_parser.positionalArguments(); }
    /// The answer --yes or --no gives to questions; NoAnswer without either.
    OperatorAnswer presetAnswer() const;
    /// The time limit of --timeout in ms (0 without it); false when it is not a number of
    /// seconds above 0 (up to ten days).
    bool timeLimitMs(qint64 &ms) const;
    /// The home's selection with --model, --system and --dest put over it.
    void applySelection(CurrentSelection &selection) const;

    // The option members are initialised in class, so they all exist before the constructor body
    // hands them to addOptions. The third string is the value name that the help shows, as in
    // --home <dir>.
    const QCommandLineOption home{QStringLiteral("home"), QStringLiteral("Tavrel home folder."),
                                  QStringLiteral("dir")};
    const QCommandLineOption model{QStringLiteral("model"), QStringLiteral("Model name."),
                                   QStringLiteral("name")};
    const QCommandLineOption system{QStringLiteral("system"), QStringLiteral("NTSC or PAL."),
                                    QStringLiteral("system")};
    const QCommandLineOption dest{QStringLiteral("dest"), QStringLiteral("Destination."),
                                  QStringLiteral("dest")};
    const QCommandLineOption port{QStringLiteral("port"),
                                  QStringLiteral("Port address of the unit, hex (378)."),
                                  QStringLiteral("hex")};
    const QCommandLineOption page{QStringLiteral("page"), QStringLiteral("One page only."),
                                  QStringLiteral("page")};
    const QCommandLineOption address{QStringLiteral("address"),
                                     QStringLiteral("One byte of --page only (read, write)."),
                                     QStringLiteral("hex")};
    // One option with two names: isSet(output) and value(output) answer for -o and --output alike.
    const QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Page data file to write (read); - for "
                                                   "standard output."),
                                    QStringLiteral("file")};
    const QCommandLineOption title{QStringLiteral("title"),
                                   QStringLiteral("First line of the file written (read; "
                                                  "default: the file name); the sequence "
                                                  "or button to run by its title (adjust, "
                                                  "process)."),
                                   QStringLiteral("text")};
    // Options with no value name, such as this one and yes, no, quiet, noVerify, noBackup and
    // camcorder, are flags that are either given or not and carry no value.
    const QCommandLineOption retry{
        QStringLiteral("retry"),
        QStringLiteral("Read a page whose page read fails again byte by byte, each byte up to "
                       "7 times, so a bad address costs one byte, not the page.")};
    const QCommandLineOption yes{QStringLiteral("yes"),
                                 QStringLiteral("Answer yes to questions when standard input "
                                                "is no terminal.")};
    const QCommandLineOption no{QStringLiteral("no"),
                                QStringLiteral("Answer no to questions when standard input is "
                                               "no terminal.")};
    // Like output, this option has a short name and a long one, -q and --quiet.
    const QCommandLineOption quiet{{QStringLiteral("q"), QStringLiteral("quiet")},
                                   QStringLiteral("No progress lines.")};
    const QCommandLineOption db{QStringLiteral("db"),
                                QStringLiteral("Adjustment sequence database (adjust; "
                                               "default: Model/AutoAdj/<model>.adb), or "
                                               "process database (process)."),
                                QStringLiteral("file")};
    const QCommandLineOption report{QStringLiteral("report"),
                                    QStringLiteral("Run report to write (adjust, process): "
                                                   "FILE.json, another name for CSV, - for "
                                                   "JSON on standard output."),
                                    QStringLiteral("file")};
    // The value name "ok|ng|stop" only appears in the help; the parser takes any text, so the
    // command that reads it has to check it.
    const QCommandLineOption inputKey{QStringLiteral("input-key"),
                                      QStringLiteral("Answer to InputKey steps (adjust) and "
                                                     "waits for the operator (process) when "
                                                     "standard input is no terminal."),
                                      QStringLiteral("ok|ng|stop")};
    // timeLimitMs reads this option, accepts fractions of a second and refuses values outside 0 to
    // ten days.
    const QCommandLineOption timeout{QStringLiteral("timeout"),
                                     QStringLiteral("Stop a run after this many seconds "
                                                    "(adjust, process)."),
                                     QStringLiteral("seconds")};

    const QCommandLineOption noVerify{QStringLiteral("no-verify"),
                                      QStringLiteral("Do not read back and compare the pages "
                                                     "written (write).")};
    const QCommandLineOption noBackup{QStringLiteral("no-backup"),
                                      QStringLiteral("Do not save the pages a write changes "
                                                     "to the Backup folder first (write).")};
    const QCommandLineOption camcorder{QStringLiteral("camcorder"),
                                       QStringLiteral("Compare the file with the camcorder "
                                                      "(diff).")};

private:
    // The parser is declared after the options, but it is only filled in the constructor body,
    // when every option member is already built.
    QCommandLineParser m_parser;
};

} // namespace tavrel::ctl
