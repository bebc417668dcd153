#include <gtest/gtest.h>

#include "ControllerFixture.h"

namespace orv::test {
namespace {

using StatusNote = ControllerTest;

// The note says what an undo or redo did; the game's own status stays the one
// the move left, which orvenda-cli prints as before.
TEST_F(StatusNote, UndoAndRedoSayWhatTheyDid) {
  struct Case {
    const char* move;
    void (*play)(GameController&);
    const char* statusAfterUndo;
  };
  const Case cases[] = {
      {"a pair",
       [](GameController& c) {
         c.OnCellSelected(0, 0);
         c.OnCellSelected(0, 1);
       },
       "Ожидание второго клика..."},
      {"a fill",
       [](GameController& c) {
         c.OnCellSelected(0, 0);
         c.OnCellSelected(0, 1);
         c.OnFillMoreChosen();
       },
       "Удалено."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    NewGameAnswered(true);
    c.play(controller);
    controller.ControlChanged(Control::UndoItem);
    EXPECT_EQ(window.NoteText(), GameController::kUndone);
    EXPECT_EQ(window.StatusLineText(), c.statusAfterUndo);
    controller.ControlChanged(Control::RedoItem);
    EXPECT_EQ(window.NoteText(), GameController::kRedone);
    controller.OnCellSelected(1, 0);
    EXPECT_EQ(window.NoteText(), "") << "the next status shows over the note";
    EXPECT_EQ(window.StatusLineText(), "Ожидание второго клика...");
  }
  // Nothing to make again, and nothing while the board is hidden: nothing to say.
  controller.ControlChanged(Control::RedoItem);
  EXPECT_EQ(window.NoteText(), "");
  controller.ControlChanged(Control::PauseButton);
  controller.ControlChanged(Control::UndoItem);
  EXPECT_EQ(window.NoteText(), "");
}

TEST_F(StatusNote, AHintNamesTheCellsItMarksCountedFromOne) {
  Lay(Game(), {"1 2 3 4 5 6 7 8 9", "2 2 X X X X X X X"});
  controller.OnCellSelected(4, 0);
  controller.ControlChanged(Control::HintItem);
  ASSERT_EQ(window.Marked(), (std::array<int, 4>{1, 0, 1, 1}));
  EXPECT_EQ(window.NoteText(), "Подсказка: пара 2 и 2.");
  EXPECT_EQ(window.WholeNoteText(), "Подсказка: 2 в строке 1, столбце 2 и 2 в строке 2, столбце 2.");

  Lay(Game(), {"1 2 3"}, 2);
  Printed();
  controller.ControlChanged(Control::HintItem);
  EXPECT_TRUE(IsOneInfoBox(Printed(), "Пар для удаления не осталось"));
  EXPECT_EQ(window.NoteText(), GameController::kNoPairNote);
}

}  // namespace
}  // namespace orv::test
