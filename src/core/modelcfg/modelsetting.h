#pragma once

#include "core/app/result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrel {

/// One write-enable entry of a model setting file, as the file gives it (upper case): page
/// digit, two-digit address, two-digit data ("0:10:55"). Writing the data to the byte enables
/// writes to the adjustment memory; writing 00 disables them again. The one form every reader
/// takes: the transfers, the link check and the simulated camcorder.
struct WriteEnableEntry {
    /// The value written to switch write-enable off.
    static constexpr int OffValue = 0x00;

    QString page;
    QString address;
    QString data;

    /// The page as a number, nullopt when it is no normal page 0..F (one or two hex digits).
    std::optional<int> pageNumber() const;
    /// The address as a number, nullopt when it is no byte in hex.
    std::optional<int> addressNumber() const;
    /// The data that switches write-enable on, nullopt when it is no byte in hex.
    std::optional<int> onValue() const;
    /// True when page, address and data are all numbers, so the entry can be sent.
    bool isByte() const { return pageNumber() && addressNumber() && onValue(); }
    /// "P:AA:DD", for messages.
    QString text() const;
    /// Why the entry cannot be sent, quoting a short piece of it; empty when it is a byte.
    QString problem() const;

    friend bool operator==(const WriteEnableEntry &, const WriteEnableEntry &) = default;
};

/// The sub page switch of a model: the byte (page, address) and the values that select sub
/// page mode and normal mode. A model without a sub page line switches with all four 0: the
/// transfers then send page 0, address 0, value 0 for both modes.
struct SubPageSwitch {
    int page = 0;
    int address = 0;
    int subValue = 0;
    int normalValue = 0;
    friend bool operator==(const SubPageSwitch &, const SubPageSwitch &) = default;
};

/// The key input prohibition byte of the switch check: page digit, two-digit address and bit
/// number, each possibly empty.
struct KeyProhibitionSetting {
    QString page;
    QString address;
    QString bit;
    friend bool operator==(const KeyProhibitionSetting &, const KeyProhibitionSetting &) = default;
};

/// A model setting file: which pages the data screen shows and transfers, the write-enable
/// bytes, the sub page switch and the key input prohibition bit of one model, system and
/// destination. One record per line, "tag,value":
///
///     Version=3.1
///     No1,<model name>                  (the rest of the line, commas included)
///     No2,00.01.02   + one range line "00:00-FF" per page   (RAM pages 00..09)
///     No3,0A.17      + range lines                          (EVR pages 0A.., then sub pages)
///     No4,<n>        + n lines "0:10:55"                    (write-enable list, always)
///     No5,10,20,01:00                   (sub page switch: page, address, sub, normal value)
///     No10,3.1F.5                       (key input prohibition, always; ".." when empty)
struct ModelSetting {
    /// The data screen has 16 page tabs: the two lists together hold at most this many.
    static constexpr int MaxPages = 16;
    /// Highest page a list may name: the sub pages run up to 1F.
    static constexpr int HighestPage = 0x1F;

    QString version = QStringLiteral("3.1"); ///< text after "Version=" ("3.0", "3.1")
    QString ModelName;
    QStringList ramPages; ///< "No2" entries as written ("00", "01")
    QStringList evrPages; ///< "No3" entries as written ("0A", "17")
    QList<WriteEnableEntry> writeEnable;
    std::optional<SubPageSwitch> subPage;
    KeyProhibitionSetting prohibition;
    /// The first damage parse() found in lines it reads by count or position: a write-enable
    /// list cut short, followed by more entries than its count or holding a line that is no
    /// entry, a page list whose range lines are not one per page (a file that ends inside
    /// them has lost every record after them), a file with pages that ends before No10 (cut
    /// short), a count or a sub page line that is not numbers. Empty for a setting made otherwise; problem() names it.
    QString damage;

    /// Parses the text of a file. Never fails: unknown lines are skipped; problem() tells
    /// whether the setting can be used. Page entries of one hex digit ("No2,1.2") and entries
    /// in lower case are read as the two upper-case digits the writer stores; of two "No4"
    /// lists the first counts. Parsing the written lines() of a setting without a problem()
    /// gives the same setting again.
    static ModelSetting parse(const QString &text);
    /// The file's lines as the writer stores them.
    QStringList lines() const;

    /// Fills the two lists from page numbers: 0..9 go to "No2", A and up to "No3", each in
    /// ascending order (the order of the editor's page boxes: 0..F, 17, 18, 1A..1F).
    void setPages(QList<int> pages);
    /// Every listed page, "No2" first, then "No3", as page numbers (-1 for a bad entry).
    QList<int> pageNumbers() const;
    /// The page tab texts: each entry with a leading "0" dropped ("0", "A", "17").
    QStringList tabPageTexts() const;
    int pageCount() const { return int(ramPages.size() + evrPages.size()); }

    /// Why this file cannot be used (more than 16 pages, an entry that is no page 00..1F, a
    /// damage parse() found, a write-enable entry that is no camcorder byte); empty when it
    /// can.
    QString problem() const;
};

/// Writes a model setting file (UTF-8, CR LF, replacing the old file only when complete).
Result<void> writeModelSetting(const QString &path, const ModelSetting &setting);

/// What the setting editor announces before it writes a file with RAM pages: "ram page line
/// = " and the "No2" list ("ram page line = 00.01"); empty without RAM pages.
QString ramPageAnnouncement(const ModelSetting &setting);

} // namespace tavrel
