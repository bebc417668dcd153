#pragma once

#include <QStringList>
#include <memory>

namespace orv {
class IRegistry;
}

namespace orv::ui {
class QtDialogs;
class TAboutBox;
class TGameBox;
class THelpBox;
class TWinBox;
}  // namespace orv::ui

namespace orv::app {

// The program's windows, created in their fixed order: the main window (whose
// creation handler runs at once), then the about, congratulations and rules windows.
class Startup {
public:
  Startup(const QString& workingDir, const QStringList& args);
  ~Startup();

  ui::TGameBox& GameBox() { return *m_gameBox; }
  // Shows the main window, maximised or normal as its creation left it.
  void Show();

private:
  std::unique_ptr<IRegistry> m_registry;
  std::unique_ptr<ui::QtDialogs> m_dialogs;
  std::unique_ptr<ui::TGameBox> m_gameBox;
  std::unique_ptr<ui::TAboutBox> m_aboutBox;
  std::unique_ptr<ui::TWinBox> m_winBox;
  std::unique_ptr<ui::THelpBox> m_helpBox;
};

// Application-wide set-up before any window: title, icon, font stand-ins.
void SetUpApplication();

}  // namespace orv::app
