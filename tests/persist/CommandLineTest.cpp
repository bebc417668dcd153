/*
 * Checks StartFileFromArgs against one table of parameter lists. Parameters are joined with
 * nothing between them; on Windows only the text after the last backslash or colon remains,
 * elsewhere the joined text stays whole.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

TEST(CommandLine, StartFileIsTheJoinedParametersAfterTheLastFolderEnd) {
  std::vector<std::string> many(300, "a");
  // Index 254 is the 255th parameter and the last that counts: the result is 254 letters and LAST,
  // while index 255 and the 44 after it are dropped.
  many[254] = "LAST";
  many[255] = "ignored";
  struct Case {
    std::vector<std::string> args;
    std::string startFile;
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{""}, ""},
      {{"game.Orv"}, "game.Orv"},
      {{"/home/user/save.Orv"}, "/home/user/save.Orv"},
#ifdef _WIN32
      {{"C:\\Games\\My", "Game.Orv"}, "MyGame.Orv"},
      {{"C:\\Program Files\\Orvenda\\saves\\a.Orv"}, "a.Orv"},
      {{"D:game.Orv"}, "game.Orv"},
      {{"\\\\server\\share\\x:y.Orv"}, "y.Orv"},
      {{"C:\\Games\\"}, ""},
      {{"C:"}, ""},
      {{"a.Orv", "\\"}, ""},
#else
      // Names a Linux desktop passes whole: a colon and a backslash are their own.
      {{"/home/u/Игры: старые/save.Orv"}, "/home/u/Игры: старые/save.Orv"},
      {{"saves/a\\b.Orv"}, "saves/a\\b.Orv"},
      {{"/home/u/", "x:"}, "/home/u/x:"},
#endif
      {{"My", " ", "Game.Orv"}, "My Game.Orv"},
      {many, std::string(254, 'a') + "LAST"},
  };
  for (const auto& c : cases) EXPECT_EQ(StartFileFromArgs(c.args), c.startFile) << c.args.size();
}

}  // namespace
}  // namespace orv
