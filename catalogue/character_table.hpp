#pragma once
// The 224 codes 32..255 laid out row by row in 16 columns and 14 rows.
#include "catalogue/types.hpp"

#include <string>

namespace orvenka {

inline constexpr int kColumns = 16;
inline constexpr int kRows = 14;
inline constexpr int kCellCount = kColumns * kRows;
inline constexpr int kFirstCode = 32;

struct CellPos {
    int column = 0;
    int row = 0;
    friend bool operator==(const CellPos &, const CellPos &) = default;
};

// The code of a grid cell; defined for columns 0..15 and rows 0..13.
constexpr Code codeOfCell(int column, int row) { return static_cast<Code>(column + kColumns * row + kFirstCode); }

// The cell that shows a code of the table (32..255).
constexpr CellPos cellOfCode(Code code) { return {(code - kFirstCode) % kColumns, (code - kFirstCode) / kColumns}; }

// The n-th cell (0..223) of a walk over the table: rows top to bottom, columns left to right.
constexpr CellPos cellAtWalkIndex(int index) { return {index % kColumns, index / kColumns}; }

// The one-byte text of a code, never converted to another encoding.
std::string byteText(Code code);

// Digits and unaccented basic Latin letters only: 48..57, 65..90, 97..122.
bool isPlainLetterOrDigit(Code code);

} // namespace orvenka
