// Packing rows against plain loops, for every form this processor runs, over row
// counts around the 16- and 32-row blocks the vector forms take.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "PackedRows.h"
#include "Board.h"

namespace orv::packedrows {
namespace {

constexpr unsigned char kEmpty = 0x60;
constexpr unsigned char kSeparator = 0xFD;
constexpr unsigned char kStop = 0xDD;
constexpr unsigned char kUntouched = 0xAA;

using Bytes = std::vector<unsigned char>;

// Every form the processor runs, and the chosen one through the plain entry points.
std::vector<Form> Forms() {
  std::vector<Form> forms = AvailableForms();
  forms.push_back({"chosen", &Pack, &Unpack});
  return forms;
}

// Cells as a board holds them: 0 for empty, any byte a packed row can carry back.
Bytes RandomCells(std::size_t rows, std::mt19937& random) {
  Bytes cells(rows * kRowCells);
  for (auto& c : cells) {
    do c = static_cast<unsigned char>(random() % 3 == 0 ? 0 : random() % 256);
    while (c == kEmpty || c == kSeparator || c == kStop);
  }
  return cells;
}

Bytes PackedRef(const Bytes& cells) {
  Bytes out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    out.push_back(cells[i] == 0 ? kEmpty : cells[i]);
    if (i % kRowCells == kRowCells - 1) out.push_back(kSeparator);
  }
  return out;
}

TEST(PackedRows, PackAndUnpackMatchPlainLoops) {
  std::mt19937 random(5);
  for (const Form& form : Forms())
    for (std::size_t rows : {0u, 1u, 2u, 15u, 16u, 17u, 31u, 32u, 33u, 64u, 65u, 97u}) {
      SCOPED_TRACE(::testing::Message() << form.name << ", " << rows << " rows");
      const Bytes cells = RandomCells(rows, random);
      Bytes packed(rows * kPitch, kUntouched);
      form.pack(cells.data(), rows, packed.data(), kEmpty, kSeparator);
      EXPECT_EQ(packed, PackedRef(cells));

      Bytes back(rows * kRowCells, kUntouched);
      EXPECT_EQ(form.unpack(packed.data(), rows, back.data(), kEmpty, kSeparator, kStop), rows);
      EXPECT_EQ(back, cells);
    }
}

// A saved game's rows start wherever its text lines leave them, and a board's rows
// nine bytes apart: no form may count on aligned addresses at either end.
TEST(PackedRows, UnpackTakesRowsAtAnyAddress) {
  constexpr std::size_t kRows = 65;
  std::mt19937 random(7);
  const Bytes cells = RandomCells(kRows, random);
  const Bytes rows = PackedRef(cells);
  for (const Form& form : Forms())
    for (std::size_t offset = 0; offset < 16; ++offset) {
      SCOPED_TRACE(::testing::Message() << form.name << ", offset " << offset);
      Bytes packed(offset + rows.size());
      std::copy(rows.begin(), rows.end(), packed.begin() + static_cast<long>(offset));
      Bytes back(offset + cells.size(), kUntouched);
      EXPECT_EQ(form.unpack(packed.data() + offset, kRows, back.data() + offset, kEmpty, kSeparator, kStop), kRows);
      EXPECT_TRUE(std::equal(cells.begin(), cells.end(), back.begin() + static_cast<long>(offset)));
      EXPECT_TRUE(std::all_of(back.begin(), back.begin() + static_cast<long>(offset),
                              [](unsigned char b) { return b == kUntouched; }));
    }
}

TEST(PackedRows, UnpackStopsBeforeTheFirstIrregularRow) {
  struct Fault {
    const char* name;
    std::size_t offset;  // within the row
    unsigned char byte;
  };
  const Fault faults[] = {{"NoSeparator", 9, '5'},   {"StopAsSeparator", 9, kStop}, {"SeparatorInACell", 0, kSeparator},
                          {"StopInACell", 4, kStop}, {"ZeroInACell", 8, 0}};
  constexpr std::size_t kRows = 70;
  std::mt19937 random(9);
  const Bytes cells = RandomCells(kRows, random);
  for (const Form& form : Forms())
    for (const Fault& fault : faults)
      // Every row, so that each fault lands in every vector of a block.
      for (std::size_t row = 0; row < kRows; ++row) {
        SCOPED_TRACE(::testing::Message() << form.name << ", " << fault.name << " in row " << row);
        Bytes packed = PackedRef(cells);
        packed[row * kPitch + fault.offset] = fault.byte;
        Bytes back(cells.size(), kUntouched);
        EXPECT_EQ(form.unpack(packed.data(), kRows, back.data(), kEmpty, kSeparator, kStop), row);
        EXPECT_TRUE(std::equal(back.begin(), back.begin() + static_cast<long>(row * kRowCells), cells.begin()));
        EXPECT_TRUE(std::all_of(back.begin() + static_cast<long>(row * kRowCells), back.end(),
                                [](unsigned char b) { return b == kUntouched; }));
      }
}

// A benchmark times whole loads in each form through the plain entry points.
TEST(PackedRows, ForceFormTakesEachFormThisProcessorRunsAndNoOther) {
  std::mt19937 random(13);
  const Bytes cells = RandomCells(40, random);
  for (const Form& form : AvailableForms()) {
    SCOPED_TRACE(form.name);
    ASSERT_TRUE(ForceForm(form.name));
    Bytes packed(40 * kPitch);
    Pack(cells.data(), 40, packed.data(), kEmpty, kSeparator);
    Bytes back(cells.size());
    EXPECT_EQ(Unpack(packed.data(), 40, back.data(), kEmpty, kSeparator, kStop), 40u);
    EXPECT_EQ(back, cells);
  }
  EXPECT_FALSE(ForceForm("avx1024"));
  EXPECT_FALSE(ForceForm(""));
  ASSERT_TRUE(ForceForm(AvailableForms().front().name));
}

// The board keeps 0x00 characters beside its bytes; both directions carry them.
TEST(PackedRows, BoardCarriesZeroCharactersBothWays) {
  Board board;
  board.SetCell(2, 0, static_cast<unsigned char>(0));
  board.SetCell(4, 40, static_cast<unsigned char>(0));
  board.SetCell(5, 40, '7');
  board.SetRowCount(41);

  Bytes packed(43 * kPitch);
  board.ReadPackedRows(0, 43, packed.data(), kEmpty, kSeparator);
  EXPECT_EQ(packed[2], 0);
  EXPECT_EQ(packed[0], kEmpty);
  EXPECT_EQ(packed[40 * kPitch + 4], 0);
  EXPECT_EQ(packed[40 * kPitch + 5], '7');
  EXPECT_EQ(std::string(packed.end() - 2 * kPitch, packed.end()),
            std::string("`````````\xFD`````````\xFD"))
      << "rows past the stored ones are empty";

  // Forty rows of digits over the board: the 0x00 in row 0 goes, the one in row 40 stays.
  const Bytes row = {'1', '2', '3', '4', '5', '6', '7', '8', '9', kSeparator};
  Bytes digits;
  for (std::size_t r = 0; r < 40; ++r) digits.insert(digits.end(), row.begin(), row.end());
  EXPECT_EQ(board.SetPackedRows(0, digits.data(), 40, kEmpty, kSeparator, kStop), 40u);
  EXPECT_EQ(board.Cell(2, 0), CellText('3'));
  EXPECT_EQ(board.Cell(4, 40), CellText(static_cast<unsigned char>(0)));
  EXPECT_EQ(board.CountInPlay(0, Board::PosOf(0, 41), 'X'), 40 * 9 + 2);
}

}  // namespace
}  // namespace orv::packedrows
