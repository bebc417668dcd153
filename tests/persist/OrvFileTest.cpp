#include "OrvFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "Errors.h"
#include "FakeGameWindow.h"
#include "Game.h"

namespace orv {
namespace {

using test::FakeGameWindow;

// The most cells a saved game may bring: the board's bound, within the rows it allows.
constexpr std::int64_t kMostCells =
    std::min<std::int64_t>(Board::kMaxCells, std::int64_t{Board::kMaxRows} * Board::kColumns);

// The fixed lines in Windows-1251, spelled out byte by byte so the test does not
// lean on the converter the writer uses.
const std::string kHeader1251 =
    "[\xD1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xE5 \xE8\xE3\xF0\xFB \xCE\xD0\xC2\xC5\xCD\xC4\xC0."
    "  \xE2\xE5\xF0\xF1\xE8\xFF:1.0]";
const std::string kTrailer1251 =
    "\r\n"
    "\xCD\xE0\xE4\xEE\xE5\xEB\xEE \xE8\xE3\xF0\xE0\xF2\xFC, \xF0\xE5\xF8\xE8\xEB "
    "\xF1\xE0\xE2\xEA\xF3 \xE2\xF1\xEA\xF0\xFB\xF2\xFC?\r\n"
    "\xC4\xE0\xE2\xE0\xE9 \xF1\xE0\xEC \xE4\xF3\xEC\xE0\xE9!!!\r\n"
    "_______________________\xC0\xE2\xF2\xEE\xF0.\r\n";

// Rows as text: '.' an empty cell, '#' the removal symbol, anything else itself.
void SetRows(Board& board, const std::vector<std::string>& rows, CellText del) {
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < Board::kColumns; ++c) {
      const char ch = rows[r][c];
      board.SetCell(c, r, ch == '.' ? std::nullopt : ch == '#' ? del : CellText(static_cast<unsigned char>(ch)));
    }
  board.SetRowCount(static_cast<int>(rows.size()));
}

std::vector<std::string> RowsOf(const Board& board, int rowCount, CellText del) {
  std::vector<std::string> rows;
  for (int r = 0; r < rowCount; ++r) {
    std::string row;
    for (int c = 0; c < Board::kColumns; ++c) {
      const CellText cell = board.Cell(c, r);
      row.push_back(!cell ? '.' : cell == del ? '#' : static_cast<char>(*cell));
    }
    rows.push_back(row);
  }
  return rows;
}

// Everything a load could touch, to show that a refused file touched nothing.
std::string Dump(const Game& game, const FakeGameWindow& window) {
  const GameState& s = game.State();
  std::string out;
  for (std::int32_t v : {s.LastCol, s.LastRow, s.NextNumber, s.FillCount, s.ClickPhase, s.FirstCol,
                         s.FirstRow, s.SecondCol, s.SecondRow, s.LeftCount, s.Score, s.Hours,
                         s.Minutes, s.Seconds})
    out += std::to_string(v) + ",";
  out += s.StatusText + "|" + s.StartDir + "|" + s.StartFile + "|" + TextOf(s.DelSymbol) + "|";
  out += std::to_string(s.AddAllowed) + std::to_string(s.QuietNew) + std::to_string(s.Playing);
  out += "|rows " + std::to_string(game.Board().RowCount()) + "|";
  for (const auto& row : RowsOf(game.Board(), game.Board().RowCount() + 2, std::nullopt)) out += row + "/";
  out += "|" + std::to_string(window.calls.size());
  return out;
}

std::string NewGameFile(int seconds) {
  FakeGameWindow window;
  Game game(window);
  game.State().DelSymbol = 'X';
  game.State().QuietNew = true;
  game.NewGame();
  game.State().Seconds = seconds;
  return FormatOrv(game.Board(), game.State());
}

TEST(OrvFormat, NewGameGivesTheDocumentedBytes) {
  const std::string expected = kHeader1251 + "\r\n8\r\n2\r\n37\r\n0\r\n0\r\n1\r\n0\r\nX\r\n" +
                               "123456789\xFD" "111213141\xFD" "516171819\xDD\r\n" + kTrailer1251;
  EXPECT_EQ(NewGameFile(37), expected);
}

TEST(OrvFormat, EdgeValuesAreWrittenAsTheyAre) {
  FakeGameWindow window;
  Game game(window);
  GameState& s = game.State();
  s.LastCol = -1;
  s.LastRow = -1;
  s.Seconds = 2147483647;
  s.Minutes = 61;
  s.Hours = 0;
  s.FillCount = 0;
  s.Score = -2147483647 - 1;
  s.DelSymbol = std::nullopt;
  SetRows(game.Board(), {"123456789"}, std::nullopt);  // no row of it is written: LastRow is -1

  const std::string expected = kHeader1251 + "\r\n-1\r\n-1\r\n2147483647\r\n61\r\n0\r\n0\r\n-2147483648\r\n" +
                               "\r\n" + "\xDD\r\n" + kTrailer1251;
  EXPECT_EQ(FormatOrv(game.Board(), s), expected);
}

TEST(OrvFormat, RowsBeyondTheStoredBoardAreEmptyMarkers) {
  FakeGameWindow window;
  Game game(window);
  game.State().LastRow = 2;
  game.State().DelSymbol = 'X';
  game.Board().SetCell(0, 0, '7');
  game.Board().SetCell(1, 0, 'X');
  const std::string bytes = FormatOrv(game.Board(), game.State());
  EXPECT_NE(bytes.find("\r\n7X```````\xFD`````````\xFD`````````\xDD\r\n"), std::string::npos);
}

struct RoundTripCase {
  std::string name;
  std::vector<std::string> rows;  // rows 0..LastRow of the saved board
  std::int32_t lastCol, seconds, minutes, hours, fillCount, score;
  CellText del;
  // What the loading board holds afterwards, when it differs from `rows`.
  std::vector<std::string> loaded;
};

std::ostream& operator<<(std::ostream& os, const RoundTripCase& c) { return os << c.name; }

std::vector<std::string> ManyRows() {
  std::vector<std::string> rows;
  for (int r = 0; r < 400; ++r) {
    std::string row;
    for (int c = 0; c < 9; ++c) row.push_back((r * 7 + c * 3) % 5 == 0 ? '#' : static_cast<char>('1' + (r + c) % 9));
    rows.push_back(row);
  }
  rows.back() = "1#2#3....";
  return rows;
}

// 400 rows of digits with `cell` at row 100, column 3: deep enough that the rows
// before it go in by whole blocks.
std::vector<std::string> DigitRowsWith(char cell) {
  std::vector<std::string> rows(400, "123456789");
  rows[100][3] = cell;
  return rows;
}

// What the loading board shows when that cell is the row separator: the cells after
// it move up by one and the board's last cell keeps what was there.
std::vector<std::string> DigitRowsWithoutRow100Cell3() {
  std::string cells;
  for (const auto& row : DigitRowsWith('#')) cells += row;
  cells.erase(100 * 9 + 3, 1);
  cells.push_back('q');
  std::vector<std::string> rows;
  for (std::size_t at = 0; at < cells.size(); at += 9) rows.push_back(cells.substr(at, 9));
  return rows;
}

// Removed cells hold the symbol; with the markers as symbol the reader misplaces
// them, as the format has always done.
const std::vector<std::string> kTwoRows = {"12#45#789", "123456789"};

std::vector<RoundTripCase> RoundTripCases() {
  return {
      {"NewGame", {"123456789", "111213141", "516171819"}, 8, 37, 0, 0, 1, 0, 'X', {}},
      {"RemovalsAndManyRows", ManyRows(), 4, 5, 6, 7, 12, 40, 'X', {}},
      {"LastRowMinusOne", {}, 8, 1, 2, 3, 4, 5, 'X', {}},
      {"NegativeScoreAndClockOver59", {"1#3#5#7#9"}, 8, 75, 61, 1234, 2, -17, 'X', {}},
      {"CyrillicSymbol", {"1#3#56789"}, 8, 0, 0, 0, 1, 3, '\xC6', {}},
      {"EmptySymbol", {"1.3.5.789", "12......."}, 1, 0, 0, 0, 2, 1, std::nullopt, {}},
      {"ZeroByteCell", {std::string("1\0" "3456789", 9)}, 8, 0, 0, 0, 1, 0, 'X', {}},
      {"ZeroByteCellDeepInTheBoard", DigitRowsWith('\0'), 8, 0, 0, 0, 1, 0, 'X', {}},
      // Removed cells come back empty; the symbol itself comes back.
      {"GraveAccentSymbol", kTwoRows, 8, 0, 0, 0, 1, 2, '`', {"12.45.789", "123456789"}},
      // Each removed cell is skipped: later cells move up, the last two keep what was there.
      {"SmallESymbol", kTwoRows, 8, 0, 0, 0, 1, 2, '\xFD', {"124578912", "3456789qq"}},
      {"SmallESymbolDeepInTheBoard", DigitRowsWith('#'), 8, 0, 0, 0, 1, 2, '\xFD', DigitRowsWithoutRow100Cell3()},
      // The first removed cell ends the section; the rest keeps what was there.
      {"CapitalESymbol", kTwoRows, 8, 0, 0, 0, 1, 2, '\xDD', {"12qqqqqqq", "qqqqqqqqq"}},
  };
}

class OrvRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(OrvRoundTrip, RestoresTheSavedGame) {
  const RoundTripCase& c = GetParam();
  FakeGameWindow sourceWindow;
  Game source(sourceWindow);
  GameState& s = source.State();
  s.LastCol = c.lastCol;
  s.LastRow = static_cast<std::int32_t>(c.rows.size()) - 1;
  s.Seconds = c.seconds;
  s.Minutes = c.minutes;
  s.Hours = c.hours;
  s.FillCount = c.fillCount;
  s.Score = c.score;
  s.DelSymbol = c.del;
  SetRows(source.Board(), c.rows, c.del);
  const std::string bytes = FormatOrv(source.Board(), s);

  // The loading game holds another, longer board and its own count and status line.
  FakeGameWindow window;
  Game target(window);
  SetRows(target.Board(), std::vector<std::string>(c.rows.size() + 3, "qqqqqqqqq"), std::nullopt);
  target.State().LeftCount = 99;
  target.State().StatusText = "before";
  target.State().NextNumber = 5;

  LoadOrv(bytes, target);

  const GameState& t = target.State();
  EXPECT_EQ(t.LastCol, c.lastCol);
  EXPECT_EQ(t.LastRow, s.LastRow);
  EXPECT_EQ(t.Seconds, c.seconds);
  EXPECT_EQ(t.Minutes, c.minutes);
  EXPECT_EQ(t.Hours, c.hours);
  EXPECT_EQ(t.FillCount, c.fillCount);
  EXPECT_EQ(t.Score, c.score);
  EXPECT_EQ(t.DelSymbol, c.del);
  EXPECT_TRUE(t.AddAllowed);
  EXPECT_EQ(t.LeftCount, 99);
  EXPECT_EQ(t.StatusText, "before");
  EXPECT_EQ(t.NextNumber, 5);

  EXPECT_EQ(target.Board().RowCount(), s.LastRow + 1);
  EXPECT_EQ(RowsOf(target.Board(), s.LastRow + 1, c.del), c.loaded.empty() ? c.rows : c.loaded);
  EXPECT_FALSE(target.Board().Cell(0, s.LastRow + 1)) << "rows after LastRow are dropped";

  // Refresh ran after the board was in place, showing the loaded numbers.
  EXPECT_EQ(window.label1, std::to_string(c.fillCount));
  EXPECT_EQ(window.score, std::to_string(c.score));
  EXPECT_EQ(window.label2, "99");
  EXPECT_EQ(window.edit1, "before");

  // A faithful load saves to the same bytes.
  if (c.loaded.empty()) {
    EXPECT_EQ(FormatOrv(target.Board(), t), bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvRoundTrip, ::testing::ValuesIn(RoundTripCases()),
                         [](const auto& info) { return info.param.name; });

std::string FileWith(const std::vector<std::string>& lines, const std::string& board) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out + board;
}

const std::vector<std::string> kNumbers = {"hdr", "2", "0", "1", "2", "3", "4", "5"};

std::vector<std::string> WithLine(int lineNo, const std::string& text) {
  std::vector<std::string> lines = kNumbers;
  lines.push_back("X");
  lines[static_cast<std::size_t>(lineNo - 1)] = text;
  return lines;
}

TEST(OrvParse, ReadsTheOddFilesItAccepts) {
  struct Case {
    std::string name, bytes;
    CellText del;
    std::vector<CellText> cells;
  };
  const std::vector<Case> cases = {
      {"CrAndLfInsideTheBoardAreCells", FileWith(WithLine(9, "X"), "1\r\n2\xDD\r\n"), 'X',
       {'1', '\r', '\n', '2'}},
      {"SeveralCharactersOnLine9", FileWith(WithLine(9, "Zyx"), "\xDD"), 'Z', {}},
      {"EmptyLine9", FileWith(WithLine(9, ""), "\x60\xFD" "5\xDD"), std::nullopt, {std::nullopt, '5'}},
      {"LfOnlyLines", "h\n2\n0\n1\n2\n3\n4\n5\nX\n9\xDDtrailing junk", 'X', {'9'}},
      {"EmptyHeaderAndNoTrailer", FileWith(WithLine(1, ""), "\xDD"), 'X', {}},
      {"BoardLongerThanLastRow", FileWith(WithLine(9, "X"), std::string(30, '7') + "\xDD"), 'X',
       std::vector<CellText>(30, '7')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SavedGame game = ParseOrv(c.bytes);
    EXPECT_EQ(game.LastCol, 2);
    EXPECT_EQ(game.Score, 5);
    EXPECT_EQ(game.DelSymbol, c.del);
    std::vector<CellText> cells;
    for (const char b : game.Cells())
      cells.push_back(static_cast<unsigned char>(b) == orvfile::kEmptyCell ? CellText() : CellText(static_cast<unsigned char>(b)));
    EXPECT_EQ(cells, c.cells);
  }
}

TEST(OrvParse, LoadDoesNotClearCellsTheFileDoesNotReach) {
  FakeGameWindow window;
  Game game(window);
  SetRows(game.Board(), {"qqqqqqqqq", "qqqqqqqqq", "qqqqqqqqq"}, std::nullopt);
  std::vector<std::string> lines = WithLine(3, "1");  // LastRow 1
  LoadOrv(FileWith(lines, "12\xDD"), game);
  EXPECT_EQ(RowsOf(game.Board(), 3, std::nullopt), (std::vector<std::string>{"12qqqqqqq", "qqqqqqqqq", "........."}));
}

struct BadFile {
  std::string name, bytes, message;
};

std::ostream& operator<<(std::ostream& os, const BadFile& c) { return os << c.name; }

std::vector<BadFile> BadFiles() {
  const std::string noBoard = orvfile::kNoBoard;
  const std::string cut = orvfile::kBoardCut;
  const std::string tooLarge = orvfile::kTooLarge;
  const std::string badCell = orvfile::kBadLastCell;
  std::vector<BadFile> cases = {
      {"EmptyFile", "", "'' is not a valid integer value"},
      {"HeaderOnly", "hdr\r\n", "'' is not a valid integer value"},
      {"FiveLines", "hdr\r\n8\r\n2\r\n37\r\n0\r\n", "'' is not a valid integer value"},
      {"NumberWithoutLineEnd", "hdr\r\n8\r\n2", "'' is not a valid integer value"},
      {"NumberOverflows", FileWith(WithLine(8, "2147483648"), "\xDD"),
       "'2147483648' is not a valid integer value"},
      {"CyrillicInNumber", FileWith(WithLine(5, "1\xE1"), "\xDD"), "'1б' is not a valid integer value"},
      {"EndsAfterLine8", FileWith(kNumbers, ""), noBoard},
      {"EndsInsideLine9", FileWith(kNumbers, "X"), noBoard},
      {"EndsRightAfterLine9", FileWith(WithLine(9, "X"), ""), noBoard},
      {"NoEndMarker", FileWith(WithLine(9, "X"), "123456789\xFD" "12\r\n\r\nabc\r\n"), cut},
      {"LastRowTooLarge", FileWith(WithLine(3, std::to_string(Board::kMaxRows)), "\xDD"), tooLarge},
      {"LastRowMaxInt", FileWith(WithLine(3, "2147483647"), "\xDD"), tooLarge},
      {"TooManyCells", FileWith(WithLine(9, "X"), std::string(kMostCells + 1, '1') + "\xDD"), tooLarge},
      {"LastColNine", FileWith(WithLine(2, "9"), "\xDD"), badCell},
      {"LastColMinusTwo", FileWith(WithLine(2, "-2"), "\xDD"), badCell},
      {"LastRowMinusTwo", FileWith(WithLine(3, "-2"), "\xDD"), badCell},
  };
  for (int line = 2; line <= 8; ++line)
    cases.push_back({"BadNumberOnLine" + std::to_string(line), FileWith(WithLine(line, "1x"), "\xDD"),
                     "'1x' is not a valid integer value"});
  return cases;
}

class OrvBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(OrvBadFile, IsRefusedAndChangesNothing) {
  const BadFile& c = GetParam();
  FakeGameWindow window;
  Game game(window);
  game.State().DelSymbol = 'X';
  game.State().QuietNew = true;
  game.NewGame();
  game.State().Seconds = 11;
  const std::string before = Dump(game, window);

  try {
    LoadOrv(c.bytes, game);
    FAIL() << "loaded";
  } catch (const OrvError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
  EXPECT_EQ(Dump(game, window), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvBadFile, ::testing::ValuesIn(BadFiles()),
                         [](const auto& info) { return info.param.name; });

TEST(OrvApply, RefusesAGameThatDoesNotFit) {
  FakeGameWindow window;
  Game game(window);
  const std::string before = Dump(game, window);
  for (const auto& [lastCol, lastRow, cells] :
       std::vector<std::tuple<int, int, std::size_t>>{{9, 0, 0}, {0, -2, 0}, {0, Board::kMaxRows, 0},
                                                      {0, 0, static_cast<std::size_t>(kMostCells + 1)}}) {
    SavedGame saved;
    saved.LastCol = lastCol;
    saved.LastRow = lastRow;
    saved.SetBoardSection(std::string(cells, '1'));
    EXPECT_THROW(ApplySavedGame(saved, game), OrvError) << lastCol << " " << lastRow;
    EXPECT_EQ(Dump(game, window), before);
  }
}

TEST(OrvApply, LargestBoardLoads) {
  FakeGameWindow window;
  Game game(window);
  const int lastRow = static_cast<int>((kMostCells - 1) / Board::kColumns);
  const int lastCol = static_cast<int>((kMostCells - 1) % Board::kColumns);
  std::vector<std::string> lines = WithLine(3, std::to_string(lastRow));
  LoadOrv(FileWith(lines, std::string(kMostCells - 1, '5') + "7\xDD"), game);
  EXPECT_EQ(game.Board().RowCount(), lastRow + 1);
  EXPECT_EQ(game.Board().Cell(lastCol, lastRow), CellText('7'));
  EXPECT_EQ(game.Board().Cell(0, 0), CellText('5'));
}

}  // namespace
}  // namespace orv
