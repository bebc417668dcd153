#include <gtest/gtest.h>

#include <QApplication>

#include "Translations.h"
#include "UiConvert.h"

int main(int argc, char** argv) {
  // Test discovery runs this too, without the test's environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  orv::ui::RegisterFontSubstitutes();
  // The standard dialogs and buttons speak Russian, as in the program.
  orv::ui::InstallQtTranslations();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
