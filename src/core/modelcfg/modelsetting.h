#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrel {

class MessageService;

/// One write-enable entry of a model setting file, as hex texts: page digit, two-digit
/// address, two-digit data ("0:10:55").
struct WriteEnableSetting {
    QString page;
    QString address;
    QString data;
    friend bool operator==(const WriteEnableSetting &, const WriteEnableSetting &) = default;
};

/// The sub page switch of a model: the byte (page, address) and the values that select sub
/// page mode and normal mode. A model without a sub page line switches with all four 0.
struct SubPageSetting {
    int page = 0;
    int address = 0;
    int subValue = 0;
    int normalValue = 0;
    friend bool operator==(const SubPageSetting &, const SubPageSetting &) = default;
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
    QList<WriteEnableSetting> writeEnable;
    std::optional<SubPageSetting> subPage;
    KeyProhibitionSetting prohibition;

    /// Parses the text of a file. Never fails: unknown lines are skipped; problem() tells
    /// whether the pages can be used. Page entries of one hex digit ("No2,1.2") and entries
    /// in lower case are read as the two upper-case digits the writer stores; of two "No4"
    /// lists the first counts. Parsing the written lines() gives the same setting again.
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

    /// Why the pages of this file cannot be used (more than 16 pages, an entry that is no
    /// page 00..1F); empty when they can.
    QString problem() const;
};

/// Result of reading a model setting file.
struct ModelSettingRead {
    /// Missing: no such file. Unreadable: a folder in its place, no permission, or larger
    /// than any setting file (kTextFileLimit).
    enum class Status { Ok, Missing, Unreadable, Unusable };
    Status status = Status::Ok;
    ModelSetting setting; ///< what was read (also for Unusable)
    QString error;        ///< why it cannot be used; empty for Ok

    bool ok() const { return status == Status::Ok; }
};

/// Reads a model setting file; Unusable when problem() is not empty. Every reader of the
/// program's own (data screen, transfers, gate, tavrelctl) goes through here or parse().
ModelSettingRead readModelSetting(const QString &path);

/// Writes a model setting file (UTF-8, CR LF, replacing the old file only when complete).
/// When the file has RAM pages and announce is given, "ram page line = " and the "No2" list
/// are shown first. Returns an error text, empty on success.
QString writeModelSetting(const QString &path, const ModelSetting &setting,
                          MessageService *announce);

} // namespace tavrel
