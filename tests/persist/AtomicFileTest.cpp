#include "AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "FileError.h"
#include "TempDir.h"

namespace orv {
namespace {

using test::ReadTestFile;
using test::TempDir;
using test::WriteTestFile;

std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FileError& e) {
    return e.what();
  }
  return "<no error>";
}

TEST(AtomicFile, WritesAndReplacesWholeFiles) {
  TempDir dir;
  const std::string path = dir / "game.Orv";
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes.push_back(static_cast<char>(i * 7));

  WriteFileAtomically(path, bytes);
  EXPECT_EQ(ReadFileBytes(path).View(), bytes);
  WriteFileAtomically(path, "short");
  EXPECT_EQ(ReadFileBytes(path).View(), "short");
  WriteFileAtomically(path, "");
  EXPECT_EQ(ReadFileBytes(path).View(), "");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"game.Orv"});
}

// Paths are UTF-8 on both systems; Windows must not read them in its ANSI code page.
TEST(AtomicFile, CyrillicNamesAreUtf8) {
  TempDir dir;
  const std::string name = "Моя_игра.Orv";
  WriteFileAtomically(dir / name, "game");
  EXPECT_EQ(ReadFileBytes(dir / name).View(), "game");
  const auto onDisk = std::filesystem::path(std::u8string(u8"Моя_игра.Orv"));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir.Path()) / onDisk));
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

#ifndef _WIN32
TEST(AtomicFile, ReplacedFileKeepsItsPermissions) {
  TempDir dir;
  const std::string path = dir / "game.Orv";
  WriteTestFile(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  WriteFileAtomically(path, "new");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}
#endif

TEST(AtomicFile, FailedWritesLeaveNoTraceAndTheOldFileIntact) {
  TempDir dir;
  WriteTestFile(dir / "file", "old");
  ASSERT_TRUE(std::filesystem::create_directory(dir / "folder"));
  WriteTestFile(dir / "folder/inside", "kept");

  struct Case {
    std::string path, message;
  };
  const Case cases[] = {
      {dir / "missing/game.Orv", "Invalid filename"},
      {dir / "file/game.Orv", "Invalid filename"},
      {dir / "folder", "File access denied"},
      {"", "Invalid filename"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(MessageOf([&] { WriteFileAtomically(c.path, "new"); }), c.message);
  }
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"file", "folder"}));
  EXPECT_EQ(ReadTestFile(dir / "file"), "old");
  EXPECT_EQ(ReadTestFile(dir / "folder/inside"), "kept");
}

#ifndef _WIN32
// A write that fails half way (here at the file-size limit, which binds root too)
// must not touch the file it was to replace.
TEST(AtomicFile, WriteFailingMidwayKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir / "game.Orv";
  WriteTestFile(path, "old contents");

  rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string message = MessageOf([&] { WriteFileAtomically(path, std::string(100000, 'x')); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(message, "I/O error " + std::to_string(EFBIG));
  EXPECT_EQ(ReadTestFile(path), "old contents");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"game.Orv"});
}
#endif

TEST(AtomicFile, ReadErrorsCarryTheRuntimeTexts) {
  TempDir dir;
  WriteTestFile(dir / "file", "x");
  EXPECT_EQ(MessageOf([&] { ReadFileBytes(dir / "nothing.Orv"); }), "File not found");
  EXPECT_EQ(MessageOf([&] { ReadFileBytes(dir / "missing/game.Orv"); }), "Invalid filename");
  EXPECT_EQ(MessageOf([&] { ReadFileBytes(dir / "file/game.Orv"); }), "Invalid filename");
  EXPECT_EQ(MessageOf([&] { ReadFileBytes(dir.Path()); }), "File access denied");
}

#ifndef _WIN32
TEST(AtomicFile, PermissionsRefuseReadingAndWriting) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempDir dir;
  const std::string locked = dir / "locked.Orv";
  WriteTestFile(locked, "secret");
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  EXPECT_EQ(MessageOf([&] { ReadFileBytes(locked); }), "File access denied");
  EXPECT_EQ(MessageOf([&] { WriteFileAtomically(locked, "new"); }), "File access denied");

  const std::string folder = dir / "readonly";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  WriteTestFile(folder + "/game.Orv", "old");
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  EXPECT_EQ(MessageOf([&] { WriteFileAtomically(folder + "/game.Orv", "new"); }), "File access denied");
  EXPECT_EQ(ReadTestFile(folder + "/game.Orv"), "old");
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(test::TempDir::NamesIn(folder), std::vector<std::string>{"game.Orv"});
}

TEST(FileErrors, MapsErrnoToTheRuntimeTexts) {
  TempDir dir;
  struct Case {
    int err;
    std::string path, message;
  };
  const Case cases[] = {
      {ENOENT, dir / "x", "File not found"},       {ENOENT, dir / "no/x", "Invalid filename"},
      {ENOTDIR, dir / "x", "Invalid filename"},    {EACCES, "x", "File access denied"},
      {EPERM, "x", "File access denied"},          {EROFS, "x", "File access denied"},
      {EISDIR, "x", "File access denied"},         {ENOSPC, "x", "Disk full"},
      {EDQUOT, "x", "Disk full"},                  {EIO, "x", "I/O error " + std::to_string(EIO)},
  };
  for (const auto& c : cases) {
    const FileError e = InOutErrorFromErrno(c.err, c.path);
    EXPECT_EQ(std::string(e.what()), c.message) << c.err;
    EXPECT_EQ(e.ErrorCode(), c.err);
  }
}
#endif

}  // namespace
}  // namespace orv
