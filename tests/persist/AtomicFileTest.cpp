/*
 * Runs WriteFileAtomically and ReadFileBytes against real files in temporary folders. Tests
 * compare file contents and often the folder's listing too, so a temporary file left behind fails
 * them just as wrong bytes do. Failures are compared by message text, which MessageOf takes from
 * the FileError. Links, owners, permissions, size limits and errno values are tested only outside
 * Windows.
 */
#include "AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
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

// An action that does not fail yields a text that matches no expected message, so a missing error
// fails the comparison. An exception of another type passes through and fails the test by itself.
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
  // Because 7 and 256 share no factor, the low byte of i * 7 runs through all 256 values, zero and
  // line ends included. Any text translation or stop at a zero byte would change the result.
  for (int i = 0; i < 300000; ++i) bytes.push_back(static_cast<char>(i * 7));

  WriteFileAtomically(path, bytes);
  EXPECT_EQ(ReadFileBytes(path).View(), bytes);
  // The new contents are far shorter than the old, so any tail of the 300000 bytes would show. The
  // empty write after it must leave a file of length zero, not remove the file.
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
  // A path made from a char8_t string is taken as UTF-8 by the standard library, which gives a
  // check of the name on disk that does not depend on the code being tested.
  const auto onDisk = std::filesystem::path(std::u8string(u8"Моя_игра.Orv"));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir.Path()) / onDisk));
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

#ifndef _WIN32
// Replacing a file by a new one would normally give it the writer's owner and default mode, so
// both have to be carried over from the old file.
TEST(AtomicFile, ReplacedFileKeepsItsPermissionsAndOwner) {
  TempDir dir;
  const std::string path = dir / "game.Orv";
  WriteTestFile(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // Only root may give a file away; anyone else keeps their own.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
  }
  // The second round replaces the file that the first one wrote, so mode and owner must survive
  // two replacements, one with each kind of temporary file.
  for (const TempKind kind : {TempKind::Unnamed, TempKind::Named}) {
    WriteFileAtomically(path, "new", kind);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission bits with set-user, set-group and
    // sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_uid, root ? 12345u : ::geteuid());
    // The group is known only when the test has set it; otherwise it can depend on the system and
    // the folder.
    if (root) {
      EXPECT_EQ(st.st_gid, 23456u);
    }
  }
}

// lstat looks at the link itself, where stat would follow it and describe the target.
bool IsLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A save through a link lands in the file the link names, as editors save; the
// links stay and nothing is left in either folder.
TEST(AtomicFile, SavesThroughSymbolicLinksToTheirTarget) {
  TempDir dir;
  ASSERT_TRUE(std::filesystem::create_directory(dir / "games"));
  const std::string real = dir / "games/real.Orv";
  WriteTestFile(real, "old");
  ASSERT_EQ(::chmod(real.c_str(), 0604), 0);
  // A relative target is resolved from the folder that holds the link, not from the current
  // directory. The link named absolute points to this one, so a save through it has two links to
  // follow.
  ASSERT_EQ(::symlink("games/real.Orv", (dir / "relative").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "relative").c_str(), (dir / "absolute").c_str()), 0);
  // The target does not exist yet, so a save through this link has to create made.Orv and leave
  // the link in place.
  ASSERT_EQ(::symlink("made.Orv", (dir / "dangling").c_str()), 0);
  ASSERT_EQ(::symlink("loop2", (dir / "loop1").c_str()), 0);
  ASSERT_EQ(::symlink("loop1", (dir / "loop2").c_str()), 0);

  WriteFileAtomically(dir / "absolute", "new");
  EXPECT_EQ(ReadTestFile(real), "new");
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_TRUE(IsLink(dir / "absolute"));
  EXPECT_TRUE(IsLink(dir / "relative"));

  WriteFileAtomically(dir / "dangling", "made");
  EXPECT_EQ(ReadTestFile(dir / "made.Orv"), "made");
  EXPECT_TRUE(IsLink(dir / "dangling"));

  // Two links that name each other never reach a file, so the save must give up with an error.
  EXPECT_EQ(MessageOf([&] { WriteFileAtomically(dir / "loop1", "new"); }), "Invalid filename");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"absolute", "dangling", "games", "loop1", "loop2", "made.Orv",
                                                   "relative"}));
  // The target's folder is checked as well as the links' folder, since a temporary file could be
  // left in either.
  EXPECT_EQ(TempDir::NamesIn(dir / "games"), std::vector<std::string>{"real.Orv"});
}
#endif

// A save removes what killed saves left in its folder: files of exactly our
// pattern whose process is gone or that nothing has written to for long. Anything
// else, a running save's file among them, stays.
TEST(AtomicFile, SaveRemovesStaleTemporaryFiles) {
  TempDir dir;
#ifdef _WIN32
  const std::string self = std::to_string(GetCurrentProcessId());
#else
  const std::string self = std::to_string(::getpid());
#endif
  const std::string gone = "2147483646";  // beyond any process id
  // The first name belongs to a process that does not exist and goes although it was just written.
  // The second carries this process's own id and goes only because its time is set back below.
  const std::vector<std::string> stale = {".orvenda-" + gone + "-0.tmp", ".orvenda-" + self + "-901.tmp"};
  // The first name is a fresh file of this running process. The others each miss the pattern in
  // one place: a counter that is no number, no leading dot, an extra ending, no process id, and a
  // trailing tilde.
  const std::vector<std::string> kept = {".orvenda-" + self + "-900.tmp", ".orvenda-" + gone + "-x.tmp",
                                         "orvenda-" + gone + "-0.tmp", ".orvenda-" + gone + "-0.tmp.Orv",
                                         ".orvenda--0.tmp", ".orvenda-" + gone + "-2.tmp~"};
  for (const auto& name : stale) WriteTestFile(dir / name, "left behind");
  for (const auto& name : kept) WriteTestFile(dir / name, "not stale");
  // A folder stays even though its name fits the pattern and its process id is gone.
  ASSERT_TRUE(std::filesystem::create_directory(dir / (".orvenda-" + gone + "-1.tmp")));
  // Two hours without a write is long enough to count as stale, even for a process that still
  // runs.
  std::filesystem::last_write_time(dir / stale[1], std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));

  WriteFileAtomically(dir / "game.Orv", "new");

  std::vector<std::string> expected = kept;
  expected.push_back(".orvenda-" + gone + "-1.tmp");
  expected.push_back("game.Orv");
  // Names are compared as an ordered list, so the expected ones are sorted first.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.Names(), expected);
}

TEST(AtomicFile, FailedWritesLeaveNoTraceAndTheOldFileIntact) {
  TempDir dir;
  WriteTestFile(dir / "file", "old");
  ASSERT_TRUE(std::filesystem::create_directory(dir / "folder"));
  // The file inside would be lost if the save replaced or emptied the folder of that name.
  WriteTestFile(dir / "folder/inside", "kept");

  struct Case {
    std::string path, message;
  };
  // A missing parent folder, a file used as a folder and an empty path all count as a bad name,
  // while a folder in the place of the file counts as denied access.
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
// must not touch the file it was to replace. The test program ignores SIGXFSZ as
// the game's programs do (TestMain.cpp); otherwise the signal would end it here.
TEST(AtomicFile, WriteFailingMidwayKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir / "game.Orv";
  WriteTestFile(path, "old contents");

  rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Only the soft limit is lowered. The hard limit stays, so a process without privileges can
  // raise the soft one again.
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // Messages are collected first and checked after the limit is restored, so that it does not
  // affect the checks or later tests. The first holds the result for Unnamed, the second for
  // Named. The 100000 bytes pass the 4096 limit part way through the write.
  std::string messages[2];
  for (const TempKind kind : {TempKind::Unnamed, TempKind::Named})
    messages[kind == TempKind::Named] = MessageOf([&] { WriteFileAtomically(path, std::string(100000, 'x'), kind); });
  ::setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_EQ(messages[0], "Disk full");
  EXPECT_EQ(messages[1], "Disk full");
  EXPECT_EQ(ReadTestFile(path), "old contents");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"game.Orv"});
}
#endif

// The same missing file gives two texts: "File not found" when its folder exists and "Invalid
// filename" when the folder is missing too.
TEST(AtomicFile, ReadErrorsCarryTheRuntimeTexts) {
  TempDir dir;
  WriteTestFile(dir / "file", "x");
  EXPECT_EQ(MessageOf([&] { ReadFileBytes(dir / "nothing.Orv"); }), "File not found");
  EXPECT_EQ(MessageOf([&] { ReadFileBytes(dir / "missing/game.Orv"); }), "Invalid filename");
  EXPECT_EQ(MessageOf([&] { ReadFileBytes(dir / "file/game.Orv"); }), "Invalid filename");
  EXPECT_EQ(MessageOf([&] { ReadFileBytes(dir.Path()); }), "File access denied");
}

// What the reader refuses it refuses before reading: a pipe or a device could block
// or never end, and a file larger than the caller takes would cost its size.
TEST(AtomicFile, ReadsOnlyRegularFilesWithinTheLimit) {
  TempDir dir;
  WriteTestFile(dir / "ten", "0123456789");
  // Turns a refusal into a marker text so that one comparison covers both contents and refusals.
  // Errors of other types are not caught and fail the test.
  const auto outcome = [](const std::string& path, std::size_t maxBytes) -> std::string {
    try {
      return std::string(ReadFileBytes(path, maxBytes).View());
    } catch (const FileRefused& e) {
      return e.Why() == FileRefused::Reason::TooLarge ? "<too large>" : "<not regular>";
    }
  };
  // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9.
  EXPECT_EQ(outcome(dir / "ten", 10), "0123456789");
  EXPECT_EQ(outcome(dir / "ten", 9), "<too large>");
#ifdef _WIN32
  EXPECT_EQ(outcome("NUL", 100), "<not regular>");
#else
  // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang the
  // test.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(outcome(dir / "fifo", 100), "<not regular>");
  EXPECT_EQ(outcome("/dev/zero", 100), "<not regular>");
#endif
}

#ifndef _WIN32
TEST(AtomicFile, PermissionsRefuseReadingAndWriting) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempDir dir;
  const std::string locked = dir / "locked.Orv";
  WriteTestFile(locked, "secret");
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  EXPECT_EQ(MessageOf([&] { ReadFileBytes(locked); }), "File access denied");
  // Renaming over a file needs rights on its folder, not on the file, so the system alone would
  // let this replacement through. The writer has to respect the locked file's own mode.
  EXPECT_EQ(MessageOf([&] { WriteFileAtomically(locked, "new"); }), "File access denied");

  const std::string folder = dir / "readonly";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  WriteTestFile(folder + "/game.Orv", "old");
  // The file itself stays writable, but without write permission on the folder no entry can be
  // added or replaced there. The mode is set back before the end so that the contents can be
  // removed again.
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
  // ENOENT alone does not decide the text: the path is looked at too, and a missing parent folder
  // turns it into "Invalid filename". EIO has no text of its own and falls back to the number.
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
    // Several errno values share one text, so the original code has to stay readable from the
    // error.
    EXPECT_EQ(e.ErrorCode(), c.err);
  }
}
#endif

}  // namespace
}  // namespace orv
