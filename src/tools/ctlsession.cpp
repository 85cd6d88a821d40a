/*
 * Builds the shared state that every camcorder-touching command of tavrelctl runs on, and releases
 * it again. open() works in a fixed order: resolve the home, build the AppContext and check its
 * settings, take the home's lock, merge and check the selection, create the unit, pass the setting
 * file gate, then open the unit at the selected port and load the page tabs. Each step returns an
 * exit status at its first failure, so members past that point stay unset. Only a successful unit
 * open sets m_unitOpen, which the destructor reads. choosePage relies on the tabs that open()
 * loaded last.
 */
#include "ctlsession.h"

#include "ctlexit.h"
#include "ctloptions.h"

#include "core/app/appfolder.h"
#include "core/app/currentselection.h"
#include "core/app/settings.h"
#include "core/modelcfg/settingfilegate.h"
#include "core/transfer/hextext.h"
#include "core/unit/unitopening.h"

#include <QDir>

namespace tavrel::ctl {

// Closes the unit only when open() got as far as opening it. An open() that returned early leaves
// m_unitOpen false, so a failed session closes nothing.
CtlSession::~CtlSession()
{
    if (m_unitOpen)
        m_context->unit().Vorn_Close();
}

// Turns --home back into a two-item argument list, so resolveHome sees it as it would see a
// command line. Without --home the list is empty, and TAVREL_HOME is what resolveHome is given to
// fall back on.
QString ctlHome(const CtlOptions &options)
{
    return resolveHome(options.isSet(options.home)
                           ? QStringList{QStringLiteral("--home"), options.value(options.home)}
                           : QStringList(),
                       qEnvironmentVariable("TAVREL_HOME"));
}

// There are three outcomes: the lock is taken and ExitOk is returned; the lock cannot be taken for
// a reason of its own, reported with the lock's problem text; or another program holds it. In the
// last case the holder's name decides whether the message speaks of a second tavrelctl or of
// Tavrel itself.
int takeHomeLock(InstanceLock &lock, const QString &home)
{
    if (lock.tryAcquire())
        return ExitOk;
    if (!lock.heldByOther())
        return fail(ExitLink, QStringLiteral("nothing was done: %1").arg(lock.problem()));
    // Both paths are cleaned and given native separators, so the message shows them the way they
    // are written on this platform.
    const QString where = QDir::toNativeSeparators(QDir::cleanPath(home));
    const QString lockFile = QDir::toNativeSeparators(lock.path());
    return fail(ExitLink, lock.holder() == QLatin1String("tavrelctl")
                              ? QStringLiteral("another tavrelctl is working on this home (%1); "
                                               "wait for it to end (lock file %2)")
                                    .arg(where, lockFile)
                              : QStringLiteral("Tavrel is already running on this home (%1); "
                                               "close it first (lock file %2)")
                                    .arg(where, lockFile));
}

namespace {
/// The system and port of the selection, as Tavrel.ini or an option gives them: a value
/// that cannot be used is named with where it came from, not met later as a missing file
/// or a unit that does not answer.
int checkSelection(const CtlOptions &options, const CurrentSelection &selection)
{
    // Only the exact, case-sensitive names NTSC and PAL pass. The message names --system when that
    // option was given, else the Tavrel.ini key, so the user knows which one to edit.
    const QString system = selection.SystemName;
    if (system != QLatin1String("NTSC") && system != QLatin1String("PAL")) {
        return fail(ExitSetting, QStringLiteral("%1 is not a system (NTSC or PAL)")
                                     .arg(options.isSet(options.system)
                                              ? QStringLiteral("--system ") + system
                                              : QStringLiteral("Tavrel.ini [NT/PAL]: NP=")
                                                    + system));
    }
    // An empty problem text means the port can be used. Any other text follows the value's source,
    // for example "--port X" and then the problem.
    if (const QString problem = portAddressProblem(selection.PortAddress); !problem.isEmpty()) {
        return fail(ExitSetting, QStringLiteral("%1 %2")
                                     .arg(options.isSet(options.port)
                                              ? QStringLiteral("--port ") + selection.PortAddress
                                              : QStringLiteral("Tavrel.ini [PortAddress]: Port=")
                                                    + selection.PortAddress,
                                          problem));
    }
    return ExitOk;
}
} // namespace

int CtlSession::open(const CtlOptions &options)
{
    const QString home = ctlHome(options);
    // The context needs a unit from the start; the configured one replaces it below.
    m_context = std::make_unique<AppContext>(m_messages, m_clock, m_placeholder, home);
    m_context->setPageStore(m_store);
    // A Tavrel.ini that fails its check stops the session before the lock is even made.
    if (const Result<void> settings = m_context->settings().check(); !settings)
        return fail(ExitSetting, settings.error().text);
    // One program per home, as Tavrel itself: two would write over each other's camcorder
    // images and files.
    m_lock = std::make_unique<InstanceLock>(m_context->lockFilePath());
    // An early return here leaves m_unitOpen false, so the destructor does not touch the
    // placeholder unit.
    if (const int locked = takeHomeLock(*m_lock, m_context->home()); locked != ExitOk)
        return locked;

    // The simulated camcorder follows this selection for as long as the session lives.
    CurrentSelection &selection = m_selection;
    selection.Language = 2;
    // Tavrel.ini is read first, and then the options override it: applySelection for the
    // selection's fields, and the port separately below. This way a given option wins over the
    // file.
    ReadCurrentSelection(m_context->settings(), selection);
    options.applySelection(selection);
    if (options.isSet(options.port))
        selection.PortAddress = options.value(options.port);
    // All three values must be non-empty after the merge. Any one of them missing stops the
    // session, and the message points to both ways of supplying it.
    if (selection.ModelName.isEmpty() || selection.SystemName.isEmpty()
        || selection.Destination.isEmpty()) {
        return fail(ExitSetting, QStringLiteral("no model, system and destination selected "
                                                "(Tavrel.ini in %1, or --model, --system, "
                                                "--dest)")
                                     .arg(m_context->home()));
    }
    if (const int checked = checkSelection(options, selection); checked != ExitOk)
        return checked;
    // Paths are derived from the model root only after the checks, so they are never built from a
    // refused system or port.
    setSelectionPaths(selection, m_context->modelRoot());

    // The unit gets a pointer to m_selection. That is a member, so the pointer stays valid for as
    // long as the session lives. The unit then replaces the placeholder the context was built
    // with.
    m_created = createUnit(readUnitConfig(m_context->settings(), m_context->home()), m_clock,
                           &selection);
    // A non-empty error means there is no unit. configurationProblem separates a bad setting
    // (ExitSetting) from any other failure (ExitLink).
    if (!m_created.error.isEmpty())
        return fail(m_created.configurationProblem ? ExitSetting : ExitLink, m_created.error);
    m_context->setUnit(*m_created.unit);
    // From here on, the gate and the port below read the selection held by the context.
    m_context->selection = selection;
    // Only a simulated unit is linked to the model session, which the gate fills next.
    if (m_created.simulator)
        m_created.simulator->setModelSession(&m_context->modelSession);
    m_context->ReadRetry = options.isSet(options.retry);
    m_host = std::make_unique<StderrRunHost>(m_clock, options.isSet(options.quiet),
                                             options.presetAnswer());

    // The gate reads the setting file into the context's model session, once.
    if (const Result<void> gate = passSettingFileGate(m_context->selection,
                                                      m_context->modelSession);
        !gate) {
        // A refusal goes through the message service with its own title and icon rather than
        // through fail(). The unit is not open yet, so nothing needs closing.
        const SettingFileRefusal refusal = SettingFileRefusal::of(gate.error());
        m_context->messages().message(refusal.text, refusal.title, refusal.icon);
        return ExitSetting;
    }

    // As the data screen: the unit opens before any transfer, and says why when it does not.
    const Result<void> opened =
        openUnitAt(m_context->unit(), m_context->selection.PortAddress, 2);
    if (!opened)
        return fail(ExitLink, opened.error().text);
    // This is set only after a successful open, so the destructor closes exactly what was opened.
    m_unitOpen = true;
    // The tabs are loaded from the model session the gate filled.
    m_tabs.setTabPages(m_context->modelSession.tabPageTexts());
    return ExitOk;
}

QList<UsedFile> CtlSession::usedFiles() const
{
    return homeFiles(m_context->home(), m_context->selection);
}

bool CtlSession::choosePage(const CtlOptions &options, int &tab)
{
    // tab is set to -1 first, so every path that picks no tab leaves -1.
    tab = -1;
    if (!options.isSet(options.page))
        return true;
    const QString pageText = options.value(options.page);
    // The page must parse as two hex digits after trimming. Text that does not parse and a page
    // that no tab shows both give -1 and the same message, which lists the pages of all tabs
    // separated by spaces.
    const auto page = HexText::parse(pageText.trimmed(), 2);
    tab = page ? m_tabs.tabOfPage(*page) : -1;
    if (tab < 0) {
        QStringList pages;
        for (int t = 0; t < m_tabs.TabCount(); ++t)
            pages << m_tabs.tabPage(t);
        fail(ExitUsage, QStringLiteral("page \"%1\" is not a page of this model (pages: %2)")
                            .arg(pageText, pages.join(QLatin1Char(' '))));
        return false;
    }
    // The tab is made current only on success, so a wrong --page leaves the tabs as open() set
    // them.
    m_tabs.setCurrentTab(tab);
    return true;
}

} // namespace tavrel::ctl
