#include "Startup.h"

#include <QApplication>

#include "AboutUnit.h"
#include "DesktopRegistration.h"
#include "GameUnit.h"
#include "HelpUnit.h"
#include "QtDialogs.h"
#include "Registry.h"
#include "UiConvert.h"
#include "WinUnit.h"

namespace orv::app {

void SetUpApplication() {
  ui::RegisterFontSubstitutes();
  QApplication::setApplicationName(ui::kAppTitle);
  QApplication::setWindowIcon(ui::WindowIcon());
}

Startup::Startup(const QString& workingDir, const QStringList& args)
    : m_registry(OpenSystemRegistry()), m_dialogs(std::make_unique<ui::QtDialogs>()) {
  m_gameBox = std::make_unique<ui::TGameBox>(*m_dialogs, m_registry.get());
  m_gameBox->Controller().SetDesktopRegistration(
      [] { RegisterWithDesktop(RunningProgramPath(), DesktopDirsFromEnvironment()); });
  m_gameBox->FormCreate(workingDir, args);
  m_aboutBox = std::make_unique<ui::TAboutBox>();
  m_winBox = std::make_unique<ui::TWinBox>();
  m_helpBox = std::make_unique<ui::THelpBox>();
  m_gameBox->SetSecondaryWindows(m_aboutBox.get(), m_winBox.get(), m_helpBox.get());
}

// The main window goes first, while the windows it refers to still exist.
Startup::~Startup() { m_gameBox.reset(); }

void Startup::Show() { m_gameBox->show(); }

}  // namespace orv::app
