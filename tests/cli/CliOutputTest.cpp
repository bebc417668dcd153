// orvenda-cli's lines: whatever bytes a script or a file brings, each line it
// prints is one line of valid UTF-8.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "CliSession.h"
#include "PrintableText.h"

namespace orv {
namespace {

TEST(Printable, KeepsValidTextAndEscapesTheRest) {
  struct Case {
    std::string text, printed;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"Создана новая игра.", "Создана новая игра."},
      {"tick 5 # ok ~", "tick 5 # ok ~"},
      {"\xF0\x9F\x98\x80 \xE2\x82\xAC", "\xF0\x9F\x98\x80 \xE2\x82\xAC"},  // four and three bytes
      // Line breaks and other controls.
      {"'6\r' is", "'6\\x0D' is"},
      {"a\nb\tc\x7F", "a\\x0Ab\\x09c\\x7F"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\xC2\x85|\xE2\x80\xA8|\xE2\x80\xA9", "\\xC2\\x85|\\xE2\\x80\\xA8|\\xE2\\x80\\xA9"},
      // The backslash, so that an escape reads one way only.
      {"C:\\x41", "C:\\x5Cx41"},
      // Malformed: a stray byte, a cut sequence, overlong, a surrogate, past U+10FFFF.
      {"fr\xFFob", "fr\\xFFob"},
      {"\xD0", "\\xD0"},
      {"\xD0\xD0\x96", "\\xD0\xD0\x96"},
      {"\xC0\xAF", "\\xC0\\xAF"},
      {"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"\x96\xD0", "\\x96\\xD0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.printed) << c.printed;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CliOutput, RefusalsAndErrorsPrintOneCleanLineEach) {
  test::TempDir dir;
  const std::string game = dir / "game.Orv";
  {
    std::ostringstream out;
    CliSession save(out);
    save.Execute("save " + game);
    ASSERT_EQ(out.str(), "");
  }
  // The second line (the last column, 8) ends in a stray CR.
  std::string bytes = test::ReadTestFile(game);
  const std::size_t secondEnd = bytes.find("\r\n", bytes.find("\r\n") + 2);
  ASSERT_NE(secondEnd, std::string::npos);
  bytes.insert(secondEnd, "\r");
  const std::string damaged = dir / "damaged.Orv";
  test::WriteTestFile(damaged, bytes);

  std::ostringstream out;
  CliSession session(out);
  std::istringstream script("fr\xFF\xFEob\n"
                            "frob\rnicate\n"
                            "click\t0\n"
                            "ход \\ 1\n"
                            "load " + damaged + "\n");
  session.Run(script, false);
  EXPECT_EQ(LinesOf(out.str()), (std::vector<std::string>{
                                    "refused: unknown or malformed command: fr\\xFF\\xFEob",
                                    "refused: unknown or malformed command: frob\\x0Dnicate",
                                    "refused: unknown or malformed command: click\\x090",
                                    "refused: unknown or malformed command: ход \\x5C 1",
                                    "error: '8\\x0D' is not a valid integer value.",
                                }));
}

// A line past the bound is refused whole, and the next line is read as usual;
// lines at the bound itself are taken.
TEST(CliOutput, ALineLongerThanTheBoundIsRefusedAndTheNextRuns) {
  const std::size_t bound = CliSession::kMaxLineBytes;
  std::string script;
  script += "# " + std::string(bound - 2, 'c') + "\n";               // at the bound: a comment
  script += "tick " + std::string(bound, '\x01') + "\n";             // past it, control bytes
  script += std::string(4 * bound, 'z') + "\r\n";                   // far past it
  script += "state\n";
  script += "# " + std::string(bound - 2, 'c');                       // at the bound, no line break
  std::istringstream in(script);
  std::ostringstream out;
  CliSession session(out);
  session.Run(in, false);
  const std::vector<std::string> lines = LinesOf(out.str());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "refused: line longer than 65536 bytes");
  EXPECT_EQ(lines[1], "refused: line longer than 65536 bytes");
  EXPECT_EQ(lines[2].rfind("LastCol:", 0), 0u) << "the line after them runs: " << lines[2];
  EXPECT_LT(out.str().size(), 2000u);
}

TEST(CliOutput, APathWithAZeroByteIsRefused) {
  test::TempDir dir;
  for (const char* command : {"save ", "load "}) {
    std::ostringstream out;
    CliSession session(out);
    session.Execute(command + (dir / "game") + std::string(1, '\0') + ".Orv");
    EXPECT_EQ(out.str(), "refused: a path cannot hold a zero byte\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{}) << "nothing saved under the name cut at the zero";
  }
}

}  // namespace
}  // namespace orv
