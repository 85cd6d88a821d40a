/*
 * Plans and carries out a Save As that writes one setting file per chosen destination under a
 * model's NTSC and PAL folders. The screen fills the plan for each system with setDestinations,
 * and can first set its boxes from existing, which reads the destination folders already on disk.
 * problem and files report on the plan without touching the disk. run checks the names again,
 * makes the model, system, destination and Usr folders in that order, and writes each file,
 * collecting every failure instead of stopping at the first.
 */
#include "core/editors/settingsaveasplan.h"

#include "core/app/clsdirfind.h"
#include "core/app/mdlclass.h"
#include "core/app/plainfilename.h"

#include <QDir>
#include <QFileInfo>

namespace tavrel {

namespace {

const QString ntscName = QStringLiteral("NTSC");

/// Makes a folder; the failure names it.
QString makeFolder(const QString &path)
{
    // Success needs both mkpath and a folder at the path afterwards; a folder that already exists
    // counts as success.
    if (QDir().mkpath(path) && QFileInfo(path).isDir())
        return {};
    return QStringLiteral("Cannot make the folder %1.").arg(QDir::toNativeSeparators(path));
}

} // namespace

const QStringList &SettingSaveAsPlan::boxCaptions(const QString &system)
{
    static const QStringList ntsc = {QStringLiteral("J"),   QStringLiteral("U2"),
                                     QStringLiteral("CA2"), QStringLiteral("JE9"),
                                     QStringLiteral("E32"), QStringLiteral("HK1"),
                                     QStringLiteral("CN5"), QStringLiteral("JE3")};
    static const QStringList pal = {QStringLiteral("JE9"), QStringLiteral("E32"),
                                    QStringLiteral("CEE"), QStringLiteral("CEH"),
                                    QStringLiteral("HK1"), QStringLiteral("CN5"),
                                    QStringLiteral("AU2"), QStringLiteral("JE3")};
    // Any system name other than NTSC gets the PAL list.
    return system == ntscName ? ntsc : pal;
}

SettingSaveAsPlan::Existing SettingSaveAsPlan::existing(const QString &modelRoot,
                                                        const QString &model,
                                                        const QString &system)
{
    const QStringList &captions = boxCaptions(system);
    Existing found{QList<bool>(captions.size(), false), {}};
    // A model that is not a plain file name is not searched: every box stays unchecked and no free
    // name is given.
    if (!isPlainFileName(model))
        return found;
    ClsDirFind finder;
    // The searched path is cleaned, made absolute and given a trailing "/" before it goes to the
    // finder and to TailAfterCommon.
    QString searched = QDir::cleanPath(QFileInfo(modelRoot + QLatin1Char('/') + model
                                                 + QLatin1Char('/') + system)
                                           .absoluteFilePath())
                       + QLatin1Char('/');
    finder.DirParh = searched;
    finder.HierarchyValue = 0;
    finder.Execute();
    const QStringList &folders = finder.folderList();
    for (qsizetype i = 1; i < folders.size(); ++i) {
        const QString name = TailAfterCommon(folders.at(i), searched);
        // Matching uses the upper-cased name, so a folder "je9" checks the JE9 box. Other names
        // are kept as named until FreeBoxes of them are taken; any after that are dropped.
        const qsizetype box = captions.indexOf(name.toUpper());
        if (box >= 0)
            found.checked[box] = true;
        else if (found.free.size() < FreeBoxes)
            found.free << name;
    }
    return found;
}

SettingSaveAsPlan::SettingSaveAsPlan(QString modelRoot, QString model)
    : m_modelRoot(std::move(modelRoot)), m_model(std::move(model))
{
}

void SettingSaveAsPlan::setDestinations(const QString &system, const QList<bool> &checked,
                                        const QStringList &typed)
{
    const QStringList &captions = boxCaptions(system);
    QStringList names;
    // Flags past the caption count are ignored, and checked captions come first, in box order.
    for (qsizetype i = 0; i < captions.size() && i < checked.size(); ++i) {
        if (checked.at(i))
            names << captions.at(i);
    }
    for (const QString &name : typed) {
        // Empty names and names already in the list are skipped. The comparison is case-sensitive,
        // so "j" is kept beside a checked "J".
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    (system == ntscName ? m_ntsc : m_pal) = names;
}

QStringList SettingSaveAsPlan::destinations(const QString &system) const
{
    return system == ntscName ? m_ntsc : m_pal;
}

QString SettingSaveAsPlan::problem() const
{
    // NTSC names are checked before PAL ones, so the reported name is the first bad one in that
    // order.
    for (const QString &name : m_ntsc + m_pal) {
        if (!isPlainFileName(name))
            return plainFileNameError(name);
    }
    return {};
}

QString SettingSaveAsPlan::systemFolder(const QString &system) const
{
    return QDir::cleanPath(m_modelRoot + QLatin1Char('/') + m_model + QLatin1Char('/')
                           + system);
}

QString SettingSaveAsPlan::filePath(const QString &system, const QString &destination) const
{
    return systemFolder(system) + QLatin1Char('/') + destination + QLatin1Char('/') + m_model
           + QLatin1Char('-') + destination + QStringLiteral(".cfg");
}

QStringList SettingSaveAsPlan::files() const
{
    QStringList paths;
    for (const QString &system : {ntscName, QStringLiteral("PAL")}) {
        for (const QString &d : destinations(system))
            paths << filePath(system, d);
    }
    return paths;
}

SettingSaveAsPlan::Outcome SettingSaveAsPlan::run(const ModelSetting &setting) const
{
    Outcome out;
    // Names are checked before anything is made, so a bad destination or model name creates no
    // folder at all.
    if (const QString bad = problem(); !bad.isEmpty() || !isPlainFileName(m_model)) {
        out.failures << (bad.isEmpty() ? plainFileNameError(m_model) : bad);
        return out;
    }
    const QString modelFolder = QDir::cleanPath(m_modelRoot + QLatin1Char('/') + m_model);
    // Nothing below the model folder can be made without it, so the run stops here.
    if (const QString error = makeFolder(modelFolder); !error.isEmpty()) {
        out.failures << error;
        return out;
    }
    for (const QString &system : {ntscName, QStringLiteral("PAL")}) {
        const QStringList names = destinations(system);
        if (names.isEmpty())
            continue;
        if (const QString error = makeFolder(systemFolder(system)); !error.isEmpty()) {
            out.failures << error;
            // A system folder that fails skips that system's files, but the other system is still
            // tried.
            continue;
        }
        for (const QString &d : names) {
            const QString folder = systemFolder(system) + QLatin1Char('/') + d;
            if (const QString error = makeFolder(folder); !error.isEmpty()) {
                out.failures << error;
                continue;
            }
            // A Usr folder that fails is reported, but the setting file is still written.
            if (const QString error = makeFolder(folder + QStringLiteral("/Usr"));
                !error.isEmpty())
                out.failures << error;
            const QString file = filePath(system, d);
            // Added before the write, so tried also lists files whose write then failed.
            out.tried << file;
            if (const Result<void> written = writeModelSetting(file, setting))
                out.written << file;
            else
                out.failures << written.error().text;
        }
    }
    return out;
}

} // namespace tavrel
