#pragma once

namespace tavrel {

/// The buttons of a start screen (sequences, processes) in pages: twelve buttons a page, pages 1..99,
/// button numbers from 1. Every translation between a button number, its page and its
/// place on the page goes through here.
class ButtonPaging {
public:
    static constexpr int ButtonsPerPage = 12;
    static constexpr int LastPage = 99;

    /// The page button butNo (1..) stands on.
    static constexpr int pageOf(int butNo) { return (butNo - 1) / ButtonsPerPage + 1; }
    /// The number of the first button of page (1..).
    static constexpr int firstOf(int page) { return (page - 1) * ButtonsPerPage + 1; }
    /// The number of the button at index (1..12) of page.
    static constexpr int butNoAt(int page, int index) { return firstOf(page) + index - 1; }
    /// The place (1..12) of button butNo on its own page.
    static constexpr int indexOf(int butNo) { return (butNo - 1) % ButtonsPerPage + 1; }
    /// The place (1..12) of button butNo on page, or 0 when it stands on another page.
    static constexpr int indexOn(int page, int butNo)
    {
        return pageOf(butNo) == page && butNo >= 1 ? indexOf(butNo) : 0;
    }
    /// The page step pages away from page, held within 1..LastPage.
    static constexpr int turned(int page, int step)
    {
        const int to = page + step;
        return to < 1 ? 1 : (to > LastPage ? LastPage : to);
    }
};

} // namespace tavrel
