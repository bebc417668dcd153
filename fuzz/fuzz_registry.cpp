// FileRegistry over a fuzzed store file: reads never fail loudly, a written value
// reads back after the flush, and the rewrite keeps every other value the file held.
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "FileRegistry.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// tmpfs when there is one: every write syncs, which a disk makes slow. libFuzzer
// ends without running exit handlers, so each run clears what dead runs left.
const std::string& Folder() {
  static const std::string folder = [] {
    const std::filesystem::path base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    const std::string prefix = "orv-fuzz-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) != 0) continue;
      const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
      if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        std::filesystem::remove_all(entry.path(), ec);
    }
    const std::filesystem::path mine = base / (prefix + std::to_string(::getpid()));
    std::filesystem::create_directories(mine, ec);
    if (ec) std::abort();
    return mine.string();
  }();
  return folder;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

}  // namespace

// The input: the store file, then after a last 0x00 byte the write "name\x01text".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.rfind('\0');
  const std::string_view file = split == std::string_view::npos ? input : input.substr(0, split);
  const std::string_view op = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  const std::size_t sep = op.find('\x01');
  const std::string name(op.substr(0, sep));
  const std::string text(sep == std::string_view::npos ? std::string_view() : op.substr(sep + 1));

  orv::FileRegistry reg(Folder());
  const std::string path = reg.FilePath(orv::RegRoot::CurrentUser);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);

  const std::string key = "SOFTWARE\\Orvenda";
  const std::string versionBefore = reg.ReadRegValue(orv::RegRoot::CurrentUser, key, "Version");
  const std::string rootBefore = reg.ReadRegValue(orv::RegRoot::CurrentUser, "", "");
  reg.ReadRegValue(orv::RegRoot::CurrentUser, key, name);

  reg.WriteRegValue(orv::RegRoot::CurrentUser, key, name, text);
  Check(reg.Flush() == orv::StoreFault::None);
  const std::string plainName(name.c_str());  // names end at a zero byte
  // What this copy holds and what the next start reads from the file agree.
  orv::FileRegistry next(Folder());
  for (orv::FileRegistry* r : {&reg, &next}) {
    if (text.size() < 256) Check(r->ReadRegValue(orv::RegRoot::CurrentUser, key, name) == text);
    if (Lower(plainName) != "version")
      Check(r->ReadRegValue(orv::RegRoot::CurrentUser, key, "Version") == versionBefore);
    Check(r->ReadRegValue(orv::RegRoot::CurrentUser, "", "") == rootBefore);
  }
  return 0;
}
