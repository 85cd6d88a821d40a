/*
 * Sets up the program context from a home folder. The path gets forward slashes and a closing
 * slash, Tavrel.ini is read at once, and its legacy code page becomes the process-wide default.
 * The service getters assert that their matching setter ran first.
 */
#include "core/context/appcontext.h"

#include "core/app/textfile.h"

#include <QDir>

namespace tavrel {

namespace {

// Example on Windows: C:\Tavrel becomes C:/Tavrel/, and a path already ending in '/' gets no
// second slash.
QString withSlash(const QString &dir)
{
    QString home = QDir::fromNativeSeparators(dir);
    if (!home.endsWith(QLatin1Char('/')))
        home += QLatin1Char('/');
    return home;
}

} // namespace

// m_settings is built from iniPath(), which reads m_home. This works only because m_home is
// declared before m_settings. The legacy code page is set after the settings have been read.
AppContext::AppContext(MessageService &messages, Clock &clock, InterfaceUnit &unit,
                       const QString &home)
    : m_messages(&messages), m_clock(&clock), m_unit(&unit), m_home(withSlash(home)),
      m_settings(iniPath())
{
    // Every text file of this home that is not UTF-8 is read in the home's legacy code page.
    setLegacyCodePage(m_settings.legacyCodePage());
}

const RecordDatabaseOpener &AppContext::databases() const
{
    Q_ASSERT_X(m_databases, "AppContext", "no record database opener was set");
    return *m_databases;
}

PageStore &AppContext::pageStore() const
{
    Q_ASSERT_X(m_pageStore, "AppContext", "no page store was set");
    return *m_pageStore;
}

PageFileState &AppContext::pageFileState() const
{
    Q_ASSERT_X(m_pageFileState, "AppContext", "no page file state was set");
    return *m_pageFileState;
}

PrinterSystem &AppContext::printers() const
{
    Q_ASSERT_X(m_printers, "AppContext", "no printer system was set");
    return *m_printers;
}

} // namespace tavrel
