#include "FileRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Cp1251.h"
#include "TempDir.h"

namespace orv {
namespace {

using test::ReadTestFile;
using test::TempDir;
using test::WriteTestFile;
using namespace std::string_literals;

constexpr RegRoot kCU = RegRoot::CurrentUser;
constexpr RegRoot kCR = RegRoot::ClassesRoot;
const std::string kKey = "SOFTWARE\\Orvenda";

std::string W(const char* utf8) { return *Utf8ToCp1251(utf8); }

struct Op {
  RegRoot root;
  std::string key, name, text;  // for a read, text is what it gives
};

struct RuleCase {
  std::string name;
  std::vector<Op> writes, reads;
};

std::ostream& operator<<(std::ostream& os, const RuleCase& c) { return os << c.name; }

std::vector<RuleCase> RuleCases() {
  const std::string s255(255, 'a'), s256(256, 'b');
  return {
      {"NamesIgnoreCase", {{kCU, kKey, "Showgrid", "+"}}, {{kCU, kKey, "ShowGrid", "+"}, {kCU, kKey, "SHOWGRID", "+"}}},
      {"KeyPathsIgnoreCase", {{kCU, kKey, "Version", "1.0"}}, {{kCU, "software\\ORVENDA", "version", "1.0"}}},
      {"CyrillicLettersIgnoreCase",
       {{kCU, W("Ключ"), W("Имя"), "1"}, {kCU, kKey, W("Ёжик"), "2"}, {kCU, kKey, W("Їжак"), "3"}},
       {{kCU, W("КЛЮЧ"), W("иМЯ"), "1"}, {kCU, kKey, W("ёЖИК"), "2"}, {kCU, kKey, W("їЖАК"), "3"}}},
      {"LastWriteWins", {{kCU, kKey, "Magnify", "24"}, {kCU, kKey, "MAGNIFY", "30"}}, {{kCU, kKey, "magnify", "30"}}},
      {"DefaultValueIsNotNamedAt",
       {{kCR, ".Orv", "", "Orv_auto_file"}},
       {{kCR, ".Orv", "", "Orv_auto_file"}, {kCR, ".Orv", "@", ""}, {kCR, ".orv", "", "Orv_auto_file"}}},
      {"LongestValueThatReads", {{kCU, kKey, "Long", s255}}, {{kCU, kKey, "Long", s255}}},
      {"ValueOf256BytesReadsEmpty", {{kCU, kKey, "Long", s256}}, {{kCU, kKey, "Long", ""}}},
      {"MissingKeyAndValue",
       {{kCU, kKey, "Version", "1.0"}},
       {{kCU, "SOFTWARE\\Other", "Version", ""}, {kCU, kKey, "Magnify", ""}, {kCU, "SOFTWARE", "Version", ""}}},
      {"RootsAreSeparate", {{kCU, ".Orv", "", "x"}}, {{kCR, ".Orv", "", ""}, {kCU, ".Orv", "", "x"}}},
      {"EmptyPathPartsDoNotCount",
       {{kCU, "a\\\\b\\", "n", "v"}},
       {{kCU, "a\\b", "n", "v"}, {kCU, "\\a\\b", "n", "v"}, {kCU, "a", "n", ""}}},
      {"NamesEndAtAZeroByte", {{kCU, kKey, std::string("Ver\0x", 5), "1"}}, {{kCU, kKey, "Ver", "1"}}},
      {"KeyWithControlByteIsRefused", {{kCU, "bad\nkey", "n", "v"}}, {{kCU, "bad\nkey", "n", ""}, {kCU, "bad", "n", ""}}},
      {"EmptyText", {{kCU, kKey, "DelSymbol", ""}}, {{kCU, kKey, "DelSymbol", ""}}},
  };
}

class RegistryRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RegistryRules, Hold) {
  TempDir dir;
  FileRegistry reg(dir.Path());
  for (const Op& w : GetParam().writes) reg.WriteRegValue(w.root, w.key, w.name, w.text);
  // A second instance sees the same: everything lives in the files.
  FileRegistry other(dir.Path());
  for (const Op& r : GetParam().reads) {
    EXPECT_EQ(reg.ReadRegValue(r.root, r.key, r.name), r.text) << r.key << " / " << r.name;
    EXPECT_EQ(other.ReadRegValue(r.root, r.key, r.name), r.text) << r.key << " / " << r.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RegistryRules, ::testing::ValuesIn(RuleCases()),
                         [](const auto& info) { return info.param.name; });

TEST(FileRegistry, WritesRegeditExportText) {
  TempDir dir;
  FileRegistry reg(dir.Path());
  reg.WriteRegValue(kCU, kKey, "Version", "1.0");
  reg.WriteRegValue(kCU, kKey, "Showgrid", "+");
  reg.WriteRegValue(kCU, kKey, "ShowGrid", "-");  // the first spelling stays
  reg.WriteRegValue(kCU, "software\\orvenda", "FontName", "a\"b\\c\r\n\x7f\x01" + W("Шрифт"));
  reg.WriteRegValue(kCU, "Other", "", "d");

  EXPECT_EQ(ReadTestFile(dir / "HKEY_CURRENT_USER.reg"),
            "REGEDIT4\n\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\Orvenda]\n"
            "\"Version\"=\"1.0\"\n"
            "\"Showgrid\"=\"-\"\n"
            "\"FontName\"=\"a\\\"b\\\\c\\x0d\\x0a\\x7f\\x01" + W("Шрифт") + "\"\n"
            "\n"
            "[HKEY_CURRENT_USER\\Other]\n"
            "@=\"d\"\n"
            "\n");
  EXPECT_EQ(ReadTestFile(dir / "HKEY_CLASSES_ROOT.reg"), "<missing>");
}

TEST(FileRegistry, EveryByteRoundTrips) {
  TempDir dir;
  FileRegistry reg(dir.Path());
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // 255 bytes is the most a value can hold; names take every byte but zero.
  reg.WriteRegValue(kCU, kKey, "Low", all.substr(0, 128));
  reg.WriteRegValue(kCU, kKey, "High", all.substr(128));
  reg.WriteRegValue(kCU, kKey, all.substr(1), "name");

  FileRegistry fresh(dir.Path());
  EXPECT_EQ(fresh.ReadRegValue(kCU, kKey, "Low"), all.substr(0, 128));
  EXPECT_EQ(fresh.ReadRegValue(kCU, kKey, "High"), all.substr(128));
  EXPECT_EQ(fresh.ReadRegValue(kCU, kKey, all.substr(1)), "name");

  // No raw byte of a value breaks the file's lines.
  const std::string text = ReadTestFile(dir / "HKEY_CURRENT_USER.reg");
  for (const char c : text) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n');
}

TEST(FileRegistry, ReadsHandWrittenFiles) {
  TempDir dir;
  WriteTestFile(dir / "HKEY_CURRENT_USER.reg",
                "REGEDIT4\r\n\r\n"
                "; a comment\r\n"
                "\"Orphan\"=\"before any key\"\r\n"
                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvenda]\r\n"
                "\"Version\"=\"foreign root\"\r\n"
                "[hkey_current_user\\software\\orvenda]\r\n"
                "\"Version\"=\"2.0\"\r\n"
                "\"Broken\"=\"no end\r\n"
                "\"BadEscape\"=\"\\q\"\r\n"
                "\"Dword\"=dword:00000001\r\n"
                "\"Trailing\"=\"x\" junk\r\n"
                "\"Hex\"=\"\\x41\\x4A\"\r\n"
                "[HKEY_CURRENT_USER]\r\n"
                "@=\"root default\"\r\n"
                "[HKEY_CURRENT_USER\\SOFTWARE\\ORVENDA]\r\n"
                "\"version\"=\"3.0\"\r\n");
  FileRegistry reg(dir.Path());
  EXPECT_EQ(reg.ReadRegValue(kCU, kKey, "Version"), "3.0");
  EXPECT_EQ(reg.ReadRegValue(kCU, kKey, "Hex"), "AJ");
  EXPECT_EQ(reg.ReadRegValue(kCU, "", ""), "root default");
  for (const char* skipped : {"Orphan", "Broken", "BadEscape", "Dword", "Trailing"})
    EXPECT_EQ(reg.ReadRegValue(kCU, kKey, skipped), "") << skipped;

  // The next write keeps what parsed, in its first spelling, and drops the rest.
  reg.WriteRegValue(kCU, kKey, "Magnify", "24");
  EXPECT_EQ(ReadTestFile(dir / "HKEY_CURRENT_USER.reg"),
            "REGEDIT4\n\n"
            "[HKEY_CURRENT_USER\\software\\orvenda]\n"
            "\"Version\"=\"3.0\"\n"
            "\"Hex\"=\"AJ\"\n"
            "\"Magnify\"=\"24\"\n"
            "\n"
            "[HKEY_CURRENT_USER]\n"
            "@=\"root default\"\n"
            "\n");
}

TEST(FileRegistry, DamagedFilesReadEmptyAndAreReplacedByAWrite) {
  std::string binary;
  for (int i = 0; i < 5000; ++i) binary.push_back(static_cast<char>((i * 131) ^ (i >> 3)));
  const std::vector<std::string> damaged = {
      binary,
      "\"Version\"=\"1.0\"\n",                                          // no signature
      "regedit4\n[HKEY_CURRENT_USER\\SOFTWARE\\Orvenda]\n\"Version\"=\"1.0\"\n",  // wrong signature
      "REGEDIT",
      "",
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Orvenda]\n\"Version\"=\"1\0\"\n"s,  // raw zero byte
  };
  for (const auto& bytes : damaged) {
    TempDir dir;
    WriteTestFile(dir / "HKEY_CURRENT_USER.reg", bytes);
    FileRegistry reg(dir.Path());
    EXPECT_EQ(reg.ReadRegValue(kCU, kKey, "Version"), "");
    reg.WriteRegValue(kCU, kKey, "Magnify", "24");
    EXPECT_EQ(reg.ReadRegValue(kCU, kKey, "Magnify"), "24");
    EXPECT_EQ(ReadTestFile(dir / "HKEY_CURRENT_USER.reg").substr(0, 10), "REGEDIT4\n\n");
  }
}

TEST(FileRegistry, UnusableStoresFailSilently) {
  TempDir dir;
  WriteTestFile(dir / "plain", "x");
  // A folder below a plain file cannot be created.
  FileRegistry underFile(dir / "plain/orvenda");
  underFile.WriteRegValue(kCU, kKey, "Version", "1.0");
  EXPECT_EQ(underFile.ReadRegValue(kCU, kKey, "Version"), "");

  // A store file that is a folder is neither read nor replaced.
  ASSERT_EQ(::mkdir((dir / "HKEY_CURRENT_USER.reg").c_str(), 0755), 0);
  FileRegistry folderFile(dir.Path());
  folderFile.WriteRegValue(kCU, kKey, "Version", "1.0");
  EXPECT_EQ(folderFile.ReadRegValue(kCU, kKey, "Version"), "");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "HKEY_CURRENT_USER.reg").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(FileRegistry, ReadOnlyFolderFailsSilently) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempDir dir;
  FileRegistry reg(dir.Path());
  reg.WriteRegValue(kCU, kKey, "Version", "1.0");
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
  reg.WriteRegValue(kCU, kKey, "Version", "2.0");
  EXPECT_EQ(reg.ReadRegValue(kCU, kKey, "Version"), "1.0");
  ::chmod(dir.Path().c_str(), 0755);
}

TEST(FileRegistry, CreatesItsFolderWithParents) {
  TempDir dir;
  FileRegistry reg(dir / "a/b/orvenda");
  reg.WriteRegValue(kCU, kKey, "Version", "1.0");
  EXPECT_EQ(FileRegistry(dir / "a/b/orvenda").ReadRegValue(kCU, kKey, "Version"), "1.0");
  EXPECT_NE(ReadTestFile(dir / "a/b/orvenda/HKEY_CURRENT_USER.reg"), "<missing>");
}

// Copies of the program writing at once: each write is a whole read-change-replace,
// so no copy's value is lost to another's.
TEST(FileRegistry, ConcurrentWritersLoseNothing) {
  TempDir dir;
  constexpr int kWriters = 4, kEach = 15;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&dir, w] {
      FileRegistry reg(dir.Path());
      for (int i = 0; i < kEach; ++i)
        reg.WriteRegValue(kCU, kKey, "W" + std::to_string(w) + "_" + std::to_string(i), std::to_string(i));
    });
  for (auto& t : writers) t.join();
  FileRegistry reg(dir.Path());
  for (int w = 0; w < kWriters; ++w)
    for (int i = 0; i < kEach; ++i)
      EXPECT_EQ(reg.ReadRegValue(kCU, kKey, "W" + std::to_string(w) + "_" + std::to_string(i)), std::to_string(i));
}

class EnvGuard {
public:
  explicit EnvGuard(const char* name) : m_name(name) {
    if (const char* v = std::getenv(name)) m_old = v;
  }
  ~EnvGuard() {
    if (m_old) ::setenv(m_name, m_old->c_str(), 1);
    else ::unsetenv(m_name);
  }
  void Set(const char* value) {
    if (value) ::setenv(m_name, value, 1);
    else ::unsetenv(m_name);
  }

private:
  const char* m_name;
  std::optional<std::string> m_old;
};

TEST(FileRegistry, SystemStoreFollowsXdgConfigHome) {
  EnvGuard xdg("XDG_CONFIG_HOME"), home("HOME");
  struct Case {
    const char *xdg, *home, *folder;
  };
  const Case cases[] = {
      {"/cfg", "/home/u", "/cfg/orvenda"},
      {nullptr, "/home/u", "/home/u/.config/orvenda"},
      {"", "/home/u", "/home/u/.config/orvenda"},
      {"relative", "/home/u", "/home/u/.config/orvenda"},
  };
  for (const auto& c : cases) {
    xdg.Set(c.xdg);
    home.Set(c.home);
    EXPECT_EQ(DefaultRegistryFolder(), c.folder) << (c.xdg ? c.xdg : "<unset>");
  }

  TempDir dir;
  xdg.Set(dir.Path().c_str());
  OpenSystemRegistry()->WriteRegValue(kCU, kKey, "Version", "1.0");
  EXPECT_NE(ReadTestFile(dir / "orvenda/HKEY_CURRENT_USER.reg").find("\"Version\"=\"1.0\""), std::string::npos);
  EXPECT_EQ(OpenSystemRegistry()->ReadRegValue(kCU, kKey, "Version"), "1.0");
}

}  // namespace
}  // namespace orv
