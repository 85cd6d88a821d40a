#pragma once

#include "core/app/messageservice.h"
#include "core/app/result.h"
#include "core/editors/settingfilelocation.h"
#include "core/modelcfg/modelsetting.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tavrel {

/// Where the editor puts the focus after refusing a save.
enum class SettingField { ModelName, FirstPageBox, WriteEnablePage, SubPage };

/// Why the editor refuses to save: the warning to show and the field to fix.
struct SettingProblem {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::Exclamation;
    SettingField focus = SettingField::ModelName;
    int subPageBox = 0; ///< the sub page box to fix when focus is SubPage
};

/// The model setting editor without its widgets: what the engineer entered (model name, key
/// input prohibition, page boxes, write-enable entries, sub page switch), the file opened
/// last, the add guard, the checks before a save and the setting a save writes. The screen
/// copies typed text in and shows what this holds.
class SettingEditor {
public:
    /// Page boxes 0..15 are the pages 0..F, 16..23 the sub pages 17, 18, 1A..1F.
    static constexpr int PageBoxes = 24;
    static constexpr int NormalPageBoxes = 16;
    /// Sub page switch: page, address, value for sub page mode, value for normal mode.
    static constexpr int SubPageValues = 4;

    /// The page of a page box.
    static int pageOfBox(int box);
    /// The page box of a page; -1 for a page without one.
    static int boxOfPage(int page);
    /// The sub page switch a new model starts with: 00, 10, 01, 00.
    static std::array<QString, SubPageValues> designedSubPage();

    enum class AddOutcome { Added, Guarded, Refused };

    explicit SettingEditor(int language = 2) : m_language(language) {}

    // ---- What the engineer entered ----
    QString modelName;
    KeyProhibitionSetting prohibition;
    std::array<bool, PageBoxes> pages{};
    std::array<QString, SubPageValues> subPage = designedSubPage();

    /// The write-enable entries in list order (shown as "P:AA:DD").
    const QList<WriteEnableEntry> &entries() const { return m_entries; }

    /// True while any sub page box is checked: the sub page frame is shown and the file
    /// gets the sub page switch.
    bool usesSubPages() const;
    /// True when any of the boxes 0..15 is checked.
    bool anyNormalPage() const;
    int checkedPages() const;

    // ---- Write-enable list ----
    /// Appends page:address:data when the page is one hex digit and address and data two
    /// each (either case, stored upper case), and sets the add guard. While the guard is set
    /// nothing is added (the screen beeps).
    AddOutcome add(const QString &page, const QString &address, const QString &data);
    /// The write-enable page box after a keystroke: a page digit is new input, so the next
    /// Add is taken.
    void pageTyped(const QString &page);
    /// The write-enable address box after a keystroke: so is a whole address.
    void addressTyped(const QString &address);
    bool addGuard() const { return m_addGuard; }
    /// Change: removes the entry at index and returns its page, address and data for the
    /// boxes; nullopt when index names no entry.
    std::optional<WriteEnableEntry> take(int index);
    /// Delete: false when index names no entry.
    bool remove(int index);

    // ---- Saving ----
    /// The checks before Save, the SAVE button and Save As, in order: the sub page switch
    /// complete while it is used (a one-digit value gets its leading "0"), a model name that
    /// is a plain file name, at least one of the pages 0..F and at most 16 pages, a
    /// write-enable entry. A one-digit prohibition address gets its leading "0" as well.
    std::optional<SettingProblem> check();
    /// The file a save writes, as the boxes stand.
    ModelSetting setting() const;
    /// Save's own file: the opened file again when the model name is the opened one and its
    /// folder and destination are known; empty otherwise (then Save works as Save As).
    QString savePath() const;
    /// Writes savePath(); the front end announces the RAM page line first
    /// (ramPageAnnouncement()). The error names the file.
    Result<void> save() const;

    // ---- Opening ----
    /// Reads a setting file into the editor: the model name from the file name, the page
    /// boxes exactly as the lists give them, the write-enable list, the sub page switch (the
    /// designed values when the file has none) and the key input prohibition. A file that
    /// cannot be read changes nothing. Gives what the file holds that the editor could not
    /// take (a save would leave it out): empty when it took everything.
    Result<QStringList> open(const QString &path);
    /// Data Clear: the model name, the write-enable and prohibition boxes and pages 0..F.
    /// The sub page boxes and values stay.
    void clear();

    /// The file opened last (kept by Data Clear).
    const std::optional<SettingFileLocation> &opened() const { return m_opened; }
    QString openedModelName() const { return m_opened ? m_opened->model : QString(); }
    /// The system of the file opened or of the save-as dialog's choice.
    QString system;

private:
    int m_language;
    QList<WriteEnableEntry> m_entries;
    bool m_addGuard = false;
    std::optional<SettingFileLocation> m_opened;
};

} // namespace tavrel
