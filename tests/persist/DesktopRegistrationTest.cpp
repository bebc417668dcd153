/*
 * Checks how the program ties its saved game type to itself on a desktop. RegisterWithDesktop gets
 * its folders through DesktopDirs, so the tests point them into a TempDir and read back what was
 * written there. The build tree test also changes an environment variable, which the whole process
 * shares. On Windows only the MIME package comparison is compiled.
 */
#include "DesktopRegistration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "TempDir.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a missing file fails the comparison that
// follows instead of throwing.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

#ifndef _WIN32
TEST(DesktopRegistration, WritesTheUsersMimePackageAndDesktopEntry) {
  test::TempDir temp;
  const DesktopDirs dirs{temp.Path() + "/home", {temp.Path() + "/system"}};
  EXPECT_TRUE(RegisterWithDesktop("/opt/my games/orvenda", dirs));
  const fs::path home(dirs.dataHome);
  EXPECT_EQ(ReadAll(home / "mime/packages/org.orvenda.Orvenda.xml"), desktop::kMimePackage);
  const std::string entry = ReadAll(home / "applications/org.orvenda.Orvenda.desktop");
  EXPECT_NE(entry.find("Exec=\"/opt/my games/orvenda\" %f\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("MimeType=application/x-orvenda-saved-game;\n"), std::string::npos) << entry;
  // Only the association: no second launcher beside an installed one.
  EXPECT_NE(entry.find("NoDisplay=true\n"), std::string::npos) << entry;
}

// Read back, the string escapes come off first, then the quoting's; %% is one %.
TEST(DesktopRegistration, ThePathInExecSurvivesBothEscapesAndFieldCodes) {
  test::TempDir temp;
  const DesktopDirs dirs{temp.Path() + "/home", {temp.Path() + "/system"}};
  EXPECT_TRUE(RegisterWithDesktop("/opt/100% \"fun\"/$HOME/a\\b/orvenda", dirs));
  const std::string entry = ReadAll(fs::path(dirs.dataHome) / "applications/org.orvenda.Orvenda.desktop");
  // In a\b the quoting doubles the backslash and the string escape doubles both again, giving
  // four; a quote or dollar sign gets one backslash, which becomes two. The newline stands in an
  // ordinary literal because a raw one would keep \n as two characters.
  EXPECT_NE(entry.find(R"(Exec="/opt/100%% \\"fun\\"/\\$HOME/a\\\\b/orvenda" %f)" "\n"), std::string::npos) << entry;
}

TEST(DesktopRegistration, AProgramInABuildTreeRegistersOnlyWhenAsked) {
  test::TempDir temp;
  const fs::path build = fs::path(temp.Path()) / "build";
  fs::create_directories(build / "tests/ui");
  std::ofstream(build / "CMakeCache.txt") << "CMAKE_BUILD_TYPE:STRING=Debug\n";
  const char* old = std::getenv(kRegisterFromBuildVariable);
  // Copied because the pointer from getenv may go stale once the variable is changed below.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;

  ::unsetenv(kRegisterFromBuildVariable);
  EXPECT_TRUE(RunsFromBuildTree((build / "orvenda").string()));
  EXPECT_TRUE(RunsFromBuildTree((build / "tests/ui/ui_tests").string()));
  EXPECT_FALSE(RunsFromBuildTree(temp.Path() + "/usr/bin/orvenda"));
  EXPECT_FALSE(DesktopRegistrationWanted((build / "orvenda").string()));
  EXPECT_TRUE(DesktopRegistrationWanted(temp.Path() + "/usr/bin/orvenda"));
  ::setenv(kRegisterFromBuildVariable, "1", 1);
  EXPECT_TRUE(DesktopRegistrationWanted((build / "orvenda").string()));
  ::setenv(kRegisterFromBuildVariable, "0", 1);
  // Being set is not enough: 0 counts like unset.
  EXPECT_FALSE(DesktopRegistrationWanted((build / "orvenda").string()));

  if (saved) ::setenv(kRegisterFromBuildVariable, saved->c_str(), 1);
  else ::unsetenv(kRegisterFromBuildVariable);
}

TEST(DesktopRegistration, ASystemWideInstallMakesItWriteNothing) {
  test::TempDir temp;
  // The package lies in the second system folder, so looking at the first alone would not pass.
  const DesktopDirs dirs{temp.Path() + "/home", {temp.Path() + "/other", temp.Path() + "/system"}};
  fs::create_directories(temp.Path() + "/system/mime/packages");
  std::ofstream(temp.Path() + "/system/mime/packages/org.orvenda.Orvenda.xml") << desktop::kMimePackage;
  EXPECT_FALSE(RegisterWithDesktop("/usr/bin/orvenda", dirs));
  EXPECT_FALSE(fs::exists(dirs.dataHome));
}

TEST(DesktopRegistration, AFolderThatCannotBeWrittenIsSilent) {
  test::TempDir temp;
  std::ofstream(temp.Path() + "/file") << "not a folder";
  // A plain file as parent makes folder creation fail even for root, whom permissions would not
  // stop.
  const DesktopDirs dirs{temp.Path() + "/file/share", {}};
  EXPECT_FALSE(RegisterWithDesktop("/usr/bin/orvenda", dirs));
}
#endif

// The package written for a user is the one the install puts in place.
TEST(DesktopRegistration, MimePackageMatchesTheInstalledOne) {
  // Both sides are compared as bytes, so a changed line ending fails too.
  EXPECT_EQ(ReadAll(fs::path(ORV_SOURCE_DIR) / "packaging/org.orvenda.Orvenda.xml"), desktop::kMimePackage);
}

}  // namespace
}  // namespace orv
