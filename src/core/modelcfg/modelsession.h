#pragma once

#include "core/app/result.h"
#include "core/modelcfg/modelsetting.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavrel {

/// The model setting file of the current selection, read and parsed once: the page tabs, the
/// write-enable list, the sub page switch and the key input prohibition byte. Every reader
/// takes them from here (the transfers, the link check, the data screen, tavrelctl and the
/// simulated camcorder); a new selection loads the session again.
class ModelSession {
public:
    /// Missing: no such file (or no selection). Unreadable: a folder in its place, no
    /// permission, or larger than any setting file. Unusable: read, but its pages cannot be
    /// shown (ModelSetting::problem()); what else it holds is still there.
    enum class State { NotLoaded, Ok, Missing, Unreadable, Unusable };

    /// Reads and parses the setting file at path, replacing what the session held. The error
    /// says in words why the file cannot be used.
    Result<void> load(const QString &settingFilePath);
    /// load() when path is not the file the session holds (the selection changed); otherwise
    /// the result of the last load, without reading the file again.
    Result<void> follow(const QString &settingFilePath);

    State state() const { return m_state; }
    bool ok() const { return m_state == State::Ok; }
    /// True when the file was read, usable or not: its write-enable list and its sub page
    /// switch hold even when its pages cannot be shown.
    bool fileRead() const { return m_state == State::Ok || m_state == State::Unusable; }
    /// The file loaded last.
    const QString &path() const { return m_path; }
    /// Why the file cannot be used; empty when it can (or nothing was loaded).
    const QString &error() const { return m_error; }
    /// For a missing or unreadable file, the reason in one sentence naming the file.
    const QString &fileProblem() const { return m_fileProblem; }
    /// True when the first field of the file begins with "version" (any case): files of the
    /// older format, which the conversion tool rewrites, do not.
    bool versioned() const { return m_versioned; }

    /// Everything the file holds (empty unless fileRead()).
    const ModelSetting &setting() const { return m_setting; }
    QString modelName() const { return m_setting.ModelName; }
    /// The page tab texts, "No2" pages first ("0", "A", "17").
    QStringList tabPageTexts() const { return m_setting.tabPageTexts(); }
    /// The number of pages the lists name: the page tabs the data screen shows.
    int pageCount() const { return m_setting.pageCount(); }
    /// The write-enable list in file order, as the file gives it.
    const QList<WriteEnableEntry> &writeEnable() const { return m_setting.writeEnable; }
    /// The entries that are camcorder bytes (pageNumber(), addressNumber(), onValue()).
    QList<WriteEnableEntry> writeEnableBytes() const;
    /// The entries that are not, as a message may name them.
    QStringList writeEnableProblems() const;
    /// True when the file has a sub page line.
    bool hasSubPages() const { return m_setting.subPage.has_value(); }
    /// The sub page switch; all four 0 without a sub page line.
    SubPageSwitch subPageSwitch() const { return m_setting.subPage.value_or(SubPageSwitch{}); }
    const KeyProhibitionSetting &prohibition() const { return m_setting.prohibition; }

private:
    State m_state = State::NotLoaded;
    QString m_path;
    QString m_error;
    QString m_fileProblem;
    bool m_versioned = false;
    ModelSetting m_setting;
};

} // namespace tavrel
