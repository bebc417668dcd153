#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#include "Translations.h"

// A small high-density desktop: every length doubled on the offscreen screen
// (800 x 600 pixels, so 400 x 300 for the window), and DejaVu Sans standing in
// for the design's fonts, as on a system without Liberation Sans.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"));
  orv::ui::InstallQtTranslations();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
