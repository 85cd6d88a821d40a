#pragma once

#include "core/adjust/sequenceselection.h"
#include "core/app/currentselection.h"
#include "core/modelcfg/modelsession.h"
#include "core/process/processselection.h"
#include "core/app/settings.h"
#include "core/unit/currentcamcorder.h"

#include <QString>

namespace tavrel {

class MessageService;
class Clock;
class InterfaceUnit;
class RecordDatabaseOpener;
class PageStore;
class PrinterSystem;
struct PageFileState;

/// Program-wide state and the services every part of the program reaches through: the Tavrel
/// home with its paths and settings, the current selection and flags, the message/dialog
/// service, the clock, the interface unit, the record database opener, and the page image
/// with the page data file the data screens share.
/// One lives as long as the program; tests make their own with fakes. The services of other
/// modules (databases, page store, file state) are owned by whoever builds the context and
/// handed to it before the first screen opens.
class AppContext {
public:
    /// A context for the Tavrel home folder home.
    AppContext(MessageService &messages, Clock &clock, InterfaceUnit &unit, const QString &home);

    MessageService &messages() const { return *m_messages; }
    Clock &clock() const { return *m_clock; }
    InterfaceUnit &unit() const { return *m_unit; }
    /// Replaces the unit, e.g. after the configuration chose another back-end.
    void setUnit(InterfaceUnit &unit) { m_unit = &unit; }
    /// The camcorder of the current selection as the transfers, the link check and the files
    /// below the context take it: this context's unit, selection, model session and
    /// ReadRetry. It keeps the unit it was made with, so take it after setUnit().
    CurrentCamcorder camcorder() { return {*m_unit, selection, modelSession, ReadRetry}; }

    /// The home folder, ending in '/': holds Tavrel.ini, Language.dat, the help pages and
    /// Model/.
    QString home() const { return m_home; }
    /// home() + "Model/": one folder per model and the shared folders.
    QString modelRoot() const { return m_home + QStringLiteral("Model/"); }
    /// home() + "Tavrel.ini".
    QString iniPath() const { return m_home + QStringLiteral("Tavrel.ini"); }
    /// home() + "Language.dat".
    QString languageFilePath() const { return m_home + QStringLiteral("Language.dat"); }
    /// home() + "Tavrel.lock": the lock Tavrel and tavrelctl share.
    QString lockFilePath() const { return m_home + QStringLiteral("Tavrel.lock"); }
    /// home() + "Simulator": the simulated camcorder's images.
    QString simulatorFolder() const { return m_home + QStringLiteral("Simulator"); }
    /// Tavrel.ini of the home.
    const Settings &settings() const { return m_settings; }

    /// Every record database opens through this (it applies the password).
    const RecordDatabaseOpener &databases() const;
    void setDatabases(const RecordDatabaseOpener &opener) { m_databases = &opener; }
    /// The page image shared by the data screen, the page data files and the EVR data maker.
    PageStore &pageStore() const;
    void setPageStore(PageStore &store) { m_pageStore = &store; }
    /// The page data file last loaded or saved.
    PageFileState &pageFileState() const;
    void setPageFileState(PageFileState &state) { m_pageFileState = &state; }
    /// The system's printers and its default printer.
    PrinterSystem &printers() const;
    void setPrinters(PrinterSystem &printers) { m_printers = &printers; }

    CurrentSelection selection;
    /// The current model's setting file, parsed once per selection (currentModel()).
    ModelSession modelSession;
    /// 0 or 2: 2 once the technician confirmed the model for this run.
    int ModelConfirmed = 0;
    /// While true the page transfers retry failed reads.
    bool ReadRetry = false;
    /// The open adjustment sequence database and the sequence chosen on the start screen.
    SequenceSelection sequenceSelection;
    /// The open process database and the button chosen on the process start screen.
    ProcessSelection processSelection;

private:
    MessageService *m_messages;
    Clock *m_clock;
    InterfaceUnit *m_unit;
    QString m_home;
    Settings m_settings;
    const RecordDatabaseOpener *m_databases = nullptr;
    PageStore *m_pageStore = nullptr;
    PageFileState *m_pageFileState = nullptr;
    PrinterSystem *m_printers = nullptr;
};

/// The session of the context's current selection: loaded again when the selection names
/// another setting file than the one it holds.
inline ModelSession &currentModel(AppContext &context)
{
    return context.camcorder().model();
}

} // namespace tavrel
