// The program's own start-up (Startup, real message boxes) with its settings store,
// file-type registration and desktop side kept in temporary folders.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>
#include <string>

#include "FileRegistry.h"
#include "MainWindow.h"
#include "Startup.h"
#include "BoardView.h"

namespace {

constexpr const char* kKey = "SOFTWARE\\Orvenda";

// Points the settings store and the desktop's data folders at a temporary folder
// for one test, so no test touches the user's own.
class ScopedXdg {
public:
  ScopedXdg() {
    EXPECT_TRUE(m_root.isValid());
    Set("XDG_CONFIG_HOME", Path("config"));
    Set("XDG_DATA_HOME", Path("data"));
    Set("XDG_DATA_DIRS", Path("system"));
    // The tests run from the build tree, where the desktop side waits to be asked.
    Set("ORVENDA_REGISTER_DESKTOP", QStringLiteral("1"));
  }
  ~ScopedXdg() {
    for (const auto& [name, value] : m_saved) {
      if (value) qputenv(name, *value);
      else qunsetenv(name);
    }
  }
  ScopedXdg(const ScopedXdg&) = delete;
  ScopedXdg& operator=(const ScopedXdg&) = delete;

  QString Path(const char* sub) const { return m_root.filePath(QLatin1String(sub)); }
  std::string Store() const { return Path("config").toStdString() + "/orvenda"; }

private:
  void Set(const char* name, const QString& value) {
    m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    qputenv(name, value.toLocal8Bit());
  }
  QTemporaryDir m_root;
  std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

// Answers every message box the program opens with Escape (No to a question) and
// keeps its text.
class BoxAnswerer {
public:
  BoxAnswerer() {
    QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      texts << box->text();
      QTest::keyClick(box, Qt::Key_Escape);
    });
    m_poll.start(5);
  }
  QStringList texts;

private:
  QTimer m_poll;
};

std::string Stored(const std::string& folder, const char* name) {
  return orv::FileRegistry(folder).ReadRegValue(orv::RegRoot::CurrentUser, kKey, name);
}

TEST(SettingsStartup, FirstStartRegistersAndWritesTheStore) {
  ScopedXdg xdg;
  QTemporaryDir workDir;
  BoxAnswerer boxes;
  int zoom = 0;
  {
    orv::app::Startup windows(workDir.path(), {});
    windows.Show();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Расширение *.Orv зарегестрировано в реестре Windows.")});
    EXPECT_TRUE(windows.MainWindow().WindowStateNormal());
    // The automatic zoom ticks while the registration's box is open, so the zoom
    // stored is the one the track bar reached by then; nothing moves it afterwards.
    zoom = windows.MainWindow().ZoomPosition();
  }
  EXPECT_EQ(Stored(xdg.Store(), "Version"), "1.0");
  EXPECT_EQ(Stored(xdg.Store(), "Magnify"), std::to_string(zoom));
  EXPECT_EQ(Stored(xdg.Store(), "Showgrid"), "+");
  EXPECT_EQ(Stored(xdg.Store(), "WindowState"), "Normal");
  EXPECT_EQ(orv::FileRegistry(xdg.Store()).ReadRegValue(orv::RegRoot::ClassesRoot, ".Orv", ""), "Orv_auto_file");
  EXPECT_TRUE(QFileInfo::exists(xdg.Path("data") + "/applications/org.orvenda.Orvenda.desktop"))
      << "the desktop's side of the first registration";

  // The next start finds the type registered and asks nothing.
  boxes.texts.clear();
  orv::app::Startup again(workDir.path(), {});
  EXPECT_EQ(boxes.texts, QStringList{});
}

TEST(SettingsStartup, AStoreThatCannotBeWrittenIsToldInsteadOfTheRegistration) {
  ScopedXdg xdg;
  QTemporaryDir workDir;
  // The settings folder would have to be made below a plain file.
  QFile plain(xdg.Path("config"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  BoxAnswerer boxes;
  orv::app::Startup windows(workDir.path(), {});
  windows.Show();
  EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Настройки не удалось сохранить: место хранения настроек "
                                                    "недоступно для записи (%1). Изменения настроек не сохранятся.")
                                         .arg(QString::fromStdString(xdg.Store()))});
  boxes.texts.clear();
  EXPECT_FALSE(windows.MainWindow().close());
  EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Хотите заняться полезными делами ?")}) << "told once a run";
}

TEST(SettingsStartup, StoredSettingsShapeTheNextStartAndACloseAnsweredNoStoresAgain) {
  ScopedXdg xdg;
  QTemporaryDir workDir;
  BoxAnswerer boxes;
  { orv::app::Startup first(workDir.path(), {}); }
  orv::FileRegistry store(xdg.Store());
  store.WriteRegValue(orv::RegRoot::CurrentUser, kKey, "WindowState", "Maximized");
  store.WriteRegValue(orv::RegRoot::CurrentUser, kKey, "ShowGrid", "-");
  ASSERT_EQ(store.Flush(), orv::StoreFault::None);
  boxes.texts.clear();

  orv::app::Startup windows(workDir.path(), {});
  windows.Show();
  orv::ui::MainWindow& box = windows.MainWindow();
  EXPECT_TRUE(box.windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(box.BoardWidget()->gridLineWidth(), 0);
  EXPECT_FALSE(box.findChild<QCheckBox*>(QStringLiteral("ShowGrid"))->isChecked());
  EXPECT_EQ(boxes.texts, QStringList{});

  box.findChild<QSlider*>(QStringLiteral("Zoom"))->setValue(31);
  EXPECT_FALSE(box.close());
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Хотите заняться полезными делами ?")});
  EXPECT_EQ(Stored(xdg.Store(), "Magnify"), "31");
  EXPECT_EQ(Stored(xdg.Store(), "WindowState"), "Maximized");
  EXPECT_EQ(Stored(xdg.Store(), "ShowGrid"), "-");
}

}  // namespace
