/*
 * Checks the saved-game format from a Game to its bytes, back again, and on disk. FormatOrv is
 * compared with bytes spelled out by hand, and LoadOrv is run both on its output and on files put
 * together line by line. ParseOrv and ApplySavedGame are also called on their own, since each has
 * rules to enforce without the other. A refusal must come as an OrvError; where a load is refused,
 * Dump texts taken before and after must match. The last tests use a temporary directory to see
 * which paths are read or written.
 */
#include "OrvFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "Errors.h"
#include "Game.h"
#include "TempDir.h"

namespace orv {
namespace {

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
      // Each row must hold at least nine characters, as all columns are read. The cast to unsigned
      // char keeps bytes from 0x80 up, such as 0xC6, from turning negative where char is signed.
      const char ch = rows[r][c];
      board.SetCell(c, r, ch == '.' ? std::nullopt : ch == '#' ? del : CellText(static_cast<unsigned char>(ch)));
    }
  board.SetRowCount(static_cast<int>(rows.size()));
}

// The reverse of SetRows. An empty cell is tested first, so with an empty `del` no '#' appears; a
// cell holding a zero byte is not empty and comes back as that byte.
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
std::string Dump(const Game& game) {
  const GameState& s = game.State();
  const GameClock& clock = game.Clock();
  std::string out;
  for (std::int32_t v : {s.LastCol, s.LastRow, s.NextNumber, s.FillCount, static_cast<std::int32_t>(s.ClickPhase), s.FirstCol,
                         s.FirstRow, s.SecondCol, s.SecondRow, s.LeftCount, s.Score, clock.Hours,
                         clock.Minutes, clock.Seconds, static_cast<std::int32_t>(s.Status)})
    out += std::to_string(v) + ",";
  out += TextOf(s.DelSymbol) + "|" + std::to_string(s.AddAllowed);
  out += "|rows " + std::to_string(game.Board().RowCount()) + "|";
  // Reads two rows past the row count, so cells written there without raising the count show up
  // too. With an empty removal symbol RowsOf gives removed cells as their own character.
  for (const auto& row : RowsOf(game.Board(), game.Board().RowCount() + 2, std::nullopt)) out += row + "/";
  return out;
}

std::string NewGameFile(int seconds) {
  Game game;
  game.State().DelSymbol = 'X';
  game.NewGame();
  game.Clock().Seconds = seconds;
  return FormatOrv(game);
}

TEST(OrvFormat, NewGameGivesTheDocumentedBytes) {
  // The eight lines after the header are last column, last row, seconds, minutes, hours, fill
  // count, score and removal symbol. The board is the digits of 1 to 19 without 10, nine to a row,
  // with \xFD between rows and \xDD at the end. Literals are split after \xFD because a hex escape
  // would take in the digits that follow.
  const std::string expected = kHeader1251 + "\r\n8\r\n2\r\n37\r\n0\r\n0\r\n1\r\n0\r\nX\r\n" +
                               "123456789\xFD" "111213141\xFD" "516171819\xDD\r\n" + kTrailer1251;
  EXPECT_EQ(NewGameFile(37), expected);
}

TEST(OrvFormat, EdgeValuesAreWrittenAsTheyAre) {
  Game game;
  GameState& s = game.State();
  s.LastCol = -1;
  s.LastRow = -1;
  game.Clock().Seconds = 2147483647;
  game.Clock().Minutes = 61;
  game.Clock().Hours = 0;
  s.FillCount = 0;
  s.Score = -2147483647 - 1;
  s.DelSymbol = std::nullopt;
  SetRows(game.Board(), {"123456789"}, std::nullopt);  // no row of it is written: LastRow is -1

  const std::string expected = kHeader1251 + "\r\n-1\r\n-1\r\n2147483647\r\n61\r\n0\r\n0\r\n-2147483648\r\n" +
                               "\r\n" + "\xDD\r\n" + kTrailer1251;
  EXPECT_EQ(FormatOrv(game), expected);
}

TEST(OrvFormat, RowsBeyondTheStoredBoardAreEmptyMarkers) {
  Game game;
  // The last row decides how many rows are written, not the cells set: rows 1 and 2 come out as
  // nine empty markers each, and row 0 is filled up with seven after "7X".
  game.State().LastRow = 2;
  game.State().DelSymbol = 'X';
  game.Board().SetCell(0, 0, '7');
  game.Board().SetCell(1, 0, 'X');
  const std::string bytes = FormatOrv(game);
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

// Removal symbols and digits in a fixed mix: row 0 is "#2345#789", as (r * 7 + c * 3) % 5 is 0 at
// columns 0 and 5. The last row ends at column 4, which the case using it passes as its last
// column.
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

std::vector<RoundTripCase> RoundTripCases() {
  // After the rows come last column, seconds, minutes, hours, fill count, score, removal symbol
  // and the differing result. The zero-byte row is built with an explicit length of 9, or the
  // string would end at the zero, and its literal is split so that \0 does not take the 3 into an
  // octal escape.
  return {
      {"NewGame", {"123456789", "111213141", "516171819"}, 8, 37, 0, 0, 1, 0, 'X', {}},
      {"RemovalsAndManyRows", ManyRows(), 4, 5, 6, 7, 12, 40, 'X', {}},
      {"LastRowMinusOne", {}, 8, 1, 2, 3, 4, 5, 'X', {}},
      {"NegativeScoreAndClockOver59", {"1#3#5#7#9"}, 8, 75, 61, 1234, 2, -17, 'X', {}},
      {"CyrillicSymbol", {"1#3#56789"}, 8, 0, 0, 0, 1, 3, '\xC6', {}},
      {"EmptySymbol", {"1.3.5.789", "12......."}, 1, 0, 0, 0, 2, 1, std::nullopt, {}},
      {"ZeroByteCell", {std::string("1\0" "3456789", 9)}, 8, 0, 0, 0, 1, 0, 'X', {}},
      {"ZeroByteCellDeepInTheBoard", DigitRowsWith('\0'), 8, 0, 0, 0, 1, 0, 'X', {}},
  };
}

class OrvRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(OrvRoundTrip, RestoresTheSavedGame) {
  const RoundTripCase& c = GetParam();
  Game source;
  GameState& s = source.State();
  s.LastCol = c.lastCol;
  // Cast before subtracting, so that no rows give -1 and not a wrapped unsigned value.
  s.LastRow = static_cast<std::int32_t>(c.rows.size()) - 1;
  source.Clock().Seconds = c.seconds;
  source.Clock().Minutes = c.minutes;
  source.Clock().Hours = c.hours;
  s.FillCount = c.fillCount;
  s.Score = c.score;
  s.DelSymbol = c.del;
  SetRows(source.Board(), c.rows, c.del);
  const std::string bytes = FormatOrv(source);

  // The loading game holds another, longer board and its own count and status line.
  Game target;
  // Three rows more than the saved game, filled with a letter no case uses, so a stale cell in the
  // rows compared below is noticed.
  SetRows(target.Board(), std::vector<std::string>(c.rows.size() + 3, "qqqqqqqqq"), std::nullopt);
  // The file holds none of these three values, so the load must leave them as they are.
  target.State().LeftCount = 99;
  target.State().Status = Status::Refused;
  target.State().NextNumber = 5;

  LoadOrv(bytes, target);

  const GameState& t = target.State();
  EXPECT_EQ(t.LastCol, c.lastCol);
  EXPECT_EQ(t.LastRow, s.LastRow);
  EXPECT_EQ(target.Clock().Seconds, c.seconds);
  EXPECT_EQ(target.Clock().Minutes, c.minutes);
  EXPECT_EQ(target.Clock().Hours, c.hours);
  EXPECT_EQ(t.FillCount, c.fillCount);
  EXPECT_EQ(t.Score, c.score);
  EXPECT_EQ(t.DelSymbol, c.del);
  EXPECT_TRUE(t.AddAllowed);
  EXPECT_EQ(t.LeftCount, 99);
  EXPECT_EQ(t.Status, Status::Refused);
  EXPECT_EQ(t.NextNumber, 5);

  EXPECT_EQ(target.Board().RowCount(), s.LastRow + 1);
  EXPECT_EQ(RowsOf(target.Board(), s.LastRow + 1, c.del), c.loaded.empty() ? c.rows : c.loaded);
  EXPECT_FALSE(target.Board().Cell(0, s.LastRow + 1)) << "rows after LastRow are dropped";

  // A faithful load saves to the same bytes.
  if (c.loaded.empty()) {
    EXPECT_EQ(FormatOrv(target), bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvRoundTrip, ::testing::ValuesIn(RoundTripCases()),
                         [](const auto& info) { return info.param.name; });

// Ends each line with CR LF but adds nothing after the board, so a case can stop the file at an
// exact byte.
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
      {"MarkersAfterTheSymbolOnLine9", FileWith(WithLine(9, "Z`\xFD\xDD"), "\xDD"), 'Z', {}},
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

struct BadFile {
  std::string name, bytes, message;
};

std::ostream& operator<<(std::ostream& os, const BadFile& c) { return os << c.name; }

std::vector<BadFile> BadFiles() {
  const std::string noBoard = orvfile::kNoBoard;
  const std::string cut = orvfile::kBoardCut;
  const std::string tooLarge = orvfile::kTooLarge;
  const std::string badCell = orvfile::kBadLastCell;
  const std::string markerSymbol = orvfile::kMarkerSymbol;
  const std::string digitSymbol = orvfile::kDigitSymbol;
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
      {"EmptyCellsPastTheLastRow", FileWith(WithLine(9, "X"), std::string(std::size_t{Board::kMaxRows} * 9 + 1, '`') + "\xDD"), tooLarge},
      {"LastColNine", FileWith(WithLine(2, "9"), "\xDD"), badCell},
      {"LastColMinusTwo", FileWith(WithLine(2, "-2"), "\xDD"), badCell},
      {"LastRowMinusTwo", FileWith(WithLine(3, "-2"), "\xDD"), badCell},
      // A marker as removal symbol would change the board on the next save.
      {"EmptyMarkerSymbol", FileWith(WithLine(9, "`"), "12`45`789\xDD"), markerSymbol},
      {"RowSeparatorSymbol", FileWith(WithLine(9, "\xFD"), "12\xFD" "45\xFD" "789\xDD"), markerSymbol},
      {"EndMarkerSymbol", FileWith(WithLine(9, "\xDD" "X"), "12\xDD" "45\xDD" "789\xDD"), markerSymbol},
      // A digit as removal symbol cannot be told from that digit's numbers.
      {"DigitSymbol", FileWith(WithLine(9, "5"), "12545578" "9\xDD"), digitSymbol},
      // A line break as removal symbol ends its own line early on the next save.
      {"CarriageReturnSymbol", FileWith(WithLine(9, "\r"), "12\r45\r789\xDD"), orvfile::kLineBreakSymbol},
  };
  // One case for each of the seven number lines; a number with text behind it must not be read as
  // 1.
  for (int line = 2; line <= 8; ++line)
    cases.push_back({"BadNumberOnLine" + std::to_string(line), FileWith(WithLine(line, "1x"), "\xDD"),
                     "'1x' is not a valid integer value"});
  return cases;
}

class OrvBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(OrvBadFile, IsRefusedAndChangesNothing) {
  const BadFile& c = GetParam();
  Game game;
  game.State().DelSymbol = 'X';
  game.NewGame();
  game.Clock().Seconds = 11;
  const std::string before = Dump(game);

  try {
    LoadOrv(c.bytes, game);
    FAIL() << "loaded";
  } catch (const OrvError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
  EXPECT_EQ(Dump(game), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvBadFile, ::testing::ValuesIn(BadFiles()),
                         [](const auto& info) { return info.param.name; });

// Calls ApplySavedGame without the parser, because it has to check the bounds itself and before it
// changes the game. Each tuple breaks one bound: column 9, row -2, row kMaxRows, one cell too
// many.
TEST(OrvApply, RefusesAGameThatDoesNotFit) {
  Game game;
  const std::string before = Dump(game);
  for (const auto& [lastCol, lastRow, cells] :
       std::vector<std::tuple<int, int, std::size_t>>{{9, 0, 0}, {0, -2, 0}, {0, Board::kMaxRows, 0},
                                                      {0, 0, static_cast<std::size_t>(kMostCells + 1)}}) {
    SavedGame saved;
    saved.LastCol = lastCol;
    saved.LastRow = lastRow;
    saved.SetBoardSection(std::string(cells, '1'));
    EXPECT_THROW(ApplySavedGame(saved, game), OrvError) << lastCol << " " << lastRow;
    EXPECT_EQ(Dump(game), before);
  }
  SavedGame markerSymbol;
  markerSymbol.DelSymbol = orvfile::kRowSeparator;
  markerSymbol.SetBoardSection("1");
  EXPECT_THROW(ApplySavedGame(markerSymbol, game), OrvError);
  EXPECT_EQ(Dump(game), before);
}

TEST(OrvApply, LargestBoardLoads) {
  Game game;
  // The index of the last cell split into row and column; index 20, for example, gives row 2,
  // column 2.
  const int lastRow = static_cast<int>((kMostCells - 1) / Board::kColumns);
  const int lastCol = static_cast<int>((kMostCells - 1) % Board::kColumns);
  std::vector<std::string> lines = WithLine(3, std::to_string(lastRow));
  LoadOrv(FileWith(lines, std::string(kMostCells - 1, '5') + "7\xDD"), game);
  EXPECT_EQ(game.Board().RowCount(), lastRow + 1);
  EXPECT_EQ(game.Board().Cell(lastCol, lastRow), CellText('7'));
  EXPECT_EQ(game.Board().Cell(0, 0), CellText('5'));
}

// A fill that ends in the board's last row writes that row's cells after LastCol as
// empty markers, past the bound itself: the game must load and save the same bytes.
TEST(OrvApply, GameFilledUpToTheBoundLoadsBackIdentically) {
  Game game;
  constexpr Board::Pos kHalf = Board::kMaxCells / 2;
  std::string digits(static_cast<std::size_t>(kHalf), '\0');
  for (std::size_t i = 0; i < digits.size(); ++i) digits[i] = static_cast<char>('1' + i * 7 % 9);
  game.Board().SetCells(0, reinterpret_cast<const unsigned char*>(digits.data()), digits.size(), orvfile::kEmptyCell);
  GameState& s = game.State();
  // The last filled cell has index kHalf - 1. Half the bound is enough, since the fill is expected
  // to double the cells and end at kMaxCells - 1.
  s.LastCol = static_cast<std::int32_t>((kHalf - 1) % Board::kColumns);
  s.LastRow = static_cast<std::int32_t>((kHalf - 1) / Board::kColumns);
  s.FillCount = 1;
  s.DelSymbol = 'X';
  game.Board().SetRowCount(s.LastRow + 1);
  game.FillMore();
  ASSERT_EQ(Board::PosOf(s.LastCol, s.LastRow), Board::kMaxCells - 1) << "the fill did not reach the bound";
  ASSERT_EQ(s.LastRow, Board::kMaxRows - 1);

  const std::string saved = FormatOrv(game);
  Game loaded;
  LoadOrv(saved, loaded);
  // Compared with == inside EXPECT_TRUE, so a failure does not print two huge strings.
  EXPECT_TRUE(FormatOrv(loaded) == saved) << "saved again to other bytes";
  // ReadOrvFile refuses files over this size, so the largest game must fit or it could be saved
  // but not opened.
  EXPECT_LE(saved.size(), orvfile::kMaxFileBytes);
}

// Only a regular file no larger than the largest saved game is read; the limit is
// checked before reading, so a huge sparse file costs nothing.
TEST(OrvReadFile, RefusesWhatCannotBeASavedGame) {
  test::TempDir dir;
  test::WriteTestFile(dir / "game.Orv", NewGameFile(37));
  const std::string atLimit = dir / "at-limit.Orv";
  const std::string pastLimit = dir / "past-limit.Orv";
  test::WriteTestFile(atLimit, "");
  test::WriteTestFile(pastLimit, "");
  // Growing an empty file fills it with zero bytes and no line end. At the limit it passes the
  // size check and fails only in the parser, which shows that the limit itself is allowed.
  std::filesystem::resize_file(atLimit, orvfile::kMaxFileBytes);
  std::filesystem::resize_file(pastLimit, orvfile::kMaxFileBytes + 1);
#ifdef _WIN32
  const std::string device = "NUL";
#else
  const std::string device = dir / "fifo";
  // No process writes to the pipe, so an ordinary open for reading would hang; the refusal has to
  // come without waiting.
  ASSERT_EQ(::mkfifo(device.c_str(), 0600), 0);
#endif
  const auto outcome = [](const std::string& path) -> std::string {
    try {
      return "seconds " + std::to_string(ReadOrvFile(path).Seconds);
    } catch (const OrvError& e) {
      return e.what();
    }
  };
  EXPECT_EQ(outcome(dir / "game.Orv"), "seconds 37");
  EXPECT_EQ(outcome(atLimit), "'' is not a valid integer value") << "refused by size at the limit itself";
  EXPECT_EQ(outcome(pastLimit), orvfile::kFileTooLarge);
  EXPECT_EQ(outcome(device), orvfile::kNotAFile);
  EXPECT_EQ(outcome(dir / "missing.Orv"), "File not found");
}

// The writer refuses what it could not read back: a removal symbol that ends
// its line (it can come only from a damaged settings store or by hand).
TEST(OrvFileWrite, AGameThatWouldNotReadBackIsRefused) {
  Game game;
  game.NewGame();
  for (const unsigned char symbol : {'\n', '\r'}) {
    game.State().DelSymbol = symbol;
    EXPECT_THROW(SavedFormOf(game), OrvError) << int{symbol};
  }
  game.State().DelSymbol = 'X';
  EXPECT_EQ(SavedFormOf(game), FormatOrv(game));
  game.Board().SetCell(3, 1, orvfile::kEndOfBoard);  // a cell no file can carry
  // Read back, the board would end at this cell and lose the ones after it.
  EXPECT_THROW(SavedFormOf(game), OrvError);
}

// Saving onto anything but a regular file, or a link to one, is refused and the
// thing left as it was.
TEST(OrvFileWrite, OnlyARegularFileIsWritten) {
  test::TempDir dir;
  Game game;
  game.NewGame();
  const auto outcome = [&](const std::string& path) -> std::string {
    try {
      WriteOrvFile(path, game);
      return "saved";
    } catch (const OrvError& e) {
      return e.what();
    }
  };
  std::filesystem::create_directory(dir / "folder");
  EXPECT_EQ(outcome(dir / "folder"), orvfile::kSaveNameIsFolder);
  EXPECT_EQ(outcome(dir / "folder/"), orvfile::kSaveNameIsFolder) << "not a hidden folder/.Orv";
  EXPECT_EQ(test::TempDir::NamesIn(dir / "folder"), std::vector<std::string>{});
  EXPECT_EQ(outcome(dir / "game.Orv"), "saved");
  EXPECT_EQ(test::ReadTestFile(dir / "game.Orv"), FormatOrv(game));
#ifndef _WIN32
  // Link targets are relative names, resolved from the folder the links are in. The pipe has no
  // reader, so an ordinary open for writing would block.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  ::symlink("fifo", (dir / "link-to-fifo").c_str());
  ::symlink("game.Orv", (dir / "link-to-game").c_str());
  for (const std::string name : {"fifo", "link-to-fifo", "/dev/null"}) {
    const std::string path = name.front() == '/' ? name : dir / name;
    EXPECT_EQ(outcome(path), orvfile::kSaveNotAFile) << name;
  }
  // The type is asked for again after the saves, so a plain file put in place of the pipe or of
  // /dev/null would be caught.
  struct stat st {};
  EXPECT_EQ(::stat((dir / "fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is still a pipe";
  EXPECT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link-to-fifo"));
  // A new score gives bytes that differ from the first save, so the last comparison proves that
  // the save went through the link and did not leave the old file.
  game.State().Score = 5;
  EXPECT_EQ(outcome(dir / "link-to-game"), "saved") << "a link to a saved game is followed";
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link-to-game"));
  EXPECT_EQ(test::ReadTestFile(dir / "game.Orv"), FormatOrv(game));
#endif
}

}  // namespace
}  // namespace orv
