#include "FileRegistry.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "AtomicFile.h"
#include "FileError.h"
#include "FileLock.h"
#include "SetAside.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace orv {

namespace {

constexpr std::string_view kSignature = "REGEDIT4";
// What a read of 256 bytes can hold: the text and its terminating zero.
constexpr std::size_t kValueBuffer = 256;

// The registry compares names without case: Latin and Cyrillic letters of
// Windows-1251 fold to their lower case.
constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 32);
  for (int c = 0xC0; c <= 0xDF; ++c) t[c] = static_cast<unsigned char>(c + 32);  // А..Я
  const unsigned char pairs[][2] = {
      {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E},
      {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA},
      {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
  for (const auto& p : pairs) t[p[0]] = p[1];
  return t;
}
constexpr auto kFold = MakeFoldTable();

std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(kFold[static_cast<unsigned char>(c)]);
  return out;
}

// The registry API takes C strings: a name ends at its first zero byte.
std::string_view AsCString(const std::string& s) { return std::string_view(s.c_str()); }

// "a\\b\" and "a\b" name the same key; empty parts are dropped. Nothing when the
// path holds a byte that a section header cannot carry, or starts with a backslash,
// which the registry refuses (ERROR_BAD_PATHNAME).
std::optional<std::string> NormalKeyPath(std::string_view path) {
  if (!path.empty() && path.front() == '\\') return std::nullopt;
  std::string out;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    for (const char c : part)
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
    if (!part.empty()) {
      if (!out.empty()) out.push_back('\\');
      out.append(part);
    }
    start = end + 1;
  }
  return out;
}

struct RegValue {
  std::string name;
  std::string data;
};

struct RegKey {
  std::string path;  // spelled as first written
  std::vector<RegValue> values;
  std::unordered_map<std::string, std::size_t> byName;  // folded name -> index

  RegValue* Find(std::string_view name) {
    const auto it = byName.find(Folded(name));
    return it == byName.end() ? nullptr : &values[it->second];
  }
  void Set(std::string_view name, std::string data) {
    if (RegValue* v = Find(name)) {
      v->data = std::move(data);
      return;
    }
    byName.emplace(Folded(name), values.size());
    values.push_back({std::string(name), std::move(data)});
  }
};

class RegFile {
public:
  RegKey* Find(std::string_view path) {
    const auto it = m_byPath.find(Folded(path));
    return it == m_byPath.end() ? nullptr : &m_keys[it->second];
  }
  RegKey& Open(std::string_view path) {
    if (RegKey* k = Find(path)) return *k;
    m_byPath.emplace(Folded(path), m_keys.size());
    m_keys.push_back({std::string(path), {}, {}});
    return m_keys.back();
  }
  const std::vector<RegKey>& Keys() const { return m_keys; }

private:
  std::vector<RegKey> m_keys;
  std::unordered_map<std::string, std::size_t> m_byPath;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A quoted text at the start of `line`; on success `line` is left after the closing quote.
std::optional<std::string> ReadQuoted(std::string_view& line) {
  if (line.empty() || line.front() != '"') return std::nullopt;
  std::string out;
  std::size_t i = 1;
  while (i < line.size()) {
    const char c = line[i];
    if (c == '"') {
      line.remove_prefix(i + 1);
      return out;
    }
    // The writer escapes control bytes, so a raw one means a damaged line.
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return std::nullopt;
    if (c != '\\') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 >= line.size()) return std::nullopt;
    const char e = line[i + 1];
    if (e == '\\' || e == '"') {
      out.push_back(e);
      i += 2;
    } else if (e == 'x' && i + 3 < line.size() && HexDigit(line[i + 2]) >= 0 &&
               HexDigit(line[i + 3]) >= 0) {
      out.push_back(static_cast<char>(HexDigit(line[i + 2]) * 16 + HexDigit(line[i + 3])));
      i += 4;
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void AppendQuoted(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out.push_back('\\');
      out.push_back(c);
    } else if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

// `"name"="text"` or `@="text"`; nothing for any other line.
std::optional<RegValue> ParseValueLine(std::string_view line) {
  RegValue value;
  if (!line.empty() && line.front() == '@') {
    line.remove_prefix(1);
  } else {
    auto name = ReadQuoted(line);
    if (!name) return std::nullopt;
    value.name = std::move(*name);
  }
  if (line.empty() || line.front() != '=') return std::nullopt;
  line.remove_prefix(1);
  auto data = ReadQuoted(line);
  if (!data || !line.empty()) return std::nullopt;
  value.data = std::move(*data);
  return value;
}

// The key path of a section header of this root; nothing for a line that is no
// such header, a header of another root included.
std::optional<std::string> ParseHeader(std::string_view line, std::string_view rootName) {
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  const std::string_view inside = line.substr(1, line.size() - 2);
  const std::size_t slash = inside.find('\\');
  const std::string_view root = inside.substr(0, slash);
  const std::string_view path = slash == std::string_view::npos ? std::string_view() : inside.substr(slash + 1);
  if (Folded(root) != Folded(rootName)) return std::nullopt;
  return NormalKeyPath(path);
}

// Nothing for a damaged file (no signature line).
std::optional<RegFile> ParseRegFile(std::string_view bytes, std::string_view rootName) {
  RegFile file;
  RegKey* current = nullptr;
  bool first = true;
  while (!bytes.empty()) {
    const std::size_t lf = bytes.find('\n');
    std::string_view line = bytes.substr(0, lf);
    bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (first) {
      if (line != kSignature) return std::nullopt;
      first = false;
      continue;
    }
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      auto path = ParseHeader(line, rootName);
      current = path ? &file.Open(*path) : nullptr;
      continue;
    }
    if (current == nullptr) continue;
    if (auto value = ParseValueLine(line)) current->Set(value->name, std::move(value->data));
  }
  if (first) return std::nullopt;
  return file;
}

std::string FormatRegFile(const RegFile& file, std::string_view rootName) {
  std::string out(kSignature);
  out += "\n\n";
  for (const RegKey& key : file.Keys()) {
    out.push_back('[');
    out.append(rootName);
    if (!key.path.empty()) {
      out.push_back('\\');
      out.append(key.path);
    }
    out += "]\n";
    for (const RegValue& value : key.values) {
      if (value.name.empty()) out.push_back('@');
      else AppendQuoted(out, value.name);
      out.push_back('=');
      AppendQuoted(out, value.data);
      out.push_back('\n');
    }
    out.push_back('\n');
  }
  return out;
}

// What reading a store file found.
struct StoreRead {
  enum class Kind { Read, Missing, Unreadable, NotAStore } kind = Kind::Missing;
  RegFile file;
};

// A missing file holds no keys. One that exists but cannot be read (a folder,
// no permission, a pipe) must be left alone by writes; one that reads but is no
// store (no signature, larger than the bound) is someone's data and is moved
// aside, never written over.
StoreRead ReadRegFile(const std::string& path, std::string_view rootName) {
  StoreRead read;
  try {
    const FileBytes bytes = ReadFileBytes(path, FileRegistry::kMaxFileBytes);
    if (bytes.View().empty()) return read;  // nothing to keep
    auto file = ParseRegFile(bytes.View(), rootName);
    read.kind = file ? StoreRead::Kind::Read : StoreRead::Kind::NotAStore;
    if (file) read.file = std::move(*file);
  } catch (const FileRefused& e) {
    read.kind = e.Why() == FileRefused::Reason::TooLarge ? StoreRead::Kind::NotAStore : StoreRead::Kind::Unreadable;
  } catch (const FileError& e) {
    read.kind = e.ErrorCode() == ENOENT ? StoreRead::Kind::Missing : StoreRead::Kind::Unreadable;
  }
  return read;
}

// The root's file as it is on disk; nothing when it may not be written over. A
// file that is no store goes to a backup name, added to `setAside`.
std::optional<RegFile> ReadStore(const std::string& path, std::string_view rootName,
                                 std::vector<std::string>& setAside) {
  StoreRead read = ReadRegFile(path, rootName);
  switch (read.kind) {
    case StoreRead::Kind::Read:
      return std::move(read.file);
    case StoreRead::Kind::Missing:
      return RegFile{};
    case StoreRead::Kind::Unreadable:
      return std::nullopt;
    case StoreRead::Kind::NotAStore:
      try {
        setAside.push_back(MoveToFreeName(path, std::string(rootName) + ".reg." + LocalTimestamp(), ".bak"));
        return RegFile{};
      } catch (const FileError&) {
        return std::nullopt;  // it stays, so nothing may write over it
      }
  }
  return std::nullopt;
}

// `changes` set over `file`: the file keeps its own spelling of names it has.
void Merge(RegFile& file, const RegFile& changes) {
  for (const RegKey& key : changes.Keys()) {
    RegKey& target = file.Open(key.path);
    for (const RegValue& value : key.values) target.Set(value.name, value.data);
  }
}

}  // namespace

// One root: its file as read at first use, with this run's writes set over it,
// and those writes alone, for the next Flush.
struct FileRegistry::Cache {
  RegFile file;
  RegFile changes;
  bool dirty = false;
};

class FileRegistry::Edit {
public:
  // `apply` says whether it changed the file.
  explicit Edit(std::function<bool(RegFile&)> apply) : m_apply(std::move(apply)) {}
  bool operator()(RegFile& file) const { return m_apply(file); }

private:
  std::function<bool(RegFile&)> m_apply;
};

FileRegistry::FileRegistry(std::string folder) : m_folder(std::move(folder)) {}
FileRegistry::~FileRegistry() = default;
FileRegistry::FileRegistry(FileRegistry&&) noexcept = default;
FileRegistry& FileRegistry::operator=(FileRegistry&&) noexcept = default;

std::string FileRegistry::FilePath(RegRoot root) const {
  const std::string name = std::string(RootName(root)) + ".reg";
  return m_folder.empty() ? name : m_folder + "/" + name;
}

std::string FileRegistry::Location(RegRoot, const std::string&) const {
  return m_folder.empty() ? "домашняя папка не найдена" : m_folder;
}

std::vector<std::string> FileRegistry::TakeSetAside() { return std::exchange(m_setAside, {}); }

FileRegistry::Cache& FileRegistry::CacheOf(RegRoot root) {
  std::unique_ptr<Cache>& cache = m_caches[root == RegRoot::CurrentUser ? 0 : 1];
  if (!cache) {
    cache = std::make_unique<Cache>();
    if (!m_folder.empty()) cache->file = ReadStore(FilePath(root), RootName(root), m_setAside).value_or(RegFile{});
  }
  return *cache;
}

std::string FileRegistry::ReadRegValue(RegRoot root, const std::string& keyPath,
                                       const std::string& name) {
  try {
    const auto path = NormalKeyPath(AsCString(keyPath));
    if (!path) return {};
    RegKey* key = CacheOf(root).file.Find(*path);
    if (key == nullptr) return {};
    RegValue* value = key->Find(AsCString(name));
    if (value == nullptr || value->data.size() + 1 > kValueBuffer) return {};
    return value->data;
  } catch (...) {
    return {};
  }
}

void FileRegistry::WriteRegValue(RegRoot root, const std::string& keyPath, const std::string& name,
                                 const std::string& text) {
  try {
    const auto path = NormalKeyPath(AsCString(keyPath));
    if (!path) {
      m_writeRefused = true;
      return;
    }
    Cache& cache = CacheOf(root);
    cache.file.Open(*path).Set(AsCString(name), text);
    cache.changes.Open(*path).Set(AsCString(name), text);
    cache.dirty = true;
  } catch (...) {
    m_writeRefused = true;
  }
}

StoreFault FileRegistry::Flush() {
  StoreFault fault = m_writeRefused ? StoreFault::Unwritable : StoreFault::None;
  m_writeRefused = false;
  for (const RegRoot root : {RegRoot::CurrentUser, RegRoot::ClassesRoot}) {
    const Cache* cache = m_caches[root == RegRoot::CurrentUser ? 0 : 1].get();
    if (cache == nullptr || !cache->dirty) continue;
    if (const StoreFault rootFault = FlushRoot(root); rootFault != StoreFault::None) fault = rootFault;
  }
  return fault;
}

// Writes that fail are dropped, as the registry's own would be: each Flush answers
// for its own writes only.
StoreFault FileRegistry::Update(RegRoot root, const std::string& keyPath, const std::vector<std::string>& names,
                                const std::function<void(Values&)>& change) {
  const auto path = NormalKeyPath(AsCString(keyPath));
  if (!path) return StoreFault::Unwritable;
  const Edit edit([&](RegFile& file) {
    Values values;
    RegKey* key = file.Find(*path);
    for (const std::string& name : names) {
      const RegValue* value = key ? key->Find(AsCString(name)) : nullptr;
      values[name] = value && value->data.size() + 1 <= kValueBuffer ? value->data : std::string();
    }
    Values changed = values;
    change(changed);
    bool any = false;
    for (const auto& [name, text] : changed)
      if (values[name] != text) {
        file.Open(*path).Set(AsCString(name), text);
        any = true;
      }
    return any;
  });
  return FlushRoot(root, &edit);
}

StoreFault FileRegistry::FlushRoot(RegRoot root, const Edit* edit) {
  Cache& cache = CacheOf(root);
  const RegFile changes = std::exchange(cache.changes, RegFile{});
  cache.dirty = false;
  if (m_folder.empty()) return StoreFault::Unwritable;
  try {
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    if (ec) return StoreFault::Unwritable;
    // Another copy's flush between our read and rename would be lost.
    const FileLock lock = FileLock::Wait(m_folder + "/.lock");
    std::optional<RegFile> onDisk = ReadStore(FilePath(root), RootName(root), m_setAside);
    if (!onDisk) return StoreFault::Unwritable;
    Merge(*onDisk, changes);
    const bool edited = edit && (*edit)(*onDisk);
    // An update that only read has nothing to write.
    if (changes.Keys().empty() && !edited) {
      cache.file = std::move(*onDisk);
      return StoreFault::None;
    }
    const std::string bytes = FormatRegFile(*onDisk, RootName(root));
    // A store the next start would not read is no store at all.
    if (bytes.size() > kMaxFileBytes) return StoreFault::TooLarge;
    WriteFileAtomically(FilePath(root), bytes);
    cache.file = std::move(*onDisk);
    return StoreFault::None;
  } catch (const FileError& e) {
    return IsDiskFull(e) ? StoreFault::DiskFull : StoreFault::Unwritable;
  } catch (...) {
    return StoreFault::Unwritable;
  }
}

std::string DefaultRegistryFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/orvenda";
  const char* home = std::getenv("HOME");
#ifndef _WIN32
  if (home == nullptr || home[0] != '/') {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw != nullptr ? pw->pw_dir : nullptr;
  }
#endif
  // A relative folder would put the settings wherever the game was started from.
  if (home == nullptr || home[0] != '/') return {};
  return std::string(home) + "/.config/orvenda";
}

}  // namespace orv
