#pragma once

#include <QString>

namespace tavrel {

/// The folder of the files installed beside the program (the help pages under "help"): the
/// installation's share/tavrel, found from the folder of the running program, so an
/// installation works under any prefix. In a build tree it does not exist.
QString shareFolder(const QString &programFolder);

/// The help page to show: the home's own page when it has one, else the installed one of
/// shareFolder; when neither exists, the home's path, so the missing page is named there.
QString helpPagePath(const QString &home, const QString &shareFolder, const QString &page);

} // namespace tavrel
