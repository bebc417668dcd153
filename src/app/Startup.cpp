#include "Startup.h"

#include <QApplication>

#include "AboutWindow.h"
#include "DesktopRegistration.h"
#include "KeysWindow.h"
#include "MainWindow.h"
#include "RulesWindow.h"
#include "QtDialogs.h"
#include "Registry.h"
#include "KeptGames.h"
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
  const std::string keptGames = DefaultKeptGameFolder();
  m_mainWindow->Controller().SetKeptGameFolder(keptGames);
  // Built when first shown: the first frame needs none of them or their pictures.
  m_mainWindow->SetSecondaryWindows([this]() -> QDialog& { return Made(m_aboutWindow); },
                                    [this]() -> QDialog& { return Made(m_congratulations); },
                                    [this]() -> QDialog& { return Made(m_rulesWindow); });
  m_mainWindow->SetKeysWindow([this, keptGames]() -> QDialog& {
    if (!m_keysWindow) m_keysWindow = std::make_unique<ui::KeysWindow>(QString::fromStdString(keptGames));
    return *m_keysWindow;
  });
  m_mainWindow->StartUp(workingDir, args);
  // A desktop session that ends keeps the game as a confirmed close does.
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, m_mainWindow.get(),
                   [this] { m_mainWindow->Controller().KeepGameNow(); });
}

// The main window goes first, while the windows it refers to still exist.
Startup::~Startup() { m_mainWindow.reset(); }

void Startup::Show() { m_mainWindow->show(); }

}  // namespace orv::app
