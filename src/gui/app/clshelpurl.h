#pragma once

#include <QString>
#include <QUrl>

namespace tavrel {

/// Opens a help page in the desktop's browser.
class ClsHelpURL {
public:
    /// The page: "file:" followed by a local path, or any URL.
    QString URL;

    /// Asks the desktop to open URL; false when it could not. Callers may ignore the result.
    bool OpenURL() const;

    /// URL as the desktop is asked to open it: "file:" + a local path becomes a proper file
    /// URL (also for Windows paths with a drive letter or backslashes).
    QUrl target() const;
};

} // namespace tavrel
