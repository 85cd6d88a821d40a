/*
 * Provides a top-level help window built around a text browser. showPage reuses the window already
 * opened for the same start file, or makes a new one. load records the start page and shows it,
 * and showTitle runs on each source change to set the caption from the page title or the file
 * name.
 */
#include "gui/app/helpwindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tavrel {

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // The window is deleted when closed, so showPage's search of top-level widgets no longer finds
    // it.
    setAttribute(Qt::WA_DeleteOnClose);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(true);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QStringLiteral("Close"),
                                            QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdClose"));
    // As the default button, Close answers Enter.
    close->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_browser, 1);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::showTitle);
    resize(780, 620);
}

QUrl HelpWindow::shownPage() const
{
    return m_browser->source();
}

bool HelpWindow::load(const QString &path)
{
    const QFileInfo file(path);
    // A missing or unreadable file leaves the current page and m_start unchanged.
    if (!file.isFile() || !file.isReadable())
        return false;
    m_start = QUrl::fromLocalFile(file.absoluteFilePath());
    // Asked for again, the page starts afresh: read anew and at its top.
    if (m_browser->source() == m_start)
        m_browser->reload();
    else
        m_browser->setSource(m_start, QTextDocument::HtmlResource);
    showTitle();
    return true;
}

HelpWindow *HelpWindow::showPage(const QString &path)
{
    // Pages are compared as absolute file URLs, so a relative "Readme.html" and its full path find
    // the same window.
    const QUrl page = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    HelpWindow *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *help = qobject_cast<HelpWindow *>(w);
        // The match is on the start page, not the shown one, so a window that followed links is
        // still found, and load takes it back to its start.
        if (help != nullptr && help->startPage() == page) {
            window = help;
            break;
        }
    }
    const bool fresh = window == nullptr;
    if (fresh) {
        // A help link on a modal screen: only a window of that screen is not blocked by it.
        window = new HelpWindow(QApplication::activeModalWidget());
    }
    if (!window->load(path)) {
        // Only a window made here is deleted; a window that was found keeps its current page.
        if (fresh)
            delete window;
        return nullptr;
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void HelpWindow::showTitle()
{
    const QString title = m_browser->documentTitle().trimmed();
    // Example: a page without a <title> named Readme.html gets the caption "Readme.html".
    setWindowTitle(title.isEmpty() ? QFileInfo(m_browser->source().toLocalFile()).fileName()
                                   : title);
}

} // namespace tavrel
