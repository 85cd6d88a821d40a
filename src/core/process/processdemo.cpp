/*
 * Builds the demo process database by making an empty file and pushing the demo data through the
 * same ProcessDbTables calls the screens use: the action list first, then each button's steps put
 * into Work and saved from there.
 */
#include "core/process/processdemo.h"

#include "core/process/processdbfiles.h"
#include "core/process/processdbschema.h"
#include "core/process/processdbtables.h"
#include "core/process/processdemodata.h"
#include "core/process/processselection.h"

#include <QDir>
#include <QFile>
#include <QMap>

namespace tavrel {

namespace {

const QString DemoName = QStringLiteral("Demo");

/// Stores every button's steps through Work, as the button setup saves them.
Result<void> fill(const ProcessDbTables &tables)
{
    if (Result<void> status = tables.replaceActions(processdemo::actions()); !status)
        return status;
    // QMap keeps keys rising, so buttons are saved as 1, 2, 3, 4, 13; every group holds at least
    // one step, which makes first() valid.
    QMap<int, QList<ProcessStep>> byButton;
    for (const ProcessStep &step : processdemo::buttonSteps())
        byButton[step.ButtonNo] << step;
    if (Result<void> status = tables.Make_ProcessWork(); !status)
        return status;
    Result<void> status;
    // The loop ends at the first failure and keeps that status.
    for (auto it = byButton.cbegin(); status && it != byButton.cend(); ++it) {
        status = tables.replaceWorkSteps(it.value());
        if (status) {
            const Result<ButtonSave> saved =
                tables.Save_ButtonSteps(it.key(), it.value().first().ButtonTitle);
            if (!saved)
                status = saved.error();
            else if (saved->titleCut)
                status = Error{QStringLiteral("The title of button %1 is too long.")
                                   .arg(it.key())};
        }
    }
    // Work is dropped whether or not the fill succeeded.
    tables.Drop_ProcessWork();
    return status;
}

} // namespace

QString ProcessDemo::fileIn(const QString &folder)
{
    return QDir(folder).filePath(DemoName + processdb::extension());
}

Result<void> ProcessDemo::write(const QString &folder, const RecordDatabaseOpener &databases)
{
    ProcessSelection selection;
    const ProcessDbFiles files(databases, folder);
    if (Result<void> made = files.Create_ProcessDb(selection, DemoName); !made)
        return made;
    const Result<void> status = fill(ProcessDbTables(databases, selection));
    // On failure the half-made file is removed, leaving nothing behind.
    if (!status)
        QFile::remove(selection.ProcDbPath);
    return status;
}

} // namespace tavrel
