/*
 * Keeps the window's controls as plain values and answers its dialogs from queues filled
 * beforehand. Questions take the oldest answer in their queue and fall back to No or cancel when
 * it is empty. The setters for controls first compare with the present value, then store the new
 * one, then tell the controller; that order lets a handler read the new value and ends the chain
 * when it sets the same value again. Until a controller is attached, changes are only stored.
 */
#include "TextWindow.h"

#include <algorithm>

#include "GameController.h"
#include "PrintableText.h"

namespace orv {

namespace {
// The first character of a UTF-8 text, or the text itself when malformed.
std::string FirstCharacter(const std::string& utf8) {
  if (utf8.empty()) return utf8;
  // Continuation bytes have the top bits 10, so the loop runs to the next lead byte: "Яб" is D0 AF
  // D0 B1, n stops at 2, and "Я" is returned.
  std::size_t n = 1;
  while (n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) ++n;
  return utf8.substr(0, n);
}
}  // namespace

bool TextWindow::Confirm(const std::string& question) {
  bool yes = false;
  // The answer leaves the queue before Modal runs, because whileModal may raise another question,
  // which must get the next answer and not this one.
  if (!m_confirmAnswers.empty()) {
    yes = m_confirmAnswers.front();
    m_confirmAnswers.pop_front();
  }
  Modal("confirm: " + Printable(question) + " -> " + (yes ? "yes" : "no"));
  return yes;
}

void TextWindow::ShowInfo(const std::string& text) { Modal("info: " + Printable(text)); }

void TextWindow::ShowError(const std::string& text) { Modal("error: " + Printable(text)); }

void TextWindow::Modal(const std::string& line) {
  m_out << line << '\n';
  if (whileModal) whileModal();
}

void TextWindow::FireKeepTimer() {
  // Cleared before the handler runs: StartKeepTimer takes a new delay only while this is 0, so the
  // handler could not start the timer again otherwise.
  m_keepTimerMs = 0;
  if (m_controller) m_controller->ControlChanged(Control::KeepTimer);
}

void TextWindow::SetDelSymbolText(const std::string& text) {
  if (text == m_delSymbolBox) return;
  m_delSymbolBox = text;
  m_symbolSelected = false;
  if (m_controller) m_controller->ControlChanged(Control::DelSymbolEdited);
}


void TextWindow::TypeIntoSymbolBox(const std::string& utf8) {
  // With room for one character, only the first replaces the selection; the rest is refused.
  const std::string typed = m_symbolSelected || m_delSymbolBox.empty() ? FirstCharacter(utf8) : m_delSymbolBox;
  // Typing "Я" into a box that holds an unselected "*" leaves typed equal to "*" and ends here,
  // with no edit reported.
  if (typed == m_delSymbolBox) return;
  m_delSymbolBox = typed;
  m_symbolSelected = false;
  if (m_controller) m_controller->ControlChanged(Control::DelSymbolEdited);
}

// Like the board view, a change in the rows shown or in the grid's size may move
// the automatic zoom; other repaints leave it alone, so a settled zoom stays settled.
void TextWindow::BoardChanged() {
  const int rows = BoardRowsShown();
  if (rows == m_rowsShown) return;
  // Stored before the call, so that a repaint started by the handler finds the same count and
  // stops.
  m_rowsShown = rows;
  if (m_controller) m_controller->ControlChanged(Control::BoardResized);
}

void TextWindow::SetBoardViewSize(int width, int height) {
  if (width == m_viewWidth && height == m_viewHeight) return;
  m_viewWidth = width;
  m_viewHeight = height;
  if (m_controller) m_controller->ControlChanged(Control::BoardResized);
}

int TextWindow::BoardRowsShown() {
  // An empty board still shows one row.
  return m_controller ? std::max(1, m_controller->Game().Board().RowCount()) : 1;
}

void TextWindow::SetZoomPosition(int position) {
  // Clamped before the comparison, so a request beyond the end where the slider already stands is
  // no change.
  position = std::clamp(position, design::kZoomMin, design::kZoomMax);
  if (position == m_zoom) return;
  m_zoom = position;
  if (m_controller) m_controller->ControlChanged(Control::ZoomSlider);
}

void TextWindow::SetChecked(Option box, bool checked) {
  bool& state = m_checked[static_cast<int>(box)];
  if (state == checked) return;
  state = checked;
  if (m_controller) m_controller->ControlChanged(ControlOf(box));
}

// Answers as a cancelled dialog and leaves the font as it was. Unlike the boxes it does not go
// through Modal, so whileModal does not run.
bool TextWindow::RunFontDialog(FontSpec&) {
  m_out << "window: Шрифт\n";
  return false;
}

bool TextWindow::RunColorDialog(ColorRef&) {
  m_out << "window: Цвет\n";
  return false;
}

// An empty queue and a queued empty path both come out as a cancelled dialog.
std::optional<std::string> TextWindow::NextFileAnswer() {
  if (m_fileAnswers.empty()) return std::nullopt;
  auto answer = m_fileAnswers.front();
  m_fileAnswers.pop_front();
  return answer;
}

template <typename T>
T TakeAnswer(std::deque<T>& answers, T otherwise) {
  if (answers.empty()) return otherwise;
  T answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

std::optional<std::string> TextWindow::AskGameNumber(const std::string& question) {
  auto answer = TakeAnswer(m_textAnswers, std::optional<std::string>());
  Modal("ask: " + Printable(question) + " -> " + (answer ? Printable(*answer) : std::string("cancel")));
  return answer;
}

StatisticsAnswer TextWindow::ShowStatistics(const TextTable& table) {
  m_shownStatistics = table;
  const bool reset = TakeAnswer(m_statisticsAnswers, false);
  for (const auto& row : table.rows) {
    // The first cell names the row and each later one follows its column's title: "Classic" with 3
    // under "Games" prints "statistics: Classic | Games: 3". Every row needs at least one cell,
    // and no more cells than there are columns.
    std::string line = "statistics: " + Printable(row.front());
    for (std::size_t c = 1; c < row.size(); ++c) line += " | " + Printable(table.columns[c]) + ": " + Printable(row[c]);
    m_out << line << '\n';
  }
  Modal(std::string("window: Статистика -> ") + (reset ? "Сбросить" : "Закрыть"));
  return reset ? StatisticsAnswer::Reset : StatisticsAnswer::Closed;
}

bool TextWindow::ShowResult(const std::string& text) {
  m_shownResult = text;
  // Taken even when nothing is printed, so the queued answers stay in step with the results shown.
  const bool neverAgain = TakeAnswer(m_resultAnswers, false);
  if (!printResults) return neverAgain;
  PrintLines(m_out, "result: ", text);
  Modal(std::string("window: Итог партии") + (neverAgain ? " -> больше не показывать" : ""));
  return neverAgain;
}

// Opening and saving draw on one queue, in the order the dialogs come up.
std::optional<std::string> TextWindow::RunOpenDialog(const FileDialogSpec&) { return NextFileAnswer(); }

std::optional<std::string> TextWindow::RunSaveDialog(const FileDialogSpec&) { return NextFileAnswer(); }

}  // namespace orv
