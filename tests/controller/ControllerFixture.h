#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BoardLayout.h"
#include "Cp1251.h"
#include "GameController.h"
#include "Registry.h"
#include "TextWindow.h"

namespace orv::test {

// Puts every registry access into the window's own output, so the order of reads,
// writes and boxes shows in one place.
class LoggedRegistry : public IRegistry {
public:
  LoggedRegistry(IRegistry& inner, std::ostream& log) : m_inner(inner), m_log(log) {}
  std::string ReadRegValue(RegRoot root, const std::string& keyPath, const std::string& name) override {
    m_log << "read " << Where(root, keyPath, name) << '\n';
    return m_inner.ReadRegValue(root, keyPath, name);
  }
  void WriteRegValue(RegRoot root, const std::string& keyPath, const std::string& name,
                     const std::string& text) override {
    m_log << "write " << Where(root, keyPath, name) << '=' << Cp1251ToUtf8(text) << '\n';
    m_inner.WriteRegValue(root, keyPath, name, text);
  }
  StoreFault Flush() override {
    const StoreFault fault = m_inner.Flush();
    m_log << "flush " << (fault == StoreFault::None ? "stored" : "failed") << '\n';
    return fault;
  }
  std::string Location(RegRoot root, const std::string& keyPath) const override {
    return m_inner.Location(root, keyPath);
  }
  std::vector<std::string> TakeSetAside() override { return m_inner.TakeSetAside(); }
  // Statistics and options update their own keys: the log keeps to the panel's settings.
  StoreFault Update(RegRoot root, const std::string& keyPath, const std::vector<std::string>& names,
                    const std::function<void(Values&)>& change) override {
    return m_inner.Update(root, keyPath, names, change);
  }

private:
  static std::string Where(RegRoot root, const std::string& keyPath, const std::string& name) {
    return std::string(RootName(root)) + "\\" + keyPath + " " + (name.empty() ? "@" : "\"" + name + "\"");
  }
  IRegistry& m_inner;
  std::ostream& m_log;
};

// The text window that also remembers the name each open dialog started from.
class DialogWindow : public TextWindow {
public:
  using TextWindow::TextWindow;
  std::optional<std::string> RunOpenDialog(const FileDialogSpec& dialog) override {
    openDialogNames.push_back(dialog.fileName);
    return TextWindow::RunOpenDialog(dialog);
  }
  std::vector<std::string> openDialogNames;
};

// The controller over the text window. Made without a settings store it starts at
// once, as orvenda-cli does; over a store it waits for Start(), and every access
// to the store shows in the window's output.
struct Harness {
  Harness() : Harness(nullptr) { controller.StartUp("", {}); }
  explicit Harness(IRegistry* store) : logged(store ? std::make_unique<LoggedRegistry>(*store, out) : nullptr) {
    window.Attach(controller);
    controller.SetDesktopRegistration([this] {
      ++desktopRegistrations;
      out << "desktop\n";
    });
  }

  // Start-up as the window runs it: an escaping error goes to the error box.
  bool Start(const std::string& workingDir = "/home/player", const std::vector<std::string>& args = {}) {
    return controller.Guard([&] { controller.StartUp(workingDir, args); });
  }

  orv::Game& Game() { return controller.Game(); }
  GameState& State() { return controller.Game().State(); }
  GameClock& Clock() { return controller.Game().Clock(); }
  orv::Session& Session() { return controller.Session(); }

  // Lines the window printed since the last call.
  std::string Printed() {
    std::string text = out.str();
    out.str("");
    return text;
  }

  void NewGameAnswered(bool yes) {
    window.AnswerConfirm(yes);
    controller.OnNewGameClicked();
  }

  // Lays a one-pair board and removes the pair: the last numbers in play.
  void Win() {
    Lay(Game(), {"X X X X 5 5 X X X"});
    controller.OnCellSelected(4, 0);
    controller.OnCellSelected(5, 0);
  }

  // Runs the automatic zoom's timer until it stops; the positions after each tick.
  std::vector<int> DriveAutoZoom(int maxTicks = 1000) {
    std::vector<int> positions;
    while (window.AutoZoomRunning() && static_cast<int>(positions.size()) < maxTicks) {
      controller.OnAutoZoomTick();
      positions.push_back(window.ZoomPosition());
    }
    return positions;
  }

  std::ostringstream out;
  std::unique_ptr<LoggedRegistry> logged;
  DialogWindow window{out};
  GameController controller{window, logged.get()};
  int desktopRegistrations = 0;
};

class ControllerTest : public ::testing::Test, protected Harness {};

// The words of each refusal of the removal symbol's box that name its reason; the
// whole texts are pinned once, by orvenda-cli's symbols script.
namespace symbol_refusal {
inline constexpr const char* kDigit = "не должен быть числом от 1 до 9";
inline constexpr const char* kBlank = "не должен быть пробелом или пустотой";
inline constexpr const char* kMarker = "служит разметкой в файле сохранения";
inline constexpr const char* kCodePage = "нельзя записать в файл сохранения";
}  // namespace symbol_refusal

// `printed` is one information box whose text holds `words`.
inline ::testing::AssertionResult IsOneInfoBox(const std::string& printed, const std::string& words) {
  const bool one = printed.starts_with("info: ") && printed.find('\n') == printed.size() - 1;
  if (one && printed.find(words) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not one box telling \"" << words << "\": " << printed;
}

}  // namespace orv::test
