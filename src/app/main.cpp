#include <QApplication>
#include <QDir>

#include "AboutUnit.h"
#include "Assets.h"
#include "GameUnit.h"
#include "HelpUnit.h"
#include "QtDialogs.h"
#include "Registry.h"
#include "UiConvert.h"
#include "WinUnit.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  orv::ui::RegisterFontSubstitutes();
  QApplication::setApplicationName(orv::ui::kAppTitle);
  QApplication::setWindowIcon(orv::assets::windowIcon());

  const auto registry = orv::OpenSystemRegistry();
  orv::ui::QtDialogs dialogs;
  orv::ui::TGameBox gameBox(dialogs, registry.get());
  gameBox.FormCreate(QDir::currentPath(), QApplication::arguments().mid(1));
  orv::ui::TAboutBox aboutBox;
  orv::ui::TWinBox winBox;
  orv::ui::THelpBox helpBox;
  gameBox.SetSecondaryWindows(&aboutBox, &winBox, &helpBox);

  gameBox.show();
  return app.exec();
}
