/*
 * Drives the dark theme's menu item through the controller and looks at the theme the window shows
 * and the flag left in the settings store. One test starts three controllers in turn over a single
 * store; the other uses a store whose flush fails.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "FileRegistry.h"
#include "TempDir.h"

namespace orv::test {
namespace {

// A store that takes nothing: the settings' first write fails, and so does every option.
class UnwritableStore : public IRegistry {
public:
  std::string ReadRegValue(RegRoot, const std::string&, const std::string&) override { return {}; }
  void WriteRegValue(RegRoot, const std::string&, const std::string&, const std::string&) override {}
  StoreFault Flush() override { return StoreFault::Unwritable; }
  // The message about the failed save quotes this text as the place.
  std::string Location(RegRoot, const std::string&) const override { return "/read-only/orvenda"; }
};

TEST(DarkTheme, OffAtFirstAndKeptForTheNextStartOnceChosen) {
  const TempDir dir;
  FileRegistry store(dir.Path());
  // Each start builds a new Harness over the same store, so the theme can pass from one to the
  // next only through what the store holds.
  const auto started = [&] {
    auto harness = std::make_unique<Harness>(&store);
    EXPECT_TRUE(harness->Start());
    return harness;
  };
  auto first = started();
  EXPECT_EQ(first->window.ThemeShown(), Theme::Design);
  first->controller.ControlChanged(Control::DarkThemeItem);
  EXPECT_EQ(first->window.ThemeShown(), Theme::Dark);
  EXPECT_EQ(store.ReadRegValue(RegRoot::CurrentUser, Preferences::kKey, "DarkTheme"), "+") << "stored at once";

  auto second = started();
  EXPECT_EQ(second->window.ThemeShown(), Theme::Dark);
  second->controller.ControlChanged(Control::DarkThemeItem);
  EXPECT_EQ(second->window.ThemeShown(), Theme::Design);
  EXPECT_EQ(store.ReadRegValue(RegRoot::CurrentUser, Preferences::kKey, "DarkTheme"), "-");

  // Neither of the flags + and - that the controller writes, so it is put in the store directly.
  store.WriteRegValue(RegRoot::CurrentUser, Preferences::kKey, "DarkTheme", "да");
  ASSERT_EQ(store.Flush(), StoreFault::None);
  EXPECT_EQ(started()->window.ThemeShown(), Theme::Design) << "a value that is no flag reads as off";
}

TEST(DarkTheme, ChangesForThisRunWhenTheStoreFailsAndSaysItWillNotLast) {
  UnwritableStore store;
  Harness harness(&store);
  harness.Start();
  // Drops the registry accesses logged during start-up. LoggedRegistry passes Update on without
  // logging it, so the text compared below is the message alone.
  harness.Printed();
  harness.controller.ControlChanged(Control::DarkThemeItem);
  EXPECT_EQ(harness.window.ThemeShown(), Theme::Dark);
  EXPECT_EQ(harness.Printed(),
            "info: Выбор темы не удалось сохранить (/read-only/orvenda): он действует до закрытия игры.\n");
}

}  // namespace
}  // namespace orv::test
