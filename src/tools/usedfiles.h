#pragma once

#include <QList>
#include <QString>

namespace tavrel {
struct CurrentSelection;
}

namespace tavrel::ctl {

/// A file the running command works on: no output of the command may take its place.
struct UsedFile {
    QString path;
    QString what; ///< "the sequence database", for the message
};

/// The files every command on a home stands on: Tavrel.ini, the home's lock, and for the
/// selection (its paths set) the model setting file and the simulated camcorder's image.
QList<UsedFile> homeFiles(const QString &home, const CurrentSelection &selection);

/// ExitOk when output (as given; "-" or empty: standard output) is none of used, compared by
/// their canonical paths and, for files that exist, by the file itself (a link names it
/// too). Else exit 5 with a message naming the output and the file it would replace.
int refuseUsedOutput(const QString &output, const QList<UsedFile> &used);

} // namespace tavrel::ctl
