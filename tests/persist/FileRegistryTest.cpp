#include "FileRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Cp1251.h"
#include "TempDir.h"

#ifdef _WIN32
#include "FileTypeRegistration.h"
#include "WinRegistry.h"
#include <process.h>
#include <windows.h>
#else
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

std::string Repeated(const char* utf8Letter, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += W(utf8Letter);
  return out;
}

// The store the rules table runs on, empty at the start of each case.
#ifdef _WIN32
// The real registry: for the store's lifetime both roots of this process lead to
// fresh keys, HKEY_CURRENT_USER\Software\OrvendaTest-<pid>-<n> and
// HKEY_CLASSES_ROOT\OrvendaTest-<pid>-<n>, deleted at the end.
class TestStore {
public:
  TestStore() {
    static int counter = 0;
    m_name = L"OrvendaTest-" + std::to_wstring(_getpid()) + L"-" + std::to_wstring(counter++);
    Redirect(HKEY_CURRENT_USER, L"Software\\" + m_name);
    Redirect(HKEY_CLASSES_ROOT, m_name);
  }
  ~TestStore() {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_name).c_str());
    RegDeleteTreeW(HKEY_CLASSES_ROOT, m_name.c_str());
  }
  TestStore(const TestStore&) = delete;
  TestStore& operator=(const TestStore&) = delete;

  std::unique_ptr<IRegistry> Open() const { return std::make_unique<WinRegistry>(); }

  // The value names under the key as the registry keeps them.
  std::vector<std::string> ValueNames(RegRoot root, const std::string& key) const {
    std::vector<std::string> names;
    HKEY h = nullptr;
    const HKEY base = root == kCU ? HKEY_CURRENT_USER : HKEY_CLASSES_ROOT;
    if (RegOpenKeyExA(base, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return names;
    wchar_t name[512];
    for (DWORD i = 0;; ++i) {
      DWORD length = 512;
      if (RegEnumValueW(h, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      std::string narrow(length, '\0');
      WideCharToMultiByte(1251, 0, name, static_cast<int>(length), narrow.data(), static_cast<int>(length),
                          nullptr, nullptr);
      names.push_back(narrow);
    }
    RegCloseKey(h);
    return names;
  }

  const std::wstring& Name() const { return m_name; }

private:
  static void Redirect(HKEY root, const std::wstring& path) {
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(root, h), ERROR_SUCCESS);
    RegCloseKey(h);
  }

  std::wstring m_name;
};
#else
// The file store in a fresh folder.
class TestStore {
public:
  std::unique_ptr<IRegistry> Open() const { return std::make_unique<FileRegistry>(m_dir.Path()); }

  // The value names of the key's section, as the file spells them.
  std::vector<std::string> ValueNames(RegRoot root, const std::string& key) const {
    const std::string text = ReadTestFile(FileRegistry(m_dir.Path()).FilePath(root));
    const std::string header = "[" + std::string(RootName(root)) + "\\" + key + "]\n";
    std::vector<std::string> names;
    auto pos = text.find(header);
    if (pos == std::string::npos) return names;
    pos += header.size();
    while (pos < text.size() && text[pos] == '"') {
      const auto close = text.find('"', pos + 1);
      names.push_back(text.substr(pos + 1, close - pos - 1));
      pos = text.find('\n', close) + 1;
    }
    return names;
  }

private:
  TempDir m_dir;
};
#endif

struct Op {
  RegRoot root;
  std::string key, name, text;  // for a read, text is what it gives
};

struct RuleCase {
  std::string name;
  std::vector<Op> writes, reads;
  // When not empty: the names under kCU\kKey afterwards, in their stored spelling.
  std::vector<std::string> storedNames = {};
  // Whether the flush after the writes says all of them were stored.
  bool stored = true;
};

std::ostream& operator<<(std::ostream& os, const RuleCase& c) { return os << c.name; }

std::vector<RuleCase> RuleCases() {
  const std::string s255(255, 'a'), s256(256, 'b');
  const std::string c255 = Repeated("Ж", 255), c256 = Repeated("ж", 256);
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  return {
      {"NamesIgnoreCase", {{kCU, kKey, "Showgrid", "+"}}, {{kCU, kKey, "ShowGrid", "+"}, {kCU, kKey, "SHOWGRID", "+"}}},
      {"KeyPathsIgnoreCase", {{kCU, kKey, "Version", "1.0"}}, {{kCU, "software\\ORVENDA", "version", "1.0"}}},
      {"CyrillicLettersIgnoreCase",
       {{kCU, W("Ключ"), W("Имя"), "1"}, {kCU, kKey, W("Ёжик"), "2"}, {kCU, kKey, W("Їжак"), "3"}},
       {{kCU, W("КЛЮЧ"), W("иМЯ"), "1"}, {kCU, kKey, W("ёЖИК"), "2"}, {kCU, kKey, W("їЖАК"), "3"}}},
      {"LastWriteWinsFirstSpellingStays",
       {{kCU, kKey, "Magnify", "24"}, {kCU, kKey, "MAGNIFY", "30"}, {kCU, kKey, "Showgrid", "+"}, {kCU, kKey, "ShowGrid", "-"}},
       {{kCU, kKey, "magnify", "30"}, {kCU, kKey, "SHOWGRID", "-"}},
       {"Magnify", "Showgrid"}},
      {"DefaultValueIsNotNamedAt",
       {{kCR, ".Orv", "", "Orv_auto_file"}},
       {{kCR, ".Orv", "", "Orv_auto_file"}, {kCR, ".Orv", "@", ""}, {kCR, ".orv", "", "Orv_auto_file"}}},
      // 255 bytes and the terminating zero fill the 256-byte buffer; Cyrillic
      // letters count one byte each, as in the code page.
      {"LongestValueThatReads", {{kCU, kKey, "Long", s255}, {kCU, kKey, "Cyr", c255}},
       {{kCU, kKey, "Long", s255}, {kCU, kKey, "Cyr", c255}}},
      {"ValueOf256BytesReadsEmpty", {{kCU, kKey, "Long", s256}, {kCU, kKey, "Cyr", c256}},
       {{kCU, kKey, "Long", ""}, {kCU, kKey, "Cyr", ""}}},
      {"MissingKeyAndValue",
       {{kCU, kKey, "Version", "1.0"}},
       {{kCU, "SOFTWARE\\Other", "Version", ""}, {kCU, kKey, "Magnify", ""}, {kCU, "SOFTWARE", "Version", ""}}},
      {"RootsAreSeparate", {{kCU, ".Orv", "", "x"}}, {{kCR, ".Orv", "", ""}, {kCU, ".Orv", "", "x"}}},
      {"EmptyPathPartsDoNotCount",
       {{kCU, "a\\\\b\\", "n", "v"}},
       {{kCU, "a\\b", "n", "v"}, {kCU, "a\\\\b\\", "n", "v"}, {kCU, "a", "n", ""}}},
      {"LeadingBackslashIsRefused",
       {{kCU, "a\\b", "n", "v"}, {kCU, "\\c", "n", "v"}},
       {{kCU, "\\a\\b", "n", ""}, {kCU, "c", "n", ""}, {kCU, "\\c", "n", ""}},
       {},
       false},
      {"NamesEndAtAZeroByte", {{kCU, kKey, std::string("Ver\0x", 5), "1"}}, {{kCU, kKey, "Ver", "1"}}},
      {"EmptyText", {{kCU, kKey, "DelSymbol", ""}}, {{kCU, kKey, "DelSymbol", ""}}},
      // 255 bytes is the most a value can hold; names take every byte but zero.
      {"EveryByteRoundTrips",
       {{kCU, kKey, "Low", all.substr(0, 128)}, {kCU, kKey, "High", all.substr(128)}, {kCU, kKey, all.substr(1), "name"}},
       {{kCU, kKey, "Low", all.substr(0, 128)}, {kCU, kKey, "High", all.substr(128)}, {kCU, kKey, all.substr(1), "name"}}},
  };
}

class RegistryRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RegistryRules, Hold) {
  TestStore store;
  const auto reg = store.Open();
  for (const Op& w : GetParam().writes) reg->WriteRegValue(w.root, w.key, w.name, w.text);
  EXPECT_EQ(reg->Flush() == StoreFault::None, GetParam().stored);
  // A second instance sees the same: everything lives in the store.
  const auto other = store.Open();
  for (const Op& r : GetParam().reads) {
    EXPECT_EQ(reg->ReadRegValue(r.root, r.key, r.name), r.text) << r.key << " / " << r.name;
    EXPECT_EQ(other->ReadRegValue(r.root, r.key, r.name), r.text) << r.key << " / " << r.name;
  }
  if (!GetParam().storedNames.empty()) {
    auto names = store.ValueNames(kCU, kKey);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, GetParam().storedNames);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RegistryRules, ::testing::ValuesIn(RuleCases()),
                         [](const auto& info) { return info.param.name; });

#ifdef _WIN32

// Another program's view: what the wide calls see under the redirected roots.
std::wstring RawText(HKEY root, const wchar_t* key, const wchar_t* name, DWORD* bytes = nullptr) {
  wchar_t buffer[512] = {};
  DWORD size = sizeof buffer;
  if (RegGetValueW(root, key, name, RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr, buffer, &size) != ERROR_SUCCESS)
    return L"<missing>";
  if (bytes) *bytes = size;
  return buffer;
}

// The code page's texts are Cyrillic in the registry, both ways, whatever the
// system's ANSI code page: the file type registered under HKEY_CLASSES_ROOT once,
// a font name another program stored.
TEST(WinRegistry, TextsAreWindows1251HereAndUnicodeInTheRegistry) {
  TestStore store;
  const auto reg = OpenSystemRegistry();
  EXPECT_EQ(RegisterFileType(*reg, "C:\\Игры\\Орвенда"), Registration::Written);
  EXPECT_EQ(RegisterFileType(*reg, "D:\\"), Registration::Present);
  DWORD bytes = 0;
  EXPECT_EQ(RawText(HKEY_CLASSES_ROOT, L"Orv_auto_file", L"", &bytes), L"Файл с сохранением");
  EXPECT_EQ(bytes, sizeof(L"Файл с сохранением"));  // the terminating zero included
  EXPECT_EQ(RawText(HKEY_CLASSES_ROOT, L"Orv_auto_file\\shell\\open\\command", L""),
            L"\"C:\\Игры\\Орвенда\\Orvenda.exe\" %1");
  EXPECT_EQ(RawText(HKEY_CLASSES_ROOT, L".Orv", L""), L"Orv_auto_file");
  EXPECT_EQ(reg->ReadRegValue(kCR, "Orv_auto_file\\DefaultIcon", ""), W("C:\\Игры\\Орвенда\\Orvenda.exe,0"));

  const wchar_t font[] = L"Шрифт";
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"SOFTWARE\\Orvenda", L"FontName", REG_SZ, font, sizeof font),
            ERROR_SUCCESS);
  EXPECT_EQ(reg->ReadRegValue(kCU, kKey, "fontname"), W("Шрифт"));
}

// The read keeps size - 1 bytes of whatever the value holds, its type not looked at.
TEST(WinRegistry, ValuesStoredByOthersLoseTheirLastByte) {
  TestStore store;
  const auto reg = store.Open();
  reg->WriteRegValue(kCU, kKey, "Version", "1.0");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
  // A zero right after the counted bytes would be stored too, so none follows them here.
  const char text[] = "OrvendaX";
  RegSetValueExA(key, "NoZero", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), 7);
  RegSetValueExA(key, "WithZero", 0, REG_SZ, reinterpret_cast<const BYTE*>("Orvenda"), 8);
  const DWORD number = 0x00003234;  // the bytes "42\0\0"
  RegSetValueExA(key, "Dword", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  RegSetValueExA(key, "Empty", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 0);
  RegCloseKey(key);

  EXPECT_EQ(reg->ReadRegValue(kCU, kKey, "NoZero"), "Orvend");
  EXPECT_EQ(reg->ReadRegValue(kCU, kKey, "WithZero"), "Orvenda");
  EXPECT_EQ(reg->ReadRegValue(kCU, kKey, "Dword"), "42\0"s);
  EXPECT_EQ(reg->ReadRegValue(kCU, kKey, "Empty"), "");
}

TEST(WinRegistry, TestKeysAreGoneAfterwards) {
  std::wstring name;
  {
    TestStore store;
    name = store.Name();
    store.Open()->WriteRegValue(kCU, kKey, "Version", "1.0");
    store.Open()->WriteRegValue(kCR, ".Orv", "", "Orv_auto_file");
  }
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (L"Software\\" + name).c_str(), 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

#else

// Regedit's section headers have no escapes, so the file store refuses what the
// registry itself would take.
TEST(FileRegistry, KeyWithControlByteIsRefused) {
  TempDir dir;
  FileRegistry reg(dir.Path());
  reg.WriteRegValue(kCU, "bad\nkey", "n", "v");
  EXPECT_NE(reg.Flush(), StoreFault::None);
  EXPECT_EQ(reg.ReadRegValue(kCU, "bad\nkey", "n"), "");
  EXPECT_EQ(reg.ReadRegValue(kCU, "bad", "n"), "");
  EXPECT_EQ(ReadTestFile(dir / "HKEY_CURRENT_USER.reg"), "<missing>");
}

TEST(FileRegistry, WritesRegeditExportText) {
  TempDir dir;
  FileRegistry reg(dir.Path());
  reg.WriteRegValue(kCU, kKey, "Version", "1.0");
  reg.WriteRegValue(kCU, kKey, "Showgrid", "+");
  reg.WriteRegValue(kCU, kKey, "ShowGrid", "-");  // the first spelling stays
  reg.WriteRegValue(kCU, "software\\orvenda", "FontName", "a\"b\\c\r\n\x7f\x01" + W("Шрифт"));
  reg.WriteRegValue(kCU, "Other", "", "d");
  EXPECT_EQ(reg.Flush(), StoreFault::None);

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
  ASSERT_EQ(reg.Flush(), StoreFault::None);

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
  EXPECT_EQ(reg.Flush(), StoreFault::None);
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

// A store file of exactly `bytes`: comment lines, then the settings key.
std::string PaddedStore(std::size_t bytes) {
  const std::string values = "[HKEY_CURRENT_USER\\SOFTWARE\\Orvenda]\n\"Version\"=\"1.0\"\n";
  std::string text = "REGEDIT4\n";
  while (text.size() + values.size() < bytes) {
    const std::size_t line = std::min<std::size_t>(bytes - values.size() - text.size(), 80);
    text += line == 1 ? "\n" : ";" + std::string(line - 2, 'x') + "\n";
  }
  return text + values;
}

// A file that is no store is someone's data: it goes to a backup name whole,
// named once by TakeSetAside, and a fresh store takes its place.
TEST(FileRegistry, FilesThatAreNoStoreAreMovedAsideWhole) {
  std::string binary;
  for (int i = 0; i < 5000; ++i) binary.push_back(static_cast<char>((i * 131) ^ (i >> 3)));
  const std::vector<std::string> damaged = {
      PaddedStore(FileRegistry::kMaxFileBytes + 1),  // too large to be a store
      binary,
      "\"Version\"=\"1.0\"\n",                                          // no signature
      "regedit4\n[HKEY_CURRENT_USER\\SOFTWARE\\Orvenda]\n\"Version\"=\"1.0\"\n",  // wrong signature
      "REGEDIT",
  };
  for (const auto& bytes : damaged) {
    TempDir dir;
    WriteTestFile(dir / "HKEY_CURRENT_USER.reg", bytes);
    FileRegistry reg(dir.Path());
    EXPECT_EQ(reg.ReadRegValue(kCU, kKey, "Version"), "");
    const std::vector<std::string> setAside = reg.TakeSetAside();
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(ReadTestFile(setAside[0]), bytes);
    EXPECT_TRUE(setAside[0].ends_with(".bak")) << setAside[0];
    EXPECT_EQ(reg.TakeSetAside(), std::vector<std::string>{}) << "named once";
    reg.WriteRegValue(kCU, kKey, "Magnify", "24");
    EXPECT_EQ(reg.Flush(), StoreFault::None);
    EXPECT_EQ(FileRegistry(dir.Path()).ReadRegValue(kCU, kKey, "Magnify"), "24");
    EXPECT_EQ(ReadTestFile(setAside[0]), bytes) << "the backup is left alone";
  }
}

// Nothing to keep: an empty file, or a store whose damaged lines are skipped.
TEST(FileRegistry, EmptyFilesAndDamagedLinesAreNoReasonForABackup) {
  for (const std::string& bytes : {""s, "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Orvenda]\n\"Version\"=\"1\0\"\n"s}) {
    TempDir dir;
    WriteTestFile(dir / "HKEY_CURRENT_USER.reg", bytes);
    FileRegistry reg(dir.Path());
    EXPECT_EQ(reg.ReadRegValue(kCU, kKey, "Version"), "");
    reg.WriteRegValue(kCU, kKey, "Magnify", "24");
    EXPECT_EQ(reg.Flush(), StoreFault::None);
    EXPECT_EQ(reg.TakeSetAside(), std::vector<std::string>{});
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{".lock", "HKEY_CURRENT_USER.reg"}));
  }
}

#ifndef _WIN32
TEST(FileRegistry, AStoreThatIsALinkIsReadAndWrittenThroughToItsTarget) {
  TempDir dir;
  TempDir elsewhere;
  WriteTestFile(elsewhere / "settings.reg", "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Orvenda]\n\"Version\"=\"1.0\"\n");
  std::filesystem::create_symlink(elsewhere / "settings.reg", dir / "HKEY_CURRENT_USER.reg");
  FileRegistry reg(dir.Path());
  EXPECT_EQ(reg.ReadRegValue(kCU, kKey, "Version"), "1.0");
  reg.WriteRegValue(kCU, kKey, "Magnify", "24");
  EXPECT_EQ(reg.Flush(), StoreFault::None);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "HKEY_CURRENT_USER.reg")) << "the link stays a link";
  EXPECT_NE(ReadTestFile(elsewhere / "settings.reg").find("\"Magnify\"=\"24\""), std::string::npos);
}
#endif

// A store the next start could not read is never written: the file at the bound
// stays as it is, and the flush says why.
TEST(FileRegistry, AFlushNeverWritesAStorePastTheBound) {
  TempDir dir;
  // Whole value lines up to the bound, without the blank line a write ends a key with.
  std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Orvenda]\n";
  for (int i = 0; text.size() < FileRegistry::kMaxFileBytes; ++i) {
    const std::string head = "\"v" + std::to_string(i) + "\"=\"";
    const std::size_t room = FileRegistry::kMaxFileBytes - text.size();
    const std::size_t fill = room >= head.size() + 2 + 200 ? 100 : room - head.size() - 2;
    text += head + std::string(fill, 'x') + "\"\n";
  }
  ASSERT_EQ(text.size(), FileRegistry::kMaxFileBytes);
  WriteTestFile(dir / "HKEY_CURRENT_USER.reg", text);
  FileRegistry reg(dir.Path());
  ASSERT_EQ(reg.ReadRegValue(kCU, kKey, "v0"), std::string(100, 'x'));
  reg.WriteRegValue(kCU, kKey, "v0", std::string(100, 'y'));
  EXPECT_EQ(reg.Flush(), StoreFault::TooLarge);
  EXPECT_EQ(ReadTestFile(dir / "HKEY_CURRENT_USER.reg"), text);
  EXPECT_EQ(FileRegistry(dir.Path()).ReadRegValue(kCU, kKey, "v0"), std::string(100, 'x'));
}

TEST(FileRegistry, AStoreOfTheLargestSizeStillReads) {
  TempDir dir;
  const std::string text = PaddedStore(FileRegistry::kMaxFileBytes);
  ASSERT_EQ(text.size(), FileRegistry::kMaxFileBytes);
  WriteTestFile(dir / "HKEY_CURRENT_USER.reg", text);
  EXPECT_EQ(FileRegistry(dir.Path()).ReadRegValue(kCU, kKey, "Version"), "1.0");
}

TEST(FileRegistry, UnusableStoresReadEmptyAndFailToFlush) {
  TempDir dir;
  WriteTestFile(dir / "plain", "x");
  // A folder below a plain file cannot be created.
  FileRegistry underFile(dir / "plain/orvenda");
  underFile.WriteRegValue(kCU, kKey, "Version", "1.0");
  EXPECT_NE(underFile.Flush(), StoreFault::None);
  EXPECT_EQ(FileRegistry(dir / "plain/orvenda").ReadRegValue(kCU, kKey, "Version"), "");
  EXPECT_EQ(underFile.Location(kCU, kKey), dir / "plain/orvenda");

  // No folder at all (no home folder): nothing lands in the working folder.
  FileRegistry nowhere("");
  nowhere.WriteRegValue(kCU, kKey, "Version", "1.0");
  EXPECT_NE(nowhere.Flush(), StoreFault::None);
  EXPECT_EQ(FileRegistry("").ReadRegValue(kCU, kKey, "Version"), "");
  EXPECT_EQ(ReadTestFile("HKEY_CURRENT_USER.reg"), "<missing>");

  // A store file that is a folder is neither read nor replaced.
  ASSERT_EQ(::mkdir((dir / "HKEY_CURRENT_USER.reg").c_str(), 0755), 0);
  FileRegistry folderFile(dir.Path());
  folderFile.WriteRegValue(kCU, kKey, "Version", "1.0");
  EXPECT_NE(folderFile.Flush(), StoreFault::None);
  EXPECT_EQ(FileRegistry(dir.Path()).ReadRegValue(kCU, kKey, "Version"), "");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "HKEY_CURRENT_USER.reg").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(FileRegistry, ReadOnlyFolderFailsToFlush) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempDir dir;
  FileRegistry reg(dir.Path());
  reg.WriteRegValue(kCU, kKey, "Version", "1.0");
  ASSERT_EQ(reg.Flush(), StoreFault::None);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
  reg.WriteRegValue(kCU, kKey, "Version", "2.0");
  EXPECT_NE(reg.Flush(), StoreFault::None);
  EXPECT_EQ(FileRegistry(dir.Path()).ReadRegValue(kCU, kKey, "Version"), "1.0");
  ::chmod(dir.Path().c_str(), 0755);
}

// A flush answers for its own writes: one that failed does not fail the next.
TEST(FileRegistry, AFailedRootDoesNotFailTheNextFlushOfAnother) {
  TempDir dir;
  ASSERT_EQ(::mkdir((dir / "HKEY_CLASSES_ROOT.reg").c_str(), 0755), 0);
  FileRegistry reg(dir.Path());
  reg.WriteRegValue(kCR, ".Orv", "", "Orv_auto_file");
  EXPECT_NE(reg.Flush(), StoreFault::None);
  reg.WriteRegValue(kCU, kKey, "Version", "1.0");
  EXPECT_EQ(reg.Flush(), StoreFault::None);
  EXPECT_EQ(FileRegistry(dir.Path()).ReadRegValue(kCU, kKey, "Version"), "1.0");
}

TEST(FileRegistry, CreatesItsFolderWithParents) {
  TempDir dir;
  FileRegistry reg(dir / "a/b/orvenda");
  reg.WriteRegValue(kCU, kKey, "Version", "1.0");
  EXPECT_EQ(reg.Flush(), StoreFault::None);
  EXPECT_EQ(FileRegistry(dir / "a/b/orvenda").ReadRegValue(kCU, kKey, "Version"), "1.0");
  EXPECT_NE(ReadTestFile(dir / "a/b/orvenda/HKEY_CURRENT_USER.reg"), "<missing>");
}

// The file is read at the first use and written only by Flush, which merges this
// copy's writes into the file as another copy left it.
TEST(FileRegistry, ReadsOnceAndFlushesOnlyItsOwnWrites) {
  TempDir dir;
  const std::string file = dir / "HKEY_CURRENT_USER.reg";
  FileRegistry seed(dir.Path());
  for (const char* name : {"Magnify", "FontName", "AutoZoom"}) seed.WriteRegValue(kCU, kKey, name, "seed");
  ASSERT_EQ(seed.Flush(), StoreFault::None);

  FileRegistry mine(dir.Path());
  EXPECT_EQ(mine.ReadRegValue(kCU, kKey, "Magnify"), "seed");
  FileRegistry other(dir.Path());
  other.WriteRegValue(kCU, kKey, "MAGNIFY", "other");
  other.WriteRegValue(kCU, "SOFTWARE\\Other", "Name", "other");
  ASSERT_EQ(other.Flush(), StoreFault::None);
  EXPECT_EQ(mine.ReadRegValue(kCU, kKey, "Magnify"), "seed") << "read once, not at every value";

  mine.WriteRegValue(kCU, kKey, "FontName", "mine");
  mine.WriteRegValue(kCU, kKey, "fontname", "mine again");
  mine.WriteRegValue(kCU, kKey, "NewName", "mine");
  const std::string before = ReadTestFile(file);
  EXPECT_EQ(mine.ReadRegValue(kCU, kKey, "FontName"), "mine again");
  EXPECT_EQ(ReadTestFile(file), before) << "writes wait for the flush";
  EXPECT_EQ(mine.Flush(), StoreFault::None);
  EXPECT_EQ(ReadTestFile(file),
            "REGEDIT4\n\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\Orvenda]\n"
            "\"Magnify\"=\"other\"\n"
            "\"FontName\"=\"mine again\"\n"
            "\"AutoZoom\"=\"seed\"\n"
            "\"NewName\"=\"mine\"\n"
            "\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\Other]\n"
            "\"Name\"=\"other\"\n"
            "\n");
  EXPECT_EQ(mine.ReadRegValue(kCU, kKey, "Magnify"), "other") << "the flush read the file as it was";
  EXPECT_EQ(mine.Flush(), StoreFault::None) << "nothing left to write";
  EXPECT_EQ(ReadTestFile(dir / "HKEY_CLASSES_ROOT.reg"), "<missing>");
}

// Copies of the program flushing at once: each flush is a whole read-merge-replace
// under the lock, so no copy's value is lost to another's.
TEST(FileRegistry, ConcurrentWritersLoseNothing) {
  TempDir dir;
  constexpr int kWriters = 4, kEach = 15;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&dir, w] {
      FileRegistry reg(dir.Path());
      for (int i = 0; i < kEach; ++i) {
        reg.WriteRegValue(kCU, kKey, "W" + std::to_string(w) + "_" + std::to_string(i), std::to_string(i));
        EXPECT_EQ(reg.Flush(), StoreFault::None);
      }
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

  // A home that is no absolute path gives way to the user's own from the system.
  xdg.Set(nullptr);
  home.Set("relative");
  const passwd* pw = ::getpwuid(::getuid());
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(DefaultRegistryFolder(), pw->pw_dir[0] == '/' ? std::string(pw->pw_dir) + "/.config/orvenda" : "");

  TempDir dir;
  xdg.Set(dir.Path().c_str());
  const auto system = OpenSystemRegistry();
  system->WriteRegValue(kCU, kKey, "Version", "1.0");
  EXPECT_EQ(system->Flush(), StoreFault::None);
  EXPECT_NE(ReadTestFile(dir / "orvenda/HKEY_CURRENT_USER.reg").find("\"Version\"=\"1.0\""), std::string::npos);
  EXPECT_EQ(OpenSystemRegistry()->ReadRegValue(kCU, kKey, "Version"), "1.0");
}

#endif

}  // namespace
}  // namespace orv
