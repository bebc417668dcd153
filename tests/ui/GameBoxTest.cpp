/*
 * Runs the complete TGameBox window on real widgets and checks labels, board, timers and stored
 * settings after clicks, typing and timer ticks. ScriptedDialogs stands in for the message, file,
 * font and colour dialogs: a test sets the answers before the action that asks, then reads the log
 * of what was shown. The fixture gives each test its own settings folder and working folder and
 * starts a new game. Tests reach past the window to the controller's board and state, both to
 * check results and to set up positions that would take many moves to play.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "AboutUnit.h"
#include "FileRegistry.h"
#include "GameUnit.h"
#include "HelpUnit.h"
#include "ScriptedDialogs.h"
#include "TStringGrid.h"
#include "UiTestSupport.h"
#include "WinUnit.h"

using orv::ui::TGameBox;
using orv::ui::TStringGrid;

namespace {

const QString kNewGameCreated = QStringLiteral("Создана новая игра.");
const QString kWaitSecond = QStringLiteral("Ожидание второго клика...");
const QString kRemoved = QStringLiteral("Удалено.");

class GameBoxTest : public ::testing::Test {
protected:
  // The registry and the secondary windows must be in place before FormCreate, which starts the
  // game.
  void SetUp() override {
    ASSERT_TRUE(configDir.isValid());
    registry = std::make_unique<orv::FileRegistry>(configDir.path().toStdString());
    box = std::make_unique<TGameBox>(dialogs, registry.get());
    box->SetSecondaryWindows(&aboutBox, &winBox, &helpBox);
    box->FormCreate(workDir.path(), {});
    box->show();
    // Start-up messages are moved aside for the one test that checks them, so the other tests
    // begin with an empty log.
    startLog = dialogs.log;
    dialogs.log.clear();
  }

  // A wrong name is reported with EXPECT, since the fatal ASSERT macros can't be used in a
  // function that returns a value.
  template <class T>
  T* Find(const char* name) const {
    T* widget = box->findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QString LabelText(const char* name) const { return Find<QLabel>(name)->text(); }
  QString EditText(const char* name) const { return Find<QLineEdit>(name)->text(); }
  QAbstractButton* Button(const char* name) const { return Find<QAbstractButton>(name); }
  QTimer* Timer(const char* name) const { return Find<QTimer>(name); }
  TStringGrid& Grid() const { return *box->Grid(); }
  // This and Board give the live objects of the running game, so a write takes effect without
  // going through the window.
  orv::TGameState& State() const { return box->Controller().Game().State(); }
  orv::TBoard& Board() const { return box->Controller().Game().Board(); }
  int Score() const { return LabelText("ScoreLabel").toInt(); }

  // Every number but a 1 at (0, 0) and a 9 at (1, 0) already removed.
  void LeaveOnlyTheLastPair() {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 9; ++c) Board().SetCell(c, r, 'X');
    // 1 and 9 add up to ten and are neighbours, so two clicks can remove them and end the game.
    Board().SetCell(0, 0, '1');
    Board().SetCell(1, 0, '9');
    // SetCell bypasses the window, which has to be told before the next click.
    box->BoardChanged();
  }

  // The congratulations window is shown within the second click, so whileModal and any answers
  // must be set before this call.
  void Win() {
    LeaveOnlyTheLastPair();
    ClickCell(Grid(), 0, 0);
    ClickCell(Grid(), 1, 0);
  }

  ScriptedDialogs dialogs;
  QTemporaryDir configDir;
  QTemporaryDir workDir;
  std::unique_ptr<orv::FileRegistry> registry;
  orv::ui::TAboutBox aboutBox;
  orv::ui::TWinBox winBox;
  orv::ui::THelpBox helpBox;
  // Declared after the dialogs, registry and windows it was given, so it is destroyed before them.
  std::unique_ptr<TGameBox> box;
  QStringList startLog;
};

TEST_F(GameBoxTest, StartUpShowsANewGame) {
  EXPECT_EQ(box->windowTitle(), QStringLiteral("ОРВЕНДА.  версия:1.0"));
  EXPECT_EQ(LabelText("Label1"), "1");
  EXPECT_EQ(LabelText("Label2"), "27");
  EXPECT_EQ(EditText("Edit1"), kNewGameCreated);
  EXPECT_EQ(LabelText("ScoreLabel"), "0");
  EXPECT_EQ(LabelText("Label3"), "0:00:00");
  EXPECT_EQ(EditText("Edit2"), "X");
  EXPECT_TRUE(box->GridVisible());
  EXPECT_FALSE(box->CoverVisible());
  // The picture shows the state and not the action: Play while the game runs, Pause while it is
  // paused.
  EXPECT_EQ(box->PlayPauseShown(), orv::PlayPausePicture::Play);
  EXPECT_TRUE(Timer("Timer1")->isActive());
  EXPECT_EQ(Timer("Timer1")->interval(), 1000);
  EXPECT_EQ(Timer("AutoZoom")->interval(), 1);
  EXPECT_EQ(Grid().rowCount(), 3);
  EXPECT_EQ(Grid().colWidth(), 24);
  // The font is seven points below the cell width: 24 - 7 = 17.
  EXPECT_EQ(Grid().fontSpec().size, 17);
  EXPECT_EQ(Find<QSlider>("TrackBar1")->value(), 24);
  // A first run asks nothing; it only tells that the file type was registered.
  EXPECT_TRUE(startLog.filter(QStringLiteral("confirm:")).isEmpty());
  EXPECT_TRUE(startLog.filter(QStringLiteral("error:")).isEmpty());
}

TEST_F(GameBoxTest, ControlsCarryTheirDesignCaptions) {
  const std::pair<const char*, const char*> captions[] = {
      {"StaticText1", "Статус:"},
      {"StaticText2", "Количество заполнений:"},
      {"StaticText3", "Не удалено:"},
      {"StaticText4", "Время игры:"},
      {"StaticText5", "Символ удаления"},
      {"SpeedButton1", "Шрифт"},
      {"SpeedButton2", "Сохранить"},
      {"SpeedButton3", "Загрузить"},
      {"SpeedButton4", "Новая"},
      {"SpeedButton5", "От автора"},
      {"SpeedButton6", "Помощь"},
      {"CheckBox1", "Показывать сетку"},
      {"CheckBox2", "Авто удаление линий"},
      {"CheckBox3", "Авто размер линий"},
  };
  for (const auto& [name, caption] : captions) {
    QWidget* widget = Find<QWidget>(name);
    ASSERT_NE(widget, nullptr);
    // Read as a property because labels, buttons and check boxes share no base class with a text()
    // method.
    const QString text = widget->property("text").toString();
    EXPECT_EQ(text, QString::fromUtf8(caption)) << name;
  }
  EXPECT_EQ(Find<QGroupBox>("GroupBox1")->title(), QStringLiteral("Счет:"));
  for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3"}) EXPECT_TRUE(Find<QCheckBox>(name)->isChecked());
  for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5",
                           "SpeedButton6", "PlayPause"}) {
    // A button that takes no focus leaves the keyboard with the control that had it.
    EXPECT_EQ(Button(name)->focusPolicy(), Qt::NoFocus) << name;
    EXPECT_EQ(Button(name)->cursor().shape(), Qt::PointingHandCursor) << name;
  }
  EXPECT_EQ(Button("SpeedButton1")->width(), 85);
  EXPECT_EQ(Button("SpeedButton4")->height(), 27);
  EXPECT_EQ(Find<QLineEdit>("Edit2")->maxLength(), 1);
  EXPECT_EQ(Find<QLineEdit>("Edit2")->size(), QSize(33, 33));
  EXPECT_TRUE(Find<QLineEdit>("Edit1")->isReadOnly());
  const QSlider* zoom = Find<QSlider>("TrackBar1");
  EXPECT_EQ(zoom->minimum(), 14);
  EXPECT_EQ(zoom->maximum(), 90);
  EXPECT_EQ(zoom->tickPosition(), QSlider::TicksBothSides);
}

TEST_F(GameBoxTest, FocusMovesInTheDesignOrder) {
  const char* order[] = {"TrackBar1", "StringGrid1", "CheckBox1", "Edit1", "CheckBox2", "Edit2", "CheckBox3"};
  QWidget* widget = Find<QWidget>(order[0]);
  for (std::size_t i = 1; i < std::size(order); ++i) {
    // The focus chain also holds widgets that can't take focus, so those are skipped before
    // comparing.
    widget = widget->nextInFocusChain();
    while (widget->focusPolicy() == Qt::NoFocus) widget = widget->nextInFocusChain();
    EXPECT_EQ(widget->objectName(), QLatin1String(order[i]));
  }
}

TEST_F(GameBoxTest, LayoutKeepsTheBoardLeftAndThePanelRight) {
  EXPECT_EQ(box->size(), QSize(512, 545));
  EXPECT_EQ(Grid().geometry(), QRect(0, 0, 257, 553));
  EXPECT_EQ(Find<QWidget>("hrrr")->geometry(), QRect(0, 0, 253, 550));
  QWidget* edit1 = Find<QWidget>("Edit1");
  QWidget* zoom = Find<QWidget>("TrackBar1");
  // Noted before resizing: this control should keep its distance to the right edge, while the
  // slider should keep its centre at the same fraction of the height.
  const int edit1Right = 512 - edit1->geometry().right();
  const double zoomCentre = zoom->geometry().center().y() / 545.0;

  box->resize(1000, 800);
  // The grid grows with the window by fixed differences: 1000 - 745 = 512 - 257 = 255 across and
  // 808 - 800 = 553 - 545 = 8 down.
  EXPECT_EQ(Grid().geometry(), QRect(0, 0, 745, 808));
  // Stays 4 pixels narrower and 3 lower than the grid at both sizes.
  EXPECT_EQ(Find<QWidget>("hrrr")->geometry(), QRect(0, 0, 741, 805));
  EXPECT_EQ(1000 - edit1->geometry().right(), edit1Right);
  // The tolerance leaves room for rounding to whole pixels; 0.01 is 8 pixels at this height.
  EXPECT_NEAR(zoom->geometry().center().y() / 800.0, zoomCentre, 0.01);
  EXPECT_EQ(zoom->size(), QSize(254, 41));
}

TEST_F(GameBoxTest, TwoClicksRemoveAPair) {
  ClickCell(Grid(), 0, 0);
  EXPECT_EQ(EditText("Edit1"), kWaitSecond);
  ClickCell(Grid(), 0, 1);  // the 1 below: same column, adjacent
  EXPECT_EQ(EditText("Edit1"), kRemoved);
  // Removed cells aren't emptied: they hold the removal symbol and no longer count in Label2,
  // which drops from 27 to 25.
  EXPECT_EQ(Board().Cell(0, 0), orv::CellText('X'));
  EXPECT_EQ(Board().Cell(0, 1), orv::CellText('X'));
  EXPECT_EQ(LabelText("Label2"), "25");
  EXPECT_GE(Score(), 1);
  EXPECT_LE(Score(), 2);
}

TEST_F(GameBoxTest, AnUnremovablePairLeavesTheBoard) {
  ClickCell(Grid(), 1, 0);  // 2
  ClickCell(Grid(), 8, 0);  // 9: neither equal nor ten
  EXPECT_EQ(EditText("Edit1"), QStringLiteral("Невозможно удалить."));
  EXPECT_EQ(Board().Cell(1, 0), orv::CellText('2'));
  EXPECT_EQ(LabelText("ScoreLabel"), "0");
}

TEST_F(GameBoxTest, FailedSelectionShowsTheErrorAndKeepsTheCurrentCell) {
  // Neither a digit nor the removal symbol, so the pair can't be evaluated as numbers.
  Board().SetCell(0, 0, 'A');
  ClickCell(Grid(), 0, 0);
  ClickCell(Grid(), 1, 0);
  EXPECT_EQ(dialogs.Entries("error:"), QStringList{QStringLiteral("error:'A' is not a valid integer value.")});
  // The second click failed and was rejected, so the first cell stays current and the game still
  // waits for a second one.
  EXPECT_EQ(Grid().currentCell(), QPoint(0, 0));
  EXPECT_EQ(EditText("Edit1"), kWaitSecond);
}

TEST_F(GameBoxTest, MenuItemIsEnabledOnlyAfterARemoval) {
  // Chosen in advance, but the item is disabled on the first right click, so nothing may happen.
  dialogs.popupChoice = QStringLiteral("N1191");
  RightClickCell(Grid(), 4, 2);
  EXPECT_EQ(dialogs.Entries("popup:"), QStringList{QStringLiteral("popup:N1191=off")});
  EXPECT_EQ(EditText("Edit1"), kNewGameCreated);  // no selection either
  EXPECT_EQ(LabelText("Label1"), "1");

  ClickCell(Grid(), 0, 0);
  ClickCell(Grid(), 0, 1);
  const int score = Score();
  dialogs.log.clear();
  RightClickCell(Grid(), 4, 2);
  EXPECT_EQ(dialogs.Entries("popup:"), QStringList{QStringLiteral("popup:N1191=on")});
  EXPECT_EQ(EditText("Edit1"), QStringLiteral("Добавлено."));
  // Using the menu item costs one point and adds rows, which Label1 counts as a second filling.
  EXPECT_EQ(Score(), score - 1);
  EXPECT_EQ(LabelText("Label1"), "2");
  EXPECT_GT(Grid().rowCount(), 3);
}

TEST_F(GameBoxTest, NewGameAsksFirst) {
  // A removed pair makes the two answers distinguishable: it must survive a no and be gone after a
  // yes.
  ClickCell(Grid(), 0, 0);
  ClickCell(Grid(), 0, 1);
  ASSERT_EQ(EditText("Edit1"), kRemoved);

  dialogs.confirmAnswers = {false};
  Button("SpeedButton4")->click();
  EXPECT_EQ(dialogs.Entries("confirm:"), QStringList{QStringLiteral("confirm:Начать новую игру ?")});
  EXPECT_EQ(EditText("Edit1"), kRemoved);
  EXPECT_EQ(Board().Cell(0, 0), orv::CellText('X'));

  dialogs.confirmAnswers = {true};
  Button("SpeedButton4")->click();
  EXPECT_EQ(EditText("Edit1"), kNewGameCreated);
  EXPECT_EQ(LabelText("ScoreLabel"), "0");
  EXPECT_EQ(LabelText("Label2"), "27");
  EXPECT_EQ(Board().Cell(0, 0), orv::CellText('1'));
}

TEST_F(GameBoxTest, QuitQuestionDecidesTheClose) {
  dialogs.confirmAnswers = {false};
  // close returns false when the window refuses the close event, here because the answer was no.
  EXPECT_FALSE(box->close());
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(dialogs.Entries("confirm:"), QStringList{QStringLiteral("confirm:Хотите заняться полезными делами ?")});
  // The settings are written before the question, whatever the answer.
  EXPECT_EQ(registry->ReadRegValue(orv::RegRoot::CurrentUser, "SOFTWARE\\Orvenda", "Magnify"), "24");

  dialogs.confirmAnswers = {true};
  EXPECT_TRUE(box->close());
  EXPECT_FALSE(box->isVisible());
}

TEST_F(GameBoxTest, ClockLabelCountsTicks) {
  QTimer* clock = Timer("Timer1");
  Tick(clock);
  EXPECT_EQ(LabelText("Label3"), "0:00:01");
  // 1 + 58 gives 59 seconds; the next tick carries into the minutes, and 60 + 3540 = 3600 makes
  // the full hour.
  Tick(clock, 58);
  EXPECT_EQ(LabelText("Label3"), "0:00:59");
  Tick(clock);
  EXPECT_EQ(LabelText("Label3"), "0:01:00");
  Tick(clock, 3540);
  EXPECT_EQ(LabelText("Label3"), "1:00:00");
}

TEST_F(GameBoxTest, PauseCoversTheBoardAndStopsTheClock) {
  Button("PlayPause")->click();
  EXPECT_FALSE(State().Playing);
  EXPECT_FALSE(Timer("Timer1")->isActive());
  EXPECT_FALSE(box->GridVisible());
  EXPECT_TRUE(box->CoverVisible());
  EXPECT_EQ(box->PlayPauseShown(), orv::PlayPausePicture::Pause);
  // Ticking the stopped timer must not move the clock.
  Tick(Timer("Timer1"));
  EXPECT_EQ(LabelText("Label3"), "0:00:00");

  Button("PlayPause")->click();
  EXPECT_TRUE(State().Playing);
  EXPECT_TRUE(Timer("Timer1")->isActive());
  EXPECT_TRUE(box->GridVisible());
  EXPECT_FALSE(box->CoverVisible());
  EXPECT_EQ(box->PlayPauseShown(), orv::PlayPausePicture::Play);
}

TEST_F(GameBoxTest, NewGameWhilePausedShowsTheBoardButStaysPaused) {
  Button("PlayPause")->click();
  dialogs.confirmAnswers = {true};
  Button("SpeedButton4")->click();
  EXPECT_TRUE(box->GridVisible());
  // Grid and cover are both visible here: a new game brings the grid back, but the cover stays
  // until play resumes.
  EXPECT_TRUE(box->CoverVisible());
  EXPECT_FALSE(Timer("Timer1")->isActive());
  EXPECT_EQ(box->PlayPauseShown(), orv::PlayPausePicture::Pause);

  Button("PlayPause")->click();
  EXPECT_TRUE(Timer("Timer1")->isActive());
  EXPECT_FALSE(box->CoverVisible());
}

TEST_F(GameBoxTest, WinStopsTheClockBeforeTheCongratulations) {
  bool clockStopped = false;
  bool gridHidden = false;
  // Looks at the window while the congratulations are open; a check after Win returns couldn't
  // tell what came first.
  dialogs.whileModal = [&](QDialog&) {
    clockStopped = !Timer("Timer1")->isActive();
    gridHidden = !box->GridVisible();
  };
  Tick(Timer("Timer1"), 5);
  Win();
  EXPECT_EQ(dialogs.Entries("modal:"), QStringList{QStringLiteral("modal:WinBox")});
  EXPECT_TRUE(clockStopped);
  EXPECT_TRUE(gridHidden);
  // The cover belongs to the pause; a win hides the grid without it.
  EXPECT_FALSE(box->CoverVisible());
  EXPECT_EQ(LabelText("Label3"), "0:00:05");
}

TEST_F(GameBoxTest, AfterAWinANewGameWaitsForPauseAndResume) {
  Win();
  dialogs.confirmAnswers = {true};
  Button("SpeedButton4")->click();
  EXPECT_TRUE(box->GridVisible());
  EXPECT_FALSE(Timer("Timer1")->isActive());
  // The picture still says Play although the clock has stopped, so the next click pauses and only
  // the one after it starts the clock.
  EXPECT_EQ(box->PlayPauseShown(), orv::PlayPausePicture::Play);

  Button("PlayPause")->click();
  EXPECT_TRUE(box->CoverVisible());
  EXPECT_FALSE(Timer("Timer1")->isActive());
  Button("PlayPause")->click();
  EXPECT_TRUE(Timer("Timer1")->isActive());
  Tick(Timer("Timer1"));
  EXPECT_EQ(LabelText("Label3"), "0:00:01");
}

TEST_F(GameBoxTest, TypedRemovalSymbolIsCheckedAndApplied) {
  ClickCell(Grid(), 0, 0);
  ClickCell(Grid(), 0, 1);
  QLineEdit* edit2 = Find<QLineEdit>("Edit2");

  // The click selects the whole text, so the typed character replaces the X in a field that holds
  // only one.
  QTest::mouseClick(edit2, Qt::LeftButton);
  EXPECT_EQ(edit2->selectedText(), "X");
  QTest::keyClicks(edit2, "5");
  // A live cell may hold any digit from 1 to 9, so such a symbol is refused and the old one comes
  // back.
  EXPECT_EQ(edit2->text(), "X");
  EXPECT_EQ(dialogs.Entries("info:"),
            QStringList{QStringLiteral("info:Удаляемый символ не должен быть числом от 1 до 9")});

  QTest::mouseClick(edit2, Qt::LeftButton);
  QTest::keyClicks(edit2, "0");
  EXPECT_EQ(edit2->text(), "0");
  // 0 is outside that range and accepted. Cells already removed are rewritten with the new symbol,
  // while live ones such as the 2 keep theirs.
  EXPECT_EQ(Board().Cell(0, 0), orv::CellText('0'));
  EXPECT_EQ(Board().Cell(0, 1), orv::CellText('0'));
  EXPECT_EQ(Board().Cell(1, 0), orv::CellText('2'));
}

TEST_F(GameBoxTest, SettingAControlToItsOwnStateFiresNothing) {
  QSignalSpy edit2Changed(Find<QLineEdit>("Edit2"), &QLineEdit::textChanged);
  QSignalSpy zoomMoved(Find<QSlider>("TrackBar1"), &QSlider::valueChanged);
  QSignalSpy gridToggled(Find<QCheckBox>("CheckBox1"), &QCheckBox::toggled);
  // These are the values the controls already have, so no change signal may follow.
  box->SetEdit2Text("X");
  box->SetTrackBarPosition(24);
  box->SetChecked(orv::CheckBox::CheckBox1, true);
  EXPECT_EQ(edit2Changed.count(), 0);
  EXPECT_EQ(zoomMoved.count(), 0);
  EXPECT_EQ(gridToggled.count(), 0);

  box->SetTrackBarPosition(5);  // clamped to the minimum
  EXPECT_EQ(box->TrackBarPosition(), 14);
  EXPECT_EQ(Grid().colWidth(), 14);
  EXPECT_EQ(Grid().fontSpec().size, 7);
  // Also clamped to 14, which is now the current position, so the count of moves stays at one.
  box->SetTrackBarPosition(0);
  EXPECT_EQ(zoomMoved.count(), 1);
}

TEST_F(GameBoxTest, CheckBoxesDriveTheGridLinesAndTheAutomaticZoom) {
  Find<QCheckBox>("CheckBox1")->click();
  // Hiding the lines sets their width to 0, which also narrows the pitch of the cells.
  EXPECT_EQ(Grid().gridLineWidth(), 0);
  Find<QCheckBox>("CheckBox1")->click();
  EXPECT_EQ(Grid().gridLineWidth(), 1);

  Find<QCheckBox>("CheckBox3")->click();
  EXPECT_FALSE(Timer("AutoZoom")->isActive());
  Find<QCheckBox>("CheckBox3")->click();
  EXPECT_TRUE(Timer("AutoZoom")->isActive());
}

TEST_F(GameBoxTest, AutomaticZoomGrowsTheCellsToFitTheWidth) {
  // More ticks than needed: at 26 the columns take 234 pixels, still under 237, so 27 is the last
  // step and the remaining ticks change nothing.
  Tick(Timer("AutoZoom"), 10);
  // Nine columns of 27 take 243 > 257 - 20 pixels: growth stops there.
  EXPECT_EQ(Grid().colWidth(), 27);
  // The slider follows the automatic zoom.
  EXPECT_EQ(box->TrackBarPosition(), 27);
}

TEST_F(GameBoxTest, FontButtonAppliesTheDialogFontAtTheZoomSize) {
  // The 30 points are there to be ignored: name and style come from the dialog, the size from the
  // zoom.
  dialogs.fontChoice = QFont(QStringLiteral("DejaVu Sans"), 30);
  dialogs.fontChoice->setItalic(true);
  Button("SpeedButton1")->click();
  EXPECT_EQ(dialogs.lastFontShown.family(), QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(dialogs.lastFontShown.pointSize(), 15);
  EXPECT_EQ(Grid().fontSpec().name, "DejaVu Sans");
  EXPECT_TRUE(Grid().fontSpec().italic);
  EXPECT_EQ(Grid().fontSpec().size, 24 - 7);
  EXPECT_EQ(Grid().fontSpec().color, orv::kNavy);
}

TEST_F(GameBoxTest, CancelledFontDialogStillAppliesItsFont) {
  // fontChoice is left unset, which stands for a cancelled dialog; the font it opened with is
  // applied all the same.
  Button("SpeedButton1")->click();
  EXPECT_EQ(Grid().fontSpec().name, "MS Sans Serif");
}

TEST_F(GameBoxTest, SwatchClickChoosesTheBackground) {
  dialogs.colorChoice = QColor(10, 20, 30);
  QTest::mouseClick(Find<QWidget>("Color"), Qt::LeftButton);
  EXPECT_EQ(dialogs.Entries("color").size(), 1);
  // Blue is the high byte: 10, 20, 30 are 0A, 14, 1E in hex and are stored in reverse as 1E140A.
  EXPECT_EQ(box->SwatchColor(), 0x001E140A);
  EXPECT_EQ(Grid().color(), 0x001E140A);
  EXPECT_EQ(Find<QWidget>("Color")->palette().color(QPalette::Window), QColor(10, 20, 30));
}

TEST_F(GameBoxTest, SaveAndLoadGoThroughTheFileDialogs) {
  // The removed pair marks the saved game, so it can be told apart from the new one started before
  // loading.
  ClickCell(Grid(), 0, 0);
  ClickCell(Grid(), 0, 1);
  const QString path = workDir.filePath(QStringLiteral("game.Orv"));
  dialogs.saveChoice = path;
  Button("SpeedButton2")->click();
  EXPECT_EQ(dialogs.lastFileRequest.nameFilter, QStringLiteral("Сохранения игры (*.Orv)"));
  EXPECT_EQ(dialogs.lastFileRequest.fileName, QStringLiteral("Моя_игра"));
  EXPECT_EQ(dialogs.lastFileRequest.defaultSuffix, QStringLiteral("Orv"));
  ASSERT_TRUE(QFile::exists(path));

  dialogs.confirmAnswers = {true};
  Button("SpeedButton4")->click();
  // Makes sure the mark is gone, or the checks after loading would prove nothing.
  ASSERT_EQ(Board().Cell(0, 0), orv::CellText('1'));
  dialogs.openChoice = path;
  Button("SpeedButton3")->click();
  EXPECT_EQ(Board().Cell(0, 0), orv::CellText('X'));
  EXPECT_EQ(Board().Cell(0, 1), orv::CellText('X'));
  EXPECT_TRUE(dialogs.Entries("error:").isEmpty());
}

TEST_F(GameBoxTest, LoadingAMissingFileShowsTheErrorBox) {
  dialogs.openChoice = workDir.filePath(QStringLiteral("missing.Orv"));
  Button("SpeedButton3")->click();
  EXPECT_EQ(dialogs.Entries("error:"), QStringList{QStringLiteral("error:File not found.")});
  // The status text is unchanged, so the failed load left the running game alone.
  EXPECT_EQ(EditText("Edit1"), kNewGameCreated);
}

TEST_F(GameBoxTest, AboutAndRulesButtonsShowTheirWindowsModally) {
  Button("SpeedButton5")->click();
  Button("SpeedButton6")->click();
  EXPECT_EQ(dialogs.Entries("modal:"), (QStringList{"modal:AboutBox", "modal:HelpBox"}));
}

TEST_F(GameBoxTest, ClockKeepsTickingWhileAModalWindowIsOpen) {
  // The ticks arrive while the rules window is open; unlike a pause or a win, it doesn't stop the
  // clock.
  dialogs.whileModal = [&](QDialog&) { Tick(Timer("Timer1"), 3); };
  Button("SpeedButton6")->click();
  EXPECT_EQ(LabelText("Label3"), "0:00:03");
}

TEST(GameBoxStartUp, StoredMaximisedStateAndCommandLineGameAreApplied) {
  QTemporaryDir configDir;
  QTemporaryDir workDir;
  // A game named on the command line is found in the working directory.
  const QString previousDir = QDir::currentPath();
  // The working directory belongs to the whole process, so it is put back at the end for the tests
  // that follow.
  ASSERT_TRUE(QDir::setCurrent(workDir.path()));
  orv::FileRegistry registry(configDir.path().toStdString());
  ScriptedDialogs dialogs;
  {
    // Both windows use the same registry. This one is closed and destroyed before the second
    // starts, so its settings are already stored.
    TGameBox first(dialogs, &registry);
    first.FormCreate(workDir.path(), {});
    first.show();
    first.SetWindowMaximized(true);
    dialogs.saveChoice = workDir.filePath(QStringLiteral("start.Orv"));
    ClickCell(*first.Grid(), 0, 0);
    ClickCell(*first.Grid(), 0, 1);
    first.findChild<QAbstractButton*>(QStringLiteral("SpeedButton2"))->click();
    // Answers the question asked on closing; without a yes the window would stay open.
    dialogs.confirmAnswers = {true};
    ASSERT_TRUE(first.close());
  }
  dialogs.log.clear();
  TGameBox second(dialogs, &registry);
  // A bare file name, found only because the working directory was changed above.
  second.FormCreate(workDir.path(), {QStringLiteral("start.Orv")});
  EXPECT_FALSE(second.WindowStateNormal());
  EXPECT_TRUE(second.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(second.Controller().Game().Board().Cell(0, 0), orv::CellText('X'));
  // The game came from the argument, with no file dialog shown.
  EXPECT_TRUE(dialogs.Entries("open").isEmpty());
  EXPECT_TRUE(dialogs.Entries("error:").isEmpty());
  QDir::setCurrent(previousDir);
}

}  // namespace
