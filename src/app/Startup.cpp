#include "Startup.h"

#include <QApplication>

#include "AboutWindow.h"
#include "DesktopRegistration.h"
#include "MainWindow.h"
#include "RulesWindow.h"
#include "QtDialogs.h"
#include "Registry.h"
#include "Translations.h"
#include "UiConvert.h"
#include "CongratulationsWindow.h"

namespace orv::app {

void SetUpApplication() {
  ui::RegisterFontSubstitutes();
  ui::InstallQtTranslations();
  QApplication::setApplicationName(ui::kAppTitle);
  QApplication::setWindowIcon(ui::WindowIcon());
}

Startup::Startup(const QString& workingDir, const QStringList& args)
    : m_registry(OpenSystemRegistry()), m_dialogs(std::make_unique<ui::QtDialogs>()) {
  m_mainWindow = std::make_unique<ui::MainWindow>(*m_dialogs, m_registry.get());
  m_mainWindow->Controller().SetDesktopRegistration(
      [] {
        const std::string program = RunningProgramPath();
        if (DesktopRegistrationWanted(program)) RegisterWithDesktop(program, DesktopDirsFromEnvironment());
      });
  m_mainWindow->StartUp(workingDir, args);
  m_aboutWindow = std::make_unique<ui::AboutWindow>();
  m_congratulations = std::make_unique<ui::CongratulationsWindow>();
  m_rulesWindow = std::make_unique<ui::RulesWindow>();
  m_mainWindow->SetSecondaryWindows(m_aboutWindow.get(), m_congratulations.get(), m_rulesWindow.get());
}

// The main window goes first, while the windows it refers to still exist.
Startup::~Startup() { m_mainWindow.reset(); }

void Startup::Show() { m_mainWindow->show(); }

}  // namespace orv::app
