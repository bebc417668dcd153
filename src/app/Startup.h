#pragma once

#include <QStringList>
#include <memory>

class QDialog;

namespace orv {
class IRegistry;
}

namespace orv::ui {
class QtDialogs;
class AboutWindow;
class KeysWindow;
class MainWindow;
class RulesWindow;
class CongratulationsWindow;
}  // namespace orv::ui

namespace orv::app {

// The program's windows: the main window (whose creation handler runs at once),
// and the about, congratulations and rules windows, each made when first shown.
class Startup {
public:
  Startup(const QString& workingDir, const QStringList& args);
  ~Startup();

  ui::MainWindow& MainWindow() { return *m_mainWindow; }
  // Shows the main window, maximised or normal as its creation left it.
  void Show();

private:
  template <class Window>
  static QDialog& Made(std::unique_ptr<Window>& window) {
    if (!window) window = std::make_unique<Window>();
    return *window;
  }

  std::unique_ptr<IRegistry> m_registry;
  std::unique_ptr<ui::QtDialogs> m_dialogs;
  std::unique_ptr<ui::MainWindow> m_mainWindow;
  std::unique_ptr<ui::AboutWindow> m_aboutWindow;
  std::unique_ptr<ui::CongratulationsWindow> m_congratulations;
  std::unique_ptr<ui::RulesWindow> m_rulesWindow;
  std::unique_ptr<ui::KeysWindow> m_keysWindow;
};

// Application-wide set-up before any window: title, icon, font stand-ins.
void SetUpApplication();

}  // namespace orv::app
