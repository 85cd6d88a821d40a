#pragma once

#include <QString>
#include <QUrl>

namespace tavrel {

/// Opens a help page: a local page in Tavrel's own help window, any other URL in the
/// desktop's browser.
class ClsHelpURL {
public:
    /// The page: "file:" followed by a local path, or any URL.
    QString URL;

    /// Shows the page; false when it could not (a local page that cannot be read, or a URL
    /// the desktop refused). Callers may ignore the result.
    bool OpenURL() const;

    /// URL as a proper URL: "file:" + a local path becomes a file URL (also for Windows paths
    /// with a drive letter or backslashes).
    QUrl target() const;
};

} // namespace tavrel
