#pragma once

#include <QString>

namespace tavrel {

/// The layout of a page grid: 17 rows and 17 columns, row 0 and column 0 are headers, and
/// the data cell at row r, column c (1..16) is address (r - 1) * 16 + (c - 1). Every
/// translation between grid cells and addresses goes through here.
class PageGridLayout {
public:
    static constexpr int Rows = 17;
    static constexpr int Columns = 17;

    static constexpr int addressAt(int row, int column) { return (row - 1) * 16 + (column - 1); }
    static constexpr int rowOf(int address) { return address / 16 + 1; }
    static constexpr int columnOf(int address) { return address % 16 + 1; }
    static constexpr bool isDataCell(int row, int column)
    {
        return row >= 1 && row <= 16 && column >= 1 && column <= 16;
    }

    /// Header of data row 1..16: "00", "10", .., "F0" (high address digit).
    static QString rowHeader(int row);
    /// Header of data column 1..16: "00", "01", .., "0F" (low address digit).
    static QString columnHeader(int column);
    /// The address of a cell as two hex digits: hex(row - 1) followed by hex(column - 1).
    static QString addressText(int row, int column);
};

} // namespace tavrel
