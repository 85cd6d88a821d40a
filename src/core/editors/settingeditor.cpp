/*
 * Holds what the model setting editor has entered and turns it into a ModelSetting and back. Page
 * boxes map to page numbers through pageOfBox and boxOfPage, with boxes 16..23 standing for the
 * sub pages in the subPages table. Entries reach the write-enable list through add, which a guard
 * blocks until pageTyped or addressTyped reports fresh input. check validates the fields in order
 * and pads one-digit values in place. setting builds the file contents from the fields as they
 * stand, and save writes them to the path taken from the file opened last.
 */
#include "core/editors/settingeditor.h"

#include "core/app/mdlclass.h"
#include "core/app/msglookup.h"
#include "core/app/plainfilename.h"
#include "core/app/textfile.h"
#include "core/editors/settingeditortexts.h"

#include <algorithm>

namespace tavrel {

namespace {

// The sub page boxes after the pages 0..F, in the order of the page lists.
constexpr std::array<int, SettingEditor::PageBoxes - SettingEditor::NormalPageBoxes> subPages = {
    0x17, 0x18, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F};

// True only for exactly length characters that are all hex digits in either case: "1f" passes for
// length 2, while "1" and "1G" do not.
bool isHexText(const QString &text, qsizetype length)
{
    return text.size() == length
           && std::all_of(text.begin(), text.end(), [](QChar c) { return hexDigitValue(c) >= 0; });
}

QString twoDigits(int value)
{
    // Masks the value to its low byte and pads it as upper-case hex: 5 gives "05", 0x1A gives "1A"
    // and 0x123 gives "23".
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

/// A one-character value with its leading "0", as a two-digit box shows it.
QString padded(const QString &text)
{
    // An empty text stays empty, so check still sees a missing value.
    return text.size() == 1 ? QLatin1Char('0') + text : text;
}

} // namespace

int SettingEditor::pageOfBox(int box)
{
    if (box < 0 || box >= PageBoxes)
        return -1;
    // Box 16 gives page 0x17 and box 18 gives 0x1A; a box outside 0..23 gives -1.
    return box < NormalPageBoxes ? box : subPages.at(std::size_t(box - NormalPageBoxes));
}

int SettingEditor::boxOfPage(int page)
{
    if (page >= 0 && page < NormalPageBoxes)
        return page;
    const auto at = std::find(subPages.begin(), subPages.end(), page);
    // Page 0x1C is the fifth sub page, so it maps to box 16 + 4 = 20. Pages 0x10..0x16 and 0x19
    // have no box.
    return at == subPages.end() ? -1 : NormalPageBoxes + int(at - subPages.begin());
}

std::array<QString, SettingEditor::SubPageValues> SettingEditor::designedSubPage()
{
    return {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("01"),
            QStringLiteral("00")};
}

bool SettingEditor::usesSubPages() const
{
    return std::any_of(pages.begin() + NormalPageBoxes, pages.end(), [](bool b) { return b; });
}

bool SettingEditor::anyNormalPage() const
{
    return std::any_of(pages.begin(), pages.begin() + NormalPageBoxes, [](bool b) { return b; });
}

int SettingEditor::checkedPages() const
{
    return int(std::count(pages.begin(), pages.end(), true));
}

SettingEditor::AddOutcome SettingEditor::add(const QString &page, const QString &address,
                                             const QString &data)
{
    // The guard is tested before the text, so a guarded Add returns Guarded even for invalid
    // input.
    if (m_addGuard)
        return AddOutcome::Guarded;
    if (!isHexText(page, 1) || !isHexText(address, 2) || !isHexText(data, 2))
        return AddOutcome::Refused;
    m_entries.append({page.toUpper(), address.toUpper(), data.toUpper()});
    // The guard is set after every accepted add. Only a whole page digit or a whole address typed
    // afterwards clears it, so pressing Add twice does not add the same entry twice.
    m_addGuard = true;
    return AddOutcome::Added;
}

void SettingEditor::pageTyped(const QString &page)
{
    // Only a complete page digit clears the guard; emptying the box does not.
    if (page.size() == 1)
        m_addGuard = false;
}

void SettingEditor::addressTyped(const QString &address)
{
    if (address.size() == 2)
        m_addGuard = false;
}

std::optional<WriteEnableEntry> SettingEditor::take(int index)
{
    if (index < 0 || index >= m_entries.size())
        return std::nullopt;
    // takeAt removes the entry, so a Change moves it out of the list and into the boxes.
    return m_entries.takeAt(index);
}

bool SettingEditor::remove(int index)
{
    return take(index).has_value();
}

std::optional<SettingProblem> SettingEditor::check()
{
    // A switch with a value missing would select another byte than the model's.
    if (usesSubPages()) {
        // Pads the values in place: " A " is stored as "0A". The padded values stay even when a
        // later check fails.
        for (QString &value : subPage)
            value = padded(value.trimmed());
        for (int i = 0; i < SubPageValues; ++i) {
            if (subPage.at(std::size_t(i)).isEmpty()) {
                return SettingProblem{QStringLiteral("You must Provide ALL Sub Page Data"),
                                      QStringLiteral("Sub Page Data Missing"), MsgIcon::Critical,
                                      SettingField::SubPage, i};
            }
        }
    }
    if (modelName.isEmpty()) {
        return SettingProblem{MsgSettingFile(m_language, 8), MsgSettingFile(m_language, 9),
                              MsgIcon::Exclamation, SettingField::ModelName, 0};
    }
    // The model name becomes a folder and a file name.
    if (!isPlainFileName(modelName)) {
        return SettingProblem{plainFileNameError(modelName), MsgSettingFile(m_language, 9),
                              MsgIcon::Exclamation, SettingField::ModelName, 0};
    }
    if (!anyNormalPage()) {
        return SettingProblem{MsgSettingFile(m_language, 10), programTitle(),
                              MsgIcon::Exclamation, SettingField::FirstPageBox, 0};
    }
    // The data screen refuses a file with more pages than it has page tabs.
    if (checkedPages() > ModelSetting::MaxPages) {
        // checkedPages counts normal and sub page boxes together, so sub pages count against the
        // limit as well.
        return SettingProblem{
            settingTooManyPagesText(m_language, checkedPages(), ModelSetting::MaxPages),
            programTitle(), MsgIcon::Exclamation, SettingField::FirstPageBox, 0};
    }
    if (m_entries.isEmpty()) {
        return SettingProblem{MsgSettingFile(m_language, 12), programTitle(),
                              MsgIcon::Exclamation, SettingField::WriteEnablePage, 0};
    }
    // The address is padded only when every check has passed, so a refused save leaves the
    // prohibition address as typed.
    prohibition.address = padded(prohibition.address);
    return std::nullopt;
}

ModelSetting SettingEditor::setting() const
{
    ModelSetting s;
    s.ModelName = modelName;
    QList<int> checked;
    for (int box = 0; box < PageBoxes; ++box) {
        // Boxes are walked in box order, so the page list holds pages 0..F first and the sub pages
        // after them.
        if (pages.at(std::size_t(box)))
            checked << pageOfBox(box);
    }
    s.setPages(checked);
    s.writeEnable = m_entries;
    // Without a checked sub page box, no switch is set from the sub page values, whatever they
    // hold.
    if (usesSubPages()) {
        s.subPage = SubPageSwitch{HexToLong(subPage[0]), HexToLong(subPage[1]),
                                  HexToLong(subPage[2]), HexToLong(subPage[3])};
    }
    s.prohibition = prohibition;
    return s;
}

QString SettingEditor::savePath() const
{
    // Empty unless the model name still equals the opened one and the opened path gave both a
    // folder and a destination.
    if (!m_opened || modelName != m_opened->model || m_opened->folder.isEmpty()
        || m_opened->destination.isEmpty())
        return {};
    return m_opened->filePathFor(modelName);
}

Result<void> SettingEditor::save() const
{
    const QString path = savePath();
    if (path.isEmpty())
        return Error{QStringLiteral("No setting file was opened for this model.")};
    return writeModelSetting(path, setting());
}

Result<QStringList> SettingEditor::open(const QString &path)
{
    const Result<QString> text = readTextFile(path, kTextFileLimit);
    // Returning before clear leaves the editor unchanged when the file cannot be read.
    if (!text)
        return Error{settingOpenFailedText(m_language, text.error().text)};
    const ModelSetting file = ModelSetting::parse(*text);
    const SettingFileLocation location = SettingFileLocation::fromPath(path);

    clear();
    QStringList notTaken;
    if (!file.damage.isEmpty())
        notTaken << file.damage;
    // Every box follows the file, the sub pages too: boxes left checked from another model
    // would be saved into this one.
    pages.fill(false);
    const QStringList pageTexts = file.ramPages + file.evrPages;
    const QList<int> numbers = file.pageNumbers();
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const int box = boxOfPage(numbers.at(i));
        if (box >= 0) {
            pages.at(std::size_t(box)) = true;
        } else {
            // The quoted text is the entry at the same position in the RAM page texts followed by
            // the EVR page texts.
            notTaken << QStringLiteral("Page \"%1\" has no box here and is left out.")
                            .arg(lineExcerpt(pageTexts.at(i)));
        }
    }
    m_entries = file.writeEnable;
    prohibition = file.prohibition;
    if (file.subPage) {
        subPage = {twoDigits(file.subPage->page), twoDigits(file.subPage->address),
                   twoDigits(file.subPage->subValue), twoDigits(file.subPage->normalValue)};
    } else {
        // A file without a switch gets the designed values, so values left from another model do
        // not carry over.
        subPage = designedSubPage();
    }
    modelName = location.model;
    system = location.system;
    // Kept for savePath; clear does not reset it.
    m_opened = location;
    return notTaken;
}

void SettingEditor::clear()
{
    modelName.clear();
    prohibition = {};
    m_entries.clear();
    std::fill(pages.begin(), pages.begin() + NormalPageBoxes, false);
}

} // namespace tavrel
