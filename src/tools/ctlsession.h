#pragma once

#include "stderrmessageservice.h"
#include "stderrrunhost.h"
#include "usedfiles.h"

#include "core/context/appcontext.h"
#include "core/app/clock.h"
#include "core/app/currentselection.h"
#include "core/app/instancelock.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"
#include "core/unit/unitfactory.h"

#include <memory>

namespace tavrel::ctl {

class CtlOptions;

/// The home of --home, else TAVREL_HOME, else the platform default.
QString ctlHome(const CtlOptions &options);

/// Takes the home's lock for a command: ExitOk, or exit 3 with a message naming the lock file
/// and why (another program holds it, or it cannot be made: then nothing may run).
int takeHomeLock(InstanceLock &lock, const QString &home);

/// What every command of tavrelctl stands on: the home and its lock, the selection (from
/// Tavrel.ini or the options), the interface unit opened, the model session and page tabs,
/// the page store and the run host on standard error.
class CtlSession {
public:
    CtlSession() = default;
    ~CtlSession();
    CtlSession(const CtlSession &) = delete;
    CtlSession &operator=(const CtlSession &) = delete;

    /// Takes the home's lock, reads the selection, creates and opens the unit and loads the
    /// model session; ExitOk, or the exit status with its message printed.
    int open(const CtlOptions &options);

    AppContext &context() { return *m_context; }
    PageStore &store() { return m_store; }
    PageTabs &tabs() { return m_tabs; }
    StderrRunHost &host() { return *m_host; }

    /// The files the session stands on (Tavrel.ini, the lock, the setting file, the
    /// simulated camcorder's image), which no output may replace.
    QList<UsedFile> usedFiles() const;

    /// Makes the tab of --page (the page as on its tab) current: tab is its index, or -1
    /// without --page. False, with a message, when the model shows no such page.
    bool choosePage(const CtlOptions &options, int &tab);

private:
    /// Made once the home is known: the lock file lies in it.
    std::unique_ptr<InstanceLock> m_lock;
    StderrMessageService m_messages;
    SystemClock m_clock;
    CurrentSelection m_selection;
    SimulatedCamcorder m_placeholder;
    CreatedUnit m_created;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<StderrRunHost> m_host;
    PageStore m_store;
    PageTabs m_tabs;
    bool m_unitOpen = false;
};

} // namespace tavrel::ctl
