// The settings store, the file-type registration and the command-line load, as
// start-up and closing drive them: the controller over the text window and a
// FileRegistry in a temporary folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ControllerFixture.h"
#include "Cp1251.h"
#include "DisplaySettings.h"
#include "FileRegistry.h"
#include "FileSizeLimit.h"
#include "TempDir.h"

namespace orv::test {
namespace {

// The key under which the settings are stored, below the current user's root.
constexpr const char* kKey = "SOFTWARE\\Orvenda";
// Whole printed lines are compared with this text, so it has to match the program's message letter
// for letter.
constexpr const char* kRegistered = "info: Расширение *.Orv зарегестрировано в реестре Windows.";
// Stops just before the answer; the tests add "yes" or "no" to get the full line.
constexpr const char* kAskQuit = "confirm: Хотите заняться полезными делами ? -> ";

// Stored texts are CP1251 bytes while the literals here are UTF-8, so Cyrillic text is converted
// before it is stored or compared with a stored value.
std::string Cp(const std::string& utf8) { return Utf8ToCp1251(utf8).value(); }

// Picks the lines that contain the given text, in their order and without the line breaks. An
// empty `containing` is found in any line, so the default returns them all; an empty text gives no
// lines.
std::vector<std::string> Lines(const std::string& text, const std::string& containing = "") {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(containing) != std::string::npos) out.push_back(line);
  return out;
}

// A saved game with a score that no new game has, written by the save button.
void WriteSavedGame(const std::string& path, int score) {
  // This run is given no store, so writing the game leaves the settings under test untouched.
  Harness run;
  run.State().Score = score;
  // A symbol other than the usual "X" goes into the file along with the score.
  run.State().DelSymbol = static_cast<unsigned char>('#');
  run.window.AnswerFileDialog(path);
  run.controller.OnSaveClicked();
  // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on and
  // may fail again further down.
  ASSERT_EQ(run.Printed(), "") << "the save failed";
}

using Values = std::vector<std::pair<std::string, std::string>>;

// A stored key in which every value differs from the design.
const Values kChanged = {
    {"Version", "1.0"},          {"DelSymbol", "#"},           {"Magnify", "40"},
    {"Showgrid", "-"},           {"AutoDelLines", "-"},        {"BackGroundColor", "1193046"},
    {"FontColor", "255"},        {"FontName", "Courier New"},  {"FontSize", "20"},
    {"WindowState", "Maximized"}, {"AutoZoom", "-"},
};

// What each applied setting shows through the controls, with the design's look and
// the look of kChanged's value, in the order the values are read.
struct Look {
  // The name as the start reads it. It is "ShowGrid" here but "Showgrid" in kChanged, which keeps
  // the spelling of the first write.
  const char* value;
  // Describes the setting as one text made from the places it reaches, so a value applied to only
  // one of them does not match.
  std::function<std::string(Harness&)> seen;
  // The two names in FontName's design text differ, because the font dialog starts with MS Sans
  // Serif and the board with Arial.
  std::string design;
  std::string changed;
};

std::string OnOff(bool on) { return on ? "on" : "off"; }

// The table is built once and shared. Its ten entries follow the order in which the start reads
// the values, and one test derives the expected reads from it, so moving an entry breaks that
// test. Version has no entry since it shows in no control. FontSize looks at the dialog alone,
// because the board's size follows the zoom.
const std::vector<Look>& Looks() {
  static const std::vector<Look> looks = {
      {"DelSymbol",
       [](Harness& r) { return Cp1251ToUtf8(TextOf(r.State().DelSymbol)) + "|" + r.window.DelSymbolText(); }, "X|X", "#|#"},
      {"Magnify",
       [](Harness& r) {
         // The track bar's position and the board's column width move together: a stored 40 is
         // seen as "40 40".
         return std::to_string(r.window.ZoomPosition()) + " " + std::to_string(r.window.BoardColumnWidth());
       },
       "24 24", "40 40"},
      {"ShowGrid",
       [](Harness& r) {
         // The tick and the line really drawn are both looked at: width 1 when on, 0 when off.
         return OnOff(r.window.Checked(Option::ShowGrid)) + " " + std::to_string(r.window.GridLineWidth());
       },
       "on 1", "off 0"},
      {"AutoDelLines", [](Harness& r) { return OnOff(r.window.Checked(Option::AutoDelete)); }, "on", "off"},
      {"BackGroundColor",
       [](Harness& r) {
         // One colour is held in three places, the swatch, the board and the colour dialog, and
         // all of them have to agree.
         return std::to_string(r.window.SwatchColor()) + " " + std::to_string(r.window.BoardColor()) + " " +
                std::to_string(r.controller.ColorDialogColor());
       },
       "15000804 15000804 15000804", "1193046 1193046 1193046"},
      {"FontColor",
       [](Harness& r) {
         return std::to_string(r.controller.FontDialogFont().color) + " " + std::to_string(r.window.BoardFont().color);
       },
       "8388608 8388608", "255 255"},
      {"FontName", [](Harness& r) { return r.controller.FontDialogFont().name + "/" + r.window.BoardFont().name; },
       "MS Sans Serif/Arial", "Courier New/Courier New"},
      {"FontSize", [](Harness& r) { return std::to_string(r.controller.FontDialogFont().size); }, "15", "20"},
      {"WindowState", [](Harness& r) { return std::string(r.window.Maximized() ? "maximised" : "normal"); }, "normal",
       "maximised"},
      {"AutoZoom",
       [](Harness& r) {
         // A ticked box has to come with a running timer and a cleared one with a stopped timer.
         return OnOff(r.window.Checked(Option::AutoZoom)) + (r.window.AutoZoomRunning() ? " running" : " stopped");
       },
       "on running", "off stopped"},
  };
  return looks;
}

// The match is exact, case included, so a caller holding the stored name "Showgrid" has to ask for
// "ShowGrid". An unknown name throws, which fails the test at once.
const Look& LookOf(const std::string& value) {
  for (const Look& look : Looks())
    if (look.value == value) return look;
  throw std::logic_error("no look for " + value);
}

// The text for a store that cannot be reached for writing; a full disk gives a different reason in
// the same place.
std::string NotStoredMessage(const std::string& folder) {
  return "info: Настройки не удалось сохранить: место хранения настроек недоступно для записи (" + folder +
         "). Изменения настроек не сохранятся.";
}

class Settings : public ::testing::Test {
protected:
  // What the store's files hold now, as the next start would read them.
  std::string Stored(const std::string& name) {
    // A new FileRegistry is opened for each call, so the answer comes from the files and not from
    // what `registry` still holds in memory. It follows `registry` when a test points that at
    // another folder.
    return FileRegistry(registry.Folder()).ReadRegValue(RegRoot::CurrentUser, kKey, name);
  }
  // Reads a key's unnamed value, the one the printed trace shows as "@".
  std::string Classes(const std::string& key) {
    return FileRegistry(registry.Folder()).ReadRegValue(RegRoot::ClassesRoot, key, "");
  }
  std::string StoreFile() { return ReadTestFile(registry.FilePath(RegRoot::CurrentUser)); }

  // Writes `values` with `changes` made: a text replaces the value, nothing leaves it out.
  void Store(Values values, const std::vector<std::pair<std::string, std::optional<std::string>>>& changes = {}) {
    // `values` is a copy, so kChanged itself stays whole however many cases change it.
    for (const auto& [name, text] : changes) {
      auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
      // A name missing from the list is a slip in the test; without this check the line below
      // would use the end iterator.
      ASSERT_NE(it, values.end()) << name;
      // An empty text is stored as an empty value, which is a different case from leaving the
      // value out.
      if (text) it->second = *text;
      else values.erase(it);
    }
    for (const auto& [name, text] : values) registry.WriteRegValue(RegRoot::CurrentUser, kKey, name, text);
    // Checked here so that a store that could not be written shows up as such, and not later as a
    // wrong look.
    ASSERT_EQ(registry.Flush(), StoreFault::None);
  }

  // `store` has to be declared before `registry`: members are built in the order of declaration,
  // and the registry takes its path from this folder.
  TempDir store;
  TempDir games;
  FileRegistry registry{store.Path()};
};

// An empty store has no Version, which makes the start a first run: it asks for that one value,
// writes all the defaults and takes its look from the design.
TEST_F(Settings, FirstRunWritesTheElevenValuesAndReadsNone) {
  Harness run(&registry);
  ASSERT_TRUE(run.Start());
  std::vector<std::string> expected = {"read HKEY_CURRENT_USER\\SOFTWARE\\Orvenda \"Version\""};
  // The trace is printed in UTF-8, so the CP1251 defaults are converted before they are compared.
  for (const DisplaySettings::Row& row : DisplaySettings::Rows())
    expected.push_back("write HKEY_CURRENT_USER\\SOFTWARE\\Orvenda \"" + std::string(row.name) + "\"=" +
                       Cp1251ToUtf8(row.firstRun()));
  const std::string printed = run.Printed();
  // The whole list is compared, so a read of any further value, or a write out of order, fails
  // here.
  EXPECT_EQ(Lines(printed, "HKEY_CURRENT_USER"), expected);
  EXPECT_EQ(Lines(printed, "error:"), std::vector<std::string>{});
  EXPECT_EQ(Lines(printed, "info:"), std::vector<std::string>{kRegistered});

  // Showgrid keeps the spelling of its first write; the start reads it as ShowGrid.
  EXPECT_EQ(StoreFile(),
            "REGEDIT4\n\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\Orvenda]\n"
            "\"Version\"=\"1.0\"\n"
            "\"DelSymbol\"=\"X\"\n"
            "\"Magnify\"=\"24\"\n"
            "\"Showgrid\"=\"+\"\n"
            "\"AutoDelLines\"=\"+\"\n"
            "\"BackGroundColor\"=\"15000804\"\n"
            "\"FontColor\"=\"8388608\"\n"
            "\"FontName\"=\"MS Sans Serif\"\n"
            "\"FontSize\"=\"15\"\n"
            "\"WindowState\"=\"Normal\"\n"
            "\"AutoZoom\"=\"+\"\n\n");
  for (const Look& look : Looks()) EXPECT_EQ(look.seen(run), look.design) << look.value;
}

// Each case spoils one or two values of a full store. The start must show a box for each, keep the
// design's look for just those settings, apply the rest and still load the game named on the
// command line.
TEST_F(Settings, StartUpGoesOnPastStoredValuesThatAreNoNumbers) {
  const std::string game = games / "start.Orv";
  WriteSavedGame(game, 777);
  struct Case {
    // The changes handed to Store: a text to put in, or nothing to leave the value out.
    std::vector<std::pair<std::string, std::optional<std::string>>> bad;
    std::vector<std::string> errors;
  };
  const std::vector<Case> cases = {
      {{}, {}},
      // Version present, Magnify absent.
      {{{"Magnify", std::nullopt}}, {"error: '' is not a valid integer value."}},
      {{{"Magnify", "4O"}}, {"error: '4O' is not a valid integer value."}},
      {{{"BackGroundColor", Cp("серый")}}, {"error: 'серый' is not a valid integer value."}},
      {{{"FontColor", ""}}, {"error: '' is not a valid integer value."}},
      {{{"FontSize", "20pt"}}, {"error: '20pt' is not a valid integer value."}},
      // One box for each, in the order of the reads; a line break in the text stays in the line.
      {{{"FontSize", "x"}, {"Magnify", "6\r"}},
       {"error: '6\\x0D' is not a valid integer value.", "error: 'x' is not a valid integer value."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errors.empty() ? "no failure" : c.errors.back());
    TempDir folder;
    // Assigning `registry` moves Store and Stored to this case's folder as well, so no case sees
    // what an earlier one wrote.
    registry = FileRegistry(folder.Path());
    Store(kChanged, c.bad);

    Harness run(&registry);
    EXPECT_TRUE(run.Start("/home/player", {game})) << "nothing escapes the start";
    const std::string printed = run.Printed();
    EXPECT_EQ(Lines(printed, "error:"), c.errors);

    // Each value is read just before it is applied, in the table's order; one that
    // is no number leaves its control as it was.
    std::vector<std::string> reads;
    // Cuts the quoted name off the end of a line such as: read HKEY_CURRENT_USER\SOFTWARE\Orvenda
    // "Magnify". This works because no value name contains a space.
    for (const std::string& line : Lines(printed, "read HKEY_CURRENT_USER")) reads.push_back(line.substr(line.rfind(' ') + 1));
    std::vector<std::string> expectedReads = {"\"Version\""};
    for (const Look& look : Looks()) {
      expectedReads.push_back("\"" + std::string(look.value) + "\"");
      // With "4O" for Magnify the zoom stays at "24 24", while the values before and after it
      // still take their changed look.
      const bool failed = std::any_of(c.bad.begin(), c.bad.end(), [&](const auto& b) { return b.first == look.value; });
      EXPECT_EQ(look.seen(run), failed ? look.design : look.changed) << look.value;
    }
    EXPECT_EQ(reads, expectedReads);

    // The zoom nudge and the command-line load still come after the settings.
    EXPECT_EQ(run.window.BoardFont().size, run.window.ZoomPosition() - 7);
    // A new game has score 0, so 777 can only have come from the saved file.
    EXPECT_EQ(run.State().Score, 777);
    // No write while starting with a stored key.
    EXPECT_EQ(Lines(printed, "write HKEY_CURRENT_USER"), std::vector<std::string>{});
  }
}

// Typing one of the saved game's markers is refused; a stored one, or a line
// break, falls back to "X" without a box, so a removed pair saves and loads back
// as it was.
TEST_F(Settings, StoredSymbolNoSavedGameCanCarryFallsBackToX) {
  for (const char* marker : {"\x60", "\xFD", "\xDD", "\n", "\r"}) {
    // Shown as a number because some of these bytes cannot be printed; going through unsigned char
    // gives 253 for \xFD instead of a negative value.
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(marker[0])));
    TempDir folder;
    registry = FileRegistry(folder.Path());
    Store(kChanged, {{"DelSymbol", std::string(marker)}});
    Harness run(&registry);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run.State().DelSymbol, CellText('X'));
    EXPECT_EQ(run.window.DelSymbolText(), "X");
    const std::string printed = run.Printed();
    // The registration message belongs to any fresh store; that nothing stands beside it shows the
    // fallback to be silent.
    EXPECT_EQ(Lines(printed, "info:"), std::vector<std::string>{kRegistered});
    EXPECT_EQ(Lines(printed, "error:"), std::vector<std::string>{});

    run.controller.OnCellSelected(8, 0);
    run.controller.OnCellSelected(0, 1);
    // A copy, not a reference: the board it is compared with later is the same object, changed by
    // the new game and the load.
    const Board before = run.controller.Game().Board();
    ASSERT_EQ(before.Cell(8, 0), CellText('X'));
    const std::string game = folder / "marker.Orv";
    run.window.AnswerFileDialog(game);
    run.controller.OnSaveClicked();
    run.window.AnswerConfirm(true);
    // The new game puts numbers back into the removed cells, so the comparison below passes only
    // if the load really restored them.
    run.controller.OnNewGameClicked();
    run.window.AnswerFileDialog(game);
    run.controller.OnLoadClicked();
    // The 27 numbers of a new game fill three rows of nine.
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < Board::kColumns; ++col)
        EXPECT_EQ(run.controller.Game().Board().Cell(col, row), before.Cell(col, row)) << col << "," << row;

    // The close answers no, since no answer was set, and still stores the settings. The "X" in use
    // replaces the marker, so the next start finds a usable symbol.
    run.controller.OnCloseRequested();
    EXPECT_EQ(Stored("DelSymbol"), "X");
  }
}

TEST_F(Settings, AStoreThatCannotBeWrittenIsToldOncePerRunAndClaimsNoRegistration) {
  WriteTestFile(games / "plain", "x");
  // A folder below a plain file cannot be made.
  const std::string folder = games / "plain/orvenda";
  FileRegistry unwritable(folder);
  Harness run(&unwritable);
  ASSERT_TRUE(run.Start());
  const std::string printed = run.Printed();
  // The single line does two jobs: the failure is told once although two flushes failed, and the
  // message that the file type was registered is absent.
  EXPECT_EQ(Lines(printed, "info:"), std::vector<std::string>{NotStoredMessage(folder)});
  // The start flushes twice, once after the file type's values and once after the first-run
  // settings.
  EXPECT_EQ(Lines(printed, "flush"), (std::vector<std::string>{"flush failed", "flush failed"}));
  EXPECT_EQ(run.desktopRegistrations, 1) << "the desktop's own side is tried all the same";

  for (const bool yes : {false, true}) {
    // Without a set answer the question counts as answered with no, which is what the first round
    // relies on.
    if (yes) run.window.AnswerConfirm(true);
    EXPECT_EQ(run.controller.OnCloseRequested(), yes);
    EXPECT_EQ(Lines(run.Printed(), "info:"), std::vector<std::string>{});
  }
}

TEST_F(Settings, AStoreLostAfterTheStartIsToldAtTheCloseBeforeTheQuestion) {
  // With Version already stored this start writes no settings; only the file type is new to the
  // store.
  Store(kChanged);
  Harness run(&registry);
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(Lines(run.Printed(), "info:"), std::vector<std::string>{kRegistered});

  std::filesystem::remove_all(store.Path());
  // A plain file now stands where the folder was, so the folder cannot simply be made again.
  WriteTestFile(store.Path(), "x");
  // The close writes only what has changed, so without a change there would be nothing to fail on.
  run.window.SetZoomPosition(50);
  EXPECT_FALSE(run.controller.OnCloseRequested());
  // Searching for ": " keeps the message and the question but drops the write and flush lines, so
  // this compares the order of the two boxes.
  EXPECT_EQ(Lines(run.Printed(), ": "),
            (std::vector<std::string>{NotStoredMessage(store.Path()), kAskQuit + std::string("no")}));
  EXPECT_FALSE(run.controller.OnCloseRequested());
  EXPECT_EQ(Lines(run.Printed(), "info:"), std::vector<std::string>{}) << "once per run";
}

#ifndef _WIN32
TEST_F(Settings, AFullDiskIsToldAsAFullDisk) {
  Harness run(&registry);
  ASSERT_TRUE(run.Start());
  run.Printed();
  // Gives the close a value to write; the store holds 24 from the first run.
  run.window.SetZoomPosition(50);
  {
    // The limit lasts as long as this object. The store with its eleven values is far larger than
    // 64 bytes, so it cannot be written whole until the block ends.
    FileSizeLimit full(64);
    EXPECT_FALSE(run.controller.OnCloseRequested());
  }
  EXPECT_EQ(Lines(run.Printed(), "info:"),
            std::vector<std::string>{"info: Настройки не удалось сохранить: диск заполнен (" + store.Path() +
                                     "). Изменения настроек не сохранятся."});
  EXPECT_EQ(Stored("Magnify"), "24") << "the store as it was";
  // The limit is gone by now. The zoom was not touched again, so the 50 stored here is the change
  // left over from the failed close.
  EXPECT_FALSE(run.controller.OnCloseRequested());
  EXPECT_EQ(Stored("Magnify"), "50") << "the next close writes what is still unstored";
}
#endif

TEST_F(Settings, StoredTextsAreAppliedThroughTheControls) {
  struct Case {
    // The stored spelling of the name, as kChanged has it, not the one in Looks.
    const char* value;
    std::optional<std::string> text;  // nothing: the value is missing
    // What the setting's Look reports: for DelSymbol the game's symbol, a bar and the box's text,
    // so a blank symbol reads " | ".
    const char* seen;
    const char* refusal = nullptr;  // the words of the one box shown, if any, that name its reason
  };
  // Each case changes a single value of kChanged and looks at that setting alone. A Magnify of 5
  // is seen as "14 14" and 200 as "90 90", since the position stops at the ends of its range and
  // the column width follows it.
  const std::vector<Case> cases = {
      {"DelSymbol", Cp("Ж"), "Ж|Ж"},
      {"DelSymbol", "ab", "a|a"},
      // A digit would take its numbers out of play: it falls back to "X" as a marker does.
      {"DelSymbol", "5", "X|X"},
      // The box's check refuses these but the symbol stays as read.
      {"DelSymbol", " ", " | ", symbol_refusal::kBlank},
      {"DelSymbol", "", "|", symbol_refusal::kBlank},
      {"DelSymbol", std::nullopt, "|", symbol_refusal::kBlank},
      {"DelSymbol", "X", "X|X"},
      // The track bar keeps its range.
      {"Magnify", "5", "14 14"},
      {"Magnify", "200", "90 90"},
      {"Magnify", "-2147483648", "14 14"},
      {"Magnify", "60", "60 60"},
      // Only an exact "+" ticks a box.
      {"Showgrid", "+", "on 1"},
      {"Showgrid", "+ ", "off 0"},
      {"Showgrid", "yes", "off 0"},
      {"Showgrid", "", "off 0"},
      {"Showgrid", std::nullopt, "off 0"},
      {"AutoDelLines", "+", "on"},
      {"AutoDelLines", " +", "off"},
      {"AutoDelLines", std::nullopt, "off"},
      {"AutoZoom", "+", "on running"},
      {"AutoZoom", "yes", "off stopped"},
      {"AutoZoom", std::nullopt, "off stopped"},
      // Only an exact "Normal" keeps the window normal.
      {"WindowState", "Normal", "normal"},
      {"WindowState", "normal", "maximised"},
      {"WindowState", "Minimized", "maximised"},
      {"WindowState", std::nullopt, "maximised"},
      // A missing name keeps the dialog's, which the grid takes all the same.
      {"FontName", std::nullopt, "MS Sans Serif/MS Sans Serif"},
      {"FontName", "", "MS Sans Serif/MS Sans Serif"},
      {"FontName", Cp("Тахома"), "Тахома/Тахома"},
      {"BackGroundColor", "0", "0 0 0"},
      {"FontColor", "-1", "-1 -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " = " << (c.text ? "\"" + Cp1251ToUtf8(*c.text) + "\"" : "missing"));
    TempDir folder;
    registry = FileRegistry(folder.Path());
    Store(kChanged, {{c.value, c.text}});
    Harness run(&registry);
    ASSERT_TRUE(run.Start());
    // The table knows this setting as "ShowGrid", and LookOf throws for the stored spelling.
    EXPECT_EQ(LookOf(std::string(c.value) == "Showgrid" ? "ShowGrid" : c.value).seen(run), c.seen);
    auto infos = Lines(run.Printed(), "info:");
    infos.erase(std::remove(infos.begin(), infos.end(), kRegistered), infos.end());  // a fresh store's first start
    if (c.refusal) {
      // Has to be an ASSERT, since the next line uses the first element.
      ASSERT_EQ(infos.size(), 1u);
      // Lines took the line break off; it is put back because the check is given the box as it was
      // printed.
      EXPECT_TRUE(IsOneInfoBox(infos[0] + "\n", c.refusal));
    } else {
      EXPECT_EQ(infos, std::vector<std::string>{});
    }
  }
}

TEST_F(Settings, TheZoomNudgeSetsTheGridFontExceptAtTheSmallestZoom) {
  struct Case {
    const char* magnify;
    // 40 gives 40 - 7 = 33. 200 is held at 90 first and gives 83. 14 is already the smallest
    // position and 5 is held there, so nothing moves and the stored 20 stays.
    int fontSize;
  };
  // The stored FontSize is 20; the nudge gives position - 7 unless it moves nothing.
  for (const Case& c : {Case{"40", 33}, Case{"200", 83}, Case{"14", 20}, Case{"5", 20}}) {
    SCOPED_TRACE(c.magnify);
    TempDir folder;
    registry = FileRegistry(folder.Path());
    Store(kChanged, {{"Magnify", c.magnify}});
    Harness run(&registry);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run.window.BoardFont().size, c.fontSize);
    // The nudge sizes the board's font only; the dialog keeps the stored size, which is also what
    // the next close would store.
    EXPECT_EQ(run.controller.FontDialogFont().size, 20);
  }
}

// The first run is brought to exactly the values of kChanged by hand, so the one table serves to
// check both what its close stores and what the second start shows.
TEST_F(Settings, SecondRunAppliesWhatTheCloseStored) {
  {
    Harness first(&registry);
    ASSERT_TRUE(first.Start());
    first.window.SetZoomPosition(40);
    first.window.SetChecked(Option::ShowGrid, false);
    first.window.SetChecked(Option::AutoDelete, false);
    first.window.SetChecked(Option::AutoZoom, false);
    // 0x123456 is 1193046 in decimal, the text kChanged has for BackGroundColor.
    first.controller.ColorDialogColor() = 0x00123456;
    first.controller.ApplyBoardColor();
    // The colour 0xFF is stored as "255".
    first.controller.FontDialogFont() = FontSpec{"Courier New", 20, 0x000000FF, true};
    first.controller.OnDelSymbolClicked();
    first.window.TypeIntoSymbolBox("#");
    first.window.SetWindowMaximized(true);
    first.Printed();
    // Answered with no, and the settings are stored all the same.
    EXPECT_FALSE(first.controller.OnCloseRequested());
  }
  for (const auto& [name, text] : kChanged) EXPECT_EQ(Stored(name), text) << name;
  // Kept whole, so that the comparison after the second close covers the file's order and spelling
  // as well as its values.
  const std::string afterFirst = StoreFile();

  // A new registry object has nothing in memory from the first run and must take everything from
  // the files.
  FileRegistry nextStart(store.Path());
  Harness second(&nextStart);
  ASSERT_TRUE(second.Start());
  const std::string printed = second.Printed();
  EXPECT_EQ(Lines(printed, "info:"), std::vector<std::string>{}) << "no registration the second time";
  EXPECT_EQ(Lines(printed, "error:"), std::vector<std::string>{});
  for (const Look& look : Looks()) EXPECT_EQ(look.seen(second), look.changed) << look.value;
  EXPECT_EQ(second.window.BoardFont().size, 33) << "the nudge sizes the font by the zoom";

  // Closing again stores the same texts: nothing drifts from run to run.
  second.window.AnswerConfirm(true);
  // This close follows a start that changed nothing, so any difference would come from reading a
  // value and storing it in another form.
  EXPECT_TRUE(second.controller.OnCloseRequested());
  EXPECT_EQ(StoreFile(), afterFirst);
}

TEST_F(Settings, SymbolOutsideTheAsciiRangeSurvivesARun) {
  {
    Harness first(&registry);
    ASSERT_TRUE(first.Start());
    first.controller.OnDelSymbolClicked();
    first.window.TypeIntoSymbolBox("Ж");
    // The letter is two bytes in UTF-8 but one in CP1251, 0xC6, and the game holds the symbol as
    // that single code.
    ASSERT_EQ(first.State().DelSymbol, CellText(0xC6));
    first.controller.OnCloseRequested();
  }
  // The store carries the same single byte, so the next start needs no guess about its encoding.
  EXPECT_EQ(Stored("DelSymbol"), "\xC6");
  FileRegistry nextStart(store.Path());
  Harness second(&nextStart);
  ASSERT_TRUE(second.Start());
  EXPECT_EQ(second.State().DelSymbol, CellText(0xC6));
  EXPECT_EQ(second.window.DelSymbolText(), "Ж");
}

// A close writes what this run changed since the settings were last stored, so
// a second window's changes, merged into the store meanwhile, stay.
TEST_F(Settings, EveryCloseRequestWritesWhatChangedBeforeTheQuestion) {
  Harness run(&registry);
  ASSERT_TRUE(run.Start());
  // Pauses the game so that the last check in the loop can tell whether asking the question starts
  // it again.
  run.controller.OnPauseClicked();
  // Two refused closes come before the accepted one, each after a new zoom, to show that a refusal
  // neither blocks nor skips the next write.
  for (const auto& [position, yes] : {std::pair{50, false}, std::pair{60, false}, std::pair{70, true}}) {
    SCOPED_TRACE(position);
    run.Printed();
    run.window.SetZoomPosition(position);
    if (yes) run.window.AnswerConfirm(true);
    EXPECT_EQ(run.controller.OnCloseRequested(), yes);
    // All the output is compared, not a selection: one changed value gives one write, the flush
    // follows it, and the question comes last.
    EXPECT_EQ(Lines(run.Printed()),
              (std::vector<std::string>{"write HKEY_CURRENT_USER\\SOFTWARE\\Orvenda \"Magnify\"=" + std::to_string(position),
                                        "flush stored", kAskQuit + std::string(yes ? "yes" : "no")}));
    EXPECT_EQ(Stored("Magnify"), std::to_string(position));
    EXPECT_FALSE(run.controller.Session().Playing) << "the question does not lift the pause";
  }
}

TEST_F(Settings, TwoWindowsKeepEachOthersChanges) {
  // Both orders are needed: a close that wrote back every value would undo the other window's
  // change only when it came second.
  for (const bool firstClosesFirst : {true, false}) {
    SCOPED_TRACE(firstClosesFirst ? "first closes first" : "second closes first");
    TempDir folder;
    {
      FileRegistry seedStore(folder.Path());
      Harness seed(&seedStore);
      // A run before the two windows fills the store, so neither of them is a first run that
      // writes all the defaults.
      ASSERT_TRUE(seed.Start());
    }
    // Each window has a registry object of its own, as two running programs would; they meet only
    // in the files.
    FileRegistry firstRun(folder.Path()), secondRun(folder.Path());
    Harness first(&firstRun), second(&secondRun);
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());
    first.window.SetChecked(Option::AutoDelete, false);
    second.window.SetZoomPosition(40);
    (firstClosesFirst ? first : second).controller.OnCloseRequested();
    (firstClosesFirst ? second : first).controller.OnCloseRequested();
    FileRegistry next(folder.Path());
    // The window that moved the zoom still had "+" for this value. A "-" here shows that its close
    // did not write its own older value over the change.
    EXPECT_EQ(next.ReadRegValue(RegRoot::CurrentUser, kKey, "AutoDelLines"), "-");
    EXPECT_EQ(next.ReadRegValue(RegRoot::CurrentUser, kKey, "Magnify"), "40");
  }
}

// A store that does not read as one (another file behind a link, a store grown
// past the bound) is someone's data: it is moved aside whole, never written over.
TEST_F(Settings, AStoreThatIsNoStoreIsMovedAsideAndTheRunToldOnce) {
  const std::string notes = "my notes, not settings\n";
  struct Case {
    const char* name;
    // Puts something that is no settings store under the store's file name, before any registry is
    // opened on the folder.
    std::function<void(const std::string& folder)> make;
  };
  const Case cases[] = {
#ifndef _WIN32
      {"a link to another file",
       [&](const std::string& folder) {
         WriteTestFile(folder + "/notes.txt", notes);
         // The link's target is relative, so it is looked up in the folder that holds the link.
         std::filesystem::create_symlink("notes.txt", folder + "/HKEY_CURRENT_USER.reg");
       }},
#endif
      {"past the size bound",
       [&](const std::string& folder) {
         // The header makes it begin like a store; the filler alone is as long as the bound, so
         // the file is nine bytes over it.
         WriteTestFile(folder + "/HKEY_CURRENT_USER.reg", "REGEDIT4\n" + std::string(FileRegistry::kMaxFileBytes, ';'));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    c.make(folder.Path());
    // In the link's case this reads the notes through the link, and reading the backup later does
    // the same.
    const std::string before = ReadTestFile(folder / "HKEY_CURRENT_USER.reg");
    FileRegistry reg(folder.Path());
    Harness run(&reg);
    ASSERT_TRUE(run.Start());
    const std::string printed = run.Printed();
    const auto told = Lines(printed, "info: Файл настроек не читается как файл настроек.");
    ASSERT_EQ(told.size(), 1u) << printed;
    std::string backupName;
    // The backup's full name is not known in advance, so it is found by its ending.
    for (const std::string& name : folder.Names())
      if (name.ends_with(".bak")) backupName = name;
    ASSERT_FALSE(backupName.empty()) << ::testing::PrintToString(folder.Names());
    const std::string backup = folder / backupName;
    EXPECT_NE(told[0].find(backupName), std::string::npos) << "the player is told where it went";
    EXPECT_EQ(ReadTestFile(backup), before) << "moved aside whole";
    // Only the link's case has this file. The fresh store must replace the link and not be written
    // through it into the notes.
    if (std::filesystem::exists(folder / "notes.txt")) {
      EXPECT_EQ(ReadTestFile(folder / "notes.txt"), notes);
    }
    EXPECT_EQ(FileRegistry(folder.Path()).ReadRegValue(RegRoot::CurrentUser, kKey, "Magnify"), "24")
        << "a fresh store";
    run.controller.OnCloseRequested();
    EXPECT_EQ(Lines(run.Printed(), "info:"), std::vector<std::string>{}) << "told once";
  }
}

// The store is otherwise full of changed values, so a first run shows itself twice: the look is
// the design's, and the stored values are replaced by the defaults. An empty Version counts as a
// missing one.
TEST_F(Settings, WithoutAVersionTheStartIsAFirstRun) {
  struct Case {
    std::optional<std::string> version;
    bool firstRun;
  };
  // Version is never compared: any text means settings are present.
  for (const Case& c : {Case{std::nullopt, true}, Case{"", true}, Case{"0", false}, Case{"2.5", false}}) {
    SCOPED_TRACE(c.version ? "\"" + *c.version + "\"" : "missing");
    TempDir folder;
    registry = FileRegistry(folder.Path());
    Store(kChanged, {{"Version", c.version}});
    Harness run(&registry);
    ASSERT_TRUE(run.Start());
    const std::string printed = run.Printed();
    // A first run stops after Version; any other start reads it and the ten values in Looks.
    EXPECT_EQ(Lines(printed, "read HKEY_CURRENT_USER").size(), c.firstRun ? 1u : 11u);
    for (const Look& look : Looks())
      EXPECT_EQ(look.seen(run), c.firstRun ? look.design : look.changed) << look.value;
    if (c.firstRun) {
      for (const DisplaySettings::Row& row : DisplaySettings::Rows()) EXPECT_EQ(Stored(row.name), row.firstRun()) << row.name;
    } else {
      // With a Version present the start leaves the stored texts as they are, even when that text
      // is not the "1.0" a first run writes.
      EXPECT_EQ(Stored("Magnify"), "40");
      EXPECT_EQ(Stored("Showgrid"), "-");
    }
  }
}

TEST_F(Settings, FileTypeIsRegisteredOnceAtTheFirstStart) {
  // Cyrillic letters in the folder show that the path reaches the store as CP1251, while the
  // printed trace stays UTF-8.
  const std::string dir = "/home/игрок/Игры";
  {
    Harness first(&registry);
    ASSERT_TRUE(first.Start(dir));
    const auto lines = Lines(first.Printed());
    const std::vector<std::string> expected = {
        "read HKEY_CLASSES_ROOT\\.Orv @",
        "write HKEY_CLASSES_ROOT\\.Orv @=Orv_auto_file",
        "write HKEY_CLASSES_ROOT\\Orv_auto_file @=Файл с сохранением",
        "write HKEY_CLASSES_ROOT\\Orv_auto_file\\DefaultIcon @=" + dir + "\\Orvenda.exe,0",
        "write HKEY_CLASSES_ROOT\\Orv_auto_file\\shell\\open\\command @=\"" + dir + "\\Orvenda.exe\" %1",
        "flush stored",
    };
    // Guards the iterator arithmetic below, which would run past the end of a shorter list.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
    // The message comes after the writes and before anything of the settings.
    const auto infoAt = std::find(lines.begin(), lines.end(), kRegistered);
    // The first line that touches the settings, which is the read of Version.
    const auto settingsAt = std::find_if(lines.begin(), lines.end(),
                                         [](const std::string& l) { return l.find("HKEY_CURRENT_USER") != l.npos; });
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kRegistered), 1);
    // The six expected lines take places 0 to 5, so the message can come at 6 at the earliest.
    EXPECT_GT(infoAt - lines.begin(), 5);
    EXPECT_LT(infoAt, settingsAt);
    EXPECT_EQ(first.desktopRegistrations, 1);
  }
  EXPECT_EQ(Classes(".Orv"), "Orv_auto_file");
  EXPECT_EQ(Classes("Orv_auto_file"), Cp("Файл с сохранением"));
  EXPECT_EQ(Classes("Orv_auto_file\\DefaultIcon"), Cp(dir + "\\Orvenda.exe,0"));
  EXPECT_EQ(Classes("Orv_auto_file\\shell\\open\\command"), Cp("\"" + dir + "\\Orvenda.exe\" %1"));

  FileRegistry nextStart(store.Path());
  Harness second(&nextStart);
  // The other folder is there to be ignored: had this start registered again, DefaultIcon would
  // now name it.
  ASSERT_TRUE(second.Start("/elsewhere"));
  const std::string printed = second.Printed();
  // One read is enough to find the type registered, and nothing else is asked or written.
  EXPECT_EQ(Lines(printed, "HKEY_CLASSES_ROOT"), std::vector<std::string>{"read HKEY_CLASSES_ROOT\\.Orv @"});
  EXPECT_EQ(Lines(printed, "info:"), std::vector<std::string>{});
  EXPECT_EQ(second.desktopRegistrations, 0);
  EXPECT_EQ(Classes("Orv_auto_file\\DefaultIcon"), Cp(dir + "\\Orvenda.exe,0")) << "never rewritten";
}

TEST_F(Settings, AnotherProgramsRegistrationIsLeftAlone) {
  // The run is handed this same registry object, so it finds the value already set. What counts is
  // that some text is there, not which program it names.
  registry.WriteRegValue(RegRoot::ClassesRoot, ".Orv", "", "OtherProgram.Document");
  Harness run(&registry);
  ASSERT_TRUE(run.Start());
  const std::string printed = run.Printed();
  EXPECT_EQ(Lines(printed, "write HKEY_CLASSES_ROOT"), std::vector<std::string>{});
  EXPECT_EQ(Lines(printed, "info:"), std::vector<std::string>{});
  EXPECT_EQ(run.desktopRegistrations, 0);
  EXPECT_EQ(Classes(".Orv"), "OtherProgram.Document");
}

TEST_F(Settings, CommandLineGameLoadsAtTheEndOfStartUp) {
  const std::string game = games / "start.Orv";
  WriteSavedGame(game, 777);
  // Keeps the slash at the end, so that a case can split the path inside the file's name.
  const std::string folder = game.substr(0, game.rfind('/') + 1);
#ifndef _WIN32
  // Colon and backslash are ordinary characters in a Linux name; cutting the name at either would
  // miss this file.
  const std::string oddFolder = games / "Игры: старые\\2";
  std::filesystem::create_directory(oddFolder);
  const std::string oddFolderGame = oddFolder + "/start.Orv";
  WriteSavedGame(oddFolderGame, 777);
#endif
  struct Case {
    std::vector<std::string> args;
    bool loads;
    // Null means that no error box is shown, which also holds for cases where no game is loaded.
    const char* error;
  };
  const std::vector<Case> cases = {
      {{game}, true, nullptr},
      // Parameters are joined with nothing between them.
      {{folder + "sta", "rt.Orv"}, true, nullptr},
#ifdef _WIN32
      // Only what follows the last "\" or ":" is the name.
      {{"C:\\Old\\", game}, true, nullptr},
      {{"D:" + game}, true, nullptr},
      {{game, "\\"}, false, nullptr},
      {{"C:\\Games\\"}, false, nullptr},
      {{game + ":"}, false, nullptr},
#else
      // A Linux name keeps its colons and backslashes.
      {{oddFolderGame}, true, nullptr},
      {{game + ":"}, false, "error: File not found."},
#endif
      {{}, false, nullptr},
      {{"orv-settings-test-no-such-game.Orv"}, false, "error: File not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Harness run(&registry);
    run.Start("/home/player", c.args);
    // Only error lines are looked at because the cases share one store, and the first of them also
    // prints the registration message.
    EXPECT_EQ(Lines(run.Printed(), "error:"), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    // When nothing loads, the new game made at start-up stays, with its score of 0.
    EXPECT_EQ(run.State().Score, c.loads ? 777 : 0);
    if (c.loads) {
      EXPECT_EQ(run.window.ScoreText(), "777");
    }
    EXPECT_EQ(run.controller.Session().StartFile, "") << "the load empties it, also when it fails";
    EXPECT_EQ(run.window.openDialogNames, std::vector<std::string>{}) << "no dialog at start-up";
  }
}

TEST_F(Settings, AfterTheCommandLineLoadTheButtonShowsTheDialogWithThatName) {
  const std::string game = games / "start.Orv";
  const std::string other = games / "other.Orv";
  WriteSavedGame(game, 777);
  WriteSavedGame(other, 555);
  Harness run(&registry);
  ASSERT_TRUE(run.Start("/home/player", {game}));
  ASSERT_EQ(run.State().Score, 777);

  // No name stands for a cancelled dialog.
  run.window.AnswerFileDialog(std::nullopt);
  run.controller.OnLoadClicked();
  run.window.AnswerFileDialog(other);
  run.controller.OnLoadClicked();
  // The names the dialog opened with: the command line's game the first time, and the same again
  // after the cancel, which leaves the name alone.
  EXPECT_EQ(run.window.openDialogNames, (std::vector<std::string>{game, game}));
  EXPECT_EQ(run.State().Score, 555);
  // Choosing a file does replace the name, so a further dialog would open with this one.
  EXPECT_EQ(run.controller.OpenDialog().fileName, other);
}

}  // namespace
}  // namespace orv::test
