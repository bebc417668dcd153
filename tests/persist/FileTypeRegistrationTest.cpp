/*
 * Runs RegisterFileType against an in-memory registry and checks its result together with the
 * ordered log of writes. The fake keeps stored values and the log apart, so a second call finds
 * what the first one left, and a read-only store still shows what was attempted.
 */
#include "FileTypeRegistration.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace orv {
namespace {

// Keeps values exactly as written (no case rules needed here) and logs the writes;
// a read-only one takes none of them.
class RecordingRegistry : public IRegistry {
public:
  // A value that was not written reads as an empty string, exactly like one stored empty, so a
  // caller can't tell the two apart.
  std::string ReadRegValue(RegRoot root, const std::string& keyPath, const std::string& name) override {
    const auto it = values.find({root, keyPath, name});
    return it == values.end() ? std::string() : it->second;
  }
  void WriteRegValue(RegRoot root, const std::string& keyPath, const std::string& name,
                     const std::string& text) override {
    // Logged before the read-only check, so the log counts attempts and not stored values.
    writes.push_back((root == RegRoot::ClassesRoot ? "HKCR " : "HKCU ") + keyPath + " [" + name + "] = " + text);
    if (!readOnly) values[{root, keyPath, name}] = text;
  }
  StoreFault Flush() override {
    writes.push_back("flush");
    return readOnly ? StoreFault::Unwritable : StoreFault::None;
  }
  std::string Location(RegRoot, const std::string&) const override { return "test"; }

  bool readOnly = false;
  std::map<std::tuple<RegRoot, std::string, std::string>, std::string> values;
  std::vector<std::string> writes;
};

TEST(FileTypeRegistration, WritesTheFourValuesOnceInOrder) {
  RecordingRegistry reg;
  EXPECT_EQ(RegisterFileType(reg, "C:\\Games\\Orvenda"), Registration::Written);
  const std::vector<std::string> expected = {
      "HKCR .Orv [] = Orv_auto_file",
      "HKCR Orv_auto_file [] = \xD4\xE0\xE9\xEB \xF1 \xF1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xE5\xEC",
      "HKCR Orv_auto_file\\DefaultIcon [] = C:\\Games\\Orvenda\\Orvenda.exe,0",
      "HKCR Orv_auto_file\\shell\\open\\command [] = \"C:\\Games\\Orvenda\\Orvenda.exe\" %1",
      "flush",
  };
  EXPECT_EQ(reg.writes, expected);

  // The first call filled .Orv, so the second one stops before any write or flush: the log stays
  // at five entries and the other directory is not taken over.
  EXPECT_EQ(RegisterFileType(reg, "D:\\Elsewhere"), Registration::Present);
  EXPECT_EQ(reg.writes.size(), 5u);
}

TEST(FileTypeRegistration, LeavesAnotherProgramsRegistrationAlone) {
  RecordingRegistry reg;
  reg.values[{RegRoot::ClassesRoot, ".Orv", ""}] = "SomeoneElse.File";
  EXPECT_EQ(RegisterFileType(reg, "C:\\Games"), Registration::Present);
  EXPECT_TRUE(reg.writes.empty());
}

TEST(FileTypeRegistration, RepeatsWhileTheWritesDoNotStick) {
  RecordingRegistry reg;
  reg.readOnly = true;
  EXPECT_EQ(RegisterFileType(reg, "C:\\Games"), Registration::Failed);
  EXPECT_EQ(RegisterFileType(reg, "C:\\Games"), Registration::Failed);
  // Each call makes four writes and a flush, and nothing sticks to make the second one return
  // early: 2 * 5 = 10.
  EXPECT_EQ(reg.writes.size(), 10u);
}

TEST(FileTypeRegistration, StartDirIsWrittenInWindows1251) {
  struct Case {
    std::string dirUtf8, icon;
  };
  const Case cases[] = {
      {"C:\\", "C:\\\\Orvenda.exe,0"},  // a drive's root gives two separators
      {"C:\\Игры", "C:\\\xC8\xE3\xF0\xFB\\Orvenda.exe,0"},
      {"/home/\xE4\xB8\xAD", "/home/?\\Orvenda.exe,0"},   // no such letter in the code page
      {"/bad\xC3(", "/bad?(\\Orvenda.exe,0"},             // broken UTF-8
  };
  for (const auto& c : cases) {
    // A fresh registry for each case, because a registration left by the one before would be found
    // as present and its icon kept.
    RecordingRegistry reg;
    RegisterFileType(reg, c.dirUtf8);
    EXPECT_EQ(reg.ReadRegValue(RegRoot::ClassesRoot, "Orv_auto_file\\DefaultIcon", ""), c.icon) << c.dirUtf8;
  }
}

}  // namespace
}  // namespace orv
