#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace tavrel {

/// Tavrel's own window for a help page: the local HTML file in a browser view whose links
/// are followed inside it (web links go to the desktop), the page's <title> as caption, and
/// a Close button. It needs nothing from the desktop, so a help link always shows its page.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    /// Shows the local HTML file path: in the window already opened for it (back at its
    /// start, raised) or in a new one. nullptr when the file cannot be read.
    static HelpWindow *showPage(const QString &path);

    /// Loads path as the window's page; false when it cannot be read.
    bool load(const QString &path);

    /// The page the window was opened for, and the one shown now (after followed links).
    QUrl startPage() const { return m_start; }
    QUrl shownPage() const;
    QTextBrowser *browser() const { return m_browser; }

private:
    void showTitle();

    QTextBrowser *m_browser = nullptr;
    QUrl m_start;
};

} // namespace tavrel
